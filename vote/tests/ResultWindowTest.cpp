/*
 * Checks the vote runner's result windows in process: the chart window with its keys, clicks,
 * hover, legend and earlier runs, the series menu, the key help and the warning box. The fixtures
 * fill a definition and a run state, and hand the window hooks that append a word to one shared
 * list, so a test drives an event handler and then compares that list. Window and fixture share
 * the definition and run state: tests change them before the chart is built and read back what the
 * window wrote. Many keys are carried out by a timer, so those tests wait for the list to grow
 * before comparing it, while a click or a view change is checked at once.
 */
#include "charts/HistoricSeries.h"
#include "charts/PresentationColours.h"
#include "charts/RankChart.h"
#include "charts/VoteChartBuilder.h"
#include "common/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/DeskWindow.h"
#include "vote/VoteRunState.h"
#include "vote/forms/FrmTChart.h"
#include "vote/forms/ResultChart.h"
#include "vote/forms/chainpollPopup.h"
#include "vote/forms/formHelp.h"
#include "vote/forms/frm_Warning.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tallix::vote {
namespace {

// Parameterised cases name themselves by their `name`.
struct CaseName
{
    // A template because each parameterised suite passes its own info type. GoogleTest accepts
    // only letters, digits and underscores here, and no name twice within a suite, so the `name`
    // texts of the case tables have to keep to that.
    template<class Info> std::string operator()(const Info &info) const { return info.param.name; }
};

// Virtual-key codes and shift states of the chart events.
constexpr int kAlt = 2;
// The states are bits of one mask. Shift itself is 1 and stands as a bare number in the ShiftP
// case below.
constexpr int kCtrl = 4;

// A result chart window whose hooks record what the window asked for.
class ResultWindowTest : public ::testing::Test
{
protected:
    // A four-answer vote in which seven keypads answered, giving 1, 2, 1 and 3 votes for answers 1
    // to 4. Tests change single fields of it before they call load() or loadWithChart().
    ResultWindowTest()
    {
        def.AnswerCount = 4;
        def.VoteType = 3;
        def.StartFrom = 1;
        def.GraphFontName = QStringLiteral("Arial");
        def.GraphFontSize = 16;
        def.GraphFontColour = 0;
        def.ChartColours = formats::DefaultPalette();
        def.ChartLeft = 0.2f;
        def.ChartTop = 0.1f;
        def.ChartWidth = 0.6f;
        def.ChartHeight = 0.5f;
        run.Responses = {1, 2, 2, 3, 4, 4, 4};
        run.LastKeypad = 7;
        // The hooks capture the fixture and write to `calls` when they run, so the list shows the
        // order in which the window asked, not just what it asked for.
        hooks.endVoting = [this] {
            calls << QStringLiteral("end");
        };
        hooks.restartVote = [this] {
            calls << QStringLiteral("restart");
        };
        hooks.unloadOtherWindows = [this] {
            calls << QStringLiteral("unload");
        };
        hooks.handOver = [this](const QString &macro) {
            calls << QStringLiteral("handOver ") + macro;
        };
        hooks.closeVoting = [this] {
            calls << QStringLiteral("closeVoting");
        };
        // Read at the moment of asking, so a test can set the flag after the fixture was built.
        hooks.votesCastLoaded = [this] {
            return votesCastLoaded;
        };
        hooks.writeStatus = [this](const QString &word) {
            calls << QStringLiteral("word ") + word;
        };
        hooks.closeEverything = [this] {
            calls << QStringLiteral("closeEverything");
        };
        hooks.showSeriesMenu = [this] {
            calls << QStringLiteral("seriesMenu");
        };
        // Turns fractions of the show into pixels without clipping. The order is top before left
        // and height before width; all four are floats, so a mix-up would still compile.
        hooks.placeWindow = [this](QWidget *w, float top, float left, float height, float width) {
            w->setGeometry(qRound(show.left() + show.width() * left),
                qRound(show.top() + show.height() * top),
                qRound(show.width() * width),
                qRound(show.height() * height));
        };
    }

    // Replaces an earlier window, so a test may change the definition and load again. The
    // animation interval is set to 0 before Form_Load so that the load already runs with it.
    FrmTChart &load()
    {
        form = std::make_unique<FrmTChart>(def, run, hooks);
        form->setAnimationInterval(0);
        form->Form_Load(show, QImage());
        return *form;
    }
    // The chart is built from the definition and run as they stand at this call. Settings that
    // decide what is drawn have to be made before it.
    FrmTChart &loadWithChart()
    {
        load();
        charts::BuildVoteChart(charts::ChartData{def, run}, *form, {});
        return *form;
    }
    // The key is carried out by a timer after the event: wait until something was asked.
    bool key(int code, int shift = 0, int chart = 0)
    {
        // Only growth past this count ends the wait, so entries left by an earlier key do not
        // satisfy it. The wait stops at the first new entry; a test that then compares the whole
        // list relies on the key's other entries coming in the same pass. When nothing is asked
        // within three seconds the result is false.
        const qsizetype before = calls.size();
        form->TChart_KeyDown(chart, code, shift);
        return waitUntil([&] { return calls.size() > before; }, 3000, 5);
    }

