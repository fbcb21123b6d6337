// The scatter graph of one item reached from the matrix graph of a finished workshop (by the
// item's key and from the side list's pop-up), its next item, its result chart and Store, and an
// item revoted from the side list that the redrawn graph puts by its new votes: through
// slidehost, padhost and rirare.
#include "rirare/graph/forms/GraphState.h"
#include "rirare/graphwin/forms/tests/GraphWindowsRoad.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/results/ListOrder.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/Pictures.h"
#include "vote/tests/SuiteProcesses.h"

#include <QImageReader>
#include <QMap>
#include <gtest/gtest.h>

#include <utility>

namespace tallix::rirare {
namespace {

using testing::changedPixels;
using testing::drawnPicture;
using testing::graphWindow;
using testing::picture;
using testing::pixelsOfColour;
using testing::RirareSuite;
using testing::voteLine;

// The statistics box's text colour: found in no other part of the graphs.
constexpr qint32 kStatisticsColour = 0x00FF00FF;

// Keypads 1 to 3 of each item (A, B, C) on the two assessments.
const char *const kVotes[3][2] = {{"1;1;1;", "1;1;1;"}, {"3;3;2;", "1;1;2;"}, {"2;2;2;", "2;3;2;"}};

// Risks.mtx in folder (ending in "/"): three items voted on both assessments by a run that has
// finished, the graphs on pair 1 (Likelihood up, Impact across), an identifier key going to the
// item's scatter graph and the side list shown with every draw.
bool writeFinishedWorkshop(const QString &folder)
{
    RirareProcess p = testing::twoAssessmentProcess(folder);
    p.processPath = folder + QStringLiteral("Risks.mtx");
    p.runByAssessment = 0;
    p.showAveragesAtEnd = 0;
    p.rirareItemNavigation = 1;
    p.listPopupMode = 1;
    p.plotPairs = {1, 2, -1, -1, -1, -1, -1, -1, -1};
    p.useSelectedPlotPairs = 1;
    p.captureChartKinds.fill(0);
    p.graphMessageColour = kStatisticsColour;
    QString votes;
    for (int i = 0; i < 3; ++i) {
        for (int a = 0; a < 2; ++a) {
            p.items[i].votedOnAssessment[size_t(a)] = true;
            votes += voteLine(folder, i + 1, a + 1, QLatin1String(kVotes[i][a]));
        }
    }
    p.run.progressLogPending = true;
    p.run.processFinished = true;
    LogPosition at;
    at.finished = true;
    at.plotPairs = {1, 2, -1, -1, -1, -1, -1, -1, -1};
    return saveProcessFile(p, p.processPath, ReferenceSize()).ok
        && writeProgressLog(p, logPathOf(p.processPath), at).ok
        && writeWholeFile(folder + QStringLiteral("votes.rec"), votes).ok;
}

// Where the matrix graph of a window of this size puts each item's pair-1 label, in pixels: the
// graph drawn here from the process file and votes.rec as they stand.
QMap<QString, QRect> labelPlaces(const QString &folder, const QSize &size)
{
    RirareProcess process;
    const QString path = folder + QStringLiteral("Risks.mtx");
    if (loadProcessFile(process, path, LoadHooks{}) != LoadResult::Loaded)
        return {};
    process.resultsFolder = folder;
    process.processPath = path;
    VoteData vote;
    vote.votesFileFolder = folder;
    Workshop workshop{process, vote, {}};
    updateAllAverages(workshop);
    xyVoteGraph graph(workshop, GraphHooks{});
    graph.resize(size);
    graph.drawGraph({1, 2, -1, -1, -1, -1, -1, -1});
    QMap<QString, QRect> places;
    for (const GraphElement &e : graph.scene().elements(pairFamilies(0).label))
        if (e.index > 0 && e.visible) {
            const QRectF twips = e.rect();
            places[e.caption]
                = QRectF(twips.topLeft() / kTwipsPerPixel, twips.size() / kTwipsPerPixel).toAlignedRect();
        }
    return places;
}

// The start finds the workshop complete and goes to the matrix graph: "Show &Graph", then
// "Show &Rirare". Fills matrix with the graph window.
void openTheMatrixGraph(std::optional<desk::WindowInfo> &matrix)
{
    // The completed workshop's dialog; a button answers its key a moment later.
    std::optional<desk::WindowInfo> complete;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const desk::WindowInfo &w : desk::windows())
                if (w.title == QLatin1String("tallix matrix") && w.visible && w.owned)
                    complete = w;
            return complete.has_value();
        },
        60000,
        50));
    // The question "Rirare or Average Graph" changes the dialog's buttons and size.
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::sendKeys(complete->handle, QStringLiteral("%g"));
            return waitUntil(
                [&] {
                    const std::optional<desk::WindowInfo> dialog = desk::windowInfo(complete->handle);
                    return dialog && dialog->rect.size() != complete->rect.size();
                },
                1000,
                20);
        },
        30000,
        10));
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> dialog = desk::windowInfo(complete->handle);
            if (dialog && dialog->visible)
                desk::sendKeys(complete->handle, QStringLiteral("%r"));
            return waitUntil([&] { return (matrix = graphWindow()).has_value(); }, 1000, 20);
        },
        30000,
        10));
}

