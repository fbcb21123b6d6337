/*
 * Draws result charts of many kinds to PNG files and checks the drawing by its structure, not
 * against stored pictures: marks inside the chart and apart, the drawing in the middle, ticks
 * beside their figures, labels readable on what lies beneath. The helpers collect the rectangles
 * of figures and ticks or sample pixels, and the parameterised tests apply them to each case. A
 * case changes the vote definition, the chart is built, ticks or an earlier run are added, and
 * only then is the picture taken and measured, because the measurements belong to the finished
 * chart.
 */
#include "charts/ChartHelpers.h"
#include "charts/CorrectAnswerMarks.h"
#include "charts/HistoricSeries.h"
#include "charts/RankChart.h"
#include "charts/TextChart.h"
#include "charts/VoteChartBuilder.h"
#include "charts/tests/ChartFixture.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/tests/ChartStructure.h"
#include "testing/Pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace tallix::charts::testing {
namespace {

// Each kind and style of result chart, drawn to a PNG file in the "charts" picture folder so
// that a person can look at them.
struct PictureCase
{
    // Also the name of the PNG file, so two cases with the same name would overwrite each other's
    // picture.
    const char *name;
    // Runs after the test has set its common values, so a case states only what differs from them.
    std::function<void(formats::VoteDefinition &)> setup;
    int chartToSave = 0;  // -1: the whole window (rank item charts)
};

void PrintTo(const PictureCase &c, std::ostream *os)
{
    *os << c.name;
}

using ResultPicture = ChartCaseTest<PictureCase>;

// Looks at each seventh pixel across and down, which is enough to tell a drawn chart from a blank
// one. The result is a lower bound: a colour found only between the sampled pixels is missed.
int distinctColours(const QImage &image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

using namespace tallix::chart::testing;

// The figures a tick may stand beside: the marks of series 0, or the texts of a text vote.
std::vector<QRect> figures(chart::TChart &chart, bool textVote)
{
    std::vector<QRect> out;
    // In a text vote the figures and the ticks are both annotations, and only the tick character
    // tells them apart. In other charts the figures are the marks of the first series, in the
    // order of its points; a mark that is not shown can have an empty rectangle.
    if (textVote) {
        for (int k = 0; k < chart.Tools().Count(); ++k) {
            auto &a = chart.Tools().Items(k).asAnnotation();
            if (a.Text() != QString(QChar(kTickChar)))
                out.push_back(a.Shape().ShapeBounds().rect());
        }
    } else if (chart.SeriesCount() > 0) {
        auto &s = chart.Series(0);
        for (int i = 0; i < s.Count(); ++i)
            out.push_back(s.Marks().Positions().position(i).rect());
    }
    return out;
}

// Where the chart's correct-answer ticks stand.
std::vector<QRect> tickRects(chart::TChart &chart)
{
    std::vector<QRect> out;
    for (int k = 0; k < chart.Tools().Count(); ++k) {
        auto &a = chart.Tools().Items(k).asAnnotation();
        if (a.Text() == QString(QChar(kTickChar)))
            out.push_back(a.Shape().ShapeBounds().rect());
    }
    return out;
}

// Every tick stands beside a figure, level with it, and off the bars, the pie and the texts.
void expectTicksBesideTheirFigures(const formats::VoteDefinition &def, chart::TChart &chart)
{
    // One figure beside the tick is enough, but the tick must keep clear of all of them. So the
    // loop over the figures gathers the first condition in a flag and checks the second at each
    // step.
    const bool textVote = def.VoteType == kTextVote;
    const std::vector<QRect> figs = figures(chart, textVote);
    // With the marks switched off there is nothing to stand beside, and the check for a neighbour
    // is dropped. The tick must still stay on the chart and off the bars or the pie.
    const bool anyFigure = std::any_of(figs.begin(), figs.end(), [](const QRect &f) { return !f.isEmpty(); });
    const std::vector<QRect> ticks = tickRects(chart);
    for (const QRect &tick : ticks) {
        EXPECT_TRUE(QRect(QPoint(0, 0), chart.size()).contains(tick)) << "tick off the chart";
        bool beside = false;
        for (const QRect &f : figs) {
            if (f.isEmpty())
                continue;
            // Level means that the middle of the figure lies within the height of the tick; the
            // two need not share a centre line.
            const bool level = f.center().y() >= tick.top() && f.center().y() <= tick.bottom();
            // Two pixels of overlap still count as beside, on either side of the figure.
            const bool aside = tick.left() >= f.right() - 2 || tick.right() <= f.left() + 2;
            beside = beside || (level && aside);
            // The tick's rectangle is shrunk by 6 pixels on each side first, because the character
            // does not fill its box: boxes that only touch at the rim are no collision.
            EXPECT_FALSE(tick.adjusted(6, 6, -6, -6).intersects(f)) << "tick over a figure";
        }
        EXPECT_TRUE(beside || !anyFigure) << "tick beside no figure";
        if (chart.SeriesCount() == 0)
            continue;
        auto &s = chart.Series(0);
        if (s.isBarFamily()) {
            // All bars are tried, not just that of the correct answer, since a tick moved aside
            // can end up on a neighbour. The bar's rectangle takes in its faces and is rounded
            // outwards to whole pixels.
            for (int i = 0; i < s.Count(); ++i)
                EXPECT_FALSE(
                    tick.adjusted(6, 6, -6, -6).intersects(barWithFaces(chart, s, i).toAlignedRect()))
                    << "tick on bar " << i;
        } else if (s.isPieFamily()) {
            // A pie is round, so a comparison of rectangles would report collisions in its empty
            // corners; the centre of the tick is tested instead.
            EXPECT_FALSE(onPie(chart, s.asPie(), QRectF(tick).center())) << "tick on the pie";
        }
    }
    // Without this line a chart that has no tick at all would pass, as the loop above would have
    // nothing to check.
    EXPECT_FALSE(ticks.empty());
}

// The vote type and kind pick the builder: text votes, rank votes and sequences have their own,
// the rest go through the single-vote builder with ticks and an earlier run added on request.
// After that the cases share one set of checks, apart from the item charts of a rank vote, which
// are measured on the picture of the whole window.
TEST_P(ResultPicture, IsDrawnWithItsParts)
{
    const auto &c = GetParam();
    window.resize(1920, 1080);
    def.AnswerCount = 5;
    def.MarksStyle = 2;
    def.GraphFontSize = 22;
    def.GraphFontColour = 0x303030;
    def.PieElevation = 315;
    def.PieZoom = 20;
    // Used by the sequence cases only; single votes count the responses given on the next line.
    run.IterationResponses = {{1, 2, 2, 3, 5, 5, 5}, {2, 2, 3, 3, 4, 4, 1}, {5, 4, 3, 2, 1, 1, 1}};
    respond({1, 2, 2, 3, 3, 3, 3, 4, 5, 5, 5});
    c.setup(def);
    if (def.VoteType == kTextVote) {
        BuildTextChart(data(), window, {});
        // Each answer has one text per set, and tick display 2 adds one tick for the single
        // correct answer: three answers in two sets make 6 tools, three answers in one set with a
        // tick make 4.
        EXPECT_EQ(window.TChart(0).Tools().Count(),
            def.AnswerCount * def.TextSetCount + (def.TickDisplay == 2 ? 1 : 0));
    } else if (def.VoteType == kRankVote) {
        RankChartFlags flags;
        flags.show = true;
        // Item charts are numbered from 1. Chart 0 is kept for the distribution, so it is hidden
        // while the items are shown and filled by the toggle only when the case wants that chart.
        for (int item = 1; item <= def.RateItemCount; ++item)
            BuildRankChart(data(), window, item, flags);
        window.TChart(0).hide();
        if (c.chartToSave == 0)
            ToggleChartSeries(data(), window, 2, true, false);
        for (int item = 1; item <= def.RateItemCount; ++item)
            ASSERT_EQ(window.TChart(item).SeriesCount(), 1) << item;
    } else if (def.VoteKind == 2) {
        BuildMultiSeriesChart(
            data(), window, def.SequenceDisplay, def.SequenceIterations, false, false, false);
    } else {
        BuildVoteChart(data(), window, {});
        // Ticks are placed beside marks and bars that already exist, so they come after the build.
        if (!def.CorrectAnswers.isEmpty())
            AddCorrectAnswerMarks(data(), window);
        if (def.HistoricCount > 0) {
            RunLoader earlier
                = [](const QString &, const QString &, const QString &, const QString &, ChartRunState &r) {
                      r.Responses = {1, 1, 1, 2, 4, 4, 4, 4, 5, 5, 5};
                      return true;
                  };
            QString file = QStringLiteral("Q1");
            // Changed only after the live chart is built: the live columns keep their colours and
            // the earlier run stands out in this one.
            def.ChartColours.fill(0x00A5FF);
            HistoricFlags flags;
            flags.noAnimation = true;
            ASSERT_TRUE(AddHistoricSeries(
                data(), window, 0, flags, QStringLiteral("votes.rec"), file, QString(), QString(), earlier));
            // The legend is switched on and put at the bottom first; the definition's own legend
            // settings are applied last, so that they have the final word.
            window.TChart(0).Legend().setVisible(true);
            window.TChart(0).Legend().setAlignment(int(chart::LegendAlignment::Bottom));
            ApplyLegendSettings(data(), window, 0, 0, true);
        }
    }
    const QString path = ::tallix::testing::pictureFolder(QStringLiteral("charts")) + u'/'
        + QString::fromLatin1(c.name) + QStringLiteral(".png");
    if (c.chartToSave < 0) {
        // Item charts lie side by side on the window: the window's picture shows them all.
        const QImage picture = window.grab().toImage();
        ASSERT_EQ(picture.size(), window.size());
        EXPECT_GT(distinctColours(picture), 3);
        // The item charts are see-through: the window shows between the bar and the chart's edge.
        const QColor behind = window.palette().window().color();
        for (int item = 1; item <= def.RateItemCount; ++item) {
            const QRect r = window.TChart(item).geometry();
            // A point 4 pixels in from the chart's top right corner, where no bar is expected. If
            // the chart painted a background of its own, that colour would show here instead of
            // the window's.
            const QColor got = picture.pixelColor(r.right() - 4, r.top() + 4);
            // The differences of the three colour channels are added up and must stay below 20, so
            // slight shifts in the rendering do not matter.
            EXPECT_LT(std::abs(got.red() - behind.red()) + std::abs(got.green() - behind.green())
                    + std::abs(got.blue() - behind.blue()),
                20)
                << "item " << item;
        }
        EXPECT_TRUE(picture.save(path));
        EXPECT_FALSE(QImage(path).isNull());
        return;
    }
    auto &chart = window.TChart(c.chartToSave);
    if (def.VoteType != kTextVote) {
        ASSERT_GE(chart.SeriesCount(), 1);
        ASSERT_GE(chart.Series(0).Count(), 1);
    }
    // The picture is taken before the structure is checked, so that marks and geometry are those
    // of the chart as it was drawn.
    const QImage picture = chart.Export().Picture();
    ASSERT_EQ(picture.size(), chart.size());
    EXPECT_GT(distinctColours(picture), 5);
    // Structure, with margins: marks inside and readable, the chart in the middle across, 3D
    // bar tops clear of each other, ticks beside their figures.
    if (def.VoteType != kTextVote && def.VoteType != kRankVote) {
        // The tolerance grows with the chart but is at least 3 pixels: a height of 1080 gives 5.
        const QStringList problems = markProblems(chart, std::max(3, chart.height() / 200));
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    }
    if (isColumnType(def.VoteType) || isBarType(def.VoteType)) {
        // The gaps are the white space around the drawing, measured in the picture itself. Left
        // and right may differ by 4 percent of the width, about 77 pixels at 1920.
        const Gaps g = drawnGaps(picture, Qt::white);
        EXPECT_NEAR(g.left, g.right, chart.width() * 0.04) << "drawing off the middle";
        // Only bars with depth can cover their neighbours' tops. With a second series the bars of
        // one answer lie side by side on purpose, so the check is limited to charts with one.
        if (isBarType(def.VoteType) && chart.Aspect().View3D() && chart.SeriesCount() == 1) {
            const QStringList touching = touchingBarTops(chart, chart.Series(0));
            EXPECT_TRUE(touching.isEmpty()) << touching.join(QLatin1Char('\n')).toStdString();
        }
    } else if (isPieType(def.VoteType)) {
        // A pie is measured by its centre and not by the white space, since marks on one side
        // would shift the outline of the drawing. The tolerance is 2 percent, about 38 pixels at
        // 1920.
        EXPECT_NEAR(chart.Series(0).geometry().centre.x(), chart.width() / 2.0, chart.width() * 0.02);
    }
    // Style 0 draws ticks; the other style colours the figure and leaves no tick to look for.
    if (!def.CorrectAnswers.isEmpty() && def.Options.CorrectAnswerStyle == 0)
        expectTicksBesideTheirFigures(def, chart);
    EXPECT_TRUE(chart.Export().SaveToPNGFile(path));
    EXPECT_FALSE(QImage(path).isNull());
}

// Cases that give no chart number save chart 0. A new case needs a name of its own and a vote type
// one of the builders can draw; the checks follow from the fields it sets.
INSTANTIATE_TEST_SUITE_P(Kinds, ResultPicture,
    ::testing::Values(PictureCase{"Column2D",
                          [](auto &d) {
                              d.VoteType = 2;
                          }},
        PictureCase{"Column3D",
            [](auto &d) {
                d.VoteType = 3;
            }},
        PictureCase{"Cylinder",
            [](auto &d) {
                d.VoteType = 9;
            }},
        PictureCase{"Pyramid",
            [](auto &d) {
                d.VoteType = 12;
            }},
        PictureCase{"HorizontalBar2D",
            [](auto &d) {
                d.VoteType = 4;
            }},
        PictureCase{"HorizontalBar3D",
            [](auto &d) {
                d.VoteType = 5;
            }},
        PictureCase{"Pie2D",
            [](auto &d) {
                d.VoteType = 0;
            }},
        PictureCase{"Pie3D",
            [](auto &d) {
                d.VoteType = 1;
            }},
        PictureCase{"Donut2D",
            [](auto &d) {
                d.VoteType = 13;
            }},
        PictureCase{"Donut3D",
            [](auto &d) {
                d.VoteType = 14;
            }},
        PictureCase{"MarksPercent",
            [](auto &d) {
                d.VoteType = 3;
                d.MarksStyle = 0;
            }},
        PictureCase{"MarksCount",
            [](auto &d) {
                d.VoteType = 3;
                d.MarksStyle = 1;
            }},
        PictureCase{"MarksNone",
            [](auto &d) {
                d.VoteType = 3;
                d.MarksStyle = 3;
            }},
        PictureCase{"Gradient",
            [](auto &d) {
                d.VoteType = 3;
                d.Options.GradientOn = true;
                d.Options.GradientColour = 0xFFFFFF;
            }},
        PictureCase{"OutlineTransparent",
            [](auto &d) {
                d.VoteType = 4;
                d.Options.FillStyle = 1;
            }},
        PictureCase{"CorrectTick",
            [](auto &d) {
                d.VoteType = 3;
                d.CorrectAnswers = QStringLiteral("3");
                d.TickColour = 0x00A000;
            }},
        PictureCase{"CorrectColour",
            [](auto &d) {
                d.VoteType = 4;
                d.CorrectAnswers = QStringLiteral("3");
                d.TickColour = 0x00A000;
                d.Options.CorrectAnswerStyle = 1;
            }},
        PictureCase{"BarCorrectTick",
            [](auto &d) {
                d.VoteType = 5;
                // Two correct answers, 3 and 5: with five answers the text is read digit by digit.
                // The second tick belongs to the last bar, where the room towards the edge is
                // smallest.
                d.CorrectAnswers = QStringLiteral("35");
                d.TickColour = 0x00A000;
            }},
        PictureCase{"CorrectTickNoMarks",
            [](auto &d) {
                d.VoteType = 3;
                // Marks style 3 shows no figures, so this tick has to find its place from the
                // column alone.
                d.MarksStyle = 3;
                d.CorrectAnswers = QStringLiteral("3");
                d.TickColour = 0x00A000;
            }},
        PictureCase{"PieCorrectTick",
            [](auto &d) {
                d.VoteType = 1;
                d.CorrectAnswers = QStringLiteral("3");
                d.TickColour = 0x00A000;
            }},
        PictureCase{"LettersSortedPaged",
            [](auto &d) {
                // Letters, sorting and paging together: the labels have to follow the sorted
                // order, and only three of the five columns are on the first page.
                d.VoteType = 3;
                d.KeypadDisplay = 1;
                d.Options.SortOrder = 2;
                d.Options.BarsPerPage = 3;
            }},
        PictureCase{"Historic",
            [](auto &d) {
                d.VoteType = 3;
                d.HistoricCount = 1;
            }},
        PictureCase{"SequenceSummed",
            [](auto &d) {
                d.VoteType = 3;
                d.VoteKind = 2;
                d.SequenceIterations = 3;
                d.SequenceDisplay = 0;
            }},
        PictureCase{"SequenceByIteration",
            [](auto &d) {
                d.VoteType = 2;
                d.VoteKind = 2;
                d.SequenceIterations = 3;
                // Display 1 shows the view by option, so it is chart 1 that is saved and measured.
                d.SequenceDisplay = 1;
            },
            1},
        PictureCase{"SequenceIterationChart",
            [](auto &d) {
                d.VoteType = 5;
                d.VoteKind = 2;
                d.SequenceIterations = 3;
                // Display 2 shows the iteration charts, which start at number 2; chart 3, saved
                // here, is the second iteration.
                d.SequenceDisplay = 2;
            },
            3},
        PictureCase{"TextVote",
            [](auto &d) {
                d.VoteType = kTextVote;
                d.AnswerCount = 3;
                d.TextSetCount = 2;
                d.GraphFontSize = 40;
                d.GraphFontColour = 0x00804000;
                d.TextShadow = true;
                d.GraphShadowColour = 0x00C0C0C0;
                // One row for each text set, with one place per answer in it: two sets of three
                // here, to match the counts above.
                d.TextPositions = {{{300.0, 200.0}, {900.0, 200.0}, {1500.0, 200.0}},
                    {{300.0, 700.0}, {900.0, 700.0}, {1500.0, 700.0}}};
            }},
        PictureCase{"TextVoteCorrect",
            [](auto &d) {
                d.VoteType = kTextVote;
                d.AnswerCount = 3;
                d.TextSetCount = 1;
                d.GraphFontSize = 48;
                d.MarksStyle = 0;
                // Text votes get their tick from the text builder through this setting, not from
                // the call that adds ticks to other charts.
                d.TickDisplay = 2;
                d.CorrectAnswers = QStringLiteral("2");
                d.TickColour = 0x00A000;
                d.TextPositions = {{{300.0, 400.0}, {900.0, 400.0}, {1500.0, 400.0}}};
            }},
        PictureCase{"RankItems",
            [](auto &d) {
                d.VoteType = kRankVote;
                d.RateItemCount = 4;
                d.RateBarColour = 0x00B07030;
                d.GraphFontColour = 0x00202020;
                d.Options.OutlineOn = true;
                // One box for each of the four items; the number of boxes has to keep up with the
                // item count above.
                d.RateBoxes = {{0.05f, 0.05f, 0.6f, 0.18f},
                    {0.05f, 0.28f, 0.6f, 0.18f},
                    {0.05f, 0.51f, 0.6f, 0.18f},
                    {0.05f, 0.74f, 0.6f, 0.18f}};
            },
            -1},
        PictureCase{"RankDistribution",
            [](auto &d) {
                d.VoteType = kRankVote;
                d.RateItemCount = 3;
                d.RateBarColour = 0x00B07030;
                d.GraphFontColour = 0x00202020;
            }},
        PictureCase{"LegendSettings",
            [](auto &d) {
                d.VoteType = 2;
                // The earlier run gives the chart a second series, so the legend has two entries
                // to arrange.
                d.HistoricCount = 1;
                d.Historic.Legend.Alignment = 2;
                d.Historic.Legend.FontSize = 20;
                d.Historic.Legend.Bold = true;
                d.Historic.Legend.Outline = true;
            }}),
    CaseName());

// The correct answer's tick beside its figure in charts from a small preview to a full screen,
// with the next answer's bar as tall: the tick covers no drawn mark and stays on the chart, the
// correct answer's figure is drawn, and no two marks meet.
struct TickCase
{
    const char *name;
    int voteType;
    QSize size;
    int fontSize;
};

void PrintTo(const TickCase &c, std::ostream *os)
{
    *os << c.name;
}

using TickBesideNeighbours = ChartCaseTest<TickCase>;

// Answers 3 and 4 both get four votes, so the bar next to the correct one is just as tall and its
// mark sits where the tick would like to go. On the smallest charts that leaves little room, and
// neither the tick nor the correct answer's figure may give way.
TEST_P(TickBesideNeighbours, CoversNoMark)
{
    const TickCase &c = GetParam();
    window.resize(c.size);
    def.AnswerCount = 5;
    def.MarksStyle = 2;
    def.VoteType = c.voteType;
    def.GraphFontSize = c.fontSize;
    def.CorrectAnswers = QStringLiteral("3");
    def.TickColour = 0x00A000;
    // The counts are 1, 2, 4, 4 and 3.
    respond({1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5});
    BuildVoteChart(data(), window, {});
    AddCorrectAnswerMarks(data(), window);
    auto &chart = window.TChart(0);
    const QImage picture = chart.Export().Picture();
    EXPECT_TRUE(picture.save(::tallix::testing::pictureFolder(QStringLiteral("charts")) + u'/'
        + QString::fromLatin1(c.name) + QStringLiteral(".png")));
    // Holds the marks that were drawn. One that found no room can be absent from it, which is why
    // the test also asks whether the correct answer's mark is there.
    const auto &marks = chart.chartLayout().marks;
    const QRect whole(QPoint(0, 0), chart.size());
    const int correct = isPieType(c.voteType) && def.StartFrom == 1 ? 3 : 2;
    bool figureDrawn = false;
    for (size_t a = 0; a < marks.size(); ++a) {
        EXPECT_TRUE(whole.contains(marks[a].rect)) << "mark " << marks[a].point << " off the chart";
        figureDrawn = figureDrawn || (marks[a].series == 0 && marks[a].point == correct);
        // The inner loop starts after the outer index, so each pair is compared once and no mark
        // is compared with itself.
        for (size_t b = a + 1; b < marks.size(); ++b)
            EXPECT_FALSE(marks[a].rect.intersects(marks[b].rect))
                << marks[a].point << " and " << marks[b].point;
    }
    EXPECT_TRUE(figureDrawn) << "the correct answer's figure was left out";
    const std::vector<QRect> ticks = tickRects(chart);
    for (const QRect &tick : ticks) {
        EXPECT_TRUE(whole.contains(tick)) << "tick off the chart";
        // Here the full rectangle of the tick counts, without the 6 pixels allowed in the larger
        // picture test.
        for (const auto &m : marks)
            EXPECT_FALSE(tick.intersects(m.rect)) << "tick over the mark of point " << m.point;
    }
    EXPECT_EQ(ticks.size(), 1u);
}

// The same data from 400 by 250 up to 1920 by 1080 pixels, with the font size raised for the
// larger charts, in columns, bars, a pie and donuts.
INSTANTIATE_TEST_SUITE_P(Sizes, TickBesideNeighbours,
    ::testing::Values(TickCase{"TickColumnsPreview", 2, QSize(400, 250), 16},
        TickCase{"TickColumns3DPreview", 3, QSize(400, 250), 16},
        TickCase{"TickColumnsWide", 2, QSize(960, 540), 22},
        TickCase{"TickColumns3DScreen", 3, QSize(1920, 1080), 22},
        TickCase{"TickBarsPreview", 4, QSize(400, 250), 16},
        TickCase{"TickPiePreview", 0, QSize(400, 250), 16},
        TickCase{"TickDonutPreview", 13, QSize(400, 250), 16},
        TickCase{"TickDonutScreen", 14, QSize(1920, 1080), 22}),
    CaseName());

}  // namespace
}  // namespace tallix::charts::testing

