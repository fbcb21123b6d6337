#pragma once

#include "common/Files.h"
#include "controller/PortSettingsReader.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/tests/PadhostProcess.h"
#include "controller/tests/Pty.h"
#include "platform/crypto/TextCipher.h"

namespace tallix::controller::testing {

// padhost beside slidehost with a Fleetwood base on a pseudo-terminal mapped as COM 7, named by
// a receiver settings file written before padhost starts.
class PadhostWithFleetwood : public PadhostWithSlideHost
{
protected:
    static constexpr qint32 kComPort = 7;

    void SetUp() override
    {
        ASSERT_TRUE(m_pty.ok());
        qputenv(comKey().constData(), m_pty.device().toLocal8Bit());
        const QString settings = QStringLiteral(
            "Port=%1\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=50\r\nDuplicate=False\r\nOffSet=0\r\n"
            "PopUpOn=False\r\nPopup=0\r\nHow many=10\r\nLo=1\r\nHi=50\r\nClose=0\r\nClosePercent=100\r\n"
            "ScrollingDisplay=False\r\n")
                                     .arg(kComPort);
        const QString encrypted
            = crypto::EncryptText(QString::fromLatin1(kDefaultPortFilePassword), settings);
        ASSERT_TRUE(writeWholeFile(tallix::installFolder() + QStringLiteral("port.tlc"), encrypted).ok);
        PadhostWithSlideHost::SetUp();
    }

    void TearDown() override
    {
        PadhostWithSlideHost::TearDown();
        qunsetenv(comKey().constData());
    }

    static QByteArray comKey() { return drivers::SerialPortMap::environmentKey(kComPort).toLatin1(); }

    // Whether any text the data item has held contains `text`.
    bool dataHeld(const QString &text) const
    {
        for (const QString &t : m_texts)
            if (t.contains(text))
                return true;
        return false;
    }

    Pty m_pty;
};

// A block line of the Fleetwood base with one keypad's key (keypads 1 to 50 of block A).
inline QByteArray fleetwoodKey(int keypad, char key)
{
    QByteArray keys(50, ' ');
    keys[keypad - 1] = key;
    return "A" + keys + "YZZ\r\n";
}

// A window of exactly that title, shown and enabled.
inline bool windowReady(const QString &title)
{
    const std::optional<desk::WindowInfo> w = desk::findWindowExact(title);
    return w && w->visible && w->enabled;
}

}  // namespace tallix::controller::testing
