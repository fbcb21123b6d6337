/*
 * Checks the export of a meeting as CSV text and as a workbook, from the choices down to the
 * written file and its messages. SetUp fills the process, the choices, votes.rec and risks.pst;
 * the tests then change parts of these and build the output anew. The CSV tests look at lines
 * through csvLines() and row(), while the workbook tests derive from the same fixture and read
 * cells by sheet, row and column. Tests that expect a question queue the answer before they start
 * the export.
 */
#include "rirare/dataio/MeetingExport.h"
#include "platform/workbook/tests/SameCells.h"
#include "rirare/dataio/MeetingWorkbook.h"
#include "rirare/results/tests/ResultsFixtures.h"
#include "testing/Pictures.h"

#include <QFile>
#include <QLocale>

using namespace tallix;
using namespace tallix::rirare;
using tallix::workbook::Workbook;
using tallix::testing::ScopedPrompt;

namespace {

// Two items on Likelihood (3 points) and Impact (5 points), owners, a category, live and postal
// votes of the first item.
class MeetingExport : public rirare::testing::WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        addItems({1, 2});
        for (RiskItem &item : process.items)
            item.identifierLetter = QString(QChar(u'A' + item.identifierIndex));
        process.listTitle = QStringLiteral("Risks");
        process.box2Caption = QStringLiteral("Notes");
        // Only Likelihood gets texts here; the points of Impact appear as \"1: point\" and so on
        // in the scale block.
        process.scaleTexts[0] = {QStringLiteral("Low"), QStringLiteral("Mid"), QStringLiteral("High")};
        process.assessments[0].label = QStringLiteral("1");
        process.assessments[2].label = QStringLiteral("3");
        // Slots 0 and 2 are in use with a gap at 1, so a mix-up of slot number and position among
        // the active assessments would show.
        process.assessments[2].active = true;
        // 2 takes live and postal votes together; 0 takes the live ones alone and 1 the postal
        // ones alone.
        process.voteSource = 2;
        // The category holds list positions from 0, so it covers the first item, and the second is
        // reported as Unallocated.
        process.categories = {{QStringLiteral("Money"), {0}, true, false}};
        process.ownerTypes = {{QStringLiteral("Risk owner"), {}}};
        process.assignedOwnerType = 0;
        RiskItem &first = process.items[0];
        first.notes = QStringLiteral("Check");
        first.owners = {QStringLiteral("Ann"), QStringLiteral("Bob")};
        // Set by hand and not derived from the votes below, so a row showing 2.5 proves that the
        // export takes the saved average.
        first.savedAverage[0] = 2.5f;
        first.cumulativeScore = 7.25f;
        process.items[1].savedAverage[0] = 1.5f;

        choices.items = {true, true};
        choices.assessments[0] = choices.assessments[2] = true;
        choices.sublist = false;
        choices.organisation = QStringLiteral("Org");
        choices.date = QStringLiteral("1/2/2026");

        // The second vote has four keypads but only two answers; its row ends after 1,2 because no
        // postal votes follow.
        writeVotes({line(QStringLiteral("risks.mtx1C1"), 6, QStringLiteral("3-XA--")),
            line(QStringLiteral("risks.mtx2C1"), 4, QStringLiteral("12"))});
        // The postal answer 2 is written as 2, the X behind it as -2.
        writeLines(QStringLiteral("risks.pst"), {QStringLiteral("\"risks.mtx1C1\",\"2X\"")});
    }

    // The text ends with a line break, so the last element of the split is an empty string.
    QStringList csvLines() { return meetingCsvText(workshop, choices).split(QStringLiteral("\r\n")); }

    // The results row of an item on an assessment.
    QString row(const QString &label, const QString &assessment)
    {
        // Matches the start of the line, quotes included. If no row fits, the result is empty and
        // the caller's comparison fails.
        const QString head = QStringLiteral("\"%1\",\"%2\",").arg(label, assessment);
        for (const QString &line : csvLines())
            if (line.startsWith(head))
                return line;
        return {};
    }

    MeetingExportChoices choices;
};

