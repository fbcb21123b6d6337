// The matrix graph as a presenter meets it: a drawn graph of two pairs with its button row,
// overlap legend, circle legend and side list, and its menus.

#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/store/NewProcess.h"
#include "testing/PresenterEyes.h"

#include <QGuiApplication>
#include <QScreen>

using tallix::testing::eyes::Scene;

namespace tallix::rirare {
namespace {

// Builds the process first and the window last: the fields are set after initNewProcess, so they
// hold whatever it filled in, and the graph is drawn only once items and votes folder are in
// place.
TALLIX_EYES_WINDOW("rirare", "matrix-graph", xyVoteGraph, [](Scene &scene) -> QWidget * {
    auto *process = scene.make<RirareProcess>();
    initNewProcess(*process, NewProcessContext());
    process->processPath = scene.folder() + QStringLiteral("/risks.mtx");
    process->resultsFolder = scene.folder() + QLatin1Char('/');
    process->listTitle = QStringLiteral("Plant risks");
    process->drawPairLines = {1, 0, 0};
    process->overlapLegendAuto = 1;
    for (int a = 0; a < 2; ++a) {
        process->assessments[size_t(a)].active = true;
        process->scaleTexts[size_t(a)] = QStringList{"Low", "Minor", "Medium", "High", "Severe"};
    }
    process->assessmentNames[0] = QStringLiteral("Likelihood");
    process->assessmentNames[1] = QStringLiteral("Impact");
    process->cofIAssessment = {1, 9};
    process->cofIPair = {1, 9};
    process->cofILegendTitle = QStringLiteral("Circle of Influence");
    process->buttonsDisplay = 1;
    // The bands join end to end over the 1 to 5 scale, at 2.5 and 3.5; the fourth slot stays
    // empty.
    process->assessments[1].bands = {ColourBand{0x00C000, 1, 2.5f, QStringLiteral("Low")},
        ColourBand{0x00C0FF, 2.5f, 3.5f, QStringLiteral("Medium")}, ColourBand{0x0000FF, 3.5f, 5, QStringLiteral("High")},
        ColourBand{}};
    // Risks 2 and 3 share the averages 3 and 3, so they land on one point in both pairs and give
    // the overlap legend something to list.
    const float results[][2] = {{2, 4}, {3, 3}, {3, 3}, {4.5f, 1.5f}};
    for (qint16 i = 0; i < 4; ++i) {
        RiskItem item;
        item.text = QStringLiteral("Risk %1").arg(i + 1);
        item.identifierIndex = i;
        item.itemNumber = i;
        item.selectedForVoting = true;
        item.votedOnAssessment = {true, true};
        item.savedAverage = {results[i][0], results[i][1]};
        process->items.append(item);
        // Runs after the append because it finds the item by its index in the process; the local
        // item is only a copy by then.
        getItemIdentifier(*process, i);
    }
    auto *vote = scene.make<VoteData>();
    vote->votesFileFolder = process->resultsFolder;
    auto *workshop = scene.make<Workshop>(Workshop{*process, *vote, WorkshopHooks{}});
    auto *graph = scene.make<xyVoteGraph>(*workshop, GraphHooks{});
    graph->resize(QGuiApplication::primaryScreen()->availableGeometry().size());
    // Two numbers per pair, vertical assessment first, and -1 for an unused pair. The second pair
    // swaps the axes of the first: Risk 1 stands at 4 across and 2 up, then at 2 across and 4 up.
    graph->drawGraph({1, 2, 2, 1, -1, -1, -1, -1});
    graph->showRiskList();
    graph->showList();
    graph->prepareHideShowMenu();
    graph->prepareAssessmentMenu();
    scene.addMenu(QStringLiteral("hide-show"), graph->hideShowMenu());
    scene.addMenu(QStringLiteral("categories"), graph->categoryMenu());
    scene.addMenu(QStringLiteral("average-graph"), graph->assessmentMenu());
    return graph;
});

}  // namespace
}  // namespace tallix::rirare
