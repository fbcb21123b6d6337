#pragma once

// Helpers shared by the layout and the painting of charts.

#include "platform/chart/ChartModel.h"

#include <QFont>
#include <QSizeF>
#include <vector>

namespace tallix::chart::detail {

constexpr double kPi = 3.14159265358979323846;

struct SeriesSets
{
    std::vector<ChartSeries *> bars;  // active bar-family series
    std::vector<ChartSeries *> lines;  // active line and point series
    PieSeries *pie = nullptr;  // the first active pie, which fills the chart
    bool horizontal = false;  // values along the bottom axis
    int multiBar = int(MultiBar::Side);
};

// Ticks of an axis: custom labels, or values at the increment.
struct Tick
{
    double value;
    QString text;
    const ChartFont *font;
};

// Characters of the Wingdings font that the programs draw, as Unicode symbols.
QString symbolText(const ChartFont &font, const QString &text);
// Counts the changes of the installed fonts, so that what was measured or drawn in a font can
// be taken again.
int currentFontGeneration();
QSizeF textSize(const QFont &font, const QString &text);
QSizeF textSize(const ChartFont &font, const QString &text);
SeriesSets collect(ChartModel &chart);
const ChartFont &markFont(const ChartSeries &s, int i);
bool markShown(const ChartSeries &s, int i);
std::vector<Tick> ticksOf(const ChartAxis &axis, const SeriesSets &sets, bool isCategory);
// A label text split at its blanks when the labels are multi-line.
QString wrapped(const ChartAxisLabels &labels, const QString &text);
double pieThickness(const ChartModel &chart, double rx);
// Bars stacked on one another, as they are or to 100%.
bool stacked(int multiBar);

}  // namespace tallix::chart::detail