TEST_F(MeetingExport, TheFileHasItsHeadBlocksScalesResultsAndCumulativeList)
{
    // The width of the header comes from the six keypads of the first vote and its two postal
    // answers. The scale block runs to the longer scale: Likelihood ends at 3, so points 4 and 5
    // of Impact stand behind an empty first field. The cumulative average for Likelihood is (2.5 +
    // 1.5) / 2 = 2.
    const QStringList expected{
        "\"Organisation Name: Org\"",
        "\"Meeting Name: \"",
        "\"Venue: \"",
        "\"Date of event: 1/2/2026\"",
        "\"Topic of meeting: \"",
        "",
        "\"Risks\"",
        "\"A Item 1\"",
        "\"Notes: Check\"",
        "Owner: Ann",
        "Owner: Bob",
        "",
        "\"B Item 2\"",
        "\"Notes: None\"",
        "Owner: None",
        "",
        "",
        "\"Assessment scales used at this meeting:\"",
        "",
        "\"Likelihood\",\"Impact\"",
        "1: Low,1: point",
        "2: Mid,2: point",
        "3: High,3: point",
        "\"\",4: point",
        "\"\",5: point",
        "",
        "\"Item name\",\"Assessment\",\"Scale\",\"Average\",\"Owner\",\"\",\"Category\",\"Votes by name/keypad numbers\"",
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",keypad 1,keypad 2,keypad 3,keypad 4,keypad 5,keypad 6,postal 1,postal 2,",
        "",
        "\"A Item 1\",\"Likelihood\", 3 , 2.5 ,\"Ann,Bob\",\"\",\"Money\",3,-,X,A,-,-,2,-2",
        "\"B Item 2\",\"Likelihood\", 3 , 1.5 ,\"\",\"\",\"Unallocated\",1,2",
        "",
        "\"Cumulative average for Likelihood\",2",
        "\"Weight for Likelihood\",1",
        "",
        "\"A Item 1\",\"Impact\", 5 , 0 ,\"Ann,Bob\",\"\",\"Money\",No voting results found",
        "\"B Item 2\",\"Impact\", 5 , 0 ,\"\",\"\",\"Unallocated\",No voting results found",
        "",
        "\"Cumulative average for Impact\",0",
        "\"Weight for Impact\",1",
        "",
        "",
        "\"Cumulative averages for all assessments\"",
        "",
        "\"Item 1\",7.25",
        "\"Item 2\",0",
        "",
    };
    // The sizes must agree before the loop, which indexes both lists with the same i.
    const QStringList lines = csvLines();
    ASSERT_EQ(lines.size(), expected.size()) << lines.join('\n').toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;

    // Kept for a person to open.
    QFile sample(tallix::testing::pictureFolder(QStringLiteral("rirare-dataio")) + QStringLiteral("/sample.csv"));
    ASSERT_TRUE(sample.open(QIODevice::WriteOnly));
    sample.write(meetingCsvText(workshop, choices).toUtf8());
}

// The answers field by result source, with live and postal votes; keypad 6 stands in the header.
TEST_F(MeetingExport, AnswersFollowTheResultSource)
{
    // Live answers alone lose their trailing dashes, so 3-XA-- gives 3,-,X,A. When postal answers
    // follow, the dashes stay up to the header width of six, which puts 2,-2 under postal 1 and
    // postal 2. An empty live vote counts as no result, whereas six dashes are still written out.
    struct Case
    {
        int source;
        QString live;
        QString expected;
    } cases[] = {
        {0, "3-XA--", "3,-,X,A"},
        {2, "3-XA--", "3,-,X,A,-,-,2,-2"},
        {1, "3-XA--", "2,-2"},
        {2, "------", "-,-,-,-,-,-,2,-2"},
        {0, "", "No voting results found"},
    };
    for (const Case &c : cases) {
        process.voteSource = qint16(c.source);
        // Set back for each case, so that no count left from the case before can widen the rows.
        vote.keypadCount = 0;
        writeVotes({line(QStringLiteral("risks.mtx1C1"), 6, c.live)});
        const QString r = row(QStringLiteral("A Item 1"), QStringLiteral("Likelihood"));
        EXPECT_TRUE(r.endsWith(QStringLiteral("\"Money\",") + c.expected)) << c.source << " " << r.toStdString();
    }
}

