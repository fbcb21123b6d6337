// The graph filter's dialogs through the real rirare over slidehost's show and padhost: the
// Preferences' "Display matrix graph" and the average graph's list reduction (Alt+Shift+R) are
// wide enough for their captions on a 1280x800 and a 1920x1080 screen, and the Rirare filter's
// "Filtered by..." box stands inside an 800x600 show. Driven by keys through the desk, judged
// from the desk's rectangles, titles and pictures.
#include "rirare/filter/forms/xyVoteGraphFilter.h"
#include "rirare/graphwin/forms/tests/GraphWindowsRoad.h"
#include "rirare/prefs/forms/tests/PreferencesMirror.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "testing/DeskTwin.h"
#include "testing/Pictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::boundsOfColour;
using testing::drawnPicture;
using testing::kMessageColour;
using testing::graphWindow;
using testing::RirareSuite;

const QString kMatrixDisplayCaption = QStringLiteral("Display tallix matrix graph...");
const QString kListReductionCaption = QStringLiteral("Select next assessment voting items");

// The voted workshop of the graph roads with the matrix graph's pair chosen (Likelihood up,
// Impact across) and an owner type "Departments" of "Finance", which owns every item, and
// "Operations", which owns none.
bool writeOwnedWorkshop(const QString &folder)
{
    if (!testing::writeVotedWorkshop(folder, false))
        return false;
    const QString path = folder + QStringLiteral("Risks.mtx");
    RirareProcess p;
    initNewProcess(p, NewProcessContext());
    if (loadProcessFile(p, path, LoadHooks()) != LoadResult::Loaded)
        return false;
    p.plotPairs = {1, 2, -1, -1, -1, -1, -1, -1, -1};
    p.ownerTypes = {{QStringLiteral("Departments"), {QStringLiteral("Finance"), QStringLiteral("Operations")}}};
    p.assignedOwnerType = 0;
    p.showOwner = 1;
    for (RiskItem &item : p.items)
        item.owners = QStringList{QStringLiteral("Finance")};
    return saveProcessFile(p, path, ReferenceSize()).ok;
}

std::string windowTitles()
{
    QStringList titles;
    for (const desk::WindowInfo &w : desk::windows())
        titles << QStringLiteral("%1%2 (%3,%4 %5x%6)")
                      .arg(w.title, w.visible ? QStringLiteral("+") : QStringLiteral("-"))
                      .arg(w.rect.x())
                      .arg(w.rect.y())
                      .arg(w.rect.width())
                      .arg(w.rect.height());
    return titles.join(u'|').toStdString();
}

// The rirare over the show of a screen of the size (offscreen, the screen the programs see),
// in set-up on the owned workshop, and its item list.
class FilterDialogsProcess : public ::testing::Test
{
protected:
    void startOnList(const QSize &screen)
    {
        m_screen = QRect(QPoint(0, 0), screen);
        const QString platform = tallix::testing::offscreenScreenPlatform(m_config.path(), m_screen);
        ASSERT_FALSE(platform.isEmpty());
        // The programs started from here on see that screen; this process keeps its own.
        qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());
        ASSERT_TRUE(testing::prepareShowRun({3}));
        r.suite.afterCopy = [](const QString &folder) { return writeOwnedWorkshop(folder + QLatin1Char('/')); };
        ASSERT_TRUE(r.startEditing(QStringLiteral("0,0,%1,%2").arg(screen.width()).arg(screen.height())));
        ASSERT_TRUE(RirareSuite::startShow());
        ASSERT_TRUE(r.startRirare(QStringLiteral("Risks.mtx,Setup")));
        ASSERT_TRUE(waitUntil([&] { return (m_list = programWindow(QStringLiteral("tallix matrix: Risks"))).has_value(); },
            60000, 50))
            << windowTitles();
    }
    void TearDown() override { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    // rirare's visible window of the title.
    std::optional<desk::WindowInfo> programWindow(const QString &title) const
    {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.visible && w.title == title && w.pid == r.rirare.processId())
                return w;
        return std::nullopt;
    }
    // The keys to the window, again until rirare shows the window of the title (a key the
    // window was not ready for goes nowhere).
    std::optional<desk::WindowInfo> windowFromKeys(const desk::WindowInfo &on, const QString &keys, const QString &title)
    {
        std::optional<desk::WindowInfo> shown;
        waitUntil(
            [&] {
                desk::activateWindow(on.title);
                desk::sendKeys(on.handle, keys);
                return waitUntil([&] { return (shown = programWindow(title)).has_value(); }, 5000, 20);
            },
            60000, 10);
        EXPECT_TRUE(shown.has_value()) << "no " << title.toStdString() << ": " << windowTitles();
        return shown;
    }
    // The dialog's caption stands whole in a title bar: the dialog is wider than the caption in
    // the title's bold font beside a window icon and a close button, and lies on the screen.
    void expectCaptionWhole(const desk::WindowInfo &dialog, const QString &caption) const
    {
        EXPECT_EQ(dialog.title, caption);
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        EXPECT_GE(dialog.rect.width(), metrics.horizontalAdvance(caption) + 4 * metrics.height())
            << caption.toStdString() << " in a dialog " << dialog.rect.width() << " px wide";
        EXPECT_TRUE(m_screen.contains(dialog.rect))
            << dialog.rect.x() << "," << dialog.rect.y() << " " << dialog.rect.width() << "x" << dialog.rect.height();
    }
    // The window answered with the keys, and gone.
    void closeWith(const desk::WindowInfo &window, const QString &keys)
    {
        EXPECT_TRUE(waitUntil(
            [&] {
                desk::sendKeys(window.handle, keys);
                return waitUntil([&] { return !programWindow(window.title).has_value(); }, 5000, 20);
            },
            60000, 10))
            << window.title.toStdString() << " stays: " << windowTitles();
    }
    QString file(const QString &name) const { return r.file(name); }

    QTemporaryDir m_config;
    QRect m_screen;
    RirareSuite r;
    std::optional<desk::WindowInfo> m_list;
};

