#include "rirare/specialvotes/forms/formHelp.h"
#include "rirare/specialvotes/forms/keypadsNotVoted.h"

#include "platform/system/Wait.h"
#include "testing/Pictures.h"
#include "rirare/specialvotes/tests/KeypadFixtures.h"
#include "testing/QtPrint.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::activeKeypads;

class NotVotedStrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        votesCast.setText(QStringLiteral("12"));
        votesCast.setAlignment(Qt::AlignCenter);
        votesCast.setStyleSheet(QStringLiteral("background: rgb(0, 0, 128); color: white; font-size: 28px;"));
        votesCast.setGeometry(400, 500, 200, 80);
        votesCast.show();
    }
    // The strip and the votes-cast box as they stand on the screen.
    void savePicture(QWidget *strip, const QString &name)
    {
        const QRect both = strip->geometry() | votesCast.geometry();
        QImage picture(both.size() + QSize(20, 20), QImage::Format_RGB32);
        picture.fill(QColor(60, 60, 60));
        QPainter p(&picture);
        const QPoint origin = both.topLeft() - QPoint(10, 10);
        p.drawPixmap(votesCast.pos() - origin, votesCast.grab());
        p.drawPixmap(strip->pos() - origin, strip->grab());
        p.end();
        picture.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QLatin1Char('/') + name);
    }
    QLabel votesCast;
};

TEST_F(NotVotedStrip, ListsTwentyOfThirtyMissingAboveTheVotesCastBox)
{
    VoteData vote = activeKeypads(40);
    for (int k = 1; k <= 10; ++k)
        vote.liveVotes[k - 1] = 2;
    auto *strip = new keypadsNotVoted(vote, &votesCast);
    QPointer<keypadsNotVoted> guard(strip);
    strip->show();
    strip->Form_Load();
    EXPECT_TRUE(strip->Label1()->text().startsWith(QStringLiteral("11 12 13 ")));
    EXPECT_TRUE(strip->Label1()->text().endsWith(QStringLiteral("30 ")));
    EXPECT_EQ(strip->Label2()->text(), QStringLiteral("Waiting for..."));
    // Above the box, centred on it, wide enough for the list.
    EXPECT_LT(strip->geometry().bottom(), votesCast.geometry().top());
    EXPECT_NEAR(strip->geometry().center().x(), votesCast.geometry().center().x(), 2);
    EXPECT_GE(strip->width(), 128);
    EXPECT_TRUE(strip->Label1()->geometry().right() < strip->width());
    EXPECT_TRUE(strip->Label1()->geometry().bottom() < strip->height());
    savePicture(strip, QStringLiteral("waiting-for.png"));
    delete guard.data();
}

TEST_F(NotVotedStrip, NamesAKeypadOfTheSecondPortWithOffsetsOn)
{
    VoteData vote = activeKeypads(120, 101);
    vote.useOffsets = true;
    for (int k = 1; k <= 120; ++k)
        vote.liveVotes[k - 1] = k == 105 || k == 7 ? -1 : 1;
    votesCast.move(400, 5);  // no room above: the strip goes below the box
    auto *strip = new keypadsNotVoted(vote, &votesCast);
    QPointer<keypadsNotVoted> guard(strip);
    strip->show();
    strip->Form_Load();
    EXPECT_EQ(strip->Label1()->text(), QStringLiteral("7 5(2) "));
    EXPECT_GT(strip->geometry().top(), votesCast.geometry().bottom());
    savePicture(strip, QStringLiteral("waiting-for-ports.png"));
    delete guard.data();
}

TEST_F(NotVotedStrip, ClosesAtTheTickAfterTheLastKeypadVotedAndEndsTheVote)
{
    struct Case
    {
        qint16 closeWhenAllVoted;
        qint16 finished;
    };
    for (const Case c : {Case{1, 1}, Case{0, 0}}) {
        VoteData vote = activeKeypads(3);
        vote.closeWhenAllVoted = c.closeWhenAllVoted;
        auto *strip = new keypadsNotVoted(vote, &votesCast);
        QPointer<keypadsNotVoted> guard(strip);
        strip->show();
        strip->Form_Load();
        strip->Timer1()->setInterval(20);
        strip->Timer1()->start();
        strip->hide();  // hidden by the "k" key: the refresh goes on
        for (qint16 &answer : vote.liveVotes)
            answer = 1;
        EXPECT_TRUE(waitUntil([&] { return guard.isNull(); }, 5000));
        EXPECT_EQ(vote.voteFinished, c.finished);
    }
}

TEST(HelpWindow, ShowsTheVoteKeysOrTheIdentifierKeysAndClosesOnEscape)
{
    for (const bool voting : {true, false}) {
        int placed = 0;
        QTimer::singleShot(0, [&] {
            formHelp *help = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *h = qobject_cast<formHelp *>(w); h && h->isVisible())
                    help = h;
            ASSERT_TRUE(help);
            const QString text = help->Label1()->text();
            EXPECT_EQ(text.contains(QStringLiteral("'Space bar' = end this vote")), voting);
            EXPECT_EQ(text.contains(QStringLiteral("'Shift + Number'")), !voting);
            EXPECT_EQ(help->windowTitle(), QStringLiteral("tallix - Press Escape to close"));
            EXPECT_EQ(help->Frame1()->title(), QStringLiteral("Commands"));
            EXPECT_TRUE(help->isModal());
            help->grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare"))
                + (voting ? QStringLiteral("/help-vote.png") : QStringLiteral("/help-graph.png")));
            QTest::keyClick(help, Qt::Key_Escape);
        });
        formHelp::showModal(voting, false, [&](QWidget *) { ++placed; });
        EXPECT_EQ(placed, 1);
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<formHelp *>(w)) << "the window is gone";
    }
}

}  // namespace
}  // namespace tallix::rirare
