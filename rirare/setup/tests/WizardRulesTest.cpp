/*
 * Checks the wizard's rules without a window: whether the drafted assessments are complete, how
 * typed lines become risk items, which names are given to processes and pictures, and how a
 * balance cell's text is read. The readiness tests start from nine unused drafts and alter a few,
 * so a refusal can be traced to the last thing changed. The list tests fill a RirareProcess in
 * memory, while the naming test needs real files in a temporary folder.
 */
#include "rirare/setup/WizardRules.h"

#include "common/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace tallix;
using namespace tallix::rirare;

namespace {

// Gives a draft that passes as it stands if its name is not a default one: ten points, empty but
// for the first and the fifth.
AssessmentDraft scalar(const QString &name, bool used = true)
{
    AssessmentDraft d;
    d.used = used;
    d.name = name;
    d.points = QStringList(10);
    d.points[0] = QStringLiteral("low");
    d.points[4] = QStringLiteral("high");
    return d;
}

// All nine carry default names, "1th assessment" to "9th assessment", which does no harm while
// they are unused.
std::array<AssessmentDraft, 9> unused()
{
    std::array<AssessmentDraft, 9> drafts;
    for (int k = 0; k < 9; ++k)
        drafts[size_t(k)] = scalar(QStringLiteral("%1th assessment").arg(k + 1), false);
    return drafts;
}

}  // namespace

TEST(WizardReadiness, DefaultNamesAndMissingScalesOrPicturesKeepTheFinishRed)
{
    auto drafts = unused();
    EXPECT_FALSE(checkReadiness(drafts).ready) << "no used assessment";

    drafts[0] = scalar(QStringLiteral("Likelihood"));
    // One used draft with a default name holds back the whole set, although the first draft is
    // complete; the new name alone clears it.
    drafts[2] = scalar(QStringLiteral("3rd assessment"));
    EXPECT_FALSE(checkReadiness(drafts).ready);
    drafts[2].name = QStringLiteral("Impact");
    const Readiness ok = checkReadiness(drafts);
    EXPECT_TRUE(ok.ready);
    // Used drafts are counted wherever they stand, here at 0 and 2 with a gap between.
    EXPECT_EQ(ok.usedCount, 2);
    EXPECT_EQ(ok.averagePairing, 0);

    drafts[2].points = QStringList(10);
    drafts[2].points[0] = QStringLiteral("only the first");
    EXPECT_FALSE(checkReadiness(drafts).ready) << "a scale needs a point after the first";

    // A fresh draft, because the step above left this one without a usable scale.
    drafts[2] = scalar(QStringLiteral("Balance"));
    drafts[2].voteKind = VoteKind::Balance;
    EXPECT_FALSE(checkReadiness(drafts).ready) << "a balance needs its picture";
    // Only a name is given and no such file is made here, so readiness depends on the path being
    // filled in.
    drafts[2].imagePath = QStringLiteral("scales.png");
    EXPECT_TRUE(checkReadiness(drafts).ready);
}

TEST(WizardReadiness, DefaultNameTestLooksAtCharactersFiveToFourteen)
{
    EXPECT_TRUE(isDefaultAssessmentName(QStringLiteral("9th assessment")));
    EXPECT_TRUE(isDefaultAssessmentName(QStringLiteral("The assessment of risk")));
    // "Risk " is one character longer than "9th ", so characters five to fourteen read "
    // assessmen" and do not match. The next name fails on its capital A.
    EXPECT_FALSE(isDefaultAssessmentName(QStringLiteral("Risk assessment matrix")));
    EXPECT_FALSE(isDefaultAssessmentName(QStringLiteral("1st Assessment")));
}

TEST(WizardReadiness, PairingFollowsTheUsedCount)
{
    // Indexed by the number of used assessments: five or six give pairing 1, seven gives 2, eight
    // or nine give 3.
    const int expected[] = {0, 0, 0, 0, 0, 1, 1, 2, 3, 3};
    for (int used = 0; used <= 9; ++used) {
        EXPECT_EQ(wizardAveragePairing(used), expected[used]) << used;
        auto drafts = unused();
        for (int k = 0; k < used; ++k)
            drafts[size_t(k)] = scalar(QStringLiteral("Criterion %1").arg(k));
        EXPECT_EQ(checkReadiness(drafts).averagePairing, expected[used]) << used;
    }
    // The restart rule differs at two counts: 4 gives 1 instead of 0, and 6 gives 2 instead of 1.
    const int restart[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3};
    for (int k = 0; k <= 9; ++k)
        EXPECT_EQ(restartAveragePairing(k), restart[k]) << k;
}

