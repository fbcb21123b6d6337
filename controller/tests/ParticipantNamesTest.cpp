/*
 * Checks how the participant table is read from a names file or a workbook, and how the table and
 * the active keypads are written out. The parsing cases turn a table into one line of text, so
 * that a case can hold its whole expected result. The loading tests share a temporary folder, a
 * table that load fills in place and a ParticipantNames object that remembers its source between
 * calls. The active keypads are tested through the controller core instead.
 */
#include "controller/ParticipantNames.h"
#include "common/Files.h"
#include "controller/ControllerCore.h"
#include "controller/tests/ControllerFixture.h"
#include "platform/workbook/CellRange.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"

#include <QFile>

namespace tallix::controller::testing {
namespace {

// Ann on keypad 5 with weighting 1 becomes "5:Ann:1", and a blank record becomes "0::0".
QString tableText(const QVector<ParticipantName> &table)
{
    QStringList parts;
    for (const ParticipantName &p : table)
        parts << QStringLiteral("%1:%2:%3").arg(p.keypad).arg(p.name).arg(p.weighting);
    return parts.join(QLatin1Char('|'));
}

struct NamesFileCase
{
    const char *name;
    const char *text;
    const char *table;  // keypad:name:weighting joined with "|"
    // one "keypad - name" line for each name that was turned away
    const char *duplicates;
};

// gtest finds this function by the parameter's type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const NamesFileCase &c, std::ostream *os)
{
    *os << c.name;
}

class NamesFileTest : public ::testing::TestWithParam<NamesFileCase>
{
};

TEST_P(NamesFileTest, ReadsParticipantsInFileOrder)
{
    QString duplicates;
    const QVector<ParticipantName> table
        = ParticipantNames::parseNamesFile(QString::fromUtf8(GetParam().text), duplicates);
    EXPECT_EQ(tableText(table), QString::fromUtf8(GetParam().table));
    EXPECT_EQ(duplicates, QString::fromUtf8(GetParam().duplicates));
}

// A line without a keypad takes the previous keypad plus 1, so after Ann,5 come Bob on 6 and Cid
// on 7; on the first line that gives 1. Empty lines are skipped. If a keypad comes twice, the
// first name stays and the second is reported, but "4,4" followed by "Bob,4" keeps both. 9e12
// stops at 2147483647, and Bob after it stays on that number instead of overflowing, which makes
// him a duplicate.
const NamesFileCase kNamesFileCases[] = {
    {"MissingKeypadsFollowThePreviousOne", "Ann,5\r\nBob,\r\nCid\r\n", "5:Ann:1|6:Bob:1|7:Cid:1", ""},
    {"FirstWithoutKeypadIsOne", "Ann\r\n\r\nBob,3\r\n", "1:Ann:1|3:Bob:1", ""},
    {"QuotesAndBlanksLeaveTheName", "\" Ann \" ,2,extra\n", "2:Ann:1", ""},
    {"AnEmptyNameBecomesTheKeypad", " ,4\r\n", "4:4:1", ""},
    {"ASecondNameForAKeypadIsReported", "Ann,4\r\nBob,4\r\nCid,5\r\n", "4:Ann:1|5:Cid:1", "4 - Bob\r\n"},
    {"ANumberNameMayShareItsKeypad", "4,4\r\nBob,4\r\n", "4:4:1|4:Bob:1", ""},
    {"AnEmptyFileIsTheBlankTable", "\r\n", "0::0", ""},
    {"KeypadsBeyondTheWholeNumberRangeStopAtItsEnd", "Ann,9e12\r\nBob\r\nCid,-9e12\r\n",
        "2147483647:Ann:1|-2147483648:Cid:1", "2147483647 - Bob\r\n"},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, NamesFileTest, ::testing::ValuesIn(kNamesFileCases),
    [](const auto &info) { return std::string(info.param.name); });

class ParticipantNamesTest : public ::testing::Test
{
protected:
    QString folder() const { return dir.path(); }
    QString workbookPath() const { return dir.filePath(ParticipantNames::kWorkbookName); }
    void writeNames(const QString &text)
    {
        ASSERT_TRUE(writeWholeFile(dir.filePath(ParticipantNames::kNamesFileName), text).ok);
    }
    // Needs at least one row, and rows of equal length, because the width is taken from the first.
    // That row holds the headings.
    void writeWorkbook(const QList<QVariantList> &rows)
    {
        auto book = workbook::Workbook::Add();
        book->Worksheets(1)
            ->Range(QStringLiteral("A1"))
            .Resize(int(rows.size()), int(rows[0].size()))
            .setValues(rows);
        ASSERT_TRUE(book->SaveAs(workbookPath())) << book->LastError().toStdString();
    }

