/*
 * Runs the strip that names the keypads still without a vote, and the modal help window, as real
 * widgets. The strip tests fill a VoteData, show the strip beside a votes-cast box and call
 * Form_Load before they read labels and geometry. Later changes to the same VoteData reach the
 * strip through its timer. Each window is watched through a QPointer, which turns null once the
 * window has deleted itself.
 */
#include "rirare/specialvotes/forms/formHelp.h"
#include "rirare/specialvotes/forms/keypadsNotVoted.h"

#include "platform/system/Wait.h"
#include "testing/Pictures.h"
#include "testing/QtPrint.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// Keypads 1 to n active, none voted yet; those of port 2 (index 1) have offset 100.
VoteData keypads(int n, int secondPortFrom = 0)
{
    // The tests index liveVotes by keypad number minus one, so SizeKeypadArrays has to run after
    // keypadCount is set.
    VoteData vote;
    vote.keypadCount = qint16(n);
    vote.liveVotes.clear();
    vote.SizeKeypadArrays();
    vote.activeKeypads.clear();
    for (int k = 1; k <= n; ++k) {
        vote.activeKeypads << QString::number(k);
        const bool second = secondPortFrom > 0 && k >= secondPortFrom;
        // With secondPortFrom 101, keypad 7 gives "7,0,0" and keypad 105 gives "5,100,1". The
        // offset is fixed at 100, so secondPortFrom has to be above 100, or the number on the port
        // would be zero or negative.
        vote.portKeypadRecords << (second ? QStringLiteral("%1,100,1").arg(k - 100) : QStringLiteral("%1,0,0").arg(k));
    }
    return vote;
}

class NotVotedStrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        votesCast.setGeometry(400, 500, 200, 80);
        votesCast.show();
    }
    QWidget votesCast;
};

TEST_F(NotVotedStrip, ListsTwentyOfThirtyMissingAboveTheVotesCastBox)
{
    VoteData vote = keypads(40);
    for (int k = 1; k <= 10; ++k)
        vote.liveVotes[k - 1] = 2;
    auto *strip = new keypadsNotVoted(vote, &votesCast);
    QPointer<keypadsNotVoted> guard(strip);
    strip->show();
    strip->Form_Load();
    // Keypads 11 to 40 are missing, but the text stops at 30, which is the twentieth name. Each
    // number carries a trailing space, hence the space in both patterns.
    EXPECT_TRUE(strip->Label1()->text().startsWith(QStringLiteral("11 12 13 ")));
    EXPECT_TRUE(strip->Label1()->text().endsWith(QStringLiteral("30 ")));
    EXPECT_EQ(strip->Label2()->text(), QStringLiteral("Waiting for..."));
    // Above the box, centred on it, wide enough for the list.
    EXPECT_LT(strip->geometry().bottom(), votesCast.geometry().top());
    // Integer centres of boxes with odd and even widths can differ by a pixel, so a small
    // tolerance is allowed.
    EXPECT_NEAR(strip->geometry().center().x(), votesCast.geometry().center().x(), 2);
    EXPECT_GE(strip->width(), 128);
    EXPECT_TRUE(strip->Label1()->geometry().right() < strip->width());
    EXPECT_TRUE(strip->Label1()->geometry().bottom() < strip->height());
    strip->grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/waiting-for.png"));
    delete guard.data();
}

TEST_F(NotVotedStrip, NamesAKeypadOfTheSecondPortWithOffsetsOn)
{
    VoteData vote = keypads(120, 101);
    vote.useOffsets = true;
    // The condition groups as (105 or 7) ? -1 : 1, so just these two keypads count as not voted.
    for (int k = 1; k <= 120; ++k)
        vote.liveVotes[k - 1] = k == 105 || k == 7 ? -1 : 1;
    votesCast.move(400, 5);  // no room above: the strip goes below the box
    auto *strip = new keypadsNotVoted(vote, &votesCast);
    QPointer<keypadsNotVoted> guard(strip);
    strip->show();
    strip->Form_Load();
    // Keypad 105 less its offset of 100 is 5, and port index 1 is shown as 2, giving "5(2)".
    // Keypad 7 is on the first port and gets no port suffix.
    EXPECT_EQ(strip->Label1()->text(), QStringLiteral("7 5(2) "));
    EXPECT_GT(strip->geometry().top(), votesCast.geometry().bottom());
    strip->grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/waiting-for-ports.png"));
    delete guard.data();
}

TEST_F(NotVotedStrip, ClosesAtTheTickAfterTheLastKeypadVotedAndEndsTheVote)
{
    struct Case
    {
        qint16 closeWhenAllVoted;
        qint16 finished;
    };
    // The strip has to go in both cases; closeWhenAllVoted only decides whether voteFinished is
    // set as well.
    for (const Case c : {Case{1, 1}, Case{0, 0}}) {
        VoteData vote = keypads(3);
        vote.closeWhenAllVoted = c.closeWhenAllVoted;
        auto *strip = new keypadsNotVoted(vote, &votesCast);
        QPointer<keypadsNotVoted> guard(strip);
        strip->show();
        strip->Form_Load();
        strip->Timer1()->setInterval(20);
        strip->Timer1()->start();
        strip->hide();  // hidden by the "k" key: the refresh goes on
        // No event loop runs between starting the timer and the end of this loop, so no tick can
        // see a half-filled list.
        for (qint16 &answer : vote.liveVotes)
            answer = 1;
        EXPECT_TRUE(waitUntil([&] { return guard.isNull(); }, 5000));
        EXPECT_EQ(vote.voteFinished, c.finished);
    }
}

TEST(HelpWindow, ShowsTheVoteKeysOrTheIdentifierKeysAndClosesOnEscape)
{
    for (const bool voting : {true, false}) {
        auto *help = new formHelp(voting, false);
        QPointer<formHelp> guard(help);
        // exec() blocks, so the checks are queued beforehand and run inside its event loop. The
        // Escape key at their end is what lets exec() return.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(guard);
            const QString text = guard->Label1()->text();
            EXPECT_EQ(text.contains(QStringLiteral("'Space bar' = end this vote")), voting);
            EXPECT_EQ(text.contains(QStringLiteral("'Shift + Number'")), !voting);
            EXPECT_EQ(guard->windowTitle(), QStringLiteral("tallix - Press Escape to close"));
            EXPECT_EQ(guard->Frame1()->title(), QStringLiteral("Commands"));
            EXPECT_TRUE(guard->isModal());
            guard->grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare"))
                + (voting ? QStringLiteral("/help-vote.png") : QStringLiteral("/help-graph.png")));
            QTest::keyClick(guard.data(), Qt::Key_Escape);
        });
        help->exec();
        EXPECT_TRUE(waitUntil([&] { return guard.isNull(); }, 5000));
    }
}

}  // namespace
}  // namespace tallix::rirare
