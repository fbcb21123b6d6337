// The designer window: opening on an assessment, the first layout written into the design, the
// two views, Reset Layout, the scale's Insert and Remove, drags, snapping, the vote type and
// chart options, pictures, printing and closing back to the list.
#include "rirare/designer/forms/tests/DesignerFixture.h"

#include "rirare/specialvotes/forms/VotingScreen.h"
#include "testing/Pictures.h"
#include "testing/TestEnv.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace tallix::rirare::testing {
namespace {

using Designer = DesignerFixture;

// Twips of a widget's place as the design stores it.
ScreenRect twipsOf(DesignerScreen &s, const QWidget *w)
{
    return s.rectOf(w);
}

// Assessments are numbered from 1 in open() and design(), while the process lists count from 0. So
// assessments[1] and scaleTexts[1] belong to the window that open(2) shows and that design(2)
// stores.
TEST_F(Designer, AnInactiveAssessmentIsActivatedOnYesAndTheFirstLayoutStacksItsTexts)
{
    process.assessments[1].active = false;
    // The answer has to be queued before open(), because the question comes up while the window is
    // opening. The star in the pattern stands for the rest of the message.
    script.answerMsgBox(MsgResult::Yes, QStringLiteral("A2: Likelihood is not active for voting*"));
    Criteria_Master &w = open(2);
    EXPECT_TRUE(process.assessments[1].active);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Assessment 2"));
    // A dialog that no queued answer matches is listed in unexpected(), so an empty list shows
    // that the question about A2 was the only one. The joined list is printed when the check
    // fails.
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'|').toStdString();

    DesignerScreen &s = w.elements();
    ASSERT_EQ(s.scaleCount(), 5);
    const ScreenRect item = twipsOf(s, s.voting.lbl_Risk);
    const ScreenRect title = twipsOf(s, s.voting.lbl_Assessment);
    // The texts stack with a gap of 150 twips: each top is the previous top plus its height plus
    // 150. The tolerance of 15 twips allows for places being rounded to whole pixels.
    EXPECT_NEAR(title.top, item.top + item.height + 150, 15);
    EXPECT_EQ(title.left, item.left);
    // The title starts the chain, and each label then becomes the reference for the next. A wrong
    // gap is therefore reported at the label where it occurs, not at every label below it.
    ScreenRect previous = title;
    for (int i = 0; i < 5; ++i) {
        const ScreenRect label = twipsOf(s, s.voting.lbl_Criteria[i]);
        EXPECT_NEAR(label.top, previous.top + previous.height + 150, 15) << i;
        // The design holds the places the window shows.
        EXPECT_EQ(design(2).optionRects[size_t(i)].top, label.top) << i;
        EXPECT_EQ(design(2).optionRects[size_t(i)].left, label.left) << i;
        previous = label;
    }
    EXPECT_EQ(design(2).titleRect.top, title.top);
    // A label shows its number and then the stored text. Index 2 holds "Possible" and so reads "3.
    // Possible".
    EXPECT_EQ(s.voting.lbl_Criteria[2]->text(), QStringLiteral("3. Possible"));
    EXPECT_TRUE(s.img_chart->isVisible());
    EXPECT_TRUE(s.labelAverageScore->isVisible());
    EXPECT_TRUE(s.labelAverageScore->text().startsWith(QStringLiteral("Average: ")));
}

TEST_F(Designer, AnsweringNoLeavesTheAssessmentInactiveButOpensIt)
{
    // The same question as in the test above is answered No here. That refuses the activation but
    // not the opening, so the flag stays false and the window is still visible.
    process.assessments[1].active = false;
    script.answerMsgBox(MsgResult::No, QStringLiteral("*not active for voting*"));
    Criteria_Master &w = open(2);
    EXPECT_FALSE(process.assessments[1].active);
    EXPECT_TRUE(w.isVisible());
}

// Escape pressed before the start-up has built the screen: the start-up runs first, so the close
// writes the texts back (a balance design takes its prompt as its name) and the list gets its item.
TEST_F(Designer, AClosingBeforeTheStartUpHasRunWritesTheTextsBack)
{
    // The form is opened through the registry so that the test gets control back while the
    // start-up is still pending. The check of startingUp() below guards this: with the start-up
    // already done, the close would take the ordinary path.
    registry.open(Form::ScreenDesigner, nullptr, {{QStringLiteral("assessment"), 3}});
    Criteria_Master *w = designer();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->startingUp());
    w->Command3_Click();
    EXPECT_EQ(process.assessmentNames[2], QStringLiteral("Which do you prefer?"));
    EXPECT_EQ(returnedItem, 0);
    EXPECT_FALSE(w->startingUp());
    // The close has to leave Timer2 stopped as well, so that nothing it drives can fire after the
    // window has been dismissed.
    EXPECT_FALSE(w->Timer2->isActive());
}

