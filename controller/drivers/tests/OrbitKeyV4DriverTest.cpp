/*
 * Checks a driver that links the simulated base stations 11, 12 and 13 to the controller. A test
 * makes the simulator send a report, status or settings, and the driver turns it into presses in
 * bench, keystrokes in keys, changes in shared or calls on a fake window. The other way round, a
 * driver call ends as a command text in the vpanel's call list and as state in a simulated base.
 * Values in bench and shared are set before the call that reads them. The last test uses a core
 * fixture with base 21 instead.
 */
#include "controller/drivers/OrbitKeyDeskOutput.h"
#include "controller/drivers/tests/OrbitKeyDriverFixture.h"
#include "controller/drivers/tests/OrbitKeyFakeWindows.h"
#include "testing/ScopedPrompt.h"

namespace tallix::controller::drivers::testing {
namespace {

// Three "ORBITKEY BASE V3" records (see OrbitKeyV4Kind).
using OrbitKeyV4Test = OrbitKeyDriverTest<OrbitKeyV4Kind>;

// A Press holds a zero-based grid index, a key value and a record index. Base 13 is record 2 and
// its grid starts at 100, so keypad 12 is stored at 100 + 12 - 1 = 111. The star becomes 11, A
// becomes 20 and the null vote N becomes -1.
TEST_F(OrbitKeyV4Test, OneReportOfSeveralKeypadsIsStoredInOneCall)
{
    simulator.responses(13, QStringLiteral("12,3;7,*;9,A;4,N"));
    EXPECT_EQ(bench.storeCalls, 1);
    EXPECT_EQ(bench.presses, (QList<Press>{{111, 3, 2}, {106, 11, 2}, {108, 20, 2}, {103, -1, 2}}));
}

// An entry is dropped when its keypad is 0, negative, too large or no number, when it has no key,
// or when its key is unknown. The rest of the report still counts: of the seven entries in the
// second report just "3,2" is kept, as index 2 with value 2.
TEST_F(OrbitKeyV4Test, EntriesWithoutAKeypadTheBaseCanHaveAreRefused)
{
    // A report with nothing but empty entries must not lead to a store call, not even one with an
    // empty list.
    simulator.responses(11, QStringLiteral(";;"));
    EXPECT_EQ(bench.storeCalls, 0);
    simulator.responses(11, QStringLiteral("0,1;40000,1;x,1;-2,1;5;6,+;3,2"));
    EXPECT_EQ(bench.presses, (QList<Press>{{2, 2, 0}}));
    // A base that matches no record reports as record 0.
    simulator.responses(99, QStringLiteral("4,1"));
    EXPECT_EQ(bench.presses.last(), (Press{3, 1, 0}));
}

// With nullVoteDebug set, N is replaced by a random key from 1 to 5 instead of being stored as -1.
// Fifty votes are sent because a single draw would seldom show a value outside the range. Keypad 1
// of base 12 is index 50, so that record's grid starts there.
TEST_F(OrbitKeyV4Test, NullVotesGetARandomValidKeyWhileDebugging)
{
    shared.nullVoteDebug = true;
    for (int i = 0; i < 50; ++i)
        simulator.vote(12, 1, QStringLiteral("N"));
    ASSERT_EQ(bench.presses.size(), 50);
    for (const Press &p : std::as_const(bench.presses)) {
        EXPECT_GE(p.value, 1);
        EXPECT_LE(p.value, 5);
        EXPECT_EQ(p.keypad, 50);
    }
}

// One run of the presenter keypad. The reports are sent in order, so that a case can cover state
// kept between them, such as an open goto.
struct PresenterCase
{
    const char *name;
    QStringList reports;
    // What the fixture reports as running, which changes the meaning of some keys.
    QStringList running;
    // Expected output in order: a virtual key code in decimal, a text to type such as "30{ENTER}",
    // or "beep".
    QStringList keys;
};

void PrintTo(const PresenterCase &c, std::ostream *os)
{
    printCaseName(c, os);
}

using PresenterKeyTest = OrbitKeyCases<OrbitKeyV4Test, PresenterCase>;

TEST_P(PresenterKeyTest, KeysBecomeKeystrokes)
{
    const PresenterCase &c = GetParam();
    // Has to be set before the first report, since the meaning of a key is chosen while the report
    // is handled.
    running = c.running;
    for (const QString &report : c.reports)
        simulator.presenterKeys(report);
    EXPECT_EQ(keys, c.keys);
}

// Key 10 opens a goto and the next 10 ends it. In between, digits are collected, so 10, 3, 0, 10
// types 30 and Enter, though 3 and 0 alone would send 34 and 66. A goto without digits sends
// nothing. For key 3, rirare goes before a running vote: with both running the result is 13, not
// 32. In "1,5;2,6;3,1,2;x" the last two entries are malformed, so key 6 counts and sends 35, and
// key 5 is passed over.
INSTANTIATE_TEST_SUITE_P(Keys, PresenterKeyTest,
    ::testing::Values(PresenterCase{"GotoSendsTheDigits", {"1,10", "1,3", "1,0", "1,10"}, {}, {"30{ENTER}"}},
        PresenterCase{"KeyAboveNineIgnoredInGoto", {"1,10", "1,11", "1,4", "1,10"}, {}, {"4{ENTER}"}},
        PresenterCase{"GotoTwiceSendsNothing", {"1,10", "1,10"}, {}, {}},
        PresenterCase{"StarIsEscape", {"1,*"}, {}, {"27"}},
        PresenterCase{"VStartsTheVote", {"1,2"}, {}, {"86"}},
        PresenterCase{"VClearsInRirare", {"1,2"}, {"rirare"}, {"12"}},
        PresenterCase{"PageDownIsEnterInRirare", {"1,3"}, {"rirare", "vote"}, {"13"}},
        PresenterCase{"PageDownIsSpaceInAVote", {"1,3"}, {"vote"}, {"32"}},
        PresenterCase{"PageDown", {"1,3"}, {}, {"34"}},
        PresenterCase{"VolumeDownThreeTimes", {"1,7"}, {}, {"174", "174", "174", "beep"}},
        PresenterCase{"Mute", {"1,8"}, {}, {"173", "beep"}},
        PresenterCase{"LastValidEntryCounts", {"1,5;2,6;3,1,2;x"}, {}, {"35"}},
        PresenterCase{"UnmappedKeyIgnored", {"1,12", "1,-1"}, {}, {}},
        PresenterCase{"OtherKeys", {"1,0", "1,1", "1,4", "1,5"}, {}, {"66", "33", "36", "116"}}),
    PresenterKeyTest::nameOf);

// Guards the table that turns virtual keys into Qt keys: a key missing there would give no value.
// Enter has to become Key_Return, which Qt keeps apart from Key_Enter on the number pad. A code
// without a mapping, such as 0, gives nullopt and not some default key.
TEST(OrbitKeyDeskOutputTest, EveryKeyThePresenterKeypadPressesHasAQtKey)
{
    const std::pair<int, int> keys[] = {{VirtualKey::Clear, Qt::Key_Clear},
        {VirtualKey::Enter, Qt::Key_Return},
        {VirtualKey::Escape, Qt::Key_Escape},
        {VirtualKey::Space, Qt::Key_Space},
        {VirtualKey::PageUp, Qt::Key_PageUp},
        {VirtualKey::PageDown, Qt::Key_PageDown},
        {VirtualKey::End, Qt::Key_End},
        {VirtualKey::Home, Qt::Key_Home},
        {VirtualKey::B, Qt::Key_B},
        {VirtualKey::V, Qt::Key_V},
        {VirtualKey::F5, Qt::Key_F5},
        {VirtualKey::VolumeMute, Qt::Key_VolumeMute},
        {VirtualKey::VolumeDown, Qt::Key_VolumeDown},
        {VirtualKey::VolumeUp, Qt::Key_VolumeUp}};
    for (const auto &[vk, qt] : keys)
        EXPECT_EQ(qtKeyOfVirtualKey(vk), qt) << vk;
    EXPECT_EQ(qtKeyOfVirtualKey(0), std::nullopt);
}

// The second argument of StartVote picks the command: 0 starts one base, 1 a group, and -1 or 7
// sends nothing at all.
TEST_F(OrbitKeyV4Test, StartVoteStartsABaseOrAGroup)
{
    // The list "1;3;" is sent as "1,3", without its closing separator, so these two numbers in the
    // expected text are one argument.
    bench.state.vote.pcaOptions = QStringLiteral("1;3;");
    bench.state.options.keypadBeep = 2;
    // The off period is sent one higher, 4 as 5. The vote tests that leave this option alone have
    // 1 in that place.
    bench.state.options.autoOffPeriod = 4;
    bench.state.options.detectorMode = 2;
    driver->StartVote(11, 0, {11});
    EXPECT_EQ(
        calls(QStringLiteral("Start")).last(), QStringLiteral("StartBaseVote(11,1,50,1,5,0,1,3,2,30,5)"));
    // Both values replace options set above: the digit 7 takes the place of the beep 2, and 12
    // takes the place of the 30 that detector mode 2 gives.
    shared.startCommandDigit = 7;
    shared.detectIntervalOverride = 12;
    // The 0 among the bases is no station and is left out, so the group is 11 and 13.
    driver->StartVote(11, 1, {11, 0, 13});
    EXPECT_EQ(
        calls(QStringLiteral("Start")).last(), QStringLiteral("StartGroupVote(11,13,1,40,1,5,0,1,3,7,12,5)"));
    EXPECT_TRUE(simulator.base(13)->voting);
    // The call count is compared, not the last call, because a wrongly repeated command would have
    // the same text.
    const qsizetype before = driver->vpanel().calls.size();
    driver->StartVote(11, -1, {11});
    driver->StartVote(11, 7, {11});
    EXPECT_EQ(driver->vpanel().calls.size(), before);
}

// Settings of one vote and the exact command they must give. The fourth and fifth arguments are
// the lowest and highest key, and the last but one is the detector interval.
struct KeyRangeCase
{
    const char *name;
    bool abstain;
    int startFrom;
    int detector;
    // Takes effect when detector is not 0; a value of 0 here means no override.
    int detectOverride;
    const char *call;
};

void PrintTo(const KeyRangeCase &c, std::ostream *os)
{
    printCaseName(c, os);
}

using KeyRangeTest = OrbitKeyCases<OrbitKeyV4Test, KeyRangeCase>;

TEST_P(KeyRangeTest, TheBaseGetsTheVotesKeysAndDetector)
{
    const KeyRangeCase &c = GetParam();
    bench.state.allowAbstain = c.abstain;
    bench.state.vote.startFrom = qint16(c.startFrom);
    bench.state.options.detectorMode = qint16(c.detector);
    shared.detectIntervalOverride = c.detectOverride;
    driver->StartVote(11, 0, {11});
    EXPECT_EQ(driver->vpanel().calls.last(), QString::fromLatin1(c.call));
}

// Five options from 1 give keys 1 to 5, and from 0 give 0 to 4, so the top key is start + options
// - 1. Abstain lowers the bottom key to 0 but leaves the top at 5. Detector modes 1 and 3 become
// 254 and 5. An override of 12 replaces the value of mode 2, while with mode 0 the interval stays
// 0.
INSTANTIATE_TEST_SUITE_P(Ranges, KeyRangeTest,
    ::testing::Values(
        KeyRangeCase{"AbstainZeroToOptions", true, 1, 0, 0, "StartBaseVote(11,1,50,0,5,0,,0,0,1)"},
        KeyRangeCase{"FromOne", false, 1, 1, 0, "StartBaseVote(11,1,50,1,5,0,,0,254,1)"},
        KeyRangeCase{"FromZero", false, 0, 3, 0, "StartBaseVote(11,1,50,0,4,0,,0,5,1)"},
        KeyRangeCase{"OverrideReplacesDetector", false, 1, 2, 12, "StartBaseVote(11,1,50,1,5,0,,0,12,1)"},
        KeyRangeCase{"OverrideNeedsADetector", false, 1, 0, 12, "StartBaseVote(11,1,50,1,5,0,,0,0,1)"}),
    KeyRangeTest::nameOf);

// The simulator answers within the call, so the list is complete when scanBases returns. Each base
// found is then asked once for its settings, which fill in the channel and settingsReceived.
TEST_F(OrbitKeyV4Test, ScanningListsTheBasesAndAsksForTheirSettings)
{
    simulator.base(12)->radioChannel = 20;
    driver->scanBases();
    EXPECT_FALSE(shared.baseStations.BaseScanPending);
    const BaseStationList &list = shared.baseStations;
    ASSERT_EQ(list.count, 3);
    ASSERT_EQ(list.bases.size(), 3);
    EXPECT_EQ(list.bases[1].baseId, 12);
    EXPECT_EQ(list.bases[1].name, QStringLiteral("OrbitKey Base v3"));
    EXPECT_TRUE(list.bases[1].settingsReceived);
    EXPECT_EQ(list.bases[1].radioChannel, 20);
    EXPECT_EQ(calls(QStringLiteral("RequestBaseSettings")).size(), 3);

    simulator.removeBase(11);
    simulator.removeBase(12);
    simulator.removeBase(13);
    // The panel is called directly from here on, so the test sets the pending flag that the answer
    // has to clear.
    shared.baseStations.BaseScanPending = true;
    driver->vpanel().ScanBases();
    EXPECT_EQ(list.count, 0);
    // One entry stays in bases although no station was found, so count tells how many there are,
    // not the size of the list.
    EXPECT_EQ(list.bases.size(), 1);
    EXPECT_FALSE(list.BaseScanPending);
    shared.baseStations.BaseScanPending = true;
    // Status 20 ends a pending scan as well, without a list of bases.
    simulator.status(11, 20);
    EXPECT_FALSE(list.BaseScanPending);
}

// With immediate answers off, the simulator replies later. scanBasesAndWait must not return before
// the list is filled, but the settings of each base may still be on their way, hence the second
// wait.
TEST_F(OrbitKeyV4Test, TheCoreWaitsForTheListOfBases)
{
    simulator.setImmediate(false);
    EXPECT_TRUE(driver->scanBasesAndWait());
    EXPECT_EQ(shared.baseStations.count, 3);
    EXPECT_TRUE(waitUntil([this] { return shared.baseStations.bases[2].settingsReceived; }, 5000));
}

TEST_F(OrbitKeyV4Test, AVoteOfAllBasesStartsEachGroupOnce)
{
    driver->scanBases();
    // Bases 11 and 13 share channel and session: one group.
    shared.baseStations.bases[0].groupColour = 5;
    // Entries 0 and 2 get the same colour, and entry 2 is marked as a member. The start must
    // therefore go out once, for 11 and 13 together, and not again when the loop reaches 13. Base
    // 12 has no group and gets its own command.
    shared.baseStations.bases[2].groupColour = 5;
    shared.baseStations.bases[2].groupMember = true;
    driver->startVote(bench.state.vote);
    EXPECT_EQ(calls(QStringLiteral("Start")),
        (QStringList{QStringLiteral("StartGroupVote(11,13,1,50,1,5,0,,0,0,1)"),
            QStringLiteral("StartBaseVote(12,1,40,1,5,0,,0,0,1)")}));
    // Ending is not grouped: the three bases each get their own EndBaseVote, the group member 13
    // included.
    driver->endVote();
    EXPECT_EQ(calls(QStringLiteral("EndBaseVote")),
        (QStringList{QStringLiteral("EndBaseVote(11)"),
            QStringLiteral("EndBaseVote(12)"),
            QStringLiteral("EndBaseVote(13)")}));
    EXPECT_FALSE(simulator.base(13)->voting);
}

// Status 1 is a communication error and gives a message that names the base. No vote is running,
// so there is nothing to restart. Status 7 adds no message.
TEST_F(OrbitKeyV4Test, AnErrorOutsideAVoteIsToldAtOnceAndOtherCodesAreNot)
{
    bench.state.vote.voteRunning = false;
    simulator.status(12, 1);
    EXPECT_EQ(coreCalls.messages,
        QStringList{QStringLiteral("tallix: Communication Error - Base Station 12\r\n") + kCommAdvice});
    EXPECT_EQ(coreCalls.restarts, 0);
    simulator.status(12, 7);
    EXPECT_EQ(coreCalls.messages.size(), 1);
}

// Session 255 is the one used for presenters, so a voting base found on it leads to a question.
// The answer No leaves the base as it is and is remembered: the second settings reply must not ask
// again.
TEST_F(OrbitKeyV4Test, ABaseOnThePresenterSessionIsAskedOnce)
{
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::No, QStringLiteral("Base station 12 is set to Session 255*"));
    simulator.base(12)->session = 255;
    simulator.base(12)->radioChannel = 30;
    driver->vpanel().RequestBaseSettings(12);
    driver->vpanel().RequestBaseSettings(12);
    EXPECT_TRUE(calls(QStringLiteral("ConfigureBase")).isEmpty());
    EXPECT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked()[0].title, QStringLiteral("OrbitKey Base Station Session Check"));
}

