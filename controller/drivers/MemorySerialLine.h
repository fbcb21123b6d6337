#pragma once

#include "controller/drivers/SerialLine.h"

#include <QList>
#include <QSet>

namespace tallix::controller::drivers {

// What a set of memory lines shares: which port numbers exist or are taken, and the lines made
// so far (so that a test reaches the line behind a driver's element).
struct MemoryPortBench
{
    QSet<qint32> busyPorts;  // open() fails on these
    QList<class MemorySerialLine *> lines;  // in order of creation; owned by the drivers
};

// A serial line in memory: feed() delivers bytes as one read, written bytes are kept.
class MemorySerialLine : public SerialLine
{
public:
    explicit MemorySerialLine(MemoryPortBench *bench = nullptr);
    ~MemorySerialLine() override;

    bool open(qint32 portNumber, const LineSettings &settings) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    QByteArray readAll() override;
    void discardInput() override { m_input.clear(); }
    bool write(const QByteArray &bytes) override;
    qint64 bytesToWrite() const override { return 0; }

    // Appends bytes to the input and raises the data handler once (also when closed, as a
    // real port's last buffered bytes may still arrive).
    void feed(const QByteArray &bytes);

    qint32 portNumber() const { return m_portNumber; }
    const LineSettings &settings() const { return m_settings; }
    // Every byte written since the line was made.
    QByteArray written;
    int openCount = 0;

    static SerialLineFactory factory(MemoryPortBench *bench);

private:
    MemoryPortBench *m_bench;
    bool m_open = false;
    qint32 m_portNumber = 0;
    LineSettings m_settings;
    QByteArray m_input;
};

}  // namespace tallix::controller::drivers
