/*
 * Exercises the small filter dialogs against a sample process: some are built directly, the list
 * reduction through the form registry. The pattern is to set the process fields that matter, open
 * the dialog, work its controls and compare what ended up in the process or in the caller's array.
 * ScopedPrompt supplies the answers to message boxes, and setModalRunner replaces the modal loop,
 * so no test waits for a user. Pictures of the dialogs are saved along the way.
 */
#include "rirare/filter/forms/FilterForms.h"
#include "common/forms/ChooserPrompt.h"
#include "rirare/filter/forms/matrixgraphdisplay.h"
#include "rirare/filter/forms/multiplot.h"
#include "rirare/filter/forms/setCutForm.h"
#include "rirare/filter/forms/weightingSelector.h"
#include "rirare/filter/forms/xyVoteAverageGraphFilter.h"
#include "rirare/filter/tests/FilterFixture.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/Workshop.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;
using testing::filterProcess;

// Leaves the widget shown, which the tests rely on: isVisible() is false for the children of a
// window that has not been shown, so the visibility checks come after this call.
void savePicture(QWidget &w, const QString &name)
{
    w.show();
    w.grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare-filter")) + QLatin1Char('/') + name);
}

// A check box or option button toggles on its indicator, not on the blank part of a wide row.
void clickBox(QAbstractButton *box)
{
    // Six pixels from the left edge at half the height lands on the indicator in a left-to-right
    // layout.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

TEST(AverageFilterDialog, ShowsTheRangesInUseTickedAndOkWritesThemOnly)
{
    RirareProcess p = filterProcess();
    p.graphAssessment = 2;
    // With 0 here assessment 2 has three ranges, so its fourth band goes unused. Setting it to 1
    // further down gives four.
    p.colourBanding[1] = 0;
    // Stored colours keep red in the lowest byte: 255 in the third band has to come out as #ff0000
    // on its button.
    p.assessments[1].bands = {{{65280, 0, 1, {}}, {33023, 1, 2, {}}, {255, 2, 3, {}}, {0, 3, 4, {}}}};
    std::array<qint16, 5> hidden{-1, -1, -1, -1, -1};
    {
        xyVoteAverageGraphFilter dialog(p, &hidden);
        savePicture(dialog, QStringLiteral("average-filter-3.png"));
        EXPECT_EQ(dialog.rangeCount(), 3);
        EXPECT_FALSE(dialog.checkShowFilter(3)->isVisible());
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(dialog.checkShowFilter(i)->isChecked());
        EXPECT_TRUE(dialog.colorButton(2)->styleSheet().contains(QStringLiteral("#ff0000")));
        dialog.Command2()->click();
        // The three boxes were ticked, and OK would have written 0 for them. The array still
        // holding -1 shows that Cancel writes nothing.
        EXPECT_EQ(hidden, (std::array<qint16, 5>{-1, -1, -1, -1, -1}));
    }
    {
        xyVoteAverageGraphFilter dialog(p, &hidden);
        dialog.show();
        clickBox(dialog.checkShowFilter(1));
        dialog.Command1()->click();
        // Ranges 0 and 2 stay ticked and become 0, and range 1 was cleared and gets -1. Entries 3
        // and 4 lie beyond the three ranges in use and keep their old value.
        EXPECT_EQ(hidden, (std::array<qint16, 5>{0, -1, 0, -1, -1}));
    }
    p.graphAssessment = 10;
    // A colour in the fourth band does not add a range: the count for assessment 10 is still
    // expected to be 3.
    p.assessments[9].bands[3].colour = 0xFF0000;
    xyVoteAverageGraphFilter multi(p, &hidden);
    // The dialog above counted its ranges when it was built, so this change reaches only the one
    // built next.
    p.colourBanding[1] = 1;
    p.graphAssessment = 2;
    xyVoteAverageGraphFilter four(p, &hidden);
    savePicture(four, QStringLiteral("average-filter-4.png"));
    EXPECT_TRUE(four.checkShowFilter(3)->isVisible());
    EXPECT_EQ(multi.rangeCount(), 3);
}

TEST(MatrixDisplayDialog, CaptionsFollowTheRunningOrderAndInactiveAssessmentsStore0)
{
    RirareProcess p = filterProcess();
    p.showRirareAfter = {1, 1, 1, 0, 0, 0, 0, 0, 0, 1};
    // Assessment 3 has a stored 1 but is inactive. Its box must open disabled and unticked, and OK
    // must write 0 over that 1.
    p.assessments[2].active = false;
    p.itemTextShadow = 1;
    matrixgraphdisplay byAssessment(p, false);
    savePicture(byAssessment, QStringLiteral("matrix-display.png"));
    EXPECT_EQ(byAssessment.Frame18()->title(), QStringLiteral("After assessment..."));
    EXPECT_EQ(byAssessment.runByShowRirare(9)->text(), QStringLiteral("At end of all items"));
    EXPECT_EQ(byAssessment.runByShowRirare(1)->text(), QStringLiteral("2: Impact"));
    EXPECT_FALSE(byAssessment.runByShowRirare(0)->isVisible());
    EXPECT_FALSE(byAssessment.runByShowRirare(2)->isEnabled());
    EXPECT_FALSE(byAssessment.runByShowRirare(2)->isChecked());
    clickBox(byAssessment.chk_matrixtextshadow());
    clickBox(byAssessment.runByShowRirare(4));
    byAssessment.Command3()->click();
    // Entry 2 fell to 0 because its assessment is inactive, and entry 4 rose to 1 by the click.
    // Entry 0 keeps its 1 although its box is hidden.
    EXPECT_EQ(p.showRirareAfter, (std::array<qint16, 10>{1, 1, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(p.itemTextShadow, 0);

    matrixgraphdisplay byList(p, true);
    EXPECT_EQ(byList.Frame18()->title(), QStringLiteral("At end of list after..."));
    EXPECT_EQ(byList.runByShowRirare(9)->text(), QStringLiteral("At end"));
    byList.Command1()->click();
    EXPECT_EQ(p.itemTextShadow, 0);
}

TEST(ListReductionDialog, CutsAtTheGraphsChosenItem)
{
    RirareProcess p = filterProcess();
    p.graphAssessment = 1;
    VoteData vote;
    Workshop workshop{p, vote, {}};
    FormRegistry registry;
    installFilterForms(registry, workshop, {});
    // A bare widget with a list named List1 stands in for the graph window.
    QWidget graph;
    auto *list = new QListWidget(&graph);
    list->setObjectName(QStringLiteral("List1"));

    {
        ScopedPrompt prompt;
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("No items on graph"));
        // An empty list must end in the message alone, so reaching the runner at all fails the
        // test.
        setModalRunner([](QDialog &) -> int {
            ADD_FAILURE() << "shown with an empty list";
            return 0;
        });
        registry.open(Form::ListReduction, &graph);
    }
    // Items that are not drawn but stand before the cut item are kept too.
    list->addItems({QStringLiteral("B: Item 2"), QStringLiteral("C: Item 3 *"), QStringLiteral("E: Item 5")});
    // No row has been chosen yet. The dialog then offers the first entry, item B, and the list is
    // left with row 0 current.
    setModalRunner([](QDialog &d) {
        auto &dialog = dynamic_cast<setCutForm &>(d);
        EXPECT_EQ(dialog.Option1(0)->text(), QStringLiteral("Vote on items left of and including item B"));
        EXPECT_TRUE(dialog.Option1(0)->isChecked());
        dialog.Command1()->click();
        return dialog.result();
    });
    registry.open(Form::ListReduction, &graph);
    EXPECT_EQ(list->currentRow(), 0);
    // Had the cut at B been applied, item A to its left would now be selected, so Command1 must
    // close without storing.
    EXPECT_FALSE(p.items[0].selectedForVoting);

    // Row 1 is item C, the third item of the process. Taking the left side keeps indexes 0 to 2,
    // which includes item A although the graph's list does not show it, and drops 3 to 5.
    list->setCurrentRow(1);
    setModalRunner([](QDialog &d) {
        auto &dialog = dynamic_cast<setCutForm &>(d);
        savePicture(dialog, QStringLiteral("list-reduction.png"));
        EXPECT_EQ(dialog.Option1(1)->text(), QStringLiteral("Vote on items right of and including item C"));
        dialog.Command3()->click();
        return dialog.result();
    });
    registry.open(Form::ListReduction, &graph);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p.items[i].selectedForVoting, i <= 2) << i;
        EXPECT_EQ(p.items[i].voteOnAssessment[1], i <= 2) << i;
    }
    setModalRunner({});
}

TEST(WeightingDialog, RowsInVotingOrderStoreAtOnce)
{
    RirareProcess p = filterProcess();
    // Reverses the voting order: position 0 goes to index 8, so row r of the dialog belongs to
    // assessment index 8 - r.
    for (int a = 0; a < 9; ++a)
        p.assessments[size_t(a)].votingPosition = qint16(8 - a);
    p.assessments[8].weighting = 3;
    p.assessments[7].inWeightedCumulative = true;
    ScopedPrompt prompt;
    weightingSelector dialog(p);
    savePicture(dialog, QStringLiteral("weightings.png"));
    EXPECT_EQ(dialog.listVotingOrder()->item(0)->text(), QStringLiteral("9: Value"));
    EXPECT_EQ(dialog.listVotingOrder()->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.LabelAssessweighting()->text(), QStringLiteral("3"));

    // Clearing the box says so at once and puts 1 back.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The minimum premitted weighting is 1"));
    dialog.LabelAssessweighting()->setFocus();
    // The box holds the single character 3, so one Backspace empties it and triggers the message.
    QTest::keyClick(dialog.LabelAssessweighting(), Qt::Key_Backspace);
    EXPECT_EQ(dialog.LabelAssessweighting()->text(), QStringLiteral("1"));
    EXPECT_EQ(p.assessments[8].weighting, 1);

    dialog.listVotingOrder()->setCurrentRow(2);  // assessment 7
    // Typed key by key, "." alone would read 0 first: the two characters come at once, as pasted.
    dialog.LabelAssessweighting()->setText(QStringLiteral(".5"));
    // Zero is a weighting that can be stored: .5 arrives as 0 and is not replaced by 1 as the
    // empty text was.
    EXPECT_EQ(p.assessments[6].weighting, 0);
    dialog.listVotingOrder()->item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(p.assessments[6].inWeightedCumulative);

    // Answering No must leave the weightings alone, which the 0 just stored for assessment 7 makes
    // visible.
    prompt.answerMsgBox(MsgResult::No, QStringLiteral("This will reset all weightings to 1*"));
    dialog.Command1()->click();
    EXPECT_EQ(p.assessments[6].weighting, 0);
    prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("This will reset all weightings to 1*"));
    dialog.Command1()->click();
    // Reset writes indexes 0 to 8. The loop also visits index 9, which is expected to hold 1
    // already.
    for (const AssessmentDef &d : p.assessments)
        EXPECT_EQ(d.weighting, 1);
    // Reset concerns the numbers only: the ticks set before it must survive.
    EXPECT_TRUE(p.assessments[6].inWeightedCumulative);
    EXPECT_TRUE(p.assessments[7].inWeightedCumulative);
    EXPECT_FALSE(p.assessments[0].inWeightedCumulative);
}

