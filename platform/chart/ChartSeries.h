#pragma once

#include "platform/chart/ChartParts.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace tallix::chart {

class ChartModel;
class ChartSeries;
class BarSeries;
class PieSeries;
class LineSeries;

struct ChartPoint
{
    double x = 0;
    double y = 0;
    QString label;
    OleColor color = kDefaultColor;  // kNoColor: not drawn
    bool isNull = false;
};

class ChartPointXY : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(int, X, 0)
    TALLIX_CHART_PROPERTY(int, Y, 0)

public:
    void assign(int x, int y)
    {
        m_X = x;
        m_Y = y;
    }
};

// Where one mark is drawn, in pixels. The chart places it on every draw unless it is Custom.
class ChartMarkPosition : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(bool, Custom, false)
    TALLIX_CHART_PROPERTY(int, Width, 0)
    TALLIX_CHART_PROPERTY(int, Height, 0)

public:
    ChartPointXY &LeftTop() { return m_leftTop; }
    const ChartPointXY &LeftTop() const { return m_leftTop; }
    QRect rect() const { return QRect(m_leftTop.X(), m_leftTop.Y(), m_Width, m_Height); }
    // Placed by the layout; does not count as a change.
    void place(const QRect &r);

private:
    ChartPointXY m_leftTop{this};
};

class ChartMarkPositions : public ChartNode
{
public:
    ChartMarkPositions(ChartNode *parent, ChartSeries &series);
    // Fails with ChartError::Unexpected for a point that does not exist.
    ChartMarkPosition &position(int index);
    ChartMarkPosition &Position(int index) { return position(index); }
    void Clear();

    // For the layout: the stored position of a point, made when missing.
    ChartMarkPosition &slot(int index);
    void erase(int index);
    int size() const { return int(m_positions.size()); }

private:
    ChartSeries &m_series;
    std::vector<std::unique_ptr<ChartMarkPosition>> m_positions;
    ChartMarkPosition m_sink{nullptr};
};

// The format of one point's mark (Marks.Item(p)): overrides the series' marks font.
class ChartMarkItem : public ChartNode
{
public:
    explicit ChartMarkItem(ChartNode *parent);
    TALLIX_CHART_PROPERTY(bool, Transparent, true)
    TALLIX_CHART_PROPERTY(bool, Visible, true)

public:
    ChartFont &Font() { return m_font; }
    const ChartFont &Font() const { return m_font; }

private:
    ChartFont m_font{this, 10};
};

class ChartMarks : public ChartNode
{
public:
    ChartMarks(ChartNode *parent, ChartSeries &series, bool visible, MarksStyle style);
    TALLIX_CHART_PROPERTY(bool, Visible, true)
    TALLIX_CHART_PROPERTY(int, Style, 0)  // MarksStyle
    TALLIX_CHART_PROPERTY(bool, Transparent, false)
    TALLIX_CHART_PROPERTY(int, ArrowLength, 8)
    TALLIX_CHART_PROPERTY(bool, MultiLine, false)
    TALLIX_CHART_PROPERTY(OleColor, Color, oleRgb(255, 255, 255))  // box fill
    TALLIX_CHART_PROPERTY(bool, Clip, false)

public:
    ChartFont &Font() { return m_font; }
    const ChartFont &Font() const { return m_font; }
    ChartPen &Arrow() { return m_arrow; }
    const ChartPen &Arrow() const { return m_arrow; }
    ChartPen &Frame() { return m_frame; }
    const ChartPen &Frame() const { return m_frame; }
    ChartMarkPositions &Positions() { return m_positions; }
    // Per-point format; made on first use.
    ChartMarkItem &Item(int index);
    const ChartMarkItem *itemIfAny(int index) const;
    void eraseItem(int index);
    // A point whose mark is never left out when marks have no room (a correct answer's value).
    void setKept(int index, bool kept);
    bool kept(int index) const { return m_kept.count(index) > 0; }

private:
    ChartFont m_font{this, 10};
    ChartPen m_arrow{this, true, oleRgb(128, 128, 128), 1};
    ChartPen m_frame{this, true, oleRgb(160, 160, 160), 1};
    ChartMarkPositions m_positions;
    std::map<int, std::unique_ptr<ChartMarkItem>> m_items;
    std::set<int> m_kept;
};

// The X or Y values of a series.
class ChartValueList : public ChartNode
{
public:
    ChartValueList(ChartNode *parent, ChartSeries &series, bool isX);
    TALLIX_CHART_PROPERTY(int, Order, 0)  // ValueOrder
    TALLIX_CHART_PROPERTY(QString, Name, QString())

public:
    int Count() const;
    double Value(int index) const;
    void setValue(int index, double value);
    double Maximum() const;
    double Minimum() const;
    double Total() const;
    // Reorders the series' points (labels and colours travel with them) by these values.
    void Sort();
    // Sets these values to 0, 1, 2, ...
    void FillSequence();

private:
    ChartSeries &m_series;
    bool m_isX;
};

