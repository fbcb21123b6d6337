/*
 * Gathers what the layout and the painting of a chart both need to know: text sizes, the active
 * series sorted by family, which marks show and in what font, and the ticks of an axis. Text
 * measures go through a cache in each thread that is emptied when the shared font counter moves.
 * The sets made by collect feed ticksOf, which takes category labels from the first bar series.
 * Series and fonts are handed out as plain pointers into the chart, so the chart must outlive the
 * results.
 */
#include "platform/chart/ChartDrawing.h"

#include "platform/chart/ChartRenderer.h"
#include "platform/chart/Wingdings.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <atomic>
#include <cmath>

namespace tallix::chart::detail {

// Characters of the Wingdings font as the symbols they stand for.
QString symbolText(const ChartFont &font, const QString &text)
{
    if (!isWingdings(font.Name()))
        return text;
    return wingdingsText(text);
}

namespace {

// Raised when fonts are added or removed, so that no measure outlives the font it was taken in.
std::atomic<int> fontGeneration{0};

}  // namespace

int currentFontGeneration()
{
    // The connection is made once, on the first call, so the application object must exist by then
    // for font changes to be counted.
    static const bool watching = [] {
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { ++fontGeneration; });
        return true;
    }();
    (void)watching;
    return fontGeneration.load(std::memory_order_relaxed);
}

