/*
 * Drives the Preferences window inside the test process, on a sample process in memory and a host
 * that records the calls made to it. A test prepares process, host and any prompt answers, opens
 * the window through openFrom, works its controls, and then reads back the process, the host's
 * records or the saved file. The order matters: the window fills its controls from the process as
 * it opens. What is ticked or typed there mostly stays pending until Command3 (OK) or Command11
 * stores it, while Command1 cancels; several tests pin down the few settings that are written at
 * once.
 */
#include "rirare/prefs/forms/Preferences.h"
#include "rirare/prefs/forms/assessmentRagging.h"
#include "rirare/prefs/forms/circleOfInfluence.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/tests/PrefsFixtures.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/prefs/forms/tests/NextModal.h"
#include "rirare/prefs/forms/tests/RecordingPreferencesHost.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::onNextModal;

using tallix::testing::ScopedPrompt;
using testing::samplePreferencesProcess;

// The redraws and shows of one test, beside the names.
class ObservedHost : public testing::RecordingPreferencesHost
{
public:
    // Counted as well as recorded by name, so a test can set the count to zero midway and prove
    // that exactly one more redraw followed.
    int redraws = 0;
    int resets = 0;
    // Takes only the background and rebuild calls, so a test can compare the whole list and
    // thereby check their order without other host calls getting in between.
    QStringList steps;

    // Like the overrides below, it notes the call and then passes it to the base class, so
    // recorded() keeps working for tests that look there.
    void redrawItemList() override
    {
        ++redraws;
        RecordingPreferencesHost::redrawItemList();
    }
    void showBackground() override
    {
        steps << QStringLiteral("show background");
        RecordingPreferencesHost::showBackground();
    }
    void rebuildMatrixGraph() override
    {
        steps << QStringLiteral("rebuild");
        RecordingPreferencesHost::rebuildMatrixGraph();
    }
    void hideBackground() override
    {
        steps << QStringLiteral("hide background");
        RecordingPreferencesHost::hideBackground();
    }
    void resetGraphPickedItem() override
    {
        ++resets;
        RecordingPreferencesHost::resetGraphPickedItem();
    }
};

class PreferencesWindow : public ::testing::Test
{
protected:
    // The process path lies in the temporary folder, so an OK that saves writes risks.mtx there
    // and a test can load it back.
    void SetUp() override
    {
        folder = dir.path() + QLatin1Char('/');
        process = samplePreferencesProcess(folder);
        process.processPath = folder + QStringLiteral("risks.mtx");
    }

    // The window belongs to preferences. Closing may unload it, so a test that opens it again must
    // take the new pointer returned here and drop the old one.
    runningOrderFrm *openFrom(PreferencesOpener opener)
    {
        preferences.open(opener);
        return preferences.window();
    }

    QTemporaryDir dir;
    QString folder;
    RirareProcess process;
    ObservedHost host;
    // Declared last because it is built on process and host: they must exist before it and are
    // destroyed after it.
    Preferences preferences{process, host};
};

TEST_F(PreferencesWindow, AStartedRunKeepsItsRunByChoice)
{
    // An empty log beside the process is enough to count as a started run. It has to be there
    // before the window opens, since the buttons are checked straight after that.
    QFile log(logPathOf(process.processPath));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();
    runningOrderFrm *w = openFrom(PreferencesOpener::ItemList);
    for (QAbstractButton *b : w->tabs().runByOption->buttons())
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(w->tabs().CheckrunByCategory->isEnabled());
}