// The screens a presenter meets.
const QSize kScreens[] = {QSize(1280, 800), QSize(1920, 1080)};

class FilterDialogCaptions
    : public FilterDialogsProcess
    , public ::testing::WithParamInterface<int>
{
};

TEST_P(FilterDialogCaptions, BothDialogsAreWiderThanTheirCaptions)
{
    const QSize screen = kScreens[GetParam()];
    ASSERT_NO_FATAL_FAILURE(startOnList(screen));

    // Edit > Preferences (on "Autostart"), the "Rirare Graph" tab, "Display matrix graph".
    const std::optional<desk::WindowInfo> prefs = windowFromKeys(*m_list, QStringLiteral("%ep"), QStringLiteral("Preferences"));
    ASSERT_TRUE(prefs.has_value());
    ASSERT_TRUE(desk::activateWindow(prefs->title));
    testing::PreferencesMirror twin(prefs->handle, file(QStringLiteral("Risks.mtx")));
    ASSERT_TRUE(twin.loaded());
    ASSERT_TRUE(twin.mainTab(3));
    ASSERT_TRUE(twin.focus(twin.form().tabs().Command10));
    ASSERT_TRUE(twin.press(QStringLiteral(" ")));
    std::optional<desk::WindowInfo> display;
    ASSERT_TRUE(waitUntil([&] { return (display = programWindow(kMatrixDisplayCaption)).has_value(); }, 30000, 20))
        << windowTitles();
    expectCaptionWhole(*display, kMatrixDisplayCaption);
    const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    desk::grabWindow(display->handle)
        .save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/matrix-graph-display-") + size
            + QStringLiteral(".png"));
    closeWith(*display, QStringLiteral("{ESC}"));
    closeWith(*prefs, QStringLiteral("%c"));

    // Display Graphs > the average graph, Alt+Shift+R.
    const std::optional<desk::WindowInfo> average = windowFromKeys(*m_list, QStringLiteral("%g{DOWN}{ENTER}"), testing::kGraphTitle);
    ASSERT_TRUE(average.has_value());
    drawnPicture(average->handle);
    const std::optional<desk::WindowInfo> cut = windowFromKeys(*average, QStringLiteral("%+r"), kListReductionCaption);
    ASSERT_TRUE(cut.has_value());
    expectCaptionWhole(*cut, kListReductionCaption);
    desk::grabWindow(cut->handle)
        .save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/list-reduction-") + size
            + QStringLiteral(".png"));
    closeWith(*cut, QStringLiteral("{ESC}"));
}

INSTANTIATE_TEST_SUITE_P(Screens, FilterDialogCaptions, ::testing::Values(0, 1), [](const auto &info) {
    const QSize s = kScreens[info.param];
    return "Screen" + std::to_string(s.width()) + "x" + std::to_string(s.height());
});

