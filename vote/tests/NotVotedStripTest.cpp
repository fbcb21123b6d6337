/*
 * Checks the small window that lists the keypads still to vote: its place beside the votes cast
 * box, its refresh, and how it ends a vote. The strip works on the fixture's own state, so a test
 * changes an answer, calls Timer1_Timer or showNotVoted and reads Label1. Closing hides the strip
 * first and deletes it on a later tick, which is why the tests hold it through QPointer. The last
 * test lets a VoteRun create and remove the strip itself.
 */
#include "vote/forms/VoteRun.h"
#include "vote/forms/keypadsNotVoted.h"

#include "formats/VoteDefinition.h"
#include "vote/VoteRunState.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tallix::vote;
namespace formats = tallix::formats;

namespace {

// Fifteen twips per pixel: 50 twips between the strip and the box.
constexpr int kGapPixels = 3;

class NotVotedStripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        state.keypadsLo = 1;
        state.keypadsHi = 30;
        SizeKeypadArrays(state, false, 0);
        state.activeKeypads.clear();
        for (int k = 1; k <= 30; ++k) {
            state.activeKeypads.append(QString::number(k));
            // Keypads 3, 7 and 12 are left unanswered, which gives the "3 7 12 " the tests start
            // from.
            state.keypadValues[k - 1] = (k == 3 || k == 7 || k == 12) ? -1.0f : 1.0f;
        }
        // The box needs its place before a strip is loaded, because the strip is positioned
        // against it. At y 400 there is room above.
        box.setGeometry(300, 400, 582, 177);
        box.show();
    }

    // Loaded as the run loads it; the strip deletes itself when closed.
    keypadsNotVoted *loadStrip()
    {
        auto *strip = new keypadsNotVoted(state, def, &box);
        // With no interval each timer call redraws at once, so tests need not wait unless they set
        // an interval themselves.
        strip->setRefreshInterval(0);
        // Set before Form_Load, which can already find the closing share reached.
        strip->closeVoting = [this] {
            ++closeVotingCalls;
        };
        strip->Form_Load();
        // If loading has ended the vote, showing the strip would bring back a window that is
        // already finished.
        if (!state.voteEnded)
            strip->show();
        m_strip = strip;
        return strip;
    }

    // The pointer is null if the strip has deleted itself, and deleting null does nothing.
    // Otherwise the strip goes here, while the state and box it refers to still exist.
    void TearDown() override { delete m_strip.data(); }

    VoteRunState state;
    formats::VoteDefinition def;
    QWidget box;
    int closeVotingCalls = 0;
    QPointer<keypadsNotVoted> m_strip;
};

TEST_F(NotVotedStripTest, ListsTheMissingKeypadsOverTheVotesCastBox)
{
    keypadsNotVoted *strip = loadStrip();
    EXPECT_EQ(strip->objectName(), QStringLiteral("keypadsNotVoted"));
    EXPECT_EQ(strip->Label2()->text(), QStringLiteral("Waiting for..."));
    EXPECT_EQ(strip->Label1()->text(), QStringLiteral("3 7 12 "));
    EXPECT_TRUE(strip->Timer1()->isActive());
    EXPECT_EQ(strip->Timer1()->interval(), 250);
    EXPECT_TRUE(strip->windowFlags() & Qt::Tool);  // not in the taskbar

    // Centred over the box, just above it; its width follows the list.
    const QRect s = strip->frameGeometry();
    // One pixel of tolerance, since odd and even widths cannot share an exact centre.
    EXPECT_NEAR(s.center().x(), box.frameGeometry().center().x(), 1);
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach the first row
    // below it.
    EXPECT_EQ(s.bottom() + 1 + kGapPixels, box.frameGeometry().top());
    // The list follows the caption, whatever the font, and keeps its margin at the right.
    EXPECT_LT(strip->Label2()->geometry().right(), strip->Label1()->geometry().left() - 2);
    EXPECT_GE(strip->Label1()->x(), 120);
    EXPECT_EQ(strip->width() - strip->Label1()->geometry().right() - 1, 133 - 120);
    EXPECT_TRUE(strip->rect().contains(strip->Label1()->geometry()));
}

TEST_F(NotVotedStripTest, GoesBelowABoxAtTheTopOfTheScreen)
{
    // Five pixels from the top there is no room for the strip and its gap, so it has to go under
    // the box.
    box.move(300, 5);
    keypadsNotVoted *strip = loadStrip();
    EXPECT_EQ(strip->frameGeometry().top(), box.frameGeometry().bottom() + 1 + kGapPixels);
}

