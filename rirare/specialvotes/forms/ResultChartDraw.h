#pragma once

#include "rirare/results/Workshop.h"
#include "rirare/specialvotes/ResultCharts.h"

#include <QImage>
#include <QPointer>
#include <QSize>

#include <functional>

class QLabel;
class QListWidget;
class QWidget;

namespace tallix::chart {
class TChart;
}

// The result charts of the workshop's windows, built on a hidden chart control of the window and
// shown as a picture: the option chart after a vote, the average chart of the results windows,
// their titles and axis labels.
namespace tallix::rirare {

// The hidden chart element index of a window (17 the average chart, 18 the option chart): made
// on first use as a hidden child of the window.
chart::TChart &windowChart(QWidget *window, int index);

// Sets the chart's header to the text, fitted to the area width (twips): when it is taller than
// 100 pixels or passes the area's right edge, its size shrinks and it wraps at blanks. The header
// colour is the item grid's fixed-cell text colour. The chart's visibility is kept.
void SetChartTitle(RirareProcess &process, chart::TChart &chart, double areaWidthTwips, const QString &text,
    const QString &fontName, bool bold, bool italic, int size);

// Sets an axis title fitted to three quarters of the area width (bottom) or height (left): at
// most 28 points, down to 16, then cut and ended by "...". Only caption and size change.
void FitLabelText(RirareProcess &process, chart::TChart &chart, QSizeF areaTwips, bool bottomAxis, const QString &text,
    const QString &fontName, bool bold, bool italic, int size);

// Which window a chart is drawn for: its rules differ by window.
enum class ChartWindowKind { Voting, AverageGraph, Scatter, Balance };

struct AxisLabelRequest
{
    ChartWindowKind kind = ChartWindowKind::Voting;
    int chartIndex = 18;
    int axisSelector = 0;  // 0 the left axis, any other the bottom axis
    int shownAssessment = 1;  // 1-based; its scale texts label the axis
    int optionsCount = 0;
    int startFrom = 1;
    int averageGraphMode = 0;
    double areaWidthTwips = 19200;  // the show's window, else the screen
    double screenWidthTwips = 19200;
};

// The scale labels of one axis: one per scale point at 1, 2, 3 ... (the scale texts wrapped, or
// numbers, or the balance score bands), the axis range of the scatter and balance windows, and
// the diversity axis of the average graph.
void SetChartAxisLabels(RirareProcess &process, chart::TChart &chart, const AxisLabelRequest &request);

// What an option chart drew: the vote statistics, and whether a picture is shown.
struct OptionChartResult
{
    bool drawn = false;
    OptionTally tally;
    qsizetype balanceItem = -1;  // the item the balance entry names, -1 none
};

struct OptionChartRequest
{
    QWidget *window = nullptr;  // the host window
    QLabel *img_chart = nullptr;  // where the picture is shown, stretched over the chart's box
    int assessmentIndex = 0;  // the screen design, 0 to 9
    ChartWindowKind kind = ChartWindowKind::Voting;
    int optionsCount = 0;
    int startFrom = 1;
    int resultLabelMode = 0;
    // The balance distribution's twelve counts, used in place of the answers.
    const std::array<int, kTallySlots> *counts = nullptr;
    // The balance window's selected list entry: its item heads the distribution.
    QString balanceEntry;
    // Told when the chart cannot be drawn (too many options).
    std::function<void(const QString &)> refused;
};

// Builds the option chart of the vote held in the workshop's answers on the window's hidden
// chart 18 and shows it as a picture in img_chart. A negative chart type draws nothing.
OptionChartResult DrawOptionChart(Workshop &workshop, const OptionChartRequest &request);

// The result chart after a vote of the run, on the window that shows it: the sifter while one
// runs, else the revote window while a revote runs, else the run's own window. Uses the vote's
// option count and first value; false when no chart is drawn. What the chart counted is left in
// tally when one is given.
struct VoteChartHost
{
    QWidget *window = nullptr;
    QLabel *img_chart = nullptr;
};
bool DrawVoteResultChart(Workshop &workshop, VoteChartHost runWindow, VoteChartHost sifterWindow,
    VoteChartHost revoteWindow, int assessmentIndex, int startFrom,
    const std::function<void(const QString &)> &refused = {}, OptionTally *tally = nullptr);

// The parts of an average results window the average chart fills besides its chart.
struct AverageChartParts
{
    QListWidget *List1 = nullptr;
    QWidget *previousPage = nullptr;
    QWidget *nextPage = nullptr;
    bool balanceWindow = false;
    QSize showSize;  // the show's window in pixels, else the screen's
    double areaWidthTwips = 19200;
    double screenWidthTwips = 19200;
    QString installFolder;  // the prepared background picture "blankformimg.bmp"
    AverageRequest request;
    const QList<float> *balanceScores = nullptr;  // the balance window's percent scores
    bool showAverage = true;  // the average annotation's "On/off"
    bool itemListAlwaysOn = false;
    bool autoStoreSuppressed = false;  // cleared by every drawing
    // Stores the chart (the window's Store button) when automatic capture asks for it.
    std::function<void()> store;
};

// Draws the average chart on chart (element 17 of the window) at the window's size: a bar per
// item, benchmarks, pages, the annotation and the header. Returns the mean bar value.
double DrawAverageChart(Workshop &workshop, chart::TChart &chart, QSize windowSize, AverageChartParts &parts);

// The chart drawn as a picture with a see-through background.
QImage chartPicture(chart::TChart &chart);
// Raises the scale, axis-title, mark, header and annotation texts of a chart over the show to 2%
// of the window's height where they are smaller, so that the room reads them on any screen.
void keepTextsReadable(chart::TChart &chart, int windowHeight);

}  // namespace tallix::rirare
