#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace tallix::controller::drivers {

// Line settings of a receiver's serial port ("9600,n,8,1" and the like: no parity, 8 data bits,
// 1 stop bit are fixed for every receiver we drive).
struct LineSettings
{
    qint32 baudRate = 9600;
};

// The byte-stream seam between a serial driver and its port: our QSerialPort layer implements
// it, tests and benchmarks feed bytes through a memory line.
class SerialLine
{
public:
    virtual ~SerialLine() = default;

    // Opens the port with the given COM number; false when it cannot be taken.
    virtual bool open(qint32 portNumber, const LineSettings &settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Everything received so far, removed from the line.
    virtual QByteArray readAll() = 0;
    // Drops input received but not yet read.
    virtual void discardInput() = 0;
    // Queues bytes for sending; false when the port is not open.
    virtual bool write(const QByteArray &bytes) = 0;
    // Bytes queued but not yet handed to the device.
    virtual qint64 bytesToWrite() const = 0;

    // Called on the user-interface thread whenever new input is waiting.
    void setDataHandler(std::function<void()> handler) { m_dataHandler = std::move(handler); }

protected:
    void dataArrived()
    {
        if (m_dataHandler)
            m_dataHandler();
    }

private:
    std::function<void()> m_dataHandler;
};

using SerialLineFactory = std::function<std::unique_ptr<SerialLine>()>;

}  // namespace tallix::controller::drivers