    QTemporaryDir dir;
    ParticipantNames names;
    // One default record, not an empty vector: in this state exportList finds nothing to write.
    QVector<ParticipantName> table{ParticipantName{}};
};

TEST_F(ParticipantNamesTest, AOneLineNamesFileIsANamesFile)
{
    writeNames(QStringLiteral("Ann,3\r\n"));
    EXPECT_TRUE(names.load(table, folder(), QString()).duplicates.isEmpty());
    EXPECT_EQ(tableText(table), QStringLiteral("3:Ann:1"));
    EXPECT_TRUE(ParticipantNames::hasNames(table));
    // It is exported like any list.
    QString path;
    EXPECT_TRUE(ParticipantNames::exportList(table, folder(), path));
    EXPECT_EQ(path, workbookPath());
    EXPECT_TRUE(QFile::exists(workbookPath()));
}

TEST_F(ParticipantNamesTest, AnUnchangedSourceIsNotReadAgain)
{
    writeNames(QStringLiteral("Ann,3\r\nBob,4\r\n"));
    names.load(table, folder(), QString());
    // The changed name serves as a marker: a second read of the file would put Ann back.
    table[0].name = QStringLiteral("kept");
    names.load(table, folder(), QString());
    EXPECT_EQ(table[0].name, QStringLiteral("kept"));
}

TEST_F(ParticipantNamesTest, TheWorkbookTakesItsColumnsByHeadingAndEndsWithABlankRecord)
{
    // Headings match in either case and Dept is ignored. The rows keep their order, 12, 7, 9, and
    // without a weighting column each participant gets 1.
    writeWorkbook({{QStringLiteral("Keypad"), QStringLiteral("name"), QStringLiteral("Dept")},
        {12.0, QStringLiteral("Ann"), QStringLiteral("x")},
        {7.0, QStringLiteral("Bob"), QStringLiteral("y")},
        {9.0, QStringLiteral("Cid"), QStringLiteral("z")}});
    // With both sources in the folder the workbook wins, so neither of these names may turn up.
    writeNames(QStringLiteral("Other,1\r\nOne,2\r\n"));
    EXPECT_TRUE(names.load(table, folder(), QString()).error.isEmpty());
    EXPECT_EQ(tableText(table), QStringLiteral("12:Ann:1|7:Bob:1|9:Cid:1|0::0"));
}

TEST_F(ParticipantNamesTest, WithoutAKeypadColumnKeypadsFollowTheRows)
{
    writeWorkbook({{QStringLiteral("Name"), QStringLiteral("Weighting")},
        {QStringLiteral("Ann"), 2.0},
        {QStringLiteral("Bob"), 3.0}});
    names.load(table, folder(), QString());
    // The keypads 1 and 2 come from the row positions below the headings, the weightings 2 and 3
    // from their column.
    EXPECT_EQ(tableText(table), QStringLiteral("1:Ann:2|2:Bob:3|0::0"));
}

TEST_F(ParticipantNamesTest, AWorkbookOfHeadingsOnlyFallsBackToTheNamesFile)
{
    writeWorkbook({{QStringLiteral("Keypad"), QStringLiteral("Name")}});
    writeNames(QStringLiteral("Ann,3\r\nBob,5\r\n"));
    names.load(table, folder(), QString());
    // There is no closing blank record here, unlike after a workbook load.
    EXPECT_EQ(tableText(table), QStringLiteral("3:Ann:1|5:Bob:1"));
}

TEST_F(ParticipantNamesTest, AnExportedListReadsBack)
{
    // The fields are name, keypad, weighting, while tableText puts the keypad first.
    table = {{QStringLiteral("Ann"), 3, 1}, {QStringLiteral("Bob"), 8, 2}};
    QString path;
    ASSERT_TRUE(ParticipantNames::exportList(table, folder(), path));
    QVector<ParticipantName> back{ParticipantName{}};
    // A fresh reader has no remembered source, so it has to read the exported file. The blank
    // record at the end comes from that load, not from the exported table.
    ParticipantNames reader;
    reader.load(back, folder(), QString());
    EXPECT_EQ(tableText(back), QStringLiteral("3:Ann:1|8:Bob:2|0::0"));
}

TEST_F(ParticipantNamesTest, NothingToExportWritesNothing)
{
    QString path;
    // Having nothing to write counts as success, so only the missing file tells the two outcomes
    // apart.
    EXPECT_TRUE(ParticipantNames::exportList(table, folder(), path));
    EXPECT_FALSE(QFile::exists(workbookPath()));
}

TEST_F(ParticipantNamesTest, ABrokenWorkbookLeavesTheEmptyTableAndSaysWhy)
{
    ASSERT_TRUE(writeWholeFile(workbookPath(), QStringLiteral("not a workbook")).ok);
    const ParticipantNames::Load load = names.load(table, folder(), QString());
    EXPECT_FALSE(load.error.isEmpty());
    EXPECT_FALSE(ParticipantNames::hasNames(table));
}

TEST_F(ControllerFixture, ActiveKeypadsAreWrittenWithoutEndCommasAndReadBackWithThem)
{
    // Both spellings must give the same file, "1,2,5". In memory the list has a comma at each end,
    // so reading puts them back.
    for (const QString &list : {QStringLiteral(",1,2,5,"), QStringLiteral("1,2,5")}) {
        ASSERT_TRUE(ParticipantNames::writeActiveKeypads(core.state().installFolder, list));
        EXPECT_EQ(readWholeBytes(core.state().installFolder + QStringLiteral("ActiveKeypads.dat")),
            QByteArray("1,2,5"));
        core.readActiveKeypads();
        EXPECT_EQ(core.state().vote.keypadsActive, QStringLiteral(",1,2,5,"));
    }
    // An empty list must come back empty, not as bare commas.
    ASSERT_TRUE(ParticipantNames::writeActiveKeypads(core.state().installFolder, QString()));
    core.readActiveKeypads();
    EXPECT_EQ(core.state().vote.keypadsActive, QString());
}

}  // namespace
}  // namespace tallix::controller::testing
