// The reshow chart window: keys, clicks, legend texts, the slide-show watch, the deferred end,
// and the slide picture behind a window that reaches past the show.
#include "platform/chart/ChartTypes.h"
#include "platform/ppt/PptErrors.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"
#include "zazude/forms/FormTChartDisplay.h"
#include "zazude/forms/Zazude.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>

namespace tallix::zazude {
namespace {

namespace vk = chart::vk;
using chart::kShiftAlt;
using chart::kShiftCtrl;
using chart::kShiftShift;

// A reshow's windows with the end and the watch recorded instead of carried out.
class DisplayWindowFixture : public ::testing::Test
{
protected:
    // Builds a window whose end and show probe are recorders, and enters it in ChartWindows,
    // through which a key or click on one window reaches the others. Chart 0 is there from the
    // start, so charts = 4 loads 1 to 3. The reference is good until the fixture is destroyed.
    FormTChartDisplay &add(const QString &kind, int charts = 1)
    {
        auto *w = new FormTChartDisplay(zazude);
        owned.emplace_back(w);
        w->resize(400, 300);
        w->setReshowEnd(ReshowEnd{[this](const QString &word) { words << word; },
            [this] {
                ++ends;
            }});
        w->setShowProbe([this] {
            ++looks;
            // With nothing scripted the show is running, so a test scripts only the looks that
            // matter to it.
            if (script.empty())
                return ShowLook{ShowLook::Status::Answered, 1, 0, {}};
            // Copied before pop_front, which destroys the front element.
            ShowLook l = script.front();
            script.pop_front();
            return l;
        });
        w->setVoteType(kind);
        for (int k = 1; k < charts; ++k)
            w->loadChart(k);
        zazude.ChartWindows.append(w);
        return *w;
    }

