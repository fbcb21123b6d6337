/*
 * Runs the keypad test window against a recorded command queue, scripted message boxes and a data
 * item that the test fills itself. OpenKeypadTest takes the shared state and callbacks from
 * parts(), and the tests then call the window's handlers directly and read its labels, grid and
 * queue. They cover a vote from start to exit, the refusal for keyboard voting, a communication
 * error and the battery display. Settings in state.ports have to be changed before the window is
 * opened.
 */
#include "controller/keypadtest/forms/ktest.h"
#include "controller/keypadtest/tests/KeypadWindowFixture.h"

#include "common/Prompt.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::controller;
using namespace tallix::controller::keypadtest;

namespace {

// The test window over a stand-in set-up dialog, with the controller's queue and data item.
class KeypadTestForm : public KeypadWindowFixture
{
protected:
    KeypadTestForm()
    {
        // One port with keypads 1 to 20, so each list has exactly one entry. A test that needs
        // another receiver replaces baseType only.
        state.ports.portCount = 1;
        state.ports.portNumber = {3};
        state.ports.gridLo = {1};
        state.ports.gridHi = {20};
        state.ports.offset = {0};
        state.ports.duplicate = {false};
        state.ports.baseType = {QStringLiteral("FLEETWOOD")};
        state.ports.keypadCount = 20;
        state.ports.lowestKeypad = 1;
        state.ports.highestKeypad = 20;
        // The dialog has to be visible first, or the checks that the test window hides it and
        // later brings it back would prove nothing.
        setup.show();
    }

    KeypadTestParts parts()
    {
        KeypadTestParts p = baseParts();
        // Both callbacks write a marker into the same queue as the commands, so one list
        // comparison can check their order against ENDVOTE and the rest.
        p.endVoteAllBases = [this] {
            queued.append(QStringLiteral("<end all bases>"));
        };
        p.unloadAllDrivers = [this] {
            queued.append(QStringLiteral("<unload drivers>"));
        };
        return p;
    }

    QTableWidget *grid() const { return form->findChild<QTableWidget *>(QStringLiteral("FlexGrid")); }
    QString label(const char *name) const
    {
        return form->findChild<QLabel *>(QString::fromLatin1(name))->text();
    }
};

TEST_F(KeypadTestForm, ATestVoteShowsEachPressAndEndsWithTheWindow)
{
    form = OpenKeypadTest(parts(), TestMode::Test);
    ASSERT_TRUE(form);
    EXPECT_TRUE(state.keypadTestActive);
    EXPECT_FALSE(setup.isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("tallix Keypad Test"));
    EXPECT_EQ(label("lblResponded"), QStringLiteral("0 of 20"));
    EXPECT_EQ(state.vote.options, 12);

    form->cmd_StartStopVoting_Click();
    EXPECT_EQ(queued, QStringList{QStringLiteral("STARTVOTE")});
    EXPECT_EQ(form->findChild<QPushButton *>(QStringLiteral("cmd_StartStopVoting"))->text(),
        QStringLiteral("End Vote"));

    // The window reads its text from data when ShowTestResponse is called, so data must be set
    // first. It then queues "Clear//" followed by the text it took.
    data = QStringLiteral("[3;2]\r\n[12;11]\r\n\r\n");
    form->ShowTestResponse();
    EXPECT_EQ(queued.last(), QStringLiteral("Clear//") + data);
    EXPECT_EQ(grid()->item(2, 1)->text(), QStringLiteral("2"));  // keypad 3: row 2, answer column
    EXPECT_EQ(grid()->item(12, 1)->text(), QStringLiteral("*"));  // keypad 12 under the separator
    EXPECT_EQ(label("lblResponded"), QStringLiteral("2 of 20"));
    EXPECT_EQ(label("lbl_kpnum"), QStringLiteral("12"));
    EXPECT_EQ(label("lbl_kpvote"), QStringLiteral("*"));

    // Emptied so that the next comparison sees just what the exit queues. The vote is still
    // running here, so leaving must also end it: bases and drivers first, then ENDVOTE, then a
    // bare "Clear//".
    queued.clear();
    form->cmd_Exit_Click();
    EXPECT_EQ(queued,
        (QStringList{QStringLiteral("<end all bases>"),
            QStringLiteral("<unload drivers>"),
            QStringLiteral("ENDVOTE"),
            QStringLiteral("Clear//")}));
    EXPECT_FALSE(state.keypadTestActive);
    EXPECT_TRUE(setup.isVisible());
    EXPECT_TRUE(setup.isEnabled());
}

TEST_F(KeypadTestForm, KeyboardVotingOpensNoTest)
{
    state.ports.baseType = {QStringLiteral("KBOARD")};
    // The answer is scripted before the call because the box opens inside OpenKeypadTest. No
    // pending answer afterwards proves that the warning was shown, and an empty unexpected list
    // that no other box was.
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("WARNING: Your live voting is set to keyboard"));
    form = OpenKeypadTest(parts(), TestMode::Test);
    EXPECT_FALSE(form);
    EXPECT_TRUE(queued.isEmpty());
    EXPECT_TRUE(script.unexpected().isEmpty());
    EXPECT_EQ(script.pendingAnswers(), 0);
}

