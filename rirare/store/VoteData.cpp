#include "rirare/store/VoteData.h"

namespace tallix::rirare {

void VoteData::setNotVotedDefaults()
{
    notVotedPopupThreshold = 0;
    notVotedShowCount = 20;
    lowestKeypad = 1;
    keypadCount = 650;
    closeWhenAllVoted = 0;
    liveVotes.clear();
    SizeKeypadArrays();
}

void VoteData::SizeKeypadArrays(bool keepPostal)
{
    const qsizetype size = qMax<qsizetype>(keypadCount, 0) + 1;
    // The former spare becomes a keypad like the new ones; the new spare is cleared.
    const qsizetype kept = qMax<qsizetype>(liveVotes.size() - 1, 0);
    liveVotes.resize(size);
    for (qsizetype i = kept; i < size - 1; ++i)
        liveVotes[i] = -1;
    liveVotes[size - 1] = 0;
    keypadFilter.resize(size, 0);
    if (!keepPostal)
        postalVotes.resize(1, 0);
}

}  // namespace tallix::rirare
