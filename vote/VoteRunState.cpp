/*
 * Keeps the clock and the per-keypad tables of a vote run. Keypads are numbered from 1 and stored
 * from index 0. SizeKeypadArrays must follow a change of keypadsHi, because ResetKeypadValues
 * clears only entries that exist and never resizes.
 */
#include "vote/VoteRunState.h"

namespace tallix::vote {

bool VoteRunState::keyboardVoting() const
{
    const QString upper = baseType.toUpper();
    return upper.isEmpty() || upper == QLatin1String("KBOARD");
}

float VoteRunState::secondsSinceVoteStart()
{
    // The first call starts the clock if nothing else has, so it returns little more than the
    // shift.
    if (!voteStartTime.isValid())
        voteStartTime.start();
    return static_cast<float>(voteStartTime.nsecsElapsed() / 1e9 + double(voteStartShiftMs) / 1e3);
}

namespace {

void resizeFilled(QList<float> &list, qsizetype size)
{
    const qsizetype old = list.size();
    list.resize(size);
    for (qsizetype i = old; i < size; ++i)
        list[i] = keypad_value::NoAnswer;
}

}  // namespace

void SizeKeypadArrays(VoteRunState &state, bool sequenceVote, int selectionCount)
{
    // One entry more than there are keypads; a negative keypadsHi still leaves one.
    const qsizetype size = qMax<qint32>(state.keypadsHi, 0) + 1;
    resizeFilled(state.keypadValues, size);
    resizeFilled(state.keypadResponseTimes, size);
    if (!sequenceVote)
        return;
    const qsizetype old = state.sequenceValues.size();
    state.sequenceValues.resize(size);
    for (qsizetype i = 0; i < size; ++i) {
        if (i >= old)
            state.sequenceValues[i] = {};
        // Rows already present keep their selections and only gain or lose entries at the end.
        resizeFilled(state.sequenceValues[i], qMax(selectionCount, 0) + 1);
    }
}

void ResetKeypadValues(VoteRunState &state)
{
    // The spare last entry and sequenceValues stay as they are.
    const qsizetype used = qMin<qsizetype>(state.keypadsHi, state.keypadValues.size());
    for (qsizetype i = 0; i < used; ++i)
        state.keypadValues[i] = keypad_value::NoAnswer;
    const qsizetype usedTimes = qMin<qsizetype>(state.keypadsHi, state.keypadResponseTimes.size());
    for (qsizetype i = 0; i < usedTimes; ++i)
        state.keypadResponseTimes[i] = keypad_value::NoAnswer;
    state.countdownPhase = 0;
}

}  // namespace tallix::vote