TEST_F(Designer, TheVoteTypeListFollowsTheRunOrderAndTheProgressLog)
{
    // With the run ordered by assessment the vote type cannot be chosen. The list then holds a
    // single entry saying so, and the tool tip names the setting that would enable it.
    process.runByAssessment = 1;
    Criteria_Master &w = open(2);
    EXPECT_EQ(w.Combo_VoteType->count(), 1);
    EXPECT_EQ(w.Combo_VoteType->itemText(0), QStringLiteral("Not Available"));
    EXPECT_EQ(w.Combo_VoteType->toolTip(), QStringLiteral("To enable you must select run by item"));
    // With the first of three items shown, only Page Down can be used.
    EXPECT_FALSE(w.cmd_ScrollRisks[0]->isEnabled());
    EXPECT_TRUE(w.cmd_ScrollRisks[1]->isEnabled());
    w.close();

    process.runByAssessment = 0;
    // An empty risks.log is enough to lock the vote type, since nothing is written into it here.
    // The name is appended directly to resultsFolder, which must therefore end with a separator.
    QFile log(process.resultsFolder + QStringLiteral("risks.log"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();
    // The selection counts from 0, so 2 is the last of the three items. That turns the scroll
    // buttons round: the first is enabled and Page Down is not.
    listSelection = 2;
    Criteria_Master &again = open(2);
    // Both vote types stay in the list when votes have been logged. The list is disabled rather
    // than emptied, unlike the run by assessment above.
    EXPECT_EQ(again.Combo_VoteType->count(), 2);
    EXPECT_FALSE(again.Combo_VoteType->isEnabled());
    EXPECT_EQ(again.Combo_VoteType->toolTip(), QStringLiteral("To change vote type you need to clear data first"));
    EXPECT_TRUE(again.cmd_ScrollRisks[0]->isEnabled());
    EXPECT_FALSE(again.cmd_ScrollRisks[1]->isEnabled());
}

TEST_F(Designer, ViewsSwitchWithF11AndStoredPlacesStayFullScreenPlaces)
{
    Criteria_Master &w = open(2);
    // This is a copy by value, taken before either view has saved anything. The comparison at the
    // end covers the whole design, so a place that drifts by one twip during the two switches
    // makes it fail.
    const AssessmentScreen before = design(2);
    ASSERT_TRUE(w.isNormalView());
    EXPECT_TRUE(w.Frame_Font_Properties->isVisible());
    EXPECT_TRUE(w.elements().shp_RiskBorder->isVisible());
    QTest::keyClick(&w, Qt::Key_F11);
    EXPECT_FALSE(w.isNormalView());
    EXPECT_FALSE(w.Frame_Font_Properties->isVisible());
    EXPECT_FALSE(w.elements().shp_RiskBorder->isVisible());
    EXPECT_TRUE(w.windowTitle().isEmpty());
    // Saving in full screen and again in the normal view is the point of the test. The elements
    // have different pixel places in the two views, and both must convert back to the same stored
    // twips.
    w.elements().savePositions();
    QTest::keyClick(&w, Qt::Key_F11);
    EXPECT_TRUE(w.isNormalView());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Assessment 2"));
    w.elements().savePositions();
    EXPECT_EQ(design(2), before);
}

TEST_F(Designer, TheToolBarSlidesInAtTheTopEdgeInFullScreenAndOutAgain)
{
    Criteria_Master &w = open(2);
    w.ShowHideMenuBars(true);
    ASSERT_FALSE(w.Frame_Font_Properties->isVisible());
    // A move with no button held, one pixel below the top edge, is what calls the tool bar in. The
    // later move to y = 400 is far enough from the edge to send it away again.
    mouse(w.canvas(), QEvent::MouseMove, QPoint(400, 1), Qt::NoButton, Qt::NoButton);
    // The bar is already visible while it slides, so visibility alone would end the wait too
    // early. Its y is 0 only once tmr_PopToolBar has stopped.
    ASSERT_TRUE(waitUntil([&] { return w.Frame_Font_Properties->isVisible() && !w.tmr_PopToolBar->isActive(); }, 5000));
    EXPECT_EQ(w.Frame_Font_Properties->y(), 0);
    mouse(w.canvas(), QEvent::MouseMove, QPoint(400, 400), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(waitUntil([&] { return !w.Frame_Font_Properties->isVisible(); }, 5000));
}

TEST_F(Designer, TheToolBarFloatsWhenDraggedDownAndDocksAboveTheTop)
{
    Criteria_Master &w = open(2);
    QFrame *bar = w.Frame_Font_Properties;
    // Docked, the bar sits directly below the menu bar, so the menu bar's height is its resting y
    // and the base for the places expected below.
    const int base = w.menuBar->height();
    ASSERT_EQ(bar->y(), base);
    // Pulling the bar 200 pixels up does not take it off its dock: it stays below the menu bar at
    // the full width of the window.
    drag(bar, QPoint(3, 3), QPoint(3, -200));
    EXPECT_EQ(bar->geometry(), QRect(0, base, w.width(), bar->height()));
    // The pointer goes 20 right and 40 down from where it took hold, so the bar comes to (20, base
    // + 40). Leaving the dock also narrows it to 98 percent of the window.
    drag(bar, QPoint(3, 3), QPoint(23, 43));
    EXPECT_EQ(bar->width(), qRound(w.width() * 0.98));
    EXPECT_EQ(bar->pos(), QPoint(20, base + 40));
    // Floating, its right edge widens it, to a fifth of the window at the least.
    const QPoint edge(bar->width() - 1, 5);
    mouse(bar, QEvent::MouseMove, edge, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.pointer().cursor(), Qt::SizeHorCursor);
    mouse(bar, QEvent::MouseButtonPress, edge);
    // The pointer is pulled to x = 10, far less than the bar may shrink to, so the width stops at
    // a fifth of the window. The hover before the press is what shows the resize cursor.
    mouse(bar, QEvent::MouseMove, QPoint(10, 5), Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(bar->width(), w.width() / 5, 1);
}

TEST_F(Designer, ResetLayoutPutsFivePointsFromAFifthToTwoFifthsAndTheChartBelow)
{
    // Type 0 is a design without a chart. Starting from it shows that the reset brings the chart
    // back as type 3, Column 3D, and does not merely move a chart that was already there.
    design(2).graphType = 0;
    Criteria_Master &w = open(2);
    w.cmd_resetLayout->click();
    // The places expected below are fractions of the canvas height in twips; the true argument
    // asks for the vertical scale. Five labels stand at 0.20, 0.25, 0.30, 0.35 and 0.40, and the
    // chart fills 0.55 to 0.95.
    const double h = w.elements().tw(w.canvas()->height(), true);
    const AssessmentScreen &d = design(2);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(d.optionRects[size_t(i)].top, (0.2 + 0.05 * i) * h, 15) << i;
    EXPECT_NEAR(d.chartRect.top, 0.55 * h, 15);
    EXPECT_NEAR(d.chartRect.top + d.chartRect.height, 0.95 * h, 15);
    EXPECT_EQ(d.graphType, 3);
    EXPECT_EQ(w.Combo_GraphType->currentText(), QStringLiteral("Column 3D"));
    EXPECT_TRUE(w.elements().img_chart->isVisible());
}

TEST_F(Designer, InsertAndRemoveChangeTheScaleAndReachTheStoreAtClose)
{
    Criteria_Master &w = open(2);
    DesignerScreen &s = w.elements();
    // Pressing a label selects it, and Insert puts the new text after the selected one. With
    // "Rare" selected the new entry becomes number 2, and "Certain" moves from 5 to 6.
    mouse(s.voting.lbl_Criteria[0], QEvent::MouseButtonPress, QPoint(2, 2));
    mouse(s.voting.lbl_Criteria[0], QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton, Qt::NoButton);
    w.Command1->click();
    ASSERT_EQ(s.scaleCount(), 6);
    EXPECT_EQ(s.voting.lbl_Criteria[1]->text(), QStringLiteral("2. Enter scale value here"));
    EXPECT_EQ(s.voting.lbl_Criteria[5]->text(), QStringLiteral("6. Certain"));
    EXPECT_EQ(design(2).pointCount, 6);

    // After the insertion the order is Rare, the new text, Unlikely, Possible, Likely, Certain.
    // Index 2 is therefore "3. Unlikely", and the question quotes the label with its number.
    script.answerMsgBox(MsgResult::Yes, QStringLiteral("Are you sure you want to remove: 3. Unlikely"));
    mouse(s.voting.lbl_Criteria[2], QEvent::MouseButtonPress, QPoint(2, 2));
    w.Command2->click();
    EXPECT_EQ(s.scaleCount(), 5);
    // The removal has already updated the stored list at this point, before the window closes. The
    // texts are stored without the numbers that the labels show.
    EXPECT_EQ(process.scaleTexts[1],
        (QStringList{QStringLiteral("Rare"), QStringLiteral("Enter scale value here"), QStringLiteral("Possible"),
            QStringLiteral("Likely"), QStringLiteral("Certain")}));

    // A smaller scale destroys labels: the selection goes, Remove asks nothing.
    mouse(s.voting.lbl_Criteria[4], QEvent::MouseButtonPress, QPoint(2, 2));
    // The argument is two less than the number of points: 1 gives a scale of 3, and 8 gives 10 in
    // the test of the limits. The label just pressed, index 4, is among those that go.
    w.opt_scale_Click(1);
    EXPECT_EQ(s.scaleCount(), 3);
    EXPECT_EQ(design(2).pointCount, 3);
    w.Command2->click();
    w.Command1->click();
    EXPECT_EQ(s.scaleCount(), 3);
    // The pressed label no longer exists, yet currentLabel must not be null here. Neither Remove
    // nor Insert has changed the three points in between.
    EXPECT_TRUE(s.currentLabel);
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'|').toStdString();

    // The Insert key acts once, wherever the focus is.
    mouse(s.voting.lbl_Criteria[2], QEvent::MouseButtonPress, QPoint(2, 2));
    // The key is sent to a check box, not to the window, to show that the focus does not matter.
    // If both handled it, the scale would grow from 3 to 5 instead of 4.
    QTest::keyClick(w.chk_SnapToGrid, Qt::Key_Insert);
    EXPECT_EQ(s.scaleCount(), 4);
    // The key inserted its text after the third label, so cutting the scale back to three points
    // drops that text again. "Possible" is then the last one, as the checks after the close
    // expect.
    w.opt_scale_Click(1);

    // The list's selection is changed while the designer is open. The close must still hand back
    // item 0, the one the window was opened with, and not the list's current row.
    listSelection = 1;
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(returnedItem, 0);
    EXPECT_EQ(process.scaleTexts[1].size(), 3);
    EXPECT_EQ(process.scaleTexts[1][2], QStringLiteral("Possible"));
}

TEST_F(Designer, SwitchingAssessmentKeepsTheEditedTextsAndShowsTheOtherLayout)
{
    process.assessmentNames[4] = QStringLiteral("Impact");
    process.scaleTexts[4] = {QStringLiteral("Minor"), QStringLiteral("Major"), QStringLiteral("Severe")};
    process.assessments[4].active = true;
    design(5).pointCount = 3;
    // The last two numbers are the place where the title is expected after the switch, 3000 twips
    // across and 3000 down.
    design(5).titleRect = {9000, 0, 3000, 3000};
    bool saved = false;
    host->saved = &saved;
    // The forms are installed again after the host has been changed and before the window opens,
    // so that the designer works with the new saved flag.
    installDesignerForms(registry, workshop, host);
    Criteria_Master &w = open(2);
    DesignerScreen &s = w.elements();
    // The labels are changed directly, with no dialog that would store the text. Only the
    // write-back done by the switch can bring these words into the process.
    s.voting.lbl_Assessment->setText(QStringLiteral("Chance of it"));
    s.voting.lbl_Criteria[0]->setText(QStringLiteral("1. Hardly ever"));
    // The menu's actions count from 0, so action 4 is assessment 5. The switch runs the start-up
    // again in the same window, which is why the test waits for it and may go on using w and s.
    w.Criteria_MasterPopupMenu->actions()[4]->trigger();
    ASSERT_TRUE(waitUntil([&] { return !w.startingUp(); }, 5000));
    EXPECT_EQ(process.assessmentNames[1], QStringLiteral("Chance of it"));
    // The label read "1. Hardly ever", and the number is taken off before the text is stored.
    // Otherwise the next display would number it twice.
    EXPECT_EQ(process.scaleTexts[1][0], QStringLiteral("Hardly ever"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Assessment 5"));
    EXPECT_EQ(s.scaleCount(), 3);
    EXPECT_EQ(s.voting.lbl_Assessment->text(), QStringLiteral("Impact"));
    EXPECT_EQ(s.voting.lbl_Assessment->pos(), QPoint(s.px(3000), s.px(3000, true)));
    w.close();
    // The flag began as false, and neither the switch nor the close may set it: the edited texts
    // have reached the process in memory only.
    EXPECT_FALSE(saved);
}

TEST_F(Designer, TheLimitsOfTheScaleAreTold)
{
    // Two points are the least a scale may have and ten the most. The stored texts and pointCount
    // are set together so that the design opens with a consistent scale of two.
    process.scaleTexts[1] = {QStringLiteral("a"), QStringLiteral("b")};
    design(2).pointCount = 2;
    Criteria_Master &w = open(2);
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Not enough items remain to be able to remove one"));
    w.Command2->click();
    EXPECT_EQ(w.elements().scaleCount(), 2);
    w.opt_scale_Click(8);
    EXPECT_EQ(w.elements().scaleCount(), 10);
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("A maximum of 10 criteria is allowed"));
    w.Command1->click();
    EXPECT_EQ(w.elements().scaleCount(), 10);
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'|').toStdString();
}

TEST_F(Designer, DragsSnapMoveTheLockedScaleAndStoreAtTheRelease)
{
    Criteria_Master &w = open(2);
    DesignerScreen &s = w.elements();
    // A snapped drag of the title lands on the grid.
    w.chk_SnapToGrid->setChecked(true);
    QLabel *title = s.voting.lbl_Assessment;
    drag(title, QPoint(5, 5), QPoint(5 + 20, 5 + 33));
    // The title's place is compared with its own value snapped to 400 twips. This shows that it
    // lies on a grid line without working out which one, and the 15 twips allow for the rounding
    // to pixels.
    EXPECT_NEAR(s.tw(title->x()), snapToStep(s.tw(title->x()), 400), 15) << title->x();
    EXPECT_NEAR(s.tw(title->y(), true), snapToStep(s.tw(title->y(), true), 400), 15) << title->y();
    // The stored place must match the shown one exactly, with no tolerance, because it is
    // converted from the pixels where the title came to rest.
    EXPECT_EQ(design(2).titleRect.left, s.tw(title->x()));
    EXPECT_EQ(design(2).titleRect.top, s.tw(title->y(), true));

    // With the scale locked every label moves, and the release stores them all.
    w.chk_SnapToGrid->setChecked(false);
    // The places are recorded once, and every later expectation adds up the drags since then. The
    // locked drag of (40, 20) is therefore part of each sum below.
    QList<QPoint> before;
    for (QLabel *label : s.voting.lbl_Criteria)
        before.append(label->pos());
    drag(s.voting.lbl_Criteria[1], QPoint(5, 5), QPoint(45, 25));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.voting.lbl_Criteria[i]->pos(), before[i] + QPoint(40, 20)) << i;
        EXPECT_EQ(design(2).optionRects[size_t(i)].left, s.tw(before[i].x() + 40)) << i;
    }
    // A block that would cross the top edge stays.
    drag(s.voting.lbl_Criteria[0], QPoint(5, 5), QPoint(5, -2000));
    EXPECT_EQ(s.voting.lbl_Criteria[0]->pos(), before[0] + QPoint(40, 20));

    // Unlocked, only the dragged label moves.
    w.chk_LockCriteriaLabels->setChecked(false);
    // Label 1 goes another 20 to the right, which with the locked drag makes (60, 20). Label 2
    // stays at (40, 20), and this shows that the lock is off.
    drag(s.voting.lbl_Criteria[1], QPoint(5, 5), QPoint(25, 5));
    EXPECT_EQ(s.voting.lbl_Criteria[1]->pos(), before[1] + QPoint(60, 20));
    EXPECT_EQ(s.voting.lbl_Criteria[2]->pos(), before[2] + QPoint(40, 20));

    // Shift keeps the drag on the axis of the larger first distance.
    const QPoint item = s.voting.lbl_Risk->pos();
    // The pointer goes 30 right and 10 down. The horizontal distance is the larger, so the 10
    // pixels down are dropped.
    drag(s.voting.lbl_Risk, QPoint(5, 5), QPoint(35, 15), Qt::ShiftModifier);
    EXPECT_EQ(s.voting.lbl_Risk->pos(), item + QPoint(30, 0));

    // The arrow keys nudge the element last dragged: 20 twips, 200 with Ctrl.
    const QPoint nudged = s.voting.lbl_Risk->pos();
    QTest::keyClick(&w, Qt::Key_Right, Qt::ControlModifier);
    // The nudge is added in twips and then converted back to pixels. The expected value takes the
    // same route, since 200 twips need not be a whole number of pixels.
    EXPECT_EQ(s.voting.lbl_Risk->x(), s.px(s.tw(nudged.x()) + 200));
}

TEST_F(Designer, TheChartResizesBeyondItsMinimumAndTheVotesCastBoxStoresFractions)
{
    Criteria_Master &w = open(2);
    DesignerScreen &s = w.elements();
    QLabel *chart = s.img_chart;
    ASSERT_TRUE(chart->isVisible());
    // Two pixels inside the right edge, at half the height, the pointer takes hold of the side
    // only. The cursor is therefore the horizontal one and the width is what changes.
    const QPoint corner(chart->width() - 2, chart->height() / 2);
    mouse(chart, QEvent::MouseMove, corner, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(w.pointer().cursor(), Qt::SizeHorCursor);
    mouse(chart, QEvent::MouseButtonPress, corner);
    mouse(chart, QEvent::MouseMove, QPoint(s.px(3000), corner.y()), Qt::NoButton, Qt::LeftButton);
    mouse(chart, QEvent::MouseButtonRelease, QPoint(s.px(3000), corner.y()), Qt::LeftButton, Qt::NoButton);
    // The new width is the pointer's x in twips plus 50. 3000 is first turned into whole pixels
    // and back, because the mouse can only report whole pixels.
    EXPECT_EQ(chart->width(), s.px(s.tw(s.px(3000)) + 50));
    EXPECT_EQ(design(2).chartRect.width, s.tw(chart->width()));
    // Not at 2500 twips or less.
    mouse(chart, QEvent::MouseMove, QPoint(chart->width() - 2, 5), Qt::NoButton, Qt::NoButton);
    mouse(chart, QEvent::MouseButtonPress, QPoint(chart->width() - 2, 5));
    // The pointer at 2400 twips is below the limit of 2500, so the pull is ignored. The width
    // stays at what the first drag left, about 3050 twips.
    mouse(chart, QEvent::MouseMove, QPoint(s.px(2400), 5), Qt::NoButton, Qt::LeftButton);
    mouse(chart, QEvent::MouseButtonRelease, QPoint(s.px(2400), 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(chart->width(), s.px(s.tw(s.px(3000)) + 50));

    QLabel *vc = s.Img_VC;
    vc->raise();
    drag(vc, QPoint(3, 3), QPoint(3 - 100, 3 - 50));
    // The box's place is stored as a share of the canvas and not in twips, unlike the other
    // elements. It is kept as a float, so the check allows for float rounding.
    EXPECT_FLOAT_EQ(design(2).voteWindowLeft, float(s.tw(vc->x()) / s.tw(w.canvas()->width())));
    EXPECT_FLOAT_EQ(design(2).voteWindowTop, float(s.tw(vc->y(), true) / s.tw(w.canvas()->height(), true)));
}

TEST_F(Designer, BalanceRunsThePictureChoiceAndBarTypesDropTheAxis)
{
    Criteria_Master &w = open(2);
    // Setting the index in code does not send the combo box's activated signal, so the handler is
    // called directly after each choice.
    w.Combo_GraphType->setCurrentIndex(w.Combo_GraphType->findText(QStringLiteral("Bar 2D")));
    w.Combo_GraphType_Click();
    EXPECT_FALSE(design(2).graphAxis);
    EXPECT_FALSE(w.chk_GraphAxis->isChecked());
    w.Combo_GraphType->setCurrentIndex(w.Combo_GraphType->findText(QStringLiteral("Pyramid 3D")));
    w.Combo_GraphType_Click();
    EXPECT_TRUE(design(2).graphAxis);
    EXPECT_EQ(design(2).graphType, 21);

    // Changing to balance raises two dialogs in turn, the advice about picture files and then the
    // file dialog. Both answers must be queued before the handler runs, and nullopt stands for
    // cancelling the file choice.
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("We recommend WMF files*"));
    script.answerOpenFile(std::nullopt);
    w.Combo_VoteType->setCurrentIndex(1);
    w.Combo_VoteType_Click();
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'|').toStdString();
    // Cancelling the picture does not undo the change of vote type. The design is a balance one
    // from here on, and its graph type has been set to 0.
    EXPECT_EQ(design(2).voteKind, VoteKind::Balance);
    EXPECT_EQ(design(2).graphType, 0);
    DesignerScreen &s = w.elements();
    EXPECT_FALSE(s.img_chart->isVisible());
    EXPECT_FALSE(s.voting.lbl_Risk->isVisible());
    EXPECT_TRUE(s.lbl_PCAPrompt->isVisible());
    EXPECT_TRUE(s.lbl_PCAItem[1]->isVisible());
    EXPECT_EQ(s.lbl_PCAItem[0]->text(), QStringLiteral("The 1st item will appear here"));
    EXPECT_FALSE(s.labelAverageScore->isVisible());
    EXPECT_FALSE(w.Combo_GraphType->isEnabled());
    // A show box cannot be ticked on a balance screen.
    w.chk_showtext[0]->setChecked(true);
    EXPECT_FALSE(w.chk_showtext[0]->isChecked());
    EXPECT_FALSE(design(2).showTitle);

    // Back to scalar: the chart stays off until a type is chosen.
    w.Combo_VoteType->setCurrentIndex(0);
    w.Combo_VoteType_Click();
    EXPECT_EQ(design(2).graphType, 0);
    EXPECT_FALSE(s.img_chart->isVisible());
    EXPECT_TRUE(s.voting.lbl_Assessment->isVisible());
}

TEST_F(Designer, ThisBarColourStaysWithinTheTenColours)
{
    Criteria_Master &w = open(2);
    DesignerScreen &s = w.elements();
    const qint32 before = design(2).optionColours[1];
    // A press left of every bar recolours bar 0.
    mouse(s.img_chart, QEvent::MouseButtonPress, QPoint(0, 5), Qt::RightButton, Qt::RightButton);
    // Escape closes the menu that the press opened. The bar chosen by the press is still
    // remembered, and the handler called next recolours that one.
    QTest::keyClick(w.popupChartMenu, Qt::Key_Escape);
    script.answerColour(QColor(10, 20, 30));
    w.ChartMenuBarColour_Click(0);
    EXPECT_EQ(design(2).optionColours[0], storedColour(QColor(10, 20, 30)));
    EXPECT_EQ(design(2).optionColours[1], before);
    script.answerColour(QColor(1, 2, 3));
    // The argument picks the reach of the change: 0 recoloured the pressed bar alone and left its
    // neighbour as it was, 1 gives every bar the chosen colour.
    w.ChartMenuBarColour_Click(1);
    for (qint32 c : design(2).optionColours)
        EXPECT_EQ(c, storedColour(QColor(1, 2, 3)));
}

TEST_F(Designer, AnUnreadablePictureIsToldOnceAndShowsNothing)
{
    // The file exists and has a picture's name, but its contents cannot be decoded. That takes it
    // past the search for a missing picture and into the failure to read it.
    QFile broken(folder.path() + QStringLiteral("/broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    design(2).imagePath = QStringLiteral("broken.png");
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("The picture *broken.png could not be read."));
    Criteria_Master &w = open(2);
    EXPECT_TRUE(w.elements().voting.bgndImage->pixmap().isNull());
    EXPECT_TRUE(w.cmd_SaveLayout->isEnabled());
    // The same assessment is loaded a second time, with only one answer queued. If the message
    // came again, it would turn up in unexpected().
    w.changeAssessment(2);
    ASSERT_TRUE(waitUntil([&] { return !w.startingUp(); }, 5000));
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'|').toStdString();
    // The path is kept although the picture cannot be read, so the design is not changed by a
    // failed load.
    EXPECT_EQ(design(2).imagePath, QStringLiteral("broken.png"));
}

TEST_F(Designer, AMovedTemplatePictureIsOfferedAtItsInstalledPlace)
{
    const QString installed = install.path() + QStringLiteral("/rirare.d/templates/assessment backgrounds/");
    ASSERT_TRUE(QDir().mkpath(installed));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(installed + QStringLiteral("face.png")));
    // The path is in Windows form and its folder does not exist here. What follows "templates",
    // the backgrounds folder and face.png, is found under the installed templates, and that path
    // replaces the old one after Yes.
    design(2).imagePath = QStringLiteral("C:\\Old\\rirare\\templates\\assessment backgrounds\\face.png");
    script.answerMsgBox(MsgResult::Yes, QStringLiteral("Could not find C:\\Old\\*face.png\r\nWould you like to use *face.png instead?"));
    Criteria_Master &w = open(2);
    EXPECT_EQ(design(2).imagePath, installed + QStringLiteral("face.png"));
    EXPECT_FALSE(w.elements().voting.bgndImage->pixmap().isNull());
    // A scalar screen shows it at its own size, centred.
    EXPECT_EQ(w.elements().voting.bgndImage->geometry().center(), w.canvas()->rect().center());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'|').toStdString();

    w.close();
    // A balance screen stretches it over nine tenths of the window.
    design(3).imagePath = installed + QStringLiteral("face.png");
    Criteria_Master &balance = open(3);
    // The canvas is 1280 by 720, so nine tenths are 1152 by 648. Centring leaves (1280 - 1152) / 2
    // = 64 at the left and (720 - 648) / 2 = 36 at the top.
    EXPECT_EQ(balance.elements().voting.bgndImage->geometry(), QRect(64, 36, 1152, 648));
    EXPECT_FALSE(balance.chk_showtext[1]->isChecked());
    balance.close();
    // A path that climbs out of the templates is not offered: it is cleared.
    process.assessments[3].active = true;
    // The two steps up after "templates" would lead outside the installed folder. No answer is
    // queued, so an offer to use such a file would show up in unexpected().
    design(4).imagePath = QStringLiteral("/elsewhere/rirare/templates/../../face.png");
    open(4);
    EXPECT_TRUE(design(4).imagePath.isEmpty());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'|').toStdString();
}

