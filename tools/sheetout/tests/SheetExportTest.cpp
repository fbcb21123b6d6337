#include "tools/sheetout/SheetExport.h"
#include "platform/workbook/Workbook.h"
#include "testing/Pictures.h"

#include <gtest/gtest.h>

namespace tallix::sheetout {
namespace {

using Distribution = std::array<qint64, 11>;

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