    Zazude zazude;
    // Declared after zazude and so destroyed before it, since the windows are built on that
    // object.
    std::vector<std::unique_ptr<FormTChartDisplay>> owned;
    QStringList words;
    int ends = 0;
    int looks = 0;
    // Looks handed out front first, one per probe, and shared by all windows of the test.
    std::deque<ShowLook> script;
};

// One row of the key table: the key and shift state pressed, and what must be left behind.
// onFinishAfter is ZazudeOnFinish after the key, counted from the 1 that the test sets first.
struct KeyCase
{
    const char *name;
    int key;
    int shift;
    bool peekchart;
    const char *word;  // "" none
    int onFinishAfter;
    bool ends;
};

class DisplayKeyTest
    : public DisplayWindowFixture
    , public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(DisplayKeyTest, KeyEndsWithItsWord)
{
    const KeyCase &c = GetParam();
    // Starting from 1 makes both results visible: a key that goes on leaves it, a key that goes
    // back or escapes sets it to 0.
    zazude.state().ZazudeOnFinish = 1;
    zazude.state().PeekchartZazude = c.peekchart;
    auto &w = add(FormTChartDisplay::kNormal);
    w.HandleChartWindowKey(c.key, c.shift);
    EXPECT_EQ(ends, 0);  // the key's event returns first
    // The end is deferred to the event loop, so it happens here and not inside the key call.
    QCoreApplication::processEvents();
    EXPECT_EQ(words, c.word[0] ? QStringList{QString::fromLatin1(c.word)} : QStringList());
    EXPECT_EQ(zazude.state().ZazudeOnFinish, c.onFinishAfter);
    EXPECT_EQ(ends, c.ends ? 1 : 0);
    // Once ended, a further key does nothing.
    if (c.ends) {
        w.HandleChartWindowKey(vk::Space, 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(ends, 1);
    }
}

// Keys that go on write "Vote finished", keys that go back add "Revote", and Esc and Q add "Esc
// pressed". Ctrl takes Space out of the ending keys but not Q with Shift. In a quick reshow the
// keys still end it but write no word, and Esc still clears ZazudeOnFinish.
const KeyCase kKeyCases[] = {
    {"Space", vk::Space, 0, false, "Vote finished", 1, true},
    {"ShiftSpace", vk::Space, kShiftShift, false, "Vote finished", 1, true},
    {"N", vk::N, 0, false, "Vote finished", 1, true},
    {"PageDown", vk::PageDown, 0, false, "Vote finished", 1, true},
    {"Right", vk::Right, 0, false, "Vote finished", 1, true},
    {"Down", vk::Down, 0, false, "Vote finished", 1, true},
    {"Enter", 13, 0, false, "Vote finished", 1, true},
    {"AltEnter", 13, kShiftAlt, false, "Vote finished", 1, true},
    {"P", vk::P, 0, false, "Vote finished Revote", 0, true},
    {"PageUp", vk::PageUp, 0, false, "Vote finished Revote", 0, true},
    {"Left", vk::Left, 0, false, "Vote finished Revote", 0, true},
    {"Backspace", vk::Back, 0, false, "Vote finished Revote", 0, true},
    {"Up", vk::Up, 0, false, "Vote finished Revote", 0, true},
    {"R", vk::R, 0, false, "Vote finished Revote", 0, true},
    {"Esc", vk::Escape, 0, false, "Vote finished Esc pressed", 0, true},
    {"Q", vk::Q, 0, false, "Vote finished Esc pressed", 0, true},
    {"CtrlShiftQ", vk::Q, kShiftCtrl | kShiftShift, false, "Vote finished Esc pressed", 0, true},
    {"CtrlSpace", vk::Space, kShiftCtrl, false, "", 1, false},
    {"Ctrl5", '5', kShiftCtrl, false, "", 1, false},
    {"X", 'X', 0, false, "", 1, false},
    {"PeekchartSpace", vk::Space, 0, true, "", 1, true},
    {"PeekchartEsc", vk::Escape, 0, true, "", 0, true},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, DisplayKeyTest, ::testing::ValuesIn(kKeyCases),
    [](const auto &info) { return std::string(info.param.name); });

// A multi-series window of two series: charts 2 and 3 show first.
void showSeriesCharts(FormTChartDisplay &w)
{
    // The opening view of the S cycle, which goes on to chart 0 alone, then chart 1 alone, then
    // back to the series.
    w.TChart(0).hide();
    w.TChart(1).hide();
    w.TChart(2).show();
    w.TChart(3).show();
}

TEST_F(DisplayWindowFixture, SCyclesEveryMultiSeriesWindowOnceAKeyAlsoWhenTheChartHasTheFocus)
{
    auto &normal = add(FormTChartDisplay::kNormal);
    auto &multi = add(FormTChartDisplay::kMultiSeries, 4);
    showSeriesCharts(multi);
    normal.show();
    multi.show();
    multi.activateWindow();
    // With the focus on the chart, the key passes both the window's preview and the chart's own
    // handler, the case in which it could count twice.
    multi.TChart(2).setFocus();
    // Key preview and the chart both see the key: it acts once (chart 0, not chart 1).
    QTest::keyClick(&multi.TChart(2), Qt::Key_S);
    EXPECT_TRUE(multi.TChart(0).Visible());
    EXPECT_FALSE(multi.TChart(1).Visible());
    EXPECT_FALSE(multi.TChart(2).Visible());
    // S on the normal window steps the multi-series one too; the third press brings back the series.
    normal.HandleChartWindowKey(vk::S, 0);
    EXPECT_TRUE(multi.TChart(1).Visible());
    normal.HandleChartWindowKey(vk::S, 0);
    EXPECT_TRUE(multi.TChart(2).Visible());
    EXPECT_TRUE(multi.TChart(3).Visible());
    EXPECT_FALSE(multi.TChart(0).Visible());
    EXPECT_EQ(ends, 0);
}

TEST_F(DisplayWindowFixture, RightClickOnANormalChartCyclesTheMultiSeriesWindow)
{
    auto &normal = add(FormTChartDisplay::kNormal);
    auto &multi = add(FormTChartDisplay::kMultiSeries, 4);
    showSeriesCharts(multi);
    // Button 2 is the right one. On the normal window it acts like S: the multi-series window
    // steps and nothing ends.
    normal.TChart_MouseDown(0, 2, 0, 10, 10);
    EXPECT_TRUE(multi.TChart(0).Visible());
    EXPECT_EQ(ends, 0);
}

TEST_F(DisplayWindowFixture, CtrlLetterSelectsTheItemOnEveryRankWindow)
{
    // Chart 0 is the summary with one series per item, and charts 1 to 4 are the details, one per
    // item.
    auto &rank = add(FormTChartDisplay::kRank, 5);
    auto &c0 = rank.TChart(0);
    for (int s = 0; s < 4; ++s)
        c0.AddSeries(chart::SeriesClass::Bar);
    // Sets the opening view by hand: summary hidden, details shown.
    c0.hide();
    for (int k = 1; k <= 4; ++k)
        rank.TChart(k).show();
    // The letter counts from A, so C is item index 2 and only that series is active. The same key
    // pressed again goes back to the details.
    rank.HandleChartWindowKey('C', kShiftCtrl);
    EXPECT_TRUE(c0.Visible());
    EXPECT_TRUE(c0.Series(2).Active());
    EXPECT_FALSE(c0.Series(0).Active());
    EXPECT_FALSE(rank.TChart(1).Visible());
    rank.HandleChartWindowKey('C', kShiftCtrl);
    EXPECT_FALSE(c0.Visible());
    EXPECT_TRUE(rank.TChart(4).Visible());
    // An item beyond the detail charts changes nothing.
    rank.HandleChartWindowKey('F', kShiftCtrl);
    EXPECT_FALSE(c0.Visible());
    EXPECT_EQ(ends, 0);
}

TEST_F(DisplayWindowFixture, LeftClicksEndTheReshow)
{
    auto &w = add(FormTChartDisplay::kNormal);
    // The right button does not end a normal window.
    w.Form_MouseDown(2);
    EXPECT_EQ(ends, 0);
    w.Form_MouseDown(1);
    // The second click comes before the deferred end has run, and must add neither a word nor a
    // second end.
    w.Form_MouseDown(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(words, QStringList{QStringLiteral("Vote finished")});
    EXPECT_EQ(ends, 1);
}

TEST_F(DisplayWindowFixture, ClickOnAChartEndsAfterItsEventAndWaitsWhilePresentationIsBusy)
{
    auto &w = add(FormTChartDisplay::kNormal);
    // Two busy looks, one with an error code and one without, to show that the status alone makes
    // the window wait. The third look finds the script empty and gets a running show.
    script = {
        ShowLook{ShowLook::Status::Busy, 0, ppt::kErrBusy, {}}, ShowLook{ShowLook::Status::Busy, 0, 0, {}}};
    w.TChart_MouseDown(0, 1, 0, 5, 5);
    EXPECT_EQ(ends, 0);  // not inside the chart's own event
    EXPECT_TRUE(w.tmr_ShutDown()->isActive());
    // The tick is called directly and no events are processed in between, so the real timer cannot
    // add ticks of its own.
    w.tmr_ShutDown_Timer();
    w.tmr_ShutDown_Timer();
    EXPECT_EQ(ends, 0);  // busy: asked again next tick
    EXPECT_TRUE(w.tmr_ShutDown()->isActive());
    w.tmr_ShutDown_Timer();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(w.tmr_ShutDown()->isActive());
    EXPECT_TRUE(words.isEmpty());  // EndZazude writes the word
}

TEST_F(DisplayWindowFixture, ErrorLabelClickEndsThroughTheReshowEnd)
{
    auto &w = add(FormTChartDisplay::kNormal);
    // A child widget counts as visible only while its window is shown, so the label check below
    // needs this.
    w.show();
    w.ShowErrorMessage(QStringLiteral("Votes could not be found for q9.tlx"), 255);
    EXPECT_FALSE(w.TChart(0).Visible());
    QLabel *label = w.lblErrorMessage();
    EXPECT_TRUE(label->isVisible());
    // Centred in the window.
    EXPECT_NEAR(label->x() + label->width() / 2, w.width() / 2, 2);
    // Two pixels of play for the halves lost in integer division.
    EXPECT_NEAR(label->y() + label->height() / 2, w.height() / 2, 2);
    QTest::mouseClick(label, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(words, QStringList{QStringLiteral("Vote finished")});
    EXPECT_EQ(ends, 1);
}

TEST_F(DisplayWindowFixture, ErrorLabelClickOfAQuickReshowWritesNoWord)
{
    // PeekchartZazude marks the quick reshow, which ends without leaving a result word.
    zazude.state().PeekchartZazude = true;
    auto &w = add(FormTChartDisplay::kNormal);
    w.lblErrorMessage_MouseDown(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(words.isEmpty());
    EXPECT_EQ(ends, 1);
}

TEST_F(DisplayWindowFixture, WatchEndsWhenTheShowOrThePresentationProgramIsGone)
{
    // Two ways for a show to be over: the program answers with a count of 0, or it is gone
    // altogether.
    for (auto status : {ShowLook::Status::Answered, ShowLook::Status::Gone}) {
        ends = 0;
        auto &w = add(FormTChartDisplay::kNormal);
        // The first look finds the show running and the second does not, so the end must come on
        // the second tick. The third tick finds the script empty and would see a show again, but
        // the end stays at one.
        script = {ShowLook{ShowLook::Status::Answered, 1, 0, {}}, ShowLook{status, 0, 0, {}}};
        w.tmr_Check4SlideShow_Timer();
        EXPECT_EQ(ends, 0);
        w.tmr_Check4SlideShow_Timer();
        EXPECT_EQ(ends, 1);
        w.tmr_Check4SlideShow_Timer();
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(DisplayWindowFixture, WatchShowsOneBoxPerKindOfFailureAndGoesOn)
{
    testing::ScopedPrompt prompt;
    // Exactly two boxes are prepared, one for each error number.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("*Error: 70 - *"));
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("*Error: 5 - *"));
    auto &w = add(FormTChartDisplay::kNormal);
    const ShowLook failed{ShowLook::Status::Failed, 0, 70, QStringLiteral("Permission denied")};
    const ShowLook other{ShowLook::Status::Failed, 0, 5, QStringLiteral("Invalid call")};
    const ShowLook busy{ShowLook::Status::Busy, 0, ppt::kErrBusy, {}};
    // Ticks 1 and 5 ask; 2, 4 and 6 repeat a number already shown. The busy look at tick 3 asks
    // nothing and does not make the watch forget error 70, or tick 4 would ask again.
    script = {failed, failed, busy, failed, other, other};
    for (int i = 0; i < 6; ++i)
        w.tmr_Check4SlideShow_Timer();
    EXPECT_EQ(prompt.asked().size(), 2);
    EXPECT_EQ(prompt.asked().first().title, QStringLiteral("Zazude - tmr_Check4SlideShow"));
    EXPECT_EQ(ends, 0);
}

TEST_F(DisplayWindowFixture, LoadEndsWithoutAShowUnlessStartedForATest)
{
    auto &w = add(FormTChartDisplay::kNormal);
    // A count of 0 means no show is running, so loading ends at once.
    script = {ShowLook{ShowLook::Status::Answered, 0, 0, {}}};
    w.Form_Load();
    EXPECT_EQ(ends, 1);

    ends = 0;
    zazude.state().ZazudeOrigin = QStringLiteral("test");
    auto &t = add(FormTChartDisplay::kNormal);
    // The single look has to last until the tick below. A load started for a test must therefore
    // not use it up, as an empty script would report a running show and the watch would not end.
    script = {ShowLook{ShowLook::Status::Answered, 0, 0, {}}};
    t.Form_Load();
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(t.tmr_Check4SlideShow()->isActive());
    // The watch has no such exception.
    t.tmr_Check4SlideShow_Timer();
    EXPECT_EQ(ends, 1);
}

// One row of the legend table. On one chart, item is an index into the group filters and
// groupFilterType picks the joining word, 0 for "and" and 1 for "or". Otherwise item 0 is the live
// votes and item n is historic source n - 1.
struct LegendCase
{
    const char *name;
    bool oneChart;
    int groupFilterType;
    int item;
    const char *expected;  // nullptr: the proposed text stays
};

class DisplayLegendTest
    : public DisplayWindowFixture
    , public ::testing::WithParamInterface<LegendCase>
{
};

TEST_P(DisplayLegendTest, LegendTextNamesTheSeries)
{
    const LegendCase &c = GetParam();
    auto &st = zazude.state();
    st.ShowOnOneChart = c.oneChart;
    st.GroupFilterType = c.groupFilterType;
    // Three filters: two groups, the bare separator, and an empty string. The last two both read
    // as "All", and item 3 is past the list.
    st.ZazudeGroupFilters = {QStringLiteral(":Men.grp:Over50.grp:"), QStringLiteral(":"), QString()};
    formats::ZazudeVoteEntry entry;
    entry.HistoricSources = {formats::HistoricSource{{}, {}, {}, {}, QStringLiteral("March meeting"), -1},
        formats::HistoricSource{{}, {}, {}, {}, QStringLiteral("May meeting"), -1}};
    st.ZazudeVoteEntries = {entry};
    auto &w = add(FormTChartDisplay::kNormal);
    QString text = QStringLiteral("proposed");
    // The text goes in as a proposal and is overwritten only when the item has a name.
    w.TChart_GetLegendText(0, 1, c.item, &text);
    EXPECT_EQ(text, c.expected ? QString::fromUtf8(c.expected) : QStringLiteral("proposed"));
}

// ":Men.grp:Over50.grp:" is split at the colons and loses its endings, giving "Men and Over50" or
// "Men or Over50". An item past its list keeps the proposed text instead of failing.
const LegendCase kLegendCases[] = {
    {"OneChartAnd", true, 0, 0, "Men and Over50"},
    {"OneChartOr", true, 1, 0, "Men or Over50"},
    {"OneChartNoGroups", true, 0, 1, "All"},
    {"OneChartEmptyFilter", true, 0, 2, "All"},
    {"OneChartBeyondTheVotes", true, 0, 3, nullptr},
    {"LiveVotes", false, 0, 0, "Live Votes"},
    {"FirstSource", false, 0, 1, "March meeting"},
    {"SecondSource", false, 0, 2, "May meeting"},
    {"BeyondTheSources", false, 0, 3, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Legend, DisplayLegendTest, ::testing::ValuesIn(kLegendCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DisplayWindowFixture, LegendOfAVoteWithoutHistoricSourcesIsHidden)
{
    // An entry with no sources, so item 1 has no name to give.
    zazude.state().ZazudeVoteEntries = {formats::ZazudeVoteEntry{}};
    auto &w = add(FormTChartDisplay::kNormal);
    w.TChart(0).Legend().setVisible(true);
    QString text = QStringLiteral("proposed");
    w.TChart_GetLegendText(0, 1, 1, &text);
    EXPECT_EQ(text, QStringLiteral("proposed"));
    // The legend is checked only after pending events have run, so a hide posted from the text
    // callback counts too.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.TChart(0).Legend().Visible());
}

// ---- the slide picture behind a window -------------------------------------------------------

using tallix::testing::codedAt;
using tallix::testing::codedPicture;

TEST(DisplayBackground, CutsKeepToThePictureAtItsEdges)
{
    const QRect show(0, 0, 1024, 768);
    charts::ChartWindow w;
    w.setBackgroundClip(charts::ChartWindow::BackgroundClip::FromEdge);
    // Each pixel of the coded picture holds its own position, so codedAt() tells which point of
    // the slide a cut was taken from.
    w.setSlideShowPicture(codedPicture(1024, 768), show);

    // Past the right and bottom edges: the chart's cut is shortened, the window's moves left.
    w.setGeometry(1000, 700, 100, 100);
    w.TChart(0).setGeometry(0, 0, 100, 100);
    w.RefreshChartBackground(false, false, 0, false);
    const QImage chartCut = w.TChart(0).Panel().backImage();
    ASSERT_FALSE(chartCut.isNull());
    // 1024 - 1000 leaves 24 columns and 768 - 700 leaves 68 rows.
    EXPECT_EQ(chartCut.size(), QSize(24, 68));
    EXPECT_EQ(codedAt(chartCut, 0, 0), QPoint(1000, 700));
    // The window keeps its full width of 100 by starting at 1024 - 100 = 924, while its height is
    // cut to the 68 rows left.
    EXPECT_EQ(w.formPicture().size(), QSize(100, 68));
    EXPECT_EQ(codedAt(w.formPicture(), 0, 0), QPoint(924, 700));

    // Above and left of the show: the cuts start at the picture's edge.
    w.setGeometry(-50, -30, 200, 100);
    w.TChart(0).setGeometry(0, 0, 200, 100);
    w.RefreshChartBackground(false, false, 0, false);
    EXPECT_EQ(codedAt(w.TChart(0).Panel().backImage(), 0, 0), QPoint(0, 0));
    EXPECT_EQ(codedAt(w.formPicture(), 0, 0), QPoint(0, 0));

    // A chart above the window's top takes the window's top edge.
    w.setGeometry(100, 100, 200, 200);
    // The chart's left edge is at 100 + 20 = 120. Its top would be at 100 - 40 = 60, above the
    // window, so the cut starts at the window's own 100.
    w.loadChart(1).setGeometry(20, -40, 50, 50);
    w.RefreshChartBackground(false, true, 1, false);
    EXPECT_EQ(codedAt(w.TChart(1).Panel().backImage(), 0, 0), QPoint(120, 100));

    // Window only: no chart changes.
    const QImage before = w.TChart(1).Panel().backImage();
    w.setGeometry(300, 300, 200, 200);
    w.RefreshChartBackground(false, false, 0, true);
    // The window has moved, so a chart refreshed by mistake would hold another part of the slide
    // and differ.
    EXPECT_EQ(w.TChart(1).Panel().backImage(), before);
    EXPECT_EQ(codedAt(w.formPicture(), 0, 0), QPoint(300, 300));

    // Wholly off the picture: no cut.
    w.setGeometry(2000, 100, 100, 100);
    // Chart 0 still has a cut from the earlier refreshes, so the null image below shows that the
    // old one was dropped and not left standing.
    w.TChart(0).setGeometry(0, 0, 100, 100);
    w.RefreshChartBackground(false, true, 0, false);
    EXPECT_TRUE(w.TChart(0).Panel().backImage().isNull());
}

TEST_F(DisplayWindowFixture, KeysDeliveredAsEventsEndTheReshow)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Q, Qt::Key_Space}) {
        ends = 0;
        // A new window for each key, since one that has ended takes no further keys. The earlier
        // windows stay in ChartWindows, and the count of 1 shows that they do not end again.
        auto &w = add(FormTChartDisplay::kNormal);
        w.show();
        w.TChart(0).setFocus();
        // Sent to the focused chart as a real key event, so the way from the chart to the window's
        // key handling is tested too, not just the handler.
        QTest::keyClick(&w.TChart(0), key);
        QCoreApplication::processEvents();
        EXPECT_EQ(ends, 1) << key;
    }
}

}  // namespace
}  // namespace tallix::zazude
