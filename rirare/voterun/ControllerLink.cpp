/*
 * Turns the text that arrives over the controller link into changes to one shared VoteData. A text
 * is first sorted by the markers it contains; names, base settings and votes then each have their
 * own parser. The base settings supply the keypad count that later caps how many votes a batch may
 * add, and the base type that is settled afterwards. Malformed fields are mostly skipped one by
 * one, so the rest of a text still takes effect.
 */
#include "rirare/voterun/ControllerLink.h"

#include "common/Val.h"

#include <limits>

namespace tallix::rirare {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// A whole-text number (spaces around allowed), rounded half to even; nothing for other texts.
std::optional<qint32> wholeNumber(const QString &text)
{
    if (!isNumeric(text))
        return std::nullopt;
    // The range is checked on 64 bits before narrowing, so a large number gives nothing instead of
    // wrapping round.
    const qint64 v = roundHalfEven(val(text));
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(v);
}

bool readBool(const QString &value)
{
    const QString v = value.trimmed();
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Other texts count as numbers: "-1" and "1" are true, "0" is false.
    return val(v) != 0;
}
}  // namespace

// Unlike wholeNumber, this has no isNumeric check first, so text that is not wholly a number still
// goes through val. Halves round to even, "2.5" to 2 and "3.5" to 4; "40000" is outside 16 bits
// and gives nothing.
std::optional<qint16> LeadingInt16(const QString &text)
{
    const qint64 v = roundHalfEven(val(text));
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(v);
}

LinkTextKind ClassifyLinkText(const QString &text)
{
    if (text.isEmpty())
        return LinkTextKind::Empty;
    const bool start = text.contains(QLatin1String("StartListOfNames"), Qt::CaseInsensitive);
    const bool end = text.contains(QLatin1String("EndListOfNames"), Qt::CaseInsensitive);
    // Must come before the other tests: a list of names whose end marker has not arrived would
    // otherwise be taken for base info or votes.
    if (start && !end)
        return LinkTextKind::IncompleteNames;
    if (end)
        return LinkTextKind::Names;
    if (text.contains(QLatin1String("BASETYPE"), Qt::CaseInsensitive))
        return LinkTextKind::BaseInfo;
    return LinkTextKind::VoteBatch;
}

void ParseNamesReply(const QString &text, VoteData &state)
{
    const QStringList lines = text.split(kCrLf);
    state.keypadNames.clear();
    // The first and last pieces are the marker lines and are passed over. If the text ends with a
    // line break, the last piece is empty and the end marker is dropped by the field count below
    // instead.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QStringList f = lines.at(i).split(QLatin1Char(','));
        if (f.size() < 3)
            continue;
        const std::optional<qint32> keypad = wholeNumber(f.at(0));
        const std::optional<qint32> weighting = wholeNumber(f.at(2));
        if (!keypad || !weighting)
            continue;
        state.keypadNames.append({f.at(1), *keypad, *weighting});
    }
    // Set even when no line could be used, so an empty list still counts as an answer.
    state.gotNames = true;
}

