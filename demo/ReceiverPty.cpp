#include "demo/ReceiverPty.h"

#include "platform/system/Wait.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace tallix::demo {

ReceiverPty::ReceiverPty()
{
    m_fd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    if (grantpt(m_fd) != 0 || unlockpt(m_fd) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    // Raw from the start: no echo of our frames back to us before the driver sets the line up.
    termios tio{};
    if (tcgetattr(m_fd, &tio) == 0) {
        cfmakeraw(&tio);
        tcsetattr(m_fd, TCSANOW, &tio);
    }
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    char name[128] = {};
    if (ptsname_r(m_fd, name, sizeof name) == 0)
        m_device = QString::fromLocal8Bit(name);
}

ReceiverPty::~ReceiverPty()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ReceiverPty::write(const QByteArray &bytes, int timeoutMs)
{
    if (m_fd < 0)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (deadline.hasExpired())
            return false;
        pumpFor(2);
    }
    return true;
}

QByteArray ReceiverPty::received()
{
    if (m_fd >= 0) {
        char chunk[512];
        ssize_t n;
        // EIO while no one holds the other end open: nothing to read then.
        while ((n = ::read(m_fd, chunk, sizeof chunk)) > 0)
            m_received.append(chunk, n);
    }
    return m_received;
}

}  // namespace tallix::demo
