/*
 * Drives the setup window as a user would, over one v4 base and two v3 bases: selecting a base,
 * correcting and checking the entry boxes, applying settings to keypads or to the base, and
 * closing. Input goes through named controls and click handlers; results are read from the
 * controls, the grid cells, the shared state and the calls recorded by each driver's panel.
 * Replies travel as posted events, so a test checks the in-between state before it settles and the
 * final state afterwards. The last tests open the window through the menu function instead of the
 * fixture.
 */
#include "controller/drivers/forms/frmORBITKEYsetup.h"
#include "common/Files.h"
#include "controller/drivers/forms/tests/OrbitFormsBench.h"
#include "platform/system/Folders.h"
#include "testing/QtPrint.h"
#include "testing/ScopedPrompt.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace tallix;
using namespace tallix::controller::drivers;
using tallix::controller::drivers::testing::OrbitFormsBench;
using tallix::testing::ScopedPrompt;

namespace {

constexpr qint32 kBaseId = 7;

// One v4 base (identifier 7, keypads 1..32) on record 0 and two v3 bases on COM 2 and COM 3
// (records 1 and 2, keypads 1..20 and 25..47).
class OrbitSetupTest : public ::testing::Test
{
protected:
    // Record order matters: loadDrivers numbers the ORBITKEY records on their own, so COM 2
    // becomes v3 control index 0 and COM 3 becomes index 1, although they are records 1 and 2.
    void SetUp() override
    {
        f.bench.addRecord(QStringLiteral("ORBITKEY BASE V3"), kBaseId, 1, 32, 0);
        f.bench.addRecord(QStringLiteral("ORBITKEY"), 2, 1, 20, 100);
        f.bench.addRecord(QStringLiteral("ORBITKEY"), 3, 25, 47, 200);
        SimBase &b = f.v4sim.addBase(kBaseId);
        b.radioChannel = 40;
        b.session = 12;
        b.addKeypad(5001, 1, 3).battery = 130;
        b.addKeypad(5002, 2, 2).battery = 130;
        b.addKeypad(5003, 3, 2).battery = 221;
        f.v3sim.addBase(2);
        f.v3sim.addBase(3).addKeypad(7001, 30, 2);
        f.loadDrivers();
    }

    // Builds a new window and selects the first entry given. The caller supplies the entries, so a
    // test can also select a base that the normal list would leave out.
    frmORBITKEYsetup &open(const QStringList &entries)
    {
        form = std::make_unique<frmORBITKEYsetup>(f.context());
        auto *list = w<QListWidget>(QStringLiteral("lst_ORBITKEYComPorts"));
        list->addItems(entries);
        list->setCurrentRow(0);
        form->lst_ORBITKEYComPorts_Click();
        OrbitFormsBench::settle();
        return *form;
    }

    // The v4 base comes first in the list, so selecting row 0 selects Base 7.
    frmORBITKEYsetup &openV4() { return open(orbitBaseEntries(f.context())); }

    void select(int row)
    {
        w<QListWidget>(QStringLiteral("lst_ORBITKEYComPorts"))->setCurrentRow(row);
        form->lst_ORBITKEYComPorts_Click();
        OrbitFormsBench::settle();
    }

