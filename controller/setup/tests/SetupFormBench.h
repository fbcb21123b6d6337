/*
 * Lets tests run the real Keypad Setup dialog against simulated serial ports. A test adds ports
 * and, if it wants, stored settings, then calls open, which builds the dialog from parts() and
 * runs its load. The dialog works on the bench's own controller state, and its calls to the
 * controller end in counters and lists that the test reads afterwards. Ports and settings have to
 * be in place before open, because the load already uses them.
 */
#pragma once

#include "common/Files.h"
#include "controller/PortSettingsReader.h"
#include "controller/drivers/OrbitKeyShared.h"
#include "controller/drivers/QtSerialLine.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/setup/SettingsFiles.h"
#include "controller/setup/forms/frmInit.h"
#include "controller/tests/Pty.h"
#include "platform/crypto/TextCipher.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/ScopedPrompt.h"

#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace tallix::controller::setup::testing {

using controller::testing::Pty;

// What sits on a pseudo-terminal port: nothing, a modem that answers "ati", or a Fleetwood
// base that announces itself.
enum class Device { Silent, Modem, Fleetwood };

// Keypad Setup in this process over pseudo-terminal ports numbered from COM 41, with the
// controller's part recorded instead of done.
class SetupFormBench : public ::testing::Test
{
public:
    static constexpr qint32 kFirstPort = 41;

    void SetUp() override
    {
        // Cases that run in one process share the install folder.
        for (const char *name : {"port.tlc", "kpad.tlc", "baseKB.txt", "ActiveKeypads.dat", "tlx.ini"})
            QFile::remove(tallix::installFolder() + QLatin1String(name));
    }

    void TearDown() override
    {
        // The pointer is null if the dialog has already deleted itself. Otherwise it goes first,
        // while the state and ports it uses still exist.
        if (m_form)
            delete m_form.data();
        // The variables belong to the process, so a later case would still find these ports if
        // they stayed set.
        for (const auto &[port, pty] : m_ptys)
            qunsetenv(drivers::SerialPortMap::environmentKey(port).toLatin1().constData());
    }

    // Adds a port with a device on it; returns its COM number.
    qint32 addPort(Device device)
    {
        // Ports are numbered in the order they are added: 41, 42, 43.
        const qint32 port = kFirstPort + qint32(m_ptys.size());
        auto pty = std::make_unique<Pty>();
        EXPECT_TRUE(pty->ok());
        // The port map looks up this variable, so opening COM 41 opens the pseudo-terminal
        // instead.
        qputenv(
            drivers::SerialPortMap::environmentKey(port).toLatin1().constData(), pty->device().toLocal8Bit());
        // The timer below needs the terminal after its owner has moved into the map. The plain
        // pointer stays valid because m_timers is declared after m_ptys and so is destroyed before
        // it.
        Pty *raw = pty.get();
        m_ptys[port] = std::move(pty);
        m_devices[port] = device;
        CommPort entry;
        entry.number = float(port);
        entry.name = QStringLiteral("COM%1").arg(port);
        // A single entry without a name only stands for an empty list. The first real port
        // replaces it.
        if (m_state.commPorts.size() == 1 && m_state.commPorts[0].name.isEmpty())
            m_state.commPorts.clear();
        m_state.commPorts.append(entry);
        if (device != Device::Silent) {
            auto *timer = new QTimer(&m_timers);
            QObject::connect(timer, &QTimer::timeout, [raw, device] {
                if (device == Device::Fleetwood) {
                    raw->send("REPLY\r\n");
                } else if (raw->received().contains("ati")) {
                    raw->send("\r\nOK\r\n");
                }
            });
            // A base announces itself every 100 ms, which fits several times into the scan of 400
            // ms set in parts(). The modem looks for its command every 10 ms.
            timer->start(device == Device::Fleetwood ? 100 : 10);
        }
        return port;
    }

    // Writes port.tlc from plain text.
    void storeSettings(const QString &plain)
    {
        // Keeps the encrypted text so that a test can tell whether the dialog rewrote the file.
        m_sealed = crypto::EncryptText(QString::fromLatin1(kDefaultPortFilePassword), plain);
        ASSERT_TRUE(writeWholeFile(portFile(), m_sealed).ok);
        PortSettings read;
        ASSERT_TRUE(applyPortFile(plain, read).has_value());
        // The state gets the same settings as the file, as if the controller had read it at its
        // start.
        m_state.ports = read;
    }

    static QString portFile() { return tallix::installFolder() + QStringLiteral("port.tlc"); }

    // The parts point into this bench, so the dialog must not outlive it. The answers are read at
    // the moment of each call, and a test can therefore change m_readResult or m_basesAnswer while
    // the dialog is open.
    SetupParts parts()
    {
        SetupParts p;
        p.state = &m_state;
        p.orbitKey = &m_orbitKey;
        p.lines = drivers::QtSerialLine::factory();
        p.password = [] {
            return QString::fromLatin1(kDefaultPortFilePassword);
        };
        p.unloadAllDrivers = [this] {
            ++m_unloads;
        };
        p.readPortSettings = [this] {
            ++m_reads;
            return m_readResult;
        };
        p.searchBases = [this] {
            return m_basesAnswer;
        };
        p.probeOrbitKeyBase = [this](qint32 port) {
            m_probedOrbitKey.append(port);
            // The port is noted and the answer is that no base was found there.
            return false;
        };
        p.restorePowerPointWindows = [this](bool enable) {
            m_powerPointEnabled.append(enable);
        };
        p.modemProbeMs = 400;
        p.fleetwoodScanMs = 400;
        p.barPauses = false;
        return p;
    }

    // Opens the dialog and runs its load.
    frmInit &open()
    {
        m_state.installFolder = tallix::installFolder();
        m_form = new frmInit(parts());
        // The load is run directly, so a test can look at the grid without showing the window.
        m_form->Form_Load();
        return *m_form;
    }

    // Valid only after open and while the dialog exists.
    QString cell(int row, int col) const { return m_form->grid().text(row, col); }

    ControllerState m_state;
    drivers::OrbitKeyShared m_orbitKey;
    std::map<qint32, std::unique_ptr<Pty>> m_ptys;
    std::map<qint32, Device> m_devices;
    QObject m_timers;
    // Turns null by itself when the dialog is deleted, which is how tests notice that it has
    // closed.
    QPointer<frmInit> m_form;
    QString m_sealed;
    int m_unloads = 0;
    int m_reads = 0;
    bool m_readResult = true;
    bool m_basesAnswer = true;
    QVector<qint32> m_probedOrbitKey;
    QVector<bool> m_powerPointEnabled;
};

}  // namespace tallix::controller::setup::testing
