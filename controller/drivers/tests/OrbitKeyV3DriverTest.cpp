/*
 * Checks what is particular to the V3 driver, with simulated bases on Com5 and Com6 as indexes 0
 * and 1. Events enter through the simulator or through requests on the driver's panel, and their
 * effects are read from the stored presses, the shared state, the fake windows and the recorded
 * panel calls. Most tests begin with openBases; those about opening ports call SetCom or openBase
 * themselves. A fake window receives events only after the test has put its pointer into the
 * shared state.
 */
#include "controller/drivers/tests/OrbitKeyDriverFixture.h"
#include "controller/drivers/tests/OrbitKeyFakeWindows.h"

namespace tallix::controller::drivers::testing {
namespace {

// Two "ORBITKEY" bases behind a Fleetwood record (see OrbitKeyV3Kind).
class OrbitKeyV3Test : public OrbitKeyDriverTest<OrbitKeyV3Kind>
{
protected:
    // Start calls in the order they were sent, so last() is the newest and size() tells whether a
    // further start went out.
    QStringList starts() const { return calls(QStringLiteral("StartKeypadVote")); }
};

struct V3PressCase
{
    const char *name;
    const char *sid;
    const char *key;
    // Copied to shared.nullVoteDebug; it decides whether the key N is dropped or stored as 1.
    bool nullDebug;
    QList<Press> stored;
    // The vote counter's text after the press. It is checked apart from the stored presses because
    // a refused press can still be counted.
    const char *counter;
};

// GoogleTest finds this function through the namespace of the type, so it must stay beside
// V3PressCase; a failing case is then printed by its name.
void PrintTo(const V3PressCase &c, std::ostream *os)
{
    printCaseName(c, os);
}

using V3PressTest = OrbitKeyCases<OrbitKeyV3Test, V3PressCase>;

TEST_P(V3PressTest, KeyPressReachesTheStoreAsTheBaseReportsIt)
{
    const V3PressCase &c = GetParam();
    openBases();
    shared.nullVoteDebug = c.nullDebug;
    simulator.vote(5, QString::fromLatin1(c.sid), QString::fromLatin1(c.key));
    EXPECT_EQ(bench.presses, c.stored);
    EXPECT_EQ(driver->txt_VoteCounter(), QString::fromLatin1(c.counter));
}

// Keypad 7 is stored as 106, which is 7 plus the offset 100 minus 1. A is stored as 20 and the
// star as 11. Keypad or key texts that are refused store nothing yet raise the counter to 1; only
// the dropped null vote leaves it at 0.
INSTANTIATE_TEST_SUITE_P(Keys, V3PressTest,
    ::testing::Values(V3PressCase{"DetectSignal", "7", "A", false, {{106, 20, 1}}, "1"},
        V3PressCase{"StarKey", "7", "*", false, {{106, 11, 1}}, "1"},
        V3PressCase{"Digit", "7", "3", false, {{106, 3, 1}}, "1"},
        V3PressCase{"NullVoteDropped", "7", "N", false, {}, "0"},
        V3PressCase{"NullVoteWithDebugIsOne", "7", "N", true, {{106, 1, 1}}, "1"},
        V3PressCase{"KeypadAboveRangeCountedNotStored", "40000", "1", false, {}, "1"},
        V3PressCase{"KeypadZeroRefused", "0", "1", false, {}, "1"},
        V3PressCase{"NegativeKeypadRefused", "-3", "1", false, {}, "1"},
        V3PressCase{"KeypadNoNumberRefused", "x1", "1", false, {}, "1"},
        V3PressCase{"KeyNoNumberRefused", "7", "+", false, {}, "1"}),
    V3PressTest::nameOf);

TEST_F(OrbitKeyV3Test, VoteCounterWrapsAfterTenThousand)
{
    openBases();
    // The counter may show 10000 itself; the press after that shows 1, not 0 or 10001.
    for (int i = 0; i < 10000; ++i)
        simulator.vote(5, QStringLiteral("2"), QStringLiteral("1"));
    EXPECT_EQ(driver->txt_VoteCounter(), QStringLiteral("10000"));
    simulator.vote(5, QStringLiteral("2"), QStringLiteral("1"));
    EXPECT_EQ(driver->txt_VoteCounter(), QStringLiteral("1"));
}

TEST_F(OrbitKeyV3Test, OpeningReportsThePortState)
{
    bench.state.vote.voteRunning = false;
    simulator.addBase(7);
    simulator.setPortInUse(7, true);
    // Starts from a value none of the openings gives, so the 0 below must have been written by
    // SetCom.
    shared.BaseComStatus = -1;
    driver->SetCom(0, 5);
    EXPECT_EQ(shared.BaseComStatus, 0);
    EXPECT_EQ(driver->lbl_ComLive(0), QStringLiteral("True"));
    EXPECT_EQ(driver->vpanel().calls.last(), QStringLiteral("ConnectBase(0,5)"));

    driver->SetCom(1, 7);
    // Port 7 has a base but is in use: the last connect call carries an extra True, the status
    // becomes 1 and the index is not live.
    EXPECT_EQ(driver->vpanel().calls.last(), QStringLiteral("ConnectBase(1,7,True)"));
    EXPECT_EQ(shared.BaseComStatus, 1);
    EXPECT_EQ(driver->lbl_ComLive(1), QStringLiteral("False"));
    // Nothing was added on port 9, which gives status 2 instead of 1.
    driver->SetCom(2, 9);
    EXPECT_EQ(shared.BaseComStatus, 2);
    EXPECT_EQ(driver->NoOfBases(), 2);
    // The messages name Comm Port 1 and 2, not the port numbers 7 and 9 that were passed to
    // SetCom.
    EXPECT_EQ(coreCalls.messages,
        (QStringList{QStringLiteral("tallix: Communication Error - Comm Port 1\r\n") + kCommAdvice,
            QStringLiteral("tallix: Communication Error - Comm Port 2\r\n") + kCommAdvice}));

    const qsizetype calls = driver->vpanel().calls.size();
    // A port number this large is turned away before the panel is asked, so the number of calls
    // stays the same.
    driver->SetCom(3, 192000);
    EXPECT_EQ(driver->vpanel().calls.size(), calls);

    simulator.removeBase(5);
    EXPECT_EQ(driver->lbl_ComLive(0), QStringLiteral("False"));
}

TEST_F(OrbitKeyV3Test, OpeningABaseWaitsForItsAnswer)
{
    bench.state.vote.voteRunning = false;
    // The simulator no longer answers within the call itself. That openBase still returns 0 with
    // the base live shows that it waits for the answer before returning.
    simulator.setImmediate(false);
    simulator.setPortInUse(6, true);
    EXPECT_EQ(driver->openBase(0, 1, 5), 0);
    EXPECT_TRUE(driver->comLive(0));
    EXPECT_EQ(driver->lblCom(0), QStringLiteral("1"));
    EXPECT_EQ(driver->lblComPortNum(0), QStringLiteral("5"));
    // The port in use makes openBase return 1, leaves the base not live and produces the single
    // message.
    EXPECT_EQ(driver->openBase(1, 2, 6), 1);
    EXPECT_FALSE(driver->comLive(1));
    EXPECT_EQ(coreCalls.messages.size(), 1);
}

TEST_F(OrbitKeyV3Test, AVoteStartsOnEveryLiveBaseWithItsGridRange)
{
    openBases();
    // Index 1 loses its base, so the vote may start on index 0 alone.
    simulator.removeBase(6);
    bench.state.vote.pcaOptions = QStringLiteral(",2;4,");
    bench.state.vote.orbitKeyDisplay = 2;
    bench.state.options.detectorMode = 2;
    bench.state.options.scanMode = 1;
    // The ports entry 1 belongs to base index 0, because the Fleetwood record takes entry 0; this
    // 30 becomes the upper grid limit in the call.
    bench.state.ports.gridHi[1] = 30;
    driver->startVote(bench.state.vote);
    // The option text ",2;4," arrives as ",2,4": the semicolon becomes a comma, the leading comma
    // stays and the trailing one goes. That is why two commas follow the display value 2.
    EXPECT_EQ(starts(), QStringList{QStringLiteral("StartKeypadVote(0,1,30,1,4,2,,2,4,0,30,1)")});

    bench.state.allowAbstain = true;
    shared.detectIntervalOverride = 12;
    driver->StartVoting(0);
    // Allowing abstention lowers the first value from 1 to 0, and the override puts 12 in place of
    // the 30 next to the end. The grid limit of 30 is unaffected.
    EXPECT_EQ(starts().last(), QStringLiteral("StartKeypadVote(0,1,30,0,4,2,,2,4,0,12,1)"));
    // Only base 1 was named, and it is not live.
    driver->StartVoting(1);
    EXPECT_EQ(starts().size(), 2);

    driver->txt_starts = QStringLiteral("3");
    driver->endVote();
    EXPECT_EQ(driver->vpanel().calls.last(), QStringLiteral("StopOperation(0)"));
    EXPECT_EQ(driver->txt_starts, QStringLiteral("0"));
    EXPECT_FALSE(simulator.base(5)->voting);
}

TEST_F(OrbitKeyV3Test, StatusOneRestartsAVoteAndOtherCodesOnlySetTheStatus)
{
    openBases();
    driver->startVote(bench.state.vote);
    simulator.comStatus(5, 1);
    EXPECT_EQ(coreCalls.restarts, 1);
    // Code 7 is stored in the shared status but neither restarts the vote again nor shows a
    // message.
    simulator.comStatus(5, 7);
    EXPECT_EQ(shared.BaseComStatus, 7);
    EXPECT_EQ(coreCalls.restarts, 1);
    EXPECT_TRUE(coreCalls.messages.isEmpty());
}

TEST_F(OrbitKeyV3Test, KeypadDetailsFillTheAdvancedSettingsWindow)
{
    openBases();
    SimKeypad &k = simulator.base(5)->addKeypad(1234567, 7, 3);
    k.battery = 140;
    k.session = 4;
    FakeSetupWindow setup;
    setup.c.setText(QStringLiteral("lbl_RadioChannel"), QStringLiteral("9"));
    // The caption STOP marks a channel scan in progress; the arriving keypad details make the
    // driver press that button once.
    setup.c.setText(QStringLiteral("cmd_MultiChannelScan"), QStringLiteral("STOP"));
    shared.frmORBITKEYsetup = &setup;
    driver->vpanel().RequestKeypadConfig(0, 0, QStringLiteral("0"));
    FakeControls &c = setup.c;
    EXPECT_EQ(c.text(QStringLiteral("lbl_KpadHID")), QStringLiteral("1234567"));
    EXPECT_EQ(c.text(QStringLiteral("txt_SID")), QStringLiteral("7"));
    EXPECT_EQ(c.text(QStringLiteral("lbl_KpadVersion"), 0), QStringLiteral("3"));
    EXPECT_EQ(c.text(QStringLiteral("lbl_KpadVersion"), 1), QStringLiteral("2"));
    // The 9 is the channel the window already showed in lbl_RadioChannel.
    EXPECT_EQ(c.text(QStringLiteral("lbl_KpadRadioChannel")), QStringLiteral("9"));
    EXPECT_EQ(c.text(QStringLiteral("lbl_KpadSessionID")), QStringLiteral("4"));
    EXPECT_EQ(c.text(QStringLiteral("lbl_KpadBatteryLevel")), QStringLiteral("140"));
    EXPECT_TRUE(c.isEnabled(QStringLiteral("cmd_SetKpadBatteryCounter")));
    EXPECT_EQ(c.pressed, QStringList{QStringLiteral("cmd_MultiChannelScan")});
    EXPECT_EQ(setup.calls, QStringList{QStringLiteral("ShowMsgBox")});

    // Clearing the list makes the next comparison cover the second answer alone: in a battery run
    // it goes to DisplayBatteryStatus and the run moves on, with no message box.
    setup.calls.clear();
    shared.BatteryTestRunning = true;
    c.maxima.insert(QStringLiteral("prg_KeypadsResponded"), 10);
    // From 8 the bar moves to 10, its maximum. The maximum has to be inserted above because an
    // unset one reads as 0.
    c.values.insert(QStringLiteral("prg_KeypadsResponded"), 8);
    driver->vpanel().RequestKeypadConfig(0, 0, QStringLiteral("0"));
    EXPECT_EQ(setup.calls,
        (QStringList{
            QStringLiteral("DisplayBatteryStatus(7,140,3)"), QStringLiteral("RetrieveAllBatteryLevels(0)")}));
    // The set-up window's run notes the keypad's own number 7, without the port offset.
    EXPECT_EQ(shared.BatteryAnsweredKeypads, QStringLiteral(";7;"));
    EXPECT_EQ(c.value(QStringLiteral("prg_KeypadsResponded")), 10);
}

TEST_F(OrbitKeyV3Test, FeedbackIsLoggedAndHandedOn)
{
    openBases();
    FakeSetupWindow setup;
    FakeProgrammingWindow programming;
    shared.frmORBITKEYsetup = &setup;
    shared.frmSetAlias = &programming;
    // This text is handed to the programming window but kept out of the log, which is still empty
    // afterwards.
    simulator.feedback(5, QStringLiteral("Keypad Universe Scanned"));
    EXPECT_TRUE(driver->txtBaseInfo().isEmpty());
    simulator.feedback(6, QStringLiteral("Session Config Time Out"));
    EXPECT_EQ(setup.calls, QStringList{QStringLiteral("ShowFailedOrbitkeys")});
    // With the apply button reading STOP, the character set time-out enables the timer control
    // tmr_ApplyKeypadConfig.
    setup.c.setText(QStringLiteral("cmd_ApplyConfig"), QStringLiteral("STOP"), 0);
    simulator.feedback(6, QStringLiteral("Character Set Time Out"));
    EXPECT_TRUE(setup.c.isEnabled(QStringLiteral("tmr_ApplyKeypadConfig")));
    shared.BatteryTestRunning = true;
    simulator.feedback(5, QStringLiteral("Timed out waiting for response after attempting to set keypad"));
    // A keypad that does not answer must not hold up a battery run, so the time-out also asks for
    // the next level, with start false.
    EXPECT_EQ(setup.calls.last(), QStringLiteral("RetrieveAllBatteryLevels(0)"));
    // The window gets the index plus one, so Com5 is 1 and Com6 is 2, whereas the log below writes
    // "Index 0" for Com5.
    EXPECT_EQ(programming.calls,
        (QStringList{QStringLiteral("FeedBack(1,Keypad Universe Scanned)"),
            QStringLiteral("FeedBack(2,Session Config Time Out)"),
            QStringLiteral("FeedBack(2,Character Set Time Out)"),
            QStringLiteral("FeedBack(1,Timed out waiting for response after attempting to set keypad)")}));

    const QString log = driver->txtBaseInfo();
    EXPECT_TRUE(log.startsWith(QLatin1Char('['))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("] - Index 0 - Timed out waiting"))) << log.toStdString();
    simulator.trace(5, QStringLiteral("trace"));
    // A trace goes in front of the newest entry as bare text, without time, index or line break.
    EXPECT_TRUE(driver->txtBaseInfo().startsWith(QStringLiteral("trace[")));
    // Each entry has at least 27 characters, so forty exceed 1000 and the log must be cut to its
    // limit of 500.
    for (int i = 0; i < 40; ++i)
        simulator.feedback(5, QStringLiteral("Vote Started"));
    EXPECT_EQ(driver->txtBaseInfo().size(), 500);
}

TEST_F(OrbitKeyV3Test, BaseConfigurationIsShownWhileTheConfigFrameIsEnabled)
{
    openBases();
    simulator.base(5)->radioChannel = 40;
    simulator.base(5)->errorBeep = 1;
    FakeSetupWindow setup;
    shared.frmORBITKEYsetup = &setup;
    driver->vpanel().RequestBaseConfig(0);
    // fra_Config was never enabled and so reads as disabled; the base's answer must leave every
    // text untouched.
    EXPECT_TRUE(setup.c.texts.isEmpty());

    setup.c.setEnabled(QStringLiteral("fra_Config"), true, 0);
    // The scan field holds the same channel, 40, that the base reports, and the scan button reads
    // STOP; the answer then presses that button.
    setup.c.setText(QStringLiteral("txt_ScanChannel"), QStringLiteral("40"), 1);
    setup.c.setText(QStringLiteral("cmd_MultiChannelScan"), QStringLiteral("STOP"));
    driver->vpanel().RequestBaseConfig(0);
    FakeControls &c = setup.c;
    EXPECT_EQ(c.text(QStringLiteral("lbl_RadioChannel")), QStringLiteral("40"));
    EXPECT_EQ(c.text(QStringLiteral("txt_RadioChannel")), QStringLiteral("40"));
    EXPECT_EQ(c.text(QStringLiteral("txt_SessionID")), QStringLiteral("0"));
    EXPECT_EQ(c.value(QStringLiteral("chk_ErrorBeep")), 1);
    EXPECT_EQ(c.text(QStringLiteral("lbl_DataRate")), QStringLiteral("256 kbps"));
    EXPECT_EQ(c.text(QStringLiteral("lbl_GroupSize")), QStringLiteral("32"));
    // The one errorBeep value of 1 appears twice, as 1 in the check box and as "On" in the label.
    EXPECT_EQ(c.text(QStringLiteral("lbl_ErrorBeep")), QStringLiteral("On"));
    EXPECT_EQ(
        c.leftAligned, (QStringList{QStringLiteral("lbl_SessionID"), QStringLiteral("lbl_RadioChannel")}));
    EXPECT_EQ(c.pressed, QStringList{QStringLiteral("cmd_MultiChannelScan")});
}

TEST_F(OrbitKeyV3Test, ConfigurationReachesOnlyALiveBase)
{
    openBases();
    simulator.base(5)->addKeypad(11, 3);
    driver->InitialiseBase(0, 1, 5, 0, 12, 3, 0, true, false);
    EXPECT_EQ(driver->vpanel().calls.last(), QStringLiteral("SetSessionConfig(0,1,5,0,12,3,0,True,False)"));
    // The new channel 12 also reaches the keypad with serial 11, so the simulator has carried the
    // configuration out and not just recorded the call.
    EXPECT_EQ(simulator.base(5)->bySerial(11)->radioChannel, 12);
    driver->CharacterSetUserDefined(0, {QStringLiteral("0110000")}, 3, 3);
    EXPECT_EQ(driver->vpanel().calls.last(), QStringLiteral("SetUserCharacterSet(0,0110000,3,3)"));

    const qsizetype calls = driver->vpanel().calls.size();
    simulator.removeBase(6);
    // Index 1 has lost its base, index 4 was never opened and -1 is below the range; none of the
    // three may lead to a panel call.
    driver->InitialiseBase(1, 1, 5, 0, 12, 3, 0, true, false);
    driver->InitialiseBase(4, 1, 5, 0, 12, 3, 0, true, false);
    driver->CharacterSetUserDefined(-1, {}, 1, 1);
    EXPECT_EQ(driver->vpanel().calls.size(), calls);
}

TEST_F(OrbitKeyV3Test, UnloadingStopsEveryLiveBase)
{
    openBases();
    driver->startVote(bench.state.vote);
    // Without a vote in progress on Com5, the check after the reset would prove nothing, so the
    // test stops here if there is none.
    ASSERT_TRUE(simulator.base(5)->voting);
    // The driver is gone after this, so the checks read the simulator and the shared state.
    // Destruction ends voting on the bases, clears the shared pointer to the driver and detaches
    // the control from Com5.
    driver.reset();
    EXPECT_FALSE(simulator.base(5)->voting);
    EXPECT_FALSE(simulator.base(6)->voting);
    EXPECT_EQ(shared.v3Driver, nullptr);
    EXPECT_EQ(simulator.controlOn(5), nullptr);
}

}  // namespace
}  // namespace tallix::controller::drivers::testing
