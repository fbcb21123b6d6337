#include "tools/sheetout/SheetExport.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/tests/SameCells.h"
#include "testing/Pictures.h"
#include "testing/TestEnv.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallix::sheetout {
namespace {

using Distribution = std::array<qint64, 11>;

// A results file of every kind of line: separated and one-character answers, abstains, no
// answers, a risk-workshop line, votes of fewer keypads than the file's widest.
QByteArray mixedResults()
{
    QByteArray results;
    const char *keys = "123456789AX-";
    for (int vote = 1; vote <= 9; ++vote) {
        const int keypads = vote == 4 ? 12 : 37;
        QByteArray answers;
        for (int k = 0; k < keypads; ++k) {
            const char key = keys[(k * vote + vote) % 12];
            if (vote % 3 == 0)
                answers += key == 'X' ? '-' : key;
            else
                answers += QByteArray(1, key) + ';';
        }
        results += "\"C:\\Shows\\Q" + QByteArray::number(vote) + ".tlx\"," + QByteArray::number(vote % 5 + 2)
            + "," + QByteArray::number(keypads) + ",\"" + answers + "\",\"10:0" + QByteArray::number(vote)
            + ":00\",\"01/02/2008\"\r\n";
        if (vote == 5)
            results += "\"C:\\Shows\\risks.mtx1C1\",9,40,\"1;2;\",\"10:01:00\",\"01/02/2008\",\"\",\"\"\r\n";
    }
    return results;
}

// The workbook of mixedResults() as the tool made it when it held every cell until the save.
const QString kMadeWhole = QStringLiteral("/tools/sheetout/tests/data/mixed-results.xlsx");

// Built with its keypad rows written out as they are made, the workbook holds none of them, and
// its file has every cell, value and format of the one made whole, held or saved alike.
TEST(SheetExport, RowsWrittenOutAsBuiltGiveTheSameWorkbook)
{
    QString error;
    const auto whole = workbook::Workbook::Open(tallix::testing::sourceFolder() + kMadeWhole, &error);
    ASSERT_TRUE(whole) << error.toStdString();
    const auto held = BuildResultsWorkbook(mixedResults());
    int yields = 0;
    const auto streamed = BuildResultsWorkbook(
        mixedResults(), [&yields] { ++yields; }, workbook::RowKeeping::WrittenOut);
    EXPECT_EQ(yields, 10 + 40);  // every line read, every keypad row
    EXPECT_EQ(streamed->Worksheets(1)->firstHeldRow(), 51);
    EXPECT_TRUE(streamed->Worksheets(1)->cells().empty());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("votes.xls"));
    ASSERT_TRUE(streamed->SaveAs(path)) << streamed->LastError().toStdString();
    const auto saved = workbook::Workbook::Open(path, &error);
    ASSERT_TRUE(saved) << error.toStdString();
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE(k);
        workbook::testing::expectSameCells(*whole->Worksheets(k), *held->Worksheets(k));
        workbook::testing::expectSameCells(*whole->Worksheets(k), *saved->Worksheets(k));
        EXPECT_EQ(saved->Worksheets(k)->Name(), whole->Worksheets(k)->Name());
    }
    // Widths fitted over the written rows as over the held ones.
    for (int column = 1; column <= 10; ++column)
        EXPECT_DOUBLE_EQ(streamed->Worksheets(1)->Columns(column).ColumnWidth(),
            held->Worksheets(1)->Columns(column).ColumnWidth())
            << column;
}

