#include "controller/drivers/PdkDriver.h"

#include "controller/drivers/QtSerialLine.h"

#include <array>

namespace tallix::controller::drivers {

namespace {

// Keypad within a group of 16 by the low keypad digit.
constexpr std::array<int, 16> kLowDigit = {14, 13, 16, 15, 10, 9, 12, 11, 6, 5, 8, 7, 2, 1, 4, 3};
// Key by the key digit 0 to 7.
constexpr std::array<int, 8> kKeyDigit = {4, 3, 2, 1, 8, 7, 6, 5};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The bytes a frame is read by: keypad digits at 3 and 4, key digit at 6.
bool isFrame(const char *frame)
{
    return isHexDigit(frame[2]) && isHexDigit(frame[3]) && isHexDigit(frame[5]);
}

}  // namespace

PdkDriver::PdkDriver(DriverContext context, SerialLineFactory factory)
    : SerialReceiverDriver(
        std::move(context), LineSettings{9600}, factory ? factory : QtSerialLine::factory())
{
    setStaleAfterMs(kStaleAfterMs);
}

int PdkDriver::keypadNumber(int h1, int h2)
{
    // Each high digit, counting down from F, holds a group of 16 keypads. Within its group the
    // low-digit table is turned on by one place per group: F,D is keypad 1, F,2 keypad 16,
    // E,2 keypad 17, and no two pairs of digits share a keypad.
    const int group = 15 - (h1 & 15);
    return group * 16 + (kLowDigit[h2 & 15] - 1 + group) % 16 + 1;
}

void PdkDriver::dataCollection(QByteArrayView frame)
{
    if (frame.size() < 6)
        return;
    m_keypad = keypadNumber(hexDigit(frame[2]), hexDigit(frame[3])) - 1;
    const int v = hexDigit(frame[5]);
    if (v < int(kKeyDigit.size()))
        m_key = kKeyDigit[v];
}

void PdkDriver::decode(int, QByteArray &buffer)
{
    qsizetype used = 0;
    int port = -1;
    QVector<float> keypads;
    QVector<float> values;
    while (buffer.size() - used >= kFrameLength) {
        const char *frame = buffer.constData() + used;
        if (!isFrame(frame)) {
            // Out of step (a stray or lost byte): look again one byte on.
            ++used;
            continue;
        }
        if (port < 0) {
            for (int i = 0; i < elementCount() && port < 0; ++i) {
                if (isPortOpen(i))
                    port = i;
            }
            if (port < 0)
                port = 0;
        }
        dataCollection(QByteArrayView(frame, kFrameLength));
        used += kFrameLength;
        if (m_key <= 0)
            continue;
        const int value = m_ctx.state->allowAbstain && m_key == 8 ? 0 : m_key;
        keypads.append(float(m_keypad + m_ctx.offsetOf(port)));
        values.append(float(value));
    }
    buffer.remove(0, used);
    if (!keypads.isEmpty())
        m_ctx.store(keypads, values, port);
}

}  // namespace tallix::controller::drivers
