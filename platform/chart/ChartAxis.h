#pragma once

#include "platform/chart/ChartParts.h"

#include <memory>
#include <vector>

namespace tallix::chart {

class ChartAxisLabel : public ChartNode
{
public:
    ChartAxisLabel(ChartNode *parent, double value, const QString &text, const ChartFont &font);
    TALLIX_CHART_PROPERTY(double, Value, 0)
    TALLIX_CHART_PROPERTY(QString, Text, QString())
    TALLIX_CHART_PROPERTY(bool, Visible, true)  // a hidden label keeps its tick, not its text

public:
    ChartFont &Font() { return m_font; }
    const ChartFont &Font() const { return m_font; }

private:
    ChartFont m_font{this};
};

class ChartAxisLabels : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(bool, Visible, true)
    TALLIX_CHART_PROPERTY(int, Size, 0)  // pixels kept for the labels; 0 measures them
    TALLIX_CHART_PROPERTY(int, Separation, 10)  // percent of a label's size between labels
    TALLIX_CHART_PROPERTY(int, Angle, 0)
    TALLIX_CHART_PROPERTY(bool, MultiLine, false)
    TALLIX_CHART_PROPERTY(bool, Alternate, false)
    TALLIX_CHART_PROPERTY(int, Style, 0)  // AxisLabelStyle
    TALLIX_CHART_PROPERTY(QString, ValueFormat, QStringLiteral("#,##0.###"))

public:
    ChartFont &Font() { return m_font; }
    const ChartFont &Font() const { return m_font; }
    // Custom labels: while there are any, the axis shows these alone.
    int Add(double value, const QString &text);
    void Clear();
    int Count() const { return int(m_items.size()); }
    ChartAxisLabel &Item(int index);
    const ChartAxisLabel &item(int index) const { return *m_items[size_t(index)]; }
    // The width in pixels of the widest line of the custom labels, each in its own font and
    // broken into lines as the axis draws it.
    double MaxWidth() const;

private:
    ChartFont m_font{this, 11, oleRgb(40, 40, 40)};
    std::vector<std::unique_ptr<ChartAxisLabel>> m_items;
    ChartAxisLabel m_sink{nullptr, 0, QString(), m_font};
};

class ChartAxisTitle : public ChartNode
{
public:
    ChartAxisTitle(ChartNode *parent, int angle);
    TALLIX_CHART_PROPERTY(QString, Caption, QString())
    TALLIX_CHART_PROPERTY(bool, Visible, true)
    TALLIX_CHART_PROPERTY(int, Angle, 0)

public:
    ChartFont &Font() { return m_font; }
    const ChartFont &Font() const { return m_font; }
    bool drawn() const { return m_Visible && !m_Caption.isEmpty(); }

private:
    ChartFont m_font{this, 12, oleRgb(40, 40, 40), true};
};

class ChartAxis : public ChartNode
{
public:
    ChartAxis(ChartNode *parent, bool horizontal);
    bool isHorizontal() const { return m_horizontal; }

    TALLIX_CHART_PROPERTY(bool, Visible, true)
    TALLIX_CHART_PROPERTY(bool, AutomaticMaximum, true)
    TALLIX_CHART_PROPERTY(bool, AutomaticMinimum, true)
    TALLIX_CHART_PROPERTY(double, Maximum, 0)
    TALLIX_CHART_PROPERTY(double, Minimum, 0)
    TALLIX_CHART_PROPERTY(double, Increment, 0)  // 0: chosen to fit the labels
    TALLIX_CHART_PROPERTY(bool, Inverted, false)
    TALLIX_CHART_PROPERTY(int, MinorTickCount, 0)

public:
    // Automatic covers both ends; switching it off takes both off.
    bool Automatic() const { return m_AutomaticMaximum && m_AutomaticMinimum; }
    void setAutomatic(bool on);
    void SetMinMax(double minimum, double maximum);

    ChartAxisLabels &Labels() { return m_labels; }
    const ChartAxisLabels &Labels() const { return m_labels; }
    ChartAxisTitle &Title() { return m_title; }
    const ChartAxisTitle &Title() const { return m_title; }
    ChartPen &AxisPen() { return m_axisPen; }
    const ChartPen &AxisPen() const { return m_axisPen; }
    ChartPen &GridPen() { return m_gridPen; }
    const ChartPen &GridPen() const { return m_gridPen; }
    ChartPen &MinorGrid() { return m_minorGrid; }
    const ChartPen &MinorGrid() const { return m_minorGrid; }
    ChartPen &Ticks() { return m_ticks; }
    const ChartPen &Ticks() const { return m_ticks; }

    // Pixel of a value, from the last layout (see ChartModel).
    int CalcPosValue(double value);
    double CalcPosPoint(int pixel);

    // Filled by the layout: the scale as drawn.
    struct Scale
    {
        double minimum = 0, maximum = 1, increment = 1;
        double startPixel = 0, endPixel = 1;  // minimum maps to start (end when inverted)
        bool valid = false;
        double pixel(double value) const;
        double value(double pixel) const;
    };
    Scale &scale() { return m_scale; }
    const Scale &scale() const { return m_scale; }

private:
    bool m_horizontal;
    ChartAxisLabels m_labels{this};
    ChartAxisTitle m_title;
    ChartPen m_axisPen{this, true, oleRgb(90, 90, 90), 2};
    ChartPen m_gridPen{this, true, oleRgb(215, 215, 215), 1};
    ChartPen m_minorGrid{this, false, oleRgb(235, 235, 235), 1};
    ChartPen m_ticks{this, true, oleRgb(90, 90, 90), 1};
    Scale m_scale;
};

class ChartAxes : public ChartNode
{
public:
    using ChartNode::ChartNode;
    TALLIX_CHART_PROPERTY(bool, Visible, true)

public:
    ChartAxis &Left() { return m_left; }
    ChartAxis &Bottom() { return m_bottom; }
    ChartAxis &Right() { return m_right; }
    ChartAxis &Top() { return m_top; }
    const ChartAxis &Left() const { return m_left; }
    const ChartAxis &Bottom() const { return m_bottom; }

private:
    ChartAxis m_left{this, false};
    ChartAxis m_bottom{this, true};
    ChartAxis m_right{this, false};
    ChartAxis m_top{this, true};
};

}  // namespace tallix::chart
