/*
 * Drives windows of other processes, and of this one, through the desk functions and checks what
 * comes back. Tests on the DeskPeer fixture start a desk_peer child, look a window up by title,
 * act on its handle, and then compare two sources: the window state as the registry gives it and
 * the report lines the child prints. The later tests mostly join this process to the desk and use
 * its own widgets, with further peers as the other side. A peer has to report ready before its
 * windows are looked up. Where a change arrives by events, the check sits inside waitFor; where it
 * stands bare, the call itself must have finished the work before returning.
 */
#include "platform/desk/Desk.h"
#include "platform/desk/DeskBroker.h"
#include "platform/desk/DeskClient.h"
#include "platform/desk/DeskProtocol.h"
#include "platform/desk/tests/PeerProcess.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace desk = tallix::desk;
using desk::testing::PeerProcess;
using desk::testing::waitFor;

namespace {

// The two PowerPoint titles are chosen to be told apart: "*powerpoint slide show -*" fits the
// first alone, while the prefix "Microsoft PowerPoint" fits the second alone.
const QString kShow = QStringLiteral("PowerPoint Slide Show - [talk.ppt]");
const QString kFrame = QStringLiteral("Microsoft PowerPoint - [talk.ppt]");
const QString kController = QStringLiteral("tallix_controller");

// A peer with a slide show, a PowerPoint frame and the controller window.
class DeskPeer : public ::testing::Test
{
protected:
    // A fatal failure here keeps googletest from running the test body, so the tests may use the
    // peer's windows without checking again that it came up. The lines printed on failure show how
    // far the peer got.
    void SetUp() override
    {
        peer = std::make_unique<PeerProcess>(QStringList{QStringLiteral("--window=") + kShow,
            QStringLiteral("--window=") + kFrame,
            QStringLiteral("--window=") + kController,
            QStringLiteral("--hidden=Hidden form"),
            QStringLiteral("--refuse-close=") + kFrame});
        ASSERT_TRUE(peer->ready()) << peer->lines().join(QLatin1Char('\n')).toStdString();
    }

    // Gives 0 when no window has exactly this title. The lookup heeds case, so pass the title as
    // the peer was given it.
    qint64 handleOf(const QString &title)
    {
        const auto w = desk::findWindowExact(title);
        return w ? w->handle : 0;
    }

