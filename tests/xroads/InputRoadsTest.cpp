// The user's own input on a real X server while a program waits for an answer of its own (a
// registry look-up): the keys and clicks the server gives it wait until the answer has come, so
// that they never enter the program's code in the middle of its work, and then all arrive; a box
// the program opens inside the wait takes its input at once.

#include "platform/desk/Desk.h"
#include "platform/desk/tests/PeerProcess.h"
#include "tests/xroads/XRoad.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace tallix::xroads {
namespace {

using desk::testing::PeerProcess;
using desk::testing::waitFor;

const QString kPeerTitle = QStringLiteral("Peer Input");

// A peer's window on the server with the keyboard, and a file that ends the peer's look-ups.
class InputRoad : public XRoad
{
protected:
    void SetUp() override
    {
        XRoad::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_folder.isValid());
        m_goOn = m_folder.filePath(QStringLiteral("go-on"));
        m_peer = std::make_unique<PeerProcess>(QStringList{QStringLiteral("--window=") + kPeerTitle});
        ASSERT_TRUE(m_peer->ready()) << log();
        const std::optional<quint32> window
            = m_x.waitForWindow(QLatin1Char('^') + kPeerTitle + QLatin1Char('$'));
        ASSERT_TRUE(window.has_value());
        m_window = *window;
        // The window has the keyboard: a key typed now reaches its line edit.
        ASSERT_TRUE(m_x.focus(m_window));
        ASSERT_TRUE(m_x.keys({QStringLiteral("a")}));
        ASSERT_TRUE(m_peer->waitForLine(QStringLiteral("text %1|a").arg(kPeerTitle))) << log();
    }

    // The peer's code looks the registry up until goOn() is called.
    void startBusy(const QString &command = QStringLiteral("busy"))
    {
        m_peer->command(command + QLatin1Char(' ') + m_goOn);
        ASSERT_TRUE(m_peer->waitForLine(QStringLiteral("busy")));
    }
    void goOn()
    {
        QFile file(m_goOn);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // The index of the first report line that starts with prefix; -1 none.
    qsizetype lineStarting(const QString &prefix) const
    {
        const QStringList &lines = m_peer->lines();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith(prefix))
                return i;
        }
        return -1;
    }
    qsizetype busyDone() const { return lineStarting(QStringLiteral("busy done")); }
    std::string log() const { return m_peer->lines().join(u'|').toStdString(); }

    QTemporaryDir m_folder;
    QString m_goOn;
    std::unique_ptr<PeerProcess> m_peer;
    quint32 m_window = 0;
};

TEST_P(InputRoad, KeysAndClicksWaitUntilTheProgramsOwnLookUpsAreDone)
{
    const std::optional<desk::WindowInfo> before = desk::findWindowExact(kPeerTitle);
    ASSERT_TRUE(before.has_value());
    ASSERT_NO_FATAL_FAILURE(startBusy());

    // A key and a click on the window's empty lower part; xdotool ends once the server has them.
    ASSERT_TRUE(m_x.keys({QStringLiteral("7")}));
    const QRect place = m_x.geometry(m_window);
    const QPoint point(place.center().x(), place.bottom() - 10);
    ASSERT_TRUE(m_x.click(point));
    // The window moved after them is no input: its new place in the registry says that the peer
    // has taken the key and the click from its connection to the server, in the middle of its
    // look-ups.
    ASSERT_TRUE(m_x.xdotool({QStringLiteral("windowmove"),
        QString::number(m_window),
        QStringLiteral("400"),
        QStringLiteral("300")}));
    ASSERT_TRUE(waitFor([&] {
        const std::optional<desk::WindowInfo> now = desk::windowInfo(before->handle);
        return now && now->rect.topLeft() != before->rect.topLeft();
    })) << "the peer did not see its window move";
    EXPECT_EQ(busyDone(), -1) << log();

    // The key and the click come once the look-ups are done.
    ASSERT_NO_FATAL_FAILURE(goOn());
    const QString typed = QStringLiteral("text %1|a7").arg(kPeerTitle);
    const QString clicked = QStringLiteral("click %1|").arg(kPeerTitle);
    ASSERT_TRUE(waitFor([&] {
        return busyDone() >= 0 && m_peer->lines().contains(typed) && lineStarting(clicked) >= 0;
    })) << log();
    EXPECT_LT(busyDone(), m_peer->lines().indexOf(typed)) << log();
    EXPECT_LT(busyDone(), lineStarting(clicked)) << log();
    // The click is the left button's, where it was made.
    const QPoint inWindow = point - place.topLeft();
    EXPECT_TRUE(m_peer->lines().contains(
        QStringLiteral("%1%2,%3|1").arg(clicked).arg(inWindow.x()).arg(inWindow.y())))
        << log();
}