    formats::VoteDefinition def;
    charts::ChartRunState run;
    ResultChartHooks hooks;
    QStringList calls;
    bool votesCastLoaded = false;
    QRect show{0, 0, 1024, 768};
    // Declared last and so destroyed first, while the definition, the run state and the list its
    // hooks write to still exist.
    std::unique_ptr<FrmTChart> form;
};

TEST_F(ResultWindowTest, IsPlacedOverTheShowAFewPixelsInAndClipped)
{
    load();
    // The bare fractions would give 0.2 * 1024 = 205 and 0.1 * 768 = 77. The window is expected 4
    // pixels further right and 22 further down, with the size unchanged at 614 by 384.
    EXPECT_EQ(form->geometry(), QRect(209, 99, 614, 384));
    EXPECT_EQ(form->TChart(0).geometry(), QRect(0, 0, 614, 384));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Voting..."));

    // Half the show plus eight tenths of it reaches 1.3 times its width and height. The hook does
    // not clip, so the window has to cut itself off at the show's right and bottom edges.
    def.ChartLeft = 0.5f;
    def.ChartTop = 0.5f;
    def.ChartWidth = 0.8f;
    def.ChartHeight = 0.8f;
    load();
    EXPECT_EQ(form->geometry().right(), show.right());
    EXPECT_EQ(form->geometry().bottom(), show.bottom());
}

// The slide show's picture behind the chart is taken while the vote collects: the chart uses it
// while the show stands on the same slide, and takes the show again once the slide has changed.
struct BackgroundCase
{
    const char *name;
    // The slide the show reports when the chart asks for its picture: 3 means unchanged, anything
    // else means the presenter moved on.
    int slideAtChart;  // the collecting vote saw slide 3
    bool earlierPictureShown;
};

class ChartBackground
    : public ResultWindowTest
    , public ::testing::WithParamInterface<BackgroundCase>
{
};

// The show window is red while the picture is fetched ahead and blue afterwards, so the colour in
// the chart's background tells which of the two grabs was used.
TEST_P(ChartBackground, TakenWhileCollectingAndTakenAgainOnAnotherSlide)
{
    const BackgroundCase &c = GetParam();
    ASSERT_TRUE(desk::join());
    auto showWindow = tallix::testing::openDeskWindow(
        QStringLiteral("PowerPoint Slide Show - [talk.ppt]"), QRect(0, 0, 400, 300));
    const auto paint = [&](const QColor &colour) {
        QPalette pal = showWindow->palette();
        pal.setColor(QPalette::Window, colour);
        showWindow->setPalette(pal);
        showWindow->setAutoFillBackground(true);
    };
    paint(Qt::red);
    int slide = 3;
    VoteRunState state;
    ResultChart result(def, state, hooks);
    // Captures the variable, not its value: changing `slide` below is how the show moves on
    // without a real presentation.
    result.showSlide = [&slide] { return std::optional<int>(slide); };
    // Has to run before the window is painted blue, or both grabs would show the same colour and
    // the test could tell nothing.
    result.prefetchSlidePicture();

    paint(Qt::blue);
    slide = c.slideAtChart;
    const QImage picture = result.form().Picture1();
    ASSERT_FALSE(picture.isNull());
    // With slide 3 at both times the earlier red picture is kept; with slide 4 a new grab is taken
    // and shows blue.
    EXPECT_EQ(picture.pixelColor(picture.rect().center()), c.earlierPictureShown ? QColor(Qt::red) : QColor(Qt::blue));
}

INSTANTIATE_TEST_SUITE_P(Slides, ChartBackground,
    ::testing::Values(BackgroundCase{"SameSlide", 3, true}, BackgroundCase{"SlideChanged", 4, false}), CaseName());

// Both keys ask for the same two things, so the call list cannot tell them apart. The difference
// is in the definition: Q sets OnFinish to 0, while Page Down leaves it at 1.
TEST_F(ResultWindowTest, QuitKeepsTheSlideAndOnwardsMovesOn)
{
    def.OnFinish = 1;
    loadWithChart();
    ASSERT_TRUE(key('Q'));
    EXPECT_EQ(calls, (QStringList{"word Vote finished", "end"}));
    EXPECT_EQ(def.OnFinish, 0);

    calls.clear();
    // Set again because Q has just cleared it in the definition the window shares.
    def.OnFinish = 1;
    ASSERT_TRUE(key(34));  // Page Down
    EXPECT_EQ(calls, (QStringList{"word Vote finished", "end"}));
    EXPECT_EQ(def.OnFinish, 1);
}

// In a series run Escape (27) asks for the menu alone: no status word is written and the vote is
// not ended, since the choice in the menu decides that.
TEST_F(ResultWindowTest, QuitInASeriesRunOpensTheSeriesMenu)
{
    loadWithChart();
    form->startMode = QStringLiteral("Series vote");
    ASSERT_TRUE(key(27));
    EXPECT_EQ(calls, QStringList{"seriesMenu"});
}

struct RestartKey
{
    const char *name;
    int code;
    int shift;
};
// Lets GoogleTest print a case by its name in messages instead of dumping the bytes of the struct.
void PrintTo(const RestartKey &c, std::ostream *os)
{
    *os << c.name;
}

class RestartKeys
    : public ResultWindowTest
    , public ::testing::WithParamInterface<RestartKey>
{
};

TEST_P(RestartKeys, RestartTheVoteAfterTheOtherWindowsWent)
{
    loadWithChart();
    form->TChart_KeyDown(0, GetParam().code, GetParam().shift);
    // Waits for the restart itself rather than using key(), which would return as soon as the
    // unloading was recorded.
    ASSERT_TRUE(waitUntil([&] { return calls.contains(QStringLiteral("restart")); }, 3000, 5));
    EXPECT_EQ(calls, (QStringList{"unload", "restart"}));
}

// Letters are given by their character, which equals the virtual-key code; 8, 33, 37 and 38 are
// Backspace, Page Up, Left and Up. P is listed with Shift and Left with Ctrl, and the table says
// nothing about those two keys on their own.
INSTANTIATE_TEST_SUITE_P(Keys, RestartKeys,
    ::testing::Values(RestartKey{"R", 'R', 0}, RestartKey{"ShiftP", 'P', 1}, RestartKey{"Backspace", 8, 0},
        RestartKey{"PageUp", 33, 0}, RestartKey{"CtrlLeft", 37, kCtrl}, RestartKey{"Up", 38, 0}),
    CaseName());

TEST_F(ResultWindowTest, ExternalRestartComesHalfASecondLater)
{
    loadWithChart();
    form->ExternalRestart();
    // Nothing may be asked inside the call itself. The length of the delay is not measured, only
    // that the restart comes later and within three seconds.
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return calls.contains(QStringLiteral("restart")); }, 3000, 5));
}