    // Googletest builds a new fixture for each test, so hiding, closing or killing here does not
    // carry over to the next one. The destructor ends the process.
    std::unique_ptr<PeerProcess> peer;
};

TEST_F(DeskPeer, FindsAnotherProcessWindowsByPatternAndTitle)
{
    // The pattern is in lower case and the title is not, so a match shows that case is ignored.
    // The closing star takes in the rest, " [talk.ppt]".
    const auto show = desk::findWindowLike(QStringLiteral("*powerpoint slide show -*"));
    ASSERT_TRUE(show.has_value());
    EXPECT_EQ(show->title, kShow);
    EXPECT_EQ(show->pid, peer->pid());
    EXPECT_EQ(show->program, QStringLiteral("desk_peer"));
    EXPECT_TRUE(show->visible);
    // The rectangle is the outer frame around the 200 by 120 client area.
    EXPECT_GE(show->rect.width(), 200);
    EXPECT_GE(show->rect.height(), 120);

    // A pattern without stars has to cover the whole title: the full name in capitals is found,
    // but "tallix" below, a mere beginning of it, is not.
    const auto controller = desk::findWindowLike(QStringLiteral("TALLIX_CONTROLLER"));
    ASSERT_TRUE(controller.has_value());
    EXPECT_EQ(controller->title, kController);
    EXPECT_FALSE(desk::findWindowLike(QStringLiteral("rirare")).has_value());
    EXPECT_FALSE(desk::findWindowLike(QStringLiteral("tallix")).has_value());

    // Exact search is case-sensitive and also sees hidden windows; pattern search does not.
    EXPECT_TRUE(desk::findWindowExact(kController).has_value());
    EXPECT_FALSE(desk::findWindowExact(QStringLiteral("TALLIX_controller")).has_value());
    EXPECT_TRUE(desk::findWindowExact(QStringLiteral("Hidden form")).has_value());
    EXPECT_FALSE(desk::findWindowLike(QStringLiteral("Hidden*")).has_value());
}

TEST_F(DeskPeer, OwnerObeysPlacementEnableAndState)
{
    const qint64 h = handleOf(kShow);
    ASSERT_NE(h, 0);
    // The state is read back with no wait in between, here and in the steps below. Each setter
    // therefore has to return only after the owner has acted and the registry holds the new value.
    ASSERT_TRUE(desk::setWindowRect(h, QRect(30, 40, 320, 240)));
    EXPECT_EQ(desk::windowInfo(h)->rect, QRect(30, 40, 320, 240));

    ASSERT_TRUE(desk::enableWindow(h, false));
    EXPECT_FALSE(desk::windowInfo(h)->enabled);
    ASSERT_TRUE(desk::enableWindow(h, true));
    EXPECT_TRUE(desk::windowInfo(h)->enabled);

    ASSERT_TRUE(desk::showWindow(h, desk::ShowCommand::Minimize));
    EXPECT_TRUE(desk::windowInfo(h)->minimized);
    ASSERT_TRUE(desk::showWindow(h, desk::ShowCommand::Restore));
    EXPECT_FALSE(desk::windowInfo(h)->minimized);

    // Qt hides a widget when its window flags change, until it is shown again. That is why visible
    // is checked together with topMost.
    ASSERT_TRUE(desk::setTopMost(h, true));
    EXPECT_TRUE(desk::windowInfo(h)->topMost);
    EXPECT_TRUE(desk::windowInfo(h)->visible);
    EXPECT_TRUE(desk::setWindowOpacity(h, 0.5));

    // A hidden window keeps its handle and still answers windowInfo, but drops out of the pattern
    // search.
    ASSERT_TRUE(desk::showWindow(h, desk::ShowCommand::Hide));
    EXPECT_FALSE(desk::windowInfo(h)->visible);
    EXPECT_FALSE(desk::findWindowLike(QStringLiteral("*SLIDE SHOW*")).has_value());
}

TEST_F(DeskPeer, CloseByTitleIsExactAndWaitsForTheOwner)
{
    // The result is the number of windows closed. Capitals match nothing here, so the window is
    // still there for the next call, which gives 1.
    EXPECT_EQ(desk::closeWindowsByTitle(QStringLiteral("TALLIX_CONTROLLER"), 3000), 0);
    EXPECT_EQ(desk::closeWindowsByTitle(kController, 3000), 1);
    // The owner has handled it by the time the call returns.
    EXPECT_TRUE(peer->lines().contains(QStringLiteral("closed ") + kController));
    EXPECT_FALSE(desk::findWindowLike(kController).has_value());
    // A window that refuses to close is not counted.
    EXPECT_EQ(desk::closeWindowsByTitle(kFrame, 3000), 0);
    EXPECT_TRUE(peer->lines().contains(QStringLiteral("kept ") + kFrame));
}

TEST_F(DeskPeer, ActivateTakesExactTitleElsePrefix)
{
    // Activation brings a window to the front of the list.
    const auto frontIs = [](const QString &title) {
        // The list runs from front to back. value(0) yields an empty entry when the list is empty,
        // so the condition is then merely false and the wait goes on.
        return waitFor([&] { return desk::windows().value(0).title == title; });
    };
    // This is no complete title, so the match comes from the prefix rule. The next activation
    // gives a complete title in capitals, which shows that case does not matter there either.
    EXPECT_TRUE(desk::activateWindow(QStringLiteral("Microsoft PowerPoint")));
    EXPECT_TRUE(frontIs(kFrame));
    EXPECT_TRUE(desk::activateWindow(kShow.toUpper()));
    EXPECT_TRUE(frontIs(kShow));
    EXPECT_FALSE(desk::activateWindow(QStringLiteral("Nobody")));
}

TEST_F(DeskPeer, KeysReachTheOwnersFocusWidget)
{
    const qint64 h = handleOf(kShow);
    // Plain characters arrive as text and a name in braces as one key: "12{ENTER}" leaves the text
    // 12 and a press of Key_Return. The unknown name further down makes the call fail.
    ASSERT_TRUE(desk::sendKeys(h, QStringLiteral("12{ENTER}")));
    EXPECT_TRUE(peer->waitForLine(QStringLiteral("text %1|12").arg(kShow)));
    EXPECT_TRUE(peer->waitForLine(QStringLiteral("key %1|%2|0").arg(kShow).arg(int(Qt::Key_Return))));
    EXPECT_FALSE(desk::sendKeys(h, QStringLiteral("{NOSUCHKEY}")));
}

TEST_F(DeskPeer, InputWaitsUntilTheOwnersOwnLookUpsAreDone)
{
    // The peer's code looks the registry up until the file is there.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString goOn = folder.filePath(QStringLiteral("go-on"));
    // The peer stays in its look-up loop until the file exists, so creating the file is how this
    // test ends the busy time.
    peer->command(QStringLiteral("busy ") + goOn);
    ASSERT_TRUE(peer->waitForLine(QStringLiteral("busy")));
    const qint64 h = handleOf(kShow);

    // Placement is carried out meanwhile.
    ASSERT_TRUE(desk::setWindowRect(h, QRect(20, 30, 240, 160)));
    EXPECT_FALSE(peer->lines().contains(QStringLiteral("busy done")));

    // Keys are typed once the code is done, not inside one of its look-ups; the file comes while
    // the keys wait (the call's own time-out leaves room for a loaded machine).
    QObject scope;
    // A Qt timer fires only while its thread handles events, so request() below has to keep
    // handling them as it waits; otherwise the file would not come. If an assertion leaves the
    // test early, scope is destroyed and the pending shot is dropped with it.
    QTimer::singleShot(500, &scope, [goOn] {
        QFile file(goOn);
        file.open(QIODevice::WriteOnly);
    });
    namespace p = desk::protocol;
    // The request is built by hand instead of through sendKeys so that it can carry its own
    // time-out. The caller waits 500 ms longer than that, 15500 against 15000, so an answer given
    // at the very limit can still arrive.
    const QJsonObject keys{{p::kOp, p::kCall},
        {QStringLiteral("handle"), h},
        {QStringLiteral("action"), p::kActKeys},
        {QStringLiteral("keys"), QStringLiteral("7")},
        {QStringLiteral("timeout"), desk::testing::kWaitMs}};
    const auto typed = desk::DeskClient::instance()->request(keys, desk::testing::kWaitMs + 500);
    ASSERT_TRUE(typed && typed->value(p::kOk).toBool());
    const QString text = QStringLiteral("text %1|7").arg(kShow);
    ASSERT_TRUE(peer->waitForLine(text));
    const qsizetype done = peer->lines().indexOf(QStringLiteral("busy done"));
    // indexOf gives -1 for a missing line, and -1 would pass the comparison below. This check has
    // to come first.
    ASSERT_GE(done, 0);
    // Lines are kept in the order they arrived, so a smaller index means that the look-ups ended
    // before the key was typed.
    EXPECT_LT(done, peer->lines().indexOf(text)) << peer->lines().join(u'|').toStdString();
}

// A process that drives others waits as long as it was told: keys to an owner busy beyond the
// programs' bound are answered once they are typed, not given up on.
TEST_F(DeskPeer, KeysToAnOwnerBusyBeyondTheProgramsBoundAnswerWithinTheCallersBound)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString goOn = folder.filePath(QStringLiteral("go-on"));
    // The handle is fetched before the peer is made busy, so nothing but the keys depends on the
    // busy owner.
    const qint64 h = handleOf(kShow);
    peer->command(QStringLiteral("busy ") + goOn);
    ASSERT_TRUE(peer->waitForLine(QStringLiteral("busy")));
    QObject scope;
    // The file comes 1.5 s after kRequestTimeoutMs has run out. A caller held to that bound would
    // already have given up by then.
    QTimer::singleShot(desk::kRequestTimeoutMs + 1500, &scope, [goOn] {
        QFile file(goOn);
        file.open(QIODevice::WriteOnly);
    });
    // This is the condition the case rests on: the test process must have a longer bound than the
    // programs, at least five times theirs.
    ASSERT_GE(desk::requestTimeoutMs(), desk::kRequestTimeoutMs * 5);
    EXPECT_TRUE(desk::sendKeys(h, QStringLiteral("8")));
    // Checked without a wait: when sendKeys returns true, the peer must already have left its loop
    // and said so.
    EXPECT_TRUE(peer->lines().contains(QStringLiteral("busy done")));
    EXPECT_TRUE(peer->waitForLine(QStringLiteral("text %1|8").arg(kShow)));
}

