/*
 * Finds stored answers in a results file and puts them into the run state. The loaders that pick
 * by run number share one path: open and list the file, gather the vote's entries into runs of one
 * kind, pick a run, then size the keypad arrays and copy the answers in. Lookup by date and time
 * is left to the formats code. Group filters work on the include flags instead: ApplyGroupFilter
 * sets them all, then FindVoteRun goes through them once per group, with g_groupApplied carrying
 * state between those calls.
 */
#include "zazude/ResultsReader.h"

#include "common/Files.h"
#include "common/Val.h"
#include "formats/GroupFile.h"

#include <QDir>
#include <QRegularExpression>

#include <optional>

namespace tallix::zazude {

namespace {

using formats::RunEntry;
using formats::RunKind;
using formats::VoteRunLines;
namespace keypad_value = formats::keypad_value;

// Set once a group of the current filter pass has been applied; lives for the process.
bool g_groupApplied = false;

// The file name a vote is looked up by in the results: the name behind any folder, ".tlx" added
// unless it ends so.
QString voteFileName(const QString &name)
{
    return charts::historicVoteFile(tallix::fileNameOf(name.trimmed()));
}

QString shownPath(const ZazudeState &state, const QString &name)
{
    return QDir::toNativeSeparators(tallix::joinPath(state.PresentationFolder, name));
}

// A results file read and listed.
struct ListedFile
{
    formats::ResultsFileBytes file;
    QList<RunEntry> entries;
};

// Empty when the file could not be read. The entries hold offsets into the bytes, so the two stay
// together in ListedFile.
std::optional<ListedFile> openResults(const QString &path)
{
    ListedFile listed;
    listed.file = formats::ReadResultsFile(path);
    if (!listed.file.ok)
        return std::nullopt;
    listed.entries = formats::ListRuns(listed.file.bytes);
    return listed;
}

// The keypad count of a line, when it is one and the line holds answers.
std::optional<qint32> keypadCountOf(const RunEntry &entry)
{
    if (entry.EntriesLength == 0)
        return std::nullopt;
    const double count = tallix::val(entry.KeypadCount);
    // The negated comparison also turns away NaN, and the upper limit is tested before the number
    // is cast.
    if (!(count >= 0) || count > formats::kMaxStoredKeypads)
        return std::nullopt;
    return qint32(count);
}

QList<float> answersOf(const ListedFile &listed, const RunEntry &entry, qint32 count)
{
    return formats::DecodeEntries(listed.file.bytes.sliced(entry.EntriesFrom, entry.EntriesLength),
        count,
        formats::Unreached::NoAnswer);
}

// The run a run number picks: below 1 the last; past the last the last when pastLastIsLast, else
// none.
qsizetype pickRun(int runNumber, qsizetype runs, bool pastLastIsLast)
{
    // With 3 runs, number 0 gives index 2, number 2 gives index 1, and number 5 gives index 2 or
    // -1, depending on pastLastIsLast.
    if (runs == 0)
        return -1;
    if (runNumber < 1)
        return runs - 1;
    if (runNumber > runs)
        return pastLastIsLast ? runs - 1 : -1;
    return runNumber - 1;
}

// Stores one line's answers as the responses; false (arrays untouched) when the line holds none.
bool storeResponses(ZazudeState &state, const ListedFile &listed, const RunEntry &entry)
{
    const std::optional<qint32> count = keypadCountOf(entry);
    if (!count)
        return false;
    // The copy below writes into an array of count + 1 values, so the decoded list must not be
    // longer than that.
    QList<float> answers = answersOf(listed, entry, *count);
    SizeKeypadArrays(state, *count);
    std::copy(answers.cbegin(), answers.cend(), state.Run.Responses.begin());
    return true;
}

ReaderResult notFound(QString message = {}, bool endReshow = false)
{
    ReaderResult result;
    if (!message.isEmpty())
        result.messages << message;
    result.endReshow = endReshow;
    return result;
}

ReaderResult foundResult()
{
    ReaderResult result;
    result.found = true;
    return result;
}

}  // namespace

QString PresentationResultsFile(const ZazudeState &state)
{
    return tallix::findFileNoCase(state.PresentationFolder, QStringLiteral("votes.rec"));
}

void SizeKeypadArrays(ZazudeState &state, qint32 keypadCount)
{
    auto &run = state.Run;
    // The arrays are indexed by keypad number, so they hold count + 1 values; 40 keypads need
    // indexes 0 to 40. A negative count is taken as 0.
    const qint32 count = qMax<qint32>(0, keypadCount);
    run.FirstKeypad = qMax<qint32>(1, run.FirstKeypad);
    run.LastKeypad = count;
    run.Responses = QList<float>(count + 1, keypad_value::NoAnswer);
    // Include flags survive the resize, so a filter set earlier still holds for keypads up to the
    // new count. Added places come in as 0, hence the loop that sets them to included.
    const qsizetype kept = run.KeypadIncluded.size();
    run.KeypadIncluded.resize(count + 1);
    for (qsizetype k = kept; k < run.KeypadIncluded.size(); ++k)
        run.KeypadIncluded[k] = 1;
    // At least 12 columns exist even for a vote with fewer iterations, and old responses in all of
    // them are cleared.
    const int iterations = qMax<int>(12, state.Vote.SequenceIterations);
    run.IterationResponses = QList<QList<float>>(iterations, QList<float>(count + 1, keypad_value::NoAnswer));
}

void IncludeAllKeypads(ZazudeState &state)
{
    auto &included = state.Run.KeypadIncluded;
    // Takes the larger of the two sizes, so the list never shrinks and covers index LastKeypad
    // even if the arrays were not sized yet.
    const qsizetype count = qMax<qsizetype>(qsizetype(state.Run.LastKeypad) + 1, included.size());
    included = QList<qint16>(count, 1);
}

ListedRuns ListRunsOfVote(const ZazudeState &state, const QString &voteFile, RunKind kind, int partCount)
{
    ListedRuns listed;
    const std::optional<ListedFile> file = openResults(PresentationResultsFile(state));
    if (!file)
        return listed;
    listed.exists = true;
    for (const VoteRunLines &run :
        formats::FindVoteRuns(file->entries, voteFileName(voteFile), kind, partCount))
        listed.texts << formats::RunListText(file->entries.at(run.Listed));
    return listed;
}

ReaderResult LoadDisplayResults(ZazudeState &state, const QString &name, QString &resultsPath)
{
    // The path is an in and out parameter: an empty one is filled in here, and the caller keeps
    // the name of the file that was used.
    if (resultsPath.isEmpty())
        resultsPath = PresentationResultsFile(state);
    const std::optional<ListedFile> file = openResults(resultsPath);
    if (!file)
        return notFound();
    const QList<VoteRunLines> runs
        = formats::FindVoteRuns(file->entries, voteFileName(name), RunKind::Plain, 1);
    // The run number counts only in Display mode or for a rank vote; otherwise 0 makes pickRun
    // take the last run.
    const bool chosen = state.ZazudeMode.trimmed().compare(QLatin1String("Display"), Qt::CaseInsensitive) == 0
        || state.Vote.VoteType == charts::kRankVote;
    const qsizetype pick = pickRun(chosen ? state.ZazudeRunNumber : 0, runs.size(), true);
    if (pick < 0 || !storeResponses(state, *file, file->entries.at(runs.at(pick).Lines.first())))
        return notFound();
    return foundResult();
}

ReaderResult LoadVoteResults(ZazudeState &state, const QString &name, int item, int run)
{
    const std::optional<ListedFile> file = openResults(PresentationResultsFile(state));
    if (!file)
        return notFound();
    const QList<VoteRunLines> runs = formats::FindVoteRuns(
        file->entries, voteFileName(name), RunKind::Rating, formats::RunPartCount(state.Vote, RunKind::Rating));
    // A number past the last run is a miss here, not the last run as in LoadDisplayResults.
    const qsizetype pick = pickRun(run, runs.size(), false);
    const auto missing = [&] {
        return notFound(QStringLiteral("Could not find results for ") + shownPath(state, name)
                + QStringLiteral(", vote ") + QString::number(item),
            true);
    };
    // The pick is tested first because runs.at must not get -1. Items count from 1, so item 3
    // reads line index 2.
    if (pick < 0 || item < 1 || item > runs.at(pick).Lines.size())
        return missing();
    if (!storeResponses(state, *file, file->entries.at(runs.at(pick).Lines.at(item - 1))))
        return missing();
    return foundResult();
}

ReaderResult LoadAllVoteResults(ZazudeState &state, const QString &name)
{
    const std::optional<ListedFile> file = openResults(PresentationResultsFile(state));
    if (!file)
        return notFound();
    const QString vote = voteFileName(name);
    const int iterations = formats::RunPartCount(state.Vote, RunKind::Sequence);
    const QList<VoteRunLines> runs
        = formats::FindVoteRuns(file->entries, vote, RunKind::Sequence, iterations);
    const qsizetype pick = pickRun(state.ZazudeRunNumber, runs.size(), true);
    if (pick < 0)
        return notFound();
    const QList<qsizetype> &lines = runs.at(pick).Lines;
    // Every line is checked before anything is stored.
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const RunEntry &entry = file->entries.at(lines.at(k));
        // A line whose name carries a part suffix is accepted as it is; one without must name the
        // vote itself. A failure at k = 2 of 3 iterations reports "Expecting 3, found 2".
        const bool suffixFree = !formats::ParseRunName(entry.VoteName).HasPart;
        if (suffixFree && !formats::NamesVote(entry, vote))
            return notFound(QStringLiteral("Could not find all vote results for ") + name
                + QStringLiteral(".\n") + QStringLiteral("Expecting ") + QString::number(iterations)
                + QStringLiteral(", found ") + QString::number(k) + QStringLiteral("."));
    }
    // The first line sets the keypad count for all columns; later lines must have a valid count of
    // their own but are decoded with this one, which the arrays are sized by.
    const std::optional<qint32> count = keypadCountOf(file->entries.at(lines.first()));
    if (!count)
        return notFound();
    QList<QList<float>> columns;
    for (const qsizetype line : lines) {
        const RunEntry &entry = file->entries.at(line);
        if (!keypadCountOf(entry))
            return notFound();
        columns.append(answersOf(*file, entry, *count));
    }
    // Reached only when every line was decoded, so a failure above leaves the state as it was.
    // This call rebuilds IterationResponses, so the columns must be copied after it.
    SizeKeypadArrays(state, *count);
    auto &iterationsOut = state.Run.IterationResponses;
    // Adds columns when the run has more lines than SizeKeypadArrays made room for, since the copy
    // below writes one column per line.
    while (iterationsOut.size() < columns.size())
        iterationsOut.append(QList<float>(*count + 1, keypad_value::NoAnswer));
    for (qsizetype s = 0; s < columns.size(); ++s)
        std::copy(columns.at(s).cbegin(), columns.at(s).cend(), iterationsOut[s].begin());
    return foundResult();
}