    // The cast gives null for a missing control and for one of the wrong type alike; the failure
    // message then names the control.
    template<typename T> T *w(const QString &name, int index = -1)
    {
        T *control = qobject_cast<T *>(form->named().find(name, index));
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    QString text(const QString &name, int index = -1) { return form->named().text(name, index); }
    void setText(const QString &name, const QString &value, int index = -1)
    {
        form->named().setText(name, value, index);
    }
    QStringList v4Calls() const { return f.v4->vpanel().calls; }
    QStringList v3Calls() const { return f.v3->vpanel().calls; }

    OrbitFormsBench f;
    std::unique_ptr<frmORBITKEYsetup> form;
};

TEST_F(OrbitSetupTest, ListsV4BasesAndLiveV3Bases)
{
    EXPECT_EQ(orbitBaseEntries(f.context()),
        (QStringList{QStringLiteral("Base 7"), QStringLiteral("Com Port 2"), QStringLiteral("Com Port 3")}));
    f.v3sim.removeBase(2);
    // The removal reaches the driver as an event. Until it has run, the driver still counts COM 2
    // as live and the entry would stay.
    OrbitFormsBench::settle();
    EXPECT_EQ(
        orbitBaseEntries(f.context()), (QStringList{QStringLiteral("Base 7"), QStringLiteral("Com Port 3")}));
}

TEST_F(OrbitSetupTest, SelectingAV4BaseShowsItsReportedConfig)
{
    // Has to be set before the window opens, because the session call is sent while the base is
    // being selected.
    f.bench.state.options.controlKeypad = true;
    openV4();
    EXPECT_TRUE(v4Calls().contains(QStringLiteral("SetPresenterSession(7,0,255)")));
    EXPECT_TRUE(v4Calls().contains(QStringLiteral("RequestBaseSettings(7)")));
    EXPECT_TRUE(form->BaseOnV4Control);
    // 40 and 12 are the values given to the simulated base, so these labels prove that its reply
    // came through. The keypad range further down comes from the port record instead.
    EXPECT_EQ(text(QStringLiteral("lbl_RadioChannel")), QStringLiteral("40"));
    EXPECT_EQ(text(QStringLiteral("lbl_SessionID")), QStringLiteral("12"));
    EXPECT_EQ(text(QStringLiteral("lbl_DataRate")), QStringLiteral("256 kbps"));
    EXPECT_EQ(text(QStringLiteral("txt_RadioChannel")), QStringLiteral("40"));
    EXPECT_EQ(text(QStringLiteral("txt_KpadApplyConfig"), 0), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("txt_KpadApplyConfig"), 1), QStringLiteral("32"));
    EXPECT_TRUE(form->named().isEnabled(QStringLiteral("cmd_ApplyConfig"), 0));
    EXPECT_FALSE(form->named().isEnabled(QStringLiteral("cmd_SetKpadBatteryCounter")));
}

TEST_F(OrbitSetupTest, SecondV3PortIsControlIndexOneWithItsOwnRange)
{
    open({QStringLiteral("Com Port 3")});
    EXPECT_TRUE(form->BaseOnV3Control);
    // Two different indexes are kept. Driver calls use the control index, 1 for the second v3
    // base, while the port index 2 is the row of its port record.
    EXPECT_EQ(form->SelectedBaseIndex, 1);
    EXPECT_EQ(form->SelectedPortIndex, 2.0f);
    EXPECT_EQ(text(QStringLiteral("txt_KpadApplyConfig"), 0), QStringLiteral("25"));
    EXPECT_EQ(text(QStringLiteral("txt_KpadApplyConfig"), 1), QStringLiteral("47"));
    EXPECT_TRUE(v3Calls().contains(QStringLiteral("RequestBaseConfig(1)")));
    // Page 2 holds the character set controls, which are closed while this v3 base is selected.
    EXPECT_FALSE(w<QTabWidget>(QStringLiteral("tab_Options"))->isTabEnabled(2));
}

TEST_F(OrbitSetupTest, V3BaseThatIsNotLiveIsRefused)
{
    ScopedPrompt prompt;
    // Queued before the window opens, since selecting the base raises the box.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Selected Base Station Not Found"));
    f.v3sim.removeBase(2);
    OrbitFormsBench::settle();
    // The entry is given by hand because the list function no longer offers a base that is not
    // live.
    open({QStringLiteral("Com Port 2")});
    EXPECT_FALSE(form->named().isEnabled(QStringLiteral("cmd_ApplyConfig"), 1));
    EXPECT_FALSE(form->named().isEnabled(QStringLiteral("lst_ORBITKEYComPorts")));
}

TEST_F(OrbitSetupTest, NewConfigBoxesTakeDigitsAndCorrectThemselves)
{
    openV4();
    auto *channel = w<QLineEdit>(QStringLiteral("txt_RadioChannel"));
    // The box already holds the reported 40, so it is emptied before typing.
    channel->clear();
    QTest::keyClicks(channel, QStringLiteral("a5x"));
    EXPECT_EQ(channel->text(), QStringLiteral("5"));
    // The limit is applied on leaving the box, not while typing: otherwise the 5 of an intended 50
    // would turn into 6 before the second digit. Calling the handler directly keeps the test
    // independent of real keyboard focus.
    form->txt_RadioChannel_LostFocus();
    EXPECT_EQ(channel->text(), QStringLiteral("6"));
    setText(QStringLiteral("txt_SessionID"), QStringLiteral("300"));
    form->txt_SessionID_LostFocus();
    EXPECT_EQ(text(QStringLiteral("txt_SessionID")), QStringLiteral("255"));
    setText(QStringLiteral("txt_GroupSize"), QStringLiteral("7"));
    form->txt_GroupSize_LostFocus();
    EXPECT_EQ(text(QStringLiteral("txt_GroupSize")), QStringLiteral("8"));
}

// The inputs are kept as text so that a row can leave a box empty.
struct RefusalCase
{
    const char *channel;
    const char *session;
    const char *low;
    const char *high;
    const char *message;
};

// Names a failing case by its message instead of a byte dump.
void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.message;
}

