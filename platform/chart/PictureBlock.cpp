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

// With the lock held and the block not lent: at least `bytes` long, its pages mapped.
bool growTo(Block &block, qsizetype bytes)
{
    if (block.bytes >= bytes)
        return true;
    if (bytes > kLargestBlock)
        return false;
    void *pages = ::mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE,
        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (pages == MAP_FAILED)
        return false;
    if (block.data)
        ::munmap(block.data, size_t(block.bytes));
    block.data = static_cast<uchar *>(pages);
    block.bytes = bytes;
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
