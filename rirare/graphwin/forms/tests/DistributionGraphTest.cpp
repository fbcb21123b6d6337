/*
 * Drives the vote scatter window and its opener through calls, keys, menus and buttons, then
 * checks the chart, session and process state left behind. The fixture prepares three items, one
 * voting screen and a window whose closes and returns are counted. A test writes its votes, then
 * calls show, which selects an item, loads the window and draws, and reads the chart series back.
 * Tests of the result chart arm a callback beforehand, because drawCriteriaGraph does not return
 * while that chart waits to be dismissed.
 */
#include "rirare/graph/forms/tests/GraphFixtures.h"

#include "platform/chart/TChart.h"
#include "platform/system/Wait.h"
#include "rirare/graphwin/forms/DistributionGraphOpener.h"
#include "rirare/results/forms/FormRegistry.h"
#include "testing/ScopedPrompt.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

// Items A, B, C voted by keypads on assessments 1 to 3; the scatter graph of 1920 x 1080 over
// them, its closes and returns counted.
class DistributionGraphTest : public testing::GraphFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first: the process, workshop and item helpers used below belong to
        // it.
        GraphFixture::SetUp();
        addItems({1, 2, 3});
        for (qsizetype i = 0; i < process.items.size(); ++i)
            getItemIdentifier(process, i);
        // Assessment numbers are taken two at a time, the first of a pair going up and the second
        // across, with -1 for an unused place. Here pair 1 is assessment 1 against assessment 3.
        process.plotPairs = {1, 3, -1, -1, -1, -1, -1, -1, -1};
        process.scaleTexts[0] = {QStringLiteral("Rare"), QStringLiteral("Unlikely"), QStringLiteral("Possible"),
            QStringLiteral("Likely"), QStringLiteral("Certain")};
        // The voting screen of assessment 1: title, item, five scale boxes and the chart.
        AssessmentScreen &s = process.screens[0];
        s.graphType = 3;
        s.chartRect = {8000, 3000, 1000, 3500};
        for (int i = 0; i < 5; ++i) {
            // Each box gets its own colour: the low byte stays 0xf0 while the rest grows, so i = 0
            // gives 0x30a0f0 and i = 1 gives 0x50c0f0.
            s.optionColours[size_t(i)] = 0x30a0f0 + i * 0x202000;
            s.optionRects[size_t(i)] = {2400, 600, float(1500 + i * 3200), 9000};
        }
        s.chartFont = {QStringLiteral("DejaVu Sans"), 16, true, false, false, false, 0xffffff};
        s.showTitle = true;
        s.showScale = true;
        s.titleRect = {15000, 900, 2000, 300};
        s.itemRect = {15000, 1500, 2000, 1400};
        s.titleFont = {QStringLiteral("DejaVu Sans"), 28, true, false, false, false, 0xffffff};
        s.itemFont = {QStringLiteral("DejaVu Sans"), 22, false, false, false, false, 0xffffff};
        s.scaleFont = {QStringLiteral("DejaVu Sans"), 16, false, false, false, false, 0xffffff};
        DistributionGraphHooks hooks;
        hooks.returnToMatrixGraph = [this] { ++returns; };
        // Deliberately differs from the 1, 3 in plotPairs, so that a test can tell whether the
        // window drew the chosen pair or fell back on this one.
        hooks.votingOrderPairs = [] { return PlotPairs{1, 2, -1, -1, -1, -1, -1, -1}; };
        // The hooks are filled in before this call because the window receives them on
        // construction. It is not shown yet; a test does that through show or opens its own window
        // with the opener.
        scatter = std::make_unique<xyVoteDistributionGraph>(workshop, session, hooks);
        scatter->resize(1920, 1080);
        QObject::connect(scatter.get(), &xyVoteDistributionGraph::unloaded, [this] { ++unloads; });
    }

    // Three keypads: item A 2, 2, 2 up (assessment 1) and 3, 3, 3 across (assessment 3); item B
    // spread out; assessment 2 voted for A only.
    void writeThreeKeypads()
    {
        // In each name the number after mtx is the item and the number after C the assessment,
        // both from 1: risks.mtx2C3 holds item B on assessment 3. The votes follow in keypad
        // order, so the same place in two lines belongs to one keypad.
        writeVotes({line(QStringLiteral("risks.mtx1C1"), 3, QStringLiteral("2;2;2;")),
            line(QStringLiteral("risks.mtx1C3"), 3, QStringLiteral("3;3;3;")),
            line(QStringLiteral("risks.mtx1C2"), 3, QStringLiteral("1;4;-;")),
            line(QStringLiteral("risks.mtx2C1"), 3, QStringLiteral("1;5;4;")),
            line(QStringLiteral("risks.mtx2C3"), 3, QStringLiteral("2;5;-;"))});
    }

    void show(int item, const PlotPairs &pairs = {1, 3, -1, -1, -1, -1, -1, -1})
    {
        // The item must be selected before drawing, as drawGraphDistribution is given only the
        // pairs. The pairs go in as an argument, so process.plotPairs may hold something else.
        session.selectedItem = item;
        scatter->show();
        scatter->Form_Load();
        scatter->drawGraphDistribution(pairs);
    }

    chart::TChart &chart() { return scatter->scatterChart(); }
    // Reads a series back as x, y pairs in drawing order. Series 0 to 3 hold the keypad points of
    // pairs 1 to 4, and series 4 to 7 the means of the same pairs, so pair 2 is series 1 and 5.
    QList<QPointF> points(int series)
    {
        QList<QPointF> all;
        chart::ChartSeries &s = chart().Series(series);
        for (int i = 0; i < s.Count(); ++i)
            all.append(QPointF(s.XValues().Value(i), s.YValues().Value(i)));
        return all;
    }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(scatter.get(), Qt::Key(k), modifiers);
    }
    // Runs then once the result chart's picture shows.
    void whenChartShown(std::function<void()> then)
    {
        // Must be armed before drawCriteriaGraph, whose waiting lets the timer fire. It looks
        // again every 10 ms until the picture is visible. The window is the timer's context, so
        // the polling ends if the window is destroyed, and then is copied so that it outlives this
        // call.
        QTimer::singleShot(10, scatter.get(), [this, then] {
            if (scatter->img_chart()->isVisible())
                then();
            else
                whenChartShown(then);
        });
    }
    void writeScatterPicture(const QString &name)
    {
        scatter->picture().save(tallix::testing::pictureFolder(QStringLiteral("rirare-scatter")) + QLatin1Char('/')
            + name + QStringLiteral(".png"));
    }

    // Declared before the window so that it is destroyed after it: the window changes this very
    // object, which is how the tests see a key move selectedItem.
    GraphSession session;
    std::unique_ptr<xyVoteDistributionGraph> scatter;
    int returns = 0;
    int unloads = 0;
};

