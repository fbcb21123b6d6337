// The roads of a show run's windows through slidehost, padhost and rirare: the quit options that
// let the vote go on, the statistics label, key list and results table, the vote settings' own
// messages, the run-time window's menus and keys, and the voting item selection.
#include "platform/ppt/PptApplication.h"
#include "rirare/store/StoredColour.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/Pictures.h"
#include "vote/tests/SuiteProcesses.h"

#include <QImage>
#include <QProcessEnvironment>

#include <functional>
#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::prepareShowRun;
using testing::RirareSuite;

const QString kVotesCast = QStringLiteral("Voting...");
const QString kMatrixTitle = QStringLiteral("tallix matrix");

std::optional<desk::WindowInfo> visibleWindow(const QString &title, qint64 pid, bool owned)
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.title == title && w.visible && w.pid == pid && w.owned == owned)
            return w;
    return std::nullopt;
}

// The votes-cast window of a vote under way.
std::optional<desk::WindowInfo> votesCast()
{
    std::optional<desk::WindowInfo> box;
    waitUntil([&] { return (box = desk::findWindowExact(kVotesCast)) && box->visible; }, 60000, 20);
    return box && box->visible ? box : std::nullopt;
}

// Keys into a window until a window of the program with the title comes up.
std::optional<desk::WindowInfo> keysUntil(
    qint64 into, const QString &keys, const QString &title, qint64 pid, bool owned = true)
{
    std::optional<desk::WindowInfo> found;
    waitUntil(
        [&] {
            if ((found = visibleWindow(title, pid, owned)))
                return true;
            desk::sendKeys(into, keys);
            return waitUntil([&] { return (found = visibleWindow(title, pid, owned)).has_value(); }, 1000, 20);
        },
        30000,
        10);
    return found;
}

bool gone(qint64 handle)
{
    return waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> w = desk::windowInfo(handle);
            return !w || !w->visible;
        },
        30000,
        20);
}

QStringList resultLines(const RirareSuite &r)
{
    return readWholeFile(r.file(QStringLiteral("votes.rec"))).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The answers field of a votes.rec line.
QString answersOf(const QString &line)
{
    return line.section(QLatin1Char(','), 3, 3);
}

// The window's picture as its program draws it, once it can be had.
QImage grab(qint64 handle)
{
    QImage picture;
    waitUntil([&] { return !(picture = desk::grabWindow(handle)).isNull(); }, 10000, 50);
    return picture.convertToFormat(QImage::Format_RGB32);
}

bool isYellow(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 90;
}

// The bounding box of the pixels that pass the test, and the rightmost of each run of rows.
QRect boxOf(const QImage &picture, const std::function<bool(QRgb)> &test, QList<int> *lineEnds = nullptr)
{
    QRect box;
    int lineEnd = -1;
    for (int y = 0; y < picture.height(); ++y) {
        int right = -1;
        for (int x = 0; x < picture.width(); ++x) {
            if (test(picture.pixel(x, y))) {
                box |= QRect(x, y, 1, 1);
                right = x;
            }
        }
        if (right >= 0) {
            lineEnd = std::max(lineEnd, right);
        } else if (lineEnd >= 0) {
            if (lineEnds)
                lineEnds->append(lineEnd);
            lineEnd = -1;
        }
    }
    if (lineEnd >= 0 && lineEnds)
        lineEnds->append(lineEnd);
    return box;
}

class RunRoads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prepareShowRun());
        ASSERT_TRUE(r.startEditing());
        ASSERT_TRUE(link.open());
    }

    // risks.mtx of one item on one three-point assessment, no chart after the vote.
    RirareProcess oneVoteProcess()
    {
        RirareProcess p = testing::twoAssessmentProcess(r.file(QString()));
        p.items.resize(1);
        p.assessments[1].active = false;
        p.showAveragesAtEnd = 0;
        return p;
    }

    // The show on the slide whose "rirare" trigger names risks.mtx; V there starts the run.
    void startByV(RirareProcess p)
    {
        ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()).ok);
        const ppt::Application app = ppt::Application::attach();
        app.Run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("risks.mtx")});
        ASSERT_TRUE(testing::RirareSuite::startShow());
        const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
        ASSERT_TRUE(show);
        showRect = show->rect;
        std::optional<desk::WindowInfo> box;
        ASSERT_TRUE(waitUntil(
            [&] {
                if ((box = desk::findWindowExact(kVotesCast)) && box->visible)
                    return true;
                desk::sendKeys(show->handle, QStringLiteral("v"));
                return waitUntil([&] { return (box = desk::findWindowExact(kVotesCast)) && box->visible; }, 15000, 50);
            },
            60000,
            10));
        pid = box->pid;
    }

    // Keypads 1 to keypads answer the value (the last press of a keypad counts).
    bool answer(int keypads, int value)
    {
        return link.simulateUntilApplied(QStringLiteral("fakevotes=1,%1,%2").arg(keypads).arg(value),
            QStringLiteral("[%1;%2]").arg(keypads).arg(value), 60000);
    }

    // The run window: the program's full-size window titled like the workshop.
    std::optional<desk::WindowInfo> runWindow() const { return visibleWindow(kMatrixTitle, pid, false); }

    RirareSuite r;
    vote::testing::ControllerLink link;
    QRect showRect;
    qint64 pid = 0;
};

