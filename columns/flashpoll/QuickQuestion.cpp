/*
 * Derives the parts of a quick question from its answers and options: body text, chart kind, chart
 * place and group names. The functions keep no state, and LastAnswer yields the bound that the
 * others take as last. A list shorter than that bound is fine, because value(k) gives an empty
 * string past the end.
 */
#include "columns/flashpoll/QuickQuestion.h"

#include "columns/FileNames.h"

#include <algorithm>

namespace tallix::columns::flashpoll {

int LastAnswer(const QStringList &answers)
{
    // Gaps are kept: text in boxes 0, 1 and 4 gives 4.
    for (int k = kAnswerBoxes - 1; k >= 2; --k) {
        if (!answers.value(k).isEmpty())
            return k;
    }
    return 1;
}

QString StripOwnNumber(const QString &answer, int number)
{
    const QString digits = QString::number(number);
    // Only one-digit numbers can match. For number 1, "1 Yes" becomes "Yes", "1. Yes" keeps its
    // blank and "10 people" stays whole.
    if (digits.size() == 1 && answer.size() >= 2 && answer.at(0) == digits.at(0)
        && (answer.at(1) == QLatin1Char('.') || answer.at(1) == QLatin1Char(' ')))
        return answer.mid(2);
    return answer;
}

QString QuickBodyText(const QStringList &answers, int last, int startFrom)
{
    QStringList lines;
    for (int k = 0; k <= last; ++k)
        lines << QString::number(k + startFrom) + QStringLiteral(".  ") + answers.value(k);
    return lines.join(QStringLiteral("\r\n"));
}

QString LongestAnswer(const QStringList &answers, int last)
{
    QString longest;
    for (int k = 0; k <= last; ++k) {
        // Length is counted in characters, not in drawn width.
        if (answers.value(k).size() > longest.size())
            longest = answers.value(k);
    }
    return longest;
}

qint16 QuickChartKind(bool column, int shape)
{
    static const qint16 bar[] = {4, 5, 10, 11};
    static const qint16 columns[] = {2, 3, 9, 12};
    // The clamp keeps a shape outside 0 to 3 from reading past the tables.
    const int s = std::clamp(shape, 0, 3);
    return column ? columns[s] : bar[s];
}

formats::ChartBox QuickChartBox(
    double answersLeft, double answersTop, double answersHeight, double slideWidth, double slideHeight, double ratio)
{
    // A size of zero or less becomes 1, which avoids dividing by zero.
    const double sw = slideWidth > 0 ? slideWidth : 1;
    const double sh = slideHeight > 0 ? slideHeight : 1;
    float top = float(answersTop / sh - 0.1);
    float height = float(answersHeight / sh + 0.15);
    float left = float(answersLeft / sw + ratio + 0.08);
    // With answersLeft 72 on a slide 720 wide and ratio 0.3, left is 0.1 + 0.3 + 0.08 = 0.48 and
    // width 1 - 0.48 - 0.1 = 0.42.
    float width = 1.0f - left - 0.1f;
    if (left > 1)
        left = 0.5f;
    if (left <= 0)
        left = 0;
    if (top > 1)
        top = 0.5f;
    if (top <= 0)
        top = 0;
    if (width < 0.1f)
        width = 0.6f;
    if (width > 1)
        width = 0.9f;
    if (height < 0.1f)
        height = 0.7f;
    if (height > 1)
        height = 0.9f;
    return formats::ChartBox{left, top, width, height};
}

QStringList QuickGroupNames(const QStringList &answers, int last)
{
    QStringList names;
    QStringList taken;
    for (int k = 0; k <= last; ++k) {
        QString base = answers.value(k).left(8);
        SanitiseFileName(base);
        base = base.trimmed();
        if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..")
            || std::any_of(base.cbegin(), base.cend(), [](QChar c) { return c.category() == QChar::Other_Control; })) {
            // The empty entry keeps each name at the index of its box.
            names << QString();
            continue;
        }
        QString name = base;
        // Three answers "Yes" give "Yes", "Yes 2" and "Yes 3"; case is ignored because Windows
        // file names ignore it.
        for (int n = 2; taken.contains(name, Qt::CaseInsensitive); ++n)
            name = base + QLatin1Char(' ') + QString::number(n);
        taken << name;
        names << name;
    }
    return names;
}

}  // namespace tallix::columns::flashpoll