// All three keypads voted 2 up and 3 across, so without spreading their circles would hide one
// another.
TEST_F(DistributionGraphTest, KeypadsOnOnePositionSpreadAroundItAndTheMeanIsLabelled)
{
    writeThreeKeypads();
    show(0);
    ASSERT_EQ(chart().SeriesCount(), 8);
    // Large circles: 18 pixels, a step of 18 / 250.
    const double d = 18.0 / 250;
    EXPECT_EQ(chart().Series(0).asPoint().Pointer().HorizSize(), 18);
    // With d = 0.072 the first point stays at (3, 2), the second moves up to (3, 2.072) and the
    // third up and right to (3.072, 2.072).
    EXPECT_EQ(points(0), (QList<QPointF>{{3, 2}, {3, 2 + d}, {3 + d, 2 + d}}));
    ASSERT_EQ(chart().Series(4).Count(), 1);
    // The mean is taken from the votes and not from the shifted points, so it stays exactly at (3,
    // 2).
    EXPECT_EQ(points(4), (QList<QPointF>{{3, 2}}));
    EXPECT_EQ(chart().Series(4).PointLabel(0), QStringLiteral("A"));
    // The white pair 1 mean: white box, black text.
    EXPECT_EQ(chart().Series(4).Marks().Color(), 0xFFFFFF);
    EXPECT_EQ(chart().Series(4).Marks().Font().Color(), 0);
    EXPECT_EQ(chart().Header().Caption(), QStringLiteral("A: Item 1"));
    EXPECT_EQ(chart().Axis().Left().Title().Caption(), QStringLiteral("Likelihood"));
    EXPECT_EQ(chart().Axis().Bottom().Title().Caption(), QStringLiteral("Impact"));
    EXPECT_TRUE(scatter->menuRound(1)->isChecked());
    // Pairs 2 to 4 are -1, so their menu entries have nothing to show or hide.
    for (int k = 2; k <= 4; ++k)
        EXPECT_FALSE(scatter->menuRound(k)->isEnabled()) << k;
    EXPECT_FALSE(scatter->infoButton()->isVisible());
    EXPECT_FALSE(process.distributionGraphClosed);
}

