/*
 * Runs DriverBank, which opens and drives the receivers listed in the port settings, against
 * simulated hardware. A test adds records, marks COM ports as present, plugs in simulated bases
 * and then walks the records with openBasePorts. Results are read from the recording host, the
 * bytes written to the memory lines and the calls noted by the simulated controls. Votes go
 * through the core or straight to the bank, and key presses come back the same way from a line or
 * a simulator.
 */
#include "controller/drivers/FleetwoodDriver.h"
#include "controller/drivers/MemorySerialLine.h"
#include "controller/drivers/OrbitKeyShared.h"
#include "controller/drivers/OrbitKeyV1Driver.h"
#include "controller/drivers/OrbitKeyV3Control.h"
#include "controller/drivers/OrbitKeyV3Driver.h"
#include "controller/drivers/OrbitKeyV4Control.h"
#include "controller/drivers/OrbitKeyV4Driver.h"
#include "controller/drivers/PdkDriver.h"
#include "controller/drivers/PrsDriver.h"
#include "controller/drivers/tests/OrbitKeyFakeWindows.h"
#include "controller/receivers/DriverBank.h"
#include "controller/receivers/SimulatedBases.h"
#include "controller/tests/ControllerFixture.h"

#include <QSet>

namespace tallix::controller::testing {
namespace {

using drivers::MemoryPortBench;
using drivers::MemorySerialLine;
using receivers::DriverBank;
using receivers::ReceiverParts;

// Keypad Setup as the opening walk drives it.
class SetupView : public KeypadSetupView
{
public:
    void beginOpening(int steps) override { calls << QStringLiteral("begin:%1").arg(steps); }
    void setStatusText(const QString &text) override { calls << QStringLiteral("status:") + text; }
    // Counts calls whatever the amount, so a test can compare the steps made with the number
    // announced in beginOpening.
    void incrementOpeningBar(double) override { ++steps; }
    void endOpening() override { calls << QStringLiteral("end"); }
    QStringList calls;
    int steps = 0;
};

class BankHost : public RecordingHost
{
public:
    void showSetupMessage(const QString &text, const QString &caption, bool cancel) override
    {
        // Caption and text are joined with a bar, so one comparison covers both; a cancel button
        // adds a third part.
        setupMessages << caption + QLatin1Char('|') + text + (cancel ? QStringLiteral("|cancel") : QString());
    }
    // A null pointer tells the bank that Keypad Setup is closed. Several outcomes depend on this,
    // such as whether a base without link fails the walk.
    KeypadSetupView *keypadSetup() override { return setupLoaded ? &setup : nullptr; }
    void errorMessage(const QString &text, const QString &title) override
    {
        errors << title + QLatin1Char('|') + text;
    }
    void setVoteAnimation(bool on) override
    {
        calls << (on ? QStringLiteral("animate") : QStringLiteral("still"));
    }

    QStringList setupMessages;
    QStringList errors;
    bool setupLoaded = false;
    SetupView setup;
};

// A controller core whose bank runs on memory lines; the ports in `present` exist.
class ReceiverBankTest : public ::testing::Test
{
protected:
    ReceiverBankTest()
        : core(host, clock)
    {
        // The folder needs its trailing slash, because file names are appended to it directly.
        core.state().installFolder = home.path() + QLatin1Char('/');
        core.state().ports = PortSettings();
    }

    // Appends one element to each of the parallel lists, so that an index means the same record in
    // all of them. Blocks are rounded up: hi 50 gives (50 + 49) / 50 = 1 and hi 100 gives 2.
    // Offsets stay 0 because no settings file is read here; a test that needs one sets it
    // afterwards.
    void addRecord(const QString &type, qint32 port, qint32 lo = 1, qint32 hi = 50)
    {
        PortSettings &p = core.state().ports;
        p.baseType.append(type);
        p.portNumber.append(port);
        p.gridLo.append(lo);
        p.gridHi.append(hi);
        p.offset.append(0);
        p.duplicate.append(false);
        p.blockCount.append(qint16((hi + 49) / 50));
        p.portCount = qint16(p.baseType.size());
    }

