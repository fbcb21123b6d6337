/*
 * Pins the text of a printed risk report, the rounding of its numbers and the rewriting of folders
 * in the print extension's manager file. The text tests start from four items whose list order
 * differs from their identifier order, change a few fields of the process and compare what
 * reportText returns. The last test works on disk: it makes the capture folder itself and reads
 * back the two files.
 */
#include "rirare/dataio/PrintReport.h"
#include "rirare/results/tests/ResultsFixtures.h"

#include <QFile>
#include <QLocale>

using namespace tallix;
using namespace tallix::rirare;

namespace {

class PrintReport : public rirare::testing::WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        addItems({1, 2, 3, 4});
        process.box2Caption = QStringLiteral("Notes/comments:");
        process.ownerTypes = {{QStringLiteral("Risk"), {}}};
        process.assignedOwnerType = 0;
        process.rootCauseTypes = {{QStringLiteral("Root cause"), {}}};
        process.assignedRootCauseType = 0;
        // The numbers count from zero: C, with index 2, stands in People alone, and B, with 1, in
        // neither, hence its "Unallocated" further down.
        process.categories = {{QStringLiteral("Money"), {3}, true, false}, {QStringLiteral("People"), {2, 3}, true, false}};
        process.box6Caption = QStringLiteral("Short Description Text:");
        // The list sorted otherwise than by identifier: D, B, C, A.
        std::swap(process.items[0], process.items[3]);
        for (RiskItem &item : process.items)
            item.identifierLetter = QString(QChar(u'A' + item.identifierIndex));
    }

    static PrintChoices none(PrintChoices::Items items)
    {
        PrintChoices c;
        c.items = items;
        c.notes = false;
        return c;
    }
};

