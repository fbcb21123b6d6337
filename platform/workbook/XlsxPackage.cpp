// The zip package of a workbook: its parts, and the rows a sheet writes out early.
#include "platform/workbook/XlsxPackage.h"

#include <QDateTime>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tallix::workbook::files {

Deflater::Deflater()
    : m_out(kChunk)
{
    // Negative window bits ask zlib for a raw stream, the form a zip entry holds. If this fails,
    // m_ok stays false and every pack returns false.
    m_ok = deflateInit2(&m_z, kDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

Deflater::~Deflater()
{
    if (m_ok)
        deflateEnd(&m_z);
}

void Deflater::reset()
{
    // A stretch that failed is not revived: m_ok stays false, so the failure still shows at the
    // next pack.
    if (m_ok)
        m_ok = deflateReset(&m_z) == Z_OK;
    m_crc = crc32_z(0, nullptr, 0);
    m_size = 0;
}

namespace {

// The CRC of two stretches one after the other.
quint32 joinedCrc(quint32 first, quint32 second, qint64 secondSize)
{
    return quint32(crc32_combine(first, second, z_off_t(secondSize)));
}

}  // namespace

// The file must be open already, as run() takes its handle at once. m_thread is the last member
// declared, so the others are ready before the worker starts.
RowPacker::RowPacker(QFile &file)
    : m_file(file)
    , m_thread([this] { run(); })
{ }

RowPacker::~RowPacker()
{
    {
        std::lock_guard lock(m_mutex);
        // The worker checks this before the queue, so chunks still waiting are dropped; call
        // sync() first when they matter. The lock is released before the join, since the worker
        // needs it to wake and leave.
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void RowPacker::push(std::string &bytes)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.size() < kQueued; });
    m_queue.push_back(std::move(bytes));
    // Reuses a string the worker has emptied, whose room is still there, so a steady flow of
    // chunks hardly allocates.
    if (!m_spare.empty()) {
        bytes = std::move(m_spare.back());
        m_spare.pop_back();
    } else {
        bytes = std::string();
        bytes.reserve(kChunk + 1024);
    }
    lock.unlock();
    m_changed.notify_all();
}

void RowPacker::sync()
{
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: the chunk being packed has already left it, and m_busy stands
    // for that one.
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

bool RowPacker::failed(QString *error)
{
    std::lock_guard lock(m_mutex);
    if (m_failed && error)
        *error = m_error;
    return m_failed;
}

void RowPacker::run()
{
    // Straight to the file, past QFile's buffer, so that a failed chunk leaves nothing behind.
    const int fd = m_file.handle();
    int error = 0;
    const auto write = [fd, &error](const char *data, size_t size) {
        while (size > 0) {
            const ssize_t done = ::write(fd, data, size);
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0) {
                // A write that takes nothing counts as a full disk, or the loop would never end.
                error = done < 0 ? errno : ENOSPC;
                return false;
            }
            data += done;
            size -= size_t(done);
        }
        return true;
    };
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            return;
        std::string bytes = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        const bool failedBefore = m_failed;
        // Packing runs unlocked so that rows can be pushed meanwhile; the notice below tells a
        // waiting push that a place is free.
        lock.unlock();
        m_changed.notify_all();
        bool kept = failedBefore;
        if (!failedBefore) {
            // Each chunk starts where the last whole one ended, which makes this the point to cut
            // back to if the chunk fails halfway.
            const off_t at = ::lseek(fd, 0, SEEK_CUR);
            if (at >= 0 && m_deflate.pack(bytes.data(), bytes.size(), Z_SYNC_FLUSH, write)) {
                // Copied only after success, because the deflater's own totals already include a
                // chunk that failed.
                m_packedCrc = m_deflate.crc();
                m_packedSize = m_deflate.size();
            } else {
                // Back to the end of the last whole chunk; the text stays.
                if (at >= 0 && ::ftruncate(fd, at) == 0)
                    ::lseek(fd, at, SEEK_SET);
                kept = true;
            }
        }
        lock.lock();
        if (kept) {
            // Only the first failure gives the reason. Every later chunk is kept too, so the file
            // followed by the kept text still holds the rows in order.
            if (!m_failed) {
                m_failed = true;
                m_error = QStringLiteral("The rows could not be written out (%1)")
                              .arg(QString::fromLocal8Bit(std::strerror(error != 0 ? error : EIO)));
            }
            m_kept.push_back(std::move(bytes));
        } else if (m_spare.size() < 2) {
            bytes.clear();
            m_spare.push_back(std::move(bytes));
        }
        // Cleared last, once the chunk is accounted for, since this is what lets sync() return.
        m_busy = false;
        m_changed.notify_all();
    }
}

WrittenRows::WrittenRows() = default;
WrittenRows::~WrittenRows() = default;

