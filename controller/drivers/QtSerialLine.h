#pragma once

#include "controller/drivers/SerialLine.h"

#include <QSerialPort>

namespace tallix::controller::drivers {

// The serial line of a real port (or a pseudo-terminal), found through SerialPortMap.
class QtSerialLine : public SerialLine
{
public:
    QtSerialLine();

    bool open(qint32 portNumber, const LineSettings &settings) override;
    void close() override;
    bool isOpen() const override { return m_port.isOpen(); }
    QByteArray readAll() override { return m_port.readAll(); }
    void discardInput() override;
    bool write(const QByteArray &bytes) override;
    qint64 bytesToWrite() const override { return m_port.bytesToWrite(); }

    static SerialLineFactory factory();

private:
    QSerialPort m_port;
};

}  // namespace tallix::controller::drivers