class ChartSeries : public ChartNode
{
public:
    ChartSeries(ChartModel &chart, SeriesClass cls);
    ~ChartSeries() override;

    SeriesClass SeriesType() const { return m_class; }
    bool isBarFamily() const;
    bool isPieFamily() const;
    bool isLineFamily() const;
    // Values along the bottom axis, positions along the left one (horizontal bars).
    bool isHorizontal() const { return m_class == SeriesClass::HorizBar; }

    TALLIX_CHART_PROPERTY(QString, Title, QString())
    TALLIX_CHART_PROPERTY(bool, Active, true)
    TALLIX_CHART_PROPERTY(OleColor, Color, oleRgb(255, 0, 0))
    TALLIX_CHART_PROPERTY(bool, ColorEachPoint, false)
    TALLIX_CHART_PROPERTY(QString, ValueFormat, QStringLiteral("#,##0.###"))
    TALLIX_CHART_PROPERTY(QString, PercentFormat, QStringLiteral("##0.## %"))
    TALLIX_CHART_PROPERTY(int, Depth, -1)  // pixels; -1 follows the chart's 3D depth
    TALLIX_CHART_PROPERTY(bool, ShowInLegend, true)

public:
    OleColor color() const { return Color(); }
    void setcolor(OleColor value) { setColor(value); }

    // Points. Add gives the next position as the point's other value (0, 1, 2, ...).
    int Add(double value, const QString &label = QString(), OleColor color = kDefaultColor);
    int AddXY(double x, double y, const QString &label = QString(), OleColor color = kDefaultColor);
    // Many points at once, without labels (AddArray): one change for the whole insert.
    void AddXYArray(const QList<QPointF> &points);
    int AddNull(const QString &label = QString());
    void Delete(int index);
    void Clear();
    int Count() const { return int(m_points.size()); }
    QString PointLabel(int index) const;
    void setPointLabel(int index, const QString &label);
    double PointValue(int index) const;
    void setPointValue(int index, double value);
    OleColor PointColor(int index) const;
    void setPointColor(int index, OleColor color);
    bool IsNull(int index) const;

    ChartValueList &XValues() { return m_xValues; }
    ChartValueList &YValues() { return m_yValues; }
    ChartValueList &ValueList() { return isHorizontal() ? m_xValues : m_yValues; }
    ChartMarks &Marks() { return m_marks; }
    const ChartMarks &Marks() const { return m_marks; }

    // Pixel positions of a point (valid after a draw; laid out on demand). For bars: left
    // edge and value end of a column, value end and top edge of a horizontal bar.
    int CalcXPos(int index);
    int CalcYPos(int index);
    int CalcXPosValue(double value);
    int CalcYPosValue(double value);
    // The point under a pixel, or -1.
    int Clicked(int x, int y);

    // Typed views; a view of another kind fails with ChartError::WrongKind and returns a
    // detached object whose settings go nowhere.
    BarSeries &asBar();
    BarSeries &asHorizBar();
    BarSeries &asBarJoin();
    PieSeries &asPie();
    PieSeries &asDonut();
    LineSeries &asLine();
    LineSeries &asPoint();

    // For the chart and its layout.
    const std::vector<ChartPoint> &points() const { return m_points; }
    std::vector<ChartPoint> &mutablePoints() { return m_points; }
    double value(int index) const;  // the value along the value axis
    double position(int index) const;  // the value along the category axis
    OleColor drawColor(int index) const;  // the colour a point is drawn in
    ChartModel &chart() { return m_chart; }
    const ChartModel &chart() const { return m_chart; }
    void notifyChanged() { changed(); }
    void notifyFailure(ChartError e) { fail(e); }
    void layoutNow() { ensureLayout(); }

    // Filled by the layout: the drawn box of each point (bars, pointers) and its anchor.
    struct Geometry
    {
        std::vector<QRectF> boxes;
        std::vector<QPointF> anchors;  // CalcXPos / CalcYPos
        QPointF centre;  // pies
        double xRadius = 0, yRadius = 0;
        std::vector<std::pair<double, double>> angles;  // pies: start and sweep, degrees
    };
    Geometry &geometry() { return m_geometry; }
    const Geometry &geometry() const { return m_geometry; }

private:
    bool checkIndex(int index) const;
    // This series as a typed view, or the detached sink after a WrongKind failure.
    template<class View> View &as(View &sink);

    ChartModel &m_chart;
    SeriesClass m_class;
    std::vector<ChartPoint> m_points;
    ChartValueList m_xValues;
    ChartValueList m_yValues;
    ChartMarks m_marks;
    Geometry m_geometry;
};

