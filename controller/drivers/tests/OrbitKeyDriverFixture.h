#pragma once

#include "controller/drivers/OrbitKeyV3Driver.h"
#include "controller/drivers/OrbitKeyV4Driver.h"
#include "controller/drivers/tests/DriverTestBench.h"
#include "controller/drivers/tests/OrbitKeyFakeWindows.h"
#include "controller/tests/ControllerFixture.h"
#include "platform/system/Wait.h"

#include <memory>
#include <ostream>
#include <string>

namespace tallix::controller::drivers::testing {

// One port record of the bench: its receiver type, port (or base identifier), keypad range and
// offset.
struct BenchRecord
{
    const char *type;
    qint32 port, lo, hi, offset;
};

// The bases, driver and key output of one kind of OrbitKey driver, and how a test reaches them.
// V3: two "ORBITKEY" bases behind a Fleetwood record: base 0 on COM 5 (record 1, keypads 1 to 50,
// offset 100), base 1 on COM 6 (record 2, offset 200).
struct OrbitKeyV3Kind
{
    using Driver = OrbitKeyV3Driver;
    using Simulator = OrbitKeyV3Simulator;
    static constexpr qint16 kOptions = 4;
    static constexpr BenchRecord kRecords[]
        = {{"FWSR", 3, 1, 40, 0}, {"ORBITKEY", 5, 1, 50, 100}, {"ORBITKEY", 6, 1, 50, 200}};
    static constexpr qint16 kBases[] = {5, 6};
    template<typename Output>
    static std::unique_ptr<Driver> makeDriver(
        const DriverContext &ctx, OrbitKeyShared &shared, Simulator &simulator, const Output &)
    {
        return std::make_unique<Driver>(ctx, shared, simulator);
    }
    // Opens both bases as the core does: SetCom, then the record index and COM number.
    static bool openBases(Driver &driver)
    {
        driver.SetCom(0, 5);
        driver.setLblCom(0, QStringLiteral("1"));
        driver.setLblComPortNum(0, QStringLiteral("5"));
        driver.SetCom(1, 6);
        driver.setLblCom(1, QStringLiteral("2"));
        driver.setLblComPortNum(1, QStringLiteral("6"));
        return driver.comLive(0) && driver.comLive(1);
    }
    // A key press of the first base (record 1).
    static void press(Simulator &simulator, const char *keypad, const char *key)
    {
        simulator.vote(5, QString::fromLatin1(keypad), QString::fromLatin1(key));
    }
    // During a vote the first error restarts it; the next is told.
    static constexpr int kRestartsBeforeTelling = 1;
    static void voteError(Simulator &simulator) { simulator.comStatus(5, 2); }
    static QString errorPlace() { return QStringLiteral("Comm Port 5"); }
    // The n-th communication error: the first on base 0, the others on base 1.
    static void communicationError(Simulator &simulator, int n) { simulator.comStatus(n == 0 ? 5 : 6, 2); }
    static QString communicationErrorCall(int n)
    {
        return n == 0 ? QStringLiteral("CommunicationError(0,-1)")
                      : QStringLiteral("CommunicationError(1,-1)");
    }
    // Opens the first base alone, its outcome still to come; then whether it is open.
    static void beginOpening(Driver &driver) { driver.SetCom(0, 5); }
    static bool firstBaseOpen(const Driver &driver) { return driver.comLive(0); }
    // Asks for keypad 12 (serial 777) on an open base; the call the control records.
    static QString requestKeypad(Driver &driver)
    {
        driver.vpanel().RequestKeypadConfig(0, 12, QStringLiteral("777"));
        return QStringLiteral("RequestKeypadConfig(0,12,777)");
    }
    static bool keypadRequestOpen(const Driver &driver) { return driver.retryStart() != -1; }
    // Keypad 9 of the first base (keypad 109 with its offset of 100), asked for its details.
    static SimKeypad &addKeypadNine(Simulator &simulator) { return simulator.base(5)->addKeypad(55, 9); }
    static void requestKeypadDetails(Driver &driver, qint32 keypad)
    {
        driver.vpanel().RequestKeypadConfig(0, keypad, QStringLiteral("0"));
    }

