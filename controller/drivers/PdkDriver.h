#pragma once

#include "controller/drivers/SerialReceiverDriver.h"

namespace tallix::controller::drivers {

// CPS / PDK receivers (base type PDK): one 7-byte frame per key press; bytes 3 and 4 carry the
// keypad, byte 6 the key, each as one hexadecimal digit. One receiver is served: frames count
// for the first open port, whichever element received them.
class PdkDriver : public SerialReceiverDriver
{
public:
    static constexpr int kFrameLength = 7;
    static constexpr int kStaleAfterMs = 500;

    explicit PdkDriver(DriverContext context, SerialLineFactory factory = {});

    QString baseType() const override { return QStringLiteral("PDK"); }

    // Decodes a frame's first six bytes into lastKeypad() and lastKey(); a key digit 8 to F
    // keeps the key of the previous frame.
    void dataCollection(QByteArrayView frame);
    // Keypad number - 1 of the last frame.
    qint32 lastKeypad() const { return m_keypad; }
    // Key value of the last frame with a key digit 0 to 7 (0 before the first).
    qint32 lastKey() const { return m_key; }

    // Keypad number (1 to 256) of the keypad digits h1, h2 (0 to 15).
    static int keypadNumber(int h1, int h2);

protected:
    void decode(int index, QByteArray &buffer) override;

private:
    qint32 m_keypad = 0;
    qint32 m_key = 0;
};

}  // namespace tallix::controller::drivers
