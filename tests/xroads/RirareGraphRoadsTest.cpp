// The workshop's graph windows on a real X server, over the sample's 4:3 show on a 16:9 screen:
// the matrix graph and its scatter graphs from the item list, the scatter graph printed with its
// buttons, the average graph over the whole item list, and a graph dialog's caption whole;
// driven by XTest keys and judged from captures of the whole screen.

#include "common/Files.h"
#include "platform/system/Wait.h"
#include "rirare/graphwin/forms/tests/GraphWindowsRoad.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "tests/xroads/XRoad.h"
#include "vote/tests/SuiteProcesses.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace tallix::xroads {
namespace {

using vote::testing::SuiteProcesses;

const QString kWorkshopListTitle = QStringLiteral("^tallix matrix: Risks$");
const QString kGraphWindowTitle = QStringLiteral("^rirare$");

// Pixels in the band that stand out from its commonest grey: text and marks on a bar.
int markedPixels(const QImage &picture, const QRect &band)
{
    const QRect r = band & picture.rect();
    QList<int> greys;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            greys.append(qGray(picture.pixel(x, y)));
    if (greys.isEmpty())
        return 0;
    std::nth_element(greys.begin(), greys.begin() + greys.size() / 2, greys.end());
    const int common = greys.at(greys.size() / 2);
    return int(std::count_if(greys.cbegin(), greys.cend(), [common](int g) { return std::abs(g - common) > 60; }));
}

class RirareGraphRoad : public XRoad
{
protected:
    void TearDown() override
    {
        if (m_rirare.state() != QProcess::NotRunning) {
            m_rirare.kill();
            m_rirare.waitForFinished(5000);
        }
    }

    // The voted workshop beside the show, rirare in set-up on it, and its item list.
    void startOnList(SuiteProcesses &suite, bool sideList)
    {
        ASSERT_TRUE(rirare::testing::prepareShowRun({3}));
        suite.afterCopy = [sideList](const QString &folder) {
            return rirare::testing::writeVotedWorkshop(folder + QLatin1Char('/'), sideList);
        };
        ASSERT_NO_FATAL_FAILURE(startShow(suite, 1));
        m_folder = suite.talk.path() + QLatin1Char('/');
        m_rirare.setWorkingDirectory(suite.talk.path());
        m_rirare.setProcessChannelMode(QProcess::ForwardedChannels);
        m_rirare.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("Risks.mtx,Setup")});
        ASSERT_TRUE(m_rirare.waitForStarted(10000));
        const std::optional<quint32> list = m_x.waitForWindow(kWorkshopListTitle, 60000);
        if (!list)
            m_x.capture().save(roadPictures() + QStringLiteral("/no-list.png"));
        ASSERT_TRUE(list.has_value()) << "no item list";
        m_list = *list;
        QRect place;
        drawnCapture(m_list, place);
    }

    // The keys on the focused window until a new window of the title shows.
    std::optional<quint32> windowFromKeys(quint32 on, const QStringList &keys, const QString &title, quint32 other = 0)
    {
        std::optional<quint32> found;
        waitUntil(
            [&] {
                if (!m_x.focus(on) || !m_x.keys(keys))
                    return false;
                return waitUntil([&] { return (found = otherWindow(title, other)).has_value(); }, 3000, 50);
            },
            30000,
            10);
        if (!found)
            m_x.capture().save(roadPictures() + QStringLiteral("/no-")
                + QString(title).remove(QRegularExpression(QStringLiteral("[^a-z]")))
                + QStringLiteral(".png"));
        return found;
    }

    // The list's "Display Graphs" menu open: Alt+G again until it shows.
    bool graphMenu()
    {
        const QList<quint32> before = windowsOf(QStringLiteral("rirare"));
        QRect place;
        return waitUntil(
            [&] {
                return m_x.focus(m_list) && m_x.keys({QStringLiteral("alt+g")})
                    && newWindowOf(QStringLiteral("rirare"), before, place, 100, 3000).has_value();
            },
            30000,
            10);
    }

    // "Display Graphs", "Rirare Graph" and Select assessments as it proposes: the matrix graph.
    std::optional<quint32> matrixGraph()
    {
        if (!graphMenu() || !m_x.keys({QStringLiteral("Up"), QStringLiteral("Return")})) {
            ADD_FAILURE() << "no graph menu";
            return std::nullopt;
        }
        const std::optional<quint32> dialog = m_x.waitForWindow(QStringLiteral("^Select assessments$"), 20000);
        if (!dialog) {
            ADD_FAILURE() << "no Select assessments";
            return std::nullopt;
        }
        return windowFromKeys(*dialog, {QStringLiteral("Return")}, kGraphWindowTitle);
    }

    // The screen once the window's picture has stopped changing.
    QImage stillCapture(quint32 window)
    {
        QRect place;
        drawnCapture(window, place);
        return m_x.settledCapture(5000);
    }

    QProcess m_rirare;
    QString m_folder;
    quint32 m_list = 0;
};

