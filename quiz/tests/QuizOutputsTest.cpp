// The printed quiz results and the quiz results workbook, from a folder of votes and results.

#include "platform/workbook/CellRange.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"
#include "quiz/QuizPrintout.h"
#include "quiz/QuizResultsWorkbook.h"
#include "quiz/QuizSetupFile.h"
#include "quiz/tests/QuizFiles.h"

#include <QDateTime>

namespace tallix::quiz {
namespace {

using testing::QuizFolder;
using workbook::Worksheet;

// Checks, through files in a temporary folder, how quiz answers become printed score rows and a
// formatted results sheet, and how two helpers handle quiz file names. A test first writes vote
// definitions and a votes.rec of answers, then runs the tally or the sheet writer over the folder
// and compares text, cell values and formats. The order matters because the folder is read when
// the printout or sheet is made, so a file written later has no effect on that result. The
// printout takes a list of votes directly, while the sheet takes rounds naming quiz files, which
// in turn list the votes.
class QuizPrintoutTest : public QuizFolder
{
protected:
    // Loads valid.kpd afresh on each call, so a test that restricts keypads must write the file
    // first. Tests that write none expect every keypad to score.
    QStringList lines(const QStringList &votes, const NamesList &names = {})
    {
        return QuizPrintoutLines(
            TallyQuizPrintout(folder(), votes, ValidKeypads::load(path(QStringLiteral("valid.kpd")))), names);
    }
    // The printed row of a keypad (the heading takes three lines).
    static QString row(const QStringList &printed, int keypad) { return printed.value(keypad + 2); }
};

// Name, gap, percentage, 10 spaces, count/possible.
QString printedRow(const QString &label, int gap, const QString &percent, const QString &score)
{
    // The gap is passed in rather than computed, so each test states the padding it expects. The
    // ten spaces before the score are the same for every row.
    return label + QString(gap, QLatin1Char(' ')) + percent + QString(10, QLatin1Char(' ')) + score;
}

// Eight votes put the shares exactly on a half: 1/8 is 12.5, which goes down to the even 12, and
// 3/8 is 37.5, which goes up to the even 38. Rounding halves upwards would print 13% for keypad 1.
TEST_F(QuizPrintoutTest, EachKeypadShowsItsShareOfTheCountedVotesRoundedHalfToEven)
{
    // Keypad 1 is right once, keypad 2 three times, keypad 3 never, over eight votes.
    QStringList votes;
    // The votes.rec text is built by hand because writeVotes takes an initializer list, which
    // cannot be filled in a loop.
    QString text;
    for (int v = 1; v <= 8; ++v) {
        const QString name = QStringLiteral("v%1.tlx").arg(v);
        writeVote(name, QStringLiteral("2"));
        votes << name;
        const QString one = v == 1 ? QStringLiteral("2") : QStringLiteral("1");
        const QString two = v <= 3 ? QStringLiteral("2") : QStringLiteral("3");
        text += QStringLiteral("\"%1\",4,3,\"%2;%3;4;\",\"09:00:00\",\"01/02/2026\"\r\n").arg(name, one, two);
    }
    writeFile(QStringLiteral("votes.rec"), text);
    const QStringList printed = lines(votes, {{QStringLiteral("Ann"), 1, 1}});
    // Three heading lines and three keypads. The assertion stops the test here, before the
    // indexing below could run past the end of a shorter list.
    ASSERT_EQ(printed.size(), 6);
    EXPECT_EQ(printed[0], QStringLiteral("Name/") + QString(28, QLatin1Char(' ')) + QStringLiteral("Percentage")
            + QString(10, QLatin1Char(' ')) + QStringLiteral("Total score/"));
    EXPECT_EQ(printed[1], QStringLiteral("keypad") + QString(28, QLatin1Char(' ')) + QStringLiteral("correct")
            + QString(10, QLatin1Char(' ')) + QStringLiteral("possible score"));
    EXPECT_EQ(printed[2], QString());
    EXPECT_EQ(row(printed, 1), printedRow(QStringLiteral("Ann"), 28, QStringLiteral("12%"), QStringLiteral("1/8")));
    // Without an entry in the names list the keypad number is the label, padded like a short name.
    EXPECT_EQ(row(printed, 2), printedRow(QStringLiteral("2"), 28, QStringLiteral("38%"), QStringLiteral("3/8")));
    EXPECT_EQ(row(printed, 3), printedRow(QStringLiteral("3"), 28, QStringLiteral("0%"), QStringLiteral("0/8")));
}

// The labels sit at the edges of the rule: 13 characters still get the full 28 spaces, 14 get 14,
// so that label and gap fill 28 together, and 28 characters leave no gap at all.
TEST_F(QuizPrintoutTest, TheGapAfterALabelDependsOnItsLength)
{
    writeVote(QStringLiteral("a.tlx"), QStringLiteral("1"));
    writeVotes({{"a.tlx", "1;1;1;"}});
    const QString n13(13, QLatin1Char('m'));
    const QString n14(14, QLatin1Char('n'));
    const QString n28(28, QLatin1Char('o'));
    const QStringList printed = lines({QStringLiteral("a.tlx")}, {{n13, 1, 1}, {n14, 2, 1}, {n28, 3, 1}});
    EXPECT_EQ(row(printed, 1), printedRow(n13, 28, QStringLiteral("100%"), QStringLiteral("1/1")));
    EXPECT_EQ(row(printed, 2), printedRow(n14, 14, QStringLiteral("100%"), QStringLiteral("1/1")));
    EXPECT_EQ(row(printed, 3), printedRow(n28, 0, QStringLiteral("100%"), QStringLiteral("1/1")));
}

TEST_F(QuizPrintoutTest, OnlyVotesWithAFileAndResultsCountAndInvalidKeypadsScoreNothing)
{
    writeVote(QStringLiteral("a.tlx"), QStringLiteral("1"));
    // Each character of the correct text is an answer of its own, so "13" accepts 1 or 3, not
    // thirteen.
    writeVote(QStringLiteral("b.tlx"), QStringLiteral("13"));
    writeVote(QStringLiteral("unrun.tlx"), QStringLiteral("1"));
    // gone.tlx has results but no file; unrun.tlx a file but no results.
    writeVotes({{"a.tlx", "1;1;2;"}, {"b.tlx", "3;2;1;"}, {"gone.tlx", "1;1;1;"}});
    // One digit per keypad in order: 1 and 3 are valid, 2 is not. Keypad 2 answers a.tlx
    // correctly, so its 0/2 shows that the validity check took the point away.
    writeFile(QStringLiteral("valid.kpd"), QStringLiteral("101"));
    const QStringList printed = lines(
        {QStringLiteral("a.tlx"), QStringLiteral("gone.tlx"), QStringLiteral("b.tlx"), QStringLiteral("unrun.tlx")});
    // The possible score is 2 although four votes are listed, as gone.tlx and unrun.tlx are left
    // out. Keypad 1 answers 1 and 3, both right; keypad 3 answers 2 and 1, of which the second is
    // right.
    EXPECT_TRUE(row(printed, 1).endsWith(QStringLiteral("100%          2/2"))) << row(printed, 1).toStdString();
    EXPECT_TRUE(row(printed, 2).endsWith(QStringLiteral("0%          0/2"))) << row(printed, 2).toStdString();
    EXPECT_TRUE(row(printed, 3).endsWith(QStringLiteral("50%          1/2"))) << row(printed, 3).toStdString();
}

TEST_F(QuizPrintoutTest, BothAnswerLayoutsAndTheMostGivenAnswerPrintAlike)
{
    // An x in the correct text stands for answer 10, so the vote is given ten answers. In the
    // one-character layout below, the same answer is written as A.
    writeVote(QStringLiteral("a.tlx"), QStringLiteral("x"), {}, 2, 10);
    writeVote(QStringLiteral("p.tlx"), QStringLiteral("P"));
    writeVotes({{"a.tlx", "A2A3"}, {"p.tlx", "2332"}});
    const QStringList oneCharacter = lines({QStringLiteral("a.tlx"), QStringLiteral("p.tlx")});
    // The same answers again, now separated by semicolons. Any difference between the two
    // printouts would come from the layout alone.
    writeVotes({{"a.tlx", "10;2;10;3;"}, {"p.tlx", "2;3;3;2;"}});
    const QStringList separated = lines({QStringLiteral("a.tlx"), QStringLiteral("p.tlx")});
    EXPECT_EQ(oneCharacter, separated);
    // The most given answer of p is 3 (a tie goes to the higher value).
    EXPECT_TRUE(row(separated, 1).endsWith(QStringLiteral("50%          1/2")));
    // Keypad 2 misses a.tlx with a 2 but gives the winning 3 in p.tlx. If the tie went to the
    // lower value, keypads 1 and 4 would gain a point and keypads 2 and 3 would lose one.
    EXPECT_TRUE(row(separated, 2).endsWith(QStringLiteral("50%          1/2")));
    EXPECT_TRUE(row(separated, 3).endsWith(QStringLiteral("100%          2/2")));
    EXPECT_TRUE(row(separated, 4).endsWith(QStringLiteral("0%          0/2")));
}

TEST_F(QuizPrintoutTest, AShorterLaterVoteKeepsTheKeypadsOfAnEarlierOne)
{
    writeVote(QStringLiteral("a.tlx"), QStringLiteral("1"));
    writeVote(QStringLiteral("b.tlx"), QStringLiteral("1"));
    writeVotes({{"a.tlx", "1;1;1;1;"}, {"b.tlx", "1;2;"}});
    const QStringList printed = lines({QStringLiteral("a.tlx"), QStringLiteral("b.tlx")});
    // The row count follows the longest vote, four keypads, not the last one read. Keypad 4 has no
    // answer in b.tlx, yet that vote still counts towards its possible score, hence 1/2.
    ASSERT_EQ(printed.size(), 3 + 4);
    EXPECT_TRUE(row(printed, 4).endsWith(QStringLiteral("50%          1/2"))) << row(printed, 4).toStdString();
}

TEST_F(QuizPrintoutTest, ACorrectTextNamingAnAnswerTwiceStillCountsItOnce)
{
    // Counting each character of "22" separately would give the keypad two points for one answer,
    // and a score above the possible 1.
    writeVote(QStringLiteral("a.tlx"), QStringLiteral("22"));
    writeVotes({{"a.tlx", "2;"}});
    EXPECT_TRUE(row(lines({QStringLiteral("a.tlx")}), 1).endsWith(QStringLiteral("100%          1/1")));
}

TEST_F(QuizPrintoutTest, WithoutACountedVoteOnlyTheHeadingAndANoteArePrinted)
{
    writeVote(QStringLiteral("a.tlx"), QStringLiteral("1"));
    writeVotes({{"other.tlx", "1;"}});
    const QStringList printed = lines({QStringLiteral("a.tlx")});
    // Three heading lines and the note; no keypad rows appear, although votes.rec holds results
    // for another vote.
    ASSERT_EQ(printed.size(), 4);
    EXPECT_EQ(printed[3], QString::fromLatin1(kNoCountedVotesNote));
}

// ---- the results workbook ----

class QuizResultsSheetTest : public QuizFolder
{
protected:
    // Saves a quiz file that names the votes in column order. It returns void because ASSERT_TRUE
    // needs that, and a failure there ends this helper but not the calling test.
    void writeQuiz(const QString &name, const QStringList &votes)
    {
        QuizSettings settings;
        settings.Votes = votes;
        ASSERT_TRUE(SaveQuizSetup(path(name), settings).ok);
    }
    // Fills the fixture's own sheet, so value() and format() see the outcome straight away. The
    // votes, votes.rec and quiz files must be in the folder beforehand.
    QuizResultsSheet write(const QList<QuizRound> &rounds, const NamesList &names = {})
    {
        return WriteQuizResultsSheet(sheet(), folder(), rounds, names);
    }
    Worksheet &sheet() { return *m_book->Worksheets(1); }
    QVariant value(const QString &cell) { return sheet().Range(cell).Value(); }
    // formatAt takes row and column numbers, so the cell address is resolved through Range first.
    workbook::CellFormat format(const QString &cell) { return sheet().formatAt(sheet().Range(cell).Row(), sheet().Range(cell).Column()); }