    // Creates the bank on first use and hands it to the core, which owns it from then on. Later
    // calls return the same bank, so a test can walk twice and see what the first walk left
    // behind.
    DriverBank &bank()
    {
        if (!m_bank) {
            ReceiverParts parts;
            parts.lines = MemorySerialLine::factory(&lines);
            parts.prsReceivers = &prsReceivers;
            parts.greyBases = &greyBases;
            parts.blackBases = &blackBases;
            parts.newestBases = &newestBases;
            parts.orbitKey = &orbitKey;
            // The short waits keep tests with a base that does not answer from taking long.
            parts.linkGiveUpSeconds = 0.05;
            parts.baseSearchSeconds = 5;
            // Looks into the set at the time of the call, so ports may be marked as present after
            // the bank was built.
            parts.portExists = [this](qint32 port) {
                return present.contains(port);
            };
            parts.linkWaitSeconds = 0.05;
            auto bank = std::make_unique<DriverBank>(core, parts);
            // The plain pointer has to be taken before the move, which leaves the unique_ptr
            // empty.
            m_bank = bank.get();
            core.addDriver(std::move(bank));
        }
        return *m_bank;
    }

    // Gives the line now held for a port, or null if no driver has one there.
    MemorySerialLine *lineOn(qint32 port) const
    {
        for (MemorySerialLine *line : lines.lines)
            if (line->portNumber() == port)
                return line;
        return nullptr;
    }

    QTemporaryDir home;
    BankHost host;
    FakeClock clock;
    // The receivers outlive the core, whose drivers hold their lines and controls.
    MemoryPortBench lines;
    drivers::PrsSimulator prsReceivers;
    drivers::OrbitKeyV1Simulator greyBases;
    drivers::OrbitKeyV3Simulator blackBases;
    drivers::OrbitKeyV4Simulator newestBases;
    drivers::OrbitKeyShared orbitKey;
    // Declared after the host, the clock and the simulators, so it is destroyed before them.
    ControllerCore core;
    QSet<qint32> present;

private:
    // Not owned; valid for as long as the core keeps the bank.
    DriverBank *m_bank = nullptr;
};

TEST_F(ReceiverBankTest, AKeyboardRecordOpensNothingAndSaysNothing)
{
    core.state().ports = PortSettings::defaultRecord(0);
    EXPECT_TRUE(bank().openBasePorts());
    EXPECT_TRUE(host.setupMessages.isEmpty());
    EXPECT_TRUE(lines.lines.isEmpty());
}

// Port 4 is never added to the present set. The walk fails before a driver is loaded, so there is
// no PDK driver afterwards.
TEST_F(ReceiverBankTest, AMissingPortIsReportedOnceAndLoadsNoDriver)
{
    addRecord(QStringLiteral("PDK"), 4);
    EXPECT_FALSE(bank().openBasePorts());
    EXPECT_EQ(host.setupMessages,
        QStringList{QStringLiteral("tallix Controller|Warning: Com Port 4 does not exist\r\n\r\n"
                                   "Please check the settings in Keypad Setup")});
    EXPECT_EQ(bank().pdk(), nullptr);
}

TEST_F(ReceiverBankTest, APortTakenByAnotherProgramIsReportedAsInUse)
{
    addRecord(QStringLiteral("ResponseCard"), 5);
    present << 5;
    // The port exists but cannot be opened, which must give a different message from a port that
    // is missing.
    lines.busyPorts << 5;
    EXPECT_FALSE(bank().openBasePorts());
    ASSERT_EQ(host.setupMessages.size(), 1);
    EXPECT_EQ(host.setupMessages[0],
        QStringLiteral("tallix Controller|Warning: Com Port 5 is in use by another application\r\n\r\n"
                       "Please try again after the other program completes"));
}

// Driver elements follow the record numbers, so the keyboard record between the two bases takes up
// element 1 and the count is 3. The type name is matched without regard to case.
TEST_F(ReceiverBankTest, FleetwoodBasesAreSetUpAndClosedAgainOnTheirOwnElements)
{
    addRecord(QStringLiteral("FWSR"), 3);
    addRecord(QStringLiteral("KBOARD"), 0);
    addRecord(QStringLiteral("fwsr"), 6, 1, 100);
    present << 3 << 6;
    EXPECT_TRUE(bank().openBasePorts());
    EXPECT_TRUE(host.setupMessages.isEmpty());
    ASSERT_NE(bank().fleetwood(), nullptr);
    EXPECT_EQ(bank().fleetwood()->elementCount(), 3);
    // Setting up opens each port only for a while; after the walk they are closed until a vote
    // starts.
    EXPECT_FALSE(bank().fleetwood()->isPortOpen(0));
    EXPECT_FALSE(bank().fleetwood()->isPortOpen(1));
    EXPECT_FALSE(bank().fleetwood()->isPortOpen(2));
    ASSERT_NE(lineOn(3), nullptr);
    ASSERT_NE(lineOn(6), nullptr);
    // Each base heard its own reset and block range while its port was open.
    EXPECT_TRUE(lineOn(3)->written.startsWith("RSA"));
    EXPECT_TRUE(lineOn(6)->written.contains("RGB"));
}

TEST_F(ReceiverBankTest, StartingAVoteOpensTheFleetwoodPortsWhichStayOpenAfterTheEnd)
{
    addRecord(QStringLiteral("FW"), 3);
    present << 3;
    // addRecord leaves the highest keypad alone, so it is set here before the response arrays are
    // reset.
    core.state().ports.highestKeypad = 50;
    core.responses().resetResponseArrays();
    ASSERT_TRUE(bank().openBasePorts());
    core.state().vote.options = 4;
    core.startVoteAllBases();
    ASSERT_TRUE(bank().fleetwood()->isPortOpen(0));
    // The 4 at the end is the number of vote options set above.
    EXPECT_TRUE(lineOn(3)->written.endsWith("RSAK4"));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("animate")));
    // Key presses of the base reach the pending responses.
    QByteArray keys(50, ' ');
    // The block carries one character per keypad. Position 2 belongs to the third keypad, and its
    // 3 arrives as 3.0 at index 2 of the pending values.
    keys[2] = '3';
    lineOn(3)->feed("A" + keys + "YZZ\r\n");
    EXPECT_EQ(core.state().pending.value.value(2), 3.0f);
    core.endVoteAllBases();
    EXPECT_TRUE(bank().fleetwood()->isPortOpen(0));
    // Closing unloads every driver.
    core.closeAllDrivers();
    // The bank itself survives closing and can still be asked; only its drivers and their lines
    // are gone.
    EXPECT_EQ(bank().fleetwood(), nullptr);
    EXPECT_TRUE(lines.lines.isEmpty());
}