TEST(WizardItems, LinesBecomeItemsInUnallocated)
{
    struct Case
    {
        const char *text;
        QStringList items;
    };
    // CR LF, LF and a lone CR all end a line, and blank lines make no item. Empty text is accepted
    // too and leaves just the "unallocated" category.
    const Case cases[] = {
        {"Staff turnover\r\n\r\nBudget\r\n", {QStringLiteral("Staff turnover"), QStringLiteral("Budget")}},
        {"One\nTwo\nThree", {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}},
        {"A\rB", {QStringLiteral("A"), QStringLiteral("B")}},
        {"", {}},
    };
    for (const Case &c : cases) {
        RirareProcess p;
        // An old item and a set runByCategory show that the new list replaces what was there and
        // does not add to it.
        p.items.append(RiskItem{});
        p.runByCategory = 1;
        const RiskListResult r = createRiskList(p, QStringLiteral("Risks"), QString::fromUtf8(c.text));
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(p.items.size(), c.items.size()) << c.text;
        ASSERT_EQ(p.categories.size(), 1);
        EXPECT_EQ(p.categories[0].name, QStringLiteral("unallocated"));
        EXPECT_TRUE(p.categories[0].shown && p.categories[0].selected);
        EXPECT_EQ(p.listTitle, QStringLiteral("Risks"));
        EXPECT_EQ(p.runByCategory, 0);
        // An item's place in the list is also its identifier index, its number and its entry in
        // "unallocated", so all four must agree.
        for (qsizetype k = 0; k < p.items.size(); ++k) {
            const RiskItem &item = p.items[k];
            EXPECT_EQ(item.text, c.items[k]);
            EXPECT_EQ(item.identifierIndex, k);
            EXPECT_EQ(item.itemNumber, k);
            EXPECT_TRUE(item.selectedForVoting && item.isNew);
            EXPECT_TRUE(item.voteOnAssessment[0] && item.voteOnAssessment[8]);
            EXPECT_FALSE(item.identifierLetter.isEmpty());
            EXPECT_EQ(p.categories[0].members[k], k);
        }
    }
}

TEST(WizardItems, ListLongerThanAProcessHoldsIsRefusedUnchanged)
{
    RirareProcess p;
    RiskItem kept;
    kept.text = QStringLiteral("kept");
    p.items.append(kept);
    // One line too many. The old item must survive, so the length has to be checked before the
    // process is touched.
    const QString text = QStringLiteral("x\n").repeated(kMaxItems + 1);
    const RiskListResult r = createRiskList(p, QStringLiteral("T"), text);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    ASSERT_EQ(p.items.size(), 1);
    EXPECT_EQ(p.items[0].text, QStringLiteral("kept"));
    // Exactly kMaxItems lines still fit, and the line end after the last one does not count as a
    // further item.
    EXPECT_TRUE(createRiskList(p, QStringLiteral("T"), QStringLiteral("x\n").repeated(kMaxItems)).ok);
    EXPECT_EQ(p.items.last().identifierIndex, kMaxItems - 1);
}

TEST(WizardNames, FirstFreeProcessNameAndPictureNames)
{
    QTemporaryDir dir;
    EXPECT_EQ(nextProcessName(dir.path()), QStringLiteral("IM-1"));
    ASSERT_TRUE(writeWholeFile(dir.filePath(QStringLiteral("IM-1.mtx")), QString()).ok);
    ASSERT_TRUE(writeWholeFile(dir.filePath(QStringLiteral("IM-3.mtx")), QString()).ok);
    // The lowest free number is taken, so the gap between 1 and 3 is filled before 4 is used.
    EXPECT_EQ(nextProcessName(dir.path()), QStringLiteral("IM-2"));
    ASSERT_TRUE(writeWholeFile(dir.filePath(QStringLiteral("IM-2.mtx")), QString()).ok);
    EXPECT_EQ(nextProcessName(dir.path()), QStringLiteral("IM-4"));

    // A picture inside the folder is stored by its bare name, whether or not the folder is given
    // with a closing slash; one from elsewhere keeps its full path.
    EXPECT_EQ(storedPictureName(dir.filePath(QStringLiteral("grid.png")), dir.path() + QStringLiteral("/")),
        QStringLiteral("grid.png"));
    EXPECT_EQ(storedPictureName(QStringLiteral("/elsewhere/grid.png"), dir.path()), QStringLiteral("/elsewhere/grid.png"));
    EXPECT_EQ(storedPictureName(QString(), dir.path()), QString());
}

TEST(WizardBalanceGrid, CellValues)
{
    EXPECT_EQ(balanceCellValue(QString()), 0);
    EXPECT_EQ(balanceCellValue(QStringLiteral("4")), 4);
    // The leading whole number counts: "2.5" gives 2 and "7x" gives 7. An empty cell is 0, while a
    // number out of range gives -1.
    EXPECT_EQ(balanceCellValue(QStringLiteral("2.5")), 2);
    EXPECT_EQ(balanceCellValue(QStringLiteral("7x")), 7);
    EXPECT_EQ(balanceCellValue(QStringLiteral("11")), -1);
    EXPECT_EQ(balanceCellValue(QStringLiteral("-1")), -1);
    EXPECT_TRUE(isBalanceWeightCell(5));
    EXPECT_FALSE(isBalanceWeightCell(4));
}
