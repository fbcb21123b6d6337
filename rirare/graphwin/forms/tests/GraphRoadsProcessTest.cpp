// The graph windows on the roads a facilitator takes from the item list of a voted workshop:
// the matrix graph through Select assessments and the scatter graphs of its items, the voting
// items chosen from the matrix and average graphs, and the average graph's demographic group
// keys and statistics; through slidehost, padhost and rirare.
#include "rirare/graph/forms/GraphScene.h"
#include "rirare/graphwin/forms/tests/GraphWindowsRoad.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/Pictures.h"
#include "vote/tests/SuiteProcesses.h"

#include <QFontMetrics>

#include <algorithm>
#include <vector>
#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::boundsOfColour;
using testing::kMessageColour;
using testing::writeVotedWorkshop;
using testing::drawnPicture;
using testing::graphWindow;
using testing::picture;
using testing::pictureAfterKeys;
using testing::RirareSuite;

std::optional<desk::WindowInfo> itemList()
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("rirare") && w.title.startsWith(QLatin1String("tallix matrix")) && w.visible
            && !w.owned && w.rect.width() > 400)
            return w;
    return std::nullopt;
}

std::optional<desk::WindowInfo> shownWindow(const QString &title)
{
    const std::optional<desk::WindowInfo> w = desk::findWindowExact(title);
    return w && w->visible ? w : std::nullopt;
}

// The keys sent again until the window with the title shows (a key before the window is ready
// for it goes nowhere).
std::optional<desk::WindowInfo> windowFromKeys(qint64 handle, const QString &keys, const std::function<std::optional<desk::WindowInfo>()> &found)
{
    std::optional<desk::WindowInfo> window;
    waitUntil(
        [&] {
            desk::sendKeys(handle, keys);
            return waitUntil([&] { return (window = found()).has_value(); }, 2000, 20);
        },
        30000,
        10);
    return window;
}

QString windowTitles()
{
    QStringList titles;
    for (const desk::WindowInfo &w : desk::windows())
        titles << QString::number(w.visible) + QStringLiteral("%1 (%2 %3,%4 %5x%6)").arg(w.title, w.program).arg(w.rect.x()).arg(w.rect.y()).arg(w.rect.width()).arg(w.rect.height());
    return titles.join(QStringLiteral(", "));
}

// The risk process of one item of the list, as saved.
std::optional<RiskItem> savedItem(const QString &path, qsizetype index)
{
    RirareProcess saved;
    if (loadProcessFile(saved, path, {}) != LoadResult::Loaded || index >= saved.items.size())
        return std::nullopt;
    return saved.items.at(index);
}

// The distance of the centres of two rectangles, along x and along y.
QPoint centreOffset(const QRect &a, const QRect &b)
{
    return a.center() - b.center();
}

// The lines of text of the colour in the picture, top to bottom: their rectangles (rows of the
// colour apart by more than two empty rows start a new line).
QList<QRect> linesOfColour(const QImage &image, qint32 colour, const QRect &within)
{
    QList<QRect> lines;
    int lastRow = -10;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        const QRect row = boundsOfColour(image, colour, QRect(within.left(), y, within.width(), 1));
        if (row.isEmpty())
            continue;
        if (y - lastRow > 3 || lines.isEmpty())
            lines.append(row);
        else
            lines.last() |= row;
        lastRow = y;
    }
    return lines;
}

// The width a text takes as drawn, in pixels.
int inkWidth(const QFont &font, const QString &text)
{
    return QFontMetrics(font).tightBoundingRect(text).width();
}

// The statistics box of the picture (Arial 12 bold in the messages' colour) says the diversity
// as the text does: its third line is as wide.
void expectDiversityLine(const QImage &picture, const QString &line)
{
    const QList<QRect> lines = linesOfColour(picture, kMessageColour, picture.rect());
    ASSERT_GE(lines.size(), 4) << "no statistics box";
    QFont box(QStringLiteral("Arial"));
    box.setPointSize(12);
    box.setBold(true);
    EXPECT_NEAR(lines[2].width(), inkWidth(box, line), 4)
        << line.toStdString() << "; with two decimals it takes " << inkWidth(box, QStringLiteral("Diversity: 0.00%"));
}