TEST_F(DistributionGraphTest, PairTwoAloneAndAMissingAssessment)
{
    writeThreeKeypads();
    // Item B has no vote on assessment 2: the pair with it shows nothing, the other is drawn.
    show(1, {-1, -1, 1, 3, 2, 1, -1, -1});
    // Keypad 3 has "-" on assessment 3, yet three points are expected: one keypad's gap does not
    // shorten the series, whereas an assessment with no votes for the item leaves it empty, as for
    // pair 3 below.
    EXPECT_EQ(chart().Series(1).Count(), 3);
    EXPECT_EQ(chart().Series(5).PointLabel(0), QStringLiteral("B") + pairMark(2));
    EXPECT_EQ(chart().Series(6).Count(), 0);
    EXPECT_TRUE(scatter->infoButton()->isVisible());
    EXPECT_NE(workshop.vote.missingDataText, missingDataStart());
    EXPECT_FALSE(scatter->menuRound(1)->isEnabled());
    EXPECT_TRUE(scatter->menuRound(2)->isChecked());
    // Pair 3 was asked for, so its entry stays enabled and its name stays in the axis title
    // although it has no points. Pair 1 was not asked for and is disabled.
    EXPECT_TRUE(scatter->menuRound(3)->isEnabled());
    EXPECT_EQ(chart().Axis().Left().Title().Caption(), QStringLiteral("Likelihood") + pairMark(2) + QStringLiteral(", Speed") + pairMark(3));
    // Points and means toggle with their menus.
    scatter->toggleRoundVisibility(2);
    EXPECT_FALSE(chart().Series(1).Active());
    EXPECT_FALSE(chart().Series(5).Active());
    EXPECT_FALSE(scatter->menuRound(2)->isChecked());
    // Hides the keypad points for the whole graph. Switching pair 2 on again afterwards must
    // therefore bring back its mean, series 5, but not its points, series 1.
    scatter->menuVotePlotPoints()->trigger();
    EXPECT_FALSE(scatter->blobsVisible());
    scatter->toggleRoundVisibility(2);
    EXPECT_TRUE(chart().Series(5).Active());
    EXPECT_FALSE(chart().Series(1).Active());
}

