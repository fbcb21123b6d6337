/*
 * Drives a whole three-item rating vote inside the test process and checks what it saves, which
 * chart steps it takes and when it asks the program to end. SetUp fills the run's state and
 * definition, a test may then swap in recording chart operations, and RunVote opens the first
 * item. After that each voteItem call closes one item, which saves its line to votes.rec and moves
 * the run to the next item or to its end. The chart operations must be in place before RunVote,
 * because the first steps are taken inside that call.
 */
#include "vote/forms/TextRatingRun.h"
#include "vote/forms/VoteKeys.h"
#include "vote/forms/VoteRun.h"
#include "vote/forms/vcast.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "formats/VoteDefinition.h"
#include "vote/VoteRunState.h"

#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix::vote;
namespace formats = tallix::formats;

namespace {

// A rating vote of three items voted on the keyboard, with the chart window's steps recorded.
class RatingRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Ending the program is only counted here, so the test process lives on and can tell a run
        // that ended from one that waits on its summary.
        run.exitProgram = [this](int) {
            ++exits;
        };
        VoteRunState &state = run.state();
        // A run without a slide show: the votes-cast window does not look for one.
        state.cmdStartedBy = QStringLiteral("test");
        // The trailing slash matters: the vote file and votes.rec are appended to this folder
        // directly.
        state.presentationFolder = m_dir.path() + QLatin1Char('/');
        state.voteFile = state.presentationFolder + QStringLiteral("rate.tlx");
        state.keypadsLo = 1;
        state.keypadsHi = 4;
        // Called once the keypad range is set, since the call itself is given no keypad count.
        SizeKeypadArrays(state, false, 0);
        formats::VoteDefinition &def = run.definition();
        def.VoteType = 7;
        def.VoteKind = 0;
        def.AnswerCount = 5;
        def.StartFrom = 1;
        // Three items give the record names ";1of3" to ";3of3" that the tests look for.
        def.RateItemCount = 3;
        def.ShowGraphs = true;
        def.RateHighlight = 1;
        def.VoteBoxTop = -1;
        def.VoteBoxLeft = -1;
    }

    // Replaces each chart operation with one that appends a word to steps, so a test can compare
    // their exact order. Call it before RunVote, or the opening steps are missed.
    void recordCharts()
    {
        TextRatingRun::ChartOps &charts = run.textRatingRun().charts;
        charts.prepareRatingWindow = [this] {
            steps << QStringLiteral("prepare");
        };
        charts.fadeInRatingWindow = [this] {
            steps << QStringLiteral("fade");
        };
        charts.markRatingItem = [this](int item) {
            steps << QStringLiteral("mark %1").arg(item);
        };
        charts.hideMainChart = [this] {
            steps << QStringLiteral("hide 0");
        };
        // n counts from 1 while the item in "mark" counts from 0: closing the first item gives
        // "build 1", then "mark 1" for the second.
        charts.buildRatingChart = [this](int n, bool now) {
            steps << QStringLiteral("build %1 %2")
                         .arg(n)
                         .arg(now ? QStringLiteral("now") : QStringLiteral("later"));
        };
        // Fixed scores, unrelated to the values voted, with a tie between items 1 and 2 to show
        // that both are highlighted.
        charts.ratingItemScores = [] {
            return QList<double>{3.0, 4.5, 4.5};
        };
        charts.showItemCharts = [this] {
            steps << QStringLiteral("items");
        };
        charts.highlightItems = [this](const QList<int> &items) {
            QStringList names;
            for (int i : items)
                names << QString::number(i);
            steps << QStringLiteral("highlight ") + names.join(QLatin1Char(','));
        };
        charts.showChartWindow = [this] {
            steps << QStringLiteral("window");
        };
    }

    // The presenter ends the item after keypads answered.
    void voteItem(float value)
    {
        VoteRunState &state = run.state();
        // A fatal failure here leaves only this helper; the calling test runs on.
        ASSERT_NE(run.votesCastForm(), nullptr);
        EXPECT_EQ(run.votesCastForm()->counter(), QStringLiteral("K'Board"));
        // Entries 0 and 2 answer while 1 and 3 stay at -1, so a value of 2 is saved as "2;-;2;-;".
        state.keypadValues[0] = value;
        state.keypadValues[2] = value;
        // Set by hand because the answers are written straight into the array and no key input
        // reports them.
        state.votesReceived = true;
        run.CloseVoting(run.votesCastForm());
    }

    // Each record ends in CRLF, so splitting leaves an empty last piece that has to go: two
    // records give three pieces.
    QStringList votesLines()
    {
        const tallix::TextRead read
            = tallix::readWholeFile(run.state().presentationFolder + QStringLiteral("votes.rec"));
        QStringList lines = read.text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    // Declared before run and therefore destroyed after it, so the folder exists for the run's
    // whole life.
    QTemporaryDir m_dir;
    VoteRun run;
    QStringList steps;
    int exits = 0;
};