// Unlike the Fleetwood ports, the PDK port is still open when the walk ends. The HM5000 record
// opens no serial line and sets the keypad count from the highest keypad in the settings, here
// 120.
TEST_F(ReceiverBankTest, SerialReceiversStayOpenAndHm5000TakesItsKeypadCount)
{
    addRecord(QStringLiteral("PDK"), 2);
    addRecord(QStringLiteral("HM5000"), 8);
    core.state().ports.keypadHi = 120;
    present << 2 << 8;
    EXPECT_TRUE(bank().openBasePorts());
    ASSERT_NE(bank().pdk(), nullptr);
    EXPECT_TRUE(bank().pdk()->isPortOpen(0));
    EXPECT_EQ(core.state().ports.keypadCount, 120);
    EXPECT_EQ(lineOn(8), nullptr);
}

// Three records make six steps. The missing port 9 and the type no driver is known for still take
// their two steps and their status text, so the bar reaches its end even though the walk fails.
TEST_F(ReceiverBankTest, KeypadSetupShowsTwoStepsPerRecordAndThePortBeingOpened)
{
    host.setupLoaded = true;
    addRecord(QStringLiteral("FWSR"), 3);
    addRecord(QStringLiteral("PDK"), 9);
    addRecord(QStringLiteral("Unlisted"), 4);
    present << 3 << 4;
    EXPECT_FALSE(bank().openBasePorts());
    EXPECT_EQ(host.setup.steps, 6);
    EXPECT_EQ(host.setup.calls,
        (QStringList{QStringLiteral("begin:6"),
            QStringLiteral("status:Opening Port 3"),
            QStringLiteral("status:Opening Port 9"),
            QStringLiteral("status:Opening Port 4"),
            QStringLiteral("end")}));
}

