// The main roads on a real X server (Xvfb at 1920x1080), once under openbox and once with no
// window manager: the programs run through xcb, the presenter's keys and clicks come as XTest
// events, and every check is made on the server's own framebuffer, as a projector shows it.

#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"
#include "tests/xroads/XRoad.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tallix::xroads {
namespace {

using vote::testing::SuiteProcesses;

// The demo's vote: V on the voting slide, the votes-cast box over the slide, the audience's
// answers (the test key fills them in), the result chart over the slide.
TEST_P(XRoad, DemoVoteFromTheSlideToItsChart)
{
    SuiteProcesses suite;
    ASSERT_NO_FATAL_FAILURE(startShow(suite, 2));
    ASSERT_TRUE(pressVFor(kVoteTitle).has_value()) << "V on the show brought nothing";
    const quint32 box = expectVotesCastBox();
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(m_x.focus(box));
    ASSERT_TRUE(m_x.keys({QStringLiteral("g")}));
    const quint32 chart = expectChart(box);
    ASSERT_NE(chart, 0u);
    EXPECT_FALSE(lastResultsLine(suite.talk.path()).isEmpty());
    endVoteFrom(chart);
}

// A keyboard vote: keys 1 2 3 for the first three keypads, Return; the chart shows and the vote ends cleanly with
// its results line.
TEST_P(XRoad, KeyboardVoteEndsWithItsChartAndResultsLine)
{
    SuiteProcesses suite;
    QString responses;
    ASSERT_NO_FATAL_FAILURE(keyboardVote(suite,
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("Return")}, 60, responses));
    EXPECT_TRUE(responses.startsWith(QStringLiteral("1;2;3;"))) << responses.toStdString();
}

// Answers typed in one burst reach the vote while it still takes the first in: each is an
// answer, in its order, and the Return after them ends the vote only after them.
TEST_P(XRoad, AnswersTypedInABurstAreEachTakenInTheirOrder)
{
    SuiteProcesses suite;
    QString responses;
    ASSERT_NO_FATAL_FAILURE(keyboardVote(suite,
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("2"),
            QStringLiteral("Return")},
        0, responses));
    EXPECT_TRUE(responses.startsWith(QStringLiteral("1;2;3;4;2;-;"))) << responses.toStdString();
}

// A reshow: V on a voting slide with earlier runs brings the chooser over the show; a line
// picked there draws that run's chart over the show.
TEST_P(XRoad, ReshowOfAnEarlierRunFromPreviousResults)
{
    SuiteProcesses suite(QStringLiteral("reshow"), QStringLiteral("reshow.ppt"));
    ASSERT_NO_FATAL_FAILURE(startShow(suite, 2));
    QRect place;
    ASSERT_TRUE(windowFromV(QStringLiteral("^Previous results$"), QStringLiteral("previous-results"), place));
    // The runs' list fills the left of the chooser, newest first: its first line is picked.
    const QRect list(place.x() + 5, place.y() + 32, 140, 173);
    ASSERT_TRUE(m_x.click(QPoint(list.x() + 30, list.y() + 9), 2));
    const std::optional<quint32> chart = m_x.waitForWindow(QStringLiteral("^tallix Zazude$"));
    ASSERT_TRUE(chart.has_value()) << "no chart of the earlier run";
    QRect chartPlace;
    expectOverShow(drawnCapture(*chart, chartPlace), chartPlace, QStringLiteral("reshow-chart"));
}

// The quiz board: V on the board slide, the board over the show; Right moves the show on.
TEST_P(XRoad, QuizBoardOverTheShowAndRightMovesOn)
{
    SuiteProcesses suite(QStringLiteral("quiz"), QStringLiteral("quiz.ppt"));
    ASSERT_NO_FATAL_FAILURE(startShow(suite, 5));
    QRect boardPlace;
    const std::optional<quint32> board
        = windowFromV(QStringLiteral("^tallix - Quiz Results$"), QStringLiteral("board"), boardPlace);
    ASSERT_TRUE(board.has_value());
    ASSERT_TRUE(m_x.focus(*board));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Right")}));
    EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^tallix - Quiz Results$")); }, 20000, 50));
    EXPECT_TRUE(waitUntil([] { return showSlide() == 6; }, 10000, 50)) << showSlide();
    const QImage after = m_x.settledCapture();
    EXPECT_LT(blackShare(after, m_showRect), 0.3) << "the show is black after the board";
}

