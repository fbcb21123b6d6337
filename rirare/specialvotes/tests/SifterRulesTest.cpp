// The sifter's pointer, answers and outcome, its label places, and the revote's names.
#include "rirare/specialvotes/SifterRules.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

RirareProcess listOf(std::initializer_list<bool> selected)
{
    RirareProcess p;
    qint16 n = 0;
    for (bool s : selected) {
        RiskItem item;
        item.selectedForVoting = s;
        item.identifierIndex = n;
        item.identifierLetter = QString(QChar(u'A' + n));
        item.itemNumber = qint16(n + 1);
        item.text = QStringLiteral("item %1").arg(n + 1);
        p.items.append(item);
        ++n;
    }
    return p;
}

TEST(Sifter, PointerStepsOverItemsNotSelected)
{
    const RirareProcess p = listOf({true, false, true, false});
    // From before the first item: A, then C, then it stays on C.
    EXPECT_EQ(sifterStepForward(p, -1), 0);
    qsizetype moved = 0;
    EXPECT_EQ(sifterStepForward(p, 0, &moved), 2);
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(sifterStepForward(p, 2, &moved), 2);  // no selected item follows: falls back
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(sifterStepBack(p, 2), 0);
    EXPECT_EQ(sifterStepBack(p, 0), 0);
    EXPECT_EQ(sifterSettlePointer(p, 1), 2);
    EXPECT_EQ(sifterSettlePointer(listOf({true, false, false}), 1), 0);
    EXPECT_EQ(selectedItemCount(p), 2);
}

TEST(Sifter, AnswersDecideTheItem)
{
    struct Case
    {
        QList<qint16> votes;  // the last entry is the spare one
        bool keeps;
    } cases[] = {
        {{1, 1, 1, 2, 2, 2, 0}, true},  // a tie keeps it
        {{-1, -1, 0}, true},  // no answers keep it
        {{1, 1, 2, 2, 2, 0}, false},
        {{1, -2, 3, 10, 2, 0}, true},  // abstains and others count for neither
        {{2, 1}, false},  // the spare entry is not read
    };
    for (const Case &c : cases)
        EXPECT_EQ(sifterAnswers(c.votes).keeps(), c.keeps) << c.votes.size();

    RiskItem item;
    item.selectedForVoting = true;
    item.voteOnAssessment.fill(true);
    applySifterOutcome(item, false);
    EXPECT_FALSE(item.selectedForVoting);
    for (bool on : item.voteOnAssessment)
        EXPECT_FALSE(on);
    applySifterOutcome(item, true);
    EXPECT_TRUE(item.selectedForVoting);
    EXPECT_TRUE(item.voteOnAssessment[9]);
}

TEST(Sifter, OptionCaptionsAndLabelPlaces)
{
    EXPECT_EQ(sifterOptionCaption(0, 1, QStringLiteral("Keep")), QStringLiteral("A: Keep"));
    EXPECT_EQ(sifterOptionCaption(1, 0, QStringLiteral("No")), QStringLiteral("2: No"));
    const QRect picture(100, 200, 50, 40);
    const QSize label(30, 10);
    const QPoint keep(7, 7);
    struct Case
    {
        int position;
        int windowWidth;
        QPoint want;
    } cases[] = {
        {0, 1000, {70, 215}},
        {1, 1000, {150, 215}},
        {1, 170, {140, 215}},  // would pass the right edge: ends at it
        {2, 1000, {110, 200}},
        {3, 1000, {110, 230}},
        {4, 1000, {110, 215}},
        {9, 1000, keep},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sifterLabelPlace(c.position, label, picture, c.windowWidth, keep), c.want) << c.position;
    EXPECT_EQ(sifterLabelPlace(0, label, QRect(10, 0, 50, 40), 1000, keep).x(), 0);  // never left of 0
}

TEST(Revote, SettingsFileAndListEntries)
{
    RirareProcess p = listOf({true, true});
    p.resultsFolder = QStringLiteral("/talk/");
    p.processPath = QStringLiteral("/talk/meeting.mtx");
    p.items[1].itemNumber = 12;
    EXPECT_EQ(revoteSettingsPath(p, 1, 3), QStringLiteral("/talk/meeting.mtx12C3"));
    EXPECT_EQ(itemOfListEntry(p, QStringLiteral("B: item 2")), 1);
    EXPECT_EQ(itemOfListEntry(p, QStringLiteral("Q: nobody")), -1);
    EXPECT_EQ(itemOfListEntry(p, QString()), -1);
    p.showItemIdentifier = true;
    EXPECT_EQ(sifterItemLabel(p, 1), QStringLiteral("B: item 2"));
}

}  // namespace
}  // namespace tallix::rirare
