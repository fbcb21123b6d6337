/*
 * Checks how setup messages reach the user: as a balloon through the host, or as message windows
 * that the class lays out and tracks itself. A host that logs its calls and can claim balloon
 * support selects the path. The window tests then read size, button geometry and position from the
 * open boxes.
 */
#include "controller/SetupMessages.h"
#include "controller/tests/ControllerFixture.h"

namespace tallix::controller::testing {
namespace {

// Adds the setup calls to the shared log, so a test can check their order as well as their text.
// Balloons are off unless a test turns them on.
class MessageHost : public RecordingHost
{
public:
    bool balloonTipsSupported() override { return balloons; }
    void showSetupBalloon(const QString &text) override { calls << QStringLiteral("setupBalloon:") + text; }
    void setVoteAnimation(bool on) override
    {
        calls << (on ? QStringLiteral("animate") : QStringLiteral("still"));
    }
    bool balloons = false;
};

// Expected sizes use the same constant as the code under test, and integer division drops any
// fraction of a pixel.
constexpr int px(int twips)
{
    return twips / SetupMessages::kTwipsPerPixel;
}

TEST(SetupMessagesTest, WithBalloonsAndSetupClosedTheMessageIsABalloonAtTheStillIcon)
{
    MessageHost host;
    host.balloons = true;
    SetupMessages messages(host);
    messages.show(QStringLiteral("Port gone"), QStringLiteral("caption"), true);
    EXPECT_EQ(host.calls, (QStringList{QStringLiteral("still"), QStringLiteral("setupBalloon:Port gone")}));
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST(SetupMessagesTest, AShortMessageGetsTheSmallestWindowWithOkCentred)
{
    MessageHost host;
    SetupMessages messages(host);
    messages.show(QStringLiteral("Short"), QStringLiteral("tallix Controller"), false);
    ASSERT_EQ(messages.boxes().size(), 1);
    frm_MsgBox *box = messages.boxes()[0];
    EXPECT_EQ(box->windowTitle(), QStringLiteral("tallix Controller"));
    EXPECT_EQ(box->lbl_Message()->text(), QStringLiteral("Short"));
    EXPECT_EQ(box->width(), px(5000));
    EXPECT_EQ(box->height(), px(2000));
    EXPECT_TRUE(box->cmd_Cancel()->isHidden());
    EXPECT_NEAR(box->cmd_OK()->geometry().center().x(), box->width() / 2, 1);
}

TEST(SetupMessagesTest, WithCancelTheButtonsAreCentredAsAPair)
{
    MessageHost host;
    SetupMessages messages(host);
    messages.show(QStringLiteral("Short"), QStringLiteral("c"), true);
    frm_MsgBox *box = messages.boxes()[0];
    EXPECT_FALSE(box->cmd_Cancel()->isHidden());
    const QRect ok = box->cmd_OK()->geometry();
    const QRect cancel = box->cmd_Cancel()->geometry();
    EXPECT_LT(ok.left(), cancel.left());
    // QRect::right() is the last pixel inside the rectangle, hence the extra -1 to get the free
    // space between the buttons.
    EXPECT_NEAR(cancel.left() - ok.right() - 1, px(200), 1);
    EXPECT_NEAR(ok.left(), box->width() - cancel.right() - 1, 2);
}

TEST(SetupMessagesTest, FurtherWindowsStepDownAndRightUntilAllAreClosed)
{
    MessageHost host;
    SetupMessages messages(host);
    for (int i = 0; i < 3; ++i)
        messages.show(QStringLiteral("Message %1").arg(i), QStringLiteral("c"), false);
    ASSERT_EQ(messages.boxes().size(), 3);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(messages.boxes()[i]->pos(), messages.boxes()[i - 1]->pos() + QPoint(px(500), px(500)));
    }
    for (const QPointer<frm_MsgBox> &box : messages.boxes())
        box->cmd_OK()->click();
    // Deferred deletions need an event loop, which the test does not run, so they are delivered by
    // hand. The next message must then start a fresh list with one box.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    messages.show(QStringLiteral("Again"), QStringLiteral("c"), false);
    EXPECT_EQ(messages.boxes().size(), 1);
}

}  // namespace
}  // namespace tallix::controller::testing
