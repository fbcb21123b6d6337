// The results tables built from votes and responses: rows, counts, scores, the text table and
// the keypad-group columns.
#include "quiz/resultstable/ResultsTables.h"
#include "common/Files.h"
#include "testing/TestEnv.h"

#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::results {
namespace {

// Builds the results tables in memory from hand-made votes and semicolon-separated response
// strings, then checks single cells by row and column. plainVote supplies the vote, build passes
// it with the responses and names to BuildResultsTables, and the tests read the outcome and grids
// from Built. Row 0 holds the headings in each grid, so data starts at row 1. In the question
// table the count of value v stands in column v + 1 and the total in column 12. The last tests
// call the helpers for body lines, group columns and vote files directly.
TableVote plainVote(const QString &name, int answers, int first, const QString &correct = {},
    const QStringList &weightings = {})
{
    TableVote v;
    v.Name = name;
    v.AnswerCount = qint16(answers);
    v.FirstValue = qint16(first);
    v.Kind = QStringLiteral("0");
    v.CorrectAnswer = correct;
    // Weightings are indexed by the answer value itself, so a vote with values 1 to n needs n + 1
    // entries, with index 0 filling the place of value 0.
    v.Weightings = weightings.isEmpty() ? QStringList(answers + 1, QStringLiteral("1")) : weightings;
    return v;
}

struct Built
{
    BuildOutcome outcome;
    ResultsTables tables;
};

Built build(const QList<TableVote> &votes, const QHash<QString, QString> &responses,
    const quiz::NamesList &names = {})
{
    ResultsInput input;
    input.votes = votes;
    input.names = names;
    // A name without an entry gives an empty string, which stands for a vote or sub-vote that has
    // no responses.
    input.responses = [responses](const QString &name) { return responses.value(name); };
    Built b;
    b.outcome = BuildResultsTables(input, b.tables);
    return b;
}

TEST(ResultsTables, OnlyTheKeypadsFromTheFirstToTheLastThatTookPartHaveRows)
{
    // 40 keypads on record, keypads 5 to 12 answered (9 and 10 did not).
    QString answers;
    // Position k in the string is keypad k, and "-" holds the place of a keypad that did not
    // answer, so the later ones keep their numbers.
    for (int k = 1; k <= 40; ++k)
        answers += (k >= 5 && k <= 12 && k != 9 && k != 10 ? QStringLiteral("2;") : QStringLiteral("-;"));
    const Built b = build({plainVote("q1.tlx", 4, 1, "2"), plainVote("q2.tlx", 4, 1)},
        {{"q1.tlx", answers}, {"q2.tlx", answers}});
    ASSERT_EQ(b.outcome, BuildOutcome::Ok);
    const Grid &k = b.tables.keypads;
    ASSERT_EQ(k.rowCount(), 1 + 8);
    EXPECT_EQ(k.text(1, 0), "5");
    EXPECT_EQ(k.text(8, 0), "12");
    EXPECT_EQ(k.text(0, 0), "Keypad Number");
    // Row r is keypad r + 4 here, because the rows start at keypad 5: row 5 is keypad 9.
    EXPECT_EQ(k.text(5, 3), "-");  // keypad 9 stays between
    EXPECT_EQ(k.text(1, 1), "1");
    EXPECT_TRUE(k.at(1, 1).blue);
    EXPECT_EQ(k.at(1, 3).mark, CellMark::Correct);
    // Keypads 5 to 12 are eight, less 9 and 10, which leaves six answers of value 2 and a total of
    // six.
    EXPECT_EQ(b.tables.questions.text(1, 3), "6");
    EXPECT_EQ(b.tables.questions.text(1, 12), "6");
}

TEST(ResultsTables, ValuesOutsideZeroToTenAreShownNeverCountedNorCorrect)
{
    // A detect signal 20 against a key "20", an excluded keypad -5, the star key 11, an answer
    // 4 whose weighting the vote does not hold, and an abstain.
    const TableVote vote = plainVote("q1.tlx", 11, 0, "204", {"1", "1", "3"});
    const Built b = build({vote}, {{"q1.tlx", "20;-5;11;4;2;X;A;"}});
    ASSERT_EQ(b.outcome, BuildOutcome::Ok);
    const Grid &k = b.tables.keypads;
    // Stored codes and shown texts differ: a stored X is shown as "A", while a stored A is shown
    // as "10". The value 2 has a weighting of 3, so it is shown as "2 (3)".
    const QStringList shown{"20", "-5", "11", "4", "2 (3)", "A", "10"};
    for (int r = 0; r < shown.size(); ++r)
        EXPECT_EQ(k.text(r + 1, 3), shown.at(r)) << r;
    // The key "204" begins with the characters "20", so a plain text search would mark the first
    // keypad correct.
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(k.at(r, 3).mark, CellMark::None) << r;
        EXPECT_EQ(k.text(r, 1), "0") << r;
    }
    // The weightings end at index 2, so value 4 has none to look up.
    EXPECT_EQ(k.text(4, 2), "1");  // no weighting for 4: it weighs 1
    EXPECT_EQ(k.text(5, 2), "3");
    const Grid &q = b.tables.questions;
    EXPECT_EQ(q.text(1, 12), "3");  // 4, 2 and 10 (the stored A)
    EXPECT_EQ(q.text(1, 11), "1");
    EXPECT_EQ(q.text(1, 1), "0");
}

