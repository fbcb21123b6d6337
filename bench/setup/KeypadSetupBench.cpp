// Keypad Setup: opening the dialog over 8 silent pseudo-terminal ports (every port probed for a
// modem, the progress bar's pauses included; aim under 3 s), and a save of 11 receivers up to
// the receivers reopened by the controller (aim under 200 ms).
#include "controller/ControllerCore.h"
#include "controller/PortSettingsReader.h"
#include "controller/drivers/QtSerialLine.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/receivers/DriverBank.h"
#include "controller/setup/forms/frmInit.h"
#include "controller/tests/Pty.h"
#include "platform/crypto/TextCipher.h"
#include "platform/system/Folders.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace tallix;
using namespace tallix::controller;

namespace {

// Ports are numbered upwards from here: 8 of them are COM61 to COM68, 11 are COM61 to COM71.
constexpr qint32 kFirstPort = 61;

// Pseudo-terminal ports COM 61 and up, listed as the machine's ports.
struct Ports
{
    explicit Ports(int count, ControllerState &state)
    {
        // Whatever the state listed before is dropped, so the row count depends on the
        // pseudo-terminals alone.
        state.commPorts.clear();
        for (int i = 0; i < count; ++i) {
            ptys.push_back(std::make_unique<controller::testing::Pty>());
            const qint32 port = kFirstPort + i;
            // The port number leads to its pseudo-terminal through an environment variable holding
            // the device path. The setting is process-wide, which is why the destructor has to
            // take it back.
            qputenv(drivers::SerialPortMap::environmentKey(port).toLatin1().constData(),
                ptys.back()->device().toLocal8Bit());
            CommPort entry;
            entry.number = float(port);
            entry.name = QStringLiteral("COM%1").arg(port);
            state.commPorts.append(entry);
        }
    }
    // The body runs before ptys is destroyed, so no variable is left naming a terminal that has
    // already gone. The keys are rebuilt from the same numbering as in the constructor.
    ~Ports()
    {
        for (int i = 0; i < int(ptys.size()); ++i)
            qunsetenv(drivers::SerialPortMap::environmentKey(kFirstPort + i).toLatin1().constData());
    }
    std::vector<std::unique_ptr<controller::testing::Pty>> ptys;
};

setup::SetupParts parts(ControllerState &state)
{
    // Only a pointer to the state is stored, so the caller's state must outlive these parts and
    // any form built from them.
    setup::SetupParts p;
    p.state = &state;
    p.lines = drivers::QtSerialLine::factory();
    p.password = [] {
        return QString::fromLatin1(kDefaultPortFilePassword);
    };
    return p;
}

void BM_OpenEightSilentPorts(benchmark::State &bench)
{
    ControllerState state;
    state.installFolder = tallix::installFolder();
    // A settings file left by an earlier benchmark or run would change what the form starts from.
    QFile::remove(state.installFolder + QStringLiteral("port.tlc"));
    Ports ports(8, state);
    for (auto _ : bench) {
        // Built anew in each pass, so construction, loading and destruction are all measured.
        setup::frmInit form(parts(state));
        form.Form_Load();
        benchmark::DoNotOptimize(form.grid().rows());
        // Eight ports give nine rows: row 0 is not a port, and the save benchmark below likewise
        // fills its rows from 1.
        if (form.grid().rows() != 9)
            bench.SkipWithError("not every port listed");
    }
}
// Wall-clock time is used because waiting on a silent port takes hardly any processor time. The
// fixed count keeps the library from repeating so slow a run.
BENCHMARK(BM_OpenEightSilentPorts)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_SaveElevenPortsAndReopen(benchmark::State &bench)
{
    ControllerHost host;
    ControllerClock clock;
    ControllerCore core(host, clock);
    // A reference to the core's own state, so the form, the settings reader and the driver bank
    // all work on the same data.
    ControllerState &state = core.state();
    state.installFolder = tallix::installFolder();
    QFile::remove(state.installFolder + QStringLiteral("port.tlc"));
    Ports ports(11, state);
    receivers::DriverBank bank(core);
    setup::SetupParts p = parts(state);
    // This and the next setting only shorten the opening of the form, which happens before the
    // timed loop.
    p.modemProbeMs = 50;
    p.barPauses = false;
    // The file is read into the state first, then the receivers still open from the previous pass
    // are closed, and only then are the ports opened again. Opening before closing would meet
    // ports the bank itself still holds.
    p.readPortSettings = [&] {
        readPortSettings(state, QString::fromLatin1(kDefaultPortFilePassword));
        bank.close();
        return bank.openBasePorts();
    };
    setup::frmInit form(p);
    form.Form_Load();
    const char *types[] = {"OptionFinder\\Reply SR/EX/EU", "CPS \\ PDK", "ResponseCard IR"};
    for (auto _ : bench) {
        bench.PauseTiming();
        for (int r = 1; r <= 11; ++r) {
            // The three types take turns: rows 1, 4, 7 and 10 get the first, and row 11 gets the
            // second, since (11 - 1) % 3 is 1.
            form.grid().cell(r, 1) = {QString::fromLatin1(types[(r - 1) % 3]), setup::colour::kWhite};
            form.grid().cell(r, 2) = {QStringLiteral("1"), setup::colour::kWhite};
            // Rows 1 to 11 get 41 to 51, so no two receivers share a value in this column.
            form.grid().cell(r, 3) = {QString::number(40 + r), setup::colour::kWhite};
        }
        // Filling the grid stays out of the figure; only the save and the reopening count.
        bench.ResumeTiming();
        // The reopening is tried only after a successful save, and a failure of either marks the
        // benchmark as failed.
        if (!form.SaveSettings() || !p.readPortSettings())
            bench.SkipWithError("save or reopening failed");
    }
}
BENCHMARK(BM_SaveElevenPortsAndReopen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The share of the save that the settings file's encryption and the re-read's decryption take.
void BM_PortFileSealAndOpen(benchmark::State &bench)
{
    const QString password = QString::fromLatin1(kDefaultPortFilePassword);
    const QString plain = QStringLiteral("Port=3\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=50\r\n");
    // Encryption runs first and its result goes straight into decryption under the same password,
    // so the figure is for the pair and not for either half.
    for (auto _ : bench)
        benchmark::DoNotOptimize(crypto::DecryptText(password, crypto::EncryptText(password, plain)));
}
BENCHMARK(BM_PortFileSealAndOpen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
