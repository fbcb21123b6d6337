#include "rirare/dataio/ResultFilters.h"

#include "formats/GroupFile.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/results/tests/ResultsFixtures.h"

namespace tallix::rirare::testing {
namespace {

// A presentation folder with two demographic questions asked in earlier votes: q1 (answers 1
// and 2, groups North and South) and q2 with twelve groups.
class ResultFilters : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        addItems({1});
        for (const char *q : {"q1.tlx", "q2.tlx", "q3.tlx"})
            writeLines(QString::fromLatin1(q), {QStringLiteral("\"3.0.0\",2")});
        group(QStringLiteral("North"), QStringLiteral("q1.tlx"), 1);
        group(QStringLiteral("South"), QStringLiteral("q1.tlx"), 2);
        for (int i = 1; i <= 12; ++i)
            group(QStringLiteral("Team%1").arg(i, 2, 10, QLatin1Char('0')),
                QStringLiteral("q2.tlx"),
                qint16(i % 9));
        // A name that would split a filter text, and a group of a question that is not there.
        group(QStringLiteral("East:West"), QStringLiteral("q1.tlx"), 3);
        group(QStringLiteral("Gone"), QStringLiteral("missing.tlx"), 1);
        // Keypads 1..6 answered q1 with 1 1 2 2 - 1; q2 has no answers.
        writeVotes({QStringLiteral("\"%1q1.tlx\",2,6,\"1;1;2;2;-;1;\",\"t\",\"d\"").arg(folder),
            QStringLiteral("\"%1q2.tlx\",9,6,\"\",\"t\",\"d\"").arg(folder),
            line(QStringLiteral("risks.mtx1C1"), 6, QStringLiteral("1;2;3;4;5;1;"))});
    }
    void group(const QString &name, const QString &vote, qint16 value)
    {
        ASSERT_TRUE(formats::WriteGroupFile(formats::GroupFilePath(folder, name), {vote, value, false}));
    }
    QList<qint16> filtered()
    {
        EXPECT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
        return live(6);
    }
};

TEST_F(ResultFilters, QuestionsAndTheirGroups)
{
    EXPECT_EQ(demographicQuestions(folder), (QStringList{QStringLiteral("q1"), QStringLiteral("q2")}));
    EXPECT_EQ(groupsOfQuestion(folder, QStringLiteral("q1.tlx")),
        (QStringList{QStringLiteral("North"), QStringLiteral("South")}));
    // More than ten groups of one question all count.
    EXPECT_EQ(groupsOfQuestion(folder, QStringLiteral("q2.tlx")).size(), 12);
    EXPECT_TRUE(inGroup(folder, QStringLiteral("q1.tlx"), QStringLiteral("North.grp")));
    EXPECT_FALSE(inGroup(folder, QStringLiteral("Q1.tlx"), QStringLiteral("North.grp")));
    EXPECT_FALSE(inGroup(folder, QStringLiteral("q1.tlx"), QStringLiteral("../North.grp")));
    EXPECT_TRUE(check4Votes(folder, QStringLiteral("q1.tlx")));
    EXPECT_FALSE(check4Votes(folder, QStringLiteral("q2.tlx")));
    EXPECT_FALSE(check4Votes(folder, QStringLiteral("q3.tlx")));
}

TEST_F(ResultFilters, FilterTextRoundTrip)
{
    EXPECT_EQ(demographicFilterText({QStringLiteral("A"), QStringLiteral("B")}), QStringLiteral(":A:B:"));
    EXPECT_EQ(demographicFilterText({}), QString());
    EXPECT_EQ(demographicFilterGroups(QStringLiteral(":A:B:")),
        (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_TRUE(demographicFilterGroups(QString()).isEmpty());
}

TEST_F(ResultFilters, MergedNamesLoseOnlyTheirLowerCaseRecEnding)
{
    EXPECT_EQ(mergedDataNames(
                  {QStringLiteral("Monday.rec"), QStringLiteral("Tuesday"), QStringLiteral("Friday.REC")}),
        (QStringList{QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Friday.REC")}));
}

// The chosen groups act when a vote's answers are loaded.
TEST_F(ResultFilters, GroupsJoinedByAndOrOr)
{
    process.demographicFilterOn = true;
    process.demographicFilterNames = demographicFilterText({QStringLiteral("North")});
    EXPECT_EQ(filtered(), (QList<qint16>{1, 2, -1, -1, -1, 1}));
    // One answer each: North and South together leave nobody.
    process.demographicFilterNames
        = demographicFilterText({QStringLiteral("North"), QStringLiteral("South")});
    EXPECT_EQ(filtered(), (QList<qint16>(6, -1)));
    vote.subgroupFilterOperator = 1;
    EXPECT_EQ(filtered(), (QList<qint16>{1, 2, 3, 4, -1, 1}));
    // With OR an upper filter chosen too has no effect.
    process.subgroupFilterOn = true;
    process.subgroupFilterName = QStringLiteral("South.grp");
    process.demographicFilterNames = demographicFilterText({QStringLiteral("North")});
    EXPECT_EQ(filtered(), (QList<qint16>{1, 2, -1, -1, -1, 1}));
}

}  // namespace
}  // namespace tallix::rirare::testing
