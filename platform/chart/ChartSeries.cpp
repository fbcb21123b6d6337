/*
 * Holds the data side of a chart series: its points, the per-point mark formats and positions, and
 * the X and Y value lists, which are views onto the same point vector and store no values of their
 * own. Edits go into that vector and end in a change notice. Pixel queries go the other way: they
 * first make sure the layout has run, then read the geometry it left in the series or the axis
 * scales. Mark positions, mark formats and kept marks are matched to points by index alone, so
 * removing a point has to shift them too. Bad indexes and wrong typed views report a failure and
 * hand back a neutral value or a detached object.
 */
#include "platform/chart/ChartSeries.h"

#include "platform/chart/ChartModel.h"

#include <algorithm>
#include <cmath>

namespace tallix::chart {

// Writes the coordinates and size straight into the fields and raises no change notice, so the
// layout can place marks without marking its own result as out of date.
void ChartMarkPosition::place(const QRect &r)
{
    LeftTop().assign(r.left(), r.top());
    m_Width = r.width();
    m_Height = r.height();
}

ChartMarkPositions::ChartMarkPositions(ChartNode *parent, ChartSeries &series)
    : ChartNode(parent)
    , m_series(series)
{ }

ChartMarkPosition &ChartMarkPositions::position(int index)
{
    // A caller always gets a usable reference: for a missing point it is the shared sink, so
    // settings made on it reach no real mark.
    if (index < 0 || index >= m_series.Count()) {
        fail(ChartError::Unexpected);
        return m_sink;
    }
    // The layout comes first so that the returned slot holds the current placement.
    ensureLayout();
    return slot(index);
}

// Fills the gap up to the index, so slot(4) on an empty list creates slots 0 to 4. The index must
// not be negative; it is not checked here. Slots are held by pointer, so references to earlier
// ones survive the growth.
ChartMarkPosition &ChartMarkPositions::slot(int index)
{
    while (int(m_positions.size()) <= index)
        m_positions.push_back(std::make_unique<ChartMarkPosition>(this));
    return *m_positions[size_t(index)];
}

void ChartMarkPositions::erase(int index)
{
    // Slots are made on demand, so the list may be shorter than the points; an index past its end
    // has nothing to remove.
    if (index >= 0 && index < int(m_positions.size()))
        m_positions.erase(m_positions.begin() + index);
}

void ChartMarkPositions::Clear()
{
    m_positions.clear();
    changed();
}

ChartMarkItem::ChartMarkItem(ChartNode *parent)
    : ChartNode(parent)
{ }

ChartMarks::ChartMarks(ChartNode *parent, ChartSeries &series, bool visible, MarksStyle style)
    : ChartNode(parent)
    , m_Visible(visible)
    , m_Style(int(style))
    , m_positions(this, series)
{ }

// The marks font and transparency are copied once, when the item is made. Later changes to the
// series' marks do not reach items that already exist.
ChartMarkItem &ChartMarks::Item(int index)
{
    auto &slot = m_items[index];
    if (!slot) {
        slot = std::make_unique<ChartMarkItem>(this);
        // A new item starts from the series' marks font.
        ChartFont &f = slot->Font();
        f.setName(m_font.Name());
        f.setSize(m_font.Size());
        f.setColor(m_font.Color());
        f.setBold(m_font.Bold());
        f.setItalic(m_font.Italic());
        slot->setTransparent(m_Transparent);
    }
    return *slot;
}

// Lets drawing ask for a format without creating one; null means that the series' own settings
// apply.
const ChartMarkItem *ChartMarks::itemIfAny(int index) const
{
    const auto it = m_items.find(index);
    return it == m_items.end() ? nullptr : it->second.get();
}

// Renumbers formats and kept marks after a point is removed, since both are keyed by point index.
// With formats at 1, 3 and 5, erasing 3 leaves them at 1 and 4. Items move by pointer, so
// references to the surviving ones stay valid.
void ChartMarks::eraseItem(int index)
{
    std::map<int, std::unique_ptr<ChartMarkItem>> moved;
    for (auto &[k, v] : m_items) {
        if (k < index)
            moved[k] = std::move(v);
        else if (k > index)
            moved[k - 1] = std::move(v);
    }
    m_items = std::move(moved);
    std::set<int> kept;
    for (int k : m_kept) {
        if (k != index)
            kept.insert(k < index ? k : k - 1);
    }
    m_kept = std::move(kept);
}

void ChartMarks::setKept(int index, bool kept)
{
    if (kept == this->kept(index))
        return;
    if (kept)
        m_kept.insert(index);
    else
        m_kept.erase(index);
    changed();
}

ChartValueList::ChartValueList(ChartNode *parent, ChartSeries &series, bool isX)
    : ChartNode(parent)
    , m_series(series)
    , m_isX(isX)
{ }

int ChartValueList::Count() const
{
    return m_series.Count();
}

// An index out of range quietly reads as 0, whereas setValue reports a failure for it.
double ChartValueList::Value(int index) const
{
    if (index < 0 || index >= m_series.Count())
        return 0;
    const ChartPoint &p = m_series.points()[size_t(index)];
    return m_isX ? p.x : p.y;
}

void ChartValueList::setValue(int index, double value)
{
    if (index < 0 || index >= m_series.Count()) {
        fail(ChartError::InvalidIndex);
        return;
    }
    ChartPoint &p = m_series.mutablePoints()[size_t(index)];
    (m_isX ? p.x : p.y) = value;
    changed();
}

double ChartValueList::Maximum() const
{
    double m = 0;
    // The flag lets the first point seed the result, so values of -5 and -2 give -2 rather than 0.
    // Without points the result is 0.
    bool any = false;
    for (const ChartPoint &p : m_series.points()) {
        const double v = m_isX ? p.x : p.y;
        if (!any || v > m)
            m = v;
        any = true;
    }
    return m;
}

double ChartValueList::Minimum() const
{
    double m = 0;
    bool any = false;
    for (const ChartPoint &p : m_series.points()) {
        const double v = m_isX ? p.x : p.y;
        if (!any || v < m)
            m = v;
        any = true;
    }
    return m;
}

double ChartValueList::Total() const
{
    double t = 0;
    for (const ChartPoint &p : m_series.points())
        t += m_isX ? p.x : p.y;
    return t;
}

// An order of None leaves the points alone, and any value other than None or Ascending sorts
// descending. The sort is stable, so points with equal values keep their relative order.
void ChartValueList::Sort()
{
    if (Order() == int(ValueOrder::None))
        return;
    const bool ascending = Order() == int(ValueOrder::Ascending);
    const bool x = m_isX;
    auto &pts = m_series.mutablePoints();
    std::stable_sort(pts.begin(), pts.end(), [x, ascending](const ChartPoint &a, const ChartPoint &b) {
        const double va = x ? a.x : a.y;
        const double vb = x ? b.x : b.y;
        return ascending ? va < vb : va > vb;
    });
    changed();
}

void ChartValueList::FillSequence()
{
    auto &pts = m_series.mutablePoints();
    for (size_t i = 0; i < pts.size(); ++i)
        (m_isX ? pts[i].x : pts[i].y) = double(i);
    changed();
}

namespace {

OleColor defaultSeriesColor(int index)
{
    static const OleColor palette[] = {
        oleRgb(52, 120, 198),
        oleRgb(230, 126, 34),
        oleRgb(46, 160, 90),
        oleRgb(200, 55, 60),
        oleRgb(142, 92, 180),
        oleRgb(40, 170, 180),
        oleRgb(240, 190, 40),
        oleRgb(120, 120, 130),
    };
    // Colours repeat after the eighth: index 9 gives 9 % 8 = 1, the second entry.
    return palette[size_t(index) % std::size(palette)];
}

}  // namespace

ChartSeries::ChartSeries(ChartModel &chart, SeriesClass cls)
    : ChartNode(&chart)
    , m_chart(chart)
    , m_class(cls)
    , m_xValues(this, *this, true)
    , m_yValues(this, *this, false)
    , m_marks(this, *this, cls != SeriesClass::Line && cls != SeriesClass::Point,
          (cls == SeriesClass::Pie || cls == SeriesClass::Donut) ? MarksStyle::Label : MarksStyle::Value)
{
    // Colour and title both come from the series count at this moment: with a count of 2 the
    // series takes the third palette colour and the title Series2.
    m_Color = defaultSeriesColor(chart.SeriesCount());
    m_Title = QStringLiteral("Series%1").arg(chart.SeriesCount());
    m_ColorEachPoint = (cls == SeriesClass::Pie || cls == SeriesClass::Donut);
}

ChartSeries::~ChartSeries() = default;

bool ChartSeries::isBarFamily() const
{
    return m_class == SeriesClass::Bar || m_class == SeriesClass::HorizBar || m_class == SeriesClass::Bar3D
        || m_class == SeriesClass::BarJoin;
}

bool ChartSeries::isPieFamily() const
{
    return m_class == SeriesClass::Pie || m_class == SeriesClass::Donut;
}

bool ChartSeries::isLineFamily() const
{
    return m_class == SeriesClass::Line || m_class == SeriesClass::Point;
}

bool ChartSeries::checkIndex(int index) const
{
    if (index >= 0 && index < Count())
        return true;
    // Getters are const but must still report a bad index, hence the cast.
    const_cast<ChartSeries *>(this)->fail(ChartError::InvalidIndex);
    return false;
}

// The running count serves as the category position. A third point of value 7 is stored as (2, 7),
// or as (7, 2) in a horizontal series, where the value lies along X.
int ChartSeries::Add(double value, const QString &label, OleColor color)
{
    const double pos = double(Count());
    return isHorizontal() ? AddXY(value, pos, label, color) : AddXY(pos, value, label, color);
}

int ChartSeries::AddXY(double x, double y, const QString &label, OleColor color)
{
    ChartPoint p;
    p.x = x;
    p.y = y;
    p.label = label;
    p.color = color;
    m_points.push_back(p);
    changed();
    return Count() - 1;
}

void ChartSeries::AddXYArray(const QList<QPointF> &points)
{
    m_points.reserve(m_points.size() + size_t(points.size()));
    for (const QPointF &at : points) {
        ChartPoint p;
        p.x = at.x();
        p.y = at.y();
        m_points.push_back(p);
    }
    changed();
}

// Stores the value 0 so that the point still takes up a category position, while the flag makes
// drawColor return no colour.
int ChartSeries::AddNull(const QString &label)
{
    const int i = Add(0, label, kNoColor);
    m_points[size_t(i)].isNull = true;
    return i;
}

void ChartSeries::Delete(int index)
{
    if (!checkIndex(index))
        return;
    // Points, positions and formats must lose the same index together; otherwise every later mark
    // would belong to its neighbour.
    m_points.erase(m_points.begin() + index);
    m_marks.Positions().erase(index);
    m_marks.eraseItem(index);
    changed();
}

void ChartSeries::Clear()
{
    m_points.clear();
    m_marks.Positions().Clear();
    changed();
}

QString ChartSeries::PointLabel(int index) const
{
    return checkIndex(index) ? m_points[size_t(index)].label : QString();
}

void ChartSeries::setPointLabel(int index, const QString &label)
{
    if (!checkIndex(index))
        return;
    m_points[size_t(index)].label = label;
    changed();
}

double ChartSeries::PointValue(int index) const
{
    return checkIndex(index) ? value(index) : 0.0;
}

void ChartSeries::setPointValue(int index, double v)
{
    if (!checkIndex(index))
        return;
    ChartPoint &p = m_points[size_t(index)];
    (isHorizontal() ? p.x : p.y) = v;
    // Giving a point a value clears its null flag.
    p.isNull = false;
    changed();
}

// Returns the colour the point is drawn in, with the default already resolved, not the stored one.
OleColor ChartSeries::PointColor(int index) const
{
    return checkIndex(index) ? drawColor(index) : kNoColor;
}

void ChartSeries::setPointColor(int index, OleColor color)
{
    if (!checkIndex(index))
        return;
    m_points[size_t(index)].color = color;
    changed();
}

bool ChartSeries::IsNull(int index) const
{
    return checkIndex(index) && m_points[size_t(index)].isNull;
}

// Does no index check, unlike PointValue; callers must pass an existing point.
double ChartSeries::value(int index) const
{
    const ChartPoint &p = m_points[size_t(index)];
    return isHorizontal() ? p.x : p.y;
}

double ChartSeries::position(int index) const
{
    const ChartPoint &p = m_points[size_t(index)];
    return isHorizontal() ? p.y : p.x;
}

// The order of the tests matters: a null point has no colour whatever is stored, then the default
// marker is resolved, and only then does a stored colour count. A stored kNoColor passes through
// and leaves the point undrawn.
OleColor ChartSeries::drawColor(int index) const
{
    const ChartPoint &p = m_points[size_t(index)];
    if (p.isNull)
        return kNoColor;
    if (p.color == kDefaultColor) {
        // A point added without a colour: the series colour, or a palette colour per point.
        return m_ColorEachPoint ? defaultSeriesColor(index) : m_Color;
    }
    // Explicit point colours hold whether or not each point is coloured apart.
    return p.color;
}

int ChartSeries::CalcXPos(int index)
{
    if (!checkIndex(index))
        return 0;
    // The layout fills the anchors, so they are read only after it. A point that has no anchor
    // gives 0.
    ensureLayout();
    const auto &a = m_geometry.anchors;
    return size_t(index) < a.size() ? qRound(a[size_t(index)].x()) : 0;
}

int ChartSeries::CalcYPos(int index)
{
    if (!checkIndex(index))
        return 0;
    ensureLayout();
    const auto &a = m_geometry.anchors;
    return size_t(index) < a.size() ? qRound(a[size_t(index)].y()) : 0;
}

int ChartSeries::CalcXPosValue(double v)
{
    // The axis scale is written by the layout, so it must be current before a value is converted.
    ensureLayout();
    return m_chart.Axis().Bottom().CalcPosValue(v);
}

int ChartSeries::CalcYPosValue(double v)
{
    ensureLayout();
    return m_chart.Axis().Left().CalcPosValue(v);
}

int ChartSeries::Clicked(int x, int y)
{
    ensureLayout();
    const QPointF pt(x, y);
    if (isPieFamily()) {
        const double rx = m_geometry.xRadius, ry = m_geometry.yRadius;
        if (rx <= 0 || ry <= 0)
            return -1;
        // Dividing by the radii turns the ellipse into a unit circle, so one distance test and one
        // angle serve round and flattened pies alike.
        const double dx = (x - m_geometry.centre.x()) / rx;
        const double dy = (y - m_geometry.centre.y()) / ry;
        if (dx * dx + dy * dy > 1.0)
            return -1;
        // Angles clockwise from 12 o'clock, as the layout stores them.
        double a = std::atan2(dx, -dy) * 180.0 / M_PI;
        // atan2 gives -180 to 180; a point straight left of the centre comes out as -90 and
        // becomes 270.
        if (a < 0)
            a += 360.0;
        for (size_t i = 0; i < m_geometry.angles.size(); ++i) {
            const auto [start, sweep] = m_geometry.angles[i];
            // Measures the angle from the slice's start, also across 12 o'clock: with start 350,
            // sweep 30 and a click at 10, 10 - 350 + 720 = 380 wraps to 20, which is inside.
            // Adding 720 keeps fmod's input positive, as it would otherwise return a negative
            // remainder.
            double rel = std::fmod(a - start + 720.0, 360.0);
            if (sweep > 0 && rel <= sweep)
                return int(i);
        }
        return -1;
    }
    // Boxes are widened by 2 pixels to make thin ones easier to hit; where they overlap, the
    // lowest index wins.
    for (size_t i = 0; i < m_geometry.boxes.size(); ++i) {
        if (m_geometry.boxes[i].adjusted(-2, -2, 2, 2).contains(pt))
            return int(i);
    }
    return -1;
}

// The cast tests the object's real class, not its SeriesClass value. The sink belongs to the chart
// and is shared by all failed requests for that view.
template<class View> View &ChartSeries::as(View &sink)
{
    if (auto *view = dynamic_cast<View *>(this))
        return *view;
    fail(ChartError::WrongKind);
    return sink;
}

BarSeries &ChartSeries::asBar()
{
    return as<BarSeries>(m_chart.barSink());
}

// Upright, horizontal and joined bars share one class, so this view also succeeds on the other bar
// kinds.
BarSeries &ChartSeries::asHorizBar()
{
    return asBar();
}

BarSeries &ChartSeries::asBarJoin()
{
    return asBar();
}

PieSeries &ChartSeries::asPie()
{
    return as<PieSeries>(m_chart.pieSink());
}

PieSeries &ChartSeries::asDonut()
{
    return asPie();
}

LineSeries &ChartSeries::asLine()
{
    return as<LineSeries>(m_chart.lineSink());
}

LineSeries &ChartSeries::asPoint()
{
    return asLine();
}

int PieSeries::xRadius()
{
    // A radius set by the caller is returned without running a layout; 0 means none is set.
    if (m_customX > 0)
        return m_customX;
    layoutNow();
    return qRound(geometry().xRadius);
}

int PieSeries::yRadius()
{
    if (m_customY > 0)
        return m_customY;
    layoutNow();
    return qRound(geometry().yRadius);
}

void PieSeries::setxRadius(int pixels)
{
    // Zero or a negative number removes the custom radius, so the measured one applies again.
    m_customX = qMax(0, pixels);
    notifyChanged();
}

void PieSeries::setyRadius(int pixels)
{
    m_customY = qMax(0, pixels);
    notifyChanged();
}

LineSeries::LineSeries(ChartModel &chart, SeriesClass cls)
    : ChartSeries(chart, cls)
{
    // A point series is a line series whose connecting line starts hidden; the pen can still be
    // made visible later.
    if (cls == SeriesClass::Point)
        m_linePen.setVisible(false);
}

}  // namespace tallix::chart
