#pragma once

#include "formats/VoteDefinition.h"

#include <QString>

#include <functional>

namespace tallix::vote {
struct VoteRunState;

// What the caller of HandleIncomingText does next.
struct IncomingOutcome
{
    enum class Kind {
        Empty,  // the controller emptied its item: nothing to do
        BaseInfo,  // a base-info reply was applied
        Incomplete,  // no final line feed yet: the text will come again, longer
        NoVoteItems,  // no keypad item: "Clear" is sent, then the text emptied unless a newer came
        VoteData,  // a vote-data batch was applied
    };
    enum class Recount { None, Votes, Sequence };

    Kind kind = Kind::Empty;
    QString reply;  // command for the link: "Clear", "Clear//" and the batch, or empty
    bool clearDataText = false;
    bool writeAllActiveKeypads = false;  // a repeating port and no active-keypads file
    bool refreshDisplay = false;  // forced refresh of the votes-cast display
    Recount recount = Recount::None;
    int itemsStored = 0;
    int itemsRefused = 0;  // an abstain the vote does not take, a keypad out of range, a rule
    int keyboardStepBacks = 0;  // keyboard voting: ask the same keypad again this often
};

struct IncomingContext
{
    // The allowed-keys text of the client form (each allowed value followed by ",").
    QString allowedKeys;
    // Lets the message loop run once; called before each line and each item.
    std::function<void()> processEvents;
};

// Applies one change of the linked data text: a base-info reply or a vote-data batch
// ("[keypad;value]" lines). Keeps one answer per keypad as it arrives (values are not held
// against the vote's range; the tallies are) and says what to acknowledge. The caller guards
// against a nested call.
IncomingOutcome HandleIncomingText(const QString &text, VoteRunState &state,
    const formats::VoteDefinition &def, const IncomingContext &context = {});

// True when the value is an answer the vote takes: startFrom to startFrom + answerCount - 1,
// or abstain (-2) while abstaining is allowed or 0 is a valid answer.
bool IsValueInRange(float value, const formats::VoteDefinition &def);

}  // namespace tallix::vote
