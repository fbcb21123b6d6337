/*
 * Draws the vote editor's sample chart for one vote definition after another and checks what was
 * built: series, point colours, marks, axes and text positions. Most tests set fields of the
 * fixture's def, call refresh() and read chart() back, so a later step in a test starts from the
 * definition and window the earlier one left. Where the editor is loading or a second window is
 * needed, the test fills a PreviewInput itself and calls RefreshPreviewChart. The last two tests
 * do without the fixture: one drives the cache that reads results files, the other checks the
 * preview inside a VoteSetup form.
 */
#include "columns/forms/SetupPreview.h"
#include "charts/ChartTally.h"
#include "columns/ColumnsState.h"
#include "columns/forms/VoteSetup.h"
#include "columns/forms/tests/PreviewFixture.h"
#include "testing/ScopedPrompt.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace tallix::columns::testing {
namespace {

using PreviewChart = PreviewFixture;

// One row of the chart type table. The name becomes the end of the test's name, so it has to be
// unique and alphanumeric.
struct TypeCase
{
    const char *name;
    qint16 voteType;
    int points;  // of series 0, for five answers from 1
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TypeCase. Without it a failure would show the row as raw bytes.
void PrintTo(const TypeCase &c, std::ostream *os)
{
    *os << c.name;
}

class PreviewOfType
    : public PreviewFixture
    , public ::testing::WithParamInterface<TypeCase>
{
};

TEST_P(PreviewOfType, OneSeriesOfTheAnswersInTheirColours)
{
    def.VoteType = GetParam().voteType;
    refresh();
    ASSERT_EQ(chart().SeriesCount(), 1);
    auto &s = chart().Series(0);
    ASSERT_EQ(s.Count(), GetParam().points);
    // The answers take the last points, whatever stands before them. With 6 points and 5 answers
    // first is 1, and colours 0 to 4 are compared with points 1 to 5; with 5 points first is 0.
    const int first = s.Count() - def.AnswerCount;  // a pie from 1 leads with an empty point
    for (int a = 0; a < def.AnswerCount; ++a)
        EXPECT_EQ(s.PointColor(first + a), def.ChartColours[size_t(a)]) << "answer " << a;
    EXPECT_TRUE(chart().isVisibleTo(&window));
    // A smaller page would push the last answers onto a second page, out of the preview.
    EXPECT_EQ(chart().Page().MaxPointsPerPage() >= def.AnswerCount, true);
}

// Types 6 and 7 have tests of their own below: they draw texts and rate bars, which the check of
// one coloured point per answer does not fit.
INSTANTIATE_TEST_SUITE_P(Types, PreviewOfType,
    ::testing::Values(TypeCase{"pie2D", 0, 6}, TypeCase{"pie3D", 1, 6}, TypeCase{"column2D", 2, 5},
        TypeCase{"column3D", 3, 5}, TypeCase{"bar2D", 4, 5}, TypeCase{"bar3D", 5, 5},
        TypeCase{"cylinder", 9, 5}, TypeCase{"barCylinder", 10, 5}, TypeCase{"barPyramid", 11, 5},
        TypeCase{"pyramid", 12, 5}, TypeCase{"donut3D", 14, 6}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PreviewChart, PageSizeIsTheHighestAnswerNumberAlsoWhileTheEditorLoads)
{
    // The highest answer number is StartFrom + AnswerCount - 1. With five answers that is 0 + 5 -
    // 1 = 4 here, and 5 when they start from 1.
    def.StartFrom = 0;
    // The true marks the editor as still loading: the refresh sets the page size and makes no
    // series.
    PreviewInput loading{def, run, &window, true, loader};
    RefreshPreviewChart(window, loading, false, false);
    EXPECT_EQ(chart().Page().MaxPointsPerPage(), 4);
    EXPECT_EQ(chart().SeriesCount(), 0) << "nothing is built while the editor loads";
    // The same input is used again after def has changed and the page size has to follow, so the
    // input must refer to def and not hold a copy.
    def.StartFrom = 1;
    RefreshPreviewChart(window, loading, false, false);
    EXPECT_EQ(chart().Page().MaxPointsPerPage(), 5);
}

TEST_F(PreviewChart, KeepCountsKeepsTheSampleBarsAndANewBuildDrawsNewOnes)
{
    refresh();
    const QList<double> first = values();
    // A new colour on unchanged values shows that the kept counts were painted again, and not that
    // the refresh did nothing.
    def.ChartColours[0] = 0x0000FF;
    refresh(true);
    EXPECT_EQ(values(), first);
    EXPECT_EQ(chart().Series(0).PointColor(0), 0x0000FF);
    refresh(false);
    EXPECT_NE(values(), first);
    // Sample counts run from 1 to 24, so no answer is left without a visible bar.
    for (double v : values()) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 24);
    }
}

TEST_F(PreviewChart, ALargeChartFontIsDrawnAtSixteenAndStaysStored)
{
    // The limit of 16 applies to the drawn marks. Written back to def, it would replace the vote's
    // own 24.
    def.GraphFontSize = 24;
    refresh();
    EXPECT_EQ(def.GraphFontSize, 24);
    EXPECT_EQ(chart().Series(0).Marks().Font().Size(), 16);
}

TEST_F(PreviewChart, PieLabelArrowsFollowTheMarksStyleAndAreHidden)
{
    def.VoteType = 0;
    def.MarksStyle = 1;
    refresh();
    // A flat pie with marks style 1 gets arrow length -30 and right margin 3; the 3D pie with
    // style 0 below gets -60 and 10. Both are drawn in the same chart, so the second refresh has
    // to replace what the first one set.
    EXPECT_EQ(chart().Series(0).Marks().ArrowLength(), -30);
    EXPECT_FALSE(chart().Series(0).Marks().Arrow().Visible());
    EXPECT_EQ(chart().Panel().MarginRight(), 3);
    def.MarksStyle = 0;
    def.VoteType = 1;
    refresh();
    EXPECT_EQ(chart().Series(0).Marks().ArrowLength(), -60);
    EXPECT_EQ(chart().Panel().MarginRight(), 10);
}

TEST_F(PreviewChart, RateVotesShowAtMostElevenBarsInTheBarColour)
{
    def.VoteType = 7;
    def.RateItemCount = 26;
    def.RateBarColour = 0;
    refresh();
    ASSERT_EQ(chart().SeriesCount(), 1);
    EXPECT_EQ(chart().Series(0).Count(), 11);
    // 65535 is 0x00FFFF, which is yellow because these colours keep red in the lowest byte.
    EXPECT_EQ(def.RateBarColour, 65535) << "a black bar colour becomes yellow and stays so";
    // The preview draws 11 bars while AnswerCount stays 5: what is built for a rate vote must not
    // be left behind in the vote's own fields.
    EXPECT_EQ(def.VoteType, 7);
    EXPECT_EQ(def.AnswerCount, 5);
    EXPECT_EQ(def.MarksStyle, 0);
    // Below the limit each item has its bar, so 3 items give 3, and a colour other than black is
    // used as it is.
    def.RateItemCount = 3;
    def.RateBarColour = 0x00FF00;
    refresh();
    auto &s = chart().Series(0);
    ASSERT_EQ(s.Count(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(s.PointColor(p), 0x00FF00);
    EXPECT_FALSE(chart().Axis().Left().Visible());
    EXPECT_FALSE(chart().Axis().Bottom().Visible());
}

TEST_F(PreviewChart, TextVotesShowOneTextPerAnswer)
{
    def.VoteType = 6;
    def.TextSetCount = 1;
    refresh();
    // The texts are chart tools and not series, so the series list stays empty and Tools is
    // counted instead: one set of five answers gives 5.
    EXPECT_EQ(chart().SeriesCount(), 0);
    EXPECT_EQ(chart().Tools().Count(), 5);
}

// The random sample texts of a text vote never cover one another, and when the preview is
// built small (before the editor's layout has sized it) they spread with it as it grows.
TEST_F(PreviewChart, TextSamplesStayApartAndGrowWithThePreview)
{
    def.VoteType = 6;
    def.TextSetCount = 1;
    def.AnswerCount = 8;
    def.GraphFontSize = 16;
    // Rebuilds each text's box from the annotation's top left corner and the text measured in the
    // annotation's own font. Each tool has to be an annotation for this to work.
    const auto rects = [this] {
        std::vector<QRect> out;
        for (int k = 0; k < chart().Tools().Count(); ++k) {
            auto &a = chart().Tools().Items(k).asAnnotation();
            const QFontMetrics m(a.Shape().Font().qfont());
            out.push_back(QRect(QPoint(a.Shape().Left(), a.Shape().Top()), m.size(Qt::TextSingleLine, a.TEXT())));
        }
        return out;
    };
    // Qt holds back the resize event of a hidden widget until it is shown, so without this the
    // sizes set below would not reach the preview in time.
    window.show();
    // The places are random and a single build could pass by luck; twenty make an overlap more
    // likely to show.
    for (int build = 0; build < 20; ++build) {
        window.resize(320, 240);
        refresh();
        const std::vector<QRect> placed = rects();
        ASSERT_EQ(placed.size(), 8u);
        // Starting b at a + 1 takes each pair once, which makes 28 pairs for eight texts.
        for (size_t a = 0; a < placed.size(); ++a)
            for (size_t b = a + 1; b < placed.size(); ++b)
                EXPECT_FALSE(placed[a].intersects(placed[b])) << "build " << build << ": " << a << " over " << b;
        window.resize(640, 720);
        const std::vector<QRect> grown = rects();
        // The width goes from 320 to 640 and the height from 240 to 720, so left doubles and top
        // triples: a text at (50, 40) has to land near (100, 120). The tolerance equals the factor
        // because a position rounded by one pixel is scaled along with the rest.
        for (size_t a = 0; a < placed.size(); ++a) {
            EXPECT_NEAR(grown[a].left(), placed[a].left() * 2, 2) << a;
            EXPECT_NEAR(grown[a].top(), placed[a].top() * 3, 3) << a;
        }
    }
}

// Built while the preview is still a sliver, with no clear place for most texts, the samples
// stand apart once the preview has its size.
TEST_F(PreviewChart, TextSamplesBuiltOnASliverStandApartOnceThePreviewGrows)
{
    def.VoteType = 6;
    def.TextSetCount = 1;
    def.AnswerCount = 8;
    def.GraphFontSize = 16;
    window.show();
    for (int build = 0; build < 10; ++build) {
        // The round before left the window at 640 by 480, so the sliver has to be set again before
        // the refresh.
        window.resize(60, 24);
        refresh();
        window.resize(640, 480);
        std::vector<QRect> boxes;
        for (int k = 0; k < chart().Tools().Count(); ++k) {
            auto &a = chart().Tools().Items(k).asAnnotation();
            const QFontMetrics m(a.Shape().Font().qfont());
            boxes.push_back(QRect(QPoint(a.Shape().Left(), a.Shape().Top()), m.size(Qt::TextSingleLine, a.TEXT())));
        }
        ASSERT_EQ(boxes.size(), 8u);
        for (size_t a = 0; a < boxes.size(); ++a) {
            // Standing apart is not enough, as a text pushed past the edge would also be clear of
            // the others. Each box has to lie wholly inside the window.
            EXPECT_TRUE(QRect(0, 0, 640, 480).contains(boxes[a])) << "build " << build << ": " << a;
            for (size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(boxes[a].intersects(boxes[b])) << "build " << build << ": " << a << " over " << b;
        }
    }
}

TEST_F(PreviewChart, SequenceByOptionHasASeriesPerIterationAndTheOthersOne)
{
    def.VoteKind = 2;
    def.SequenceIterations = 4;
    def.SequenceDisplay = 1;
    refresh();
    // Display 1 makes a series for each of the 4 iterations. Charts are numbered from 0, so
    // hasChart(1) below asks for a second one.
    EXPECT_EQ(chart().SeriesCount(), 4);
    EXPECT_TRUE(window.hasChart(1));

    // Summary only, in a fresh window as the editor makes after a by-option preview.
    PreviewChartWindow fresh;
    fresh.resize(320, 240);
    def.SequenceDisplay = 0;
    PreviewInput input{def, run, &fresh, false, loader};
    RefreshPreviewChart(fresh, input, false, false);
    EXPECT_EQ(fresh.TChart(0).SeriesCount(), 1);
    def.SequenceDisplay = 2;
    RefreshPreviewChart(fresh, input, false, false);
    EXPECT_EQ(fresh.TChart(0).SeriesCount(), 1);
}

// Historic sources: the live series and one per source, each in its own colour.
class HistoricPreview : public PreviewFixture
{
protected:
    HistoricPreview()
    {
        // The count is a field beside the list and has to match it, so a test that takes the
        // sources away resets both.
        def.HistoricCount = 2;
        def.Historic.LiveVotesColour = 0x112233;
        // The two sources cover both cases of the colour: the first brings its own, the second has
        // -1 and leaves it to the palette.
        def.Historic.Sources = {formats::HistoricSource{{}, QStringLiteral("q1"), {}, {}, {}, 0x445566},
            formats::HistoricSource{{}, QStringLiteral("q2"), {}, {}, {}, -1}};
    }
};

TEST_F(HistoricPreview, EachSourceIsASeriesAndTheAnswerColoursComeBack)
{
    const auto answerColours = def.ChartColours;
    def.Historic.StackingOption = 1;
    refresh();
    ASSERT_EQ(chart().SeriesCount(), 3);
    EXPECT_EQ(chart().Series(0).PointColor(0), 0x112233);
    EXPECT_EQ(chart().Series(1).PointColor(0), 0x445566);
    // Series 0 is the live vote, which makes the second source series 2; its -1 is replaced by the
    // palette entry of that same index.
    EXPECT_EQ(chart().Series(2).PointColor(0), formats::DefaultPalette()[2]);
    // MultiBar 2 is the stacked layout.
    EXPECT_EQ(chart().Series(0).asBar().MultiBar(), 2);
    EXPECT_EQ(chart().Series(1).asBar().MultiBar(), 2);
    // Painted from a copy: the answer colours in effect are the vote's again, so taking the
    // sources away shows them.
    EXPECT_EQ(def.ChartColours, answerColours);
    def.HistoricCount = 0;
    def.Historic.Sources.clear();
    refresh();
    ASSERT_EQ(chart().SeriesCount(), 1);
    EXPECT_EQ(chart().Series(0).PointColor(1), answerColours[1]);
}

TEST_F(HistoricPreview, APieIsNotStackedAndSideBySideColumnsAreNot)
{
    def.Historic.StackingOption = 0;
    refresh();
    ASSERT_EQ(chart().SeriesCount(), 3);
    EXPECT_NE(chart().Series(0).asBar().MultiBar(), 2);
    // A pie has no bar layout to stack, so with stacking switched on the check is that the three
    // series are still built.
    def.VoteType = 1;
    def.Historic.StackingOption = 1;
    refresh();
    EXPECT_EQ(chart().SeriesCount(), 3);
}

TEST_F(HistoricPreview, KeepCountsKeepsTheLiveBarsAfterTheSourcesWereRead)
{
    refresh();
    // Series 0 holds the live votes; its counts have to survive a refresh that also deals with two
    // sources.
    const QList<double> live = values(0);
    refresh(true);
    EXPECT_EQ(values(0), live);
}

TEST(ResultsFileCache, ReadsAFileOnceUntilItChanges)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("votes.rec"));
    // Truncate replaces the whole file. A failed ASSERT leaves just the lambda, so a file that did
    // not open shows up in the loads that follow.
    auto write = [&](const QByteArray &text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    // A record is the quoted vote path, two numbers, the responses each closed by a semicolon,
    // then time and date. The second number agrees with the count of responses: 4 here, 2 in the
    // later file.
    write("\"C:\\show\\q1.tlx\",3,4,1;2;-;X;,10:00:00,01/02/2026\r\n"
          "\"C:\\show\\q1.tlx\",3,4,3;3;3;3;,11:00:00,01/02/2026\r\n");
    ResultsFileCache cache;
    charts::ChartRunState run;
    // Q1.tlx has to match the record of C:\show\q1.tlx, so neither letter case nor folder counts.
    // The date and time pick the first of the two runs.
    ASSERT_TRUE(cache.load(
        QStringLiteral("Q1.tlx"), path, QStringLiteral("01/02/2026"), QStringLiteral("10:00:00"), run));
    // From 1;2;-;X; the dash becomes -1 and the X becomes -2.
    EXPECT_EQ(run.Responses, (QList<float>{1, 2, -1, -2}));
    ASSERT_TRUE(cache.load(QStringLiteral("q1.tlx"), path, {}, {}, run));
    EXPECT_EQ(run.Responses, (QList<float>{3, 3, 3, 3})) << "without the date and time: the last run";
    EXPECT_EQ(cache.reads(), 1);
    // A vote without a record and a file that is not there both return false.
    EXPECT_FALSE(cache.load(QStringLiteral("q9.tlx"), path, {}, {}, run));
    EXPECT_FALSE(cache.load(QStringLiteral("q1.tlx"), path + QStringLiteral(".missing"), {}, {}, run));

    write("\"q1.tlx\",3,2,2;2;,12:00:00,01/02/2026\r\n");
    ASSERT_TRUE(cache.load(QStringLiteral("q1.tlx"), path, {}, {}, run));
    EXPECT_EQ(run.Responses, (QList<float>{2, 2}));
    // The rewritten file is the second read; the two failed loads in between added nothing to the
    // count.
    EXPECT_EQ(cache.reads(), 2);
}

TEST(SetupPreviewSection, ThePreviewChartStandsInItsFrameOnTheEditor)
{
    QTemporaryDir folder;
    tallix::testing::ScopedPrompt prompts;
    ColumnsState state;
    // File names are appended to this folder directly, so it ends with a slash; the presentation
    // folder is kept without one.
    state.InstallFolder = folder.path() + QLatin1Char('/');
    state.PresentationFolder = folder.path();
    VoteSetup setup(state);
    SetupForm &form = setup;
    auto *frame = form.find<QGroupBox>(QStringLiteral("Frame5"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), QStringLiteral("Presentation preview"));
    auto *chart = form.find<chart::TChart>(QStringLiteral("TChart"), 0);
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(frame->isAncestorOf(chart));

    // Refers into the state the form was built on, so the next refresh sees a change without being
    // handed it.
    auto &def = state.VoteDefinition;
    def.VoteType = 3;
    def.AnswerCount = 4;
    def.StartFrom = 1;
    setup.preview().RefreshSetupPreviewChart(false);
    EXPECT_EQ(setup.preview().TChart(0).SeriesCount(), 1);
    EXPECT_EQ(setup.preview().TChart(0).Series(0).Count(), 4);

    // After a sequence shown by option the preview is one chart again.
    def.VoteKind = 2;
    def.SequenceIterations = 3;
    def.SequenceDisplay = 1;
    setup.preview().RefreshSetupPreviewChart(false);
    EXPECT_EQ(setup.preview().TChart(0).SeriesCount(), 3);
    def.VoteKind = 0;
    setup.preview().RefreshSetupPreviewChart(false);
    EXPECT_EQ(setup.preview().chartWindow().chartCount(), 1);
    EXPECT_EQ(setup.preview().TChart(0).SeriesCount(), 1);
    // Going back to one chart may put a new object in place, so the form is searched again: the
    // name has to lead to the chart the preview draws on now.
    EXPECT_EQ(form.find<chart::TChart>(QStringLiteral("TChart"), 0), &setup.preview().TChart(0));
}

}  // namespace
}  // namespace tallix::columns::testing
