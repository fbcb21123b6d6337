/*
 * Reads and writes a keypad inventory as one comma-separated text: row and column counts, cells as
 * row:column:text:back:fore, then a PNAMESUBOUND item and the names as name:True or name:False.
 * ParseInventory rejects the text only when the two counts are unusable; after that it skips bad
 * items and adds them to damaged. FormatInventory writes the same layout, and both pass texts
 * through CleanName.
 */
#include "controller/keypadtest/InventoryFile.h"

#include <QDateTime>

#include <algorithm>
#include <limits>
#include <optional>

namespace tallix::controller::keypadtest {

namespace {

const QString kNamesBound = QStringLiteral("PNAMESUBOUND");

std::optional<qint64> wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<qint32> colourNumber(const QString &text)
{
    const std::optional<qint64> n = wholeNumber(text);
    if (!n || *n < std::numeric_limits<qint32>::min() || *n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*n);
}

}  // namespace

// Red goes in the lowest byte, the reverse of QRgb, and alpha is dropped. Orange (255, 128, 0)
// becomes 255 + 128 * 256 = 33023.
qint32 ToOleColour(QRgb colour)
{
    return qint32(qRed(colour) | (qGreen(colour) << 8) | (qBlue(colour) << 16));
}

QRgb FromOleColour(qint32 colour)
{
    // Going through unsigned makes a negative number usable, and the mask drops the top byte. qRgb
    // then returns an opaque colour.
    const quint32 c = quint32(colour) & 0xFFFFFF;
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

InventoryRead ParseInventory(const QString &text)
{
    InventoryRead read;
    QString joined = text;
    // Line breaks carry no meaning in this format, so they go before the split; otherwise the
    // final one would stick to the last item.
    joined.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QStringList items = joined.split(QLatin1Char(','));
    if (items.size() < 2)
        return read;
    const std::optional<qint64> rows = wholeNumber(items[0]);
    const std::optional<qint64> columns = wholeNumber(items[1]);
    if (!rows || !columns || *rows < 0 || *rows > kMaxInventoryRows || *columns < 0
        || *columns > kMaxInventoryColumns)
        return read;
    read.ok = true;
    InventoryData &data = read.data;
    data.rows = int(*rows);
    data.columns = int(*columns);
    // Widened before multiplying, so the product is not limited to the range of int.
    const qint64 maxCells = qint64(data.rows) * data.columns;

    qsizetype i = 2;
    for (; i < items.size(); ++i) {
        const QString &item = items[i];
        if (item.isEmpty())
            continue;
        const QStringList parts = item.split(QLatin1Char(':'));
        // This item ends the cells. It is tested before the field count because it has two parts,
        // not five, and would count as damaged.
        if (parts[0].trimmed() == kNamesBound)
            break;
        if (parts.size() != 5 || data.cells.size() >= maxCells) {
            ++read.damaged;
            continue;
        }
        const std::optional<qint64> r = wholeNumber(parts[0]);
        const std::optional<qint64> c = wholeNumber(parts[1]);
        const std::optional<qint32> back = colourNumber(parts[3]);
        const std::optional<qint32> fore = colourNumber(parts[4]);
        if (!r || !c || !back || !fore || *r < 0 || *r >= data.rows || *c < 0 || *c >= data.columns) {
            ++read.damaged;
            continue;
        }
        data.cells.append({int(*r), int(*c), CleanName(parts[2]), *back, *fore});
    }
    // A text without a names list is still accepted, with its cells alone.
    if (i >= items.size())
        return read;

    // The names list: the stored highest index, then the names in order.
    const QStringList bound = items[i].split(QLatin1Char(':'));
    const std::optional<qint64> highest = bound.size() == 2 ? wholeNumber(bound[1]) : std::nullopt;
    ++i;
    if (!highest || *highest < 0) {
        ++read.damaged;
        return read;
    }
    // Empty names are not stored, so the index may pass the names that follow, a little.
    const qint64 remaining = items.size() - i;
    // Limits the allocation a large stored index could ask for. With 3 items left, an index of 9
    // gives min(10, 19) = 10 slots, but an index of 1000000 gives at most 19.
    const qint64 count = std::min<qint64>({*highest + 1, remaining + 16, kMaxInventoryNames});
    data.names.resize(qsizetype(count));
    qsizetype next = 0;
    for (; i < items.size(); ++i) {
        const QString &item = items[i];
        if (item.isEmpty())
            continue;
        // Names beyond the slots are ignored without counting as damaged.
        if (next >= data.names.size())
            break;
        const QStringList parts = item.split(QLatin1Char(':'));
        // value(1) gives an empty string when the item has no colon, where parts[1] would be out
        // of range.
        const QString flag = parts.value(1).trimmed();
        if (parts.size() != 2
            || (flag.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0
                && flag.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0)) {
            ++read.damaged;
            continue;
        }
        data.names[next].Name = CleanName(parts[0]);
        data.names[next].Allocated = flag.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        // Moves on only after a good entry, so a damaged one leaves no gap and unused slots stay
        // at the end.
        ++next;
    }
    return read;
}

QString FormatInventory(const InventoryData &data)
{
    QStringList items;
    items.reserve(data.cells.size() + data.names.size() + 4);
    items << QString::number(data.rows) << QString::number(data.columns);
    // The file has no quoting: a separator that got into a text is dropped.
    const auto safe = [](QString t) {
        return t.remove(QLatin1Char(',')).remove(QLatin1Char(':'));
    };
    for (const InventoryCell &c : data.cells) {
        items << QStringLiteral("%1:%2:%3:%4:%5")
                     .arg(c.row)
                     .arg(c.column)
                     .arg(safe(CleanName(c.text)))
                     .arg(c.back)
                     .arg(c.fore);
    }
    // A names list never set up counts as one empty entry.
    items << kNamesBound + QLatin1Char(':') + QString::number(qMax<qsizetype>(1, data.names.size()) - 1);
    // The index written above counts empty names, but they are not written themselves. Ann, an
    // empty name and Bob give index 2 and two items, so reading back yields three slots with Bob
    // in the second.
    for (const NamesListEntry &e : data.names) {
        if (!e.Name.isEmpty())
            items << safe(CleanName(e.Name)) + QLatin1Char(':')
                    + (e.Allocated ? QStringLiteral("True") : QStringLiteral("False"));
    }
    return items.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString DefaultInventoryName()
{
    // Year first, so the names sort by time, and dashes in the time because Windows file names
    // cannot hold a colon.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"))
        + QStringLiteral(" - Inventory.inv");
}

// Drops control characters, tabs and line breaks among them, and the Unicode line and paragraph
// separators. Commas and colons stay, so FormatInventory removes those itself.
QString CleanName(const QString &name)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar ch : name) {
        const QChar::Category cat = ch.category();
        if (cat == QChar::Other_Control || cat == QChar::Separator_Line || cat == QChar::Separator_Paragraph)
            continue;
        clean.append(ch);
    }
    return clean;
}

// Refuses the two separators of the file, which FormatInventory would otherwise drop from the
// name. An empty name passes.
bool NameAcceptable(const QString &name)
{
    return !name.contains(QLatin1Char(',')) && !name.contains(QLatin1Char(':'));
}

}  // namespace tallix::controller::keypadtest
