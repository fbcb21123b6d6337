#pragma once

#include "rirare/graph/PlotGeometry.h"
#include "rirare/results/Workshop.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <array>
#include <optional>

// The scatter graph of one item: every keypad's pair of votes as a point, a mean per pair, the
// points on one scale position spread around it, the axis titles, and the texts of the chart of
// one assessment with its statistics. No widgets.
namespace tallix::rirare {

// The start of the note of assessments without results; only a change of it matters.
QString missingDataStart();

// The votes of the item on the eight positions of the pairs (vertical then horizontal of each
// pair): per position the answers of every keypad and a spare last entry; a position not given
// stays empty.
using ScatterArrays = std::array<QList<qint16>, 8>;

// Loads the item's votes of each given position. An assessment without results adds a line to
// missing and gets the "no data" array. False when any given position had none.
bool ScatterDataLoad(Workshop &workshop, qsizetype item, const PlotPairs &pairs, ScatterArrays &arrays,
    QString &missing);

// Pair k (0..3): one point per keypad of the arrays' upper bound, across the horizontal vote,
// up the vertical one. Keypads without a vote give points off the scale.
QList<QPointF> scatterPoints(const QList<qint16> &vertical, const QList<qint16> &horizontal);
// The mean of the keypads with a vote on both; none when no keypad has.
std::optional<QPointF> scatterMean(const QList<qint16> &vertical, const QList<qint16> &horizontal);

// Spreads the points sharing a position over the eight neighbours a step away, in turn from up
// and right anticlockwise; later points move first; points already moved are compared where
// they now stand. Only points with both values above 0 are spread.
void ScatterBlobs(QList<QPointF> &points, double step);
// The spreading step of a pointer this many pixels wide, in scale units.
inline double spreadStep(int pointerWidth)
{
    return pointerWidth / 250.0;
}

// The pointer of the keypad points: shape 0 circle, 1 square, 2 diamond; size 0..2.
struct ScatterPointer
{
    bool known = false;  // another shape keeps the chart's own pointer
    int style = 0;  // tallix::chart::PointerStyle
    int width = 0;
    int height = 0;
};
ScatterPointer scatterPointer(int shape, int size);

// The mean's label of pair k (1..4): the identifier and the pair's mark.
QString scatterMeanLabel(const QString &identifier, int pair);
// The mean's label text colour: the inverse of its background (the pair's colour).
inline qint32 inverseColour(qint32 colour)
{
    return colour ^ 0xFFFFFF;
}

// The assessment whose scale labels the axis: the last complete pair's across, the last
// complete pair's up (pair 1 counts when its vertical one is given); 0 when none.
int scatterBottomAssessment(const PlotPairs &pairs);
int scatterLeftAssessment(const PlotPairs &pairs);

// The axis titles: the names of the given assessments, later pairs after ", " with their marks;
// and the assessment whose title font each title takes (0 none).
struct ScatterTitles
{
    QString left, bottom;
    int leftFont = 0, bottomFont = 0;
};
ScatterTitles scatterAxisTitles(const RirareProcess &process, const PlotPairs &pairs);

// The pairs a graph is drawn with after a revote: the first n given entries of the voting
// order, each at its place, the rest -1.
PlotPairs revotePairs(const PlotPairs &votingOrder, int n);

// The chart of one assessment: the statistics box's lines.
struct CriteriaStatistics
{
    float average = 0;
    float deviation = 0;
    float diversity = 0;  // a fraction
    int participants = 0;
    bool withAbstains = false;
    float abstains = 0;
};
QString statisticsText(const CriteriaStatistics &s);
// Where the statistics box goes: 100 twips in from the corner ("TL", "TR", "BL", "BR"; any other
// is "TL"); right aligned on the right.
struct StatisticsPlace
{
    double left = 0, top = 0;
    bool rightAligned = false;
};
StatisticsPlace statisticsPlace(const QString &corner, double windowWidth, double windowHeight, double boxWidth,
    double boxHeight);

// The item among the items whose display text equals the grid's text, look-ups expanded; -1
// when none.
qsizetype itemByDisplayText(const RirareProcess &process, const QString &text);
// The first item whose identifier is the typed one; -1 when none.
qsizetype itemByIdentifier(const RirareProcess &process, const QString &identifier);

}  // namespace tallix::rirare
