#pragma once

#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>

// Where the matrix graph puts things: the pairs, the axis box, the overlay grid's size, an item's
// value on an axis and the point it lands on, and the scale of each axis.
namespace tallix::rirare {

// Four pairs of assessments, vertical then horizontal: 1..9 an assessment, 10 the computed tenth,
// -1 none.
using PlotPairs = std::array<int, 8>;

inline constexpr int kComputedAssessment = 10;
inline constexpr int kNoAssessment = -1;
inline constexpr float kOffAxis = -1000;

// The number of voting points of assessment a (1..9), the texts of its scale; 0 for any other.
int pointsOf(const RirareProcess &process, int a);

// Nearest whole number, a half going to the even neighbour.
int roundHalfEven(double value);
// The value as "0.0" formats it: one decimal, a half away from zero.
float roundOneDecimal(double value);

// How many of the eight numbers are given.
int countSetValues(const PlotPairs &pairs);
// Pair p (0..3) has both numbers.
bool pairGiven(const PlotPairs &pairs, int p);
// The first pair with both numbers, -1 when none.
int firstCompletePair(const PlotPairs &pairs);

// The axis fraction of a value: -1000 outside 0..maximum, else value / maximum (0 when the
// maximum is not above 0).
float propVal(float value, float maximum);

// The axis box in twips for a window of width x height: the vertical axis from (x1, y1) down to
// (x1, y2), the horizontal axis from (x1, y2) to (x2, y2).
struct AxisBox
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width() const { return x2 - x1; }
    double height() const { return y2 - y1; }
};
AxisBox axisBox(double width, double height, double twipsPerPixelY);

// The point of axis fractions (fx, fy) in the box; the steps are the cell sizes in skew plotting
// (0 in regular plotting), so that extreme values sit in the middle of the first and last cells.
QPointF plotPoint(const AxisBox &box, double xStep, double yStep, double fx, double fy);

// Rows (vertical assessment) and columns (horizontal) of the overlay grid from the first complete
// pair; a bound the pair cannot tell keeps the value it had.
void selectBoundsRegular(const RirareProcess &process, const PlotPairs &pairs, int &loBound, int &hiBound);
void selectBoundsSkew(const RirareProcess &process, const PlotPairs &pairs, float scaleMaximum, int &loBound,
    int &hiBound);

// The assessments of the two scales: the last given horizontal number, and the vertical number of
// the last complete pair (or c1).
int horizontalScaleAssessment(const PlotPairs &pairs);
int verticalScaleAssessment(const PlotPairs &pairs);

// An item's value on one axis and the axis maximum. distributionUpper: the upper bound of the
// item's distribution on that axis (0 for the computed tenth).
struct AxisValue
{
    float value = 0;
    float maximum = 0;
};
AxisValue itemAxisValue(const RirareProcess &process, const RiskItem &item, int assessment,
    qsizetype distributionUpper, bool diversityMode, float multiplotMax);

// The axis maximum of the computed tenth assessment over the included assessments by the kind
// of combination; 0 when nothing is included.
float multiplotMaximum(const RirareProcess &process);

// One scale: its texts (element 0 the lowest), the number of steps and the step in twips.
struct AxisScale
{
    int assessment = 0;
    QStringList texts;  // n + 1 texts
    int steps = 0;  // n; 0 or less: the scale cannot be built
    long step = 0;  // twips between grid lines
    int labelEvery = 1;  // value between neighbouring texts on a computed scale
};

// The most grid lines a computed axis gets; above it the texts go in steps of 1, 2 or 5 x 10^k.
inline constexpr int kMaxScaleSteps = 1000;
// The smallest step of 1, 2 or 5 x 10^k that divides span into at most kMaxScaleSteps steps.
int niceScaleStep(int span);

// Builds the texts and steps of one scale as the axis labelling does; scaleMaximum is read and
// rewritten for the computed tenth and percentage axes. length: the axis length in twips.
AxisScale buildScale(const RirareProcess &process, int assessment, bool horizontal, bool isSkew, bool diversityMode,
    double length, float &scaleMaximum);

}  // namespace tallix::rirare