// Yes sends a new configuration with session 0. The channel 30 that the base reported is sent back
// unchanged, so keypads on that channel are not lost.
TEST_F(OrbitKeyV4Test, YesMovesTheBaseBackToSessionZero)
{
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Yes);
    simulator.base(12)->session = 255;
    simulator.base(12)->radioChannel = 30;
    driver->vpanel().RequestBaseSettings(12);
    EXPECT_EQ(calls(QStringLiteral("ConfigureBase")),
        QStringList{QStringLiteral("ConfigureBase(12,1,32,0,0,30,0,0,False,True)")});
    EXPECT_EQ(simulator.base(12)->session, 0);
}

// Settings reported by a base, with at least one value that makes the driver reset it.
struct SettingsCase
{
    const char *name;
    qint32 channel;
    qint32 groupSize;
    qint32 dataRate;
};

void PrintTo(const SettingsCase &c, std::ostream *os)
{
    printCaseName(c, os);
}

using BaseRecoveryTest = OrbitKeyCases<OrbitKeyV4Test, SettingsCase>;

// One bad value is enough to reset the whole set to channel 6, session 0, group size 32 and data
// rate 0. The box has just an OK button, so the user is told and has no choice.
TEST_P(BaseRecoveryTest, SettingsOutOfRangeAreReset)
{
    const SettingsCase &c = GetParam();
    tallix::testing::ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok,
        QStringLiteral(
            "Base station 11 has recovered from a critical error and been reset to the following factory "
            "defaults\r\n\r\n\tRadio Channel = 6\r\n\tSession ID = 0\r\n\r\nPlease ensure these settings "
            "match your keypad system before attempting to vote"));
    SimBase &b = *simulator.base(11);
    b.radioChannel = c.channel;
    b.groupSize = c.groupSize;
    b.dataRate = c.dataRate;
    driver->vpanel().RequestBaseSettings(11);
    EXPECT_EQ(calls(QStringLiteral("ConfigureBase")),
        QStringList{QStringLiteral("ConfigureBase(11,1,32,0,0,6,0,0,False,True)")});
    EXPECT_EQ(b.radioChannel, 6);
    EXPECT_EQ(prompt.asked()[0].style, Msg::OkOnly | Msg::Critical);
}

