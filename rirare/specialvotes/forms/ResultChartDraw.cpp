/*
 * Draws two kinds of chart: one vote's option counts, and a bar per item with benchmarks.
 * DrawOptionChart reuses a chart kept in the window, fills it from a tally and can lay its picture
 * over the window through a label; DrawVoteResultChart chooses the window for it. DrawAverageChart
 * works on a chart handed to it and returns the mean. Both go through SetChartAxisLabels and
 * SetChartTitle for texts that must fit, and both call keepTextsReadable after the font sizes are
 * set. Layout limits are mostly in twips, chart geometry in pixels.
 */
#include "rirare/specialvotes/forms/ResultChartDraw.h"

#include "common/Val.h"
#include "platform/chart/ChartContrast.h"
#include "platform/chart/ChartRenderer.h"
#include "platform/chart/TChart.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/specialvotes/ChartDisplay.h"
#include "rirare/specialvotes/SifterRules.h"
#include "rirare/specialvotes/forms/VotingScreen.h"

#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace tallix::rirare {

namespace {

// The chart draws its fonts at 96 pixels per inch: 15 twips to a pixel.
constexpr double kChartTwips = 15.0;

chart::OleColor ole(qint32 colour)
{
    // The signed value keeps its 32 bits when made unsigned, so -1 becomes 0xFFFFFFFF rather than
    // being clamped.
    return chart::OleColor(quint32(colour));
}

QFont measuringFont(const QString &name, int size, bool bold, bool italic)
{
    QFont f(name.isEmpty() ? QStringLiteral("Arial") : name);
    // Set in pixels so that the screen's own resolution does not alter the measurement: 12 points
    // give 12 * 96 / 72 = 16 pixels. Sizes below 1 are measured as 1 point.
    f.setPixelSize(std::max(1, qRound(std::max(1, size) * 96.0 / 72.0)));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

double screenWidthTwips()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen a width of 1280 pixels is assumed, which is 19200 twips.
    return (screen ? screen->geometry().width() : 1280) * kChartTwips;
}

// The size of a new process's chart font.
constexpr int kChartFontSize = 20;

// A font without a size (an older or damaged design) takes the size a new process gives it.
void setFont(chart::ChartFont &font, const FontSpec &spec, qint32 colour, int unsetSize = 12)
{
    font.setColor(ole(colour));
    // A positive size is rounded but never falls below 1, so 0.4 gives 1; zero or a negative size
    // takes unsetSize.
    font.setSize(spec.size > 0 ? std::max(1, qRound(spec.size)) : unsetSize);
    // A spec without a name leaves the font the name it already has.
    if (!spec.name.isEmpty())
        font.setName(spec.name);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
}

}  // namespace

void keepTextsReadable(chart::TChart &chart, int windowHeight)
{
    // The smallest size allowed depends on the window's height. Fonts are only ever raised to it,
    // so larger ones stay as they are, and any size set after this call escapes the rule.
    const int least = chart::readablePointSize(windowHeight);
    const auto raise = [least](chart::ChartFont &font) {
        if (font.Size() < least)
            font.setSize(least);
    };
    for (chart::ChartAxis *axis : {&chart.Axis().Left(), &chart.Axis().Bottom()}) {
        raise(axis->Labels().Font());
        raise(axis->Title().Font());
        // Labels carry fonts of their own, so raising the axis font alone would not reach them.
        for (int k = 0; k < axis->Labels().Count(); ++k)
            raise(axis->Labels().Item(k).Font());
    }
    for (int i = 0; i < chart.SeriesCount(); ++i) {
        chart::ChartMarks &marks = chart.Series(i).Marks();
        raise(marks.Font());
        // Points for which itemIfAny gives nothing are passed over, so Item is asked only for
        // marks that are there.
        for (int p = 0; p < chart.Series(i).Count(); ++p)
            if (marks.itemIfAny(p))
                raise(marks.Item(p).Font());
    }
    raise(chart.Header().Font());
    // The type is tested before the tool is taken as an annotation; a page number tool is a
    // different type and keeps its size.
    for (int t = 0; t < chart.Tools().Count(); ++t)
        if (chart.Tools().Items(t).toolType() == chart::ToolType::Annotation)
            raise(chart.Tools().Items(t).asAnnotation().Shape().Font());
}

