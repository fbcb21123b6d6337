#include "rirare/results/forms/Painting.h"
#include "rirare/results/forms/WmfPicture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// A metafile as GDI records one: the placeable header (optional), the standard header and
// records of 16-bit words, the last the end record (function 0).
class MetafileWriter
{
public:
    void record(quint16 function, std::initializer_list<int> words)
    {
        QByteArray r;
        put32(r, quint32(3 + words.size()));
        put16(r, function);
        for (int w : words)
            put16(r, quint16(qint16(w)));
        m_maxRecord = std::max<quint32>(m_maxRecord, quint32(3 + words.size()));
        m_records += r;
    }
    void solidBrush(QRgb colour)
    {
        // CREATEBRUSHINDIRECT: style, COLORREF (red in the low byte), hatch.
        record(0x02FC, {0, qRed(colour) | qGreen(colour) << 8, qBlue(colour), 0});
        record(0x012D, {m_objects++});  // SELECTOBJECT
    }
    void nullPen()
    {
        record(0x02FA, {5, 0, 0, 0, 0});  // CREATEPENINDIRECT: style none
        record(0x012D, {m_objects++});
    }
    void rectangle(int left, int top, int right, int bottom) { record(0x041B, {bottom, right, top, left}); }

    // placeable: the bounds in metafile units and the units per inch.
    QByteArray bytes(bool placeable, int right, int bottom, int unitsPerInch, bool endRecord = true) const
    {
        QByteArray records = m_records;
        if (endRecord) {
            put32(records, 3);
            put16(records, 0);
        }
        QByteArray out;
        if (placeable) {
            QByteArray p;
            put32(p, 0x9AC6CDD7u);
            for (int w : {0, 0, 0, right, bottom, unitsPerInch, 0, 0})
                put16(p, quint16(qint16(w)));
            quint16 sum = 0;
            for (int i = 0; i < 10; ++i)
                sum ^= qFromLittleEndian<quint16>(p.constData() + 2 * i);
            put16(p, sum);
            out += p;
        }
        put16(out, 1);
        put16(out, 9);
        put16(out, 0x300);
        put32(out, quint32(9 + records.size() / 2));
        put16(out, quint16(m_objects));
        put32(out, std::max<quint32>(m_maxRecord, 3));
        put16(out, 0);
        return out + records;
    }

private:
    static void put16(QByteArray &b, quint16 v)
    {
        const char c[2] = {char(v & 0xff), char(v >> 8)};
        b.append(c, 2);
    }
    static void put32(QByteArray &b, quint32 v)
    {
        put16(b, quint16(v & 0xffff));
        put16(b, quint16(v >> 16));
    }

    QByteArray m_records;
    quint32 m_maxRecord = 0;
    int m_objects = 0;
};

// Red on the left half, blue on the right, over 200 x 100 units.
MetafileWriter halves()
{
    MetafileWriter w;
    w.record(0x020B, {0, 0});  // SETWINDOWORG y, x
    w.record(0x020C, {100, 200});  // SETWINDOWEXT y, x
    w.nullPen();
    w.solidBrush(qRgb(255, 0, 0));
    w.rectangle(0, 0, 100, 100);
    w.solidBrush(qRgb(0, 0, 255));
    w.rectangle(100, 0, 200, 100);
    return w;
}

// The left and right quarter points of the middle row.
void expectHalves(const QImage &image)
{
    ASSERT_FALSE(image.isNull());
    const int y = image.height() / 2;
    EXPECT_EQ(QColor(image.pixel(image.width() / 4, y)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(image.width() * 3 / 4, y)), QColor(Qt::blue));
}

TEST(Metafiles, PlaceableMetafileIsDrawnAtItsStatedSize)
{
    // 200 x 100 units at 192 units an inch: about 100 x 50 pixels at 96 dots an inch.
    const QImage image = readWmf(halves().bytes(true, 200, 100, 192));
    expectHalves(image);
    EXPECT_NEAR(image.width(), 100, 2);
    EXPECT_NEAR(image.height(), 50, 2);
}

TEST(Metafiles, StandardMetafileIsDrawnAtItsDrawingsExtent)
{
    const QImage image = readWmf(halves().bytes(false, 0, 0, 0));
    expectHalves(image);
    EXPECT_NEAR(double(image.width()) / image.height(), 2.0, 0.1);
}

TEST(Metafiles, APictureFileIsReadThroughTheOneLoader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scale.WMF"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(halves().bytes(true, 200, 100, 96));
    file.close();
    const QImage image = readPicture(path);
    expectHalves(image);
    EXPECT_NEAR(image.width(), 200, 2);
}

TEST(Metafiles, AHugeStatedSizeIsCapped)
{
    const QImage image = readWmf(halves().bytes(true, 32000, 16000, 1), 512);
    expectHalves(image);
    EXPECT_LE(std::max(image.width(), image.height()), 512);
}

TEST(Metafiles, BrokenMetafilesGiveNoPicture)
{
    const QByteArray good = halves().bytes(true, 200, 100, 96);
    // An end record with function 3 in place of 0: the player runs past the last record.
    QByteArray wrongEnd = halves().bytes(true, 200, 100, 96, false);
    wrongEnd += QByteArray::fromHex("030000000300");
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("not a metafile at all, just words")},
        {"headers only", good.left(40)},
        {"cut in a record", good.left(good.size() - 9)},
        {"wrong end record", wrongEnd},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(readWmf(c.bytes).isNull());
    }
}

}  // namespace
}  // namespace tallix::rirare
