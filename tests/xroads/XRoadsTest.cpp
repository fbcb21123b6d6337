// The main roads on a real X server (Xvfb at 1920x1080), once under openbox and once with no
// window manager: the programs run through xcb, the presenter's keys and clicks come as XTest
// events, and every check is made on the server's own framebuffer, as a projector shows it.

#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"
#include "tests/xroads/XDisplay.h"
#include "vote/tests/SuiteProcesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <gtest/gtest.h>

namespace tallix::xroads {
namespace {

using vote::testing::readAll;
using vote::testing::SuiteProcesses;
using vote::testing::unquoted;

const QString kShowTitle = QStringLiteral("^PowerPoint Slide Show - ");
const QString kVoteTitle = QStringLiteral("^Voting\\.\\.\\.$");

QString pictureFolder()
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromLatin1(test->test_suite_name()) + QLatin1Char('-') + QLatin1String(test->name());
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures/xroads/") + name;
    QDir().mkpath(folder);
    return folder;
}

// The last line of the presentation's votes.rec, without its line end.
QString lastResultsLine(const QString &folder)
{
    QStringList lines = readAll(folder + QStringLiteral("/votes.rec")).split(QStringLiteral("\r\n"));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.isEmpty() ? QString() : lines.last();
}

int showSlide()
{
    return ppt::Application::attach().SlideShowWindows().Item(1).View().Slide().SlideIndex();
}

class XRoad : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        for (const char *tool : {"Xvfb", "xdotool", "openbox"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (./run test installs it)";
        }
        ASSERT_TRUE(m_x.start(GetParam())) << m_x.error().toStdString();
    }

    // slidehost showing the sample's slide over the whole screen, and the controller.
    void startShow(SuiteProcesses &suite, int slide)
    {
        ASSERT_TRUE(suite.startSlideShow(slide, QStringLiteral("0,0,1920,1080")));
        ASSERT_TRUE(suite.startController());
        const std::optional<quint32> show = m_x.waitForWindow(kShowTitle);
        ASSERT_TRUE(show.has_value());
        m_show = *show;
        m_slide = drawnCapture(m_show, m_showRect);
        // The sample's 4:3 slide fills the screen's height.
        EXPECT_EQ(m_showRect.height(), 1080);
        ASSERT_FALSE(m_slide.isNull());
        // The slides are light: a black show is a show the server does not draw.
        EXPECT_LT(blackShare(m_slide, m_showRect), 0.3) << "the slide show is black";
        m_slide.save(pictureFolder() + QStringLiteral("/slide.png"));
    }

    // V on the show until the window with the title comes. The controller may not yet listen to
    // the show's keys when the show comes up: V is pressed again while no program has answered.
    std::optional<quint32> pressVFor(const QString &titleRegex)
    {
        std::optional<quint32> found;
        waitUntil(
            [&] {
                const QList<desk::WindowInfo> windows = desk::windows();
                const bool answered = std::any_of(windows.cbegin(), windows.cend(),
                    [](const desk::WindowInfo &w) {
                        return w.program == QLatin1String("vote") || w.program == QLatin1String("Quiz")
                            || w.program == QLatin1String("Zazude");
                    });
                if (!answered && m_x.focus(m_show))
                    m_x.keys({QStringLiteral("v")});
                return waitUntil([&] { return (found = m_x.findWindow(titleRegex)).has_value(); }, 4000, 50);
            },
            40000,
            10);
        return found;
    }

    // The screen once the window stands drawn: its first paint may come a moment after the
    // server maps it (black until then), and a window manager places it meanwhile. A window
    // still black after that is a window the server does not get drawn.
    QImage drawnCapture(quint32 window, QRect &place, int timeoutMs = 10000)
    {
        QImage picture;
        waitUntil(
            [&] {
                picture = m_x.settledCapture(3000);
                place = m_x.geometry(window);
                return looksDrawn(picture, place);
            },
            timeoutMs,
            100);
        return picture;
    }

