// The risk workshop's run roads on a real X server: a run started from the item list over the
// running show, its voting screens and balance pairs in front of the show, and the balance
// results at the end of the run, judged from captures of the whole screen.

#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/RirareProcess.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "tests/xroads/RirareRoad.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tallix::xroads {
namespace {

using rirare::testing::installed;

class WorkshopRoad : public RirareRoad
{
protected:
    // The desk's window of the program with the title that covers most of the show.
    std::optional<desk::WindowInfo> deskWindow(const QString &title) const
    {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.program == QLatin1String("rirare") && w.title == title && w.visible
                && w.rect.width() * 2 > m_showRect.width() && w.rect.height() * 2 > m_showRect.height())
                return w;
        return std::nullopt;
    }

    // The window stands in front on the screen: the capture shows what the window draws (its
    // own picture), all but the places of the windows that may stand over it (the votes-cast
    // box, a notice).
    void expectInFront(const QString &title, const QString &what, const QList<QString> &above = {})
    {
        SCOPED_TRACE(what.toStdString());
        std::optional<desk::WindowInfo> window;
        QImage own;
        QImage screen;
        QRect cut;
        const bool front = waitUntil(
            [&] {
                window = deskWindow(title);
                if (!window)
                    return false;
                own = desk::grabWindow(window->handle).convertToFormat(QImage::Format_RGB32);
                screen = m_x.settledCapture(3000).convertToFormat(QImage::Format_RGB32);
                cut = QRect();
                for (const QString &over : above)
                    if (const std::optional<quint32> id = m_x.findWindow(over))
                        cut |= m_x.frame(*id).adjusted(-12, -12, 12, 12);
                if (own.isNull() || screen.isNull())
                    return false;
                const QRect place(window->rect.topLeft(), own.size());
                const QImage shown = screen.copy(place);
                return xroads::changedShare(own, shown, own.rect(), cut.translated(-place.topLeft())) < 0.05;
            },
            30000,
            200);
        if (screen.isNull())
            screen = m_x.capture();
        screen.save(roadPictures() + QLatin1Char('/') + what + QStringLiteral(".png"));
        EXPECT_TRUE(front) << what.toStdString() << " does not stand in front of the show"
                           << (window ? "" : " (the desk lists no such window)");
    }

    vote::testing::ControllerLink m_link;
};

// risks.mtx: three items voted on an ordinary assessment, then paired on a balance one of one
// row (keys 1 and 3); no chart after a vote; the results of both at the end of the run.
bool writeBalanceRun(const QString &folder)
{
    rirare::RirareProcess p = rirare::testing::twoAssessmentProcess(folder + QLatin1Char('/'));
    p.screens[1].voteKind = rirare::VoteKind::Balance;
    p.screens[1].balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
    p.screens[1].balanceRows = 1;
    p.showBarGraph = 0;
    p.showAveragesAfter.fill(0);
    p.showRirareAfter.fill(0);
    p.showAveragesAtEnd = 1;
    p.autoSaveOnStart = 1;
    return rirare::saveProcessFile(p, p.processPath, rirare::ReferenceSize()).ok;
}

