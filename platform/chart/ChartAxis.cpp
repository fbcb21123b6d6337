/*
 * Keeps an axis's custom labels, title and range, and converts between values and pixels. The
 * layout fills the Scale; the two CalcPos methods ask for that layout first, so they answer for
 * the current settings.
 */
#include "platform/chart/ChartAxis.h"

#include "platform/chart/ChartDrawing.h"

namespace tallix::chart {

ChartAxisLabel::ChartAxisLabel(ChartNode *parent, double value, const QString &text, const ChartFont &font)
    : ChartNode(parent)
    , m_Value(value)
    , m_Text(text)
{
    // Copied property by property, so the label's font keeps the label as its parent.
    m_font.setName(font.Name());
    m_font.setSize(font.Size());
    m_font.setColor(font.Color());
    m_font.setBold(font.Bold());
    m_font.setItalic(font.Italic());
    m_font.setUnderline(font.Underline());
    m_font.setStrikeThrough(font.StrikeThrough());
}

int ChartAxisLabels::Add(double value, const QString &text)
{
    m_items.push_back(std::make_unique<ChartAxisLabel>(this, value, text, m_font));
    changed();
    return Count() - 1;
}

void ChartAxisLabels::Clear()
{
    m_items.clear();
    changed();
}

ChartAxisLabel &ChartAxisLabels::Item(int index)
{
    // A wrong index reports an error and yields the shared m_sink, so writes to it reach no real
    // label.
    if (index < 0 || index >= Count()) {
        fail(ChartError::InvalidIndex);
        return m_sink;
    }
    return *m_items[size_t(index)];
}

double ChartAxisLabels::MaxWidth() const
{
    double widest = 0;
    for (const auto &label : m_items)
        widest = std::max(widest, detail::textSize(label->Font(), detail::wrapped(*this, label->Text())).width());
    return widest;
}

ChartAxisTitle::ChartAxisTitle(ChartNode *parent, int angle)
    : ChartNode(parent)
    , m_Angle(angle)
{ }

ChartAxis::ChartAxis(ChartNode *parent, bool horizontal)
    : ChartNode(parent)
    , m_horizontal(horizontal)
    , m_title(this, horizontal ? 0 : 90)
{ }

void ChartAxis::setAutomatic(bool on)
{
    setAutomaticMaximum(on);
    setAutomaticMinimum(on);
}

void ChartAxis::SetMinMax(double minimum, double maximum)
{
    // Automatic ends would make the layout ignore the two values.
    setAutomatic(false);
    setMinimum(minimum);
    setMaximum(maximum);
}

double ChartAxis::Scale::pixel(double v) const
{
    // An empty range would divide by zero. Otherwise 25 on 0 to 50, drawn from pixel 400 to 100,
    // gives 250.
    if (maximum == minimum)
        return startPixel;
    return startPixel + (v - minimum) / (maximum - minimum) * (endPixel - startPixel);
}

double ChartAxis::Scale::value(double p) const
{
    if (endPixel == startPixel)
        return minimum;
    return minimum + (p - startPixel) / (endPixel - startPixel) * (maximum - minimum);
}

int ChartAxis::CalcPosValue(double value)
{
    ensureLayout();
    return qRound(m_scale.pixel(value));
}

double ChartAxis::CalcPosPoint(int pixel)
{
    ensureLayout();
    return m_scale.value(pixel);
}

}  // namespace tallix::chart
