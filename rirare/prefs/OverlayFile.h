#pragma once

#include "common/Files.h"
#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QString>

// The overlay file (.ovl): the captions and fills of one grid's cells and its boundaries, kept
// apart from a process so that another process with the same grid can take them.
namespace tallix::rirare {

// The most boundaries a file may hold (the count is read as a 16-bit number).
inline constexpr int kOverlayFileBoundaryLimit = 32767;
// Larger files are not read.
inline constexpr qint64 kOverlayFileByteLimit = 4 * 1024 * 1024;

struct OverlayCellRecord
{
    QString caption;
    qint32 fillColour = 0;
    qint16 fillStyle = 0;
    bool operator==(const OverlayCellRecord &) const = default;
};

struct OverlayLayout
{
    QList<OverlayCellRecord> cells;
    QList<BoundaryLine> boundaries;
    bool operator==(const OverlayLayout &) const = default;
};

// The file's text: a record per cell, the boundary count, a record per boundary (colour,
// vertical, cell, far edge), each line ended by CR LF. A double quote in a caption is written as
// an apostrophe, as the process keeps its texts.
QString overlayFileText(const OverlayLayout &layout);
// Written to a temporary file and renamed over the old one.
FileResult saveOverlayFile(const QString &path, const OverlayLayout &layout);

struct OverlayFileRead
{
    enum class Status { Ok, Unreadable, DifferentGraph, Invalid };
    Status status = Status::Unreadable;
    QString error;  // why, for Unreadable and Invalid
    OverlayLayout layout;
};
// Reads and checks a whole file for a grid of cells cells: exactly that many cell records
// (styles 0 to 7), then nothing, or the boundary count and that many boundary records (vertical
// and far edge 0 or 1, a cell of the grid). A file that does not fit the grid is DifferentGraph.
OverlayFileRead readOverlayFile(const QString &path, int cells);
OverlayFileRead parseOverlayText(const QString &text, int cells);

}  // namespace tallix::rirare
