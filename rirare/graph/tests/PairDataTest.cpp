/*
 * Checks how the votes of two assessments are paired per item and counted into distributions, and
 * how missing votes are reported. The fixture prepares three items, each test writes vote lines
 * and adjusts flags, and the functions under test fill one shared GraphData. Reports gather in a
 * single message that begins with a fixed prefix, so a message equal to the prefix means nothing
 * was missing. Distributions hold vote k in cell k - 1.
 */
#include "rirare/graph/PairData.h"

#include "rirare/results/tests/ResultsFixtures.h"

#include <algorithm>

namespace tallix::rirare {
namespace {

class PairDataTest : public testing::WorkshopFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, and resetPairData last, since it prepares the data
        // from the items that exist by then.
        WorkshopFixture::SetUp();
        process.assessments[2].active = true;
        addItems({1, 2, 3});
        for (RiskItem &item : process.items)
            item.votedOnAssessment[0] = item.votedOnAssessment[2] = true;
        resetPairData(process, data);
    }

    // Each pair owns two slots, first side then second: pair 0 uses 0 and 1, and pair 1 starts at
    // 2.
    const QList<qint16> &slot(qsizetype item, int s) const { return data.itemPairData[item].distributions[size_t(s)]; }

    GraphData data;
};

TEST_F(PairDataTest, CountsTheKeypadsThatAnsweredTheOtherAssessment)
{
    // Keypad 1 answers both; keypad 2 abstains on the second; keypad 3 gives none there.
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 3, QStringLiteral("2;3;4;")),
        line(QStringLiteral("risks.mtx1C3"), 3, QStringLiteral("5;X;-;"))});
    process.items[1].votedOnAssessment[2] = false;
    process.items[2].selectedForVoting = false;

    GetPairData(workshop, data, 1, 3, 0, {});

    // The 2 and the 3 count because keypads 1 and 2 responded to the other assessment, an
    // abstention included. The 4 of keypad 3 is dropped, having no response there. On the other
    // side only the 5 lands in a cell, as an abstention has none.
    EXPECT_EQ(slot(0, 0), QList<qint16>({0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(slot(0, 1), QList<qint16>({0, 0, 0, 0, 1, 0}));
    // Items that do not take part get nothing, not even a line.
    EXPECT_TRUE(slot(1, 0).isEmpty());
    EXPECT_TRUE(slot(2, 0).isEmpty());
    EXPECT_EQ(data.notFoundMessage, kNotFoundPrefix);
}

TEST_F(PairDataTest, MissingVotesAreListedOncePerAssessmentAndPair)
{
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 2, QStringLiteral("1;2;")),
        line(QStringLiteral("risks.mtx1C3"), 2, QStringLiteral("3;3;")),
        line(QStringLiteral("risks.mtx2C1"), 2, QStringLiteral("4;4;"))});
    // Item 3 has no votes on the third assessment either, but it was not voted on the first and is
    // therefore left out of the report.
    process.items[2].votedOnAssessment[0] = false;

    GetPairData(workshop, data, 1, 3, 0, {});
    GetPairData(workshop, data, 1, 3, 1, {});

    // From here on this name hides the helper that builds vote lines, so the votes have to be
    // written before it. The line is expected twice, once for each of the two pairs loaded.
    const QString line = QStringLiteral("\r\nB: Item 2, assessment 3");
    EXPECT_EQ(data.notFoundMessage, kNotFoundPrefix + line + line);
    // The side with data still counts, against a partner of no answers.
    EXPECT_EQ(slot(1, 0), QList<qint16>({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slot(0, 2), QList<qint16>({1, 1, 0, 0, 0, 0}));
}

TEST_F(PairDataTest, BalanceScoresLoadOnceBeforeTheItemsAreVisited)
{
    process.screens[2].voteKind = VoteKind::Balance;
    // No votes on the first assessment: every item visited is reported once.
    writeVotes({line(QStringLiteral("other.mtx1C1"), 1, QStringLiteral("2;"))});
    // The list stands in reverse; loading the scores puts it into item-number order.
    std::reverse(process.items.begin(), process.items.end());
    int loads = 0;
    // Stands in for loading balance scores: it counts its calls, checks the zero-based index of
    // assessment 3 and sorts the items as a side effect.
    const BalanceLoader load = [&](int index) {
        ++loads;
        EXPECT_EQ(index, 2);
        std::sort(process.items.begin(), process.items.end(),
            [](const RiskItem &a, const RiskItem &b) { return a.itemNumber < b.itemNumber; });
        return true;
    };

    GetPairData(workshop, data, 1, 3, 0, load);

    EXPECT_EQ(loads, 1);
    // The letters follow the position in the list, so A beside item 1 proves that the sort came
    // before the visit. In the reversed list A would be item 3.
    EXPECT_EQ(data.notFoundMessage,
        kNotFoundPrefix + QStringLiteral("\r\nA: Item 1, assessment 1\r\nB: Item 2, assessment 1\r\nC: Item 3, assessment 1"));
    // A balance side counts nothing, and the side paired with it counts against no answers.
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(slot(i, 0), QList<qint16>(6, 0)) << i;
        EXPECT_EQ(slot(i, 1), QList<qint16>(6, 0)) << i;
    }
}

