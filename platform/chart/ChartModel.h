#pragma once

#include "platform/chart/ChartAxis.h"
#include "platform/chart/ChartSeries.h"
#include "platform/chart/ChartTools.h"

#include <QImage>
#include <QStringList>
#include <memory>
#include <vector>

namespace tallix::chart {

class ChartAspect : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(bool, View3D, true)
    TALLIX_CHART_PROPERTY(int, Chart3DPercent, 15)
    TALLIX_CHART_PROPERTY(int, Elevation, 345)  // degrees; 270 looks straight down on a pie
    TALLIX_CHART_PROPERTY(int, Rotation, 345)
    TALLIX_CHART_PROPERTY(bool, Orthogonal, true)
    TALLIX_CHART_PROPERTY(int, OrthoAngle, 45)
    TALLIX_CHART_PROPERTY(int, Perspective, 15)
    TALLIX_CHART_PROPERTY(int, Zoom, 100)
};

class ChartPanel : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(int, MarginTop, 4)
    TALLIX_CHART_PROPERTY(int, MarginBottom, 4)
    TALLIX_CHART_PROPERTY(int, MarginLeft, 3)
    TALLIX_CHART_PROPERTY(int, MarginRight, 3)
    TALLIX_CHART_PROPERTY(int, MarginUnits, 0)  // tallix::chart::MarginUnits
    TALLIX_CHART_PROPERTY(OleColor, Color, oleRgb(255, 255, 255))  // kNoColor: see-through
    TALLIX_CHART_PROPERTY(int, BevelWidth, 0)
    TALLIX_CHART_PROPERTY(int, BevelOuter, 0)
    TALLIX_CHART_PROPERTY(int, BorderStyle, 0)

public:
    ChartGradient &Gradient() { return m_gradient; }
    const ChartGradient &Gradient() const { return m_gradient; }
    ChartPen &Border() { return m_border; }
    const ChartPen &Border() const { return m_border; }
    // A picture stretched behind the chart.
    bool BackImageLoad(const QString &path);
    void BackImageClear();
    const QImage &backImage() const { return m_backImage; }
    void setBackImage(const QImage &image);
    // Whether the panel's fill covers every pixel of the chart with an opaque colour.
    bool opaque() const;

private:
    ChartGradient m_gradient{this};
    ChartPen m_border{this, false, oleRgb(128, 128, 128), 1};
    QImage m_backImage;
};

class ChartWall : public ChartNode
{
public:
    ChartWall(ChartNode *parent, OleColor color);
    TALLIX_CHART_PROPERTY(bool, Visible, true)
    TALLIX_CHART_PROPERTY(OleColor, Color, oleRgb(255, 255, 255))
    TALLIX_CHART_PROPERTY(bool, Transparent, false)
    TALLIX_CHART_PROPERTY(int, Size, 0)

public:
    ChartGradient &Gradient() { return m_gradient; }
    const ChartGradient &Gradient() const { return m_gradient; }
    ChartPen &Pen() { return m_pen; }
    const ChartPen &Pen() const { return m_pen; }

private:
    ChartGradient m_gradient{this};
    ChartPen m_pen{this, true, oleRgb(200, 200, 200), 1};
};

class ChartWalls : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(bool, Visible, true)

public:
    ChartWall &Back() { return m_back; }
    ChartWall &Left() { return m_left; }
    ChartWall &Bottom() { return m_bottom; }
    const ChartWall &Back() const { return m_back; }
    const ChartWall &Left() const { return m_left; }
    const ChartWall &Bottom() const { return m_bottom; }

private:
    ChartWall m_back{this, oleRgb(250, 250, 252)};
    ChartWall m_left{this, oleRgb(236, 238, 242)};
    ChartWall m_bottom{this, oleRgb(228, 230, 236)};
};

class ChartLegendSymbol : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(bool, Squared, false)
    TALLIX_CHART_PROPERTY(bool, DefaultPen, true)
    TALLIX_CHART_PROPERTY(int, Width, 20)  // percent of the text height... as pixels when Squared
};

class ChartLegend : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(bool, Visible, true)
    TALLIX_CHART_PROPERTY(int, Alignment, 1)  // LegendAlignment
    TALLIX_CHART_PROPERTY(bool, Transparent, false)
    TALLIX_CHART_PROPERTY(int, LegendStyle, 0)  // tallix::chart::LegendStyle
    TALLIX_CHART_PROPERTY(OleColor, Color, oleRgb(255, 255, 255))
    TALLIX_CHART_PROPERTY(bool, Inverted, false)

