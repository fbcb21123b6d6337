#pragma once

#include "formats/VoteDefinition.h"
#include "platform/chart/ChartTypes.h"

#include <QList>
#include <QVariant>

#include <array>

namespace tallix::charts {

// Response values with a meaning of their own.
inline constexpr float kNoAnswer = -1;
inline constexpr float kAbstain = -2;

// The empty point that holds a place without drawing (colour "none").
inline constexpr chart::OleColor kEmptyPointColour = chart::kNoColor;

// What one program's chart builder reads and writes besides the vote definition.
struct ChartRunState
{
    // Per keypad position (keypad number - 1): the stored response value.
    QList<float> Responses;
    qint32 FirstKeypad = 1;
    qint32 LastKeypad = 650;
    // Same index as Responses: 1 = the keypad is counted.
    QList<qint16> KeypadIncluded;
    // Responses per answer position; the single-vote tally keeps one spare slot at the end.
    QList<int> Counts;
    int TotalCounted = 0;
    // Sequence votes: IterationResponses[iteration][keypad position], -1 for none.
    QList<QList<float>> IterationResponses;
    // IterationCounts[iteration][answer position].
    QList<QList<int>> IterationCounts;
    // The keypad count the controller reports; the fixed value-axis maximum of a dynamic vote.
    qint32 KeypadCount = 0;
    std::array<qint32, 11> DefaultPalette{};
    // Set when a correct-answer marking pass has ended.
    bool CorrectAnswersShown = false;
    // Rank votes: the average rating of each item built so far (index = item - 1).
    QList<float> RankAverages;
    // The legend settings in force for charts with historic series or several votes.
    formats::LegendSettings CurrentLegend;
};

// The vote definition and the run state one build works on.
struct ChartData
{
    formats::VoteDefinition &def;
    ChartRunState &run;
};

// Vote type groups.
inline bool isPieType(int t)
{
    return t == 0 || t == 1 || t == 13 || t == 14;
}
// The answer a point of a single-vote chart stands for: a pie or donut numbered from 1 leads
// with an empty point, which stands for none (-1).
inline int answerOfPoint(const formats::VoteDefinition &def, int point)
{
    return isPieType(def.VoteType) && def.StartFrom == 1 ? point - 1 : point;
}
inline bool isColumnType(int t)
{
    return t == 2 || t == 3 || t == 9 || t == 12;
}
inline bool isBarType(int t)
{
    return t == 4 || t == 5 || t == 10 || t == 11;
}
inline bool isFlatType(int t)
{
    return t == 0 || t == 2 || t == 4 || t == 13;
}
inline constexpr int kTextVote = 6;
inline constexpr int kRankVote = 7;

// Window sizes of the stored layouts are in twips, 15 to a pixel.
inline constexpr int kTwipsPerPixel = 15;

// Colour table entry of answer position a: a itself up to 10, else its last decimal digit.
inline int colourIndex(int a)
{
    return a <= 10 ? qMax(0, a) : a % 10;
}
inline chart::OleColor answerColour(const formats::VoteDefinition &def, int a)
{
    return chart::OleColor(def.ChartColours[size_t(colourIndex(a))]);
}

// Weight of a sequence iteration (iterations past the ten weights count once).
inline double iterationWeight(const formats::VoteDefinition &def, int s)
{
    return s >= 0 && s < int(def.SeriesWeightings.size()) ? def.SeriesWeightings[size_t(s)] : 1.0;
}

}  // namespace tallix::charts
