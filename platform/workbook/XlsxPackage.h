#pragma once

// The zip package of a workbook: parts deflated as they are written, and the rows a sheet
// writes out early deflated on a thread of their own.
#include "platform/workbook/WorkbookFiles.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <QFile>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tallix::workbook::files {

// Sheets are long runs of like cells: the fast levels (1 to 3) pack them in about the same time,
// the highest of them a seventh smaller; the levels above take three times as long.
inline constexpr int kDeflateLevel = 3;
inline constexpr size_t kChunk = 1 << 16;

// Raw deflate (no zip or zlib header) of the stretches of one part, with the CRC and length of
// what it took. Stretches packed apart, each ending on a whole byte, join into one stream.
class Deflater
{
public:
    Deflater();
    ~Deflater();
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    // Packs the bytes and hands what comes out to out(data, size), which returns false on a
    // failure. flush: Z_NO_FLUSH; Z_SYNC_FLUSH, so that the stretch ends on a whole byte and
    // more may follow; Z_FINISH for the last stretch of the part.
    template<typename Out> bool pack(const char *data, size_t size, int flush, Out &&out)
    {
        if (!m_ok)
            return false;
        if (size > 0)  // a null buffer would start the CRC again
            m_crc = crc32_z(m_crc, reinterpret_cast<const Bytef *>(data), size);
        m_size += qint64(size);
        m_z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        m_z.avail_in = uInt(size);
        do {
            m_z.next_out = m_out.data();
            m_z.avail_out = uInt(m_out.size());
            if (deflate(&m_z, flush) == Z_STREAM_ERROR) {
                m_ok = false;
                return false;
            }
            const size_t made = m_out.size() - m_z.avail_out;
            if (made > 0 && !out(reinterpret_cast<const char *>(m_out.data()), made)) {
                m_ok = false;
                return false;
            }
        } while (m_z.avail_out == 0);
        return true;
    }
    // A new stream, for a stretch that refers to nothing before it.
    void reset();
    quint32 crc() const { return quint32(m_crc); }
    qint64 size() const { return m_size; }

private:
    z_stream m_z{};
    bool m_ok = false;
    uLong m_crc = crc32_z(0, nullptr, 0);
    qint64 m_size = 0;
    std::vector<Bytef> m_out;
};

// Deflates the rows written out of a sheet into its scratch file on a thread of its own, so that
// the next rows are built meanwhile. A few chunks wait at most: memory stays low. Each chunk
// ends on a whole byte of the stream; should the file fail, it goes back to the end of the last
// chunk written whole, and that chunk and every later one stay in memory as text.
class RowPacker
{
public:
    explicit RowPacker(QFile &file);
    ~RowPacker();
    RowPacker(const RowPacker &) = delete;
    RowPacker &operator=(const RowPacker &) = delete;

    // Takes the bytes; the string comes back empty, with room. Waits while the queue is full.
    void push(std::string &bytes);
    // Waits until every chunk taken is in the file or kept as text.
    void sync();
    // Whether the file failed so far, with the reason.
    bool failed(QString *error);
    // After a sync: the CRC and length of the text packed in the file, and the text kept.
    quint32 crc() const { return m_packedCrc; }
    qint64 size() const { return m_packedSize; }
    const std::vector<std::string> &kept() const { return m_kept; }

private:
    static constexpr size_t kQueued = 4;

    void run();

    QFile &m_file;  // the worker's alone while it runs; the caller's after a sync
    Deflater m_deflate;  // the worker's
    quint32 m_packedCrc = 0;  // the worker's; the caller's after a sync
    qint64 m_packedSize = 0;
    std::mutex m_mutex;  // guards what follows
    std::condition_variable m_changed;
    std::deque<std::string> m_queue;
    std::vector<std::string> m_spare;
    std::vector<std::string> m_kept;
    bool m_busy = false;
    bool m_stop = false;
    bool m_failed = false;
    QString m_error;
    std::thread m_thread;
};

// A zip file (minizip) whose parts are deflated as they are written; zip64 where a part needs it.
class ZipWriter
{
public:
    explicit ZipWriter(const QString &file);
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

    // A sheet may pass 4 GiB unpacked; the small parts keep the plain headers. A raw part takes
    // bytes deflated already.
    void begin(const char *name, bool large = false, bool raw = false);
    bool write(const char *data, size_t size);
    void end();
    // The end of a raw part, with the length and CRC of its bytes unpacked.
    void endRaw(qint64 size, quint32 crc);
    // The central directory, after the last part.
    void finish();
    // A failure outside the zip itself (the written-out rows could not be read back).
    void fail(const QString &reason);

private:
    void fail();

    zipFile m_zip;
    QString m_error;
};

// Where the XML of a part goes, a chunk at a time: take() leaves the string empty.
class Sink
{
public:
    virtual ~Sink() = default;
    virtual void take(std::string &bytes) = 0;
};

// A part of the zip file, deflated by minizip.
class ZipPart : public Sink
{
public:
    ZipPart(ZipWriter &zip, const char *name, bool large = false)
        : m_zip(zip)
    {
        m_zip.begin(name, large);
    }
    ~ZipPart() override { m_zip.end(); }
    void take(std::string &bytes) override
    {
        m_zip.write(bytes.data(), bytes.size());
        bytes.clear();
    }

private:
    ZipWriter &m_zip;
};

// A sheet of the zip file whose rows written out come packed: its head and its tail are
// deflated here as stretches of their own around them.
class PackedSheetPart : public Sink
{
public:
    PackedSheetPart(ZipWriter &zip, const char *name);
    void take(std::string &bytes) override;
    // The head ends here; the rows written out follow as they stand in their scratch file.
    void addWrittenRows(const WrittenRows &written);
    // After the tail.
    void finish();

private:
    auto toZip()
    {
        return [this](const char *data, size_t size) { return m_zip.write(data, size); };
    }
    void endStretch(int flush);

    ZipWriter &m_zip;
    Deflater m_deflate;
    quint32 m_crc = 0;
    qint64 m_size = 0;
};

// Rows written out, to the sheet's packer.
class PackerSink : public Sink
{
public:
    explicit PackerSink(RowPacker &packer)
        : m_packer(packer)
    { }
    void take(std::string &bytes) override { m_packer.push(bytes); }

private:
    RowPacker &m_packer;
};

}  // namespace tallix::workbook::files
