#include "controller/drivers/QtSerialLine.h"

#include "controller/drivers/SerialPortMap.h"

namespace tallix::controller::drivers {

QtSerialLine::QtSerialLine()
{
    QObject::connect(&m_port, &QSerialPort::readyRead, [this] { dataArrived(); });
    // A device that went away (an adapter pulled out) reads as a closed port.
    QObject::connect(&m_port, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
        if (error == QSerialPort::ResourceError && m_port.isOpen())
            m_port.close();
    });
}

bool QtSerialLine::open(qint32 portNumber, const LineSettings &settings)
{
    if (m_port.isOpen())
        m_port.close();
    const QString path = SerialPortMap::devicePath(portNumber);
    // A mapping names a file of the operator's choice: only a device is opened.
    if (!SerialPortMap::isCharacterDevice(path))
        return false;
    m_port.setPortName(path);
    if (!m_port.open(QIODevice::ReadWrite))
        return false;
    // Some devices (pseudo-terminals among them) refuse a setting; the port still works.
    m_port.setBaudRate(settings.baudRate);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    return true;
}

void QtSerialLine::close()
{
    if (m_port.isOpen())
        m_port.close();
}

void QtSerialLine::discardInput()
{
    if (!m_port.isOpen())
        return;
    m_port.clear(QSerialPort::Input);
    m_port.readAll();
}

bool QtSerialLine::write(const QByteArray &bytes)
{
    return m_port.isOpen() && m_port.write(bytes) == bytes.size();
}

SerialLineFactory QtSerialLine::factory()
{
    return [] {
        return std::make_unique<QtSerialLine>();
    };
}

}  // namespace tallix::controller::drivers
