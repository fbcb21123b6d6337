/*
 * Checks the text form of an overlay layout, both in memory and through real files in a temporary
 * folder. fourCells and kExample describe the same layout as a value and as bytes, so a change to
 * the format has to change both together. Saving must give those bytes, and reading needs the
 * expected number of cells from the caller, since a layout for another grid is reported apart from
 * one with bad values.
 */
#include "rirare/prefs/OverlayFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using Status = OverlayFileRead::Status;

OverlayLayout fourCells()
{
    OverlayLayout layout;
    // Cell 1 differs from its neighbours, so cells written or read in the wrong order show up. Its
    // empty caption must still be written as a pair of quotes.
    const OverlayCellRecord plain{QStringLiteral("Overlay text"), 8421631, 7};
    layout.cells = {plain, {QString(), 255, 0}, plain, plain};
    layout.boundaries = {{1, 1, 1, 0}};
    return layout;
}

// One line for each cell comes first, then the number of boundaries, then the boundaries. The
// boundary {1, 1, 1, 0} becomes 0,1,1,1 because its last value is written first.
const char kExample[] = "\"Overlay text\",8421631,7\r\n\"\",255,0\r\n\"Overlay text\",8421631,7\r\n"
                        "\"Overlay text\",8421631,7\r\n1\r\n0,1,1,1\r\n";

TEST(OverlayFile, WritesTheExampleToTheByteAndReadsItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zones.ovl"));
    ASSERT_TRUE(saveOverlayFile(path, fourCells()));
    QFile file(path);
    // Opened without the Text flag, so the line ends are compared as the stored \r\n on any
    // platform.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(kExample));

    const OverlayFileRead read = readOverlayFile(path, 4);
    ASSERT_EQ(read.status, Status::Ok) << read.error.toStdString();
    EXPECT_EQ(read.layout, fourCells());
}

TEST(OverlayFile, CaptionQuotesBecomeApostrophes)
{
    OverlayLayout layout;
    layout.cells = {{QStringLiteral("the \"hot\" zone"), 0, 1}};
    // A double quote delimits the caption, so one inside it would end the field early. The
    // replacement is not undone on reading. The final 0 shows that the count is written even
    // without boundaries.
    EXPECT_EQ(overlayFileText(layout), QStringLiteral("\"the 'hot' zone\",0,1\r\n0\r\n"));
    EXPECT_EQ(parseOverlayText(overlayFileText(layout), 1).layout.cells[0].caption,
        QStringLiteral("the 'hot' zone"));
}

// Text that ends right after the expected cells is accepted, and a missing count means no
// boundaries.
TEST(OverlayFile, CellRecordsAloneLoadWithoutBoundaries)
{
    const OverlayFileRead read = parseOverlayText(QStringLiteral("\"a\",1,2\r\n\"b\",3,4\r\n"), 2);
    ASSERT_EQ(read.status, Status::Ok);
    EXPECT_EQ(read.layout.cells.size(), 2);
    EXPECT_TRUE(read.layout.boundaries.isEmpty());
}

TEST(OverlayFile, AFileOfAnotherGridOrWithBadValuesIsRefusedWhole)
{
    const QString four = QString::fromLatin1(kExample);
    struct Case
    {
        const char *why;
        QString text;
        int cells;
        Status status;
    };
    // A wrong number of cells, including none, gives DifferentGraph, while a value out of range or
    // unreadable gives Invalid. Style 7 in kExample is accepted and 8 is not.
    const Case cases[] = {
        {"smaller grid", four, 6, Status::DifferentGraph},
        {"larger grid", four, 2, Status::DifferentGraph},
        {"empty file", QString(), 4, Status::DifferentGraph},
        {"fewer boundaries than counted",
            four.left(four.size() - 9) + QStringLiteral("2\r\n0,1,1,1\r\n"),
            4,
            Status::DifferentGraph},
        {"fill style above 7", QStringLiteral("\"a\",1,8\r\n0\r\n"), 1, Status::Invalid},
        {"fill colour not a number", QStringLiteral("\"a\",red,1\r\n0\r\n"), 1, Status::Invalid},
        {"count beyond the limit", QStringLiteral("\"a\",1,1\r\n40000\r\n"), 1, Status::Invalid},
        {"negative count", QStringLiteral("\"a\",1,1\r\n-1\r\n"), 1, Status::Invalid},
        {"boundary cell outside the grid",
            QStringLiteral("\"a\",1,1\r\n1\r\n0,1,1,1\r\n"),
            1,
            Status::Invalid},
        {"side other than 0 or 1", QStringLiteral("\"a\",1,1\r\n1\r\n0,1,0,-1\r\n"), 1, Status::Invalid},
        {"open quote", QStringLiteral("\"a,1,1\r\n"), 1, Status::Invalid},
    };
    for (const Case &c : cases) {
        const OverlayFileRead read = parseOverlayText(c.text, c.cells);
        EXPECT_EQ(read.status, c.status) << c.why;
        // No case expects Ok, so a refusal must hand back no cells, not even those read before the
        // bad value.
        EXPECT_TRUE(read.layout.cells.isEmpty() || read.status == Status::Ok) << c.why;
        if (c.status == Status::Invalid) {
            EXPECT_FALSE(read.error.isEmpty()) << c.why;
        }
    }
}

TEST(OverlayFile, AMissingFileIsUnreadable)
{
    QTemporaryDir dir;
    EXPECT_EQ(readOverlayFile(dir.filePath(QStringLiteral("none.ovl")), 4).status, Status::Unreadable);
    // The folder itself exists but cannot be read as a file, which must give the same status as a
    // missing path.
    EXPECT_EQ(readOverlayFile(dir.path(), 4).status, Status::Unreadable);
}

}  // namespace
}  // namespace tallix::rirare
