/*
 * Works out which keypads still owe an answer and turns them into the text of a strip that can
 * scroll. The functions share a list of keypad numbers by position; the answer of keypad n sits at
 * index n - 1 of keypadValues. The scrolling display walks only positions that also have a label,
 * so EnsureKeypadLabels has to fill an empty label list before BuildNotVotedText runs, or the
 * scrolling text stays empty. The caller keeps the scroll position and hands it back at the next
 * refresh.
 */
#include "vote/NotVotedList.h"

#include "common/PortKeypadLabel.h"
#include "common/Val.h"
#include "vote/VoteKinds.h"
#include "vote/VoteRunState.h"

#include <QStringList>

namespace tallix::vote {

namespace {
// A scrolling list stops growing once its text passes this length.
constexpr qsizetype kScrollTextLimit = 63;
}  // namespace

void EnsureKeypadLabels(VoteRunState &state)
{
    if (!state.keypadLabels.isEmpty())
        return;
    // The upper bound is included: keypadsHi 3 gives four labels, "1,0,0" to "4,0,0".
    for (qint32 i = 0; i <= state.keypadsHi; ++i)
        state.keypadLabels.append(QStringLiteral("%1,0,0").arg(i + 1));
}

QList<qint32> NotVotedPositions(const VoteRunState &state)
{
    QList<qint32> positions;
    if (HasEntries(state.activeKeypads)) {
        positions.reserve(state.activeKeypads.size());
        for (const QString &entry : state.activeKeypads)
            positions.append(qint32(tallix::roundHalfEven(tallix::val(entry))));
        return positions;
    }
    for (qint32 k = state.keypadsLo; k <= state.keypadsHi; ++k)
        positions.append(k);
    return positions;
}

bool IsMissing(const VoteRunState &state, const QList<qint32> &positions, qsizetype position)
{
    // A position outside the list, or a keypad number without a slot in keypadValues, counts as
    // not missing.
    if (position < 0 || position >= positions.size())
        return false;
    const qint32 keypad = positions.at(position);
    if (keypad < 1 || keypad > state.keypadValues.size())
        return false;
    return state.keypadValues.at(keypad - 1) == keypad_value::NoAnswer;
}

QString NotVotedEntry(const VoteRunState &state, const QList<qint32> &positions, qsizetype position)
{
    // A list of labels shorter than the active list shows the keypad number.
    if (state.useOffsets && position < state.keypadLabels.size()) {
        if (const std::optional<QString> byPort = tallix::PortKeypadEntry(state.keypadLabels.at(position)))
            return *byPort;
    }
    return QString::number(positions.value(position)) + QLatin1Char(' ');
}

bool NotVotedCloseReached(const VoteRunState &state)
{
    if (state.notVotedClose != 1)
        return false;
    const qsizetype participants = NotVotedPositions(state).size();
    // The threshold is not rounded: 75 percent of 10 participants is 7.5, so the eighth vote
    // reaches it. With no participants it would be 0 and met at once, hence the first test.
    return participants > 0 && state.votesCast >= state.notVotedClosePercent / 100.0 * double(participants);
}

NotVotedText BuildNotVotedText(const VoteRunState &state, qint16 &scrollPos)
{
    NotVotedText result;
    const QList<qint32> positions = NotVotedPositions(state);
    const int howMany = state.notVotedHowManyToShow;
    const auto limitReached = [howMany](int count) {
        return howMany > 0 && count >= howMany;
    };
    int count = 0;
    if (!state.scrollingDisplay) {
        for (qsizetype i = 0; i < positions.size() && !limitReached(count); ++i) {
            if (!IsMissing(state, positions, i))
                continue;
            result.text += NotVotedEntry(state, positions, i);
            ++count;
        }
        return result;
    }

    if (scrollPos < 0 || scrollPos >= positions.size())
        scrollPos = 0;
    result.autoSize = scrollPos % 5 == 0;
    const qsizetype upper = qMin(positions.size(), state.keypadLabels.size()) - 1;
    // When no missing keypad follows, scrollPos stays and the wrap below collects the earlier
    // ones. With keypads 1 to 5, 2 and 4 missing, no offsets and scrollPos 2, the text is "4 2 "
    // and scrollPos leaves as 4.
    for (qsizetype i = scrollPos; i <= upper; ++i) {
        if (IsMissing(state, positions, i)) {
            scrollPos = qint16(i);
            break;
        }
    }
    bool full = false;
    for (qsizetype i = scrollPos; i <= upper && !full; ++i) {
        if (!IsMissing(state, positions, i))
            continue;
        result.text += NotVotedEntry(state, positions, i);
        ++count;
        // Tested after appending, so an entry is not cut in the middle; the text may pass the
        // limit by its last entry.
        full = result.text.size() > kScrollTextLimit || limitReached(count);
    }
    for (qsizetype i = 0; i < scrollPos && !full; ++i) {
        if (!IsMissing(state, positions, i))
            continue;
        result.text += NotVotedEntry(state, positions, i);
        full = result.text.size() > kScrollTextLimit;
    }
    ++scrollPos;
    return result;
}

}  // namespace tallix::vote
