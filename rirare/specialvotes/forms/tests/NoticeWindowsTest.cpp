/*
 * Drives the notice windows with fakes in place of the running program: the list of items not
 * voted on, the small notice strip and the voting strip. The NoticeStrip fixture holds one
 * background window, one ResultWindows and one fake host, which the strip reads at each tick.
 * Calling Timer1_Timer by hand stands for time passing, so the order of ticks and state changes in
 * a test is the order being checked.
 */
#include "rirare/specialvotes/forms/ColDisplay.h"
#include "rirare/specialvotes/forms/infoForm.h"
#include "rirare/specialvotes/forms/notesForm.h"

#include "rirare/results/Workshop.h"
#include "rirare/specialvotes/forms/tests/SpecialVoteFakes.h"
#include "testing/Pictures.h"
#include "testing/QtPrint.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

TEST(NotesWindow, ListsTheItemsNotVotedOnReadOnly)
{
    RirareProcess p;
    p.assessments[0].active = true;
    p.assessments[1].active = true;
    p.assessmentNames[0] = QStringLiteral("Likelihood");
    p.assessmentNames[1] = QStringLiteral("Impact");
    for (int i = 0; i < 12; ++i) {
        RiskItem item;
        item.identifierIndex = qint16(i);
        item.text = QStringLiteral("A rather long description of risk number %1 of the plant").arg(i + 1);
        item.selectedForVoting = true;
        item.votedOnAssessment[0] = i % 3 == 0;
        p.items << item;
    }
    // Items 0, 3, 6 and 9 are voted on for assessment 0, which leaves 8 lines there; nothing is
    // voted on for assessment 1, which gives 12 more. With the heading that makes 21 blocks. Item
    // 0 can start the list only because assessment 1 still lacks its vote.
    notesForm notes(p);
    notes.show();
    EXPECT_EQ(notes.windowTitle(), QStringLiteral("Information"));
    EXPECT_TRUE(notes.Text1()->isReadOnly());
    EXPECT_TRUE(notes.Text1()->toPlainText().startsWith(QStringLiteral("Items Not Voted On:\nA: A rather long")));
    EXPECT_EQ(notes.Text1()->document()->blockCount(), 1 + 12 + 8);
    notes.grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/notes.png"));
    notes.Command1()->click();
    EXPECT_FALSE(notes.isVisible());
}

class NoticeStrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        background.show();
        info.background = &background;
        info.windows = &windows;
        host.onShowItemList = [this] { ++listShown; };
        // The ticks are driven by the tests.
        info.Timer1()->setInterval(1000000);
    }
    QWidget background;
    ResultWindows windows;
    FakeInfoNoticeHost host;
    // Declared after the host, windows and background it refers to, so it is destroyed before
    // them.
    infoForm info{host};
    int listShown = 0;
};

TEST_F(NoticeStrip, TheNoticeGoesWithTheBackgroundAndTheListComesBack)
{
    info.showInfoMessage(QStringLiteral("Writing Log File"));
    EXPECT_TRUE(info.isVisible());
    EXPECT_TRUE(info.Timer1()->isActive());
    EXPECT_EQ(info.windowTitle(), QStringLiteral("tallix matrix"));
    // While the background shows, the notice stays; with no other window open the list comes
    // back in place of the background, and the notice goes at the next tick.
    info.Timer1_Timer();
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(listShown, 1);
    EXPECT_FALSE(background.isVisible());
    // The first tick hid the background, and this second one finds it hidden and ends the notice.
    info.Timer1_Timer();
    EXPECT_FALSE(info.isVisible());
    EXPECT_TRUE(info.Label1()->text().isEmpty());
    EXPECT_FALSE(info.Timer1()->isActive());
}

TEST_F(NoticeStrip, TheListStaysAwayWhileAResultWindowIsOpenOrTheShowRuns)
{
    // Each case sets one reason to hold the list back and leaves the other two clear, so a failure
    // points at that reason.
    struct Case
    {
        const char *mode;
        bool graphOpen;
        bool quitting;
    };
    for (const Case c : {Case{"Display", false, false}, Case{"", true, false}, Case{"", false, true}}) {
        listShown = 0;
        background.show();
        info.cmdLineMode = QString::fromLatin1(c.mode);
        windows.averageGraphClosed = !c.graphOpen;
        host.onQuitting = [c] { return c.quitting; };
        info.Timer1_Timer();
        EXPECT_EQ(listShown, 0) << c.mode;
        EXPECT_TRUE(background.isVisible());
    }
    // "DISPLAY" is not "Display": the list comes back.
    info.cmdLineMode = QStringLiteral("DISPLAY");
    windows.averageGraphClosed = true;
    // The last case left the host answering that it is quitting, which would hold the list back
    // here too.
    host.onQuitting = {};
    info.Timer1_Timer();
    EXPECT_EQ(listShown, 1);
}

TEST_F(NoticeStrip, InTheWizardTheNoticeStaysUntilItsCallerEmptiesIt)
{
    info.cmdLineFile = QStringLiteral("wizard");
    info.showInfoMessage(QStringLiteral("Testing the background"));
    // Outside the wizard a hidden background would end the notice at this tick; here the tick only
    // stops the timer, and the empty caption closes the strip.
    background.hide();
    info.Timer1_Timer();
    EXPECT_TRUE(info.isVisible());
    EXPECT_FALSE(info.Timer1()->isActive());
    info.setCaption(QString());
    EXPECT_FALSE(info.isVisible());
}

TEST(VotingStrip, HoldsItsHiddenTick)
{
    ColDisplay strip;
    EXPECT_EQ(strip.windowTitle(), QStringLiteral("Voting..."));
    ASSERT_NE(strip.theTick(0), nullptr);
    // The strip has not been shown, so isVisible would be false for any child; isHidden tells that
    // the tick itself was hidden.
    EXPECT_TRUE(strip.theTick(0)->isHidden());
    strip.setTickColour(Qt::red);
    EXPECT_TRUE(strip.theTick(0)->styleSheet().contains(QStringLiteral("#ff0000")));
}

}  // namespace
}  // namespace tallix::rirare

namespace tallix::rirare {
namespace {

// A background that was not set differs from a hidden one: the tick leaves the notice and its text
// alone.
TEST(NoticeStripAlone, WithoutABackgroundWindowTheNoticeStays)
{
    FakeInfoNoticeHost host;
    infoForm info(host);
    info.showInfoMessage(QStringLiteral("Rirare Loading"));
    info.Timer1_Timer();
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.Label1()->text(), QStringLiteral("Rirare Loading"));
}

}  // namespace
}  // namespace tallix::rirare
