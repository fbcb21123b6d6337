/*
 * Checks the wizard form itself: how it opens, when it counts as ready, how its pages follow each
 * other, and how paste, templates and Start Again fill or clear its boxes. Each test prepares
 * files or shared state first, then calls open(), since the template list, the first page and the
 * default layout are settled on opening. After that it acts through the controls or the click
 * handlers and compares the form with state.VoteDefinition, which the form and the tests both
 * write. A test that changes that state directly has to call Check_Finished itself before it looks
 * at the readiness.
 */
#include "columns/wizard/forms/tests/WizardFixture.h"
#include "formats/TlxFile.h"
#include "testing/ScopedPrompt.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tallix;
using namespace tallix::columns::wizard;
using tallix::columns::wizard::testing::WizardFixture;

namespace {

using Wizard_ = WizardFixture;

// Reads all eleven captions, including row 10 while that row is hidden.
QStringList labels(Wizard &w)
{
    QStringList out;
    for (int i = 0; i < 11; ++i)
        out << w.text(QStringLiteral("lbl_answers"), i);
    return out;
}

// Of the three files just gen_Poll.fpq is listed, without its prefix and extension. The star comes
// from a .tlx file of the same name; its content is not a real style sheet here, so being there is
// enough.
TEST_F(Wizard_, OpensOnTheTemplateListWithItsStyleSheetNote)
{
    for (const char *name : {"gen_Poll.fpq", "Other.FPQ", "noextension"})
        writeTemplate(QLatin1String(name), QStringLiteral("1\r\n0\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n"));
    writeTemplate(QStringLiteral("Poll.tlx"), QStringLiteral("x"));
    Wizard &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("tallix Wizard"));
    auto *list = w.find<QListWidget>(QStringLiteral("lst_templates"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Poll  *"));
    EXPECT_TRUE(w.text(QStringLiteral("lbl_asterisk")).startsWith(QStringLiteral("Those names terminated")));
    EXPECT_TRUE(w.text(QStringLiteral("Label3")).endsWith(QStringLiteral("\r\n If a template has a * then it has an associated tlx file")));
    EXPECT_EQ(w.SSTab_Master()->currentIndex(), 0);
    // Nothing entered yet: red, with both reasons, and the later pages closed.
    EXPECT_FALSE(w.finishedReady());
    EXPECT_EQ(w.find<QPushButton>(QStringLiteral("cmd_finished"))->toolTip(),
        QStringLiteral("Need to create question, Need to create answers"));
    // The colour has its red part in the lowest byte, so 0x0000FF is red, not blue.
    EXPECT_EQ(w.backColour(QStringLiteral("cmd_finished")), 0x0000FF);
    for (int page : {3, 4, 5})
        EXPECT_FALSE(w.SSTab_Master()->isTabEnabled(page));
    EXPECT_EQ(state.VoteDefinition.GraphFontName, QStringLiteral("Arial"));
    EXPECT_EQ(state.VoteDefinition.GraphFontSize, 18);
    EXPECT_EQ(state.VoteDefinition.KeypadDisplay, 0);
}

TEST_F(Wizard_, WithoutTemplatesItOpensOnTheQuestionPage)
{
    // A missing folder, then an empty one (whatever an earlier test of this run left there).
    QDir(templates).removeRecursively();
    // Round 0 runs with no folder and round 1 with an empty one; both must skip the template page
    // and leave out the note about the star.
    for (int round = 0; round < 2; ++round) {
        if (round == 1)
            QDir().mkpath(templates);
        Wizard &w = open();
        EXPECT_EQ(w.SSTab_Master()->currentIndex(), 1) << round;
        EXPECT_TRUE(w.text(QStringLiteral("lbl_asterisk")).isEmpty());
    }
}

TEST_F(Wizard_, TheDefaultLayoutFileGivesLayoutOneOrTwo)
{
    const QString file = state.InstallFolder + QStringLiteral("ssheett");
    // Layouts 1 and 2 are the valid ones: 2 is taken as it is, while 0, 7 and text that is no
    // number fall back to 1.
    for (const auto &[content, layout] : {std::pair{QStringLiteral("2\r\n"), 2}, std::pair{QStringLiteral("0\r\n"), 1},
             std::pair{QStringLiteral("7\r\n"), 1}, std::pair{QStringLiteral("junk"), 1}}) {
        ASSERT_TRUE(writeWholeFile(file, content));
        Wizard &w = open();
        EXPECT_EQ(state.VoteDefinition.LayoutTemplate, layout) << content.toStdString();
        EXPECT_EQ(w.defaultSlideLayout(), layout);
        // Start Again goes back to it.
        state.VoteDefinition.LayoutTemplate = 0;
        // The layout was set to 0 just before, so a right value here can come from nowhere but the
        // clearing.
        w.Cmd_Clear_Click();
        EXPECT_EQ(state.VoteDefinition.LayoutTemplate, layout);
    }
}

// Box 1 stays empty on purpose, to keep the two measures apart: two answers are entered, and the
// last one stands at index 2.
TEST_F(Wizard_, ReadinessFollowsQuestionAndAnswers)
{
    Wizard &w = open();
    auto *button = w.find<QPushButton>(QStringLiteral("cmd_finished"));
    enterAnswer(0, QStringLiteral("Yes"));
    enterAnswer(2, QStringLiteral("No"));
    EXPECT_EQ(w.enteredAnswerCount(), 2);
    EXPECT_EQ(w.lastAnswerIndex(), 2);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Need to create question"));
    for (int page : {3, 4, 5})
        EXPECT_TRUE(w.SSTab_Master()->isTabEnabled(page));

    // The placeholder is recognised in capitals and with other words after it, so such a text does
    // not count as a question.
    questionBox()->setPlainText(QStringLiteral("CLICK TO ENTER your question"));
    w.Check_Finished();
    EXPECT_FALSE(w.finishedReady());
    enterQuestion(QStringLiteral("Which?"));
    EXPECT_TRUE(w.finishedReady());
    EXPECT_TRUE(button->toolTip().isEmpty());
    EXPECT_EQ(button->text(), QStringLiteral("&Save && Go"));
    EXPECT_EQ(w.backColour(QStringLiteral("cmd_finished")), 0x00FF00);
    // The readiness check stores the number of filled boxes, 2 for boxes 0 and 2. The save counts
    // up to the last filled box instead, so a gap raises the number there.
    EXPECT_EQ(state.VoteDefinition.AnswerCount, 2);

    // Typing while green does not recheck; leaving the box does.
    questionBox()->clear();
    EXPECT_TRUE(w.finishedReady());
    // The event is sent straight to the box, so the test does not depend on the window really
    // having the focus.
    QEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(questionBox(), &focusOut);
    EXPECT_FALSE(w.finishedReady());
    EXPECT_EQ(button->text(), QStringLiteral("Not Ready - click for more information"));

    // A text vote also needs its display: only the graphing page opens for it.
    enterQuestion(QStringLiteral("Which?"));
    // The type is changed behind the form's back, so readiness is stale until Check_Finished runs
    // again.
    state.VoteDefinition.VoteType = 6;
    w.Check_Finished();
    EXPECT_EQ(button->toolTip(), QStringLiteral("Need to set display"));
    EXPECT_TRUE(w.SSTab_Master()->isTabEnabled(4));
}

TEST_F(Wizard_, TheQuestionPlaceholderClearsOnTheFirstClick)
{
    Wizard &w = open();
    w.SSTab_Master()->setCurrentIndex(1);
    EXPECT_TRUE(questionBox()->toPlainText().startsWith(QStringLiteral("Click to enter text here")));
    // A text edit receives its mouse events through its viewport, so the click goes there and not
    // to the box itself.
    QTest::mouseClick(questionBox()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(questionBox()->toPlainText().isEmpty());
    EXPECT_TRUE(w.isEnabled(QStringLiteral("chkRatingScale")));
    // Once the box holds real text, a further click must not wipe it.
    questionBox()->setPlainText(QStringLiteral("Typed"));
    QTest::mouseClick(questionBox()->viewport(), Qt::LeftButton);
    EXPECT_EQ(questionBox()->toPlainText(), QStringLiteral("Typed"));
}

// A question and two answers come first because pages 3 to 5 stay closed without them. Next and
// Previous then move through the sub-pages of Answers and Graphing before they change the main
// page.
TEST_F(Wizard_, NextAndPreviousWalkThePages)
{
    Wizard &w = open();
    enterAnswer(0, QStringLiteral("Yes"));
    enterAnswer(1, QStringLiteral("No"));
    enterQuestion(QStringLiteral("Which?"));
    QTabWidget *master = w.SSTab_Master();
    auto *graphing = w.find<QTabWidget>(QStringLiteral("SSTab_graphing"));
    master->setCurrentIndex(0);
    EXPECT_FALSE(w.isEnabled(QStringLiteral("cmd_previous")));
    // Start Again is off on the template page, as Previous is, since there is no page before it.
    EXPECT_FALSE(w.isEnabled(QStringLiteral("Cmd_Clear")));
    w.cmd_next_Click();
    EXPECT_EQ(master->currentIndex(), 1);
    EXPECT_TRUE(w.isEnabled(QStringLiteral("cmd_previous")));
    w.cmd_next_Click();
    EXPECT_EQ(master->currentIndex(), 2);
    EXPECT_EQ(w.SSTab_Answers()->currentIndex(), 0);
    // The answers' sub-pages first.
    for (int sub : {1, 2, 3}) {
        w.cmd_next_Click();
        EXPECT_EQ(master->currentIndex(), 2);
        EXPECT_EQ(w.SSTab_Answers()->currentIndex(), sub);
    }
    w.cmd_next_Click();
    EXPECT_EQ(master->currentIndex(), 3);
    // "Previous" from Voting opens Answers on its last sub-page.
    w.cmd_previous_Click();
    EXPECT_EQ(master->currentIndex(), 2);
    EXPECT_EQ(w.SSTab_Answers()->currentIndex(), 3);
    master->setCurrentIndex(4);
    EXPECT_EQ(graphing->currentIndex(), 0);
    // The two directions differ here: Next goes from sub-page 0 straight to 2, while Previous from
    // 2 stops at 1.
    w.cmd_next_Click();
    EXPECT_EQ(graphing->currentIndex(), 2);
    w.cmd_previous_Click();
    EXPECT_EQ(graphing->currentIndex(), 1);
    // Put back on the last sub-page, from where Next leaves Graphing for page 5.
    graphing->setCurrentIndex(2);
    w.cmd_next_Click();
    EXPECT_EQ(master->currentIndex(), 5);
    EXPECT_FALSE(w.isEnabled(QStringLiteral("cmd_next")));
    w.cmd_previous_Click();
    EXPECT_EQ(master->currentIndex(), 4);
    // Going back from the layout opens Graphing on its last sub-page, as going back from Voting
    // does with Answers.
    EXPECT_EQ(graphing->currentIndex(), 2);

    // A text vote passes over the quiz and group sub-pages, and over the layout.
    state.VoteDefinition.VoteType = 6;
    // From sub-page 2 a text vote goes back to 0, where the vote before it stopped at 1.
    w.cmd_previous_Click();
    EXPECT_EQ(graphing->currentIndex(), 0);
    master->setCurrentIndex(2);
    // With quiz and groups passed over, Next goes from 0 to 3 and Previous from 3 to 0.
    w.cmd_next_Click();
    EXPECT_EQ(w.SSTab_Answers()->currentIndex(), 3);
    w.cmd_previous_Click();
    EXPECT_EQ(w.SSTab_Answers()->currentIndex(), 0);
}

TEST_F(Wizard_, NumberingAndKeypadDisplay)
{
    Wizard &w = open();
    // The last two captions are both 10: row 9 is the tenth answer when counting from 1, and row
    // 10, which then has no key of its own, keeps its caption while hidden.
    const QStringList oneToTen{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
        QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
        QStringLiteral("10"), QStringLiteral("10")};
    EXPECT_EQ(labels(w), oneToTen);
    EXPECT_FALSE(w.isShown(QStringLiteral("txt_answer"), 10));

    // Counting from 0, each caption equals its row number, so row 10 gets its own key and its box
    // appears.
    w.setChecked(QStringLiteral("startFromOptionButton"), 0, true);
    EXPECT_EQ(labels(w).first(), QStringLiteral("0"));
    EXPECT_EQ(labels(w).at(9), QStringLiteral("9"));
    EXPECT_EQ(labels(w).at(10), QStringLiteral("10"));
    EXPECT_TRUE(w.isShown(QStringLiteral("txt_answer"), 10));
    EXPECT_EQ(state.VoteDefinition.StartFrom, 0);
    // Gives the box some text, so that the next step can show it being emptied as well as hidden.
    answerBox(10)->setText(QStringLiteral("Eleventh"));

    // Alpha: start-from 1 (box 10 hidden and emptied), letters, no start-from choice.
    w.setChecked(QStringLiteral("optOrbitkey"), 1, true);
    EXPECT_EQ(state.VoteDefinition.KeypadDisplay, 1);
    EXPECT_EQ(state.VoteDefinition.StartFrom, 1);
    EXPECT_TRUE(answerBox(10)->text().isEmpty());
    EXPECT_FALSE(w.isShown(QStringLiteral("txt_answer"), 10));
    // Row 10 is left out of the comparison because it is hidden again in this display.
    EXPECT_EQ(labels(w).mid(0, 10).join(QString()), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_FALSE(w.isEnabled(QStringLiteral("frm_start")));
    EXPECT_FALSE(w.isEnabled(QStringLiteral("startFromOptionButton"), 0));
    // Confirmation only, then back to the display chosen.
    w.setChecked(QStringLiteral("chk_HideResponse"), -1, true);
    // The tick lays value 2 over the chosen display without forgetting it, so unticking brings
    // back 1 and not 0.
    EXPECT_EQ(state.VoteDefinition.KeypadDisplay, 2);
    w.setChecked(QStringLiteral("chk_HideResponse"), -1, false);
    EXPECT_EQ(state.VoteDefinition.KeypadDisplay, 1);

    w.setChecked(QStringLiteral("optOrbitkey"), 0, true);
    EXPECT_EQ(labels(w), oneToTen);
    EXPECT_TRUE(w.isEnabled(QStringLiteral("startFromOptionButton"), 0));

    // Abstain takes key 0: start-from 1, fixed while ticked.
    w.setChecked(QStringLiteral("startFromOptionButton"), 0, true);
    w.setChecked(QStringLiteral("chk_Abstain"), -1, true);
    EXPECT_TRUE(state.VoteDefinition.AbstainAllowed);
    EXPECT_EQ(state.VoteDefinition.StartFrom, 1);
    EXPECT_FALSE(w.isEnabled(QStringLiteral("startFromOptionButton"), 0));
    w.setChecked(QStringLiteral("chk_Abstain"), -1, false);
    EXPECT_TRUE(w.isEnabled(QStringLiteral("startFromOptionButton"), 0));
}

TEST_F(Wizard_, CtrlEnterAddsALineBreakInsideTheAnswer)
{
    Wizard &w = open();
    w.show();
    QLineEdit *box = answerBox(0);
    box->setText(QStringLiteral("Two"));
    // The cursor is put after the first letter to show that the break goes to the end of the text,
    // not to the cursor.
    box->setCursorPosition(1);
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
    // Character 11 is the vertical tab, which PowerPoint uses for a line break inside a paragraph.
    EXPECT_EQ(box->text(), QStringLiteral("Two") + QChar(11));
    // With Shift held as well the keys add nothing, so the text still has its single break.
    QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box->text(), QStringLiteral("Two") + QChar(11));
}

TEST_F(Wizard_, PasteFillsQuestionAndAnswers)
{
    Wizard &w = open();
    questionBox()->setPlainText(QStringLiteral("Kept"));
    // Two lines with no blank line between them are both answers, so the question already typed
    // stays.
    clipboard = QStringLiteral("A\r\nB");
    w.cmd_paste_Click();
    EXPECT_EQ(questionBox()->toPlainText(), QStringLiteral("Kept"));
    EXPECT_EQ(answerBox(0)->text(), QStringLiteral("A"));
    EXPECT_EQ(answerBox(1)->text(), QStringLiteral("B"));
    EXPECT_EQ(w.SSTab_Master()->currentIndex(), 2);

    // Here a blank line follows the first one, which makes Q the question. Thirteen answers come
    // after it, two more than there are boxes, so a11 and a12 are dropped; the spaces around each
    // one go too.
    QString many = QStringLiteral("Q\r\n\r\n");
    for (int i = 0; i < 13; ++i)
        many += QStringLiteral(" a%1 \r\n").arg(i);
    clipboard = many;
    w.cmd_paste_Click();
    EXPECT_EQ(questionBox()->toPlainText(), QStringLiteral("Q"));
    EXPECT_EQ(answerBox(0)->text(), QStringLiteral("a0"));
    // Box 10 takes its line while hidden.
    EXPECT_EQ(answerBox(10)->text(), QStringLiteral("a10"));
    EXPECT_EQ(w.answerTexts().at(10), QStringLiteral("a10"));
    EXPECT_EQ(w.enteredAnswerCount(), 11);

    clipboard.clear();
    // An empty clipboard must leave the earlier answers in place.
    w.cmd_paste_Click();
    EXPECT_EQ(answerBox(0)->text(), QStringLiteral("a0"));
}

TEST_F(Wizard_, ATemplateFillsQuestionAnswersAndItsStyleSheetsOptions)
{
    // The template holds the start number 0, three answers, the title's format, a second format
    // and the question, in that order. The question carries a vertical tab as its line break.
    writeTemplate(QStringLiteral("gen_Lunch.fpq"),
        QStringLiteral("0\r\n3\r\na) Soup\r\n2. Salad\r\n1984\r\nTahoma,32,0.1,0.05,7,4,2\r\n0,0,0,0,0,0,0\r\n"
                       "What")
            + QChar(11) + QStringLiteral("for lunch?\r\n2\r\n"));
    formats::VoteDefinition sheet;
    sheet.VoteType = 3;
    sheet.AnswerCount = 3;
    sheet.KeypadDisplay = 0;
    sheet.CorrectAnswers = QStringLiteral("2");
    // Template and style sheet belong together by name: gen_Lunch.fpq and Lunch.tlx.
    ASSERT_TRUE(formats::WriteVoteDefinition(templates + QStringLiteral("Lunch.tlx"), sheet));
    Wizard &w = open();
    ASSERT_EQ(w.find<QListWidget>(QStringLiteral("lst_templates"))->item(0)->text(), QStringLiteral("Lunch  *"));
    // The click receives the text as listed, so the star has to be taken off before the files are
    // looked up.
    w.lst_templates_Click(QStringLiteral("Lunch  *"));
    // The label of the answer's own position goes with its bracket or full stop, but the space
    // after it stays. 1984 begins with a 1 that is no label for the third answer, and is kept
    // whole.
    EXPECT_EQ(answerBox(0)->text(), QStringLiteral(" Soup"));
    EXPECT_EQ(answerBox(1)->text(), QStringLiteral(" Salad"));
    EXPECT_EQ(answerBox(2)->text(), QStringLiteral("1984"));
    // The vertical tab of the file becomes a normal line break in the box.
    EXPECT_EQ(questionBox()->toPlainText(), QStringLiteral("What\nfor lunch?"));
    EXPECT_TRUE(w.isChecked(QStringLiteral("startFromOptionButton"), 0));
    EXPECT_EQ(w.startFromChoice(), 0);
    // The sheet's correct answer 2 ticks row 1, as rows count from 0.
    EXPECT_TRUE(w.isChecked(QStringLiteral("chk_CorrectAnswers"), 1));
    EXPECT_EQ(w.titleFormat().FontName, QStringLiteral("Tahoma"));
    // The margin comes from the sixth value of the title's format line.
    EXPECT_EQ(w.titleFormat().MarginTop, 4);
    EXPECT_EQ(w.appliedStyleSheet(), templates + QStringLiteral("Lunch.tlx"));
    EXPECT_EQ(w.SSTab_Master()->currentIndex(), 1);
    EXPECT_TRUE(w.isEnabled());
    // The style sheet's options came with it.
    EXPECT_EQ(state.VoteDefinition.VoteType, 3);
    EXPECT_EQ(state.VoteDefinition.CorrectAnswers, QStringLiteral("2"));
}

// A template's style sheet with a sound: the path shows, and the player offers it.
TEST_F(Wizard_, AStyleSheetsSoundIsOfferedInThePlayer)
{
    writeTemplate(QStringLiteral("gen_Jingle.fpq"),
        QStringLiteral("1\r\n2\r\nYes\r\nNo\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nReady?\r\n"));
    const QString sound = presentationFile(QStringLiteral("jingle.wav"));
    // The content is no playable sound; the test looks just at the path and at whether the player
    // shows.
    ASSERT_TRUE(writeWholeFile(sound, QStringLiteral("RIFF")));
    formats::VoteDefinition sheet;
    sheet.VoteType = 3;
    sheet.AnswerCount = 2;
    sheet.SoundFile = sound;
    ASSERT_TRUE(formats::WriteVoteDefinition(templates + QStringLiteral("Jingle.tlx"), sheet));
    Wizard &w = open();
    EXPECT_FALSE(w.isShown(QStringLiteral("WMP")));
    w.lst_templates_Click(QStringLiteral("Jingle  *"));
    EXPECT_EQ(state.VoteDefinition.SoundFile, sound);
    EXPECT_EQ(w.text(QStringLiteral("txt_sound")), sound);
    EXPECT_TRUE(w.isShown(QStringLiteral("WMP")));
    EXPECT_TRUE(w.isEnabled(QStringLiteral("WMP")));
}

// Three kinds of trouble: Short announces three answers and ends after two, Many announces more
// than the eleven a template may hold, and Gone has no file at all. Plain is the contrast, since
// it ends early but loads without a message.
TEST_F(Wizard_, DamagedTemplatesAreReported)
{
    // These names have no gen_ prefix, so they are not in the list, but the click handler finds
    // them all the same.
    writeTemplate(QStringLiteral("Short.fpq"), QStringLiteral("1\r\n3\r\nOne\r\nTwo\r\n"));
    writeTemplate(QStringLiteral("Many.fpq"), QStringLiteral("1\r\n12\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n"));
    writeTemplate(QStringLiteral("Plain.fpq"), QStringLiteral("1\r\n1\r\nOnly\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n"));
    Wizard &w = open();
    // Replies are queued one at a time, each before the click that needs it, and each names the
    // message it expects.
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Template is corrupt, unable to load"));
    w.lst_templates_Click(QStringLiteral("Short"));
    // What was read stays.
    EXPECT_EQ(answerBox(0)->text(), QStringLiteral("One"));
    EXPECT_EQ(answerBox(1)->text(), QStringLiteral("Two"));

    // A clear message naming the file, never the reader's internal texts.
    prompt.answerMsgBox(MsgResult::Ok,
        QStringLiteral("The question template %1 is damaged (line 2): it names 12 answers; a template holds at "
                       "most 11.")
            .arg(QDir::toNativeSeparators(templates + QStringLiteral("Many.fpq"))));
    w.lst_templates_Click(QStringLiteral("Many"));
    // Start Again pressed: everything cleared.
    EXPECT_TRUE(answerBox(0)->text().isEmpty());
    EXPECT_EQ(w.SSTab_Master()->currentIndex(), 0);

    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The question template Gone cannot be found."));
    w.lst_templates_Click(QStringLiteral("Gone"));

    // Stopping after the formats leaves the placeholder question.
    w.lst_templates_Click(QStringLiteral("Plain"));
    EXPECT_EQ(questionBox()->toPlainText(), QStringLiteral("Click to enter text here"));
    EXPECT_EQ(answerBox(0)->text(), QStringLiteral("Only"));
    // The form must accept input again after a run of failed loads.
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(Wizard_, AnswerSubPagesShowTheirRows)
{
    // Two group files are already there, so both Yes and Yes1 are taken names.
    ASSERT_TRUE(writeWholeFile(presentationFile(QStringLiteral("Yes.grp")), QStringLiteral("x")));
    ASSERT_TRUE(writeWholeFile(presentationFile(QStringLiteral("Yes1.grp")), QStringLiteral("x")));
    Wizard &w = open();
    w.SSTab_Master()->setCurrentIndex(2);
    // No answers: back to the answers, the warning only for the quiz settings.
    w.SSTab_Answers()->setCurrentIndex(1);
    EXPECT_EQ(w.SSTab_Answers()->currentIndex(), 0);
    EXPECT_TRUE(w.isShown(QStringLiteral("lbl_WarnNoAnswers")));
    // Hidden by hand, so that the next check shows whether the group sub-page brings the warning
    // up itself.
    w.setVisible(QStringLiteral("lbl_WarnNoAnswers"), -1, false);
    w.SSTab_Answers()->setCurrentIndex(2);
    EXPECT_EQ(w.SSTab_Answers()->currentIndex(), 0);
    EXPECT_FALSE(w.isShown(QStringLiteral("lbl_WarnNoAnswers")));

    enterAnswer(0, QStringLiteral("Yes"));
    enterAnswer(1, QStringLiteral("A rather long answer that will not fit the box beside its tick at all"));
    w.SSTab_Answers()->setCurrentIndex(1);
    EXPECT_EQ(w.SSTab_Answers()->currentIndex(), 1);
    EXPECT_EQ(w.text(QStringLiteral("lbl_correctanswers"), 1), QStringLiteral("2"));
    // The caption is a shortened copy: it must begin the answer, fit the width of its tick box and
    // not be empty. The exact length depends on the font, so it is not fixed here.
    const QString cut = w.text(QStringLiteral("chk_CorrectAnswers"), 1);
    EXPECT_FALSE(cut.isEmpty());
    EXPECT_TRUE(answerBox(1)->text().startsWith(cut));
    EXPECT_LE(QFontMetrics(w.font()).horizontalAdvance(cut), w.find<QWidget>(QStringLiteral("chk_CorrectAnswers"), 1)->width());
    EXPECT_TRUE(w.isShown(QStringLiteral("chk_CorrectAnswers"), 1));
    EXPECT_FALSE(w.isShown(QStringLiteral("chk_CorrectAnswers"), 2));

    w.SSTab_Answers()->setCurrentIndex(2);
    // The number is added to the name last tried, not to the first one: Yes is taken, then Yes1,
    // and adding 2 to that gives Yes12.
    EXPECT_EQ(w.text(QStringLiteral("txt_group"), 0), QStringLiteral("Yes12"));
    EXPECT_EQ(w.groupFileNames().at(0), QStringLiteral("Yes12"));
    EXPECT_EQ(w.text(QStringLiteral("lbl_groups"), 0), QStringLiteral("1"));
    // Rows without an answer stay hidden.
    EXPECT_FALSE(w.isShown(QStringLiteral("txt_group"), 2));
}

TEST_F(Wizard_, SavingTheQuestionAsATemplate)
{
    Wizard &w = open();
    enterQuestion(QStringLiteral("Which?"));
    enterAnswer(0, QStringLiteral("Yes"));
    enterAnswer(1, QStringLiteral("No"));
    enterAnswer(3, QStringLiteral("Maybe"));
    tallix::testing::ScopedPrompt prompt;
    // Characters that cannot stand in a file name are removed, not replaced, so a/b:c becomes abc.
    prompt.answerInput(QStringLiteral("a/b:c"), QStringLiteral("Please enter a name for this question"));
    w.cmd_saveastemplate_Click();
    // The unused box 2 is written as an empty line and counted, giving four answers. Without that
    // line Maybe would come back in box 2 instead of 3.
    EXPECT_EQ(readWholeFile(templates + QStringLiteral("abc.fpq")).text,
        QStringLiteral("1\r\n4\r\nYes\r\nNo\r\n\r\nMaybe\r\n0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\nWhich?\r\n"));
    // Nothing is left of this name once its characters are removed, so the message about a blank
    // name follows the input at once; both replies have to be queued.
    prompt.answerInput(QStringLiteral("?,")).answerMsgBox(MsgResult::Ok, QStringLiteral("Filename blank, file not saved."));
    w.cmd_saveastemplate_Click();
    EXPECT_EQ(prompt.asked().last().title, QStringLiteral("tallix"));
}

// Each setting is first moved away from its default, so that finding the default again proves the
// clearing.
TEST_F(Wizard_, StartAgainClearsTheQuestion)
{
    Wizard &w = open();
    enterQuestion(QStringLiteral("Which?"));
    enterAnswer(0, QStringLiteral("Yes"));
    w.setChecked(QStringLiteral("chk_CorrectAnswers"), 0, true);
    w.setChecked(QStringLiteral("startFromOptionButton"), 0, true);
    w.setChecked(QStringLiteral("optOrbitkey"), 1, true);
    w.SSTab_Master()->setCurrentIndex(2);
    w.Cmd_Clear_Click();
    EXPECT_TRUE(answerBox(0)->text().isEmpty());
    // The form's list of answer texts is checked as well as the box, because the two could differ.
    EXPECT_TRUE(w.answerTexts().at(0).isEmpty());
    EXPECT_FALSE(w.isChecked(QStringLiteral("chk_CorrectAnswers"), 0));
    EXPECT_EQ(questionBox()->toPlainText(), QStringLiteral("Click to enter text here"));
    EXPECT_TRUE(w.isChecked(QStringLiteral("startFromOptionButton"), 1));
    EXPECT_TRUE(w.isChecked(QStringLiteral("optOrbitkey"), 0));
    EXPECT_EQ(state.VoteDefinition.KeypadDisplay, 0);
    EXPECT_EQ(w.SSTab_Master()->currentIndex(), 0);
    EXPECT_FALSE(w.finishedReady());
}

// The launch option decides which command the controller gets, and import mode sends none, so
// three closings give two commands.
TEST_F(Wizard_, ClosingTellsTheControllerAndEnds)
{
    Wizard &w = open();
    w.close();
    EXPECT_EQ(commands, QStringList{QStringLiteral("ENDWIZARD")});
    EXPECT_EQ(ends, 1);

    state.LaunchOption = QStringLiteral("CONVERTSLIDE");
    open().close();
    EXPECT_EQ(commands.last(), QStringLiteral("ENDCONVERT"));

    // The option is emptied so that import mode alone decides the outcome.
    state.LaunchOption.clear();
    state.ImportMode = true;
    open().close();
    EXPECT_EQ(commands.size(), 2);
    EXPECT_EQ(ends, 2);
}

}  // namespace
