/*
 * Checks the rules that carry winners from one vote of a series to the next, with plain values and
 * texts in place of a slide show. DecideWinners turns points into winners, WritePreviousWinners
 * stores them under the vote's name, CollectPreviousWinners reads back those of the named votes,
 * and AllowedKeysAfterWinners turns them into the keys the next vote accepts. WinnerLineSpan
 * separately finds an answer's line in slide text. Tables of cases cover the single rules, and the
 * last test runs the chain through a real file.
 */
#include "vote/SeriesWinners.h"
#include "vote/ResultsLines.h"

#include "common/Files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

using namespace tallix::vote;
namespace formats = tallix::formats;

namespace {

struct DecideCase
{
    const char *name;
    QList<double> points;
    float winnerCount;
    const char *winners;
    bool tooMany;
};

// GoogleTest finds this overload by the type's namespace and uses it when it shows a parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const DecideCase &c, std::ostream *os)
{
    *os << c.name;
}

class SeriesWinnersDecide : public ::testing::TestWithParam<DecideCase>
{
};

TEST_P(SeriesWinnersDecide, BestValuesFirst)
{
    const DecideCase &c = GetParam();
    const WinnerDecision d = DecideWinners(c.points, c.winnerCount);
    EXPECT_FALSE(d.noVotes);
    // Equal values are listed by position and are never split at the cut. For points 0, 5, 9, 9, 2
    // with three winners asked, 2 and 3 come first and 1 fills the last place. For 0, 5, 9, 4, 5
    // with two asked, 1 and 4 tie for the second place, so three winners result and tooMany is
    // set.
    EXPECT_EQ(d.text(), QString::fromLatin1(c.winners));
    EXPECT_EQ(d.tooMany, c.tooMany);
}

// Position 0 is the empty point of votes whose answers start from 1.
INSTANTIATE_TEST_SUITE_P(Series, SeriesWinnersDecide,
    ::testing::Values(DecideCase{"TieGivesTooMany", {0, 5, 9, 9, 2}, 1, "2;3", true},
        DecideCase{"TieThenNextBest", {0, 5, 9, 9, 2}, 3, "2;3;1", false},
        DecideCase{"TieAtTheCutKeepsBoth", {0, 5, 9, 4, 5}, 2, "2;1;4", true},
        DecideCase{"AnswerTenCountsAsOneWinner", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 7}, 1, "10", false},
        DecideCase{"CountAboveThePointsIsLowered", {0, 3, 1}, 10, "1;2", false},
        DecideCase{"ZeroPointsNeverWin", {0, 4, 0, 0}, 3, "1", false},
        DecideCase{"ValuesAreTakenAsWholeNumbers", {0, 8.6, 9.0, 2.2}, 2, "1;2", false},
        DecideCase{"NoWinnerAsked", {0, 4, 2}, 0, "", false}),
    [](const ::testing::TestParamInfo<DecideCase> &info) { return std::string(info.param.name); });

TEST(SeriesWinners, NoVotesRecordNothing)
{
    // Values are rounded before they are compared, so 0.4 counts as 0 and the third list has no
    // votes either.
    for (const QList<double> &points : {QList<double>{}, QList<double>{0, 0, 0}, QList<double>{0, 0.4}}) {
        const WinnerDecision d = DecideWinners(points, 2);
        EXPECT_TRUE(d.noVotes);
        EXPECT_TRUE(d.winners.isEmpty());
    }
}

TEST(SeriesWinners, CollectsTheWinnersOfTheNamedVotesLaterFilesFirst)
{
    const QString file = QStringLiteral("q1.tlx,2;3\r\nq2.tlx,5\r\nother.tlx,1\r\n");
    // The file list is walked from its end: the 5 of q2.tlx comes before the 2 and 3 of q1.tlx,
    // which keep their own order.
    EXPECT_EQ(CollectPreviousWinners(file, {QString(), QStringLiteral("q1.tlx"), QStringLiteral("q2.tlx")}),
        (QStringList{QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("3")}));
    // Entry 0 is not used; a file with a folder is matched by its name; case does not matter.
    EXPECT_EQ(CollectPreviousWinners(file, {QStringLiteral("other.tlx"), QStringLiteral("/talks/Q2.TLX")}),
        QStringList{QStringLiteral("5")});
    EXPECT_TRUE(CollectPreviousWinners(file, {QString(), QStringLiteral("missing.tlx")}).isEmpty());
    EXPECT_TRUE(CollectPreviousWinners(QString(), {QString(), QStringLiteral("q1.tlx")}).isEmpty());
}

TEST(SeriesWinners, AFileWithTwoLinesGivesNoWinners)
{
    const QString file = QStringLiteral("q1.tlx,2\r\nq1.tlx,4\r\nq2.tlx,3\r\n");
    // Two lines for q1.tlx leave it unclear which one holds, so neither is used; q2.tlx still
    // gives its winner.
    EXPECT_EQ(CollectPreviousWinners(file, {QString(), QStringLiteral("q1.tlx"), QStringLiteral("q2.tlx")}),
        QStringList{QStringLiteral("3")});
}

TEST(SeriesWinners, ANameInsideAnotherFilesNameIsNotItsLine)
{
    // If aq1.tlx were taken for a line of q1.tlx, there would be two lines for that vote and no
    // winners at all.
    const QString file = QStringLiteral("q1.tlx,2\r\naq1.tlx,4\r\n");
    EXPECT_EQ(CollectPreviousWinners(file, {QString(), QStringLiteral("q1.tlx")}),
        QStringList{QStringLiteral("2")});
}

struct AllowedCase
{
    const char *name;
    QStringList winners;
    bool onlyWinners;
    int startFrom;
    // The last key, not the number of keys: with startFrom 0 and answerCount 3 the keys are 0, 1,
    // 2 and 3.
    int answerCount;
    const char *allowed;
};