class BarSeries : public ChartSeries
{
public:
    using ChartSeries::ChartSeries;
    TALLIX_CHART_PROPERTY(int, BarStyle, 0)  // tallix::chart::BarStyle
    TALLIX_CHART_PROPERTY(int, MultiBar, 1)  // tallix::chart::MultiBar
    TALLIX_CHART_PROPERTY(bool, AutoBarSize, true)
    TALLIX_CHART_PROPERTY(int, BarWidth, 0)  // pixels, with AutoBarSize off
    TALLIX_CHART_PROPERTY(int, BarWidthPercent, 70)
    TALLIX_CHART_PROPERTY(int, DepthPercent, 100)
    TALLIX_CHART_PROPERTY(int, OffsetPercent, 0)
    TALLIX_CHART_PROPERTY(bool, AutoMarkPosition, true)
    TALLIX_CHART_PROPERTY(bool, SideMargins, true)

public:
    // A horizontal bar's thickness is its BarHeight: the same member.
    int BarHeight() const { return BarWidth(); }
    void setBarHeight(int pixels) { setBarWidth(pixels); }
    ChartPen &BarPen() { return m_barPen; }
    const ChartPen &BarPen() const { return m_barPen; }
    ChartBrush &BarBrush() { return m_barBrush; }
    const ChartBrush &BarBrush() const { return m_barBrush; }
    ChartGradient &Gradient() { return m_gradient; }
    const ChartGradient &Gradient() const { return m_gradient; }
    ChartPen &JoinPen() { return m_joinPen; }
    const ChartPen &JoinPen() const { return m_joinPen; }

private:
    ChartPen m_barPen{this, true, oleRgb(40, 40, 40), 1};
    ChartBrush m_barBrush{this};
    ChartGradient m_gradient{this};
    ChartPen m_joinPen{this, true, 0, 2};
};

class PieSeries : public ChartSeries
{
public:
    using ChartSeries::ChartSeries;
    TALLIX_CHART_PROPERTY(bool, Circled, false)
    TALLIX_CHART_PROPERTY(bool, AutoMarkPosition, true)
    TALLIX_CHART_PROPERTY(int, RotationAngle, 0)  // degrees, clockwise from 12 o'clock
    TALLIX_CHART_PROPERTY(int, DonutPercent, 50)

public:
    // The radii in pixels: measured by a draw; a radius set here is kept on later draws.
    int xRadius();
    int yRadius();
    void setxRadius(int pixels);
    void setyRadius(int pixels);
    int XRadius() { return xRadius(); }
    int YRadius() { return yRadius(); }
    void setXRadius(int pixels) { setxRadius(pixels); }
    void setYRadius(int pixels) { setyRadius(pixels); }
    int customXRadius() const { return m_customX; }
    int customYRadius() const { return m_customY; }
    bool isDonut() const { return SeriesType() == SeriesClass::Donut; }

    ChartPen &PiePen() { return m_piePen; }
    const ChartPen &PiePen() const { return m_piePen; }
    ChartGradient &Gradient() { return m_gradient; }
    const ChartGradient &Gradient() const { return m_gradient; }

private:
    int m_customX = 0;
    int m_customY = 0;
    ChartPen m_piePen{this, true, oleRgb(255, 255, 255), 2};
    ChartGradient m_gradient{this};
};

class ChartPointer : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(bool, Visible, true)
    TALLIX_CHART_PROPERTY(int, Style, 1)  // PointerStyle
    TALLIX_CHART_PROPERTY(int, HorizSize, 5)  // half width, pixels
    TALLIX_CHART_PROPERTY(int, VertSize, 5)

public:
    int HorizontalSize() const { return HorizSize(); }
    void setHorizontalSize(int v) { setHorizSize(v); }
    int VerticalSize() const { return VertSize(); }
    void setVerticalSize(int v) { setVertSize(v); }
    ChartPen &Pen() { return m_pen; }
    const ChartPen &Pen() const { return m_pen; }
    ChartBrush &Brush() { return m_brush; }
    const ChartBrush &Brush() const { return m_brush; }

private:
    ChartPen m_pen{this, true, oleRgb(40, 40, 40), 1};
    ChartBrush m_brush{this};
};

class LineSeries : public ChartSeries
{
public:
    LineSeries(ChartModel &chart, SeriesClass cls);
    TALLIX_CHART_PROPERTY(int, Stacked, 0)
    TALLIX_CHART_PROPERTY(bool, ColorEachLine, true)

public:
    ChartPen &LinePen() { return m_linePen; }
    const ChartPen &LinePen() const { return m_linePen; }
    ChartPointer &Pointer() { return m_pointer; }
    const ChartPointer &Pointer() const { return m_pointer; }

private:
    ChartPen m_linePen{this, true, kNoColor, 2};
    ChartPointer m_pointer{this};
};

}  // namespace tallix::chart
