/*
 * Tests the vote on new items from the OK click, through the choice of assessment and start item,
 * to the run and the resume point set afterwards. The fake host records each start and moves the
 * run's place, so a test can tell the place held before the run from the one left by it. After OK
 * the window deletes itself, which is why the fixture watches it through a QPointer and pressOk()
 * waits for that to become null. The last test goes through VoteNewItems instead, which returns
 * only when the run is over.
 */
#include "rirare/specialvotes/forms/newItemsForm.h"

#include "platform/system/Wait.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
#include "testing/Pictures.h"
#include "testing/QtPrint.h"
#include "testing/ScopedPrompt.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

newItemsStartFrom *startWindow()
{
    // Hidden windows are passed over, so one that has closed but is not yet deleted is not taken
    // for an open question.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<newItemsStartFrom *>(w); s && s->isVisible())
            return s;
    return nullptr;
}

// Items A to E, C and E new; assessments 3 and 7 enabled; the run at B on assessment 7.
class NewItemsVote : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 5; ++i) {
            RiskItem item;
            item.identifierIndex = qint16(i);
            // Kept apart from the identifier so that a mix-up shows: E has identifier 4 and item
            // number 104, and the tests expect 4.
            item.itemNumber = qint16(100 + i);
            item.text = QStringLiteral("Risk %1").arg(i);
            item.selectedForVoting = true;
            item.isNew = i == 2 || i == 4;
            process.items << item;
        }
        process.assessments[2].active = true;
        process.assessments[6].active = true;
        process.assessmentNames[2] = QStringLiteral("Likelihood");
        process.assessmentNames[6] = QStringLiteral("Impact");
        process.run.currentItem = 1;
        process.run.currentAssessment = 7;
        host.onStartProcess = [this](const NewItemsStart &start) {
            runs << start;
            ranInsideClick = clicking;
            // Copied during the run because the mode is off again by the time the test can look.
            newItemsOnlyDuringRun = process.newItemsMode;
            // The run moves through the list.
            process.run.currentItem = 4;
            // Item and assessment now both differ from the 1 and 7 set above, so a resume point of
            // 1 and 7 can only come from before the run.
            process.run.currentAssessment = 3;
        };
        host.onShowBackground = [this] { ++backgrounds; };
        form = new newItemsForm(process, vote, host);
        guard = form;
    }
    // guard is null if the window has already deleted itself, and deleting null does nothing;
    // otherwise the window is still the fixture's to free.
    void TearDown() override { delete guard.data(); }

    // Presses the given OK and waits until the window has run and gone.
    void pressOk(newItemsForm *which)
    {
        QPointer<newItemsForm> watched(which);
        // True only while click() is on the stack, which is how the host callback knows whether
        // the run began inside it.
        clicking = true;
        which->cmd_VoteNew(0)->click();
        clicking = false;
        EXPECT_TRUE(waitUntil([&] { return watched.isNull(); }, 10000));
    }

    // Answers the start-item window once it shows, by the given action.
    void whenStartWindowShows(const std::function<void(newItemsStartFrom *)> &act)
    {
        // Owned by the form, so the polling ends with it even if the start-item window never
        // shows.
        auto *timer = new QTimer(form);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            if (newItemsStartFrom *w = startWindow()) {
                // Stopped before act, which may close windows or run events; another tick would
                // answer the same question twice.
                timer->stop();
                act(w);
            }
        });
        timer->start();
    }

    RirareProcess process;
    VoteData vote;
    FakeNewItemsHost host;
    newItemsForm *form = nullptr;
    QPointer<newItemsForm> guard;
    QList<NewItemsStart> runs;
    bool newItemsOnlyDuringRun = false;
    int backgrounds = 0;
    bool clicking = false;
    bool ranInsideClick = false;
};

TEST_F(NewItemsVote, OffersTheEnabledAssessmentsWithTheLowestSelected)
{
    form->show();
    // Option k stands for assessment k + 1, so the enabled 3 and 7 are options 2 and 6.
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(form->Option1(k)->isEnabled(), k == 2 || k == 6) << k;
    EXPECT_TRUE(form->Option1(2)->isChecked());
    EXPECT_EQ(form->Option1(6)->text(), QStringLiteral("A7: Impact"));
    EXPECT_EQ(form->cmd_VoteNew(0)->text(), QStringLiteral("&OK"));
    // The form itself is shown, so a false here means that this button is hidden.
    EXPECT_FALSE(form->cmd_VoteNew(1)->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vote new items from..."));
    form->grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/new-items.png"));
}

TEST_F(NewItemsVote, AChosenStartItemRunsTheNewItemsAndTheNextRunResumesWhereItStood)
{
    form->show();
    form->Option1(6)->setChecked(true);
    QStringList offered;
    whenStartWindowShows([&](newItemsStartFrom *w) {
        for (int i = 0; i < w->lst_items()->count(); ++i)
            offered << w->lst_items()->item(i)->text();
        // Row 1 of the offered list, not of all items: the rows are C and E, so the run must start
        // from identifier 4.
        w->lst_items()->setCurrentRow(1);
        w->cmd_continue()->click();
    });
    pressOk(form);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("C: Risk 2"), QStringLiteral("E: Risk 4")}));
    ASSERT_EQ(runs.size(), 1);
    // The run starts after the click has been handled, not inside it.
    EXPECT_FALSE(ranInsideClick);
    EXPECT_EQ(runs[0].assessmentIndex, 6);
    EXPECT_EQ(runs[0].fromIdentifier, 4);
    EXPECT_TRUE(newItemsOnlyDuringRun);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_FALSE(process.newItemsMode);
    // The host left the run at item 4 on assessment 3, yet the resume point is the earlier place.
    // startAssessment counts from 1, while assessmentIndex above counts from 0, so 7 and 6 are the
    // same assessment.
    EXPECT_EQ(process.run.startItem, 1);  // B
    EXPECT_EQ(process.run.startAssessment, 7);
    EXPECT_TRUE(vote.resumeRequested);
}

