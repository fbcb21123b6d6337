// The import window: loading a question file, stepping through its questions, the chart's menu
// and colours, and "&Import" through the hidden wizard.

#include "columns/import/forms/tests/ImportCases.h"
#include "columns/import/forms/tests/ImportFixture.h"
#include "columns/wizard/forms/Wizard.h"
#include "platform/chart/TChart.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace tallix;
using namespace tallix::columns::import;
using tallix::columns::import::testing::ImportFixture;
using tallix::columns::import::testing::expectImportedCases;
using tallix::columns::import::testing::importCases;
using tallix::testing::ScopedPrompt;

namespace {

using ImportForm = ImportFixture;

// One answer more than the eleven a vote takes, so tests can tell the full list in the preview
// from the cut one in the wizard. The text ends after "Choice 12" with a single line feed and no
// empty line; a caller that adds another question has to put the separating line feed in front of
// it.
QString twelveAnswers()
{
    QString text = QStringLiteral("Pick one\n");
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("Choice %1\n").arg(i);
    return text;
}

// Reads the preview as the user sees it, numbers and leading spaces included. Empty lines are
// skipped, so entry i is the line of answer i + 1 whatever spacing the form puts between answers.
QStringList previewLines(const frmImport &f)
{
    return f.find<QTextEdit>(QStringLiteral("txtAnswers"))->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Line feeds alone end the lines as CR LF do.
TEST_F(ImportForm, LoadsTheQuestionsAndStepsThroughThem)
{
    const QString path = writeQuestions(QStringLiteral("q.txt"),
        QStringLiteral("Tea or coffee?\nTea\nCoffee\n\n") + twelveAnswers() + QStringLiteral("\nLast one?\nYes\nNo\n"));
    ScopedPrompt prompt;
    // Queued before open(), because Form_Load() without deferFile asks for the file during the
    // call.
    prompt.answerOpenFile(path, QStringLiteral("Select file to import from"));
    frmImport &f = open();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(f.questions().size(), 3);
    EXPECT_EQ(f.text(QStringLiteral("lblQuestionFile")), QStringLiteral("q.txt"));
    EXPECT_EQ(f.text(QStringLiteral("lblQuestionCounter")), QStringLiteral("Question 1 of 3"));
    EXPECT_EQ(f.text(QStringLiteral("lblQuestion")), QStringLiteral("Tea or coffee?"));
    EXPECT_EQ(previewLines(f), (QStringList{QStringLiteral("   1. Tea"), QStringLiteral("   2. Coffee")}));
    EXPECT_FALSE(f.isEnabled(QStringLiteral("lblPrevious")));
    EXPECT_TRUE(f.isEnabled(QStringLiteral("lblNext")));
    EXPECT_TRUE(f.isEnabled(QStringLiteral("cmdImport")));
    EXPECT_TRUE(f.SSTab1()->isTabEnabled(1));
    // The first question is in the wizard already.
    EXPECT_EQ(f.wizard().text(QStringLiteral("txt_question")), QStringLiteral("Tea or coffee?"));
    EXPECT_FALSE(f.wizard().isVisible());

    // On the text tab the arrows change only the text; all twelve answers are listed, eleven
    // reach the wizard.
    f.lblNext_Click();
    EXPECT_EQ(f.text(QStringLiteral("lblQuestionCounter")), QStringLiteral("Question 2 of 3"));
    EXPECT_EQ(previewLines(f).size(), 12);
    EXPECT_EQ(previewLines(f).last(), QStringLiteral("   12. Choice 12"));
    // The counter is at question 2 but the wizard still holds question 1: stepping on the text tab
    // leaves the hidden wizard alone.
    EXPECT_EQ(f.wizard().text(QStringLiteral("txt_question")), QStringLiteral("Tea or coffee?"));
    EXPECT_TRUE(f.isEnabled(QStringLiteral("lblPrevious")));
    // Changing the tab is what carries the current question into the wizard and the vote
    // definition; no handler is called directly here.
    f.SSTab1()->setCurrentIndex(1);
    EXPECT_EQ(f.wizard().text(QStringLiteral("txt_question")), QStringLiteral("Pick one"));
    // Control indexes count from 0, so index 10 is the eleventh and last answer that arrives;
    // "Choice 12" stays in the preview text only.
    EXPECT_EQ(f.wizard().text(QStringLiteral("txt_answer"), 10), QStringLiteral("Choice 11"));
    EXPECT_EQ(state.VoteDefinition.AnswerCount, 11);
    EXPECT_GT(f.TChart(0).SeriesCount(), 0);
    // With the chart showing they refill the wizard.
    f.lblNext_Click();
    EXPECT_EQ(f.wizard().text(QStringLiteral("txt_question")), QStringLiteral("Last one?"));
    EXPECT_FALSE(f.isEnabled(QStringLiteral("lblNext")));
    // Two steps back from the last question, index 2 to 0, which also brings the left arrow to its
    // disabled end.
    f.lblPrevious_Click();
    f.lblPrevious_Click();
    EXPECT_EQ(f.currentQuestion(), 0);
    EXPECT_FALSE(f.isEnabled(QStringLiteral("lblPrevious")));
    EXPECT_TRUE(f.isEnabled(QStringLiteral("lblNext")));
}

TEST_F(ImportForm, AFileThatCannotBeImportedSaysWhyAndLeavesImportOff)
{
    // One question with a single answer and one with none: both are dropped, so the file is
    // readable but leaves an empty list.
    const QString none = writeQuestions(QStringLiteral("none.txt"), QStringLiteral("Q1\r\nOnly\r\n\r\nQ2\r\n"));
    // The content equals that of good.txt, so the refusal comes from the name: an ending in
    // capitals is not taken as a known type.
    const QString upper = writeQuestions(QStringLiteral("up.TXT"), QStringLiteral("Q\r\nA\r\nB\r\n"));
    const QString good = writeQuestions(QStringLiteral("good.txt"), QStringLiteral("Q\r\nA\r\nB\r\n"));
    ScopedPrompt prompt;
    // Retry leads back to the file dialog and Cancel gives up, so the answers have to alternate in
    // this order: file, message, file, message.
    prompt.answerOpenFile(upper)
        .answerMsgBox(MsgResult::Retry, QStringLiteral("Unknown file type or invalid file format."))
        .answerOpenFile(none)
        .answerMsgBox(MsgResult::Cancel, QStringLiteral("The file holds no question that can be imported*two answers*"));
    frmImport &f = open();
    // Loading still succeeds without a question. Form_Load() returns false for a missing
    // presentation, not for a file that was refused, and the window stays open for another try.
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(f.questions().isEmpty());
    EXPECT_FALSE(f.isEnabled(QStringLiteral("cmdImport")));
    EXPECT_FALSE(f.SSTab1()->isTabEnabled(1));
    EXPECT_TRUE(f.text(QStringLiteral("lblQuestionCounter")).isEmpty());

    // A file that is not there, then a good one.
    prompt.answerOpenFile(m_dir.filePath(QStringLiteral("gone.txt")))
        .answerMsgBox(MsgResult::Retry, QStringLiteral("The file * does not exist"))
        .answerOpenFile(good);
    // Runs the same ask and retry sequence on a form that is already open; the good file has to
    // switch on what the failed load left off.
    f.cmdChangeFile_Click();
    EXPECT_EQ(f.questions().size(), 1);
    EXPECT_TRUE(f.isEnabled(QStringLiteral("cmdImport")));
    EXPECT_TRUE(f.SSTab1()->isTabEnabled(1));
    EXPECT_FALSE(f.isEnabled(QStringLiteral("lblNext")));
    EXPECT_FALSE(f.isEnabled(QStringLiteral("lblPrevious")));
    // Prompts are counted from 0 over the whole test, so 3 is the second message box of the first
    // load, after file, message and file.
    EXPECT_EQ(prompt.asked().at(3).title, QStringLiteral("tallix Question Import"));
}

TEST_F(ImportForm, TheChartsMenuSetsTheDefaultTypeAndAClickRecoloursOneAnswer)
{
    // The first question has no display of its own and so follows the form's default chart type;
    // the second brings "d:pie". Two answers share the text "Apples", so a change applied by text
    // instead of by position would show.
    const QString path = writeQuestions(QStringLiteral("q.txt"),
        QStringLiteral("Fruit?\r\nApples\r\nPears/o:c\r\nApples\r\n\r\nOwn chart?/o:d:pie\r\nA\r\nB\r\n"));
    ScopedPrompt prompt;
    prompt.answerOpenFile(path);
    frmImport &f = open();
    ASSERT_TRUE(loaded);
    f.show();
    f.SSTab1()->setCurrentIndex(1);

    // "Bar Cylinder" from the pop-up: the chart is drawn again so when the menu goes.
    f.TChart_BackgroundClick();
    ASSERT_TRUE(f.mnuFontSettings()->isVisible());
    f.mnuFontSettings()->findChild<QAction *>(QStringLiteral("mnuBarCyl"))->trigger();
    f.mnuFontSettings()->hide();
    EXPECT_EQ(f.defaultChartType(), 10);
    EXPECT_TRUE(f.wizard().isChecked(QStringLiteral("Option2"), 1));
    // The default chosen in the menu has to arrive in the hidden wizard's option buttons as well
    // as in the vote definition, since the import works through that wizard.
    EXPECT_TRUE(f.wizard().isChecked(QStringLiteral("Option6"), 2));
    EXPECT_EQ(state.VoteDefinition.VoteType, 10);

    // A larger font than the chart shows becomes the default as chosen.
    QFont big(QStringLiteral("Arial"));
    big.setPointSize(28);
    // One click on the font entry asks for a font and for a colour, so both answers are queued
    // before it.
    prompt.answerFont(big).answerColour(QColor(Qt::red));
    f.mnuFont_Click();
    EXPECT_EQ(f.defaultFont().size, 28);
    // The marks are drawn at 20 points while the default keeps 28; the size used for the preview
    // must not be written back into the default.
    EXPECT_EQ(f.TChart(0).Series(0).Marks().Font().Size(), 20);

    // The second answer's bar: its line gains the colour item, and again only that item changes.
    prompt.answerColour(QColor(0, 128, 255));
    f.TChart_PointClick(0, 1);
    EXPECT_EQ(f.questions().at(0).lines.at(2), QStringLiteral("Pears/o:c,d:0;128;255"));
    EXPECT_EQ(f.questions().at(0).lines.at(3), QStringLiteral("Apples"));
    // Colours are stored with red in the lowest byte, then green, then blue: 0 + 128 * 256 + 255 *
    // 65536 = 16744448.
    EXPECT_EQ(state.VoteDefinition.AnswerColours[1], 128 * 256 + 255 * 65536);
    prompt.answerColour(QColor(1, 2, 3));
    f.TChart_PointClick(0, 1);
    EXPECT_EQ(f.questions().at(0).lines.at(2), QStringLiteral("Pears/o:c,d:1;2;3"));
    // Cancelled: nothing changes.
    prompt.answerColour(std::nullopt);
    f.TChart_PointClick(0, 0);
    EXPECT_EQ(f.questions().at(0).lines.at(1), QStringLiteral("Apples"));
    // The form must be usable again after a dialog that was cancelled.
    EXPECT_TRUE(f.isEnabled());

    // A question with its own display shows no menu.
    f.lblNext_Click();
    f.TChart_BackgroundClick();
    EXPECT_FALSE(f.mnuFontSettings()->isVisible());
}

// Each question a vote file and a slide, with its groups and colours; a question that cannot be
// saved leaves nothing and is listed once at the end; group files it would replace are asked
// about once.
TEST_F(ImportForm, ImportMakesAVoteAndASlideOfEachQuestion)
{
    // Written with a capital S while the import names the group "sales": the question about
    // replacing has to come although the case differs.
    ASSERT_TRUE(writeWholeFile(folderFile(QStringLiteral("Sales.grp")), QStringLiteral("\"old.tlx\",1\r\n")));
    const QString path = writeQuestions(QStringLiteral("q.txt"), importCases());
    const int slides = slideCount();
    ScopedPrompt prompt;
    // The second answer belongs to loading too: items left out are reported as soon as the file is
    // read, before the import starts.
    prompt.answerOpenFile(path).answerMsgBox(MsgResult::Ok, QStringLiteral("These option items were left out*n:../up*"));
    frmImport &f = open();
    ASSERT_TRUE(loaded);
    // The file has seven questions; "Lonely" and "Dropped" go because they have fewer than two
    // answers.
    ASSERT_EQ(f.questions().size(), 5);

    prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("These keypad groups*sales*"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("4 of 5 questions were imported.*Question 3 (Rate it): *"));
    f.cmdImport_Click();
    EXPECT_EQ(f.lastImport().imported, 4);
    ASSERT_EQ(f.lastImport().failures.size(), 1);
    // Numbers count the questions that survived loading: "Rate it" is fifth in the file but third
    // in the form's list.
    EXPECT_EQ(f.lastImport().failures.first(), QStringLiteral("Question 3 (Rate it): Need to set display"));
    // The import ends Columns once, even with a question that failed.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(slideCount(), slides + 4);
    expectImportedCases(QDir(m_dir.path()));
    QStringList titles;
    for (int i = 1; i <= slideCount(); ++i)
        titles << m_app.ActivePresentation().Slides().Item(i).Shapes().Title().TextFrame().TextRange().Text();
    EXPECT_TRUE(titles.contains(QStringLiteral("Which fruit?")));
    EXPECT_FALSE(titles.contains(QStringLiteral("Rate it")));
}

TEST_F(ImportForm, NoToReplacingGroupFilesImportsNothing)
{
    // No group file is on the disk here. The clash is inside the import file: "team" and "Team"
    // are one group when case is ignored, so the second question would replace the first one's
    // file.
    const QString path = writeQuestions(QStringLiteral("q.txt"),
        QStringLiteral("Q1\r\nA/o:g:team\r\nB\r\n\r\nQ2\r\nC/o:g:Team\r\nD\r\n"));
    const int slides = slideCount();
    ScopedPrompt prompt;
    prompt.answerOpenFile(path).answerMsgBox(MsgResult::No, QStringLiteral("These keypad groups*team*"));
    frmImport &f = open();
    ASSERT_TRUE(loaded);
    f.cmdImport_Click();
    // After No the form neither ends nor stays disabled, so the user can choose another file.
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(slideCount(), slides);
    // The filter is case-sensitive: it looks for vote files of Q1 and Q2 and passes over the
    // folder's own q1.tlx.
    EXPECT_TRUE(QDir(m_dir.path()).entryList({QStringLiteral("*.grp"), QStringLiteral("*.tlx")}).filter(QStringLiteral("Q")).isEmpty());
}

// What a save that failed half way had written goes again: its slide, its vote file, its group
// files; a group file it replaced comes back as it was.
TEST_F(ImportForm, AFailedQuestionLeavesNothingBehind)
{
    const QString folder = m_dir.path();
    ASSERT_TRUE(writeWholeFile(folderFile(QStringLiteral("Sales.grp")), QStringLiteral("\"old.tlx\",1\r\n")));
    ASSERT_TRUE(writeWholeFile(folderFile(QStringLiteral("kept.tlx")), QStringLiteral("x")));
    const int slides = slideCount();
    ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(1));
    // Has to be made after the two files are written and slide 1 is shown, because undo() goes
    // back to the state found at this moment; whatever appears later counts as the failed
    // question's.
    const QuestionUndo undo(folder);

    ASSERT_TRUE(m_app.ActivePresentation().Slides().Add(2, 1).isValid());
    ASSERT_TRUE(m_app.ActiveWindow().View().GotoSlide(2));
    ASSERT_TRUE(writeWholeFile(folderFile(QStringLiteral("New question.tlx")), QStringLiteral("x")));
    // Removed first and written again in lower case, so that the replaced file differs in its name
    // as well as its content and undo() has to bring back both.
    ASSERT_TRUE(QFile::remove(folderFile(QStringLiteral("Sales.grp"))));
    ASSERT_TRUE(writeWholeFile(folderFile(QStringLiteral("sales.grp")), QStringLiteral("\"New question.tlx\",2\r\n")));
    ASSERT_TRUE(writeWholeFile(folderFile(QStringLiteral("team.grp")), QStringLiteral("\"New question.tlx\",1\r\n")));
    undo.undo();

    EXPECT_EQ(slideCount(), slides);
    EXPECT_EQ(m_app.ActiveWindow().View().Slide().SlideIndex(), 1);
    // Sorting by name puts capitals first, hence "Sales.grp" before "kept.tlx". The q1.tlx is not
    // written by this test; it belongs to the folder and must survive as well.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.tlx"), QStringLiteral("*.grp")}, QDir::Files, QDir::Name),
        (QStringList{QStringLiteral("Sales.grp"), QStringLiteral("kept.tlx"), QStringLiteral("q1.tlx")}));
    EXPECT_EQ(readWholeFile(folderFile(QStringLiteral("Sales.grp"))).text, QStringLiteral("\"old.tlx\",1\r\n"));
}

}  // namespace