TEST_F(ResultWindowTest, AltKeysHandOverToTheAddIn)
{
    loadWithChart();
    ASSERT_TRUE(key('G', kAlt));
    // With Alt held, Q is a hand-over and not the quit of the plain key: neither the status word
    // nor the end may appear in the list.
    ASSERT_TRUE(key('Q', kAlt));
    EXPECT_EQ(calls, (QStringList{"handOver peekChart", "handOver Flashpoll"}));
}

// With answers still to be marked, the first N is used up by marking them and only the second ends
// the vote.
TEST_F(ResultWindowTest, CorrectAnswersOnClickComeBeforeTheEnd)
{
    def.TickDisplay = 1;
    def.CorrectAnswers = QStringLiteral("2");
    loadWithChart();
    const int tools = form->TChart(0).Tools().Count();
    form->TChart_KeyDown(0, 'N', 0);
    // The first N asks nothing of the hooks, so key() would wait in vain; the flag in the shared
    // run state shows that the timer has done its work. The marks show up as additional chart
    // tools, hence the count taken beforehand.
    ASSERT_TRUE(waitUntil([&] { return run.CorrectAnswersShown; }, 3000, 5));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_GT(form->TChart(0).Tools().Count(), tools);
    ASSERT_TRUE(key('N'));
    EXPECT_EQ(calls, (QStringList{"word Vote finished", "end"}));
}

TEST_F(ResultWindowTest, LeftClickEndsThroughTheLinkFormsTimer)
{
    loadWithChart();
    form->TChart_MouseDown(0, 1, 0, 10, 10);
    // Compared without waiting, so both entries have to be made within the mouse event. Unlike the
    // N key, the click asks for closeEverything instead of end.
    EXPECT_EQ(calls, (QStringList{"word Vote finished", "closeEverything"}));
}