class GraphRoads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testing::prepareShowRun({3}));
        const bool sideList = m_sideList;
        r.suite.afterCopy = [sideList](const QString &folder) {
            return writeVotedWorkshop(folder + QLatin1Char('/'), sideList);
        };
        ASSERT_TRUE(r.startEditing());
        ASSERT_TRUE(RirareSuite::startShow());
        ASSERT_TRUE(link.open());
        ASSERT_TRUE(r.startRirare(QStringLiteral("Risks.mtx,Setup")));
        ASSERT_TRUE(waitUntil([&] { return (list = itemList()).has_value(); }, 60000, 50));
    }

    // The list's "Display Graphs", "Rirare Graph" and Select assessments left as it proposes
    // (Likelihood up, Impact across): the matrix graph once drawn.
    std::optional<desk::WindowInfo> matrixGraphFromList()
    {
        // The presenter's click on the list first: a graph closed before may have left no window
        // active.
        desk::activateWindow(list->title);
        const std::optional<desk::WindowInfo> dialog = windowFromKeys(
            list->handle, QStringLiteral("%g{UP}{ENTER}"), [] { return shownWindow(QStringLiteral("Select assessments")); });
        if (!dialog) {
            ADD_FAILURE() << "no Select assessments: " << windowTitles().toStdString();
            return std::nullopt;
        }
        std::optional<desk::WindowInfo> graph = windowFromKeys(dialog->handle, QStringLiteral("{ENTER}"), [] { return graphWindow(); });
        if (graph)
            drawnPicture(graph->handle);
        return graph;
    }

    QString folder() const { return r.file(QString()); }

    // The graph's Edit, "Select voting items": the dialog once it shows, centred over the graph.
    std::optional<desk::WindowInfo> votingItemsFrom(const desk::WindowInfo &graph, const QString &toMenu)
    {
        const std::optional<desk::WindowInfo> dialog = windowFromKeys(graph.handle,
            QStringLiteral("+{F10}") + toMenu + QStringLiteral("{RIGHT}{DOWN}{RIGHT}{DOWN}{ENTER}"),
            [] { return shownWindow(QStringLiteral("Select voting items")); });
        if (!dialog) {
            ADD_FAILURE() << "no Select voting items: " << windowTitles().toStdString();
            return std::nullopt;
        }
        const QPoint off = centreOffset(dialog->rect, graph.rect);
        EXPECT_LE(std::abs(off.x()), 2) << "not centred over the graph across";
        EXPECT_LE(std::abs(off.y()), 2) << "not centred over the graph down";
        EXPECT_TRUE(graph.rect.contains(dialog->rect));
        return dialog;
    }

    // The entry of the list unticked and the dialog left with OK, then the process saved from the
    // graph's File menu: the item as saved, once it has been saved unselected.
    void untickAndSave(const desk::WindowInfo &dialog, const desk::WindowInfo &graph, int entry, const QString &toMenu)
    {
        QString keys = QStringLiteral("{HOME}");
        for (int i = 0; i < entry; ++i)
            keys += QStringLiteral("{DOWN}");
        ASSERT_TRUE(desk::sendKeys(dialog.handle, keys + QStringLiteral(" {ENTER}")));
        ASSERT_TRUE(waitUntil([] { return !shownWindow(QStringLiteral("Select voting items")); }, 10000, 20));
        const QString path = r.file(QStringLiteral("Risks.mtx"));
        std::optional<RiskItem> item;
        EXPECT_TRUE(waitUntil(
            [&] {
                desk::sendKeys(graph.handle, QStringLiteral("+{F10}") + toMenu + QStringLiteral("{RIGHT}{RIGHT}{ENTER}"));
                return waitUntil([&] { return (item = savedItem(path, entry)) && !item->selectedForVoting; }, 2000, 50);
            },
            30000,
            10))
            << "the saved process does not hold entry " << entry << " unselected";
        ASSERT_TRUE(item.has_value());
        EXPECT_FALSE(item->voteOnAssessment[0]);
        // The last item, left ticked, stays selected.
        EXPECT_TRUE(savedItem(path, 2).value_or(RiskItem{}).selectedForVoting);
    }

    bool m_sideList = true;

    RirareSuite r;
    vote::testing::ControllerLink link;
    std::optional<desk::WindowInfo> list;
};

