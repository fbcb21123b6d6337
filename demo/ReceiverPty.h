#pragma once

#include <QByteArray>
#include <QString>

namespace tallix::demo {

// The receiver's end of a pseudo-terminal: the controller opens the other end as a serial port
// (mapped with TALLIX_COMPORT_<n>) and its driver reads what is written here, as from a base
// station on a cable.
class ReceiverPty
{
public:
    ReceiverPty();
    ~ReceiverPty();
    ReceiverPty(const ReceiverPty &) = delete;
    ReceiverPty &operator=(const ReceiverPty &) = delete;

    bool isOpen() const { return !m_device.isEmpty(); }
    // The path the controller opens, e.g. /dev/pts/7.
    const QString &devicePath() const { return m_device; }

    // Writes every byte, keeping the event loop running while the terminal's buffer is full;
    // false when the bytes could not all go within timeoutMs.
    bool write(const QByteArray &bytes, int timeoutMs = 5000);
    // Everything the controller has sent since the last clearReceived().
    QByteArray received();
    void clearReceived()
    {
        received();
        m_received.clear();
    }

private:
    int m_fd = -1;
    QString m_device;
    QByteArray m_received;
};

}  // namespace tallix::demo
