#include "controller/drivers/ResponseCardDriver.h"

#include "controller/drivers/QtSerialLine.h"

namespace tallix::controller::drivers {

namespace {

constexpr int kDigits = 6;

constexpr qint32 kHighestKeypad = 32767;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isKey(char c)
{
    return isDigit(c) || c == '*' || c == '?';
}

}  // namespace

ResponseCardDriver::ResponseCardDriver(DriverContext context, SerialLineFactory factory)
    : SerialReceiverDriver(
        std::move(context), LineSettings{19200}, factory ? factory : QtSerialLine::factory())
{
    setStaleAfterMs(kStaleAfterMs);
    const QStringList &types = m_ctx.state->ports.baseType;
    for (int i = 0; i < types.size(); ++i) {
        if (types[i].compare(QLatin1String("RESPONSECARD"), Qt::CaseInsensitive) == 0) {
            m_port = i;
            break;
        }
    }
}

int ResponseCardDriver::keyValue(char key)
{
    if (key >= '1' && key <= '9')
        return key - '0';
    if (key == '0')
        return 10;
    if (key == '*')
        return 11;
    return 0;  // "?" and anything else: no valid key
}

void ResponseCardDriver::decode(int, QByteArray &buffer)
{
    QVector<float> keypads;
    QVector<float> values;
    const qint32 offset = m_ctx.offsetOf(m_port);
    // Keypads above the receiver's grid are refused by the store: such a frame is out of step.
    const QVector<qint32> &gridHi = m_ctx.state->ports.gridHi;
    const qint32 grid = m_port < gridHi.size() ? gridHi[m_port] : 0;
    const qint32 highest = grid >= 1 && grid < kHighestKeypad ? grid : kHighestKeypad;
    qsizetype at = 0;
    while (buffer.size() - at >= kFrameLength) {
        const char *frame = buffer.constData() + at;
        int digits = 0;
        while (digits < kDigits && isDigit(frame[digits]))
            ++digits;
        if (digits < kDigits) {
            // Out of step: skip to the byte after the offending one and look again.
            at += digits + 1;
            continue;
        }
        qint32 number = 0;
        for (int d = 0; d < kDigits; ++d)
            number = number * 10 + (frame[d] - '0');
        if (number > highest || !isKey(frame[kDigits])) {
            // A stray digit in front shifts the frame: a keypad above the receiver's, or no
            // key at the end. Look again one byte on.
            ++at;
            continue;
        }
        at += kFrameLength;
        if (number < 1)
            continue;
        keypads.append(float(number - 1 + offset));
        values.append(float(keyValue(frame[kDigits])));
    }
    buffer.remove(0, at);
    if (!keypads.isEmpty())
        m_ctx.store(keypads, values, m_port);
}

}  // namespace tallix::controller::drivers