// A later vote with more keypads widens the header before it is written, so rows and the
// postal columns stay under their titles.
TEST_F(MeetingExport, TheHeaderCountsTheMostKeypadsOfAnyVote)
{
    vote.keypadCount = 0;
    // The first item's vote is the narrower one, so the width of five has to be known before its
    // row is written.
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 3, QStringLiteral("123")),
        line(QStringLiteral("risks.mtx2C1"), 5, QStringLiteral("12345"))});
    writeLines(QStringLiteral("risks.pst"), {QStringLiteral("\"risks.mtx1C1\",\"4\"")});
    const QStringList lines = csvLines();
    const qsizetype at = lines.indexOf(QStringLiteral(
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\",keypad 1,keypad 2,keypad 3,keypad 4,keypad 5,postal 1,"));
    ASSERT_GE(at, 0) << lines.join('\n').toStdString();
    // Three answers, two dashes up to the width of five, then the postal answer 4.
    EXPECT_TRUE(row(QStringLiteral("A Item 1"), QStringLiteral("Likelihood")).endsWith(",1,2,3,-,-,4"));
}

TEST_F(MeetingExport, NumbersUseAFullStopWhateverTheLocale)
{
    // German writes 2,5 for 2.5, and that comma would split the average into two CSV fields.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString r = row(QStringLiteral("A Item 1"), QStringLiteral("Likelihood"));
    // The default locale applies to the whole program, so it is set to C before the check and the
    // tests that follow.
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(r.startsWith(QStringLiteral("\"A Item 1\",\"Likelihood\", 3 , 2.5 ,"))) << r.toStdString();
}

TEST_F(MeetingExport, NamesAndTextsNeverStartAFormula)
{
    // A spreadsheet takes a cell that begins with =, @ or - for a formula; the export puts an
    // apostrophe in front of such texts and names.
    process.items[0].text = QStringLiteral("=1+1");
    process.items[1].text = QStringLiteral("@SUM(A1)");
    // With the identifier letter in front, the text would no longer begin with its sign and the
    // case would not be tested.
    choices.identifier = false;
    vote.keypadNames = {{QStringLiteral("-Ann"), 1, 1}, {QStringLiteral("Bob"), 2, 1}};
    const QStringList lines = csvLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("\"'=1+1\"")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\"'@SUM(A1)\",0")));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &l) { return l.contains(",'-Ann,Bob,keypad 3,"); }));
}

TEST_F(MeetingExport, ExcludedKeypadsEndEachRowAfterTheCategory)
{
    choices.excludeKeypads = true;
    const QStringList lines = csvLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("\"Item name\",\"Assessment\",\"Scale\",\"Average\",\"Owner\",\"\",\"Category\"")));
    // Without the answers the comma after the category still remains, while the title line ends
    // without one.
    EXPECT_EQ(row(QStringLiteral("A Item 1"), QStringLiteral("Likelihood")),
        QStringLiteral("\"A Item 1\",\"Likelihood\", 3 , 2.5 ,\"Ann,Bob\",\"\",\"Money\","));
}