TEST(ResultsTables, ALaterLongerSubVoteGetsRowsAndNobodyTakingPartKeepsEveryRow)
{
    TableVote series = plainVote("s.tlx", 3, 1);
    series.Kind = QStringLiteral("SERIES");
    series.SubVoteCount = 2;
    // The responses of a sub-vote are looked up under the vote's name with ";1of2" or ";2of2"
    // added. The first has two keypads and the second five, so the rows must follow the longer
    // one: one heading and five keypads.
    Built b = build({series}, {{"s.tlx;1of2", "1;2;"}, {"s.tlx;2of2", "1;2;3;1;2;"}});
    ASSERT_EQ(b.outcome, BuildOutcome::Ok);
    EXPECT_EQ(b.tables.keypads.rowCount(), 6);
    EXPECT_EQ(b.tables.keypads.text(0, 4), "s.tlx   [Iteration 2]");
    EXPECT_EQ(b.tables.keypads.text(5, 4), "2");
    EXPECT_EQ(b.tables.questions.text(2, 12), "5");

    // With no first or last participant to bound the rows, all three keypads stay, giving four
    // rows with the heading.
    b = build({plainVote("q.tlx", 3, 1)}, {{"q.tlx", "-;-;-;"}});
    ASSERT_EQ(b.outcome, BuildOutcome::Ok);
    EXPECT_EQ(b.tables.keypads.rowCount(), 4);
    EXPECT_EQ(b.tables.full.text(1, 3), "No Votes Collected");
}

TEST(ResultsTables, NamesNoVotesAndNoData)
{
    EXPECT_EQ(build({}, {}).outcome, BuildOutcome::NoVotingSlides);
    // The vote exists but its responses are empty, which is a different outcome from having no
    // votes at all.
    EXPECT_EQ(build({plainVote("q.tlx", 3, 1)}, {}).outcome, BuildOutcome::NoData);
    const Built b = build({plainVote("q.tlx", 3, 1)}, {{"q.tlx", "1;2;3;"}},
        {{QStringLiteral("=HYPERLINK(\"x\")"), 2, 1}, {QStringLiteral("Ann"), 3, 1}});
    EXPECT_EQ(b.tables.keypads.text(0, 0), "Participant Name");
    // Keypad 1 has no entry in the names, so its number stands in for the name.
    EXPECT_EQ(b.tables.keypads.text(1, 0), "1");
    EXPECT_EQ(b.tables.keypads.text(2, 0), "=HYPERLINK(\"x\")");
}

