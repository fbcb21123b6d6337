#pragma once

#include "rirare/store/VoteData.h"

#include <QString>

// The "Waiting for..." list of a running vote: the active keypads that have not answered yet.
namespace tallix::rirare {

struct NotVotedKeypads
{
    QString text;  // each keypad followed by one blank
    int count = 0;  // keypads listed
};

// Walks the active keypads in their order and lists each that has no answer yet (-1): by its
// number within its port and "(port + 1)" when offsets are in use and its port record (the
// record at the same position) names a later port, else by the active entry as it stands. A
// keypad with no port record, or one beyond the answers, is listed by the entry. The walk stops
// once the text is longer than 100 characters or the count reaches the number to show.
// Lowest and highest keypad below 1 are first set to 1 and 650.
NotVotedKeypads listNotVotedKeypads(VoteData &vote);

}  // namespace tallix::rirare
