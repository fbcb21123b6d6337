// The small tools on a real X server, with openbox and without a window manager: deckmaker's
// template dialog stands in front of its own window, which stays on top; chainpoll's "Auto series"
// window stands whole, shown and not iconic, four pixels in from the screen's bottom-right corner.

#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "tallyout/Handoffs.h"
#include "tallyout/forms/tests/MatrixReport.h"
#include "testing/TestEnv.h"
#include "tests/xroads/XRoad.h"
#include "vote/tests/SuiteProcesses.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace tallix::xroads {
namespace {

class ToolsRoad : public XRoad
{
protected:
    void TearDown() override
    {
        if (m_tool.state() != QProcess::NotRunning) {
            m_tool.kill();
            m_tool.waitForFinished(10000);
        }
        // What the tool started (chainpoll's vote) ends with the road.
        tallix::testing::endProgramsOfThisInstall();
    }

    void startTool(const QString &program, const QString &argument, const QString &folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TALLIX_PROMPTS"), QStringLiteral("windows"));
        m_tool.setProcessEnvironment(env);
        m_tool.setWorkingDirectory(folder);
        m_tool.setProcessChannelMode(QProcess::ForwardedChannels);
        m_tool.start(tallix::testing::programPath(program), {argument});
        ASSERT_TRUE(m_tool.waitForStarted(10000));
    }
    // The picture the tool's own window draws, as the desk has it rendered.
    std::optional<QImage> ownPicture(const QString &title) const
    {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.pid == m_tool.processId() && w.visible && w.title == title)
                return desk::grabWindow(w.handle).convertToFormat(QImage::Format_RGB32);
        return std::nullopt;
    }

    QProcess m_tool;
};

TEST_P(ToolsRoad, DeckmakersTemplateDialogStandsInFrontOfItsWindow)
{
    vote::testing::SuiteProcesses suite;
    suite.afterCopy = [](const QString &folder) { return tallyout::testing::writeMatrixReport(folder); };
    ASSERT_NO_FATAL_FAILURE(startShow(suite, 1));
    ASSERT_TRUE(desk::join());
    ASSERT_NO_FATAL_FAILURE(startTool(QStringLiteral("deckmaker"),
        tallyout::DeckmakerPathArgument(suite.talk.path(), tallyout::testing::kMatrixFileName), suite.talk.path()));
    const std::optional<quint32> deck = m_x.waitForWindow(QStringLiteral("^tallix deck maker$"), 60000);
    const std::optional<quint32> dialog = m_x.waitForWindow(QStringLiteral("^Slide Layout Master$"), 60000);
    ASSERT_TRUE(deck && dialog) << "no deck maker window or no template dialog";
    QRect dialogPlace;
    const QImage screen = drawnCapture(*dialog, dialogPlace);
    screen.save(roadPictures() + QStringLiteral("/template-dialog.png"));
    const QRect deckPlace = m_x.geometry(*deck);
    const QRect both = dialogPlace & deckPlace;
    ASSERT_FALSE(both.isEmpty()) << "the dialog does not stand over the window at all";

    // Where the two overlap the screen shows the dialog's own picture, not the window's.
    const std::optional<QImage> dialogPicture = ownPicture(QStringLiteral("Slide Layout Master"));
    const std::optional<QImage> deckPicture = ownPicture(QStringLiteral("tallix deck maker"));
    ASSERT_TRUE(dialogPicture && deckPicture && !dialogPicture->isNull() && !deckPicture->isNull());
    const auto asIfInFront = [&screen](const QImage &picture, const QRect &place) {
        QImage composed = screen.copy();
        QPainter painter(&composed);
        painter.drawImage(place.topLeft(), picture);
        return composed;
    };
    const double dialogMiss = changedShare(screen, asIfInFront(*dialogPicture, dialogPlace), both);
    const double deckMiss = changedShare(screen, asIfInFront(*deckPicture, deckPlace), both);
    EXPECT_LT(dialogMiss, 0.1) << "the screen does not show the dialog where it stands";
    EXPECT_LT(dialogMiss, deckMiss) << "the deck maker's window stands over its own dialog";

    // Escape answers the dialog; the program ends with its marker.
    ASSERT_TRUE(m_x.focus(*dialog));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Escape")}));
    ASSERT_TRUE(tallix::testing::hasEnded(m_tool, 60000)) << "the deck maker did not end";
    EXPECT_EQ(readWholeFile(tallix::installFolder() + tallyout::kDeckmakerMarker).text,
        QStringLiteral("\"Closed Rirare Insert\"\r\n"));
}

TEST_P(ToolsRoad, ChainpollsAutoSeriesWindowStandsWholeInTheBottomRightCorner)
{
    vote::testing::SuiteProcesses suite{QStringLiteral("reshow"), QStringLiteral("reshow.ppt")};
    suite.afterCopy = [](const QString &folder) {
        return QFile::copy(folder + QStringLiteral("/q1.tlx"), folder + QStringLiteral("/a1.tlx"))
            && writeWholeFile(folder + QStringLiteral("/series.txt"),
                QStringLiteral("1\r\n\"a1.tlx\",2\r\n#TRUE#,\"\",0,#TRUE#,#TRUE#\r\n"))
                   .ok;
    };
    ASSERT_NO_FATAL_FAILURE(startShow(suite, 1));
    ASSERT_NO_FATAL_FAILURE(startTool(QStringLiteral("chainpoll"), QStringLiteral("series.txt"), suite.talk.path()));
    // Only a shown window is found: an iconic one is not on the screen.
    const std::optional<quint32> counter = m_x.waitForWindow(QStringLiteral("^Auto series$"), 60000);
    if (!counter)
        m_x.capture().save(roadPictures() + QStringLiteral("/no-auto-series.png"));
    ASSERT_TRUE(counter.has_value()) << "the Auto series window is not shown";
    const QSize size = screenSize();
    QRect frame;
    const bool inCorner = waitUntil(
        [&] {
            frame = m_x.frame(*counter);
            return frame.right() == size.width() - 5 && frame.bottom() == size.height() - 5;
        },
        20000, 100);
    // The vote the series runs minimises other programs' windows as it starts; the count comes
    // back in sight.
    ASSERT_TRUE(m_x.waitForWindow(kVoteTitle, 60000).has_value()) << "the series runs no vote";
    const bool shownNormal = waitUntil([&] { return !m_x.iconic(*counter); }, 20000, 100);
    EXPECT_TRUE(shownNormal) << "the Auto series window is iconic";
    QRect place;
    const QImage shown = drawnCapture(*counter, place);
    shown.save(roadPictures() + QStringLiteral("/auto-series.png"));
    EXPECT_TRUE(inCorner) << "its frame stands at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                          << frame.height();
    EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(frame)) << "the frame runs off the screen";
    EXPECT_TRUE(looksDrawn(shown, place)) << "the window is not drawn";
    // Last, as it leaves the window wider; its bar read as the active window's.
    m_x.focus(*counter);
    expectCaptionWhole(m_x, *counter, QStringLiteral("Auto series"), QStringLiteral("auto-series-caption"));
}

INSTANTIATE_TEST_SUITE_P(Xvfb, ToolsRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });

}  // namespace
}  // namespace tallix::xroads
