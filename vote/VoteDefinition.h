#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

namespace tallix::vote {

// Chart window box: fractions of the slide-show window.
struct ChartBox
{
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
};

// One stored chart position (a "ChartPosition:n" line); all zero stores no position.
struct ChartPositionEntry
{
    qint16 MarginBottom = 0;
    qint16 MarginLeft = 0;
    qint16 MarginRight = 0;
    qint16 MarginTop = 0;
    float Left = 0;
    float Top = 0;
};

// The keyed chart options of a vote definition.
struct ChartOptions
{
    qint16 BarsPerPage = 0;
    qint16 SortOrder = 0;  // 0 ordered, 1 low to high, 2 high to low
    bool InvertScale = false;
    bool Gradient = false;
    qint32 GradientColour = 0;
    qint16 GradientDirection = 0;
    bool GraphOutline = false;
    qint32 GraphOutlineColour = 0;
    QList<double> BarSpacing{0.0};
    QList<qint16> BarDepth{0};
    bool PPTColourScheme = false;
    qint16 CorrectAnswerStyle = 0;
    qint16 FillStyle = 0;
    QList<ChartPositionEntry> ChartPositions{ChartPositionEntry{}};
};

// The legend of a chart with historic sources.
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
    QString ResultsFile;  // "" for the presentation's votes.rec
    QString VoteFile;
    QString Date;
    QString Time;
    QString MeetingName;
    qint32 Colour = -1;  // -1: the default palette entry of the series
};

struct ZazudeVoteEntry
{
    QList<HistoricSource> HistoricSources;
    qint16 StackingOption = 0;  // 0 side by side, 1 stacked
    LegendSettings Legend;
    qint32 LiveVotesColour = -1;
};

// The loaded vote definition (.tlx) of the running vote. Other parts of the runner know some
// fields by other names: answerCount, startFrom, valueDisplay (MarksStyle), selectionCount
// (Iterations), exclusiveSelections (SeriesExclusive), showResults (ShowGraph), countdownSeconds
// (CountDown), countdownStartsPaused (ManualStartTimer), countdownDisplay (ManualClose),
// keypadDisplayMode (KeypadDisplay), allowAbstain (AbstainAsZero), animationSpeed (GrowSpeed),
// usePresentationColours (ChartOptions::PPTColourScheme), onFinishNextSlide (OnFinish),
// onlyIncludeWinners (PreviousWinnersMode), removeExcluded (SeriesHighlightMode),
// winnerHighlightColour (SeriesHighlightColour), ratingBarsAfterFinal (RankOptions),
// ratingHighlight (HighlightRank), questionCounts (RankItemCount, SubVoteCount).
struct VoteDefinition
{
    qint16 AnswerCount = 0;
    qint16 VoteType = 0;
    qint16 VoteKind = 0;
    qint16 MarksStyle = 0;
    QList<ChartBox> ChartBoxes{ChartBox{}};
    std::array<qint32, 11> AnswerColours{};
    qint16 Elevation = 0;
    QString CorrectAnswers;
    qint16 CountDown = 0;
    QVariant FontColour;
    QVariant FontBold;
    QString FontName;
    qint16 FontSize = 0;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikeThrough = false;
    qint32 ShadowColour = 0;
    bool TextShadow = false;
    qint16 ShowTick = 0;
    qint32 TickColour = 0;
    QString ExtraText;
    qint16 OnFinish = 0;
    float VoteBoxLeft = -1;
    float VoteBoxTop = -1;
    qint16 LayoutTemplate = 0;
    qint16 StartFrom = 0;
    qint16 TrapMouse = 0;
    qint16 GraphPlotting = 0;
    qint16 GrowSpeed = 1;
    qint16 Iterations = 0;
    bool AutoStart = false;
    qint16 SequenceDisplay = 0;
    bool SeriesExclusive = false;
    bool SeriesRequireAll = false;
    qint16 SeriesHighlightMode = 0;
    qint32 SeriesHighlightColour = 0;
    QString SequenceText;
    // Text vote layout: TextPositions[subVote][answer] = {Left, Top}.
    qint16 SubVoteCount = 0;
    QList<QList<std::array<double, 2>>> TextPositions;
    qint16 TextValueA = 0;
    qint16 TextValueB = 0;
    // Rank (rating) vote layout.
    qint16 RankItemCount = 0;
    QList<ChartBox> RankItemBoxes;
    qint32 RankColour = 0;
    qint32 RankFontColour = 0;
    qint16 RankOptions = 0;
    qint16 HighlightRank = 0;
    qint32 HighlightRankColour = 0;
    qint32 RankMarkerColour = 0;
    qint16 RankMarkerChar = 231;
    qint16 ManualClose = 0;
    QString SoundFile;
    bool ShowGraph = false;
    qint16 ArrowLength = 0;
    bool PieFocus = false;
    bool ShowOptionLabels = true;
    bool UseIterationWeights = false;
    std::array<double, 10> IterationWeights{};
    bool ManualStartTimer = false;
    std::array<double, 13> QuestionWeights{};
    qint16 KeypadDisplay = 0;
    QList<qint16> HistoricCounts{0};
    QList<ZazudeVoteEntry> VoteEntries{ZazudeVoteEntry{}};
    bool AbstainAsZero = false;
    bool PreviousWinners = false;
    float WinnerCount = 0;
    qint16 PreviousWinnersMode = 0;
    QStringList PreviousWinnerFiles{QString()};  // entries 1..n; entry 0 stays empty
    ChartOptions Options;

    // Set by the run rather than by the file.
    std::array<qint32, 11> BarColours{};
    // The votes-cast box: the keyed lines "VotesCastStyle" and "VoteBoxText" (font, bold, italic,
    // size, underline, strikethrough, top, left, then the text).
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

    bool allowAbstain() const { return AbstainAsZero; }
    qint16 selectionCount() const { return Iterations; }
    bool isSequence() const { return VoteKind == 2; }
};

// Resets the chart options that every read of a definition starts from; the others keep their
// values from an earlier read.
void ResetChartOptions(VoteDefinition &def);

}  // namespace tallix::vote
