#include "rirare/graph/forms/tests/GraphFixtures.h"

#include "platform/chart/TChart.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graph/ScatterData.h"
#include "rirare/graphwin/forms/AverageChartEvents.h"
#include "rirare/graphwin/forms/AverageGraphForms.h"
#include "rirare/graphwin/forms/AverageSideListCommands.h"
#include "rirare/graphwin/forms/AverageViewCommands.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/MatrixBackedAverageGraphHost.h"
#include "rirare/graphwin/forms/StandaloneMatrixGraphHost.h"
#include "rirare/results/forms/FormRegistry.h"
#include "testing/ScopedPrompt.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

// Items A, B and C voted on assessments 1 and 3 by one keypad, the average graph registered by
// name with its hooks counted.
class AverageGraphTest : public testing::GraphFixture
{
protected:
    // The base fixture goes first, since all below changes the process it provides. The host must
    // exist before the forms are installed, because the installation takes it by reference,
    // together with the session's address.
    void SetUp() override
    {
        GraphFixture::SetUp();
        window.reset();
        for (int a = 0; a < 3; ++a) {
            process.screens[size_t(a)].pointCount = 5;
            // On the five-point scale an average of 2 falls in Low, 3 in Medium and 4 in High, so
            // the three items take one band each on assessment 1. The fourth band starts and ends
            // at 5.
            process.assessments[size_t(a)].bands = {ColourBand{0x00C000, 0, 2.5f, QStringLiteral("Low")},
                ColourBand{0x00C0FF, 2.5f, 3.5f, QStringLiteral("Medium")},
                ColourBand{0x0000FF, 3.5f, 5, QStringLiteral("High")}, ColourBand{0x800080, 5, 5, QStringLiteral("Severe")}};
        }
        process.buttonsDisplay = 1;
        // Automatic storing of the average graph is off unless a test turns it on, so the numbered
        // pictures come only from the Store button.
        process.captureChartKinds[2] = 0;
        process.graphLabelFont = FontSpec{QStringLiteral("DejaVu Sans"), 12, true};
        // The values are the averages on assessments 1, 2 and 3, and 0 means no vote. Assessment 1
        // has A 2, B 4 and C 3; assessment 3 has A 4 and B 4, and nothing for C.
        addItem({2, 0, 4});
        addItem({4, 0, 4});
        addItem({3});
        writeItemVotes();
        host = std::make_unique<FixtureHost>(*this);
        opener = installAverageGraphForms(formRegistry(), workshop, *host, &session);
    }
    // The registry outlives the test, so the form is taken out and the opener dropped before the
    // base fixture clears what they work on.
    void TearDown() override
    {
        formRegistry().remove(Form::AverageGraph);
        opener.reset();
        GraphFixture::TearDown();
    }

    // Opens the graph by its form name, as the program does, and returns the window that the
    // opener holds. The assessment number counts from 1 and is added to whatever options the test
    // passes.
    xyVoteAverageGraph *open(int assessment, QVariantMap options = {})
    {
        options.insert(QStringLiteral("assessment"), assessment);
        EXPECT_TRUE(formRegistry().open(Form::AverageGraph, nullptr, options));
        xyVoteAverageGraph *graph = opener->window();
        graph->resize(1280, 800);
        // The timer's handler is called directly, so no test has to wait for the timer to fire.
        graph->Timer1_Timer();
        return graph;
    }

    // The identifiers in the side list from top to bottom, which tell the order the graph was
    // drawn in.
    QStringList lines(xyVoteAverageGraph *graph) const
    {
        QStringList out;
        QListWidget *list = graph->sideList()->List1();
        for (int i = 0; i < list->count(); ++i)
            out << lineIdentifier(list->item(i)->text());
        return out;
    }
    // The values of the first series in plotting order; bar 2 belongs to row 2 of the side list.
    static QList<double> bars(xyVoteAverageGraph *graph)
    {
        QList<double> out;
        chart::ChartSeries &series = graph->chart17().Series(0);
        for (int i = 0; i < series.Count(); ++i)
            out << series.value(i);
        return out;
    }
    static void key(QWidget *w, int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(w, Qt::Key(k), modifiers);
    }
    QString captured(const QString &kind, int n) const
    {
        // Both places marked %1 take the kind, so "average" and 1 give
        // risks_cap/average/average1.jpg under the fixture's folder.
        return folder + QStringLiteral("risks_cap/%1/%1%2.jpg").arg(kind).arg(n);
    }
    void picture(xyVoteAverageGraph *graph, const QString &name)
    {
        // Pending events run first, so that layout and painting are done before the window is
        // grabbed. The pictures are for looking at; no test compares them.
        QCoreApplication::processEvents();
        graph->grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare-average-graph")) + QLatin1Char('/')
            + name + QStringLiteral(".png"));
    }

    // The program's side: the item list, the matrix graph and the texts recorded; one group.
    class FixtureHost : public StandaloneAverageGraphHost
    {
    public:
        // The host keeps a reference to the fixture, so that its calls land in the fixture's lists
        // and counters for the tests to read.
        explicit FixtureHost(AverageGraphTest &test)
            : StandaloneAverageGraphHost(test.workshop)
            , m_test(test)
        { }
        void showItemList(bool full) override { m_test.listShown.append(full); }
        void returnToMatrixGraph() override { ++m_test.matrixReturns; }
        void showInfo(const QString &text) override { m_test.infos.append(text); }
        // Only index 1 has a name, which is the group of digit key 2. An empty name stands for a
        // group that does not exist.
        QString demographicGroup(int g) override { return g == 1 ? QStringLiteral("Managers") : QString(); }

    private:
        AverageGraphTest &m_test;
    };

    // Declared before the host and the opener and so destroyed after them, since the opener was
    // given its address.
    GraphSession session;
    std::unique_ptr<AverageGraphHost> host;
    std::shared_ptr<AverageGraphOpener> opener;
    QList<bool> listShown;
    QStringList infos;
    int matrixReturns = 0;
};

TEST_F(AverageGraphTest, OpensByNameHighToLowAndClosesBackToTheItemList)
{
    // Stands in for the message boxes and the colour and font dialogs. Replies are queued ahead,
    // each message box with the text it is expected to show.
    ScopedPrompt prompt;
    xyVoteAverageGraph *graph = open(1);
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->isVisible());
    // High to low on assessment 1: B has 4, C has 3 and A has 2.
    EXPECT_EQ(lines(graph), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(bars(graph), (QList<double>{4, 3, 2}));
    EXPECT_FALSE(workshop.windows.averageGraphClosed);
    key(graph, Qt::Key_Space);
    EXPECT_TRUE(workshop.windows.averageGraphClosed);
    EXPECT_FALSE(graph->isVisible());
    // Not opened from the matrix graph, so closing goes back to the item list, asked for once and
    // not in full.
    EXPECT_EQ(listShown, QList<bool>{false});
}

