// From the layout editor to the vote: the chart box the presenter leaves in the editor over
// slidehost's show is saved with the vote, and `vote` puts its result chart there.

#include "columns/ColumnsState.h"
#include "columns/forms/layout/FrmTChart.h"
#include "columns/forms/layout/LayoutEditor.h"
#include "columns/forms/layout/ShowLink.h"
#include "columns/forms/layout/VoteBoxForms.h"
#include "columns/forms/tests/LayoutFixture.h"
#include "formats/TlxFile.h"
#include "platform/ppt/PptApplication.h"
#include "vote/tests/SuiteProcesses.h"

using namespace tallix;
using namespace tallix::columns;

namespace {

// Wildcards at both ends let the caption match whatever presentation name stands around this part.
const QString kShowPattern = QStringLiteral("*PowerPoint Slide Show -*");

// Runs the editor over a real show and then the vote program as a separate process. The layout
// hooks are shared by the whole test program, so they are copied in SetUp and put back in
// TearDown, before the base class takes its own parts down.
class LayoutEndToEndTest : public vote::testing::SuiteVoteTest
{
protected:
    void SetUp() override
    {
        SuiteVoteTest::SetUp();
        m_saved = layoutHooks();
    }
    void TearDown() override
    {
        layoutHooks() = m_saved;
        SuiteVoteTest::TearDown();
    }

