/*
 * Checks the export of an item list as text and as a process file. SetUp builds four items that
 * differ in notes, owners, selection and box text, and each test sets the choices it needs. The
 * text tests compare whole strings, so line ends and blank lines count; the last test reads the
 * written file back with loadProcessFile.
 */
#include "rirare/dataio/ListExport.h"
#include "rirare/results/tests/ResultsFixtures.h"
#include "rirare/store/MtxCodec.h"

#include <QFile>

using namespace tallix;
using namespace tallix::rirare;

namespace {

class ListExport : public rirare::testing::WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        addItems({1, 2, 3, 4});
        for (RiskItem &item : process.items)
            item.identifierLetter = QString(QChar(u'A' + item.identifierIndex));
        process.items[0].notes = QStringLiteral("First line\r\nsecond line");
        process.items[0].owners = {QStringLiteral("Ann"), QStringLiteral("Bob")};
        // Leaves the second item out of the Selected choice, which therefore gives positions 0, 2
        // and 3.
        process.items[1].selectedForVoting = false;
        process.items[1].box3Text = QStringLiteral("Act now");
        process.box3Caption = QStringLiteral("Actions");
        process.useBox3 = 1;
        // The listing shows the replacement, \"Risk 1\" for \"Item 1\", while the item's own text
        // stays as it is.
        process.lookUps = {{QStringLiteral("Item"), QStringLiteral("Risk")}};
    }
    ListExportChoices choices;
};

TEST_F(ListExport, ListingGivesEachItemWithItsFields)
{
    choices.items = ListExportChoices::Items::Top;
    choices.top = 2;
    choices.sublist = false;
    choices.boxes[0] = true;
    // Missing notes and owners are written as None, but an empty box keeps its caption with
    // nothing behind it.
    EXPECT_EQ(listExportText(process, choices),
        QStringLiteral("A: Risk 1\r\nNotes: First line\r\nsecond line\r\nOwner: Ann\r\nOwner: Bob\r\nActions: \r\n\r\n"
                       "B: Risk 2\r\nNotes: None\r\nOwner: None\r\nActions: Act now\r\n\r\n"));
}

TEST_F(ListExport, ItemsChosenByListPositionOrSelection)
{
    // Expected values are positions from 0. A top count beyond the list, 9 of 4 items, gives the
    // whole list, and Full and Selected ignore the count.
    struct Case
    {
        ListExportChoices::Items items;
        int top;
        QList<qsizetype> expected;
    } cases[] = {
        {ListExportChoices::Items::Full, 1, {0, 1, 2, 3}},
        {ListExportChoices::Items::Selected, 1, {0, 2, 3}},
        {ListExportChoices::Items::Top, 3, {0, 1, 2}},
        {ListExportChoices::Items::Top, 9, {0, 1, 2, 3}},
    };
    for (const Case &c : cases) {
        choices.items = c.items;
        choices.top = c.top;
        EXPECT_EQ(listExportItems(process, choices), c.expected) << int(c.items) << " " << c.top;
    }
}

// One field per item, each on one line: a line break inside a text becomes a blank.
TEST_F(ListExport, ListFormWritesOneLinePerItem)
{
    choices.listForm = true;
    choices.items = ListExportChoices::Items::Top;
    choices.top = 2;
    // The second item has no notes but keeps its empty line, so line numbers still match items;
    // one more line break closes the text.
    EXPECT_EQ(listExportText(process, choices), QStringLiteral("First line second line\r\n\r\n\r\n"));
    choices.notes = false;
    choices.boxes[0] = true;
    EXPECT_EQ(listExportText(process, choices), QStringLiteral("\r\n\r\nAct now\r\n\r\n"));
    EXPECT_EQ(listFormFieldCount(choices), 1);
    choices.notes = true;
    EXPECT_EQ(listFormFieldCount(choices), 2);
}

// The current list goes into the file; the process in memory stays as it was.
TEST_F(ListExport, ProcessFileGetsTheCurrentListAndTheOpenProcessStays)
{
    const RirareProcess before = process;
    const QString target = folder + QStringLiteral("copy.mtx");
    // An existing target is replaced as a whole, without a prompt being answered here.
    ASSERT_TRUE(writeWholeFile(target, QStringLiteral("an older process")));
    ASSERT_TRUE(exportListToProcess(process, target, {}));
    EXPECT_EQ(process, before);
    RirareProcess read;
    ASSERT_EQ(loadProcessFile(read, target, {}), LoadResult::Loaded);
    ASSERT_EQ(read.items.size(), 4);
    EXPECT_EQ(read.items[0].text, QStringLiteral("Item 1"));
    EXPECT_EQ(read.items[1].box3Text, QStringLiteral("Act now"));

    QFile::setPermissions(target, QFileDevice::ReadOwner);
    // Changed after the first export, so that a write to the read-only file would show up when it
    // is loaded again.
    process.items[0].text = QStringLiteral("Changed");
    EXPECT_FALSE(exportListToProcess(process, target, {}));
    RirareProcess kept;
    ASSERT_EQ(loadProcessFile(kept, target, {}), LoadResult::Loaded);
    EXPECT_EQ(kept.items[0].text, QStringLiteral("Item 1"));
}

}  // namespace