TEST_F(DeskPeer, ClickReachesTheWidgetAtThePoint)
{
    const qint64 h = handleOf(kShow);
    // Below the line edit lies the window itself.
    ASSERT_TRUE(desk::clickWindow(h, QPoint(190, 110)));
    EXPECT_TRUE(peer->waitForLine(QStringLiteral("click %1|190,110|%2").arg(kShow).arg(int(Qt::LeftButton))));
    // Columns run from 0 to 199, so x = 200 is the first one outside on the right and -1 the first
    // on the left. Both are refused instead of being moved to the edge.
    EXPECT_FALSE(desk::clickWindow(h, QPoint(200, 50)));
    EXPECT_FALSE(desk::clickWindow(h, QPoint(-1, 50)));
}

TEST_F(DeskPeer, ARightClickAsksTheWidgetForItsContextMenu)
{
    const qint64 h = handleOf(kShow);
    // A right click has two effects in the owner, the menu request and the click itself, and both
    // are reported with the same point.
    ASSERT_TRUE(desk::clickWindow(h, QPoint(190, 110), Qt::RightButton));
    EXPECT_TRUE(peer->waitForLine(QStringLiteral("menu %1|190,110").arg(kShow)));
    EXPECT_TRUE(peer->waitForLine(QStringLiteral("click %1|190,110|%2").arg(kShow).arg(int(Qt::RightButton))));
    // A left click asks for no menu.
    ASSERT_TRUE(desk::clickWindow(h, QPoint(180, 110)));
    // The click is awaited before the menu line is looked for. Otherwise its absence could just
    // mean that the peer had not yet handled the input.
    ASSERT_TRUE(peer->waitForLine(QStringLiteral("click %1|180,110|%2").arg(kShow).arg(int(Qt::LeftButton))));
    EXPECT_FALSE(peer->lines().contains(QStringLiteral("menu %1|180,110").arg(kShow)));
}