INSTANTIATE_TEST_SUITE_P(Settings, BaseRecoveryTest,
    ::testing::Values(SettingsCase{"ChannelFive", 5, 32, 0}, SettingsCase{"ChannelSeventyEight", 78, 32, 0},
        SettingsCase{"GroupSize31", 6, 31, 0}, SettingsCase{"DataRateOne", 77, 32, 1}),
    BaseRecoveryTest::nameOf);

// Channel 5 and data rate 1 would each cause a reset in BaseRecoveryTest. While the setup window
// is set in shared they are left alone, so no box appears and no ConfigureBase is sent.
TEST_F(OrbitKeyV4Test, SettingsGoToTheAdvancedSettingsWindowUnchecked)
{
    tallix::testing::ScopedPrompt prompt;  // no question may come
    FakeSetupWindow setup;
    shared.frmORBITKEYsetup = &setup;
    SimBase &b = *simulator.base(11);
    b.radioChannel = 5;
    b.dataRate = 1;
    driver->vpanel().RequestBaseSettings(11);
    // The window is set but its fra_Config is not enabled yet, so the reply fills in no label. The
    // same request after enabling it does.
    EXPECT_TRUE(setup.c.texts.isEmpty());
    setup.c.setEnabled(QStringLiteral("fra_Config"), true, 0);
    driver->vpanel().RequestBaseSettings(11);
    EXPECT_EQ(setup.c.text(QStringLiteral("lbl_MajorVersion")), QStringLiteral("3"));
    EXPECT_EQ(setup.c.text(QStringLiteral("lbl_MinorVersion")), QStringLiteral("1"));
    EXPECT_EQ(setup.c.text(QStringLiteral("lbl_RadioChannel")), QStringLiteral("5"));
    EXPECT_EQ(setup.c.text(QStringLiteral("lbl_DataRate")), QStringLiteral("1 Mbps"));
    EXPECT_EQ(setup.c.text(QStringLiteral("lbl_ErrorBeep")), QStringLiteral("Off"));
    EXPECT_TRUE(calls(QStringLiteral("ConfigureBase")).isEmpty());
}

