/*
 * Checks that workbooks survive saving and opening, and that foreign, legacy and broken files open
 * or fail as they should. Most tests build a book in memory, save it into the test's own temporary
 * folder and judge the result by reopening it, by looking at raw package parts through libzip, or
 * by asking openpyxl in a separate process. Input that the model would not write itself comes from
 * writePackage, writeBytes and the BIFF fixture. Later tests write rows out while a sheet is still
 * being filled and expect the same file as from a sheet held whole in memory.
 */
#include "platform/workbook/Workbook.h"
#include "platform/workbook/tests/BiffFixture.h"
#include "platform/workbook/tests/SameCells.h"
#include "testing/TestEnv.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <csignal>
#include <sys/resource.h>
#include <gtest/gtest.h>

using namespace tallix::workbook;
using tallix::workbook::testing::expectSameCells;

namespace {

// One part of a zip package, "" when missing.
QByteArray zipPart(const QString &path, const char *name)
{
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!z)
        return {};
    QByteArray bytes;
    zip_stat_t st;
    // A part that is not there leaves the bytes empty, so callers that compare parts first assert
    // that they got something.
    if (zip_stat(z, name, 0, &st) == 0) {
        zip_file_t *f = zip_fopen_index(z, st.index, 0);
        // The size in the entry's data is the unpacked one, so a single read into this buffer
        // fetches the whole part.
        bytes.resize(qsizetype(st.size));
        zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
    }
    // Closes the archive without writing anything back, which is all a reader needs.
    zip_discard(z);
    return bytes;
}

// Writes a package from (part name, content) pairs.
void writePackage(const QString &path, const QList<std::pair<const char *, QByteArray>> &parts)
{
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // A failed ASSERT returns from this helper alone and not from the calling test, though the
    // test is still marked as failed. It also needs the function to return void.
    ASSERT_NE(z, nullptr);
    for (const auto &[name, content] : parts) {
        // libzip reads the buffer at close; keep copies alive until then.
        char *copy = static_cast<char *>(malloc(size_t(content.size())));
        memcpy(copy, content.constData(), size_t(content.size()));
        // The last argument hands the copy over to libzip, which frees it when done, so there is
        // no free() here.
        zip_source_t *src = zip_source_buffer(z, copy, zip_uint64_t(content.size()), 1);
        ASSERT_GE(zip_file_add(z, name, src, ZIP_FL_OVERWRITE), 0);
    }
    // The file is really written at this point, so a full disk or a bad path may show up here
    // first.
    ASSERT_EQ(zip_close(z), 0);
}

