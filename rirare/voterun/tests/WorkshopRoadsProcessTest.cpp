// The workshop's roads through slidehost, padhost and rirare started from a slide's trigger: a
// series vote from the series runner, the show start of a finished process and of one whose
// data is kept, the new items voted from the matrix graph, and the balance results at the end
// of a run and after a vote of new items.
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/ppt/PptApplication.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/Pictures.h"
#include "vote/tests/SuiteProcesses.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tallix::rirare {
namespace {

using testing::installed;
using vote::testing::SuiteProcesses;

const QString kShowPattern = QStringLiteral("*PowerPoint Slide Show -*");

// The show of the sample presentation on its third slide, whose trigger starts the workshop,
// and the controller; the install folder with the keypads and the vote settings.
class WorkshopRoads : public ::testing::Test
{
protected:
    static QString picturesFolder()
    {
        return tallix::testing::pictureFolder(QStringLiteral("rirare-roads"));
    }

    // The command of a program of this test's install folder (its path first); empty for any
    // other process (the machine may run other tests' programs).
    static QStringList commandOf(qint64 pid)
    {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        QStringList parts;
        for (const QByteArray &part : file.readAll().split('\0'))
            if (!part.isEmpty())
                parts << QString::fromUtf8(part);
        if (parts.isEmpty() || !parts.first().startsWith(tallix::installFolder()))
            return QStringList();
        return parts;
    }
    static QString argumentsOf(qint64 pid) { return commandOf(pid).mid(1).join(QLatin1Char(' ')); }

    // The running program of this install folder with these arguments (any, when empty); 0
    // when none.
    static qint64 runOf(const QString &program, const QString &arguments = QString())
    {
        for (const qint64 pid : desk::processesNamed(program))
            if (!commandOf(pid).isEmpty() && (arguments.isEmpty() || argumentsOf(pid) == arguments))
                return pid;
        return 0;
    }

    // The program's windows, for a failure's report.
    static std::string windowsOf(qint64 pid)
    {
        QString text = QStringLiteral("[%1: %2] ").arg(pid).arg(argumentsOf(pid));
        for (const desk::WindowInfo &w : desk::windows())
            if (w.pid == pid)
                text += QStringLiteral("[%1 %2%3] ").arg(w.title, w.visible ? QStringLiteral("shown") : QStringLiteral("hidden"),
                    w.owned ? QStringLiteral(" owned") : QString());
        return text.toStdString();
    }

    static bool processRuns(qint64 pid)
    {
        return pid != 0 && QFile::exists(QStringLiteral("/proc/%1").arg(pid));
    }

    static bool ended(qint64 pid)
    {
        return waitUntil([pid] { return !processRuns(pid); }, 60000, 50);
    }

    // A visible window of the process with the title (owned: a dialog or message box).
    static std::optional<desk::WindowInfo> windowOf(qint64 pid, const QString &title, bool owned = false)
    {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.pid == pid && w.title == title && w.visible && (!owned || w.owned))
                return w;
        return std::nullopt;
    }

    // The keys on the program's dialog with the title, again while it has not yet taken them (a
    // button answers its key a moment after the box shows), until the box is gone.
    static bool answer(qint64 pid, const QString &title, const QString &keys)
    {
        std::optional<desk::WindowInfo> box;
        if (!waitUntil([&] { return (box = windowOf(pid, title, true)).has_value(); }, 60000, 50))
            return false;
        return waitUntil(
            [&] {
                const std::optional<desk::WindowInfo> now = desk::windowInfo(box->handle);
                if (!now || !now->visible || !processRuns(pid))
                    return true;
                desk::sendKeys(box->handle, keys);
                return waitUntil(
                    [&] {
                        const std::optional<desk::WindowInfo> after = desk::windowInfo(box->handle);
                        return !after || !after->visible;
                    },
                    1000, 20);
            },
            30000, 10);
    }

    // The programs' message boxes are windows the test answers, also offscreen.
    void SetUp() override { qputenv("TALLIX_PROMPTS", "windows"); }
    void TearDown() override { qunsetenv("TALLIX_PROMPTS"); }