TEST_F(PreferencesWindow, RunByAssessmentClearsTheAverageGraphChoices)
{
    // Entries 0, 1 and 9 are stored as on, yet with runByAssessment at 1 every box must come up
    // unticked and disabled.
    process.showAveragesAfter = {1, 1, 0, 0, 0, 0, 0, 0, 0, 1};
    process.showAveragesAtEnd = 1;
    process.runByAssessment = 1;
    runningOrderFrm *w = openFrom(PreferencesOpener::ItemList);
    const PreferenceTabs &t = w->tabs();
    for (QCheckBox *box : t.runByShowAverages) {
        EXPECT_FALSE(box->isChecked());
        EXPECT_FALSE(box->isEnabled());
    }
    EXPECT_FALSE(t.runByShowAveragesEnd->isChecked());
    EXPECT_TRUE(t.resultsTable[0]->isEnabled());

    // Entry 0 was stored as 1, so a box that is enabled but unticked shows the old choice was
    // dropped, not just greyed. The results table goes the other way: enabled for button 1,
    // disabled for button 0.
    t.runByOption->button(0)->click();  // back to "Item list": enabled, still unticked
    EXPECT_TRUE(t.runByShowAverages[0]->isEnabled());
    EXPECT_FALSE(t.runByShowAverages[0]->isChecked());
    EXPECT_FALSE(t.resultsTable[0]->isEnabled());
    t.runByOption->button(1)->click();
    w->Command11()->click();
    for (qint16 v : process.showAveragesAfter)
        EXPECT_EQ(v, 0);
    EXPECT_EQ(process.showAveragesAtEnd, 0);
    EXPECT_EQ(process.runByAssessment, 1);
}

TEST_F(PreferencesWindow, RunByCategoriesWithoutCategoriesIsTurnedOffAsTheWindowLoads)
{
    // The answer is queued before openFrom, so a message raised while the window loads finds it
    // waiting. Command11 then stores 0 over the 1 set here.
    process.runByCategory = 1;
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("No categories have been created."));
    runningOrderFrm *w = openFrom(PreferencesOpener::ItemList);
    w->Command11()->click();
    EXPECT_EQ(process.runByCategory, 0);
}

TEST_F(PreferencesWindow, F2EditsTheEndMessageOfTheSelectedRow)
{
    // The answers are used up in order, one for each F2. The empty one leaves row 1 with its
    // standard text, "End of 2nd assessment"; the second replaces it, and OK stores that under
    // assessment index 1.
    ScopedPrompt prompt;
    prompt.answerInput(QString(), QStringLiteral("Please enter the new end of voting message"))
        .answerInput(QStringLiteral("Impact is done"));
    runningOrderFrm *w = openFrom(PreferencesOpener::Designer);
    QListWidget *messages = w->tabs().listVotingMessages;
    // Choosing a row among the messages moves the voting order to the same row, so both lists
    // speak of one assessment.
    messages->setCurrentRow(1);
    EXPECT_EQ(w->tabs().listVotingOrder->currentRow(), 1);
    QTest::keyClick(messages, Qt::Key_F2);
    EXPECT_EQ(messages->item(1)->text(), QStringLiteral("End of 2nd assessment"));
    QTest::keyClick(messages, Qt::Key_F2);
    w->Command3()->click();
    EXPECT_EQ(process.assessments[1].endMessage, QStringLiteral("Impact is done"));
    EXPECT_EQ(prompt.asked()[0].title, QStringLiteral("End of voting messages"));
}

TEST_F(PreferencesWindow, SetOnAOneOptionAssessmentOffersItsScreenDesigner)
{
    process.scaleTexts[1] = {QStringLiteral("Only")};
    // A reference, so each check below reads the host's present value. It is 0 until the designer
    // is asked for, then the assessment's number counted from 1: row 1 gives 2.
    const int &designed = host.designedAssessment;
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::No, QStringLiteral("You have only one option for this assessment.*"))
        .answerMsgBox(MsgResult::Yes);
    runningOrderFrm *w = openFrom(PreferencesOpener::Designer);
    w->tabs().listVotingOrder->setCurrentRow(1);
    // Ticked but not stored, to show that leaving for the designer unloads the window without
    // applying what is pending.
    w->tabs().listVotingOrder->item(4)->setCheckState(Qt::Checked);
    w->Command8_Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(designed, 0);
    w->Command8_Click();
    EXPECT_EQ(designed, 2);
    EXPECT_TRUE(w->unloadedAlready());
    EXPECT_FALSE(process.assessments[4].active);  // the pending tick is lost
}

