/*
 * Converts an overlay layout to record text and back, and saves or loads that text as a file.
 * Writing goes from overlayFileText through saveOverlayFile to disk. Reading goes from
 * readOverlayFile, which checks the file itself, to parseOverlayText, which splits the text into
 * records and checks them against the number of cells the caller expects. A failure at any step
 * returns a fresh result built by failed, so a half-filled layout does not reach the caller.
 */
#include "rirare/prefs/OverlayFile.h"

#include "common/Records.h"

#include <QFileInfo>

#include <optional>

namespace tallix::rirare {

namespace {

using Status = OverlayFileRead::Status;

// Gives nothing for text that is no whole number and for a number outside low to high, both ends
// allowed. The narrowing casts in parseOverlayText depend on these ranges.
std::optional<qint64> whole(const QString &field, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 v = field.trimmed().toLongLong(&ok);
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

OverlayFileRead failed(Status status, const QString &why = {})
{
    OverlayFileRead r;
    r.status = status;
    r.error = why;
    return r;
}

// The records of the text, each a list of its fields; nothing when a quoted field is not closed.
std::optional<QList<QStringList>> recordsOf(const QString &text)
{
    QList<QStringList> records;
    RecordReader reader(text);
    while (!reader.atEnd()) {
        QStringList record;
        // Reads at least one field per record, so a blank line becomes a record with one empty
        // field; the trimming below looks for exactly that shape.
        do {
            record << reader.readString();
            if (!reader.ok())
                return std::nullopt;
        } while (!reader.atEndOfRecord());
        records << record;
    }
    // Blank lines at the end are no records.
    while (!records.isEmpty() && records.last().size() == 1 && records.last().first().trimmed().isEmpty())
        records.removeLast();
    return records;
}

}  // namespace

QString overlayFileText(const OverlayLayout &layout)
{
    QString text;
    for (const OverlayCellRecord &c : layout.cells) {
        QString caption = c.caption;
        caption.replace(QLatin1Char('"'), QLatin1Char('\''));
        text += RecordWriter().addString(caption).addInt(c.fillColour).addInt(c.fillStyle).record();
    }
    text += RecordWriter().addInt(layout.boundaries.size()).record();
    for (const BoundaryLine &b : layout.boundaries)
        text += RecordWriter()
                    .addInt(b.colour)
                    .addInt(b.vertical)
                    .addInt(b.cellIndex)
                    .addInt(b.farEdge)
                    .record();
    return text;
}

FileResult saveOverlayFile(const QString &path, const OverlayLayout &layout)
{
    return writeWholeFile(path, overlayFileText(layout));
}

OverlayFileRead parseOverlayText(const QString &text, int cells)
{
    const std::optional<QList<QStringList>> parsed = recordsOf(text);
    if (!parsed)
        return failed(Status::Invalid, QStringLiteral("The overlay file ends inside a text."));
    const QList<QStringList> &records = *parsed;
    OverlayFileRead r;
    const auto invalid = [](qsizetype line, const QString &what) {
        return failed(
            Status::Invalid, QStringLiteral("Line %1 of the overlay file: %2").arg(line + 1).arg(what));
    };
    // Must come before the loop, which indexes records up to cells - 1 without a further check.
    if (records.size() < cells)
        return failed(Status::DifferentGraph);
    for (int k = 0; k < cells; ++k) {
        const QStringList &f = records[k];
        if (f.size() != 3)
            return failed(Status::DifferentGraph);
        const auto colour = whole(f[1], 0, 0xFFFFFF);
        const auto style = whole(f[2], 0, 7);
        if (!colour)
            return invalid(k, QStringLiteral("a fill colour must be a colour number."));
        if (!style)
            return invalid(k, QStringLiteral("a fill style must be 0 to 7."));
        r.layout.cells << OverlayCellRecord{f[0], qint32(*colour), qint16(*style)};
    }
    // A file that stops after its cell records is accepted and leaves the boundary list empty.
    if (records.size() > cells) {
        const QStringList &count = records[cells];
        if (count.size() != 1)
            return failed(Status::DifferentGraph);
        const auto n = whole(count[0], 0, kOverlayFileBoundaryLimit);
        if (!n)
            return invalid(cells,
                QStringLiteral("the number of boundaries must be 0 to %1.").arg(kOverlayFileBoundaryLimit));
        // With 4 cells and a count of 2 there must be 4 + 1 + 2 = 7 records; one more or one less
        // is refused.
        if (records.size() != cells + 1 + *n)
            return failed(Status::DifferentGraph);
        for (qsizetype j = cells + 1; j < records.size(); ++j) {
            const QStringList &f = records[j];
            if (f.size() != 4)
                return invalid(
                    j, QStringLiteral("a boundary needs a colour, a direction, a cell and a side."));
            const auto colour = whole(f[0], 0, 0xFFFFFF);
            const auto vertical = whole(f[1], 0, 1);
            const auto cell = whole(f[2], 0, cells - 1);
            const auto farEdge = whole(f[3], 0, 1);
            if (!colour || !vertical || !cell || !farEdge)
                return invalid(j,
                    QStringLiteral(
                        "a boundary must have a colour, 0 or 1, a cell of this graph and 0 or 1."));
            // The file's field order is colour, direction, cell, side, while the struct is filled
            // as cell, direction, side, colour. A change to either order must be matched here.
            r.layout.boundaries << BoundaryLine{
                qint16(*cell), qint16(*vertical), qint16(*farEdge), qint32(*colour)};
        }
    }
    // The status starts as Unreadable, so Ok is set only once every record has passed.
    r.status = Status::Ok;
    return r;
}

OverlayFileRead readOverlayFile(const QString &path, int cells)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return failed(Status::Unreadable, QStringLiteral("The file %1 was not found.").arg(path));
    // Tested before the read, so that an oversized file is not loaded into memory. A file of
    // exactly the limit is still read.
    if (info.size() > kOverlayFileByteLimit)
        return failed(
            Status::Invalid, QStringLiteral("The file %1 is too large for an overlay file.").arg(path));
    const TextRead read = readWholeFile(path);
    if (!read.ok)
        return failed(Status::Unreadable, read.error);
    return parseOverlayText(read.text, cells);
}

}  // namespace tallix::rirare