    ColumnsState state;
    columns::testing::FakeCaller caller;

private:
    LayoutHooks m_saved;
};

TEST_F(LayoutEndToEndTest, TheVoteChartStandsWhereTheEditorLeftIt)
{
    const QString folder = m_suite.talk.path();
    state.PresentationFolder = folder;
    auto &def = state.VoteDefinition;
    ASSERT_TRUE(formats::LoadVoteInfo(folder + QStringLiteral("/q1.tlx"), def, {}));
    // These changes live in memory only. They reach the vote program through placed.tlx, written
    // once the editor has closed.
    def.VoteType = 2;
    def.GraphPlotting = 0;
    def.ShowGraphs = true;
    def.ChartLeft = 0.2f;
    def.ChartTop = 0.2f;
    def.ChartWidth = 0.5f;
    def.ChartHeight = 0.5f;

    caller.show();
    FrmTChart *editor = resultsDisplayButton_Click(caller, state);
    ASSERT_NE(editor, nullptr);
    const QRect show = ShowLink::showRect();
    ASSERT_FALSE(show.isEmpty());
    // Moved with the keys through the desk: 30 pixels right, 10 down.
    const QPoint start = editor->pos();
    // Finds the editor by its caption and sends it keys from outside, so the real key path is
    // tested and not just the handler.
    const auto handle = desk::findWindowLike(QStringLiteral("Click cross to close and continue"));
    ASSERT_TRUE(handle.has_value());
    // The plus sign applies to the next key only. Three shifted presses move 10 pixels each, 30 in
    // all, and ten plain presses move 1 pixel each, 10 in all.
    ASSERT_TRUE(desk::sendKeys(handle->handle, QStringLiteral("+{RIGHT 3}{DOWN 10}")));
    // The keys arrive through the event loop, so the position is polled until it is reached.
    ASSERT_TRUE(waitUntil([&] { return editor->pos() == start + QPoint(30, 10); }, 10000, 20));
    // Copied before close(), after which the editor pointer is not used again.
    const QRect frame = editor->frameGeometry();
    editor->close();
    // The old show has to be gone first; otherwise the wait for the new show further down could be
    // met by the old window.
    ASSERT_TRUE(waitUntil([] { return !desk::findWindowLike(kShowPattern).has_value(); }, 10000, 20));
    EXPECT_FALSE(caller.isHidden());
    // def refers to the state's own definition, so closing the editor has already put the moved
    // box into what is written here.
    ASSERT_TRUE(formats::WriteVoteDefinition(folder + QStringLiteral("/placed.tlx"), def).ok);

    // The show again, and the vote on it.
    ppt::Application app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    app.Run(QStringLiteral("StartShowEdit"), {1});
    ASSERT_TRUE(waitUntil([] { return desk::findWindowLike(kShowPattern).has_value(); }, 20000, 50));
    // Passes the child's output through to the test's own, where a failed start can be read.
    m_vote.setProcessChannelMode(QProcess::ForwardedChannels);
    m_vote.start(
        tallix::testing::programPath(QStringLiteral("vote")), {QStringLiteral("placed.tlx,Display")});
    ASSERT_TRUE(m_vote.waitForStarted(10000));
    std::optional<desk::WindowInfo> box;
    // The first window with this caption is the vote box. Its handle is kept, because the chart
    // window carries the same caption and only the handle tells them apart.
    ASSERT_TRUE(waitUntil(
        [&] { return (box = desk::findWindowLike(QStringLiteral("Voting..."))).has_value(); }, 30000, 50));
    std::optional<desk::WindowInfo> chart;
    ASSERT_TRUE(waitUntil(
        [&] {
            chart = desk::findWindowLike(QStringLiteral("Voting..."));
            // While just the first window is found, the key is sent again at each poll, so a press
            // that comes too early does no harm. Once another handle turns up, the wait goes on
            // until that window is visible and has a width.
            if (!chart || chart->handle == box->handle) {
                desk::sendKeys(box->handle, QStringLiteral("g"));
                return false;
            }
            return chart->visible && chart->rect.width() > 0;
        },
        30000,
        100));
    // The chart window takes the editor's outer box, its own client where the editor's was.
    const QRect placed = chart->rect;
    // Size has to agree within 6 pixels. Position is given more room, most of all at the top.
    EXPECT_NEAR(placed.left(), frame.left(), 8);
    EXPECT_NEAR(placed.top(), frame.top(), 24);
    EXPECT_NEAR(placed.width(), frame.width(), 6);
    EXPECT_NEAR(placed.height(), frame.height(), 6);
    m_vote.kill();
    m_vote.waitForFinished(5000);
}

// The same round trip for the small vote box: place it over the show, store it as fractions, and
// let the vote program open its window there.
TEST_F(LayoutEndToEndTest, TheVotesCastWindowOpensWhereThePositionBoxWasLeft)
{
    const QString folder = m_suite.talk.path();
    state.PresentationFolder = folder;
    auto &def = state.VoteDefinition;
    ASSERT_TRUE(formats::LoadVoteInfo(folder + QStringLiteral("/q1.tlx"), def, {}));
    def.VoteKind = 0;
    caller.show();
    VoteBoxBase *box = Command2_Click(caller, state);
    ASSERT_NE(box, nullptr);
    const QRect show = ShowLink::showRect();
    ASSERT_FALSE(show.isEmpty());
    // A tenth of the width and a fifth of the height, which should be stored as 0.1 and 0.2. The
    // tolerance of 0.01 covers whole-pixel rounding.
    box->move(show.left() + show.width() / 10, show.top() + show.height() / 5);
    // The real corner is kept, since the window system may not place the box exactly where it was
    // asked to.
    const QPoint left = box->frameGeometry().topLeft();
    box->close();
    ASSERT_TRUE(waitUntil([] { return !desk::findWindowLike(kShowPattern).has_value(); }, 10000, 20));
    EXPECT_NEAR(def.VoteBoxLeft, 0.1, 0.01);
    EXPECT_NEAR(def.VoteBoxTop, 0.2, 0.01);
    ASSERT_TRUE(formats::WriteVoteDefinition(folder + QStringLiteral("/boxed.tlx"), def).ok);

    ppt::Application app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    app.Run(QStringLiteral("StartShowEdit"), {1});
    ASSERT_TRUE(waitUntil([] { return desk::findWindowLike(kShowPattern).has_value(); }, 20000, 50));
    m_vote.setProcessChannelMode(QProcess::ForwardedChannels);
    m_vote.start(tallix::testing::programPath(QStringLiteral("vote")), {QStringLiteral("boxed.tlx,Display")});
    ASSERT_TRUE(m_vote.waitForStarted(10000));
    std::optional<desk::WindowInfo> cast;
    ASSERT_TRUE(waitUntil(
        [&] {
            cast = desk::findWindowLike(QStringLiteral("Voting..."));
            return cast && cast->visible;
        },
        30000,
        50));
    // The second show is a new window, so its rectangle is read again and the offsets from each
    // show's corner are compared instead of screen positions.
    const QRect showNow = ShowLink::showRect();
    EXPECT_NEAR(cast->rect.left(), showNow.left() + (left.x() - show.left()), 3);
    EXPECT_NEAR(cast->rect.top(), showNow.top() + (left.y() - show.top()), 3);
    m_vote.kill();
    m_vote.waitForFinished(5000);
}

}  // namespace
