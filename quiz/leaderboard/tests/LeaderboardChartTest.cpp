// The board's chart: texts by the tool index rule at their places or the default grid, the
// ranked rows written over the placeholders, team bars to one scale, and the slide picture cut
// behind the charts.
#include "quiz/leaderboard/FrmTChartDisplay.h"
#include "quiz/leaderboard/LeaderboardChart.h"
#include "quiz/leaderboard/tests/BoardTestSupport.h"

#include <gtest/gtest.h>

namespace tallix::leaderboard {
namespace {

using namespace testing;

// English ordinals follow the last digit unless the last two are 11 to 13, so 21 gives 21st but
// 111 gives 111th, while 101 goes back to 101st.
TEST(LeaderboardPlaceholders, NamesAndScores)
{
    const struct
    {
        int place;
        const char *team;
    } teams[] = {{1, "1st Team"}, {2, "2nd Team"}, {3, "3rd Team"}, {4, "4th Team"}, {11, "11th Team"},
        {12, "12th Team"}, {13, "13th Team"}, {21, "21st Team"}, {22, "22nd Team"}, {23, "23rd Team"},
        {111, "111th Team"}, {101, "101st Team"}};
    for (const auto &t : teams)
        EXPECT_EQ(placeholderName(RowKind::Teams, t.place), QString::fromLatin1(t.team)) << t.place;
    EXPECT_EQ(placeholderName(RowKind::Keypads, 7), QStringLiteral("K7"));
    BoardLayout layout;
    EXPECT_EQ(placeholderScore(layout, 1), QStringLiteral(" S1"));
    layout.textToAdd[0] = QStringLiteral("Score:");
    layout.textToAdd[1] = QStringLiteral(" pts");
    // The space before the S belongs to the score itself, not to the prefix: "Score:" + " S2" + "
    // pts".
    EXPECT_EQ(placeholderScore(layout, 2), QStringLiteral("Score: S2 pts"));
}

class BoardBuild : public ::testing::Test
{
protected:
    // The expected positions in these tests are fractions of this size, so changing it changes
    // them all.
    void SetUp() override { w.resize(600, 400); }
    FrmTChartDisplay w{BoardHooks{}, false};
};

// A text stands at its fraction of the form only when both coordinates are placed. Otherwise it
// falls back to the grid, and so does a row missing from the layout list.
TEST_F(BoardBuild, KeypadTextsStandAtTheirPlacesOrOnTheGrid)
{
    BoardLayout layout = boardLayout(3);
    layout.rowTextLayout[0] = {{0.1, 0.2}, {0.5, 0.2}};
    layout.rowTextLayout[1] = {{-1, 0.5}, {0.5, -1}};  // either coordinate unplaced: the grid
    // Row 2 has no entry beyond the list either way.
    layout.rowTextLayout.removeLast();
    // The last option lets the build succeed without a slide picture, which the fixture doesn't
    // set; with default options it would return false.
    ASSERT_TRUE(BuildQuizChart(w, layout, {}, BuildOptions{false, RowKind::Keypads, true}));
    auto &tools = w.TChart(0).Tools();
    // Each row owns two tools, the name at 2 * row and the score at 2 * row + 1, counting rows
    // from 0.
    ASSERT_EQ(tools.Count(), 6);
    // K1 at (0.1, 0.2) of 600 by 400 lands on (60, 80). The grid puts names at 0, scores at half
    // the width and rows 60 pixels apart, so the third row stands at 120.
    const struct
    {
        int tool;
        const char *text;
        int left, top;
    } expected[] = {{0, "K1", 60, 80}, {1, " S1", 300, 80}, {2, "K2", 0, 60}, {3, " S2", 300, 60},
        {4, "K3", 0, 120}, {5, " S3", 300, 120}};
    for (const auto &e : expected) {
        auto &t = tool(w, e.tool);
        EXPECT_EQ(t.Text(), QString::fromLatin1(e.text)) << e.tool;
        EXPECT_EQ(t.Shape().Left(), e.left) << e.tool;
        EXPECT_EQ(t.Shape().Top(), e.top) << e.tool;
        EXPECT_FALSE(t.Shape().Frame().Visible());
        EXPECT_EQ(t.Shape().Transparency(), 100);
        EXPECT_EQ(t.Shape().Font().Size(), 20);
        EXPECT_EQ(t.Shape().Font().Color(), chart::oleRgb(20, 30, 120));
        EXPECT_TRUE(t.Active());
    }
    // The text chart fills the form, keypad rows add no bar charts, and building does not show the
    // form.
    EXPECT_EQ(w.TChart(0).size(), QSize(600, 400));
    EXPECT_EQ(w.chartCount(), 1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(BoardBuild, RankedRowsReplaceThePlaceholdersOnTheBoardOnly)
{
    BoardLayout layout = boardLayout(3);
    // The fourth value of a row decides whether its score text is active. The second row has false
    // there, so tool 3 receives its "-" but stays inactive.
    const QList<BoardRow> ranked{{QStringLiteral("Ann"), QStringLiteral("12"), true, true, {}, {}, {}},
        {QStringLiteral("-"), QStringLiteral("-"), true, false, {}, {}, {}}};
    BuildQuizChart(w, layout, ranked, BuildOptions{false, RowKind::Keypads, true});
    EXPECT_EQ(tool(w, 0).Text(), QStringLiteral("Ann"));
    EXPECT_EQ(tool(w, 1).Text(), QStringLiteral("12"));
    EXPECT_TRUE(tool(w, 3).Text() == QStringLiteral("-") && !tool(w, 3).Active());
    // Past the ranked rows the placeholders stay.
    EXPECT_EQ(tool(w, 4).Text(), QStringLiteral("K3"));

    // With the first option set, the build is for the editor, which ignores the ranked rows and
    // keeps showing placeholders.
    FrmTChartDisplay editor{BoardHooks{}, false};
    BuildQuizChart(editor, layout, ranked, BuildOptions{true, RowKind::Keypads, true});
    EXPECT_EQ(tool(editor, 0).Text(), QStringLiteral("K1"));
}

// Hidden scores are switched off, not left out. Their tools must still be created, or the name of
// the second row would move from index 2 to 1.
TEST_F(BoardBuild, HiddenScoresKeepTheIndexRule)
{
    BoardLayout layout = boardLayout(2);
    layout.showScores = 0;
    BuildQuizChart(w, layout, {}, BuildOptions{false, RowKind::Keypads, true});
    ASSERT_EQ(w.TChart(0).Tools().Count(), 4);
    EXPECT_TRUE(tool(w, 0).Active());
    EXPECT_FALSE(tool(w, 1).Active());
    EXPECT_TRUE(tool(w, 2).Active());
    EXPECT_FALSE(tool(w, 3).Active());
}

TEST_F(BoardBuild, NoRowsStillCutsTheBackground)
{
    // The form covers (100, 50) to (700, 450) of the 800 by 600 picture, so the cut needs no
    // shifting or shortening.
    w.move(100, 50);
    w.setSlideShowPicture(codedPicture(800, 600), QRect(0, 0, 800, 600));
    EXPECT_TRUE(BuildQuizChart(w, boardLayout(0), {}, BuildOptions{}));
    EXPECT_EQ(w.TChart(0).Tools().Count(), 0);
    EXPECT_FALSE(w.formPicture().isNull());
    EXPECT_FALSE(w.TChart(0).Panel().backImage().isNull());
}

// Default options ask for the background, and the fixture has set no slide picture, so the build
// reports false.
TEST_F(BoardBuild, WithoutAPictureTheBackgroundFails)
{
    EXPECT_FALSE(BuildQuizChart(w, boardLayout(1), {}, BuildOptions{}));
}

// Switches the rows from score texts to bars. The colour set here is the one the editor's sample
// bars must take.
BoardLayout teamBars(int rows)
{
    BoardLayout layout = boardLayout(rows);
    layout.resultsDisplay = ResultsDisplay::Graph;
    layout.scoresDisplay = ScoresDisplay::Percentage;
    layout.barColour = QColor(200, 40, 40);
    return layout;
}

TEST_F(BoardBuild, EditorTeamBarsAreSampleBarsToOneScale)
{
    BoardLayout layout = teamBars(3);
    // Only the score of the second row is placed; its name stays on the grid. The bar has to
    // follow the score's place.
    layout.rowTextLayout[1].score = {0.5, 0.5};
    BuildQuizChart(w, layout, {}, BuildOptions{true, RowKind::Teams, true});
    // Chart 0 holds the texts and charts 1 to 3 hold one bar each.
    ASSERT_EQ(w.chartCount(), 4);
    EXPECT_EQ(tool(w, 2).Text(), QStringLiteral("2nd Team"));
    int margin = -1;
    for (int k = 1; k <= 3; ++k) {
        auto &c = w.TChart(k);
        SCOPED_TRACE(k);
        EXPECT_TRUE(c.Visible());
        ASSERT_EQ(c.Series(0).Count(), 1);
        EXPECT_EQ(c.Series(0).PointLabel(0), QString::number(k) + QLatin1Char('%'));
        // A sample bar is as long as its place number, so the largest value is 3, and that becomes
        // the fixed axis maximum of all three charts.
        EXPECT_DOUBLE_EQ(c.Series(0).PointValue(0), k);
        EXPECT_EQ(c.Series(0).PointColor(0), chart::oleRgb(200, 40, 40));
        EXPECT_EQ(c.Aspect().Chart3DPercent(), 40);
        EXPECT_FALSE(c.Axis().Bottom().Automatic());
        EXPECT_DOUBLE_EQ(c.Axis().Bottom().Maximum(), 3);
        // Every chart keeps room for the widest label.
        EXPECT_GT(c.Panel().MarginRight(), 0);
        // The starting -1 skips the comparison for the first chart; each later one is compared
        // with the chart before it. Equal margins are needed as well as equal axes, or equal
        // values would draw bars of different lengths.
        if (margin >= 0) {
            EXPECT_EQ(c.Panel().MarginRight(), margin);
        }
        margin = c.Panel().MarginRight();
        // The bar carries the score as its label, so the row's score text at index 2k - 1 is off.
        EXPECT_FALSE(tool(w, 2 * k - 1).Active());
        EXPECT_EQ(c.size(), QSize(200, 40));
    }
    // Unplaced bars stand on the grid; a placed one where its score text stands.
    EXPECT_EQ(w.TChart(1).pos(), QPoint(300, 0));
    // Half of 600 by 400 gives (300, 200), while the unplaced third bar keeps its grid row at 2 *
    // 60 = 120.
    EXPECT_EQ(w.TChart(2).pos(), QPoint(300, 200));
    EXPECT_EQ(w.TChart(3).pos(), QPoint(300, 120));
}

TEST_F(BoardBuild, BoardTeamBarsTakeTheRankedValues)
{
    BoardLayout layout = teamBars(2);
    layout.scoresDisplay = ScoresDisplay::Total;
    // The fifth value of a row is the number its bar is drawn from; the second is only the score
    // text.
    const QList<BoardRow> ranked{
        {QStringLiteral("Reds"), QStringLiteral("40"), true, true, 40.0, {}, QColor(Qt::red)},
        {QStringLiteral("Blues"), QStringLiteral("25"), true, true, 25.0, {}, QColor(Qt::blue)}};
    BuildQuizChart(w, layout, ranked, BuildOptions{false, RowKind::Teams, true});
    EXPECT_EQ(tool(w, 0).Text(), QStringLiteral("Reds"));
    EXPECT_DOUBLE_EQ(w.TChart(2).Series(0).PointValue(0), 25);
    // Both axes end at 40, the best score, so the bar for 25 is drawn shorter.
    EXPECT_DOUBLE_EQ(w.TChart(1).Axis().Bottom().Maximum(), 40);
    EXPECT_DOUBLE_EQ(w.TChart(2).Axis().Bottom().Maximum(), 40);
}

TEST_F(BoardBuild, APlaceNoTeamTookHasNoBar)
{
    BoardLayout layout = teamBars(3);
    // The second row has a name but no bar value. That alone must hide its bar, while its name is
    // still written.
    const QList<BoardRow> ranked{{QStringLiteral("Reds"), {}, true, true, 60.0, QStringLiteral("60%"), QColor(Qt::red)},
        {QStringLiteral("No Team"), {}, true, true, {}, {}, QColor(Qt::red)}};
    BuildQuizChart(w, layout, ranked, BuildOptions{false, RowKind::Teams, true});
    EXPECT_TRUE(w.TChart(1).Visible());
    // The second place has no team, the third no row at all.
    EXPECT_FALSE(w.TChart(2).Visible());
    EXPECT_FALSE(w.TChart(3).Visible());
    EXPECT_EQ(tool(w, 2).Text(), QStringLiteral("No Team"));
}

TEST_F(BoardBuild, EmptyTeamBarsScaleToZero)
{
    BoardLayout layout = teamBars(2);
    BuildQuizChart(w, layout, {}, BuildOptions{false, RowKind::Teams, true});
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(w.TChart(k).Series(0).Count(), 0);
        EXPECT_DOUBLE_EQ(w.TChart(k).Axis().Bottom().Maximum(), 0);
        // No ranked row, no team: the bar stays hidden.
        EXPECT_FALSE(w.TChart(k).Visible());
    }
}

// Hidden scores hide the bars even in the editor. The axis left automatic shows that no common
// scale was set.
TEST_F(BoardBuild, TeamBarsStayHiddenWithoutScores)
{
    BoardLayout layout = teamBars(2);
    layout.showScores = 0;
    BuildQuizChart(w, layout, {}, BuildOptions{true, RowKind::Teams, true});
    EXPECT_FALSE(w.TChart(1).Visible());
    EXPECT_TRUE(w.TChart(1).Axis().Bottom().Automatic());
}

// ---- the slide picture behind the board --------------------------------------------------------

TEST(BoardBackground, CutsKeepToThePicture)
{
    // The coded picture lets codedAt tell from a pixel which point of the picture it was cut from.
    FrmTChartDisplay w{BoardHooks{}, false};
    w.setSlideShowPicture(codedPicture(1024, 768), QRect(0, 0, 1024, 768));

    // Left of and above the show: the cut starts at the picture's edge.
    w.setGeometry(-50, -30, 200, 100);
    w.TChart(0).setGeometry(0, 0, 200, 100);
    // The second argument limits the work to one chart and the third names that chart; with false,
    // the form's own picture is cut too.
    ASSERT_TRUE(BuildQuizChartBackground(w, false, 0, false));
    EXPECT_EQ(codedAt(w.TChart(0).Panel().backImage(), 0, 0), QPoint(0, 0));
    EXPECT_EQ(codedAt(w.formPicture(), 0, 0), QPoint(0, 0));

    // Past the bottom: shortened. Past the right edge: moved left, its width kept.
    w.setGeometry(900, 700, 200, 100);
    // The bottom would reach 800 in a picture 768 high, so 32 rows go and 68 remain. The right
    // edge would reach 1100 of 1024, so the left moves from 900 to 1024 - 200 = 824.
    w.TChart(0).setGeometry(0, 0, 200, 100);
    BuildQuizChartBackground(w, false, 0, false);
    const QImage cut = w.TChart(0).Panel().backImage();
    EXPECT_EQ(cut.size(), QSize(200, 68));
    EXPECT_EQ(codedAt(cut, 0, 0), QPoint(824, 700));

    // One chart only: the others keep theirs.
    w.setGeometry(100, 100, 400, 300);
    // A chart's place is counted from the form, so its cut starts at (100 + 10, 100 + 20).
    w.loadChart(1).setGeometry(10, 20, 50, 40);
    BuildQuizChartBackground(w, true, 1, false);
    EXPECT_EQ(codedAt(w.TChart(1).Panel().backImage(), 0, 0), QPoint(110, 120));
    EXPECT_EQ(w.TChart(0).Panel().backImage(), cut);

    // Wider than the picture: refused, the chart keeps what it had.
    w.TChart(1).setGeometry(0, 0, 1100, 40);
    BuildQuizChartBackground(w, true, 1, false);
    EXPECT_EQ(codedAt(w.TChart(1).Panel().backImage(), 0, 0), QPoint(110, 120));
}

}  // namespace
}  // namespace tallix::leaderboard
