/*
 * Checks the controller's own window through its named controls and handlers. Commands go into the
 * form's core, and the tests call the execute ticks and the flash timer's handler themselves, so
 * results do not depend on real time. The window serves as an About box that can open out into a
 * debug view, and closing it only hides it. One further test covers the text shown after a
 * failure.
 */
#include "common/forms/ScriptedPrompt.h"
#include "controller/ControllerProgram.h"
#include "controller/tallix_controller.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace tallix::controller {
namespace {

TEST(ControllerForm, IsHiddenAndMirrorsTheStateInItsNamedControls)
{
    tallix_controller form;
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("tallix_controller"));
    for (const char *name : {"fraDebug",
             "txt_command",
             "txt_data",
             "lstEvents",
             "txt_log",
             "Chk_OK4Data",
             "txt_VoteCounter",
             "Opt_Abstain",
             "key_Abstain"})
        EXPECT_NE(form.findChild<QWidget *>(QLatin1String(name)), nullptr) << name;

    // Only queues the command; the ticks below carry it out, as no event loop runs here. The
    // answer must then appear in the text box as well as in the core.
    form.core().server().execute(QStringLiteral("CHECKLINK"));
    for (int tick = 0; tick < 4; ++tick)
        form.core().server().executeTick();
    EXPECT_EQ(form.findChild<QPlainTextEdit *>(QStringLiteral("txt_data"))->toPlainText(),
        QStringLiteral("Link Check OK"));
    EXPECT_EQ(form.findChild<QCheckBox *>(QStringLiteral("Chk_OK4Data"))->text(), QStringLiteral("SendData"));
}

TEST(ControllerForm, KeyPressFlashLastsThreeTicksFirstAndTwoAfter)
{
    tallix_controller form;
    auto *timer = form.findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    auto *label = form.findChild<QLabel *>(QStringLiteral("lblKeyPress"));
    ASSERT_NE(label, nullptr);
    // Starts the timer and calls its handler until the form stops the timer itself, and returns
    // the number of calls. The limit of 10 ends the loop if it never stops.
    const auto flashTicks = [&] {
        timer->start();
        int ticks = 0;
        while (timer->isActive() && ticks < 10) {
            form.Timer1_Timer();
            ++ticks;
        }
        return ticks;
    };
    // The form keeps its count from one flash to the next, so these three calls must stay in this
    // order on the same form: 3 for the first flash, 2 for each later one.
    EXPECT_EQ(flashTicks(), 3);
    EXPECT_EQ(flashTicks(), 2);
    EXPECT_EQ(flashTicks(), 2);
    const QColor c = label->palette().color(QPalette::Window);
    EXPECT_TRUE(c == QColor(255, 0, 0) || c == QColor(0, 255, 0));
}

TEST(ControllerForm, QuitAsksUnlessQuiet)
{
    ScriptedPrompt script;
    // Holds a single answer, so a second question would turn up as unexpected, and a missing one
    // would leave the answer pending.
    script.answerMsgBox(
        MsgResult::No, QStringLiteral("Closing the controller will disable voting - are you sure?"));
    setPrompt(&script);
    tallix_controller form;
    form.TaskQuit_Click();
    EXPECT_EQ(script.asked().size(), 1);
    EXPECT_EQ(script.pendingAnswers(), 0);
    EXPECT_TRUE(script.unexpected().isEmpty());
    // The prompt must not go on pointing at the script, which is destroyed when the test ends.
    setPrompt(nullptr);
}

TEST(ControllerProgram, FailureMessage)
{
    EXPECT_EQ(ControllerProgram::failureMessage(5, QStringLiteral("Invalid call"), QStringLiteral("padhost")),
        QStringLiteral("The tallix controller has encountered a problem and needs to close.\r\n\r\n"
                       "Do you wish to automatically restart the controller?\r\n\r\n"
                       "Error Code: 5\r\nInvalid call\r\nSource: padhost"));
}

TEST(ControllerForm, AboutBoxTogglesTheDebugFrameAndOnlyHidesWhenClosed)
{
    tallix_controller form;
    auto *fraDebug = form.findChild<QWidget *>(QStringLiteral("fraDebug"));
    auto *command = form.findChild<QPlainTextEdit *>(QStringLiteral("txt_command"));
    EXPECT_TRUE(
        form.findChild<QLabel *>(QStringLiteral("lblVersion"))->text().startsWith("tallix controller v"));
    EXPECT_FALSE(form.findChild<QLabel *>(QStringLiteral("lblWebSite"))->text().isEmpty());
    form.show();
    // Kept to show that the window grows with the debug frame and returns to exactly this size.
    const QSize about = form.size();

    // The second argument is a sum of Shift 1, Ctrl 2 and Alt 4. Here 2 does nothing, while 7
    // below still toggles although Alt is held too.
    form.Form_KeyDown(Qt::Key_P, 2);  // Ctrl alone: nothing
    EXPECT_FALSE(fraDebug->isVisible());
    QTest::keyClick(&form, Qt::Key_P, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(fraDebug->isVisible());
    EXPECT_GT(form.width(), about.width());
    EXPECT_GT(form.height(), about.height());

    // Enter while the frame shows runs the typed command as a client's would.
    command->setPlainText(QStringLiteral("CHECKLINK"));
    form.Form_KeyDown(Qt::Key_Return, 0);
    for (int tick = 0; tick < 4; ++tick)
        form.core().server().executeTick();
    EXPECT_EQ(form.findChild<QPlainTextEdit *>(QStringLiteral("txt_data"))->toPlainText(),
        QStringLiteral("Link Check OK"));

    form.Form_KeyDown(Qt::Key_P, 7);  // Shift+Ctrl+Alt hides it again
    EXPECT_FALSE(fraDebug->isVisible());
    EXPECT_EQ(form.size(), about);

    // The form lives on after close(), so it can be shown again; the OK button hides it in the
    // same way.
    form.close();
    EXPECT_FALSE(form.isVisible());
    form.show();
    form.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace tallix::controller