namespace {

void setShadow(chart::ChartFont &font, bool shadow, qint32 colour)
{
    font.Shadow().setColor(ole(colour));
    // Switching the shadow off needs both steps: the offsets go to 0 and the transparency to 100,
    // which also undoes a shadow set earlier.
    font.Shadow().setHorizSize(shadow ? 2 : 0);
    font.Shadow().setVertSize(shadow ? 1 : 0);
    font.Shadow().setTransparency(shadow ? 0 : 100);
}

double largestValue(chart::TChart &chart)
{
    if (chart.SeriesCount() == 0)
        return 0;
    chart::ChartSeries &s = chart.Series(0);
    // Starting from 0 means that an empty series, or one with negative values alone, gives 0.
    double top = 0;
    for (int i = 0; i < s.Count(); ++i)
        top = std::max(top, s.value(i));
    return top;
}

// The left axis of the average graph from its largest bar: whole numbers up to the next one.
void RoundUpChartMaximum(RirareProcess &process, chart::TChart &chart)
{
    chart::ChartAxis &left = chart.Axis().Left();
    // The points must already be in the first series. With a top of 4 the axis runs from 0 to 4
    // and gets five labels; with a top of 0 the old maximum stays and the single label is 0.
    const int top = roundUpTop(largestValue(chart));
    if (top > 0)
        left.setMaximum(top);
    left.setMinimum(0);
    left.Labels().Clear();
    for (int i = 0; i <= top; ++i) {
        const int k = left.Labels().Add(i, QString::number(i));
        setFont(left.Labels().Item(k).Font(), process.graphLabelFont, process.graphLabelColour);
    }
}

// The four tools and two header lines the average chart relies on.
void prepareAverageChart(chart::TChart &chart)
{
    // Bars and marks stand on the window's background: no walls, no legend, no axes but the two.
    chart.Legend().setVisible(false);
    chart.Walls().setVisible(false);
    chart.Axis().Right().setVisible(false);
    chart.Axis().Top().setVisible(false);
    // Four tools are taken as the sign of a chart prepared before, so a redraw keeps its tools and
    // header lines instead of building them again.
    if (chart.Tools().Count() >= 4)
        return;
    // The first tool is deleted each time because the rest move down by one.
    while (chart.Tools().Count() > 0)
        chart.Tools().Delete(0);
    // The order of adding fixes the indexes used elsewhere: 0 is the page number, 1 the marker, 2
    // the average text and 3 the filter text. DrawAverageChart reaches the page and average tools
    // by these numbers.
    chart.Tools().Add(chart::ToolType::PageNumber);
    chart.Tools().Items(0).setActive(false);
    chart.Tools().Items(0).asAnnotation().setFormat(QStringLiteral("Page %d of %d"));
    for (int i = 1; i <= 3; ++i) {
        chart.Tools().Add(chart::ToolType::Annotation);
        chart.Tools().Items(i).setActive(false);
    }
    chart::AnnotationTool &marker = chart.Tools().Items(1).asAnnotation();
    marker.Shape().Font().setName(QStringLiteral("Wingdings"));
    marker.Shape().Font().setColor(chart::oleRgb(255, 0, 0));
    chart::AnnotationTool &average = chart.Tools().Items(2).asAnnotation();
    average.setText(QStringLiteral("Average"));
    average.Shape().Font().setName(QStringLiteral("Tahoma"));
    average.Shape().Font().setBold(true);
    average.Shape().setTransparent(true);
    chart::AnnotationTool &filter = chart.Tools().Items(3).asAnnotation();
    filter.setText(QStringLiteral("Filter"));
    filter.setPosition(int(chart::AnnotationPosition::RightTop));
    filter.setTextAlignment(int(chart::TextAlignment::Right));
    filter.Shape().Font().setName(QStringLiteral("Tahoma"));
    filter.Shape().Font().setBold(true);
    chart.Header().Text().Clear();
    chart.Header().Text().Add(QStringLiteral("GraphTitle"));
    chart.Header().Text().Add(QStringLiteral("Multiline"));
    chart.Aspect().setView3D(false);
}

}  // namespace

chart::TChart &windowChart(QWidget *window, int index)
{
    // One chart per window and index: a later call with the same index finds the first chart by
    // its object name. Only direct children are searched, so a chart of the same name deeper in
    // the window is not taken.
    const QString name = QStringLiteral("TChart%1").arg(index);
    if (auto *existing = window->findChild<chart::TChart *>(name, Qt::FindDirectChildrenOnly))
        return *existing;
    // The window is the parent and deletes the chart with itself; callers hold just a reference.
    auto *made = new chart::TChart(window);
    made->setObjectName(name);
    made->setAnimationInterval(0);
    made->hide();
    return *made;
}

QImage chartPicture(chart::TChart &chart)
{
    // The background image and panel colour are removed from the chart itself and not put back, so
    // a caller that needs them must set them again.
    chart.Panel().BackImageClear();
    chart.Panel().setColor(chart::kNoColor);
    // The size is at least 1 by 1, so a chart without an extent still asks for a valid picture.
    return chart::ChartRenderer::picture(chart, chart.size().expandedTo(QSize(1, 1)));
}

void SetChartTitle(RirareProcess &process, chart::TChart &chart, double areaWidthTwips, const QString &text,
    const QString &fontName, bool bold, bool italic, int size)
{
    // An area narrower than one twip counts as unknown, and the primary screen's width is used.
    double w = std::floor(areaWidthTwips);
    if (w < 1)
        w = screenWidthTwips();
    chart::ChartTitle &header = chart.Header();
    header.setVisible(true);
    // Aligned left while measuring, because the left edge found below is used as the margin of the
    // wrapped text; the last line of the method centres it.
    header.setAlignment(int(chart::TextAlignment::Left));
    header.Text().Clear();
    header.Text().Add(expandLookUps(process, text));
    header.Font().setName(fontName);
    header.Font().setSize(size);
    header.Font().setBold(bold);
    header.Font().setItalic(italic);
    header.Font().setColor(ole(process.listGridFixedColour));
    // The bounds are read after a repaint so that they belong to the text and font just set.
    chart.Repaint();
    const chart::ChartBounds bounds = header.ShapeBounds();
    // The title is too big when it is taller than 100 pixels or ends beyond the area. An area of
    // 9000 twips ends at 9000 / 15 = 600 pixels.
    const bool tooBig = bounds.Bottom() - bounds.Top() > 100 || bounds.Right() > w / kChartTwips;
    if (tooBig) {
        const QString line = header.Text().Item(0);
        const double labelLeft = bounds.Left() * kChartTwips;
        // What is left after the margin and 200 twips of slack: 9000 wide with a left edge of 150
        // leaves 8650. A very narrow area still gets one pixel.
        const double labelWidth = std::max<double>(kChartTwips, w - labelLeft - 200);
        // The callback wraps the line at a trial size and reports its height in twips. The
        // rectangle is 1e6 pixels high so that only the width limits the text.
        const int shrunk = shrinkHeaderSize(size, 1000, [&](int points) {
            const QFontMetricsF fm(measuringFont(fontName, points, bold, italic));
            const QRectF r = fm.boundingRect(
                QRectF(0, 0, labelWidth / kChartTwips, 1e6), Qt::TextWordWrap, line);
            return r.height() * kChartTwips;
        });
        header.Font().setSize(shrunk);
        // The callback turns the pixel size the font really gets back into points: 16 pixels give
        // 12, plus 0.5. The lines are then broken with the size found here, not with the one
        // shrunk for height.
        const int drawSize = drawingFontSize(shrunk, [&](int points) {
            return QFontInfo(measuringFont(fontName, points, bold, italic)).pixelSize() * 72.0 / 96.0 + 0.5;
        });
        const QFontMetricsF fm(measuringFont(fontName, drawSize, bold, italic));
        // Width and text advance are both in pixels here. Each resulting line is added to the
        // header on its own, so the breaks don't depend on the chart wrapping text.
        const QStringList lines = wrapHeaderLines(
            line, labelWidth / kChartTwips, [&](const QString &t) { return fm.horizontalAdvance(t); });
        header.Text().Clear();
        for (const QString &l : lines)
            header.Text().Add(l);
    }
    header.setAlignment(int(chart::TextAlignment::Center));
}

