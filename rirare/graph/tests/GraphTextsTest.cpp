#include "rirare/graph/GraphTexts.h"

#include "rirare/results/tests/ResultsFixtures.h"

namespace tallix::rirare {
namespace {

TEST(GraphTexts, CategoryLine)
{
    RirareProcess process;
    process.categoryFilterActive = true;
    // Builds one category; members matter only for the unallocated one, where an empty list means
    // that hiding it hides nothing.
    const auto category = [](const char *name, bool shown, QList<qint16> members = {}) {
        Category c;
        c.name = QString::fromLatin1(name);
        c.shown = shown;
        c.members = members;
        return c;
    };
    struct Case { QList<Category> categories; QString line; };
    // ALL appears when no shown category is missing. A hidden unallocated category without members
    // does not count as missing, but with item 3 in it the shown names are listed instead.
    const Case cases[] = {
        {{category("unallocated", true), category("Money", true)}, "Category: ALL"},
        {{category("unallocated", false), category("Money", true), category("People", true)}, "Category: ALL"},
        {{category("unallocated", false, {3}), category("Money", true), category("People", true)},
            "Category: Money, People"},
        {{category("unallocated", false), category("Money", true), category("People", false),
             category("Time", true), category("Law", false)},
            "Category: Money, Time"},
    };
    for (const Case &c : cases) {
        process.categories = c.categories;
        EXPECT_EQ(categoryLine(process), c.line);
    }
    process.categoryFilterActive = false;
    EXPECT_EQ(categoryLine(process), QString());
}

TEST(GraphTexts, ShadowsAndShortNames)
{
    EXPECT_EQ(shadowColour(0x000000), 0xFFFFFF);
    // Both results are the 24-bit complement of the colour: 0xFFFFFF - 0x0000FF = 0xFFFF00.
    EXPECT_EQ(shadowColour(0x0000FF), 0xFFFF00);

    RirareProcess process;
    RiskItem item;
    item.text = QStringLiteral("Supplier fails to deliver on time");
    process.items.append(item);
    // The list holds its own copy, so changing item here leaves the first entry as it was.
    item.text = QStringLiteral("Late\r\ndelivery");
    item.box6Text = QStringLiteral("  A short name that is much longer than sixteen ");
    process.items.append(item);
    // The first item has no box text, so its own text is used, cut to 16 characters. A box text is
    // trimmed but kept at full length, and a carriage return and line feed become one blank each.
    EXPECT_EQ(GetShortText(process, 5, 0), QStringLiteral("Supplier fails t"));
    EXPECT_EQ(GetShortText(process, 0, 1), QStringLiteral("Late  delivery"));
    EXPECT_EQ(GetShortText(process, 5, 1), QStringLiteral("A short name that is much longer than sixteen"));
    EXPECT_EQ(GetShortText(process, 9, 1), QStringLiteral("Late  delivery")) << "no such box: the text, cut";
}

// Every character 100 twips wide.
double fixedWidth(const QString &text)
{
    return 100.0 * text.size();
}

TEST(GraphTexts, TitleColumnsCutAtBlanksOrAtTheLimit)
{
    EXPECT_EQ(cutTitleLines(QStringLiteral("Likelihood"), fixedWidth, 8000), QStringList({"Likelihood"}));
    // Six characters fit in 600. "aaa bbb" needs 700, so the cut falls after the blank, which
    // stays at the end of its line.
    EXPECT_EQ(cutTitleLines(QStringLiteral("aaa bbb ccc"), fixedWidth, 600), QStringList({"aaa ", "bbb ", "ccc"}));
    // A run without a blank wider than the limit is cut where it stops fitting.
    const QStringList cut = cutTitleLines(QString(25, QLatin1Char('x')), fixedWidth, 1000);
    EXPECT_EQ(cut, QStringList({QString(10, 'x'), QString(10, 'x'), QString(5, 'x')}));
}

TEST(GraphTexts, ALineShrinksToOnePointThenIsCut)
{
    const auto width = [](const QString &text, int size) { return 10.0 * size * text.size(); };
    QString text = QStringLiteral("Category: Money");
    // The text has 15 characters, so its width is 150 times the size, and 10 is the largest size
    // that fits 1500.
    EXPECT_EQ(shrinkToFit(text, 24, 1500, width), 10);
    EXPECT_EQ(text, QStringLiteral("Category: Money"));
    EXPECT_EQ(shrinkToFit(text, 24, 100, width), 1);
    // At size 1 the text is still 150 wide, so it is shortened in place to 7 characters and three
    // dots, exactly 100.
    EXPECT_EQ(text, QStringLiteral("Categor..."));
    QString nothing = QStringLiteral("ab");
    EXPECT_EQ(shrinkToFit(nothing, 8, 10, width), 1);
    // The dots stay even when they do not fit: they are 30 wide against a limit of 10.
    EXPECT_EQ(nothing, QStringLiteral("..."));
}

TEST(GraphTexts, RevoteMenus)
{
    RirareProcess process;
    process.assessmentNames[2] = QStringLiteral("Likelihood");
    process.assessmentNames[3] = QStringLiteral("Speed");
    process.assessments[2].active = true;
    process.assessments[3].active = true;
    process.assessments[4].active = true;
    // Screens and assessments share the index, while the caption shows the index plus one: screen
    // 3 belongs to A4.
    process.screens[3].voteKind = VoteKind::Sifter;
    process.screens[4].voteKind = VoteKind::Balance;
    process.screens[5].voteKind = VoteKind::Balance;
    const QList<MenuEntry> revote = revoteMenuEntries(process);
    const QList<MenuEntry> voteNew = voteNewFromMenuEntries(process);
    EXPECT_EQ(revote[2].caption, QStringLiteral("A3: Likelihood"));
    EXPECT_TRUE(revote[2].enabled);
    EXPECT_EQ(revote[3].caption, QStringLiteral("A4: Speed - Sifter"));
    EXPECT_TRUE(revote[3].enabled);
    // The empty name leaves two blanks before the dash. A balance assessment cannot be voted again
    // but can be the source of a new vote, and that second menu leaves the vote kind out of its
    // captions.
    EXPECT_EQ(revote[4].caption, QStringLiteral("A5:  - Balance"));
    EXPECT_FALSE(revote[4].enabled);
    EXPECT_TRUE(voteNew[4].enabled) << "a balance assessment in use";
    EXPECT_EQ(voteNew[3].caption, QStringLiteral("A4: Speed"));
    EXPECT_FALSE(revote[5].enabled);
    EXPECT_FALSE(voteNew[5].enabled) << "not in use";
}

TEST(GraphTexts, NewItemsAreMarkedByTheirNumbers)
{
    RirareProcess process;
    for (qint16 n : {4, 9, 2, 7}) {
        RiskItem item;
        item.itemNumber = n;
        item.text = QStringLiteral("Item %1").arg(n);
        item.savedAverage[0] = n;
        process.items.append(item);
    }
    const QList<RiskItem> before = process.items;
    // Items 9 and 7 were inserted on the graph; the list has been reordered since.
    setNewRiskList(process, {9, 7});
    EXPECT_TRUE(process.newItemsMode);
    for (qsizetype i = 0; i < process.items.size(); ++i) {
        // Comparing whole items shows that the mark is the only change and that the order stays.
        // Numbers 9 and 7 stand at positions 1 and 3, so treating them as positions would fail.
        RiskItem expected = before[i];
        expected.isNew = expected.itemNumber == 9 || expected.itemNumber == 7;
        EXPECT_EQ(process.items[i], expected) << i;
    }
}

// Supplies the workshop, its process and the helper that adds items to the reordering test.
class ReorderTest : public testing::WorkshopFixture
{
};

TEST_F(ReorderTest, ClosingAfterARunSortsByTheChosenOrder)
{
    addItems({3, 1, 2});
    testing::RecordingWorkshopHost seen;
    workshop.host = &seen;
    // A reference, not a copy, so it follows the host's counter through both calls.
    const int &refreshed = seen.refreshes;
    process.reorderAfterAverages = false;
    doReorder(workshop);
    EXPECT_EQ(process.items[0].itemNumber, 1);
    EXPECT_EQ(process.items[2].itemNumber, 3);
    EXPECT_EQ(refreshed, 1);

    process.reorderAfterAverages = true;
    // The count stays at 1 because an unknown direction ends without refreshing the host.
    process.reorderDirection = 3;
    doReorder(workshop);
    EXPECT_EQ(refreshed, 1) << "an unknown direction changes nothing";
}

}  // namespace
}  // namespace tallix::rirare
