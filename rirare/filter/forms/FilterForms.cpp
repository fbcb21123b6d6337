/*
 * Registers an opener for each dialog of the graph filter and links the Preferences buttons to two
 * of them and to the weightings and multiplot dialogs. Most openers build their dialog on the
 * stack, run it modally and drop it. The matrix filter's dialog lives on between calls and reaches
 * its graph window through the operations that graphOps makes. The openers share one copy of the
 * hooks and hold the process and workshop by reference, so both must outlive the registry's
 * entries.
 */
#include "rirare/filter/forms/FilterForms.h"

#include "common/forms/ChooserPrompt.h"
#include "rirare/filter/forms/PairSelectDialog.h"
#include "rirare/filter/forms/matrixgraphdisplay.h"
#include "rirare/filter/forms/multiplot.h"
#include "rirare/filter/forms/setCutForm.h"
#include "rirare/filter/forms/weightingSelector.h"
#include "rirare/filter/forms/xyVoteAverageGraphFilter.h"
#include "rirare/filter/forms/xyVoteGraphFilter.h"
#include "rirare/graph/forms/GraphScene.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/prefs/forms/PreferencesHost.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/results/Workshop.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QVariantList>

#include <memory>
#include <optional>

namespace tallix::rirare {

namespace {

CircleChoice circlesFrom(const QVariantMap &options, const RirareProcess &process)
{
    CircleChoice circles{process.cofIAssessment[0], process.cofIAssessment[1]};
    const QVariantList given = options.value(QStringLiteral("circles")).toList();
    // The given circles replace the process's one by one, so a list with a single entry leaves the
    // second circle as stored.
    for (int c = 0; c < 2 && c < given.size(); ++c)
        circles[size_t(c)] = given[c].toInt();
    return circles;
}

// The filter's operations on one matrix graph window.
FilterGraphOps graphOps(xyVoteGraph *window, Workshop &workshop, const std::shared_ptr<FilterHooks> &hooks)
{
    // Shared by the operations, which may outlive the graph window: the QPointer turns null when
    // the window is destroyed, and the operations test it before they use the window.
    struct Link
    {
        QPointer<xyVoteGraph> window;
        GraphHooks none;
        std::optional<PlotContext> context;
    };
    auto link = std::make_shared<Link>();
    link->window = window;
    FilterGraphOps ops;
    ops.context = [link, &workshop]() -> PlotContext * {
        if (!link->window)
            return nullptr;
        // The window's drawing is the filter's to change.
        const PlotContext window = link->window->plotContext();
        // The context lives in the link and is rebuilt in place by each call, so the pointer
        // returned stays owned here. The empty hooks take the place of the window's own.
        link->context.emplace(PlotContext{workshop, window.scene, window.state, link->none});
        return &*link->context;
    };
    ops.replot = [link](bool background) {
        if (!link->window)
            return;
        if (background)
            link->window->CreateBackground();
        link->window->InitGraph();
    };
    ops.reopenUnfiltered = [link, hooks] {
        // Set before the reopening, so that whatever the reopening runs already finds the flag.
        if (link->window)
            link->window->session().skipAutoCaptureOnce = true;
        if (hooks->reopenMatrixGraph)
            hooks->reopenMatrixGraph();
        else if (link->window)
            link->window->Timer1_Timer();
    };
    ops.finish = [link] {
        if (!link->window)
            return;
        link->window->showRiskList();
        link->window->CheckOverlapLegend();
        // update() only schedules a repaint, which therefore shows the list and legend as the two
        // calls above left them.
        link->window->update();
    };
    ops.store = [link] {
        if (link->window)
            link->window->Command1_Click();
    };
    ops.showFilteredBy = [link](const QStringList &entries, int dialogWidth) {
        if (!link->window)
            return;
        // Looked up by its object name, so a window gets one box that later calls fill again. The
        // window is its parent and deletes it.
        auto *box = link->window->findChild<QComboBox *>(QStringLiteral("ComboRiskOwners"));
        if (!box) {
            box = new QComboBox(link->window);
            box->setObjectName(QStringLiteral("ComboRiskOwners"));
            box->setPlaceholderText(QStringLiteral("Filtered by..."));
            box->setMinimumWidth(2295 / 15);
        }
        box->clear();
        box->addItems(entries);
        // With no current entry the box shows its placeholder text instead of the first entry.
        box->setCurrentIndex(-1);
        box->adjustSize();
        // Left of where the dialog's right edge comes, and inside the graph however narrow the
        // show it covers; below the filter caption of the graph's top right where the two meet.
        const int right = qMin(dialogWidth, link->window->width() * 15) - 200;
        // Widths come in twips, 15 to a pixel, and the box is placed in pixels. With a dialog of
        // 9000 twips over a window 1000 pixels wide, right is 8800, or pixel 586, and a box 153
        // wide starts at 433. The box must have its final size by now, since its width counts
        // here.
        box->move(qMax(0, right / 15 - box->width()), 250 / 15);
        const GraphElement &caption = link->window->scene().at(QStringLiteral("labelFilter"));
        if (caption.visible) {
            const QRectF r = caption.rect();
            const QRect drawn = QRectF(r.topLeft() / kTwipsPerPixel, r.size() / kTwipsPerPixel).toAlignedRect();
            // The caption's rectangle was rounded outwards to whole pixels, so a partly covered
            // pixel counts as a meeting. bottom() is the last row inside it, so adding 3 leaves
            // two rows free.
            if (drawn.intersects(box->geometry()))
                box->move(box->x(), drawn.bottom() + 3);
        }
        box->setVisible(!entries.isEmpty());
        box->raise();
    };
    ops.showCover = [hooks](bool shown) {
        if (hooks->showCover)
            hooks->showCover(shown);
    };
    ops.showInfo = [&workshop](const QString &text) { workshop.info(text); };
    ops.setLoaded = [link](bool loaded) {
        if (link->window)
            link->window->session().filterActive = loaded;
    };
    return ops;
}

}  // namespace

void installFilterForms(FormRegistry &registry, Workshop &workshop, FilterHooks hooks)
{
    RirareProcess &process = workshop.process;
    auto shared = std::make_shared<FilterHooks>(std::move(hooks));

    registry.add(Form::PresetPairs, [&process, shared](QWidget *over, const QVariantMap &options) {
        PairSelectDialog dialog(PairSelectDialog::Kind::Preset, process, circlesFrom(options, process), *shared, over);
        runModal(dialog);
    });
    registry.add(Form::ShownPairs, [&process, shared](QWidget *over, const QVariantMap &options) {
        // Unlike the preset dialog, this one goes by the circles stored in the process and reads
        // none from the options.
        const CircleChoice circles{process.cofIAssessment[0], process.cofIAssessment[1]};
        PairSelectDialog dialog(PairSelectDialog::Kind::Shown, process, circles, *shared, over);
        if (options.value(QStringLiteral("setForm")).toBool())
            dialog.SetForm(over);
        runModal(dialog);
    });
    registry.add(Form::AverageFilter, [&process, shared](QWidget *over, const QVariantMap &) {
        xyVoteAverageGraphFilter dialog(process, shared->averageAreaHidden ? shared->averageAreaHidden() : nullptr, over);
        runModal(dialog);
    });
    registry.add(Form::MatrixDisplay, [&process](QWidget *over, const QVariantMap &options) {
        // Without the option the process decides: runByAssessment at 0 means a run by item list.
        const bool byItemList = options.value(QStringLiteral("runByItemList"), process.runByAssessment == 0).toBool();
        matrixgraphdisplay dialog(process, byItemList, over);
        runModal(dialog);
    });
    registry.add(Form::ListReduction, [&process, shared](QWidget *over, const QVariantMap &) {
        // A list under the opening window comes first; the hook is asked only when there is none.
        // Without items the dialog is not run at all.
        QListWidget *list = over ? over->findChild<QListWidget *>(QStringLiteral("List1")) : nullptr;
        if (!list && shared->averageGraphList)
            list = shared->averageGraphList();
        setCutForm dialog(process, list, over);
        if (dialog.hasItems())
            runModal(dialog);
    });
    registry.add(Form::Weightings, [&process](QWidget *over, const QVariantMap &) {
        weightingSelector dialog(process, over);
        runModal(dialog);
    });
    registry.add(Form::Multiplot, [&process](QWidget *over, const QVariantMap &) {
        multiplot dialog(process, over);
        runModal(dialog);
    });

    // The matrix filter stays loaded between uses, with its choices.
    auto loaded = std::make_shared<QPointer<xyVoteGraphFilter>>();
    registry.add(Form::GraphFilter, [&workshop, shared, loaded](QWidget *over, const QVariantMap &options) {
        QPointer<xyVoteGraphFilter> &dialog = *loaded;
        auto *graph = qobject_cast<xyVoteGraph *>(over);
        // Form_Unload needs the dialog still alive, so it runs before the delete. The delete also
        // clears the QPointer, which makes the next opening build a new dialog.
        const auto unload = [&dialog] {
            if (!dialog)
                return;
            dialog->Form_Unload();
            delete dialog.data();
        };
        if (options.value(QStringLiteral("unload")).toBool()) {
            unload();
            return;
        }
        if (options.value(QStringLiteral("apply")).toBool()) {
            if (dialog) {
                dialog->Command1_Click();
                // The click only asks for the unload; the dialog is deleted here, once its own
                // method has returned.
                if (dialog->unloadRequested())
                    unload();
            } else if (graph) {
                // The dialog went with an earlier graph window: plot this one unfiltered.
                graph->session().filterActive = false;
                graph->Timer1_Timer();
            }
            return;
        }
        // A reset drops the dialog and goes round again with a new one, so its choices start
        // afresh. A plain close leaves the loop with the dialog still loaded.
        bool reset = true;
        while (reset) {
            reset = false;
            if (!dialog) {
                // The operations are bound to the graph window of this moment; a dialog that stays
                // loaded keeps them. When the opener is no matrix graph, graph is null and the
                // window operations do nothing.
                dialog = new xyVoteGraphFilter(
                    workshop.process, graphOps(graph, workshop, shared), shared->installFolder, over);
            }
            // The callback refers to this call's flag, so a dialog kept from an earlier opening
            // needs a new one before it is shown.
            dialog->resetRequested = [&reset] { reset = true; };
            runModal(*dialog);
            // The dialog is tested again because it can be destroyed along with its parent while
            // it runs.
            if (reset || (dialog && dialog->unloadRequested()))
                unload();
        }
    });
}

void connectPreferencesFilterDialogs(PreferencesHost &host, FormRegistry &registry)
{
    host.openPairPlotting = [&registry](QWidget *over) {
        QVariantMap options;
        // When opened from another window the option is left out, and the opener falls back on the
        // process's circles.
        if (const auto *prefs = qobject_cast<const runningOrderFrm *>(over)) {
            QVariantList circles;
            for (const QComboBox *combo : prefs->tabs().ComboListCircleOf)
                circles.append(combo->currentIndex() < 0 ? 9 : combo->currentIndex());
            options.insert(QStringLiteral("circles"), circles);
        }
        registry.open(Form::PresetPairs, over, options);
    };
    host.openMatrixGraphDisplay = [&registry](QWidget *over) {
        QVariantMap options;
        // Button id 0 stands for the run by item list; with no button checked the id is -1 and the
        // option is false.
        if (const auto *prefs = qobject_cast<const runningOrderFrm *>(over))
            options.insert(QStringLiteral("runByItemList"), prefs->tabs().runByOption->checkedId() == 0);
        registry.open(Form::MatrixDisplay, over, options);
    };
    host.openWeightings = [&registry](QWidget *over) { registry.open(Form::Weightings, over); };
    host.openMultiplot = [&registry](QWidget *over) { registry.open(Form::Multiplot, over); };
}

}  // namespace tallix::rirare