// The scatter graphs of the list road: the side list's "Show scatter graph" and every item key
// draw the pair the matrix graph draws, as a typed identifier does; the matrix graph stands over
// the slide-show window.
TEST_F(GraphRoads, TheListRoadsScatterGraphsDrawTheMatrixGraphsPair)
{
    const std::optional<desk::WindowInfo> matrix = matrixGraphFromList();
    ASSERT_TRUE(matrix.has_value()) << "no matrix graph from the list";
    const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show.has_value());
    EXPECT_EQ(matrix->rect, show->rect);

    // The side list's pop-up on its first line: "Show scatter graph".
    ASSERT_TRUE(desk::sendKeys(matrix->handle, QStringLiteral("{HOME}")));
    std::optional<desk::WindowInfo> scatter
        = windowFromKeys(matrix->handle, QStringLiteral("+{F10}{DOWN}{ENTER}"), [&] { return graphWindow(matrix->handle); });
    ASSERT_TRUE(scatter.has_value()) << "no scatter graph from the side list";
    EXPECT_EQ(scatter->rect, matrix->rect);
    const QImage fromList = drawnPicture(scatter->handle);
    const QString pictures = tallix::testing::pictureFolder(QStringLiteral("rirare-graph-roads"));
    fromList.save(pictures + QStringLiteral("/scatter-from-the-side-list.png"));
    ASSERT_TRUE(desk::sendKeys(scatter->handle, QStringLiteral("{ESC}")));
    ASSERT_TRUE(waitUntil([&] { return !graphWindow(matrix->handle); }, 10000, 20));

    // B's key on the matrix graph, then the item keys, before any identifier is typed there.
    scatter = windowFromKeys(matrix->handle, QStringLiteral("b"), [&] { return graphWindow(matrix->handle); });
    ASSERT_TRUE(scatter.has_value()) << "no scatter graph from B";
    const qint64 at = scatter->handle;
    const QImage b = drawnPicture(at);
    b.save(pictures + QStringLiteral("/scatter-of-b-by-its-key.png"));
    const QImage c = pictureAfterKeys(at, QStringLiteral("{RIGHT}"), b);
    const QImage a = pictureAfterKeys(at, QStringLiteral("{HOME}"), c);
    const QImage cAgain = pictureAfterKeys(at, QStringLiteral("{END}"), a);
    const QImage bAgain = pictureAfterKeys(at, QStringLiteral("{PGUP}"), cAgain);
    c.save(pictures + QStringLiteral("/scatter-of-c-by-the-right-key.png"));
    ASSERT_FALSE(c.isNull());
    ASSERT_FALSE(a.isNull());
    EXPECT_EQ(cAgain, c);
    EXPECT_EQ(bAgain, b);
    EXPECT_TRUE(fromList == a || fromList == b || fromList == c) << "the side list's scatter graph is none of the items'";
    // The identifiers typed draw the same graphs.
    EXPECT_EQ(pictureAfterKeys(at, QStringLiteral("a"), bAgain), a);
    EXPECT_EQ(pictureAfterKeys(at, QStringLiteral("c"), a), c);
    ASSERT_TRUE(desk::sendKeys(at, QStringLiteral("{ESC}")));
    EXPECT_TRUE(waitUntil([&] { return !graphWindow(matrix->handle); }, 10000, 20));
}