// Vote Preferences from slidehost's "tallix" menu with the mouse; "Save and Quit" and Enter in
// "Save As..." write the vote file.
TEST_P(XRoad, VotePreferencesFromTheMenuSavesItsFile)
{
    SuiteProcesses suite;
    ASSERT_TRUE(suite.talk.isValid() && tallix::testing::copySampleFolder(QStringLiteral("demo"), suite.talk.path()));
    ASSERT_TRUE(desk::join());
    suite.slidehost.start(tallix::testing::programPath(QStringLiteral("slidehost")),
        {suite.talk.path() + QStringLiteral("/demo.ppt")});
    const std::optional<quint32> main = m_x.waitForWindow(QStringLiteral("^Microsoft PowerPoint - "));
    ASSERT_TRUE(main.has_value());
    QRect window;
    QImage picture = drawnCapture(*main, window);
    picture.save(roadPictures() + QStringLiteral("/main.png"));
    ASSERT_TRUE(looksDrawn(picture, window)) << "the main window is not drawn";

    // The menu bar's last title is "tallix".
    const QRect bar(window.x() + 2, window.y() + 4, qMin(window.width(), 500), 12);
    const QList<QPair<int, int>> titles = darkSpans(picture, bar, Qt::Horizontal, 7);
    ASSERT_GE(titles.size(), 3) << window.x() << "," << window.y() << " " << titles.size();
    const int titleX = (titles.last().first + titles.last().second) / 2;
    const QList<quint32> shown = windowsOf(QStringLiteral("slidehost"));
    ASSERT_TRUE(m_x.click(QPoint(titleX, bar.center().y())));
    QRect menuPlace;
    const std::optional<quint32> menu = newWindowOf(QStringLiteral("slidehost"), shown, menuPlace, 100);
    const bool menuShown = menu.has_value();
    picture = menuShown ? drawnCapture(*menu, menuPlace) : m_x.capture();
    picture.save(roadPictures() + QStringLiteral("/menu.png"));
    ASSERT_TRUE(menuShown) << "no menu";
    EXPECT_TRUE(looksDrawn(picture, menuPlace)) << "the menu is not drawn";
    EXPECT_TRUE(window.intersects(menuPlace));

    // Its fourth line is "Vote Preferences..." (after the voting slide, the reshow slide and the
    // conversion).
    const QRect text(menuPlace.x() + 4, menuPlace.y() + 2, menuPlace.width() / 2, menuPlace.height() - 4);
    const QList<QPair<int, int>> lines = darkSpans(picture, text, Qt::Vertical, 3);
    ASSERT_GE(lines.size(), 4);
    ASSERT_TRUE(m_x.click(QPoint(text.x() + 40, (lines.at(3).first + lines.at(3).second) / 2)));
    const std::optional<quint32> prefs = m_x.waitForWindow(QStringLiteral("^Vote Preferences$"), 60000);
    if (!prefs)
        m_x.capture().save(roadPictures() + QStringLiteral("/no-vote-preferences.png"));
    ASSERT_TRUE(prefs.has_value());
    // "Graph display": the second tab of the strip's first row. Lines of text down the left of
    // the window: the style sheet, the strip's two rows, then the tab's page; the window is
    // judged once they stand drawn.
    QRect place;
    QRect leftColumn;
    QList<QPair<int, int>> rows;
    waitUntil(
        [&] {
            picture = drawnCapture(*prefs, place);
            leftColumn = QRect(place.x() + 36, place.y() + 2, 110, place.height() / 2);
            rows = darkSpans(picture, leftColumn, Qt::Vertical, 3);
            return rows.size() >= 3;
        },
        30000,
        100);
    picture.save(roadPictures() + QStringLiteral("/vote-preferences.png"));
    EXPECT_TRUE(looksDrawn(picture, place)) << "Vote Preferences is not drawn";
    EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(place))
        << "Vote Preferences stands off the screen at " << place.x() << "," << place.y();
    ASSERT_GE(rows.size(), 3);
    const QRect tabRow(place.x() + 2, rows.at(1).first, place.width() * 2 / 3, rows.at(1).second - rows.at(1).first + 1);
    const QList<QPair<int, int>> tabs = darkSpans(picture, tabRow, Qt::Horizontal, 9);
    ASSERT_GE(tabs.size(), 2);
    ASSERT_TRUE(m_x.click(QPoint((tabs.at(1).first + tabs.at(1).second) / 2, tabRow.center().y())));
    // On it, below "Display using" and its four choices, "Graph type" and its first choice, Pie.
    picture = m_x.settledCapture();
    const QRect page(leftColumn.x(), rows.at(2).second + 2, leftColumn.width(), leftColumn.height());
    const QList<QPair<int, int>> choices = darkSpans(picture, page, Qt::Vertical, 3);
    ASSERT_GE(choices.size(), 7);
    const QRect pieRow(page.x(), choices.at(6).first, page.width(), choices.at(6).second - choices.at(6).first + 1);
    const QList<QPair<int, int>> pieText = darkSpans(picture, pieRow, Qt::Horizontal, 9);
    ASSERT_FALSE(pieText.isEmpty());
    ASSERT_TRUE(m_x.click(QPoint(pieText.first().first + 4, pieRow.center().y())));
    const QImage pie = m_x.settledCapture();
    pie.save(roadPictures() + QStringLiteral("/pie.png"));
    EXPECT_GT(changedShare(picture, pie, place), 0.01) << "the preview did not change";

    const QStringList before = QDir(suite.talk.path()).entryList({QStringLiteral("*.tlx")}, QDir::Files);
    ASSERT_TRUE(m_x.focus(*prefs));
    ASSERT_TRUE(m_x.keys({QStringLiteral("alt+s")}));
    const std::optional<quint32> saveAs = m_x.waitForWindow(QStringLiteral("^Save As\\.\\.\\.$"));
    ASSERT_TRUE(saveAs.has_value());
    QRect savePlace;
    picture = drawnCapture(*saveAs, savePlace);
    picture.save(roadPictures() + QStringLiteral("/save-as.png"));
    EXPECT_TRUE(looksDrawn(picture, savePlace)) << "Save As is not drawn";
    EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(savePlace));
    // A new vote has no name yet: one is typed into the name field, which has the focus.
    ASSERT_TRUE(m_x.focus(*saveAs));
    ASSERT_TRUE(m_x.keys({QStringLiteral("x"), QStringLiteral("r"), QStringLiteral("o"), QStringLiteral("a"),
        QStringLiteral("d"), QStringLiteral("Return")}));
    EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^Vote Preferences$")); }, 20000, 50));
    QStringList after = QDir(suite.talk.path()).entryList({QStringLiteral("*.tlx")}, QDir::Files);
    for (const QString &old : before)
        after.removeAll(old);
    ASSERT_EQ(after, QStringList{QStringLiteral("xroad.tlx")}) << "no new vote file";
    formats::VoteDefinition saved;
    ASSERT_TRUE(formats::LoadVoteInfo(suite.talk.path() + QStringLiteral("/xroad.tlx"), saved, {}));
    EXPECT_EQ(saved.VoteType, 1) << "not a 3D pie";
}