TEST_F(ResultWindowTest, DynamicVoteEndsVotingWhileTheVotesCastWindowIsUp)
{
    def.VoteKind = 4;
    votesCastLoaded = true;
    loadWithChart();
    // While the votes cast window is up, the key that would otherwise finish the vote asks only
    // for closeVoting, and no status word is written.
    ASSERT_TRUE(key(' '));
    EXPECT_EQ(calls, QStringList{"closeVoting"});
}

// One step of the cycle changes which charts are visible: chart 0, then chart 1, then charts 2 and
// 3 together, then chart 0 again. The change happens within the event, so there is nothing to wait
// for, and no hook may be called.
TEST_F(ResultWindowTest, SKeyCyclesTheViewsOfASequenceVote)
{
    def.VoteKind = 2;
    def.SequenceIterations = 2;
    def.SequenceDisplay = 1;
    run.IterationResponses = {{1, 2, 3}, {2, 2, 4}};
    // Only load() here: the multi-series builder below makes the charts, with no ordinary vote
    // chart drawn first.
    load();
    charts::BuildMultiSeriesChart(charts::ChartData{def, run}, *form, 0, 2, false, false, false);
    auto shown = [&] {
        QList<int> v;
        for (int k = 0; k < form->chartCount(); ++k)
            if (form->TChart(k).Visible())
                v << k;
        return v;
    };
    ASSERT_EQ(shown(), QList<int>{0});
    form->TChart_KeyDown(0, 'S', 0);
    EXPECT_EQ(shown(), QList<int>{1});
    form->TChart_KeyDown(1, 'S', 0);
    EXPECT_EQ(shown(), (QList<int>{2, 3}));
    form->TChart_MouseDown(2, 2, 0, 5, 5);  // the right button does the same
    EXPECT_EQ(shown(), QList<int>{0});
    EXPECT_TRUE(calls.isEmpty());
}

// A rating vote of three items. Chart 1, 2 or 3 belongs to the item of that number, while chart 0
// holds the distributions, one series per item counted from 0, so item 3 is series 2.
class RankWindowTest : public ResultWindowTest
{
protected:
    RankWindowTest()
    {
        def.VoteType = 7;
        def.AnswerCount = 5;
        def.RateItemCount = 3;
        def.RateBarColour = 0x00AA5500;
        def.Options.OutlineOn = true;
        def.Options.OutlineColour = 0;
        run.Responses = {1, 2, 3, 4, 5};
        run.LastKeypad = 5;
        load();
        charts::RankChartFlags flags;
        flags.show = true;
        for (int item = 1; item <= 3; ++item)
            charts::BuildRankChart(charts::ChartData{def, run}, *form, item, flags);
        // Starts from the state in which the item charts are in view and the distribution is not.
        form->TChart(0).hide();
    }
};

TEST_F(RankWindowTest, CtrlLetterShowsAnItemAndTheNextKeysStepBack)
{
    // C is the third letter and so picks item 3, whatever chart had the focus; here the key comes
    // from chart 1.
    form->TChart_KeyDown(1, 'C', kCtrl);
    EXPECT_TRUE(form->TChart(0).Visible());
    EXPECT_TRUE(form->TChart(0).Series(2).Active());
    EXPECT_FALSE(form->TChart(1).Visible());

    // N on the distribution brings the item charts back; the next N only clears that.
    form->TChart_KeyDown(0, 'N', 0);
    EXPECT_FALSE(form->TChart(0).Visible());
    EXPECT_TRUE(form->TChart(3).Visible());
    form->TChart_KeyDown(1, 'N', 0);
    // An empty list directly after the key would prove nothing, as the timer might still be about
    // to end the vote. Once the timer has stopped, the list shows that this N was swallowed.
    ASSERT_TRUE(waitUntil([&] { return !form->tmr_CloseEverythingHaHaHa()->isActive(); }, 3000, 5));
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_TRUE(key('N', 0, 1));
    EXPECT_EQ(calls, (QStringList{"word Vote finished", "end"}));
}

TEST_F(RankWindowTest, RightClickOnAnItemShowsItsDistribution)
{
    // Item 2 is series 1 of the distribution. The same button on the distribution closes it again,
    // so the right button works as a toggle.
    form->TChart_MouseDown(2, 2, 0, 3, 3);
    EXPECT_TRUE(form->TChart(0).Visible());
    EXPECT_TRUE(form->TChart(0).Series(1).Active());
    form->TChart_MouseDown(0, 2, 0, 3, 3);
    EXPECT_FALSE(form->TChart(0).Visible());
}