TEST_F(DeskPeer, TextsAreTheVisibleOnesOfTheWindow)
{
    // One entry is expected although the window also holds a line edit: the label counts as a
    // shown text, the edit does not.
    const QList<desk::ShownText> texts = desk::windowTexts(handleOf(kShow));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].name, QStringLiteral("peerLabel"));
    EXPECT_EQ(texts[0].text, QStringLiteral("Peer label"));
    // Below the line edit, inside the window.
    EXPECT_TRUE(QRect(0, 0, 200, 120).contains(texts[0].rect)) << texts[0].rect.x() << "," << texts[0].rect.y();
    EXPECT_GT(texts[0].rect.top(), 20);
    EXPECT_GT(texts[0].rect.width(), 0);
    // Handle 0 is also what handleOf gives for a missing window; it yields an empty list.
    EXPECT_TRUE(desk::windowTexts(0).isEmpty());
}

TEST_F(DeskPeer, GrabGivesTheOwnersPicture)
{
    const qint64 h = handleOf(kShow);
    const QImage picture = desk::grabWindow(h);
    ASSERT_FALSE(picture.isNull());
    // The picture covers the client area alone, exactly 200 by 120, unlike the rectangle in
    // WindowInfo, which includes the frame.
    EXPECT_EQ(picture.size(), QSize(200, 120));
    // Three pixels in from the bottom right corner, at 197,117, lies bare window background, which
    // the peer paints red.
    EXPECT_EQ(QColor(picture.pixel(picture.width() - 3, picture.height() - 3)), QColor(Qt::red));
}