// Answers about a keypad go to whichever window is set in shared. Programming gives keypad 900100
// the number 9, and the later battery answer shows that the base kept it.
TEST_F(OrbitKeyV4Test, KeypadDetailsGoToTheOpenWindow)
{
    SimKeypad &k = simulator.base(13)->addKeypad(900100, 4, 3);
    k.battery = 130;
    FakeProgrammingWindow programming;
    shared.frmSetAlias = &programming;
    driver->sTime = 5;
    driver->vpanel().RequestKeypadInfo(13, 0, 0);
    EXPECT_EQ(programming.calls, QStringList{QStringLiteral("KeypadResponse(2,4,900100,3,2,0)")});
    // The answer sets sTime to -1, whatever it held before.
    EXPECT_EQ(driver->sTime, -1);
    driver->vpanel().ProgramKeypad(13, 900100, 9);
    EXPECT_EQ(programming.calls.last(), QStringLiteral("KeypadResponse(2,9,900100,3,2,0)"));
    // No keypad has the id 1. The failure is reported through the last argument, 1 instead of 0,
    // with zeros for the keypad's details.
    driver->vpanel().ProgramKeypad(13, 1, 9);
    EXPECT_EQ(programming.calls.last(), QStringLiteral("KeypadResponse(2,0,0,0,0,1)"));

    shared.frmSetAlias = nullptr;
    FakeSetupWindow setup;
    shared.frmORBITKEYsetup = &setup;
    shared.BatteryTestRunning = true;
    driver->vpanel().RequestKeypadInfo(13, 0, 0, true);
    EXPECT_EQ(setup.calls, QStringList{QStringLiteral("DisplayBatteryStatus(9,130,3)")});
    EXPECT_EQ(setup.c.text(QStringLiteral("lbl_KpadHID")), QStringLiteral("900100"));
}