// Whether the warning is shown is settled by the first walk alone: a failed one uses up the
// chance, and a clean walk later stays silent.
TEST_F(ReceiverBankTest, ThePresenterWarningComesOnceAndNotAfterAnError)
{
    core.state().options.controlKeypad = true;
    addRecord(QStringLiteral("PDK"), 9);
    EXPECT_FALSE(bank().openBasePorts());
    EXPECT_EQ(host.setupMessages.size(), 1);  // the missing port, no warning
    core.state().ports = PortSettings::defaultRecord(0);
    EXPECT_TRUE(bank().openBasePorts());
    EXPECT_EQ(host.setupMessages.size(), 1);  // the first walk decided it
}

// Two clean walks in a row give the warning once.
TEST_F(ReceiverBankTest, ThePresenterWarningFollowsACleanFirstWalk)
{
    core.state().options.controlKeypad = true;
    core.state().ports = PortSettings::defaultRecord(0);
    EXPECT_TRUE(bank().openBasePorts());
    EXPECT_TRUE(bank().openBasePorts());
    ASSERT_EQ(host.setupMessages.size(), 1);
    EXPECT_EQ(host.setupMessages[0], QStringLiteral("Presenter Keypad|") + DriverBank::presenterWarning());
}

TEST_F(ReceiverBankTest, FirstGenerationBasesLinkStartAndStop)
{
    addRecord(QStringLiteral("KBOARD"), 0);
    addRecord(QStringLiteral("OrbitKey V1 (Grey)"), 11, 51, 100);
    present << 11;
    greyBases.addBase(11);
    EXPECT_TRUE(bank().openBasePorts());
    // Grey bases are looked up by record number. The base on COM port 11 is the second record, so
    // both the index and port() are 1.
    drivers::OrbitKeyV1Driver *grey = bank().greyBase(1);
    ASSERT_NE(grey, nullptr);
    EXPECT_TRUE(grey->ComLive());
    EXPECT_EQ(grey->port(), 1);
    core.state().vote.options = 5;
    core.startVoteAllBases();
    EXPECT_TRUE(grey->vpanel().voting());
    core.endVoteAllBases();
    EXPECT_FALSE(grey->vpanel().voting());
}

// First-generation keypads send their battery level with every key: while the keypad test runs
// (not an inventory) each key shows it in the test's grid, at the keypad's place with the offset.
TEST_F(ReceiverBankTest, FirstGenerationKeysShowTheirBatteryInTheKeypadTest)
{
    addRecord(QStringLiteral("ORBITKEY V1 (GREY)"), 11, 1, 50);
    // Set by hand, because addRecord gives offset 0. Keypad 2 must then appear in the grid as 52.
    core.state().ports.offset[0] = 50;
    present << 11;
    greyBases.addBase(11);
    ASSERT_TRUE(bank().openBasePorts());
    drivers::testing::FakeTestWindow test;
    orbitKey.ktest = &test;

    // The last three values are the key, the keypad number within the base and the battery level.
    ASSERT_TRUE(greyBases.vote(11, QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("140")));
    EXPECT_TRUE(test.calls.isEmpty());  // no test running
    core.state().keypadTestActive = true;
    ASSERT_TRUE(greyBases.vote(11, QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("140")));
    EXPECT_EQ(test.calls, QStringList{QStringLiteral("ShowBatteryLevel(52,140,,1)")});
    orbitKey.ktestInventory = true;
    ASSERT_TRUE(greyBases.vote(11, QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("130")));
    // The count stays at 1, because during an inventory the key does not show its battery level.
    EXPECT_EQ(test.calls.size(), 1);
    // The fake window is local to this test while orbitKey belongs to the fixture, so the pointer
    // is cleared before the window goes away.
    orbitKey.ktest = nullptr;
}