// The matrix graph from the list stands on the slide-show window alone (the bars beside the
// 4:3 show stay black), and so do its scatter graphs; the Right key draws the next item's graph
// as typing its identifier does; "&Print" prints the scatter graph with its buttons.
TEST_P(RirareGraphRoad, GraphsStandOverTheShowAndTheScatterGraphPrintsWithItsButtons)
{
    SuiteProcesses suite;
    ASSERT_NO_FATAL_FAILURE(startOnList(suite, false));
    const std::optional<quint32> matrix = matrixGraph();
    ASSERT_TRUE(matrix.has_value()) << "no matrix graph";
    QImage screen = stillCapture(*matrix);
    screen.save(roadPictures() + QStringLiteral("/matrix-graph.png"));
    EXPECT_EQ(m_x.geometry(*matrix), m_showRect);
    EXPECT_EQ(m_showRect, QRect(240, 0, 1440, 1080));
    for (const QRect &bar : {QRect(0, 0, m_showRect.left(), 1080), QRect(m_showRect.right() + 1, 0, 1920 - m_showRect.right() - 1, 1080)})
        EXPECT_GT(blackShare(screen, bar), 0.95) << "the graph covers the bar at " << bar.x();

    const std::optional<quint32> scatter = windowFromKeys(*matrix, {QStringLiteral("b")}, kGraphWindowTitle, *matrix);
    ASSERT_TRUE(scatter.has_value()) << "no scatter graph";
    const QImage b = stillCapture(*scatter);
    b.save(roadPictures() + QStringLiteral("/scatter-of-b.png"));
    EXPECT_EQ(m_x.geometry(*scatter), m_showRect);
    ASSERT_TRUE(m_x.focus(*scatter));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Right")}));
    QImage c;
    ASSERT_TRUE(waitUntil([&] { return changedShare(b, c = m_x.settledCapture(3000), m_showRect) > 0.001; }, 20000, 50))
        << "Right drew nothing new";
    c.save(roadPictures() + QStringLiteral("/scatter-of-c-by-right.png"));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Left"), QStringLiteral("c")}));
    QImage typed;
    EXPECT_TRUE(waitUntil([&] { return changedShare(c, typed = m_x.settledCapture(3000), m_showRect) < 0.001; }, 20000, 50))
        << "Right and a typed c draw different graphs";

    // The buttons brought in, then "&Print" into the PDF file proposed where no printer is.
    ASSERT_TRUE(m_x.keys({QStringLiteral("alt+Up")}));
    QImage withButtons;
    const QRect row(m_showRect.left(), m_showRect.bottom() - 40, m_showRect.width(), 40);
    ASSERT_TRUE(waitUntil([&] { return markedPixels(withButtons = m_x.settledCapture(3000), row) > 200; }, 10000, 50))
        << "no buttons after Alt+Up";
    withButtons.save(roadPictures() + QStringLiteral("/scatter-with-buttons.png"));
    const std::optional<quint32> print
        = windowFromKeys(*scatter, {QStringLiteral("alt+p")}, QStringLiteral("^Print$"));
    ASSERT_TRUE(print.has_value()) << "no print dialog";
    ASSERT_TRUE(m_x.focus(*print));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Return")}));
    const QString pdf = m_folder + QStringLiteral("Risks-scatterGraph.pdf");
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(pdf).size() > 1000; }, 30000, 50)) << "nothing printed";
    QTemporaryDir images;
    QProcess extract;
    extract.start(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, images.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(tallix::testing::hasEnded(extract, 30000));
    const QStringList pages = QDir(images.path()).entryList({QStringLiteral("*.png")});
    ASSERT_FALSE(pages.isEmpty()) << "no picture on the page";
    const QImage printed(images.filePath(pages.first()));
    printed.save(roadPictures() + QStringLiteral("/printed.png"));
    ASSERT_FALSE(printed.isNull());
    // The button row of the printed picture holds the buttons as the screen showed them.
    const QRect printedRow(0, printed.height() * (m_showRect.height() - 40) / m_showRect.height(), printed.width(),
        printed.height() * 40 / m_showRect.height());
    const QImage shownRow = withButtons.copy(row).scaled(printedRow.size());
    EXPECT_GT(markedPixels(printed, printedRow), markedPixels(shownRow, shownRow.rect()) / 2)
        << "the printed page has no buttons";
}