namespace {

QSizeF measuredTextSize(const QFont &font, const QString &text)
{
    const QFontMetricsF fm(font);
    const QStringList lines = text.split(u'\n');
    double w = 0;
    for (const QString &l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    // An empty text still splits into one line and so keeps the height of one.
    return QSizeF(w, fm.height() * lines.size());
}

}  // namespace

// Shaping is most of a chart's layout, and a chart measures the same few texts on each build.
QSizeF textSize(const QFont &font, const QString &text)
{
    struct Cache
    {
        // The counter starts at 0 and rises, so -1 makes the first call in a thread take up the
        // current generation.
        int generation = -1;
        QHash<QString, QSizeF> sizes;
    };
    thread_local Cache cache;
    const int generation = currentFontGeneration();
    // Past 4096 entries the whole cache is dropped, which bounds its memory without tracking the
    // age of entries.
    if (cache.generation != generation || cache.sizes.size() > 4096) {
        cache.sizes.clear();
        cache.generation = generation;
    }
    // The null character parts the font's key from the text, so that the two cannot run together
    // into another pair's key.
    const QString key = font.key() + QChar(0) + text;
    if (const auto it = cache.sizes.constFind(key); it != cache.sizes.cend())
        return *it;
    const QSizeF size = measuredTextSize(font, text);
    cache.sizes.insert(key, size);
    return size;
}

QSizeF textSize(const ChartFont &font, const QString &text)
{
    // Symbols are swapped in before measuring, since their widths differ from those of the
    // characters they replace.
    return textSize(font.qfont(), symbolText(font, text));
}

SeriesSets collect(ChartModel &chart)
{
    SeriesSets s;
    for (const auto &up : chart.allSeries()) {
        ChartSeries *series = up.get();
        if (!series->Active())
            continue;
        if (series->isPieFamily()) {
            if (!s.pie)
                s.pie = static_cast<PieSeries *>(series);
        } else if (series->isBarFamily()) {
            // The first active bar series settles stacking and direction for the whole chart;
            // later ones are added without being asked.
            if (s.bars.empty()) {
                s.multiBar = static_cast<BarSeries *>(series)->MultiBar();
                s.horizontal = series->isHorizontal();
            }
            s.bars.push_back(series);
        } else {
            s.lines.push_back(series);
        }
    }
    return s;
}

const ChartFont &markFont(const ChartSeries &s, int i)
{
    if (const ChartMarkItem *item = s.Marks().itemIfAny(i))
        return item->Font();
    return s.Marks().Font();
}

bool markShown(const ChartSeries &s, int i)
{
    // The series' switch comes first: a point's own setting can hide its mark but cannot show one
    // when the series' marks are off.
    if (!s.Marks().Visible() || s.IsNull(i) || s.drawColor(i) == kNoColor)
        return false;
    // An empty slot of a bar chart carries no figure over it.
    if (s.isBarFamily() && s.value(i) == 0)
        return false;
    if (const ChartMarkItem *item = s.Marks().itemIfAny(i))
        return item->Visible();
    return true;
}

static QString categoryLabel(const SeriesSets &sets, double pos)
{
    const ChartSeries *s
        = !sets.bars.empty() ? sets.bars.front() : (!sets.lines.empty() ? sets.lines.front() : nullptr);
    if (!s)
        return QString();
    for (int i = 0; i < s->Count(); ++i) {
        // Positions are computed numbers, so they are matched within a tolerance instead of
        // exactly.
        if (std::abs(s->position(i) - pos) < 1e-9)
            return s->PointLabel(i);
    }
    return QString();
}

std::vector<Tick> ticksOf(const ChartAxis &axis, const SeriesSets &sets, bool isCategory)
{
    std::vector<Tick> ticks;
    const ChartAxis::Scale &sc = axis.scale();
    const ChartAxisLabels &labels = axis.Labels();
    // The ends are put in order so that a scale with its minimum above its maximum still yields
    // ticks.
    const double lo = std::min(sc.minimum, sc.maximum), hi = std::max(sc.minimum, sc.maximum);
    const double eps = (hi - lo) * 1e-9;
    if (labels.Count() > 0) {
        for (int k = 0; k < labels.Count(); ++k) {
            const ChartAxisLabel &l = labels.item(k);
            // A hidden label keeps its tick and loses only the text.
            if (l.Value() >= lo - eps && l.Value() <= hi + eps)
                ticks.push_back({l.Value(), l.Visible() ? l.Text() : QString(), &l.Font()});
        }
        return ticks;
    }
    if (sc.increment <= 0)
        return ticks;
    // The first multiple of the increment inside the scale: from 3 with an increment of 5,
    // ceil(0.6) * 5 = 5.
    const double first = std::ceil((lo - eps) / sc.increment) * sc.increment;
    bool anyText = false;
    for (int n = 0; n < 400; ++n) {
        // Multiplying from the first tick avoids the rounding error that repeated adding would
        // build up; the loop's limit bounds a tiny increment.
        const double v = first + n * sc.increment;
        if (v > hi + eps)
            break;
        QString text;
        if (isCategory && !sets.bars.empty()) {
            text = categoryLabel(sets, v);
            anyText = anyText || !text.isEmpty();
        } else {
            // A value that rounding left just beside zero is written as a plain 0.
            text = formatNumber(std::abs(v) < eps ? 0.0 : v, labels.ValueFormat());
        }
        ticks.push_back({v, text, &labels.Font()});
    }
    if (isCategory && !sets.bars.empty() && !anyText) {
        // Points without labels: the axis numbers its positions.
        for (Tick &t : ticks)
            t.text = formatNumber(t.value, labels.ValueFormat());
    }
    return ticks;
}

QString wrapped(const ChartAxisLabels &labels, const QString &text)
{
    // A carriage return always breaks a label; MultiLine breaks it at every blank as well.
    QString lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return labels.MultiLine() ? lines.replace(u' ', u'\n') : lines;
}

double pieThickness(const ChartModel &chart, double rx)
{
    if (!chart.Aspect().View3D())
        return 0;
    // With rx 100 and 50 percent the side is 22.5 high; it grows in proportion to rx, which lets
    // layoutPie ask for the share at radius 1.
    return rx * std::clamp(chart.Aspect().Chart3DPercent(), 1, 100) / 100.0 * 0.45;
}

bool stacked(int multiBar)
{
    return multiBar == int(MultiBar::Stacked) || multiBar == int(MultiBar::Stacked100);
}

}  // namespace tallix::chart::detail