TEST_F(DeskPeer, DeadClientsWindowsVanish)
{
    ASSERT_TRUE(desk::findWindowExact(kShow).has_value());
    // The handle is taken while the peer lives, so that the call after its death uses one that was
    // once valid.
    const qint64 h = handleOf(kShow);
    peer->kill();
    // The registry learns of the death some time after the process is gone, hence the wait. From
    // then on the old handle is refused.
    EXPECT_TRUE(waitFor([] { return !desk::findWindowExact(kShow).has_value(); }));
    EXPECT_FALSE(desk::setWindowRect(h, QRect(0, 0, 10, 10)));
    // The registry serves on.
    PeerProcess second({QStringLiteral("--window=Second")});
    ASSERT_TRUE(second.ready());
    EXPECT_TRUE(desk::findWindowLike(QStringLiteral("second")).has_value());
}

// Input that opens a modal box in its owner: the call returns while the box waits, the box is
// already in the registry, and further requests picture and answer it.
struct BoxCase
{
    // Becomes part of the test's name through the generator at the end of the suite, so it must
    // consist of letters, digits or underscores.
    const char *name;
    QString how;  // what the peer reports as having asked
    // Given the asker's handle, sends the input and tells whether the desk call succeeded.
    std::function<bool(qint64)> open;
    // Selects how the test ends: with the asker's window closed, or with the asker still obeying
    // requests.
    bool closesWindow;
};

// Googletest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BoxCase &c, std::ostream *os)
{
    *os << c.name;
}

class DeskBox : public ::testing::TestWithParam<BoxCase>
{
};

TEST_P(DeskBox, InputThatOpensAModalBoxReturnsAndTheBoxIsAnsweredThroughTheDesk)
{
    const BoxCase &c = GetParam();
    const QString asker = QStringLiteral("Asker");
    PeerProcess peer({QStringLiteral("--window=") + asker, QStringLiteral("--ask=") + asker});
    ASSERT_TRUE(peer.ready()) << peer.lines().join(QLatin1Char('\n')).toStdString();
    const auto window = desk::findWindowExact(asker);
    ASSERT_TRUE(window.has_value());

    // The box runs a modal loop in the owner. Were the answer held back until that loop ended,
    // this call would wait for a box that nobody has answered yet.
    ASSERT_TRUE(c.open(window->handle)) << peer.lines().join(QLatin1Char('\n')).toStdString();
    // Looked up once, with no wait, on purpose: the box has to be registered before the call that
    // opened it returns.
    const auto box = desk::findWindowExact(QStringLiteral("Peer Question"));
    ASSERT_TRUE(box && box->visible) << "the box was not registered before the answer";
    EXPECT_TRUE(box->owned);
    EXPECT_FALSE(desk::grabWindow(box->handle).isNull());
    // The report line carries more than this word, so it is looked for by prefix. Its absence
    // shows that the box is still waiting after being pictured.
    EXPECT_FALSE(peer.hasPrefix(QStringLiteral("answered")));

    // The keys go to the box's own handle, not the asker's. The text typed, yes, comes back as the
    // last field of the report.
    ASSERT_TRUE(desk::sendKeys(box->handle, QStringLiteral("yes{ENTER}")));
    EXPECT_TRUE(peer.waitForLine(QStringLiteral("answered %1|%2|yes").arg(asker, c.how)));
    // The exact search sees hidden windows too, so a box that was hidden but not destroyed counts
    // as gone as well.
    EXPECT_TRUE(waitFor([] {
        const auto gone = desk::findWindowExact(QStringLiteral("Peer Question"));
        return !gone || !gone->visible;
    }));
    if (c.closesWindow) {
        // The close went on once answered (the peer ends with its last window).
        EXPECT_TRUE(peer.waitForLine(QStringLiteral("closed ") + asker));
        return;
    }
    // The owner serves on.
    ASSERT_TRUE(desk::setWindowRect(window->handle, QRect(20, 30, 240, 160)));
    // The rectangle shows that the asker still carries out requests after the modal loop has
    // ended.
    const auto after = desk::windowInfo(window->handle);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->rect, QRect(20, 30, 240, 160));
}