TEST_F(PreferencesWindow, SetOpensTheBandsOfTheRowsAssessmentAndBandingFollowsTheRow)
{
    // Swaps the places of the first and third assessments, so row and assessment index differ: row
    // 0 shows index 2 and row 2 shows index 0. Banding is kept by assessment index, which is why
    // the 1 at colourBanding[2] appears on row 0 and the click on row 2 writes colourBanding[0].
    process.assessments[2].votingPosition = 0;
    process.assessments[0].votingPosition = 2;
    process.colourBanding[2] = 1;
    runningOrderFrm *w = openFrom(PreferencesOpener::Designer);
    EXPECT_TRUE(w->tabs().listVotingOrder->item(0)->text().startsWith(QStringLiteral("3: ")));
    EXPECT_EQ(selectedButton(w->tabs().OptionRAGSeverity), 1);
    w->tabs().listVotingOrder->setCurrentRow(2);
    EXPECT_EQ(selectedButton(w->tabs().OptionRAGSeverity), 0);
    w->tabs().OptionRAGSeverity->button(1)->click();  // written at once
    EXPECT_EQ(process.colourBanding[0], 1);
    w->tabs().listVotingOrder->setCurrentRow(0);

    QString caption;
    int rows = 0;
    // Must be set up before Command8_Click, which returns only once the dialog has closed. Caption
    // and row count are copied out here because the dialog may be gone by the time they are
    // checked.
    onNextModal<assessmentRagging>([&](assessmentRagging *d) {
        caption = d->windowTitle();
        rows = d->rows().rowsInUse();
        d->TextLegend(0)->setText(QStringLiteral("ignored"));
        QTest::keyClick(d->TextLegend(0), Qt::Key_Return);  // Enter closes without storing
    });
    w->Command8_Click();
    EXPECT_EQ(caption, QStringLiteral("Assessment 3"));
    EXPECT_EQ(rows, 4);
    EXPECT_TRUE(process.assessments[2].bands[0].label.isEmpty());
}

TEST_F(PreferencesWindow, NoneForACircleSetsItsPairAtOnceAndCancelKeepsIt)
{
    // 9 stands for none in both arrays, so the first circle is unused and the second has
    // assessment index 4 and pair 2. Choosing entry 9 writes the pair immediately, and Cancel does
    // not bring the 2 back; the assessment waits for OK and therefore stays 4.
    process.cofIAssessment = {9, 4};
    process.cofIPair = {9, 2};
    runningOrderFrm *w = openFrom(PreferencesOpener::ItemList);
    EXPECT_TRUE(w->tabs().CheckuseCofIList[1]->isChecked());
    w->tabs().ComboListCircleOf[1]->setCurrentIndex(9);
    w->Command1()->click();
    EXPECT_EQ(process.cofIPair[1], 9);
    EXPECT_EQ(process.cofIAssessment[1], 4);
}

TEST_F(PreferencesWindow, ACircleWithoutPairOpensItsSettingsWhenItGetsAnAssessment)
{
    process.assessments[1].active = true;
    process.assessments[2].active = true;
    runningOrderFrm *w = openFrom(PreferencesOpener::ItemList);
    // Picking an assessment for a circle whose pair is still 9 opens the settings from within
    // setCurrentIndex, so the handler has to be waiting before that call.
    onNextModal<circleOfInfluence>([](circleOfInfluence *d) {
        d->Option1()->button(1)->click();
        d->Command3()->click();
    });
    w->tabs().ComboListCircleOf[0]->setCurrentIndex(2);
    EXPECT_EQ(process.cofIPair[0], 1);  // stored by the settings at once
    EXPECT_EQ(process.cofIAssessment[0], 9);  // the choice waits for OK
    EXPECT_EQ(w->pendingPreferences().circleChoice[0], 2);
    w->Command3()->click();
    EXPECT_EQ(process.cofIAssessment[0], 2);
}

