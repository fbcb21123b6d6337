#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace tallix::formats {

// A box as fractions of the window it stands in.
struct ChartBox
{
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
};

// One stored chart position (a "ChartPosition:n" line). The file's Margin1 to Margin4 are the
// chart panel's bottom, left, right and top margins in percent.
struct ChartPosition
{
    qint16 MarginBottom = 0;
    qint16 MarginLeft = 0;
    qint16 MarginRight = 0;
    qint16 MarginTop = 0;
    float Left = 0;
    float Top = 0;
};

// The keyed chart options at the end of a vote definition.
struct ChartOptions
{
    qint16 BarsPerPage = 0;
    qint16 SortOrder = 0;  // 0 ordered, 1 low to high, 2 high to low
    bool InvertScale = false;
    bool GradientOn = false;
    qint32 GradientColour = 0;
    qint16 GradientDirection = 0;
    bool OutlineOn = false;
    qint32 OutlineColour = 0;
    bool UsePowerPointColours = false;
    qint16 CorrectAnswerStyle = 0;
    qint16 FillStyle = 0;
    // An empty list has never been sized and is not written.
    QList<double> BarSpacing{0.0};
    QList<qint16> BarDepth{0};
    QList<ChartPosition> ChartPositions{ChartPosition{}};
};

// The legend of a chart with historic sources (the file's LegendAlignment, LegendFrame,
// LegendFontName, LegendFontSize, LegendFontBold, LegendFontItalic, LegendFontColour,
// LegendFontUnderline, LegendFontStrikethru).
struct LegendSettings
{
    qint16 Alignment = 3;  // 0 left, 1 right, 2 top, 3 bottom
    bool Outline = false;
    QString FontName;
    qint16 FontSize = 0;
    bool Bold = false;
    bool Italic = false;
    qint32 FontColour = 0;
    bool Underline = false;
    bool Strikethrough = false;
};

// One earlier run drawn beside the vote.
struct HistoricSource
{
    QString SourceFile;  // the results file; "" for the presentation's votes.rec
    QString VoteName;
    QString Date;  // 10 characters
    QString Time;  // 8 characters
    QString Label;  // the list entry it was picked from
    qint32 Colour = -1;  // -1: the default palette entry of the series
};

struct HistoricSettings
{
    QList<HistoricSource> Sources;
    qint16 StackingOption = 0;  // 1 stacked, otherwise side by side
    LegendSettings Legend;
    qint32 LiveVotesColour = -1;  // -1 automatic
};

// Vote types and kinds of a definition.
namespace vote_type {
inline constexpr qint16 Text = 6;
inline constexpr qint16 Rate = 7;
inline constexpr qint16 Positions = 8;  // read only: no program writes it
}  // namespace vote_type
namespace vote_kind {
inline constexpr qint16 CountUp = 0;
inline constexpr qint16 CountDown = 1;
inline constexpr qint16 Sequence = 2;
inline constexpr qint16 Poll = 3;
inline constexpr qint16 Dynamic = 4;
}  // namespace vote_kind

