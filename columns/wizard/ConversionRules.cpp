/*
 * Turns the text of an existing slide into the parts of a vote and works out where its results
 * chart goes. Text is first brought to CR LF line ends, because the splitting and joining here
 * look for that pair only. An answers text then becomes a list whose entry 0 stands before the
 * first answer, so that list index and answer number agree. Labels and correct-answer codes are
 * taken off line by line, and the list can be joined again for the slide.
 */
#include "columns/wizard/ConversionRules.h"

#include "columns/wizard/WizardRules.h"
#include "common/Val.h"

namespace tallix::columns::wizard {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// What may follow an answer's label.
bool isSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(')') || c == QLatin1Char('/') || c == QLatin1Char(' ');
}

}  // namespace

QString WithCrLf(const QString &hostText)
{
    QString t = hostText;
    // The pairs have to go first: replacing the LF of a CR LF by itself would leave two CRs and so
    // an extra blank paragraph.
    t.replace(kCrLf, QStringLiteral("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    t.replace(QLatin1Char('\r'), kCrLf);
    return t;
}

OneShapeSplit SplitQuestionFromAnswers(const QString &text)
{
    OneShapeSplit split;
    split.question = text.section(kCrLf, 0, 0);
    split.answers = text;
    // Removing the question leaves the line break after it: "Q", CR LF, "A" gives answers that
    // begin with CR LF, the form AnswerLines expects.
    if (!split.question.isEmpty())
        split.answers.remove(split.question);
    return split;
}

QStringList AnswerLines(const QString &answersText)
{
    QString text = answersText;
    // One pass turns three breaks in a row into two, so it repeats until no pair is left.
    while (text.contains(kCrLf + kCrLf))
        text.replace(kCrLf + kCrLf, kCrLf);
    text = trimSpaces(text);
    // Puts an empty entry in front, so that the first answer gets index 1 and not 0.
    if (!text.startsWith(QLatin1Char('\r')))
        text.prepend(kCrLf);
    const QStringList split = text.split(kCrLf);
    // Blank lines between the answers go; entry 0 stays whatever it holds.
    QStringList lines{split.first()};
    for (qsizetype i = 1; i < split.size(); ++i) {
        if (!split.at(i).trimmed().isEmpty())
            lines << split.at(i);
    }
    return lines;
}

QString CleanConvertedAnswer(const QString &line, int i)
{
    QString s = trimSpaces(line);
    if (s.size() <= 1)
        return s;
    // Positions from 10 on are labelled with more than one digit.
    const QString number = QString::number(i);
    // For i = 10, "10. Yes" becomes "Yes", while "10th" has no separator after the number and goes
    // on to CleanAnswerLabel, which counts positions from 0.
    if (i >= 10 && s.startsWith(number) && s.size() > number.size() && isSeparator(s.at(number.size()))) {
        s.remove(0, number.size());
        while (!s.isEmpty() && isSeparator(s.at(0)))
            s.remove(0, 1);
        return trimSpaces(s);
    }
    return trimSpaces(CleanAnswerLabel(s, i - 1));
}

CorrectCode ReadCorrectCode(const QString &answer)
{
    CorrectCode code;
    code.text = answer;
    // "Paris/c:5" is cut at the first "/c" to "Paris", and "5" is read as the score. With a plain
    // "/c" the score stays unset, which differs from a score of 0.
    const qsizetype at = answer.indexOf(QStringLiteral("/c"));
    if (answer.isEmpty() || at < 0)
        return code;
    code.correct = true;
    const qsizetype scored = answer.indexOf(QStringLiteral("/c:"));
    if (scored >= 0)
        code.score = val(answer.mid(scored + 3));
    code.text = answer.left(at);
    return code;
}

QString JoinAnswerLines(const QStringList &lines)
{
    // Counts on entry 0 being empty: the joined text then begins with CR LF, the two characters
    // dropped here.
    return lines.join(kCrLf).mid(2);
}

QString LongestLine(const QStringList &lines)
{
    QString longest;
    for (const QString &line : lines) {
        if (line.size() > longest.size())
            longest = line;
    }
    return longest;
}

formats::ChartBox ConvertedChartBox(double shapeLeft, double shapeTop, double shapeHeight, double slideWidth,
    double slideHeight, double measuredWidth)
{
    // A slide size that is not positive is replaced by 720 by 540 points, which also avoids
    // dividing by zero. On such a slide, left 72 and a measured width of 200 give (72 + 320) /
    // 720, about 0.54, and leave a width of about 0.36.
    const double w = slideWidth > 0 ? slideWidth : 720;
    const double h = slideHeight > 0 ? slideHeight : 540;
    double top = shapeTop / h - 0.08;
    double height = shapeHeight / h + 0.13;
    double left = (shapeLeft + measuredWidth * 1.6) / w;
    double width = 1 - left - 0.1;
    if (left > 1)
        left = 0.5;
    if (left <= 0)
        left = 0;
    if (top > 1)
        top = 0.5;
    if (top <= 0)
        top = 0;
    if (width < 0.1)
        width = 0.6;
    if (width > 1)
        width = 0.9;
    if (height < 0.1)
        height = 0.7;
    if (height > 1)
        height = 0.9;
    return formats::ChartBox{float(left), float(top), float(width), float(height)};
}

}  // namespace tallix::columns::wizard