// The smallest rectangle of the pixels that differ between the two pictures.
QRect changedArea(const QImage &a, const QImage &b)
{
    QRect area;
    if (a.size() != b.size())
        return area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

// On an 800x600 show the matrix graph's Rirare filter with "Operations" left out of the owners:
// the graph keeps every item (all are Finance's) and gains its "Filtered by..." box, whole and
// inside the show however wide the filter dialog is, clear of the "Filtered View" caption.
TEST_F(FilterDialogsProcess, FilteredByStandsInsideAnOldShow)
{
    ASSERT_NO_FATAL_FAILURE(startOnList(QSize(800, 600)));
    // Display Graphs > Rirare Graph, Select assessments as it proposes.
    const std::optional<desk::WindowInfo> pairs
        = windowFromKeys(*m_list, QStringLiteral("%g{UP}{ENTER}"), QStringLiteral("Select assessments"));
    ASSERT_TRUE(pairs.has_value());
    const std::optional<desk::WindowInfo> graph = windowFromKeys(*pairs, QStringLiteral("{ENTER}"), testing::kGraphTitle);
    ASSERT_TRUE(graph.has_value());
    const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show.has_value());
    EXPECT_EQ(graph->rect, show->rect);
    const QImage before = drawnPicture(graph->handle);

    // The dialog of this process, on the same workshop, laid out as the program's: it tells
    // where the controls stand there.
    RirareProcess process;
    initNewProcess(process, NewProcessContext());
    ASSERT_EQ(loadProcessFile(process, file(QStringLiteral("Risks.mtx")), LoadHooks()), LoadResult::Loaded);
    xyVoteGraphFilter twin(process, FilterGraphOps{}, tallix::installFolder());
    // Apart from the program's on the desk, where windows are found by title.
    twin.setWindowTitle(QStringLiteral("twin"));
    twin.show();
    const xyVoteGraphFilter::SetControls &one = twin.set(0);
    std::optional<desk::WindowInfo> filter;
    const auto click = [&](QWidget *control, const QPoint &at) {
        return tallix::testing::clickBoth(&twin, filter->handle, control, at);
    };
    const auto centre = [](QWidget *control) { return control->rect().center(); };
    const auto closedWithOk = [&] {
        return desk::sendKeys(filter->handle, QStringLiteral("%o"))
            && waitUntil([&] { return !programWindow(filter->title).has_value(); }, 30000, 20);
    };

    // Pair 1 off and on again, OK: the filter has changed, as a presenter's choice makes it, and
    // the graph says "Filtered View" in its messages' colour, with no box: every owner counts.
    filter = windowFromKeys(*graph, QStringLiteral("%r"), QStringLiteral("Rirare filter"));
    ASSERT_TRUE(filter.has_value());
    EXPECT_EQ(filter->rect.size(), twin.frameGeometry().size());
    ASSERT_TRUE(click(one.checkActivePairs[0], centre(one.checkActivePairs[0])));
    ASSERT_TRUE(click(one.checkActivePairs[0], centre(one.checkActivePairs[0])));
    ASSERT_TRUE(one.checkActivePairs[0]->isChecked());
    ASSERT_TRUE(closedWithOk()) << windowTitles();
    QImage captioned;
    QRect caption;
    ASSERT_TRUE(waitUntil(
        [&] {
            captioned = drawnPicture(graph->handle);
            caption = boundsOfColour(captioned, kMessageColour);
            return !caption.isEmpty();
        },
        30000, 50))
        << "no Filtered View";

    // Again, its choices kept: the "Owners" tab and, of its list, Finance alone; OK.
    filter = windowFromKeys(*graph, QStringLiteral("%r"), QStringLiteral("Rirare filter"));
    ASSERT_TRUE(filter.has_value());
    QTabBar *tabs = one.tabs->tabBar();
    ASSERT_TRUE(click(tabs, tabs->tabRect(2).center()));
    ASSERT_EQ(one.tabs->currentIndex(), 2);
    QListWidget *owners = one.owners;
    ASSERT_EQ(owners->item(0)->text(), QStringLiteral("Finance"));
    ASSERT_TRUE(click(owners->viewport(), owners->visualItemRect(owners->item(0)).center()));
    ASSERT_EQ(owners->selectedItems().size(), 1);
    ASSERT_EQ(owners->selectedItems().at(0)->text(), QStringLiteral("Finance"));
    desk::grabWindow(filter->handle)
        .save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/filter-owners-on-800x600.png"));
    ASSERT_TRUE(closedWithOk()) << windowTitles();

    QImage after;
    ASSERT_TRUE(waitUntil([&] { return (after = drawnPicture(graph->handle)) != captioned && !after.isNull(); }, 30000, 50))
        << "the filter changed nothing on the graph: " << windowTitles();
    after.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/filtered-by-on-800x600.png"));
    // Only the box came: every item stays, and the caption as it was.
    // The caption and the plate it stands on on the blue show.
    EXPECT_TRUE(caption.adjusted(-10, -10, 10, 10).contains(changedArea(before, captioned))) << "more than the caption came";
    const QRect box = changedArea(captioned, after);
    EXPECT_GE(box.width(), 2295 / 15 - 4) << "the box is cut: " << box.x() << "+" << box.width();
    EXPECT_LE(box.height(), 40);
    EXPECT_GT(box.left(), 0);
    EXPECT_LT(box.right(), after.width() - 2) << "the box runs to the show's right edge";
    EXPECT_LT(box.bottom(), after.height() / 4);
    EXPECT_FALSE(box.intersects(caption)) << "the box covers the caption at " << caption.x() << "," << caption.y() << " "
                                          << caption.width() << "x" << caption.height();
    EXPECT_EQ(boundsOfColour(after, kMessageColour), caption);
}

}  // namespace
}  // namespace tallix::rirare