TEST(ResultsTables, TextTableBlocks)
{
    TableVote plain = plainVote("q1.tlx", 4, 1, "2");
    plain.hasTitle = true;
    plain.SlideTitle = QStringLiteral("  Sky?  ");
    plain.hasBody = true;
    plain.BodyText = QStringLiteral("Red\vBlue\r\n\r\nGreen");
    TableVote rank = plainVote("r.tlx", 3, 1);
    rank.Kind = QStringLiteral("RANK");
    rank.SubVoteCount = 3;
    rank.hasTitle = true;
    rank.SlideTitle = QStringLiteral("Rank these");
    rank.hasBody = true;
    rank.BodyText = QStringLiteral("A\vB\vC");
    TableVote text = plainVote("t.tlx", 2, 1);
    text.Kind = QStringLiteral("TEXT");
    text.hasTitle = true;
    text.SlideTitle = QStringLiteral("ignored");
    // Only the third item of the rank gets responses; the first two must still get blocks of their
    // own.
    const Built b = build({plain, rank, text},
        {{"q1.tlx", "2;1;2;"}, {"r.tlx;3of3", "1;3;"}, {"t.tlx", "1;2;"}});
    ASSERT_EQ(b.outcome, BuildOutcome::Ok);
    const Grid &f = b.tables.full;
    // q1: name, title, four answers (Yellow has no line), total, separator.
    EXPECT_EQ(f.text(1, 0), "q1.tlx");
    // The title is trimmed and goes in the row below the vote's name.
    EXPECT_EQ(f.text(2, 0), "Sky?");
    EXPECT_EQ(f.text(1, 1), "Red");
    EXPECT_EQ(f.text(2, 1), "Blue");
    // The blank line in the body is dropped, so Green belongs to value 3 and not to value 4.
    EXPECT_EQ(f.text(3, 1), "Green");
    EXPECT_EQ(f.text(4, 1), "");
    EXPECT_EQ(f.text(4, 2), "4");
    EXPECT_EQ(f.text(2, 3), "2");
    EXPECT_EQ(f.text(5, 3), "3");
    EXPECT_EQ(f.text(6, 3), "");
    // r items 1 and 2 have no votes; item 3 has its line and the note.
    EXPECT_EQ(f.text(7, 0), "r.tlx   [Item 1]");
    EXPECT_EQ(f.text(7, 3), "No Votes Collected");
    EXPECT_EQ(f.text(9, 0), "r.tlx   [Item 2]");
    EXPECT_EQ(f.text(11, 0), "r.tlx   [Item 3]");
    // Item 3 takes the third line of the body as its text.
    EXPECT_EQ(f.text(11, 1), "C");
    EXPECT_EQ(f.text(12, 1), "Rank vote, unable to get value scale");
    EXPECT_EQ(f.text(12, 0), "Rank these");
    // t: no title, one note, values and counts; the last block ends with its total row.
    EXPECT_EQ(f.text(16, 0), "t.tlx");
    EXPECT_EQ(f.text(16, 1), "Text vote, unable to get text scale");
    EXPECT_EQ(f.text(17, 0), "");
    EXPECT_EQ(f.text(18, 3), "2");
    // The text vote fills rows 16 to 18 and no separator follows, so the last index is 18.
    EXPECT_EQ(f.rowCount(), 19);
}

TEST(ResultsTables, AnswerLinesOfABody)
{
    // Every kind of line end splits alike, empty lines disappear.
    for (const char *body : {"a\r\nb", "a\vb", "a\rb", "a\nb", "a\r\rb", "a\n\r\nb", "a\r\n\vb"})
        EXPECT_EQ(AnswerLines(QString::fromLatin1(body)), (QStringList{"", "a", "b"})) << body;
    // Here the result is wholly empty, without even the leading empty entry that puts line n at
    // index n.
    EXPECT_EQ(AnswerLines(QStringLiteral(" 0\r\n0 ")), QStringList());
    // An empty first line keeps its place, so "a" is the text of value 2.
    EXPECT_EQ(AnswerLines(QStringLiteral("\r\na")), (QStringList{"", "", "a"}));
}