public:
    ChartFont &Font() { return m_font; }
    const ChartFont &Font() const { return m_font; }
    ChartLegendSymbol &Symbol() { return m_symbol; }
    const ChartLegendSymbol &Symbol() const { return m_symbol; }
    ChartPen &Frame() { return m_frame; }
    const ChartPen &Frame() const { return m_frame; }
    ChartShadow &Shadow() { return m_shadow; }
    const ChartShadow &Shadow() const { return m_shadow; }
    const ChartBounds &ShapeBounds();
    ChartBounds &bounds() { return m_bounds; }
    // The legend item under a pixel, or -1.
    int Clicked(int x, int y);

private:
    ChartBounds m_bounds;
    ChartFont m_font{this, 12, oleRgb(30, 30, 30)};
    ChartLegendSymbol m_symbol{this};
    ChartPen m_frame{this, true, oleRgb(190, 190, 190), 1};
    ChartShadow m_shadow{this};
};

// Header and footer: lines of text above or below the chart.
class ChartTitle : public ChartNode
{
public:
    explicit ChartTitle(ChartNode *parent);
    TALLIX_CHART_PROPERTY(bool, Visible, true)
    TALLIX_CHART_PROPERTY(int, Alignment, 2)  // tallix::chart::TextAlignment
    TALLIX_CHART_PROPERTY(bool, CustomPosition, false)
    TALLIX_CHART_PROPERTY(bool, Transparent, true)

public:
    // The lines (Text.Clear, Text.Add, Text.Item).
    class Lines
    {
    public:
        explicit Lines(ChartTitle &owner)
            : m_owner(owner)
        { }
        void Clear();
        int Add(const QString &line);
        int Count() const { return int(m_lines.size()); }
        QString Item(int index) const;
        void setItem(int index, const QString &line);
        QString text() const { return m_lines.join(u'\n'); }
        void setText(const QString &text);
        const QStringList &lines() const { return m_lines; }

    private:
        ChartTitle &m_owner;
        QStringList m_lines;
    };
    Lines &Text() { return m_text; }
    const Lines &Text() const { return m_text; }
    QString Caption() const { return m_text.text(); }
    void setCaption(const QString &text) { m_text.setText(text); }
    ChartFont &Font() { return m_font; }
    const ChartFont &Font() const { return m_font; }
    const ChartBounds &ShapeBounds();
    ChartBounds &bounds() { return m_bounds; }
    bool drawn() const;
    void notifyChanged() { changed(); }
    void notifyFailure(ChartError e) { fail(e); }

private:
    Lines m_text{*this};
    ChartFont m_font{this, 16, oleRgb(30, 30, 30), true};
    ChartBounds m_bounds;
};

class ChartPage : public ChartNode
{
public:
    ChartPage(ChartNode *parent, ChartModel &chart);
    TALLIX_CHART_PROPERTY(int, MaxPointsPerPage, 0)  // 0: no paging
    TALLIX_CHART_PROPERTY(bool, ScaleLastPage, true)

public:
    int Current() const { return m_current; }
    void setCurrent(int page);
    int Count() const;
    void Next();
    void Previous();
    void First() { setCurrent(1); }
    void Last() { setCurrent(Count()); }
    bool active() const;

private:
    ChartModel &m_chart;
    int m_current = 1;
};

class ChartZoom : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(bool, Enable, true)
    TALLIX_CHART_PROPERTY(bool, Zoomed, false)

public:
    void Undo() { setZoomed(false); }
};

class ChartScroll : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(int, Enable, 3)  // 0 none
};

// The chart's members, its series and the geometry of its last layout; drawn by ChartRenderer.
class ChartModel : public ChartNode
{
public:
    ChartModel();
    ~ChartModel() override;

    // Series
    int AddSeries(int seriesClass);
    int AddSeries(SeriesClass cls) { return AddSeries(int(cls)); }
    void RemoveSeries(int index);
    void RemoveAllSeries();
    int SeriesCount() const { return int(m_series.size()); }
    ChartSeries &Series(int index);
    ChartSeries &SERIES(int index) { return Series(index); }
    const std::vector<std::unique_ptr<ChartSeries>> &allSeries() const { return m_series; }
    int indexOf(const ChartSeries *series) const;

