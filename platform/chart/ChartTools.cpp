/*
 * Implements the chart's text boxes and its list of tools: annotations, page numbers and series
 * animations. ChartTools owns the tools and hands them out by index, and the cast methods narrow
 * one to its concrete kind. A failed lookup or cast calls fail() and returns a detached sink tool,
 * so the caller still gets a usable reference. ShapeBounds() and Clicked() lay the chart out
 * before they read a box's bounds.
 */
#include "platform/chart/ChartTools.h"

#include "platform/chart/ChartModel.h"

namespace tallix::chart {

ChartTextShape::ChartTextShape(ChartNode *parent)
    : ChartNode(parent)
{ }

void ChartTextShape::setLeft(int pixels)
{
    m_left = pixels;
    // placeAt() stores the same fields without marking the position custom or calling changed().
    m_CustomPosition = true;
    changed();
}

void ChartTextShape::setTop(int pixels)
{
    m_top = pixels;
    m_CustomPosition = true;
    changed();
}

const ChartBounds &ChartTextShape::ShapeBounds()
{
    ensureLayout();
    return m_bounds;
}

void dragTextShape(ChartTextShape &shape, int dx, int dy, int height, int width)
{
    dragTextShape(shape, shape.ShapeBounds(), dx, dy, height, width);
}

void dragTextShape(ChartTextShape &shape, const ChartBounds &b, int dx, int dy, int height, int width)
{
    // With height 400, a box from 350 to 370 dragged by 10 would end at 380, which is not below
    // 376, so its top becomes 400 - 20 - 24 = 356.
    if (b.Bottom() + dy < height - 24)
        shape.setTop(shape.Top() + dy);
    else
        shape.setTop(height - (b.Bottom() - b.Top()) - 24);
    if (b.Right() + dx < width - 8)
        shape.setLeft(shape.Left() + dx);
    else
        shape.setLeft(width - (b.Right() - b.Left()) - 8);
    // Checked last, so a box too large for the chart starts at 1 and overruns the far edge
    // instead.
    if (shape.Top() < 1)
        shape.setTop(1);
    if (shape.Left() < 1)
        shape.setLeft(1);
}

ChartTool::ChartTool(ChartModel &chart, tallix::chart::ToolType type)
    : ChartNode(&chart.Tools())
    , m_chart(chart)
    , m_type(type)
{ }

AnnotationTool &ChartTool::asAnnotation()
{
    // Page-number tools are AnnotationTool objects too, so the cast accepts them.
    if (auto *a = dynamic_cast<AnnotationTool *>(this))
        return *a;
    fail(ChartError::WrongKind);
    return m_chart.Tools().annotationSink();
}

SeriesAnimationTool &ChartTool::asSeriesAnimation()
{
    if (auto *s = dynamic_cast<SeriesAnimationTool *>(this))
        return *s;
    fail(ChartError::WrongKind);
    return m_chart.Tools().animationSink();
}

AnnotationTool::AnnotationTool(ChartModel &chart, tallix::chart::ToolType type)
    : ChartTool(chart, type)
{ }

bool AnnotationTool::Clicked(int x, int y)
{
    ensureLayout();
    return Active() && m_shape.bounds().rect().contains(x, y);
}

QString AnnotationTool::shownText() const
{
    if (toolType() != tallix::chart::ToolType::PageNumber)
        return Text();
    QString s = Format();
    const ChartPage &page = m_chart.Page();
    s.replace(s.indexOf(QLatin1String("%d")), 2, QString::number(page.Current()));
    // The first placeholder is digits by now, so this finds the next one; a format with a single
    // %d shows just the current page.
    const qsizetype second = s.indexOf(QLatin1String("%d"));
    if (second >= 0)
        s.replace(second, 2, QString::number(page.Count()));
    return s;
}

SeriesAnimationTool::SeriesAnimationTool(ChartModel &chart, tallix::chart::ToolType type)
    : ChartTool(chart, type)
{ }

ChartSeries *SeriesAnimationTool::Series() const
{
    // The series may have been removed from the chart since it was bound.
    return m_chart.indexOf(m_series) >= 0 ? m_series : nullptr;
}

void SeriesAnimationTool::Execute()
{
    // m_running refuses a second Execute while runAnimation is still at work, such as one called
    // from an after-draw handler.
    if (!Series() || m_running) {
        fail(ChartError::Unexpected);
        return;
    }
    m_running = true;
    m_chart.runAnimation(*this);
    m_running = false;
}

ChartTools::ChartTools(ChartNode *parent, ChartModel &chart)
    : ChartNode(parent)
    , m_chart(chart)
{ }

ChartTools::~ChartTools() = default;

int ChartTools::Add(int type)
{
    std::unique_ptr<ChartTool> tool;
    switch (type) {
    case int(ToolType::Annotation):
    case int(ToolType::PageNumber):
        tool = std::make_unique<AnnotationTool>(m_chart, tallix::chart::ToolType(type));
        break;
    case int(ToolType::SeriesAnimation):
        tool = std::make_unique<SeriesAnimationTool>(m_chart, ToolType::SeriesAnimation);
        break;
    default:
        fail(ChartError::InvalidIndex);
        return -1;
    }
    m_tools.push_back(std::move(tool));
    changed();
    return Count() - 1;
}

ChartTool &ChartTools::Items(int index)
{
    if (index < 0 || index >= Count()) {
        fail(ChartError::InvalidIndex);
        return annotationSink();
    }
    return *m_tools[size_t(index)];
}

AnnotationTool &ChartTools::annotationSink()
{
    // Made on first need and kept outside m_tools, so it has no index and Count() leaves it out;
    // later failures share the same object.
    if (!m_annotationSink)
        m_annotationSink = std::make_unique<AnnotationTool>(m_chart, ToolType::Annotation);
    return *m_annotationSink;
}

SeriesAnimationTool &ChartTools::animationSink()
{
    // Bound to no series: its Execute fails without drawing.
    if (!m_animationSink)
        m_animationSink = std::make_unique<SeriesAnimationTool>(m_chart, ToolType::SeriesAnimation);
    return *m_animationSink;
}

void ChartTools::Delete(int index)
{
    if (index < 0 || index >= Count()) {
        fail(ChartError::InvalidIndex);
        return;
    }
    // Destroys the tool, so references to it end here, and the tools after it move down one index.
    m_tools.erase(m_tools.begin() + index);
    changed();
}

void ChartTools::Clear()
{
    m_tools.clear();
    changed();
}

}  // namespace tallix::chart