// One keypad answers, Escape opens the quit options, a second keypad answers while they are up,
// OK on "Continue voting" (chosen at opening) gives the vote back: it goes on collecting, and the
// third keypad's answer after the options closed ends it with every keypad's last answer.
TEST_F(RunRoads, ContinueVotingKeepsTheVoteCollecting)
{
    ASSERT_NO_FATAL_FAILURE(startByV(oneVoteProcess()));
    ASSERT_TRUE(answer(1, 3));
    std::optional<desk::WindowInfo> box = votesCast();
    ASSERT_TRUE(box);
    const std::optional<desk::WindowInfo> options = keysUntil(box->handle, QStringLiteral("{ESC}"), kMatrixTitle, pid);
    ASSERT_TRUE(options) << "Escape opened no quit options";
    // The program's events run while the options wait (the link takes the batch in).
    ASSERT_TRUE(answer(2, 1));
    EXPECT_TRUE(resultLines(r).isEmpty()) << "the vote ended under its quit options";
    desk::sendKeys(options->handle, QStringLiteral("{ENTER}"));
    ASSERT_TRUE(gone(options->handle));
    box = votesCast();
    ASSERT_TRUE(box) << "the vote did not go on";
    EXPECT_TRUE(resultLines(r).isEmpty());
    // The third answer closes the vote: all its keypads have answered.
    ASSERT_TRUE(answer(3, 2));
    ASSERT_TRUE(waitUntil([&] { return !resultLines(r).isEmpty(); }, 30000, 50));
    EXPECT_EQ(answersOf(resultLines(r).first()), QStringLiteral("\"2;2;2;\""));
}