    ChartAspect &Aspect() { return m_aspect; }
    const ChartAspect &Aspect() const { return m_aspect; }
    ChartPanel &Panel() { return m_panel; }
    const ChartPanel &Panel() const { return m_panel; }
    ChartWalls &Walls() { return m_walls; }
    const ChartWalls &Walls() const { return m_walls; }
    ChartAxes &Axis() { return m_axes; }
    const ChartAxes &Axis() const { return m_axes; }
    ChartLegend &Legend() { return m_legend; }
    const ChartLegend &Legend() const { return m_legend; }
    ChartTitle &Header() { return m_header; }
    const ChartTitle &Header() const { return m_header; }
    ChartTitle &Foot() { return m_foot; }
    const ChartTitle &Foot() const { return m_foot; }
    ChartPage &Page() { return m_page; }
    const ChartPage &Page() const { return m_page; }
    ChartTools &Tools() { return m_tools; }
    const ChartTools &Tools() const { return m_tools; }
    ChartZoom &Zoom() { return m_zoom; }
    ChartScroll &Scroll() { return m_scroll; }

    TALLIX_CHART_PROPERTY(QString, Tag, QString())

public:
    // The first failure since ClearError (ChartError::None when every call succeeded).
    ChartError Error() const { return m_error; }
    void ClearError() { m_error = ChartError::None; }

    // What the chart is painted over where its own panel is transparent (a picture laid over a
    // window), as large as the chart. A text that would not read on what lies under it stands on
    // a plate.
    void setBackdrop(const QImage &image) { m_backdrop = image; }
    const QImage &backdrop() const { return m_backdrop; }

    // The size the chart is laid out and drawn at.
    virtual QSize chartSize() const { return m_size; }
    void setChartSize(const QSize &size);
    // The size of the layout: chartSize(), or the size of a picture while one is drawn.
    QSize layoutSize() const { return m_pictureSize.isEmpty() ? chartSize() : m_pictureSize; }
    // Lays out at another size until ended; the chart's own layout is made again afterwards.
    void beginPictureSize(const QSize &size);
    void endPictureSize();

    // Geometry of the last layout (made on demand when something changed since).
    struct LegendItem
    {
        QString text;
        OleColor color = kNoColor;
        int series = -1;
        int point = -1;
        QRect rect;
    };
    struct Layout
    {
        bool valid = false;
        QSize size;
        QRect panel;  // inside the margins
        QRect plot;  // front face of the axes' area
        QPointF depth;  // offset of the back of the 3D box (right and up)
        QRect legendRect;
        std::vector<LegendItem> legend;
        int firstPoint = 0, lastPoint = -1;  // the page shown
        // Every mark drawn, where it is drawn: series index, point and box. Marks moved apart
        // or left out for want of room are reported as placed.
        struct Mark
        {
            int series = -1;
            int point = -1;
            QRect rect;
        };
        std::vector<Mark> marks;
    };
    const Layout &chartLayout();
    const Layout &lastLayout() const { return m_layout; }
    void ensureLayout() override;
    bool layoutDirty() const { return m_layoutDirty; }

    // The legend items as they are drawn, texts passed through legendText().
    std::vector<LegendItem> legendItems();

    // Growing series while an animation runs: the drawn fraction of its values.
    const ChartSeries *animatedSeries() const { return m_animSeries; }
    double animationFraction() const { return m_animFraction; }
    void setAnimation(const ChartSeries *series, double fraction);

    // Detached views returned for a failed typed access.
    BarSeries &barSink();
    PieSeries &pieSink();
    LineSeries &lineSink();

    // Runs a series animation; the widget overrides it to draw each step.
    virtual void runAnimation(SeriesAnimationTool &tool);
    // The text of a legend item; the widget raises its legend-text event here.
    virtual QString legendText(int legendStyle, int index, const QString &proposed);

protected:
    void changed() override;
    void fail(ChartError error) override;
    // Called after a change of any member (the widget schedules a repaint).
    virtual void chartChanged() { }

private:
    friend class ChartRenderer;
    Layout &mutableLayout() { return m_layout; }

    std::vector<std::unique_ptr<ChartSeries>> m_series;
    ChartAspect m_aspect{this};
    ChartPanel m_panel{this};
    ChartWalls m_walls{this};
    ChartAxes m_axes{this};
    ChartLegend m_legend{this};
    ChartTitle m_header{this};
    ChartTitle m_foot{this};
    ChartPage m_page{this, *this};
    ChartTools m_tools{this, *this};
    ChartZoom m_zoom{this};
    ChartScroll m_scroll{this};

    QImage m_backdrop;
    ChartError m_error = ChartError::None;
    QSize m_size{640, 480};
    QSize m_pictureSize;
    Layout m_layout;
    bool m_layoutDirty = true;
    bool m_inLayout = false;
    const ChartSeries *m_animSeries = nullptr;
    double m_animFraction = 1.0;
    std::unique_ptr<BarSeries> m_barSink;
    std::unique_ptr<PieSeries> m_pieSink;
    std::unique_ptr<LineSeries> m_lineSink;
    std::unique_ptr<ChartSeries> m_seriesSink;
};

}  // namespace tallix::chart
