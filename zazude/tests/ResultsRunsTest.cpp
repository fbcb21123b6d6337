// The runs listed for a vote, keypad groups, and the lines of the results file.

#include "formats/GroupFile.h"
#include "zazude/ResultsReader.h"
#include "zazude/tests/ResultsFixture.h"

#include <QDir>

namespace tallix::zazude {
namespace {

using formats::RunKind;
using testing::recLine;
using testing::ResultsFixture;

// ---- run lists ----

struct ListCase
{
    // Names the case twice over: PrintTo shows it when a case fails, and the generator below turns
    // it into the test name.
    const char *what;
    QStringList lines;
    RunKind kind;
    // How many lines one run takes up in the kinds that span several; the plain cases pass 1.
    int parts;
    QStringList expected;  // oldest first
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ListCase.
void PrintTo(const ListCase &c, std::ostream *os)
{
    *os << c.what;
}

// The fixture supplies state and writeRec, the interface GetParam. The leading :: is needed
// because plain testing here names the namespace that holds ResultsFixture.
class RunList
    : public ResultsFixture
    , public ::testing::WithParamInterface<ListCase>
{
};

TEST_P(RunList, ListsTheRunsOfTheVote)
{
    const ListCase &c = GetParam();
    writeRec(c.lines);
    const ListedRuns listed = ListRunsOfVote(state, QStringLiteral("q1.tlx"), c.kind, c.parts);
    EXPECT_TRUE(listed.exists);
    EXPECT_EQ(listed.texts, c.expected);
}

// Plain matches the bare file name without regard to case, so /t/q1.tlx and Q1.TLX count and
// aq1.tlx does not. In the long sequence case line a is listed without a suffix, b is passed over,
// d is listed as 1of2 and e, part 2, is not. Rating lists only the 2of2 line, so the trailing 1of2
// gives nothing. Text with 2 parts lists every second line, b and d; e is left over as half a run.
INSTANTIATE_TEST_SUITE_P(Kinds, RunList,
    ::testing::Values(ListCase{"plain",
                          {recLine("/t/q1.tlx", 1, "1;", "t1", "d1"),
                              recLine("/t/aq1.tlx", 1, "1;", "tx", "dx"),
                              recLine("Q1.TLX", 1, "1;", "t2", "d2")},
                          RunKind::Plain,
                          1,
                          {"d1 at t1", "d2 at t2"}},
        ListCase{"empty date or time",
            {recLine("q1.tlx", 1, "1;", "", "d1"), recLine("q1.tlx", 1, "1;", "t2", "")},
            RunKind::Plain,
            1,
            {"d1 at Time not recorded", "Date not recorded at t2"}},
        ListCase{"sequence at part 1, suffix-free passes the next lines over",
            {recLine("q1.tlx", 1, "1;", "a", "1"),
                recLine("q1.tlx", 1, "1;", "b", "1"),
                recLine("q9.tlx", 1, "1;", "c", "1"),
                recLine("q1.tlx;1of2", 1, "1;", "d", "1"),
                recLine("q1.tlx;2of2", 1, "1;", "e", "1")},
            RunKind::Sequence,
            3,
            {"1 at a", "1 at d"}},
        ListCase{"sequence part that is no number",
            {recLine("q1.tlx;1ofx", 1, "1;", "a", "1"), recLine("q1.tlx;1of1", 1, "1;", "b", "1")},
            RunKind::Sequence,
            1,
            {"1 at b"}},
        ListCase{"rating at the last part",
            {recLine("q1.tlx;1of2", 1, "1;", "a", "1"),
                recLine("q1.tlx;2of2", 1, "1;", "b", "1"),
                recLine("q1.tlx;1of2", 1, "1;", "c", "1")},
            RunKind::Rating,
            2,
            {"1 at b"}},
        ListCase{"text counts its sub-votes",
            {recLine("q1.tlx", 1, "1;", "a", "1"),
                recLine("q1.tlx", 1, "1;", "b", "1"),
                recLine("q1.tlx", 1, "1;", "c", "1"),
                recLine("q1.tlx", 1, "1;", "d", "1"),
                recLine("q1.tlx", 1, "1;", "e", "1")},
            RunKind::Text,
            2,
            {"1 at b", "1 at d"}}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores here, and names must be unique.
        // Two cases that differ only in punctuation would collide.
        QString name = QString::fromLatin1(info.param.what);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return name.toStdString();
    });

TEST_F(ResultsFixture, NoVotesRecListsNothing)
{
    // This call must come before writeRec: exists tells a folder with no results file from a file
    // that holds no run of the vote.
    EXPECT_FALSE(ListRunsOfVote(state, QStringLiteral("q1.tlx"), RunKind::Plain, 1).exists);
    writeRec({recLine("q2.tlx", 1, "1;")});
    const ListedRuns listed = ListRunsOfVote(state, QStringLiteral("q1.tlx"), RunKind::Plain, 1);
    EXPECT_TRUE(listed.exists);
    EXPECT_TRUE(listed.texts.isEmpty());
}

TEST(ResultsLines, QuotedCommasAndUnclosedQuotes)
{
    const QByteArray bytes = "\"C:\\a,b\\q1.tlx\",4,2,\"1;2;\",\"9,00\",\"d\"\r\n"
                             "\"broken,4,1,3;,t,d\r\n";
    const QList<formats::RunEntry> runs = formats::ListRuns(bytes);
    // Stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].VoteName, QStringLiteral("C:\\a,b\\q1.tlx"));
    EXPECT_EQ(runs[0].KeypadCount, QStringLiteral("2"));
    EXPECT_EQ(runs[0].Time, QStringLiteral("9,00"));
    EXPECT_EQ(runs[0].Date, QStringLiteral("d"));
    // A quote that never closes: cut at every comma.
    EXPECT_EQ(runs[1].KeypadCount, QStringLiteral("1"));
}

// ---- keypad groups ----

class Groups : public ResultsFixture
{
protected:
    // The vote files need only exist. The older q1 line answers 9 throughout, while the groups
    // below follow the later one, so the last run of a vote is what counts.
    void SetUp() override
    {
        ResultsFixture::SetUp();
        writeFile(QStringLiteral("q1.tlx"), QStringLiteral("x"));
        writeFile(QStringLiteral("q2.tlx"), QStringLiteral("x"));
        // Keypads 1..7 answered 1, 10, -, X, empty, 2, A in q1; q2 by keypads 1..4.
        writeRec({recLine("q1.tlx", 7, "9;9;9;9;9;9;9;", "08:00"),
            recLine("/t/q1.tlx", 7, "1;10;-;X;;2;A;"),
            recLine("q2.tlx", 4, "2;2;1;1;")});
        // One keypad more than q1 has answers for: keypad 8 must drop out of every group taken
        // from q1.
        state.Run.LastKeypad = 8;
        IncludeAllKeypads(state);
    }
    // Index 0 is keypad 1.
    QList<qint16> included(int n) const { return state.Run.KeypadIncluded.mid(0, n); }
    // A failed ASSERT leaves only this helper; the calling test is marked failed but runs on.
    void group(const QString &name, const QString &vote, qint16 value)
    {
        ASSERT_TRUE(formats::WriteGroupFile(path(name + QStringLiteral(".grp")), {vote, value}).ok);
    }
};

TEST_F(Groups, MembershipIsByValue)
{
    struct Case
    {
        const char *answers;
        QList<qint16> expected;
    } cases[] = {
        {"1", {1, 0, 0, 0, 0, 0, 0, 0}},  // "1" is not in "10"
        {"10", {0, 1, 0, 0, 0, 0, 1, 0}},  // A is 10
        {"2", {0, 0, 0, 0, 0, 1, 0, 0}},
        {"1;2", {1, 0, 0, 0, 0, 1, 0, 0}},
        {"-1 -2 0", {0, 0, 0, 0, 0, 0, 0, 0}},  // no answer, abstain, empty: in no group
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answers);
        // Each case starts from the full set, so no result depends on the case before it.
        IncludeAllKeypads(state);
        const ReaderResult r = FindVoteRun(state, path("q1.tlx"), QString::fromLatin1(c.answers), true);
        // The run counts as found even when no keypad falls in the group, as in the last case.
        EXPECT_TRUE(r.found);
        EXPECT_EQ(included(8), c.expected);
    }
}

TEST_F(Groups, AndIntersectsOrUnites)
{
    // Type 0 intersects: q1 gives keypads 1 and 6, q2 gives 1 and 2, which leaves keypad 1.
    state.GroupFilterType = 0;
    FindVoteRun(state, path("q1.tlx"), QStringLiteral("1;2"), true);
    FindVoteRun(state, path("q2.tlx"), QStringLiteral("2"), false);
    EXPECT_EQ(included(8), (QList<qint16>{1, 0, 0, 0, 0, 0, 0, 0}));

    IncludeAllKeypads(state);
    // Type 1 unites: keypads 2 and 7 from q1 with 3 and 4 from q2. The true argument marks the
    // first group, which replaces the full set; united with it, all eight would stay included.
    state.GroupFilterType = 1;
    FindVoteRun(state, path("q1.tlx"), QStringLiteral("10"), true);
    FindVoteRun(state, path("q2.tlx"), QStringLiteral("1"), false);
    EXPECT_EQ(included(8), (QList<qint16>{0, 1, 1, 1, 0, 0, 1, 0}));
}

TEST_F(Groups, MissingVoteOrRunGivesItsMessage)
{
    // A missing vote file gives a message but lets the reshow go on; a vote that exists without a
    // run, as q3 below, ends it.
    ReaderResult r = FindVoteRun(state, path("q7.tlx"), QStringLiteral("1"), true);
    EXPECT_FALSE(r.found);
    EXPECT_FALSE(r.endReshow);
    EXPECT_EQ(r.messages,
        QStringList{QStringLiteral("Could not find ") + QDir::toNativeSeparators(path("q7.tlx"))});
    writeFile(QStringLiteral("q3.tlx"), QStringLiteral("x"));
    r = FindVoteRun(state, path("q3.tlx"), QStringLiteral("1"), true);
    EXPECT_TRUE(r.endReshow);
    EXPECT_EQ(r.messages, QStringList{QStringLiteral("Could not find results for q3.tlx")});
}

TEST_F(Groups, FilterTextSkipsAMissingGroupOnce)
{
    group(QStringLiteral("Twos"), QStringLiteral("q1.tlx"), 2);
    group(QStringLiteral("Ones"), QStringLiteral("C:\\elsewhere\\q2.tlx"), 1);  // looked up by bare name
    state.GroupFilterType = 1;

    // Text that names no group leaves all keypads included.
    for (const char *none : {"", ":", "::"}) {
        const ReaderResult r = ApplyGroupFilter(state, QString::fromLatin1(none));
        EXPECT_TRUE(r.found);
        EXPECT_EQ(included(8), QList<qint16>(8, 1));
    }

    // The missing group is skipped with one message; the next applied is the first of the pass.
    ReaderResult r = ApplyGroupFilter(state, QStringLiteral(":Gone.grp:Twos.grp:Ones.grp:"));
    EXPECT_TRUE(r.found);
    ASSERT_EQ(r.messages.size(), 1);
    EXPECT_TRUE(r.messages.first().startsWith(QStringLiteral("Could not find ")))
        << r.messages.first().toStdString();
    // Twos brings keypad 6, Ones brings 3 and 4. Had the missing group used up the first place,
    // Twos would have been united with the full set.
    EXPECT_EQ(included(8), (QList<qint16>{0, 0, 1, 1, 0, 1, 0, 0}));

    // A name that is no bare file name reads nothing outside the folder.
    r = ApplyGroupFilter(state, QStringLiteral(":../Twos.grp:"));
    EXPECT_EQ(r.messages.size(), 1);
    // The previous call left only three keypads, so all ones here show that each call starts again
    // from the full set.
    EXPECT_EQ(included(8), QList<qint16>(8, 1));

    // A group whose vote has no results ends the reshow.
    group(QStringLiteral("Empty"), QStringLiteral("q3.tlx"), 1);
    // Without this file the vote itself would be missing, which is the other case and does not end
    // the reshow.
    writeFile(QStringLiteral("q3.tlx"), QStringLiteral("x"));
    r = ApplyGroupFilter(state, QStringLiteral(":Empty.grp:"));
    EXPECT_TRUE(r.endReshow);
}

TEST(GroupAnswers, NumbersAndA)
{
    // Semicolon, comma and space all separate; A becomes 10 and x, being no number, is dropped.
    EXPECT_EQ(GroupAnswerValues(QStringLiteral("1;10, A x")), (QList<float>{1, 10, 10}));
    EXPECT_TRUE(GroupAnswerValues(QString()).isEmpty());
}

}  // namespace
}  // namespace tallix::zazude
