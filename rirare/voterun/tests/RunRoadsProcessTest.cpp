// The roads of a show run's windows through slidehost, padhost and rirare: the quit options that
// let the vote go on or quit all votes, the statistics label, key list and results table, and
// the vote settings' own messages.
#include "rirare/store/MatrixTitle.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/tests/RunRoads.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QMap>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using namespace testing;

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

// The item texts of the list window (its grid's cells "Grid_Items:row,2"), top to bottom.
std::optional<QStringList> listedItems(qint64 list)
{
    QMap<int, QString> rows;
    for (const desk::ShownText &t : desk::windowTexts(list)) {
        const QStringList cell = t.name.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
        if (t.name.startsWith(QLatin1String("Grid_Items:")) && cell.size() == 2
            && cell[1] == QLatin1String("2") && cell[0].toInt() >= 0)
            rows.insert(cell[0].toInt(), t.text);
    }
    return rows.isEmpty() ? std::nullopt : std::optional(rows.values());
}

// The set-up list sorted by the first assessment (Reorder > Assessment 1 > Ascending on a row)
// and saved, AutoStart: the first item's vote raises it above the others; Escape in the second
// item's vote, "Quit all votes", OK: the list comes back in that order again, by the new
// averages.
TEST_F(RunRoads, QuitAllVotesSortsTheListByItsStoredOrder)
{
    RirareProcess p = twoAssessmentProcess(r.file(QString()));
    p.assessments[1].active = false;
    p.showAveragesAtEnd = 0;
    ASSERT_NO_FATAL_FAILURE(startTold(p, QStringLiteral("Setup")));
    const QString title = QStringLiteral("tallix matrix: risks");
    const std::optional<desk::WindowInfo> list = shownWindow(title, pid, 60000);
    ASSERT_TRUE(list) << windowsOf(pid);
    ASSERT_TRUE(waitUntil([&] { return listedItems(list->handle).has_value(); }, 30000, 50));
    const QStringList created{"Pump failure", "Fire in store", "Late delivery"};
    ASSERT_EQ(listedItems(list->handle), created);

    // The row menu of the second item, then File > Save, until the saved process keeps the order.
    const auto savedOrder = [&] {
        RirareProcess saved;
        return loadProcessFile(saved, p.processPath, {}) == LoadResult::Loaded ? saved.listOrder : qint16(-1);
    };
    ASSERT_EQ(savedOrder(), 0);
    ASSERT_TRUE(waitUntil(
        [&] {
            QRect cell;
            for (const desk::ShownText &t : desk::windowTexts(list->handle))
                if (t.name == QLatin1String("Grid_Items:1,2"))
                    cell = t.rect;
            if (cell.isEmpty() || !desk::activateWindow(title)
                || !desk::clickWindow(list->handle, cell.center(), Qt::RightButton))
                return false;
            desk::sendKeys(list->handle, QStringLiteral("{DOWN 6}{RIGHT}{DOWN}{RIGHT}{ENTER}"));
            // The menu closes before the list takes its keys again.
            return waitUntil(
                [&] {
                    if (desk::activateWindow(title))
                        desk::sendKeys(list->handle, QStringLiteral("%fs"));
                    return waitUntil([&] { return savedOrder() == 1; }, 1000, 50);
                },
                10000,
                10);
        },
        90000,
        10))
        << "the list was not sorted by the first assessment:\n"
        << windowsOf(pid);
    ASSERT_EQ(listedItems(list->handle), created);

    ASSERT_TRUE(clickOn(list->handle, QStringLiteral("Auto&Start")));
    ASSERT_TRUE(answer(3, 3));
    ASSERT_TRUE(waitUntil([&] { return resultLines(r).size() == 1; }, 30000, 50));
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> run = runWindow();
            const std::optional<QString> item
                = run ? shownText(run->handle, QStringLiteral("lbl_Risk")) : std::nullopt;
            return item && item->contains(QLatin1String("Fire in store"));
        },
        60000,
        50))
        << "the second item's vote did not begin:\n"
        << windowsOf(pid);
    const std::optional<desk::WindowInfo> box = votesCast();
    ASSERT_TRUE(box);
    const std::optional<desk::WindowInfo> options
        = keysUntil(box->handle, QStringLiteral("{ESC}"), kMatrixTitle, pid);
    ASSERT_TRUE(options) << "Escape opened no quit options";
    ASSERT_TRUE(clickOn(options->handle, QStringLiteral("Quit all votes")));
    desk::sendKeys(options->handle, QStringLiteral("{ENTER}"));
    ASSERT_TRUE(gone(options->handle));

    const QStringList sorted{"Fire in store", "Late delivery", "Pump failure"};
    std::optional<QStringList> shown;
    EXPECT_TRUE(waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> back = visibleWindow(title, pid, false);
            return back && (shown = listedItems(back->handle)) == sorted;
        },
        30000,
        50))
        << "the list is not in its stored order by the new averages: "
        << (shown ? shown->join(QStringLiteral(" | ")).toStdString() : std::string("no list")) << "\n"
        << windowsOf(pid);
    // The progress log still names the item whose vote was quit: the next start resumes there.
    RirareProcess resumed;
    ASSERT_EQ(loadProcessFile(resumed, p.processPath, {}), LoadResult::Loaded);
    ASSERT_EQ(readProgressLog(resumed, logPathOf(p.processPath)), LogRead::Read);
    EXPECT_EQ(spareOr(resumed.items, resumed.run.startItem).text, QStringLiteral("Fire in store"));
}