// The definition of one vote (.tlx): what the set-up editor writes and every program reads.
// Fields start at zero; a reader leaves the fields a file does not reach as they were.
// Colours are 0x00BBGGRR. Names used elsewhere in the vote runner: answerCount, startFrom,
// valueDisplay (MarksStyle), selectionCount (SequenceIterations), exclusiveSelections
// (SeriesExclusive), showResults (ShowGraphs), countdownSeconds (CountdownSeconds),
// countdownStartsPaused (ManualStartTimer), countdownDisplay (ManualClose), keypadDisplayMode
// (KeypadDisplay), allowAbstain (AbstainAllowed), animationSpeed (GrowSpeed),
// usePresentationColours (ChartOptions::UsePowerPointColours), onFinishNextSlide (OnFinish),
// onlyIncludeWinners (PreviousWinnersMode), removeExcluded (SeriesHighlightMode),
// winnerHighlightColour (SeriesHighlightColour), ratingBarsAfterFinal (RateDisplay),
// ratingHighlight (RateHighlight), questionCounts (RateItemCount, TextSetCount).
struct VoteDefinition
{
    qint16 AnswerCount = 0;
    qint16 VoteType = 0;  // 0-14
    // The result chart's box as fractions of the slide-show window.
    float ChartWidth = 0;
    float ChartHeight = 0;
    float ChartLeft = 0;
    float ChartTop = 0;
    qint16 VoteKind = 0;  // 0 count up, 1 count down, 2 sequence, 3 poll, 4 dynamic, 5 matrix
    qint16 MarksStyle = 0;  // 0 percentages, 1 numbers, 2 both, 3 none
    std::array<qint32, 11> AnswerColours{};  // the vote's own, as stored
    std::array<qint32, 11> ChartColours{};  // in effect for drawing
    qint16 PieElevation = 0;
    QString CorrectAnswers;  // the digit n for option n, "x" for 10
    qint16 CountdownSeconds = 0;
    QString GraphFontName;
    bool GraphFontBold = false;
    bool GraphFontItalic = false;
    qint16 GraphFontSize = 0;
    bool GraphFontUnderline = false;
    bool GraphFontStrikethru = false;
    qint32 GraphFontColour = 0;
    qint32 GraphShadowColour = 0;
    qint16 TickDisplay = 0;  // 0 not shown, 1 on mouse click, 2 automatically
    qint32 TickColour = 0;
    QString PictureFile;  // kept and written back
    qint16 OnFinish = 0;  // 0 back to the presentation, 1 and to the next slide
    float VoteBoxLeft = -1;
    float VoteBoxTop = -1;
    qint16 LayoutTemplate = 0;
    qint16 StartFrom = 0;
    qint16 TrapMouse = 0;
    qint16 GraphPlotting = 0;  // 0 instant, 1 grow
    qint16 SequenceIterations = 0;
    bool AutoStart = false;
    qint16 GrowSpeed = 1;
    qint16 SequenceDisplay = 0;  // 0 summary only, 1 by option, 2 by iteration
    bool SeriesExclusive = false;
    bool SeriesRequireAll = false;
    qint16 SeriesHighlightMode = 0;  // excluded items: 0 highlighted, 1 removed
    qint32 SeriesHighlightColour = 0;
    QString SequenceText;
    bool TextShadow = false;
    qint16 ManualClose = 0;
    QString SoundFile;
    bool ShowGraphs = false;
    qint16 PieZoom = 0;
    bool PieFocus = false;
    bool ShowOptionLabels = true;
    bool UseSeriesWeightings = false;
    std::array<double, 10> SeriesWeightings{};
    bool ManualStartTimer = false;
    std::array<double, 13> WeightedScores{};  // the file holds at most 0 to 11
    // The scores the file's weightings text named: its pieces, less the empty one behind the
    // "," that ends the list.
    qint16 WeightedScoreCount = 0;
    // Every piece of that text, the empty one behind the ending "," too.
    qint16 WeightingPieceCount = 0;
    // The same pieces as the file spells them (the results tables show them as stored).
    QStringList WeightingTexts;
    qint16 KeypadDisplay = 0;  // 0 numeric, 1 alpha, 2 confirmation only
    qint16 HistoricCount = 0;
    HistoricSettings Historic;
    bool AbstainAllowed = false;
    bool PreviousWinnersEnabled = false;
    float PreviousWinnerCount = 0;
    qint16 PreviousWinnersMode = 0;  // 0 exclude the earlier winners, 1 only include them
    QStringList PreviousWinnerFiles{QString()};  // entries 1..n; entry 0 stays empty
    // Rate votes.
    qint16 RateItemCount = 0;
    QList<ChartBox> RateBoxes;  // as fractions of the results window
    qint16 RateParameter = 50;  // kept and written back
    qint32 RateBarColour = 0;
    qint16 RateDisplay = 0;  // 0 after each vote, 1 after the final vote
    qint16 RateHighlight = 0;
    qint32 RateHighlightColour = 0;
    qint32 RateMarkerColour = 0;
    qint16 RateMarkerChar = 231;
    // Text votes: TextPositions[set][answer] = {x, y}.
    qint16 TextSetCount = 0;
    QList<QList<std::array<double, 2>>> TextPositions;
    qint16 TextOption1 = 100;  // kept and written back
    qint16 TextOption2 = 0;
    // Vote type 8 only: read, never written.
    QList<std::array<double, 2>> PositionPairs;
    ChartOptions Options;

    // The votes-cast box: the keyed lines "VotesCastStyle" and "VoteBoxText" (font, bold, italic,
    // size, underline, strikethrough, top, left, then the text), written only when they differ
    // from the standard box.
    QString VoteBoxText;
    QString VoteBoxTextFont;
    bool VoteBoxTextBold = false;
    bool VoteBoxTextItalic = false;
    qint16 VoteBoxTextSize = 0;
    bool VoteBoxTextUnderline = false;
    bool VoteBoxTextStrikethrough = false;
    double VoteBoxTextTop = 0;
    double VoteBoxTextLeft = 0;
    qint16 VotesCastStyle = 1;

    bool allowAbstain() const { return AbstainAllowed; }
    qint16 selectionCount() const { return SequenceIterations; }
    bool isSequence() const { return VoteKind == vote_kind::Sequence; }
};

// The eleven default answer colours.
std::array<qint32, 11> DefaultPalette();

// The chart options every read of a definition starts from; the other fields keep their values
// from an earlier read.
void ResetChartOptions(VoteDefinition &def);

}  // namespace tallix::formats