INSTANTIATE_TEST_SUITE_P(Xvfb, XRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });

// On a 1280x800 screen the editor of a stored vote stands whole with its frame: a window manager's
// title bar does not push its Save and Quit row below the edge.
class SmallScreenRoad : public XRoad
{
protected:
    QSize screenSize() const override { return QSize(1280, 800); }
};

TEST_P(SmallScreenRoad, VotePreferencesOfAStoredVoteStandsWholeWithItsFrame)
{
    SuiteProcesses suite;
    ASSERT_TRUE(suite.talk.isValid() && tallix::testing::copySampleFolder(QStringLiteral("demo"), suite.talk.path()));
    ASSERT_TRUE(desk::join());
    suite.slidehost.start(tallix::testing::programPath(QStringLiteral("slidehost")),
        {suite.talk.path() + QStringLiteral("/demo.ppt")});
    ASSERT_TRUE(m_x.waitForWindow(QStringLiteral("^Microsoft PowerPoint - ")).has_value());
    ASSERT_TRUE(suite.startController());
    ppt::Application app = ppt::Application::attach(10000);
    ASSERT_TRUE(app.isAttached());
    // The demo's second slide holds its vote.
    app.ActiveWindow().View().GotoSlide(2);
    app.Run(QStringLiteral("VotePreferences"));
    const std::optional<quint32> prefs = m_x.waitForWindow(QStringLiteral("^Vote Preferences$"), 60000);
    if (!prefs)
        m_x.capture().save(roadPictures() + QStringLiteral("/no-vote-preferences.png"));
    ASSERT_TRUE(prefs.has_value());
    QRect place;
    const QImage picture = drawnCapture(*prefs, place);
    picture.save(roadPictures() + QStringLiteral("/vote-preferences-1280x800.png"));
    EXPECT_TRUE(looksDrawn(picture, place)) << "Vote Preferences is not drawn";
    // The frame as the window manager reports it (the window itself without one).
    QRect frame;
    EXPECT_TRUE(waitUntil(
        [&] {
            frame = m_x.frame(*prefs);
            return QRect(QPoint(0, 0), screenSize()).contains(frame);
        },
        10000, 100))
        << "Vote Preferences with its frame stands at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
        << frame.height() << ", beyond the 1280x800 screen";
    app.release();
    desk::closeWindowsByTitle(QStringLiteral("Vote Preferences"), 10000);
}

INSTANTIATE_TEST_SUITE_P(Xvfb, SmallScreenRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });

}  // namespace
}  // namespace tallix::xroads