// Googletest makes a new object of this class for each test, so every test gets an empty folder of
// its own, which is removed when the object goes. pathOf() just joins names and creates nothing.
class WorkbookFiles : public ::testing::Test
{
protected:
    QString pathOf(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// The results workbook shape: several sheets, fills, fonts, borders, widths, heights.
std::unique_ptr<Workbook> styledWorkbook()
{
    // A new book already has one sheet, so two more make the three that the tests count. The third
    // keeps its default name and stays empty, for tests to fill.
    auto book = Workbook::Add();
    book->AddWorksheet();
    book->AddWorksheet();
    Worksheet &s1 = *book->Worksheets(1);
    s1.setName(QStringLiteral("Individual Results"));
    s1.Cells(1, 1).setValue(QStringLiteral("Keypad / Name"));
    s1.Cells(1, 2).setValue(QStringLiteral("Raw \nScore"));
    s1.Cells(1, 4).setValue(QStringLiteral("Q1"));
    s1.Cells(2, 1).setValue(QStringLiteral("Ann"));
    s1.Cells(2, 2).setValue(3);
    s1.Cells(2, 3).setValue(0.5);
    s1.Cells(2, 3).setNumberFormat(QStringLiteral("0.00%"));
    s1.Cells(2, 4).setValue(true);
    // The range covers A1:D1, and C1 has no value, so C1 becomes a cell with a format only. The
    // read-back test checks that it stays without a value.
    CellRange head = s1.Range(QStringLiteral("A1"), s1.Cells(1, 4));
    head.Interior().setColorIndex(49);
    head.Font().setColor(16777215);
    head.Font().setBold(true);
    head.BorderAround(xl::Continuous, xl::Medium);
    s1.Range(QStringLiteral("A2:D2")).Borders(xl::EdgeBottom).setLineStyle(xl::Dot);
    s1.Range(QStringLiteral("A2:D2")).Borders(xl::EdgeTop).setLineStyle(xl::Double);
    s1.Cells(1, 4).setOrientation(90);
    s1.Cells(1, 2).setWrapText(true);
    s1.Range(QStringLiteral("A1:D2")).setHorizontalAlignment(xl::Center);
    s1.Range(QStringLiteral("A1:D2")).setVerticalAlignment(xl::Center);
    s1.Cells(2, 1).Font().setItalic(true);
    s1.Cells(2, 1).Font().setSize(13.5);
    s1.Cells(2, 1).Font().setName(QStringLiteral("Arial"));
    s1.Rows(QStringLiteral("1:1")).setRowHeight(80.25);
    s1.Columns(QStringLiteral("A:C")).setColumnWidth(8.86);

    Worksheet &s2 = *book->Worksheets(2);
    s2.setName(QStringLiteral("Results by Question"));
    // Eleven cells starting at B1 reach L1, so the 10 ends up in column 12.
    s2.Range(QStringLiteral("B1")).Resize(1, 11).setValues({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
    s2.Cells(2, 1).setValue(QStringLiteral("Zoë's vote.tlx"));
    s2.Cells(2, 1).Interior().setColor(rgb(0, 255, 0));
    s2.Rows(QStringLiteral("1:1")).setVerticalAlignment(xl::Top);
    s2.Cells(2, 1).Select();
    // Activated last, so the first sheet is the active one when the book is saved;
    // FormatsReachTheFile depends on that.
    book->Worksheets(1)->Activate();
    return book;
}

// Checks names and values only; formats are left to the tests below. Numbers come back as doubles,
// so the integer 3 that was set is expected as 3.0.
TEST_F(WorkbookFiles, WrittenWorkbookReadsBackWithItsSheetsAndValues)
{
    const QString path = pathOf(QStringLiteral("2026-12-16 10-00-00 - Votes Summary.xls"));
    auto book = styledWorkbook();
    ASSERT_TRUE(book->SaveAs(path)) << book->LastError().toStdString();
    // Saving under a path also gives the book the file's name, extension included.
    EXPECT_EQ(book->Name(), QStringLiteral("2026-12-16 10-00-00 - Votes Summary.xls"));

    QString error;
    auto read = Workbook::Open(path, &error);
    ASSERT_NE(read, nullptr) << error.toStdString();
    ASSERT_EQ(read->SheetCount(), 3);
    EXPECT_EQ(read->Worksheets(1)->Name(), QStringLiteral("Individual Results"));
    EXPECT_EQ(read->Worksheets(2)->Name(), QStringLiteral("Results by Question"));
    EXPECT_EQ(read->Worksheets(3)->Name(), QStringLiteral("Sheet3"));
    // Looked up in lower case on purpose: finding a sheet by name ignores case.
    Worksheet &s1 = *read->Worksheets(QStringLiteral("individual results"));
    EXPECT_EQ(s1.Cells(1, 1).Value(), QVariant(QStringLiteral("Keypad / Name")));
    EXPECT_EQ(s1.Cells(1, 2).Value(), QVariant(QStringLiteral("Raw \nScore")));
    EXPECT_EQ(s1.Cells(2, 2).Value(), QVariant(3.0));
    EXPECT_EQ(s1.Cells(2, 3).Value(), QVariant(0.5));
    EXPECT_EQ(s1.Cells(2, 4).Value(), QVariant(true));
    EXPECT_FALSE(s1.Cells(1, 3).Value().isValid());  // formatted only
    Worksheet &s2 = *read->Worksheets(2);
    EXPECT_EQ(s2.Cells(1, 12).Value(), QVariant(10.0));
    EXPECT_EQ(s2.Cells(2, 1).Text(), QStringLiteral("Zoë's vote.tlx"));
    EXPECT_TRUE(read->Worksheets(3)->cells().empty());
}

// Looks at the XML itself instead of reading the book back, so a mistake that writer and reader
// make alike would still show.
TEST_F(WorkbookFiles, FormatsReachTheFile)
{
    const QString path = pathOf(QStringLiteral("formats.xlsx"));
    ASSERT_TRUE(styledWorkbook()->SaveAs(path));
    const QByteArray styles = zipPart(path, "xl/styles.xml");
    const QByteArray sheet1 = zipPart(path, "xl/worksheets/sheet1.xml");
    const QByteArray sheet2 = zipPart(path, "xl/worksheets/sheet2.xml");
    const QByteArray workbook = zipPart(path, "xl/workbook.xml");
    ASSERT_FALSE(styles.isEmpty());
    // The styles part is searched for each text anywhere, so this proves that a format was
    // written, not which cell wears it.
    for (const char *expected : {"FF003366",  // fill index 49
             "FFFFFFFF",  // white font
             "FF00FF00",  // OLE green fill
             "<b/>",
             "<i/>",
             "Arial",
             "13.5",
             "style=\"medium\"",
             "style=\"dotted\"",
             "style=\"double\"",
             "textRotation=\"90\"",
             "wrapText=\"1\"",
             "horizontal=\"center\"",
             "vertical=\"center\"",
             "0.00%"})
        EXPECT_TRUE(styles.contains(expected)) << expected;
    EXPECT_TRUE(sheet1.contains("ht=\"80.25\"")) << sheet1.constData();
    // The stored width is a little larger than the 8.86 characters that were set, so the test asks
    // for its first digit and the point only.
    EXPECT_TRUE(sheet1.contains("width=\"9.")) << "8.86 characters, as the file stores them";
    EXPECT_TRUE(sheet1.contains("tabSelected=\"1\""));
    EXPECT_TRUE(sheet2.contains("activeCell=\"A2\""));
    EXPECT_TRUE(sheet2.contains("customFormat=\"1\"")) << "the row format of row 1";
    EXPECT_TRUE(styles.contains("vertical=\"top\""));
    // The attribute is left out when its value would be the default, the first sheet.
    EXPECT_FALSE(workbook.contains("activeTab="));  // the first sheet is active
}

// Every cell of a saved workbook reads back with its value and its format.
TEST_F(WorkbookFiles, CellsReadBackWithTheirValuesAndFormats)
{
    auto book = styledWorkbook();
    Worksheet &s3 = *book->Worksheets(3);
    // Texts the file must escape, or keep just as they are.
    const QStringList texts{QStringLiteral("=1+1"),
        QStringLiteral("a<b & \"c\" > d"),
        QStringLiteral(" leading and trailing "),
        QStringLiteral("tab\there\r\nnew line"),
        QStringLiteral("bell\a"),
        QStringLiteral("_x0041_ is no escape"),
        QStringLiteral("Zoë € 𝄞")};
    // setText keeps each entry as text, so "=1+1" must not turn into a formula. The list counts
    // from 0 and rows from 1, hence i + 1.
    for (int i = 0; i < texts.size(); ++i)
        s3.Cells(i + 1, 1).setText(texts[i]);
    s3.Cells(1, 2).setOrientation(-45);
    s3.Cells(2, 2).setOrientation(xl::Vertical);
    // All edges get the weight first and then one of them a colour, so the edges of this cell
    // differ from one another.
    s3.Cells(3, 2).Borders().setWeight(xl::Hairline);
    s3.Cells(3, 2).Borders(xl::EdgeBottom).setColor(rgb(10, 20, 30));
    s3.Cells(4, 2).Font().setColor(rgb(1, 2, 3));
    s3.Cells(4, 2).setHorizontalAlignment(xl::Right);
    // The text format has to be set before the value, so that "007" is kept as text with its
    // zeros.
    s3.Cells(5, 2).setNumberFormat(QStringLiteral("@"));
    s3.Cells(5, 2).setValue(QStringLiteral("007"));
    s3.Cells(6, 2).setValue(-1.25e-7);
    // This number lies above 2^53 and the one before it is tiny, so both come back equal only if
    // the file keeps enough digits, up to 17 for a double.
    s3.Cells(7, 2).setValue(123456789012345678.0);
    s3.Cells(8, 2).setValue(false);
    s3.Cells(9, 2).Interior().setColor(rgb(255, 0, 0));  // formatted only
    // Column 4 has no cells on this sheet, so its format is met only by the loop over column
    // styles in expectSameCells.
    s3.Columns(4).Font().setBold(true);

    const QString path = pathOf(QStringLiteral("round trip.xls"));
    ASSERT_TRUE(book->SaveAs(path)) << book->LastError().toStdString();
    QString error;
    auto read = Workbook::Open(path, &error);
    ASSERT_NE(read, nullptr) << error.toStdString();
    ASSERT_EQ(read->SheetCount(), 3);
    for (int k = 1; k <= 3; ++k)
        expectSameCells(*book->Worksheets(k), *read->Worksheets(k));
    // The comparison above would also pass if both books had turned the text into the number 7, so
    // the value is checked by itself.
    EXPECT_EQ(read->Worksheets(3)->Cells(5, 2).Value(), QVariant(QStringLiteral("007")));
}

// Cells formatted alike share one format, in memory and in the file.
TEST_F(WorkbookFiles, CellsFormattedAlikeShareOneFormat)
{
    auto book = Workbook::Add();
    Worksheet &s = *book->Worksheets(1);
    // Every cell is coloured on its own, 10000 calls in all, so sharing has to come from equal
    // formats being recognised and not from one call on a range.
    for (int r = 1; r <= 100; ++r)
        for (int c = 1; c <= 100; ++c) {
            s.Cells(r, c).setValue(r * c);
            s.Cells(r, c).Interior().setColor(rgb(0, 255, 0));
        }
    s.Range(QStringLiteral("A1:CV100")).Font().setBold(true);
    // Plain green is still counted in memory although every cell has moved on to green and bold.
    EXPECT_EQ(book->formats().size(), 3u);  // the default, green, green and bold
    EXPECT_TRUE(s.formatAt(100, 100).bold);
    EXPECT_EQ(s.formatAt(100, 100).fill, std::optional<OleColor>(rgb(0, 255, 0)));

    const QString path = pathOf(QStringLiteral("alike.xlsx"));
    ASSERT_TRUE(book->SaveAs(path));
    const QByteArray styles = zipPart(path, "xl/styles.xml");
    // In the file just two are left: the default, and the green and bold one that all the cells
    // ended with.
    EXPECT_TRUE(styles.contains("<cellXfs count=\"2\">")) << styles.constData();
}

// A sheet far larger than the writer's buffers reads back whole.
TEST_F(WorkbookFiles, LargeSheetsReadBackWhole)
{
    auto book = Workbook::Add();
    Worksheet &s = *book->Worksheets(1);
    for (int r = 1; r <= 400; ++r)
        for (int c = 1; c <= 100; ++c) {
            // About a third of the cells get texts that differ from cell to cell. The others get
            // eighths, which a double holds exactly, so the comparison after reading needs no
            // tolerance.
            if ((r + c) % 3 == 0)
                s.Cells(r, c).setText(QStringLiteral("r%1c%2").arg(r).arg(c));
            else
                s.Cells(r, c).setValue(r * c / 8.0);
            // Every seventh column gets one of five sizes, 8 to 12, so formats change along the
            // rows as well as down them.
            if (c % 7 == 0)
                s.Cells(r, c).Font().setSize(8 + r % 5);
        }
    const QString path = pathOf(QStringLiteral("large.xlsx"));
    ASSERT_TRUE(book->SaveAs(path));
    QString error;
    auto read = Workbook::Open(path, &error);
    ASSERT_NE(read, nullptr) << error.toStdString();
    expectSameCells(*book->Worksheets(1), *read->Worksheets(1));
}

TEST_F(WorkbookFiles, ParticipantListRoundTrip)
{
    const QString path = pathOf(QStringLiteral("tallix Participant list.xls"));
    {
        // The inner block destroys the written book before the file is opened, so what follows can
        // come from the file alone.
        auto book = Workbook::Add();
        Worksheet &s = *book->Worksheets(1);
        // Written as text, the way the exports hand them over; headers in any order.
        s.Range(QStringLiteral("a1"))
            .Resize(4, 4)
            .setValues({
                {QStringLiteral("Name"),
                    QStringLiteral("Keypad"),
                    QStringLiteral("Note"),
                    QStringLiteral("weighting")},
                {QStringLiteral(" Ann"), QStringLiteral("3"), QString(), QStringLiteral("2")},
                {QStringLiteral("Bob"), QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("1")},
                {QStringLiteral("12"), QStringLiteral("12"), QString(), QStringLiteral("1")},
            });
        // The range names columns up to Z while just four are filled, so fitting also has to cope
        // with empty columns.
        s.Range(QStringLiteral("A:Z")).EntireColumn().AutoFit();
        s.Range(QStringLiteral("A1")).Select();
        ASSERT_TRUE(book->SaveAs(path));
    }
    auto book = Workbook::Open(path);
    ASSERT_NE(book, nullptr);
    Worksheet &s = *book->Worksheets(1);
    // Counts down column A to the first empty text, as a reader of such a list would: the header
    // and three names give 4, and row 5 ends the loop.
    int rows = 1;
    while (s.Cells(rows + 1, 1).Text() != QString())
        ++rows;
    ASSERT_EQ(rows, 4);
    const QList<QVariantList> block = s.Range(QStringLiteral("A1")).Resize(rows, 4).Values();
    EXPECT_EQ(block[0][3], QVariant(QStringLiteral("weighting")));
    EXPECT_EQ(block[1][0], QVariant(QStringLiteral(" Ann")));
    // The texts "3" and "2" come back as numbers, and so does the name "12" further down, while "
    // Ann" keeps its leading space.
    EXPECT_EQ(block[1][1], QVariant(3.0));
    EXPECT_EQ(block[1][3], QVariant(2.0));
    EXPECT_FALSE(block[1][2].isValid());
    EXPECT_EQ(block[3][0], QVariant(12.0));
    // As text the number shows as "12", without a decimal point, so a name made of digits can
    // still be used as a name.
    EXPECT_EQ(s.Cells(4, 1).Text(), QStringLiteral("12"));
}

TEST_F(WorkbookFiles, SavingReplacesTheOldFileAndLeavesNoTemporaryFile)
{
    const QString path = pathOf(QStringLiteral("results.xls"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
    }
    auto book = Workbook::Add();
    book->Worksheets(1)->Cells(1, 1).setValue(QStringLiteral("new"));
    ASSERT_TRUE(book->SaveAs(path));
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be
    // noticed.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("results.xls")});
    auto read = Workbook::Open(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Worksheets(1)->Cells(1, 1).Text(), QStringLiteral("new"));
    // Save writes under the name it was opened from.
    read->Worksheets(1)->Cells(1, 1).setValue(QStringLiteral("again"));
    // Save takes no path: the book remembers the one it was opened from.
    ASSERT_TRUE(read->Save());
    EXPECT_EQ(Workbook::Open(path)->Worksheets(1)->Cells(1, 1).Text(), QStringLiteral("again"));
}

// Goes through a book without a name, a missing folder, a path that is itself a folder, and a
// read-only file. The same book is used throughout, so each failure must replace the error of the
// one before.
TEST_F(WorkbookFiles, SaveFailuresSayWhyAndKeepTheOldFile)
{
    auto book = Workbook::Add();
    EXPECT_FALSE(book->Save());  // never saved: no name
    // The folder is not created on the way; the missing folder is reported as NotFound, with the
    // file's name in the message.
    EXPECT_FALSE(book->SaveAs(pathOf(QStringLiteral("no such folder/out.xls"))));
    EXPECT_EQ(book->LastErrorKind(), WorkbookError::NotFound);
    EXPECT_TRUE(book->LastError().contains(QStringLiteral("out.xls")));
    EXPECT_FALSE(book->SaveAs(dir.path()));
    EXPECT_EQ(book->LastErrorKind(), WorkbookError::PermissionDenied);

    // On Unix, replacing a file by renaming needs write rights on the folder and not on the file.
    // This case therefore checks that SaveAs heeds the read-only mark of the file itself.
    const QString readOnly = pathOf(QStringLiteral("locked.xls"));
    {
        QFile f(readOnly);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    EXPECT_FALSE(book->SaveAs(readOnly));
    EXPECT_EQ(book->LastErrorKind(), WorkbookError::PermissionDenied);
    // The old content must be whole after the refused save, not emptied or cut.
    QFile f(readOnly);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
}

TEST_F(WorkbookFiles, SaveIntoAClosedFolderIsRefused)
{
    auto book = Workbook::Add();

    const QString closedFolder = pathOf(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkdir(closedFolder));
    // Root is not held back by permission bits, so the refusal can be seen only as an ordinary
    // user. The object is named so that it lives to the end of the test.
    const tallix::testing::AsPlainUser plain({closedFolder});
    // The right to enter the folder stays and the right to write is taken away, so the failure is
    // about creating the file and not about reaching the folder.
    QFile::setPermissions(closedFolder, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(book->SaveAs(closedFolder + QStringLiteral("/out.xls")));
    EXPECT_EQ(book->LastErrorKind(), WorkbookError::PermissionDenied);
    // Write access is given back so that the temporary folder can be cleared even if something was
    // left inside.
    QFile::setPermissions(closedFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A package written by another program: relationships in their own order, inline strings,
// booleans, formula strings, cells without references, phonetic runs.
TEST_F(WorkbookFiles, ReadsPackagesOfOtherWriters)
{
    const QString path = pathOf(QStringLiteral("other.xlsx"));
    // The order of the sheets is the order of these elements, so "Names" is first although its
    // sheetId is the higher one and its relationship is listed second.
    const QByteArray workbook = R"(<?xml version="1.0"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="Names" sheetId="7" r:id="rIdB"/><sheet name="Other &amp; more" sheetId="2" r:id="rIdA"/></sheets>
</workbook>)";
    // One target is relative to the folder of the workbook part and one starts at the package root
    // with a slash; both must resolve. The strings part has an unusual name, so it has to be found
    // through its relationship.
    const QByteArray rels = R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rIdA" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/a.xml"/>
<Relationship Id="rIdB" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/b.xml"/>
<Relationship Id="rIdS" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>
</Relationships>)";
    // The second string is made of runs that join to "Taro Yamada". The phonetic run between them
    // holds "TA" and must be left out.
    const QByteArray strings = R"(<?xml version="1.0"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">
<si><t>Keypad</t></si>
<si><r><t>Ta</t></r><r><rPr><b/></rPr><t xml:space="preserve">ro </t></r><rPh sb="0" eb="1"><t>TA</t></rPh><r><t>Yamada</t></r></si>
</sst>)";
    // A cell without a reference follows the one before it, so "Name" lands in B1. A row without a
    // number follows the row before it, so the last one is row 4. Its last cell names a style
    // although the package has no styles part.
    const QByteArray names = R"(<?xml version="1.0"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c t="inlineStr"><is><t>Name</t></is></c></row>
<row r="3"><c r="A3"><v>4</v></c><c r="B3" t="s"><v>1</v></c><c r="C3" t="b"><v>1</v></c></row>
<row><c><v>2.5</v></c><c t="str"><f>A1</f><v>Keypad</v></c><c t="e"><v>#N/A</v></c><c s="1"/></row>
</sheetData></worksheet>)";
    // Row 2 comes with no row 1 before it, and AA is column 27, so the value 1E3 is expected at
    // (2, 27) as 1000.
    const QByteArray other = R"(<?xml version="1.0"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="2"><c r="AA2"><v>1E3</v></c></row></sheetData></worksheet>)";
    writePackage(path,
        {{"xl/workbook.xml", workbook},
            {"xl/_rels/workbook.xml.rels", rels},
            {"xl/strings.xml", strings},
            {"xl/worksheets/b.xml", names},
            {"xl/worksheets/a.xml", other}});
    QString error;
    auto book = Workbook::Open(path, &error);
    ASSERT_NE(book, nullptr) << error.toStdString();
    ASSERT_EQ(book->SheetCount(), 2);
    Worksheet &s = *book->Worksheets(1);
    EXPECT_EQ(s.Name(), QStringLiteral("Names"));
    EXPECT_EQ(s.Cells(1, 1).Value(), QVariant(QStringLiteral("Keypad")));
    EXPECT_EQ(s.Cells(1, 2).Value(), QVariant(QStringLiteral("Name")));
    EXPECT_EQ(s.Cells(3, 1).Value(), QVariant(4.0));
    EXPECT_EQ(s.Cells(3, 2).Value(), QVariant(QStringLiteral("Taro Yamada")));
    EXPECT_EQ(s.Cells(3, 3).Value(), QVariant(true));
    EXPECT_EQ(s.Cells(4, 1).Value(), QVariant(2.5));
    EXPECT_EQ(s.Cells(4, 2).Value(), QVariant(QStringLiteral("Keypad")));
    // An error value is kept as the text the file shows for it.
    EXPECT_EQ(s.Cells(4, 3).Value(), QVariant(QStringLiteral("#N/A")));
    EXPECT_FALSE(s.Cells(4, 4).Value().isValid());
    EXPECT_EQ(book->Worksheets(2)->Name(), QStringLiteral("Other & more"));
    EXPECT_EQ(book->Worksheets(2)->Cells(2, 27).Value(), QVariant(1000.0));
}

// One way a file can be unusable, together with the error that Workbook::Open must report for it.
struct BrokenCase
{
    // Also ends the name of the generated test, so it must be unique and made of letters, digits
    // or underscores.
    const char *name;
    // Puts the broken file at the given path; the case for a missing file does nothing here.
    std::function<void(const QString &path)> make;
    WorkbookError kind;
    const char *reason = "";  // a word the message must hold besides the path
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase &c, std::ostream *os)
{
    *os << c.name;
}

// Joins the temporary folder of WorkbookFiles with the parameter, so each case runs in a fresh
// folder.
class WorkbookBrokenFile
    : public WorkbookFiles
    , public ::testing::WithParamInterface<BrokenCase>
{
};

// Each case must give no workbook, the expected kind of error and a message that names the path.
// The kind starts as None, so an Open that forgets to set it fails the test.
TEST_P(WorkbookBrokenFile, GivesAClearErrorAndNoWorkbook)
{
    const QString path = pathOf(QStringLiteral("broken.xls"));
    GetParam().make(path);
    QString error;
    WorkbookError kind = WorkbookError::None;
    EXPECT_EQ(Workbook::Open(path, &error, &kind), nullptr);
    EXPECT_EQ(kind, GetParam().kind);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().reason))) << error.toStdString();
}

// The file is closed when f goes out of scope, so the bytes are on their way to disk before the
// caller opens the path. Empty input still leaves a file, of length 0.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The cases that use this add no relationships part, so rId1 leads nowhere and the reader must
// find sheet1.xml without it. The shared string case shows that it does, since its message can
// only come from that sheet's content.
const QByteArray kMinimalWorkbookXml
    = R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>
<sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";

// NotAWorkbook is for files that are something else altogether, Broken for those that begin as a
// workbook and then fail. Several cases sit close to that line to hold the two apart.
INSTANTIATE_TEST_SUITE_P(Files, WorkbookBrokenFile,
    ::testing::Values(BrokenCase{"Missing", [](const QString &) {}, WorkbookError::NotFound},
        BrokenCase{"PlainText",
            [](const QString &p) { writeBytes(p, "Keypad,Name\r\n1,Ann\r\n"); },
            WorkbookError::NotAWorkbook},
        BrokenCase{
            "Empty", [](const QString &p) { writeBytes(p, QByteArray()); }, WorkbookError::NotAWorkbook},
        BrokenCase{"ZipWithoutWorkbook",
            [](const QString &p) {
                // A sound zip package, but without a workbook part, so it counts as another kind
                // of document and not as a damaged workbook.
                writePackage(p, {{"word/document.xml", "<w/>"}});
            },
            WorkbookError::NotAWorkbook},
        BrokenCase{"CutShort",
            [](const QString &p) {
                // Half of a properly saved book still has the right beginning, so it must be
                // called Broken, unlike plain text.
                auto book = Workbook::Add();
                book->Worksheets(1)->Cells(1, 1).setValue(QStringLiteral("x"));
                ASSERT_TRUE(book->SaveAs(p));
                QFile f(p);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                f.resize(f.size() / 2);
            },
            WorkbookError::Broken},
        BrokenCase{"SharedStringOutOfRange",
            [](const QString &p) {
                // The cell asks for shared string 5 while the package has no shared strings, so
                // the index is out of range.
                writePackage(p,
                    {{"xl/workbook.xml", kMinimalWorkbookXml},
                        {"xl/worksheets/sheet1.xml",
                            "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c>"
                            "</row></sheetData></worksheet>"}});
            },
            WorkbookError::Broken,
            "shared string"},
        BrokenCase{"BadCellReference",
            [](const QString &p) {
                // Row numbers start at 1, so A0 names no cell.
                writePackage(p,
                    {{"xl/workbook.xml", kMinimalWorkbookXml},
                        {"xl/worksheets/sheet1.xml",
                            "<worksheet><sheetData><row r=\"1\"><c r=\"A0\"><v>5</v></c>"
                            "</row></sheetData></worksheet>"}});
            },
            WorkbookError::Broken},
        BrokenCase{"MalformedXml",
            [](const QString &p) {
                // The text ends inside open elements, so the error shows only when the parser
                // reaches the end.
                writePackage(p,
                    {{"xl/workbook.xml", kMinimalWorkbookXml},
                        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData><row>"}});
            },
            WorkbookError::Broken},
        BrokenCase{"LegacyHeaderOnly",
            [](const QString &p) {
                // The compound file signature is right, and the 608 bytes are more than one header
                // of 512, so the reader gets past the first look and has to reject the fields
                // themselves.
                writeBytes(p, QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, 'x'));
            },
            WorkbookError::Broken},
        BrokenCase{"LegacyWithPassword",
            [](const QString &p) {
                // The fixture adds the password mark and leaves the cells as they are. The message
                // has to mention the password, so that the user learns the real cause.
                writeBytes(p,
                    tallix::workbook::fixture::biffWorkbook(
                        {{QStringLiteral("Sheet1"), {{0, 0, QStringLiteral("secret")}}}}, true));
            },
            WorkbookError::Broken,
            "password"},
        BrokenCase{"LegacyCutShort",
            [](const QString &p) {
                const QByteArray xls
                    = tallix::workbook::fixture::biffWorkbook({{QStringLiteral("Sheet1"), {}}});
                // The first 1024 bytes are the header and the allocation table. The directory
                // starts right after them, so the stream cannot be found at all.
                writeBytes(p, xls.left(1024));
            },
            WorkbookError::Broken}),
    [](const auto &info) { return std::string(info.param.name); });

// A folder exists, so the answer is NotAWorkbook and not NotFound.
TEST_F(WorkbookFiles, FolderIsNoWorkbook)
{
    QString error;
    WorkbookError kind = WorkbookError::None;
    EXPECT_EQ(Workbook::Open(dir.path(), &error, &kind), nullptr);
    EXPECT_EQ(kind, WorkbookError::NotAWorkbook);
}

// Fixture cells count from 0 and the model from 1, so BiffCell{4, 3} is read at Cells(5, 4). Two
// sheets are used, so the second one is found only if its offset in the stream is right.
TEST_F(WorkbookFiles, ReadsLegacyWorkbooks)
{
    using tallix::workbook::fixture::BiffCell;
    const QString path = pathOf(QStringLiteral("tallix Participant list.xls"));
    writeBytes(path,
        tallix::workbook::fixture::biffWorkbook({
            {QStringLiteral("Participants"),
                {BiffCell{0, 0, QStringLiteral("Keypad")},
                    BiffCell{0, 1, QStringLiteral("Name")},
                    BiffCell{0, 2, QStringLiteral("Weighting")},
                    BiffCell{1, 0, 1.0},
                    BiffCell{1, 1, QStringLiteral("Zoë")},
                    BiffCell{1, 2, 2.0},
                    BiffCell{2, 0, 2.0},
                    BiffCell{2, 1, QStringLiteral("Bob")},
                    BiffCell{2, 2, 1.5}}},
            {QStringLiteral("Second"), {BiffCell{4, 3, QStringLiteral("x")}}},
        }));
    QString error;
    auto book = Workbook::Open(path, &error);
    ASSERT_NE(book, nullptr) << error.toStdString();
    ASSERT_EQ(book->SheetCount(), 2);
    Worksheet &s = *book->Worksheets(1);
    EXPECT_EQ(s.Name(), QStringLiteral("Participants"));
    EXPECT_EQ(s.Cells(1, 3).Value(), QVariant(QStringLiteral("Weighting")));
    EXPECT_EQ(s.Cells(2, 1).Value(), QVariant(1.0));
    EXPECT_EQ(s.Cells(2, 2).Value(), QVariant(QStringLiteral("Zoë")));
    EXPECT_EQ(s.Cells(3, 3).Value(), QVariant(1.5));
    // The row after the last one must read as empty, so nothing is made up beyond the stored
    // cells.
    EXPECT_FALSE(s.Cells(4, 1).Value().isValid());
    EXPECT_EQ(book->Worksheets(2)->Name(), QStringLiteral("Second"));
    EXPECT_EQ(book->Worksheets(2)->Cells(5, 4).Value(), QVariant(QStringLiteral("x")));
}

// Row r of a long sheet: many cells, styles first met late.
void fillLongRow(Worksheet &s, int r)
{
    // The text ends in 0 to 16 letters, so the width that AutoFit needs varies from row to row.
    // When r is a multiple of 17 the text ends in a space, which has to be kept as well.
    s.Cells(r, 1).setText(QStringLiteral("Item %1 %2").arg(r).arg(QString(r % 17, QLatin1Char('x'))));
    for (int c = 2; c <= 40; ++c) {
        // One text is shared by many cells while the rest hold the digits 0 to 9, so the sheet
        // mixes strings and numbers within a row.
        if ((r + c) % 11 == 0)
            s.Cells(r, c).setValue(QStringLiteral("A"));
        else
            s.Cells(r, c).setValue(double((r * c) % 10));
        // Columns 9, 18, 27 and 36 take a colour that depends on the row. The 200 colours are not
        // all met before row 200, long after the first rows may have been written out.
        if (c % 9 == 0)
            s.Cells(r, c).Interior().setColor(rgb(r % 200, 40, 255 - r % 200));
    }
    // Height and bold font are set on the whole row after its cells. The caller must not write the
    // row out before this, as written rows take no more changes.
    if (r % 13 == 0)
        s.Rows(r).setRowHeight(30);
    if (r % 29 == 0)
        s.Rows(r).Font().setBold(true);
}

// A sheet filled from the top down, rows of many cells, styles first met late.
void fillLongSheet(Worksheet &s, int rows, int writeOutEvery)
{
    for (int r = 1; r <= rows; ++r) {
        fillLongRow(s, r);
        // With 0 nothing is written out. The argument is r + 1 because the call takes the rows
        // before the one given, and row r is finished by now.
        if (writeOutEvery > 0 && r % writeOutEvery == 0) {
            ASSERT_TRUE(s.writeOutRowsBefore(r + 1));
        }
    }
    // Fitting the column comes after the rows have left memory, so the width must also take the
    // written rows into account.
    s.Columns(1).AutoFit();
    s.Range(QStringLiteral("A1")).Select();
}

TEST_F(WorkbookFiles, RowsWrittenOutOnTheWayMakeTheSameFileAsRowsHeldWhole)
{
    auto held = Workbook::Add();
    auto streamed = Workbook::Add();
    fillLongSheet(*held->Worksheets(1), 600, 0);
    // 37 does not divide 600: the last writing out is after row 592, so 8 rows are still in memory
    // on saving and the file must join both kinds.
    fillLongSheet(*streamed->Worksheets(1), 600, 37);
    Worksheet &s = *streamed->Worksheets(1);
    // At most one batch of 37 rows with 40 cells each may remain, which shows that written rows
    // really leave memory.
    EXPECT_LE(s.cells().size(), size_t(37 * 40));
    EXPECT_EQ(s.UsedRange().Address(), held->Worksheets(1)->UsedRange().Address());
    EXPECT_EQ(s.columnWidth(1), held->Worksheets(1)->columnWidth(1));

    const QString one = pathOf(QStringLiteral("held.xlsx"));
    const QString two = pathOf(QStringLiteral("streamed.xlsx"));
    ASSERT_TRUE(held->SaveAs(one));
    ASSERT_TRUE(streamed->SaveAs(two));
    // The parts must be equal byte for byte. Cells refer to formats by number, so both books also
    // have to number their formats alike.
    for (const char *part : {"xl/worksheets/sheet1.xml", "xl/styles.xml"}) {
        const QByteArray want = zipPart(one, part);
        ASSERT_FALSE(want.isEmpty()) << part;
        EXPECT_TRUE(want == zipPart(two, part)) << part;
    }
    // Saved twice, the written rows are there both times.
    ASSERT_TRUE(streamed->SaveAs(pathOf(QStringLiteral("again.xlsx"))));
    EXPECT_TRUE(zipPart(one, "xl/worksheets/sheet1.xml")
        == zipPart(pathOf(QStringLiteral("again.xlsx")), "xl/worksheets/sheet1.xml"));
}

// Row 1 is written out and row 2 stays. After that row 1 reads as empty and changes to it are
// dropped without an error, while the used range still counts it.
TEST_F(WorkbookFiles, WrittenOutRowsReadAsEmptyAndTakeNoChanges)
{
    auto book = Workbook::Add();
    Worksheet &s = *book->Worksheets(1);
    s.Cells(1, 1).setValue(5);
    s.Cells(2, 3).setValue(7);
    ASSERT_TRUE(s.writeOutRowsBefore(2));
    EXPECT_EQ(s.Cells(1, 1).Value(), QVariant());
    s.Cells(1, 1).setValue(9);
    s.Rows(1).setRowHeight(40);
    EXPECT_EQ(s.Cells(1, 1).Value(), QVariant());
    EXPECT_EQ(s.Cells(2, 3).Value(), QVariant(7.0));
    EXPECT_EQ(s.UsedRange().Address(), QStringLiteral("A1:C2"));
    const QString path = pathOf(QStringLiteral("small.xlsx"));
    ASSERT_TRUE(book->SaveAs(path));
    QString error;
    auto read = Workbook::Open(path, &error);
    ASSERT_NE(read, nullptr) << error.toStdString();
    // The file has the 5 from before the writing out and not the 9 set later.
    EXPECT_EQ(read->Worksheets(1)->Cells(1, 1).Value(), QVariant(5.0));
    EXPECT_EQ(read->Worksheets(1)->Cells(2, 3).Value(), QVariant(7.0));
    // The height of 40 was set too late as well, so the row comes back with the default height.
    EXPECT_EQ(read->Worksheets(1)->rowHeight(1), kDefaultRowHeight);
}

// Every cell an outside reader (openpyxl, as the desktop's spreadsheet programs read the
// format) finds, as "sheet!A1=value" lines; numbers as the reader gives them.
QStringList cellsAnOutsideReaderFinds(const QString &path, QString *error)
{
    // Booleans, whole numbers and line breaks are printed just as cellsOf() does it, so the two
    // lists can be compared as text. Each cell has to stay on one line, because the output is
    // split at line breaks.
    static const char *script = R"(import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
for sheet in book.worksheets:
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is not None:
                v = cell.value
                if isinstance(v, bool): v = 'TRUE' if v else 'FALSE'
                elif isinstance(v, float) and v.is_integer(): v = int(v)
                print(('%s!%s%d=%s' % (sheet.title, cell.column_letter, cell.row, v)).replace('\n', '\\n'))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path});
    // This also catches an interpreter that does not start or runs for more than two minutes. The
    // result is then empty and the error is filled in.
    if (!python.waitForFinished(120000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        *error = QString::fromUtf8(python.readAllStandardError()) + python.errorString();
        return {};
    }
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The same lines from our own model.
QStringList cellsOf(Workbook &book)
{
    // Rows that were written out are no longer among the stored cells, so call this before writing
    // out, or on a book that was read back.
    QStringList lines;
    for (int i = 1; i <= book.SheetCount(); ++i) {
        Worksheet &sheet = *book.Worksheets(i);
        for (const auto &[place, cell] : sheet.cells()) {
            const QVariant &v = cell.value;
            // The outside reader prints no line for a cell without a value, so empty cells and
            // empty texts are skipped here too.
            if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                continue;
            QString text;
            // Whole doubles are printed as integers, so 3.0 gives "3", and a half gives "0.5", as
            // the script prints them.
            if (v.typeId() == QMetaType::Bool)
                text = v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            else if (v.typeId() == QMetaType::Double && v.toDouble() == std::trunc(v.toDouble()))
                text = QString::number(qint64(v.toDouble()));
            else if (v.typeId() == QMetaType::Double)
                text = QString::number(v.toDouble(), 'g', 17);
            else
                text = v.toString();
            // All three values are filled in by one call, so a cell text that itself contains
            // something like %1 is not filled in again.
            lines << QStringLiteral("%1!%2=%3")
                         .arg(sheet.Name(), Worksheet::columnLetters(place.second) + QString::number(place.first),
                             text.replace(QLatin1Char('\n'), QStringLiteral("\\n")));
        }
    }
    return lines;
}

// The scratch file stops taking rows part way (a file size limit, which holds for root too): the
// rows from there on stay in memory and the saved sheet is the same as one held whole.
TEST_F(WorkbookFiles, RowsTheScratchFileCannotTakeAreSavedAllTheSame)
{
    auto held = Workbook::Add();
    fillLongSheet(*held->Worksheets(1), 1200, 0);
    const QString one = pathOf(QStringLiteral("held.xlsx"));
    ASSERT_TRUE(held->SaveAs(one));

    auto streamed = Workbook::Add();
    Worksheet &s = *streamed->Worksheets(1);
    // The old limit is kept so that it can be put back before the real file is saved.
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    // Going over the limit sends this signal, which by default ends the process. When it is
    // ignored the write simply fails, and that failure is what the test wants to see.
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    // Just the soft limit is lowered; the hard one stays, so the process may raise it again
    // without special rights. The limit holds for every file this process writes.
    small.rlim_cur = 6000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int refused = 0;
    for (int r = 1; r <= 1200; ++r) {
        fillLongRow(s, r);
        // A refused batch stays in memory and is offered again with the next call, 30 calls in
        // all. The test goes on filling rows as if nothing had happened.
        if (r % 40 == 0 && !s.writeOutRowsBefore(r + 1))
            ++refused;
    }
    s.Columns(1).AutoFit();
    s.Range(QStringLiteral("A1")).Select();
    held->Worksheets(1)->Columns(1).AutoFit();
    // Must be lifted before SaveAs, or the saved workbook would run into the same limit.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &was), 0);
    std::signal(SIGXFSZ, signal);
    // Without a single refusal the test would prove nothing, so it makes sure that the limit was
    // really met.
    EXPECT_GT(refused, 0) << "the file took every row: the limit is too high";
    // The failure is also told in words on the book, although no row is lost by it.
    EXPECT_TRUE(streamed->LastError().contains(QStringLiteral("could not be written out")))
        << streamed->LastError().toStdString();

    const QString two = pathOf(QStringLiteral("streamed.xlsx"));
    ASSERT_TRUE(streamed->SaveAs(two)) << streamed->LastError().toStdString();
    const QByteArray want = zipPart(one, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(want.isEmpty());
    EXPECT_TRUE(want == zipPart(two, "xl/worksheets/sheet1.xml"));
    QString error;
    const QStringList outside = cellsAnOutsideReaderFinds(two, &error);
    // The parts were already found equal, so the number of cells is enough to show that an outside
    // reader can work through the file.
    EXPECT_EQ(outside.size(), cellsOf(*held).size()) << error.toStdString();
}

TEST_F(WorkbookFiles, AnOutsideReaderFindsEveryCell)
{
    auto book = styledWorkbook();
    Worksheet &long_ = *book->Worksheets(3);
    long_.setName(QStringLiteral("Keypads"));
    // Rows are written out every 50 and 50 divides 300, so at the end this sheet holds no cells in
    // memory.
    fillLongSheet(long_, 300, 50);
    const QString path = pathOf(QStringLiteral("outside.xlsx"));
    ASSERT_TRUE(book->SaveAs(path));
    QString error;
    auto read = Workbook::Open(path, &error);
    ASSERT_NE(read, nullptr) << error.toStdString();
    // Taken from the book read back and not from the one saved, whose written rows are gone from
    // memory.
    QStringList want = cellsOf(*read);
    QStringList got = cellsAnOutsideReaderFinds(path, &error);
    // An empty list means that the outside reader failed; its message is then shown in place of
    // hundreds of missing cells.
    ASSERT_FALSE(got.isEmpty()) << error.toStdString();
    const QSet<QString> wanted(want.begin(), want.end());
    const QSet<QString> found(got.begin(), got.end());
    // The sets below would hide a cell reported twice, so the sizes of the lists are compared as
    // well.
    EXPECT_EQ(got.size(), want.size());
    // At most five entries are shown, so a broken file does not flood the log.
    EXPECT_EQ(QStringList((wanted - found).values()).mid(0, 5), QStringList()) << "cells the outside reader misses";
    EXPECT_EQ(QStringList((found - wanted).values()).mid(0, 5), QStringList()) << "cells it reads otherwise";
    // 300 % 17 is 11, so the text ends in eleven letters. This names one cell of the last row
    // outright, in case both readers went wrong in the same way.
    EXPECT_TRUE(got.contains(QStringLiteral("Keypads!A300=Item 300 %1").arg(QString(300 % 17, QLatin1Char('x')))));
}

// A cell names its place only where it does not follow the cell before it in its row: cells
// after a gap, after an empty text or a formatted empty cell, and rows that start past column A
// come back where they were, to our reader and to an outside one, held or written out.
TEST_F(WorkbookFiles, CellsAfterGapsReadBackInTheirPlaces)
{
    struct Case
    {
        const char *what;
        std::vector<std::pair<int, QVariant>> cells;  // (column, value) of one row
    };
    // Columns 26 and 27 are Z and AA, 52 and 53 are AZ and BA, 702 and 703 are ZZ and AAA: the
    // places where the letters roll over. 16384 is XFD, the last column of the format.
    const std::vector<Case> cases{
        {"a gap", {{1, 1.0}, {2, 2.0}, {4, 4.0}, {5, QStringLiteral("e")}}},
        {"starts past A", {{3, 3.0}, {4, 4.0}, {30, 30.0}, {31, true}}},
        {"an empty text between", {{1, QStringLiteral("a")}, {2, QString()}, {3, 3.0}}},
        {"a formatted empty cell between", {{1, 1.0}, {2, QVariant()}, {3, QStringLiteral("c")}}},
        {"one far cell", {{16384, 7.0}}},
        {"letters past Z", {{26, 26.0}, {27, 27.0}, {52, 52.0}, {53, 53.0}, {702, 702.0}, {703, 703.0}}},
    };
    // Everything runs twice, since rows held in memory and rows written out early must both leave
    // their cells in the right places.
    for (const bool writtenOut : {false, true}) {
        auto book = Workbook::Add();
        Worksheet &s = *book->Worksheets(1);
        for (size_t r = 0; r < cases.size(); ++r) {
            // The cases go to rows 1, 3, 5 and so on up to 11, so there is an empty row between
            // each two and row numbers have gaps as well.
            const int row = int(r) * 2 + 1;
            for (const auto &[column, value] : cases[r].cells) {
                s.Cells(row, column).setValue(value);
                // A cell without a value needs a format to be kept at all, so it gets a fill.
                if (!value.isValid())
                    s.Cells(row, column).Interior().setColor(rgb(200, 0, 0));
            }
        }
        // Must be listed before the rows are written out, because they read as empty afterwards.
        const QStringList want = cellsOf(*book);
        if (writtenOut) {
            // Six cases give 12, so all the rows up to 11 are written out and none is left in
            // memory.
            ASSERT_TRUE(s.writeOutRowsBefore(int(cases.size()) * 2));
        }
        const QString path = pathOf(QStringLiteral("gaps%1.xlsx").arg(int(writtenOut)));
        ASSERT_TRUE(book->SaveAs(path));
        QString error;
        auto read = Workbook::Open(path, &error);
        ASSERT_NE(read, nullptr) << error.toStdString();
        // Our own reader must give the same cells in the same order; the outside reader's lines
        // are compared as a set, without their order.
        EXPECT_EQ(cellsOf(*read), want) << (writtenOut ? "written out" : "held");
        const QStringList outside = cellsAnOutsideReaderFinds(path, &error);
        ASSERT_FALSE(outside.isEmpty()) << error.toStdString();
        EXPECT_EQ(QSet<QString>(outside.begin(), outside.end()), QSet<QString>(want.begin(), want.end()))
            << (writtenOut ? "written out" : "held");
        // Row 7 is the fourth case and column 2 its cell without a value. cellsOf() leaves such
        // cells out, so the cell is looked up directly.
        EXPECT_NE(read->Worksheets(1)->cellAt(7, 2), nullptr) << "the formatted empty cell";
        for (size_t r = 0; r < cases.size(); ++r)
            for (const auto &[column, value] : cases[r].cells) {
                // Empty values and empty texts are passed over, as in cellsOf(); every other cell
                // must be stored at its exact row and column.
                if (value.isValid() && !(value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
                    EXPECT_NE(read->Worksheets(1)->cellAt(int(r) * 2 + 1, column), nullptr)
                        << cases[r].what << ", column " << column;
                }
            }
    }
}

}  // namespace