ZipWriter::ZipWriter(const QString &file)
    : m_zip(zipOpen64(QFile::encodeName(file).constData(), APPEND_STATUS_CREATE))
{
    if (!m_zip)
        m_error = QStringLiteral("it could not be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

ZipWriter::~ZipWriter()
{
    if (m_zip)
        zipClose(m_zip, nullptr);
}

void ZipWriter::begin(const char *name, bool large, bool raw)
{
    if (failed())
        return;
    zip_fileinfo info{};
    const QDateTime now = QDateTime::currentDateTime();
    info.tmz_date.tm_sec = uInt(now.time().second());
    info.tmz_date.tm_min = uInt(now.time().minute());
    info.tmz_date.tm_hour = uInt(now.time().hour());
    info.tmz_date.tm_mday = uInt(now.date().day());
    // The zip date counts months from 0, so March is 2, and cannot hold a year before 1980.
    info.tmz_date.tm_mon = uInt(now.date().month() - 1);
    info.tmz_date.tm_year = uInt(std::max(now.date().year(), 1980));
    if (zipOpenNewFileInZip2_64(m_zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, kDeflateLevel,
            raw ? 1 : 0, large ? 1 : 0)
        != ZIP_OK)
        fail();
}

bool ZipWriter::write(const char *data, size_t size)
{
    if (failed() || size == 0)
        return !failed();
    if (zipWriteInFileInZip(m_zip, data, unsigned(size)) != ZIP_OK)
        fail();
    return !failed();
}

void ZipWriter::end()
{
    if (!failed() && zipCloseFileInZip(m_zip) != ZIP_OK)
        fail();
}

void ZipWriter::endRaw(qint64 size, quint32 crc)
{
    if (!failed() && zipCloseFileInZipRaw64(m_zip, ZPOS64_T(size), crc) != ZIP_OK)
        fail();
}

void ZipWriter::finish()
{
    // After a failure the handle stays for the destructor to close.
    if (failed())
        return;
    const int closed = zipClose(m_zip, nullptr);
    // Cleared before the result is looked at, so that the destructor does not close the same
    // handle again.
    m_zip = nullptr;
    if (closed != ZIP_OK)
        fail();
}

void ZipWriter::fail()
{
    // The first failure is the one reported; later ones are mostly its consequences.
    if (!failed())
        m_error = QStringLiteral("it could not be written (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

void ZipWriter::fail(const QString &reason)
{
    if (!failed())
        m_error = reason;
}

PackedSheetPart::PackedSheetPart(ZipWriter &zip, const char *name)
    : m_zip(zip)
{
    m_zip.begin(name, true, true);
}

void PackedSheetPart::take(std::string &bytes)
{
    // The result can be left alone: a failed pack makes the deflater refuse everything after it,
    // and endStretch then reports that to the zip.
    m_deflate.pack(bytes.data(), bytes.size(), Z_NO_FLUSH, toZip());
    bytes.clear();
}

void PackedSheetPart::addWrittenRows(const WrittenRows &written)
{
    // A sync flush, not a finish: a final block here would end the stream for a reader before the
    // rows.
    endStretch(Z_SYNC_FLUSH);
    // Until this returns, the file, the totals and the kept text belong to the worker.
    written.packer->sync();
    QFile &from = written.file;
    std::string chunk(kChunk, '\0');
    qint64 copied = 0;
    qint64 got = 0;
    if (from.seek(0))
        while ((got = from.read(chunk.data(), qint64(chunk.size()))) > 0 && m_zip.write(chunk.data(), size_t(got)))
            copied += got;
    // A short copy would save a workbook with rows missing: the save fails instead.
    if (got < 0 || copied != from.size())
        m_zip.fail(QStringLiteral("the rows written out could not be read back (%1)").arg(from.errorString()));
    // The worker takes its next position from the file's own, so it is left at the end, where
    // later rows must go.
    from.seek(from.size());
    // Joined in stream order, head, rows, tail: 500, 10000 and 300 bytes of text make a part of
    // 10800.
    m_crc = joinedCrc(m_crc, written.packer->crc(), written.packer->size());
    m_size += written.packer->size();
    // Rows the file could not take follow as text, in the stretch of the tail.
    for (const std::string &text : written.packer->kept())
        m_deflate.pack(text.data(), text.size(), Z_NO_FLUSH, toZip());
}

void PackedSheetPart::finish()
{
    endStretch(Z_FINISH);
    m_zip.endRaw(m_size, m_crc);
}

void PackedSheetPart::endStretch(int flush)
{
    // No bytes go in; the call only drives out what the deflater still holds.
    if (!m_deflate.pack(nullptr, 0, flush, toZip()))
        m_zip.fail(QStringLiteral("it could not be packed"));
    // The totals must be added before the reset, which sets the stretch's CRC and length back to
    // their start.
    m_crc = joinedCrc(m_crc, m_deflate.crc(), m_deflate.size());
    m_size += m_deflate.size();
    m_deflate.reset();
}

}  // namespace tallix::workbook::files