TEST_F(DistributionGraphTest, ItemKeysMoveAlongTheListAndTypedIdentifiersJump)
{
    writeThreeKeypads();
    show(0);
    // Already on the first item, so the key must neither wrap round to the last one nor go below
    // 0. PageDown on the last item is the same check at the other end.
    key(Qt::Key_Left);
    EXPECT_EQ(session.selectedItem, 0);
    key(Qt::Key_Right);
    EXPECT_EQ(session.selectedItem, 1);
    EXPECT_EQ(chart().Header().Caption(), QStringLiteral("B: Item 2"));
    key(Qt::Key_End);
    EXPECT_EQ(session.selectedItem, 2);
    key(Qt::Key_PageDown);
    EXPECT_EQ(session.selectedItem, 2);
    key(Qt::Key_Home);
    EXPECT_EQ(session.selectedItem, 0);
    key(Qt::Key_B);
    EXPECT_EQ(session.selectedItem, 1);
    // Shift+2 asks for B2, which is not there; Shift+1 brings plain identifiers back.
    key(Qt::Key_2, Qt::ShiftModifier);
    key(Qt::Key_C);
    EXPECT_EQ(session.selectedItem, 1);
    key(Qt::Key_1, Qt::ShiftModifier);
    key(Qt::Key_C);
    EXPECT_EQ(session.selectedItem, 2);
    // Without a chosen pair a typed item takes the run's pairs, and keeps them.
    process.plotPairs = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    key(Qt::Key_A);
    EXPECT_EQ(scatter->drawnPairs(), (PlotPairs{1, 2, -1, -1, -1, -1, -1, -1}));
    // The pair from the votingOrderPairs hook is also written to the process, so later drawings
    // find a chosen pair. Index 1 is the second assessment of pair 1.
    EXPECT_EQ(process.plotPairs[1], 2);
    key(Qt::Key_Escape);
    EXPECT_TRUE(process.distributionGraphClosed);
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(returns, 0);  // the matrix graph is not open
}

TEST_F(DistributionGraphTest, StoreWritesTheScatterPictureAndCloseReturnsToTheMatrixGraph)
{
    writeThreeKeypads();
    show(0);
    const QString stored = scatter->commands().Store();
    EXPECT_EQ(stored, folder + QStringLiteral("risks_cap/scatterGraph/scatterGraph1.jpg"));
    // Checked apart from the returned path, so a name handed back without a picture being written
    // fails the test.
    EXPECT_TRUE(QFile::exists(stored));
    process.rirareGraphClosed = false;
    // The return hook runs only because rirareGraphClosed was just set to false. The Escape test
    // leaves that flag alone and expects no return.
    scatter->button(QStringLiteral("Command3"))->click();
    EXPECT_EQ(returns, 1);
    EXPECT_TRUE(process.distributionGraphClosed);
}

TEST_F(DistributionGraphTest, AssessmentMenuNamesTheKindsAndDisablesBalance)
{
    process.assessmentNames[2] = QStringLiteral("Weight");
    // Indexes run from 0 and menu names from 1, so screens[2] is A3. Balance and Sifter are both
    // added to the text, but only Balance disables the entry; A4 is disabled because its
    // assessment is inactive.
    process.screens[2].voteKind = VoteKind::Balance;
    process.screens[1].voteKind = VoteKind::Sifter;
    process.assessments[3].active = false;
    scatter->prepareAssessmentMenu();
    const QList<QAction *> actions = scatter->assessmentMenu()->actions();
    EXPECT_EQ(actions[2]->text(), QStringLiteral("A3: Weight - Balance"));
    EXPECT_FALSE(actions[2]->isEnabled());
    EXPECT_EQ(actions[1]->text(), QStringLiteral("A2: Speed - Sifter"));
    EXPECT_TRUE(actions[1]->isEnabled());
    EXPECT_FALSE(actions[3]->isEnabled());
    // The kind decides, not the name.
    process.assessmentNames[0] = QStringLiteral("Weight - Balance");
    process.screens[0].voteKind = VoteKind::Scale;
    scatter->prepareAssessmentMenu();
    // The actions were fetched before the menu was prepared again, so this relies on
    // prepareAssessmentMenu updating the same QAction objects and not replacing them.
    EXPECT_TRUE(actions[0]->isEnabled());
}

