// The scatter graph as a presenter meets it: one item's keypads on two pairs with the button row
// shown, and its menus; the average graph's bars with its button row, side list and menus, its
// item menu among them; the matrix graph's item menu.

#include "rirare/graphwin/forms/AverageSideListCommands.h"
#include "rirare/graphwin/forms/StandaloneAverageGraphHost.h"
#include "rirare/graphwin/forms/tests/DistributionHostStub.h"
#include "rirare/graphwin/forms/xyVoteAverageGraph.h"
#include "rirare/graphwin/forms/xyVoteDistributionGraph.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/specialvotes/forms/VotingScreen.h"
#include "rirare/store/NewProcess.h"
#include "common/Files.h"
#include "testing/PresenterEyes.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

using tallix::testing::eyes::Scene;

namespace tallix::rirare {
namespace {

Workshop *scatterWorkshop(Scene &scene)
{
    auto *process = scene.make<RirareProcess>();
    initNewProcess(*process, NewProcessContext());
    process->processPath = scene.folder() + QStringLiteral("/risks.mtx");
    process->resultsFolder = scene.folder() + QLatin1Char('/');
    process->buttonsDisplay = 1;
    // A workshop names its list; a new process's "List Title" is only a placeholder.
    process->listTitle = QStringLiteral("Supplier risks");
    for (int a = 0; a < 3; ++a) {
        process->assessments[size_t(a)].active = true;
        process->scaleTexts[size_t(a)] = QStringList{"Low", "Minor", "Medium", "High", "Severe"};
    }
    process->assessmentNames[0] = QStringLiteral("Likelihood");
    process->assessmentNames[1] = QStringLiteral("Impact");
    process->assessmentNames[2] = QStringLiteral("Cost of recovery");
    for (qint16 i = 0; i < 3; ++i) {
        RiskItem item;
        item.text = QStringLiteral("Supplier risk %1").arg(i + 1);
        item.identifierIndex = i;
        item.itemNumber = i + 1;
        item.selectedForVoting = true;
        process->items.append(item);
        getItemIdentifier(*process, i);
    }
    QString lines;
    const char *answers[] = {"1;2;2;3;5;4;3;3;", "2;2;3;3;4;5;5;1;", "3;3;3;2;2;4;5;5;"};
    for (int a = 1; a <= 3; ++a)
        lines += QStringLiteral("\"%1risks.mtx1C%2\",5,8,\"%3\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                     .arg(process->resultsFolder)
                     .arg(a)
                     .arg(QString::fromLatin1(answers[a - 1]));
    writeWholeFile(process->resultsFolder + QStringLiteral("votes.rec"), lines);
    auto *vote = scene.make<VoteData>();
    vote->votesFileFolder = process->resultsFolder;
    vote->installFolder = process->resultsFolder;
    return scene.make<Workshop>(*process, *vote);
}

TALLIX_EYES_WINDOW("rirare", "scatter-graph", xyVoteDistributionGraph, [](Scene &scene) -> QWidget * {
    Workshop *workshop = scatterWorkshop(scene);
    auto *session = scene.make<GraphSession>();
    session->selectedItem = 0;
    auto *graph = scene.make<xyVoteDistributionGraph>(*workshop, *session, *scene.make<testing::DistributionHostStub>(workshop->process));
    graph->resize(QGuiApplication::primaryScreen()->availableGeometry().size());
    graph->drawGraphDistribution({1, 2, 3, 2, -1, -1, -1, -1});
    graph->showButtons();
    graph->prepareAssessmentMenu();
    graph->prepareRoundsMenu();
    scene.addMenu(QStringLiteral("menu"), graph->menuMenu());
    scene.addMenu(QStringLiteral("assessments"), graph->assessmentMenu());
    scene.addMenu(QStringLiteral("pairs"), graph->menuRounds());
    return graph;
});

// The scatter graph's result chart of one assessment (its Assessments menu): the voting screen
// where a new process puts it on this screen, the chart, and the statistics at the corner a new
// process gives them.
TALLIX_EYES_WINDOW("rirare", "scatter-reshow", xyVoteDistributionGraph, [](Scene &scene) -> QWidget * {
    Workshop *workshop = scatterWorkshop(scene);
    auto *session = scene.make<GraphSession>();
    session->selectedItem = 0;
    auto *graph = scene.make<xyVoteDistributionGraph>(*workshop, *session, *scene.make<testing::DistributionHostStub>(workshop->process));
    graph->resize(QGuiApplication::primaryScreen()->availableGeometry().size());
    NewProcessContext fresh;
    fresh.size = {pixelsToTwips(graph->width(), graph), pixelsToTwips(graph->height(), graph, true)};
    initScreenLayouts(workshop->process, 0, fresh);
    // Its callers show it before they draw.
    graph->show();
    graph->drawGraphDistribution({1, 2, -1, -1, -1, -1, -1, -1});
    graph->showCriteriaGraph(1);
    return graph;
});

// The average graph of the first assessment drawn over the whole screen, its buttons and side
// list shown.
xyVoteAverageGraph *averageGraph(Scene &scene, Workshop *workshop)
{
    RirareProcess &process = workshop->process;
    process.listPopupMode = 1;
    const float averages[3][3] = {{2.4f, 3.6f, 4.1f}, {3.1f, 1.8f, 4.6f}, {4.4f, 2.9f, 2.2f}};
    for (int a = 0; a < 3; ++a) {
        process.screens[size_t(a)].pointCount = 5;
        process.assessments[size_t(a)].bands = {ColourBand{0x00C000, 0, 2.5f, QStringLiteral("Low")},
            ColourBand{0x00C0FF, 2.5f, 3.5f, QStringLiteral("Medium")},
            ColourBand{0x0000FF, 3.5f, 5, QStringLiteral("High")},
            ColourBand{0x800080, 5, 5, QStringLiteral("Severe")}};
        for (qsizetype i = 0; i < process.items.size(); ++i) {
            process.items[i].savedAverage[size_t(a)] = averages[i][a];
            process.items[i].votedOnAssessment[size_t(a)] = true;
        }
    }
    auto *graph = scene.make<xyVoteAverageGraph>(*workshop, *scene.make<StandaloneAverageGraphHost>(*workshop));
    graph->resize(QGuiApplication::primaryScreen()->availableGeometry().size());
    graph->Form_Load();
    graph->Timer1_Timer();
    graph->drawGraphCategories(1);
    graph->showButtons();
    graph->showList();
    return graph;
}

TALLIX_EYES_WINDOW("rirare", "average-graph", xyVoteAverageGraph, [](Scene &scene) -> QWidget * {
    xyVoteAverageGraph *graph = averageGraph(scene, scatterWorkshop(scene));
    scene.addMenu(QStringLiteral("menu"), graph->menuAverage());
    scene.addMenu(QStringLiteral("assessments"), graph->assessmentPopup());
    scene.addMenu(QStringLiteral("item"), graph->listPopupMenu());
    return graph;
});

// The average graph's reshow of the first item's vote (its item menu's "Zazude graph for this
// item"): the voting screen where a new process puts it on this screen, the chart and the
// statistics at the corner a new process gives them.
xyVoteAverageGraph *averageReshow(Scene &scene, Workshop *workshop)
{
    const QSize size = QGuiApplication::primaryScreen()->availableGeometry().size();
    NewProcessContext fresh;
    fresh.size = {size.width() * 15.0, size.height() * 15.0};
    initScreenLayouts(workshop->process, 0, fresh);
    xyVoteAverageGraph *graph = averageGraph(scene, workshop);
    graph->sideList()->List1()->setCurrentRow(0);
    graph->listCommands().listPopupMenuZazude_Click();
    return graph;
}

TALLIX_EYES_WINDOW("rirare", "average-reshow", xyVoteAverageGraph, [](Scene &scene) -> QWidget * {
    return averageReshow(scene, scatterWorkshop(scene));
});

// The same reshow with a demographic filter on: its caption stands at the top right.
TALLIX_EYES_WINDOW("rirare", "average-reshow-filtered", xyVoteAverageGraph, [](Scene &scene) -> QWidget * {
    Workshop *workshop = scatterWorkshop(scene);
    workshop->process.demographicFilterOn = true;
    workshop->vote.demographicFilterText = QStringLiteral(":Sales:North:");
    return averageReshow(scene, workshop);
});

TALLIX_EYES_WINDOW("rirare", "matrix-graph-item-menu", xyVoteGraph, [](Scene &scene) -> QWidget * {
    Workshop *workshop = scatterWorkshop(scene);
    for (RiskItem &item : workshop->process.items) {
        item.votedOnAssessment = {true, true, true};
        item.savedAverage = {float(2 + item.identifierIndex), float(4 - item.identifierIndex), 3};
    }
    auto *graph = scene.make<xyVoteGraph>(*workshop, GraphHooks{});
    graph->resize(QGuiApplication::primaryScreen()->availableGeometry().size());
    // The item menu is met on a drawn graph.
    graph->drawGraph({1, 2, -1, -1, -1, -1, -1, -1});
    graph->setListPopupMenuRevote();
    graph->setListPopupMenuRevoteFrom();
    scene.addMenu(QStringLiteral("item"), graph->listPopupMenu());
    return graph;
});

}  // namespace
}  // namespace tallix::rirare