void FitLabelText(RirareProcess &process, chart::TChart &chart, QSizeF areaTwips, bool bottomAxis, const QString &text,
    const QString &fontName, bool bold, bool italic, int size)
{
    // The title may take three quarters of the side it runs along, so a bottom axis 12000 twips
    // wide allows 9000.
    const double limit = 0.75 * (bottomAxis ? areaTwips.width() : areaTwips.height());
    const FittedTitle fitted
        = fitAxisTitle(expandLookUps(process, text), size, limit, [&](const QString &t, int points) {
              // Text widths are turned into twips to be comparable with the limit.
              return QFontMetricsF(measuringFont(fontName, points, bold, italic)).horizontalAdvance(t) * kChartTwips;
          });
    chart::ChartAxisTitle &title = bottomAxis ? chart.Axis().Bottom().Title() : chart.Axis().Left().Title();
    title.Font().setSize(fitted.size);
    title.setCaption(fitted.caption);
}

void SetChartAxisLabels(RirareProcess &process, chart::TChart &chart, const AxisLabelRequest &r)
{
    // Zero means the left axis and any other value the bottom one, including the -1 that
    // DrawOptionChart passes for a balance.
    const bool bottom = r.axisSelector != 0;
    chart::ChartAxis &axis = bottom ? chart.Axis().Bottom() : chart.Axis().Left();
    chart::ChartAxisLabels &labels = axis.Labels();
    labels.Clear();
    labels.setMultiLine(true);
    const bool scatter = r.kind == ChartWindowKind::Scatter;
    const bool balance = r.kind == ChartWindowKind::Balance;
    // Labels along the bottom share the area's width, while those of the left axis are limited
    // from the screen's width.
    const double limit = axisLabelLimit(bottom ? r.areaWidthTwips : r.screenWidthTwips);
    // Changes scatter labels alone. Mode 2 replaces the text by its number, so a start of 0 gives
    // "2" for the third option; mode 1 keeps the first scatterScaleLetters characters; other modes
    // keep the text.
    const auto scatterRule = [&](QString text, int i) {
        if (!scatter)
            return text;
        if (process.scatterScaleMode == 2)
            return QString::number(r.startFrom + i);
        if (process.scatterScaleMode == 1)
            return text.left(process.scatterScaleLetters);
        return text;
    };
    for (int i = 0; i < r.optionsCount; ++i) {
        QString text;
        if (bottom)
            text = balance ? balanceBandText(i) : expandLookUps(process, criteriaText(process, r.shownAssessment, i));
        else
            text = balance ? QString::number(r.startFrom + i) : criteriaText(process, r.shownAssessment, i);
        text = scatterRule(text, i);
        // On chart 18 the left axis shows numbers whatever was chosen before, so this has to come
        // after the scatter rule.
        if (!bottom && r.chartIndex == 18)
            text = QString::number(r.startFrom + i);
        // Line breaks already in the text are dropped first, leaving wrapAxisLabel to decide where
        // the label breaks.
        text.remove(QLatin1Char('\n'));
        // Options stand at 1, 2, 3 and so on, whereas a balance's bands have positions of their
        // own.
        const double position = bottom && balance ? balanceBandPosition(i) : i + 1;
        const int k = labels.Add(position, text);
        chart::ChartAxisLabel &label = labels.Item(k);
        // The font is set before wrapping because the measured width depends on it.
        if (scatter || (!bottom && r.kind != ChartWindowKind::Voting))
            setFont(label.Font(), process.graphLabelFont, process.graphLabelColour);
        // Each candidate is tried in the real label and measured there, so the label holds trial
        // text until the chosen one is set.
        label.setText(wrapAxisLabel(text, limit, [&](const QString &candidate) {
            label.setText(candidate);
            return labels.MaxWidth();
        }));
        label.setText(trimSpaces(label.Text()));
        // The label is hidden rather than left out, so label indexes still match option indexes.
        if (!bottom && balance && !balanceLabelVisible(i, r.optionsCount))
            label.setVisible(false);
    }
    // Half a step is left free at both ends: five options give an axis from 0.5 to 5.5, so points
    // at 1 and 5 don't sit on the edge.
    if (scatter) {
        axis.setAutomatic(false);
        axis.setMaximum(r.optionsCount + 0.5);
        axis.setMinimum(0.5);
        axis.setIncrement(1);
        labels.setMultiLine(!bottom);
    }
    if (balance && bottom) {
        axis.setAutomatic(false);
        // Covers the positions 0 to 11 with half a step on either side.
        axis.setMaximum(11.5);
        axis.setMinimum(-0.5);
        axis.setIncrement(1);
        labels.setAngle(45);
        labels.setMultiLine(true);
        // The loop above gives no font to a balance's bottom labels, so they get theirs here.
        for (int k = 0; k < labels.Count(); ++k)
            setFont(labels.Item(k).Font(), process.graphLabelFont, process.graphLabelColour);
    }
    // Works on the left axis whichever axis the request names.
    if (r.kind == ChartWindowKind::AverageGraph) {
        chart::ChartAxis &left = chart.Axis().Left();
        if (r.averageGraphMode == 25 || r.averageGraphMode == 26) {
            setFont(left.Title().Font(), process.graphLabelFont, process.graphLabelColour);
            left.setAutomaticMaximum(false);
            left.setMaximum(diversityAxisMaximum(largestValue(chart)));
            left.Title().setCaption(QStringLiteral("Diversity"));
            // In these two modes the option labels made above are thrown away for 25%, 50%, 75%
            // and 100%.
            left.Labels().Clear();
            for (int k = 1; k <= 4; ++k) {
                const int n = left.Labels().Add(25 * k, QString::number(25 * k) + QLatin1Char('%'));
                setFont(left.Labels().Item(n).Font(), process.graphLabelFont, process.graphLabelColour);
            }
        } else {
            // The chart is reused, so a "Diversity" caption from an earlier mode has to be
            // cleared.
            left.Title().setCaption(QString());
        }
    }
}