    void start(int keypads, const std::function<bool(const QString &folder)> &writeProcess)
    {
        ASSERT_TRUE(testing::prepareShowRun({3}));
        ASSERT_TRUE(testing::writeKeypads(keypads));
        m_suite.afterCopy = [writeProcess](const QString &folder) {
            return writeProcess(folder + QLatin1Char('/')) && testing::addRirareTrigger(folder);
        };
        ASSERT_TRUE(m_suite.startSlideShow(3));
        ASSERT_TRUE(m_suite.startController());
        ASSERT_TRUE(m_link.open());
        m_folder = m_suite.talk.path() + QLatin1Char('/');
    }
    // V on the show until the controller has started the workshop: its process id.
    qint64 pressV()
    {
        qint64 pid = 0;
        waitUntil(
            [&] {
                if (const std::optional<desk::WindowInfo> show = desk::findWindowLike(kShowPattern))
                    desk::sendKeys(show->handle, QStringLiteral("v"));
                return waitUntil([&] { return (pid = runOf(QStringLiteral("rirare"))) != 0; }, 5000, 50);
            },
            60000, 10);
        return pid;
    }
    // The process-complete question of a show start: "Show &Graph", then "Show &Rirare" (the
    // dialog changes its buttons and size in between); the matrix graph once it is up.
    std::optional<desk::WindowInfo> matrixGraphOfCompleteProcess(qint64 pid)
    {
        std::optional<desk::WindowInfo> complete;
        if (!waitUntil([&] { return (complete = windowOf(pid, QStringLiteral("tallix matrix"), true)).has_value(); },
                60000, 50))
            return std::nullopt;
        const bool asked = waitUntil(
            [&] {
                desk::sendKeys(complete->handle, QStringLiteral("%g"));
                return waitUntil(
                    [&] {
                        const std::optional<desk::WindowInfo> now = desk::windowInfo(complete->handle);
                        return now && now->rect.size() != complete->rect.size();
                    },
                    1000, 20);
            },
            30000, 10);
        std::optional<desk::WindowInfo> graph;
        if (asked)
            waitUntil(
                [&] {
                    const std::optional<desk::WindowInfo> dialog = desk::windowInfo(complete->handle);
                    if (dialog && dialog->visible)
                        desk::sendKeys(complete->handle, QStringLiteral("%r"));
                    return waitUntil([&] { return (graph = windowOf(pid, QStringLiteral("rirare"))).has_value(); },
                        1000, 20);
                },
                30000, 10);
        return graph;
    }

    // "Continue from where it was previously stopped?" Yes, and the balance results the run
    // ends on once they are up.
    std::optional<desk::WindowInfo> continuedToBalanceResults(qint64 pid)
    {
        if (!answer(pid, QStringLiteral("tallix matrix"), QStringLiteral("%y")))
            return std::nullopt;
        std::optional<desk::WindowInfo> results;
        waitUntil([&] { return (results = windowOf(pid, QStringLiteral("Balance"))).has_value(); }, 60000, 50);
        return results;
    }

    // Until the show run ends: the graphs it ends on closed, and Space on balance results that
    // are still up, when balanceToo.
    bool graphsClosedUntilEnd(qint64 pid, bool balanceToo = false)
    {
        return waitUntil(
            [&] {
                if (windowOf(pid, QStringLiteral("rirare")))
                    desk::closeWindowsByTitle(QStringLiteral("rirare"));
                if (balanceToo)
                    if (const std::optional<desk::WindowInfo> again = windowOf(pid, QStringLiteral("Balance")))
                        desk::sendKeys(again->handle, QStringLiteral(" "));
                return !processRuns(pid);
            },
            60000, 200);
    }

    static int showSlide()
    {
        const ppt::SlideShowWindows shows = ppt::Application::attach().SlideShowWindows();
        return shows.Count() > 0 ? shows.Item(1).View().Slide().SlideIndex() : 0;
    }
    QString file(const QString &name) const { return m_folder + name; }
    // The keypads 1 to n answer value once a vote takes them.
    bool keypadsAnswer(int n, int value)
    {
        return m_link.simulateUntilApplied(QStringLiteral("fakevotes=1,%1,%2").arg(n).arg(value),
            QStringLiteral("[%1;%2]").arg(n).arg(value), 60000);
    }

    SuiteProcesses m_suite;
    vote::testing::ControllerLink m_link;
    QString m_folder;
};

// The process saved, its run's log standing at an assessment (1-based) and item position (or
// finished), and votes.rec with the lines.
bool saveWithLog(RirareProcess &p, qint16 assessment, qint16 item, bool finished, const QString &votes)
{
    p.run.progressLogPending = true;
    p.run.processFinished = finished;
    LogPosition at;
    at.finished = finished;
    at.assessment = assessment;
    at.itemIndex = item;
    return saveProcessFile(p, p.processPath, ReferenceSize()).ok
        && writeProgressLog(p, logPathOf(p.processPath), at).ok
        && writeWholeFile(p.resultsFolder + QStringLiteral("votes.rec"), votes).ok;
}