// A run by assessment with the indicator at the bottom right in the message colour (yellow) and
// 0 for abstain: the abstain text and the statistics read in yellow, right-aligned in the
// corner; F1 on the votes-cast box centres the key list over the show; every answer of the
// results table reads on its cell's chart colour (navy).
TEST_F(RunRoads, LabelsKeyListAndResultsTableReadOverTheShow)
{
    RirareProcess p = oneVoteProcess();
    p.runByAssessment = 1;
    p.statsBoxOn = 1;
    p.statsBoxPosition = QStringLiteral("BR");
    p.graphMessageColour = 0x00FFFF;  // yellow
    p.useZeroForAbstain = true;
    p.resultsTableAfterItem = p.resultsTableAverage = p.resultsTableIndividual = p.resultsTableColourCells = true;
    p.showBarGraph = 1;
    p.screens[0].graphType = 2;
    p.screens[0].optionColours = {0x800000, 0x800000, 0x800000};  // navy
    ASSERT_NO_FATAL_FAILURE(startByV(p));
    std::optional<desk::WindowInfo> box = votesCast();
    ASSERT_TRUE(box);
    std::optional<desk::WindowInfo> run = runWindow();
    ASSERT_TRUE(run);
    EXPECT_FALSE(boxOf(grab(run->handle), isYellow).isEmpty()) << "the abstain text is not in the message colour";

    const std::optional<desk::WindowInfo> keys
        = keysUntil(box->handle, QStringLiteral("{F1}"), QStringLiteral("tallix - Press Escape to close"), pid, false);
    ASSERT_TRUE(keys) << "F1 brought no key list";
    const QPoint off = keys->rect.center() - showRect.center();
    EXPECT_LE(std::abs(off.x()), 2) << keys->rect.x() << "," << keys->rect.y();
    EXPECT_LE(std::abs(off.y()), 2) << keys->rect.x() << "," << keys->rect.y();
    desk::sendKeys(keys->handle, QStringLiteral("{ESC}"));
    ASSERT_TRUE(gone(keys->handle));

    // Every keypad answers: the vote ends by itself and its chart stands with the statistics.
    ASSERT_TRUE(answer(3, 1));
    ASSERT_TRUE(waitUntil([&] { return !resultLines(r).isEmpty(); }, 30000, 50));
    QImage picture;
    QRect label;
    QList<int> lineEnds;
    const bool cornered = waitUntil(
        [&] {
            picture = grab(run->handle);
            lineEnds.clear();
            label = boxOf(picture.copy(picture.width() / 2, picture.height() / 2, picture.width() / 2,
                              picture.height() / 2),
                isYellow, &lineEnds);
            return lineEnds.size() >= 5;
        },
        30000,
        100);
    picture.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/statistics-corner.png"));
    ASSERT_TRUE(cornered) << "no five yellow lines of statistics at the bottom right";
    // 100 twips in from the right and the bottom edges; every line ends at the same right edge.
    const int half = picture.width() / 2;
    EXPECT_NEAR(half + label.right(), picture.width() - 7, 4);
    EXPECT_NEAR(picture.height() / 2 + label.bottom(), picture.height() - 7, 8);
    for (const int end : lineEnds)
        EXPECT_NEAR(end, label.right(), 2) << "a line of the statistics is not right-aligned";

    // Onward from the chart: the results table of the item.
    const auto navy = [](QRgb c) { return qBlue(c) > 100 && qBlue(c) < 160 && qRed(c) < 40 && qGreen(c) < 40; };
    QRect cells;
    ASSERT_TRUE(waitUntil(
        [&] {
            picture = grab(run->handle);
            cells = boxOf(picture, navy);
            // The table stands under the item's text; the chart's bar stood in the lower half.
            if (cells.width() > 20 && cells.height() > 8 && cells.bottom() < picture.height() / 2)
                return true;
            if (cells.bottom() >= picture.height() / 2)
                desk::sendKeys(run->handle, QStringLiteral("{ENTER}"));
            return false;
        },
        30000,
        200));
    picture.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/results-table-cells.png"));
    // The digits: light pixels in the navy columns (the grid's lines between the cells left out).
    int light = 0, dark = 0;
    for (int x = cells.left(); x <= cells.right(); ++x) {
        int inColumn = 0;
        for (int y = cells.top(); y <= cells.bottom(); ++y)
            inColumn += navy(picture.pixel(x, y));
        if (inColumn * 2 < cells.height())
            continue;
        for (int y = cells.top(); y <= cells.bottom(); ++y) {
            const QRgb c = picture.pixel(x, y);
            light += std::min({qRed(c), qGreen(c), qBlue(c)}) > 190;
            dark += std::max({qRed(c), qGreen(c), qBlue(c)}) < 60;
        }
    }
    EXPECT_GT(light, 6) << "no digit reads on the navy cells";
    EXPECT_LT(dark, 4) << "digits drawn dark on the navy cells";
}