class GraphRoadsWithoutSideList : public GraphRoads
{
protected:
    GraphRoadsWithoutSideList() { m_sideList = false; }
};

// "Select voting items" of the matrix graph's and the average graph's Edit menus: the dialog
// comes up centred over the graph, and an item unticked there is saved unselected.
TEST_F(GraphRoadsWithoutSideList, SelectVotingItemsFromTheMatrixAndAverageGraphs)
{
    // The average graph of the first assessment, from the list's "Display Graphs": its "Menu"
    // stands above "Help".
    const std::optional<desk::WindowInfo> average
        = windowFromKeys(list->handle, QStringLiteral("%g{DOWN}{ENTER}"), [] { return graphWindow(); });
    ASSERT_TRUE(average.has_value()) << "no average graph from the list: " << windowTitles().toStdString();
    drawnPicture(average->handle);
    std::optional<desk::WindowInfo> dialog = votingItemsFrom(*average, QStringLiteral("{UP}{UP}"));
    ASSERT_TRUE(dialog.has_value());
    ASSERT_NO_FATAL_FAILURE(untickAndSave(*dialog, *average, 1, QStringLiteral("{UP}{UP}")));
    ASSERT_TRUE(desk::sendKeys(average->handle, QStringLiteral("{ESC}")));
    ASSERT_TRUE(waitUntil([&] { return !graphWindow() && (list = itemList()).has_value(); }, 20000, 20));

    // The matrix graph: the pop-up's last entry is "Menu".
    const std::optional<desk::WindowInfo> matrix = matrixGraphFromList();
    ASSERT_TRUE(matrix.has_value()) << "no matrix graph from the list";
    dialog = votingItemsFrom(*matrix, QStringLiteral("{UP}"));
    ASSERT_TRUE(dialog.has_value());
    ASSERT_NO_FATAL_FAILURE(untickAndSave(*dialog, *matrix, 0, QStringLiteral("{UP}")));
}

// The average graph's group keys: with a demographic question chosen in the dialog (even left
// with Cancel), 1 shows the bars of group 1's keypads as the dialog's own choice of that group
// does, and 0 all keypads' again. Then the reshow of item A, whose votes are all alike: its
// statistics say "Diversity: 0%".
TEST_F(GraphRoadsWithoutSideList, TheAverageGraphsGroupKeysAndTheStatisticsOfAReshow)
{
    std::optional<desk::WindowInfo> average
        = windowFromKeys(list->handle, QStringLiteral("%g{DOWN}{ENTER}"), [] { return graphWindow(); });
    ASSERT_TRUE(average.has_value()) << "no average graph from the list: " << windowTitles().toStdString();
    const qint64 at = average->handle;
    const QImage all = drawnPicture(at);
    const QString pictures = tallix::testing::pictureFolder(QStringLiteral("rirare-graph-roads"));
    all.save(pictures + QStringLiteral("/average-all-keypads.png"));

    // The question chosen, and Cancel.
    std::optional<desk::WindowInfo> dialog
        = windowFromKeys(at, QStringLiteral("%g"), [] { return shownWindow(QStringLiteral("Demographics")); });
    ASSERT_TRUE(dialog.has_value()) << windowTitles().toStdString();
    ASSERT_TRUE(desk::sendKeys(dialog->handle, QStringLiteral("{DOWN}")));
    ASSERT_TRUE(desk::sendKeys(dialog->handle, QStringLiteral("{ESC}")));
    ASSERT_TRUE(waitUntil([] { return !shownWindow(QStringLiteral("Demographics")); }, 10000, 20));
    EXPECT_EQ(drawnPicture(at), all) << "Cancel drew the graph again";

    const QImage groupA = pictureAfterKeys(at, QStringLiteral("1"), all);
    ASSERT_FALSE(groupA.isNull()) << "1 changed nothing";
    groupA.save(pictures + QStringLiteral("/average-group-1.png"));
    EXPECT_GT(testing::pixelsOfColour(groupA, kMessageColour), 0) << "no filter caption";
    EXPECT_EQ(pictureAfterKeys(at, QStringLiteral("0"), groupA), all);

    // Group A chosen in the dialog (the first of the question's groups, current once the list
    // has the keys): the same graph as its key.
    dialog = windowFromKeys(at, QStringLiteral("%g"), [] { return shownWindow(QStringLiteral("Demographics")); });
    ASSERT_TRUE(dialog.has_value());
    ASSERT_TRUE(desk::sendKeys(dialog->handle, QStringLiteral("{DOWN}{TAB}{ENTER}")));
    ASSERT_TRUE(waitUntil([] { return !shownWindow(QStringLiteral("Demographics")); }, 10000, 20));
    QImage chosen;
    EXPECT_TRUE(waitUntil([&] { return (chosen = drawnPicture(at)) == groupA; }, 10000, 20))
        << "the dialog's group A is not the graph of key 1";
    chosen.save(pictures + QStringLiteral("/average-group-a-chosen.png"));
    ASSERT_FALSE(pictureAfterKeys(at, QStringLiteral("0"), chosen).isNull());

    // The reshow of A: the statistics box's third line.
    const QImage reshow = pictureAfterKeys(at, QStringLiteral("a"), drawnPicture(at));
    ASSERT_FALSE(reshow.isNull()) << "no reshow of A";
    reshow.save(pictures + QStringLiteral("/average-reshow-of-a.png"));
    expectDiversityLine(reshow, QStringLiteral("Diversity: 0%"));
}