TEST_F(NewItemsVote, CancellingTheStartItemRunsNothingButSetsTheResumePoint)
{
    form->show();
    // Cancelling here still closes the main window, which pressOk() waits for.
    whenStartWindowShows([](newItemsStartFrom *w) { w->cmd_Cancel()->click(); });
    pressOk(form);
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_EQ(backgrounds, 0);
    EXPECT_EQ(process.run.startItem, 1);
    EXPECT_EQ(process.run.startAssessment, 7);
    EXPECT_TRUE(vote.resumeRequested);
}

TEST_F(NewItemsVote, OneNewItemStartsWithoutAQuestionAndABalanceAssessmentAsksNone)
{
    // Leaves C as the only new item. No answer is prepared for a start-item window, so if one were
    // asked pressOk() would run into its time limit.
    process.items[4].isNew = false;
    // The window is gone once its run has ended: the next takes the same run.
    form->show();
    pressOk(form);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].fromIdentifier, 2);
    EXPECT_EQ(runs[0].assessmentIndex, 2);

    auto *balance = new newItemsForm(process, vote, host);
    QPointer<newItemsForm> balanceGuard(balance);
    process.screens[6].voteKind = VoteKind::Balance;
    // The balance assessment starts from this value. 3 differs from C's identifier 2 and from the
    // resume item 1 set by the first run, so neither can pass for it.
    process.run.startItem = 3;
    balance->show();
    balance->Option1(6)->setChecked(true);
    pressOk(balance);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[1].fromIdentifier, 3);
    EXPECT_EQ(runs[1].assessmentIndex, 6);
    // Frees the window only if it failed to delete itself, since pressOk() reports that without
    // ending the test.
    delete balanceGuard.data();
}

TEST_F(NewItemsVote, OkWithNoNewItemToChooseActsAsCancel)
{
    for (RiskItem &item : process.items)
        item.isNew = false;
    form->show();
    whenStartWindowShows([](newItemsStartFrom *w) {
        EXPECT_EQ(w->lst_items()->count(), 0);
        w->cmd_continue()->click();
    });
    pressOk(form);
    EXPECT_TRUE(runs.isEmpty());
}

TEST_F(NewItemsVote, CancelChangesNothing)
{
    form->show();
    form->Command2()->click();
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_FALSE(vote.resumeRequested);
    // Still the untouched 0; a resume point taken from the run's place would have been 1.
    EXPECT_EQ(process.run.startItem, 0);
}

TEST_F(NewItemsVote, EscapeRightAfterOkRunsNothing)
{
    form->show();
    // A start-item question, were one asked, is cancelled.
    whenStartWindowShows([](newItemsStartFrom *w) { w->cmd_Cancel()->click(); });
    // Both clicks and the Escape come before the event loop turns again, so a run put off by OK
    // has not started when the window is cancelled.
    form->cmd_VoteNew(0)->click();
    form->cmd_VoteNew(0)->click();
    QTest::keyClick(form, Qt::Key_Escape);
    bool after = false;
    // Gives a run put off by OK a turn of the event loop in which to start; without it the empty
    // list below would prove nothing.
    QTimer::singleShot(0, [&] { after = true; });
    ASSERT_TRUE(waitUntil([&] { return after; }, 5000));
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_FALSE(vote.resumeRequested);
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

TEST(NewItemsOpening, ReturnsOnceTheVoteAndItsRunAreOver)
{
    RirareProcess process;
    VoteData vote;
    RiskItem item;
    item.isNew = true;
    item.selectedForVoting = true;
    item.itemNumber = 7;
    process.items << item;
    process.assessments[0].active = true;
    process.assessments[4].active = true;
    int runs = 0;
    int assessmentIndex = -1;
    FakeNewItemsHost host;
    host.onStartProcess = [&](const NewItemsStart &start) {
        ++runs;
        assessmentIndex = start.assessmentIndex;
        EXPECT_EQ(start.fromIdentifier, 0);
    };
    for (const bool modal : {true, false}) {
        // Queued beforehand because VoteNewItems does not return until the vote is over; the click
        // is made from the event loop that runs inside it.
        QTimer::singleShot(0, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *form = qobject_cast<newItemsForm *>(w); form && form->isVisible())
                    form->cmd_VoteNew(0)->click();
        });
        VoteNewItems(process, vote, host, modal);
    }
    EXPECT_EQ(runs, 2);
    // Indexes 0 and 4 are enabled and nothing was chosen, so the lowest is used.
    EXPECT_EQ(assessmentIndex, 0);
    EXPECT_TRUE(vote.resumeRequested);

    // An assessment chosen beforehand runs on it without asking.
    bool asked = false;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<newItemsForm *>(w); form && form->isVisible()) {
                asked = true;
                // Should the window show after all, this OK lets the call end, and the test fails
                // on asked instead of hanging.
                form->cmd_VoteNew(0)->click();
            }
    });
    // The last argument counts from 1: 5 is the assessment at index 4, which is what the host
    // receives.
    VoteNewItems(process, vote, host, false, nullptr, 5);
    EXPECT_FALSE(asked);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(assessmentIndex, 4);
}

}  // namespace
}  // namespace tallix::rirare