ReaderResult LoadSubvoteResults(ZazudeState &state, const QString &name, int subvote)
{
    const std::optional<ListedFile> file = openResults(PresentationResultsFile(state));
    if (!file)
        return notFound();
    const QList<VoteRunLines> runs = formats::FindVoteRuns(
        file->entries, voteFileName(name), RunKind::Text, formats::RunPartCount(state.Vote, RunKind::Text));
    // The run number comes from the state, and one past the last run is a miss, as in
    // LoadVoteResults.
    const qsizetype pick = pickRun(state.ZazudeRunNumber, runs.size(), false);
    const auto missing = [&] {
        return notFound(QStringLiteral("Could not find results for ") + shownPath(state, name)
                + QStringLiteral(", subvote ") + QString::number(subvote),
            true);
    };
    if (pick < 0 || subvote < 1 || subvote > runs.at(pick).Lines.size())
        return missing();
    if (!storeResponses(state, *file, file->entries.at(runs.at(pick).Lines.at(subvote - 1))))
        return missing();
    return foundResult();
}

bool LoadVoteResultsByTime(const QString &presentationFolder, const QString &voteFile, QString &resultsPath,
    const QString &date, const QString &time, charts::ChartRunState &run)
{
    // Only an exact match of date and time is asked for. TakeStoredRun gets the optional as it is,
    // so an absent run is its case to handle.
    const std::optional<formats::StoredRun> stored = formats::LoadVoteResultsByTime(voteFileName(voteFile),
        resultsPath,
        date,
        time,
        presentationFolder,
        formats::ByTime::ExactOnly,
        formats::Unreached::NoAnswer);
    return charts::TakeStoredRun(stored, run);
}

