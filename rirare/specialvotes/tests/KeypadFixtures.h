#pragma once

#include "rirare/store/VoteData.h"

namespace tallix::rirare::testing {

// Keypads 1 to n active, none voted yet; from secondPortFrom on (when given) they belong to the
// second port (index 1), whose keypads count from offset 100.
inline VoteData activeKeypads(int n, int secondPortFrom = 0)
{
    VoteData vote;
    vote.keypadCount = qint16(n);
    vote.liveVotes.clear();
    vote.SizeKeypadArrays();
    vote.activeKeypads.clear();
    for (int k = 1; k <= n; ++k) {
        vote.activeKeypads << QString::number(k);
        const bool second = secondPortFrom > 0 && k >= secondPortFrom;
        vote.portKeypadRecords << (second ? QStringLiteral("%1,100,1").arg(k - 100) : QStringLiteral("%1,0,0").arg(k));
    }
    return vote;
}

}  // namespace tallix::rirare::testing