    // GoogleTest builds a new fixture for each test, so every test starts with a workbook and
    // folder of its own.
    std::unique_ptr<workbook::Workbook> m_book = workbook::Workbook::Add();
};

TEST_F(QuizResultsSheetTest, ARoundHasAColumnPerVoteItsScoresAndTheTotalsBesideTheNames)
{
    writeVote(QStringLiteral("q1.tlx"), QStringLiteral("2"));
    // The weights are indexed by answer value from 0, so the 2 belongs to answer 3. Values beyond
    // the list keep the weight 1 that writeVote fills in, as answer 10 does here.
    writeVote(QStringLiteral("q2.tlx"), QStringLiteral("13x"), {1, 1, 1, 2}, 2, 10);
    writeVotes({{"q1.tlx", "2;1;X;"}, {"q2.tlx", "3;10;-;"}});
    writeQuiz(QStringLiteral("quiz.quz"), {QStringLiteral("q1.tlx"), QStringLiteral("q2.tlx")});
    // The name looks like a formula on purpose: cell A4 must hold the text "=A1" and not a
    // reference to another cell.
    const QuizResultsSheet result = write({{QStringLiteral("quiz.quz")}}, {{QStringLiteral("=A1"), 1, 1}});
    EXPECT_EQ(result.keypadCount, 3);
    // Three columns for names and totals, two votes and the round's two scores make 7, column G.
    EXPECT_EQ(result.lastColumn, 7);

    const std::map<QString, QVariant> expected{
        {QStringLiteral("B1"), QStringLiteral("Totals:")},
        {QStringLiteral("A3"), QStringLiteral("Keypad / Name")},
        {QStringLiteral("B3"), QStringLiteral("Raw Score")},
        {QStringLiteral("C3"), QStringLiteral("Weighted Score")},
        {QStringLiteral("D1"), QStringLiteral("Round 1")},
        {QStringLiteral("D2"), QStringLiteral("quiz.quz")},
        {QStringLiteral("D3"), QStringLiteral("q1.tlx")},
        {QStringLiteral("E3"), QStringLiteral("q2.tlx")},
        {QStringLiteral("F3"), QStringLiteral("Raw Score")},
        {QStringLiteral("G3"), QStringLiteral("Weighted Score")},
        // A name stays the text it is; keypads without one show their number.
        {QStringLiteral("A4"), QStringLiteral("=A1")},
        {QStringLiteral("A5"), QStringLiteral("2")},
        {QStringLiteral("A6"), QStringLiteral("3")},
        {QStringLiteral("D4"), 2.0},
        {QStringLiteral("D5"), 1.0},
        {QStringLiteral("D6"), QStringLiteral("A")},
        {QStringLiteral("E4"), QStringLiteral("3 (2)")},
        {QStringLiteral("E5"), 10.0},
        {QStringLiteral("E6"), QStringLiteral("-")},
        {QStringLiteral("F4"), 2.0},
        {QStringLiteral("G4"), 3.0},
        {QStringLiteral("F5"), 1.0},
        {QStringLiteral("G5"), 1.0},
        {QStringLiteral("F6"), 0.0},
        {QStringLiteral("B4"), 2.0},
        {QStringLiteral("C4"), 3.0},
        {QStringLiteral("B6"), 0.0},
    };
    // Keypad 1 is right in both votes: raw 1 + 1 = 2, weighted 1 + 2 = 3. A weight other than 1
    // appears in brackets, "3 (2)", so that cell is text while plain answers are numbers. Keypad 3
    // scores nothing but still gets zeros.
    for (const auto &[cell, want] : expected)
        EXPECT_EQ(value(cell), want) << cell.toStdString() << " " << value(cell).toString().toStdString();

    // Right answers in bold colour, wrong ones plain.
    EXPECT_TRUE(format(QStringLiteral("D4")).bold);
    EXPECT_EQ(format(QStringLiteral("D4")).fontColor, workbook::paletteColor(50));
    EXPECT_FALSE(format(QStringLiteral("D5")).bold);
    EXPECT_EQ(format(QStringLiteral("D3")).orientation, 90);
    EXPECT_EQ(format(QStringLiteral("F5")).fill, workbook::paletteColor(33));
    EXPECT_EQ(format(QStringLiteral("D5")).fill, workbook::paletteColor(15));
    EXPECT_EQ(format(QStringLiteral("A4")).fill, workbook::paletteColor(49));
    // Dotted lines inside the round's medium frame.
    EXPECT_EQ(format(QStringLiteral("D4")).bottom.lineStyle, workbook::xl::Dot);
    // E5 is inside the frame, D6 in the last keypad row and G5 in the last column. That is why the
    // first has a dotted edge and the other two a medium one.
    EXPECT_EQ(format(QStringLiteral("E5")).bottom.lineStyle, workbook::xl::Dot);
    EXPECT_EQ(format(QStringLiteral("D6")).bottom.weight, workbook::xl::Medium);
    EXPECT_EQ(format(QStringLiteral("F5")).right.lineStyle, workbook::xl::Dot);
    EXPECT_EQ(format(QStringLiteral("G5")).right.weight, workbook::xl::Medium);
    EXPECT_DOUBLE_EQ(sheet().rowHeight(3), 80.25);
    EXPECT_DOUBLE_EQ(sheet().columnWidth(2), 8.86);
}

TEST_F(QuizResultsSheetTest, MissingVotesTakeNoColumnAndUnreadableAnswersNoMarks)
{
    writeVote(QStringLiteral("a.tlx"), QStringLiteral("1"));
    writeVote(QStringLiteral("old.tlx"), QStringLiteral("1"));
    writeVote(QStringLiteral("b.tlx"), QStringLiteral("1"));
    // old.tlx has its answers in the one-character layout, which the printout reads but this sheet
    // does not mark.
    writeVotes({{"a.tlx", "1;2;"}, {"old.tlx", "1111"}, {"b.tlx", "1;1;1;1;"}});
    writeQuiz(QStringLiteral("one.quz"), {QStringLiteral("a.tlx"), QStringLiteral("gone.tlx"), QStringLiteral("old.tlx")});
    writeQuiz(QStringLiteral("two.quz"), {QStringLiteral("b.tlx")});
    const QuizResultsSheet result = write({{QStringLiteral("one.quz")}, {QStringLiteral("two.quz")}});
    // Round 1: a in D, old in E (its name, no marks), scores in F and G; round 2 from H.
    EXPECT_EQ(value(QStringLiteral("E3")), QVariant(QStringLiteral("old.tlx")));
    // The vote keeps its column and heading, but the answer cells stay empty rather than showing a
    // zero or a dash.
    EXPECT_FALSE(value(QStringLiteral("E4")).isValid());
    EXPECT_EQ(value(QStringLiteral("F3")), QVariant(QStringLiteral("Raw Score")));
    EXPECT_EQ(value(QStringLiteral("H1")), QVariant(QStringLiteral("Round 2")));
    EXPECT_EQ(value(QStringLiteral("H3")), QVariant(QStringLiteral("b.tlx")));
    // The first round scored two keypads; the totals list all four.
    EXPECT_EQ(result.keypadCount, 4);
    // Keypad k stands in row k + 3, so row 7 is keypad 4, which round 1 never scored. Its round
    // score is empty, not 0.
    EXPECT_FALSE(value(QStringLiteral("F7")).isValid());
    // One point from a.tlx and one from b.tlx. Had the 1 in old.tlx been marked, the total would
    // be 3.
    EXPECT_EQ(value(QStringLiteral("B4")), QVariant(2.0));
    EXPECT_EQ(value(QStringLiteral("B7")), QVariant(1.0));
    EXPECT_EQ(value(QStringLiteral("A7")), QVariant(QStringLiteral("4")));
    // Row 3's height is set by the first round alone: the sheet's row, once.
    EXPECT_DOUBLE_EQ(sheet().rowHeight(3), 80.25);
}

// Thirty votes starting at column D run to AG, so the scores fall in AH and AI. This exercises
// two-letter column addresses in writing, saving and reading.
TEST_F(QuizResultsSheetTest, ASheetWiderThanColumnZIsWrittenAndReadsBack)
{
    QStringList votes;
    QString text;
    for (int v = 1; v <= 30; ++v) {
        const QString name = QStringLiteral("v%1.tlx").arg(v);
        writeVote(name, QStringLiteral("1"));
        votes << name;
        text += QStringLiteral("\"%1\",4,2,\"1;2;\",\"09:00:00\",\"01/02/2026\"\r\n").arg(name);
    }
    writeFile(QStringLiteral("votes.rec"), text);
    writeQuiz(QStringLiteral("wide.quz"), votes);
    const QuizResultsSheet result = write({{QStringLiteral("wide.quz")}});
    EXPECT_EQ(result.lastColumn, 3 + 30 + 2);
    const QString saved = path(QStringLiteral("wide.xls"));
    ASSERT_TRUE(m_book->SaveAs(saved));
    QString error;
    // The values are read from the reopened file rather than from m_book, so a column lost in
    // saving or loading would show up here.
    const std::unique_ptr<workbook::Workbook> back = workbook::Workbook::Open(saved, &error);
    ASSERT_TRUE(back) << error.toStdString();
    Worksheet &read = *back->Worksheets(1);
    EXPECT_EQ(read.Range(QStringLiteral("AG3")).Value(), QVariant(QStringLiteral("v30.tlx")));
    EXPECT_EQ(read.Range(QStringLiteral("AH3")).Value(), QVariant(QStringLiteral("Raw Score")));
    EXPECT_EQ(read.Range(QStringLiteral("AH4")).Value(), QVariant(30.0));
    // Keypad 2 answers 2 in every vote and is always wrong, so its weighted score is a written 0,
    // not an empty cell.
    EXPECT_EQ(read.Range(QStringLiteral("AI5")).Value(), QVariant(0.0));
    EXPECT_EQ(read.Range(QStringLiteral("B4")).Value(), QVariant(30.0));
}

// The file name lies between the program and the comma, with outer blanks trimmed and inner ones
// kept, as in "round 2.quz". A name with a path, an empty name, a missing program or the program
// in capitals gives no file.
TEST(QuizFileOfRunText, OnlyABareFileNameAfterTheProgramIsAQuizFile)
{
    const struct
    {
        const char *run;
        std::optional<QString> file;
    } cases[] = {
        {"c:\\tallix\\Quiz.exe quiz.quz,Display", QStringLiteral("quiz.quz")},
        {"c:\\tallix\\Quiz.exe  round 2.quz ,Display", QStringLiteral("round 2.quz")},
        {"c:\\tallix\\Quiz.exe ..\\other\\quiz.quz,Display", std::nullopt},
        {"c:\\tallix\\Quiz.exe /etc/passwd,Display", std::nullopt},
        {"c:\\tallix\\Quiz.exe ,Display", std::nullopt},
        {"c:\\tallix\\QUIZ.EXE quiz.quz,Display", std::nullopt},
        {"quiz.quz,Display", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QuizFileOfRunText(QString::fromLatin1(c.run)), c.file) << c.run;
}

TEST(QuizResultsFileName, TheDefaultNameCarriesTheMomentInTheFolder)
{
    // The moment is passed in, which makes the name predictable. Single digits are padded, 9
    // seconds becoming 09, and the time uses hyphens because Windows does not allow colons in file
    // names.
    const QDateTime moment(QDate(2026, 3, 4), QTime(17, 5, 9));
    EXPECT_EQ(DefaultQuizResultsFileName(QStringLiteral("/talks/q"), moment),
        QStringLiteral("/talks/q/2026-03-04 17-05-09 - Quiz Results.xls"));
}

}  // namespace
}  // namespace tallix::quiz
