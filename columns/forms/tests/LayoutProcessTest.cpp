// The layout editor and the votes-cast position box over slidehost's running show: opened from
// a set-up window, driven through the desk, closed; pictures of the editor are left for a look
// and checked for their structure.

#include "columns/forms/layout/FrmLegendText.h"
#include "columns/forms/layout/LayoutEditor.h"
#include "columns/forms/layout/VoteBoxForms.h"
#include "columns/forms/tests/LayoutFixture.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "testing/Pictures.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDir>
#include <QDirIterator>
#include <QFrame>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace tallix;
using namespace tallix::columns;
using namespace tallix::columns::testing;

namespace {

// Full title of the editor window, with no wildcard, by which the desk finds it.
const QString kEditorTitle = QStringLiteral("Click cross to close and continue");
// Matches a running show's window whatever document name follows, so finding one is the test for
// whether the show is up.
const QString kShowPattern = QStringLiteral("*PowerPoint Slide Show -*");

QString picturePath(const QString &name)
{
    return ::tallix::testing::pictureFolder(QStringLiteral("layout")) + QStringLiteral("/layout-") + name
        + QStringLiteral(".png");
}

// Pixels of a colour (within a margin) in a part of a picture.
int countNear(const QImage &image, const QRect &area, const QColor &colour, int margin = 40)
{
    int n = 0;
    // Clipped to the image so that pixelColor is not asked for a point outside it. An area wholly
    // outside gives an empty rectangle, the loops do not run and the count is 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The margin holds for each channel by itself: with white and 40, a pixel counts when
            // red, green and blue are all at least 215.
            if (qAbs(c.red() - colour.red()) <= margin && qAbs(c.green() - colour.green()) <= margin
                && qAbs(c.blue() - colour.blue()) <= margin)
                ++n;
        }
    return n;
}

// Runs the layout forms against a real slidehost process. The constructor puts the real hooks
// back, startSlidehost brings the process up, and the destructor ends it whatever way the test
// left.
class LayoutProcessTest : public LayoutFixture
{
protected:
    LayoutProcessTest()
    {
        // The real presentation program stands behind the hooks here.
        layoutHooks().showRect = m_defaults.showRect;
        layoutHooks().windowExists = m_defaults.windowExists;
        layoutHooks().runMacro = m_defaults.runMacro;
        layoutHooks().enablePowerPointWindows = m_defaults.enablePowerPointWindows;
        state.InstallFolder = m_env.installFolder();
    }
    // This body runs before the members are destroyed, so slidehost has been killed and waited for
    // while the folder with its demo.ppt still exists. Programs of this install that are not
    // children of the QProcess are ended separately.
    ~LayoutProcessTest() override
    {
        if (slidehost.state() != QProcess::NotRunning) {
            slidehost.kill();
            slidehost.waitForFinished(5000);
        }
        tallix::testing::endProgramsOfThisInstall();
    }

    // Gives false at the first step that fails, so callers assert on it before touching a window.
    // With a show it waits for the show's own window. Without one, any PowerPoint window will do,
    // and the form under test has to start the show.
    bool startSlidehost(bool withShow)
    {
        if (!talk.isValid() || !copySample() || !desk::join())
            return false;
        QStringList args{talk.path() + QStringLiteral("/demo.ppt")};
        if (withShow)
            args << QStringLiteral("--show") << QStringLiteral("1");
        args << QStringLiteral("--geometry") << QStringLiteral("0,0,800,600");
        slidehost.start(tallix::testing::programPath(QStringLiteral("slidehost")), args);
        if (!slidehost.waitForStarted(10000))
            return false;
        const QString pattern = withShow ? kShowPattern : QStringLiteral("*PowerPoint*");
        return waitUntil([&] { return desk::findWindowLike(pattern).has_value(); }, 20000, 50);
    }

    static bool showRunning() { return desk::findWindowLike(kShowPattern).has_value(); }

    // Declared before slidehost and so destroyed after it: the process must not outlive the folder
    // it opened its document from.
    QTemporaryDir talk;
    QProcess slidehost;

private:
    bool copySample() { return tallix::vote::testing::copyDemoSample(talk.path()); }

    tallix::testing::TestEnv m_env;
    // Copied during static initialisation, before a test object is constructed, so it holds the
    // hooks as they were before any fixture could change them.
    static inline LayoutHooks m_defaults = layoutHooks();
};

