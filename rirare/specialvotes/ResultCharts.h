#pragma once

#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

// The rules of the workshop's result charts, apart from any chart control: the option tally
// and its statistics, the average chart's bars, the axis label and title fitting (with the
// measuring passed in), the chart styles and the balance score bands.
namespace tallix::rirare {

// The option tally has this many slots; an option chart shows at most this many options, and
// at most kScreenColourOptions where the bar colours come from the assessment's screen.
inline constexpr int kTallySlots = 12;
inline constexpr int kScreenColourOptions = 10;

struct OptionTally
{
    std::array<int, kTallySlots> counts{};  // slot s: the option of value s + startFrom
    int participantCount = 0;  // answers counted, abstentions included
    float voteAverage = 0;  // over the counted answers, abstentions left out
    float abstainCount = 0;
};

struct TallyInput
{
    const QList<qint16> *liveVotes = nullptr;
    const QList<qint16> *postalVotes = nullptr;
    int liveKeypads = 0;  // live answers are read from slots 0 .. liveKeypads - 1
    qint16 voteSource = 0;  // 0 live, 1 postal, 2 both
    bool useZeroForAbstain = false;
    int optionsCount = 0;
    int startFrom = 1;  // value of the first option, 0 or 1
};

// The refusal of an option chart that cannot be drawn: empty when optionsCount fits.
QString optionChartLimitMessage(int optionsCount, bool screenColours);

// Counts the answers into the slots and sets the statistics. On a scale from 0 a live key "0"
// (10) is the option 0. No answer lands past the last slot.
OptionTally tallyOptions(const TallyInput &input);

// Counts given in place of answers (the balance distribution, the designer's sample): the
// statistics of those counts.
OptionTally tallyFromCounts(const std::array<int, kTallySlots> &counts, int optionsCount, int startFrom);

// The designer's sample bars: each slot of 0 .. optionsCount - 1 still 0 draws a whole number
// from 0 to optionsCount - 1 (random(): a fraction from 0 up to 1).
void fillPreviewCounts(std::array<int, kTallySlots> &preview, int optionsCount, const std::function<double()> &random);

// One bar of the average chart.
struct AverageBar
{
    qsizetype item = -1;
    double value = 0;  // rounded to two decimals
    double benchmark = 0;
    QString label;  // the identifier
    qint32 colour = 0;
};

struct AverageBars
{
    std::vector<AverageBar> bars;
    double mean = 0;  // of the bars above 0
};

struct AverageRequest
{
    int shownAssessment = 1;  // 1 to 9, 10 the multiplot
    int averageGraphMode = 0;
    std::array<bool, 5> bandHidden{};
    // Shown by the category filter (every item when unset).
    std::function<bool(qsizetype)> categoryShown;
};

// The bars of the average chart in list order: the items voted on the shown assessment (any
// item on the multiplot) and selected for voting, coloured by the assessment's bands.
AverageBars averageBars(RirareProcess &process, const AverageRequest &request);

// The value of an item on the average chart.
double averageValue(const RiskItem &item, int shownAssessment, int averageGraphMode);

// The balance results as bars: percent scores of the items selected and shown. optionsCount
// grows to the largest score, rounded half to even (so 44.5 gives 44, below its bar).
AverageBars balanceBars(RirareProcess &process, const QList<float> &percentScores,
    const std::function<bool(qsizetype)> &categoryShown, int &optionsCount);

// The value axis top of the multiplot: the largest bar rounded up to a whole number (0 for
// none, which leaves the axis as it was).
int roundUpTop(double largestBar);

// The text of an item's entry in a chart window's list: identifier, ": ", text, "*" when the
// item has notes, look-ups expanded, line breaks as two spaces.
QString itemChartLabel(RirareProcess &process, qsizetype index);

// Assessments 1 to 9 enabled and not a circle of influence.
int countPlottableAssessments(const RirareProcess &process);

// Text measuring: the width of a text's widest line in pixels.
using MeasureText = std::function<double(const QString &)>;

// Word-wraps an axis label: each word after the first is appended; when the axis's widest label
// (measure of the label as it would be) then passes limit, the word starts a new line (CR).
QString wrapAxisLabel(const QString &text, double limit, const MeasureText &measure);

// The axis label limit for an area width in twips: 175 at 19200.
double axisLabelLimit(double areaWidthTwips);

// The header lines of a text wrapped at blanks to width; a word wider than width stands alone
// on its own line. The last line keeps the blank after its last word.
QStringList wrapHeaderLines(const QString &text, double width, const MeasureText &measure);

// The header size that makes the wrapped text at most maxHeight high: from size down by one
// point, never below 1. heightAt(size) measures the wrapped text.
int shrinkHeaderSize(int size, double maxHeight, const std::function<double(int)> &heightAt);

// The drawing font size that is not below size: size + j for the first j at which the used
// size reaches it, at most a few steps on.
int drawingFontSize(int size, const std::function<double(int)> &usedSize);

struct FittedTitle
{
    int size = 0;
    QString caption;
};

// An axis title fitted to limit: at most 28 points, shrunk to 16, then cut and ended by "...".
// widthAt(text, size) measures one line.
FittedTitle fitAxisTitle(const QString &text, int size, double limit,
    const std::function<double(const QString &, int)> &widthAt);

// The balance window's score bands under its bars: the text of band 0 to 11 and its axis
// position (band 11, "0", stands left of "<10").
QString balanceBandText(int band);
int balanceBandPosition(int band);
// Whether scale label i (0-based) of count stays visible on the balance window: every step's
// (a tenth of count) and the last, less a step's that would crowd the last.
bool balanceLabelVisible(int i, int count);

// The diversity axis top for the highest plotted value v.
double diversityAxisMaximum(double v);

// How an option chart of a type is drawn; none for a negative or unknown type.
struct OptionChartStyle
{
    int type = 3;  // the type in force (0 becomes 3)
    int seriesClass = 23;  // 1 bar, 2 horizontal bar, 23 3D bar
    int barStyle = -1;  // -1 not set
    int depth = -1;  // -1 not set
    bool view3D = false;
    bool horizontal = false;  // options on the left axis, first at the top
};
std::optional<OptionChartStyle> optionChartStyle(int chartType);

// The marks style: 1 percent for mode 0, 0 value for mode 1, 3 label and percent otherwise;
// a result without any answer shows counts.
int optionMarksStyle(int resultLabelMode, bool anyAboveZero);

// How the average chart's bars are drawn for averageBarStyle (0 is 2); none for another value.
struct AverageBarStyle
{
    int seriesClass = 1;
    int barStyle = -1;  // -1 unchanged
    bool view3D = false;
};
std::optional<AverageBarStyle> averageBarStyle(int style, bool gradient);

// The average chart's header line 0 for a mode (empty: the assessment's title), its annotation
// and the marks' value format.
struct AverageTexts
{
    QString header;
    QString annotation;
    QString valueFormat;
    bool diversity = false;
};
AverageTexts averageTexts(int averageGraphMode, double mean, bool balanceWindow);

// The rectangle of a chart box pulled back into a window of the given size (twips).
ScreenRect placeChartBox(const ScreenRect &box, double windowWidth, double windowHeight);

}  // namespace tallix::rirare