namespace tallix::charts::testing {
namespace {

// Relative luminance as the web accessibility guidelines define it: each channel, from 0 to 1, is
// made linear and then weighted, green most and blue least. Black gives 0 and white gives 1.
double luminanceOf(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The lighter colour is put on top of the fraction, so the order of the arguments does not matter.
// The result runs from 1 for equal colours to 21 for black on white, which is 1.05 divided by
// 0.05.
double contrastOf(const QColor &a, const QColor &b)
{
    const double la = luminanceOf(a), lb = luminanceOf(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most pixels of the rectangle have: what lies under a text there.
QColor underText(const QImage &image, const QRect &r)
{
    // Letters cover less of their box than the ground around them, so the most frequent colour is
    // taken as the ground. The box is cut to the image first, since reading a pixel outside it is
    // not valid; if nothing remains, the result is black.
    std::map<QRgb, int> counts;
    const QRect inside = r.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb best = 0;
    int most = -1;
    for (const auto &[rgb, n] : counts) {
        if (n > most) {
            best = rgb;
            most = n;
        }
    }
    return QColor::fromRgb(best);
}

struct MarkColourCase
{
    const char *name;
    // Stored with blue in the high byte and red in the low one: 0x00FFFF is yellow and 0x800000 is
    // navy.
    qint32 colour;  // the earlier run's colour, which its value labels take
};

using EarlierRunMarks = ChartCaseTest<MarkColourCase>;

// The value labels of an earlier run, in that run's colour, read over the white chart: a light
// colour stands on a plate, a dark one on the chart itself; the text keeps the run's colour.
TEST_P(EarlierRunMarks, ReadAtFourAndAHalfToOneWhateverTheRunsColour)
{
    const auto &c = GetParam();
    window.resize(1280, 800);
    def.AnswerCount = 4;
    def.VoteType = 2;
    def.MarksStyle = 0;
    def.GraphFontSize = 18;
    def.HistoricCount = 1;
    respond({1, 2, 2, 3, 3, 3, 4, 4});
    BuildVoteChart(data(), window, {});
    RunLoader earlier = [](const QString &, const QString &, const QString &, const QString &, ChartRunState &r) {
        r.Responses = {1, 1, 2, 2, 2, 3, 4, 4};
        return true;
    };
    QString file = QStringLiteral("Q1");
    // Set between the live build and the loading of the earlier run, so that only the added series
    // and its labels take the colour under test.
    def.ChartColours.fill(c.colour);
    HistoricFlags flags;
    flags.noAnimation = true;
    ASSERT_TRUE(AddHistoricSeries(data(), window, 0, flags, QStringLiteral("votes.rec"), file, QString(), QString(), earlier));
    auto &chart = window.TChart(0);
    ASSERT_EQ(chart.SeriesCount(), 2);
    auto &series = chart.Series(1);
    // The contrast has to come from the plate beneath. Darkening a light text would pass the
    // measurement below, but lose the link to the run's colour.
    EXPECT_EQ(series.Marks().Font().Color(), chart::OleColor(c.colour));
    const QImage picture = chart.grab().toImage();
    int measured = 0;
    for (int i = 0; i < series.Count(); ++i) {
        const QRect box = series.Marks().Positions().slot(i).rect();
        // Marks without a box or a text have nothing to read and are left out of the measurement.
        if (box.isEmpty() || chart::ChartRenderer::markText(series, i).isEmpty())
            continue;
        const QColor under = underText(picture, box);
        // Lime on plain white reaches only about 1.4, so it needs the plate; navy on white reaches
        // about 16 and does not.
        EXPECT_GE(contrastOf(chart::toQColor(c.colour), under), 4.5)
            << "mark " << i << " on " << under.name().toStdString();
        ++measured;
    }
    // All four answers have votes in the earlier run. Asking for at least three measured labels
    // keeps the test from passing when the loop has skipped them.
    EXPECT_GE(measured, 3);
}

// Three light colours that cannot be read on white and two dark ones that can; the decimal value
// is 0xC0C0C0.
INSTANTIATE_TEST_SUITE_P(Colours, EarlierRunMarks,
    ::testing::Values(MarkColourCase{"Lime", 0x00FF00}, MarkColourCase{"LightGrey", 12632256},
        MarkColourCase{"Yellow", 0x00FFFF}, MarkColourCase{"Navy", 0x800000}, MarkColourCase{"Black", 0}),
    CaseName());

}  // namespace
}  // namespace tallix::charts::testing