namespace {

// The chart's box (the whole window for a balance), margins none, axes bare.
void placeOptionChart(chart::TChart &c, QWidget *window, const AssessmentScreen &screen, bool balance)
{
    // The same chart comes back for each drawing in a window, so old series must go before a new
    // one is added.
    c.RemoveAllSeries();
    c.hide();
    c.Panel().setBevelWidth(0);
    if (balance) {
        c.setGeometry(0, 0, window->width(), window->height());
    } else {
        // Pixels and twips are converted separately across and down; the extra true marks the
        // vertical direction.
        const ScreenRect box = placeChartBox(
            screen.chartRect, pixelsToTwips(window->width(), window), pixelsToTwips(window->height(), window, true));
        // Width and height are kept at one pixel or more, however small the box turns out.
        c.setGeometry(twipsToPixels(box.left, window), twipsToPixels(box.top, window, true),
            std::max(1, twipsToPixels(box.width, window)), std::max(1, twipsToPixels(box.height, window, true)));
    }
    c.Panel().setMarginRight(0);
    c.Panel().setMarginLeft(0);
    c.Panel().setMarginTop(0);
    c.Panel().setMarginBottom(0);
    c.Legend().setVisible(false);
    c.Header().setVisible(false);
    c.Walls().setVisible(false);
    chart::ChartAxis &bottom = c.Axis().Bottom();
    chart::ChartAxis &left = c.Axis().Left();
    // From here the axes go back to a neutral state. Without it, a chart last drawn with
    // horizontal bars would keep its inverted left axis when drawn upright.
    bottom.setAutomatic(true);
    bottom.Labels().Clear();
    left.Labels().Clear();
    left.setVisible(false);
    left.setAutomatic(true);
    left.GridPen().setVisible(false);
    left.setInverted(false);
    left.Labels().setVisible(false);
    c.Zoom().setEnable(false);
    c.Scroll().setEnable(0);
}

// The bars across (options down the left axis) or upright (options along the bottom).
void styleOptionBars(const RirareProcess &process, chart::TChart &c, chart::ChartSeries &s, const OptionChartStyle &style,
    const AssessmentScreen &screen, int n, int startFrom)
{
    chart::ChartAxis &bottom = c.Axis().Bottom();
    chart::ChartAxis &left = c.Axis().Left();
    if (style.horizontal) {
        s.setDepth(style.depth);
        s.asHorizBar().BarPen().setVisible(screen.graphOutline);
        c.Panel().setMarginRight(8);
        left.setVisible(screen.graphAxis);
        left.Labels().setVisible(true);
        left.setAutomatic(false);
        // Five options starting from 1 give an axis from 0.5 to 5.5, half a step around the first
        // and last bar.
        left.setMaximum(n + 0.5);
        left.setMinimum(startFrom - 0.5);
        left.setIncrement(1);
        left.Labels().setStyle(int(chart::AxisLabelStyle::Auto));
        left.GridPen().setVisible(false);
        left.AxisPen().setVisible(false);
        // Inverted so that the first option is at the top and the rest follow downwards.
        left.setInverted(true);
        bottom.setVisible(false);
        return;
    }
    c.Panel().setMarginTop(8);
    bottom.setVisible(screen.graphAxis);
    bottom.setAutomatic(false);
    // These bounds hold when the options do not start from 1; otherwise addOptionPoints replaces
    // them.
    bottom.setMaximum(n);
    bottom.setMinimum(0);
    bottom.setIncrement(1);
    s.asBar().BarPen().setVisible(screen.graphOutline);
    // A negative bar style or depth means that the series keeps its own; the horizontal branch
    // sets its depth without this test.
    if (style.barStyle >= 0)
        s.asBar().setBarStyle(style.barStyle);
    if (style.depth >= 0)
        s.setDepth(style.depth);
    bottom.AxisPen().setColor(ole(process.graphGridColour));
    left.AxisPen().setColor(ole(process.graphGridColour));
}

// The tally: the counts given, else the workshop's live and postal votes.
OptionTally optionTally(const Workshop &workshop, const OptionChartRequest &r)
{
    // Counts supplied by the caller win, and the workshop's votes are then not read at all.
    if (r.counts)
        return tallyFromCounts(*r.counts, r.optionsCount, r.startFrom);
    const VoteData &vote = workshop.vote;
    TallyInput in;
    // The input merely points at the workshop's votes and is used up within this call, so nothing
    // is copied or owned.
    in.liveVotes = &vote.liveVotes;
    in.postalVotes = &vote.postalVotes;
    in.liveKeypads = vote.keypadCount;
    in.voteSource = workshop.process.voteSource;
    in.useZeroForAbstain = workshop.process.useZeroForAbstain;
    in.optionsCount = r.optionsCount;
    in.startFrom = r.startFrom;
    return tallyOptions(in);
}

// One point per option in option order, coloured by the option's colour; true when any counts.
bool addOptionPoints(const RirareProcess &process, chart::TChart &c, chart::ChartSeries &s, const OptionChartStyle &style,
    const AssessmentScreen &screen, const OptionChartRequest &r, const OptionTally &tally)
{
    const int n = r.optionsCount;
    const bool balance = r.kind == ChartWindowKind::Balance;
    chart::ChartAxis &optionAxis = style.horizontal ? c.Axis().Left() : c.Axis().Bottom();
    // Runs after styleOptionBars and overrides its bounds: five options starting from 1 get 0.5 to
    // 5.5.
    if (r.startFrom == 1) {
        optionAxis.setAutomaticMaximum(false);
        optionAxis.setAutomaticMinimum(false);
        optionAxis.setMaximum(n + 0.5);
        optionAxis.setMinimum(r.startFrom - 0.5);
    }
    bool anyAboveZero = false;
    for (int i = 1; i <= n; ++i) {
        // The tally must hold at least n counts, and outside a balance the screen must hold n
        // option colours, since neither is checked here.
        const int count = tally.counts[size_t(i - 1)];
        anyAboveZero = anyAboveZero || count > 0;
        const qint32 colour = balance ? process.averageGraphBarColour : screen.optionColours[size_t(i - 1)];
        // When options start from 1 the position is given outright, so bar i stands over i;
        // otherwise the series places the points itself.
        if (r.startFrom == 1)
            s.AddXY(i, count, QString(), ole(colour));
        else
            s.Add(count, QString(), ole(colour));
    }
    (style.horizontal ? c.Axis().Bottom() : c.Axis().Left()).setAutomaticMaximum(true);
    return anyAboveZero;
}

// The balance item's letter and text over its distribution.
void headBalanceItem(RirareProcess &process, chart::TChart &c, const AssessmentScreen &screen, const RiskItem &item,
    QWidget *window)
{
    chart::ChartTitle &header = c.Header();
    header.Text().Clear();
    // Letter B and text Costs read "B: Costs". SetChartTitle reads this line back below and may
    // shrink or break it.
    header.Text().Add(item.identifierLetter + QStringLiteral(": ") + item.text);
    const FontSpec &font = screen.chartFont;
    setFont(header.Font(), font, font.colour, kChartFontSize);
    header.Font().setStrikeThrough(font.strikethrough);
    header.Font().setUnderline(font.underline);
    header.setVisible(true);
    // The box was placed without margins, so a little room is given back for the bands below and
    // at the sides.
    c.Panel().setMarginBottom(4);
    c.Panel().setMarginLeft(2);
    c.Panel().setMarginRight(2);
    SetChartTitle(process, c, pixelsToTwips(window->width(), window), header.Text().Item(0), header.Font().Name(),
        header.Font().Bold(), header.Font().Italic(), header.Font().Size());
}

// Marks and axis labels in the chart font and shadow.
void styleOptionTexts(const RirareProcess &process, chart::TChart &c, chart::ChartSeries &s, const OptionChartStyle &style,
    const AssessmentScreen &screen, bool balance)
{
    chart::ChartAxis &bottom = c.Axis().Bottom();
    s.Marks().setVisible(true);
    s.Marks().setTransparent(true);
    s.Marks().Arrow().setVisible(false);
    s.setValueFormat(QStringLiteral("(0)"));
    s.setPercentFormat(QStringLiteral("0%"));
    // The marks and both axes share one look, so changing the chart font changes the three
    // together.
    for (chart::ChartFont *font : {&s.Marks().Font(), &bottom.Labels().Font(), &c.Axis().Left().Labels().Font()}) {
        setFont(*font, screen.chartFont, screen.chartFont.colour, kChartFontSize);
        setShadow(*font, screen.chartShadow, screen.chartShadowColour);
    }
    // A vote's settings file may give the option labels under the bars a colour of their own.
    if (!balance && !style.horizontal && process.resultAxisColour != 0)
        bottom.Labels().Font().setColor(ole(process.resultAxisColour));
    if (balance) {
        // The bands under the bars read as large as the marks over them.
        chart::ChartAxisLabels &bands = bottom.Labels();
        for (int k = 0; k < bands.Count(); ++k) {
            chart::ChartFont &font = bands.Item(k).Font();
            // The bands were given the smaller or larger label font by SetChartAxisLabels; they
            // are only raised here, so 14 under a chart font of 20 becomes 20 and 24 stays.
            font.setSize(std::max(font.Size(), int(screen.chartFont.size)));
        }
    }
}

// The chart's picture laid over the window: its texts see the window's own ground under them.
void showOverWindow(chart::TChart &c, QWidget *window, QLabel *img_chart)
{
    // The label is hidden before the grab, or the previous picture would become part of the new
    // background.
    img_chart->hide();
    // Scaled to the chart's size because a grab can hold more pixels than the widget on a
    // high-density screen.
    c.setBackdrop(window->grab(c.geometry()).toImage().scaled(c.size()));
    img_chart->setPixmap(QPixmap::fromImage(chartPicture(c)));
    // The backdrop serves this one picture and is cleared afterwards.
    c.setBackdrop(QImage());
    img_chart->setScaledContents(true);
    img_chart->setGeometry(c.geometry());
    img_chart->show();
    img_chart->raise();
}

}  // namespace