    // The controller core's single base, on COM 5.
    static void addCoreBase(PortSettings &p, Simulator &simulator)
    {
        p.baseType[0] = QStringLiteral("ORBITKEY");
        p.portNumber[0] = 5;
        p.gridLo[0] = 1;
        p.gridHi[0] = 50;
        simulator.addBase(5);
    }
    static void openCoreBase(Driver &driver)
    {
        driver.SetCom(0, 5);
        driver.setLblCom(0, QStringLiteral("0"));
        driver.setLblComPortNum(0, QStringLiteral("5"));
    }
    static bool coreBaseVoting(Simulator &simulator) { return simulator.base(5)->voting; }
    static void pressOnCoreBase(Simulator &simulator, qint32 keypad, const char *key)
    {
        simulator.vote(5, QString::number(keypad), QString::fromLatin1(key));
    }
    // Breaks the link during a vote until the driver has restarted the vote; the starts made
    // by then, the vote's own included.
    static qsizetype breakCoreLink(Simulator &simulator)
    {
        simulator.comStatus(5, 2);
        return 2;
    }
    static QString voteStartCall() { return QStringLiteral("StartKeypadVote"); }
};

// V4: three "ORBITKEY BASE V3" records: bases 11, 12 and 13 on records 0, 1 and 2 (offsets 0, 50
// and 100).
struct OrbitKeyV4Kind
{
    using Driver = OrbitKeyV4Driver;
    using Simulator = OrbitKeyV4Simulator;
    static constexpr qint16 kOptions = 5;
    static constexpr BenchRecord kRecords[] = {{"ORBITKEY BASE V3", 11, 1, 50, 0},
        {"OrbitKey Base v3", 12, 1, 40, 50},
        {"ORBITKEY BASE V3", 13, 1, 32, 100}};
    static constexpr qint32 kBases[] = {11, 12, 13};
    template<typename Output>
    static std::unique_ptr<Driver> makeDriver(
        const DriverContext &ctx, OrbitKeyShared &shared, Simulator &simulator, const Output &out)
    {
        return std::make_unique<Driver>(ctx, shared, simulator, out);
    }
    static bool openBases(Driver &) { return true; }
    // A key press of base 12 (record 1).
    static void press(Simulator &simulator, const char *keypad, const char *key)
    {
        simulator.responses(12, QString::fromLatin1(keypad) + QLatin1Char(',') + QString::fromLatin1(key));
    }
    // During a vote three errors in a row restart it; the fourth is told.
    static constexpr int kRestartsBeforeTelling = 3;
    static void voteError(Simulator &simulator) { simulator.status(12, 1); }
    static QString errorPlace() { return QStringLiteral("Base Station 12"); }
    static void communicationError(Simulator &simulator, int) { simulator.status(12, 1); }
    static QString communicationErrorCall(int) { return QStringLiteral("CommunicationError(12,0)"); }
    static void beginOpening(Driver &) { }
    static bool firstBaseOpen(const Driver &) { return true; }
    static QString requestKeypad(Driver &driver)
    {
        driver.markKeypadRequest();
        driver.vpanel().RequestKeypadInfo(11, 12, 777);
        return QStringLiteral("RequestKeypadInfo(11,12,777)");
    }
    static bool keypadRequestOpen(const Driver &driver) { return driver.sTime != -1; }
    // Keypad 9 of base 13 (keypad 109 with its offset of 100).
    static SimKeypad &addKeypadNine(Simulator &simulator) { return simulator.base(13)->addKeypad(900100, 9); }
    static void requestKeypadDetails(Driver &driver, qint32 keypad)
    {
        driver.vpanel().RequestKeypadInfo(13, keypad, 0);
    }