TEST_F(PreferencesWindow, PairsOfAveragesFollowTheTicks)
{
    process.cofIAssessment = {2, 9};
    runningOrderFrm *w = openFrom(PreferencesOpener::MatrixGraph);
    QListWidget *list = w->tabs().listVotingOrder;
    // Nothing is stored in this test: the pair label, the second frame and the line boxes must
    // react to each tick while the window is open.
    for (int r : {1, 2})
        list->item(r)->setCheckState(Qt::Checked);
    QAbstractButton *first = w->tabs().optionAveragePairing->button(0);
    EXPECT_EQ(first->text(), QStringLiteral("1 pair of averages"));
    EXPECT_FALSE(w->tabs().checkDrawLine[0]->isEnabled());
    EXPECT_FALSE(w->tabs().Frame20[1]->isEnabled());
    list->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(first->text(), QStringLiteral("Single Axis Plot"));
    for (int r : {1, 3, 4, 5})
        list->item(r)->setCheckState(Qt::Checked);
    EXPECT_TRUE(w->tabs().Frame20[1]->isEnabled());
    EXPECT_TRUE(w->tabs().checkDrawLine[0]->isEnabled());
    EXPECT_FALSE(w->tabs().checkDrawLine[1]->isEnabled());
}

TEST_F(PreferencesWindow, OkRedrawsTheWindowThatOpenedItLast)
{
    runningOrderFrm *w = openFrom(PreferencesOpener::ItemList);
    EXPECT_EQ(w->tabs().SSTab1->currentIndex(), 4);
    w->tabs().listVotingOrder->item(3)->setCheckState(Qt::Checked);
    w->Command3()->click();
    EXPECT_TRUE(process.assessments[3].active);
    EXPECT_TRUE(host.recorded().contains(QStringLiteral("redraw item list")));
    // Filled from risks.mtx, so the tick must have reached the file and not only the process in
    // memory.
    RirareProcess saved = samplePreferencesProcess(folder);
    ASSERT_EQ(loadProcessFile(saved, process.processPath, LoadHooks()), LoadResult::Loaded);
    EXPECT_TRUE(saved.assessments[3].active);

    // The run-time window does not count as an opener: its OK refreshes the item list again.
    int &redraws = host.redraws;
    // The first OK has already redrawn the list, so the count starts afresh. The run-time window
    // is modal: preferences.open returns after the handler's OK, and the count can be read
    // directly afterwards.
    redraws = 0;
    onNextModal<runningOrderFrm>([](runningOrderFrm *d) {
        EXPECT_EQ(d->tabs().SSTab1->currentIndex(), 3);
        d->Command3()->click();
    });
    preferences.open(PreferencesOpener::RunTime);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(preferences.preferencesOpener(), QStringLiteral("xyVote"));
}