// "Revote this list item on...", A2, from the side list of the matrix graph: the keypads all
// press 3 for B, and the redrawn graph moves B alone.
void revoteMovesTheItemAlone(
    const desk::WindowInfo &matrix, vote::testing::ControllerLink &link, const QString &folder, const QString &votes)
{
    ASSERT_TRUE(desk::sendKeys(matrix.handle, QStringLiteral("{HOME}{DOWN}")));
    const QImage before = picture(matrix.handle);
    const QMap<QString, QRect> placesBefore = labelPlaces(folder, before.size());
    ASSERT_EQ(placesBefore.keys(), (QStringList{"A", "B", "C"}));
    ASSERT_TRUE(desk::sendKeys(matrix.handle, QStringLiteral("+{F10}")));
    // The revote waits for its vote inside the chosen entry: the keys are not answered before.
    desk::sendKeys(matrix.handle, QStringLiteral("{DOWN}{DOWN}{DOWN}{DOWN}{RIGHT}{DOWN}{ENTER}"));
    ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,3,3"), QStringLiteral("[3;3]"), 60000));
    ASSERT_TRUE(waitUntil([&] { return testing::voteNames(votes).size() > 6; }, 30000, 20));
    const QStringList lines = readWholeFile(votes).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(
        lines.last().startsWith(QLatin1Char('"') + folder + QStringLiteral("Risks.mtx2C2\",3,3,\"3;3;3;\",")))
        << lines.last().toStdString();

    // The redrawn graph: B has left its place for the one its new votes give; A and C stay.
    const QMap<QString, QRect> placesAfter = labelPlaces(folder, before.size());
    ASSERT_EQ(placesAfter.keys(), (QStringList{"A", "B", "C"}));
    ASSERT_FALSE(placesAfter["B"].intersects(placesBefore["B"]));
    const auto changes = [&](const QImage &now) {
        return QList<int>{changedPixels(before, now, placesBefore["B"]),
            changedPixels(before, now, placesAfter["B"]),
            changedPixels(before, now, placesAfter["A"]),
            changedPixels(before, now, placesAfter["C"])};
    };
    QImage after;
    const bool moved = waitUntil(
        [&] {
            const QList<int> changed = changes(after = picture(matrix.handle));
            return changed[0] > 0 && changed[1] > 0 && changed[2] == 0 && changed[3] == 0;
        },
        30000,
        20);
    after.save(tallix::testing::pictureFolder(QStringLiteral("rirare-graph"))
        + QStringLiteral("/after-a-revote.png"));
    const QList<int> changed = changes(after);
    EXPECT_TRUE(moved) << "changed pixels where B was " << changed[0] << ", where B is " << changed[1]
                       << ", at A " << changed[2] << ", at C " << changed[3];
    EXPECT_TRUE(graphWindow().has_value());
}