TEST_F(RankWindowTest, HoverOutlinesTheItemInWhite)
{
    auto pen = [&](int k) -> chart::ChartPen & {
        return form->TChart(k).Series(0).asHorizBar().BarPen();
    };
    // The first move does not outline anything either, as the check after the second one shows.
    // The pointer has to travel further than the 10 pixels of the second move; the jump to 150 is
    // enough.
    form->TChart_MouseMove(2, 0, 100, 100);
    form->TChart_MouseMove(2, 0, 110, 110);  // under the threshold: nothing
    EXPECT_EQ(pen(2).Color(), 0);
    form->TChart_MouseMove(2, 0, 150, 150);
    EXPECT_TRUE(pen(2).Visible());
    EXPECT_EQ(pen(2).Color(), 0x00FFFFFF);
    // Only the item under the pointer turns white; its neighbour keeps the visible outline in the
    // definition's colour, 0.
    EXPECT_EQ(pen(1).Color(), 0);
    EXPECT_TRUE(pen(1).Visible());
    // A move over the form outside the charts ends the hover and puts the definition's outline
    // colour back.
    form->Form_MouseMove(10, 10);
    EXPECT_EQ(pen(2).Color(), 0);
}

// Series 0 is the live vote and series k takes the label of source k - 1, so series 2 reads
// Autumn.
TEST_F(ResultWindowTest, LegendNamesLiveVotesAndTheEarlierMeetings)
{
    formats::HistoricSource a;
    a.Label = QStringLiteral("Spring");
    formats::HistoricSource b;
    b.Label = QStringLiteral("Autumn");
    def.Historic.Sources = {a, b};
    loadWithChart();
    auto &c = form->TChart(0);
    c.AddSeries(1);
    c.AddSeries(1);
    QString text = QStringLiteral("x");
    form->TChart_GetLegendText(0, 0, 0, &text);
    EXPECT_EQ(text, QStringLiteral("Live Votes"));
    form->TChart_GetLegendText(0, 0, 1, &text);
    EXPECT_EQ(text, QStringLiteral("Spring"));
    form->TChart_GetLegendText(0, 0, 2, &text);
    EXPECT_EQ(text, QStringLiteral("Autumn"));
    // A series index beyond the sources must leave the caller's text alone, so the chart's own
    // wording stays.
    text = QStringLiteral("kept");
    form->TChart_GetLegendText(0, 0, 5, &text);
    EXPECT_EQ(text, QStringLiteral("kept"));
}

// The result of a vote with earlier runs of the same question, drawn through the vote
// runner's result chart from the presentation's votes.rec.
class HistoricResultTest : public ResultWindowTest
{
protected:
    // Seven live keypads with the same answers as the base fixture, and three earlier meetings of
    // which one has no vote name.
    HistoricResultTest()
    {
        def.VoteType = 2;
        def.GraphPlotting = 0;
        state.keypadsLo = 1;
        state.keypadsHi = 7;
        state.keypadValues = {1, 2, 2, 3, 4, 4, 4};
        state.presentationFolder = dir.path() + QLatin1Char('/');
        // Each line holds the vote file, the number of answers, the number of keypads, their
        // answers, the time and the date. Two lines belong to q1.tlx though their folders differ,
        // and the middle one belongs to another vote, so a lookup that ignored the name would draw
        // the wrong run.
        EXPECT_TRUE(tallix::writeWholeFile(dir.filePath(QStringLiteral("votes.rec")),
            QStringLiteral(
                "\"C:\\old\\q1.tlx\",4,4,\"1;1;1;2;\",\"09:00:00\",\"01/03/2026\"\r\n"
                "\"/talk/q2.tlx\",4,2,\"4;4;\",\"09:01:00\",\"01/03/2026\"\r\n"
                "\"/talk/q1.tlx\",4,10,\"3;3;3;3;3;3;3;3;3;3;\",\"10:00:00\",\"08/03/2026\"\r\n")));
        auto &entry = def.Historic;
        entry.LiveVotesColour = kLive;
        // Counts the entry without a name as well; it is left out only when the chart is drawn.
        def.HistoricCount = 3;
        // Spring names no results file, so it is looked up in the presentation folder's votes.rec,
        // where its date and time pick the first line. Its colour of -1 asks for nothing and
        // leaves the choice to the palette.
        entry.Sources = {source(QStringLiteral("q1"),
                             QString(),
                             QStringLiteral("01/03/2026"),
                             QStringLiteral("09:00:00"),
                             -1,
                             QStringLiteral("Spring")),
            source(QString(), QString(), QString(), QString(), -1, QStringLiteral("Passed over")),
            // Another date: the vote's last line. Asked for the live colour, it gets another.
            source(QStringLiteral("Q1.TLX"),
                dir.filePath(QStringLiteral("votes.rec")),
                QStringLiteral("x"),
                QStringLiteral("y"),
                kLive,
                QStringLiteral("Autumn"))};
    }
    // Six of the arguments would accept each other's place or nearly so; the order is vote file,
    // results file, date, time, colour, meeting.
    static formats::HistoricSource source(const QString &voteFile, const QString &resultsFile,
        const QString &date, const QString &time, qint32 colour, const QString &meeting)
    {
        formats::HistoricSource s;
        s.VoteName = voteFile;
        s.SourceFile = resultsFile;
        s.Date = date;
        s.Time = time;
        s.Colour = colour;
        s.Label = meeting;
        return s;
    }
    QStringList legendTexts(chart::TChart &c)
    {
        QStringList texts;
        for (const auto &item : c.legendItems())
            texts << item.text;
        return texts;
    }