OptionChartResult DrawOptionChart(Workshop &workshop, const OptionChartRequest &r)
{
    OptionChartResult result;
    RirareProcess &process = workshop.process;
    // The checks down to the option limit come before the chart is touched, so a request turned
    // down leaves the last drawing in place and drawn stays unset.
    if (!r.window || r.assessmentIndex < 0 || r.assessmentIndex > 9)
        return result;
    const AssessmentScreen &screen = process.screens[size_t(r.assessmentIndex)];
    const std::optional<OptionChartStyle> style = optionChartStyle(screen.graphType);
    if (!style)
        return result;
    const bool balance = r.kind == ChartWindowKind::Balance;
    const int n = r.optionsCount;
    // A non-empty message means too many or otherwise unsuitable options; it goes to the caller's
    // callback if there is one, and nothing is drawn.
    const QString refusal = optionChartLimitMessage(n, !balance);
    if (!refusal.isEmpty()) {
        if (r.refused)
            r.refused(refusal);
        return result;
    }

    chart::TChart &c = windowChart(r.window, 18);
    placeOptionChart(c, r.window, screen, balance);
    // The series has to exist before the bars are styled, and the points come after the styling
    // because they may correct the axis bounds.
    chart::ChartSeries &s = c.Series(c.AddSeries(style->seriesClass));
    styleOptionBars(process, c, s, *style, screen, n, r.startFrom);
    result.tally = optionTally(workshop, r);
    const bool anyAboveZero = addOptionPoints(process, c, s, *style, screen, r, result.tally);

    if (balance)
        result.balanceItem = itemOfListEntry(process, r.balanceEntry);
    if (r.kind == ChartWindowKind::AverageGraph || balance) {
        AxisLabelRequest labels;
        labels.kind = r.kind;
        labels.chartIndex = 18;
        // A balance labels its bands along the bottom, an average graph its options on the left.
        labels.axisSelector = balance ? -1 : 0;
        // Counted from 1 in the label request, so index 0 is sent as 1.
        labels.shownAssessment = r.assessmentIndex + 1;
        labels.optionsCount = n;
        labels.startFrom = r.startFrom;
        labels.areaWidthTwips = pixelsToTwips(r.window->width(), r.window);
        labels.screenWidthTwips = screenWidthTwips();
        SetChartAxisLabels(process, c, labels);
    }
    if (balance && result.balanceItem >= 0)
        headBalanceItem(process, c, screen, process.items[result.balanceItem], r.window);
    c.Aspect().setView3D(style->view3D);

    // Must follow the axis labels, since it goes through the bands they added.
    styleOptionTexts(process, c, s, *style, screen, balance);
    s.Marks().setStyle(optionMarksStyle(r.resultLabelMode, anyAboveZero));
    // Points carry no label: label and percent shows the count, then the percentage.
    s.Marks().setMultiLine(true);

    // Comes after the last font size is set and before the picture is taken, so the picture shows
    // the raised sizes.
    keepTextsReadable(c, r.window->height());
    if (r.img_chart)
        showOverWindow(c, r.window, r.img_chart);
    result.drawn = true;
    return result;
}