// A run by assessment with the indicator at the bottom right in the message colour (yellow) and
// 0 for abstain: the abstain text and the statistics read in yellow, right-aligned in the
// corner, and count the participants as the chart does (an abstention is one);
// F1 on the votes-cast box centres the key list over the show; every answer of the results
// table reads on its cell's chart colour (navy), as tall as the show asks.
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
    EXPECT_EQ(shownText(run->handle, QStringLiteral("labelAverageScore")), QStringLiteral("    Vote '0' to abstain"));
    // In yellow at the statistics' corner, 100 twips in.
    QImage picture = grab(run->handle);
    const QRect abstain = boxOf(picture, isYellow);
    ASSERT_FALSE(abstain.isEmpty()) << "the abstain text is not in the message colour";
    EXPECT_NEAR(abstain.right(), picture.width() - 7, 4);
    EXPECT_NEAR(abstain.bottom(), picture.height() - 7, 8);

    const std::optional<desk::WindowInfo> keys
        = keysUntil(box->handle, QStringLiteral("{F1}"), QStringLiteral("tallix - Press Escape to close"), pid, false);
    ASSERT_TRUE(keys) << "F1 brought no key list";
    const QPoint off = keys->rect.center() - showRect.center();
    EXPECT_LE(std::abs(off.x()), 2) << keys->rect.x() << "," << keys->rect.y();
    EXPECT_LE(std::abs(off.y()), 2) << keys->rect.x() << "," << keys->rect.y();
    desk::sendKeys(keys->handle, QStringLiteral("{ESC}"));
    ASSERT_TRUE(gone(keys->handle));

    // Keypads 1 and 2 abstain, then keypad 1 answers 1; the presenter ends the vote and its chart
    // stands with the statistics, which count the abstention among the participants as the
    // chart does.
    ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,2,0"), QStringLiteral("[2;-2]"), 60000));
    ASSERT_TRUE(answer(1, 1));
    ASSERT_TRUE(waitUntil(
        [&] {
            if (!resultLines(r).isEmpty())
                return true;
            desk::sendKeys(box->handle, QStringLiteral("{ENTER}"));
            return waitUntil([&] { return !resultLines(r).isEmpty(); }, 2000, 50);
        },
        30000,
        10));
    EXPECT_EQ(answersOf(resultLines(r).first()), QStringLiteral("\"1;X;-;\""));
    std::optional<QString> statistics;
    ASSERT_TRUE(waitUntil(
        [&] {
            statistics = shownText(run->handle, QStringLiteral("labelAverageScore"));
            return statistics && statistics->startsWith(QLatin1String("Average"));
        },
        30000,
        50));
    EXPECT_EQ(statistics->split(QLatin1Char('\n')).value(0), QStringLiteral("Average: 1.00"));
    EXPECT_EQ(statistics->split(QLatin1Char('\n')).value(3), QStringLiteral("Participants: 2"))
        << "the label counts otherwise than the chart";
    EXPECT_EQ(statistics->split(QLatin1Char('\n')).value(4), QStringLiteral("Abstains: 1"));
    QRect label;
    QList<int> lineEnds;
    const bool cornered = waitUntil(
        [&] {
            picture = grab(run->handle);
            lineEnds.clear();
            label = boxOf(picture, isYellow, &lineEnds, QRect(picture.width() / 2, picture.height() / 2,
                                                            picture.width() / 2, picture.height() / 2));
            return lineEnds.size() >= 5;
        },
        30000,
        100);
    savePicture(picture, QStringLiteral("statistics-corner"));
    ASSERT_TRUE(cornered) << "no five yellow lines of statistics at the bottom right";
    // 100 twips in from the right and the bottom edges; every line ends at the same right edge.
    EXPECT_NEAR(label.right(), picture.width() - 7, 4);
    EXPECT_NEAR(label.bottom(), picture.height() - 7, 8);
    for (const int end : lineEnds)
        EXPECT_NEAR(end, label.right(), 2) << "a line of the statistics is not right-aligned";

    // Onward from the chart: the results table of the item.
    QRect cells;
    const auto tableUp = [&] {
        picture = grab(run->handle);
        cells = boxOf(picture, isNavy);
        // The table stands under the item's text; the chart's bar stood in the lower half.
        return cells.width() > 8 && cells.height() > 8 && cells.bottom() < picture.height() / 2;
    };
    ASSERT_TRUE(tallix::testing::repeatUntil(
        [&] {
            if (cells.bottom() >= picture.height() / 2)
                desk::sendKeys(run->handle, QStringLiteral("{ENTER}"));
        },
        tableUp,
        30000,
        200,
        200));
    savePicture(picture, QStringLiteral("results-table-cells"));
    const CellInk ink = inkInCells(picture, cells, isNavy);
    EXPECT_GT(ink.light, 6) << "no digit reads on the navy cells";
    EXPECT_LT(ink.dark, 4) << "digits drawn dark on the navy cells";
    // Read across the room: the digits stand at least 1.7% of the show's height tall.
    EXPECT_GE(ink.lightBottom - ink.lightTop + 1, 0.017 * picture.height()) << "the table's digits are too small";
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
    ASSERT_NO_FATAL_FAILURE(startTold(p, QStringLiteral("Display")));
    EXPECT_TRUE(heard(messageBox(QStringLiteral("Unrecognised vote type: 6")))) << said.toStdString();
    ASSERT_TRUE(answer(3, 2));
    ASSERT_TRUE(waitUntil([&] { return resultLines(r).size() == 1; }, 30000, 50)) << "the run did not go on";
    ASSERT_TRUE(answer(3, 4));
    ASSERT_TRUE(waitUntil([&] { return resultLines(r).size() == 2; }, 30000, 50));
    const std::optional<desk::WindowInfo> run = runWindow();
    ASSERT_TRUE(run);
    const auto magenta = [](QRgb c) { return qRed(c) > 200 && qBlue(c) > 200 && qGreen(c) < 80; };
    QImage picture;
    const bool coloured = waitUntil(
        [&] { return boxOf(picture = grab(run->handle), magenta).width() > 20; }, 30000, 100);
    savePicture(picture, QStringLiteral("axis-colour"));
    EXPECT_TRUE(coloured) << "the option labels are not in the settings file's axis colour";
    EXPECT_FALSE(said.contains(QStringLiteral("Could not find"))) << said.toStdString();
}