BaseInfoResult ParseBaseInfo(const QString &text, VoteData &state)
{
    BaseInfoResult result;
    state.portKeypadRecords.clear();
    for (const QString &line : text.split(kCrLf)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed().toUpper();
        const qsizetype next = line.indexOf(QLatin1Char('='), eq + 1);
        // The value stops at a second equals sign: "A=5=6" gives 5.
        const QString value = next < 0 ? line.mid(eq + 1) : line.mid(eq + 1, next - eq - 1);
        const std::optional<qint16> n = LeadingInt16(value);
        // A number that does not fit 16 bits leaves the target's earlier value in place.
        auto setInt = [&](qint16 &target) {
            if (n)
                target = *n;
        };
        if (key == QLatin1String("KEYPADSNOTVOTEDLO"))
            setInt(state.lowestKeypad);
        else if (key == QLatin1String("KEYPADSNOTVOTEDHI")) {
            // Every per-keypad array is sized from it: a count outside the keypads' range is
            // reported and the earlier one kept.
            if (n && *n >= 1)
                state.keypadCount = *n;
            else
                result.rejectedKeypadCount = value;
        } else if (key == QLatin1String("KEYPADSNOTVOTEDPOPUPON"))
            setInt(state.notVotedPopupThreshold);
        else if (key == QLatin1String("KEYPADSNOTVOTEDHOWMANYTOSHOW"))
            setInt(state.notVotedShowCount);
        else if (key == QLatin1String("KEYPADSNOTVOTEDCLOSE"))
            setInt(state.closeWhenAllVoted);
        else if (key == QLatin1String("KEYPADSNOTVOTEDCLOSEPERCENT"))
            setInt(state.closeAtPercent);
        else if (key == QLatin1String("NUMKEYPADS"))
            setInt(state.numKeypads);
        else if (key == QLatin1String("BASETYPE"))
            state.baseType = value.left(2) == QLatin1String("FW") ? QStringLiteral("FW") : value;
        else if (key == QLatin1String("USEOFFSETS"))
            state.useOffsets = readBool(value);
        else if (key == QLatin1String("OFFSET")) {
            const QStringList f = value.split(QLatin1Char(','));
            // Port lines read port, offset, lowest keypad, highest keypad and a flag; fields after
            // the fifth are ignored.
            if (f.size() < 5)
                continue;
            const std::optional<qint16> port = LeadingInt16(f.at(0));
            const std::optional<qint16> offset = LeadingInt16(f.at(1));
            const std::optional<qint16> low = LeadingInt16(f.at(2));
            const std::optional<qint16> high = LeadingInt16(f.at(3));
            if (!port || *port < 0 || !offset || !low || !high)
                continue;
            result.hadPortLine = true;
            state.votedKeypads = QStringList{QString()};
            const qint16 p = *port, o = *offset;
            if (state.portOffsets.size() <= p)
                state.portOffsets.resize(p + 1);
            state.portOffsets[p] = o;
            if (f.at(4) == QLatin1String("False")) {
                // Added as int because two 16-bit values can sum past 32767; the loop stops at
                // that limit. "1,100,1,3,False" adds 101,102,103, to the list and the records
                // "1,100,1", "2,100,1" and "3,100,1".
                const int first = int(*low) + o, last = int(*high) + o;
                for (int k = first; k <= last && k <= 32767; ++k) {
                    state.allKeypadsList += QString::number(k) + QLatin1Char(',');
                    state.portKeypadRecords.append(
                        QStringLiteral("%1,%2,%3").arg(k - o).arg(o).arg(p));
                }
            }
        }
    }
    return result;
}

BatchOutcome ApplyVoteBatch(const QString &text, VoteData &state)
{
    // Text cut off before its line break is refused with the state untouched, so half a vote is
    // never applied.
    if (!text.endsWith(QLatin1Char('\n')))
        return BatchOutcome::NotComplete;
    QString bare = text;
    bare.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    const QStringList lines = bare.split(kCrLf);
    bool any = false;
    for (const QString &line : lines) {
        if (val(line) > 0 && line.contains(QLatin1Char(';'))) {
            any = true;
            break;
        }
    }
    if (!any)
        return BatchOutcome::NoVotes;
    for (const QString &line : lines) {
        for (const QString &part : line.split(QLatin1Char(','))) {
            if (part.isEmpty())
                continue;
            const qsizetype semi = part.indexOf(QLatin1Char(';'));
            if (semi < 0)
                continue;
            // Once the count is reached, the remaining parts are ignored, including changed
            // answers from keypads that have already voted.
            if (state.votedKeypadCount >= state.keypadCount)
                continue;
            const std::optional<qint16> keypad = LeadingInt16(part.left(semi));
            if (!keypad || *keypad < 1 || *keypad - 1 > state.liveVotes.size() - 1)
                continue;
            const QString valueText = part.mid(semi + 1).section(QLatin1Char(';'), 0, 0);
            const qsizetype i = *keypad - 1;
            // -1 marks a keypad that has not voted, so a changed answer replaces the old one
            // without being counted twice.
            if (state.liveVotes.at(i) == -1)
                ++state.votedKeypadCount;
            state.liveVotes[i] = LeadingInt16(valueText).value_or(0);
            // With useZeroForAbstain set, an X is stored as -2, which keeps it apart from a vote
            // of 0. So "[1;3,2;X]" with its line break stores 3 for keypad 1 and -2 for keypad 2.
            if (valueText == QLatin1String("X") && state.useZeroForAbstain)
                state.liveVotes[i] = -2;
        }
    }
    return BatchOutcome::Applied;
}

// Works on the type and thresholds ParseBaseInfo stores, so it has to run after it: a later parse
// could overwrite what is set here. A chosen keyboard replaces whatever type was reported.
void SettleBaseType(VoteData &state, bool keyboardChosen)
{
    if (keyboardChosen)
        state.baseType = QStringLiteral("KBOARD");
    if (state.baseType == QLatin1String("KBOARD") && state.keypadBlockCounts[0] == 0)
        state.keypadBlockCounts[0] = 1;
    if (state.baseType.isEmpty())
        state.baseType = QStringLiteral("HW");
    const QString upper = state.baseType.toUpper();
    if (upper == QLatin1String("PRS") || upper == QLatin1String("PDK") || upper == QLatin1String("RESPONSECARD")) {
        state.notVotedPopupThreshold = 9999;
        state.notVotedShowCount = 9999;
    }
}

}  // namespace tallix::rirare