TEST_F(PreferencesWindow, OkFromTheMatrixGraphRebuildsItsPairsBehindTheBackground)
{
    for (int a : {0, 1, 2, 3})
        process.assessments[size_t(a)].active = true;
    // Plot pairs hold assessment numbers from 1, with -1 for a free place. Unticking row 1 takes
    // out number 2 and the later ones move up: 1, 2, 3, 4 becomes 1, 3, 4 and the fourth place
    // turns -1.
    process.plotPairs = {1, 2, 3, 4, -1, -1, -1, -1, -1};
    const QStringList &steps = host.steps;
    runningOrderFrm *w = openFrom(PreferencesOpener::MatrixGraph);
    w->tabs().listVotingOrder->item(1)->setCheckState(Qt::Unchecked);
    w->Command3()->click();
    EXPECT_EQ(process.plotPairs, (std::array<qint16, 9>{1, 3, 4, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(steps, (QStringList{"show background", "rebuild", "hide background"}));
}

TEST_F(PreferencesWindow, OkOnCumulativeAveragesKeepsTheWindowLoaded)
{
    // The 3 given here is what OK must hand to the host as the cumulative start. With this state
    // OK hides the window but does not unload it, so window() still returns the same object.
    host.averageState = AverageGraphState{true, false, 3};
    const qint16 &start = host.cumulativeStart;
    runningOrderFrm *w = openFrom(PreferencesOpener::AverageGraph);
    w->tabs().sifterTitleText->setText(QStringLiteral("Still here"));
    w->Command3()->click();
    EXPECT_EQ(start, 3);
    EXPECT_FALSE(host.cumulativeWeighted);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->unloadedAlready());
    EXPECT_EQ(preferences.window(), w);  // opened again without a new load
    EXPECT_EQ(w->tabs().sifterTitleText->text(), QStringLiteral("Still here"));
}

// The count is never set back, so the final 1 covers all three ways out: the title bar adds one,
// Cancel and OK add none.
TEST_F(PreferencesWindow, ClosingByTheTitleBarResetsThePickedGraphItem)
{
    const int &resets = host.resets;
    runningOrderFrm *w = openFrom(PreferencesOpener::MatrixGraph);
    w->close();
    EXPECT_EQ(resets, 1);
    w = openFrom(PreferencesOpener::MatrixGraph);
    w->Command1()->click();
    w = openFrom(PreferencesOpener::MatrixGraph);
    w->Command3()->click();
    EXPECT_EQ(resets, 1);
}

TEST_F(PreferencesWindow, PendingChoicesAreReadFromTheOpenWindowOrFromTheProcess)
{
    // With no window loaded the answer comes from the process, and asking does not load one. Once
    // the window is open its controls are read instead, so runBy is 0 while the process still
    // holds 1.
    process.runByAssessment = 1;
    EXPECT_EQ(preferences.pendingPreferences().runBy, 1);
    EXPECT_FALSE(preferences.isLoaded());
    runningOrderFrm *w = openFrom(PreferencesOpener::ItemList);
    w->tabs().runByOption->button(0)->click();
    w->tabs().listVotingOrder->item(5)->setCheckState(Qt::Checked);
    const PendingPreferences pending = preferences.pendingPreferences();
    EXPECT_EQ(pending.runBy, 0);
    EXPECT_TRUE(pending.rows[5].voteOn);
    EXPECT_EQ(process.runByAssessment, 1);
}

TEST_F(PreferencesWindow, AFailedSaveIsReportedAndTheSettingsStayApplied)
{
    // The folder "gone" is never created, so writing the file fails. applyChanges reports that
    // once and returns false, but the new title is already in the process and is not rolled back.
    process.processPath = folder + QStringLiteral("gone/risks.mtx");
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok);
    runningOrderFrm *w = openFrom(PreferencesOpener::ItemList);
    w->tabs().sifterTitleText->setText(QStringLiteral("Applied"));
    EXPECT_FALSE(w->applyChanges());
    EXPECT_EQ(process.sifterTitle, QStringLiteral("Applied"));
    EXPECT_EQ(prompt.asked().size(), 1);
}

// Checks only that each tab can be drawn; the images are saved for looking at and compared with
// nothing. Events are processed after each switch so that the new page is laid out before it is
// grabbed.
TEST_F(PreferencesWindow, PicturesOfEveryTab)
{
    process.assessments[1].active = true;
    process.cofIAssessment = {1, 9};
    process.items[0].text = QStringLiteral("Supplier fails to deliver");
    runningOrderFrm *w = openFrom(PreferencesOpener::Designer);
    const QString pictures = tallix::testing::pictureFolder(QStringLiteral("rirare-prefs"));
    for (int tab = 0; tab < w->tabs().SSTab1->count(); ++tab) {
        w->tabs().SSTab1->setCurrentIndex(tab);
        QApplication::processEvents();
        const QImage image = w->grab().toImage();
        EXPECT_FALSE(image.isNull());
        image.save(pictures + QStringLiteral("/preferences-tab%1.png").arg(tab));
    }
}

}  // namespace
}  // namespace tallix::rirare