    static constexpr qint32 kLive = 0x00AA00;
    QTemporaryDir dir;
    VoteRunState state;
};

// Draws two earlier runs over the live one. Drawing borrows the definition's colours and the run's
// answers for each series in turn, which is why the test ends by checking that both are restored.
TEST_F(HistoricResultTest, EarlierRunsStandOnTheLiveVotesEachInItsOwnColour)
{
    def.Historic.StackingOption = 1;
    // A copy, not a reference, as it is compared with the definition after the drawing.
    const auto answerColours = def.ChartColours;
    ResultChart result(def, state, hooks);
    ASSERT_TRUE(result.drawResult());
    auto &c = result.form().TChart(0);
    ASSERT_EQ(c.SeriesCount(), 3);
    // Live: 1, 2, 1, 3. Spring: keypads 1 to 4. Autumn: only the seven keypads the live vote counts.
    EXPECT_EQ(c.Series(0).PointValue(3), 3);
    // Spring's keypads answered 1, 1, 1 and 2, which gives three votes for answer 1 and one for
    // answer 2. Autumn has ten keypads on record, all answering 3, but only seven are counted.
    EXPECT_EQ(c.Series(1).PointValue(0), 3);
    EXPECT_EQ(c.Series(1).PointValue(1), 1);
    EXPECT_EQ(c.Series(2).PointValue(2), 7);
    EXPECT_EQ(c.Series(0).PointColor(0), kLive);
    EXPECT_EQ(c.Series(1).PointColor(0), formats::DefaultPalette()[1]);
    const auto autumn = c.Series(2).PointColor(0);
    // Autumn asked for the live colour, which is taken, and the palette entry Spring received is
    // taken too, so it has to get a third one.
    EXPECT_NE(autumn, kLive);
    EXPECT_NE(autumn, formats::DefaultPalette()[1]);
    EXPECT_EQ(c.Series(2).Color(), autumn);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(c.Series(s).asBar().MultiBar(), int(chart::MultiBar::Stacked)) << s;
    // The legend names the series, the meeting passed over aside.
    EXPECT_TRUE(c.Legend().Visible());
    EXPECT_EQ(legendTexts(c),
        (QStringList{QStringLiteral("Live Votes"), QStringLiteral("Spring"), QStringLiteral("Autumn")}));
    // The vote's own answers and colours are back for whatever the window does next.
    EXPECT_EQ(def.ChartColours, answerColours);
    EXPECT_EQ(result.run().Responses, state.keypadValues);
}

TEST_F(HistoricResultTest, ARunNotFoundHidesTheLegendAndAddsNothing)
{
    auto &sources = def.Historic.Sources;
    // Cut down to one source, with the count below brought in line. No line of votes.rec names q9,
    // so the lookup fails and the chart must look like one without history: one series, no legend,
    // bars side by side.
    sources = {sources[0]};
    sources[0].VoteName = QStringLiteral("q9");
    def.HistoricCount = 1;
    ResultChart result(def, state, hooks);
    ASSERT_TRUE(result.drawResult());
    auto &c = result.form().TChart(0);
    EXPECT_EQ(c.SeriesCount(), 1);
    EXPECT_FALSE(c.Legend().Visible());
    EXPECT_EQ(c.Series(0).asBar().MultiBar(), int(chart::MultiBar::Side));
}

