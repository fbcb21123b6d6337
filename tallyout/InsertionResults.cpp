/*
 * Brings stored votes back into the state the charts are built from. ListStoredRuns reads
 * votes.rec once and groups its lines into runs; the Load functions then pick a run by number and
 * decode its lines from those kept bytes. They all fill work.Run through one helper, after every
 * needed line has been read, so a refusal leaves the earlier state alone. Historic series take a
 * separate path: a loader that finds a run by its date and time, and accepts a results file only
 * from the presentation's own folder.
 */
#include "tallyout/InsertionResults.h"

#include "common/Files.h"
#include "common/Records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tallix::tallyout {

using formats::keypad_value::NoAnswer;

bool ReadHistoryFlag(const QString &installFolder)
{
    const std::optional<QString> text
        = tallix::readMarker(tallix::findFileNoCase(installFolder, QStringLiteral("history.txt")));
    if (!text)
        return true;
    tallix::RecordReader reader(*text);
    const QString first = reader.readString().trimmed().toUpper();
    // Only these spellings switch the question off; an empty or unknown first field leaves it on.
    if (first == QLatin1String("#FALSE#") || first == QLatin1String("FALSE") || first == QLatin1String("0"))
        return false;
    return true;
}

QStringList StoredRuns::texts() const
{
    QStringList list;
    for (const formats::VoteRunLines &run : runs) {
        // Each run is put at the front, which turns the oldest-first list round. Text 0 of three
        // runs is therefore run 3 for the Load functions, and a chooser has to convert its index.
        const formats::RunEntry &entry = entries.at(run.Listed);
        // A run without its date is not timed either.
        list.prepend(entry.Date.isEmpty() ? QStringLiteral("Date not recorded at Time not recorded")
                                          : formats::RunListText(entry));
    }
    return list;
}

StoredRuns ListStoredRuns(
    const QString &presentationFolder, const formats::VoteDefinition &def, const QString &voteName)
{
    StoredRuns listed;
    listed.path = tallix::findFileNoCase(presentationFolder, QStringLiteral("votes.rec"));
    listed.file = formats::ReadResultsFile(listed.path);
    // opened stays false and the runs stay empty, which sets an unreadable file apart from one
    // that holds no run of this vote.
    if (!listed.file.ok)
        return listed;
    listed.opened = true;
    listed.entries = formats::ListRuns(listed.file.bytes);
    const formats::RunKind kind = formats::RunKindOf(def);
    listed.runs = formats::FindVoteRuns(listed.entries, voteName, kind, formats::RunPartCount(def, kind));
    return listed;
}

namespace {

// Runs are numbered from 1, and null stands for a number out of range. The pointer leads into the
// list, so it holds only while that list is unchanged.
const formats::VoteRunLines *runAt(const StoredRuns &runs, int run)
{
    return run >= 1 && run <= runs.count() ? &runs.runs.at(run - 1) : nullptr;
}

std::optional<formats::StoredRun> readLine(const StoredRuns &runs, qsizetype line)
{
    if (line < 0 || line >= runs.entries.size())
        return std::nullopt;
    return formats::ReadRunStrict(runs.file.bytes, runs.entries.at(line));
}

// Replaces the run state with one stored line. The lists get n + 1 entries for n keypads: with 3
// keypads, indexes 0 to 2 are keypads and 3 is the spare.
void take(const formats::StoredRun &stored, SlideWork &work)
{
    auto &run = work.Run;
    const qint32 n = stored.keypadCount;
    run.FirstKeypad = 1;
    run.LastKeypad = n;
    run.KeypadCount = n;
    run.Responses = stored.responses;
    run.Responses.append(NoAnswer);  // the spare entry
    run.KeypadIncluded = QList<qint16>(n + 1, 1);
    // The keypad groups of the slide override the starting ones. A shorter group list leaves the
    // remaining keypads included, and a longer one is cut at n.
    for (qsizetype k = 0; k < n && k < work.KeypadGroups.size(); ++k)
        run.KeypadIncluded[k] = work.KeypadGroups.at(k);
    // Cleared here as well, so no iteration of an earlier slide is left; LoadSequenceResults must
    // fill its table after this call.
    run.IterationResponses = QList<QList<float>>(12, QList<float>(n + 1, 0.0f));
}

}  // namespace

bool LoadRunLine(const StoredRuns &runs, int run, int part, SlideWork &work)
{
    const formats::VoteRunLines *lines = runAt(runs, run);
    if (!lines || part < 0 || part >= lines->Lines.size())
        return false;
    const std::optional<formats::StoredRun> stored = readLine(runs, lines->Lines.at(part));
    if (!stored)
        return false;
    take(*stored, work);
    return true;
}

bool LoadRatingItemResults(const StoredRuns &runs, int run, int item, SlideWork &work)
{
    const formats::VoteRunLines *lines = runAt(runs, run);
    if (!lines || item < 1)
        return false;
    if (item > lines->Lines.size()) {
        // An item past the run's lines succeeds with an empty run, so the chart is still made. In
        // a run of 2 lines, item 2 reads part 1 and item 3 comes here.
        take(formats::StoredRun{}, work);
        return true;
    }
    return LoadRunLine(runs, run, item - 1, work);
}

