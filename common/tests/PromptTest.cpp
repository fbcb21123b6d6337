/*
 * Checks the helpers that take a message style or file filter apart, and the prompts that answer
 * questions: unattended, scripted, text-only and real widget dialogs. A test reaches a prompt
 * either through tallix::prompt() and tallix::chooserPrompt(), which look up the process prompt at
 * the time of the call, or by calling an object it owns. The process prompt is shared state, so a
 * test that replaces it must put it back. The widget tests arrange an answer first and then ask,
 * because the question blocks until its dialog is closed.
 */
#include "common/forms/ScriptedPrompt.h"
#include "common/tests/WhenShown.h"
#include "testing/QtPrint.h"
#include "testing/ScopedPrompt.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using tallix::Msg;
using tallix::MsgResult;

namespace {

// One style with the buttons, icon and default button it must give. The test compares whole lists,
// so the order of the buttons counts too.
struct StyleCase
{
    const char *name;
    Msg style;
    std::vector<MsgResult> buttons;
    tallix::MsgIcon icon;
    MsgResult byDefault;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StyleCase; without it a failure would show the struct as raw bytes.
void PrintTo(const StyleCase &c, std::ostream *os)
{
    *os << c.name;
}

class MsgStyleTest : public ::testing::TestWithParam<StyleCase>
{
};

TEST_P(MsgStyleTest, GivesButtonsIconAndDefault)
{
    const StyleCase &c = GetParam();
    EXPECT_EQ(tallix::msgButtons(c.style), QList<MsgResult>(c.buttons.begin(), c.buttons.end()));
    EXPECT_EQ(tallix::msgIcon(c.style), c.icon);
    EXPECT_EQ(tallix::msgDefault(c.style), c.byDefault);
}

using B = MsgResult;
using I = tallix::MsgIcon;
// A style without a DefaultButton flag takes its first button, so AbortRetryIgnore gives Abort.
// DefaultButton3 picks Cancel out of Yes, No, Cancel, but OkOnly has no third button and falls
// back to Ok.
const StyleCase kStyles[] = {
    {"OkOnly", Msg::OkOnly, {B::Ok}, I::None, B::Ok},
    {"OkCancel", Msg::OkCancel | Msg::Information, {B::Ok, B::Cancel}, I::Information, B::Ok},
    {"AbortRetryIgnore", Msg::AbortRetryIgnore, {B::Abort, B::Retry, B::Ignore}, I::None, B::Abort},
    {"YesNoCancel3", Msg::YesNoCancel | Msg::DefaultButton3, {B::Yes, B::No, B::Cancel}, I::None, B::Cancel},
    {"YesNo", Msg::YesNo | Msg::Question, {B::Yes, B::No}, I::Question, B::Yes},
    {"YesNo2", Msg::YesNo | Msg::Exclamation | Msg::DefaultButton2, {B::Yes, B::No}, I::Exclamation, B::No},
    {"RetryCancel", Msg::RetryCancel | Msg::Critical, {B::Retry, B::Cancel}, I::Critical, B::Retry},
    {"OkOnlyButton3", Msg::OkOnly | Msg::DefaultButton3, {B::Ok}, I::None, B::Ok},
};

// The name becomes part of the test's name, so it must be unique in the table and a plain
// identifier.
INSTANTIATE_TEST_SUITE_P(Cases, MsgStyleTest, ::testing::ValuesIn(kStyles),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Prompt, FileFiltersBecomeQtFilters)
{
    // The input alternates descriptions and patterns between bars. A description that already
    // shows its pattern does not get it twice, and *.* turns into a bare star, which also matches
    // names without a dot.
    EXPECT_EQ(tallix::qtFileFilter("Vote files (*.tlx)|*.tlx|All files (*.*)|*.*"),
        QStringLiteral("Vote files (*.tlx);;All files (*)"));
    // A description without a pattern gets it added in brackets, with blanks for the semicolons,
    // since Qt separates the patterns of one filter by blanks.
    EXPECT_EQ(tallix::qtFileFilter("Pictures|*.jpg;*.bmp"), QStringLiteral("Pictures (*.jpg *.bmp)"));
    EXPECT_EQ(tallix::qtFileFilter(""), QString());
}

TEST(Prompt, OffscreenRunsAnswerWithDefaultsWithoutBlocking)
{
    // The test main runs on the offscreen platform and sets no prompt.
    tallix::Prompt &p = tallix::prompt();
    // A cast of the pointer gives null for another type, where a cast of the reference would
    // throw.
    EXPECT_NE(dynamic_cast<tallix::UnattendedPrompt *>(&p), nullptr);
    // The second of Yes and No is No, so an unattended run declines here.
    EXPECT_EQ(p.msgBox("Overwrite?", Msg::YesNo | Msg::DefaultButton2, "tallix"), MsgResult::No);
    // A text question is answered with the proposed text; the choosers below count as cancelled
    // instead.
    EXPECT_EQ(p.inputBox("Name", "tallix", "untitled"), std::optional<QString>("untitled"));
    EXPECT_EQ(p.openFileName({}), std::nullopt);
    EXPECT_EQ(p.saveFileName({}), std::nullopt);
    // The starting colour is not taken as the answer: the caller gets no value, just as after
    // Cancel.
    EXPECT_EQ(tallix::chooserPrompt().colour(Qt::red), std::nullopt);
    EXPECT_EQ(tallix::chooserPrompt().font(QFont()), std::nullopt);
    EXPECT_EQ(p.folder("Pick"), std::nullopt);
    EXPECT_EQ(p.printDialog({}), std::nullopt);
}

TEST(Prompt, ScriptAnswersInOrderAndRecordsQuestions)
{
    tallix::testing::ScopedPrompt script;
    // The second argument is a wildcard pattern for the question's text. Answers are used up in
    // the order they are queued here, so the questions below must come in the same order.
    script.answerMsgBox(MsgResult::No, "Do you want to save*")
        .answerInput(QStringLiteral("Team A"), "*team name*")
        .answerSaveFile(QStringLiteral("/tmp/x.rsh"))
        .answerColour(QColor(Qt::blue))
        .answerFont(std::nullopt)
        .answerFolder(QStringLiteral("/tmp"));
    tallix::Prompt &p = tallix::prompt();
    // While the script is in scope it is the process prompt itself, so code that calls
    // tallix::prompt() gets its answers.
    EXPECT_EQ(&p, &script);

    EXPECT_EQ(
        p.msgBox("Do you want to save the live data changes?", Msg::YesNo | Msg::Question, "tallix matrix"),
        MsgResult::No);
    EXPECT_EQ(p.inputBox("Enter the team name", "team", "Team 1"), std::optional<QString>("Team A"));
    tallix::FileDialogOptions save;
    save.title = "Save As";
    save.fileName = "IW-1.rsh";
    EXPECT_EQ(p.saveFileName(save), std::optional<QString>("/tmp/x.rsh"));
    EXPECT_EQ(tallix::chooserPrompt().colour(Qt::red), std::optional<QColor>(QColor(Qt::blue)));
    EXPECT_EQ(tallix::chooserPrompt().font(QFont()), std::nullopt);
    EXPECT_EQ(p.folder("Results folder"), std::optional<QString>("/tmp"));

    // An ASSERT, because the indexed reads below need all six entries.
    ASSERT_EQ(script.asked().size(), 6);
    EXPECT_EQ(script.asked()[0].title, QStringLiteral("tallix matrix"));
    EXPECT_EQ(script.asked()[0].answer, QStringLiteral("No"));
    // A file question has no message text, so its title is recorded as the text.
    EXPECT_EQ(script.asked()[2].text, QStringLiteral("Save As"));
    // Entry 4 is the font question; its empty answer is recorded as Cancel.
    EXPECT_EQ(script.asked()[4].answer, QStringLiteral("Cancel"));
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST(Prompt, UnexpectedQuestionsGetDefaultsAndAreReported)
{
    // This script is called directly and not installed, so the process prompt plays no part here.
    tallix::ScriptedPrompt script;
    QStringList reported;
    script.setUnexpectedHandler([&](const QString &why) { reported << why; });
    script.answerMsgBox(MsgResult::Yes, "Delete*");

    // Wrong text: default answer, the scripted answer stays queued.
    EXPECT_EQ(script.msgBox("Save changes?", Msg::YesNoCancel | Msg::DefaultButton3), MsgResult::Cancel);
    // Wrong kind.
    EXPECT_EQ(script.inputBox("Name", {}, "x"), std::optional<QString>("x"));
    // The Yes that was passed over twice is used now. Yes is also the default of this style, so
    // the answer alone proves little; the scripted flag checked below does.
    EXPECT_EQ(script.msgBox("Delete the item?", Msg::YesNo), MsgResult::Yes);
    // Empty queue.
    tallix::FileDialogOptions open;
    open.title = "Open";
    EXPECT_EQ(script.openFileName(open), std::nullopt);

    // Questions 0, 1 and 3 were unexpected; question 2 had its scripted answer.
    EXPECT_EQ(script.unexpected().size(), 3);
    EXPECT_EQ(reported, script.unexpected());
    // The report names both the question that came and the pattern that was awaited, so a failing
    // script can be understood from its message.
    EXPECT_TRUE(script.unexpected()[0].contains("Save changes?"));
    EXPECT_TRUE(script.unexpected()[0].contains("Delete*"));
    EXPECT_FALSE(script.asked()[0].scripted);
    EXPECT_TRUE(script.asked()[2].scripted);
    EXPECT_EQ(script.pendingAnswers(), 0);
}


// A process prompt that asks only the text questions (a program's own, as the import's held
// messages are) keeps answering them; the colour and font questions are cancelled beside it.
TEST(Prompt, ChooserQuestionsBesideATextOnlyPromptAreCancelled)
{
    // Overrides the message box alone and inherits the other answers. The counter shows whether a
    // question really arrived here.
    class TextOnly : public tallix::UnattendedPrompt
    {
    public:
        MsgResult msgBox(const QString &, Msg, const QString &) override
        {
            ++asked;
            return MsgResult::Retry;
        }
        int asked = 0;
    } textOnly;
    tallix::setPrompt(&textOnly);
    // The process prompt now points to a local object. The guard is declared after that object, so
    // it runs before the object is destroyed, and it also runs when the test leaves early.
    const auto restore = qScopeGuard([] { tallix::setPrompt(nullptr); });

    tallix::ChooserPrompt &choosers = tallix::chooserPrompt();
    EXPECT_EQ(choosers.colour(Qt::red, "Colour"), std::nullopt);
    EXPECT_EQ(choosers.font(QFont(), "Font"), std::nullopt);
    EXPECT_EQ(choosers.fontDialog({QFont(), Qt::red}, "Font"), std::nullopt);
    // Retry is the default of this style too, so it is the count on the next line that proves the
    // question was passed on to textOnly.
    EXPECT_EQ(choosers.msgBox("Try again?", Msg::RetryCancel), MsgResult::Retry);
    EXPECT_EQ(textOnly.asked, 1);

    // A prompt that asks them answers them itself.
    tallix::testing::ScopedPrompt script;
    script.answerColour(QColor(Qt::green));
    // A fresh lookup is needed, as the reference above was taken for the earlier prompt. Equal
    // addresses show that the script is used directly, with nothing in between.
    EXPECT_EQ(&tallix::chooserPrompt(), &script);
    EXPECT_EQ(tallix::chooserPrompt().colour(Qt::red), std::optional<QColor>(QColor(Qt::green)));
}
// The widget prompt shows real dialogs; a timer answers them as a user would.
class WidgetPromptTest : public ::testing::Test
{
protected:
    // Answers the dialog once it is up: a busy machine may take a while to build it.
    template<typename Fn> void whenShown(Fn answer) { tallix::testing::whenModalShown(answer); }
    // GoogleTest builds a new fixture for each test, so no test sees a prompt that another has
    // used.
    tallix::WidgetPrompt m_prompt;
};

TEST_F(WidgetPromptTest, EnterPressesTheDefaultButton)
{
    // The key goes to the box and not to a button, so the box itself must pick the default. No is
    // the second button, which shows that DefaultButton2 reached the dialog.
    whenShown([](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(
        m_prompt.msgBox("Replace the file?", Msg::YesNo | Msg::DefaultButton2, "tallix"), MsgResult::No);
}

TEST_F(WidgetPromptTest, EscapeCancels)
{
    whenShown([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(m_prompt.msgBox("Go on?", Msg::YesNoCancel), MsgResult::Cancel);
}

TEST_F(WidgetPromptTest, ClickedButtonIsTheAnswer)
{
    whenShown([](QWidget *w) {
        // The cast gives null if some other window came up. ASSERT_NE may be used in this lambda
        // because it returns nothing.
        auto *box = qobject_cast<QMessageBox *>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("tallix matrix"));
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        // The first button, Abort, would be the default here, so Retry can come only from the
        // click.
        box->button(QMessageBox::Retry)->click();
    });
    EXPECT_EQ(m_prompt.msgBox("Cannot write", Msg::AbortRetryIgnore | Msg::Critical, "tallix matrix"),
        MsgResult::Retry);
}

TEST_F(WidgetPromptTest, InputBoxGivesTheTextOrCancel)
{
    whenShown([](QWidget *w) {
        auto *edit = w->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("Team 1"));
        // Replaces the whole proposed text, wherever the cursor or selection stands.
        edit->setText("Blue");
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_EQ(m_prompt.inputBox("Team name", "team", "Team 1"), std::optional<QString>("Blue"));

    // The second dialog needs an answer of its own, set up before it opens.
    whenShown([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    // Cancel gives no value, which keeps it apart from accepting the proposed "Team 1".
    EXPECT_EQ(m_prompt.inputBox("Team name", "team", "Team 1"), std::nullopt);
}

// With TALLIX_PROMPTS=windows the process prompt shows real windows also offscreen: Qt's own
// file dialog, which takes a typed name.
TEST_F(WidgetPromptTest, WindowsVariableGivesRealDialogsOffscreen)
{
    // The variable counts when prompt() is called. It is set for that one call and removed at
    // once, so that later lookups, in this test and in others, are unattended again.
    qputenv("TALLIX_PROMPTS", "windows");
    tallix::Prompt &p = tallix::prompt();
    qunsetenv("TALLIX_PROMPTS");
    ASSERT_NE(dynamic_cast<tallix::WidgetPrompt *>(&p), nullptr);
    // The new lookup gives the unattended prompt, while p goes on referring to the widget prompt.
    EXPECT_NE(dynamic_cast<tallix::UnattendedPrompt *>(&tallix::prompt()), nullptr);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    bool nonNative = false;
    // Capturing by reference works because saveFileName returns only after the dialog is closed,
    // so the locals are still alive when the answer runs.
    whenShown([&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        nonNative = dialog->testOption(QFileDialog::DontUseNativeDialog);
        // The name box of Qt's own dialog, whether or not it has the focus yet.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, QStringLiteral("doors"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    tallix::FileDialogOptions save;
    save.title = QStringLiteral("Save As");
    save.folder = dir.path();
    save.filter = QStringLiteral("Keypad Inventory File (*.inv)|*.inv");
    save.defaultExt = QStringLiteral("inv");
    // The typed "doors" has neither folder nor extension: the folder comes from the options and
    // "inv" from defaultExt, which makes doors.inv in the temporary folder.
    EXPECT_EQ(p.saveFileName(save), std::optional<QString>(dir.filePath(QStringLiteral("doors.inv"))));
    EXPECT_TRUE(nonNative);

    whenShown([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(p.openFileName(save), std::nullopt);
}

// A proposed name with a folder of its own is kept whole, whatever folder the dialog starts in;
// the dialog asks nothing before the name is given back to the caller.
TEST_F(WidgetPromptTest, SaveDialogKeepsAProposedFullPath)
{
    QTemporaryDir dir;
    QTemporaryDir other;
    ASSERT_TRUE(dir.isValid() && other.isValid());
    // The proposed file lies in one folder and the dialog is told to start in another, so a name
    // joined to the wrong folder would show in the result.
    const QString kept = dir.filePath(QStringLiteral("kept.inv"));
    // The file has to exist, or a dialog that asks about overwriting would have nothing to ask.
    QFile existing(kept);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    whenShown([](QWidget *w) {
        // Enter goes to the widget that has the focus, as from a keyboard, or to the dialog itself
        // while nothing has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return);
    });
    tallix::FileDialogOptions save;
    save.title = QStringLiteral("Save As");
    save.folder = other.path();
    save.fileName = kept;
    save.filter = QStringLiteral("Keypad Inventory File (*.inv)|*.inv");
    save.defaultExt = QStringLiteral("inv");
    EXPECT_EQ(m_prompt.saveFileName(save), std::optional<QString>(kept));
    // No further dialog, such as an overwrite question, may be left open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The print dialog: without a printer, OK prints into the proposed PDF file; Escape cancels.
TEST_F(WidgetPromptTest, PrintDialogGivesThePrinterOrTheProposedPdf)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer: the dialog would offer it first";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    whenShown([](QWidget *w) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return);
    });
    const std::optional<tallix::PrintTarget> target = m_prompt.printDialog({QStringLiteral("Print"), pdf});
    // Must hold before target is dereferenced below.
    ASSERT_TRUE(target);
    EXPECT_EQ(target->pdfFile, pdf);
    whenShown([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(m_prompt.printDialog({QStringLiteral("Print"), pdf}), std::nullopt);

    tallix::testing::ScopedPrompt scripted;
    // The first answer is tied to the title "Print"; the second stands for Cancel.
    scripted.answerPrint(pdf, QStringLiteral("Print")).answerPrint(std::nullopt);
    // No file is proposed here, so the path can come only from the script. With value_or a missing
    // answer fails the comparison instead of dereferencing an empty optional.
    EXPECT_EQ(tallix::prompt().printDialog({QStringLiteral("Print"), QString()}).value_or(tallix::PrintTarget()).pdfFile, pdf);
    EXPECT_EQ(tallix::prompt().printDialog({QStringLiteral("Print"), QString()}), std::nullopt);
    EXPECT_EQ(scripted.asked().first().answer, pdf);
}

}  // namespace