// A block is the heading, its chosen lines and an empty line. Two more line ends close the report,
// so even an empty selection gives "\r\n\r\n". Only Selected heeds the voting flag: B still prints
// in the other cases.
TEST_F(PrintReport, FullListGoesByIdentifierTopByListOrderSelectedByFlag)
{
    struct Case
    {
        const char *name;
        PrintChoices::Items items;
        int top;
        QString text;
    };
    process.items[1].selectedForVoting = false;  // B
    const Case cases[] = {
        {"full", PrintChoices::Items::Full, 1,
            "A: Item 1\r\n\r\nB: Item 2\r\n\r\nC: Item 3\r\n\r\nD: Item 4\r\n\r\n\r\n\r\n"},
        {"top three", PrintChoices::Items::Top, 3, "D: Item 4\r\n\r\nB: Item 2\r\n\r\nC: Item 3\r\n\r\n\r\n\r\n"},
        {"top beyond the list", PrintChoices::Items::Top, 9,
            "D: Item 4\r\n\r\nB: Item 2\r\n\r\nC: Item 3\r\n\r\nA: Item 1\r\n\r\n\r\n\r\n"},
        {"selected", PrintChoices::Items::Selected, 1, "A: Item 1\r\n\r\nC: Item 3\r\n\r\nD: Item 4\r\n\r\n\r\n\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PrintChoices choices = none(c.items);
        // Full and Selected carry a top of 1 and still print four and three items, so the number
        // counts for Top alone, where 9 ends at the four items present.
        choices.top = c.top;
        EXPECT_EQ(reportText(process, choices), c.text);
    }
    // Nothing selected: two empty lines.
    for (RiskItem &item : process.items)
        item.selectedForVoting = false;
    EXPECT_EQ(reportText(process, none(PrintChoices::Items::Selected)), QStringLiteral("\r\n\r\n"));
}

TEST_F(PrintReport, ABlockHoldsTheChosenLinesInTheirOrder)
{
    RiskItem &c = process.items[2];
    ASSERT_EQ(c.identifierLetter, QStringLiteral("C"));
    c.notes = QStringLiteral("watch it");
    c.owners = {QStringLiteral("Ann"), QStringLiteral("Bob")};
    c.box6Text = QStringLiteral("short");
    // Values print with at most two places: 2.666 gives 2.67, while the cumulative 6.125, an exact
    // half, goes to the even digit as 6.12.
    c.savedAverage[0] = 3.5f;
    c.savedAverage[2] = 2.666f;
    c.computedValue = 4;
    c.computedText = QStringLiteral("Impact");
    c.cumulativeScore = 6.125f;
    c.text = QStringLiteral("Fire in \"LOC\"");
    process.lookUps = {{QStringLiteral("LOC"), QStringLiteral("the store")}};
    process.assessments[2].active = true;
    process.assessmentNames[9] = QStringLiteral("Multiplot");
    process.multiplotSettings.kind = 1;
    PrintChoices all = none(PrintChoices::Items::Full);
    all.notes = all.category = all.owners = all.sublist = true;
    all.boxes[3] = true;
    all.averages = true;
    // Index 9 is no saved average: it prints the computation's name with computedValue, then a
    // line made from computedText.
    all.averageOf[0] = all.averageOf[2] = all.averageOf[9] = true;
    all.cumulative = true;
    const QString text = reportText(process, all);
    const QString decimal = QLocale().decimalPoint();
    const QString expected = QStringLiteral(
        "C: Fire in 'the store'\r\n"
        "Likelihood - Average: 3.5\r\n"
        "Impact - Average: 2.67\r\n"
        "Multiplot: 4\r\n"
        "Highest Value - Impact\r\n"
        "Cumulative Average: 6.12\r\n"
        "Category: People\r\n"
        "Notes/comments:watch it\r\n"
        "Risk:Ann\r\n"
        "Risk:Bob\r\n"
        "Root cause: None\r\n"
        "Short Description Text: short\r\n\r\n")
                                 .replace(QLatin1Char('.'), decimal);
    EXPECT_TRUE(text.contains(expected)) << text.toStdString();
    // Averages are only written with the panel open.
    all.averages = false;
    // averageOf and cumulative are still set, so this one switch has to hold back the saved,
    // computed and cumulative lines together.
    const QString plain = reportText(process, all);
    EXPECT_FALSE(plain.contains(QStringLiteral("Average")));
    // Without anything: single colons, "Unallocated".
    EXPECT_TRUE(plain.contains(QStringLiteral("B: Item 2\r\nCategory: Unallocated\r\nNotes/comments: None\r\nRisk: None\r\n")))
        << plain.toStdString();
}

TEST_F(PrintReport, TheComputedLineFollowsTheComputationsKind)
{
    process.items[0].computedText = QStringLiteral("X");
    PrintChoices c = none(PrintChoices::Items::Top);
    c.averages = true;
    c.averageOf[9] = true;
    // Kinds 1 and 2 put a label before the text, 0, 3 and 4 print it bare and 5 drops it. The line
    // with the number stays in all six cases.
    const std::pair<int, QString> kinds[] = {{0, "X\r\n"}, {1, "Highest Value - X\r\n"}, {2, "Lowest Value - X\r\n"},
        {3, "X\r\n"}, {4, "X\r\n"}, {5, ""}};
    for (const auto &[kind, line] : kinds) {
        process.multiplotSettings.kind = qint16(kind);
        EXPECT_TRUE(reportText(process, c).startsWith(QStringLiteral("D: Item 4\r\n: 0\r\n") + line + QStringLiteral("\r\n")))
            << kind;
    }
}

TEST_F(PrintReport, IdentifiersBeyondNineHundredNinetyNineAreReported)
{
    // The full list goes by this index, so 1500 must come last; a search ending at 999 would lose
    // the item.
    process.items[0].identifierIndex = 1500;
    process.items[0].identifierLetter = QStringLiteral("G58");
    EXPECT_TRUE(reportText(process, none(PrintChoices::Items::Full)).endsWith(QStringLiteral("G58: Item 4\r\n\r\n\r\n\r\n")));
}

// 0.125 and 0.375 are exact in binary and so true halves: they give 0.12 and 0.38, both ending in
// an even digit. Zeros at the end are dropped, so 4.0 prints as "4".
TEST(PrintReportValues, TwoPlacesHalvesToEven)
{
    const QString d = QLocale().decimalPoint();
    const std::pair<float, QString> cases[] = {{3.5f, "3" + d + "5"}, {4.0f, "4"}, {2.666f, "2" + d + "67"},
        {0.125f, "0" + d + "12"}, {0.375f, "0" + d + "38"}, {0, "0"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(reportValue(value), text) << value;
}

TEST(PrintReportManager, FoldersAreRewrittenForThisInstallAndProcess)
{
    const QString text = QStringLiteral(
        "Included\r\n"
        "c:\\tallix\\pictures\\logo.jpg,1\r\n"
        "D:\\Old\\risks_CAP\\rirare\\rirare1.jpg,0\r\n"
        "d:\\old\\RISKS_cap\\x.jpg;D:\\OLD\\risks_cap\\y.jpg,2\r\n"
        "C:\\TALLIX\\risks_cap\\z.jpg,3\r\n"
        "Rejected\r\n");
    const QString rewritten = rewriteManagerText(text, QStringLiteral("/opt/tallix/"), QStringLiteral("/talks/my risks"));
    EXPECT_EQ(rewritten,
        QStringLiteral("Included\r\n"
                       "/opt/tallix/PICTURES\\LOGO.JPG,1\r\n"
                       "/talks/my risks_cap\\rirare\\rirare1.jpg,0\r\n"
                       "/talks/my risks_cap\\x.jpg;/talks/my risks_cap\\y.jpg,2\r\n"
                       "/talks/my risks_cap\\z.jpg,3\r\n"
                       "Rejected\r\n"
                       "\r\n"));
    // A blank parts the extension's two arguments, so a blank inside a path has to travel as
    // "_-_".
    EXPECT_EQ(printExtensionArgument(QStringLiteral("D:/my talks")), QStringLiteral("D:/my_-_talks"));
}

TEST_F(PrintReport, TheFilesAreWrittenOnlyIntoAnExistingCaptureFolder)
{
    process.processPath = folder + QStringLiteral("my risks.mtx");
    EXPECT_EQ(printExtensionArguments(process),
        printExtensionArgument(folder.chopped(1)) + QLatin1Char(' ') + printExtensionArgument(folder + QStringLiteral("my risks")));
    const FileResult missing = writeReportFiles(process, vote.installFolder, QStringLiteral("A: x\r\n"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error, QStringLiteral("Path not found"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("my risks_cap")));

    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("my risks_cap")));
    // The manager file is found although its name is in capitals, and is rewritten under that
    // name. The folder before "_cap" need not be this process's own.
    writeLines(QStringLiteral("my risks_cap/MY RISKS.MGR"), {QStringLiteral("Included"), QStringLiteral("C:\\x_cap\\a.jpg,0")});
    ASSERT_TRUE(writeReportFiles(process, vote.installFolder, QStringLiteral("A: x\r\n")).ok);
    EXPECT_EQ(readText(QStringLiteral("my risks_cap/my risks.rsk")), QStringLiteral("A: x\r\n"));
    EXPECT_EQ(readText(QStringLiteral("my risks_cap/MY RISKS.MGR")),
        QStringLiteral("Included\r\n%1my risks_cap\\a.jpg,0\r\n\r\n").arg(folder));
    // Nothing but the two files is left in the folder.
    EXPECT_EQ(QDir(folder + QStringLiteral("my risks_cap")).entryList(QDir::Files).size(), 2);
}

}  // namespace