// padhost's own receivers take simulated bases from its environment, as TALLIX_COMPORT_<n>
// maps ports: a room without the maker's bases can still set them up and try them.
TEST(SimulatedBases, TheEnvironmentNamesEachBaseByKindAndNumber)
{
    // Filled by hand, so the variables of the machine running the tests have no influence.
    QProcessEnvironment env;
    env.insert(receivers::simulatedBaseKey(5), QStringLiteral("grey"));
    env.insert(receivers::simulatedBaseKey(6), QStringLiteral(" Black "));
    env.insert(receivers::simulatedBaseKey(70001), QStringLiteral("v3"));
    env.insert(receivers::simulatedBaseKey(70002), QStringLiteral("black"));  // no such COM number
    env.insert(receivers::simulatedBaseKey(7), QStringLiteral("purple"));
    env.insert(QStringLiteral("TALLIX_ORBITKEY_x"), QStringLiteral("grey"));
    env.insert(QStringLiteral("TALLIX_COMPORT_5"), QStringLiteral("/dev/null"));
    const QList<receivers::SimulatedBase> bases = receivers::simulatedBases(env);
    // Of the seven variables only the first three count. Case and spaces around the kind are
    // ignored; an unknown kind, a number that does not fit the kind, a key without a number and a
    // key of another family are skipped.
    ASSERT_EQ(bases.size(), 3);
    drivers::OrbitKeyV1Simulator grey;
    drivers::OrbitKeyV3Simulator black;
    drivers::OrbitKeyV4Simulator newest;
    receivers::addSimulatedBases(bases, grey, black, newest);
    EXPECT_NE(black.base(6), nullptr);
    EXPECT_EQ(black.base(5), nullptr);
    // The v3 entry goes to the newest bases, which are known by an id and may have numbers far
    // above those of COM ports.
    EXPECT_EQ(newest.baseIds(), QList<qint32>{70001});
}

// A simulated first-generation base links up like a real one.
TEST_F(ReceiverBankTest, ASimulatedFirstGenerationBaseLinksUp)
{
    QProcessEnvironment env;
    env.insert(receivers::simulatedBaseKey(11), QStringLiteral("grey"));
    receivers::addSimulatedBases(receivers::simulatedBases(env), greyBases, blackBases, newestBases);
    addRecord(QStringLiteral("OrbitKey V1 (Grey)"), 11);
    present << 11;
    EXPECT_TRUE(bank().openBasePorts());
    ASSERT_NE(bank().greyBase(0), nullptr);
    EXPECT_TRUE(bank().greyBase(0)->ComLive());
}

// The same silent base is walked twice. With Keypad Setup closed the walk succeeds without an
// error; with it open the walk fails and tells the user which port to look at.
TEST_F(ReceiverBankTest, AFirstGenerationBaseWithoutLinkIsAnErrorOnlyInKeypadSetup)
{
    addRecord(QStringLiteral("ORBITKEY V1 (GREY)"), 12);
    present << 12;
    EXPECT_TRUE(bank().openBasePorts());
    EXPECT_TRUE(host.errors.isEmpty());
    host.setupLoaded = true;
    EXPECT_FALSE(bank().openBasePorts());
    EXPECT_EQ(host.errors,
        QStringList{
            QStringLiteral("tallix Controller|Unable to initialise OrbitKey base on Com Port 12\r\n\r\n"
                           "Please ensure that the base station is plugged in and the drivers are "
                           "installed")});
}

// Two records share one search, and only base 1001 answers it. The walk still returns true, but
// base 1002 is reported.
TEST_F(ReceiverBankTest, OneSearchServesTheNewestBasesAndABaseNotFoundIsNeverReportedAsFound)
{
    core.state().options.controlKeypad = true;
    newestBases.addBase(1001);
    addRecord(QStringLiteral("OrbitKey Base V3"), 1001);
    addRecord(QStringLiteral("ORBITKEY BASE V3"), 1002);
    EXPECT_TRUE(bank().openBasePorts());
    ASSERT_NE(bank().newestBase(), nullptr);
    const QStringList &calls = bank().newestBase()->vpanel().calls;
    EXPECT_EQ(calls.count(QStringLiteral("ScanBases")), 1);
    EXPECT_TRUE(calls.contains(QStringLiteral("SetPresenterSession(1001,1,255)")));
    EXPECT_FALSE(calls.contains(QStringLiteral("SetPresenterSession(1002,1,255)")));
    // The presenter keypad is on, yet the only message is the one about base 1002: a reported base
    // holds back the presenter warning even when the walk returns true.
    ASSERT_EQ(host.setupMessages.size(), 1);
    EXPECT_TRUE(host.setupMessages[0].startsWith(
        QStringLiteral("tallix Controller|Unable to initialise OrbitKey Base 1002\r\n\r\n")));
}