    // A window over the show as the server shows it: drawn, on the slide, with the slide's own
    // content unchanged around it.
    void expectOverShow(const QImage &picture, const QRect &window, const QString &what)
    {
        SCOPED_TRACE(what.toStdString());
        picture.save(pictureFolder() + QLatin1Char('/') + what + QStringLiteral(".png"));
        EXPECT_TRUE(m_showRect.contains(window.center())) << window.x() << "," << window.y();
        EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(window)) << "the window is off the screen";
        EXPECT_TRUE(looksDrawn(picture, window)) << "the window is not drawn";
        // A shadow or a frame a window manager adds may stand beside the window.
        const QRect beside = window.adjusted(-12, -40, 12, 12);
        EXPECT_LT(changedShare(m_slide, picture, m_showRect, beside), 0.05) << "the slide around it changed";
        EXPECT_LT(blackShare(picture, m_showRect, beside), 0.3) << "the slide around it is black";
    }

    // V on the show brings the window with the title over it, drawn: its id and its place.
    std::optional<quint32> windowFromV(const QString &titleRegex, const QString &what, QRect &place)
    {
        if (!pressVFor(titleRegex)) {
            ADD_FAILURE() << "V on the show brought nothing";
            return std::nullopt;
        }
        const std::optional<quint32> window = m_x.waitForWindow(titleRegex);
        if (!window) {
            ADD_FAILURE() << "no window " << titleRegex.toStdString();
            return std::nullopt;
        }
        expectOverShow(drawnCapture(*window, place), place, what);
        return window;
    }

    // Visible windows with the title other than the one given.
    std::optional<quint32> otherWindow(const QString &titleRegex, quint32 other)
    {
        const std::optional<QString> out = m_x.xdotool(
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titleRegex});
        for (const QString &id : out.value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (id.trimmed().toUInt() != other)
                return id.trimmed().toUInt();
        return std::nullopt;
    }

    // Waits for the vote's result chart window (a second "Voting..." window) and checks it.
    quint32 expectChart(quint32 votesCast)
    {
        std::optional<quint32> chart;
        EXPECT_TRUE(waitUntil([&] { return (chart = otherWindow(kVoteTitle, votesCast)).has_value(); }, 30000, 50))
            << "no result chart";
        if (!chart)
            return 0;
        // The chart grows in; it is judged once it stands.
        QRect place;
        const QImage picture = drawnCapture(*chart, place);
        expectOverShow(picture, place, QStringLiteral("chart"));
        return *chart;
    }

    // The vote ends from its chart with the presenter's key and leaves its word.
    void endVoteFrom(quint32 chart)
    {
        ASSERT_TRUE(m_x.focus(chart));
        ASSERT_TRUE(m_x.keys({QStringLiteral("n")}));
        EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(kVoteTitle).has_value(); }, 20000, 50));
        EXPECT_TRUE(readAll(installFolder() + QStringLiteral("voteTerminated.txt"))
                        .startsWith(QStringLiteral("\"Vote finished\"")));
    }

    // The votes-cast box: over the show, drawn, and its rounded corners show the slide.
    quint32 expectVotesCastBox()
    {
        const std::optional<quint32> box = m_x.waitForWindow(kVoteTitle);
        EXPECT_TRUE(box.has_value()) << "no votes-cast box";
        if (!box)
            return 0;
        QRect place;
        const QImage picture = drawnCapture(*box, place);
        expectOverShow(picture, place, QStringLiteral("votes-cast"));
        // The box's outermost corner pixels lie outside its rounded frame.
        for (const QPoint corner : {place.topLeft(), place.topRight(), place.bottomLeft(), place.bottomRight()}) {
            EXPECT_LT(changedShare(m_slide, picture, QRect(corner, QSize(1, 1))), 0.5)
                << "a corner of the box at " << corner.x() << "," << corner.y() << " hides the slide";
        }
        return *box;
    }

    XDisplay m_x;
    quint32 m_show = 0;
    QRect m_showRect;
    QImage m_slide;
};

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

// A keyboard vote: V on the voting slide, keys 1 2 3 for the first three keypads, Return; the
// chart shows and the vote ends cleanly with its results line.
TEST_P(XRoad, KeyboardVoteEndsWithItsChartAndResultsLine)
{
    SuiteProcesses suite;
    ASSERT_NO_FATAL_FAILURE(startShow(suite, 2));
    ASSERT_TRUE(pressVFor(kVoteTitle).has_value()) << "V on the show brought nothing";
    const quint32 box = expectVotesCastBox();
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(m_x.focus(box));
    ASSERT_TRUE(m_x.keys({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("Return")}));
    const quint32 chart = expectChart(box);
    ASSERT_NE(chart, 0u);
    endVoteFrom(chart);
    const QStringList fields = lastResultsLine(suite.talk.path()).split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 6) << fields.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(unquoted(fields[3]).startsWith(QStringLiteral("1;2;3;"))) << fields[3].toStdString();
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