// Follows the whole round: slidehost starts without a show, the button starts one and hides the
// caller, and closing the editor ends the show, brings the caller back and stores the position.
TEST_F(LayoutProcessTest, ResultsDisplayOpensOverTheShowAndClosingHandsItBack)
{
    ASSERT_TRUE(startSlidehost(false));
    caller.show();
    FrmTChart *editor = resultsDisplayButton_Click(caller, state);
    ASSERT_NE(editor, nullptr);
    // Closing may delete the editor, so after close() it is looked at through this guard and no
    // longer through the raw pointer.
    QPointer<FrmTChart> guard(editor);
    ASSERT_TRUE(showRunning());
    EXPECT_TRUE(caller.isHidden());
    ASSERT_TRUE(waitUntil([] { return desk::findWindowLike(kEditorTitle).has_value(); }, 10000, 20));
    // Read while the show is up, because the stored fractions are checked against it after the
    // show has ended.
    const QRect showRect = ShowLink::showRect();
    ASSERT_FALSE(showRect.isEmpty());
    EXPECT_TRUE(showRect.contains(editor->frameGeometry().center()));
    EXPECT_FALSE(editor->slideShowPicture().isNull());
    EXPECT_TRUE(editor->isTopMost());

    // Keys sent through the desk move the window by a pixel each.
    const QPoint before = editor->pos();
    const auto handle = desk::findWindowLike(kEditorTitle)->handle;
    ASSERT_TRUE(desk::sendKeys(handle, QStringLiteral("{RIGHT}{RIGHT}{DOWN}")));
    // Two steps right and one down without Shift add up to (2, 1). The keys arrive through the
    // event loop, hence the wait instead of a direct check.
    ASSERT_TRUE(waitUntil([&] { return editor->pos() == before + QPoint(2, 1); }, 5000, 20));

    editor->lbl_ShowToolBar_Click();
    // The bar slides in by timer, so the picture has to wait until it has arrived. Otherwise its
    // geometry could still lie partly above the window.
    ASSERT_TRUE(waitUntil([&] { return editor->toolBarShown; }, 5000, 5));
    const QImage picture = editor->grab().toImage();
    picture.save(picturePath(QStringLiteral("columns-toolbar")));
    // The white tool bar stands at the top centre.
    const QRect bar = editor->fra_ChartAdjust()->geometry();
    // A third is enough because the icons cover part of the white: a bar of 300 by 60 needs more
    // than 6000 near-white pixels.
    EXPECT_GT(countNear(picture, bar, Qt::white), bar.width() * bar.height() / 3);

    // Taken before close(), as the editor may be gone afterwards.
    const QRect frame = editor->frameGeometry();
    editor->close();
    ASSERT_TRUE(waitUntil([] { return !showRunning(); }, 10000, 20));
    EXPECT_TRUE(guard.isNull() || !guard->isVisible());
    EXPECT_FALSE(caller.isHidden());
    // Positions are stored as fractions of the show's size, measured from its own left edge. A
    // frame 200 pixels in on a show 800 wide gives 0.25. One pixel there is 0.00125, so the
    // tolerance allows for rounding but not for a pixel's error.
    EXPECT_NEAR(
        state.VoteDefinition.ChartLeft, double(frame.left() - showRect.left()) / showRect.width(), 1e-4);
    EXPECT_NEAR(state.VoteDefinition.ChartWidth, double(frame.width()) / showRect.width(), 1e-4);
}

TEST_F(LayoutProcessTest, RepositionStoresWhereTheBoxWasLeft)
{
    ASSERT_TRUE(startSlidehost(false));
    caller.show();
    VoteBoxBase *box = Command2_Click(caller, state);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(showRunning());
    ASSERT_TRUE(box->isVisible());
    const QRect showRect = ShowLink::showRect();
    box->grab().save(picturePath(QStringLiteral("vcast")));
    box->move(showRect.left() + 80, showRect.top() + 60);
    box->close();
    ASSERT_TRUE(waitUntil([] { return !showRunning(); }, 10000, 20));
    // The box was left 80 pixels right of and 60 below the show's corner. The tolerance is two
    // pixels turned into a fraction, so a left between 78 and 82 pixels passes.
    EXPECT_NEAR(state.VoteDefinition.VoteBoxLeft, 80.0 / showRect.width(), 2.0 / showRect.width());
    EXPECT_NEAR(state.VoteDefinition.VoteBoxTop, 60.0 / showRect.height(), 2.0 / showRect.height());
    EXPECT_FALSE(caller.isHidden());

    // VoteKind decides which form the same click opens. The class is checked by its Qt meta-object
    // name.
    state.VoteDefinition.VoteKind = 2;
    VoteBoxBase *made = Command2_Click(caller, state);
    ASSERT_TRUE(made->inherits("tallix::columns::make"));
    made->grab().save(picturePath(QStringLiteral("make")));
    made->close();
    ASSERT_TRUE(waitUntil([] { return !showRunning(); }, 10000, 20));
}