// beginClose returns before the work is done, and ReadyToClose turns true later, driven by a timer
// that must be stopped by then. The presenter sessions of all three bases are ended first.
// EndBaseVote(-1) comes last and stops the vote on base 11 without naming it.
TEST_F(OrbitKeyV4Test, ClosingEndsPresenterSessionsAndVotesThenIsReady)
{
    bench.state.options.controlKeypad = true;
    driver->StartVote(11, 0, {11});
    driver->beginClose();
    EXPECT_FALSE(driver->ReadyToClose);
    ASSERT_TRUE(waitUntil([this] { return driver->ReadyToClose; }, 5000));
    EXPECT_EQ(calls(QStringLiteral("SetPresenterSession")),
        (QStringList{QStringLiteral("SetPresenterSession(11,0,255)"),
            QStringLiteral("SetPresenterSession(12,0,255)"),
            QStringLiteral("SetPresenterSession(13,0,255)")}));
    EXPECT_EQ(driver->vpanel().calls.last(), QStringLiteral("EndBaseVote(-1)"));
    EXPECT_FALSE(simulator.base(11)->voting);
    EXPECT_FALSE(driver->tmr_CloseForm().isActive());
}

// The first feedback arrives while no window is set and is dropped. The single entry in the list
// shows that it is not kept for a window opened later.
TEST_F(OrbitKeyV4Test, FeedbackGoesToTheProgrammingWindow)
{
    simulator.feedback(12, QStringLiteral("Vote Started"));
    FakeProgrammingWindow programming;
    shared.frmSetAlias = &programming;
    driver->StartVote(13, 2, {13});
    EXPECT_EQ(programming.calls, QStringList{QStringLiteral("FeedBack(2,Vote Started)")});
}

using OrbitKeyV4CoreTest = OrbitKeyCoreTest<OrbitKeyV4Kind>;

// A report of several keypads keeps each valid key; closing ends the vote at once.
TEST_F(OrbitKeyV4CoreTest, AReportKeepsItsValidKeysAndClosingEndsTheVote)
{
    // Of the report below, 3 is stored for keypad 7, while key 9 is not valid in this vote and
    // leaves keypad 8 at -1.
    startVote(4, 1);
    ASSERT_TRUE(simulator.base(21)->voting);
    simulator.responses(21, QStringLiteral("7,3;9,*;8,9"));
    EXPECT_EQ(pending(7), 3);
    EXPECT_EQ(pending(8), -1);
    // Unlike beginClose, close has ended the vote and set ReadyToClose by the time it returns, so
    // no wait is needed.
    driver->close();
    EXPECT_TRUE(driver->ReadyToClose);
    EXPECT_FALSE(simulator.base(21)->voting);
}

}  // namespace
}  // namespace tallix::controller::drivers::testing
