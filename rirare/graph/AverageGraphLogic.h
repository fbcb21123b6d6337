#pragma once

#include "rirare/results/Workshop.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// The average graph's sums apart from any window: the cumulative, weighted and diversity scores
// and orders, the display order, the statistics text of one item's vote, the filter caption and
// the layout arithmetic of the chart's margins, the side-list frame, the arrow and the pages.
// Sizes are twips.
namespace tallix::rirare {

// Display orders of the average graph.
enum AverageDisplayOrder : qint16 { kHighToLow = 0, kLowToHigh = 1, kAlphabetically = 2 };

// List order codes of the diversity view: lowest and highest first.
inline constexpr qint16 kOrderDiversityAscending = 25;
inline constexpr qint16 kOrderDiversityDescending = 26;

// Every item's cumulative score: the mean of its nine averages above 0 (0 when none).
void setCumulativeScores(RirareProcess &process);

// Every item's weighted score: all nine averages, each times its weighting, over the total
// weighting of the ticked assessments. False, and nothing changed, when nothing is ticked.
bool setWeightedScores(RirareProcess &process);

// The items ordered by their diversity on the assessment (1..9) with the graph's exchange rule:
// each position against itself and every later one, whole records exchanged.
void orderByDiversity(QList<RiskItem> &items, int assessment, bool highestFirst);

// The items in the graph's display order on the assessment (1..9, 10 the computed one):
// highest first, lowest first, or highest first and then by item number. Recomputes the
// assessment's averages; another order value changes nothing.
void applyAverageDisplayOrder(Workshop &workshop, int order, int assessment);

// The statistics of one item's vote, lines joined by CR LF.
struct VoteStatistics
{
    double average = 0;
    double deviation = 0;
    double diversity = 0;  // a fraction
    int participants = 0;
    double abstains = 0;
    bool showAbstains = false;
};
QString statisticsCaption(const VoteStatistics &statistics);

// Where the average indicator stands in a window: "TR", "BL", "BR", anything else top left.
struct IndicatorPlace
{
    double left = 0;
    double top = 0;
    bool rightAligned = false;
};
IndicatorPlace indicatorPlace(const QString &corner, double windowWidth, double windowHeight, double labelWidth,
    double labelHeight);

// The filter caption of the graphs: applies when a filter is on (or the graph filter dialog is
// open with no demographic text, "Filtered View").
struct FilterCaption
{
    bool applies = false;
    QString text;
};
FilterCaption filterCaption(bool demographicFilterOn, const QString &describedFilter, bool graphFilterOpen);

// The chart's top and bottom margins for the side-list frame: at the top, in the middle, at the
// bottom or hidden.
struct ChartMargins
{
    int top = 4;
    int bottom = 10;
};
ChartMargins chartMargins(bool frameVisible, double frameTop, double windowHeight);

// The side-list frame's first place: 0.85 of the window wide, 1600 high, centred, at a tenth
// of the window from the top, or 500 above the bottom.
QRectF firstSideListFrame(double windowWidth, double windowHeight, bool topCentre);

// The frame's new top after a move by dy, or its old top when the new one would leave the window
// (at or above 0, or within 100 of the bottom).
double movedFrameTop(double top, double dy, double windowHeight);

// The list-reduction arrow stands this many pixels above the value axis' top.
int cutterOffset(double fontSize);

// One press of a page arrow (0 back, 1 on) on a chart of pages counted from 1.
struct PageStep
{
    int page = 1;
    bool previousEnabled = true;
    bool nextEnabled = true;
};
PageStep pageStep(int pageCount, int currentPage, int arrow);

// The identifier typed: the letter and the chosen suffix ("" or "2" to "6").
QString typedIdentifier(QChar letter, const QString &suffix);
// The first line whose identifier (its text before the first ":") is the target; -1 none.
int lineOfIdentifier(const QStringList &lines, const QString &target);

// The identifier a click on the side list selects: the selected line's ("A" with none); just
// after a reshow closed, with the suffix typed since appended unless it holds it already, or
// its first character alone when no suffix was typed.
QString reselectedIdentifier(const QString &selected, bool reshowJustClosed, const QString &suffix);
// The chart page (from 1) that shows a line, barsPerPage bars to a page.
int pageOfLine(int line, int barsPerPage);

}  // namespace tallix::rirare