// Pictures of the editor's chart sets over the running show.
TEST_F(LayoutProcessTest, PicturesOfTheChartSetsOverTheShow)
{
    // The editor is built by hand in this test, not through the button, so the show must already
    // run and the test itself gathers the rectangle and slide that Form_Load takes.
    ASSERT_TRUE(startSlidehost(true));
    ShowLink::FindPowerPointWindows();
    const QRect showRect = ShowLink::showRect();
    // Grabbed once, before an editor covers the show, and handed to every editor built below.
    const QImage slide = ShowLink::GrabSlideShow();
    ASSERT_FALSE(slide.isNull());
    // Builds a fresh editor from the current def(), so settings must be made before the call. The
    // editor replaces the previous one, and checks after a call look at the latest. Events are
    // processed once to get the window shown and again to apply what prepare changed.
    auto take = [&](const QString &name, const std::function<void(FrmTChart &)> &prepare) {
        editor = std::make_unique<FrmTChart>(state, &caller);
        editor->setAnimationInterval(0);
        editor->Form_Load(showRect, slide);
        // Stopped so that its ticks cannot alter the window while the picture is being made.
        editor->Timer1()->stop();
        editor->show();
        QCoreApplication::processEvents();
        prepare(*editor);
        QCoreApplication::processEvents();
        QImage picture = editor->grab().toImage();
        picture.save(picturePath(name));
        return picture;
    };

    def().VoteType = 2;
    QImage bars2D = take(QStringLiteral("bar-2d"), [](FrmTChart &) {});
    EXPECT_TRUE(editor->lbl_ShowToolBar()->isVisible());
    EXPECT_FALSE(editor->icon(QStringLiteral("img_3D"), 0)->isEnabled());

    def().VoteType = 0;
    take(QStringLiteral("pie-zoom"), [](FrmTChart &w) { w.TChart_AfterDraw(0); });
    EXPECT_TRUE(editor->cmdZoomIn()->isVisible());

    def().VoteType = 6;
    def().TextSetCount = 2;
    def().TextShadow = true;
    def().GraphShadowColour = 0x000000;
    take(QStringLiteral("text-shadows"), [](FrmTChart &) {});
    EXPECT_GE(editor->TChart(0).Tools().Count(), 8);

    // Five items give the rate charts 1 to 5, while chart 0 supplies the plot area they are
    // measured against.
    def().VoteType = 7;
    def().RateItemCount = 5;
    const QImage selected = take(QStringLiteral("rate-selected"), [](FrmTChart &w) {
        w.setSelected(2, true);
        w.setSelected(4, true);
    });
    // Two red frames.
    EXPECT_GT(countNear(selected, selected.rect(), QColor(255, 0, 0), 30), 100);
    // This is a new editor, so the selection made for the previous picture is gone.
    take(QStringLiteral("rate-distributed"), [](FrmTChart &w) { w.RankDistribute_Click(); });
    EXPECT_EQ(editor->TChart(1).y(), 0);
    {
        const QRect plot = editor->TChart(0).chartLayout().plot;
        // QRect::bottom() is the last row inside the plot, so one more gives the axis row itself.
        const int axis = editor->TChart(0).y() + plot.bottom() + 1;
        // The last chart ends at the axis or 24 pixels above the window's bottom, whichever is
        // higher. In a window 600 high, an axis at 550 gives 550 and one at 590 gives 576.
        EXPECT_EQ(editor->TChart(5).y() + editor->TChart(5).height(), std::min(editor->height() - 24, axis));
    }

    def().VoteType = 3;
    def().VoteKind = 2;
    def().SequenceIterations = 3;
    for (int set = 0; set < 3; ++set) {
        def().SequenceDisplay = qint16(set);
        take(QStringLiteral("sequence-set%1").arg(set), [](FrmTChart &) {});
    }
    // The settings carry over from block to block, so the kind set for the sequence pictures has
    // to be put back.
    def().VoteKind = 0;
    def().HistoricCount = 1;
    def().Historic.Sources
        = {formats::HistoricSource{{}, QStringLiteral("none"), {}, {}, QStringLiteral("Earlier"), -1}};
    // The second argument is the mouse button: 2 brings up the legend menu, where 1 would start a
    // drag.
    take(QStringLiteral("historic-legend-menu"), [](FrmTChart &w) { w.TChart_MouseDown(0, 2, 0, 20, 20); });
    EXPECT_EQ(editor->lastPopup(), editor->LegendMenu());
    editor->LegendMenu()->grab().save(picturePath(QStringLiteral("legend-menu")));
    editor->LegendMenu()->hide();

    auto *legend = showLegendSettings(caller, state);
    legend->grab().save(picturePath(QStringLiteral("legend-settings")));
    EXPECT_EQ(legend->windowTitle(), QStringLiteral("Legend Settings"));
    legend->close();
    Q_UNUSED(bars2D);
}

}  // namespace