// The settings file of the three-point scale holds vote type 6: the run tells it and goes on;
// the four-point one gives an axis colour (magenta): the chart's option labels take it.
TEST_F(RunRoads, VoteSettingsTellAnUnknownTypeAndGiveTheAxisColour)
{
    const QString unknownType = VoteSettingsTemplateText(3).replace(QStringLiteral(",3,1,"), QStringLiteral(",3,6,"));
    ASSERT_NE(unknownType, VoteSettingsTemplateText(3));
    ASSERT_TRUE(writeWholeFile(installed(kRirareFolder + QStringLiteral("rirare3.mtx")), unknownType).ok);
    // The items the run reads, in the older layout: item 15 the axis label colour.
    const QString axisColour = QStringLiteral(
        "\"Risk\"\r\n4\r\n1\r\n0.1,0.4,0.8,0.5\r\n0,1\r\n255,65280,16711680,65535\r\n1\r\n0,0\r\n\"\"\r\n0\r\n"
        "1,2,3,4,5,6,7,8\r\n16777215\r\n\"Arial\",#TRUE#,#FALSE#,20\r\n16711935\r\n0\r\n0\r\n\"\"\r\n0\r\n"
        "0.46,0.9\r\n0\r\n0,0\r\n0,0\r\n\"\"\r\n0\r\n0\r\n");
    ASSERT_TRUE(writeWholeFile(installed(kRirareFolder + QStringLiteral("rirare4.mtx")), axisColour).ok);
    RirareProcess p = oneVoteProcess();
    p.assessments[1].active = true;
    p.scaleTexts[1] = QStringList{"None", "Low", "Medium", "High"};
    p.showBarGraph = 1;
    p.screens[1].graphType = 2;
    p.screens[1].graphAxis = true;
    p.screens[1].chartFont.colour = 0x000000;
    p.screens[1].chartFont.size = 20;
    ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()).ok);
    ASSERT_TRUE(testing::RirareSuite::startShow());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tallix.prompt.info=true"));
    r.rirare.setProcessEnvironment(env);
    r.rirare.setProcessChannelMode(QProcess::MergedChannels);
    r.rirare.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("risks.mtx,Display")});
    ASSERT_TRUE(r.rirare.waitForStarted(10000));
    QString said;
    const auto heard = [&](const QString &text) {
        return waitUntil(
            [&] {
                said += QString::fromLocal8Bit(r.rirare.readAll());
                return said.contains(text);
            },
            30000,
            50);
    };
    EXPECT_TRUE(heard(QStringLiteral(": Unrecognised vote type: 6 ->"))) << said.toStdString();
    ASSERT_TRUE(answer(3, 2));
    ASSERT_TRUE(waitUntil([&] { return resultLines(r).size() == 1; }, 30000, 50)) << "the run did not go on";
    ASSERT_TRUE(answer(3, 4));
    ASSERT_TRUE(waitUntil([&] { return resultLines(r).size() == 2; }, 30000, 50));
    const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show);
    std::optional<desk::WindowInfo> run;
    for (const desk::WindowInfo &w : desk::windows())
        if (w.title == kMatrixTitle && w.visible && !w.owned && w.program == QLatin1String("rirare"))
            run = w;
    ASSERT_TRUE(run);
    const auto magenta = [](QRgb c) { return qRed(c) > 200 && qBlue(c) > 200 && qGreen(c) < 80; };
    QImage picture;
    const bool coloured = waitUntil(
        [&] { return boxOf(picture = grab(run->handle), magenta).width() > 20; }, 30000, 100);
    picture.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/axis-colour.png"));
    EXPECT_TRUE(coloured) << "the option labels are not in the settings file's axis colour";
    EXPECT_FALSE(said.contains(QStringLiteral("Could not find"))) << said.toStdString();
}

}  // namespace
}  // namespace tallix::rirare
