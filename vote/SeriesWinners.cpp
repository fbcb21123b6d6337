/*
 * Picks the winners of a vote from its points and uses earlier winners to decide which keys the
 * next vote allows. Winners travel as text: DecideWinners gives answer numbers as strings,
 * CollectPreviousWinners reads such numbers back from the winners file, and
 * AllowedKeysAfterWinners turns them into a key list in which each key is followed by a comma.
 * WinnerLineSpan finds the answer line of a winner in a text.
 */
#include "vote/SeriesWinners.h"

#include "common/Files.h"
#include "common/Val.h"

#include <QRegularExpression>

#include <algorithm>

namespace tallix::vote {

WinnerDecision DecideWinners(const QList<double> &points, float winnerCount)
{
    WinnerDecision decision;
    // Whole numbers throughout, so that the search for the next best value always moves down.
    QList<qint64> values;
    values.reserve(points.size());
    for (double p : points)
        values.append(tallix::roundHalfEven(p));
    qint64 best = values.isEmpty() ? 0 : *std::max_element(values.cbegin(), values.cend());
    // Points are already rounded here, so a best value of 0.4 also counts as no votes.
    if (best <= 0) {
        decision.noVotes = true;
        decision.winnerCount = winnerCount;
        return decision;
    }
    decision.winnerCount = std::min(winnerCount, float(values.size()));
    // Each pass takes all positions that share the best value, so ties are not split. Points 0, 5,
    // 3, 5, 1 with three winners asked give 1 and 3, then 2; with one asked they give 1 and 3, and
    // tooMany is set.
    while (float(decision.winners.size()) < decision.winnerCount && best > 0) {
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (values.at(i) == best)
                decision.winners.append(QString::number(i));
        }
        if (float(decision.winners.size()) >= decision.winnerCount)
            break;
        qint64 next = 0;
        for (qint64 v : std::as_const(values)) {
            if (v > 0 && v < best)
                next = std::max(next, v);
        }
        // With no lower value above 0 left, best becomes 0 and ends the loop with fewer winners
        // than asked.
        best = next;
    }
    decision.tooMany = float(decision.winners.size()) > decision.winnerCount;
    return decision;
}

QStringList CollectPreviousWinners(const QString &fileText, const QStringList &previousWinnerFiles)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n"));
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    const QStringList lines = fileText.split(lineEnd);
    QString collected;
    for (qsizetype f = 1; f < previousWinnerFiles.size(); ++f) {
        const QString name = tallix::fileNameOf(previousWinnerFiles.at(f).trimmed());
        if (name.isEmpty())
            continue;
        // The line of a file is the one whose first field names it; a name that merely occurs
        // inside another file's name does not count.
        QString found;
        int matches = 0;
        for (const QString &line : lines) {
            if (line.section(QLatin1Char(','), 0, 0).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                found = line;
                ++matches;
            }
        }
        // A file with no line or with several adds nothing. Putting the new part in front places
        // later files first: "2;3" from entry 1 and "1" from entry 2 give "1,2;3,", which splits
        // into 1, 2, 3.
        if (matches == 1)
            collected = found.section(QLatin1Char(','), 1, 1) + QLatin1Char(',') + collected;
    }
    QStringList winners;
    for (const QString &piece : collected.split(separators)) {
        if (!piece.trimmed().isEmpty())
            winners.append(piece.trimmed());
    }
    return winners;
}

QString AllowedKeysAfterWinners(
    const QStringList &winners, bool onlyIncludeWinners, int startFrom, int answerCount)
{
    QString allowed;
    if (onlyIncludeWinners) {
        for (const QString &w : winners)
            allowed += w + QLatin1Char(',');
        return allowed;
    }
    // Whole keys are compared: winner 12 does not exclude key 2.
    for (int v = startFrom; v <= answerCount; ++v) {
        // For startFrom 1, answerCount 4 and winner 2 the text is "1,3,4,".
        if (!winners.contains(QString::number(v)))
            allowed += QString::number(v) + QLatin1Char(',');
    }
    return allowed;
}

int AllowedKeyCount(const QString &allowedKeys)
{
    // Relies on the comma after the last key: "1,3,4," splits into four pieces, so the count is 3.
    // Empty text gives one piece and therefore 0.
    return std::max<int>(int(allowedKeys.split(QLatin1Char(',')).size()) - 1, 0);
}

std::optional<TextSpan> WinnerLineSpan(const QString &text, const QString &winner)
{
    const auto isLineEnd = [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x0B);
    };
    const QString needle = winner + QLatin1Char('.');
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
        const QChar before = at > 0 ? text.at(at - 1) : QLatin1Char(' ');
        // Keeps "2." from matching inside "12.". In "12. x", CR, "2. y" the hit at index 1 is
        // passed over and the one at index 6 gives start 7 and length 4.
        if (before != QLatin1Char(' ') && before != QLatin1Char('\t') && !isLineEnd(before))
            continue;
        qsizetype end = at;
        while (end < text.size() && !isLineEnd(text.at(end)))
            ++end;
        return TextSpan{int(at + 1), int(end - at)};
    }
    return std::nullopt;
}

}  // namespace tallix::vote
