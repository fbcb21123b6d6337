#pragma once

#include <QImage>
#include <QSize>

namespace tallix::chart {

// A chart is drawn on a picture as large as its window (8 MiB at full HD), and the first drawing
// on fresh memory waits for the system to hand over each of its pages. One block of memory is
// kept for the process and lent to one picture at a time, so that its pages are mapped once (in
// huge pages where the system offers them): ahead of the first chart when a program reserves it
// while it waits, else on the first picture.
class PictureBlock
{
public:
    // A premultiplied ARGB picture of `size` whose pixels are left as they were: in the block
    // when it is free (grown to the size, up to a 4K screen's picture), else a picture of its
    // own. The block is free again when the picture and every copy of it are gone; a copy that
    // is drawn on takes memory of its own, so no picture anybody holds is ever drawn over.
    static QImage take(const QSize &size);
    // Makes the block hold a picture of `size`, its pages mapped now; nothing while it is lent.
    static void reserve(const QSize &size);
};

}  // namespace tallix::chart
