// The workshop's vote on a real X server, with and without a window manager: Escape on the
// votes-cast box opens the quit options with their caption and no window boxes, and Enter on
// "Continue voting" gives the vote back to the keypads; the abstain text and the statistics in
// the message colour at their corner, the key list over the show's middle and the results
// table's digits, judged from captures of the whole screen.

#include "rirare/voterun/tests/RunPictures.h"
#include "tests/xroads/RirareXRoad.h"

namespace tallix::xroads {
namespace {

using vote::testing::SuiteProcesses;

class RirareRunRoad : public RirareXRoad
{
};

// risks.mtx: one item on one assessment, no chart after the vote.
bool writeOneVote(const QString &folder)
{
    rirare::RirareProcess p = rirare::testing::twoAssessmentProcess(folder + QLatin1Char('/'));
    p.items.resize(1);
    p.assessments[1].active = false;
    p.showAveragesAtEnd = 0;
    return rirare::saveProcessFile(p, p.processPath, rirare::ReferenceSize()).ok;
}

TEST_P(RirareRunRoad, QuitOptionsHaveTheirCaptionNoBoxesAndContinueKeepsTheVote)
{
    SuiteProcesses suite;
    vote::testing::ControllerLink link;
    ASSERT_NO_FATAL_FAILURE(startShowRun(suite, link, writeOneVote));

    const std::optional<quint32> box = m_x.waitForWindow(kVoteTitle, 60000);
    ASSERT_TRUE(box.has_value()) << "no votes-cast box";
    ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,1,3"), QStringLiteral("[1;3]"), 60000));
    std::optional<quint32> options;
    ASSERT_TRUE(waitUntil(
        [&] {
            if ((options = m_x.findWindow(QStringLiteral("^tallix matrix$"))) && m_x.geometry(*options).width() < 900)
                return true;
            m_x.focus(*box);
            m_x.keys({QStringLiteral("Escape")});
            return waitUntil(
                [&] {
                    return (options = m_x.findWindow(QStringLiteral("^tallix matrix$")))
                        && m_x.geometry(*options).width() < 900;
                },
                2000, 50);
        },
        30000, 10))
        << "Escape opened no quit options";
    QRect place;
    const QImage picture = drawnCapture(*options, place);
    picture.save(roadPictures() + QStringLiteral("/quit-options.png"));
    EXPECT_TRUE(m_showRect.contains(place)) << "the quit options stand off the show";
    // No frame of the window manager's (so no close, minimise or maximise box on it) ...
    EXPECT_EQ(m_x.frame(*options), m_x.geometry(*options)) << "the window manager framed the quit options";
    // ... and the caption strip of its own, its text whole: the light caption text over the
    // strip's colour, ending before the strip does.
    const QRect strip(place.x() + 2, place.y() + 2, place.width() - 4, 14);
    const QColor stripColour = picture.pixelColor(place.right() - 3, place.y() + 3);
    EXPECT_LT(stripColour.lightness(), 200) << "no caption strip at the top";
    int captionPixels = 0;
    for (int x = strip.left(); x < strip.right(); ++x)
        for (int y = strip.top(); y < strip.bottom(); ++y)
            captionPixels += picture.pixelColor(x, y).lightness() > 200;
    EXPECT_GT(captionPixels, 30) << "the caption's text is not drawn";

    // Enter takes "Continue voting": the options go and the vote goes on with its box.
    ASSERT_TRUE(m_x.focus(*options));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Return")}));
    EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^tallix matrix$")).has_value()
                                    || m_x.geometry(*m_x.findWindow(QStringLiteral("^tallix matrix$"))).width() >= 900; },
        20000, 50))
        << "Enter left the quit options open";
    const bool goesOn = link.simulateUntilApplied(QStringLiteral("fakevotes=1,3,2"), QStringLiteral("[3;2]"), 60000);
    if (!goesOn) {
        m_x.capture().save(roadPictures() + QStringLiteral("/no-vote-after-continue.png"));
        QStringList shown;
        for (const desk::WindowInfo &w : desk::windows())
            if (w.visible)
                shown << w.program + QLatin1Char(':') + w.title;
        ADD_FAILURE() << "windows: " << shown.join(QStringLiteral(" | ")).toStdString() << "; votes.rec: "
                      << tallix::readWholeFile(suite.talk.path() + QStringLiteral("/votes.rec")).text.toStdString();
    }
    ASSERT_TRUE(goesOn) << "the vote did not go on after Continue voting";
    // The presenter's Return on the box ends the vote with every answer.
    ASSERT_TRUE(returnUntilVoteStored(suite));
    EXPECT_EQ(lastResultsLine(suite.talk.path()).section(QLatin1Char(','), 3, 3), QStringLiteral("\"2;2;2;\""));
}

// risks.mtx: one item on one assessment run by assessment, its chart, the statistics at the
// bottom right in yellow with 0 for abstain, and the results table in navy cells.
bool writeLabelsRun(const QString &folder)
{
    rirare::RirareProcess p = rirare::testing::twoAssessmentProcess(folder + QLatin1Char('/'));
    p.items.resize(1);
    p.assessments[1].active = false;
    p.showAveragesAtEnd = 0;
    p.runByAssessment = 1;
    p.statsBoxOn = 1;
    p.statsBoxPosition = QStringLiteral("BR");
    p.graphMessageColour = 0x00FFFF;
    p.useZeroForAbstain = true;
    p.resultsTableAfterItem = p.resultsTableAverage = p.resultsTableIndividual = p.resultsTableColourCells = true;
    p.showBarGraph = 1;
    p.screens[0].graphType = 2;
    p.screens[0].optionColours = {0x800000, 0x800000, 0x800000};
    return rirare::saveProcessFile(p, p.processPath, rirare::ReferenceSize()).ok;
}

