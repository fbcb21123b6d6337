// The graph filter's dialogs as a presenter meets them.

#include "rirare/filter/forms/PairSelectDialog.h"
#include "rirare/filter/forms/matrixgraphdisplay.h"
#include "rirare/filter/forms/multiplot.h"
#include "rirare/filter/forms/setCutForm.h"
#include "rirare/filter/forms/weightingSelector.h"
#include "rirare/filter/forms/xyVoteAverageGraphFilter.h"
#include "rirare/filter/forms/xyVoteGraphFilter.h"
#include "rirare/filter/forms/tests/FilterStubs.h"
#include "rirare/filter/tests/FilterFixture.h"
#include "testing/PresenterEyes.h"

#include <QListWidget>

using tallix::testing::eyes::Scene;

namespace tallix::rirare {
namespace {

// Fills one process with enough pairs, bands, zones, owners and causes for the dialogs below to
// have something to list. Each call makes a new process through the scene, so a change made for
// one window, such as graphAssessment = 3 for the average filter, does not reach the others.
RirareProcess *sampleProcess(Scene &scene)
{
    auto *process = scene.make<RirareProcess>(testing::filterProcess(6));
    // Long, with an apostrophe and a single &, which Qt takes as a shortcut mark in a button's
    // text; a dialog that shows the name unescaped would lose it.
    process->assessmentNames[1] = QStringLiteral("Impact on the project's budget & schedule");
    process->averagePairs = 3;
    // The entries are read two by two: 1/2, 3/4, 5/6 and 7/8 make four pairs, and the -1 leaves
    // the ninth place unused.
    process->plotPairs = {1, 2, 3, 4, 5, 6, 7, 8, -1};
    process->multiplotSettings.enabled = true;
    process->cofIAssessment = {2, 9};
    process->cofIPair = {1, 9};
    process->colourBanding[2] = 1;
    const char *bands[] = {"High", "Medium/High", "Low/Medium", "Low"};
    const qint32 colours[] = {255, 33023, 65535, 65280};
    // Colours keep red in the low byte: 255 is red, 33023 (0x0080FF) orange, 65535 yellow and
    // 65280 green. Assessment 2 gets labels and colours, assessment 0 colours only.
    for (int j = 0; j < 4; ++j) {
        process->assessments[2].bands[size_t(j)].label = QString::fromLatin1(bands[j]);
        process->assessments[2].bands[size_t(j)].colour = colours[j];
        process->assessments[0].bands[size_t(j)].colour = colours[j];
    }
    for (int a = 0; a < 2; ++a)
        for (int i = 0; i < 6; ++i)
            process->scaleTexts[size_t(a)].append(QString::number(i + 1));
    const char *zones[] = {"Negligible", "Low", "Moderate", "High", "Extreme"};
    // Five zones share four colours, so i % 4 wraps: "Extreme" (i = 4) is filled with colours[0],
    // the same red as "Negligible".
    for (int i = 0; i < 5; ++i) {
        process->overlays[size_t(i)].text = QString::fromLatin1(zones[i]);
        process->overlays[size_t(i)].fillColour = colours[i % 4];
    }
    // The assigned type is an index into the list set just before it, so 0 needs at least one
    // entry there. The same holds for the root causes.
    process->ownerTypes = {{QStringLiteral("Owners"), {QStringLiteral("Finance"), QStringLiteral("Operations")}}};
    process->assignedOwnerType = 0;
    process->rootCauseTypes = {{QStringLiteral("Causes"), {QStringLiteral("People"), QStringLiteral("Process")}}};
    process->assignedRootCauseType = 0;
    return process;
}

TALLIX_EYES_WINDOW("rirare", "preset-pairs", PairSelectDialog, [](Scene &scene) -> QWidget * {
    RirareProcess *process = sampleProcess(scene);
    auto *window = scene.make<PairSelectDialog>(PairSelectDialog::Kind::Preset, *process, CircleChoice{9, 9}, *scene.make<testing::FilterHostStub>());
    window->show();
    return window;
});

// Differs from the preset window above only in its Kind, so the two pictures can be compared
// directly.
TALLIX_EYES_WINDOW("rirare", "select-assessments", PairSelectDialog, [](Scene &scene) -> QWidget * {
    RirareProcess *process = sampleProcess(scene);
    auto *window = scene.make<PairSelectDialog>(PairSelectDialog::Kind::Shown, *process, CircleChoice{9, 9}, *scene.make<testing::FilterHostStub>());
    window->show();
    return window;
});

TALLIX_EYES_WINDOW("rirare", "matrix-graph-display", matrixgraphdisplay, [](Scene &scene) -> QWidget * {
    auto *window = scene.make<matrixgraphdisplay>(*sampleProcess(scene), false);
    window->show();
    return window;
});

TALLIX_EYES_WINDOW("rirare", "multiplot", multiplot, [](Scene &scene) -> QWidget * {
    auto *window = scene.make<multiplot>(*sampleProcess(scene));
    window->show();
    return window;
});

TALLIX_EYES_WINDOW("rirare", "weightings", weightingSelector, [](Scene &scene) -> QWidget * {
    auto *window = scene.make<weightingSelector>(*sampleProcess(scene));
    window->show();
    return window;
});

// The list must have its entries before the form is built, because the constructor reads it and
// would otherwise put up the "No items on graph" message. No entry is current here, so the form
// picks the first and offers the sides of item A.
TALLIX_EYES_WINDOW("rirare", "list-reduction", setCutForm, [](Scene &scene) -> QWidget * {
    RirareProcess *process = sampleProcess(scene);
    auto *list = scene.make<QListWidget>();
    list->addItems({QStringLiteral("A: Item 1"), QStringLiteral("B: Item 2")});
    auto *window = scene.make<setCutForm>(*process, list);
    window->show();
    return window;
});

TALLIX_EYES_WINDOW("rirare", "average-filter-four", xyVoteAverageGraphFilter, [](Scene &scene) -> QWidget * {
    RirareProcess *process = sampleProcess(scene);
    process->graphAssessment = 3;
    // Made through the scene and not as a local, because the dialog is given its address and still
    // stands after this lambda has returned.
    auto *hidden = scene.make<std::array<qint16, 5>>();
    auto *window = scene.make<xyVoteAverageGraphFilter>(*process, hidden);
    window->show();
    return window;
});

TALLIX_EYES_WINDOW("rirare", "rirare-filter-one-set", xyVoteGraphFilter, [](Scene &scene) -> QWidget * {
    auto *window = scene.make<xyVoteGraphFilter>(*sampleProcess(scene), std::make_unique<testing::AbsentGraph>(), QString());
    window->show();
    return window;
});

TALLIX_EYES_WINDOW("rirare", "rirare-filter-two-sets", xyVoteGraphFilter, [](Scene &scene) -> QWidget * {
    auto *window = scene.make<xyVoteGraphFilter>(*sampleProcess(scene), std::make_unique<testing::AbsentGraph>(), QString());
    window->show();
    // Calls the "+" button's handler directly, so that the picture has the second filter set open.
    window->Command3_Click();
    return window;
});

}  // namespace
}  // namespace tallix::rirare