TEST_F(DistributionGraphTest, TheResultChartShowsItsStatisticsUntilAKeyAndAMissingVoteIsSaid)
{
    writeThreeKeypads();
    // Three equal votes have a deviation of 0, so 0.50 in the box shows that the stored figure is
    // used and not one worked out from the votes. Index 0 is assessment 1.
    process.items[0].deviation[0] = 0.5f;
    process.items[0].diversity[0] = 0.125f;
    process.statsBoxPosition = QStringLiteral("TR");
    show(0);
    // The end-of-vote marker goes first.
    QFile marker(workshop.vote.installFolder + QStringLiteral("voteTerminated.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    QString shown;
    bool stats = false;
    QRect box;
    // The callback runs inside drawCriteriaGraph, so it may capture locals by reference. It must
    // copy what it sees, as the label and picture are hidden again by the time that call returns,
    // and it must send the key, or the call would go on waiting.
    whenChartShown([&] {
        shown = scatter->labelAverageScore()->text();
        stats = scatter->labelAverageScore()->isVisible() && scatter->img_chart()->isVisible()
            && !chart().isVisible();
        box = scatter->labelAverageScore()->geometry();
        writeScatterPicture(QStringLiteral("criteria-top-right"));
        // A redraw waits for the chart to go.
        EXPECT_FALSE(scatter->redraw());
        QTest::keyClick(scatter.get(), Qt::Key_X);
    });
    scatter->drawCriteriaGraph(1);
    EXPECT_TRUE(stats);
    EXPECT_FALSE(QFile::exists(marker.fileName()));
    EXPECT_EQ(shown,
        QStringLiteral("Average: 2.00\r\nStandard Deviation: 0.50\r\nDiversity: 12.5%\r\nParticipants: 3"));
    // TR puts the box 100 / 15, about 6.67 pixels, from the top and right edges: its right side is
    // expected near 1913.33 in the 1920 wide window. The tolerance of 1 allows for whole-pixel
    // geometry.
    EXPECT_NEAR(box.x() + box.width(), 1920 - 100 / 15.0, 1);
    EXPECT_NEAR(box.top(), 100 / 15.0, 1);
    EXPECT_FALSE(scatter->img_chart()->isVisible());
    EXPECT_FALSE(scatter->labelAverageScore()->isVisible());
    EXPECT_TRUE(chart().isVisible());
    EXPECT_FALSE(scatter->criteriaShown());

    // Never voted: said, then the statistics left from the last chart, nothing to dismiss.
    ScopedPrompt prompt;
    // The answer must be in place before the call, which asks for it. No whenChartShown is armed
    // here, because with no votes for assessment 4 no chart waits for a key.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not find results for: risks.mtx1C4"));
    scatter->drawCriteriaGraph(4);
    EXPECT_TRUE(scatter->labelAverageScore()->text().startsWith(QStringLiteral("Average: 2.00")));
    EXPECT_TRUE(chart().isVisible());
}

TEST_F(DistributionGraphTest, AnEndMarkerThatCannotGoIsSaidAfterATimeOut)
{
    writeThreeKeypads();
    show(0);
    // A folder of that name cannot be deleted as a file, by root either.
    const QString marker = workshop.vote.installFolder + QStringLiteral("voteTerminated.txt");
    // The folder inside also keeps the marker from being removed as an empty directory.
    ASSERT_TRUE(QDir().mkpath(marker + QStringLiteral("/inside")));
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not delete *voteTerminated.txt"));
    // Armed although a message is expected first: the result chart that follows still waits for a
    // key, and drawCriteriaGraph returns only after it.
    whenChartShown([&] { QTest::keyClick(scatter.get(), Qt::Key_X); });
    scatter->drawCriteriaGraph(1);
    EXPECT_TRUE(chart().isVisible());
}

TEST_F(DistributionGraphTest, OpenedByNameOneAtATime)
{
    writeThreeKeypads();
    FormRegistry registry;
    std::unique_ptr<DistributionGraphOpener> opener = installDistributionGraphForms(registry, workshop, session, {});
    session.selectedItem = 1;
    ASSERT_TRUE(registry.open(Form::DistributionGraph, nullptr,
        {{QStringLiteral("pairs"), QVariantList{1, 3, -1, -1, -1, -1, -1, -1}}}));
    // QPointer turns null when the window is destroyed, which lets the test tell a hidden window
    // from a deleted one.
    QPointer<xyVoteDistributionGraph> first = opener->window();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->scatterChart().Header().Caption(), QStringLiteral("B: Item 2"));
    // No pairs are passed this time, so the new window must find 1, 3 in the process, as the last
    // check expects.
    ASSERT_TRUE(registry.open(Form::DistributionGraph, nullptr));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isVisible());
    // The replaced window is only marked for deletion, and no event loop runs here to carry that
    // out. Sending the deferred deletes by hand makes it happen before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_TRUE(opener->window()->isVisible());
    EXPECT_EQ(opener->window()->drawnPairs(), (PlotPairs{1, 3, -1, -1, -1, -1, -1, -1}));
}

