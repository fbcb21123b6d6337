/*
 * Keeps a serial line wholly in memory: fed bytes wait in a buffer until they are read, and
 * written bytes are collected. A line enters itself in its bench when made and leaves it when
 * destroyed, so the bench must outlive its lines.
 */
#include "controller/drivers/MemorySerialLine.h"

namespace tallix::controller::drivers {

MemorySerialLine::MemorySerialLine(MemoryPortBench *bench)
    : m_bench(bench)
{
    if (m_bench)
        m_bench->lines.append(this);
}

MemorySerialLine::~MemorySerialLine()
{
    if (m_bench)
        m_bench->lines.removeAll(this);
}

bool MemorySerialLine::open(qint32 portNumber, const LineSettings &settings)
{
    // Recorded before the check, so a refused open still shows what was asked for.
    m_portNumber = portNumber;
    m_settings = settings;
    if (portNumber <= 0 || (m_bench && m_bench->busyPorts.contains(portNumber)))
        return false;
    m_open = true;
    ++openCount;
    return true;
}

void MemorySerialLine::close()
{
    m_open = false;
}

QByteArray MemorySerialLine::readAll()
{
    QByteArray out;
    out.swap(m_input);
    return out;
}

bool MemorySerialLine::write(const QByteArray &bytes)
{
    if (!m_open)
        return false;
    written += bytes;
    return true;
}

void MemorySerialLine::feed(const QByteArray &bytes)
{
    // Appended before the handler is raised, so that it can read them at once.
    m_input += bytes;
    dataArrived();
}

SerialLineFactory MemorySerialLine::factory(MemoryPortBench *bench)
{
    return [bench] {
        return std::make_unique<MemorySerialLine>(bench);
    };
}

}  // namespace tallix::controller::drivers
