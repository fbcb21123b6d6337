/*
 * Carries bytes from a set of serial lines to the subclass's decode. Each element pairs a line
 * with a buffer: the line's handler reports the element's index, the new bytes are appended, and
 * decode removes what it has used, so a partial frame waits for the next arrival. Elements are
 * only ever appended here, which keeps the indexes held by the handlers valid.
 */
#include "controller/drivers/SerialReceiverDriver.h"

#include "platform/system/Wait.h"

namespace tallix::controller::drivers {

struct SerialReceiverDriver::Element
{
    std::unique_ptr<SerialLine> line;
    qint32 portNumber = 0;
    QByteArray buffer;
    qint64 lastDataMs = 0;
};

SerialReceiverDriver::SerialReceiverDriver(
    DriverContext context, LineSettings settings, SerialLineFactory factory)
    : m_ctx(std::move(context))
    , m_settings(settings)
    , m_factory(std::move(factory))
{ }

SerialReceiverDriver::~SerialReceiverDriver()
{
    // Lines may still hold handlers that point back here.
    for (auto &element : m_elements)
        element->line->setDataHandler({});
}

void SerialReceiverDriver::ensureElement(int index)
{
    // Asking for index 2 first also creates elements 0 and 1, without opening their lines.
    while (elementCount() <= index) {
        auto element = std::make_unique<Element>();
        element->line = m_factory();
        const int at = elementCount();
        element->line->setDataHandler([this, at] { dataReady(at); });
        m_elements.push_back(std::move(element));
    }
}

bool SerialReceiverDriver::openPort(int index, qint32 portNumber)
{
    if (index < 0)
        return false;
    ensureElement(index);
    Element &e = *m_elements[index];
    if (e.line->isOpen())
        e.line->close();
    // Half a frame from the earlier connection must not join the first bytes of the new one.
    e.buffer.clear();
    e.portNumber = portNumber;
    return e.line->open(portNumber, m_settings) && e.line->isOpen();
}

void SerialReceiverDriver::closePort(int index)
{
    if (index < 0 || index >= elementCount())
        return;
    Element &e = *m_elements[index];
    if (e.line->isOpen())
        e.line->close();
    e.buffer.clear();
}

bool SerialReceiverDriver::isPortOpen(int index) const
{
    return index >= 0 && index < elementCount() && m_elements[index]->line->isOpen();
}

qint32 SerialReceiverDriver::portNumberOf(int index) const
{
    return index >= 0 && index < elementCount() ? m_elements[index]->portNumber : 0;
}

void SerialReceiverDriver::closeAllPorts()
{
    for (int i = 0; i < elementCount(); ++i)
        closePort(i);
}

SerialLine *SerialReceiverDriver::line(int index)
{
    return index >= 0 && index < elementCount() ? m_elements[index]->line.get() : nullptr;
}

void SerialReceiverDriver::dataReady(int index)
{
    readAndDecode(index);
}

void SerialReceiverDriver::readAndDecode(int index)
{
    Element &e = *m_elements[index];
    const QByteArray bytes = e.line->readAll();
    if (bytes.isEmpty())
        return;
    const qint64 now = m_ctx.nowMs();
    // Drops an old partial frame before it can shift the next one. With a limit of 500 ms, a gap
    // of 500 keeps the buffer and 501 clears it; a limit of 0 turns the check off.
    if (m_staleAfterMs > 0 && !e.buffer.isEmpty() && now - e.lastDataMs > m_staleAfterMs)
        e.buffer.clear();
    e.lastDataMs = now;
    e.buffer += bytes;
    decode(index, e.buffer);
}

void SerialReceiverDriver::discardInput(int index)
{
    if (index < 0 || index >= elementCount())
        return;
    Element &e = *m_elements[index];
    e.buffer.clear();
    if (e.line->isOpen())
        e.line->discardInput();
}

bool SerialReceiverDriver::sendAndWait(int index, const QByteArray &bytes, int timeoutMs)
{
    SerialLine *l = line(index);
    if (!l || !l->isOpen() || !l->write(bytes))
        return false;
    // A line that closes ends the wait early, and the last check turns that into false. True means
    // the bytes were handed to the device, not that the receiver answered.
    return waitUntil([l] { return !l->isOpen() || l->bytesToWrite() == 0; }, timeoutMs) && l->isOpen();
}

}  // namespace tallix::controller::drivers
