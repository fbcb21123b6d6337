/*
 * Checks the pair selection dialog in its two kinds. Preset stores the chosen assessments in the
 * process, while Shown stores them in the array supplied by a hook and has the graph drawn again.
 * The first two tests build the dialog directly. The last opens it through the form registry, with
 * a modal runner that clicks the buttons in place of a user, so the hooks and the closing of the
 * opener are covered too.
 */
#include "rirare/filter/forms/FilterForms.h"
#include "common/forms/ChooserPrompt.h"
#include "rirare/filter/forms/PairSelectDialog.h"
#include "rirare/filter/tests/FilterFixture.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/Workshop.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;
using testing::filterProcess;

// averagePairs is the index of the last pair in use, so a value of 2 shows rows 0 to 2. Row r owns
// combos 2r and 2r + 1.
TEST(PairSelectDialog, PresetDialogShowsThePairsInUseAndStoresTheTickedOnes)
{
    RirareProcess p = filterProcess();
    for (int pairs = 0; pairs < 4; ++pairs) {
        p.averagePairs = qint16(pairs);
        PairSelectDialog dialog(PairSelectDialog::Kind::Preset, p, {9, 9}, {});
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set assessment plotting"));
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(dialog.Check1(r)->isVisible(), r <= pairs);
            EXPECT_EQ(dialog.Combo1(2 * r)->isVisible(), r <= pairs);
        }
        // This kind has no such button at all, whereas the Shown kind has one that may be hidden.
        EXPECT_EQ(dialog.Command2(), nullptr);
        dialog.grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare-filter"))
            + QStringLiteral("/pairs-%1.png").arg(pairs + 1));
    }
    p.averagePairs = 0;
    PairSelectDialog dialog(PairSelectDialog::Kind::Preset, p, {9, 9}, {});
    // Looks the entry up by its assessment number, not by its position in the list. With one pair
    // in use the stored result is 1 and 5, and the remaining seven places become -1.
    dialog.Combo1(1)->setCurrentIndex(dialog.Combo1(1)->findData(5));
    dialog.Command3()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(p.plotPairs, (std::array<qint16, 9>{1, 5, -1, -1, -1, -1, -1, -1, -1}));
}

TEST(PairSelectDialog, CircleChoicesWarnOnChoosingAndRefuseOk)
{
    RirareProcess p = filterProcess();
    // Counted from zero here, while the combo's data counts from one: 2 here and 3 there are the
    // same assessment.
    p.cofIAssessment = {2, 9};  // assessment 3
    ScopedPrompt prompt;
    // One answer for the warning on choosing and one for the refusal on OK, queued in the order in
    // which they are asked.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Cannot plot assessments that are being used as circles*"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("Cannot plot assessments that are being use as circles*"));
    PairSelectDialog dialog(PairSelectDialog::Kind::Shown, p, {2, 9}, {});
    dialog.show();
    EXPECT_FALSE(dialog.Command2()->isVisible());  // no voting-items dialog in this program
    QComboBox *combo = dialog.Combo1(1);
    // A key press makes the combo emit activated() as a user's choice does; setCurrentIndex()
    // would not. The warned choice is kept, so OK still meets it.
    QTest::keyClick(combo, Qt::Key_Down);  // the entry after the walk's 2: assessment 3
    EXPECT_EQ(combo->currentData().toInt(), 3);
    EXPECT_EQ(prompt.asked().size(), 1);
    dialog.Command3()->click();
    // 0 is also the value of QDialog::Rejected, so the visibility check is what shows that the
    // dialog stayed open.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(prompt.asked().last().title, QStringLiteral("tallix matrix"));
}

TEST(PairSelectDialog, ShownPairsOkClosesTheOpenerAndDrawsTheGraphAgain)
{
    RirareProcess p = filterProcess();
    // Starts at 1 so that the test can see it cleared, which happens even when the dialog is
    // cancelled.
    p.useSelectedPlotPairs = 1;
    p.averagePairs = 1;
    VoteData vote;
    Workshop workshop{p, vote, {}};
    std::array<qint16, 9> shown{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    QStringList calls;
    FilterHooks hooks;
    hooks.shownPairs = [&shown] { return &shown; };
    hooks.showCover = [&calls](bool on) { calls.append(on ? QStringLiteral("cover") : QStringLiteral("uncover")); };
    // Records entries 0 and 3 at the moment of the call, so "graph 1 4" proves that the pairs were
    // stored before the graph was opened again.
    hooks.reopenMatrixGraph = [&calls, &shown] {
        calls.append(QStringLiteral("graph %1 %2").arg(shown[0]).arg(shown[3]));
    };
    FormRegistry registry;
    QWidget opener;
    opener.show();
    int votingItems = 0;
    hooks.showVotingItems = [&votingItems](QWidget *) { ++votingItems; };
    installFilterForms(registry, workshop, hooks);

    // Cancel stores nothing, but the graph now plots the pairs shown.
    setModalRunner([](QDialog &d) {
        auto &dialog = dynamic_cast<PairSelectDialog &>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select assessments"));
        dialog.Command1()->click();
        return dialog.result();
    });
    // The "setForm" entry registers the opener, which OK then closes and Cancel leaves open.
    registry.open(Form::ShownPairs, &opener, {{QStringLiteral("setForm"), true}});
    EXPECT_EQ(p.useSelectedPlotPairs, 0);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(opener.isVisible());

    setModalRunner([](QDialog &d) {
        auto &dialog = dynamic_cast<PairSelectDialog &>(d);
        // The runner has to show the dialog itself, or the visibility check would fail. Command2
        // is visible this time because the voting-items hook is set.
        dialog.show();
        EXPECT_TRUE(dialog.Command2()->isVisible());
        dialog.Command2()->click();
        dialog.Command3()->click();
        return dialog.result();
    });
    registry.open(Form::ShownPairs, &opener, {{QStringLiteral("setForm"), true}});
    EXPECT_EQ(shown, (std::array<qint16, 9>{1, 2, 3, 4, -1, -1, -1, -1, -1}));
    // The order matters: the cover goes up before the graph is drawn again and comes off
    // afterwards.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("cover"), QStringLiteral("graph 1 4"), QStringLiteral("uncover")}));
    EXPECT_FALSE(opener.isVisible());
    EXPECT_EQ(votingItems, 1);

    // Without the registration the opener stays.
    opener.show();
    registry.open(Form::ShownPairs, &opener);
    EXPECT_TRUE(opener.isVisible());
    // The runner is held outside the test, so it is cleared to keep it from answering dialogs of
    // later tests.
    setModalRunner({});
}

}  // namespace
}  // namespace tallix::rirare
