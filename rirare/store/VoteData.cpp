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

void VoteData::SizeKeypadArrays()
{
    const qsizetype size = qsizetype(keypadCount) + 1;
    const qsizetype old = liveVotes.size();
    liveVotes.resize(size);
    for (qsizetype i = old; i < size; ++i)
        liveVotes[i] = -1;
}

}  // namespace tallix::rirare