bool DrawVoteResultChart(Workshop &workshop, VoteChartHost runWindow, VoteChartHost sifterWindow,
    VoteChartHost revoteWindow, int assessmentIndex, int startFrom, const std::function<void(const QString &)> &refused,
    OptionTally *tally)
{
    // The sifter window wins over the revote window, and the run window is the fallback. Window
    // and label are taken together from the same host.
    const VoteChartHost host = sifterWindow.window ? sifterWindow : revoteWindow.window ? revoteWindow : runWindow;
    OptionChartRequest r;
    r.window = host.window;
    r.img_chart = host.img_chart;
    r.assessmentIndex = assessmentIndex;
    r.optionsCount = workshop.process.optionCount;
    r.startFrom = startFrom;
    r.resultLabelMode = workshop.process.resultLabelMode;
    r.refused = refused;
    const OptionChartResult result = DrawOptionChart(workshop, r);
    // When nothing is drawn the caller's tally is left as it was.
    if (tally && result.drawn)
        *tally = result.tally;
    return result.drawn;
}

namespace {

// Benchmarks: a diamond on a line per item, or a short bar line across each bar; off at first.
void addBenchmarkSeries(const RirareProcess &process, chart::TChart &chart)
{
    if (process.benchmarkStyle == 0) {
        chart.AddSeries(chart::SeriesClass::Line);
        // Index 1 relies on the bars having been added first as series 0.
        chart::ChartSeries &b = chart.Series(1);
        b.setColor(ole(process.benchmarkLineColour));
        b.setDepth(0);
        chart::LineSeries &line = b.asLine();
        line.setStacked(1);
        line.LinePen().setWidth(2);
        line.LinePen().setColor(ole(process.benchmarkLineColour));
        line.setColorEachLine(false);
        line.Pointer().setVisible(true);
        line.Pointer().setStyle(int(chart::PointerStyle::Diamond));
        line.Pointer().setHorizSize(6);
        line.Pointer().setVertSize(6);
    } else {
        chart.AddSeries(chart::SeriesClass::BarJoin);
        chart::BarSeries &b = chart.Series(1).asBar();
        b.BarPen().setVisible(true);
        b.setBarStyle(0);
        b.BarPen().setStyle(0);
        b.BarPen().setWidth(2);
        b.BarPen().setColor(ole(process.benchmarkLineColour));
    }
    chart::ChartSeries &marksOwner = chart.Series(1);
    marksOwner.Marks().setVisible(true);
    marksOwner.Marks().Arrow().setVisible(false);
    // Only the value 1 puts a background behind the benchmark texts.
    marksOwner.Marks().setTransparent(process.benchmarkWhiteBackground != 1);
    marksOwner.setActive(false);
}

// The marks in the item font; a bar of 0 on a short scale has none.
void styleAverageMarks(const RirareProcess &process, chart::TChart &chart)
{
    // Both series must already exist with their points, as the marks are styled point by point.
    chart::ChartAxis &left = chart.Axis().Left();
    for (int si = 0; si < 2; ++si) {
        chart::ChartSeries &series = chart.Series(si);
        for (int p = 0; p < series.Count(); ++p) {
            chart::ChartMarkItem &mark = series.Marks().Item(p);
            setFont(mark.Font(), process.itemPlotFont, si == 0 ? process.graphLabelColour : process.benchmarkTextColour);
            mark.setTransparent(true);
            // The maximum must still be the plain one here: DrawAverageChart adds 0.05 later, and
            // a scale of exactly 10 would then no longer count as short.
            if (si == 0 && series.value(p) == 0 && left.Maximum() <= 10)
                mark.setVisible(false);
        }
    }
}

// More bars than a page holds: paged, with the page tool and the page buttons.
void pageAverageChart(chart::TChart &chart, int barsPerPage, int toolTop, const AverageChartParts &parts)
{
    // A count equal to the page size still fits on one page; with 20 per page, the 21st bar brings
    // in paging.
    if (chart.Series(0).Count() > barsPerPage) {
        chart.Page().setMaxPointsPerPage(barsPerPage);
        chart.Page().setScaleLastPage(false);
        chart.Tools().Items(0).setActive(true);
        chart.Tools().Items(0).asAnnotation().Shape().setLeft(10);
        chart.Tools().Items(0).asAnnotation().Shape().setTop(toolTop - 50);
        if (parts.previousPage)
            parts.previousPage->setVisible(true);
        if (parts.nextPage)
            parts.nextPage->setVisible(true);
    } else {
        // The buttons are hidden again because an earlier drawing may have needed them.
        if (parts.previousPage)
            parts.previousPage->setVisible(false);
        if (parts.nextPage)
            parts.nextPage->setVisible(false);
    }
}

// The header: the text given, else the assessment's name or its balance prompt.
void headAverageChart(RirareProcess &process, chart::TChart &chart, const AverageChartParts &parts, const QString &text)
{
    chart::ChartTitle &header = chart.Header();
    // setItem needs an existing line, so an empty header gets one first.
    if (header.Text().Count() == 0)
        header.Text().Add(QString());
    // The second line is blanked, which also clears the text prepareAverageChart put there.
    if (header.Text().Count() > 1)
        header.Text().setItem(1, QString());
    // Numbers outside 1 to 10 are pulled in, so 0 uses the first design and the index below stays
    // within 0 to 9.
    const int a = std::clamp(parts.request.shownAssessment, 1, 10);
    const AssessmentScreen &design = process.screens[size_t(a - 1)];
    QString title = text;
    if (title.isEmpty())
        title = expandLookUps(process, design.voteKind == VoteKind::Scale ? process.assessmentNames[size_t(a - 1)] : design.balancePrompt);
    header.Text().setItem(0, title);
    header.setAlignment(int(chart::TextAlignment::Center));
    header.setCustomPosition(false);
    setFont(header.Font(), design.titleFont, design.titleFont.colour);
    SetChartTitle(process, chart, parts.areaWidthTwips, header.Text().Item(0), header.Font().Name(), header.Font().Bold(),
        header.Font().Italic(), header.Font().Size());
}

}  // namespace