INSTANTIATE_TEST_SUITE_P(Desk, DeskBox,
    ::testing::Values(BoxCase{"Click",
                          QStringLiteral("click"),
                          [](qint64 h) { return desk::clickWindow(h, QPoint(190, 110)); },
                          false},
        BoxCase{"Keys",
            QStringLiteral("keys"),
            [](qint64 h) { return desk::sendKeys(h, QStringLiteral("{F2}")); },
            false},
        BoxCase{"Close",
            QStringLiteral("close"),
            [](qint64 h) {
                // Closing goes by title, so the handle is first turned into one; a handle without
                // a window makes the case fail. The count of 1 is expected while the box is still
                // open, before the window has really closed.
                const auto w = desk::windowInfo(h);
                return w && desk::closeWindowsByTitle(w->title, 5000) == 1;
            },
            true}),
    [](const ::testing::TestParamInfo<BoxCase> &info) { return std::string(info.param.name); });

TEST(Desk, WindowsThatAGoneClientDisabledAreEnabledAgain)
{
    // The frames belong to this process, which must have joined before other processes can find
    // and disable them.
    ASSERT_TRUE(desk::join());
    QWidget frame;
    frame.setWindowTitle(kFrame);
    frame.show();
    QWidget other;
    other.setWindowTitle(QStringLiteral("Second frame"));
    other.show();
    ASSERT_TRUE(waitFor([&] { return desk::findWindowExact(other.windowTitle()).has_value(); }));

    PeerProcess locker({QStringLiteral("--window=Locker")});
    ASSERT_TRUE(locker.ready());
    locker.command(QStringLiteral("disable ") + kFrame);
    ASSERT_TRUE(locker.waitForLine(QStringLiteral("disable done")));
    locker.command(QStringLiteral("disable Second frame"));
    ASSERT_TRUE(locker.waitForLine(QStringLiteral("disable done")));
    // A second holder keeps the second frame disabled after the first has gone.
    PeerProcess holder({QStringLiteral("--window=Holder")});
    ASSERT_TRUE(holder.ready());
    holder.command(QStringLiteral("disable Second frame"));
    ASSERT_TRUE(holder.waitForLine(QStringLiteral("disable done")));
    ASSERT_TRUE(waitFor([&] { return !frame.isEnabled() && !other.isEnabled(); }));

    // The locker had disabled both frames, the holder just the second. Its death therefore frees
    // the first, while the second waits until the holder is gone too.
    locker.kill();
    EXPECT_TRUE(waitFor([&] { return frame.isEnabled(); }));
    EXPECT_FALSE(other.isEnabled());
    holder.kill();
    EXPECT_TRUE(waitFor([&] { return other.isEnabled(); }));
}

TEST(Desk, AWindowEnabledAgainIsLeftAloneWhenItsDisablerGoes)
{
    ASSERT_TRUE(desk::join());
    QWidget frame;
    frame.setWindowTitle(kFrame);
    frame.show();
    ASSERT_TRUE(waitFor([&] { return desk::findWindowExact(kFrame).has_value(); }));
    PeerProcess locker({QStringLiteral("--window=Locker")});
    ASSERT_TRUE(locker.ready());
    locker.command(QStringLiteral("disable ") + kFrame);
    ASSERT_TRUE(locker.waitForLine(QStringLiteral("disable done")));
    locker.command(QStringLiteral("enable ") + kFrame);
    ASSERT_TRUE(locker.waitForLine(QStringLiteral("enable done")));
    // Disabled by its own process afterwards: not the gone client's to give back.
    frame.setEnabled(false);
    locker.kill();
    // Once the registry has let the locker go, anything it sent this process has arrived.
    ASSERT_TRUE(waitFor([] { return !desk::findWindowExact(QStringLiteral("Locker")).has_value(); }));
    // A last round trip and a pass of events give a mistaken enabling the chance to arrive before
    // the check.
    desk::windows();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame.isEnabled());
}