// Opened on an item, the item keys step on from that item in the item list's order, whether the
// list's row stood before or after it; an item the list does not show leaves the row.
TEST_F(DistributionGraphTest, TheItemKeysStepOnFromTheItemOpened)
{
    writeThreeKeypads();
    // The item list shows C, A, B (in that order); its current row is on C.
    const QStringList rows{QString(), QStringLiteral("Item 3"), QStringLiteral("Item 1"), QStringLiteral("Item 2")};
    int row = 1;
    DistributionGraphHooks hooks;
    hooks.gridRows = [&] { return int(rows.size()); };
    hooks.gridRow = [&] { return row; };
    hooks.setGridRow = [&](int r) { row = r; };
    // value gives an empty string for a row outside the list, where indexing would fail.
    hooks.gridText = [&](int r) { return rows.value(r); };
    FormRegistry registry;
    std::unique_ptr<DistributionGraphOpener> opener = installDistributionGraphForms(registry, workshop, session, hooks);
    // Row 0 is blank, and rows 1 to 3 show items 2, 0 and 1. Opening item 0 must move the row from
    // 1 to 2, so Right reaches row 3, item 1. Opening item 2 moves it back from 3 to 1, and Right
    // gives item 0. Item 1 is on the last row, so Right stays there wherever the row stood before.
    const struct
    {
        int opened;
        int rowBefore;
        int rightShows;  // -1: Right leaves the item
    } cases[] = {{0, 1, 1}, {1, 3, -1}, {2, 3, 0}, {1, 1, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opened);
        row = c.rowBefore;
        session.selectedItem = c.opened;
        ASSERT_TRUE(registry.open(Form::DistributionGraph, nullptr));
        QTest::keyClick(opener->window(), Qt::Key_Right);
        EXPECT_EQ(session.selectedItem, c.rightShows < 0 ? c.opened : c.rightShows);
    }
    // Not in the list: the row stays where it was.
    process.items[1].text = QStringLiteral("Item 2, renamed");
    // The list still says "Item 2", so the renamed item matches no row. Row 2 shows another item,
    // so a search that fell back on the first or last row, or on the old name, would be noticed.
    row = 2;
    session.selectedItem = 1;
    ASSERT_TRUE(registry.open(Form::DistributionGraph, nullptr));
    EXPECT_EQ(row, 2);
}