// The item list over the running show starts the run (AutoStart): each voting screen and each
// balance pair stands in front of the show, and at the end the balance results come and wait
// for the presenter.
TEST_P(WorkshopRoad, ARunFromTheItemListStandsOverTheShowAndEndsOnTheBalanceResults)
{
    ASSERT_TRUE(rirare::testing::prepareShowRun({3}));
    SuiteProcesses suite;
    suite.afterCopy = writeBalanceRun;
    ASSERT_NO_FATAL_FAILURE(startShow(suite, 1));
    ASSERT_TRUE(m_link.open());
    ASSERT_TRUE(startRirare(suite, QStringLiteral("Setup")));
    const std::optional<quint32> list = m_x.waitForWindow(kListTitle, 60000);
    ASSERT_TRUE(list.has_value()) << "no item list";
    QRect place;
    drawnCapture(*list, place);
    ASSERT_TRUE(m_x.focus(*list));
    ASSERT_TRUE(m_x.keys({QStringLiteral("alt+s")}));

    const QString votes = suite.talk.path() + QStringLiteral("/votes.rec");
    const auto lines = [&] { return readWholeFile(votes).text.count(QStringLiteral("\r\n")); };
    for (int v = 0; v < 6; ++v) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(m_x.waitForWindow(kVoteTitle, 60000).has_value()) << "no votes-cast box";
        if (v == 0 || v == 3)
            expectInFront(v == 0 ? QStringLiteral("tallix matrix") : QStringLiteral("Balance"),
                v == 0 ? QStringLiteral("voting-screen") : QStringLiteral("balance-pair"), {kVoteTitle});
        ASSERT_TRUE(m_link.simulateUntilApplied(
            QStringLiteral("fakevotes=1,3,3"), QStringLiteral("[3;3]"), 60000, [&] { return lines() > v; }));
        ASSERT_TRUE(waitUntil([&] { return lines() > v; }, 60000, 50)) << "the vote's line was not written";
    }

    // The average graph of the first assessment, closed by the presenter, then the balance
    // results, which stay until the presenter leaves them.
    const std::optional<quint32> average = m_x.waitForWindow(QStringLiteral("^rirare$"), 60000);
    ASSERT_TRUE(average.has_value()) << "no average graph at the end";
    // The server can show the graph before the desk has heard of it: closed once the desk has.
    ASSERT_TRUE(waitUntil([] { return desk::closeWindowsByTitle(QStringLiteral("rirare")) > 0; }, 60000, 100))
        << "the average graph did not close";
    expectInFront(QStringLiteral("Balance"), QStringLiteral("balance-results"));
    EXPECT_EQ(m_rirare.state(), QProcess::Running);
    EXPECT_FALSE(m_x.findWindow(kListTitle).has_value()) << "the run went on past the results";
    const std::optional<quint32> results = m_x.findWindow(QStringLiteral("^Balance$"));
    ASSERT_TRUE(results.has_value());
    ASSERT_TRUE(m_x.focus(*results));
    ASSERT_TRUE(m_x.keys({QStringLiteral("space")}));
    EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^Balance$")).has_value(); }, 30000, 50))
        << "Space left the results up";
    EXPECT_TRUE(m_x.waitForWindow(kListTitle, 30000).has_value()) << "the item list did not come back";
}

// A series vote over the show: Escape on the votes-cast box brings up "Series vote" with no
// window manager's frame or buttons, its own caption whole in its top strip, and Return (the
// keyboard on "Continue voting") gives the vote back.
TEST_P(WorkshopRoad, TheSeriesPopUpHasItsCaptionAndNoWindowButtons)
{
    ASSERT_TRUE(rirare::testing::prepareShowRun({3}));
    ASSERT_TRUE(writeWholeFile(installed(QStringLiteral("chainpollList.txt")),
        QStringLiteral("\"risks.mtx\"\r\n\"q1.tlx\"\r\n"))
                    .ok);
    SuiteProcesses suite;
    suite.afterCopy = [](const QString &folder) {
        rirare::RirareProcess p = rirare::testing::twoAssessmentProcess(folder + QLatin1Char('/'));
        return rirare::saveProcessFile(p, p.processPath, rirare::ReferenceSize()).ok;
    };
    ASSERT_NO_FATAL_FAILURE(startShow(suite, 1));
    ASSERT_TRUE(m_link.open());
    ASSERT_TRUE(startRirare(suite, QStringLiteral("Series vote,1,2")));
    const std::optional<quint32> box = m_x.waitForWindow(kVoteTitle, 60000);
    ASSERT_TRUE(box.has_value()) << "no votes-cast box";
    std::optional<quint32> popup;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (m_x.focus(*box))
                m_x.keys({QStringLiteral("Escape")});
            return waitUntil(
                [&] { return (popup = m_x.findWindow(QStringLiteral("^Series vote$"))).has_value(); }, 2000, 50);
        },
        60000, 10))
        << "Escape brought no series pop-up";
    QRect place;
    const QImage picture = drawnCapture(*popup, place);
    expectWhole(picture, place, QStringLiteral("series-vote"));
    // No frame around it: the window manager adds no title bar and no buttons.
    EXPECT_EQ(m_x.frame(*popup), place) << "a window manager's frame stands round the pop-up";
    // Its caption: light text on the strip along its top, inside the window.
    const QRgb strip = picture.pixel(place.right() - 3, place.top() + 4);
    QRect caption;
    for (int y = place.top() + 1; y < place.top() + 20; ++y)
        for (int x = place.left() + 1; x < place.right(); ++x)
            if (qGray(picture.pixel(x, y)) > qGray(strip) + 60)
                caption |= QRect(x, y, 1, 1);
    EXPECT_GT(caption.width(), 40) << "no caption";
    EXPECT_LT(caption.right(), place.right() - 2) << "the caption reaches the edge";
    // Return on the choice made at opening: the pop-up goes, the vote goes on.
    ASSERT_TRUE(m_x.keys({QStringLiteral("Return")}));
    EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^Series vote$")).has_value(); }, 20000, 50))
        << "Return left the pop-up up";
    EXPECT_TRUE(m_x.findWindow(kVoteTitle).has_value()) << "the vote did not go on";
    EXPECT_EQ(m_rirare.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Xvfb, WorkshopRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });

}  // namespace
}  // namespace tallix::xroads
