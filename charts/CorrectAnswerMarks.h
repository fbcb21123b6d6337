#pragma once

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"

namespace tallix::charts {

// True when answer number a is among the correct answers. The text lists answers as whole
// numbers apart from each other ("2, 10"); a run of digits that is no answer of the vote is
// read one digit per answer ("13" of a four-answer vote marks 1 and 3); a lower-case "x"
// stands for 10. answerLo and answerHi bound the vote's answer numbers.
bool isCorrectAnswer(const QString &correctAnswers, int a, int answerLo, int answerHi);

// Marks the correct answers on chart 0 by a tick beside each or by colour, and sets
// CorrectAnswersShown.
void AddCorrectAnswerMarks(ChartData data, ChartWindow &window);

// Rank vote: the marker symbol beside item `item` of the chart.
void MarkRankItem(ChartData data, ChartWindow &window, int chartNumber, int item);

// Rank vote: the item or items with the highest value in the highlight colour.
void ApplyPointColours(ChartData data, ChartWindow &window);

// The tick symbol (a check mark in the symbol font) and its size.
inline constexpr char16_t kTickChar = u'\u00FC';
inline constexpr int kTickSize = 56;

}  // namespace tallix::charts