TEST_F(Designer, SaveLayoutFollowsTheAssessmentsOwnPictureNotTheProcessBackground)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    const QString background = folder.path() + QStringLiteral("/slide.png");
    ASSERT_TRUE(picture.save(background));
    process.backgroundPicturePath = background;
    // The process background is switched on while the assessment has no picture of its own. The
    // window then has a picture to show, but Save Layout must stay disabled.
    process.backgroundPicture = 1;
    Criteria_Master &w = open(2);
    ASSERT_TRUE(waitUntil([&] { return !w.Timer1->isActive(); }, 5000));
    EXPECT_FALSE(w.cmd_SaveLayout->isEnabled());

    script.answerMsgBox(MsgResult::Ok, QStringLiteral("We recommend WMF files*"));
    script.answerOpenFile(background);
    w.Cmd_image[0]->click();
    // The chosen file lies in the process folder, so the design stores its bare name and not the
    // full path.
    EXPECT_EQ(design(2).imagePath, QStringLiteral("slide.png"));
    EXPECT_TRUE(w.cmd_SaveLayout->isEnabled());
    w.Cmd_image[1]->click();
    EXPECT_TRUE(design(2).imagePath.isEmpty());
    EXPECT_FALSE(w.cmd_SaveLayout->isEnabled());
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'|').toStdString();
}

