/*
 * Extracts a batch's answers with the shared journal code, limited to keypads within both
 * keypadsHi and the answer table; a missing response time becomes 0.
 */
#include "vote/VoteJournal.h"

#include "vote/VoteRunState.h"

namespace tallix::vote {

QList<JournalAnswer> JournalAnswersOf(const QString &batch, const VoteRunState &state)
{
    const qint32 highest = qint32(qMin<qint64>(state.keypadsHi, state.keypadValues.size()));
    return tallix::JournalAnswersOf(batch, highest, [&state](qsizetype index) {
        return index < state.keypadResponseTimes.size() ? state.keypadResponseTimes.at(index) : 0.0f;
    });
}

}  // namespace tallix::vote
