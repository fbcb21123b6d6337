#pragma once

#include "rirare/store/VoteData.h"
#include "rirare/voterun/VoteRun.h"

#include <QChar>
#include <QString>

class QRandomGenerator;

// Counting the answers of a matrix vote and the answers typed on the keyboard.
namespace tallix::rirare {

// Every keypad without an answer.
void ClearKeypadVotes(VoteData &vote);

// The answers that count on the counter: abstentions always; a value of 0 or more when it lies
// in startFrom..maxValue, or any such value in a balance vote.
int countVotes(const VoteData &vote, int startFrom, int maxValue, bool balance);

// The counter ends the vote: every entry of the active list answered, while the vote closes
// when all have voted.
bool everyActiveKeypadCounted(const VoteData &vote, int counted);
// The counter's value reached the share of the active keypads (or all keypads) at which the
// vote closes.
bool counterThresholdReached(const VoteData &vote, int counted);

// Recounts the active keypads without an answer (run.notVotedCount) and those that answered
// (votedActiveKeypads); ends the vote when all active keypads answered and the vote closes
// then. True when the not-voted list is to be shown now.
bool CheckKeypadsNotVoted(VoteData &vote, VoteRun &run, bool force, bool notVotedShown);

// A key typed in keyboard voting for the next keypad in turn (votedKeypadCount is its index). balanceScale: the scale texts of a
// balance vote (comma-separated), empty otherwise. True when the answer was taken.
bool keyboardAnswer(VoteData &vote, VoteRun &run, QChar key, qint16 optionCount, bool useZeroForAbstain,
    const QString &balanceScale = QString());

// Test answers for every keypad ("G"), in runs of equal answers; the vote then ends.
void randomAnswers(VoteData &vote, qint16 optionCount, int startFrom, QRandomGenerator &random,
    const QString &balanceScale = QString(), int fromKeypad = 0);

}  // namespace tallix::rirare