class ApplyRefusalTest
    : public OrbitSetupTest
    , public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(ApplyRefusalTest, NothingIsSent)
{
    openV4();
    const RefusalCase &c = GetParam();
    setText(QStringLiteral("txt_RadioChannel"), QString::fromLatin1(c.channel));
    setText(QStringLiteral("txt_SessionID"), QString::fromLatin1(c.session));
    setText(QStringLiteral("txt_KpadApplyConfig"), QString::fromLatin1(c.low), 0);
    setText(QStringLiteral("txt_KpadApplyConfig"), QString::fromLatin1(c.high), 1);
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QString::fromLatin1(c.message));
    // Selecting the base has already sent calls, so only a change in the count would show that
    // something went out.
    const qsizetype before = v4Calls().size();
    form->cmd_ApplyConfig_Click(0);
    EXPECT_EQ(v4Calls().size(), before);
    // The caption never turned to STOP, so no run was started.
    EXPECT_EQ(text(QStringLiteral("cmd_ApplyConfig"), 0), QStringLiteral("Apply to Keypads"));
    // Exactly one box, so checking ends at the first broken rule. The assertion also guards the
    // index used on the next line.
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked()[0].title, QStringLiteral("Apply Config"));
}

// Each row breaks a single rule. The limits are tried one step outside, such as 5 and 78 for
// channels 6 to 77, and in the last row both numbers are legal but in the wrong order.
const RefusalCase kRefusals[] = {
    {"", "1", "1", "32", "Please enter a value for Radio Channel"},
    {"10", "", "1", "32", "Please enter a value for Session ID"},
    {"5", "1", "1", "32", "Radio Channel cannot be less than 6"},
    {"78", "1", "1", "32", "Radio Channel cannot be greater than 77"},
    {"10", "256", "1", "32", "Session ID cannot be greater than 255"},
    {"10", "1", "0", "32", "Keypad Low cannot be less than 1"},
    {"10", "1", "1", "4096", "Keypad High cannot be greater than 4095"},
    {"10", "1", "20", "10", "Keypad High cannot be less than Keypad Low"},
};
INSTANTIATE_TEST_SUITE_P(Checks, ApplyRefusalTest, ::testing::ValuesIn(kRefusals));

TEST_F(OrbitSetupTest, ApplyToKeypadsMarksAnswersAndKeepsThemAcrossRuns)
{
    openV4();
    setText(QStringLiteral("txt_RadioChannel"), QStringLiteral("50"));
    form->cmd_ApplyConfig_Click(0);
    // The box was filled in from the range 1 to 32. The call below carries 32 + 320 = 352 as the
    // universe size.
    EXPECT_EQ(text(QStringLiteral("txt_KpadUniverseSize")), QStringLiteral("32"));
    EXPECT_TRUE(v4Calls().contains(QStringLiteral("ConfigureBase(7,1,32,352,0,50,0,0,False,False)")))
        << v4Calls().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(text(QStringLiteral("cmd_ApplyConfig"), 0), QStringLiteral("STOP"));
    EXPECT_TRUE(f.shared.AwaitingKeypadResponses);
    // Exit stays closed while a run is active, so the window cannot be left through it before
    // STOP.
    EXPECT_FALSE(form->named().isEnabled(QStringLiteral("cmd_Exit")));
    OrbitFormsBench::settle();
    EXPECT_EQ(form->keypadCellColour(1), OrbitColour::Green);
    EXPECT_EQ(form->keypadCellColour(3), OrbitColour::Green);
    // The simulator has no keypad 4, so nothing can have marked this cell.
    EXPECT_NE(form->keypadCellColour(4), OrbitColour::Green);

    form->cmd_ApplyConfig_Click(0);  // STOP
    EXPECT_EQ(text(QStringLiteral("cmd_ApplyConfig"), 0), QStringLiteral("Apply to Keypads"));
    EXPECT_TRUE(v4Calls().contains(QStringLiteral("EndBaseVote(7)")));
    EXPECT_TRUE(form->named().isEnabled(QStringLiteral("cmd_Exit")));

    // A second run of the same kind keeps the marks; a character-set send clears them.
    f.v4sim.base(kBaseId)->keypads[0].answers = false;
    // Keypad 1 is silent from here on, so a green cell after this run can only be left over from
    // the first.
    form->cmd_ApplyConfig_Click(0);
    OrbitFormsBench::settle();
    EXPECT_EQ(form->keypadCellColour(1), OrbitColour::Green);
    // This is STOP again; the run has to end before the character set is sent.
    form->cmd_ApplyConfig_Click(0);
    w<QTabWidget>(QStringLiteral("tab_Options"))->setCurrentIndex(2);
    form->cmd_ApplyCharSet_Click();
    OrbitFormsBench::settle();
    // Keypad 1 does not answer, so its grey cell proves that the marks were cleared. Keypad 2 is
    // green because it answered this send as well.
    EXPECT_EQ(form->keypadCellColour(1), OrbitColour::ButtonFace);
    EXPECT_EQ(form->keypadCellColour(2), OrbitColour::Green);
}

