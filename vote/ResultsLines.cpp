/*
 * Turns the answers held in the run state into lines of votes.rec and keeps the winners file of a
 * vote's folder up to date. Each append function first checks that votes.rec can be written, then
 * encodes one value per keypad, builds the line and hands it to the results-file code. Plain votes
 * use the standard encoding and add a line of response times to processed.rec; sequence, text and
 * rating votes use the compact encoding. Failures come back in the result, so the caller has to
 * look at it.
 */
#include "vote/ResultsLines.h"

#include "common/Files.h"
#include "common/Records.h"
#include "common/Val.h"
#include "formats/VoteDefinition.h"
#include "vote/VoteRunState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace tallix::vote {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QDateTime now(Clock clock)
{
    // A null clock means the current local time.
    return clock ? clock() : QDateTime::currentDateTime();
}

QString votesFile(const VoteRunState &state)
{
    return tallix::findFileNoCase(state.presentationFolder, QStringLiteral("votes.rec"));
}

bool readOnly(const QString &path)
{
    return formats::ResultsFileReadOnly(path);
}

RecordWriteResult readOnlyResult(const VoteRunState &state, const char *tail)
{
    // The folder and the file name are joined as they are, so presentationFolder has to end with a
    // separator.
    return {RecordWriteResult::Status::ReadOnly,
        state.presentationFolder + QStringLiteral("votes.rec") + QLatin1String(tail)};
}

QString suffixed(const QString &voteFile, int position, int count)
{
    // Position 2 of 3 for "a.tlx" gives "a.tlx;2of3", which keeps the lines of one vote apart by
    // name.
    return voteFile + QStringLiteral(";%1of%2").arg(position).arg(count);
}

RecordWriteResult appendOneCompactLine(
    const VoteRunState &state, const formats::VoteDefinition &def, const QString &name, Clock clock)
{
    const QString path = votesFile(state);
    if (readOnly(path))
        return readOnlyResult(state, " is read only - not saving");
    const QString line = ResultsLine(name,
        def.AnswerCount,
        state.keypadsHi,
        EncodeEntries(state.keypadValues, state.keypadsHi, EntryEncoding::Compact),
        now(clock));
    return formats::AppendResultsRecords(path, line);
}

}  // namespace

RecordWriteResult AppendVoteRecord(const VoteRunState &state, const formats::VoteDefinition &def, Clock clock)
{
    const QString path = votesFile(state);
    if (readOnly(path))
        return readOnlyResult(state, " is read only - cannot save");
    const QString votes = ResultsLine(state.voteFile,
        def.AnswerCount,
        state.keypadsHi,
        EncodeEntries(state.keypadValues, state.keypadsHi, EntryEncoding::Standard),
        now(clock));
    // The times are written only once the votes are stored. If the second append fails, the votes
    // line is already in votes.rec while the result reports the failure, so repeating the whole
    // call would add that line again.
    if (const RecordWriteResult written = formats::AppendResultsRecords(path, votes); !written.saved())
        return written;
    const QString times = ResultsLine(state.voteFile,
        def.AnswerCount,
        state.keypadsHi,
        EncodeResponseTimes(state.keypadResponseTimes, state.keypadsHi),
        now(clock));
    return formats::AppendResultsRecords(state.presentationFolder + QStringLiteral("processed.rec"), times);
}

RecordWriteResult AppendSequenceRecords(
    const VoteRunState &state, const formats::VoteDefinition &def, Clock clock)
{
    const QString path = votesFile(state);
    if (readOnly(path))
        return readOnlyResult(state, " is read only - not saving");
    const int selections = def.selectionCount();
    QString lines;
    // Selections count from 1 in the line's name but from 0 in a keypad's row: with three
    // selections, s = 2 reads index 1 of each row and is named ";2of3".
    for (int s = 1; s <= selections; ++s) {
        QList<float> column;
        column.reserve(qMax(state.keypadsHi, 0));
        for (qint32 k = 0; k < state.keypadsHi; ++k) {
            // A keypad without a row, or with a row too short for this selection, is recorded as
            // not having answered, so that the column still has keypadsHi entries and later
            // keypads keep their place.
            const bool present = k < state.sequenceValues.size() && s - 1 < state.sequenceValues.at(k).size();
            column.append(present ? state.sequenceValues.at(k).at(s - 1) : keypad_value::NoAnswer);
        }
        lines += ResultsLine(suffixed(state.voteFile, s, selections),
            def.AnswerCount,
            state.keypadsHi,
            EncodeEntries(column, state.keypadsHi, EntryEncoding::Compact),
            now(clock));
    }
    if (lines.isEmpty())
        return {};
    // All selections go out in one append, so there is a single result for the whole sequence.
    return formats::AppendResultsRecords(path, lines);
}

RecordWriteResult AppendTextVoteRecord(
    const VoteRunState &state, const formats::VoteDefinition &def, Clock clock)
{
    return appendOneCompactLine(state, def, state.voteFile, clock);
}

RecordWriteResult AppendRatingRecord(
    const VoteRunState &state, const formats::VoteDefinition &def, int item, Clock clock)
{
    // The index counts from 0 and the name from 1: item 0 of 3 is written as ";1of3".
    return appendOneCompactLine(state, def, suffixed(state.voteFile, item + 1, def.RateItemCount), clock);
}

bool WritePreviousWinners(const QString &voteFile, const QString &winners)
{
    const QString name = tallix::fileNameOf(voteFile);
    const QString path
        = tallix::findFileNoCase(tallix::folderOf(voteFile), QStringLiteral("PreviousWinners.txt"));
    QString text;
    if (tallix::fileExists(path)) {
        const tallix::TextRead old = tallix::readWholeFile(path);
        // Giving up here leaves the file as it was; going on with empty text would overwrite the
        // winners of the other votes.
        if (!old.ok)
            return false;
        QStringList lines = old.text.split(kCrLf);
        // Text that ends in CR LF splits into one empty piece too many: "a,1" and "b,2", each with
        // its line end, give three pieces. Without this, a blank line would be added at each
        // rewrite.
        lines.removeLast();
        for (const QString &line : lines) {
            if (!line.contains(name))
                text += line + kCrLf;
        }
    }
    text += name + QLatin1Char(',') + winners + kCrLf;
    return static_cast<bool>(tallix::writeWholeFile(path, text));
}

}  // namespace tallix::vote