TEST(MultiplotDialog, RowsBelongToTheirAssessmentsAndOnNeedsAMember)
{
    RirareProcess p = filterProcess();
    // Swaps the first two assessments in the voting order, so row 0 belongs to index 1 and row 1
    // to index 0.
    p.assessments[0].votingPosition = 1;
    p.assessments[1].votingPosition = 0;
    p.assessmentNames[0] = QStringLiteral("R&D risk");
    p.assessments[3].active = false;
    p.multiplotSettings.included[3] = true;
    p.multiplotSettings.kind = 4;
    ScopedPrompt prompt;
    multiplot dialog(p);
    savePicture(dialog, QStringLiteral("multiplot.png"));
    // A single & in a check box caption would be taken as a shortcut mark, so it is doubled there,
    // while the edit field shows the name as it is.
    EXPECT_EQ(dialog.Check1(1)->text(), QStringLiteral("1: R&&D risk"));
    EXPECT_EQ(dialog.Text1(1)->text(), QStringLiteral("R&D risk"));
    EXPECT_FALSE(dialog.Check1(3)->isEnabled());
    EXPECT_FALSE(dialog.Check1(3)->isChecked());
    EXPECT_TRUE(dialog.opt_WhichPlot(4)->isChecked());

    clickBox(dialog.Check2());
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You must select at least one assessment"));
    dialog.Command30()->click();
    // Stops here if no prompt was recorded, since last() on an empty list is not allowed.
    ASSERT_FALSE(prompt.asked().isEmpty());
    EXPECT_EQ(prompt.asked().last().title, QStringLiteral("tallix"));
    // The refused OK has still stored the switch, and it has cleared the inclusion of the inactive
    // assessment 4.
    EXPECT_TRUE(p.multiplotSettings.enabled);
    EXPECT_FALSE(p.multiplotSettings.included[3]);

    clickBox(dialog.Check1(0));  // assessment 2, first in voting order
    dialog.Text1(0)->setText(QStringLiteral("Imp"));
    clickBox(dialog.opt_WhichPlot(1));
    dialog.TextAssessmentName()->setText(QStringLiteral("Worst"));
    dialog.Command30()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The tick and the label entered in row 0 must land at index 1, the assessment that row stands
    // for.
    EXPECT_TRUE(p.multiplotSettings.included[1]);
    EXPECT_EQ(p.multiplotSettings.labels[1], QStringLiteral("Imp"));
    EXPECT_EQ(p.multiplotSettings.kind, 1);
    EXPECT_EQ(p.assessmentNames[9], QStringLiteral("Worst"));
}

}  // namespace
}  // namespace tallix::rirare