charts::RunLoader ZazudeRunLoader(const QString &presentationFolder)
{
    return [presentationFolder](const QString &voteFile,
               const QString &resultsFile,
               const QString &date,
               const QString &time,
               charts::ChartRunState &run) {
        // The reader takes a path it may change, so it gets a local copy and the loader's argument
        // stays as given.
        QString path = resultsFile;
        return LoadVoteResultsByTime(presentationFolder, voteFile, path, date, time, run);
    };
}

QList<float> GroupAnswerValues(const QString &answers)
{
    // "1,2.5,A" gives 1, 2.5 and KeyZero. A hyphen is a sign, not a range: "1-3" gives 1 and -3.
    static const QRegularExpression token(QStringLiteral("[-+]?\\d+(?:\\.\\d+)?|[Aa]"));
    QList<float> values;
    for (auto it = token.globalMatch(answers); it.hasNext();) {
        const QString text = it.next().captured();
        values.append(text.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? keypad_value::KeyZero
                                                                                 : float(tallix::val(text)));
    }
    return values;
}

ReaderResult FindVoteRun(
    ZazudeState &state, const QString &voteFile, const QString &answers, bool firstOfPass)
{
    // Reset before the checks below, so a first group that fails leaves the next one to start the
    // pass.
    if (firstOfPass)
        g_groupApplied = false;
    // A missing vote file gives a message but no endReshow, so ApplyGroupFilter goes on to the
    // next group; a vote without a usable run ends the reshow.
    if (!tallix::fileExists(voteFile))
        return notFound(QStringLiteral("Could not find ") + QDir::toNativeSeparators(voteFile));
    const QString name = tallix::fileNameOf(voteFile);
    const std::optional<ListedFile> file = openResults(PresentationResultsFile(state));
    if (!file)
        return notFound();
    const QList<VoteRunLines> runs = formats::FindVoteRuns(file->entries, name, RunKind::Plain, 1);
    const RunEntry *entry = runs.isEmpty() ? nullptr : &file->entries.at(runs.last().Lines.first());
    const std::optional<qint32> count = entry ? keypadCountOf(*entry) : std::nullopt;
    if (!count)
        return notFound(QStringLiteral("Could not find results for ") + name, true);

    const QList<float> responses = answersOf(*file, *entry, *count);
    const QList<float> members = GroupAnswerValues(answers);
    const bool orGroups = state.GroupFilterType == 1;
    auto &included = state.Run.KeypadIncluded;
    for (qsizetype i = 0; i < included.size(); ++i) {
        const float r = i < responses.size() ? responses.at(i) : keypad_value::NoAnswer;
        // No answer, an abstain or an excluded keypad is in no group.
        const bool member = r >= 0 && members.contains(r);
        // With OR, the first group applied ignores the flags, which all start at 1, and later
        // groups add to them; with AND, each group narrows them. If group A holds keypads 1 and 2
        // and group B holds 2 and 3, OR keeps 1, 2 and 3 while AND keeps 2.
        if (orGroups)
            included[i] = (g_groupApplied && included[i] == 1) || member ? 1 : 0;
        else
            included[i] = included[i] != 0 && member ? 1 : 0;
    }
    g_groupApplied = true;
    return foundResult();
}

