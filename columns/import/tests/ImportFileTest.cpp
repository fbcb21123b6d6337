/*
 * Checks the parser of question import files and the helpers that edit or query its result. Text
 * is cut into blocks, a block into a question line and answer lines, and what follows /o: on a
 * line into typed actions, with unusable items reported in a list of problems. Most cases pass
 * literal text straight to the parser; those about reading files and group names work in a
 * temporary folder.
 */
#include "columns/import/ImportFile.h"
#include "common/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallix::columns::import;

namespace {

QStringList texts(const QList<ImportLine> &lines)
{
    QStringList out;
    for (const ImportLine &l : lines)
        out << l.text;
    return out;
}

// A block needs a question and two answers, so Q1 with A alone is dropped while Q2 after it stays.
// The count of empty lines matters: one separates blocks, a second makes the following block
// disappear, and a third brings it back.
TEST(ImportFile, BlocksSurviveWithTheirQuestionAndTwoAnswers)
{
    struct Case
    {
        const char *name;
        QString text;
        QStringList questions;
    };
    const Case cases[] = {
        {"trailing empty line", QStringLiteral("Q1\r\nA\r\nB\r\n\r\nQ2\r\nC\r\nD\r\n\r\n"), {"Q1", "Q2"}},
        {"two empty lines drop the next", QStringLiteral("Q1\r\nA\r\nB\r\n\r\n\r\nQ2\r\nC\r\nD"), {"Q1"}},
        {"three empty lines keep it", QStringLiteral("Q1\r\nA\r\nB\r\n\r\n\r\n\r\nQ2\r\nC\r\nD"), {"Q1", "Q2"}},
        {"line feeds alone", QStringLiteral("Q1\nA\nB\n\nQ2\nC\nD\n"), {"Q1", "Q2"}},
        {"one answer", QStringLiteral("Q1\r\nA\r\n\r\nQ2\r\nC\r\nD"), {"Q2"}},
    };
    for (const Case &c : cases) {
        const ImportParse p = ParseImportText(c.text);
        QStringList got;
        for (const ImportQuestion &q : p.questions)
            got << q.question.text;
        EXPECT_EQ(got, c.questions) << c.name;
    }
    const ImportParse dropped = ParseImportText(QStringLiteral("Q1\r\nA\r\n\r\nQ2\r\nC\r\nD"));
    EXPECT_EQ(dropped.droppedBlocks, 1);
}

// The doubled backslash puts a typed backslash and n into the text. The parser turns the pair into
// a carriage return inside the question or answer, and it must not end the line there.
TEST(ImportFile, TwelveAnswersArePreviewedAndABackslashNBreaksInsideAText)
{
    QString text = QStringLiteral("Which?\r\n");
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("A%1\r\n").arg(i);
    text += QStringLiteral("\r\nTwo\\nlines\r\nOne\\ntwo\r\nB\r\n");
    const ImportParse p = ParseImportText(text);
    ASSERT_EQ(p.questions.size(), 2);
    EXPECT_EQ(p.questions.at(0).answers.size(), 12);
    EXPECT_EQ(p.questions.at(1).question.text, QStringLiteral("Two\rlines"));
    EXPECT_EQ(texts(p.questions.at(1).answers), (QStringList{QStringLiteral("One\rtwo"), QStringLiteral("B")}));
}

// Actions come out in the order written. The d item packs several settings between semicolons and
// gives the first six kinds, while g:13a gives the last three, one per character. The space before
// /o: stays in the question's text.
TEST(ImportFile, QuestionOptionsInTheirOrder)
{
    const ImportParse p = ParseImportText(
        QStringLiteral("Vote? /o:d:pie;2d;both;fc:255;0;0;layout:w:0.5;layout:lr,v:d:20,c:y,n:Meeting,s:0,g:13a\r\n"
                       "Yes /o:C,d:0;128;0\r\nNo/o:g:Sales\r\nMaybe\r\n"));
    ASSERT_EQ(p.questions.size(), 1);
    const ImportQuestion &q = p.questions.first();
    EXPECT_EQ(q.question.text, QStringLiteral("Vote? "));
    using K = ImportAction::Kind;
    QList<K> kinds;
    for (const ImportAction &a : q.question.actions)
        kinds << a.kind;
    EXPECT_EQ(kinds,
        (QList<K>{K::GraphType, K::Shape, K::NumberDisplay, K::FontColour, K::ChartWidth, K::Layout, K::CountDown,
            K::TickDisplay, K::VoteFileName, K::StartFrom, K::GroupAnswer, K::GroupAnswer, K::GroupAnswer}));
    const QList<ImportAction> &a = q.question.actions;
    EXPECT_EQ(a[0].number, 0);
    EXPECT_EQ(a[1].number, 0);
    EXPECT_EQ(a[2].number, 2);
    // Red sits in the lowest byte, so 255;0;0 is 255, while 0;128;0 on the first answer is 128 *
    // 256 = 32768.
    EXPECT_EQ(a[3].colour, 255);
    EXPECT_DOUBLE_EQ(a[4].fraction, 0.5);
    EXPECT_EQ(a[5].number, 1);
    EXPECT_EQ(a[6].number, 20);
    EXPECT_EQ(a[7].number, 2);
    // The name is put in lower case and gets .tlx; vote1.tlx further down has the extension
    // already and gets no second one.
    EXPECT_EQ(a[8].text, QStringLiteral("meeting.tlx"));
    EXPECT_EQ(a[9].number, 0);
    // Group answers are stored as zero-based positions: 1 becomes 0, 3 becomes 2, and a, standing
    // for the tenth answer, becomes 9.
    EXPECT_EQ(a[10].number, 0);
    EXPECT_EQ(a[11].number, 2);
    EXPECT_EQ(a[12].number, 9);
    // Answers: correct and green; a group named in lower case.
    ASSERT_EQ(q.answers.size(), 3);
    ASSERT_EQ(q.answers[0].actions.size(), 2);
    EXPECT_EQ(q.answers[0].actions[0].kind, K::CorrectAnswer);
    EXPECT_EQ(q.answers[0].actions[1].colour, 128 * 256);
    ASSERT_EQ(q.answers[1].actions.size(), 1);
    EXPECT_EQ(q.answers[1].actions[0].text, QStringLiteral("sales"));
    EXPECT_TRUE(p.problems.isEmpty()) << p.problems.join('|').toStdString();
    const ImportParse n = ParseImportText(QStringLiteral("Q/o:n:vote1.tlx,v:s:3,v:u\r\nA\r\nB"));
    EXPECT_EQ(n.questions.first().question.actions.first().text, QStringLiteral("vote1.tlx"));
    EXPECT_EQ(n.questions.first().question.actions.at(1).number, 3);
}

// A bad item is dropped without losing its line or block. On A the colour 1;x;3 and the group ..
// yield no action, which leaves g:a/b as its single one.
TEST(ImportFile, MalformedItemsAreLeftOutAndListed)
{
    const ImportParse p = ParseImportText(QStringLiteral(
        "Q/o:x,s:abc,g:0,n:../up,d:fc:1;2,q:whatever\r\nA/o:d:1;x;3,g:..,g:a/b\r\nB/o:d:300;0;0\r\n"
        "C/o:d:1e28;0;0\r\n"));
    ASSERT_EQ(p.questions.size(), 1);
    EXPECT_EQ(p.problems.size(), 7) << p.problems.join('|').toStdString();
    EXPECT_TRUE(p.problems.first().startsWith(QStringLiteral("Question 1: ")));
    // The rest stays: a group name is cleaned, a colour part above 255 counts as 255.
    ASSERT_EQ(p.questions[0].answers[0].actions.size(), 1);
    EXPECT_EQ(p.questions[0].answers[0].actions[0].text, QStringLiteral("ab"));
    EXPECT_EQ(p.questions[0].answers[1].actions[0].colour, 255);
    // However large.
    ASSERT_EQ(p.questions[0].answers[2].actions.size(), 1);
    // 1e28 does not fit a 64-bit integer, so the limit of 255 has to hold for values of that size
    // too.
    EXPECT_EQ(p.questions[0].answers[2].actions[0].colour, 255);
}

// The extension test respects case: the same content is accepted as q.txt and refused as q.TXT. An
// empty file gets the message of a wrong extension, a text without a complete block its own.
TEST(ImportFile, FilesAreTxtAndHoldAQuestion)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("q.txt"));
    ASSERT_TRUE(tallix::writeWholeFile(good, QStringLiteral("Q\r\nA\r\nB\r\n")));
    EXPECT_TRUE(ReadImportFile(good).ok);
    const QString upper = dir.filePath(QStringLiteral("q.TXT"));
    ASSERT_TRUE(tallix::writeWholeFile(upper, QStringLiteral("Q\r\nA\r\nB\r\n")));
    EXPECT_EQ(ReadImportFile(upper).error, UnknownFileMessage());
    const QString empty = dir.filePath(QStringLiteral("e.txt"));
    ASSERT_TRUE(tallix::writeWholeFile(empty, QString()));
    EXPECT_EQ(ReadImportFile(empty).error, UnknownFileMessage());
    const QString none = dir.filePath(QStringLiteral("n.txt"));
    ASSERT_TRUE(tallix::writeWholeFile(none, QStringLiteral("Q\r\nA\r\n")));
    const ImportFileRead r = ReadImportFile(none);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("The file holds no question")));
}