TEST(ScatterProcess, TheScatterGraphOfAnItemAndItsRevoteFromTheMatrixGraph)
{
    ASSERT_TRUE(testing::prepareShowRun({3}));
    RirareSuite r;
    r.suite.afterCopy = [](const QString &folder) {
        return writeFinishedWorkshop(folder + QLatin1Char('/'));
    };
    ASSERT_TRUE(r.startEditing());
    const QString folder = r.file(QString());
    const QString votes = r.file(QStringLiteral("votes.rec"));
    ASSERT_TRUE(RirareSuite::startShow());
    vote::testing::ControllerLink link;
    ASSERT_TRUE(link.open());
    ASSERT_TRUE(r.startRirare(QStringLiteral("Risks.mtx,Display")));

    std::optional<desk::WindowInfo> matrix;
    ASSERT_NO_FATAL_FAILURE(openTheMatrixGraph(matrix));

    // The B key goes to B's scatter graph once the matrix graph is drawn (a key before that goes
    // nowhere).
    drawnPicture(matrix->handle);
    std::optional<desk::WindowInfo> scatter;
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::sendKeys(matrix->handle, QStringLiteral("b"));
            return waitUntil([&] { return (scatter = graphWindow(matrix->handle)).has_value(); }, 2000, 20);
        },
        30000,
        10));
    const QImage itemB = drawnPicture(scatter->handle);
    ASSERT_FALSE(itemB.isNull());
    EXPECT_EQ(pixelsOfColour(itemB, kStatisticsColour), 0);
    itemB.save(
        tallix::testing::pictureFolder(QStringLiteral("rirare-graph")) + QStringLiteral("/scatter-of-b.png"));

    // Right shows the item of the item list's next row, up to the last; Home the first.
    const auto press = [&](const QString &keys) {
        return desk::sendKeys(scatter->handle, keys) ? picture(scatter->handle) : QImage();
    };
    const QImage itemA = press(QStringLiteral("{HOME}"));
    EXPECT_NE(itemA, itemB);
    EXPECT_EQ(press(QStringLiteral("{RIGHT}")), itemB);
    const QImage next = press(QStringLiteral("{RIGHT}"));
    const QImage itemC = press(QStringLiteral("c"));
    EXPECT_NE(itemC, itemB);
    EXPECT_EQ(next, itemC);
    EXPECT_EQ(press(QStringLiteral("{RIGHT}")), itemC);

    // "&Assessments", A2: C's result chart with its statistics stays until a click. The menu's
    // keys go again while the button has not yet opened it; the chart hides the graph at once.
    ASSERT_TRUE(desk::sendKeys(scatter->handle, QStringLiteral("%a")));
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::sendKeys(scatter->handle, QStringLiteral("{DOWN}{DOWN}{ENTER}"));
            return waitUntil([&] { return picture(scatter->handle) != itemC; }, 300, 20);
        },
        60000,
        10));
    QImage chart;
    ASSERT_TRUE(waitUntil(
        [&] { return pixelsOfColour(chart = picture(scatter->handle), kStatisticsColour) > 0; }, 10000, 20));
    chart.save(tallix::testing::pictureFolder(QStringLiteral("rirare-graph"))
        + QStringLiteral("/scatter-result-chart.png"));
    EXPECT_EQ(picture(scatter->handle), chart);
    ASSERT_TRUE(
        desk::clickWindow(scatter->handle, QPoint(scatter->rect.width() / 2, scatter->rect.height() / 2)));
    ASSERT_TRUE(waitUntil([&] { return picture(scatter->handle) == itemC; }, 10000, 20));

    // Store writes the first scatter graph picture.
    const QString stored = r.file(QStringLiteral("Risks_cap/scatterGraph/scatterGraph1.jpg"));
    ASSERT_TRUE(desk::sendKeys(scatter->handle, QStringLiteral("%s")));
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(stored).size() > 0; }, 10000, 20));
    QImageReader reader(stored);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.size(), scatter->rect.size());

    // Escape returns to the matrix graph.
    ASSERT_TRUE(desk::sendKeys(scatter->handle, QStringLiteral("{ESC}")));
    ASSERT_TRUE(waitUntil([&] { return !graphWindow(matrix->handle); }, 10000, 20));
    ASSERT_TRUE(graphWindow());
    EXPECT_EQ(graphWindow()->handle, matrix->handle);

    // The side list's pop-up by keys: "Show scatter graph" of B, the second line.
    ASSERT_TRUE(desk::sendKeys(matrix->handle, QStringLiteral("{HOME}{DOWN}")));
    ASSERT_TRUE(desk::sendKeys(matrix->handle, QStringLiteral("+{F10}")));
    ASSERT_TRUE(desk::sendKeys(matrix->handle, QStringLiteral("{DOWN}{ENTER}")));
    ASSERT_TRUE(waitUntil([&] { return (scatter = graphWindow(matrix->handle)).has_value(); }, 10000, 20));
    EXPECT_EQ(picture(scatter->handle), itemB);
    ASSERT_TRUE(desk::sendKeys(scatter->handle, QStringLiteral("{ESC}")));
    ASSERT_TRUE(waitUntil([&] { return !graphWindow(matrix->handle); }, 10000, 20));

    ASSERT_NO_FATAL_FAILURE(revoteMovesTheItemAlone(*matrix, link, folder, votes));
}

}  // namespace
}  // namespace tallix::rirare