// A folder stands where the first vote's own settings file would go: the run says it finds no
// such file, and the vote goes on with the settings it had and keeps its answers.
TEST_F(RunRoads, AVoteWithoutItsSettingsFileSaysSoAndGoesOn)
{
    const QString copy = r.file(QStringLiteral("risks1C1.mtx"));
    ASSERT_TRUE(QDir().mkpath(copy + QStringLiteral("/kept")));
    ASSERT_NO_FATAL_FAILURE(startTold(oneVoteProcess(), QStringLiteral("Display")));
    EXPECT_TRUE(heard(messageBox(QStringLiteral("Could not find ") + copy + QLatin1Char('.')))) << said.toStdString();
    ASSERT_TRUE(answer(3, 2));
    ASSERT_TRUE(waitUntil([&] { return resultLines(r).size() == 1; }, 30000, 50)) << "the run did not go on";
    EXPECT_EQ(answersOf(resultLines(r).first()), QStringLiteral("\"2;2;2;\""));
    EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/kept"))) << "the folder in the way was touched";
    EXPECT_TRUE(r.rirare.state() == QProcess::NotRunning || r.rirare.waitForFinished(60000))
        << "the run did not end after its vote";
}

// A design whose title font has a name and no size (an older or damaged file): the voting screen
// over the show gives the title a new screen's 16 points, as tall as a line of that font.
TEST_F(RunRoads, ATitleFontWithoutASizeReadsAtANewScreensSize)
{
    RirareProcess p = oneVoteProcess();
    p.screens[0].titleFont = {QStringLiteral("Arial"), 0};
    p.screens[0].showTitle = true;
    ASSERT_NO_FATAL_FAILURE(startByV(p));
    QRect title;
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> run = runWindow();
            if (!run)
                return false;
            for (const desk::ShownText &t : desk::windowTexts(run->handle))
                if (t.name == QLatin1String("lbl_Assessment") && t.text == QLatin1String("Likelihood"))
                    title = t.rect;
            return !title.isEmpty();
        },
        60000, 50))
        << "no title on the voting screen:\n" << windowsOf(pid);
    QFont sixteen(QStringLiteral("Arial"));
    sixteen.setPointSize(16);
    EXPECT_GE(title.height(), QFontMetrics(sixteen).height() - 1) << "the title is " << title.height() << " px high";
}

}  // namespace
}  // namespace tallix::rirare