TEST_F(Designer, DoubleClicksEditTheTitleAndAScaleTextIntoTheStore)
{
    Criteria_Master &w = open(2);
    DesignerScreen &s = w.elements();
    script.answerInput(QStringLiteral("Moderate"), QStringLiteral("Edit Critera text"));
    mouse(s.voting.lbl_Criteria[2], QEvent::MouseButtonDblClick, QPoint(3, 3));
    EXPECT_EQ(s.voting.lbl_Criteria[2]->text(), QStringLiteral("3. Moderate"));
    EXPECT_EQ(process.scaleTexts[1][2], QStringLiteral("Moderate"));
    EXPECT_EQ(script.asked().last().answer, QStringLiteral("Moderate"));
    // An empty answer leaves the name as it was, so the title cannot be blanked by dismissing the
    // dialog.
    script.answerInput(QString(), QStringLiteral("Edit Assessment Text"));
    mouse(s.voting.lbl_Assessment, QEvent::MouseButtonDblClick, QPoint(3, 3));
    EXPECT_EQ(process.assessmentNames[1], QStringLiteral("Likelihood"));
    script.answerInput(QStringLiteral("Chance"), QStringLiteral("Edit Assessment Text"));
    mouse(s.voting.lbl_Assessment, QEvent::MouseButtonDblClick, QPoint(3, 3));
    EXPECT_EQ(process.assessmentNames[1], QStringLiteral("Chance"));
    // The item text opens no dialog.
    mouse(s.voting.lbl_Risk, QEvent::MouseButtonDblClick, QPoint(3, 3));
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(u'|').toStdString();
    // The two checks complete each other: unexpected() shows that no further dialog opened, and no
    // pending answers shows that every dialog the test had prepared for did open.
    EXPECT_EQ(script.pendingAnswers(), 0);
}

