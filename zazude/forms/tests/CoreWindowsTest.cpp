/*
 * Checks how Zazude recognises, lists, locks and places over presentation windows, without
 * starting the presentation program. Two tables feed the static rules directly: a title and a
 * pattern give a match, and a show rectangle with fractions gives a window rectangle. The
 * remaining tests open windows with suitable titles from this process, let a Zazude object find
 * them through the desk and look at the effect on the widgets. The desk learns of window changes
 * with a delay, so these tests wait for the expected state before they read it.
 */
#include "common/forms/PowerPointWindows.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "testing/DeskWindow.h"
#include "zazude/forms/Zazude.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace tallix::zazude {
namespace {

using forms::PowerPointWindows;
using forms::TitleRules;

// The Zazude rules reach further than the wildcards: "PowerPoint - talk.ppt" counts as a match for
// this pattern although it lacks the words "Slide Show".
constexpr const char *kShowPattern = "*PowerPoint Slide Show -*";

struct TitleCase
{
    // Becomes part of the test's name, so it has to be unique in its table and made of letters,
    // digits or underscores.
    const char *name;
    const char *title;
    const char *pattern;
    bool matches;
    // Compared only when matches is true; in the other rows the value has no effect.
    bool listedAsShow;
};

// GoogleTest finds this by the argument's namespace and prints the name in failures instead of the
// raw bytes of the struct.
void PrintTo(const TitleCase &c, std::ostream *os)
{
    *os << c.name;
}

class ZazudeTitles : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(ZazudeTitles, MatchByZazudesRules)
{
    const TitleCase &c = GetParam();
    // Title and pattern are both raised to capitals before the call, which is how "talk -
    // powerpoint" meets "*powerpoint*".
    const QString title = QString::fromUtf8(c.title).toUpper();
    const QString pattern = QString::fromUtf8(c.pattern).toUpper();
    EXPECT_EQ(PowerPointWindows::titleMatches(TitleRules::Zazude, title, pattern), c.matches);
    if (c.matches) {
        EXPECT_EQ(
            PowerPointWindows::isSlideShowWindowTitle(TitleRules::Zazude, title, pattern), c.listedAsShow);
    }
}

// The same frame title fails the show pattern but matches "*Microsoft*PowerPoint*", and even then
// it is not listed as a show. A pattern without asterisks must cover the whole title, so
// "tallix_controller2" fails.
INSTANTIATE_TEST_SUITE_P(Zazude, ZazudeTitles,
    ::testing::Values(TitleCase{"ShowTitle", "PowerPoint Slide Show - [talk.ppt]", kShowPattern, true, true},
        TitleCase{"ShortShowTitle", "PowerPoint - talk.ppt", kShowPattern, true, true},
        TitleCase{
            "ShowInFrame", "Microsoft PowerPoint - [PowerPoint Viewer - talk]", kShowPattern, true, true},
        TitleCase{"FrameIsNoShow", "Microsoft PowerPoint - [talk.ppt]", kShowPattern, false, false},
        // A short title naming Microsoft is no show, as for Columns (the controller takes it).
        TitleCase{"MicrosoftExcluded", "PowerPoint by Microsoft", kShowPattern, false, false},
        TitleCase{"FrameByFramePattern",
            "Microsoft PowerPoint - [talk.ppt]",
            "*Microsoft*PowerPoint*",
            true,
            false},
        TitleCase{"AnyWordPowerPoint", "talk - powerpoint", "*powerpoint*", true, false},
        TitleCase{"ControllerWholeTitle", "tallix_controller2", "tallix_controller", false, false},
        TitleCase{"ControllerAnyCase", "TALLIX_CONTROLLER", "tallix_controller", true, false},
        // Only the first 127 characters of a title are read by the search, not by the rule.
        TitleCase{"VoteWindow", "vote", "vote", true, false}),
    [](const ::testing::TestParamInfo<TitleCase> &info) { return std::string(info.param.name); });

struct PlaceCase
{
    const char *name;
    QRect show;
    // Only the size counts: the centred case ends at 412, 334 with no trace of the 5, 5 given
    // here.
    QRect own;
    // The order is top, left, height, width, unlike QRect with left, top, width, height. Top and
    // left both -2 centre the window, both -1 put it at the bottom centre, and a size of 0 keeps
    // the window's own.
    double top, left, height, width;
    QRect expected;
};

void PrintTo(const PlaceCase &c, std::ostream *os)
{
    *os << c.name;
}

class ZazudePlacement : public ::testing::TestWithParam<PlaceCase>
{
};

// In the Fractions row left is 100 + 0.2 x 800 = 260, top 50 + 0.1 x 600 = 110, width 0.25 x 800 =
// 200 and height 0.5 x 600 = 300.
TEST_P(ZazudePlacement, FractionsOfTheShowHalvesToEven)
{
    const PlaceCase &c = GetParam();
    EXPECT_EQ(
        PowerPointWindows::PlacementRect(c.show, c.own, c.top, c.left, c.height, c.width, true), c.expected);
}

const QRect kXga(0, 0, 1024, 768);

// BottomCentre: the width is 0.6 x 1024 = 614 and the left edge (1024 - 614) / 2 = 205; top 346
// plus height 384 leaves 38 pixels free below. An empty show gives an empty rectangle, not a
// guess.
INSTANTIATE_TEST_SUITE_P(Zazude, ZazudePlacement,
    ::testing::Values(PlaceCase{"BottomCentre", kXga, QRect(), -1, -1, 0.5, 0.6, QRect(205, 346, 614, 384)},
        PlaceCase{"CentredAtOwnSize", kXga, QRect(5, 5, 200, 100), -2, -2, 0, 0, QRect(412, 334, 200, 100)},
        PlaceCase{"OwnHeightOnly", kXga, QRect(5, 5, 200, 100), 0.5, 0.5, 0, 0.25, QRect(512, 384, 256, 100)},
        // One -1 is a value like any other: the window goes above the show.
        PlaceCase{"SingleMinusOne", kXga, QRect(), -1, 0.2, 0.5, 0.5, QRect(205, -768, 512, 384)},
        PlaceCase{
            "Fractions", QRect(100, 50, 800, 600), QRect(), 0.1, 0.2, 0.5, 0.25, QRect(260, 110, 200, 300)},
        // 0.5 of 5 pixels: halves go to the even pixel.
        PlaceCase{"HalfToEven", QRect(0, 0, 5, 5), QRect(), 0.5, 0.5, 0.5, 0.5, QRect(2, 2, 2, 2)},
        PlaceCase{"NoShowNoPlace", QRect(), QRect(5, 5, 200, 100), -2, -2, 0, 0, QRect()},
        PlaceCase{"ShowOfNoHeight", QRect(0, 0, 800, 0), QRect(5, 5, 200, 100), -2, -2, 0, 0, QRect()}),
    [](const ::testing::TestParamInfo<PlaceCase> &info) { return std::string(info.param.name); });

// Windows titled as the presentation program's, registered by this process.
class ZazudeWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desk::join());
        m_zazude.exitProgram = [this](int) {
            ++m_exits;
        };
    }

    Zazude m_zazude;
    int m_exits = 0;
};