// risks.mtx in folder: three items voted on both assessments by a run that has finished, the
// matrix graph at the end of its run; optionally a vote line and log of a run that stopped.
bool writeVotedWorkshop(const QString &folder, bool finished)
{
    RirareProcess p = testing::twoAssessmentProcess(folder);
    p.showAveragesAtEnd = 0;
    p.showRirareAfter[9] = 1;
    p.onFinish = 1;
    // The graphs plot Likelihood up and Impact across.
    p.plotPairs = {1, 2, -1, -1, -1, -1, -1, -1, -1};
    p.useSelectedPlotPairs = 1;
    QString votes;
    for (int i = 0; i < 3; ++i) {
        for (int a = 0; a < 2; ++a) {
            if (!finished && (i > 0 || a > 0))
                continue;
            p.items[i].votedOnAssessment[size_t(a)] = true;
            votes += QStringLiteral("\"%1risks.mtx%2C%3\",3,3,\"2;2;3;\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                         .arg(folder)
                         .arg(i + 1)
                         .arg(a + 1);
        }
    }
    return saveWithLog(p, 1, finished ? 3 : 1, finished, votes);
}

// V on a finished process: the process-complete question, "Show &Graph", then "Show &Rirare";
// the matrix graph comes up and closing it ends the program, with no item list in between.
TEST_F(WorkshopRoads, AShowStartOnAFinishedProcessShowsItsGraphsAndEndsWhenTheyClose)
{
    ASSERT_NO_FATAL_FAILURE(start(3, [](const QString &folder) { return writeVotedWorkshop(folder, true); }));
    const qint64 pid = pressV();
    ASSERT_NE(pid, 0) << "V started no workshop";
    const std::optional<desk::WindowInfo> graph = matrixGraphOfCompleteProcess(pid);
    ASSERT_TRUE(graph.has_value()) << windowsOf(pid);
    // The graph stays until the presenter closes it.
    EXPECT_TRUE(processRuns(pid));
    desk::closeWindowsByTitle(QStringLiteral("rirare"));
    EXPECT_TRUE(ended(pid)) << "closing the graph did not end the show run " << windowsOf(pid);
}

// V on a process whose run stopped, Cancel at "Data already exists": the start ends as a set-up
// start, the item list comes; closing it (not saving) leaves the show on its slide and the
// process file as it was.
TEST_F(WorkshopRoads, CancelAtTheExistingDataEndsTheShowStartAsASetUpStart)
{
    ASSERT_NO_FATAL_FAILURE(start(3, [](const QString &folder) { return writeVotedWorkshop(folder, false); }));
    const QByteArray before = readWholeBytes(file(QStringLiteral("risks.mtx"))).value_or(QByteArray());
    ASSERT_FALSE(before.isEmpty());
    const qint64 pid = pressV();
    ASSERT_NE(pid, 0) << "V started no workshop";
    ASSERT_TRUE(answer(pid, QStringLiteral("tallix matrix"), QStringLiteral("{ESC}"))) << windowsOf(pid);
    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil([&] { return (list = windowOf(pid, QStringLiteral("tallix matrix: risks"))).has_value(); },
        60000, 50))
        << "no item list after Cancel";
    EXPECT_TRUE(processRuns(pid));
    const int slide = showSlide();
    EXPECT_EQ(slide, 3);
    // The list asks whether to save; No.
    desk::closeWindowsByTitle(QStringLiteral("tallix matrix: risks"));
    answer(pid, QStringLiteral("tallix matrix"), QStringLiteral("%n"));
    EXPECT_TRUE(ended(pid));
    EXPECT_EQ(showSlide(), slide) << "the show moved on";
    EXPECT_EQ(readWholeBytes(file(QStringLiteral("risks.mtx"))).value_or(QByteArray()), before)
        << "the process file was written";
}

