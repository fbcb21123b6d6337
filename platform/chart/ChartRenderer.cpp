// The painting pass: panel, titles, legend and annotations, the texts of marks, and pictures of
// a chart. Axes, series and the painting tools have files of their own (ChartAxisPainting.cpp,
// ChartSeriesPainting.cpp, ChartPaintTools.cpp).

#include "platform/chart/ChartRenderer.h"

#include "platform/chart/ChartPaintSteps.h"
#include "platform/chart/PictureBlock.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <cmath>

namespace tallix::chart {

using namespace detail;

namespace {

QString lineBreak(const ChartMarks &marks)
{
    return marks.MultiLine() ? QStringLiteral("\n") : QStringLiteral(" ");
}

// A label and a figure on one mark; a label that already ends in a blank ("2: ") gets no second.
QString joinedMark(const ChartMarks &marks, const QString &label, const QString &figure)
{
    // label.back() needs a label that is not empty, which markText checks before it calls. On one
    // line "2: " and "5" give "2: 5"; with MultiLine the break is added even after a blank.
    if (!marks.MultiLine() && label.back().isSpace())
        return label + figure;
    return label + lineBreak(marks) + figure;
}

// Goes first, as it covers the whole area. With neither a gradient nor a colour the pixels already
// there stay, and the image and border are laid over them.
void paintPanel(ChartModel &chart, QPainter &p, const QRect &full)
{
    const ChartPanel &panel = chart.Panel();
    if (panel.Gradient().Visible()) {
        p.fillRect(full, gradientBrush(panel.Gradient(), full, panel.Color()));
    } else if (panel.Color() != kNoColor) {
        p.fillRect(full, toQColor(panel.Color()));
    }
    if (!panel.backImage().isNull())
        p.drawImage(full, panel.backImage());
    if (panel.Border().drawn() || panel.BevelWidth() > 0) {
        p.save();
        // One frame serves both border and bevel: the wider of the two sets the width, and the
        // border's colour wins over the grey when it is drawn.
        const int w = std::max(panel.Border().drawn() ? panel.Border().Width() : 0, panel.BevelWidth());
        p.setPen(QPen(toQColor(panel.Border().drawn() ? panel.Border().Color() : oleRgb(160, 160, 160)), w));
        p.setBrush(Qt::NoBrush);
        // A pen straddles its line, so the rectangle moves in by half the width: a frame 4 wide is
        // drawn at 2 and covers 0 to 4, with nothing cut off at the edge.
        p.drawRect(QRectF(full).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
        p.restore();
    }
}

void paintTitle(ChartTitle &title, QPainter &p)
{
    if (!title.drawn())
        return;
    const QRect r = title.bounds().rect();
    if (!title.Transparent()) {
        p.save();
        p.setPen(QPen(QColor(190, 190, 190), 1));
        p.setBrush(QColor(255, 255, 255, 230));
        // The half pixel puts a line of width 1 on pixel centres, which keeps it sharp under
        // antialiasing.
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.restore();
    }
    // A named local, so that it is still alive during the drawText call below; a temporary would
    // be gone before it.
    const TextRole role(PaintedText::Kind::Title);
    drawText(p, r, Qt::AlignCenter, title.Text().text(), title.Font());
}

// Places nothing itself: the box and the rows come from the layout, and a legend without rows
// paints no box either.
void paintLegend(ChartModel &chart, QPainter &p, const ChartModel::Layout &L)
{
    if (L.legend.empty())
        return;
    const ChartLegend &legend = chart.Legend();
    const QRectF box = L.legendRect;
    const TextRole role(PaintedText::Kind::Legend);
    p.save();
    if (!legend.Transparent()) {
        if (legend.Shadow().drawn()) {
            QColor sc = toQColor(legend.Shadow().Color());
            sc.setAlphaF(1.0 - legend.Shadow().Transparency() / 100.0);
            p.setPen(Qt::NoPen);
            p.setBrush(sc);
            p.drawRoundedRect(box.translated(legend.Shadow().HorizSize(), legend.Shadow().VertSize()), 6, 6);
        }
        p.setPen(legend.Frame().drawn() ? penOf(legend.Frame()) : QPen(Qt::NoPen));
        QColor fill = toQColor(legend.Color());
        // Replaces whatever alpha the colour had, so about 8 percent of what lies under the legend
        // shows through.
        fill.setAlpha(235);
        p.setBrush(fill);
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    } else if (legend.Frame().drawn() && !legend.Symbol().DefaultPen()) {
        // An outlined, see-through legend.
        p.setPen(penOf(legend.Frame()));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    const QFontMetricsF fm(legend.Font().qfont());
    // The symbol follows the font: a line height of 20 gives a square of 15, centred on its row.
    const double sym = std::round(fm.height() * 0.75);
    for (const auto &item : L.legend) {
        const QRectF r = item.rect;
        const QRectF s(r.left(), r.center().y() - sym / 2, sym, sym);
        const QColor c = toQColor(item.color);
        // Built anew for each row because the gradient's points are absolute positions, not
        // relative to the shape.
        QLinearGradient g(s.topLeft(), s.bottomLeft());
        g.setColorAt(0, c.lighter(125));
        g.setColorAt(1, c);
        p.setBrush(g);
        // Has to be set in each round, since drawText leaves the text's pen on the painter.
        p.setPen(legend.Symbol().DefaultPen() ? QPen(c.darker(150), 1) : QPen(Qt::NoPen));
        if (legend.Symbol().Squared())
            p.drawRect(s);
        else
            p.drawRoundedRect(s, 3, 3);
        // The text starts after the symbol and a gap, 15 + 8 = 23 from the row's left at a line
        // height of 20. The rectangle keeps the row's full width, so it reaches past the row's
        // right end by that much.
        drawText(p,
            QRectF(s.right() + fm.height() * 0.4, r.top(), r.width(), r.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            item.text,
            legend.Font());
    }
    p.restore();
}

// Follows the order of the tool list, so a later annotation lies over an earlier one where they
// overlap.
void paintAnnotations(ChartModel &chart, QPainter &p)
{
    for (const auto &tool : chart.Tools().all()) {
        // Tools of other kinds give null here and are passed over.
        auto *a = dynamic_cast<AnnotationTool *>(tool.get());
        if (!a || !a->Active())
            continue;
        const ChartTextShape &shape = a->Shape();
        // An invisible shape takes its text with it, unlike a transparent one, which loses only
        // its box.
        if (!shape.Visible())
            continue;
        const QRectF r = shape.bounds().rect();
        if (!shape.Transparent() && shape.Transparency() < 100) {
            p.save();
            const double alpha = 1.0 - shape.Transparency() / 100.0;
            if (shape.Shadow().drawn()) {
                QColor sc = toQColor(shape.Shadow().Color());
                // The two transparencies multiply: a shape at 40 percent with a shadow at 50
                // percent gives 0.6 * 0.5 = 0.3.
                sc.setAlphaF(alpha * (1.0 - shape.Shadow().Transparency() / 100.0));
                p.setPen(Qt::NoPen);
                p.setBrush(sc);
                p.drawRoundedRect(r.translated(shape.Shadow().HorizSize(), shape.Shadow().VertSize()), 5, 5);
            }
            QColor fill = toQColor(shape.Color());
            fill.setAlphaF(alpha * fill.alphaF());
            // The frame fades with its box, so the shape's alpha is written into the pen's colour.
            QPen pen = penOf(shape.Frame());
            QColor pc = pen.color();
            pc.setAlphaF(alpha);
            pen.setColor(pc);
            p.setPen(shape.Frame().drawn() ? pen : QPen(Qt::NoPen));
            if (shape.Gradient().Visible())
                p.setBrush(gradientBrush(shape.Gradient(), r, shape.Color()));
            else
                p.setBrush(fill);
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            p.restore();
        } else if (!shape.Transparent() && shape.Frame().drawn()) {
            // A fully see-through box keeps its frame, as the control draws it.
            p.save();
            // Uses the pen at full strength. The alpha of the branch above would be 0 here and
            // hide the frame.
            p.setPen(penOf(shape.Frame()));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            p.restore();
        }
        int align = Qt::AlignVCenter;
        switch (TextAlignment(a->TextAlignment())) {
        case TextAlignment::Left:
            align |= Qt::AlignLeft;
            break;
        case TextAlignment::Right:
            align |= Qt::AlignRight;
            break;
        default:
            align |= Qt::AlignHCenter;
        }
        const TextRole role(PaintedText::Kind::Annotation);
        // The inset of 6 and 4 keeps the text off the frame. This runs outside the save and
        // restore above, so the font and pen stay changed until the caller restores the painter.
        drawText(p, r.adjusted(6, 4, -6, -4), align, a->shownText(), shape.Font());
    }
}

}  // namespace

// The index must be that of an existing point, as nothing here checks it. The total is summed
// afresh on each call, so marking all points of a long series costs the square of their number.
QString ChartRenderer::markText(const ChartSeries &s, int i)
{
    const ChartMarks &m = s.Marks();
    const double v = s.value(i);
    const QString value = formatNumber(v, s.ValueFormat());
    // Absolute values keep the share meaningful when signs are mixed: 30, -10 and 60 total 100,
    // and the -10 is formatted as the fraction -0.1. Null points do not count, and a total of 0
    // gives 0 instead of a division by zero.
    double total = 0;
    for (int k = 0; k < s.Count(); ++k) {
        if (!s.IsNull(k))
            total += std::abs(s.value(k));
    }
    const QString percent = formatNumber(total > 0 ? v / total : 0.0, s.PercentFormat());
    QString label = s.points()[size_t(i)].label;
    switch (MarksStyle(m.Style())) {
    case MarksStyle::Percent:
    case MarksStyle::PercentTotal:
        return percent;
    case MarksStyle::Label:
    case MarksStyle::Legend:
        // A point without a label falls back to its value, so the mark still has something to say.
        return label.isEmpty() ? value : label;
    case MarksStyle::LabelPercent:
    case MarksStyle::LabelPercentTotal:
        // Without a label the value takes its place above the percentage when MultiLine is set; on
        // a single line the percentage stands alone.
        return label.isEmpty() ? (m.MultiLine() ? value + lineBreak(m) + percent : percent)
                               : joinedMark(m, label, percent);
    case MarksStyle::LabelValue:
        return label.isEmpty() ? value : joinedMark(m, label, value);
    case MarksStyle::XValue:
        return formatNumber(s.points()[size_t(i)].x, s.ValueFormat());
    case MarksStyle::Value:
    default:
        return value;
    }
}

void ChartRenderer::paint(ChartModel &chart, QPainter &p, const QSize &size)
{
    chart.setChartSize(size);
    // A widget keeps its own size: draw at the asked one, then let its positions follow the
    // widget again.
    const bool otherSize = chart.chartSize() != size;
    // Both calls hang on the one flag worked out before painting, so they stay paired whatever the
    // chart's size says in between.
    if (otherSize)
        chart.beginPictureSize(size);
    paintLaidOut(chart, p, size);
    if (otherSize)
        chart.endPictureSize();
}

// The order of the calls is the stacking order: panel, titles, plot, legend, annotations. Moving
// one changes what covers what, and also the ground that drawText reads to decide on a plate.
void ChartRenderer::paintLaidOut(ChartModel &chart, QPainter &p, const QSize &size)
{
    const ChartModel::Layout &L = chart.chartLayout();
    const TextRole role(chart, p.transform());
    // Holds for all texts drawn below, until this method returns. It keeps only a pointer to the
    // chart's image, which must therefore stay in place during the painting.
    const ScopedBackdrop backdrop(&chart.backdrop());
    // The restore at the end undoes the hints here and the font and pen that drawText leaves
    // behind.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRect full(QPoint(0, 0), size);
    paintPanel(chart, p, full);
    paintTitle(chart.Header(), p);
    paintTitle(chart.Foot(), p);
    SeriesSets sets = collect(chart);
    // A pie is painted instead of the axis chart, not along with it.
    if (sets.pie)
        paintPie(chart, p, *sets.pie);
    else
        paintAxisChart(chart, p, sets, L);
    paintLegend(chart, p, L);
    paintAnnotations(chart, p);
    p.restore();
}

QImage ChartRenderer::picture(ChartModel &chart, const QSize &wanted)
{
    // A size counts as empty when either side is zero or less, so 0 by 200 also yields the chart's
    // own size.
    const QSize size = wanted.isEmpty() ? chart.chartSize() : wanted;
    QImage image = PictureBlock::take(size);
    // An opaque panel is drawn over every pixel anyway.
    if (!chart.Panel().opaque())
        image.fill(Qt::transparent);
    // 96 pixels per inch, so that point sizes come out as the chart lays them out.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // Read before paint, which sets the chart to the picture's size; it is put back once the
    // picture is done.
    const QSize before = chart.chartSize();
    QPainter p(&image);
    paint(chart, p, size);
    // The painter must let go of the image before it is returned; its destructor would run only
    // after that.
    p.end();
    chart.setChartSize(before);
    return image;
}

}  // namespace tallix::chart
