#pragma once

#include "formats/VoteDefinition.h"

#include <QString>
#include <QStringList>

namespace tallix::columns::flashpoll {

// Answer boxes of the quick question: 0 to 10.
inline constexpr int kAnswerBoxes = 11;

// The last answer line: the highest box from 10 down to 2 holding text, else 1.
int LastAnswer(const QStringList &answers);

// An answer that begins with its own number and "." or a blank loses those two characters.
QString StripOwnNumber(const QString &answer, int number);

// The slide's answers: for boxes 0 to last, the number (box + startFrom), ".", two blanks and the
// text, a line each, joined by CR LF.
QString QuickBodyText(const QStringList &answers, int last, int startFrom);

// The first of the longest answers of boxes 0 to last; empty when all are empty.
QString LongestAnswer(const QStringList &answers, int last);

// The chart kind of the options: "Bar" or "Column" with "2D", "3D", "Cylinder" or "Pyramid"
// (shape 0 to 3).
qint16 QuickChartKind(bool column, int shape);

// Where the result chart stands over the show (fractions of the slide-show window), beside the
// answers: from the answers' place and size on the slide (points), the slide's size and the
// longest answer's share of the window's width.
formats::ChartBox QuickChartBox(
    double answersLeft, double answersTop, double answersHeight, double slideWidth, double slideHeight,
    double ratio);

// The keypad group names of the answers of boxes 0 to last, one per box: the first eight
// characters of the answer without the characters a file name may not hold; a name already
// given gets " 2", " 3" ... added; an empty answer (or one of those characters alone) gets none.
QStringList QuickGroupNames(const QStringList &answers, int last);

}  // namespace tallix::columns::flashpoll