// The matrix graph of a finished process: an item inserted there (Insert, its text, OK) is new,
// and the graph's "Vote New" votes it: the old progress log is gone before its first vote, and
// the run of the new item writes its own.
TEST_F(WorkshopRoads, NewItemsVotedFromTheMatrixGraphStartWithoutTheOldLog)
{
    ASSERT_NO_FATAL_FAILURE(start(3, [](const QString &folder) { return writeVotedWorkshop(folder, true); }));
    const QString log = file(QStringLiteral("risks.log"));
    ASSERT_TRUE(readWholeFile(log).text.contains(QStringLiteral("process finished = True")));
    const qint64 pid = pressV();
    ASSERT_NE(pid, 0) << "V started no workshop";
    const std::optional<desk::WindowInfo> graph = matrixGraphOfCompleteProcess(pid);
    ASSERT_TRUE(graph.has_value()) << windowsOf(pid);

    // Insert once the graph is drawn and takes keys: the new item's text first, in its own
    // box, then the item editor.
    const QString textBox = QStringLiteral("List display text:");
    std::optional<desk::WindowInfo> zoom;
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::sendKeys(graph->handle, QStringLiteral("{INSERT}"));
            return waitUntil([&] { return (zoom = windowOf(pid, textBox, true)).has_value(); }, 2000, 20);
        },
        30000, 10))
        << windowsOf(pid);
    ASSERT_TRUE(desk::sendKeys(zoom->handle, QStringLiteral("Supplier insolvency")));
    ASSERT_TRUE(answer(pid, textBox, QStringLiteral("%o")));
    ASSERT_TRUE(answer(pid, QStringLiteral("List Item editor"), QStringLiteral("%o"))) << windowsOf(pid);
    std::optional<desk::WindowInfo> newItems;
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::sendKeys(graph->handle, QStringLiteral("%n"));
            return waitUntil(
                [&] { return (newItems = windowOf(pid, QStringLiteral("Vote new items from..."))).has_value(); }, 1000,
                20);
        },
        30000, 10))
        << windowsOf(pid);
    ASSERT_TRUE(answer(pid, QStringLiteral("Vote new items from..."), QStringLiteral("%o"))) << windowsOf(pid);
    // The log goes before the keypads answer the first vote of the new item.
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(log); }, 60000, 20)) << "the old progress log stayed " << windowsOf(pid);
    const QString votes = file(QStringLiteral("votes.rec"));
    for (int v = 0; v < 2; ++v) {
        ASSERT_TRUE(keypadsAnswer(3, 2)) << v;
        ASSERT_TRUE(waitUntil([&] { return testing::voteNames(votes).size() > 6 + v; }, 60000, 50)) << v;
    }
    EXPECT_EQ(testing::voteNames(votes).mid(6), (QStringList{"4C1", "4C2"}));
    // The run of the new item keeps its own log: the item it stands at, the run finished.
    EXPECT_TRUE(waitUntil([&] { return readWholeFile(log).text.contains(QStringLiteral("process finished")); }, 60000,
        50));
    // The run ends on its matrix graph; closing it ends the show run.
    EXPECT_TRUE(graphsClosedUntilEnd(pid)) << windowsOf(pid);
}

// One bar of a chart picture: its columns and its top row.
struct Bar
{
    int left = 0;
    int right = 0;
    int top = 0;
    double centre() const { return (left + right) / 2.0; }
};

bool nearColour(QRgb a, QRgb b, int margin)
{
    return std::abs(qRed(a) - qRed(b)) <= margin && std::abs(qGreen(a) - qGreen(b)) <= margin
        && std::abs(qBlue(a) - qBlue(b)) <= margin;
}

double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A chart picture on a plain background: the bottom axis (the lowest row that is light across
// most of the picture) and the bars standing on it, left to right.
struct ChartPicture
{
    QImage image;
    QRgb background = 0;
    int axisY = -1;
    int axisLeft = 0;
    int axisRight = 0;
    QList<Bar> bars;

    explicit ChartPicture(QImage picture)
        : image(std::move(picture).convertToFormat(QImage::Format_RGB32))
    {
        if (image.isNull())
            return;
        background = image.pixel(2, image.height() / 2);
        for (int y = image.height() - 1; y > image.height() / 3 && axisY < 0; --y) {
            int light = 0, first = -1, last = -1;
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) > 200) {
                    ++light;
                    last = x;
                    if (first < 0)
                        first = x;
                }
            }
            if (light > image.width() * 6 / 10) {
                axisY = y;
                axisLeft = first;
                axisRight = last;
            }
        }
        if (axisY < 0)
            return;
        const auto onBar = [&](int x) {
            int hits = 0;
            for (int y = axisY - 6; y <= axisY - 2; ++y)
                hits += nearColour(image.pixel(x, y), background, 40) ? 0 : 1;
            return hits >= 4;
        };
        for (int x = axisLeft + 1; x < axisRight; ++x) {
            if (!onBar(x))
                continue;
            Bar bar{x, x, axisY};
            while (x + 1 < axisRight && onBar(x + 1))
                bar.right = ++x;
            // Up the bar's own fill: a value mark on its plate just above it is not the bar.
            const int mid = bar.left + (bar.right - bar.left) / 3;
            const QRgb fill = image.pixel(mid, axisY - 4);
            int y = axisY - 2;
            int other = 0;
            while (y > 0 && other < 3) {
                other = nearColour(image.pixel(mid, y), fill, 40) ? 0 : other + 1;
                --y;
            }
            bar.top = y + 3;
            if (bar.right - bar.left >= 3)
                bars.append(bar);
        }
    }
    // The twelfth of the axis a bar's front face stands in (the distribution's bins).
    int binOf(const Bar &bar) const
    {
        const double bin = (axisRight - axisLeft + 1) / 12.0;
        return int((bar.left + 2 - axisLeft) / bin);
    }
    QList<int> bins() const
    {
        QList<int> out;
        for (const Bar &bar : bars)
            out << binOf(bar);
        return out;
    }
};

