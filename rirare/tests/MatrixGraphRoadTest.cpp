// The matrix graph reached as a presenter reaches it: at the end of a run started with AutoStart,
// from the item list through Select assessments, and again through the graph's own
// "Plot Assessments".
#include "rirare/tests/MatrixGraphRoad.h"

#include <QTest>

namespace tallix::rirare::testing {
namespace {

// Three items voted by item list on two assessments of three points, the keypads giving each vote
// one answer; the run shows the graph after the second assessment. Then the list's "Rirare Graph"
// through Select assessments plots the pair the other way round, and the graph's
// "Plot Assessments" puts it back.
TEST_F(MatrixGraphRoad, TheRunAndTheListOpenTheGraphOnTheChosenPair)
{
    RirareProcess p = twoAssessmentProcess(r.file(QString()));
    p.showAveragesAtEnd = 0;  // the run ends on the matrix graph, not the average graphs
    p.runByAssessment = 0;
    p.showRirareAfter[1] = 1;
    ASSERT_NO_FATAL_FAILURE(start(p));
    const int answers[2][3] = {{1, 3, 2}, {3, 2, 1}};  // [assessment][item]
    PairResults voted;  // Likelihood up, Impact across
    PairResults turned;
    for (int i = 0; i < 3; ++i) {
        const QString id(QChar('A' + i));
        voted[id] = {answers[0][i], answers[1][i]};
        turned[id] = {answers[1][i], answers[0][i]};
    }

    // The presenter closes the graph once it shows the votes; until then the keypads answer the
    // vote under way.
    int graphsSeen = 0;
    xyVoteGraph *closing = nullptr;
    QTimer presenter;
    QObject::connect(&presenter, &QTimer::timeout, [&] {
        if (xyVoteGraph *graph = shownGraph()) {
            // A close asked for is under way until the window has gone.
            if (labelsAt(*graph, voted) && graph != closing) {
                ++graphsSeen;
                closing = graph;
                writePicture(*graph, QStringLiteral("graph-after-a-run"));
                graph->cmd_Close()->click();
            }
            return;
        }
        closing = nullptr;
        const qsizetype n = voteNames(votes()).size();
        if (n < 6)
            link.link.linkExecute(QStringLiteral("fakevotes=1,3,%1").arg(answers[n / 3][n % 3]));
    });
    presenter.start(100);
    rirare.listWindow()->cmd_AutoStart()->click();
    EXPECT_TRUE(waitUntil([&] { return graphsSeen == 1 && !shownGraph(); }, 120000, 20))
        << voteNames(votes()).join(QLatin1Char(' ')).toStdString();
    presenter.stop();
    EXPECT_EQ(voteNames(votes()), (QStringList{"1C1", "2C1", "3C1", "1C2", "2C2", "3C2"}));
    ASSERT_EQ(graphsSeen, 1);
    ASSERT_TRUE(waitUntil([&] { return !runShown(); }, 30000, 20));

    // The list's graph menu: "Rirare Graph" asks for the pairs first.
    xyVote *list = rirare.listWindow();
    ASSERT_TRUE(list);
    xyVoteGraph *graph = graphFromList({{2, 1}}, turned);
    ASSERT_TRUE(graph);
    writePicture(*graph, QStringLiteral("graph-pair-chosen-from-the-list"));

    // Plot Assessments on the graph: the same dialog, and the graph drawn on the pair chosen.
    bool asked = false;
    whenShown<PairSelectDialog>([&](PairSelectDialog &dialog) {
        asked = true;
        choosePairs(dialog, {{1, 2}});
    });
    QPushButton *plot = graph->button(QStringLiteral("Command2"));
    ASSERT_TRUE(plot && plot->isVisible());
    EXPECT_EQ(plot->text(), QStringLiteral("Plot &Assessments"));
    plot->click();
    EXPECT_TRUE(asked);
    ASSERT_TRUE(waitUntil([&] { return (graph = shownGraph()) && labelsAt(*graph, voted); }, 30000, 20));

    // B shows item B alone under its text; Escape gives the whole graph back.
    graph->activateWindow();
    QTest::keyClick(graph, Qt::Key_B);
    EXPECT_TRUE(waitUntil([&] { return !graph->drawing() && graph->zoomedIdentifier() == QStringLiteral("B"); }, 10000, 20));
    EXPECT_EQ(visibleLabels(*graph), QStringLiteral("B"));
    EXPECT_EQ(graph->scene().at(QStringLiteral("graphTitle")).caption, QStringLiteral("B: Fire in store"));
    writePicture(*graph, QStringLiteral("graph-single-item"));
    QTest::keyClick(graph, Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !graph->drawing() && graph->zoomedIdentifier().isEmpty(); }, 10000, 20));
    EXPECT_EQ(visibleLabels(*graph), QStringLiteral("ABC"));
    EXPECT_TRUE(graph->isVisible());

    // Close gives the list back.
    graph->cmd_Close()->click();
    EXPECT_TRUE(waitUntil([&] { return !shownGraph() && list->isVisible(); }, 10000, 20));
}

}  // namespace
}  // namespace tallix::rirare::testing
