/*
 * Checks the choices made around the next vote: cutting the item list, reading a typed weighting,
 * setting up the multiplot and counting colour ranges. A list cut starts from the assessment
 * shown, finds the one after it in voting order and keeps the items on one side of a given item.
 * Assessments are numbered from 1 but stored from 0, so expected values mix both.
 */
#include "rirare/filter/NextVoteChoices.h"
#include "rirare/filter/tests/FilterFixture.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::filterProcess;

// Voting positions as a list of assessment numbers in voting order.
void setVotingOrder(RirareProcess &p, const std::array<int, 9> &order)
{
    // A 7 at position 2 sets assessments[6].votingPosition to 2; the order must name each of 1 to
    // 9 once, or some assessment keeps its old position.
    for (int position = 0; position < 9; ++position)
        p.assessments[size_t(order[size_t(position)] - 1)].votingPosition = qint16(position);
}

TEST(ListCut, TheTargetIsTheNextAssessmentInVotingOrder)
{
    struct Case
    {
        std::array<int, 9> order;
        int shown;
        int target;
    };
    const std::array<int, 9> defaults{1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The shown number counts from 1 and the target from 0, so 3 giving 3 means assessment 4 is
    // cut. In the reversed order 3 is followed by 2, hence index 1. The multiplot, 10, maps to
    // itself.
    const Case cases[] = {
        {defaults, 1, 1},
        {defaults, 3, 3},
        {defaults, 7, 7},
        {defaults, 8, -1},  // the ninth assessment is never cut
        {defaults, 9, -1},
        {defaults, 10, 10},
        {defaults, 0, -1},
        // Assessment 7 follows assessment 2: its flags are the ones cut.
        {{1, 2, 7, 3, 4, 5, 6, 8, 9}, 2, 6},
        {{9, 8, 7, 6, 5, 4, 3, 2, 1}, 3, 1},
    };
    for (const Case &c : cases) {
        RirareProcess p = filterProcess();
        setVotingOrder(p, c.order);
        EXPECT_EQ(listCutTarget(p, c.shown), c.target) << "shown " << c.shown;
    }
}

// Which items end selected, as letters.
QString kept(const RirareProcess &p, int element)
{
    QString s;
    for (const RiskItem &item : p.items) {
        // Selection and vote flag must agree on every item; a negative element leaves the flags
        // out of the check.
        EXPECT_EQ(item.selectedForVoting, element < 0 || item.voteOnAssessment[size_t(element)]) << item.identifierLetter.toStdString();
        if (item.selectedForVoting)
            s += item.identifierLetter;
    }
    return s;
}

TEST(ListCut, KeepsOneSideOfTheItemIncluded)
{
    struct Case
    {
        QString id;
        bool left;
        QString kept;
    };
    const Case cases[] = {
        {QStringLiteral("C"), true, QStringLiteral("ABC")},
        {QStringLiteral("C"), false, QStringLiteral("CDEF")},
        {QStringLiteral("F"), false, QStringLiteral("F")},
        {QStringLiteral("F"), true, QStringLiteral("ABCDEF")},
    };
    for (const Case &c : cases) {
        RirareProcess p = filterProcess();
        // A starts off and E on, so keeping A to C has to switch A on and clear both of E's flags.
        p.items[0].selectedForVoting = false;
        p.items[4].selectedForVoting = true;
        p.items[4].voteOnAssessment[1] = true;
        ASSERT_TRUE(applyListCut(p, 1, c.id, c.left));
        EXPECT_EQ(kept(p, 1), c.kept) << c.id.toStdString() << c.left;
    }
}

TEST(ListCut, MultiplotCutsTheSelectionAloneAndNoTargetChangesNothing)
{
    RirareProcess p = filterProcess();
    // With all ten flags set, a cut that cleared one would show. The multiplot's target, 10, is no
    // index into this array, which ends at 9.
    for (RiskItem &item : p.items)
        item.voteOnAssessment.fill(true);
    ASSERT_TRUE(applyListCut(p, 10, QStringLiteral("B"), false));
    EXPECT_FALSE(p.items[0].selectedForVoting);
    EXPECT_TRUE(p.items[1].selectedForVoting);
    for (const RiskItem &item : p.items)
        EXPECT_EQ(item.voteOnAssessment, (std::array<bool, 10>{true, true, true, true, true, true, true, true, true, true}));

    const RirareProcess before = p;
    EXPECT_FALSE(applyListCut(p, 8, QStringLiteral("B"), true));
    EXPECT_FALSE(applyListCut(p, 1, QStringLiteral("Q"), true));  // no such item: nobody is deselected
    EXPECT_EQ(p, before);
    EXPECT_EQ(identifierOfEntry(QStringLiteral("B2: Item 28 *")), QStringLiteral("B2"));
}

TEST(Weightings, TypedTextGivesAWholeWeightingAbove0)
{
    // The number at the start of the text counts, and halves go to the even neighbour: 2.5 gives
    // 2, 3.5 gives 4. The text .5 is accepted as above 0 and then rounds to 0, while a typed 0
    // gives nothing.
    const std::pair<QString, std::optional<int>> cases[] = {
        {QString(), std::nullopt},
        {QStringLiteral("0"), std::nullopt},
        {QStringLiteral("-3"), std::nullopt},
        {QStringLiteral("x"), std::nullopt},
        {QStringLiteral(".5"), 0},
        {QStringLiteral("2"), 2},
        {QStringLiteral("2.5"), 2},
        {QStringLiteral("3.5"), 4},
        {QStringLiteral("7x"), 7},
        {QStringLiteral("99"), 99},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(weightingFromText(text), expected) << text.toStdString();
}

TEST(Multiplot, CaptionsLabelsAndTheMemberCheck)
{
    RirareProcess p = filterProcess();
    // A single & in a Qt caption marks a shortcut key, so it is doubled to show as itself.
    p.assessmentNames[1] = QStringLiteral("Cost & Time");
    EXPECT_EQ(multiplotCaption(p, 1), QStringLiteral("2: Cost && Time"));
    p.assessmentNames[2] = QString(60, QLatin1Char('x'));
    EXPECT_EQ(multiplotCaption(p, 2), QStringLiteral("3: ") + QString(49, QLatin1Char('x')) + QStringLiteral("..."));
    // Without a label of its own the assessment gets the first 20 characters of its name; a stored
    // label takes precedence.
    p.assessmentNames[3] = QStringLiteral("A rather long assessment name");
    EXPECT_EQ(multiplotLabel(p, 3), QStringLiteral("A rather long assess"));
    p.multiplotSettings.labels[3] = QStringLiteral("Long");
    EXPECT_EQ(multiplotLabel(p, 3), QStringLiteral("Long"));

    MultiplotChoice choice;
    choice.name = QStringLiteral("Total");
    choice.on = true;
    choice.labels[0] = QStringLiteral("L");
    choice.kind = 3;
    // With no member chosen the call reports false, yet the name, the switch and the labels are
    // stored; the kind stays 0 until a member is ticked.
    EXPECT_FALSE(storeMultiplot(p, choice));
    EXPECT_EQ(p.assessmentNames[9], QStringLiteral("Total"));
    EXPECT_TRUE(p.multiplotSettings.enabled);
    EXPECT_EQ(p.multiplotSettings.labels[0], QStringLiteral("L"));
    EXPECT_EQ(p.multiplotSettings.kind, 0);
    choice.members[4] = true;
    EXPECT_TRUE(storeMultiplot(p, choice));
    EXPECT_EQ(p.multiplotSettings.kind, 3);
    EXPECT_TRUE(p.multiplotSettings.included[4]);
}

TEST(AverageFilter, RangeCountFollowsTheAssessmentsSetting)
{
    RirareProcess p = filterProcess();
    // Settings are looked up by number less 1, so 3 reads the 2 at index 2; 0, 10 and 11 have no
    // setting here and get three ranges.
    p.colourBanding = {1, 0, 2, 0, 0, 0, 0, 0, 1};
    const std::pair<int, int> cases[] = {{1, 4}, {2, 3}, {3, 4}, {9, 4}, {10, 3}, {0, 3}, {11, 3}};
    for (const auto &[a, count] : cases)
        EXPECT_EQ(colourRangeCount(p, a), count) << a;
}

}  // namespace
}  // namespace tallix::rirare