// With results shown, the run stays on its summary after the last item instead of ending.
TEST_F(RatingRunTest, EachItemIsSavedThenTheSummaryHighlightsTheBest)
{
    recordCharts();
    run.RunVote(0);
    EXPECT_TRUE(run.state().ratingInProgress);
    voteItem(2);
    // seriesRound is the zero-based index of the current item, so it is 1 once the first item is
    // saved.
    EXPECT_EQ(run.state().seriesRound, 1);
    voteItem(4);
    voteItem(5);

    const QStringList lines = votesLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(tallix::getCsvField(lines[0], 1), run.state().voteFile + QStringLiteral(";1of3"));
    EXPECT_EQ(tallix::getCsvField(lines[0], 4), QStringLiteral("2;-;2;-;"));
    EXPECT_EQ(tallix::getCsvField(lines[2], 1), run.state().voteFile + QStringLiteral(";3of3"));
    EXPECT_EQ(tallix::getCsvField(lines[2], 4), QStringLiteral("5;-;5;-;"));

    // RunVote itself gives the first three steps. Each close then hides the main chart and builds
    // the item's bars before the next item is marked; the last close goes on to the summary
    // instead of a mark.
    EXPECT_EQ(steps,
        (QStringList{QStringLiteral("prepare"),
            QStringLiteral("mark 0"),
            QStringLiteral("fade"),
            QStringLiteral("hide 0"),
            QStringLiteral("build 1 now"),
            QStringLiteral("mark 1"),
            QStringLiteral("hide 0"),
            QStringLiteral("build 2 now"),
            QStringLiteral("mark 2"),
            QStringLiteral("hide 0"),
            QStringLiteral("build 3 now"),
            QStringLiteral("items"),
            QStringLiteral("highlight 1,2"),
            QStringLiteral("window")}));
    EXPECT_TRUE(run.state().ratingResultShown);
    EXPECT_FALSE(run.state().ratingInProgress);
    EXPECT_EQ(exits, 0);  // the program waits on the summary
}

// RateDisplay 1 holds the bars back until the final item: charts are built "later" and the main
// chart is never hidden. RateHighlight 0 drops the highlight step, yet the window is still shown
// last.
TEST_F(RatingRunTest, BarsAfterTheFinalItemAreBuiltHidden)
{
    recordCharts();
    run.definition().RateDisplay = 1;
    run.definition().RateHighlight = 0;
    run.RunVote(0);
    voteItem(1);
    voteItem(1);
    voteItem(1);
    EXPECT_TRUE(steps.contains(QStringLiteral("build 3 later")));
    EXPECT_FALSE(steps.contains(QStringLiteral("hide 0")));
    EXPECT_FALSE(steps.join(QLatin1Char('|')).contains(QStringLiteral("highlight")));
    EXPECT_TRUE(steps.endsWith(QStringLiteral("window")));
}

// Checks exits on both sides of the last item, so that neither an early end nor a missing one can
// pass.
TEST_F(RatingRunTest, WithoutResultsTheLastItemEndsTheProgram)
{
    run.definition().ShowGraphs = false;
    run.RunVote(0);
    voteItem(3);
    voteItem(3);
    EXPECT_EQ(exits, 0);
    voteItem(3);
    EXPECT_EQ(votesLines().size(), 3);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(run.state().ratingResultShown);
}

// ShowGraphs is still true from SetUp, so it is the empty operations alone that make the run end
// here.
TEST_F(RatingRunTest, WithoutAChartWindowTheVoteIsSavedAndEnds)
{
    // No chart operations: nothing can be shown, so the run behaves as without results.
    run.textRatingRun().charts = {};
    run.RunVote(0);
    voteItem(2);
    voteItem(2);
    voteItem(2);
    EXPECT_EQ(votesLines().size(), 3);
    EXPECT_EQ(exits, 1);
}

// The presenter's restart keys: "R" starts the current item again without the answers given
// to it so far; "r" starts the vote again at its first item. Items saved before stay saved.
TEST_F(RatingRunTest, RestartKeysStartTheItemOrTheVoteAgain)
{
    recordCharts();
    run.RunVote(0);
    voteItem(2);
    ASSERT_EQ(run.state().seriesRound, 1);
    // An answer given to the second item before it is closed; "R" has to discard it.
    run.state().keypadValues[1] = 3;
    steps.clear();
    run.keys().KeyInput(0, QStringLiteral("R"));
    EXPECT_EQ(run.state().seriesRound, 1);
    EXPECT_EQ(run.state().keypadValues[1], -1);
    // Only the mark is repeated: the rating window already stands, so it is neither prepared nor
    // faded in again.
    EXPECT_EQ(steps, QStringList{QStringLiteral("mark 1")});
    voteItem(4);
    ASSERT_EQ(run.state().seriesRound, 2);

    steps.clear();
    run.keys().KeyInput(0, QStringLiteral("r"));
    EXPECT_EQ(run.state().seriesRound, 0);
    // Going back to the first item repeats the full opening, the same three steps as RunVote.
    EXPECT_EQ(
        steps, (QStringList{QStringLiteral("prepare"), QStringLiteral("mark 0"), QStringLiteral("fade")}));
    voteItem(5);
    const QStringList lines = votesLines();
    // Lines stand in the order they were saved: 1of3, 2of3, then 1of3 again from the second pass.
    // The restart neither removes nor replaces the earlier 1of3.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(tallix::getCsvField(lines[1], 1), run.state().voteFile + QStringLiteral(";2of3"));
    EXPECT_EQ(tallix::getCsvField(lines[1], 4), QStringLiteral("4;-;4;-;"));
    EXPECT_EQ(tallix::getCsvField(lines[2], 1), run.state().voteFile + QStringLiteral(";1of3"));
    EXPECT_EQ(tallix::getCsvField(lines[2], 4), QStringLiteral("5;-;5;-;"));
    EXPECT_EQ(exits, 0);
}

}  // namespace