TEST_F(OrbitSetupTest, KeypadOutsideTheGridChangesNothing)
{
    openV4();
    setText(QStringLiteral("txt_RadioChannel"), QStringLiteral("50"));
    setText(QStringLiteral("txt_KpadApplyConfig"), QStringLiteral("25"), 0);
    setText(QStringLiteral("txt_KpadApplyConfig"), QStringLiteral("47"), 1);
    // Starting the run lays out the grid from the two boxes, so 25 to 47 replaces the range 1 to
    // 32 of the port record.
    form->cmd_ApplyConfig_Click(0);
    EXPECT_EQ(form->grid().startRow(), 4);
    EXPECT_EQ(form->grid().columns(), 3);
    // 0 and 48 have no cell and must be ignored. The valid 31 follows them to show that marking
    // still works; it opens the second column, at row 0.
    form->ResponseRecieved(0);
    form->ResponseRecieved(48);
    form->ResponseRecieved(31);
    EXPECT_EQ(form->keypadCellColour(31), OrbitColour::Green);
    EXPECT_EQ(form->grid().cellOf(31).column, 1);
    EXPECT_EQ(form->grid().cellOf(31).row, 0);
}

TEST_F(OrbitSetupTest, ApplyOnV3BaseThatWentAwayStaysRunningUntilStop)
{
    open({QStringLiteral("Com Port 3")});
    setText(QStringLiteral("txt_RadioChannel"), QStringLiteral("20"));
    setText(QStringLiteral("txt_SessionID"), QStringLiteral("4"));
    // The base goes away after it was selected, so the failure shows up on applying and not on
    // opening.
    f.v3sim.removeBase(3);
    OrbitFormsBench::settle();
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Selected Base Station Not Found"));
    form->cmd_ApplyConfig_Click(0);
    // The run counts as started although the base was not found, and the grid is already laid out
    // for 25 to 47.
    EXPECT_EQ(text(QStringLiteral("cmd_ApplyConfig"), 0), QStringLiteral("STOP"));
    EXPECT_EQ(form->grid().columns(), 3);
    form->cmd_ApplyConfig_Click(0);
    EXPECT_EQ(text(QStringLiteral("cmd_ApplyConfig"), 0), QStringLiteral("Apply to Keypads"));
    // Exit stays disabled after this STOP, unlike after a run on a base that is present.
    EXPECT_FALSE(form->named().isEnabled(QStringLiteral("cmd_Exit")));
}

TEST_F(OrbitSetupTest, ApplyToV3KeypadsGoesOutThroughTheDriverTimer)
{
    open({QStringLiteral("Com Port 3")});
    setText(QStringLiteral("txt_RadioChannel"), QStringLiteral("20"));
    setText(QStringLiteral("txt_SessionID"), QStringLiteral("4"));
    form->cmd_ApplyConfig_Click(0);
    // The click only starts the run; the driver's timer sends the configuration later, hence the
    // wait. The search text stops after session 4 and leaves the remaining arguments open.
    EXPECT_TRUE(waitUntil(
        [&] { return !v3Calls().filter(QStringLiteral("SetSessionConfig(1,25,47,0,20,4")).isEmpty(); }, 3000))
        << v3Calls().join(QLatin1Char(' ')).toStdString();
}

TEST_F(OrbitSetupTest, ApplyToBaseSendsOnceAndRefillsCurrentConfig)
{
    openV4();
    setText(QStringLiteral("txt_RadioChannel"), QStringLiteral("60"));
    setText(QStringLiteral("txt_SessionID"), QStringLiteral("3"));
    w<QCheckBox>(QStringLiteral("chk_ErrorBeep"))->setChecked(true);
    form->cmd_ApplyConfig_Click(1);
    // This has to be checked before settling, because the base's reply overwrites the placeholder.
    EXPECT_EQ(text(QStringLiteral("lbl_RadioChannel")), QStringLiteral("Retrieving"));
    // Applying to the base alone sends 0 where a keypad run sends the universe size. Channel 60
    // and session 3 come from the boxes.
    EXPECT_TRUE(v4Calls().contains(QStringLiteral("ConfigureBase(7,1,32,0,0,60,3,0,True,True)")))
        << v4Calls().join(QLatin1Char(' ')).toStdString();
    OrbitFormsBench::settle();
    EXPECT_EQ(text(QStringLiteral("lbl_RadioChannel")), QStringLiteral("60"));
    EXPECT_EQ(text(QStringLiteral("lbl_ErrorBeep")), QStringLiteral("On"));
    // No keypad is expected to answer, so nothing waits for responses and no STOP is needed.
    EXPECT_FALSE(f.shared.AwaitingKeypadResponses);
}

