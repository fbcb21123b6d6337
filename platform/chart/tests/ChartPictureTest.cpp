// Draws one chart of each kind and style to PNG files for a person to look at, and checks
// their structure: the picture has the chart's size, shows every point's colour and draws
// bars where the chart says they are. The pictures go to the "chart" picture folder.

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/TChart.h"
#include "platform/chart/tests/ChartSamples.h"
#include "platform/chart/tests/ChartStructure.h"

#include "platform/chart/tests/ChartTestNames.h"
#include "testing/Pictures.h"
#include <QDir>
#include <QImageReader>
#include <functional>

#include <gtest/gtest.h>

using namespace tallix::chart;
using namespace tallix::chart::samples;

namespace {

// Builds one chart for each row of a table, exports it as a PNG, reads the file back and compares
// its pixels with what the chart says about itself. A row supplies the name, the set-up and the
// colours to look for; the test chooses the size, runs the set-up, stops on a recorded chart error
// and only then exports. Geometry is read after the export, so it belongs to the picture under
// test. A separate test at the end draws the same points in two ways and compares the pictures
// pixel by pixel.
struct PictureCase
{
    // Also the file name and the choice of size: a name that starts with "full_hd" or "strip" gets
    // its own. Two rows with one name would write the same file.
    const char *name;
    // Runs on a chart that already has its final size, so it may ask for pixel positions.
    std::function<void(TChart &)> build;
    // Colours that must show (each on a patch of pixels at least, wherever it stands).
    std::vector<OleColor> colours;
};

// Prints the name alone, as the stored function has no readable form. It has to stay in the
// namespace of PictureCase for GoogleTest to find it.
void PrintTo(const PictureCase &c, std::ostream *os)
{
    *os << c.name;
}

// The counts add up to 72, so the smallest, 4, is a share of about 5.6%.
const std::vector<double> kFive = {12, 30, 7, 19, 4};

// Runs while kCases is being set up, before main, so neither it nor what it calls may depend on
// objects of other source files that are set up at start.
std::vector<OleColor> firstColours(int n)
{
    std::vector<OleColor> v;
    for (int i = 0; i < n; ++i)
        v.push_back(answerColour(i));
    return v;
}

// Adds a gray series to the five columns of kFive, with multiBar deciding whether the two stand
// side by side or stacked. Callers change the legend afterwards, since its visibility and style
// are set here.
void twoSeries(TChart &chart, int multiBar)
{
    buildBarChart(chart, kFive, false, true);
    const int s = chart.AddSeries(SeriesClass::Bar);
    ChartSeries &old = chart.Series(s);
    // Five values, one for each column of kFive. The gray is given point by point, and the legend
    // cases look for it in the picture.
    for (double v : {9.0, 22.0, 11.0, 15.0, 8.0})
        old.Add(v, QString(), oleRgb(150, 150, 160));
    old.Marks().setTransparent(true);
    old.Marks().setStyle(int(MarksStyle::Value));
    old.Marks().Font().setSize(16);
    // Both series get the same mode. Stacked, the first gray 9 stands on the 12 below it and ends
    // at 21 on the value axis.
    chart.Series(0).asBar().setMultiBar(multiBar);
    old.asBar().setMultiBar(multiBar);
    old.asBar().BarPen().setVisible(false);
    chart.Legend().setVisible(true);
    chart.Legend().setLegendStyle(int(LegendStyle::Series));
    // The chart is sender and context, so the call is direct and the text is filled in by the time
    // the signal returns. With one legend entry for a series, index 0 is the live one and 1 the
    // older one.
    QObject::connect(&chart, &TChart::OnGetLegendText, &chart, [](int, int index, QString *text) {
        *text = index == 0 ? QStringLiteral("Live Votes") : QStringLiteral("Sales meeting 2025");
    });
}

// An empty colour list leaves out only the search for colour patches; size, marks and geometry are
// still checked. The set-up functions run when their test does, not when the table is made.
const std::vector<PictureCase> kCases = {
    {"column_2d", [](TChart &c) { buildBarChart(c, kFive); }, firstColours(5)},
    {"column_3d", [](TChart &c) { buildBarChart(c, kFive, false, true); }, firstColours(5)},
    {"column_cylinder", [](TChart &c) { buildBarChart(c, kFive, false, true, int(BarStyle::Cylinder)); }, {}},
    {"column_pyramid", [](TChart &c) { buildBarChart(c, kFive, false, true, int(BarStyle::Pyramid)); }, {}},
    {"column_gradient",
        [](TChart &c) {
            buildBarChart(c, kFive, false, false, int(BarStyle::RectGradient));
            c.Series(0).asBar().Gradient().setVisible(true);
            c.Series(0).asBar().Gradient().setStartColor(oleRgb(255, 255, 255));
            c.Series(0).asBar().Gradient().setDirection(int(GradientDirection::TopBottom));
        },
        {}},
    {"column_3d_empty_answer",
        [](TChart &c) {
            // The 0 must leave its place bare. The colours asked for are those of the answers on
            // either side, 0 and 2, and the test looks at the empty place itself.
            buildBarChart(c, {12, 0, 7, 19, 4}, false, true);
        },
        {answerColour(0), answerColour(2)}},
    {"horizbar_2d", [](TChart &c) { buildBarChart(c, kFive, true); }, firstColours(5)},
    // A wide, low strip, as the iteration charts of a sequence vote lie one under another.
    {"strip_horizbar_3d", [](TChart &c) { buildBarChart(c, kFive, true, true); }, firstColours(5)},
    {"horizbar_3d", [](TChart &c) { buildBarChart(c, kFive, true, true); }, firstColours(5)},
    {"horizbar_cylinder",
        [](TChart &c) { buildBarChart(c, kFive, true, true, int(BarStyle::Cylinder)); },
        {}},
    {"horizbar_inverted",
        [](TChart &c) {
            buildBarChart(c, kFive, true);
            // With lying bars the left axis carries the answers, so inverting it puts the first
            // answer at the top.
            c.Axis().Left().setInverted(true);
        },
        firstColours(5)},
    {"pie_2d",
        [](TChart &c) {
            // A count of 0 is a slice with no angle, so its colour is not among those looked for.
            buildPieChart(c, {12, 0, 7, 19, 4}, false, false);
        },
        {answerColour(0), answerColour(3)}},
    {"pie_3d", [](TChart &c) { buildPieChart(c, kFive, false, true); }, firstColours(4)},
    {"donut_2d", [](TChart &c) { buildPieChart(c, kFive, true, false); }, firstColours(5)},
    {"donut_3d", [](TChart &c) { buildPieChart(c, kFive, true, true); }, firstColours(4)},
    {"line",
        [](TChart &c) {
            c.Aspect().setView3D(false);
            c.Legend().setVisible(false);
            const int s = c.AddSeries(SeriesClass::Line);
            for (double v : {3.2, 3.8, 3.1, 4.4, 4.1, 4.7})
                c.Series(s).Add(v, QString(), kDefaultColor);
            // The points were added with kDefaultColor and no colour of their own; this one, set
            // on the series afterwards, is the one looked for.
            c.Series(s).setColor(oleRgb(31, 119, 180));
            c.Series(s).asLine().Pointer().setStyle(int(PointerStyle::Circle));
            c.Series(s).setValueFormat(QStringLiteral("0.0"));
            c.Series(s).Marks().setVisible(true);
            c.Series(s).Marks().setTransparent(true);
        },
        {oleRgb(31, 119, 180)}},
    {"point",
        [](TChart &c) {
            c.Aspect().setView3D(false);
            c.Legend().setVisible(false);
            c.Panel().setColor(oleRgb(20, 40, 70));
            const int styles[]
                = {int(PointerStyle::Circle), int(PointerStyle::Rectangle), int(PointerStyle::Diamond)};
            for (int k = 0; k < 3; ++k) {
                const int s = c.AddSeries(SeriesClass::Point);
                auto &pt = c.Series(s).asPoint();
                pt.Pointer().setStyle(styles[k]);
                pt.Pointer().setHorizSize(9);
                pt.Pointer().setVertSize(9);
                // Remainders spread the points without chance, so the picture is the same in each
                // run: for k = 0, i = 1 gives x = 1 + 7 % 5 = 3 and y = 4. Both remainders repeat
                // after five steps, so twelve points cover five places. The k * 0.1 moves the
                // series a little apart.
                for (int i = 0; i < 12; ++i)
                    pt.AddXY(
                        1 + (i * 7 + k * 3) % 5 + k * 0.1, 1 + (i * 3 + k) % 5, QString(), answerColour(k));
            }
            // x runs from 1 to 5.2 and y from 1 to 5, so the fixed ends hold all the points. White
            // lines and labels are needed against the dark panel.
            for (ChartAxis *a : {&c.Axis().Left(), &c.Axis().Bottom()}) {
                a->SetMinMax(0.5, 5.5);
                a->setIncrement(1);
                a->GridPen().setColor(oleRgb(255, 255, 255));
                a->AxisPen().setColor(oleRgb(255, 255, 255));
                a->Labels().Font().setColor(oleRgb(255, 255, 255));
            }
            c.Walls().Back().setVisible(false);
        },
        {answerColour(0), answerColour(1), answerColour(2)}},
    {"barjoin",
        [](TChart &c) {
            buildBarChart(c, kFive);
            const int s = c.AddSeries(SeriesClass::BarJoin);
            auto &j = c.Series(s).asBarJoin();
            for (double v : {10.0, 25.0, 9.0, 21.0, 6.0})
                j.Add(v, QString(), kDefaultColor);
            // Both series leave the side by side placing, so the joined outlines are not squeezed
            // in next to the columns.
            j.setMultiBar(int(MultiBar::None));
            c.Series(0).asBar().setMultiBar(int(MultiBar::None));
            // No fill, so the columns can show inside the red outlines. The colour check on bars
            // skips this kind for the same reason.
            j.BarBrush().setStyle(int(BrushStyle::Clear));
            j.BarPen().setColor(oleRgb(200, 30, 30));
            j.BarPen().setWidth(2);
            j.JoinPen().setColor(oleRgb(200, 30, 30));
            j.Marks().setVisible(false);
        },
        {}},
    {"marks_value",
        [](TChart &c) {
            buildBarChart(c, kFive, false, true);
            c.Series(0).Marks().setStyle(int(MarksStyle::Value));
        },
        {}},
    {"marks_label_percent_multiline",
        [](TChart &c) {
            buildBarChart(c, kFive, false, true);
            ChartSeries &s = c.Series(0);
            // The count becomes the label, so a mark shows the count with its share on the line
            // below: 12 over about 17%, as 12 / 72 is 0.167.
            for (int j = 0; j < s.Count(); ++j)
                s.setPointLabel(j, QString::number(s.PointValue(j)));
            s.Marks().setStyle(int(MarksStyle::LabelPercent));
            s.Marks().setMultiLine(true);
        },
        {}},
    {"marks_boxed_arrows",
        [](TChart &c) {
            buildPieChart(c, kFive, false, true);
            c.Series(0).Marks().setTransparent(false);
            c.Series(0).Marks().Arrow().setVisible(true);
            // A positive length stands the marks off outside the pie; a negative one would set
            // them inside the slices.
            c.Series(0).Marks().setArrowLength(30);
            c.Series(0).Marks().setStyle(int(MarksStyle::LabelValue));
        },
        {}},
    {"legend_right_side_by_side",
        [](TChart &c) { twoSeries(c, int(MultiBar::Side)); },
        {oleRgb(150, 150, 160)}},
    {"legend_bottom_stacked",
        [](TChart &c) {
            twoSeries(c, int(MultiBar::Stacked));
            c.Legend().setAlignment(int(LegendAlignment::Bottom));
            c.Legend().Symbol().setSquared(true);
        },
        {oleRgb(150, 150, 160)}},
    {"legend_pie_values",
        [](TChart &c) {
            buildPieChart(c, kFive, false, true);
            c.Legend().setVisible(true);
            // A legend at the side takes width from the pie, so the test does not ask for a
            // centred pie here.
            c.Legend().setAlignment(int(LegendAlignment::Left));
        },
        firstColours(4)},
    {"annotation_and_tick",
        [](TChart &c) {
            buildBarChart(c, kFive, false, true);
            const int a = c.Tools().Add(ToolType::Annotation);
            c.Tools().Items(a).asAnnotation().setText(QStringLiteral("Abstains - 3"));
            c.Tools().Items(a).asAnnotation().setPosition(int(AnnotationPosition::RightBottom));
            const int t = c.Tools().Add(ToolType::Annotation);
            AnnotationTool &tick = c.Tools().Items(t).asAnnotation();
            // 0xFC is 252, the code of the tick in the symbol font. It is a tick only together
            // with the font name set next.
            tick.setText(QString(QChar(0xFC)));
            tick.Shape().Font().setName(QStringLiteral("Wingdings"));
            tick.Shape().Font().setSize(56);
            tick.Shape().Font().setColor(oleRgb(0, 170, 0));
            tick.Shape().setTransparent(true);
            // Asking for the position lays the chart out before its first draw, so the series and
            // the size must be complete by now. Setting the left and top makes the place custom;
            // the note above keeps to its corner.
            tick.Shape().setLeft(c.Series(0).CalcXPos(1));
            tick.Shape().setTop(c.Series(0).CalcYPos(1));
        },
        {oleRgb(0, 170, 0)}},
    {"paged_page2",
        [](TChart &c) {
            buildBarChart(c, voteCounts(300, 11), false, true);
            c.Page().setMaxPointsPerPage(4);
            // Pages count from 1 and points from 0: with four to a page, page 2 holds points 4 to
            // 7, whose colours are looked for.
            c.Page().setCurrent(2);
            const int t = c.Tools().Add(ToolType::PageNumber);
            c.Tools().Items(t).asAnnotation().setPosition(int(AnnotationPosition::LeftBottom));
        },
        {answerColour(4), answerColour(5), answerColour(6), answerColour(7)}},
    {"header_and_titles",
        [](TChart &c) {
            buildBarChart(c, kFive, false, false);
            c.Header().Text().Clear();
            c.Header().Text().Add(QStringLiteral("A: How likely is the risk?"));
            c.Axis().Bottom().Title().setCaption(QStringLiteral("Summed"));
            c.Axis().Left().Title().setCaption(QStringLiteral("Votes"));
            c.Series(0).Marks().Font().Shadow().setColor(oleRgb(120, 120, 120));
            c.Series(0).Marks().Font().Shadow().setHorizSize(2);
            c.Series(0).Marks().Font().Shadow().setVertSize(2);
            // Transparency 0 paints the shadow in its full gray.
            c.Series(0).Marks().Font().Shadow().setTransparency(0);
        },
        {}},
    {"full_hd_11_answers",
        [](TChart &c) { buildBarChart(c, voteCounts(650), false, true); },
        firstColours(11)},
};

class ChartPicture : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(ChartPicture, DrawsAFinishedPicture)
{
    const PictureCase &pc = GetParam();
    TChart chart;
    const QByteArray name(pc.name);
    // Comes before the set-up, because a builder may turn values into pixels: the tick's place
    // would be wrong after a later resize.
    chart.resize(name.startsWith("full_hd") ? QSize(1920, 1080)
            : name.startsWith("strip")      ? QSize(1920, 360)
                                            : QSize(1024, 640));
    pc.build(chart);
    // A wrong index or kind in a builder does not stop it, it only leaves a code behind. Checked
    // here, it ends the test before a half-built chart is exported.
    ASSERT_EQ(chart.Error(), ChartError::None);
    // The namespaces are written in full because "testing" alone could mean GoogleTest's or the
    // chart's own, which the using directive brings in.
    const QString path = ::tallix::testing::pictureFolder(QStringLiteral("chart")) + QLatin1Char('/')
        + QLatin1String(pc.name) + QStringLiteral(".png");
    ASSERT_TRUE(chart.Export().SaveToPNGFile(path)) << path.toStdString();
    // The checks use the picture read back from the file, not a second drawing, so they cover what
    // the export wrote.
    QImageReader reader(path);
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), chart.size());
    // A point, bar or slice of each colour: a patch of 5 x 5 pixels at least.
    for (OleColor c : pc.colours)
        EXPECT_GE(tallix::chart::testing::pixelsNear(image, toQColor(c)), 25) << "colour " << c << " missing";
    // Marks stand inside the picture, read well and sit over drawn bars only.
    const int margin = std::max(3, chart.height() / 200);
    // The margin follows the height but is at least 3: 1080 / 200 gives 5, 640 / 200 gives 3, and
    // the low strip's 360 / 200 would give only 1.
    const QStringList problems = tallix::chart::testing::markProblems(chart, margin);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    // 3D horizontal bars keep a gap between a bar's top face and the bar above.
    if (chart.SeriesCount() == 1 && chart.Series(0).SeriesType() == SeriesClass::HorizBar
        && chart.Aspect().View3D()) {
        const QStringList touching = tallix::chart::testing::touchingBarTops(chart, chart.Series(0));
        EXPECT_TRUE(touching.isEmpty()) << touching.join(QLatin1Char('\n')).toStdString();
    }
    // A pie stands in the middle across unless a legend at its side takes room.
    const bool sideLegend = chart.Legend().Visible()
        && (chart.Legend().Alignment() == int(LegendAlignment::Left)
            || chart.Legend().Alignment() == int(LegendAlignment::Right));
    if (chart.SeriesCount() > 0 && chart.Series(0).isPieFamily() && !sideLegend) {
        // On a chart 1024 wide the centre may lie about 20 pixels to either side of 512.
        EXPECT_NEAR(chart.Series(0).geometry().centre.x(), chart.width() / 2.0, chart.width() * 0.02);
    }
    // Bars are drawn where the chart reports them.
    for (const auto &s : chart.allSeries()) {
        if (!s->isBarFamily() || s->SeriesType() == SeriesClass::BarJoin)
            continue;
        const auto &g = s->geometry();
        // lastPoint is included and belongs to the page, so the count guards a series with fewer
        // points. Points of other pages have boxes too, but outside the plot, where there is
        // nothing to sample.
        for (int i = chart.chartLayout().firstPoint; i <= chart.chartLayout().lastPoint && i < s->Count();
             ++i) {
            const QRectF r = g.boxes[size_t(i)];
            // The box of a 0 is flat, so its centre lies on the base line; half the depth from
            // there is the middle of the floor. Points with kNoColor have no colour to compare
            // with.
            if (s->value(i) == 0 && s->drawColor(i) != kNoColor) {
                // An empty slot shows no flat bar: the middle of its floor keeps the wall colour.
                const QPointF floor = QPointF(r.center()) + chart.chartLayout().depth * 0.5;
                const QColor want = toQColor(s->PointColor(i));
                const QColor got = image.pixelColor(floor.toPoint());
                // The three channel differences are added up, from 0 for the same colour to 765.
                // Above 90 counts as another colour here, and below 90 as the same for the drawn
                // bars further down.
                EXPECT_GT(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green())
                        + std::abs(got.blue() - want.blue()),
                    90)
                    << "empty point " << i << " drawn";
                continue;
            }
            // In a box under 6 pixels the sample could hit the outline, and with other bar styles
            // the box need not be filled evenly: a pyramid narrows towards its end.
            if (r.width() < 6 || r.height() < 6 || s->asBar().BarStyle() != 0)
                continue;
            const QColor want = toQColor(s->PointColor(i));
            // Takes the pixel 40% across and 15% up from the bottom, away from the edges: in a box
            // of 100 by 200 that is 40 from the left and 30 above the base.
            const QColor got = image.pixelColor(
                QPointF(r.left() + r.width() * 0.4, r.bottom() - r.height() * 0.15).toPoint());
            EXPECT_LT(std::abs(got.red() - want.red()) + std::abs(got.green() - want.green())
                    + std::abs(got.blue() - want.blue()),
                90)
                << "point " << i;
        }
    }
}

