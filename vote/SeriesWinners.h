#pragma once

#include "formats/VoteDefinition.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::vote {

// The winners of a sequence vote, read off the summary's point values (position = answer value).
struct WinnerDecision
{
    bool noVotes = false;  // every point is 0: nothing is recorded
    QStringList winners;  // best first, ties in point order
    float winnerCount = 0;  // the asked count, lowered to the number of points
    bool tooMany = false;  // ties gave more winners than asked

    // The winners as PreviousWinners.txt keeps them ("2;3;1").
    QString text() const { return winners.join(QLatin1Char(';')); }
};

// Takes every point of the best value, then of the next best, until at least winnerCount
// winners are found or no value above 0 is left.
WinnerDecision DecideWinners(const QList<double> &points, float winnerCount);

// The earlier winners named for this vote, from the text of PreviousWinners.txt: for each of
// the definition's earlier vote files (entries 1 on) that has exactly one line, that line's
// winners, the later files' winners first. Empty when there are none.
QStringList CollectPreviousWinners(const QString &fileText, const QStringList &previousWinnerFiles);

// The allowed-keys text of the next vote (each key followed by ","): only the earlier winners,
// or every answer value from startFrom to answerCount that is not one of them.
QString AllowedKeysAfterWinners(
    const QStringList &winners, bool onlyIncludeWinners, int startFrom, int answerCount);

// The number of keys in an allowed-keys text.
int AllowedKeyCount(const QString &allowedKeys);

// The answer line of winner w in a shape's text: the 1-based start of "w." and the length up to
// the end of its line. Lines end at CR LF, CR, LF or a line break (vertical tab); the number
// must start its line (after blanks) or follow a blank.
struct TextSpan
{
    int start = 0;
    int length = 0;
};
std::optional<TextSpan> WinnerLineSpan(const QString &text, const QString &winner);

}  // namespace tallix::vote