// risks.mtx: items A, B and C paired on a balance assessment (the three rows of keys) by two
// keypads, their lines stored; then an ordinary assessment voted on A and B, C still to come:
// the run stands there. At the end of the run every assessment's results, the balance's from
// high to low.
bool writeBalanceExample(const QString &folder)
{
    RirareProcess p = testing::twoAssessmentProcess(folder);
    p.screens[0].voteKind = VoteKind::Balance;
    p.screens[0].balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
    p.screens[0].balanceRows = 3;
    p.averageOrder = 0;
    p.showAveragesAtEnd = 1;
    p.showAveragesAfter.fill(0);
    p.showRirareAfter.fill(0);
    p.showBarGraph = 0;
    QString votes;
    const auto line = [&](const QString &name, int options, const QString &entries) {
        votes += QStringLiteral("\"%1risks.mtx%2\",%3,2,\"%4\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                     .arg(folder, name)
                     .arg(options)
                     .arg(entries);
    };
    // Keypad 1 chose A (strength 3), B (2) and C (3); keypad 2 chose B (1) and C twice (3, 2).
    line(QStringLiteral("PCA000P001C0"), 6, QStringLiteral("7;3;"));
    line(QStringLiteral("PCA000P002C0"), 6, QStringLiteral("9;9;"));
    line(QStringLiteral("PCA001P002C0"), 6, QStringLiteral("4;6;"));
    for (int i = 0; i < 3; ++i) {
        p.items[i].votedOnAssessment[0] = true;
        p.items[i].votedOnAssessment[1] = i < 2;
        if (i < 2)
            line(QStringLiteral("%1C2").arg(i + 1), 3, QStringLiteral("2;2;"));
    }
    return saveWithLog(p, 2, 2, false, votes);
}

// The balance results at the end of a run, from high to low (C, A, B): each item's letter
// opens its own distribution (A: no wins and half of them; B: half, twice; C: half and all);
// every mark reads on what is behind it and no two value labels stand on one another; a click
// on a bar puts the cutter's arrow over its middle.
TEST_F(WorkshopRoads, TheBalanceResultsShowEachItemsOwnDistribution)
{
    ASSERT_NO_FATAL_FAILURE(start(2, writeBalanceExample));
    const qint64 pid = pressV();
    ASSERT_NE(pid, 0) << "V started no workshop";
    // Continue from where the run stopped: C on the second assessment, then the results.
    QTimer keypads;
    QObject::connect(&keypads, &QTimer::timeout, [&] { m_link.link.linkExecute(QStringLiteral("fakevotes=1,2,2")); });
    keypads.start(200);
    const std::optional<desk::WindowInfo> results = continuedToBalanceResults(pid);
    keypads.stop();
    ASSERT_TRUE(results.has_value()) << windowsOf(pid);
    // The results stand once the picture no longer changes.
    const auto settled = [&] {
        QImage last;
        QImage now;
        waitUntil(
            [&] {
                last = std::exchange(now, desk::grabWindow(results->handle));
                return !now.isNull() && now == last;
            },
            10000, 100);
        return now;
    };
    const ChartPicture chart(settled());
    chart.image.save(picturesFolder() + QStringLiteral("/balance-results.png"));
    ASSERT_EQ(chart.bars.size(), 3) << "axis at " << chart.axisY;
    // C 66.67 above A and B, 25 each.
    EXPECT_LT(chart.bars[0].top, chart.bars[1].top - 20);
    EXPECT_NEAR(chart.bars[1].top, chart.bars[2].top, 2);
    for (const Bar &bar : chart.bars) {
        // The value mark over the bar reads on the background.
        const QRect mark(bar.left, std::max(0, bar.top - 24), bar.right - bar.left + 1, 20);
        QRgb ink = 0;
        double strongest = 0;
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x = mark.left(); x <= mark.right(); ++x)
                if (const double c = contrast(chart.image.pixel(x, y), chart.background); c > strongest) {
                    strongest = c;
                    ink = chart.image.pixel(x, y);
                }
        EXPECT_GE(strongest, 3.0) << "the mark over the bar at " << bar.left << " does not read: " << std::hex << ink;
    }
    // The value labels left of the axis: lines of text apart from one another.
    QList<std::pair<int, int>> rows;
    for (int y = 0; y < chart.axisY; ++y) {
        bool ink = false;
        for (int x = 2; x < chart.axisLeft - 4 && !ink; ++x)
            ink = contrast(chart.image.pixel(x, y), chart.background) >= 2.5;
        if (ink && (rows.isEmpty() || rows.last().second < y - 1))
            rows.append({y, y});
        else if (ink)
            rows.last().second = y;
    }
    ASSERT_GE(rows.size(), 5) << "no value labels";
    QList<int> heights;
    for (const auto &[top, bottom] : rows)
        heights << bottom - top + 1;
    std::sort(heights.begin(), heights.end());
    EXPECT_LT(heights.last(), heights[heights.size() / 2] * 3 / 2 + 2) << "two value labels stand on one another";

    // Each letter: that item's distribution, until Space.
    const struct
    {
        const char *key;
        QList<int> bins;
    } items[] = {{"a", {0, 6}}, {"b", {6}}, {"c", {6, 11}}};
    for (const auto &item : items) {
        SCOPED_TRACE(item.key);
        ASSERT_TRUE(desk::sendKeys(results->handle, QLatin1String(item.key)));
        ChartPicture view(QImage{});
        ASSERT_TRUE(waitUntil(
            [&] {
                view = ChartPicture(settled());
                return view.axisY >= 0 && !view.bars.isEmpty() && view.bars.size() != 3;
            },
            30000, 100));
        view.image.save(picturesFolder() + QStringLiteral("/distribution-%1.png").arg(QLatin1String(item.key)));
        EXPECT_EQ(view.bins(), item.bins);
        ASSERT_TRUE(desk::sendKeys(results->handle, QStringLiteral(" ")));
        // The results again (with their button row, which the view brings back).
        ASSERT_TRUE(waitUntil(
            [&] {
                const ChartPicture back(settled());
                return back.image != view.image && back.bars.size() == 3;
            },
            30000, 100))
            << "Space left the view up";
    }

    // A click on the middle of a bar: the cutter's arrow (yellow) over it.
    const Bar &clicked = chart.bars[1];
    ASSERT_TRUE(desk::clickWindow(results->handle, QPoint(int(clicked.centre()), (clicked.top + chart.axisY) / 2)));
    QImage marked;
    QRect arrow;
    ASSERT_TRUE(waitUntil(
        [&] {
            marked = settled().convertToFormat(QImage::Format_RGB32);
            arrow = tallix::testing::inkBox(marked, marked.rect(),
                [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) < 90; });
            return arrow.width() > 4;
        },
        30000, 100))
        << "no cutter arrow";
    marked.save(picturesFolder() + QStringLiteral("/balance-cutter.png"));
    EXPECT_NEAR(arrow.center().x(), clicked.centre(), 3.0);

    // Space leaves the results; the average graph of the second assessment follows; its close
    // ends the show run.
    ASSERT_TRUE(desk::sendKeys(results->handle, QStringLiteral(" ")));
    EXPECT_TRUE(graphsClosedUntilEnd(pid)) << windowsOf(pid);
}

