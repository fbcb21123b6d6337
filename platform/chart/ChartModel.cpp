/*
 * Holds the chart's state and hands out its geometry on demand. Edits to the chart itself end in
 * ChartModel::changed(), which marks the layout dirty and calls chartChanged(); nothing is laid
 * out at that moment. The next geometry query goes through ensureLayout(), which has ChartRenderer
 * rebuild the layout if it is stale. Bad indexes and unreadable pictures are not thrown: the call
 * records an error through fail() and returns a harmless value, so callers check Error()
 * afterwards.
 */
#include "platform/chart/ChartModel.h"

#include "platform/chart/ChartRenderer.h"

#include <QImageReader>

namespace tallix::chart {

// The picture is replaced only after a successful read, so a failed load keeps the previous one
// and returns false.
bool ChartPanel::BackImageLoad(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the picture's metadata, which QImageReader ignores by
    // default.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        fail(ChartError::Unexpected);
        return false;
    }
    setBackImage(image);
    return true;
}

void ChartPanel::BackImageClear()
{
    setBackImage(QImage());
}

// With a visible gradient both end colours need alpha 255, and the panel's Color stands in for an
// end colour of kNoColor. Without a gradient Color alone decides.
bool ChartPanel::opaque() const
{
    if (m_gradient.Visible())
        return toQColor(m_gradient.StartColor()).alpha() == 255
            && toQColor(m_gradient.EndColor() != kNoColor ? m_gradient.EndColor() : Color()).alpha() == 255;
    return toQColor(Color()).alpha() == 255;
}

void ChartPanel::setBackImage(const QImage &image)
{
    m_backImage = image;
    changed();
}

ChartWall::ChartWall(ChartNode *parent, OleColor color)
    : ChartNode(parent)
    , m_Color(color)
{ }

const ChartBounds &ChartLegend::ShapeBounds()
{
    ensureLayout();
    return m_bounds;
}

// Returns a position in the layout's legend list, not a series or point number; those are in the
// item's own series and point. Where rectangles overlap, the first item wins. The cast requires
// the legend's parent to be the ChartModel itself.
int ChartLegend::Clicked(int x, int y)
{
    auto &chart = static_cast<ChartModel &>(*m_parent);
    const auto &items = chart.chartLayout().legend;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].rect.contains(x, y))
            return int(i);
    }
    return -1;
}

ChartTitle::ChartTitle(ChartNode *parent)
    : ChartNode(parent)
{ }

void ChartTitle::Lines::Clear()
{
    m_lines.clear();
    m_owner.notifyChanged();
}

int ChartTitle::Lines::Add(const QString &line)
{
    m_lines.append(line);
    m_owner.notifyChanged();
    return Count() - 1;
}

QString ChartTitle::Lines::Item(int index) const
{
    if (index < 0 || index >= Count()) {
        m_owner.notifyFailure(ChartError::InvalidIndex);
        return QString();
    }
    return m_lines.at(index);
}

void ChartTitle::Lines::setItem(int index, const QString &line)
{
    if (index < 0) {
        m_owner.notifyFailure(ChartError::InvalidIndex);
        return;
    }
    // Writing the line after the last one adds it, as the control's string list does.
    while (m_lines.size() <= index)
        m_lines.append(QString());
    m_lines[index] = line;
    m_owner.notifyChanged();
}

void ChartTitle::Lines::setText(const QString &text)
{
    // Splitting an empty string would give one empty line, so that case is handled apart to keep
    // Count() at 0. A trailing line break does count: "a\n" gives two lines.
    m_lines = text.isEmpty() ? QStringList() : text.split(u'\n');
    m_owner.notifyChanged();
}

const ChartBounds &ChartTitle::ShapeBounds()
{
    ensureLayout();
    return m_bounds;
}

// Lines of nothing but white space count as no text.
bool ChartTitle::drawn() const
{
    if (!Visible())
        return false;
    for (const QString &l : m_text.lines()) {
        if (!l.trimmed().isEmpty())
            return true;
    }
    return false;
}

ChartPage::ChartPage(ChartNode *parent, ChartModel &chart)
    : ChartNode(parent)
    , m_chart(chart)
{ }