ReaderResult ApplyGroupFilter(ZazudeState &state, const QString &filter)
{
    IncludeAllKeypads(state);
    ReaderResult result = foundResult();
    if (!filter.contains(QLatin1Char(':')))
        return result;
    const QStringList pieces = filter.split(QLatin1Char(':'));
    bool first = true;
    // ":A.grp:B.grp:" splits into an empty piece, A.grp, B.grp and an empty piece; the loop leaves
    // out the first and last, so a name counts only with a colon on both sides, and ":" alone
    // filters nothing.
    for (qsizetype p = 1; p + 1 < pieces.size(); ++p) {
        QString group = pieces.at(p).trimmed();
        if (group.isEmpty())
            continue;
        // A bad name, or a group file that cannot be read, adds a message and the pass goes on
        // without that group.
        if (!formats::GroupNameProblem(group).isEmpty()) {
            result.messages << QStringLiteral("Could not find ") + group;
            continue;
        }
        if (!group.endsWith(QLatin1String(".grp"), Qt::CaseInsensitive))
            group += QStringLiteral(".grp");
        const QString path = tallix::findFileNoCase(state.PresentationFolder, group);
        const std::optional<formats::KeypadGroup> read = formats::ReadGroupFile(path);
        // The vote a group names is looked up by its bare name in the presentation folder.
        const QString vote = read ? tallix::fileNameOf(read->VoteFile.trimmed()) : QString();
        if (!read || vote.isEmpty() || vote == QLatin1String(".") || vote == QLatin1String("..")) {
            result.messages << QStringLiteral("Could not find ") + QDir::toNativeSeparators(path);
            continue;
        }
        const ReaderResult applied = FindVoteRun(state,
            tallix::findFileNoCase(state.PresentationFolder, vote),
            QString::number(read->AnswerValue),
            first);
        first = false;
        result.messages << applied.messages;
        if (applied.endReshow) {
            result.found = false;
            result.endReshow = true;
            return result;
        }
    }
    return result;
}

std::optional<QString> ReshowLegendText(const ZazudeState &st, int windowIndex, int item)
{
    // The item has two meanings: on one chart it is an index into the group filters; otherwise 0
    // is the live vote and 1 is the first historic source.
    if (st.ShowOnOneChart) {
        if (item < 0 || item >= st.ZazudeGroupFilters.size())
            return std::nullopt;
        return formats::GroupFilterLegend(st.ZazudeGroupFilters.at(item), st.GroupFilterType);
    }
    if (item == 0)
        return QStringLiteral("Live Votes");
    if (windowIndex < 0 || windowIndex >= st.ZazudeVoteEntries.size())
        return std::nullopt;
    const auto &sources = st.ZazudeVoteEntries.at(windowIndex).HistoricSources;
    if (item - 1 < 0 || item - 1 >= sources.size())
        return std::nullopt;
    return sources.at(item - 1).Label;
}

}  // namespace tallix::zazude