// The same workshop with item D added since (new, for the balance only), both assessments
// voted on A, B and C; the balance's results after each of its votes.
bool writeBalanceWithNewItem(const QString &folder)
{
    if (!writeBalanceExample(folder))
        return false;
    RirareProcess p;
    if (loadProcessFile(p, folder + QStringLiteral("risks.mtx"), {}) != LoadResult::Loaded)
        return false;
    p.resultsFolder = folder;
    p.processPath = folder + QStringLiteral("risks.mtx");
    p.showAveragesAfter[0] = 1;
    testing::addNewItem(p, 3, QStringLiteral("Supplier insolvency"));
    RiskItem &d = p.items.last();
    d.voteOnAssessment.fill(false);
    d.voteOnAssessment[0] = true;
    for (qsizetype i = 0; i < 3; ++i)
        p.items[i].votedOnAssessment[1] = true;
    QString votes = readWholeFile(folder + QStringLiteral("votes.rec")).text;
    votes += QStringLiteral("\"%1risks.mtx3C2\",3,2,\"2;2;\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n").arg(folder);
    return saveWithLog(p, 2, 3, false, votes);
}

// The balance results at the end of a run, then "Vote &New" in their item list: the new item's
// three pairs, both keypads for the item shown first; the first results after them count every
// pair's newest line, the old pairs' with the new.
TEST_F(WorkshopRoads, AfterVoteNewTheBalanceResultsCountEveryPair)
{
    ASSERT_NO_FATAL_FAILURE(start(2, writeBalanceWithNewItem));
    const qint64 pid = pressV();
    ASSERT_NE(pid, 0) << "V started no workshop";
    std::optional<desk::WindowInfo> results = continuedToBalanceResults(pid);
    ASSERT_TRUE(results.has_value()) << windowsOf(pid);
    // The item list (Alt+L), then its "Vote &New".
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::sendKeys(results->handle, QStringLiteral("%l"));
            return waitUntil([&] { return windowOf(pid, QStringLiteral("Vote new items from..."), true).has_value(); },
                1000, 50)
                || (desk::sendKeys(results->handle, QStringLiteral("%n"))
                    && waitUntil(
                        [&] { return windowOf(pid, QStringLiteral("Vote new items from..."), true).has_value(); }, 1000,
                        50));
        },
        30000, 10))
        << windowsOf(pid);
    ASSERT_TRUE(answer(pid, QStringLiteral("Vote new items from..."), QStringLiteral("%o"))) << windowsOf(pid);
    const QString votes = file(QStringLiteral("votes.rec"));
    const qsizetype before = testing::voteNames(votes).size();
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE(pair);
        ASSERT_TRUE(keypadsAnswer(2, 1));
        ASSERT_TRUE(waitUntil([&] { return testing::voteNames(votes).size() > before + pair; }, 60000, 50));
    }
    // Every pair's newest line: each keypad's choice is worth its row's strength.
    std::array<double, 4> points{};
    QMap<QString, QString> newest;
    for (const QString &line : readWholeFile(votes).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QString name = line.section(QLatin1Char(','), 0, 0).remove(QLatin1Char('"'));
        if (name.contains(QStringLiteral("PCA")))
            newest[name.section(QStringLiteral("PCA"), 1)] = line.section(QLatin1Char(','), 3, 3).remove(QLatin1Char('"'));
    }
    ASSERT_EQ(newest.size(), 6);
    const QList<std::pair<int, int>> keys{{1, 3}, {4, 6}, {7, 9}};
    for (auto it = newest.cbegin(); it != newest.cend(); ++it) {
        const int lower = it.key().left(3).toInt();
        const int higher = it.key().mid(4, 3).toInt();
        for (const QString &entry : it.value().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            for (int row = 0; row < 3; ++row) {
                if (entry.toInt() == keys[row].first)
                    points[size_t(lower)] += row + 1;
                else if (entry.toInt() == keys[row].second)
                    points[size_t(higher)] += row + 1;
            }
        }
    }
    // High to low, equal points in identifier order; an item with no points has no bar.
    QList<int> order;
    for (int i = 0; i < 4; ++i)
        if (points[size_t(i)] > 0)
            order.append(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return points[size_t(a)] > points[size_t(b)]; });
    ASSERT_FALSE(order.isEmpty());
    // The first results after the new pairs: a bar for each item with points, from high to low,
    // each as tall as its points.
    ChartPicture chart(QImage{});
    const auto height = [&](int i) { return double(chart.axisY - chart.bars[i].top); };
    const auto heightsMatch = [&] {
        if (chart.bars.size() != order.size() || height(0) <= 20)
            return false;
        for (qsizetype i = 1; i < order.size(); ++i)
            if (std::abs(height(int(i)) / height(0) - points[size_t(order[i])] / points[size_t(order[0])]) > 0.04)
                return false;
        return true;
    };
    waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> now = windowOf(pid, QStringLiteral("Balance"));
            if (!now)
                return false;
            chart = ChartPicture(desk::grabWindow(now->handle));
            return heightsMatch();
        },
        60000, 100);
    chart.image.save(picturesFolder() + QStringLiteral("/balance-after-vote-new.png"));
    ASSERT_EQ(chart.bars.size(), order.size())
        << "points " << points[0] << ' ' << points[1] << ' ' << points[2] << ' ' << points[3] << ' ' << windowsOf(pid);
    ASSERT_GT(height(0), 20);
    for (qsizetype i = 1; i < order.size(); ++i)
        EXPECT_NEAR(height(int(i)) / height(0), points[size_t(order[i])] / points[size_t(order[0])], 0.04)
            << "bar " << i << " (item " << order[i] << ")";
    // Space; the average graph's close ends the show run.
    results = windowOf(pid, QStringLiteral("Balance"));
    ASSERT_TRUE(results.has_value());
    desk::sendKeys(results->handle, QStringLiteral(" "));
    EXPECT_TRUE(graphsClosedUntilEnd(pid, true)) << windowsOf(pid);
}

