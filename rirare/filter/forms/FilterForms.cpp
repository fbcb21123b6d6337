#include "rirare/filter/forms/FilterForms.h"

#include "rirare/filter/forms/PairSelectDialog.h"
#include "rirare/itemlist/forms/FormRegistry.h"
#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/prefs/forms/PreferencesHost.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/results/Workshop.h"

#include <QButtonGroup>
#include <QComboBox>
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
}

}  // namespace tallix::rirare