TEST_F(NotVotedStripTest, FollowsTheAnswersAndWidensForALongerList)
{
    keypadsNotVoted *strip = loadStrip();
    const int narrow = strip->width();
    // Slot 2 is keypad 3, which now drops out of the list.
    state.keypadValues[2] = 2;
    strip->Timer1_Timer();
    EXPECT_EQ(strip->Label1()->text(), QStringLiteral("7 12 "));

    for (int k = 13; k <= 30; ++k)
        state.keypadValues[k - 1] = -1;
    strip->Timer1_Timer();
    EXPECT_TRUE(strip->Label1()->text().startsWith(QStringLiteral("7 12 13 ")));
    EXPECT_GT(strip->width(), narrow);
    EXPECT_NEAR(strip->frameGeometry().center().x(), box.frameGeometry().center().x(), 1);
}

TEST_F(NotVotedStripTest, RefreshesAtMostOncePerInterval)
{
    keypadsNotVoted *strip = loadStrip();
    // One hour in milliseconds, so the draw made while loading still blocks the next one. Setting
    // the interval back to 0 lets the same change through.
    strip->setRefreshInterval(60 * 60 * 1000);
    state.keypadValues[6] = 2;
    strip->Timer1_Timer();
    EXPECT_EQ(strip->Label1()->text(), QStringLiteral("3 7 12 "));  // too early: unchanged
    strip->setRefreshInterval(0);
    strip->Timer1_Timer();
    EXPECT_EQ(strip->Label1()->text(), QStringLiteral("3 12 "));
}

TEST_F(NotVotedStripTest, ARefreshCalledEarlyWaitsAndThenDraws)
{
    keypadsNotVoted *strip = loadStrip();
    strip->setRefreshInterval(200);
    // This draw starts the 200 ms afresh. Unlike Timer1_Timer, which skips a refresh that comes
    // too early, the next showNotVoted call waits and then shows the change.
    strip->showNotVoted(0);
    state.keypadValues[11] = 2;
    strip->showNotVoted(0);  // waits out the interval, then draws
    EXPECT_EQ(strip->Label1()->text(), QStringLiteral("3 7 "));
}

TEST_F(NotVotedStripTest, AutomaticCloseEndsTheVote)
{
    state.notVotedClose = 1;
    state.notVotedClosePercent = 80;
    keypadsNotVoted *strip = loadStrip();
    EXPECT_TRUE(strip->isVisible());
    state.votesCast = 24;  // 80 percent of 30
    strip->showNotVoted(0);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_TRUE(state.voteEnded);
    EXPECT_EQ(closeVotingCalls, 1);

    // Hidden, it goes on the next tick.
    QPointer<keypadsNotVoted> gone(strip);
    strip->Timer1_Timer();
    // Lets the event loop run so that the strip's deferred deletion can happen before the pointer
    // is checked.
    QTest::qWait(50);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(NotVotedStripTest, SequenceCloseOnlyEndsTheSelection)
{
    def.VoteKind = 2;
    state.notVotedClose = 1;
    state.notVotedClosePercent = 80;
    // All 30 votes are in before loading, so Form_Load itself ends the selection. For VoteKind 2
    // voteEnded is set but closeVoting is not called, as the whole vote goes on.
    state.votesCast = 30;
    keypadsNotVoted *strip = loadStrip();
    EXPECT_FALSE(strip->isVisible());
    EXPECT_TRUE(state.voteEnded);
    EXPECT_EQ(closeVotingCalls, 0);
}

TEST(NotVotedStripRun, RefreshBringsTheStripUpWhenFewAreLeft)
{
    VoteRun run;
    // An empty handler, so that a request to exit cannot end the test program.
    run.exitProgram = [](int) {
    };
    VoteRunState &state = run.state();
    state.keypadsLo = 1;
    state.keypadsHi = 10;
    SizeKeypadArrays(state, false, 0);
    state.activeKeypads.clear();
    for (int k = 1; k <= 10; ++k) {
        state.activeKeypads.append(QString::number(k));
        // Keypads 7 to 10 are missing. Four is above the limit of 3; answering keypad 7 brings it
        // down to three, and the strip appears.
        state.keypadValues[k - 1] = k <= 6 ? 1.0f : -1.0f;
    }
    state.notVotedPopupOn = 3;

    run.RefreshVoteDisplay(false);  // four missing: not yet
    EXPECT_EQ(run.notVotedStrip(), nullptr);

    state.keypadValues[6] = 2;
    run.RefreshVoteDisplay(false);
    ASSERT_NE(run.notVotedStrip(), nullptr);
    EXPECT_TRUE(run.notVotedStrip()->isVisible());
    EXPECT_EQ(run.notVotedStrip()->Label1()->text(), QStringLiteral("8 9 10 "));
    EXPECT_TRUE(state.notVotedShown);

    // Brought up once per vote; the end of the vote takes it away.
    QPointer<keypadsNotVoted> strip(run.notVotedStrip());
    run.UnloadNotVotedStrip();
    QTest::qWait(50);
    EXPECT_TRUE(strip.isNull());
    // Three keypads are still missing, so only the earlier showing keeps a second strip from
    // coming up.
    run.RefreshVoteDisplay(false);
    EXPECT_EQ(run.notVotedStrip(), nullptr);
}

}  // namespace