// A series of the workshop and two votes run by the series runner: the workshop starts in its
// series vote with the counts; Escape brings up "Series vote" with its caption whole and the
// keyboard on "Continue voting" (Enter goes on voting); again Escape, five Up presses to "Quit
// this vote", Enter: the workshop ends and the series goes on with the next entry, not the last.
TEST_F(WorkshopRoads, TheSeriesRunnerRunsTheWorkshopAndGoesOnByItsWord)
{
    ASSERT_NO_FATAL_FAILURE(start(3, [](const QString &folder) {
        RirareProcess p = testing::twoAssessmentProcess(folder);
        return saveProcessFile(p, p.processPath, ReferenceSize()).ok
            && QFile::copy(folder + QStringLiteral("q1.tlx"), folder + QStringLiteral("last.tlx"))
            && writeWholeFile(folder + QStringLiteral("series.txt"),
                QStringLiteral("3\r\n\"risks.mtx\",3\r\n\"q1.tlx\",2\r\n\"last.tlx\",2\r\n#FALSE#,\"\",0,#FALSE#,#FALSE#\r\n"))
                   .ok;
    }));
    QProcess series;
    series.setProcessChannelMode(QProcess::ForwardedChannels);
    series.start(tallix::testing::programPath(QStringLiteral("chainpoll")), {QStringLiteral("series.txt")});
    ASSERT_TRUE(series.waitForStarted(10000));
    qint64 pid = 0;
    ASSERT_TRUE(waitUntil([&] { return (pid = runOf(QStringLiteral("rirare"), QStringLiteral("risks.mtx,Series vote,3,3"))) != 0; },
        60000, 50));

    // Escape on the votes-cast box brings up the pop-up (again while the vote has not yet started
    // to take keys).
    const auto popUp = [&]() -> std::optional<desk::WindowInfo> {
        std::optional<desk::WindowInfo> popup;
        waitUntil(
            [&] {
                if (const std::optional<desk::WindowInfo> box = windowOf(pid, QStringLiteral("Voting...")))
                    desk::sendKeys(box->handle, QStringLiteral("{ESC}"));
                return waitUntil([&] { return (popup = windowOf(pid, QStringLiteral("Series vote"))).has_value(); },
                    1000, 50);
            },
            60000, 10);
        return popup;
    };
    std::optional<desk::WindowInfo> popup = popUp();
    ASSERT_TRUE(popup.has_value()) << windowsOf(pid);
    // The caption strip along the top: its text, light on the strip, stands whole inside it.
    QImage picture;
    QRect caption;
    ASSERT_TRUE(waitUntil(
        [&] {
            picture = desk::grabWindow(popup->handle).convertToFormat(QImage::Format_RGB32);
            if (picture.isNull())
                return false;
            const QRgb strip = picture.pixel(picture.width() - 3, 4);
            caption = tallix::testing::inkBox(picture, QRect(1, 1, picture.width() - 2, 20),
                [strip](QRgb p) { return qGray(p) > qGray(strip) + 60; });
            return caption.width() > 40;
        },
        10000, 100))
        << "no caption drawn";
    picture.save(picturesFolder() + QStringLiteral("/series-vote.png"));
    EXPECT_GE(caption.left(), 3);
    EXPECT_LE(caption.right(), picture.width() - 4) << "the caption reaches the window's edge";
    // Enter on the keyboard's place at opening: the vote goes on.
    ASSERT_TRUE(desk::sendKeys(popup->handle, QStringLiteral("{ENTER}")));
    EXPECT_TRUE(waitUntil([&] { return !windowOf(pid, QStringLiteral("Series vote")).has_value(); }, 30000, 50));
    EXPECT_TRUE(processRuns(pid));
    EXPECT_TRUE(windowOf(pid, QStringLiteral("Voting...")).has_value()) << windowsOf(pid);

    popup = popUp();
    ASSERT_TRUE(popup.has_value()) << windowsOf(pid);
    // From "Continue voting" five places up is "Quit this vote".
    desk::sendKeys(popup->handle, QStringLiteral("{UP}{UP}{UP}{UP}{UP}{ENTER}"));
    EXPECT_TRUE(ended(pid)) << windowsOf(pid);
    qint64 next = 0;
    EXPECT_TRUE(waitUntil([&] { return (next = runOf(QStringLiteral("vote"), QStringLiteral("q1.tlx,Series vote,0,0"))) != 0; },
        60000, 50))
        << "the series did not go on with the next entry";
    EXPECT_EQ(runOf(QStringLiteral("vote"), QStringLiteral("last.tlx,Series vote,0,0")), 0);
    series.kill();
    series.waitForFinished(5000);
}

}  // namespace
}  // namespace tallix::rirare