// The series with the most points sets the page count, which is at least 1 even for an empty
// chart.
int ChartPage::Count() const
{
    const int per = MaxPointsPerPage();
    int points = 0;
    for (const auto &s : m_chart.allSeries())
        points = qMax(points, s->Count());
    if (per <= 0 || points <= per)
        return 1;
    // Rounds up: 25 points at 10 per page give (25 + 9) / 10 = 3 pages. The test above keeps per
    // from being zero here.
    return (points + per - 1) / per;
}

bool ChartPage::active() const
{
    return MaxPointsPerPage() > 0 && Count() > 1;
}

// Pages count from 1. Out-of-range requests are clamped, so Next() on the last page and Previous()
// on the first change nothing and send no notification.
void ChartPage::setCurrent(int page)
{
    const int p = qBound(1, page, Count());
    if (p == m_current)
        return;
    m_current = p;
    changed();
}

void ChartPage::Next()
{
    setCurrent(m_current + 1);
}

void ChartPage::Previous()
{
    setCurrent(m_current - 1);
}

ChartModel::ChartModel()
    : ChartNode(nullptr)
{ }

ChartModel::~ChartModel() = default;

// An unknown class adds nothing and returns -1. The returned index holds until a series before it
// is removed.
int ChartModel::AddSeries(int seriesClass)
{
    std::unique_ptr<ChartSeries> s;
    switch (seriesClass) {
    case int(SeriesClass::Bar):
    case int(SeriesClass::HorizBar):
    case int(SeriesClass::Bar3D):
    case int(SeriesClass::BarJoin):
        s = std::make_unique<BarSeries>(*this, SeriesClass(seriesClass));
        break;
    case int(SeriesClass::Pie):
    case int(SeriesClass::Donut):
        s = std::make_unique<PieSeries>(*this, SeriesClass(seriesClass));
        break;
    case int(SeriesClass::Line):
    case int(SeriesClass::Point):
        s = std::make_unique<LineSeries>(*this, SeriesClass(seriesClass));
        break;
    default:
        fail(ChartError::InvalidIndex);
        return -1;
    }
    m_series.push_back(std::move(s));
    changed();
    return SeriesCount() - 1;
}

void ChartModel::RemoveSeries(int index)
{
    if (index < 0 || index >= SeriesCount()) {
        fail(ChartError::InvalidIndex);
        return;
    }
    // m_animSeries does not own its series, so it must be dropped before erase() destroys the
    // object. Later series then move down by one index.
    if (m_animSeries == m_series[size_t(index)].get())
        m_animSeries = nullptr;
    m_series.erase(m_series.begin() + index);
    changed();
}

void ChartModel::RemoveAllSeries()
{
    m_series.clear();
    m_animSeries = nullptr;
    m_page.setCurrent(1);
    // Still needed after setCurrent(1), which stays silent when page 1 is already shown.
    changed();
}

// A bad index yields a spare bar series, so callers always get a usable reference. The spare is
// shared between failed calls, keeps what is written to it and is not in m_series, so indexOf()
// gives -1 for it.
ChartSeries &ChartModel::Series(int index)
{
    if (index < 0 || index >= SeriesCount()) {
        fail(ChartError::InvalidIndex);
        if (!m_seriesSink)
            m_seriesSink = std::make_unique<BarSeries>(*this, SeriesClass::Bar);
        return *m_seriesSink;
    }
    return *m_series[size_t(index)];
}

int ChartModel::indexOf(const ChartSeries *series) const
{
    for (size_t i = 0; i < m_series.size(); ++i) {
        if (m_series[i].get() == series)
            return int(i);
    }
    return -1;
}

void ChartModel::setChartSize(const QSize &size)
{
    if (size == m_size)
        return;
    m_size = size;
    m_layoutDirty = true;
}

const ChartModel::Layout &ChartModel::chartLayout()
{
    ensureLayout();
    return m_layout;
}

void ChartModel::beginPictureSize(const QSize &size)
{
    m_pictureSize = size;
    m_layoutDirty = true;
}

void ChartModel::endPictureSize()
{
    // With no picture size set, the current layout stays good and is not thrown away.
    if (m_pictureSize.isEmpty())
        return;
    m_pictureSize = QSize();
    m_layoutDirty = true;
}

