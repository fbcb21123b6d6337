/*
 * Turns one incoming text into changes to the run state and an outcome that tells the caller what
 * to reply, refresh or recount. HandleIncomingText sorts the text in a fixed order: empty, base
 * settings, cut off before its line end, without vote items, vote data. Settings fill the keypad
 * range that later vote items are checked against. Items such as 12;3 are stored per keypad, and
 * in sequence votes a second set of rules can then take the answer back.
 */
#include "vote/IncomingVoteData.h"

#include "common/Val.h"
#include "formats/ActiveKeypadsFile.h"
#include "formats/VoteDefinition.h"
#include "vote/VoteRunState.h"

#include <QFile>
#include <QStringList>

#include <cmath>
#include <limits>

namespace tallix::vote {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

template<typename T> T wholeNumber(const QString &text)
{
    const double v = tallix::roundHalfEven(tallix::val(text));
    // Clamped before the cast, since converting a double outside the target type's range is
    // undefined; as qint16, 40000 becomes 32767.
    return static_cast<T>(qBound<double>(std::numeric_limits<T>::min(), v, std::numeric_limits<T>::max()));
}

bool booleanText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return tallix::val(t) != 0;
}

// Runs the caller's callback, if one is set, in the middle of a message, so it can see earlier
// items stored and later ones not yet.
void pump(const IncomingContext &context)
{
    if (context.processEvents)
        context.processEvents();
}

// One "offset=" line: the port's offset, its keypads and the labels of the active ones.
void applyOffsetLine(
    const QString &value, int lineIndex, int &labelCount, VoteRunState &state, IncomingOutcome &outcome)
{
    const QStringList f = value.split(QLatin1Char(','));
    if (f.size() < 5)
        return;
    state.votedKeypads = QStringList{QString()};
    // Commas at both ends make whole numbers match: ",1," is found in ",1,12," but not in
    // ",12,21,".
    const QString search = QLatin1Char(',') + state.activeKeypads.join(QLatin1Char(',')) + QLatin1Char(',');

    // The fields are port, offset, first keypad, last keypad and a flag. With 2,100,1,3,False the
    // line covers keypads 101 to 103 and, if 102 is active, stores the label 2,100,2. A negative
    // port cannot be an index and ends the line here.
    const qint16 port = wholeNumber<qint16>(f.at(0));
    if (port < 0)
        return;
    state.portOffsets.resize(port + 1);
    state.portOffsets[port] = wholeNumber<qint16>(f.at(1));
    const qint32 offset = state.portOffsets.at(port);

    if (f.at(4) == QLatin1String("False")) {
        if (lineIndex == 0)
            state.allKeypadsList.clear();
        // 64-bit sums keep keypad plus offset from overflowing and let j step past a last value at
        // the 32-bit limit.
        const qint64 first = wholeNumber<qint32>(f.at(2)) + qint64(offset);
        const qint64 last = wholeNumber<qint32>(f.at(3)) + qint64(offset);
        for (qint64 j = first; j <= last; ++j) {
            const QString number = QString::number(j);
            state.allKeypadsList += number + QLatin1Char(',');
            if (search.contains(QLatin1Char(',') + number + QLatin1Char(','))) {
                // labelCount starts at 0 for each message and runs on over its offset lines, so a
                // message's first label cuts the list to one entry and drops the earlier labels.
                state.keypadLabels.resize(labelCount + 1);
                state.keypadLabels[labelCount]
                    = QStringLiteral("%1,%2,%3").arg(j - offset).arg(offset).arg(port);
                ++labelCount;
            }
        }
    } else if (!formats::ActiveKeypadsFileExists(state.installFolder)) {
        outcome.writeAllActiveKeypads = true;
    }
}