// Of the graph's own pixels (those apart from its background) in the strips, how many stand
// as they were in the picture now: scraps of the graph left there. ink: how many there were.
int graphScraps(const QImage &graph, const QImage &now, const QList<QRect> &strips, int &ink)
{
    ink = 0;
    int scraps = 0;
    for (const QRect &strip : strips) {
        const QRect r = strip & graph.rect() & now.rect();
        const QColor back = graph.pixelColor(r.center().x(), r.bottom() - 4);
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = graph.pixelColor(x, y);
                if (std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue()) <= 60)
                    continue;
                ++ink;
                scraps += now.pixel(x, y) == graph.pixel(x, y) ? 1 : 0;
            }
        }
    }
    return scraps;
}

// The matrix graph spread over the whole screen, wider than the 4:3 show (as a window manager's
// maximise leaves it): its scatter graph stands on the show, with none of the graph beside it,
// and the scatter graph's result chart of one assessment ("&Assessments", A1) is laid out over
// the whole of it, as the show's voting screen is; the item's revote from the side list's
// pop-up leaves none of the graph beside its voting screen either.
TEST_P(RirareGraphRoad, OverAGraphWiderThanTheShowTheScatterGraphAndTheRevoteLeaveNoneOfIt)
{
    SuiteProcesses suite;
    ASSERT_NO_FATAL_FAILURE(startOnList(suite, true));
    const std::optional<quint32> matrix = matrixGraph();
    ASSERT_TRUE(matrix.has_value()) << "no matrix graph";
    const QRect screen(0, 0, 1920, 1080);
    const QString id = QString::number(*matrix);
    ASSERT_TRUE(waitUntil(
        [&] {
            m_x.xdotool({QStringLiteral("windowmove"), id, QStringLiteral("0"), QStringLiteral("0")});
            m_x.xdotool({QStringLiteral("windowsize"), id, QStringLiteral("1920"), QStringLiteral("1080")});
            return waitUntil([&] { return m_x.geometry(*matrix) == screen; }, 2000, 50);
        },
        20000, 10))
        << "the graph did not spread over the screen";
    const QImage graph = stillCapture(*matrix);
    graph.save(roadPictures() + QStringLiteral("/matrix-graph-spread.png"));
    const QList<QRect> strips{QRect(0, 0, m_showRect.left(), 1080),
        QRect(m_showRect.right() + 1, 0, 1920 - m_showRect.right() - 1, 1080)};
    int ink = 0;

    const std::optional<quint32> scatter = windowFromKeys(*matrix, {QStringLiteral("b")}, kGraphWindowTitle, *matrix);
    ASSERT_TRUE(scatter.has_value()) << "no scatter graph";
    const QImage b = stillCapture(*scatter);
    b.save(roadPictures() + QStringLiteral("/scatter-of-b.png"));
    const QRect place = m_x.geometry(*scatter);
    EXPECT_EQ(place, m_showRect);
    int scraps = graphScraps(graph, b, strips, ink);
    EXPECT_GT(ink, 100) << "the spread graph shows nothing beside the show";
    EXPECT_LT(scraps, ink / 50) << scraps << " of the graph's " << ink << " pixels beside the show stay beside its scatter graph";

    ASSERT_TRUE(m_x.focus(*scatter));
    QImage chart;
    const QList<quint32> before = windowsOf(QStringLiteral("rirare"));
    ASSERT_TRUE(waitUntil(
        [&] {
            QRect menuPlace;
            return m_x.keys({QStringLiteral("alt+a")})
                && newWindowOf(QStringLiteral("rirare"), before, menuPlace, 40, 3000).has_value()
                && m_x.keys({QStringLiteral("Down"), QStringLiteral("Return")})
                && waitUntil([&] { return changedShare(b, chart = m_x.settledCapture(3000), place) > 0.05; }, 10000, 50);
        },
        60000, 10))
        << "no result chart";
    chart.save(roadPictures() + QStringLiteral("/result-chart-of-b.png"));
    const QPair<int, int> span = paintedSpan(chart, place);
    EXPECT_LT(span.first, place.left() + place.width() / 5) << "the chart's layout starts at " << span.first;
    EXPECT_GT(span.second, place.left() + place.width() * 4 / 5)
        << "the chart's layout ends at " << span.second << " in a window to " << place.right();
    // A click dismisses it; Escape goes back to the matrix graph, spread as it was.
    ASSERT_TRUE(m_x.click(place.center()));
    ASSERT_TRUE(waitUntil([&] { return changedShare(chart, m_x.settledCapture(3000), place) > 0.05; }, 20000, 50))
        << "the chart stayed";
    ASSERT_TRUE(m_x.keys({QStringLiteral("Escape")}));
    ASSERT_TRUE(waitUntil([&] { return !otherWindow(kGraphWindowTitle, *matrix).has_value(); }, 20000, 50))
        << "Escape left the scatter graph";
    ASSERT_TRUE(waitUntil([&] { return m_x.geometry(*matrix) == screen && blackShare(m_x.settledCapture(3000), strips.first()) < 0.5; }, 20000, 50))
        << "the matrix graph did not come back";

    // "Revote this list item on...", A1, from the side list's pop-up on B: the voting screen.
    const QImage again = stillCapture(*matrix);
    ASSERT_TRUE(m_x.focus(*matrix));
    const QList<quint32> shown = windowsOf(QStringLiteral("rirare"));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Home"), QStringLiteral("Down"), QStringLiteral("shift+F10")}));
    QRect popup;
    ASSERT_TRUE(newWindowOf(QStringLiteral("rirare"), shown, popup, 40, 10000).has_value()) << "no pop-up menu";
    ASSERT_TRUE(m_x.keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down")}));
    // Return once the submenu stands open.
    const QList<quint32> withMenu = windowsOf(QStringLiteral("rirare"));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Right")}));
    ASSERT_TRUE(newWindowOf(QStringLiteral("rirare"), withMenu, popup, 20, 10000).has_value()) << "no assessments submenu";
    ASSERT_TRUE(m_x.keys({QStringLiteral("Return")}));
    QImage revote;
    const bool revoted = waitUntil([&] { return changedShare(again, revote = m_x.settledCapture(3000), m_showRect) > 0.05; }, 30000, 50);
    if (!revoted)
        revote.save(roadPictures() + QStringLiteral("/no-revote.png"));
    ASSERT_TRUE(revoted) << "no revote screen";
    revote.save(roadPictures() + QStringLiteral("/revote-of-b.png"));
    scraps = graphScraps(again, revote, strips, ink);
    EXPECT_GT(ink, 100) << "the spread graph shows nothing beside the show";
    EXPECT_LT(scraps, ink / 50) << scraps << " of the graph's " << ink << " pixels beside the show stay beside the revote";
}

// The average graph opened from the list covers the list's whole frame, its title bar too; its
// "Select voting items" stands centred over it; its list reduction's caption stands whole.
TEST_P(RirareGraphRoad, TheAverageGraphCoversTheWholeList)
{
    SuiteProcesses suite;
    ASSERT_NO_FATAL_FAILURE(startOnList(suite, false));
    const QRect listFrame = m_x.frame(m_list);
    ASSERT_TRUE(graphMenu()) << "no graph menu";
    ASSERT_TRUE(m_x.keys({QStringLiteral("Down"), QStringLiteral("Return")}));
    const std::optional<quint32> average = m_x.waitForWindow(kGraphWindowTitle, 20000);
    ASSERT_TRUE(average.has_value()) << "no average graph";
    const QImage screen = stillCapture(*average);
    screen.save(roadPictures() + QStringLiteral("/average-graph.png"));
    const QRect place = m_x.geometry(*average);
    EXPECT_TRUE(place.contains(listFrame)) << "the list's frame " << listFrame.x() << "," << listFrame.y() << " "
                                           << listFrame.width() << "x" << listFrame.height() << " shows beside the graph at "
                                           << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();

    // "Select voting items" of its Edit menu ("Menu" stands above "Help"): centred over the graph.
    const std::optional<quint32> items = windowFromKeys(*average,
        {QStringLiteral("shift+F10"), QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Right"),
            QStringLiteral("Down"), QStringLiteral("Right"), QStringLiteral("Down"), QStringLiteral("Return")},
        QStringLiteral("^Select voting items$"));
    ASSERT_TRUE(items.has_value()) << "no Select voting items";
    QRect itemsPlace;
    drawnCapture(*items, itemsPlace).save(roadPictures() + QStringLiteral("/select-voting-items.png"));
    // A window manager's frame, put round the dialog where it stands, moves its centre by half
    // the frame at most.
    const QRect itemsFrame = m_x.frame(*items);
    const QPoint off = itemsFrame.center() - place.center();
    EXPECT_LE(std::abs(off.x()), 3 + (itemsFrame.width() - itemsPlace.width()) / 2) << "not centred across";
    EXPECT_LE(std::abs(off.y()), 3 + (itemsFrame.height() - itemsPlace.height()) / 2) << "not centred down";
    ASSERT_TRUE(m_x.focus(*items));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Escape")}));
    ASSERT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^Select voting items$")); }, 10000, 50));

    // Its list reduction (Alt+Shift+R): the dialog's caption stands whole in its title bar, as it
    // does when the dialog is far wider.
    const std::optional<quint32> cut = windowFromKeys(
        *average, {QStringLiteral("alt+shift+r")}, QStringLiteral("^Select next assessment voting items$"));
    ASSERT_TRUE(cut.has_value()) << "no list reduction dialog";
    expectCaptionWhole(m_x, *cut, QStringLiteral("Select next assessment voting items"), QStringLiteral("list-reduction"));
}

INSTANTIATE_TEST_SUITE_P(Xvfb, RirareGraphRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });

}  // namespace
}  // namespace tallix::xroads