TEST_F(KeypadTestForm, ACommunicationErrorEndsTheTestVote)
{
    form = OpenKeypadTest(parts(), TestMode::Test);
    ASSERT_TRUE(form);
    form->cmd_StartStopVoting_Click();
    script.answerMsgBox(
        MsgResult::Ok, QStringLiteral("Communication Error - Comm Port 2*reconnect the base*"));
    // The first argument is the port number named in the message, which the scripted pattern
    // matches as "Comm Port 2". Afterwards the vote must be stopped both in the window and,
    // through ENDVOTE, in the queue.
    form->CommunicationError(2, 1);
    EXPECT_FALSE(form->testVoteRunning());
    EXPECT_EQ(queued.last(), QStringLiteral("ENDVOTE"));
    EXPECT_TRUE(script.unexpected().isEmpty());
}

TEST_F(KeypadTestForm, BatteryReadingsColourTheKeypadCell)
{
    form = OpenKeypadTest(parts(), TestMode::Test);
    ASSERT_TRUE(form);
    // The keypad is given by a zero-based index, so 4 means keypad 5 in row 4. With the last
    // argument true, 130 lies below the 135 where medium starts, hence the low colour.
    form->ShowBatteryLevel(4, 130, QString(), true);  // keypad 5
    EXPECT_EQ(grid()->item(4, 0)->background().color().rgb(), kBatteryLow);
    form->ShowBatteryLevel(200, 0, QStringLiteral("High"), false);  // no such keypad: nothing
}

// ORBITKEY keypads are asked for their battery levels one by one through a live base; without
// one the test passes over every keypad and ends at once.
TEST_F(KeypadTestForm, TheBatteryTestRunsOverTheOrbitKeyPortsAndEnds)
{
    state.ports.baseType = {QStringLiteral("ORBITKEY")};
    tallix::controller::drivers::OrbitKeyShared shared;
    KeypadTestParts p = parts();
    p.orbitKey = &shared;
    form = OpenKeypadTest(std::move(p), TestMode::Test);
    ASSERT_TRUE(form);
    auto *button = form->findChild<QPushButton *>(QStringLiteral("cmd_TestBatteries"));
    ASSERT_NE(button, nullptr);
    // isHidden tells whether the button itself was hidden, whereas isVisible would also depend on
    // its parent windows being shown.
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(shared.ktest, form.data());
    // An answer left from an earlier run; the new test has to clear it, or keypad 3 would still be
    // listed as answered.
    shared.BatteryAnsweredKeypads = QStringLiteral(";3;");
    button->click();
    EXPECT_FALSE(shared.BatteryTestRunning);
    EXPECT_TRUE(shared.BatteryAnsweredKeypads.isEmpty());
    EXPECT_EQ(button->text(), QStringLiteral("Test Batteries"));
    EXPECT_TRUE(form->findChild<QProgressBar *>(QStringLiteral("prg_TestBatteries"))->isHidden());
    // shared is a local and would be destroyed before the fixture's form. Deleting the window
    // first lets it reset shared.ktest while shared still exists.
    delete form.data();  // before the shared state it points into
    EXPECT_EQ(shared.ktest, nullptr);
}

TEST_F(KeypadTestForm, OtherReceiversOfferNoBatteryTest)
{
    form = OpenKeypadTest(parts(), TestMode::Test);
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->findChild<QPushButton *>(QStringLiteral("cmd_TestBatteries"))->isHidden());
}

}  // namespace
