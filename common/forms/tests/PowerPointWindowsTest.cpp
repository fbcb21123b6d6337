/*
 * Checks how presentation windows are recognised by title under four rule sets, and what is then
 * done with them: listing, locking, placing a chart over the show and parking the cursor. The
 * title rules are tried on plain strings. The other tests open real windows with such titles,
 * which PowerPointWindows looks up in the desk registry. Changes to a window reach the registry
 * with a delay, so a test waits for them before it searches again or compares.
 */
#include "common/forms/PowerPointWindows.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "testing/DeskWindow.h"

#include <QCursor>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace tallix::forms {
namespace {

// A title and a pattern in their natural case, with the answer expected under one rule set; the
// test upper-cases both texts.
struct RuleCase
{
    const char *name;
    TitleRules rules;
    const char *title;
    const char *pattern;
    bool matches;
};

// googletest finds this by the argument's type and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const RuleCase &c, std::ostream *os)
{
    *os << c.name;
}

class TitleRuleSets : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(TitleRuleSets, MatchUpperCasedTitles)
{
    const RuleCase &c = GetParam();
    // Both texts are upper-cased before the call, which is why the AnyCase row matches: its title
    // and pattern become the same string.
    EXPECT_EQ(PowerPointWindows::titleMatches(
                  c.rules, QString::fromUtf8(c.title).toUpper(), QString::fromUtf8(c.pattern).toUpper()),
        c.matches);
}

// The rule sets add to this pattern: "PowerPoint - talk.ppt" does not fit it, yet Columns accepts
// that title while Vote refuses it.
constexpr const char *kShow = "*PowerPoint Slide Show -*";

INSTANTIATE_TEST_SUITE_P(PowerPointWindows, TitleRuleSets,
    ::testing::Values(
        RuleCase{"ShowTitle", TitleRules::Columns, "PowerPoint Slide Show - [talk.ppt]", kShow, true},
        RuleCase{"FrameIsNoShow", TitleRules::Columns, "Microsoft PowerPoint - [talk.ppt]", kShow, false},
        RuleCase{"ShortShowTitle", TitleRules::Columns, "PowerPoint - talk.ppt", kShow, true},
        RuleCase{"ShowNamedInFrame",
            TitleRules::Columns,
            "Microsoft PowerPoint - [PowerPoint Viewer - talk]",
            kShow,
            true},
        // Columns leaves a short title naming Microsoft out; the controller's rule never did.
        RuleCase{"ColumnsExcludesMicrosoft", TitleRules::Columns, "PowerPoint by Microsoft", kShow, false},
        RuleCase{"ControllerTakesIt", TitleRules::Controller, "PowerPoint by Microsoft", kShow, true},
        RuleCase{"TeamTakesIt", TitleRules::Team, "PowerPoint by Microsoft", kShow, true},
        RuleCase{"VoteNeedsTheShowTitle", TitleRules::Vote, "PowerPoint - talk.ppt", kShow, false},
        RuleCase{"WholeTitleOnly", TitleRules::Columns, "tallix_controller2", "tallix_controller", false},
        RuleCase{"AnyCase", TitleRules::Columns, "TALLIX_CONTROLLER", "tallix_controller", true}),
    [](const ::testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

// Windows titled as the presentation program's, registered in the desk registry by this process.
class PresentationWindows : public ::testing::Test
{
protected:
    // Joining comes first because the tests look their windows up in the registry; a failed
    // assertion here also skips the test body.
    void SetUp() override { ASSERT_TRUE(desk::join()); }

    // The caller owns the window and must keep it in scope for as long as it should be found.
    std::unique_ptr<QWidget> openWindow(const QString &title, const QRect &geometry)
    {
        return tallix::testing::openDeskWindow(title, geometry);
    }
};

TEST_F(PresentationWindows, ColumnsListsFrameAndShowButNotAMinimisedShow)
{
    auto frame = openWindow(QStringLiteral("Microsoft PowerPoint - [talk.ppt]"), QRect(100, 100, 800, 600));
    auto show = openWindow(QStringLiteral("PowerPoint Slide Show - [talk.ppt]"), QRect(0, 0, 800, 600));
    PowerPointWindows windows(TitleRules::Columns);
    windows.FindPowerPointWindows();
    EXPECT_EQ(
        windows.powerPointHandles(), QList<qint64>{desk::findWindowExact(frame->windowTitle())->handle});
    EXPECT_EQ(windows.slideShowHandles(), QList<qint64>{desk::findWindowExact(show->windowTitle())->handle});

    show->showMinimized();
    ASSERT_TRUE(waitUntil([&] { return desk::findWindowExact(show->windowTitle())->minimized; }, 10000));
    windows.FindPowerPointWindows();
    // With no usable show the list holds a single 0 and is not empty.
    EXPECT_EQ(windows.slideShowHandles(), QList<qint64>{0});
    // So do team's.
    PowerPointWindows team(TitleRules::Team);
    team.FindPowerPointWindows();
    EXPECT_EQ(team.slideShowHandles(), QList<qint64>{0});
    // The controller's rules keep it.
    PowerPointWindows controller(TitleRules::Controller);
    controller.FindPowerPointWindows();
    // value(0) gives 0 for an empty list too, so this fails both when no show is listed and when
    // the entry is 0.
    EXPECT_NE(controller.slideShowHandles().value(0), 0);
}

TEST_F(PresentationWindows, EnableLocksAndFreesBothWindowsUnderEachRuleSet)
{
    auto frame = openWindow(QStringLiteral("Microsoft PowerPoint - [talk.ppt]"), QRect(100, 100, 800, 600));
    auto show = openWindow(QStringLiteral("PowerPoint Slide Show - [talk.ppt]"), QRect(0, 0, 800, 600));
    for (TitleRules rules : {TitleRules::Columns, TitleRules::Controller, TitleRules::Vote, TitleRules::Team}) {
        PowerPointWindows windows(rules);
        // No FindPowerPointWindows call comes before this one. Both windows are enabled again
        // before the next rule set, so each round starts from the same state.
        windows.EnablePowerPointWindows(false);
        EXPECT_TRUE(waitUntil([&] { return !frame->isEnabled() && !show->isEnabled(); }, 10000));
        windows.EnablePowerPointWindows(true);
        EXPECT_TRUE(waitUntil([&] { return frame->isEnabled() && show->isEnabled(); }, 10000));
    }
}

// The numbers come in the order top, left, height, width, while the expected QRect is left, top,
// width, height.
struct PlaceCase
{
    const char *name;
    double top, left, height, width;
    QRect expected;
};

void PrintTo(const PlaceCase &c, std::ostream *os)
{
    *os << c.name;
}

class Placement
    : public PresentationWindows
    , public ::testing::WithParamInterface<PlaceCase>
{
};

TEST_P(Placement, FractionsOfTheShow)
{
    auto show = openWindow(QStringLiteral("PowerPoint Slide Show - [talk.ppt]"), QRect(0, 0, 800, 600));
    // The registry holds the frame: the show's frame is made 800 by 600 at the origin.
    const QRect frame = show->frameGeometry();
    const QRect inner = show->geometry();
    // setGeometry() sets the inner area, so the frame's margins are taken off. With margins of 4
    // left, right and below and 24 above, the inner area becomes 792 by 572 at (4, 24), and the
    // frame 800 by 600 at (0, 0).
    show->setGeometry(inner.left() - frame.left(),
        inner.top() - frame.top(),
        800 - (frame.width() - inner.width()),
        600 - (frame.height() - inner.height()));
    ASSERT_TRUE(waitUntil(
        [&] { return desk::findWindowExact(show->windowTitle())->rect == QRect(0, 0, 800, 600); }, 10000));
    // The search follows the wait, so the show's final rectangle is already in the registry when
    // it is looked up.
    PowerPointWindows windows(TitleRules::Columns);
    windows.FindPowerPointWindows();
    QWidget placed;
    // The size of 200 by 100 matters for CentredAtOwnSize, which passes no size and expects this
    // one to be kept.
    placed.setGeometry(10, 10, 200, 100);
    const PlaceCase &c = GetParam();
    windows.PlaceChartWindow(&placed, c.top, c.left, c.height, c.width);
    EXPECT_EQ(placed.geometry(), c.expected);
}

// On the 800 by 600 show, BottomCentre gives 400 by 150, left (800 - 400) / 2 = 200 and top 420,
// so 30 pixels stay free below. CentredAtOwnSize gives left (800 - 200) / 2 = 300 and top (600 -
// 100) / 2 = 250. Minus one is special only when top and left both have it: alone, as top, it is
// multiplied like a fraction, -1 * 600 = -600.
INSTANTIATE_TEST_SUITE_P(PowerPointWindows, Placement,
    ::testing::Values(PlaceCase{"BottomCentre", -1, -1, 0.25, 0.5, QRect(200, 420, 400, 150)},
        PlaceCase{"CentredAtOwnSize", -2, -2, 0, 0, QRect(300, 250, 200, 100)},
        PlaceCase{"SingleMinusOneIsAValue", -1, 0.5, 0.5, 0.25, QRect(400, -600, 200, 300)},
        PlaceCase{"Fractions", 0.1, 0.2, 0.5, 0.25, QRect(160, 60, 200, 300)}),
    [](const ::testing::TestParamInfo<PlaceCase> &info) { return std::string(info.param.name); });

TEST_F(PresentationWindows, WithoutAShowNothingMoves)
{
    PowerPointWindows windows(TitleRules::Columns);
    windows.FindPowerPointWindows();
    QWidget placed;
    placed.setGeometry(10, 10, 200, 100);
    // The same request centres the window when a show exists, so the unchanged geometry comes from
    // the missing show alone.
    windows.PlaceChartWindow(&placed, -2, -2, 0, 0);
    EXPECT_EQ(placed.geometry(), QRect(10, 10, 200, 100));
}

TEST_F(PresentationWindows, WithoutAShowTheCursorStaysWhereItIs)
{
    desk::setCursorPos(QPoint(33, 44));
    PowerPointWindows windows(TitleRules::Columns);
    windows.FindPowerPointWindows();
    windows.ParkCursorOnShow();
    EXPECT_EQ(QCursor::pos(), QPoint(33, 44));
}

}  // namespace
}  // namespace tallix::forms
