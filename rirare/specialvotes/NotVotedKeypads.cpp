/*
 * Builds the waiting list of a running vote from the active keypads. The call can also change the
 * vote: it puts defaults in place of unset keypad limits and sizes the arrays before walking them.
 */
#include "rirare/specialvotes/NotVotedKeypads.h"

#include "common/PortKeypadLabel.h"
#include "common/Val.h"

namespace tallix::rirare {

namespace {
constexpr qsizetype kLongestText = 100;
constexpr qint16 kDefaultHighest = 650;

// The answer of keypad n; a keypad outside the list has none.
bool hasNoAnswer(const VoteData &vote, qint64 n)
{
    if (n < 1 || n > vote.liveVotes.size())
        return true;
    // Keypad numbers start at 1, so keypad 5 is answered in element 4.
    return vote.liveVotes.at(n - 1) == -1;
}
}  // namespace

NotVotedKeypads listNotVotedKeypads(VoteData &vote)
{
    if (vote.lowestKeypad < 1)
        vote.lowestKeypad = 1;
    if (vote.keypadCount < 1) {
        vote.keypadCount = kDefaultHighest;
        vote.SizeKeypadArrays();
    }
    NotVotedKeypads list;
    for (qsizetype j = 0; j < vote.activeKeypads.size(); ++j) {
        const QString &entry = vote.activeKeypads.at(j);
        if (entry.isEmpty())
            continue;
        if (!hasNoAnswer(vote, qint64(val(entry))))
            continue;
        const std::optional<QString> byPort = vote.useOffsets && j < vote.portKeypadRecords.size()
            ? PortKeypadEntry(vote.portKeypadRecords.at(j))
            : std::nullopt;
        list.text += byPort ? *byPort : entry + QLatin1Char(' ');
        ++list.count;
        // The check follows the append, so the last entry may carry the text past the limit. A
        // show count of 0 never matches, which leaves only the length limit.
        if (list.text.size() > kLongestText || list.count == vote.notVotedShowCount)
            break;
    }
    return list;
}

}  // namespace tallix::rirare
