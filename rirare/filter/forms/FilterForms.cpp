#include "rirare/filter/forms/FilterForms.h"

#include "rirare/filter/forms/PairSelectDialog.h"
#include "rirare/filter/forms/matrixgraphdisplay.h"
#include "rirare/filter/forms/multiplot.h"
#include "rirare/filter/forms/setCutForm.h"
#include "rirare/filter/forms/weightingSelector.h"
#include "rirare/filter/forms/xyVoteAverageGraphFilter.h"
#include "rirare/itemlist/forms/FormRegistry.h"
#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/prefs/forms/PreferencesHost.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/results/Workshop.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>
#include <QVariantList>

#include <memory>

namespace tallix::rirare {

namespace {

CircleChoice circlesFrom(const QVariantMap &options, const RirareProcess &process)
{
    CircleChoice circles{process.cofIAssessment[0], process.cofIAssessment[1]};
    const QVariantList given = options.value(QStringLiteral("circles")).toList();
    for (int c = 0; c < 2 && c < given.size(); ++c)
        circles[size_t(c)] = given[c].toInt();
    return circles;
}

}  // namespace

void installFilterForms(FormRegistry &registry, Workshop &workshop, FilterHooks hooks)
{
    RirareProcess &process = workshop.process;
    auto shared = std::make_shared<FilterHooks>(std::move(hooks));

    registry.add(kPresetPairsForm, [&process, shared](QWidget *over, const QVariantMap &options) {
        PairSelectDialog dialog(PairSelectDialog::Kind::Preset, process, circlesFrom(options, process), *shared, over);
        runModal(dialog);
    });
    registry.add(kShownPairsForm, [&process, shared](QWidget *over, const QVariantMap &options) {
        const CircleChoice circles{process.cofIAssessment[0], process.cofIAssessment[1]};
        PairSelectDialog dialog(PairSelectDialog::Kind::Shown, process, circles, *shared, over);
        if (options.value(QStringLiteral("setForm")).toBool())
            dialog.SetForm(over);
        runModal(dialog);
    });
    registry.add(kAverageFilterForm, [&process, shared](QWidget *over, const QVariantMap &) {
        xyVoteAverageGraphFilter dialog(process, shared->averageAreaHidden ? shared->averageAreaHidden() : nullptr, over);
        runModal(dialog);
    });
    registry.add(kMatrixDisplayForm, [&process](QWidget *over, const QVariantMap &options) {
        const bool byItemList = options.value(QStringLiteral("runByItemList"), process.runByAssessment == 0).toBool();
        matrixgraphdisplay dialog(process, byItemList, over);
        runModal(dialog);
    });
    registry.add(kListReductionForm, [&process, shared](QWidget *over, const QVariantMap &) {
        QListWidget *list = over ? over->findChild<QListWidget *>(QStringLiteral("List1")) : nullptr;
        if (!list && shared->averageGraphList)
            list = shared->averageGraphList();
        setCutForm dialog(process, list, over);
        if (dialog.hasItems())
            runModal(dialog);
    });
    registry.add(kWeightingsForm, [&process](QWidget *over, const QVariantMap &) {
        weightingSelector dialog(process, over);
        runModal(dialog);
    });
    registry.add(kMultiplotForm, [&process](QWidget *over, const QVariantMap &) {
        multiplot dialog(process, over);
        runModal(dialog);
    });
}

void connectPreferencesFilterDialogs(PreferencesHost &host, FormRegistry &registry)
{
    host.openPairPlotting = [&registry](QWidget *over) {
        QVariantMap options;
        if (const auto *prefs = qobject_cast<const runningOrderFrm *>(over)) {
            QVariantList circles;
            for (const QComboBox *combo : prefs->tabs().ComboListCircleOf)
                circles.append(combo->currentIndex() < 0 ? 9 : combo->currentIndex());
            options.insert(QStringLiteral("circles"), circles);
        }
        registry.open(kPresetPairsForm, over, options);
    };
    host.openMatrixGraphDisplay = [&registry](QWidget *over) {
        QVariantMap options;
        if (const auto *prefs = qobject_cast<const runningOrderFrm *>(over))
            options.insert(QStringLiteral("runByItemList"), prefs->tabs().runByOption->checkedId() == 0);
        registry.open(kMatrixDisplayForm, over, options);
    };
    host.openWeightings = [&registry](QWidget *over) { registry.open(kWeightingsForm, over); };
    host.openMultiplot = [&registry](QWidget *over) { registry.open(kMultiplotForm, over); };
}

}  // namespace tallix::rirare