// Mostly saves pictures for looking at, with a few checks along the way. Settings made on the
// process carry over from one picture to the next, so scaleMode and hideVotePlotPoints are put
// back after use, and the order of the steps matters.
TEST_F(DistributionGraphTest, Pictures)
{
    // Twelve keypads on one position and three spread, four pairs.
    QStringList lines;
    const QString twelve = QStringLiteral("3;").repeated(12);
    for (int a = 1; a <= 3; ++a)
        lines << line(QStringLiteral("risks.mtx1C%1").arg(a), 12, twelve);
    lines << line(QStringLiteral("risks.mtx2C1"), 12, QStringLiteral("1;2;3;4;5;1;2;3;4;5;2;2;"))
          << line(QStringLiteral("risks.mtx2C3"), 12, QStringLiteral("5;4;3;2;1;2;3;4;5;1;2;2;"))
          << line(QStringLiteral("risks.mtx2C2"), 12, QStringLiteral("3;3;3;2;2;2;4;4;4;1;5;5;"));
    writeVotes(lines);
    show(0);
    writeScatterPicture(QStringLiteral("twelve-on-one-position"));
    show(1, {1, 3, 2, 3, 1, 2, 3, 2});
    EXPECT_EQ(chart().Series(7).PointLabel(0), QStringLiteral("B") + pairMark(4));
    writeScatterPicture(QStringLiteral("four-pairs"));
    process.scaleMode = 2;
    show(1, {1, 3, 2, 3, -1, -1, -1, -1});
    EXPECT_TRUE(chart().Axis().Left().MinorGrid().Visible());
    EXPECT_FALSE(chart().Axis().Left().GridPen().Visible());
    writeScatterPicture(QStringLiteral("two-pairs-skew"));
    process.scaleMode = 1;
    for (int shape = 0; shape < 3; ++shape)
        for (int size = 0; size < 3; ++size) {
            process.blobShape = qint16(shape);
            process.blobSize = qint16(size);
            show(0);
            // The height grows with the size setting: 6, 12 and 18 for shapes 0 and 1, and 8, 16
            // and 24 for shape 2.
            EXPECT_EQ(chart().Series(0).asPoint().Pointer().VertSize(), (shape == 2 ? 8 : 6) * (size + 1));
            writeScatterPicture(QStringLiteral("shape%1-size%2").arg(shape).arg(size));
        }
    process.hideVotePlotPoints = 1;
    show(1);
    EXPECT_FALSE(scatter->blobsVisible());
    writeScatterPicture(QStringLiteral("points-hidden"));
    process.hideVotePlotPoints = 0;
    // Item C has no line in the votes written above, so it serves as the item with missing data.
    show(2);
    EXPECT_TRUE(scatter->infoButton()->isVisible());
    writeScatterPicture(QStringLiteral("missing-with-information"));

    // The statistics box in each corner, at 1280 x 800.
    scatter->resize(1280, 800);
    show(1);
    for (const char *corner : {"TL", "TR", "BL", "BR"}) {
        process.statsBoxPosition = QString::fromLatin1(corner);
        whenChartShown([&] {
            writeScatterPicture(QStringLiteral("criteria-") + QString::fromLatin1(corner));
            // A click on the picture dismisses the chart just as a key does. It also ends the wait
            // before the loop moves on, so the captured corner is still the right one.
            QTest::mouseClick(scatter->img_chart(), Qt::LeftButton);
        });
        scatter->drawCriteriaGraph(1);
    }
    // Every button stands whole in the row when shown.
    process.buttonsDisplay = 1;
    scatter->showButtons();
    // Walks the row from right to left: each button must end at or before the left edge of the one
    // before it, starting from the window width of 1280. Comparing with sizeHint catches a button
    // squeezed too narrow for its caption, and a final left above 0 means that the last one is
    // still inside the window.
    int left = 1280;
    for (const char *name : {"Command3", "Command7", "Command2", "Command1", "commandVoteRound"}) {
        const QPushButton *b = scatter->button(QString::fromLatin1(name));
        EXPECT_LE(b->x() + b->width(), left) << name;
        EXPECT_GE(b->width(), b->sizeHint().width()) << name;
        left = b->x();
    }
    EXPECT_GT(left, 0);
    writeScatterPicture(QStringLiteral("buttons-1280"));
}

}  // namespace
}  // namespace tallix::rirare