    static void addCoreBase(PortSettings &p, Simulator &simulator)
    {
        p.baseType[0] = QStringLiteral("ORBITKEY BASE V3");
        p.portNumber[0] = 21;
        simulator.addBase(21);
    }
    static void openCoreBase(Driver &) { }
    static bool coreBaseVoting(Simulator &simulator) { return simulator.base(21)->voting; }
    static void pressOnCoreBase(Simulator &simulator, qint32 keypad, const char *key)
    {
        simulator.vote(21, keypad, QString::fromLatin1(key));
    }
    // Three errors in a row: each restarts the vote.
    static qsizetype breakCoreLink(Simulator &simulator)
    {
        for (int i = 0; i < 3; ++i)
            simulator.status(21, 1);
        return 4;
    }
    static QString voteStartCall() { return QStringLiteral("StartBaseVote"); }
};

// One kind's driver on the test bench. Outcomes of the control come at once; the presenter
// keys it turns into keystrokes are kept in keys.
template<typename Kind>
class OrbitKeyDriverTest : public ::testing::Test
{
protected:
    using Driver = typename Kind::Driver;

    OrbitKeyDriverTest()
    {
        for (const BenchRecord &r : Kind::kRecords)
            bench.addRecord(QString::fromLatin1(r.type), r.port, r.lo, r.hi, r.offset);
        for (const auto base : Kind::kBases)
            simulator.addBase(base);
        bench.state.vote.options = Kind::kOptions;
        bench.state.vote.startFrom = 1;
        simulator.setImmediate(true);
        DriverContext ctx = bench.context();
        coreCalls.wire(ctx);
        coreCalls.restart = [this] {
            driver->startVote(bench.state.vote);
        };
        PresenterKeyOutput out;
        out.pressKey = [this](int vk) {
            keys << QString::number(vk);
        };
        out.sendKeys = [this](const QString &text, bool wait) {
            keys << text + (wait ? QStringLiteral(" (wait)") : QString());
        };
        out.beep = [this] {
            keys << QStringLiteral("beep");
        };
        out.processRunning = [this](const QString &program) {
            return running.contains(program);
        };
        driver = Kind::makeDriver(ctx, shared, simulator, out);
    }
    void openBases() { ASSERT_TRUE(Kind::openBases(*driver)); }
    QStringList calls(const QString &prefix) const { return driver->vpanel().calls.filter(prefix); }

    DriverBench bench;
    OrbitKeyShared shared;
    typename Kind::Simulator simulator;
    std::unique_ptr<Driver> driver;
    CoreRecorder coreCalls;
    QStringList keys;
    QStringList running;
};

// A fixture over a table of cases; each case's first member, name, names its test.
template<typename Fixture, typename Case>
class OrbitKeyCases
    : public Fixture
    , public ::testing::WithParamInterface<Case>
{
public:
    static std::string nameOf(const ::testing::TestParamInfo<Case> &info) { return info.param.name; }
};

template<typename Case>
void printCaseName(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// The parts are a base so that they outlive the core, which owns the driver.
template<typename Kind>
struct OrbitKeyParts
{
    OrbitKeyShared shared;
    typename Kind::Simulator simulator;
};

// One kind's driver through the controller core, with its one base open.
template<typename Kind>
class OrbitKeyCoreTest
    : public OrbitKeyParts<Kind>
    , public controller::testing::ControllerFixture
{
protected:
    using Driver = typename Kind::Driver;

    OrbitKeyCoreTest()
    {
        Kind::addCoreBase(core.state().ports, this->simulator);
        this->simulator.setImmediate(true);
        auto d = std::make_unique<Driver>(DriverContext::forCore(core), this->shared, this->simulator);
        driver = d.get();
        core.addDriver(std::move(d));
        Kind::openCoreBase(*driver);
    }
    Driver *driver = nullptr;
};

}  // namespace tallix::controller::drivers::testing