TEST_P(InputRoad, ABoxOpenedInsideTheWaitTakesTheKeysAtOnce)
{
    // The box opens inside the first look-up and runs its own event loop there.
    ASSERT_NO_FATAL_FAILURE(startBusy(QStringLiteral("busy-asking")));
    const std::optional<quint32> box = m_x.waitForWindow(QStringLiteral("^Peer Question$"));
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(m_x.focus(*box));
    ASSERT_TRUE(m_x.keys({QStringLiteral("x"), QStringLiteral("Return")}));
    const QString answered = QStringLiteral("answered %1|busy|x").arg(kPeerTitle);
    ASSERT_TRUE(m_peer->waitForLine(answered)) << log();
    EXPECT_EQ(busyDone(), -1) << log();

    // The look-ups go on after the box and end with the file.
    ASSERT_NO_FATAL_FAILURE(goOn());
    ASSERT_TRUE(waitFor([&] { return busyDone() >= 0; })) << log();
    EXPECT_LT(m_peer->lines().indexOf(answered), busyDone()) << log();
}

// The roads' own look-ups over their X connection tell what the X tools tell of the same window:
// the shown windows by title (case ignored, as xdotool's regular expressions) and by program, the
// title, the place, the frame and the focus.
TEST_P(InputRoad, WindowLookUpsTellWhatTheXToolsTell)
{
    const auto ids = [](const std::optional<QString> &out) {
        QList<quint32> list;
        for (const QString &id : out.value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            list.append(id.trimmed().toUInt());
        std::sort(list.begin(), list.end());
        return list;
    };
    const auto sorted = [](QList<quint32> list) {
        std::sort(list.begin(), list.end());
        return list;
    };
    const QString byTitle = QStringLiteral("^peer INPUT$");
    const QList<quint32> shown = sorted(m_x.shownWindows(byTitle));
    EXPECT_EQ(shown, QList<quint32>{m_window});
    EXPECT_EQ(shown, ids(m_x.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), byTitle})));
    EXPECT_EQ(sorted(m_x.shownWindowsOfClass(QStringLiteral("desk_peer"))),
        ids(m_x.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--classname"), QStringLiteral("desk_peer")})));
    EXPECT_TRUE(m_x.shownWindows(QStringLiteral("^Peer$")).isEmpty());
    EXPECT_EQ(m_x.title(m_window), m_x.xdotool({QStringLiteral("getwindowname"), QString::number(m_window)}).value_or(QString()).trimmed());
    EXPECT_EQ(QString::number(m_x.focusedWindow().value_or(0)), m_x.xdotool({QStringLiteral("getwindowfocus")}).value_or(QString()).trimmed());

    // xwininfo's "Absolute upper-left X:  12" lines; xprop's "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5".
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(m_window)});
    ASSERT_TRUE(xwininfo.waitForFinished(30000));
    const QString info = QString::fromLocal8Bit(xwininfo.readAllStandardOutput());
    const auto field = [&info](const char *key) {
        const qsizetype at = info.indexOf(QLatin1String(key));
        return at < 0 ? -1 : info.mid(at + qstrlen(key)).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    };
    const QRect place = m_x.geometry(m_window);
    EXPECT_EQ(place, QRect(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"), field("Height:")));
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(m_window), QStringLiteral("_NET_FRAME_EXTENTS")});
    ASSERT_TRUE(xprop.waitForFinished(30000));
    const QStringList extents = QString::fromLocal8Bit(xprop.readAllStandardOutput()).section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (extents.size() == 4)
        EXPECT_EQ(m_x.frame(m_window), place.adjusted(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(),
                                           extents[1].trimmed().toInt(), extents[3].trimmed().toInt()));
    else
        EXPECT_EQ(m_x.frame(m_window), place);
    EXPECT_EQ(extents.size() == 4, m_x.hasWindowManager());
    EXPECT_FALSE(m_x.iconic(m_window));
}

INSTANTIATE_TEST_SUITE_P(Xvfb, InputRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });

}  // namespace
}  // namespace tallix::xroads
