/*
 * Checks the record-keeping behind text and rating votes without any window, on a state and
 * definition filled in by hand. Finishing a vote or an item takes both plus a clock, may append a
 * line to votes.rec, and returns what the caller has to do next; the tests compare that result,
 * the changed state and the file. Rating items depend on call order, since each finish advances
 * seriesRound and so picks the next item. Choosing the winners and copying selections touch no
 * file and are tested on plain values.
 */
#include "vote/TextRatingVotes.h"
#include "formats/VoteDefinition.h"
#include "vote/VoteRunState.h"

#include "common/Csv.h"
#include "common/Files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

using namespace tallix::vote;
namespace formats = tallix::formats;

namespace {

// Passed in place of the real clock, so the written records do not depend on when the test runs.
QDateTime fixedClock()
{
    return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4));
}

class TextRatingVotesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        state.presentationFolder = m_dir.path() + QLatin1Char('/');
        state.voteFile = state.presentationFolder + QStringLiteral("rate.tlx");
        state.keypadsHi = 4;
        SizeKeypadArrays(state, false, 0);
        // Covers each form an entry can take in these tests: 3 is written as "3", -1 as "-", 10 as
        // "A" and -2 as "X". The fifth value lies beyond keypad 4 and is not written.
        state.keypadValues = {3, -1, 10, -2, -1};
        def.AnswerCount = 10;
        def.StartFrom = 1;
    }

    QStringList lines() const
    {
        const tallix::TextRead read
            = tallix::readWholeFile(state.presentationFolder + QStringLiteral("votes.rec"));
        // No votes.rec yet counts as no lines, so a test can tell "nothing saved" by size alone.
        if (!read.ok)
            return {};
        QStringList list = read.text.split(QStringLiteral("\r\n"));
        list.removeLast();
        return list;
    }

    QTemporaryDir m_dir;
    VoteRunState state;
    formats::VoteDefinition def;
};

TEST_F(TextRatingVotesTest, TextVoteWritesOneCompactLine)
{
    def.VoteType = 6;
    def.ShowGraphs = false;
    const TextVoteFinish finish = FinishTextVoteRecord(state, def, fixedClock);
    EXPECT_EQ(finish.step, TextFinishStep::EndProgram);
    EXPECT_TRUE(finish.recordWritten);
    EXPECT_TRUE(finish.record.saved());
    const QStringList written = lines();
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(tallix::getCsvField(written[0], 1), state.voteFile);  // no position suffix
    EXPECT_EQ(tallix::getCsvField(written[0], 3), QStringLiteral("4"));
    EXPECT_EQ(tallix::getCsvField(written[0], 4), QStringLiteral("3;-;A;X;"));

    // The same state finished again appends a second line; only the next step differs, now that
    // results are to be shown.
    def.ShowGraphs = true;
    EXPECT_EQ(FinishTextVoteRecord(state, def, fixedClock).step, TextFinishStep::DrawChart);
    EXPECT_EQ(lines().size(), 2);
}

// VoteKind 3 takes precedence over ShowGraphs: the next step is the next question, not the chart,
// and votes.rec is not even created.
TEST_F(TextRatingVotesTest, TextPollNeverWritesALine)
{
    def.VoteType = 6;
    def.VoteKind = 3;
    def.ShowGraphs = true;
    const TextVoteFinish finish = FinishTextVoteRecord(state, def, fixedClock);
    EXPECT_EQ(finish.step, TextFinishStep::NextQuestion);
    EXPECT_FALSE(finish.recordWritten);
    EXPECT_FALSE(tallix::fileExists(state.presentationFolder + QStringLiteral("votes.rec")));
}

struct RatingCase
{
    // Also serves as the test's name suffix, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char *name;
    bool showResults;
    // Copied into RateDisplay: 0 shows the bars after each item, 1 builds them hidden.
    qint16 barsAfterFinal;
    RatingItemChart chart;
    bool endsAfterLast;
};

// GoogleTest finds this by argument lookup and prints the name in failures instead of the struct's
// raw bytes.
void PrintTo(const RatingCase &c, std::ostream *os)
{
    *os << c.name;
}

// Uses WithParamInterface because the fixture already derives from Test; TestWithParam would bring
// in a second Test base.
class RatingItems
    : public TextRatingVotesTest
    , public ::testing::WithParamInterface<RatingCase>
{
};

