#pragma once

#include "controller/drivers/SerialReceiverDriver.h"

namespace tallix::controller::drivers {

// ResponseCard IR receivers (base type RESPONSECARD): 7-byte frames of a six-digit keypad
// number and a key ("1".."9", "0", "*", "?"). One receiver is served: frames count for the
// first RESPONSECARD record, whichever element received them.
class ResponseCardDriver : public SerialReceiverDriver
{
public:
    static constexpr int kFrameLength = 7;
    static constexpr int kStaleAfterMs = 500;

    explicit ResponseCardDriver(DriverContext context, SerialLineFactory factory = {});

    QString baseType() const override { return QStringLiteral("RESPONSECARD"); }
    // The record whose port and offset every frame counts for.
    int driverPort() const { return m_port; }

    static int keyValue(char key);

protected:
    void decode(int index, QByteArray &buffer) override;

private:
    int m_port = 0;
};

}  // namespace tallix::controller::drivers
