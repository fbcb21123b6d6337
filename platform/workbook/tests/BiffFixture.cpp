/*
 * Builds the bytes of a small legacy workbook in memory as a run of BIFF records, which
 * compoundFile() then wraps in a compound file. Strings are gathered first, because cells refer to
 * them by index. Sheet bodies come next, because the sheet list in the globals part gives each
 * body's offset in the stream and so needs the lengths of those before it. Numbers are appended
 * with the low byte first through put16 and put32, and nothing is kept between calls.
 */
#include "platform/workbook/tests/BiffFixture.h"

#include <QtEndian>

#include <cstring>

namespace tallix::workbook::fixture {
namespace {

void put16(QByteArray &b, quint16 v)
{
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}

void put32(QByteArray &b, quint32 v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

// Writes UTF-16 units, so a character outside the basic plane takes four bytes. No length and no
// terminator are added; the callers write those in the form their record needs.
void putUtf16(QByteArray &b, const QString &s)
{
    for (const QChar c : s)
        put16(b, c.unicode());
}

QByteArray record(quint16 type, const QByteArray &payload)
{
    QByteArray r;
    put16(r, type);
    // The length counts the payload alone, without the four bytes of type and length before it. It
    // has 16 bits and long payloads are not split, so a payload must stay below 65536 bytes.
    put16(r, quint16(payload.size()));
    return r + payload;
}

QByteArray bof(quint16 kind)
{
    QByteArray p;
    put16(p, 0x0600);  // BIFF8
    put16(p, kind);  // 0x0005 globals, 0x0010 worksheet
    put16(p, 0x0DBB);
    put16(p, 0x07CC);
    put32(p, 0);
    put32(p, 0x06);
    return record(0x0809, p);
}

QByteArray xf(bool style)
{
    QByteArray p;
    put16(p, 0);  // font
    put16(p, 0);  // number format: General
    put16(p, style ? 0xFFF5 : 0x0001);  // style XF / cell XF, locked
    put16(p, 0x0020);
    put16(p, 0);
    put16(p, 0);
    put32(p, 0);
    put32(p, 0);
    put16(p, 0x20C0);
    return record(0x00E0, p);
}

// Compound file with one stream "Workbook" (at least 4096 bytes, so in ordinary sectors).
QByteArray compoundFile(QByteArray stream)
{
    constexpr quint32 kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD, kNone = 0xFFFFFFFF;
    // The true length is taken before padding, since the directory entry must give the stream's
    // own size and not the padded one.
    const quint32 size = quint32(stream.size());
    // The outer remainder keeps a full last sector from gaining an empty one: 4096 bytes get 0
    // more, 5000 get 120 and end at 5120.
    stream.append(QByteArray((512 - stream.size() % 512) % 512, '\0'));
    const quint32 streamSectors = quint32(stream.size() / 512);

    QByteArray header;
    header.append(QByteArray::fromHex("d0cf11e0a1b11ae1"));
    header.append(QByteArray(16, '\0'));
    put16(header, 0x003E);
    put16(header, 0x0003);
    put16(header, 0xFFFE);
    put16(header, 9);
    put16(header, 6);
    header.append(QByteArray(6, '\0'));
    put32(header, 0);  // directory sectors (version 3)
    put32(header, 1);  // FAT sectors
    put32(header, 1);  // first directory sector
    put32(header, 0);
    put32(header, 4096);  // mini stream cut-off
    put32(header, kEnd);  // no mini FAT
    put32(header, 0);
    put32(header, kEnd);  // no DIFAT sectors
    put32(header, 0);
    put32(header, 0);  // DIFAT[0]: the FAT is sector 0
    // The fields so far take 76 bytes and 109 list entries of 4 bytes add 436, so the header is
    // exactly 512 bytes and sector 0 starts right behind it.
    for (int i = 1; i < 109; ++i)
        put32(header, kFree);

    // Entry n tells what follows sector n: 0 is this table, 1 the directory, and the stream starts
    // at 2. One sector holds 128 entries, so the stream may take at most 126 sectors.
    QByteArray fat;
    put32(fat, kFatSector);
    put32(fat, kEnd);  // directory
    // A stream of 4096 bytes has 8 sectors, 2 to 9: entries 2 to 8 hold 3 to 9, and entry 9 holds
    // the end mark.
    for (quint32 i = 0; i < streamSectors; ++i)
        put32(fat, i + 1 < streamSectors ? 2 + i + 1 : kEnd);
    while (fat.size() < 512)
        put32(fat, kFree);

    // Makes one directory entry of 128 bytes. The name field is padded to 64 bytes, and its length
    // is in bytes with the terminator, so "Workbook" gives 18.
    const auto entry = [&](const QString &name, quint8 type, quint32 child, quint32 start, quint32 length) {
        QByteArray e;
        if (!name.isEmpty()) {
            putUtf16(e, name);
            put16(e, 0);
        }
        e.append(QByteArray(64 - e.size(), '\0'));
        put16(e, name.isEmpty() ? 0 : quint16((name.size() + 1) * 2));
        e.append(char(type));
        e.append(char(1));  // black
        put32(e, kNone);
        put32(e, kNone);
        put32(e, child);
        e.append(QByteArray(16 + 4 + 8 + 8, '\0'));
        put32(e, start);
        put32(e, length);
        put32(e, 0);
        return e;
    };
    // The position in this list is the entry's number: the root names 1 as its child, which is
    // "Workbook". Two unused entries fill the sector of four.
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0)
        + entry(QStringLiteral("Workbook"), 2, kNone, 2, size) + entry(QString(), 0, kNone, 0, 0)
        + entry(QString(), 0, kNone, 0, 0);
    return header + fat + directory + stream;
}

}  // namespace

QByteArray biffWorkbook(const QList<BiffSheet> &sheets, bool passwordProtected)
{
    // Shared strings in order of first use.
    QStringList strings;
    for (const BiffSheet &sheet : sheets)
        for (const BiffCell &cell : sheet.cells)
            if (cell.value.typeId() == QMetaType::QString && !strings.contains(cell.value.toString()))
                strings.append(cell.value.toString());

    QList<QByteArray> bodies;
    for (const BiffSheet &sheet : sheets) {
        int rows = 0;
        int columns = 0;
        QByteArray cells;
        for (const BiffCell &cell : sheet.cells) {
            // The sizes are one past the last index used: a lone cell at row 4, column 3 gives 5
            // rows and 4 columns. A sheet without cells keeps 0 and 0.
            rows = std::max(rows, cell.row + 1);
            columns = std::max(columns, cell.column + 1);
            QByteArray p;
            put16(p, quint16(cell.row));
            put16(p, quint16(cell.column));
            put16(p, 15);  // the first cell XF
            if (cell.value.typeId() == QMetaType::QString) {
                put32(p, quint32(strings.indexOf(cell.value.toString())));
                cells += record(0x00FD, p);  // LABELSST
            } else {
                const double d = cell.value.toDouble();
                quint64 bits;
                // Copying the bytes gives the bit pattern of the double without a pointer cast;
                // the low half is then written first.
                std::memcpy(&bits, &d, 8);
                put32(p, quint32(bits));
                put32(p, quint32(bits >> 32));
                cells += record(0x0203, p);  // NUMBER
            }
        }
        QByteArray dims;
        put32(dims, 0);
        put32(dims, quint32(rows));
        put16(dims, 0);
        put16(dims, quint16(columns));
        put16(dims, 0);
        bodies.append(bof(0x0010) + record(0x0200, dims) + cells + record(0x000A, {}));
    }

    QByteArray sst;
    put32(sst, quint32(strings.size()));
    put32(sst, quint32(strings.size()));
    for (const QString &s : strings) {
        put16(sst, quint16(s.size()));
        sst.append(char(1));  // UTF-16
        putUtf16(sst, s);
    }
    QByteArray xfs;
    // Fifteen style XFs take the indexes 0 to 14, so the one cell XF lands on 15, the index that
    // every cell record above names.
    for (int i = 0; i < 16; ++i)
        xfs += xf(i < 15);
    QByteArray codepage;
    put16(codepage, 1200);

    // Sheet list records have a fixed size, so the offsets can be worked out before they are made.
    const auto sheetList = [&](const QList<quint32> &offsets) {
        QByteArray out;
        for (qsizetype i = 0; i < sheets.size(); ++i) {
            QByteArray p;
            put32(p, offsets.value(i));
            p.append(char(0));
            p.append(char(0));
            p.append(char(sheets[i].name.size()));
            p.append(char(1));
            putUtf16(p, sheets[i].name);
            out += record(0x0085, p);
        }
        return out;
    };
    // This record alone marks the file as protected; the records after it stay as they are.
    QByteArray filePass;
    put16(filePass, 0);  // XOR obfuscation
    put16(filePass, 0x1234);
    put16(filePass, 0x5678);
    const QByteArray head = bof(0x0005) + (passwordProtected ? record(0x002F, filePass) : QByteArray())
        + record(0x0042, codepage) + xfs;
    const QByteArray tail = record(0x00FC, sst) + record(0x000A, {});
    // The first body starts where the globals part ends, so this sum must cover the same pieces
    // that are joined into the stream below.
    quint32 offset = quint32(head.size() + sheetList({}).size() + tail.size());
    QList<quint32> offsets;
    for (const QByteArray &body : bodies) {
        offsets.append(offset);
        offset += quint32(body.size());
    }
    QByteArray stream = head + sheetList(offsets) + tail;
    for (const QByteArray &body : bodies)
        stream += body;
    // Zero bytes after the last record fill the stream to the ordinary-sector size.
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    return compoundFile(stream);
}

}  // namespace tallix::workbook::fixture