TEST_P(RatingItems, OneLinePerItemThenTheSummaryOrTheEnd)
{
    const RatingCase &c = GetParam();
    def.VoteType = 7;
    def.RateItemCount = 3;
    def.ShowGraphs = c.showResults;
    def.RateDisplay = c.barsAfterFinal;
    for (int item = 0; item < 3; ++item) {
        // Set before every item to prove that finishing one clears it.
        state.restarted = true;
        ASSERT_TRUE(MoreRatingItems(state, def));
        const RatingItemFinish finish = FinishRatingItemRecord(state, def, fixedClock);
        EXPECT_FALSE(finish.skipped);
        EXPECT_FALSE(state.restarted);
        EXPECT_EQ(finish.chart, c.chart);
        // chartNumber is compared only when a chart is asked for, and counts from 1.
        if (c.chart != RatingItemChart::None) {
            EXPECT_EQ(finish.chartNumber, item + 1);
        }
        EXPECT_TRUE(finish.record.saved());
        // Only the third item may end the program, and only in the case that shows no results.
        EXPECT_EQ(finish.endProgram, c.endsAfterLast && item == 2) << item;
        EXPECT_EQ(state.seriesRound, item + 1);
    }
    EXPECT_FALSE(MoreRatingItems(state, def));
    const QStringList written = lines();
    ASSERT_EQ(written.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tallix::getCsvField(written[i], 1), state.voteFile + QStringLiteral(";%1of3").arg(i + 1));

    // A further end after the last item writes nothing.
    const RatingItemFinish again = FinishRatingItemRecord(state, def, fixedClock);
    // seriesRound is already 3 of 3, so the call is skipped and does not ask for the program's end
    // a second time.
    EXPECT_TRUE(again.skipped);
    EXPECT_FALSE(again.endProgram);
    EXPECT_EQ(lines().size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Rating, RatingItems,
    ::testing::Values(RatingCase{"BarsAfterEachItem", true, 0, RatingItemChart::BuildAndShow, false},
        RatingCase{"BarsAfterFinal", true, 1, RatingItemChart::BuildHidden, false},
        RatingCase{"NoResultsShown", false, 0, RatingItemChart::None, true}),
    [](const ::testing::TestParamInfo<RatingCase> &info) { return std::string(info.param.name); });

struct WinnerCase
{
    const char *name;
    QList<double> scores;
    // May differ from the number of scores; the cases cover both a smaller and a larger count.
    int itemCount;
    // Zero-based item indices in ascending order.
    QList<int> winners;
};

void PrintTo(const WinnerCase &c, std::ostream *os)
{
    *os << c.name;
}

class RatingWinnerItems : public ::testing::TestWithParam<WinnerCase>
{
};

TEST_P(RatingWinnerItems, HighestScoreTiesIncluded)
{
    const WinnerCase &c = GetParam();
    EXPECT_EQ(RatingWinners(c.scores, c.itemCount), c.winners);
}

// With a count of 2, the 9.0 at index 2 is ignored and 2.0 at index 1 wins. Scores of zero can win
// but negative ones cannot, and an empty score list gives no winner even for three items.
INSTANTIATE_TEST_SUITE_P(Rating, RatingWinnerItems,
    ::testing::Values(WinnerCase{"OneBest", {2.5, 4.0, 3.0}, 3, {1}},
        WinnerCase{"TieBothWin", {4.0, 2.0, 4.0}, 3, {0, 2}},
        WinnerCase{"OnlyChartedItemsCount", {1.0, 2.0, 9.0}, 2, {1}},
        WinnerCase{"AllZeroAllWin", {0.0, 0.0}, 2, {0, 1}},
        WinnerCase{"BelowZeroNobody", {-1.0, -2.0}, 2, {}}, WinnerCase{"NoScores", {}, 3, {}}),
    [](const ::testing::TestParamInfo<WinnerCase> &info) { return std::string(info.param.name); });

// The receiver name is matched with case: "PDK" is accepted, "pdk" is not.
TEST(TextSequence, SelectionsAreCopiedForReceiversWithoutSelections)
{
    EXPECT_TRUE(SelectionFromKeypadValues(QStringLiteral("TALLIX")));
    EXPECT_TRUE(SelectionFromKeypadValues(QStringLiteral("PRS")));
    EXPECT_TRUE(SelectionFromKeypadValues(QStringLiteral("PDK")));
    EXPECT_FALSE(SelectionFromKeypadValues(QStringLiteral("FW")));
    EXPECT_FALSE(SelectionFromKeypadValues(QStringLiteral("pdk")));

    VoteRunState state;
    state.keypadsHi = 3;
    // Gives one row per keypad entry, 0 to 3, each with columns 0 to 2 that start at -1.
    SizeKeypadArrays(state, true, 2);
    state.keypadValues = {1, -1, 2, 5};
    CopySelectionValues(state, 1);
    // Entry 0 holds 1, which lands in column 1 of row 0; the columns on either side keep their -1.
    EXPECT_EQ(state.sequenceValues[0], (QList<float>{-1, 1, -1}));
    EXPECT_EQ(state.sequenceValues[2], (QList<float>{-1, 2, -1}));
    EXPECT_EQ(state.sequenceValues[3], (QList<float>{-1, 5, -1}));
    CopySelectionValues(state, 7);  // no such column: nothing changes
    EXPECT_EQ(state.sequenceValues[1], (QList<float>{-1, -1, -1}));
}

}  // namespace
