#pragma once

#include "platform/system/Wait.h"

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace tallix::controller::testing {

// The receiver's end of a pseudo-terminal: the controller opens the other end as a COM port.
class Pty
{
public:
    Pty()
    {
        m_fd = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_fd < 0 || grantpt(m_fd) != 0 || unlockpt(m_fd) != 0)
            return;
        m_device = QString::fromLocal8Bit(ptsname(m_fd));
        fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    }
    ~Pty()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    bool ok() const { return !m_device.isEmpty(); }
    const QString &device() const { return m_device; }

    void send(const QByteArray &bytes)
    {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0)
                done += n;
            else
                pumpFor(5);
        }
    }
    // Sends one byte at a time, letting the reader read between them.
    void trickle(const QByteArray &bytes)
    {
        for (const char b : bytes) {
            send(QByteArray(1, b));
            pumpFor(3);
        }
    }
    // Everything the controller has written so far.
    QByteArray received()
    {
        char chunk[256];
        ssize_t n;
        while ((n = ::read(m_fd, chunk, sizeof chunk)) > 0)
            m_received.append(chunk, n);
        return m_received;
    }

private:
    int m_fd = -1;
    QString m_device;
    QByteArray m_received;
};

}  // namespace tallix::controller::testing
