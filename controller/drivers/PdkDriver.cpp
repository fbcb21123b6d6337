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

}  // namespace

PdkDriver::PdkDriver(DriverContext context, SerialLineFactory factory)
    : SerialReceiverDriver(
        std::move(context), LineSettings{9600}, factory ? factory : QtSerialLine::factory())
{
    setStaleAfterMs(kStaleAfterMs);
}

int PdkDriver::keypadNumber(int h1, int h2)
{
    // The high digit counts down groups of 16 keypads, so every pair of digits has a keypad
    // of its own.
    return (15 - (h1 & 15)) * 16 + kLowDigit[h2 & 15];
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
    for (; buffer.size() - used >= kFrameLength; used += kFrameLength) {
        if (port < 0) {
            for (int i = 0; i < elementCount() && port < 0; ++i) {
                if (isPortOpen(i))
                    port = i;
            }
            if (port < 0)
                port = 0;
        }
        dataCollection(QByteArrayView(buffer).sliced(used, kFrameLength));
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
