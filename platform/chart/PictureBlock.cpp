#include "platform/chart/PictureBlock.h"

#include <sys/mman.h>

#include <mutex>

namespace tallix::chart {

namespace {

constexpr QImage::Format kPictureFormat = QImage::Format_ARGB32_Premultiplied;
constexpr qsizetype kBytesPerPixel = 4;
// Larger pictures (prints, big exports) are rare: they get memory of their own.
constexpr qsizetype kLargestBlock = qsizetype(3840) * 2160 * kBytesPerPixel;

struct Block
{
    std::mutex mutex;  // guards all below; the last copy of a picture may go on any thread
    uchar *data = nullptr;
    qsizetype bytes = 0;
    qsizetype mapped = 0;  // bytes rounded up to whole huge pages
    bool lent = false;
};

// Never destroyed: a picture may outlive the process's static objects.
Block &theBlock()
{
    static Block *const block = new Block;
    return *block;
}

void giveBack(void *info)
{
    Block &block = *static_cast<Block *>(info);
    const std::lock_guard lock(block.mutex);
    block.lent = false;
}

constexpr size_t kHugePage = size_t(2) << 20;

// Anonymous memory of `bytes` with its pages mapped now, in huge pages where the system offers
// them: 4 of them map a full HD picture in a fraction of the time of its 2,025 small pages. The
// mapping starts and ends on huge-page bounds; `mapped` is its length.
uchar *mapPages(size_t bytes, size_t &mapped)
{
    mapped = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void *pages = ::mmap(nullptr, mapped + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        return nullptr;
    auto *const start = static_cast<uchar *>(pages);
    auto *const data = reinterpret_cast<uchar *>((reinterpret_cast<quintptr>(start) + kHugePage - 1) & ~quintptr(kHugePage - 1));
    if (data > start)
        ::munmap(start, size_t(data - start));
    if (const size_t tail = size_t(start + mapped + kHugePage - (data + mapped)))
        ::munmap(data + mapped, tail);
    ::madvise(data, mapped, MADV_HUGEPAGE);
    if (::madvise(data, mapped, MADV_POPULATE_WRITE) != 0) {
        // An older kernel: one touch per small page.
        for (size_t at = 0; at < mapped; at += 4096)
            data[at] = 0;
    }
    return data;
}

// With the lock held and the block not lent: at least `bytes` long, its pages mapped.
bool growTo(Block &block, qsizetype bytes)
{
    if (block.bytes >= bytes)
        return true;
    if (bytes > kLargestBlock)
        return false;
    size_t mapped = 0;
    uchar *data = mapPages(size_t(bytes), mapped);
    if (!data)
        return false;
    if (block.data)
        ::munmap(block.data, size_t(block.mapped));
    block.data = data;
    block.bytes = bytes;
    block.mapped = qsizetype(mapped);
    return true;
}

qsizetype pictureBytes(const QSize &size)
{
    return qsizetype(size.width()) * kBytesPerPixel * size.height();
}

}  // namespace

QImage PictureBlock::take(const QSize &size)
{
    if (size.isEmpty())
        return QImage(size, kPictureFormat);
    Block &block = theBlock();
    uchar *data = nullptr;
    {
        const std::lock_guard lock(block.mutex);
        if (!block.lent && growTo(block, pictureBytes(size))) {
            block.lent = true;
            data = block.data;
        }
    }
    if (data) {
        QImage picture(data, size.width(), size.height(), qsizetype(size.width()) * kBytesPerPixel,
            kPictureFormat, giveBack, &block);
        if (!picture.isNull())
            return picture;
        giveBack(&block);
    }
    return QImage(size, kPictureFormat);
}

void PictureBlock::reserve(const QSize &size)
{
    if (size.isEmpty())
        return;
    Block &block = theBlock();
    const std::lock_guard lock(block.mutex);
    if (!block.lent)
        growTo(block, pictureBytes(size));
}

}  // namespace tallix::chart