TEST_F(AverageGraphTest, CloseAfterTheMatrixGraphReturnsThereOnlyWhenItIsLoaded)
{
    ScopedPrompt prompt;
    // Both passes mark the graph as opened from the matrix graph. The first finds that graph
    // loaded and returns to it; the second finds it closed and returns nowhere.
    for (const bool matrixClosed : {false, true}) {
        workshop.windows.rirareGraphClosed = matrixClosed;
        session.averageFromRirareGraph = 1;
        xyVoteAverageGraph *graph = open(3);
        graph->button(QStringLiteral("Command3"))->click();
        // The mark is cleared on each close, so a later opening from elsewhere does not go back to
        // the matrix graph.
        EXPECT_EQ(session.averageFromRirareGraph, -1);
    }
    // One return for two closes, and the item list is not shown in place of the missing matrix
    // graph.
    EXPECT_EQ(matrixReturns, 1);
    EXPECT_TRUE(listShown.isEmpty());
}

// The road through the matrix graph: its assessment menu opens the average graph, F6 shows the
// cumulative view, a letter reshows that item's vote, Store keeps each as its own picture and
// Close goes back to the matrix graph.
TEST_F(AverageGraphTest, FromTheMatrixGraphAndBack)
{
    ScopedPrompt prompt;
    // Shares the session with the average graph, which is how that graph learns where it was
    // opened from.
    xyVoteGraph matrix(workshop, GraphHooks{}, nullptr, &session);
    matrix.resize(1280, 800);
    matrix.show();
    workshop.windows.rirareGraphClosed = false;
    matrix.prepareAssessmentMenu();
    // Menu entries count from 0, so entry 2 opens assessment 3.
    matrix.findChild<QAction *>(QStringLiteral("xyVoteGraphPopupAssess2"))->trigger();
    xyVoteAverageGraph *graph = opener->window();
    ASSERT_NE(graph, nullptr);
    graph->Timer1_Timer();
    EXPECT_EQ(graph->currentAssessment(), 3);
    EXPECT_EQ(session.averageFromRirareGraph, 1);
    // The window takes over the place and size of the matrix graph. The fixture's open call would
    // resize it, so it is not used here.
    EXPECT_EQ(graph->geometry(), matrix.geometry());
    key(graph, Qt::Key_F6);
    EXPECT_TRUE(graph->cumulativeShown());
    // Queued before the key, because the box is raised while the key is being handled.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Cannot reshow for cumulative averages."));
    key(graph, Qt::Key_B);
    EXPECT_FALSE(graph->zazudeActive());
    graph->viewCommands().cumulativeOff();
    key(graph, Qt::Key_B);
    ASSERT_TRUE(graph->img_chart()->isVisible());
    // The same button stores two kinds: with the reshow up it writes a distribution, and after
    // Escape an average. Each kind has its own numbering, so both pictures are number 1.
    graph->button(QStringLiteral("Command6"))->click();
    key(graph, Qt::Key_Escape);
    graph->button(QStringLiteral("Command6"))->click();
    EXPECT_TRUE(QFile::exists(captured(QStringLiteral("distribution"), 1)));
    EXPECT_TRUE(QFile::exists(captured(QStringLiteral("average"), 1)));
    graph->button(QStringLiteral("Command3"))->click();
    EXPECT_EQ(matrixReturns, 1);
    EXPECT_EQ(session.averageFromRirareGraph, -1);
}

TEST(AverageGraphHooksTest, TakenFromTheMatrixGraphsTheItemListIsRefilledBeforeItsOwnLayout)
{
    QStringList calls;
    GraphHooks graph;
    // Only this hook is set; the list's own layout comes from the host below, so the record shows
    // which of the two was called and when.
    graph.showRiskList = [&calls] { calls << QStringLiteral("refill"); };
    // The matrix graph's host shows the list; its buttons are its window's own.
    class ListHost : public StandaloneMatrixGraphHost
    {
    public:
        ListHost(const GraphHooks &graph, const RirareProcess &process, QStringList &calls)
            : StandaloneMatrixGraphHost(graph, process)
            , m_calls(calls)
        { }
        void showItemList(bool full) override { m_calls << (full ? QStringLiteral("full") : QStringLiteral("own")); }

    private:
        QStringList &m_calls;
    };
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    ListHost window(graph, process, calls);
    MatrixBackedAverageGraphHost hooks(workshop, graph, window);
    hooks.showItemList(false);
    hooks.showItemList(true);
    // The short list is refilled by the hook and then laid out by the host. The full list goes
    // straight to the host without a refill.
    EXPECT_EQ(calls, (QStringList{"refill", "own", "full"}));
}

