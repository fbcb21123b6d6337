#pragma once

#include "controller/ReceiverDriver.h"
#include "controller/drivers/DriverContext.h"
#include "controller/drivers/SerialLine.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace tallix::controller::drivers {

// A serial receiver family: one port element per receiver record (the record index selects
// the element, as the controller's opening walk expects), each with its own input buffer so
// that reads split at any byte or holding several frames lose nothing.
class SerialReceiverDriver : public ReceiverDriver
{
public:
    SerialReceiverDriver(DriverContext context, LineSettings settings, SerialLineFactory factory);
    ~SerialReceiverDriver() override;

    void startVote(const VoteRunOptions &) override { }
    void endVote() override { }
    // Closes every open element (unloading the driver).
    void close() override { closeAllPorts(); }

    int elementCount() const { return int(m_elements.size()); }
    // Adds elements until element `index` exists.
    void ensureElement(int index);
    // Closes element `index` when open, then opens it on COM `portNumber`; returns whether it is
    // open afterwards.
    bool openPort(int index, qint32 portNumber);
    void closePort(int index);
    bool isPortOpen(int index) const;
    qint32 portNumberOf(int index) const;
    void closeAllPorts();
    // The line behind element `index` (nullptr when there is none).
    SerialLine *line(int index);
    const LineSettings &lineSettings() const { return m_settings; }

    // Bytes of an unfinished frame older than this are dropped when new bytes arrive, so that
    // a broken frame cannot shift the ones after it. 0 keeps them.
    void setStaleAfterMs(int ms) { m_staleAfterMs = ms; }

protected:
    // Takes every complete frame off the front of `buffer`, leaving an unfinished one.
    virtual void decode(int index, QByteArray &buffer) = 0;
    // Raised for new input on element `index`; by default reads it into the buffer and decodes.
    virtual void dataReady(int index);
    void readAndDecode(int index);
    void discardInput(int index);
    bool sendAndWait(int index, const QByteArray &bytes, int timeoutMs);

    DriverContext m_ctx;

private:
    struct Element;
    LineSettings m_settings;
    SerialLineFactory m_factory;
    int m_staleAfterMs = 0;
    std::vector<std::unique_ptr<Element>> m_elements;
};

}  // namespace tallix::controller::drivers