double DrawAverageChart(Workshop &workshop, chart::TChart &chart, QSize windowSize, AverageChartParts &parts)
{
    RirareProcess &process = workshop.process;
    prepareAverageChart(chart);
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Height for placing the page tool: the show's if known, else the screen's, else 800.
    const int pageToolHeight
        = parts.showSize.height() > 0 ? parts.showSize.height() : (screen ? screen->geometry().height() : 800);
    // Written back to the process, not just used here. The count is capped to fit 16 bits, so
    // 40000 items are stored as 32767.
    if (process.showAllBars)
        process.averageGraphBarCount = qint16(std::min<qsizetype>(process.items.size(), 32767));
    // At least one bar per page, even when the stored count is zero or negative.
    const int barsPerPage = std::max<int>(1, process.averageGraphBarCount);

    chart.hide();
    // The file name is appended directly, so installFolder has to end with a separator.
    const QString background = parts.installFolder + QStringLiteral("blankformimg.bmp");
    if (!parts.installFolder.isEmpty() && QFileInfo(background).isFile())
        chart.Panel().BackImageLoad(background);
    chart.Panel().setBevelWidth(0);
    chart.setGeometry(0, 0, windowSize.width(), windowSize.height());
    chart.RemoveAllSeries();
    chart.Zoom().setEnable(false);
    chart.Scroll().setEnable(0);

    chart::ChartAxis &left = chart.Axis().Left();
    chart::ChartAxis &bottom = chart.Axis().Bottom();
    left.GridPen().setStyle(int(chart::PenStyle::Solid));
    left.GridPen().setColor(ole(process.graphGridColour));
    // Turned off first, as an earlier drawing may have left them on; the average text is switched
    // on again near the end if wanted.
    for (int t = 1; t <= 3; ++t)
        chart.Tools().Items(t).setActive(false);

    const std::optional<AverageBarStyle> style = averageBarStyle(process.averageBarStyle, process.averageGradient == 1);
    // A style that isn't known ends the drawing here with a mean of 0, the chart hidden and its
    // old series gone.
    if (!style)
        return 0;
    chart.AddSeries(style->seriesClass);
    chart::BarSeries &bars = chart.Series(0).asBar();
    if (style->barStyle >= 0)
        bars.setBarStyle(style->barStyle);
    bars.Gradient().setVisible(style->barStyle == int(chart::BarStyle::RectGradient));
    bars.BarPen().setVisible(false);
    bars.Gradient().setStartColor(ole(process.averageGradientStartColour));

    left.setAutomatic(false);
    // A first value only: a balance, the tenth assessment and the diversity modes can set another
    // maximum below.
    left.setMaximum(parts.request.shownAssessment == 10 ? 1 : process.optionCount);
    left.setMinimum(0);
    left.setIncrement(1);
    left.Title().setCaption(QString());
    bottom.Labels().setSeparation(0);
    // With more than 26 bars to a page the labels alternate between two rows.
    bottom.Labels().setAlternate(barsPerPage > 26);
    setFont(bottom.Labels().Font(), process.itemPlotFont, process.graphFontColour);
    bottom.Labels().Font().setColor(ole(process.graphLabelColour));
    bottom.Labels().Font().Shadow().setColor(ole(process.graphFontShadowColour));
    bottom.setVisible(true);
    bottom.AxisPen().setColor(ole(process.graphGridColour));
    left.AxisPen().setColor(ole(process.graphGridColour));

    // Has to follow the bar series, since the benchmarks must become series 1.
    addBenchmarkSeries(process, chart);
    bars.setMultiBar(int(chart::MultiBar::None));

    AverageBars data;
    int balanceTop = 1;
    // balanceTop is handed over to be filled with the axis top. A balance window without scores
    // takes neither branch and draws no bars.
    if (parts.balanceWindow && parts.balanceScores) {
        data = balanceBars(process, *parts.balanceScores, parts.request.categoryShown, balanceTop);
        left.setMaximum(balanceTop);
    } else if (!parts.balanceWindow) {
        data = averageBars(process, parts.request);
    }
    if (parts.List1)
        parts.List1->clear();
    // Bars, benchmarks and list rows are added in step, so one index means the same item in all
    // three.
    for (const AverageBar &bar : data.bars) {
        chart.Series(0).Add(bar.value, bar.label, ole(bar.colour));
        chart.Series(1).Add(bar.benchmark, QString(), ole(bar.colour));
        if (parts.List1)
            parts.List1->addItem(itemChartLabel(process, bar.item));
    }

    // Needs the points added above, because the axis top comes from the largest bar.
    if (parts.request.shownAssessment == 10) {
        RoundUpChartMaximum(process, chart);
    } else {
        AxisLabelRequest labels;
        labels.kind = parts.balanceWindow ? ChartWindowKind::Balance : ChartWindowKind::AverageGraph;
        labels.chartIndex = 17;
        labels.axisSelector = 0;
        labels.shownAssessment = parts.request.shownAssessment;
        // A balance counts from 1 up to its own top, other graphs from the scale's start value
        // over the option count.
        labels.optionsCount = parts.balanceWindow ? balanceTop : process.optionCount;
        labels.startFrom = parts.balanceWindow ? 1 : process.scaleStartValue;
        labels.averageGraphMode = parts.request.averageGraphMode;
        labels.areaWidthTwips = parts.areaWidthTwips;
        labels.screenWidthTwips = parts.screenWidthTwips;
        SetChartAxisLabels(process, chart, labels);
    }
    chart.Aspect().setView3D(style->view3D);

    styleAverageMarks(process, chart);
    const AverageTexts texts = averageTexts(parts.request.averageGraphMode, data.mean, parts.balanceWindow);
    chart::ChartSeries &s0 = chart.Series(0);
    s0.Marks().Arrow().setVisible(false);
    s0.Marks().setVisible(true);
    // The doubled backslash is a single one in the string, so the chart receives a backslash
    // before the percent sign in this one format.
    s0.setValueFormat(texts.valueFormat == QLatin1String("0.00%") ? QStringLiteral("0.00\\%") : texts.valueFormat);
    s0.Marks().setStyle(int(chart::MarksStyle::Value));

    // The lower of the two heights keeps the page text within the window: a show of 900 and a
    // window of 700 place it at 650.
    pageAverageChart(chart, barsPerPage, std::min(pageToolHeight, windowSize.height()), parts);
    // Adds a little headroom, so 5 becomes 5.05. It comes after the labels and marks, which work
    // from the plain maximum.
    left.setMaximum(left.Maximum() + 0.05);

    chart::AnnotationTool &annotation = chart.Tools().Items(2).asAnnotation();
    annotation.Shape().Font().setColor(ole(process.graphMessageColour));
    annotation.setText(texts.annotation);
    // The text appears when the average is asked for outside a balance, and in a diversity mode
    // regardless of that setting.
    chart.Tools().Items(2).setActive((!parts.balanceWindow && parts.showAverage) || texts.diversity);

    headAverageChart(process, chart, parts, texts.header);
    // Follows the header, whose size may just have been shrunk to fit.
    keepTextsReadable(chart, windowSize.height());
    if (chart.parentWidget())
        chart.show();

    // addBenchmarkSeries left the series off, so a balance window, which skips this step, shows no
    // benchmarks.
    if (!parts.balanceWindow)
        chart.Series(1).setActive(process.autoDisplayBenchmarks == 1);
    // If the item list should be on at all times, storing waits until it is visible; otherwise the
    // list does not matter.
    const bool listAllows = (parts.List1 && parts.List1->isVisible() && parts.itemListAlwaysOn) || !parts.itemListAlwaysOn;
    // Storing is the last step, so the callback finds a finished chart.
    if (listAllows && process.captureChartKinds[2] == 1 && !parts.autoStoreSuppressed && parts.store)
        parts.store();
    // The suppression lasts for one completed drawing; the early return for an unknown bar style
    // leaves it set.
    parts.autoStoreSuppressed = false;
    return data.mean;
}

}  // namespace tallix::rirare
