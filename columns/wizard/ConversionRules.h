#pragma once

#include "formats/VoteDefinition.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::columns::wizard {

// Rules of turning an existing slide's question and answers into a vote. The texts are in the
// wizard's form: paragraphs end in CR LF.

// A text shape's text as the presentation program gives it (paragraphs ending in CR, LF or
// CR LF) in the wizard's form, and back.
QString WithCrLf(const QString &hostText);

// The same shape clicked for the question and for the answers: its first line is the question,
// the rest (every copy of that line removed) the answers.
struct OneShapeSplit
{
    QString question;
    QString answers;
};
OneShapeSplit SplitQuestionFromAnswers(const QString &text);

// The answer lines of an answers text: blank lines dropped, spaces trimmed at both ends; entry 0
// is what stands before the first line break (normally empty), the answers follow.
QStringList AnswerLines(const QString &answersText);

// Answer line i (from 1) without its numbering ("1.", "A", "3)") and the separator after it,
// spaces trimmed. A line of one character stays as it is; a line that is only a label ("1.")
// becomes empty.
QString CleanConvertedAnswer(const QString &line, int i);

// An answer's correct-answer code: "/c" marks it correct, "/c:" followed by a number gives its
// score; the code and all after it leave the text. Upper-case "/C" is no code.
struct CorrectCode
{
    bool correct = false;
    std::optional<double> score;
    QString text;  // the answer without the code
};
CorrectCode ReadCorrectCode(const QString &answer);

// The answers text that goes back on the slide: the lines joined by CR LF, without the text in
// front of the first answer.
QString JoinAnswerLines(const QStringList &lines);

// The longest line (the first of equally long ones).
QString LongestLine(const QStringList &lines);

// The results chart's box on the slide, beside the answers: from the answers shape (after it
// was fitted to its text) in points, the slide's size in points and the width of the longest
// answer line as measured (pixels; 0 when none was measured). Fractions of the slide, each kept
// within the slide.
formats::ChartBox ConvertedChartBox(double shapeLeft, double shapeTop, double shapeHeight, double slideWidth,
    double slideHeight, double measuredWidth);

}  // namespace tallix::columns::wizard