TEST_F(AverageGraphTest, CumulativeAndWeightedViews)
{
    ScopedPrompt prompt;
    xyVoteAverageGraph *graph = open(1);
    key(graph, Qt::Key_F6);
    EXPECT_TRUE(graph->cumulativeShown());
    EXPECT_EQ(process.listOrder, 19);
    // B averages 4 over its two votes. A and C tie at 3, because the missing votes are left out
    // and do not pull C down, and A comes first.
    EXPECT_EQ(lines(graph), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(bars(graph), (QList<double>{4, 3, 3}));  // A: 2 and 4 give 3

    // Weights 2 and 1 ticked on assessments 1 and 2, assessment 3 unticked with 1: all add.
    process.assessments[0].weighting = 2;
    process.assessments[0].inWeightedCumulative = true;
    process.assessments[1].weighting = 1;
    process.assessments[1].inWeightedCumulative = true;
    process.assessments[2].weighting = 1;
    graph->viewCommands().weightedOn();
    EXPECT_TRUE(graph->weightedCumulativeShown());
    EXPECT_FALSE(graph->cumulativeShown());
    EXPECT_EQ(process.listOrder, 21);
    QList<double> weighted = bars(graph);
    // Sorting takes the bars' order out of the check. The weights are divided by 3, the sum of the
    // ticked ones, and A's 8/3 is rounded to 2.67.
    std::sort(weighted.begin(), weighted.end());
    EXPECT_EQ(weighted, (QList<double>{2, 2.67, 4}));  // C 2/3*3, A 2/3*2+1/3*4, B 2/3*4+1/3*4
    // The two views have their own menu marks: with the weighted view on, the plain cumulative
    // view is marked as off.
    EXPECT_TRUE(graph->action(QStringLiteral("menuDisplayShowWeightedCumulativeOn"))->isChecked());
    EXPECT_TRUE(graph->action(QStringLiteral("menuDisplayShowCumulativeOff"))->isChecked());

    graph->viewCommands().weightedOff();
    EXPECT_FALSE(graph->weightedCumulativeShown());
    EXPECT_EQ(bars(graph), (QList<double>{4, 3, 2}));
}

TEST_F(AverageGraphTest, NoWeightingSaysSoOnceAndKeepsTheView)
{
    ScopedPrompt prompt;
    // Nothing in this test ticks an assessment for the weighted view, so turning it on has to end
    // in this message.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("No weightings have been selected"));
    xyVoteAverageGraph *graph = open(1);
    graph->viewCommands().weightedOn();
    EXPECT_FALSE(graph->weightedCumulativeShown());
    EXPECT_EQ(bars(graph), (QList<double>{4, 3, 2}));
    // No reply left over proves that the message really was shown; the unchanged bars alone would
    // not.
    EXPECT_EQ(prompt.pendingAnswers(), 0);
}

TEST_F(AverageGraphTest, AnAutomaticStoreWritesTheFinishedGraphOnce)
{
    ScopedPrompt prompt;
    // Must be set before the graph is opened, since the store happens in the course of opening.
    process.captureChartKinds[2] = 1;
    process.categoryFilterActive = true;
    // The one category holds all three items and is switched on, which is what the header calls
    // ALL.
    process.categories = {Category{QStringLiteral("Unallocated"), {0, 1, 2}, true}};
    xyVoteAverageGraph *graph = open(1);
    EXPECT_TRUE(QFile::exists(captured(QStringLiteral("average"), 1)));
    // A second picture would mean that more than one of the drawings made while opening had been
    // stored.
    EXPECT_FALSE(QFile::exists(captured(QStringLiteral("average"), 2)));
    // Stored complete: the category line stood in the header when it was taken.
    const auto &header = graph->chart17().Header().Text();
    EXPECT_EQ(header.Item(header.Count() - 1), QStringLiteral("Category: ALL"));
    // The flag must not be left set, or the next automatic store would be passed over.
    EXPECT_FALSE(session.skipAutoCaptureOnce);
}

TEST_F(AverageGraphTest, ALetterReshowsThatItemsVoteAndStoreKeepsItAsADistribution)
{
    ScopedPrompt prompt;
    xyVoteAverageGraph *graph = open(1);
    key(graph, Qt::Key_B);
    ASSERT_TRUE(graph->zazudeActive());
    EXPECT_TRUE(graph->img_chart()->isVisible());
    EXPECT_FALSE(graph->chart17().isVisible());
    ASSERT_GE(session.selectedItem, 0);
    // Checked by letter because the graph reorders the items as it draws, so a fixed index would
    // not stay with B.
    EXPECT_EQ(process.items[session.selectedItem].identifierLetter, QStringLiteral("B"));
    // One keypad voted, so the average is that vote of 4, and the caption's lines are parted by a
    // carriage return and a line feed.
    EXPECT_TRUE(graph->labelAverageScore()->text().startsWith(QStringLiteral("Average: 4.00\r\n")));
    EXPECT_TRUE(graph->labelAverageScore()->text().endsWith(QStringLiteral("Participants: 1")));
    graph->button(QStringLiteral("Command6"))->click();
    EXPECT_TRUE(QFile::exists(captured(QStringLiteral("distribution"), 1)));

    key(graph, Qt::Key_Escape);
    EXPECT_FALSE(graph->zazudeActive());
    EXPECT_TRUE(graph->chart17().isVisible());
    EXPECT_TRUE(graph->isVisible());
    // A click on the statistics closes a reshow as Escape does.
    key(graph, Qt::Key_A);
    ASSERT_TRUE(graph->zazudeActive());
    // The statistics label lies over the reshow and takes the click itself, so it has to close the
    // reshow on its own account.
    QTest::mouseClick(graph->labelAverageScore(), Qt::LeftButton);
    EXPECT_FALSE(graph->zazudeActive());
    EXPECT_FALSE(graph->img_chart()->isVisible());
    graph->button(QStringLiteral("Command6"))->click();
    // With the reshow closed the button stores the bars again, under the other kind.
    EXPECT_TRUE(QFile::exists(captured(QStringLiteral("average"), 1)));
}

TEST_F(AverageGraphTest, AMissingVoteKeepsAnEarlierReshowAndSaysSoOtherwise)
{
    ScopedPrompt prompt;
    xyVoteAverageGraph *graph = open(1);
    key(graph, Qt::Key_B);  // line 0
    ASSERT_TRUE(graph->img_chart()->isVisible());
    // The votes are emptied after B was drawn, so each later reshow finds nothing to show.
    writeVotes({});
    key(graph, Qt::Key_Down);  // C has no vote now: B stays, no message
    EXPECT_TRUE(graph->img_chart()->isVisible());
    // The selection has moved on to C although the picture is still B's.
    EXPECT_EQ(graph->sideList()->List1()->currentRow(), 1);
    key(graph, Qt::Key_Escape);

    // With no earlier reshow to keep, the missing vote has to be reported, and the bars stay in
    // view.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find results for: risks.mtx1C1"));
    key(graph, Qt::Key_A);
    EXPECT_FALSE(graph->img_chart()->isVisible());
    EXPECT_TRUE(graph->chart17().isVisible());
}

TEST_F(AverageGraphTest, TheComputedGraphPlotsInEveryOrderAndLabelsTheMean)
{
    ScopedPrompt prompt;
    process.multiplotSettings.enabled = true;
    // The computed graph draws on assessments 1 and 3, which have indexes 0 and 2; its own number
    // is 10.
    process.multiplotSettings.included[0] = true;
    process.multiplotSettings.included[2] = true;
    // In alphabetical order bar i belongs to item i, which the comparison in the loop relies on.
    process.averageOrder = kAlphabetically;
    process.statsBoxOn = 1;
    xyVoteAverageGraph *graph = open(10);
    EXPECT_EQ(graph->currentAssessment(), 10);
    EXPECT_EQ(lines(graph), (QStringList{"A", "B", "C"}));
    QList<double> values = bars(graph);
    double sum = 0;
    int above = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Bars carry the computed value rounded to two decimals, and the mean below is taken from
        // these rounded values.
        EXPECT_DOUBLE_EQ(values[i], std::round(process.items[i].computedValue * 100) / 100);
        sum += values[i];
        // Only values above zero count in the divisor, so an item without a result does not lower
        // the mean.
        above += values[i] > 0;
    }
    // Guards the division: with no value above zero there would be no mean to compare.
    ASSERT_GT(above, 0);
    EXPECT_EQ(graph->labelAverageScore()->text(), QStringLiteral("Average: ") + QString::number(sum / above, 'f', 2));
    EXPECT_TRUE(graph->labelAverageScore()->isVisible());
    // A right click on the computed graph leaves only what applies to it.
    graph->chartEvents().chartMouseDown(1, 10, 10);
    QMenu *benchmarks = graph->findChild<QMenu *>(QStringLiteral("menuBenchmarks"));
    graph->chartEvents().chartMouseDown(2, 10, 10);
    EXPECT_FALSE(benchmarks->menuAction()->isEnabled());
    EXPECT_FALSE(graph->action(QStringLiteral("menuDisplayDiversity"))->isEnabled());
    graph->menuAverage()->hide();
}

TEST_F(AverageGraphTest, TheSideListFrameItsMarginsAndItsMoves)
{
    ScopedPrompt prompt;
    xyVoteAverageGraph *graph = open(1);
    graph->resize(800, 600);  // 12000 by 9000 twips
    graph->showList();
    SideList *frame = graph->sideList();
    // The default place is low in the window: the frame ends at 460 + 107 = 567 of 600 pixels.
    EXPECT_EQ(frame->geometry(), QRect(60, 460, 680, 107));
    EXPECT_EQ(graph->chart17().Panel().MarginBottom(), 10);
    frame->move(100, 540);
    // A move made by code sends no mouse release, and it is the release that has the graph fit
    // itself, so the fit is called by hand.
    graph->GrowShrinkGraph();
    EXPECT_EQ(graph->chart17().Panel().MarginBottom(), 22);
    frame->move(100, 30);
    graph->GrowShrinkGraph();
    // Near the top the frame takes its room from the top margin, which grows from 4 to 20; low
    // down it was the bottom margin, from 10 to 22.
    EXPECT_EQ(graph->chart17().Panel().MarginTop(), 20);
    graph->hideList();
    graph->showList();
    // Hiding and showing keeps the place the frame was moved to and does not put it back at its
    // default.
    EXPECT_EQ(frame->pos(), QPoint(100, 30));
    graph->hideList();
    // With the list hidden both margins return to their plain values, so the bars use the whole
    // window again.
    EXPECT_EQ(graph->chart17().Panel().MarginTop(), 4);
    EXPECT_EQ(graph->chart17().Panel().MarginBottom(), 10);
}