TEST(SeriesColours, OneColourPerSeriesNeverShared)
{
    const auto palette = formats::DefaultPalette();
    formats::VoteDefinition def;
    charts::ChartRunState run;
    // The fallback for a colour of -1; without it there would be no palette entry 3 to return.
    run.DefaultPalette = palette;
    EXPECT_EQ(charts::SetSeriesColours(charts::ChartData{def, run}, 3, -1), palette[3]);
    // The colour is written over the whole list of answer colours, so every bar of a series looks
    // the same. A colour that was asked for, such as 255, replaces the palette entry in the same
    // way.
    EXPECT_TRUE(std::all_of(
        def.ChartColours.begin(), def.ChartColours.end(), [&](qint32 c) { return c == palette[3]; }));
    EXPECT_EQ(charts::SetSeriesColours(charts::ChartData{def, run}, 3, 255), 255);
    EXPECT_EQ(def.ChartColours[10], 255);

    // The arguments are the colours in use, the series number, the colour asked for and the
    // palette. A wanted colour is kept while it is free; otherwise the search goes through the
    // palette from the series' own entry, so series 2 moves on to entry 3 when entry 2 is taken.
    EXPECT_EQ(charts::distinctSeriesColour({palette[0]}, 1, -1, palette), palette[1]);
    EXPECT_EQ(charts::distinctSeriesColour({255}, 1, 255, palette), palette[1]);
    EXPECT_EQ(charts::distinctSeriesColour({255, palette[2]}, 2, 255, palette), palette[3]);
    EXPECT_EQ(charts::distinctSeriesColour({255}, 1, 0x123456, palette), 0x123456);
    QList<qint32> all(palette.begin(), palette.end());
    // With the whole palette in use, the result has to be a colour from outside it.
    const qint32 c = charts::distinctSeriesColour(all, 4, palette[4], palette);
    EXPECT_FALSE(all.contains(c));
}

TEST_F(ResultWindowTest, KeepsTheFocusThreeTimesAfterLoad)
{
    loadWithChart();
    form->show();
    // Checks that the timer stops by itself within five seconds; the number of times it took the
    // focus is not counted.
    ASSERT_TRUE(waitUntil([&] { return !form->tmrKeepFocus()->isActive(); }, 5000, 20));
}

// ---- series menu ----------------------------------------------------------------------------

class SeriesMenuTest : public ::testing::Test
{
protected:
    // Prepares the hooks and the series list but not the menu, so each test can choose the folder
    // it reads from. The file is closed, and so written out, when the constructor ends.
    SeriesMenuTest()
    {
        hooks.writeStatus = [this](const QString &w) {
            calls << QStringLiteral("word ") + w;
        };
        hooks.endVoting = [this] {
            calls << QStringLiteral("end");
        };
        hooks.continueVoting = [this] {
            calls << QStringLiteral("continue");
        };
        hooks.restartVote = [this] {
            calls << QStringLiteral("restart");
        };
        QFile f(dir.path() + QStringLiteral("/chainpollList.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\"q1.tlx\"\r\n\"q2.tlx\"\r\n\"q3.tlx\"\r\n");
    }
    // A click and not setChecked(), because the menu's reaction may hang on the clicked signal,
    // which setChecked() does not send.
    void choose(int option) { menu->Option1(option)->click(); }

    QTemporaryDir dir;
    chainpollPopup::Hooks hooks;
    QStringList calls;
    std::unique_ptr<chainpollPopup> menu;
};

struct MenuCase
{
    const char *name;
    int option;
    // The exact list of calls in order; empty means that Ok must do nothing.
    QStringList expected;
};
void PrintTo(const MenuCase &c, std::ostream *os)
{
    *os << c.name;
}

class SeriesMenuWords
    : public SeriesMenuTest
    , public ::testing::WithParamInterface<MenuCase>
{
};

TEST_P(SeriesMenuWords, OkActsOnTheChosenOption)
{
    menu = std::make_unique<chainpollPopup>(dir.path() + u'/', hooks);
    menu->Form_Load();
    choose(GetParam().option);
    menu->Command1()->click();
    EXPECT_EQ(calls, GetParam().expected);
}

// Most options end this vote and tell the caller what comes next by the status word, written
// before the end. Continue and Restart have hooks of their own and write no word, and a jump
// without a chosen line does nothing.
INSTANTIATE_TEST_SUITE_P(Options, SeriesMenuWords,
    ::testing::Values(MenuCase{"QuitThisVote", 0, {"word Vote finished", "end"}},
        MenuCase{"QuitAll", 1, {"word exit", "end"}}, MenuCase{"GoToLast", 2, {"word jump last", "end"}},
        MenuCase{"Continue", 3, {"continue"}}, MenuCase{"Previous", 4, {"word revote", "end"}},
        MenuCase{"Restart", 5, {"restart"}}, MenuCase{"JumpWithoutChoice", 6, {}}),
    CaseName());

TEST_F(SeriesMenuTest, JumpListsTheSeriesAndWritesTheLineNumber)
{
    menu = std::make_unique<chainpollPopup>(dir.path() + u'/', hooks);
    menu->Form_Load();
    // Continue is preselected, so pressing Ok straight away goes on with the series.
    EXPECT_TRUE(menu->Option1(3)->isChecked());
    const int narrow = menu->width();
    EXPECT_GE(narrow, chainpollPopup::kNarrowWidth);
    EXPECT_FALSE(menu->List1()->isVisible());
    choose(6);
    // The list opens at the right, whole inside the wider window.
    EXPECT_GE(menu->width(), chainpollPopup::kWideWidth);
    EXPECT_GT(menu->width(), narrow);
    // Qt reports a child as visible only when its window is shown too, so this also requires that
    // Form_Load has put the menu on screen.
    ASSERT_TRUE(menu->List1()->isVisible());
    // Both positions are mapped to the menu's own coordinates, as the list and the option button
    // may sit in different parents.
    const QRect list(menu->List1()->mapTo(menu.get(), QPoint(0, 0)), menu->List1()->size());
    EXPECT_TRUE(menu->rect().contains(list));
    EXPECT_GE(list.left(), menu->Option1(6)->mapTo(menu.get(), QPoint(menu->Option1(6)->width(), 0)).x());
    ASSERT_EQ(menu->List1()->count(), 3);
    EXPECT_EQ(menu->List1()->item(0)->text(), QStringLiteral("q1.tlx"));
    menu->List1()->setCurrentRow(2);
    // Only the option chosen at Ok counts.
    choose(4);
    EXPECT_EQ(menu->width(), narrow);
    choose(6);
    // The row is chosen again after reopening, so the test does not depend on the selection
    // outliving the switch. Rows count from 0 and the word from 1: row 2 is written as 3.
    menu->List1()->setCurrentRow(2);
    menu->Command1()->click();
    EXPECT_EQ(calls, (QStringList{"word 3", "end"}));
}

TEST_F(SeriesMenuTest, AMissingListGivesNoEntries)
{
    // The folder does not exist, so the list cannot be read. The menu still opens, and Ok on a
    // jump has no line to write.
    menu = std::make_unique<chainpollPopup>(dir.path() + QStringLiteral("/none/"), hooks);
    menu->Form_Load();
    choose(6);
    EXPECT_EQ(menu->List1()->count(), 0);
    menu->Command1()->click();
    EXPECT_TRUE(calls.isEmpty());
}

// ---- help and warning -----------------------------------------------------------------------

TEST(VoteHelpWindow, ListsTheKeys)
{
    formHelp help;
    help.Form_Load();
    const QString text = help.Label1()->text();
    // Only the start and the end of the text are compared; keys described in between can change
    // without touching this test.
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "'r' = restart a vote\r\n'R' = restart the current rating / sequence ONLY\r\n\r\n'space bar'")));
    EXPECT_TRUE(text.endsWith(
        QStringLiteral("'+' = Increases the keypad universe to all selected in Keypad Setup\r\n\r\n")));
    EXPECT_EQ(help.windowTitle(), QStringLiteral("tallix - Press Escape to close"));
    help.show();
    QTest::keyClick(&help, Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
}