TEST(SheetExport, ResponsesAndStatistics)
{
    struct Case
    {
        const char *field;
        QStringList cells;
        int counted, abstains;
        double mean, deviation;
        Distribution distribution;
    };
    const Case cases[] = {
        // Separated: "A" is 10, an abstain shows as "A", the empty text behind the last ";".
        {"1;A;X;-;", {"1", "10", "A", "-", ""}, 3, 1, 5.5, 4.5, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        // Characters: "X" is no digit and counts as 0.
        {"1A-X", {"1", "A", "-", "X"}, 3, 0, 3.667, 4.497, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"X;X;-", {"A", "A", "-"}, 2, 2, 0, 0, {}},
        // A value outside 0 to 10 is shown and used, never counted in the distribution.
        {"12;2;", {"12", "2", ""}, 2, 0, 7, 5, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"", {}, 0, 0, 0, 0, {}},
    };
    for (const Case &c : cases) {
        const VoteResponses r = ReadResponses(QString::fromLatin1(c.field));
        EXPECT_EQ(r.cells, c.cells) << c.field;
        EXPECT_EQ(r.counted, c.counted) << c.field;
        EXPECT_EQ(r.abstains, c.abstains) << c.field;
        EXPECT_DOUBLE_EQ(r.mean, c.mean) << c.field;
        EXPECT_DOUBLE_EQ(r.deviation, c.deviation) << c.field;
        EXPECT_EQ(r.distribution, c.distribution) << c.field;
    }
}

TEST(SheetExport, WorkbookPathNeverTheResults)
{
    EXPECT_EQ(WorkbookPathFor(QStringLiteral("/a/votes.REC")), QStringLiteral("/a/votes.xls"));
    EXPECT_EQ(WorkbookPathFor(QStringLiteral("/a/votes.rec")), QStringLiteral("/a/votes.xls"));
    EXPECT_EQ(WorkbookPathFor(QStringLiteral("/a/votes")), QStringLiteral("/a/votes.xls"));
    EXPECT_EQ(WorkbookPathFor(QStringLiteral("/a/votes.xls")), QStringLiteral("/a/votes.xls.xls"));
}

QVariant cell(workbook::Workbook &book, int sheet, int row, int column)
{
    const workbook::Cell *c = book.Worksheets(sheet)->cellAt(row, column);
    return c ? c->value : QVariant();
}

TEST(SheetExport, SheetsCellByCell)
{
    // Two votes around a risk-workshop line, whose keypad count still sizes the keypad rows.
    const QByteArray results = "\"C:\\Shows\\Q1.tlx\",4,3,\"1;A;X;\",\"10:00:00\",\"01/02/2008\"\r\n"
                               "\"C:\\Shows\\risks.mtx1C1\",9,5,\"1;2;\",\"10:01:00\",\"01/02/2008\",\"\",\"\"\r\n"
                               "\"/shows/b,c/Q2.tlx\",2,2,\"12\",\"10:02:00\",\"01/02/2008\"\r\n";
    auto book = BuildResultsWorkbook(results);
    ASSERT_GE(book->SheetCount(), 2);
    EXPECT_EQ(book->Worksheets(1)->Name(), QStringLiteral("Individual Results"));
    EXPECT_EQ(book->Worksheets(2)->Name(), QStringLiteral("Results by Question"));

    const QVariantList labels{"Vote Name", "Vote Time", "Vote Date", "Vote Range", "Number of Keypads",
        "Number of Responses", "Number of Abstains", "Mean (Average)", "Standard Deviation", "Keypad:"};
    for (int row = 1; row <= 10; ++row)
        EXPECT_EQ(cell(*book, 1, row, 1), labels[row - 1]) << row;
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(cell(*book, 1, 10 + k, 1), QVariant(double(k)));
    EXPECT_FALSE(cell(*book, 1, 16, 1).isValid());

    const QVariantList q1{"Q1.tlx", "10:00:00", "01/02/2008", 4.0, 3.0, 3.0, 1.0, 5.5, 4.5, QVariant(), "1", "10", "A"};
    const QVariantList q2{"Q2.tlx", "10:02:00", "01/02/2008", 2.0, 2.0, 2.0, 0.0, 1.5, 0.5, QVariant(), "1", "2"};
    for (int row = 1; row <= q1.size(); ++row)
        EXPECT_EQ(cell(*book, 1, row, 2), q1[row - 1]) << "Q1 row " << row;
    for (int row = 1; row <= q2.size(); ++row)
        EXPECT_EQ(cell(*book, 1, row, 3), q2[row - 1]) << "Q2 row " << row;
    EXPECT_FALSE(cell(*book, 1, 1, 4).isValid());
    EXPECT_EQ(book->Worksheets(1)->formatAt(1, 2).orientation, 75);
    EXPECT_DOUBLE_EQ(book->Worksheets(1)->rowHeight(1), 77.25);

    for (int v = 0; v <= 10; ++v)
        EXPECT_EQ(cell(*book, 2, 1, v + 2), QVariant(double(v)));
    EXPECT_EQ(cell(*book, 2, 2, 1), QVariant("Q1.tlx"));
    EXPECT_EQ(cell(*book, 2, 3, 1), QVariant("Q2.tlx"));
    const Distribution d1{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    const Distribution d2{0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int v = 0; v <= 10; ++v) {
        EXPECT_EQ(cell(*book, 2, 2, v + 2), QVariant(double(d1[size_t(v)]))) << v;
        EXPECT_EQ(cell(*book, 2, 3, v + 2), QVariant(double(d2[size_t(v)]))) << v;
    }
    // Kept under the build folder, to be opened.
    EXPECT_TRUE(book->SaveAs(tallix::testing::pictureFolder(QStringLiteral("sheetout")) + QStringLiteral("/results.xls")));
    // The palette fills of the headings and the keypad block.
    const auto fillAt = [&](int row, int column) { return book->Worksheets(1)->formatAt(row, column).fill; };
    EXPECT_EQ(fillAt(1, 1), workbook::paletteColor(49));
    EXPECT_EQ(fillAt(5, 3), workbook::paletteColor(33));
    EXPECT_EQ(fillAt(12, 2), workbook::paletteColor(15));
}

TEST(SheetExport, NoVotesOnlyLabels)
{
    for (const QByteArray &results : {QByteArray(), QByteArray("\r\n\r\n"),
             QByteArray("\"C:\\risks.mtx1C1\",9,5,\"1;2;\",\"10:01:00\",\"01/02/2008\",\"\",\"\"\r\n")}) {
        auto book = BuildResultsWorkbook(results);
        const workbook::Worksheet &first = *book->Worksheets(1);
        EXPECT_EQ(cell(*book, 1, 10, 1), QVariant("Keypad:"));
        EXPECT_FALSE(cell(*book, 1, 11, 1).isValid());
        EXPECT_FALSE(cell(*book, 1, 1, 2).isValid());
        EXPECT_FALSE(cell(*book, 2, 1, 2).isValid());
        EXPECT_EQ(first.lastColumn(), 1);
    }
}

TEST(SheetExport, BrokenCountsNeverStopIt)
{
    // A keypad count past 16 bits, a huge one, and an answer count that is no number.
    const QByteArray results = "\"Q1.tlx\",x,70000,\"1;2;\",\"t\",\"d\"\r\n"
                               "\"Q2.tlx\",3,99999999999,\"3;\",\"t\",\"d\"\r\n";
    auto book = BuildResultsWorkbook(results);
    EXPECT_EQ(cell(*book, 1, 4, 2), QVariant(0.0));
    EXPECT_EQ(cell(*book, 1, 5, 2), QVariant(70000.0));
    EXPECT_EQ(cell(*book, 1, 10 + int(kMaxKeypadRows), 1), QVariant(double(kMaxKeypadRows)));
    EXPECT_FALSE(cell(*book, 1, 11 + int(kMaxKeypadRows), 1).isValid());
}

}  // namespace
}  // namespace tallix::sheetout