TEST_F(AverageGraphTest, KeysOfTheWindow)
{
    ScopedPrompt prompt;
    // Set before the opening, so that the window comes up as part of a running show.
    session.runMode = QStringLiteral("DISPLAY");
    xyVoteAverageGraph *graph = open(1);
    key(graph, Qt::Key_Escape);
    EXPECT_TRUE(graph->isVisible());
    // The show runs on: Escape shows the way on instead.
    const QLabel *hint = graph->findChild<QLabel *>(QStringLiteral("lbl_WayOn"));
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), kAverageWayOn);
    // Alt+Down and Alt+Up hide and show the buttons and page nothing.
    process.buttonsDisplay = 0;
    key(graph, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(graph->buttonsHidden());
    key(graph, Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(graph->buttonsHidden());
    // One page: the first arrow press disables both arrows.
    key(graph, Qt::Key_Right);
    EXPECT_FALSE(graph->button(QStringLiteral("Command4_0"))->isEnabled());
    EXPECT_FALSE(graph->button(QStringLiteral("Command4_1"))->isEnabled());
    // Digit 5 without a fifth group, and 0 without a filter, do nothing.
    key(graph, Qt::Key_5);
    key(graph, Qt::Key_0);
    EXPECT_FALSE(process.demographicFilterOn);
    // The group's keypad file is missing: the filter says so as it loads each vote.
    for (int i = 0; i < 3; ++i)
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find *Managers.grp"));
    // Digit 2 is group index 1, the one the fixture's host names Managers.
    key(graph, Qt::Key_2);
    EXPECT_TRUE(process.demographicFilterOn);
    // The filter text holds each name between colons.
    EXPECT_EQ(vote.demographicFilterText, QStringLiteral(":Managers:"));
    key(graph, Qt::Key_0);
    EXPECT_FALSE(process.demographicFilterOn);
    // Shift+1 then A finds A; the multiplot refuses to zoom.
    graph->setCurrentAssessment(10);
    key(graph, Qt::Key_At, Qt::ShiftModifier);  // Shift+2 on a US layout
    key(graph, Qt::Key_A);
    EXPECT_TRUE(infos.isEmpty());  // there is no A2
    key(graph, Qt::Key_Exclam, Qt::ShiftModifier);
    key(graph, Qt::Key_A);
    EXPECT_EQ(infos, QStringList{QStringLiteral("Can not zoom during Multiplot")});
    // The search has selected the line even though the zoom was refused.
    EXPECT_EQ(graph->sideList()->List1()->currentItem()->text().left(2), QStringLiteral("A:"));
}

TEST_F(AverageGraphTest, DisplayOrderAndDiversity)
{
    ScopedPrompt prompt;
    xyVoteAverageGraph *graph = open(1);
    graph->viewCommands().menuDisplayOrder_Click(kLowToHigh);
    EXPECT_EQ(lines(graph), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(process.averageOrder, kHighToLow);  // the plain graph keeps its order setting
    // The items now stand in the order last drawn, so these values are not tied to A, B and C in
    // that order. The test checks the order setting and the menu mark, not the lines.
    process.items[0].diversity[0] = 0.5f;
    process.items[1].diversity[0] = 0.1f;
    process.items[2].diversity[0] = 0.3f;
    graph->viewCommands().menuDisplayDiversity_Click();
    EXPECT_EQ(process.listOrder, kOrderDiversityDescending);
    EXPECT_TRUE(graph->action(QStringLiteral("menuDisplayDiversity"))->isChecked());
    graph->viewCommands().menuDisplayDiversity_Click();
    EXPECT_FALSE(graph->action(QStringLiteral("menuDisplayDiversity"))->isChecked());
    // Turning diversity off goes back to the stored order setting, high to low, and not to the low
    // to high picked from the menu before.
    EXPECT_EQ(lines(graph), (QStringList{"B", "C", "A"}));
}

TEST_F(AverageGraphTest, TheBandFilterHidesBarsButNotOnCumulativeViews)
{
    ScopedPrompt prompt;
    xyVoteAverageGraph *graph = open(1);
    // Stands in for the filter dialog: it marks band index 2 as hidden in the graph's own table,
    // where -1 means hidden and 0 shown. The graph draws again after the form returns.
    formRegistry().add(Form::AverageFilter, [graph](QWidget *, const QVariantMap &) {
        graph->hiddenColourBands()[2] = -1;  // the high band
    });
    graph->button(QStringLiteral("Command5"))->click();
    // B's 4 lies in the band from 3.5 to 5, so it leaves both the bars and the list.
    EXPECT_EQ(lines(graph), (QStringList{"C", "A"}));
    graph->viewCommands().cumulativeOn();
    prompt.answerMsgBox(MsgResult::Ok,
        QStringLiteral("Cannot filter when showing cumulative averages or weighted cumulative averages."));
    graph->hiddenColourBands() = {};
    graph->button(QStringLiteral("Command5"))->click();
    EXPECT_TRUE(graph->cumulativeShown());
    EXPECT_EQ(graph->hiddenColourBands()[2], 0);
    formRegistry().remove(Form::AverageFilter);
}

TEST_F(AverageGraphTest, TheAssessmentPopUp)
{
    ScopedPrompt prompt;
    // A pairs vote on assessment 2 has no averages to plot, so its menu entry has to lead to
    // another form.
    process.screens[1].voteKind = VoteKind::Balance;
    process.assessmentNames[1] = QStringLiteral("Pairs");
    QList<int> balances;
    formRegistry().add(Form::Balance, [&balances](QWidget *, const QVariantMap &options) {
        balances.append(options.value(QStringLiteral("assessmentIndex")).toInt());
    });
    xyVoteAverageGraph *graph = open(1);
    graph->viewCommands().Command1_Click();
    QMenu *popup = graph->assessmentPopup();
    // Entries count from 0 while captions count from 1: entry 1 is A2, and entry 9 is the
    // multiplot, disabled while the process has it switched off.
    EXPECT_EQ(graph->action(QStringLiteral("popupMenuAssess1"))->text(), QStringLiteral("A2: Pairs - Balance"));
    EXPECT_EQ(graph->action(QStringLiteral("popupMenuAssess9"))->text(), QStringLiteral("MP : MultiPlot"));
    EXPECT_FALSE(graph->action(QStringLiteral("popupMenuAssess9"))->isEnabled());
    EXPECT_TRUE(graph->action(QStringLiteral("popUpMenuRirareGraph"))->isEnabled());
    popup->hide();
    // The entry for the matrix graph follows the active assessments, so the menu is asked for
    // again after the change.
    process.assessments[1].active = process.assessments[2].active = false;
    graph->viewCommands().Command1_Click();
    EXPECT_FALSE(graph->action(QStringLiteral("popUpMenuRirareGraph"))->isEnabled());
    popup->hide();

    graph->viewCommands().popUpMenuAssess_Click(2);
    EXPECT_EQ(graph->currentAssessment(), 3);
    // Two bars only, because C has no vote on assessment 3.
    EXPECT_EQ(bars(graph), (QList<double>{4, 4}));
    graph->viewCommands().popUpMenuAssess_Click(1);
    // The form receives the index, 1, and not the assessment number 2. The average graph closes
    // instead of drawing.
    EXPECT_EQ(balances, QList<int>{1});
    EXPECT_TRUE(workshop.windows.averageGraphClosed);
    formRegistry().remove(Form::Balance);
}

TEST_F(AverageGraphTest, TheFrameMovesByItsTitleAndStaysInTheWindow)
{
    ScopedPrompt prompt;
    xyVoteAverageGraph *graph = open(1);
    graph->resize(800, 600);
    graph->showList();
    SideList *frame = graph->sideList();
    const QPoint start = frame->pos();
    const QPoint title(40, 5);  // above the list: the move pointer
    // The global point is worked out from where the frame stands at that moment, as the points are
    // relative to a frame that moves. A move names no button as its cause and gives the held ones
    // separately, as Qt's own events do.
    const auto send = [frame](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(frame->mapToGlobal(at)),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(frame, &event);
    };
    // The hover comes before the press, since the pointer shape it sets says what a drag from that
    // spot will do.
    send(QEvent::MouseMove, title, Qt::NoButton);
    EXPECT_EQ(frame->cursor().shape(), Qt::SizeAllCursor);
    send(QEvent::MouseButtonPress, title, Qt::LeftButton);
    send(QEvent::MouseMove, title + QPoint(30, -20), Qt::LeftButton);
    EXPECT_EQ(frame->pos(), start + QPoint(30, -20));
    // Up past the window's top: sideways only.
    send(QEvent::MouseMove, title + QPoint(10, -1000), Qt::LeftButton);
    // The point is relative to the frame already moved by 30, so the further 10 make 40 to the
    // right. The upward part would leave the window and is dropped, so -20 stays.
    EXPECT_EQ(frame->pos(), start + QPoint(40, -20));
    send(QEvent::MouseButtonRelease, title, Qt::NoButton);

    // The bottom right corner sizes the frame; its list follows.
    const QPoint corner(frame->width() - 3, frame->height() - 3);
    send(QEvent::MouseMove, corner, Qt::NoButton);
    EXPECT_EQ(frame->cursor().shape(), Qt::SizeFDiagCursor);
    send(QEvent::MouseButtonPress, corner, Qt::LeftButton);
    send(QEvent::MouseMove, corner + QPoint(-200, 60), Qt::LeftButton);
    // The pointer was held 3 pixels inside the edge, at 677, and went 200 left: the width becomes
    // 477, not 480. In the same way the height becomes 104 + 60 = 164.
    EXPECT_EQ(frame->width(), 680 - 3 - 200);  // the edge follows the pointer
    EXPECT_EQ(frame->height(), 107 - 3 + 60);
    EXPECT_LT(frame->List1()->geometry().right(), frame->width());
    EXPECT_GT(frame->List1()->height(), 60);
}

TEST_F(AverageGraphTest, ChartMouseEvents)
{
    ScopedPrompt prompt;
    process.buttonsDisplay = 0;
    xyVoteAverageGraph *graph = open(1);
    graph->hideButtons();
    const int rowTop = graph->button(QStringLiteral("Command1"))->y();
    // The buttons start hidden, and the pointer reaching the height of their row brings them back.
    graph->chartEvents().chartMouseMove(100, rowTop);  // the row's height, pointer 500 twips lower
    EXPECT_FALSE(graph->buttonsHidden());
    graph->chartEvents().chartMouseMove(100, 10);  // only vertically: nothing changes
    EXPECT_FALSE(graph->buttonsHidden());
    // The pointer is as high as before but 100 pixels further right; this sideways change lets the
    // graph hide the buttons again.
    graph->chartEvents().chartMouseMove(200, 10);
    EXPECT_TRUE(graph->buttonsHidden());

    // "List Reduction" once disabled by an empty list stays disabled.
    graph->sideList()->List1()->clear();
    graph->chartEvents().chartMouseDown(1, 5, 5);
    EXPECT_FALSE(graph->action(QStringLiteral("menuCutter"))->isEnabled());
    graph->redrawCurrentMode();
    ASSERT_GT(graph->sideList()->List1()->count(), 0);
    graph->chartEvents().chartMouseDown(1, 5, 5);
    EXPECT_FALSE(graph->action(QStringLiteral("menuCutter"))->isEnabled());
    // A bar clicked puts the arrow over it and selects its line.
    graph->chartEvents().chartClickSeries(2);
    // Tool 1 of the chart is the arrow that marks a bar.
    EXPECT_TRUE(graph->chart17().Tools().Items(1).Active());
    EXPECT_EQ(graph->sideList()->List1()->currentRow(), 2);
    graph->showList();  // the list shown takes the arrow away
    EXPECT_FALSE(graph->chart17().Tools().Items(1).Active());
}

TEST_F(AverageGraphTest, VoteNewWaitsForTheNewItemsAndClosesTheGraph)
{
    ScopedPrompt prompt;
    // The form installed by SetUp works with the fixture's host, so it is taken out and installed
    // again with the host of this test.
    formRegistry().remove(Form::AverageGraph);
    QWidget newItems;
    // The window of new items shown, closing itself soon.
    class NewItemsHost : public StandaloneAverageGraphHost
    {
    public:
        NewItemsHost(Workshop &workshop, QWidget &newItems)
            : StandaloneAverageGraphHost(workshop)
            , m_newItems(newItems)
        { }
        QWidget *showNewItems() override
        {
            m_newItems.show();
            // Hides the window on the next turn of the event loop, which the graph runs while it
            // waits. Hidden at once, the window would give the graph nothing to wait for.
            QTimer::singleShot(0, &m_newItems, [this] { m_newItems.hide(); });
            return &m_newItems;
        }

    private:
        QWidget &m_newItems;
    };
    // The old opener goes before the host it refers to is replaced.
    opener.reset();
    host = std::make_unique<NewItemsHost>(workshop, newItems);
    opener = installAverageGraphForms(formRegistry(), workshop, *host, &session);
    xyVoteAverageGraph *graph = open(1);
    graph->showList();
    graph->sideList()->Command6()->click();
    // The click has returned only after the window of new items went away, which is the waiting
    // the test is about.
    EXPECT_FALSE(newItems.isVisible());
    EXPECT_TRUE(workshop.windows.averageGraphClosed);
    EXPECT_FALSE(graph->isVisible());
}

// The side list's item menu, its editors and formats, with the editors standing in: the edit
// records its item, the insert adds an item unless told to cancel.
class AverageGraphItemsTest : public AverageGraphTest
{
protected:
    void SetUp() override
    {
        AverageGraphTest::SetUp();
        // Records the index that the graph hands over, so a test can tell which item the editor
        // would have opened on.
        formRegistry().add(Form::EditEditor, [this](QWidget *, const QVariantMap &options) {
            edited.append(options.value(QStringLiteral("editItemIndex")).toInt());
        });
        // An added item makes the list one line longer, which shows whether the graph was drawn
        // again after the insert.
        formRegistry().add(Form::InsertEditor, [this](QWidget *, const QVariantMap &) {
            if (!cancelInsert)
                addItem({1});
        });
    }
    void TearDown() override
    {
        formRegistry().remove(Form::EditEditor);
        formRegistry().remove(Form::InsertEditor);
        AverageGraphTest::TearDown();
    }
    // The graph with its revote hook; the side list shown.
    xyVoteAverageGraph *openWithRevote(RevoteHook revote)
    {
        formRegistry().remove(Form::AverageGraph);
        // The revote of the program, as the test gives it.
        class RevoteHost : public StandaloneAverageGraphHost
        {
        public:
            RevoteHost(Workshop &workshop, RevoteHook revote)
                : StandaloneAverageGraphHost(workshop)
                , m_revote(std::move(revote))
            { }
            bool revoteAssessment(const QString &line, int assessment) override
            {
                // An empty hook counts as a revote that did not take place.
                return m_revote && m_revote(line, assessment);
            }

        private:
            RevoteHook m_revote;
        };
        // Same order as in the fixture: the opener must be gone before its host is replaced.
        opener.reset();
        host = std::make_unique<RevoteHost>(workshop, std::move(revote));
        opener = installAverageGraphForms(formRegistry(), workshop, *host, &session);
        xyVoteAverageGraph *graph = open(1);
        graph->showList();
        return graph;
    }
    static QListWidget *list(xyVoteAverageGraph *graph) { return graph->sideList()->List1(); }
    // The items stand in the display order the graph last put them in.
    QString identifierOf(qsizetype item) const { return process.items.value(item).identifierLetter; }
    static QAction *entry(xyVoteAverageGraph *graph, const char *name)
    {
        return graph->listPopupMenu()->findChild<QAction *>(QString::fromLatin1(name));
    }
    static void rightClick(xyVoteAverageGraph *graph, int row)
    {
        QListWidget *l = list(graph);
        // A negative row aims near the lower left corner of the list, which is below the last line
        // as long as the list is not full.
        const QPoint at = row >= 0 ? l->visualItemRect(l->item(row)).center() : QPoint(2, l->viewport()->height() - 2);
        // Only the press is sent, because the menu opens on the press.
        QTest::mousePress(l->viewport(), Qt::RightButton, {}, at);
    }

    QList<int> edited;
    bool cancelInsert = false;
};

TEST_F(AverageGraphItemsTest, TheItemMenuOffersTheReshowAndTheRevoteOnlyForOneAssessment)
{
    ScopedPrompt prompt;
    xyVoteAverageGraph *graph = open(1);
    graph->showList();
    QMenu *menu = graph->listPopupMenu();
    QStringList captions;
    for (QAction *a : menu->actions())
        captions << a->text();
    // The empty captions are the separators.
    EXPECT_EQ(captions, (QStringList{"Zazude graph for this item", "", "Insert item", "Edit this list item",
                            "Revote this list item", "", "Spell check\tF7", "Format"}));
    // No line selected: no menu.
    list(graph)->setCurrentRow(-1);
    EXPECT_FALSE(graph->listCommands().showListPopup(true, QPoint()));
    EXPECT_FALSE(menu->isVisible());

    rightClick(graph, 1);
    ASSERT_TRUE(menu->isVisible());
    // The right press selects the line under it before the menu shows, so the entries act on that
    // line and not on the one selected earlier.
    EXPECT_EQ(lineIdentifier(list(graph)->currentItem()->text()), QStringLiteral("C"));
    EXPECT_TRUE(entry(graph, "listPopupMenuZazude")->isEnabled());
    EXPECT_TRUE(entry(graph, "listPopupMenuRevote")->isEnabled());
    menu->hide();

    // On the computed graph the mouse disables both; the keys show the menu as it was left.
    graph->setCurrentAssessment(10);
    rightClick(graph, 0);
    EXPECT_FALSE(entry(graph, "listPopupMenuZazude")->isEnabled());
    EXPECT_FALSE(entry(graph, "listPopupMenuRevote")->isEnabled());
    menu->hide();
    graph->setCurrentAssessment(1);
    list(graph)->setFocus();
    QTest::keyClick(list(graph), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_FALSE(entry(graph, "listPopupMenuRevote")->isEnabled());
    menu->hide();

    // The reshow from the menu; refused on the cumulative view.
    list(graph)->setCurrentRow(0);
    // The steps above left the entry disabled, and triggering a disabled action does nothing, so
    // it is enabled by hand.
    entry(graph, "listPopupMenuZazude")->setEnabled(true);
    entry(graph, "listPopupMenuZazude")->trigger();
    EXPECT_TRUE(graph->zazudeActive());
    EXPECT_EQ(process.items[session.selectedItem].identifierLetter, QStringLiteral("B"));
    key(graph, Qt::Key_Escape);
    graph->viewCommands().cumulativeOn();
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Cannot reshow for cumulative averages."));
    entry(graph, "listPopupMenuZazude")->trigger();
    EXPECT_FALSE(graph->zazudeActive());
}

TEST_F(AverageGraphItemsTest, EnterReshowsTheLineAndKeepsTheIndicatorsCaption)
{
    ScopedPrompt prompt;
    process.statsBoxOn = 1;
    process.statsBoxPosition = QStringLiteral("TR");
    xyVoteAverageGraph *graph = open(1);
    graph->showList();
    // A marker text: if the reshow by Enter wrote its own statistics, as the reshow by a letter
    // does, this would be lost.
    graph->labelAverageScore()->setText(QStringLiteral("kept"));
    list(graph)->setCurrentRow(2);
    list(graph)->setFocus();
    QTest::keyClick(list(graph), Qt::Key_Return);
    ASSERT_TRUE(graph->zazudeActive());
    EXPECT_EQ(process.items[session.selectedItem].identifierLetter, QStringLiteral("A"));
    EXPECT_EQ(graph->labelAverageScore()->text(), QStringLiteral("kept"));
    // Top right: 300 twips down, 100 from the right edge.
    EXPECT_EQ(graph->labelAverageScore()->y(), 20);
    // At 15 twips a pixel, 300 twips are 20 pixels and 100 are 6.67, rounded to 7. QRect's right
    // edge is one less than left plus width, hence the 1.
    EXPECT_EQ(graph->labelAverageScore()->geometry().right() + 1, graph->width() - 7);
}

TEST_F(AverageGraphItemsTest, AClickShowsTheLinesPageAndPutsTheArrowOverItsBar)
{
    ScopedPrompt prompt;
    // With A, B and C this makes 36 items. At 35 bars a page the last one stands alone on page 2.
    for (int i = 0; i < 33; ++i)
        addItem({1});
    process.averageGraphBarCount = 35;
    process.showAllBars = false;
    xyVoteAverageGraph *graph = open(1);
    graph->showList();
    ASSERT_EQ(list(graph)->count(), 36);
    chart::ChartPage &page = graph->chart17().Page();
    QPushButton *previous = graph->button(QStringLiteral("Command4_0"));
    QPushButton *next = graph->button(QStringLiteral("Command4_1"));
    // Selecting row 35, the thirty-sixth line, has to turn the chart to page 2, where the next
    // button has nowhere to go.
    list(graph)->setCurrentRow(35);
    EXPECT_EQ(page.Current(), 2);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_TRUE(graph->chart17().Tools().Items(1).Active());
    list(graph)->setCurrentRow(0);
    EXPECT_EQ(page.Current(), 1);
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(identifierOf(session.selectedItem), QStringLiteral("B"));  // B heads the list
    // Both indexes follow the selected line, so the editor opens on the same item that a reshow
    // would show.
    EXPECT_EQ(session.editItemIndex, session.selectedItem);

    // One page: only the next-page button is disabled.
    process.averageGraphBarCount = 40;
    graph->redrawCurrentMode();
    list(graph)->setCurrentRow(3);
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());

    // A click with no line selected finds the line of A.
    list(graph)->setCurrentRow(-1);
    graph->listCommands().List1_Click();
    ASSERT_TRUE(list(graph)->currentItem());
    EXPECT_EQ(lineIdentifier(list(graph)->currentItem()->text()), QStringLiteral("A"));
    EXPECT_EQ(identifierOf(session.selectedItem), QStringLiteral("A"));
}

TEST_F(AverageGraphItemsTest, EditAndInsertDrawAgainUnlessCancelledAndTheFormatsStay)
{
    ScopedPrompt prompt;
    xyVoteAverageGraph *graph = open(1);
    graph->showList();
    // The editor opens on the item of the last click; the same line is selected afterwards.
    QTest::mouseClick(list(graph)->viewport(), Qt::LeftButton, {}, list(graph)->visualItemRect(list(graph)->item(1)).center());
    emit list(graph)->itemDoubleClicked(list(graph)->item(1));
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(identifierOf(edited[0]), QStringLiteral("C"));
    EXPECT_EQ(list(graph)->currentRow(), 1);
    entry(graph, "listPopupMenuEdit")->trigger();
    EXPECT_EQ(edited.value(1), edited[0]);

    // A cancelled insert draws nothing; an added item is drawn.
    cancelInsert = true;
    // The list is emptied by hand so that a redraw gives itself away by filling it: no lines after
    // the cancelled insert, and after the real one the three items plus the new one.
    list(graph)->clear();
    entry(graph, "listPopupMenuInsert")->trigger();
    EXPECT_EQ(list(graph)->count(), 0);
    cancelInsert = false;
    entry(graph, "listPopupMenuInsert")->trigger();
    EXPECT_EQ(list(graph)->count(), 4);

    // Two replies in order: the background gets a colour, and the text colour dialog is cancelled.
    prompt.answerColour(QColor(0x10, 0x20, 0x30)).answerColour(std::nullopt);
    entry(graph, "listPopupMenuBgndColour")->trigger();
    // The process keeps colours with red in the lowest byte, so red 10, green 20 and blue 30 in
    // hex are stored as 302010.
    EXPECT_EQ(process.sideListBackColour, 0x302010);
    EXPECT_EQ(list(graph)->palette().color(QPalette::Base), QColor(0x10, 0x20, 0x30));
    const qint32 text = process.sideListForeColour;
    entry(graph, "listPopupMenuForeColour")->trigger();
    // A cancelled dialog must leave the stored colour as it was.
    EXPECT_EQ(process.sideListForeColour, text);
    // The font as the dialog returns it.
    QFont font(QStringLiteral("DejaVu Serif"), 15);
    font.setBold(true);
    prompt.answerFont(font);
    entry(graph, "listPopupMenuFont")->trigger();
    EXPECT_EQ(process.sideListFontName, QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(process.sideListFontBold);
    EXPECT_EQ(list(graph)->font(), font);
}

TEST_F(AverageGraphItemsTest, ARevoteVotesTheShownAssessmentAndFindsItsLineInTheNewOrder)
{
    ScopedPrompt prompt;
    QList<int> assessments;
    QStringList revoted;
    // Declared ahead of the lambda, which refers to it but runs only once the graph is open.
    xyVoteAverageGraph *graph = nullptr;
    QString newText;
    graph = openWithRevote([&](const QString &line, int a) {
        assessments << a;
        revoted << lineIdentifier(line);
        EXPECT_TRUE(session.revoteInProgress);
        EXPECT_EQ(session.revoteFromRirareGraph, 0);
        // While the revote window is up the graph stays, draws nothing and takes no second
        // revote; opening the graph again leaves it as it is.
        graph->close();
        EXPECT_TRUE(graph->isVisible());
        EXPECT_FALSE(workshop.windows.averageGraphClosed);
        key(graph, Qt::Key_Space);
        EXPECT_TRUE(graph->isVisible());
        // A second revote from inside the first must be ignored; the single entry in the recorded
        // assessments proves it at the end.
        graph->listCommands().listPopupMenuRevote_Click();
        list(graph)->clear();
        // The list was just emptied, so its staying empty shows that the drawing was held back.
        graph->drawGraphCategories(1);
        EXPECT_EQ(list(graph)->count(), 0);
        // The opening reports success yet changes nothing: the window is the same one and still
        // shows assessment 1, not 3.
        EXPECT_TRUE(formRegistry().open(Form::AverageGraph, nullptr, {{QStringLiteral("assessment"), 3}}));
        EXPECT_EQ(opener->window(), graph);
        EXPECT_EQ(graph->currentAssessment(), 1);
        // B's new vote moves it to the end.
        RiskItem &moved = process.items[itemByIdentifier(process, QStringLiteral("B"))];
        moved.savedAverage[0] = 1;
        if (!newText.isEmpty())
            moved.text = newText;
        // The votes are written again so that the stored ones agree with B's new average before
        // the graph draws.
        writeItemVotes();
        return true;
    });
    ASSERT_EQ(lines(graph), (QStringList{"B", "C", "A"}));
    list(graph)->setCurrentRow(0);
    entry(graph, "listPopupMenuRevote")->trigger();
    EXPECT_EQ(assessments, QList<int>{1});
    EXPECT_EQ(revoted, QStringList{QStringLiteral("B")});
    EXPECT_FALSE(session.revoteInProgress);
    EXPECT_FALSE(graph->revoting());
    // B fell from 4 to 1, below C's 3 and A's 2.
    EXPECT_EQ(lines(graph), (QStringList{"C", "A", "B"}));
    // The selection has followed B from row 0 to row 2, because the graph looks for the line by
    // its text.
    EXPECT_EQ(list(graph)->currentRow(), 2);

    // A line whose text changed meanwhile is not found: the first line is selected.
    newText = QStringLiteral("Renamed during the vote");
    // B's line is still selected, and its text changes during this second revote, so the search
    // for the old text finds nothing.
    entry(graph, "listPopupMenuRevote")->trigger();
    EXPECT_EQ(lines(graph), (QStringList{"C", "A", "B"}));
    EXPECT_EQ(list(graph)->currentRow(), 0);
    // The graph closes again once the revote is over.
    key(graph, Qt::Key_Space);
    EXPECT_TRUE(workshop.windows.averageGraphClosed);
}

TEST(AverageGraphHooksTest, TheRevoteSpellingAndInsertAreTheMatrixGraphs)
{
    QStringList calls;
    // The matrix graph's host records its revote, spelling check and insert.
    class RecordingHost : public StandaloneMatrixGraphHost
    {
    public:
        RecordingHost(const GraphHooks &graph, const RirareProcess &process, QStringList &calls)
            : StandaloneMatrixGraphHost(graph, process)
            , m_calls(calls)
        { }
        bool revoteAssessment(const QString &line, int a) override
        {
            m_calls << line + QString::number(a);
            return false;
        }
        void spellCheck(QWidget *) override { m_calls << QStringLiteral("spell"); }
        bool insertItem(QWidget *) override
        {
            m_calls << QStringLiteral("insert");
            return true;
        }

    private:
        QStringList &m_calls;
    };
    GraphHooks graph;
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    RecordingHost window(graph, process, calls);
    MatrixBackedAverageGraphHost hooks(workshop, graph, window);
    hooks.revoteAssessment(QStringLiteral("B: item "), 3);
    hooks.spellCheck();
    hooks.insertItem(nullptr);
    // All three calls reach the matrix graph's host in the order made, and the line and the
    // assessment number arrive unchanged.
    EXPECT_EQ(calls, (QStringList{"B: item 3", "spell", "insert"}));
}

TEST_F(AverageGraphTest, Pictures)
{
    ScopedPrompt prompt;
    for (int i = 0; i < 40; ++i) {
        // Remainders spread the values over the scale from 1 to 5 the same way on each run. For i
        // = 1 they are 1 + 7/4 = 2.75 and 1 + 5/3 = 2.67; assessment 2 stays without a vote.
        RiskItem &item = addItem({1 + float((i * 7) % 17) / 4, 0, 1 + float((i * 5) % 13) / 3});
        item.text = QStringLiteral("Supplier risk number %1 with a longer description").arg(i + 1);
        item.benchmarkValues[0] = 3;
    }
    writeItemVotes();
    // With 43 items and 20 bars a page there are three pages.
    process.averageGraphBarCount = 20;
    process.showAllBars = false;
    process.statsBoxOn = 1;
    xyVoteAverageGraph *graph = open(1);
    picture(graph, QStringLiteral("three-bands-page-1"));
    graph->Command4_Click(1);
    // Bar 23 is on page 2, which holds bars 20 to 39, so the arrow is pictured away from the first
    // page.
    graph->chartEvents().chartClickSeries(23);
    EXPECT_TRUE(graph->chart17().Tools().Items(1).Active());
    EXPECT_EQ(graph->sideList()->List1()->currentRow(), 23);
    picture(graph, QStringLiteral("cutter-on-page-2"));
    process.colourBanding[0] = 1;
    graph->showBenchMarks();
    graph->redrawCurrentMode();
    picture(graph, QStringLiteral("four-bands-benchmarks"));
    // The views from here on are pictured with all the bars at once.
    process.showAllBars = true;
    graph->viewCommands().cumulativeOn();
    picture(graph, QStringLiteral("cumulative"));
    process.assessments[0].inWeightedCumulative = true;
    process.assessments[2].inWeightedCumulative = true;
    graph->viewCommands().weightedOn();
    picture(graph, QStringLiteral("weighted"));
    graph->viewCommands().weightedOff();
    for (qsizetype i = 0; i < process.items.size(); ++i)
        process.items[i].diversity[0] = float(i % 7) / 10;
    graph->viewCommands().menuDisplayDiversity_Click();
    picture(graph, QStringLiteral("diversity-percent"));
    graph->viewCommands().menuDisplayDiversity_Click();
    process.categoryFilterActive = true;
    process.categories = {Category{QStringLiteral("Unallocated"), {}, false},
        Category{QStringLiteral("Suppliers"), {0, 1, 2, 3, 4, 5, 6, 7}, true}};
    // The filter's flag and text are set directly to picture the caption, and are cleared again
    // below before the side list is pictured.
    process.demographicFilterOn = true;
    vote.demographicFilterText = QStringLiteral(":Managers:");
    graph->redrawCurrentMode();
    picture(graph, QStringLiteral("category-line-filter-caption"));
    process.categoryFilterActive = false;
    process.demographicFilterOn = false;
    vote.demographicFilterText.clear();
    graph->redrawCurrentMode();
    process.listPopupPosition = 1;
    graph->showList();
    picture(graph, QStringLiteral("side-list-top"));
    graph->hideList();
    graph->sideList()->move(-100, 0);
    process.listPopupPosition = 0;
    graph->showList();
    picture(graph, QStringLiteral("side-list-bottom"));
    graph->sideList()->place(QRect(200, 200, 500, 300));
    // The frame was placed by code, so the graph is told to fit itself beside it.
    graph->GrowShrinkGraph();
    picture(graph, QStringLiteral("side-list-resized"));
    graph->hideList();
    // Brings the line on abstentions into the statistics, which the loop over the corners looks
    // for.
    process.useZeroForAbstain = true;
    AssessmentScreen &screen = process.screens[0];
    screen.showTitle = screen.showScale = true;
    screen.titleRect = ScreenRect{15000, 1200, 2000, 600};
    screen.itemRect = ScreenRect{15000, 1500, 2000, 1800};
    screen.chartRect = ScreenRect{12000, 6000, 3500, 3600};
    // The third value grows by 2400, which is also the first value, so the five options run from
    // 3500 to 13100 in equal steps.
    for (int p = 0; p < 5; ++p)
        screen.optionRects[size_t(p)] = ScreenRect{2400, 500, 3500 + 2400.0f * p, 9700};
    screen.optionColours = {0x0000FF, 0x00A5FF, 0x00FFFF, 0x00FF00, 0xFF0000};
    for (const QString &corner : {QStringLiteral("TL"), QStringLiteral("TR"), QStringLiteral("BL"), QStringLiteral("BR")}) {
        process.statsBoxPosition = corner;
        key(graph, Qt::Key_C);
        ASSERT_TRUE(graph->img_chart()->isVisible());
        EXPECT_TRUE(graph->labelAverageScore()->text().contains(QStringLiteral("Abstains: ")));
        picture(graph, QStringLiteral("reshow-statistics-") + corner);
        // Closed before the next corner, so that each reshow places its statistics anew.
        key(graph, Qt::Key_Escape);
    }
    process.averageOrder = kAlphabetically;
    process.multiplotSettings.enabled = true;
    process.multiplotSettings.included[0] = process.multiplotSettings.included[2] = true;
    process.assessmentNames[9] = QStringLiteral("Risk score");
    process.statsBoxPosition = QStringLiteral("TR");
    // Entry 9 is the multiplot, enabled by the settings above with assessments 1 and 3 as its
    // source.
    graph->viewCommands().popUpMenuAssess_Click(9);
    picture(graph, QStringLiteral("multiplot"));
}

}  // namespace
}  // namespace tallix::rirare