// Runs of dark pixels (text) along a line of the picture: the spans [first, last] that are
// apart by more than gap. Horizontal: along x over the rows band; vertical: along y over it.
QList<QPair<int, int>> darkSpans(const QImage &picture, const QRect &area, Qt::Orientation along, int gap)
{
    QList<QPair<int, int>> spans;
    const bool horizontal = along == Qt::Horizontal;
    const int from = horizontal ? area.left() : area.top();
    const int to = horizontal ? area.right() : area.bottom();
    for (int i = from; i <= to; ++i) {
        bool dark = false;
        const int acrossFrom = horizontal ? area.top() : area.left();
        const int acrossTo = horizontal ? area.bottom() : area.right();
        for (int j = acrossFrom; j <= acrossTo && !dark; ++j) {
            const QRgb c = horizontal ? picture.pixel(i, j) : picture.pixel(j, i);
            dark = qGray(c) < 110;
        }
        if (!dark)
            continue;
        if (!spans.isEmpty() && i - spans.last().second <= gap)
            spans.last().second = i;
        else
            spans.append({i, i});
    }
    return spans;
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
    picture.save(pictureFolder() + QStringLiteral("/main.png"));
    ASSERT_TRUE(looksDrawn(picture, window)) << "the main window is not drawn";

    // The menu bar's last title is "tallix".
    const QRect bar(window.x() + 2, window.y() + 4, qMin(window.width(), 500), 12);
    const QList<QPair<int, int>> titles = darkSpans(picture, bar, Qt::Horizontal, 7);
    ASSERT_GE(titles.size(), 3) << window.x() << "," << window.y() << " " << titles.size();
    const int titleX = (titles.last().first + titles.last().second) / 2;
    ASSERT_TRUE(m_x.click(QPoint(titleX, bar.center().y())));
    std::optional<quint32> menu;
    QRect menuPlace;
    const bool menuShown = waitUntil(
        [&] {
            // The pop-up is slidehost's window other than the main one.
            const std::optional<QString> ids = m_x.xdotool({QStringLiteral("search"),
                QStringLiteral("--onlyvisible"), QStringLiteral("--classname"), QStringLiteral("slidehost")});
            for (const QString &id : ids.value_or(QString()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (id.trimmed().toUInt() == *main)
                    continue;
                menu = id.trimmed().toUInt();
                menuPlace = m_x.geometry(*menu);
                if (menuPlace.height() > 100)
                    return true;
            }
            return false;
        },
        10000,
        50);
    picture = menuShown ? drawnCapture(*menu, menuPlace) : m_x.capture();
    picture.save(pictureFolder() + QStringLiteral("/menu.png"));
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
        m_x.capture().save(pictureFolder() + QStringLiteral("/no-vote-preferences.png"));
    ASSERT_TRUE(prefs.has_value());
    QRect place;
    picture = drawnCapture(*prefs, place);
    picture.save(pictureFolder() + QStringLiteral("/vote-preferences.png"));
    EXPECT_TRUE(looksDrawn(picture, place)) << "Vote Preferences is not drawn";
    EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(place))
        << "Vote Preferences stands off the screen at " << place.x() << "," << place.y();

    // "Graph display": the second tab of the strip's first row. Lines of text down the left of
    // the window: the style sheet, the strip's two rows, then the tab's page.
    const QRect leftColumn(place.x() + 36, place.y() + 2, 110, place.height() / 2);
    const QList<QPair<int, int>> rows = darkSpans(picture, leftColumn, Qt::Vertical, 3);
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
    pie.save(pictureFolder() + QStringLiteral("/pie.png"));
    EXPECT_GT(changedShare(picture, pie, place), 0.01) << "the preview did not change";

    const QStringList before = QDir(suite.talk.path()).entryList({QStringLiteral("*.tlx")}, QDir::Files);
    ASSERT_TRUE(m_x.focus(*prefs));
    ASSERT_TRUE(m_x.keys({QStringLiteral("alt+s")}));
    const std::optional<quint32> saveAs = m_x.waitForWindow(QStringLiteral("^Save As\\.\\.\\.$"));
    ASSERT_TRUE(saveAs.has_value());
    QRect savePlace;
    picture = drawnCapture(*saveAs, savePlace);
    picture.save(pictureFolder() + QStringLiteral("/save-as.png"));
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

}  // namespace
}  // namespace tallix::xroads