TEST_F(Designer, PrintingGoesToFullScreenAndCopyingPutsThePictureOnTheClipboard)
{
    Criteria_Master &w = open(2);
    // The clipboard is emptied first, so a picture found on it afterwards must come from this copy
    // and not from an earlier test.
    QGuiApplication::clipboard()->clear();
    w.c1CopyToClipboard_Click();
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    const QString pdf = folder.path() + QStringLiteral("/screen.pdf");
    script.answerPrint(pdf);
    w.Criteria_MasterPrint_Click();
    EXPECT_FALSE(w.isNormalView());
    // A file that does not exist has size 0 for QFileInfo, so this check covers both a missing
    // page and one with next to nothing in it.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST_F(Designer, TheDesignerDrawsTheScreenTheVotingWindowShows)
{
    Criteria_Master &w = open(2);
    w.ShowHideMenuBars(true);
    DesignerScreen &s = w.elements();
    // The voting window laid out from the stored design puts the texts at the same places.
    QWidget votingWindow;
    // The voting window gets the same pixel size as the full-screen canvas. With different sizes
    // the same twips would give different pixels, and the exact comparison below would mean
    // nothing.
    votingWindow.resize(w.canvas()->size());
    VotingScreen voting(&votingWindow);
    // Item and assessment count from 0 here, so 0 and 1 are the first item and the assessment that
    // open(2) shows. The size is passed in twips, each side converted on its own scale.
    LayoutVotingScreen(process, 0, 1, voting, QSize(int(s.tw(votingWindow.width())), int(s.tw(votingWindow.height(), true))));
    EXPECT_EQ(voting.lbl_Assessment->geometry().topLeft(), s.voting.lbl_Assessment->geometry().topLeft());
    ASSERT_EQ(voting.lbl_Criteria.size(), s.scaleCount());
    for (int i = 0; i < s.scaleCount(); ++i)
        EXPECT_EQ(voting.lbl_Criteria[i]->geometry().topLeft(), s.voting.lbl_Criteria[i]->geometry().topLeft()) << i;

    // This local name hides the fixture's folder for the rest of the test, so the pictures go to
    // the shared picture folder.
    const QString folder = tallix::testing::pictureFolder(QStringLiteral("designer"));
    w.grab().save(folder + QStringLiteral("/scalar-full-screen.png"));
    // The same call with the same argument switches back, so the next picture shows the normal
    // view with its tool bar.
    w.ShowHideMenuBars(true);
    w.grab().save(folder + QStringLiteral("/scalar-normal-view.png"));
    w.close();
    Criteria_Master &balance = open(3);
    balance.grab().save(folder + QStringLiteral("/balance-normal-view.png"));
}

}  // namespace
}  // namespace tallix::rirare::testing

