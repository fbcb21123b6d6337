#pragma once

#include "platform/chart/ChartParts.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace tallix::chart {

class ChartModel;
class ChartSeries;

// A box of text drawn on the chart: annotation shapes and the header.
class ChartTextShape : public ChartNode
{
public:
    explicit ChartTextShape(ChartNode *parent);
    TALLIX_CHART_PROPERTY(bool, Visible, true)
    TALLIX_CHART_PROPERTY(bool, CustomPosition, false)
    TALLIX_CHART_PROPERTY(bool, Transparent, false)
    TALLIX_CHART_PROPERTY(int, Transparency, 0)  // percent of the box
    TALLIX_CHART_PROPERTY(OleColor, Color, oleRgb(255, 255, 255))
    TALLIX_CHART_PROPERTY(int, Width, 0)  // 0: fits the text
    TALLIX_CHART_PROPERTY(int, Height, 0)

public:
    // Setting a place makes the position custom, as the control does.
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    void setLeft(int pixels);
    void setTop(int pixels);
    ChartFont &Font() { return m_font; }
    const ChartFont &Font() const { return m_font; }
    ChartShadow &Shadow() { return m_shadow; }
    const ChartShadow &Shadow() const { return m_shadow; }
    ChartPen &Frame() { return m_frame; }
    const ChartPen &Frame() const { return m_frame; }
    ChartGradient &Gradient() { return m_gradient; }
    const ChartGradient &Gradient() const { return m_gradient; }
    // The box as last drawn (laid out on demand).
    const ChartBounds &ShapeBounds();
    ChartBounds &bounds() { return m_bounds; }
    const ChartBounds &bounds() const { return m_bounds; }
    void placeAt(int left, int top)
    {
        m_left = left;
        m_top = top;
    }

private:
    int m_left = 0;
    int m_top = 0;
    ChartFont m_font{this, 12, oleRgb(30, 30, 30)};
    ChartShadow m_shadow{this};
    ChartPen m_frame{this, true, oleRgb(150, 150, 150), 1};
    ChartGradient m_gradient{this};
    ChartBounds m_bounds;
};

// Moves a text box by (dx, dy) as the layout editors drag one: its bottom edge stays 24 pixels
// above the chart's bottom (height) and its right edge 8 pixels inside width, its top and left
// at least 1. The bounds are those last drawn.
void dragTextShape(ChartTextShape &shape, int dx, int dy, int height, int width);
// The same from bounds read before (several boxes moved by one step: one layout for all).
void dragTextShape(ChartTextShape &shape, const ChartBounds &drawn, int dx, int dy, int height, int width);

class AnnotationTool;
class SeriesAnimationTool;

class ChartTool : public ChartNode
{
public:
    ChartTool(ChartModel &chart, tallix::chart::ToolType type);
    tallix::chart::ToolType toolType() const { return m_type; }
    int ToolType() const { return int(m_type); }
    TALLIX_CHART_PROPERTY(bool, Active, true)

public:
    AnnotationTool &asAnnotation();
    SeriesAnimationTool &asSeriesAnimation();
    AnnotationTool &asPageNumber() { return asAnnotation(); }

protected:
    ChartModel &m_chart;

private:
    tallix::chart::ToolType m_type;
};

class AnnotationTool : public ChartTool
{
public:
    AnnotationTool(ChartModel &chart, tallix::chart::ToolType type);
    TALLIX_CHART_PROPERTY(QString, Text, QString())
    TALLIX_CHART_PROPERTY(int, Position, 0)  // AnnotationPosition
    TALLIX_CHART_PROPERTY(int, TextAlignment, 2)  // tallix::chart::TextAlignment
    TALLIX_CHART_PROPERTY(QString, Format, QStringLiteral("Page %d of %d"))  // page numbers

public:
    QString TEXT() const { return Text(); }
    void setTEXT(const QString &text) { setText(text); }
    ChartTextShape &Shape() { return m_shape; }
    const ChartTextShape &Shape() const { return m_shape; }
    bool Clicked(int x, int y);
    // The text as drawn: a page-number tool fills in the page.
    QString shownText() const;

private:
    ChartTextShape m_shape{this};
};

class SeriesAnimationTool : public ChartTool
{
public:
    SeriesAnimationTool(ChartModel &chart, tallix::chart::ToolType type);
    TALLIX_CHART_PROPERTY(double, Steps, 100)
    TALLIX_CHART_PROPERTY(bool, StartAtMin, true)
    TALLIX_CHART_PROPERTY(int, DrawEvery, 0)  // redraw every n steps; 0 and 1 redraw each

public:
    ChartSeries *Series() const;
    void setSeries(ChartSeries &series) { m_series = &series; }
    void setSeries(ChartSeries *series) { m_series = series; }
    // Draws the series growing in Steps steps, raising after-draw on each redraw. Returns
    // when the series has grown; fails (ChartError::Unexpected) without a series.
    void Execute();
    bool Running() const { return m_running; }

private:
    ChartSeries *m_series = nullptr;
    bool m_running = false;
};

class ChartTools : public ChartNode
{
public:
    ChartTools(ChartNode *parent, ChartModel &chart);
    ~ChartTools() override;
    // Adds a tool of a type (10 annotation, 11 page number, 14 series animation); returns its
    // index, which is its number in the order of adding.
    int Add(int type);
    int Add(ToolType type) { return Add(int(type)); }
    int Count() const { return int(m_tools.size()); }
    ChartTool &Items(int index);
    ChartTool &operator()(int index) { return Items(index); }
    void Delete(int index);
    void Clear();
    const std::vector<std::unique_ptr<ChartTool>> &all() const { return m_tools; }
    // Detached tools returned for a failed access; their settings go nowhere.
    AnnotationTool &annotationSink();
    SeriesAnimationTool &animationSink();

private:
    ChartModel &m_chart;
    std::vector<std::unique_ptr<ChartTool>> m_tools;
    std::unique_ptr<AnnotationTool> m_annotationSink;
    std::unique_ptr<SeriesAnimationTool> m_animationSink;
};

}  // namespace tallix::chart