TEST_F(PairDataTest, ComputedAssessmentHasOneCellAndNoReport)
{
    for (RiskItem &item : process.items)
        item.votedOnAssessment[9] = true;
    GetPairData(workshop, data, 10, 1, 0, {});
    EXPECT_EQ(slot(0, 0), QList<qint16>({0}));
    EXPECT_EQ(data.notFoundMessage.count(QStringLiteral("assessment 10")), 0);
}

TEST_F(PairDataTest, CircleSetsReportTheirGaps)
{
    // The sets name assessments from 0, so 0 and 2 are the first and the third.
    process.cofIAssessment = {0, 2};
    process.cofIPair = {1, 1};
    for (RiskItem &item : process.items)
        item.voteOnAssessment[0] = true;
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 3, QStringLiteral("1;5;5;")),
        line(QStringLiteral("risks.mtx1C3"), 3, QStringLiteral("2;-;2;"))});

    loadCofIDistributions(workshop, data, 10);

    // Unlike the pairs, each set counts on its own: keypad 2 gave no answer on the third
    // assessment, yet its 5 is still counted here.
    EXPECT_EQ(data.itemPairData[0].cofI[0], QList<qint16>({1, 0, 0, 0, 2, 0}));
    EXPECT_EQ(data.itemPairData[0].cofI[1], QList<qint16>({0, 2, 0, 0, 0, 0}));
    // With the computed tenth first in pair 1 the first set's gaps stay unreported.
    EXPECT_EQ(data.notFoundMessage.count(QStringLiteral(", assessment 1")), 0);
    EXPECT_EQ(data.notFoundMessage.count(QStringLiteral(", assessment 3")), 2);
}

TEST_F(PairDataTest, LiveAndPostalKeypadsCountApart)
{
    process.voteSource = 2;
    vote.liveVotes = QList<qint16>(41, 0);
    vote.postalVotes = QList<qint16>(11, 0);
    setValidResponseList(workshop, data, 1);
    // The lists of 41 and 11 entries are joined with one entry shared: 41 + 11 - 1 = 51. The
    // cleared list below takes the length of the live list alone.
    EXPECT_EQ(data.firstResponses.size(), 51);
    clearValidResponseList(vote, data.secondResponses);
    EXPECT_EQ(data.secondResponses.size(), 41);
    EXPECT_EQ(data.secondResponses.first(), -1);
    EXPECT_EQ(data.secondResponses.last(), 0);
}

TEST_F(PairDataTest, ComputedTitleAndMaximum)
{
    process.multiplotSettings.included = {true, false, true};
    process.scaleTexts[2] = QStringList(7, QStringLiteral("p"));
    process.assessmentNames[9] = QStringLiteral("Total \"risk\"");
    process.multiplotSettings.kind = 3;
    SetmultiplotTitle(process, data);
    // Kind 3 multiplies the included scales, and the second assessment is left out: 5 points times
    // 7 points is 35. Double quotes in the title become single ones.
    EXPECT_FLOAT_EQ(data.multiplotMax, 35);
    EXPECT_EQ(data.multiplotTitle, QStringLiteral("Total 'risk'"));
}

}  // namespace
}  // namespace tallix::rirare