// The text the run window's statistics label holds, as the program reports it.
QString statisticsText()
{
    for (const desk::WindowInfo &w : desk::windows()) {
        if (w.title != QLatin1String("tallix matrix") || w.owned || !w.visible || w.program != QLatin1String("rirare"))
            continue;
        for (const desk::ShownText &t : desk::windowTexts(w.handle))
            if (t.name == QLatin1String("labelAverageScore"))
                return t.text;
    }
    return {};
}

TEST_P(RirareRunRoad, LabelsKeyListAndResultsTableReadOnTheScreen)
{
    using rirare::testing::boxOf;
    using rirare::testing::isNavy;
    using rirare::testing::isYellow;
    SuiteProcesses suite;
    vote::testing::ControllerLink link;
    ASSERT_NO_FATAL_FAILURE(startShowRun(suite, link, writeLabelsRun));
    const std::optional<quint32> box = m_x.waitForWindow(kVoteTitle, 60000);
    ASSERT_TRUE(box.has_value()) << "no votes-cast box";
    QRect place;
    const std::optional<quint32> run = runWindow(place);
    ASSERT_TRUE(run.has_value()) << "no run window";
    // The abstain text in yellow at the statistics' corner, 100 twips in.
    QImage screen;
    QRect abstain;
    EXPECT_TRUE(waitUntil([&] { return !(abstain = boxOf(screen = m_x.capture(), isYellow, nullptr, place)).isEmpty(); },
        10000, 50))
        << "the abstain text is not in the message colour";
    screen.save(roadPictures() + QStringLiteral("/abstain-text.png"));
    EXPECT_NEAR(abstain.right(), place.right() - 7, 4);
    EXPECT_NEAR(abstain.bottom(), place.bottom() - 7, 8);

    // F1 on the box: the key list over the show's middle.
    std::optional<quint32> keys;
    ASSERT_TRUE(waitUntil(
        [&] {
            if ((keys = m_x.findWindow(QStringLiteral("^tallix - Press Escape to close$"))))
                return true;
            m_x.focus(*box);
            m_x.keys({QStringLiteral("F1")});
            return waitUntil(
                [&] { return (keys = m_x.findWindow(QStringLiteral("^tallix - Press Escape to close$"))).has_value(); },
                2000, 50);
        },
        30000, 10))
        << "F1 brought no key list";
    QRect keysPlace;
    drawnCapture(*keys, keysPlace).save(roadPictures() + QStringLiteral("/key-list.png"));
    // Its own area, under the caption a window manager puts above it.
    const QPoint off = m_x.geometry(*keys).center() - m_showRect.center();
    EXPECT_LE(std::abs(off.x()), 2) << "the key list stands off the show's middle by " << off.x() << "," << off.y();
    EXPECT_LE(std::abs(off.y()), 2) << "the key list stands off the show's middle by " << off.x() << "," << off.y();
    ASSERT_TRUE(m_x.focus(*keys));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Escape")}));
    ASSERT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^tallix - Press Escape to close$")); }, 20000, 50));

    // Keypads 1 and 2 abstain, then keypad 1 answers 1; the presenter's Return ends the vote.
    ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,2,0"), QStringLiteral("[2;-2]"), 60000));
    ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,1,1"), QStringLiteral("[1;1]"), 60000));
    ASSERT_TRUE(returnUntilVoteStored(suite));

    // The statistics: five yellow lines ending at one right edge, 100 twips in from the run
    // window's bottom right corner, counting the abstention as the chart does.
    const QRect corner(place.center(), place.bottomRight());
    QRect label;
    QList<int> lineEnds;
    const bool cornered = waitUntil(
        [&] {
            screen = m_x.capture();
            lineEnds.clear();
            label = boxOf(screen, isYellow, &lineEnds, corner);
            return lineEnds.size() >= 5;
        },
        30000, 100);
    screen.save(roadPictures() + QStringLiteral("/statistics.png"));
    ASSERT_TRUE(cornered) << "no five yellow lines of statistics at the bottom right";
    EXPECT_NEAR(label.right(), place.right() - 7, 4);
    EXPECT_NEAR(label.bottom(), place.bottom() - 7, 8);
    for (const int end : lineEnds)
        EXPECT_NEAR(end, label.right(), 2) << "a line of the statistics is not right-aligned";
    EXPECT_EQ(statisticsText().split(QLatin1Char('\n')).value(3), QStringLiteral("Participants: 2"));

    // Return on the chart: the results table, whose digits read on the navy cells.
    QRect cells;
    const bool table = waitUntil(
        [&] {
            screen = m_x.capture();
            cells = boxOf(screen, isNavy, nullptr, place);
            if (cells.width() > 8 && cells.height() > 8 && cells.bottom() < place.center().y())
                return true;
            if (cells.bottom() >= place.center().y()) {
                m_x.focus(*run);
                m_x.keys({QStringLiteral("Return")});
            }
            return false;
        },
        30000, 200);
    screen.save(roadPictures() + QStringLiteral("/results-table.png"));
    ASSERT_TRUE(table) << "no results table";
    const rirare::testing::CellInk ink = rirare::testing::inkInCells(screen, cells, isNavy);
    EXPECT_GT(ink.light, 6) << "no digit reads on the navy cells";
    EXPECT_LT(ink.dark, 4) << "digits drawn dark on the navy cells";
}

INSTANTIATE_TEST_SUITE_P(Xvfb, RirareRunRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });

}  // namespace
}  // namespace tallix::xroads
