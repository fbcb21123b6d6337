#pragma once

// The fixture of the risk workshop's roads on a real X server: rirare started by hand on
// risks.mtx of the show's folder, and the windows it shows judged from the server's screen.

#include "platform/system/Wait.h"
#include "tests/xroads/RirareXRoad.h"
#include "vote/tests/SuiteProcesses.h"

namespace tallix::xroads {

using vote::testing::SuiteProcesses;

inline const QString kListTitle = QStringLiteral("^tallix matrix: risks$");

class RirareRoad : public RirareXRoad
{
protected:
    // A window that stands on the screen whole and drawn (over the show or over another window).
    void expectWhole(const QImage &picture, const QRect &place, const QString &what)
    {
        SCOPED_TRACE(what.toStdString());
        picture.save(roadPictures() + QLatin1Char('/') + what + QStringLiteral(".png"));
        EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(place))
            << what.toStdString() << " stands off the screen at " << place.x() << "," << place.y() << " "
            << place.width() << "x" << place.height();
        EXPECT_TRUE(looksDrawn(picture, place)) << what.toStdString() << " is not drawn";
    }

    // The window's frame (its caption, where a window manager adds one) comes to stand inside
    // the screen.
    void expectFrameOnScreen(quint32 window, const QString &what)
    {
        QRect frame;
        EXPECT_TRUE(waitUntil(
            [&] {
                frame = m_x.frame(window);
                return QRect(0, 0, 1920, 1080).contains(frame);
            },
            10000,
            50))
            << what.toStdString() << "'s frame stands off the screen at " << frame.x() << "," << frame.y() << " "
            << frame.width() << "x" << frame.height();
    }

    // The window with the title, once it stands whole and drawn on the screen (its place in
    // place); the screen is kept when it does not come.
    std::optional<quint32> wholeWindow(const QString &titleRegex, const QString &what, QRect &place, int timeoutMs)
    {
        const std::optional<quint32> window = m_x.waitForWindow(titleRegex, timeoutMs);
        if (!window) {
            m_x.capture().save(roadPictures() + QStringLiteral("/no-") + what + QStringLiteral(".png"));
            return std::nullopt;
        }
        expectWhole(drawnCapture(*window, place), place, what);
        return window;
    }

    // The vote of a show run under way: its votes-cast box, the three keypads' answers through
    // padhost and the presenter's Return on the box, until votes.rec holds more than v lines.
    void answerVote(vote::testing::ControllerLink &link, const QString &votes, int v)
    {
        const std::optional<quint32> box = m_x.waitForWindow(kVoteTitle);
        ASSERT_TRUE(box.has_value()) << "no votes-cast box";
        ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,3,2"), QStringLiteral("[3;2]"), 60000));
        ASSERT_TRUE(m_x.focus(*box));
        ASSERT_TRUE(m_x.keys({QStringLiteral("Return")}));
        EXPECT_TRUE(waitUntil(
            [&] { return tallix::readWholeFile(votes).text.count(QStringLiteral("\r\n")) > v; }, 30000, 50))
            << "the vote's line was not written";
    }
};

}  // namespace tallix::xroads