TEST(ResultsTables, GroupColumnsMatchTheVoteExactlyAndCountOnlyAnswers)
{
    TableVote q1 = plainVote("q1.tlx", 11, 0, "2", {"1", "1", "2"});
    const TableVote aq1 = plainVote("aq1.tlx", 11, 0);
    // Keypads: 1 gave 2 (weighted suffix), 2 gave "-", 3 abstained, 4 gave 10, 5 gave 0.
    const Built b = build({aq1, q1}, {{"aq1.tlx", "0;0;0;0;0;"}, {"q1.tlx", "2;-;X;A;0;"}});
    ASSERT_EQ(b.outcome, BuildOutcome::Ok);
    // "aq1.tlx" stands before it in column 3 and ends with the same text, so a match on part of
    // the heading would find the wrong vote.
    EXPECT_EQ(FindColumnByHeader(b.tables.keypads, "q1.tlx"), 4);
    // Zero means not found; column 0 holds the keypads and is no vote's column.
    EXPECT_EQ(FindColumnByHeader(b.tables.keypads, "q1"), 0);
    // The group is made of the keypads that answered 2 in q1, and the entries of the list line up
    // with the rows of the text table.
    const QStringList twos = GroupColumn(b.tables, "twos", "q1.tlx", 2);
    const QStringList zeros = GroupColumn(b.tables, "zeros", "q1.tlx", 0);
    const QStringList none = GroupColumn(b.tables, "none", "q1.tlx", 7);
    const Grid &f = b.tables.full;
    EXPECT_EQ(twos.at(0), "twos");
    EXPECT_EQ(none.at(1), "No members in group");
    // q1's block: find the rows of values 0, 1, 2 and 10 and the total.
    int start = 0;
    for (int r = 1; r < f.rowCount(); ++r)
        if (f.text(r, 0) == "q1.tlx")
            start = r;
    ASSERT_GT(start, 0);
    // Values start at 0, so value v is at start + v and the total follows value 10 at start + 11.
    EXPECT_EQ(twos.at(start + 2), "1");
    EXPECT_EQ(twos.at(start + 0), "0");
    EXPECT_EQ(zeros.at(start + 0), "1");  // keypad 5 only: "-" and "A" are no answer 0
    // Keypad 4 answered 10 but is outside the group of those who answered 0.
    EXPECT_EQ(zeros.at(start + 10), "0");
    EXPECT_EQ(zeros.at(start + 11), "1");  // the total row
    EXPECT_EQ(AnswerValueOf("10 (3)"), 10);
    EXPECT_EQ(AnswerValueOf("A"), std::nullopt);
    EXPECT_EQ(AnswerValueOf("-"), std::nullopt);
}

TEST(TableVote, ActionTextsNameAFileOfThePresentationFolderOnly)
{
    EXPECT_EQ(VoteFileOfAction("c:\\tallix\\vote.exe q1.tlx,Display"), "q1.tlx");
    // The extension matches in any case, and a full path is returned unchanged.
    EXPECT_EQ(VoteFileOfAction("c:\\tallix\\vote.exe c:\\talks\\Q1.TLX"), "c:\\talks\\Q1.TLX");
    EXPECT_EQ(VoteFileOfAction("c:\\tallix\\vote.exe q1.quz,Display"), "");
    QTemporaryDir dir;
    ASSERT_TRUE(tallix::testing::copySampleFolder(QStringLiteral("quiz"), dir.path()));
    // Only the file name of the path counts: q2.tlx is found in the given folder although the path
    // names another one.
    const std::optional<TableVote> q2 = LoadTableVote("c:\\elsewhere\\q2.tlx", dir.path());
    ASSERT_TRUE(q2);
    EXPECT_EQ(q2->Name, "q2.tlx");
    EXPECT_EQ(q2->Weightings.mid(0, 4), (QStringList{"0", "2", "1", "3"}));
    EXPECT_EQ(q2->CorrectAnswer, "13");
    EXPECT_EQ(q2->SubVoteCount, 1);
    // The last part of this path is "..", which names no vote file, so nothing is loaded.
    EXPECT_FALSE(LoadTableVote("../quiz/q2.tlx/..", dir.path()));
    EXPECT_FALSE(LoadTableVote("missing.tlx", dir.path()));
}

}  // namespace
}  // namespace tallix::results