namespace tallix::rirare::testing {
namespace {

// Whatever the window's width and the fonts, every caption of the docked tool bar gets the width it
// needs: what the window cannot hold waits behind "More >>", which brings it into view whole.
TEST_F(Designer, EveryToolBarCaptionKeepsItsWidthAndMoreShowsTheRest)
{
    // Hidden buttons and those without a caption are skipped. The check does not stop at the first
    // button that is too narrow, and each failure names its button.
    const auto captionsWhole = [](Criteria_Master &w) {
        for (QAbstractButton *b : w.Frame_Font_Properties->findChildren<QAbstractButton *>()) {
            if (b->isVisible() && !b->text().isEmpty()) {
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
            }
        }
    };
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080), QSize(1100, 700)}) {
        SCOPED_TRACE(size.width());
        host->place = QRect(QPoint(0, 0), size);
        installDesignerForms(registry, workshop, host);
        Criteria_Master &w = open(2);
        QFrame *bar = w.Frame_Font_Properties;
        captionsWhole(w);
        // Whether everything fits depends on the fonts as well as the width, so the test accepts
        // either outcome and checks the rules that go with it.
        if (!w.cmd_MoreButtons->isVisible()) {
            EXPECT_TRUE(w.chk_LockCriteriaLabels->isVisible());
            EXPECT_TRUE(w.fra_SnapToGrid->isVisible());
            EXPECT_LE(bar->geometry().right(), w.width());
        } else {
            EXPECT_FALSE(w.chk_LockCriteriaLabels->isVisible());
            // The bar may be wider than the window, since squeezing it would cut the captions. The
            // first click brings its right part into view, and the second returns it to x = 0 with
            // the rest hidden again.
            EXPECT_GE(bar->width(), bar->sizeHint().width());
            w.cmd_MoreButtons->click();
            EXPECT_TRUE(w.chk_LockCriteriaLabels->isVisible());
            EXPECT_TRUE(w.fra_SnapToGrid->isVisible());
            EXPECT_LE(bar->geometry().right(), w.width());
            captionsWhole(w);
            w.cmd_MoreButtons->click();
            EXPECT_EQ(w.cmd_MoreButtons->text(), QStringLiteral("More >>"));
            EXPECT_FALSE(w.chk_LockCriteriaLabels->isVisible());
            EXPECT_EQ(bar->x(), 0);
            captionsWhole(w);
        }
        // The window is closed before the next round, which installs the forms again with another
        // size.
        w.close();
    }
}