// The result chart of A's first assessment from its scatter graph ("&Assessments"): its
// statistics say "Diversity: 0%" too.
TEST_F(GraphRoadsWithoutSideList, TheCriteriaChartSaysTheDiversity)
{
    const std::optional<desk::WindowInfo> matrix = matrixGraphFromList();
    ASSERT_TRUE(matrix.has_value()) << "no matrix graph from the list";
    const std::optional<desk::WindowInfo> scatter
        = windowFromKeys(matrix->handle, QStringLiteral("a"), [&] { return graphWindow(matrix->handle); });
    ASSERT_TRUE(scatter.has_value()) << "no scatter graph from A";
    const QImage graph = drawnPicture(scatter->handle);
    ASSERT_TRUE(desk::sendKeys(scatter->handle, QStringLiteral("%a")));
    QImage chart;
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::sendKeys(scatter->handle, QStringLiteral("{DOWN}{ENTER}"));
            return waitUntil(
                [&] { return testing::pixelsOfColour(chart = picture(scatter->handle), kMessageColour) > 0; }, 1000, 20);
        },
        20000,
        10))
        << "no result chart";
    chart = drawnPicture(scatter->handle);
    chart.save(tallix::testing::pictureFolder(QStringLiteral("rirare-graph-roads")) + QStringLiteral("/criteria-chart-of-a.png"));
    expectDiversityLine(chart, QStringLiteral("Diversity: 0%"));
    EXPECT_NE(chart, graph);
}