// Neither the centred nor the bottom-centre form may touch the widget when no show is found; the
// false result is the caller's only sign.
TEST_F(ZazudeWindows, WithoutAShowPlacementDoesNothingAndSaysSo)
{
    QWidget placed;
    placed.setGeometry(10, 10, 200, 100);
    EXPECT_FALSE(m_zazude.PlaceChartWindow(&placed, -2, -2, 0, 0));
    EXPECT_FALSE(m_zazude.PlaceChartWindow(&placed, -1, -1, 0.5, 0.5));
    EXPECT_EQ(placed.geometry(), QRect(10, 10, 200, 100));
}

TEST_F(ZazudeWindows, ListsAMinimisedShowAndLocksAndFreesBoth)
{
    auto frame = tallix::testing::openDeskWindow(
        QStringLiteral("Microsoft PowerPoint - [talk.ppt]"), QRect(100, 100, 800, 600));
    auto show = tallix::testing::openDeskWindow(
        QStringLiteral("PowerPoint Slide Show - [talk.ppt]"), QRect(0, 0, 800, 600));
    show->showMinimized();
    ASSERT_TRUE(waitUntil([&] { return desk::findWindowExact(show->windowTitle())->minimized; }, 10000));
    // The lists are rebuilt only once the desk reports the show as minimised, so the test really
    // covers a minimised window.
    m_zazude.ResetWindowLists();
    // The frame is missing from the show list, yet the lock below must reach both windows.
    EXPECT_EQ(m_zazude.powerPointWindows().slideShowHandles(),
        QList<qint64>{desk::findWindowExact(show->windowTitle())->handle});
    show->showNormal();

    m_zazude.EnablePowerPointWindows(false);
    EXPECT_TRUE(waitUntil([&] { return !frame->isEnabled() && !show->isEnabled(); }, 10000));
    m_zazude.EnablePowerPointWindows(true);
    EXPECT_TRUE(waitUntil([&] { return frame->isEnabled() && show->isEnabled(); }, 10000));
}

TEST_F(ZazudeWindows, PlacesOnTheShowAndParksTheCursorAtItsBottomLeft)
{
    auto show = tallix::testing::openDeskWindow(
        QStringLiteral("PowerPoint Slide Show - [talk.ppt]"), QRect(0, 0, 800, 600));
    ASSERT_TRUE(
        waitUntil([&] { return !desk::findWindowExact(show->windowTitle())->rect.isEmpty(); }, 10000));
    // Taken from the desk and not from the size asked for above, so the test still holds if the
    // window ends up elsewhere.
    const QRect rect = desk::findWindowExact(show->windowTitle())->rect;
    QWidget placed;
    placed.setGeometry(10, 10, 200, 100);
    ASSERT_TRUE(m_zazude.PlaceChartWindow(&placed, -2, -2, 0, 0));
    EXPECT_EQ(placed.geometry().center(), rect.center());
    m_zazude.ParkMouseCursor();
    // QRect::bottom() is top + height - 1, so this point lies one pixel lower: 600, not 599, for a
    // show 600 high at the top of the screen.
    EXPECT_EQ(QCursor::pos(), QPoint(rect.left(), rect.top() + rect.height()));
}

TEST_F(ZazudeWindows, FormLoadedByItsName)
{
    // The widget is never shown; existing under the object name is enough to count as loaded.
    QWidget form;
    form.setObjectName(QStringLiteral("common_save"));
    // One of the names given is enough: no VoteSetup exists here, but common_save does.
    EXPECT_TRUE(Zazude::IsFormLoaded(QStringLiteral("VoteSetup"), QStringLiteral("common_save")));
    EXPECT_FALSE(Zazude::IsFormLoaded(QStringLiteral("Wizard")));
    EXPECT_FALSE(Zazude::IsFormLoaded(QString()));
}

}  // namespace
}  // namespace tallix::zazude