// Pictures for a person to look at: the designer after a reset, after a snapped drag, a locked
// scale move and a chart resize, with the tool bar slid in, on a narrow screen, and the printed
// page. Each is also checked for what a person would see first.
TEST_F(Designer, PicturesOfTheDesignedScreens)
{
    const QString pictures = tallix::testing::pictureFolder(QStringLiteral("designer"));
    Criteria_Master &w = open(2);
    DesignerScreen &s = w.elements();
    w.cmd_resetLayout->click();
    const QImage reset = w.grab().toImage();
    reset.save(pictures + QStringLiteral("/after-reset.png"));

    w.chk_SnapToGrid->setChecked(true);
    drag(s.voting.lbl_Assessment, QPoint(5, 5), QPoint(60, 40));
    drag(s.voting.lbl_Criteria[2], QPoint(5, 5), QPoint(45, 25));
    QLabel *chart = s.img_chart;
    const QPoint edge(chart->width() - 2, chart->height() - 2);
    mouse(chart, QEvent::MouseMove, edge, Qt::NoButton, Qt::NoButton);
    mouse(chart, QEvent::MouseButtonPress, edge);
    mouse(chart, QEvent::MouseMove, edge - QPoint(200, 60), Qt::NoButton, Qt::LeftButton);
    mouse(chart, QEvent::MouseButtonRelease, edge - QPoint(200, 60), Qt::LeftButton, Qt::NoButton);
    // The graph is positioned again after the resize, so that the picture shows the chart at its
    // new size.
    s.positionGraph();
    const QImage moved = w.grab().toImage();
    moved.save(pictures + QStringLiteral("/after-drags.png"));
    // More than one percent of the picture must differ from the one taken after the reset, so
    // drags that had no visible effect would fail here.
    EXPECT_GT(tallix::testing::changedShare(reset, moved, reset.rect()), 0.01);

    w.ShowHideMenuBars(true);
    w.grab().save(pictures + QStringLiteral("/full-screen.png"));
    mouse(w.canvas(), QEvent::MouseMove, QPoint(300, 0), Qt::NoButton, Qt::NoButton);
    ASSERT_TRUE(waitUntil([&] { return w.Frame_Font_Properties->isVisible() && !w.tmr_PopToolBar->isActive(); }, 5000));
    w.grab().save(pictures + QStringLiteral("/tool-bar-slid-in.png"));

    const QString pdf = folder.path() + QStringLiteral("/page.pdf");
    script.answerPrint(pdf);
    w.Criteria_MasterPrint_Click();
    QProcess render;
    // pdftoppm must be installed on the machine that runs the test. With -singlefile it adds no
    // page number to the name, only the ending, so the result is printed-page.png, rendered at 40
    // dots per inch.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                                 QStringLiteral("-singlefile"), pdf, pictures + QStringLiteral("/printed-page")});
    ASSERT_TRUE(tallix::testing::hasEnded(render, 60000));
    const QImage page(pictures + QStringLiteral("/printed-page.png"));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());  // a wide window prints in landscape
    w.close();

    // At 960 pixels the tool bar no longer fits, so here the "More >>" button is required, while
    // the test above accepts a bar with or without it.
    host->place = QRect(0, 0, 960, 600);
    installDesignerForms(registry, workshop, host);
    Criteria_Master &narrow = open(2);
    EXPECT_TRUE(narrow.cmd_MoreButtons->isVisible());
    // Under the tool bar, at the window's right edge.
    EXPECT_EQ(narrow.cmd_MoreButtons->y(), narrow.Frame_Font_Properties->geometry().bottom() + 1);
    EXPECT_LE(narrow.cmd_MoreButtons->geometry().right(), narrow.width());
    EXPECT_FALSE(narrow.chk_LockCriteriaLabels->isVisible());
    // The bar keeps the room its controls need; its right part lies beyond the window.
    EXPECT_GE(narrow.Frame_Font_Properties->width(), narrow.Frame_Font_Properties->sizeHint().width());
    narrow.grab().save(pictures + QStringLiteral("/narrow.png"));
    narrow.cmd_MoreButtons->click();
    EXPECT_EQ(narrow.cmd_MoreButtons->text(), QStringLiteral("<< Back"));
    EXPECT_TRUE(narrow.chk_LockCriteriaLabels->isVisible());
    EXPECT_LE(narrow.Frame_Font_Properties->geometry().right(), narrow.width());
    narrow.grab().save(pictures + QStringLiteral("/narrow-more.png"));
}

}  // namespace
}  // namespace tallix::rirare::testing