// The matrix graph's caption of a demographic filter: "Filtered using: " and the groups, right
// aligned at the top; it grows with a second group joined by AND.
TEST_F(GraphRoadsWithoutSideList, TheMatrixGraphNamesTheDemographicFilter)
{
    const std::optional<desk::WindowInfo> matrix = matrixGraphFromList();
    ASSERT_TRUE(matrix.has_value()) << "no matrix graph from the list";
    const qint64 at = matrix->handle;
    const QImage unfiltered = drawnPicture(at);
    const QRect top(0, 0, unfiltered.width(), unfiltered.height() / 8);
    EXPECT_TRUE(boundsOfColour(unfiltered, kMessageColour, top).isEmpty());
    // A group at each opening of the dialog: its Enter moves the group and takes the choice.
    QList<QRect> captions;
    for (int round = 0; round < 2; ++round) {
        const QImage before = drawnPicture(at);
        const std::optional<desk::WindowInfo> dialog
            = windowFromKeys(at, QStringLiteral("%d"), [] { return shownWindow(QStringLiteral("Demographics")); });
        ASSERT_TRUE(dialog.has_value()) << windowTitles().toStdString();
        ASSERT_TRUE(desk::sendKeys(dialog->handle, QStringLiteral("{DOWN}{TAB}{ENTER}")));
        ASSERT_TRUE(waitUntil([] { return !shownWindow(QStringLiteral("Demographics")); }, 10000, 20));
        QImage after;
        ASSERT_TRUE(waitUntil([&] { return (after = drawnPicture(at)) != before; }, 20000, 20));
        after.save(tallix::testing::pictureFolder(QStringLiteral("rirare-graph-roads"))
            + QStringLiteral("/matrix-filtered-%1.png").arg(round + 1));
        captions << boundsOfColour(after, kMessageColour, top);
    }
    const QFont label = GraphScene::font(QStringLiteral("MS Sans Serif"), 12, true, false);
    ASSERT_FALSE(captions[0].isEmpty()) << "no caption for group A";
    ASSERT_FALSE(captions[1].isEmpty()) << "no caption for A AND B";
    // The graph's fonts are sized in twips.
    EXPECT_NEAR(captions[0].width(), inkWidth(label, QStringLiteral("Filtered using: A")) / kTwipsPerPixel, 6);
    EXPECT_NEAR(captions[1].width(), inkWidth(label, QStringLiteral("Filtered using: A AND B")) / kTwipsPerPixel, 6);
    EXPECT_NEAR(captions[0].right(), captions[1].right(), 3) << "the caption is not right aligned";
}

// The matrix graph of a new process's colours over the show: its white scale texts on the
// mid-blue background each stand on a ground they read on (4.5:1), beside the vertical axis.
TEST_F(GraphRoadsWithoutSideList, TheMatrixGraphsScalesReadOnTheShow)
{
    const std::optional<desk::WindowInfo> matrix = matrixGraphFromList();
    ASSERT_TRUE(matrix.has_value()) << "no matrix graph from the list";
    const QImage shown = drawnPicture(matrix->handle).convertToFormat(QImage::Format_RGB32);
    shown.save(tallix::testing::pictureFolder(QStringLiteral("rirare-graph-roads")) + QStringLiteral("/matrix-scales.png"));
    // Left of the vertical axis (at 0.16 of the width), right of the turned axis title.
    const QRect strip(int(shown.width() * 0.05), int(shown.height() * 0.08), int(shown.width() * 0.1),
        int(shown.height() * 0.74));
    const auto white = [&](int x, int y) {
        const QRgb c = shown.pixel(x, y);
        return std::min({qRed(c), qGreen(c), qBlue(c)}) >= 230;
    };
    // Each run of rows with white ink is one scale text; its box is the ink's.
    QList<QRect> texts;
    QRect current;
    for (int y = strip.top(); y <= strip.bottom(); ++y) {
        QRect row;
        for (int x = strip.left(); x <= strip.right(); ++x)
            if (white(x, y))
                row |= QRect(x, y, 1, 1);
        if (!row.isEmpty()) {
            current |= row;
        } else if (!current.isEmpty()) {
            texts << current;
            current = QRect();
        }
    }
    ASSERT_GE(texts.size(), 3) << "no scale texts beside the vertical axis";
    for (const QRect &text : texts)
        EXPECT_GE(tallix::testing::groundContrast(shown, text, Qt::white), 4.5)
            << "a scale text at " << text.x() << "," << text.y() << " does not read";
}