void PrintTo(const AllowedCase &c, std::ostream *os)
{
    *os << c.name;
}

class SeriesAllowedKeys : public ::testing::TestWithParam<AllowedCase>
{
};

TEST_P(SeriesAllowedKeys, FromEarlierWinners)
{
    const AllowedCase &c = GetParam();
    // Winners are compared as whole numbers, so 12 does not take out 2, nor 10 take out 0. Each
    // key in the result is followed by a comma, the last one too.
    EXPECT_EQ(AllowedKeysAfterWinners(c.winners, c.onlyWinners, c.startFrom, c.answerCount),
        QString::fromLatin1(c.allowed));
}

INSTANTIATE_TEST_SUITE_P(Series, SeriesAllowedKeys,
    ::testing::Values(AllowedCase{"ExcludeWinners", {"2", "3"}, false, 1, 5, "1,4,5,"},
        AllowedCase{"OnlyWinners", {"2", "3"}, true, 1, 5, "2,3,"},
        AllowedCase{"TwelveDoesNotExcludeTwo", {"12"}, false, 1, 3, "1,2,3,"},
        AllowedCase{"TenDoesNotExcludeZero", {"10"}, false, 0, 3, "0,1,2,3,"},
        AllowedCase{"StartFromZero", {"0"}, false, 0, 2, "1,2,"}),
    [](const ::testing::TestParamInfo<AllowedCase> &info) { return std::string(info.param.name); });

TEST(SeriesWinners, SelectionsAreCutToTheKeysLeft)
{
    // The comma after the last key must not count as one more key.
    EXPECT_EQ(AllowedKeyCount(QStringLiteral("1,4,5,")), 3);
    EXPECT_EQ(AllowedKeyCount(QString()), 0);
    EXPECT_EQ(AllowedKeyCount(QStringLiteral("7,")), 1);
}

struct SpanCase
{
    const char *name;
    const char *text;
    const char *winner;
    int start;  // 0: no line
    int length;
};

void PrintTo(const SpanCase &c, std::ostream *os)
{
    *os << c.name;
}

class SeriesWinnerLine : public ::testing::TestWithParam<SpanCase>
{
};

TEST_P(SeriesWinnerLine, FindsTheAnswerLine)
{
    const SpanCase &c = GetParam();
    const std::optional<TextSpan> span
        = WinnerLineSpan(QString::fromLatin1(c.text), QString::fromLatin1(c.winner));
    if (c.start == 0) {
        EXPECT_FALSE(span.has_value());
        return;
    }
    ASSERT_TRUE(span.has_value());
    // Positions count from 1 and line ends take up places: in "1. Red\r\n2. Green\r\n" the text
    // fills 1 to 6 and the line end 7 and 8, so answer 2 starts at 9. Blanks before the number are
    // skipped, and the length leaves out the line end.
    EXPECT_EQ(span->start, c.start);
    EXPECT_EQ(span->length, c.length);
}

INSTANTIATE_TEST_SUITE_P(Series, SeriesWinnerLine,
    ::testing::Values(SpanCase{"ParagraphsEndInCR", "1. Red\r2. Green\r3. Blue", "2", 8, 8},
        SpanCase{"FirstLine", "1. Red\r2. Green", "1", 1, 6},
        SpanCase{"LastLineRunsToTheEnd", "1. Red\r2. Green\r3. Blue", "3", 17, 7},
        SpanCase{"CRLFLines", "1. Red\r\n2. Green\r\n", "2", 9, 8},
        SpanCase{"LineBreaks", "1. Red\v2. Green", "2", 8, 8},
        SpanCase{"AfterBlanks", "1. Red\r  2. Green", "2", 10, 8},
        SpanCase{"ElevenIsNotOne", "11. Eleven\r1. One", "1", 12, 6},
        SpanCase{"TenInsideAText", "Top10. x\r10. Ten", "10", 10, 7},
        SpanCase{"Missing", "1. Red\r2. Green", "4", 0, 0}),
    [](const ::testing::TestParamInfo<SpanCase> &info) { return std::string(info.param.name); });

TEST(SeriesWinners, RecordedWinnersRestrictTheNextVote)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    const WinnerDecision first = DecideWinners({0, 5, 9, 9, 2}, 2);
    ASSERT_TRUE(WritePreviousWinners(folder + QStringLiteral("q1.tlx"), first.text()));
    // Position 5 has the highest value, 6, so the text stored for q2.tlx is "5".
    const WinnerDecision second = DecideWinners({0, 1, 0, 0, 0, 6}, 1);
    ASSERT_TRUE(WritePreviousWinners(folder + QStringLiteral("q2.tlx"), second.text()));
    // The same vote again replaces its line, which moves to the end.
    ASSERT_TRUE(
        WritePreviousWinners(folder + QStringLiteral("q1.tlx"), DecideWinners({0, 0, 0, 4}, 1).text()));

    const tallix::TextRead read = tallix::readWholeFile(folder + QStringLiteral("PreviousWinners.txt"));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.text, QStringLiteral("q2.tlx,5\r\nq1.tlx,3\r\n"));
    const QStringList winners
        = CollectPreviousWinners(read.text, {QString(), QStringLiteral("q1.tlx"), QStringLiteral("q2.tlx")});
    EXPECT_EQ(winners, (QStringList{QStringLiteral("5"), QStringLiteral("3")}));
    // Keys 1 to 5 without the winners 5 and 3. The 2 is allowed again, because the repeated q1.tlx
    // vote replaced its earlier winners 2 and 3 by 3 alone.
    EXPECT_EQ(AllowedKeysAfterWinners(winners, false, 1, 5), QStringLiteral("1,2,4,"));
}

}  // namespace