void ChartModel::ensureLayout()
{
    // The size is compared as well as the flag because chartSize() is virtual: an override can
    // change its answer without passing through setChartSize().
    if (!m_layoutDirty && m_layout.valid && m_layout.size == layoutSize())
        return;
    // A query made while the renderer is laying out gets the layout as it stands so far, instead
    // of recursing.
    if (m_inLayout)
        return;
    m_inLayout = true;
    ChartRenderer::layout(*this, layoutSize());
    m_inLayout = false;
    m_layoutDirty = false;
}

std::vector<ChartModel::LegendItem> ChartModel::legendItems()
{
    std::vector<LegendItem> items;
    std::vector<ChartSeries *> shown;
    for (const auto &s : m_series) {
        if (s->Active() && s->ShowInLegend())
            shown.push_back(s.get());
    }
    int style = m_legend.LegendStyle();
    // Auto lists points only when exactly one series is shown; none or several give a list of
    // series.
    if (style == int(tallix::chart::LegendStyle::Auto))
        style = shown.size() == 1 ? int(tallix::chart::LegendStyle::Values)
                                  : int(tallix::chart::LegendStyle::Series);
    if (style == int(tallix::chart::LegendStyle::Values)) {
        if (shown.empty())
            return items;
        // Only the first shown series is listed by value, even if the style was set explicitly and
        // more are shown.
        ChartSeries &s = *shown.front();
        for (int i = 0; i < s.Count(); ++i) {
            const OleColor c = s.drawColor(i);
            if (c == kNoColor)
                continue;  // empty points hold a place and are not listed
            LegendItem item;
            QString proposed = s.PointLabel(i);
            if (proposed.isEmpty())
                proposed = formatNumber(s.value(i), s.ValueFormat());
            item.text = legendText(style, i, proposed);
            item.color = c;
            item.series = indexOf(&s);
            // Keeps the real point number: if point 1 of three is empty, the second item has point
            // 2.
            item.point = i;
            items.push_back(item);
        }
    } else {
        for (ChartSeries *s : shown) {
            LegendItem item;
            // Position among all series, hidden ones included, so it can be passed to Series().
            const int index = indexOf(s);
            item.text = legendText(style, index, s->Title());
            item.color = s->Color();
            item.series = index;
            items.push_back(item);
        }
    }
    return items;
}

QString ChartModel::legendText(int, int, const QString &proposed)
{
    return proposed;
}

void ChartModel::setAnimation(const ChartSeries *series, double fraction)
{
    m_animSeries = series;
    m_animFraction = fraction;
    m_layoutDirty = true;
    chartChanged();
}

// This and the next two are made on first use and then reused, so the reference stays valid as
// long as the model.
BarSeries &ChartModel::barSink()
{
    if (!m_barSink)
        m_barSink = std::make_unique<BarSeries>(*this, SeriesClass::Bar);
    return *m_barSink;
}

PieSeries &ChartModel::pieSink()
{
    if (!m_pieSink)
        m_pieSink = std::make_unique<PieSeries>(*this, SeriesClass::Pie);
    return *m_pieSink;
}

LineSeries &ChartModel::lineSink()
{
    if (!m_lineSink)
        m_lineSink = std::make_unique<LineSeries>(*this, SeriesClass::Line);
    return *m_lineSink;
}

void ChartModel::runAnimation(SeriesAnimationTool &tool)
{
    // Without a window there is nothing to watch: the series ends fully grown.
    setAnimation(tool.Series(), 1.0);
    // Clears the pointer so that the model does not go on referring to the series after the run.
    setAnimation(nullptr, 1.0);
}

void ChartModel::changed()
{
    // Changes made during a layout are ignored; otherwise they would ask for a repaint from within
    // the layout.
    if (m_inLayout)
        return;
    m_layoutDirty = true;
    chartChanged();
}

void ChartModel::fail(ChartError error)
{
    // Keeps the first error: InvalidIndex followed by Unexpected still reads InvalidIndex until
    // ClearError().
    if (m_error == ChartError::None)
        m_error = error;
}

}  // namespace tallix::chart