struct WarningCase
{
    const char *name;
    // Goes into the box's lbl_from and says which question is being asked; only Winner leads to a
    // restart.
    const char *tag;
    int button;
    bool restarts;
};
void PrintTo(const WarningCase &c, std::ostream *os)
{
    *os << c.name;
}

class WarningButtons : public ::testing::TestWithParam<WarningCase>
{
};

TEST_P(WarningButtons, OnlyTheFirstAnswerToAWinnerQuestionRestarts)
{
    // Created without an owner because the box deletes itself after an answer. The guarded pointer
    // turns null when that happens, which the last check waits for.
    QPointer<frm_Warning> box = new frm_Warning;
    bool restarted = false;
    box->externalRestart = [&] {
        restarted = true;
    };
    box->lbl_from()->setText(QString::fromLatin1(GetParam().tag));
    box->show();
    box->cmd_response(GetParam().button)->click();
    // Checked straight after the click, so the restart has to be called within it and not from a
    // timer.
    EXPECT_EQ(restarted, GetParam().restarts);
    ASSERT_TRUE(waitUntil([&] { return box.isNull(); }, 3000, 5));
}

INSTANTIATE_TEST_SUITE_P(Answers, WarningButtons,
    ::testing::Values(WarningCase{"WinnerYes", "Winner", 0, true},
        WarningCase{"WinnerNo", "Winner", 1, false}, WarningCase{"OtherYes", "Other", 0, false}),
    CaseName());

TEST(VoteWarningWindow, PinsTheCursorForElevenTicks)
{
    frm_Warning box;
    box.show();
    // The handler is called by hand 14 times, three more than the limit, to show that the counter
    // stays at 11.
    for (int i = 0; i < 14; ++i)
        box.tmr_ontop_Timer();
    EXPECT_EQ(box.ticks(), 11);
}

}  // namespace
}  // namespace tallix::vote