bool LoadSequenceResults(const StoredRuns &runs, int run, SlideWork &work, QStringList *messages)
{
    const formats::VoteRunLines *lines = runAt(runs, run);
    const int rounds = formats::RunPartCount(work.Vote, formats::RunKind::Sequence);
    // More lines than the definition has rounds means that the run and the definition do not
    // match.
    if (!lines || rounds < 1 || lines->Lines.size() > rounds)
        return false;
    const qsizetype firstLine = lines->Lines.first();
    if (messages && firstLine >= 0 && firstLine < runs.entries.size()) {
        const formats::RunName name = formats::ParseRunName(runs.entries.at(firstLine).VoteName);
        // Only lines without a part number are checked, as numbered ones were matched by name. The
        // first line gives the name, so the check starts at the second. With 4 rounds and a
        // foreign third line the message says "Expecting 4, found 2". The load goes on all the
        // same.
        for (qsizetype j = 1; !name.HasPart && j < lines->Lines.size(); ++j) {
            const qsizetype line = lines->Lines.at(j);
            if (line >= 0 && line < runs.entries.size() && !formats::NamesVote(runs.entries.at(line), name.FileName))
                *messages << QStringLiteral("Could not find all vote results for %1.\r\nExpecting %2, found %3.")
                                 .arg(name.FileName)
                                 .arg(rounds)
                                 .arg(j);
        }
    }
    // All lines are read before the state is touched. n becomes the largest keypad count: rounds
    // with 3 and 5 keypads give a table for 5.
    QList<formats::StoredRun> rows;
    qint32 n = 0;
    for (const qsizetype line : lines->Lines) {
        const std::optional<formats::StoredRun> stored = readLine(runs, line);
        if (!stored)
            return false;
        rows.append(*stored);
        n = qMax(n, stored->keypadCount);
    }
    // The plain responses are those of the first line, widened to n with no answer so that they
    // match the width of the table.
    formats::StoredRun first = rows.first();
    first.keypadCount = n;
    first.responses.resize(n, NoAnswer);
    take(first, work);
    // Iterations 0..rounds - 1 start at no answer; the spare row and column stay 0.
    auto &table = work.Run.IterationResponses;
    // At least 12 rows, and one spare row beyond the rounds: 4 rounds give 12 rows, 15 rounds give
    // 16.
    table = QList<QList<float>>(qMax(12, rounds + 1), QList<float>(n + 1, 0.0f));
    for (int k = 0; k < rounds; ++k)
        std::fill(table[k].begin(), table[k].begin() + n, NoAnswer);
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const QList<float> &values = rows.at(k).responses;
        for (qsizetype p = 0; p < values.size() && p < n; ++p)
            table[k][p] = values.at(p);
    }
    return true;
}

QString HistoricResultsFile(const QString &presentationFolder, const QString &resultsFile, QString *error)
{
    // Empty without an error means votes.rec, so callers have to look at the error, not at the
    // empty result, to find a refusal.
    if (resultsFile.trimmed().isEmpty())
        return QString();
    const QString slashed = tallix::slashPath(resultsFile.trimmed());
    const QString path = QDir::isAbsolutePath(slashed) ? slashed : tallix::findFileNoCase(presentationFolder, slashed);
    const QFileInfo info(path);
    const QString folder = QFileInfo(presentationFolder).canonicalFilePath();
    // Both sides are compared in canonical form, with links and ".." resolved, so a path that only
    // looks local is refused. The file must lie directly in the folder; one in a subfolder does
    // not match.
    const QString at = info.exists() ? QFileInfo(info.canonicalFilePath()).absolutePath() : QString();
    if (folder.isEmpty() || at != folder) {
        if (error)
            *error = QStringLiteral("The results file %1 is not in the presentation's folder; it is left out.")
                         .arg(QDir::toNativeSeparators(resultsFile));
        return QString();
    }
    return info.canonicalFilePath();
}

charts::RunLoader InsertionRunLoader(const QString &presentationFolder, QStringList *missing)
{
    // The folder is copied into the loader, but missing is kept as a bare pointer: a list passed
    // in must outlive the loader. Null drops the messages, and the result is still false.
    return [presentationFolder, missing](const QString &voteFile, const QString &resultsFile, const QString &date,
               const QString &time, charts::ChartRunState &run) {
        QString why;
        QString file = HistoricResultsFile(presentationFolder, resultsFile, &why);
        // Without this test a refused file would come back as an empty name and be read as
        // votes.rec, giving the series another file's data.
        if (!why.isEmpty()) {
            if (missing)
                missing->append(why);
            return false;
        }
        const std::optional<formats::StoredRun> stored = formats::LoadVoteResultsByTime(voteFile, file, date,
            time, presentationFolder, formats::ByTime::ExactOnly, formats::Unreached::NoAnswer);
        if (!stored) {
            if (missing)
                missing->append(QStringLiteral("No run of %1 recorded on %2 at %3 was found; it is left out.")
                                    .arg(voteFile, date, time));
            return false;
        }
        return charts::TakeStoredRun(stored, run);
    };
}

}  // namespace tallix::tallyout