TEST(Desk, KeyStreamCrossesProcesses)
{
    QList<std::tuple<int, QString, qint64>> heard;
    QObject::connect(desk::keyStream(),
        &desk::KeyStream::keyPressed,
        [&](int key, Qt::KeyboardModifiers, const QString &text, qint64 from) {
            heard.append({key, text, from});
        });
    PeerProcess peer({QStringLiteral("--subscribe")});
    ASSERT_TRUE(peer.ready());
    // 86 is the value of Qt::Key_V, which is what the listener below expects, along with the
    // sender's process id.
    peer.command(QStringLiteral("publish 86 v"));
    ASSERT_TRUE(waitFor([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(heard.first(), std::make_tuple(int(Qt::Key_V), QStringLiteral("v"), peer.pid()));

    // The other direction: the peer prints key, modifiers, text and the id of this process, so the
    // line proves that each field crossed intact.
    desk::publishKey(Qt::Key_X, Qt::ShiftModifier, QStringLiteral("X"));
    EXPECT_TRUE(peer.waitForLine(
        QStringLiteral("stream %1|%2|X|%3").arg(int(Qt::Key_X)).arg(int(Qt::ShiftModifier)).arg(getpid())));
}

TEST(Desk, JoinedProcessRegistersAndServesItsOwnWindows)
{
    ASSERT_TRUE(desk::join());
    // Joining again is allowed and succeeds like the first time.
    EXPECT_TRUE(desk::join());
    QWidget window;
    window.setWindowTitle(QStringLiteral("Votes cast"));
    window.setGeometry(10, 10, 150, 80);
    window.show();
    ASSERT_TRUE(waitFor([] { return desk::findWindowLike(QStringLiteral("votes*")).has_value(); }));
    const auto info = desk::findWindowLike(QStringLiteral("votes*"));
    EXPECT_EQ(info->pid, getpid());

    // A changed title reaches the registry by itself, without the window being shown again.
    window.setWindowTitle(QStringLiteral("Votes cast: 3"));
    EXPECT_TRUE(waitFor([] { return desk::findWindowExact(QStringLiteral("Votes cast: 3")).has_value(); }));
    // Caller and owner are the same process here, so the call must let the window handle its close
    // while it waits for the result.
    EXPECT_EQ(desk::closeWindowsByTitle(QStringLiteral("Votes cast: 3"), 3000), 1);
    // Closing merely hides this widget, which lives on the stack. That is why it can be shown
    // again below.
    EXPECT_FALSE(window.isVisible());

    // A dialog owned by a window is not parentless: pattern searches pass it by.
    window.show();
    QWidget dialog(&window, Qt::Dialog);
    dialog.setWindowTitle(QStringLiteral("Votes options"));
    dialog.show();
    ASSERT_TRUE(waitFor([] { return desk::findWindowExact(QStringLiteral("Votes options")).has_value(); }));
    EXPECT_TRUE(desk::findWindowExact(QStringLiteral("Votes options"))->owned);
    // The pattern would fit "Votes options"; it finds nothing because that dialog is owned.
    EXPECT_FALSE(desk::findWindowLike(QStringLiteral("votes o*")).has_value());

    // A tool window (no taskbar button) says so; the others do not.
    QWidget tool(nullptr, Qt::Tool);
    tool.setWindowTitle(QStringLiteral("Votes to come"));
    tool.show();
    ASSERT_TRUE(waitFor([] { return desk::findWindowExact(QStringLiteral("Votes to come")).has_value(); }));
    EXPECT_TRUE(desk::findWindowExact(QStringLiteral("Votes to come"))->tool);
    EXPECT_FALSE(desk::findWindowExact(QStringLiteral("Votes options"))->tool);
    EXPECT_FALSE(desk::findWindowExact(QStringLiteral("Votes cast: 3"))->tool);
}

TEST(Desk, TheWindowActivatedLastIsInFront)
{
    ASSERT_TRUE(desk::join());
    // Takes the first window that is both visible and titled, so hidden or nameless entries ahead
    // of it do not decide the result.
    const auto frontIs = [](const QString &title) {
        return waitFor([&] {
            for (const desk::WindowInfo &w : desk::windows())
                if (w.visible && !w.title.isEmpty())
                    return w.title == title;
            return false;
        });
    };
    // Made in one order and activated in the other before the registry hears of either.
    QWidget later;
    later.setWindowTitle(QStringLiteral("Slide show"));
    QWidget first;
    first.setWindowTitle(QStringLiteral("Editing window"));
    first.show();
    later.show();
    first.activateWindow();
    later.activateWindow();
    EXPECT_TRUE(frontIs(later.windowTitle()));
    // Now both windows are known to the registry, so this covers a change of order as opposed to
    // the initial one.
    first.activateWindow();
    EXPECT_TRUE(frontIs(first.windowTitle()));
}

TEST(Desk, PatternSearchReadsAtMost127Characters)
{
    ASSERT_TRUE(desk::join());
    QWidget window;
    // The title has 127 + 4 = 131 characters, so TAIL lies wholly beyond the part that is read.
    window.setWindowTitle(QString(127, QLatin1Char('a')) + QStringLiteral("TAIL"));
    window.show();
    // This match shows that the window is registered, so the failure of "*tail" comes from the cut
    // and not from a missing window.
    ASSERT_TRUE(waitFor([] { return desk::findWindowLike(QStringLiteral("a*")).has_value(); }));
    EXPECT_FALSE(desk::findWindowLike(QStringLiteral("*tail")).has_value());
}

TEST(Desk, PeerOfAnotherUserIsRefused)
{
    desk::DeskBroker broker;
    // Set before listen(), so no connection is judged by another rule. One more than our own id is
    // certain to differ from it.
    broker.setAllowedUid(qint64(getuid()) + 1);
    QSignalSpy refused(&broker, &desk::DeskBroker::peerRefused);
    // The broker takes the desk's usual endpoint, so the plain calls below reach this one. To the
    // caller a refusal looks like an empty desk.
    ASSERT_TRUE(broker.listen(desk::protocol::kEndpoint));
    EXPECT_TRUE(desk::windows().isEmpty());
    EXPECT_FALSE(desk::findWindowExact(QStringLiteral("anything")).has_value());
    // At least one, since several calls may each have tried to connect. The signal's first
    // argument is the id that was turned away.
    ASSERT_GE(refused.size(), 1);
    EXPECT_EQ(refused.first().value(0).toLongLong(), qint64(getuid()));
}

}  // namespace

namespace {

TEST(Desk, KeysOfOurWindowsArePublishedOncePerStroke)
{
    ASSERT_TRUE(desk::join());
    desk::publishKeysOfWindows(true);
    QList<int> heard;
    QObject::connect(desk::keyStream(),
        &desk::KeyStream::keyPressed,
        [&](int key, Qt::KeyboardModifiers, const QString &, qint64 from) {
            // Keys of other processes share the stream, so those are left out of the count.
            if (from == getpid())
                heard.append(key);
        });
    QWidget window;
    auto *inner = new QWidget(&window);  // takes no keys: the press travels up to the window
    window.show();
    // Four presses and three strokes: V, then B twice as separate presses, then a B marked as
    // auto-repeat, which must not be published. Each press passes both inner and window, yet
    // counts once.
    QTest::keyClick(inner, Qt::Key_V);
    QTest::keyPress(inner, Qt::Key_B);
    QTest::keyPress(inner, Qt::Key_B, Qt::NoModifier, -1);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"), true);
    QApplication::sendEvent(inner, &repeat);
    ASSERT_TRUE(waitFor([&] { return heard.size() >= 3; }));
    // The condition stays false, so this simply handles events for 200 ms. A surplus key would
    // arrive in that time and spoil the comparison.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(heard, (QList<int>{Qt::Key_V, Qt::Key_B, Qt::Key_B}));
}

}  // namespace

// A wait whose condition looks at the registry (as the programs' and the tests' waits on a
// window do) looks once per pass of events; the look's own answer must not count as an event
// that wakes the wait again, or the wait asks the broker as fast as it answers.
TEST(Desk, AWaitOnTheWindowListLooksAboutOncePerSlice)
{
    ASSERT_TRUE(desk::join());
    QWidget window;
    window.setWindowTitle(QStringLiteral("Voting..."));
    window.show();
    ASSERT_TRUE(waitFor([] { return desk::findWindowExact(QStringLiteral("Voting...")).has_value(); }));
    int looks = 0;
    // No window has this title, so the wait runs its full second and the looks can be counted.
    EXPECT_FALSE(tallix::waitUntil(
        [&] {
            ++looks;
            return desk::findWindowExact(QStringLiteral("Votes cast")).has_value();
        },
        1000, 50));
    // Twenty slices of 50 ms; a spinning wait looks thousands of times.
    EXPECT_GE(looks, 2);
    EXPECT_LE(looks, 200);
}