TEST_F(OrbitSetupTest, CommunicationErrorNamesTheBaseAndReenables)
{
    openV4();
    ScopedPrompt prompt;
    // Given no text, this answer accepts any box; the full wording is compared below.
    prompt.answerMsgBox(MsgResult::Ok);
    // The number in the message comes from this argument, not from the selected Base 7.
    form->CommunicationError(2, 0);
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked()[0].text,
        QStringLiteral(
            "Communication Error - Base Station 2\r\n\r\nIt may be necessary to remove and reconnect the "
            "base station before continuing"));
    EXPECT_EQ(prompt.asked()[0].title, QStringLiteral("tallix"));
}

TEST_F(OrbitSetupTest, BusyIndicatorBarsMove)
{
    openV4();
    setText(QStringLiteral("txt_RadioChannel"), QStringLiteral("50"));
    form->cmd_ApplyConfig_Click(0);
    auto *busy = w<QLabel>(QStringLiteral("lbl_prgKeypadsResponded"));
    EXPECT_EQ(busy->text(), QStringLiteral("     |Applying Config to Keypads|     "));
    // The timer handler is called directly, so one step of the bars can be checked without waiting
    // for the clock.
    form->tmr_Animate_Timer();
    EXPECT_EQ(busy->text(), QStringLiteral("    | Applying Config to Keypads |    "));
    // isVisibleTo tells whether the label would show together with its window, so the check holds
    // even when the window is not on screen.
    EXPECT_TRUE(busy->isVisibleTo(form.get()));
}

TEST_F(OrbitSetupTest, ClosingRestoresKeypadSetupAndUnloadsDrivers)
{
    openV4();
    // Sets up by hand what the menu function does to the Keypad Setup window and what an
    // unfinished run leaves in the shared state, so that closing has something to undo.
    f.keypadSetup.setEnabled(false);
    f.shared.AwaitingKeypadResponses = true;
    form->close();
    EXPECT_FALSE(f.shared.AwaitingKeypadResponses);
    // The shared pointer is how others reach the window, so it has to be cleared on closing or it
    // would outlive its target.
    EXPECT_EQ(f.shared.frmORBITKEYsetup, nullptr);
    EXPECT_TRUE(f.keypadSetup.isEnabled());
    // The bench callbacks only count, so these values prove that each was called exactly once.
    EXPECT_EQ(f.refreshes, 1);
    EXPECT_EQ(f.unloads, 1);
}

TEST_F(OrbitSetupTest, KeypadSetupMenuOpensOverTheFirstBase)
{
    // The window made here is not owned by the test. It deletes itself after closing, and the
    // guarded pointer turns null when that happens.
    QPointer<frmORBITKEYsetup> window = showOrbitKeySettings(f.context());
    ASSERT_TRUE(window);
    EXPECT_FALSE(f.keypadSetup.isVisible());
    EXPECT_FALSE(f.keypadSetup.isEnabled());
    EXPECT_TRUE(window->BaseOnV4Control);
    EXPECT_EQ(f.shared.frmORBITKEYsetup, window.data());
    window->close();
    // Deletion comes some time after close returns, so events are pumped until the pointer is
    // null.
    EXPECT_TRUE(waitUntil([&] { return window.isNull(); }, 2000));
    EXPECT_TRUE(f.keypadSetup.isEnabled());
}

TEST_F(OrbitSetupTest, KeypadSetupMenuOpensNothingWithoutBases)
{
    // This state has no port records, while the drivers in the bench stay loaded. Only the copied
    // context points to it, so the fixture is left unchanged.
    tallix::controller::ControllerState empty;
    OrbitFormsContext context = f.context();
    context.state = &empty;
    EXPECT_EQ(showOrbitKeySettings(context), nullptr);
    // With nothing to open, the shared pointer must stay null as well as the result.
    EXPECT_EQ(f.shared.frmORBITKEYsetup, nullptr);
}

}  // namespace