TEST_F(ReceiverBankTest, TheNewestBasesStartOnlyWhenListedAndAGroupStartsOnce)
{
    newestBases.addBase(1001);
    newestBases.addBase(1002);
    addRecord(QStringLiteral("ORBITKEY BASE V3"), 1001);
    addRecord(QStringLiteral("ORBITKEY BASE V3"), 1002);
    addRecord(QStringLiteral("ORBITKEY BASE V3"), 1003);  // not plugged in
    bank().openBasePorts();
    ControllerState &s = core.state();
    ASSERT_EQ(s.baseSearchCount, 2);
    // A reference, so the calls made by the votes below show up in it.
    const QStringList &calls = bank().newestBase()->vpanel().calls;
    // Collects the calls that begin with the given text, cut at the first comma, so that only the
    // base number is compared and not the vote settings after it.
    const auto starts = [&calls](const QString &start) {
        QStringList found;
        for (const QString &call : calls)
            if (call.startsWith(start))
                found << call.section(QLatin1Char(','), 0, 0);
        return found;
    };

    bank().startVote(s.vote);
    // Ungrouped bases are started one by one, in record order. The third record was not found by
    // the search and gets no start.
    EXPECT_EQ(starts(QStringLiteral("StartBaseVote(")),
        QStringList({QStringLiteral("StartBaseVote(1001"), QStringLiteral("StartBaseVote(1002")}));
    EXPECT_TRUE(starts(QStringLiteral("StartGroupVote(")).isEmpty());

    // The control reports both bases in one group: one vote over both.
    s.baseSearchList[0].group = 7;
    s.baseSearchList[1].group = 7;
    bank().startVote(s.vote);
    EXPECT_EQ(starts(QStringLiteral("StartGroupVote(")).size(), 1);
    EXPECT_TRUE(calls.filter(QStringLiteral("StartGroupVote(1001,1002,")).size() == 1)
        << calls.join('|').toStdString();
    // The list of calls is never cleared, so 2 here means that the group vote started no base on
    // its own.
    EXPECT_EQ(starts(QStringLiteral("StartBaseVote(")).size(), 2);  // only the first vote's
}

// Slots are given out in the order of the records, not by port number: port 6 gets slot 0, port 5
// slot 1 and port 8 slot 2. The base that fails keeps its slot, so the ones after it do not move
// up.
TEST_F(ReceiverBankTest, BlackBasesTakeOneSlotEachEvenWhenOneFails)
{
    blackBases.addBase(5);
    blackBases.addBase(8);
    addRecord(QStringLiteral("ORBITKEY"), 6);
    addRecord(QStringLiteral("OrbitKey"), 5);
    addRecord(QStringLiteral("ORBITKEY"), 8);
    // Port 6 exists but has no base on it, so the failure is a missing link and not a missing
    // port.
    present << 5 << 6 << 8;
    // Keypad Setup is closed: a base without link is told about but does not fail the walk.
    EXPECT_TRUE(bank().openBasePorts());
    drivers::OrbitKeyV3Driver *black = bank().blackBase();
    ASSERT_NE(black, nullptr);
    EXPECT_FALSE(black->comLive(0));
    EXPECT_TRUE(black->comLive(1));
    EXPECT_TRUE(black->comLive(2));
    EXPECT_EQ(black->lblComPortNum(2), QStringLiteral("8"));
    // Only the base on port 6 is told about (its driver may report its link errors too).
    for (const QString &m : std::as_const(host.setupMessages))
        EXPECT_FALSE(m.contains(QStringLiteral("Port 5")) || m.contains(QStringLiteral("Port 8")))
            << m.toStdString();
    ASSERT_FALSE(host.setupMessages.isEmpty());
    EXPECT_EQ(host.setupMessages.last(),
        QStringLiteral("tallix Controller|Unable to initialise OrbitKey base on Com Port 6\r\n\r\n"
                       "Please ensure that the base station is plugged in and the drivers are installed"
                       "\r\n\r\nPlease check the settings in Keypad Setup"));
}

// The receiver refuses to open, but its driver stays loaded and the walk succeeds; the failure
// reaches the user only as a message from the host.
TEST_F(ReceiverBankTest, ThePrsReceiverOpensOnLoadAndReportsAFailure)
{
    addRecord(QStringLiteral("PRS"), 6);
    present << 6;
    prsReceivers.failOpen(6, QStringLiteral("No receiver"));
    EXPECT_TRUE(bank().openBasePorts());
    EXPECT_NE(bank().prs(), nullptr);
    EXPECT_TRUE(host.calls.contains(QStringLiteral("message:No receiver")));
}

}  // namespace
}  // namespace tallix::controller::testing