TEST_F(MeetingExport, TargetNamesLoseEveryExtensionAndGetTheirOwn)
{
    // Known extensions go wherever they stand in the name, so a.csv.b becomes a.b.csv, and several
    // may go at once, as in x.xls.csv. The comparison is case-sensitive: report.CSV keeps its
    // ending and gets .csv added.
    struct Case
    {
        const char *typed;
        bool workbook;
        const char *expected;
    } cases[] = {
        {"report.csv", false, "report.csv"},
        {"report.CSV", false, "report.CSV.csv"},
        {"a.csv.b", false, "a.b.csv"},
        {"report.csv", true, "report.xlsx"},
        {"/tmp/x.xls.csv", true, "/tmp/x.xlsx"},
        {"report.xlsx", true, "report.xlsx"},
        {"report.xlsx", false, "report.csv"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(exportTargetName(QString::fromUtf8(c.typed), c.workbook), QString::fromUtf8(c.expected)) << c.typed;
}

TEST_F(MeetingExport, DefaultsFollowTheResultsAndTheKeypadCount)
{
    // The first item has a live result and is chosen; the second has postal votes but is not
    // selected for voting, and stays out.
    process.items[0].votedOnAssessment[0] = true;
    process.items[1].hasPostalVotes[0] = true;
    process.items[1].selectedForVoting = false;
    process.useBox4 = 1;
    // 240 is the highest count at which the keypads are still exported by default; from 241 on
    // they are excluded.
    vote.keypadCount = 240;
    MeetingExportChoices d = defaultExportChoices(workshop);
    EXPECT_EQ(d.items, (QList<bool>{true, false}));
    EXPECT_TRUE(d.assessments[0] && d.assessments[2] && !d.assessments[1]);
    // Counted from 0, so useBox4 shows up at index 3.
    EXPECT_EQ(d.boxes, (std::array<bool, 4>{false, true, false, true}));
    EXPECT_FALSE(d.excludeKeypads);
    vote.keypadCount = 241;
    EXPECT_TRUE(defaultExportChoices(workshop).excludeKeypads);
    EXPECT_EQ(initialExportTarget(process), folder + QStringLiteral("risks"));
    // A process path ending in NULL gives no file name to propose, and the target is the bare
    // folder.
    process.processPath = folder + QStringLiteral("NULL");
    EXPECT_EQ(initialExportTarget(process), folder);
    // A missing results file gives this fixed text instead of an empty one.
    EXPECT_EQ(resultsFileDate(folder + QStringLiteral("none.rec")), QStringLiteral("0/0/0"));
}

TEST_F(MeetingExport, WritingAsksBeforeReplacingAndReportsTheEnd)
{
    const QString target = folder + QStringLiteral("out.csv");
    ASSERT_TRUE(writeWholeFile(target, QStringLiteral("old")));
    {
        // Each export has its own block, so the script of the first is gone before the second one
        // starts.
        ScopedPrompt script;
        script.answerMsgBox(MsgResult::No, QStringLiteral("*out.csv already exists. Would you like to overwrite it?"));
        EXPECT_EQ(exportMeetingCsv(workshop, choices, target), ExportEnd::Declined);
    }
    EXPECT_EQ(readText(QStringLiteral("out.csv")), QStringLiteral("old"));
    {
        ScopedPrompt script;
        // Success brings two prompts, the overwrite question and the closing message. The patterns
        // begin with a star because the folder stands in front of the name.
        script.answerMsgBox(MsgResult::Yes, QStringLiteral("*already exists*"))
            .answerMsgBox(MsgResult::Ok, QStringLiteral("Data export to *out.csv completed."));
        EXPECT_EQ(exportMeetingCsv(workshop, choices, target), ExportEnd::Written);
    }
    EXPECT_TRUE(readText(QStringLiteral("out.csv")).startsWith(QStringLiteral("\"Organisation Name: Org\"\r\n")));
}

TEST_F(MeetingExport, AWriteFailureEndsTheExportWithAMessage)
{
    // The folder is not created, so the file cannot be opened; as nothing exists there, no
    // overwrite question comes first.
    const QString target = folder + QStringLiteral("missing/out.csv");
    {
        ScopedPrompt script;
        script.answerMsgBox(MsgResult::Ok, QStringLiteral("Unable to export to *missing/out.csv - Permission Denied"));
        EXPECT_EQ(exportMeetingCsv(workshop, choices, target), ExportEnd::Failed);
        EXPECT_EQ(script.asked().last().title, QStringLiteral("Export Error"));
    }
    // A read-only file stays as it was, also for the superuser.
    const QString kept = folder + QStringLiteral("kept.csv");
    ASSERT_TRUE(writeWholeFile(kept, QStringLiteral("old")));
    QFile::setPermissions(kept, QFileDevice::ReadOwner);
    ScopedPrompt script;
    // Agreeing to overwrite does not lift the read-only state: the question is followed by the
    // error message.
    script.answerMsgBox(MsgResult::Yes, QStringLiteral("*already exists*"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Unable to export to *kept.csv - Permission Denied"));
    EXPECT_EQ(exportMeetingCsv(workshop, choices, kept), ExportEnd::Failed);
    EXPECT_EQ(readText(QStringLiteral("kept.csv")), QStringLiteral("old"));
}

class MeetingWorkbookTest : public MeetingExport
{
protected:
    // Gives the text as displayed, so an average reads 2.50; tests that need the stored number or
    // its type use Value() instead.
    QString cell(workbook::Worksheet &sheet, int row, int column) { return sheet.Cells(row, column).Text(); }
};

TEST_F(MeetingWorkbookTest, SummaryCopiesTheGridUnderTheTitleWithTheChosenTexts)
{
    // Without organisation and date the list title moves up to row 1 and the grid's head to row 3.
    choices.organisation.clear();
    choices.date.clear();
    process.categories << Category{QStringLiteral("People"), {0, 1}, true, false};
    GridCopy grid = gridCopyOf(process);
    // A changed identifier ends the extra columns at its row.
    grid.texts << QStringList{QStringLiteral("Z"), QString(), QStringLiteral("gone")};
    // These two rows land on sheet rows 6 and 7. Z matches no item, so the extra columns stop
    // there, and row 7 stays empty in column 7 although its identifier A would match again.
    grid.texts << QStringList{QStringLiteral("A"), QString(), QStringLiteral("again")};
    auto book = meetingWorkbook(workshop, choices, grid);
    workbook::Worksheet &summary = *book->Worksheets(QStringLiteral("Summary"));
    EXPECT_EQ(cell(summary, 1, 1), QStringLiteral("Risks"));
    EXPECT_EQ(cell(summary, 3, 1), QStringLiteral("ID"));
    EXPECT_EQ(cell(summary, 4, 3), QStringLiteral("Item 1"));
    EXPECT_EQ(summary.Cells(4, 1).Interior().Color(), std::optional<workbook::OleColor>(0x00FF00));
    // Notes, owners, category from column C + 2 = 5.
    EXPECT_EQ(cell(summary, 3, 5), QStringLiteral("Notes"));
    EXPECT_EQ(cell(summary, 3, 6), QStringLiteral("Risk owner"));
    EXPECT_EQ(cell(summary, 3, 7), QStringLiteral("Category"));
    EXPECT_EQ(cell(summary, 4, 5), QStringLiteral("Check"));
    EXPECT_EQ(cell(summary, 4, 6), QStringLiteral("Ann,Bob"));
    EXPECT_EQ(cell(summary, 4, 7), QStringLiteral("Money,People"));
    EXPECT_EQ(cell(summary, 5, 7), QStringLiteral("People"));
    EXPECT_EQ(cell(summary, 7, 7), QString());
}

TEST_F(MeetingWorkbookTest, KeypadsSheetListsAnsweringKeypadsOnly)
{
    // A name of blanks counts as none, and the column is headed Keypad 2.
    vote.keypadNames = {{QStringLiteral("Ann"), 1, 1}, {QStringLiteral(" "), 2, 1}};
    // The colours count from 0, so index 2 belongs to answer 3, the one keypad 1 gives.
    process.screens[0].optionColours[2] = 0x0000FF;
    // Keypad 5 answers only on an item not selected for voting.
    process.items[1].selectedForVoting = false;
    // Both forms of a vote are read, answers ended by semicolons and one character per keypad.
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 6, QStringLiteral("3;2;X;A;-;-;")),
        line(QStringLiteral("risks.mtx2C1"), 5, QStringLiteral("----1"))});
    choices.excludeKeypads = false;
    int last = 0;
    int most = 0;
    // The progress value may not pass its maximum and has to reach it by the end.
    auto book = meetingWorkbook(workshop, choices, gridCopyOf(process), [&](int value, int maximum) {
        EXPECT_LE(value, maximum);
        last = value;
        most = maximum;
    });
    EXPECT_EQ(last, most);
    workbook::Worksheet &sheet = *book->Worksheets(QStringLiteral("Keypads"));
    EXPECT_EQ(cell(sheet, 1, 1), QStringLiteral("A: Item 1"));
    EXPECT_EQ(cell(sheet, 2, 2), QStringLiteral("Average"));
    EXPECT_EQ(cell(sheet, 2, 3), QStringLiteral("Ann"));
    EXPECT_EQ(cell(sheet, 2, 4), QStringLiteral("Keypad 2"));
    EXPECT_EQ(cell(sheet, 2, 5), QStringLiteral("Keypad 3"));
    EXPECT_EQ(cell(sheet, 2, 6), QStringLiteral("Keypad 4"));
    EXPECT_EQ(cell(sheet, 2, 7), QString());
    EXPECT_EQ(cell(sheet, 3, 1), QStringLiteral("Likelihood"));
    EXPECT_EQ(cell(sheet, 3, 2), QStringLiteral("2.50"));
    EXPECT_EQ(sheet.Cells(3, 3).Value(), QVariant(3.0));
    EXPECT_EQ(sheet.Cells(3, 3).Interior().Color(), std::optional<workbook::OleColor>(0x0000FF));
    EXPECT_EQ(sheet.Cells(3, 4).Value(), QVariant(2.0));
    // Keypad 3 answered X, which the sheet shows as the letter A without a fill colour; the answer
    // A of keypad 4 becomes the number 10.
    EXPECT_EQ(cell(sheet, 3, 5), QStringLiteral("A"));
    EXPECT_EQ(sheet.Cells(3, 6).Value(), QVariant(10.0));
    EXPECT_FALSE(sheet.Cells(3, 5).Interior().Color());
    EXPECT_EQ(cell(sheet, 4, 1), QStringLiteral("Impact"));
    EXPECT_EQ(cell(sheet, 4, 3), QString());
    // The second block two rows below the first.
    EXPECT_EQ(cell(sheet, 6, 1), QStringLiteral("B: Item 2"));
    // Row 6 is the title of the second block, row 7 its head and row 8 Likelihood, where keypad 1
    // gave no answer.
    EXPECT_EQ(cell(sheet, 8, 3), QString());
}

TEST_F(MeetingWorkbookTest, SavedWorkbookReadsBackWithTextsAsText)
{
    process.items[0].text = QStringLiteral("=1+1");
    choices.excludeKeypads = false;
    choices.useGraphColours = true;
    const QString target = tallix::testing::pictureFolder(QStringLiteral("rirare-dataio")) + QStringLiteral("/sample.xlsx");
    // A sample left from an earlier run would bring up the overwrite question, for which no answer
    // is queued.
    QFile::remove(target);
    {
        ScopedPrompt script;
        EXPECT_EQ(exportMeetingWorkbook(workshop, choices, gridCopyOf(process), target), ExportEnd::Written);
    }
    QString error;
    auto book = Workbook::Open(target, &error);
    ASSERT_TRUE(book) << error.toStdString();
    ASSERT_EQ(book->SheetCount(), 2);
    EXPECT_EQ(book->Worksheets(1)->Name(), QStringLiteral("Summary"));
    EXPECT_EQ(book->Worksheets(2)->Cells(1, 1).Value(), QVariant(QStringLiteral("A: =1+1")));
    // Organisation and date are set here, so the first item is on row 7 instead of row 4. The text
    // is stored without the apostrophe that the CSV needs.
    EXPECT_EQ(book->Worksheets(1)->Cells(7, 3).Value(), QVariant(QStringLiteral("=1+1")));
    // Every cell as the export made it, with its format.
    const auto made = meetingWorkbook(workshop, choices, gridCopyOf(process));
    for (int k = 1; k <= 2; ++k)
        tallix::workbook::testing::expectSameCells(*made->Worksheets(k), *book->Worksheets(k));

    // Excluding the keypads drops the whole Keypads sheet and leaves the Summary alone.
    choices.excludeKeypads = true;
    EXPECT_EQ(meetingWorkbook(workshop, choices, gridCopyOf(process))->SheetCount(), 1);
}

TEST_F(MeetingWorkbookTest, AReadOnlyTargetIsReportedAndKept)
{
    const QString target = folder + QStringLiteral("kept.xls");
    ASSERT_TRUE(writeWholeFile(target, QStringLiteral("old")));
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    ScopedPrompt script;
    // The workbook export words its failure differently from the CSV export, but also asks about
    // overwriting first.
    script.answerMsgBox(MsgResult::Yes, QStringLiteral("*already exists*"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("File is read only or you do not have permissions in this folder*"));
    EXPECT_EQ(exportMeetingWorkbook(workshop, choices, gridCopyOf(process), target), ExportEnd::Failed);
    EXPECT_EQ(readText(QStringLiteral("kept.xls")), QStringLiteral("old"));
}

}  // namespace