// The raw lines are kept with their options but without the closing empty line, so that one can be
// edited and the block parsed again on its own.
TEST(ImportFile, ABlockKeepsItsLinesForTheColourEdits)
{
    const ImportParse p = ParseImportText(QStringLiteral("Q /o:s:0\nA\nB/o:c\n\n"));
    ASSERT_EQ(p.questions.size(), 1);
    EXPECT_EQ(p.questions[0].lines, (QStringList{QStringLiteral("Q /o:s:0"), QStringLiteral("A"), QStringLiteral("B/o:c")}));
    QStringList problems;
    const ImportQuestion again = ParseImportBlock(p.questions[0].lines, problems, QStringLiteral("Q"));
    EXPECT_EQ(again.answers.size(), 2);
    EXPECT_EQ(again.answers[1].actions.first().kind, ImportAction::CorrectAnswer);
}

// An existing d item is replaced where it stands, so c before it and g after it keep their places.
// Without one the colour is appended, and a line with no options gets /o: first.
TEST(ImportFile, AColourChoiceSetsOnlyTheAnswersColourItem)
{
    struct Case
    {
        const char *line;
        const char *expected;
    };
    const Case cases[] = {
        {"Pears", "Pears/o:d:1;2;3"},
        {"Pears/o:c", "Pears/o:c,d:1;2;3"},
        {"Pears/o:c,d:0;128;0,g:fruit", "Pears/o:c,d:1;2;3,g:fruit"},
        {"Pears/o:d:9;9;9", "Pears/o:d:1;2;3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WithAnswerColour(QString::fromLatin1(c.line), 1, 2, 3), QString::fromLatin1(c.expected)) << c.line;
    // Read back, the item is the answer's colour.
    QStringList problems;
    const ImportLine line = ParseImportLine(WithAnswerColour(QStringLiteral("Pears/o:c"), 0, 128, 255), false,
        problems, QString());
    ASSERT_EQ(line.actions.size(), 2);
    EXPECT_EQ(line.actions[1].colour, 128 * 256 + 255 * 65536);

    // Components count from 1 at the lowest byte. Component 4, or a colour above 0xFFFFFF such as
    // 16777216, gives -1, which no real component can equal.
    EXPECT_EQ(GetColourComponent(0x123456, 1), 0x56);
    EXPECT_EQ(GetColourComponent(0x123456, 2), 0x34);
    EXPECT_EQ(GetColourComponent(0x123456, 3), 0x12);
    EXPECT_EQ(GetColourComponent(0x123456, 4), -1);
    EXPECT_EQ(GetColourComponent(16777216, 1), -1);
}

// A code without a chart type gives an empty optional, so callers have to test the result before
// they dereference it.
TEST(ImportFile, DefaultChartTypesAreTheWizardsKinds)
{
    EXPECT_EQ(DefaultChartTypeButtons(10)->graph, 1);
    EXPECT_EQ(DefaultChartTypeButtons(10)->shape, 2);
    EXPECT_EQ(DefaultChartTypeButtons(13)->graph, 3);
    EXPECT_EQ(DefaultChartTypeButtons(3)->graph, 2);
    EXPECT_EQ(DefaultChartTypeButtons(3)->shape, 1);
    for (int code : {-1, 6, 7, 8, 15})
        EXPECT_FALSE(DefaultChartTypeButtons(code).has_value()) << code;
}

// Names are compared without regard to case and listed in lower case. East and south are absent,
// because each is used once and has no file in the folder.
TEST(ImportFile, GroupFilesAQuestionWouldReplaceAreNamedOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(tallix::writeWholeFile(dir.filePath(QStringLiteral("Sales.grp")), QStringLiteral("x")));
    const ImportParse p = ParseImportText(QStringLiteral(
        "Q1\nA/o:g:sales\nB/o:g:north\nC/o:g:east\n\n"
        "Q2/o:g:1\nWest\nD/o:g:North\nE/o:g:west\n\n"
        "Q3\nF/o:g:south\nG\n"));
    ASSERT_EQ(p.questions.size(), 3);
    // Sales exists (in another spelling), north is named twice, west is what Q2's own group list
    // suggests for its first answer.
    EXPECT_EQ(ReplacedGroupNames(p.questions, dir.path()),
        (QStringList{QStringLiteral("sales"), QStringLiteral("north"), QStringLiteral("west")}));
}

}  // namespace
