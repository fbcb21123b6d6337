#pragma once

// padhost beside slidehost with a Fleetwood base on a pseudo-terminal as COM 7 and a silent one
// as COM 8; Keypad Setup is driven with keys through the desk, as an operator would.

#include "common/Files.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/tests/PadhostProcess.h"
#include "controller/tests/Pty.h"

#include <QTimer>

namespace tallix::controller::setup::testing {

using controller::testing::PadhostWithSlideHost;
using controller::testing::Pty;
using drivers::SerialPortMap;
using ppt::testing::waitFor;

constexpr qint32 kFleetwoodPort = 7;
constexpr qint32 kSilentPort = 8;
const QString kTitle = QStringLiteral("Keypad Setup");

class PadhostKeypadSetup : public PadhostWithSlideHost
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fleetwood.ok());
        ASSERT_TRUE(m_silent.ok());
        qputenv(key(kFleetwoodPort).constData(), m_fleetwood.device().toLocal8Bit());
        qputenv(key(kSilentPort).constData(), m_silent.device().toLocal8Bit());
        // While the ports are scanned the base announces itself.
        QObject::connect(&m_announce, &QTimer::timeout, [this] { m_fleetwood.send("REPLY\r\n"); });
        PadhostWithSlideHost::SetUp();
    }

    void TearDown() override
    {
        m_announce.stop();
        PadhostWithSlideHost::TearDown();
        qunsetenv(key(kFleetwoodPort).constData());
        qunsetenv(key(kSilentPort).constData());
    }

    static QByteArray key(qint32 port) { return SerialPortMap::environmentKey(port).toLatin1(); }
    static QString file(const QString &name) { return tallix::installFolder() + name; }

    std::optional<desk::WindowInfo> dialog() const { return desk::findWindowExact(kTitle); }
    bool dialogReady() const
    {
        const std::optional<desk::WindowInfo> w = dialog();
        return w && w->visible && w->enabled;
    }
    // Every window of the presentation program is enabled.
    static bool powerPointEnabled(bool enabled)
    {
        bool any = false;
        for (const desk::WindowInfo &w : desk::windows()) {
            if (!w.title.contains(QLatin1String("PowerPoint")) || !w.visible)
                continue;
            any = true;
            if (w.enabled != enabled)
                return false;
        }
        return any;
    }
    void keys(const QString &text)
    {
        const std::optional<desk::WindowInfo> w = dialog();
        ASSERT_TRUE(w.has_value());
        desk::sendKeys(w->handle, text);
    }
    // The grid row of a COM port: the ports in ascending order, as the dialog lists them.
    static int rowOf(qint32 port)
    {
        int row = 1;
        for (const auto &[number, path] : SerialPortMap::presentPorts()) {
            if (number == port)
                return row;
            ++row;
        }
        return -1;
    }
    void openSetup()
    {
        ASSERT_EQ(m_client.linkExecute(QStringLiteral("INIT")), dde::DdeError::None);
        ASSERT_TRUE(waitFor([this] { return dialogReady(); }, 60000)) << "Keypad Setup did not load";
    }
    // Types a range into the number cells of the port's row (the grid's current cell is the first
    // row's type cell once the dialog is ready).
    void typeRange(qint32 port, const QString &lo, const QString &hi)
    {
        const int row = rowOf(port);
        ASSERT_GT(row, 0);
        QString navigate = QStringLiteral("{RIGHT}");
        if (row > 1)
            navigate = QStringLiteral("{DOWN %1}{RIGHT}").arg(row - 1);
        keys(navigate + QStringLiteral("{F2}"));
        keys(lo);
        keys(QStringLiteral("{RIGHT}"));
        keys(hi);
        keys(QStringLiteral("{ENTER}"));
    }
    void waitClosed()
    {
        ASSERT_TRUE(waitFor([this] { return !dialog().has_value() || !dialog()->visible; }, 60000))
            << "Keypad Setup did not close";
    }

    Pty m_fleetwood;
    Pty m_silent;
    QTimer m_announce;
};

}  // namespace tallix::controller::setup::testing