void applyBaseInfo(const QString &text, VoteRunState &state, IncomingOutcome &outcome)
{
    outcome.kind = IncomingOutcome::Kind::BaseInfo;
    const QStringList lines = text.split(kCrLf);
    int labelCount = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (!line.contains(QLatin1Char('=')))
            continue;
        const QString key = line.section(QLatin1Char('='), 0, 0).toUpper();
        // Only the part between the first and second '=' is taken, so a=b=c gives b.
        const QString value = line.section(QLatin1Char('='), 1, 1);
        if (key == QLatin1String("KEYPADSNOTVOTEDLO"))
            state.keypadsLo = wholeNumber<qint32>(value);
        else if (key == QLatin1String("KEYPADSNOTVOTEDHI"))
            state.keypadsHi = wholeNumber<qint32>(value);
        else if (key == QLatin1String("BASETYPE"))
            state.baseType = value;
        else if (key == QLatin1String("KEYPADSNOTVOTEDPOPUPON"))
            state.notVotedPopupOn = wholeNumber<qint16>(value);
        else if (key == QLatin1String("KEYPADSNOTVOTEDHOWMANYTOSHOW"))
            state.notVotedHowManyToShow = wholeNumber<qint16>(value);
        else if (key == QLatin1String("KEYPADSNOTVOTEDCLOSE"))
            state.notVotedClose = wholeNumber<qint16>(value);
        else if (key == QLatin1String("KEYPADSNOTVOTEDCLOSEPERCENT"))
            state.notVotedClosePercent = static_cast<float>(tallix::val(value));
        else if (key == QLatin1String("NUMKEYPADS"))
            state.numKeypads = wholeNumber<qint32>(value);
        else if (key == QLatin1String("OFFSET"))
            applyOffsetLine(value, static_cast<int>(i), labelCount, state, outcome);
        else if (key == QLatin1String("SCROLLINGDISPLAY"))
            state.scrollingDisplay = booleanText(value);
        else if (key == QLatin1String("USEOFFSETS"))
            state.useOffsets = booleanText(value);
    }
    outcome.reply = QStringLiteral("Clear");
}

bool hasVoteItem(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (tallix::val(line) > 0 && line.contains(QLatin1Char(';')))
            return true;
    }
    return false;
}

// The sequence-vote rules for one stored answer; returns the value kept for the selection.
float applySequenceRules(const float answer, qsizetype index, VoteRunState &state,
    const formats::VoteDefinition &def, const IncomingContext &context, IncomingOutcome &outcome)
{
    float value = answer;
    const QString valueText = QString::number(double(value));
    // An empty allowedKeys turns this rule off. A whole value has no decimals in its text, so 3 is
    // looked up as "3,". A refused value goes on into the checks below as NoAnswer.
    if (def.PreviousWinnersEnabled && !context.allowedKeys.isEmpty()
        && !context.allowedKeys.contains(valueText + QLatin1Char(','))) {
        state.keypadValues[index] = keypad_value::NoAnswer;
        if (state.baseType.compare(QLatin1String("KBOARD"), Qt::CaseInsensitive) == 0)
            ++outcome.keyboardStepBacks;
        value = keypad_value::NoAnswer;
    }
    if (index >= state.sequenceValues.size())
        return value;
    QList<float> &selections = state.sequenceValues[index];
    // Only selections before the current one are compared, so the current choice can be sent
    // again. With 3 and 5 chosen and the third in progress, another 3 is refused and the third
    // slot stays as it was. Abstain may repeat.
    if (value != keypad_value::Abstain && def.SeriesExclusive && state.currentSelection > 0) {
        for (qsizetype s = 0; s < state.currentSelection && s < selections.size(); ++s) {
            if (selections.at(s) == value) {
                state.keypadValues[index] = keypad_value::NoAnswer;
                return keypad_value::NoAnswer;
            }
        }
    }
    if (state.currentSelection >= 0 && state.currentSelection < selections.size())
        selections[state.currentSelection] = value;
    return value;
}

}  // namespace

bool IsValueInRange(float value, const formats::VoteDefinition &def)
{
    // With StartFrom 1 and AnswerCount 5 the range is 1 to 5, so 2.5 and 6 fail. Abstain passes
    // when the vote allows it or when the range includes 0.
    const int first = def.StartFrom;
    const int last = def.StartFrom + def.AnswerCount - 1;
    if (value == keypad_value::Abstain)
        return def.allowAbstain() || (first <= 0 && 0 <= last);
    return std::floor(value) == value && first <= value && value <= last;
}