// Makes one test of each row, so a new row in kCases is enough to add a picture.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ChartPicture, ::testing::ValuesIn(kCases), tallix::chart::testing::CaseName());

}  // namespace

namespace {

// Point series whose pointers are stamped (many points) look as those drawn one by one.
TEST(ChartPointers, ManyPointsLookAsTheSamePointsDrawnOneByOne)
{
    // 72 places in one series (stamped), or in six series of twelve (each drawn).
    const auto picture = [](bool split, int style) {
        TChart c;
        c.resize(640, 480);
        c.Aspect().setView3D(false);
        c.Legend().setVisible(false);
        c.Walls().setVisible(false);
        c.Panel().setColor(oleRgb(20, 40, 70));
        LineSeries *pt = nullptr;
        for (int i = 0; i < 72; ++i) {
            // Split, a new series starts at i = 0, 12, 24 and so on to 60, which makes six;
            // otherwise only the first point makes one. The pointer settings are repeated for each
            // series, so both pictures differ only in how the points are divided.
            if (!pt || (split && i % 12 == 0)) {
                pt = &c.Series(c.AddSeries(SeriesClass::Point)).asPoint();
                pt->Pointer().setStyle(style);
                pt->Pointer().setHorizSize(6);
                pt->Pointer().setVertSize(8);
                pt->setColor(oleRgb(200, 120, 30));
            }
            // Nine places across and eight down, 0.55 apart. The small drift with i gives the
            // places different fractions of a pixel, which rounding to whole pixels has to cope
            // with. The last x is at most 5.37 and the last y about 4.7, inside the fixed scale.
            pt->AddXY(0.7 + (i % 9) * 0.55 + i * 0.0037, 0.7 + (i / 9) * 0.55 + i * 0.0021);
        }
        // Both pictures need the same fixed scale, or one point could land on different pixels and
        // the comparison would mean nothing.
        for (ChartAxis *a : {&c.Axis().Left(), &c.Axis().Bottom()})
            a->SetMinMax(0.5, 5.5);
        return ChartRenderer::picture(c, c.size()).convertToFormat(QImage::Format_RGB32);
    };
    for (int style : {int(PointerStyle::Circle), int(PointerStyle::Diamond), int(PointerStyle::Rectangle)}) {
        const QImage drawn = picture(true, style);
        const QImage stamped = picture(false, style);
        ASSERT_EQ(drawn.size(), stamped.size());
        int pointerPixels = 0;
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y);
                const QRgb b = stamped.pixel(x, y);
                // Red is 20 on the panel and 200 in a pointer, so above 120 the pixel belongs
                // mostly to a pointer.
                if (qRed(a) > 120)
                    ++pointerPixels;
                // 60 is a third of the step from panel to pointer, so slight differences in
                // smoothed edges do not count.
                if (std::abs(qRed(a) - qRed(b)) > 60)
                    ++differing;
            }
        // Two blank pictures would agree perfectly, so enough must be drawn first: 80 pixels on
        // average for each of the 72 points, 5760 in all. At that number fewer than 720 may
        // differ.
        EXPECT_GT(pointerPixels, 72 * 80) << style;
        // Only edges may differ, by the rounding to whole pixels.
        EXPECT_LT(differing, pointerPixels / 8) << style << ": " << differing << " of " << pointerPixels;
    }
}

}  // namespace