// The glyphs of white text in a picture: each group of touching near-white pixels the size of a
// letter or a digit (bars, lines and ticks are left out), as its box.
QList<QRect> whiteGlyphs(const QImage &picture)
{
    const auto white = [&](int x, int y) {
        const QRgb c = picture.pixel(x, y);
        return std::min({qRed(c), qGreen(c), qBlue(c)}) >= 230;
    };
    QList<QRect> glyphs;
    std::vector<char> seen(size_t(picture.width()) * size_t(picture.height()), 0);
    for (int y0 = 0; y0 < picture.height(); ++y0) {
        for (int x0 = 0; x0 < picture.width(); ++x0) {
            if (seen[size_t(y0) * size_t(picture.width()) + size_t(x0)] || !white(x0, y0))
                continue;
            QRect box;
            int count = 0;
            std::vector<QPoint> todo{QPoint(x0, y0)};
            seen[size_t(y0) * size_t(picture.width()) + size_t(x0)] = 1;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                box |= QRect(p, QSize(1, 1));
                ++count;
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (!picture.rect().contains(q))
                        continue;
                    char &mark = seen[size_t(q.y()) * size_t(picture.width()) + size_t(q.x())];
                    if (!mark && white(q.x(), q.y())) {
                        mark = 1;
                        todo.push_back(q);
                    }
                }
            }
            const bool glyphSized = box.width() >= 3 && box.height() >= 6 && box.width() <= 40 && box.height() <= 40;
            if (glyphSized && count < box.width() * box.height() * 0.8)
                glyphs << box;
        }
    }
    return glyphs;
}

// The average graph of a new process's colours (white bars, white values and identifiers on the
// mid-blue background) over the show: every white text stands on a ground it reads on.
TEST_F(GraphRoadsWithoutSideList, TheAverageGraphsValuesAndIdentifiersReadOnTheShow)
{
    const std::optional<desk::WindowInfo> average
        = windowFromKeys(list->handle, QStringLiteral("%g{DOWN}{ENTER}"), [] { return graphWindow(); });
    ASSERT_TRUE(average.has_value()) << "no average graph from the list: " << windowTitles().toStdString();
    const QImage shown = drawnPicture(average->handle).convertToFormat(QImage::Format_RGB32);
    shown.save(tallix::testing::pictureFolder(QStringLiteral("rirare-graph-roads")) + QStringLiteral("/average-texts.png"));
    const QList<QRect> glyphs = whiteGlyphs(shown);
    // Three values of four glyphs, three identifiers and the scale's texts at least.
    ASSERT_GE(glyphs.size(), 15);
    for (const QRect &glyph : glyphs)
        EXPECT_GE(tallix::testing::groundContrast(shown, glyph.adjusted(-2, -2, 2, 2), Qt::white), 4.5)
            << "a white text at " << glyph.x() << "," << glyph.y() << " does not read";
}

// The matrix graph of a new process's colours over the show: its white item letters on the
// mid-blue plot, grid lines under some of them, each stand on a ground they read on.
TEST_F(GraphRoadsWithoutSideList, TheMatrixGraphsItemLettersReadOnTheShow)
{
    const std::optional<desk::WindowInfo> matrix = matrixGraphFromList();
    ASSERT_TRUE(matrix.has_value()) << "no matrix graph from the list";
    const QImage shown = drawnPicture(matrix->handle).convertToFormat(QImage::Format_RGB32);
    shown.save(tallix::testing::pictureFolder(QStringLiteral("rirare-graph-roads")) + QStringLiteral("/matrix-items.png"));
    // Inside the axis box, right of the vertical scale and above the horizontal one.
    const QRect plot(int(shown.width() * 0.18), int(shown.height() * 0.12), int(shown.width() * 0.78),
        int(shown.height() * 0.65));
    QList<QRect> letters;
    for (const QRect &glyph : whiteGlyphs(shown))
        if (plot.contains(glyph))
            letters << glyph;
    // B and C stand inside; A sits on the origin among the scale texts.
    ASSERT_GE(letters.size(), 2) << "no item letters on the plot";
    for (const QRect &letter : letters)
        EXPECT_GE(tallix::testing::groundContrast(shown, letter.adjusted(-2, -2, 2, 2), Qt::white), 4.5)
            << "an item letter at " << letter.x() << "," << letter.y() << " does not read";
}

}  // namespace
}  // namespace tallix::rirare
