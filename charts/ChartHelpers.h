#pragma once

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"

namespace tallix::charts {

// Fixes the value axis of chart 0 at 0..KeypadCount, or makes it automatic again.
void SetValueAxisScale(ChartData data, ChartWindow &window, bool fixed);
// Fits the answer axis to the answers (half a step either side).
void SetCategoryAxisRange(ChartData data, ChartWindow &window, int chartNumber);
// Places the chart from its stored chart position, if any.
void ApplyChartPosition(ChartData data, ChartWindow &window, int chartNumber);
// The bar gradient of one series.
void ApplyBarGradient(ChartData data, ChartWindow &window, int chartNumber, int seriesNumber);
// Lets one series grow into view.
void AddSeriesAnimation(ChartData data, ChartWindow &window, int chartNumber, int seriesNumber, bool slow);
// Scales the marks fonts (and above chart 1 the axis fonts) of a chart.
void ScaleChartFonts(ChartWindow &window, int chartNumber, double factor);
// Answer-axis inversion, labels, their font and the range of the first page.
void FormatChartAxes(ChartData data, ChartWindow &window, int chartNumber);
// The tallied counts as the points of one series (chart 1 when the window holds two charts).
void FillSeriesPoints(ChartData data, ChartWindow &window, int seriesIndex);
// The same on a given chart and series.
void fillPoints(ChartData data, chart::TChart &chart, chart::ChartSeries &series);
// Hands the marks of stacked series to the chart's own placement, which moves marks that
// would overlap apart.
void ApplyCustomMarkPositions(ChartData data, ChartWindow &window, int pointCount);

// Lets pending window events run (the builder's yields).
void yieldEvents();

// The chart font of the definition on a chart font (italic optional).
void applyChartFont(const formats::VoteDefinition &def, chart::ChartFont &font, bool withItalic = true);
// The text shadow of the definition, when it asks for one.
void applyTextShadow(const formats::VoteDefinition &def, chart::ChartFont &font);

// Marks in a series' colour that reads below 4.5:1 on white (lime, light grey) get a dark plate
// under them, so that they read over a light chart or slide; their colour stays the series' own.
// Other marks stay transparent.
void plateLightMarks(chart::ChartMarks &marks);
constexpr chart::OleColor kMarkPlateColour = chart::oleRgb(40, 40, 40);

}  // namespace tallix::charts