IncomingOutcome HandleIncomingText(const QString &text, VoteRunState &state,
    const formats::VoteDefinition &def, const IncomingContext &context)
{
    IncomingOutcome outcome;
    if (text.isEmpty())
        return outcome;
    state.awaitingReply = false;

    // Tested before the line-end check, so base settings are applied even when the text does not
    // end in a newline.
    if (text.toUpper().contains(QLatin1String("BASETYPE"))) {
        applyBaseInfo(text, state, outcome);
        return outcome;
    }

    if (!text.endsWith(QLatin1Char('\n'))) {
        outcome.kind = IncomingOutcome::Kind::Incomplete;
        return outcome;
    }
    QString stripped = text;
    // Brackets are dropped for parsing only; the reply built at the end repeats the text as it
    // came.
    stripped.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    const QStringList lines = stripped.split(kCrLf);
    if (!hasVoteItem(lines)) {
        outcome.kind = IncomingOutcome::Kind::NoVoteItems;
        outcome.reply = QStringLiteral("Clear");
        outcome.clearDataText = true;
        return outcome;
    }
    outcome.kind = IncomingOutcome::Kind::VoteData;
    if (!state.voteStartTime.isValid())
        state.voteStartTime.start();

    const bool sequence = def.VoteKind == qint16(VoteKind::Sequence);
    const bool dynamic = def.VoteKind == qint16(VoteKind::Dynamic);
    for (const QString &line : lines) {
        pump(context);
        const QStringList items = line.split(QLatin1Char(','));
        for (const QString &item : items) {
            pump(context);
            const qsizetype semicolon = item.indexOf(QLatin1Char(';'));
            if (item.isEmpty() || semicolon < 0)
                continue;
            const double keypad = tallix::roundHalfEven(tallix::val(item.left(semicolon)));
            if (keypad < 1)
                continue;
            // Items skipped here count as neither stored nor refused. With keypadsHi 50 and 51
            // votes cast, an ordinary vote takes no more unless random votes are pending; a
            // dynamic vote with keypadsLo 1 goes on, as 51 exceeds 50 - 1 + 1.
            if (state.votesCast > state.keypadsHi && !state.randomVotesPending
                && !(dynamic && state.votesCast > state.keypadsHi - state.keypadsLo + 1))
                continue;
            const QString valueText = item.mid(semicolon + 1);
            const bool abstainMark = valueText == QLatin1String("X");
            const float value
                = abstainMark ? keypad_value::Abstain : static_cast<float>(tallix::val(valueText));
            // Values are not held against the vote's range here: the controller passes on only
            // the keys the vote takes, and the number being typed in a numeric-entry vote is
            // stored like an answer; the tallies leave out what lies outside the range. Only the
            // abstain mark is refused when the vote neither allows abstaining nor takes 0.
            const qsizetype index = static_cast<qsizetype>(keypad) - 1;
            // Keypads count from 1 and the list from 0, so 12;3 goes to index 11; an index past
            // the list is refused and the list does not grow.
            if (keypad > state.keypadsHi || index >= state.keypadValues.size()
                || (abstainMark && !IsValueInRange(value, def))) {
                ++outcome.itemsRefused;
                continue;
            }
            state.votesReceived = true;
            state.resultsChanged = true;
            // A "no answer" value drops the keypad's earlier answer and is never a vote of its own.
            if (state.keypadValues.at(index) == keypad_value::NoAnswer && value != keypad_value::NoAnswer)
                ++state.votesCast;
            // Stored before the sequence rules run, because they may reset this same entry to
            // NoAnswer; the other order would bring a refused answer back.
            state.keypadValues[index] = value;
            if (index < state.keypadResponseTimes.size())
                state.keypadResponseTimes[index] = state.secondsSinceVoteStart();
            if (sequence && applySequenceRules(value, index, state, def, context, outcome) != value)
                ++outcome.itemsRefused;
            else
                ++outcome.itemsStored;
        }
    }
    state.linkWaitStart.start();
    if (state.baseType.compare(QLatin1String("KBOARD"), Qt::CaseInsensitive) != 0)
        outcome.reply = QStringLiteral("Clear//") + text;
    outcome.refreshDisplay = true;
    // Answers to a count-down vote, or after the vote has ended, are still stored and refreshed
    // but ask for no recount.
    if (def.VoteKind != qint16(VoteKind::CountDown) && !state.voteEnded)
        outcome.recount = sequence ? IncomingOutcome::Recount::Sequence : IncomingOutcome::Recount::Votes;
    // Cleared only after the whole message, because the flag lifts the votes-cast limit for each
    // of its items.
    state.randomVotesPending = false;
    return outcome;
}

}  // namespace tallix::vote
