/*
 * Edits, copies and removes the text files that hold a process's live and postal answers, asking
 * the presenter at each decision. The live file can hold lines of several processes, so clearing
 * filters it through lineOfProcess, while the postal file goes whole. When clearing, decisions
 * come first and writes after: a backup name is chosen, the deletion is confirmed, the backup is
 * written, and only then does the original change. Changes to the live file are followed by
 * dropping or patching the lines kept in memory in the vote data. Both bankData and
 * checkExistingData can lead into clearLiveData.
 */
#include "rirare/results/Maintenance.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "formats/VotesRec.h"
#include "platform/system/Paths.h"
#include "rirare/results/Housekeeping.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/ListOrder.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/store/RunPosition.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace tallix::rirare {

namespace {

// Empty lines at the end go, so the final line break does not count as a record; empty lines in
// the middle stay in place.
QStringList linesOf(const QString &text)
{
    QStringList lines = crLfLines(text);
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Each line, the last too, ends in CR LF, so a record appended later starts on a line of its own.
// An empty list gives an empty text.
QString joinedLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

MsgResult ask(const QString &text, Msg style)
{
    return prompt().msgBox(text, style, kMatrixTitle);
}

void tell(const QString &text, Msg icon = Msg::Information)
{
    prompt().msgBox(text, Msg::OkOnly | icon, kMatrixTitle);
}

// A backup name from the save dialog; an existing file is to be overwritten only after Yes.
// Nothing when cancelled or declined. Nothing is written or removed here.
std::optional<QString> backupTarget(
    const QString &source, const QString &folder, const QString &fileName, const QString &filter)
{
    FileDialogOptions options;
    options.folder = folder;
    options.fileName = fileName;
    options.filter = filter;
    const std::optional<QString> chosen = prompt().saveFileName(options);
    // A dismissed dialog and an empty name both mean no choice; the callers then give up the
    // deletion, not just the backup.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    // The results file itself is no backup of it.
    if (QFileInfo(*chosen).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return std::nullopt;
    // QFileInfo::exists follows a link and is false when its target is missing. The link test
    // catches that case, so the presenter is asked about such a name as well.
    if (QFileInfo::exists(*chosen) || QFileInfo(*chosen).isSymLink()) {
        if (ask(*chosen + QStringLiteral(" already exists. Do you want to overwrite it?"), Msg::YesNo | Msg::Exclamation)
            != MsgResult::Yes)
            return std::nullopt;
    }
    return chosen;
}

// The bytes of a results file under the backup name, replacing what stood there (a link is
// replaced, never written through); false, after saying why, when that failed.
bool writeBackup(const QByteArray &bytes, const QString &target)
{
    // Removing a link deletes the link itself, so the write below makes a plain file instead of
    // following it elsewhere. The result is ignored because usually nothing is there.
    QFile::remove(target);
    const FileResult written = writeWholeBytes(target, bytes);
    if (!written)
        tell(QStringLiteral("No backup could be made, so nothing was deleted.\r\n\r\n") + written.error,
            Msg::Exclamation);
    // The callers stop on false before they touch the original, which is what the message
    // promises.
    return written.ok;
}

// The whole file, or nothing after saying why.
std::optional<QByteArray> readOrTell(const QString &path)
{
    QString why;
    std::optional<QByteArray> bytes = readWholeBytes(path, &why);
    if (!bytes)
        tell(why, Msg::Exclamation);
    return bytes;
}

// The first field can carry a folder, as modifyPostalResult writes it when starting a new file, or
// be a bare name. Cutting it to the file name lets both forms match the same vote.
QString fieldFilePart(const QString &line)
{
    return fileNameOf(getCsvFieldNoQuotes(line, 1));
}

// An answers field of count keypads with the changed keypads (from 0) in their new answer; every
// other keypad keeps its entry as written, also a value without a code of its own (-5, 11, 20).
// Packed fields (one character per keypad) come back as ";" entries of the same characters.
QString changedEntries(const QString &field, qint32 count, const QMap<qint32, qint16> &changes)
{
    QStringList entries;
    if (field.contains(QLatin1Char(';'))) {
        entries = field.split(QLatin1Char(';'));
        // The split leaves an empty piece behind the final separator, which is no keypad: "1;2;"
        // gives 1, 2 and an empty string, and the last is dropped.
        entries.removeLast();
    } else {
        for (QChar c : field)
            entries.append(QString(c));
    }
    QString out;
    out.reserve(count * 3);
    // Exactly count entries come out. Keypads the field does not reach get "-", and changes
    // numbered count or higher have no effect. The field "3;1;" with count 4 and a change for
    // keypad 1 gives 3, the new answer, - and -.
    for (qint32 k = 0; k < count; ++k) {
        if (changes.contains(k))
            out += formats::EncodeEntry(changes.value(k), formats::EntryEncoding::Compact);
        else
            out += (k < entries.size() ? entries[k] : QStringLiteral("-")) + QLatin1Char(';');
    }
    return out;
}

}  // namespace

// Requires the process file name at the start of the file part, in any letter case, and matches
// only what follows it against the pattern. For a process file name "risk", "risk12C3" belongs,
// while "risk12" and "riskierC3" do not. A process without a file name owns no line; otherwise the
// empty name would claim each line that begins with an item number.
bool lineOfProcess(const RirareProcess &process, const QString &line)
{
    // Static, so the pattern is built once and not for each line. It is anchored at both ends and
    // takes a tail such as 12C3 or PCA1P2C3, with nothing before or after.
    static const QRegularExpression tail(QStringLiteral("^(\\d+|PCA\\d+P\\d+)C\\d+$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString name = processFileName(process);
    const QString part = fieldFilePart(line);
    return !name.isEmpty() && part.startsWith(name, Qt::CaseInsensitive)
        && tail.match(QStringView(part).mid(name.size())).hasMatch();
}

// The order is fixed: choose the backup, ask, read the whole file, store the backup, rewrite or
// remove the file, reset the run. A cancelled backup dialog or a failure on the way returns before
// any item is changed. Answering No does not return early: the items, the position and the list
// order are still reset.
bool clearLiveData(Workshop &workshop, bool offerBackup, bool &deleteGraphs, bool &makeBackup, bool &activateAll,
    const QString &extraText)
{
    RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    workshop.program().hideClearDataDialog();
    const QString votesPath = getVotesRecPath(workshop);
    // Without a votes file there is nothing to ask about, yet the run state is still reset. The
    // items are left alone and the result is false.
    if (!fileExists(votesPath)) {
        resetRunState(process, logPathOf(process.processPath));
        tell(QStringLiteral("Meeting is clear of data"));
        return false;
    }
    // The backup is chosen first and made only once the presenter has said Yes: until then
    // nothing of votes.rec moves.
    std::optional<QString> backup;
    // Both flags have to be set. bankData sets neither, since its copy has just been written.
    if (offerBackup && makeBackup) {
        backup = backupTarget(votesPath, process.resultsFolder, QStringLiteral("backup.rec"),
            QStringLiteral("tallix matrix result files (*.rec)|*.rec"));
        if (!backup)
            return false;
    }
    bool result = false;
    if (ask(QStringLiteral("This will delete all live data for this process. Do you want to proceed?\r\n\r\n")
                + extraText,
            Msg::YesNo | Msg::Exclamation)
        == MsgResult::Yes) {
        // Looked for again, since the question may have stood open for a while. If the file has
        // gone by now, only the state below is reset.
        if (fileExists(votesPath)) {
            // Read as bytes and not as text, so that the backup is exact and the kept lines go
            // back in the encoding they came in.
            const std::optional<QByteArray> bytes = readOrTell(votesPath);
            if (!bytes)
                return false;
            // The backup holds the whole file as it was.
            if (backup && !writeBackup(*bytes, *backup))
                return false;
            if (backup)
                tell(QStringLiteral("Live data backed up to: ") + *backup);
            // The lines of other processes and programs stay as they were written.
            QByteArray kept;
            // Splitting on LF leaves a CR at the end of a line; it is cut here and put back as CR
            // LF. Decoding serves the ownership test only, and the undecoded bytes are kept. Empty
            // lines drop out.
            for (QByteArray line : bytes->split('\n')) {
                if (line.endsWith('\r'))
                    line.chop(1);
                if (!line.isEmpty() && !lineOfProcess(process, decodeText(line)))
                    kept += line + "\r\n";
            }
            // A file that cannot be rewritten is said so, and stays as it was.
            if (!kept.isEmpty() ? !writeWholeBytes(votesPath, kept) : !QFile::remove(votesPath)) {
                // Returning here leaves the memory copies, run state and items matching the file,
                // which still has its lines. When no line is kept the file is removed rather than
                // emptied, because checkExistingData and bankData take its presence as a sign of
                // data.
                tell(QStringLiteral("Could not write ") + votesPath, Msg::Exclamation);
                return false;
            }
        }
        // The lines held in memory have to go with the file, or the deleted answers would live on
        // there.
        vote.voteLinesCopy.clear();
        vote.lineCache.reset();
        resetRunState(process, logPathOf(process.processPath));
        workshop.program().setListCaption(QStringLiteral("tallix matrix: ") + processStem(process));
        for (RiskItem &item : process.items)
            item.isNew = true;
        if (deleteGraphs)
            clearCaptureFolders(captureFolder(process));
        result = true;
    }
    // Each item is opened for a vote on every assessment and counts as voted on none. Which items
    // are plotted and voted on changes only with activateAll; otherwise the presenter's selection
    // stays.
    for (RiskItem &item : process.items) {
        if (activateAll) {
            item.plotOnGraph = true;
            item.selectedForVoting = true;
        }
        item.voteOnAssessment.fill(true);
        item.votedOnAssessment.fill(false);
    }
    // Setting the index back to 0 makes the warning appear once and not again at the next
    // clearing.
    if (process.startAssessmentIndex > 0) {
        tell(QStringLiteral("The Next Workshop facility has been used\r\n"
                            "Be sure to check your assessment settings before running a meeting"),
            Msg::Exclamation);
        process.startAssessmentIndex = 0;
    }
    process.run.currentItem = 0;
    // Relative file names resolve in the results folder from here on, whatever folder was current
    // after the dialogs.
    QDir::setCurrent(process.resultsFolder);
    // The sort comes before the refresh, so that the refresh shows the new order.
    reorderAlphabetical(workshop);
    workshop.refreshList();
    // The mode is compared in any letter case. This comes last, when items, position and list are
    // settled, and happens after No as well as after Yes.
    if (vote.commandMode.toUpper() == QLatin1String("DISPLAY"))
        workshop.program().pressAutoStart();
    return result;
}

// Two separate questions are asked, one about a backup and one about the deletion, and cancelling
// the file dialog ends both. The result tells whether there was anything to clear, not whether it
// was cleared: deleted, declined, cancelled and failed all give false.
bool clearPostalData(Workshop &workshop, bool offerBackup, const QString &extraText)
{
    const RirareProcess &process = workshop.process;
    const QString postalPath = getPostalPath(process);
    if (!fileExists(postalPath))
        return true;
    // Remembered so that the current folder can be put back at the end, after the dialogs.
    const QString current = QDir::currentPath();
    std::optional<QString> backup;
    if (offerBackup
        && ask(QStringLiteral("Would you like to backup the postal data?"), Msg::YesNo | Msg::Question)
            == MsgResult::Yes) {
        backup = backupTarget(postalPath, process.resultsFolder, QStringLiteral("backup.pst"),
            QStringLiteral("tallix matrix postal results files (*.pst)|*.pst"));
        if (!backup)
            return false;
    }
    // As with the live data, the backup is made once the presenter has said Yes.
    if (ask(QStringLiteral("This will delete all postal data for this process. Do you want to proceed?\r\n\r\n")
                + extraText,
            Msg::YesNo | Msg::Exclamation)
            == MsgResult::Yes
        && fileExists(postalPath)) {
        // The file is read only for a backup, so one that cannot be read can still be deleted when
        // no backup was asked for.
        const std::optional<QByteArray> bytes = backup ? readOrTell(postalPath) : std::nullopt;
        if (backup && (!bytes || !writeBackup(*bytes, *backup)))
            return false;
        if (backup)
            tell(QStringLiteral("Postal data backed up to: ") + *backup);
        // The path is that of this one process, so no lines need to be sorted out as in
        // clearLiveData.
        QFile::remove(postalPath);
    }
    QDir::setCurrent(current);
    return false;
}

// The file name, the presentation name and the overwriting are all settled before the copy is
// made. False does not mean that nothing was written: when the presenter declines the clearing at
// the end, the banked copy stays.
bool bankData(Workshop &workshop)
{
    RirareProcess &process = workshop.process;
    const QString votesPath = getVotesRecPath(workshop);
    if (!fileExists(votesPath)) {
        tell(QStringLiteral("No data to bank"));
        return false;
    }
    const std::optional<QString> answer = prompt().inputBox(QStringLiteral("Please select a file name for the data."));
    if (!answer || answer->isEmpty())
        return false;
    // The extension is settled first, so the checks below see the name that will be written.
    const QString name = forceExtension(*answer, QStringLiteral("rec"));
    if (!checkFileNameChars(name) || name.isEmpty())
        return false;
    // The name is joined to a folder further down, so it has to be a single path part; a separator
    // in it would put the file into another folder.
    if (!isOnePathPart(name)) {
        tell(QStringLiteral("The name ") + name + QStringLiteral(" cannot be used for banked data."), Msg::Exclamation);
        return false;
    }
    // The bank has one folder per presentation: "plan.ppt" is banked under databank/plan. The name
    // becomes part of a path too and gets the same check as the file name.
    QString presentation = workshop.program().presentationName();
    presentation.remove(QStringLiteral(".ppt"));
    if (!isOnePathPart(presentation)) {
        tell(QStringLiteral("The presentation name ") + presentation
                + QStringLiteral(" cannot be used as a data bank folder."),
            Msg::Exclamation);
        return false;
    }
    // The install folder is joined without a separator, so it has to end in one.
    const QString bank = workshop.vote.installFolder + QStringLiteral("databank/");
    ensureFolder(bank);
    const QString folder = bank + presentation;
    if (ask(QStringLiteral("Banked data will be stored in \r\n\r\n  ") + folder + QStringLiteral("\r\n\r\nas \r\n\r\n  ")
                + name,
            Msg::OkCancel | Msg::Question)
        != MsgResult::Ok)
        return false;
    // Made only after Ok, so cancelling leaves at most the databank folder itself behind.
    ensureFolder(folder);
    const QString target = folder + QLatin1Char('/') + name;
    const QFileInfo existing(target);
    // As in backupTarget, a link whose target is missing also counts as a name already taken.
    if (existing.exists() || existing.isSymLink()) {
        if (ask(target + QStringLiteral(" already exists. Do you want to overwrite it?"), Msg::YesNo | Msg::Exclamation)
            != MsgResult::Yes)
            return false;
    }
    // The whole file is copied as bytes, so lines of other processes are banked too, while the
    // clearing below removes only those of this process.
    const std::optional<QByteArray> bytes = readWholeBytes(votesPath);
    if (!bytes || !writeWholeBytes(target, *bytes)) {
        tell(QStringLiteral("Could not bank the data in ") + target, Msg::Exclamation);
        return false;
    }
    tell(QStringLiteral("Data banked in\r\n\r\n  ") + folder + QStringLiteral("\r\n\r\nas\r\n\r\n  ") + name);
    if (ask(QStringLiteral("Do you want to clear data?"), Msg::YesNo | Msg::Question) != MsgResult::Yes)
        return false;
    // The copy just written serves as the backup, so none is offered. The flags are variables
    // because clearLiveData takes them by reference.
    bool deleteGraphs = true;
    bool makeBackup = false;
    bool activateAll = false;
    clearLiveData(workshop, false, deleteGraphs, makeBackup, activateAll, QString());
    // The cumulative score and the saved averages of assessments 1 to 9, at index 0 to 8, come
    // from the votes just cleared. clearLiveData does not set them to 0 itself.
    for (RiskItem &item : process.items) {
        item.cumulativeScore = 0;
        for (int a = 0; a < 9; ++a)
            item.savedAverage[size_t(a)] = 0;
    }
    return true;
}

// Looks for the votes file, then the progress log, and starts anew unless both are there. An
// unfinished run leads to the question whether to continue and, after No, whether to clear. A
// finished run asks nothing: it reports completion or new items and gives 2.
qint16 checkExistingData(Workshop &workshop)
{
    RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    // The log has to be read before process.run is looked at below. The test for the votes file
    // comes first, so without votes the log is not read at all.
    if (!fileExists(getVotesRecPath(workshop))
        || readProgressLog(process, logPathOf(process.processPath),
               [](const QString &text) { prompt().msgBox(text, Msg::OkOnly, kMatrixTitle); })
            != LogRead::Read)
        return 0;
    if (!process.run.processFinished) {
        const MsgResult answer = ask(QStringLiteral("Data already exists for this meeting. Would you like to continue "
                                                    "from where it was previously stopped?\r\n\r\n"
                                                    "Cancel will return to editor mode"),
            Msg::YesNoCancel | Msg::Question);
        if (answer == MsgResult::Yes) {
            // An identifier of 0 names no item: resumeItem then keeps its value and only the
            // request to resume is set.
            if (process.run.resumeItemIdentifier != 0)
                vote.resumeItem = process.run.resumeItemIdentifier;
            vote.resumeRequested = true;
            return 1;
        }
        if (answer == MsgResult::No) {
            if (ask(QStringLiteral("Would you like to clear the data and restart?"), Msg::YesNo | Msg::Question)
                == MsgResult::Yes) {
                bool makeBackup
                    = ask(QStringLiteral("Would you like to backup the live data?"), Msg::YesNo | Msg::Question)
                    == MsgResult::Yes;
                // Both are off, so a restart keeps the captured graphs and the choice of items to
                // plot and vote on.
                bool deleteGraphs = false;
                bool activateAll = false;
                // Only a confirmed clearing lets the run start anew; a declined, cancelled or
                // failed one gives 2, so old and new votes do not mix.
                return clearLiveData(workshop, true, deleteGraphs, makeBackup, activateAll, QString()) ? 0 : 2;
            }
            // Set when the presenter wants neither to continue nor to clear; the votes stay in the
            // file.
            vote.commandOption = QStringLiteral("VotesNotCleared");
            return 2;
        }
        // Reached by Cancel, the way back to the editor that the question offers.
        vote.commandMode = QStringLiteral("SETUP");
        return 3;
    }
    // Items may have become open for voting since the run finished. A result of 0 is taken as none
    // left.
    if (firstItemToVote(process) == 0)
        workshop.program().showProcessComplete();
    else
        workshop.program().showNewItems();
    return 2;
}

// Reads back the tags that mergeVotesFile puts at the end of each line. A file name is listed
// once, at its first line, however many lines carry it.
bool checkMergedMeeting(Workshop &workshop)
{
    const QString votesPath = getVotesRecPath(workshop);
    if (!fileExists(votesPath))
        return false;
    const TextRead file = readWholeFile(votesPath);
    if (!file.ok)
        return false;
    QStringList merged;
    for (const QString &line : linesOf(file.text)) {
        const QStringList fields = line.split(QLatin1Char(','));
        // The field count keeps an untagged line's own last field from being taken for a file
        // name: a line of six fields, ending in its date, is passed over.
        if (fields.size() >= 9 && !fields.back().isEmpty()) {
            const QString name = QString(fields.back()).remove(QLatin1Char('"'));
            if (!merged.contains(name))
                merged.append(name);
        }
    }
    // Stored before the test for empty, so a file without tags also clears the list left by an
    // earlier check.
    workshop.process.mergedMeetings = merged;
    if (merged.isEmpty())
        return false;
    workshop.program().setListCaption(
        QStringLiteral("tallix matrix: merged meeting: ") + processStem(workshop.process));
    return true;
}

// The source's file name is added to each line as one more quoted field: x,y from day1.rec becomes
// x,y,"day1.rec". Lines already in the votes file are not rewritten, as the records are only
// appended.
bool mergeVotesFile(Workshop &workshop, const QString &path)
{
    const TextRead file = readWholeFile(path);
    if (!file.ok)
        return false;
    const QString tag = QStringLiteral(",\"") + fileNameOf(path) + QLatin1Char('"');
    QString records;
    for (const QString &line : linesOf(file.text))
        records += line + tag + QStringLiteral("\r\n");
    // Dropped whatever the append gives, since lines cached earlier would lack the merged ones. A
    // source without any lines counts as merged.
    workshop.vote.lineCache.reset();
    return records.isEmpty() || formats::AppendResultsRecords(getVotesRecPath(workshop), records).saved();
}

// Asks about each matching line by its time and date, rebuilds those agreed to, and writes the
// file once at the end; a declined line goes back as it was read. New lines are remembered by
// occurrence, not by line number, because the run's copy need not have them at the same positions.
// The n-th line of the vote in the file is paired with the n-th in the copy, so both must hold
// them in the same order.
void modifyVoteResult(Workshop &workshop, const QString &name, const QMap<qint32, qint16> &changes)
{
    RirareProcess &process = workshop.process;
    VoteData &vote = workshop.vote;
    const QString votesPath = getVotesRecPath(workshop);
    if (!fileExists(votesPath)) {
        prompt().msgBox(QStringLiteral("Could not find any results for this process."), Msg::OkOnly, kMatrixTitle);
        return;
    }
    const TextRead file = readWholeFile(votesPath);
    if (!file.ok)
        return;

    QStringList lines = linesOf(file.text);
    // The new line of each occurrence of the vote that was changed, by its place among them.
    QHash<int, QString> changed;
    int occurrence = -1;
    for (QString &line : lines) {
        if (fieldFilePart(line).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Counted before the question, so declined lines count as well: if only the second of
        // three is changed, it is stored under 1.
        ++occurrence;
        const QString time = getCsvFieldNoQuotes(line, 5);
        const QString date = getCsvFieldNoQuotes(line, 6);
        if (ask(QStringLiteral("Do you want to modify this result: \r\n") + time + QStringLiteral(" on ") + date
                    + QLatin1Char('?'),
                Msg::YesNo | Msg::Question)
            != MsgResult::Yes)
            continue;
        const QString options = QString::number(qint16(getCsvFieldNoQuotes(line, 2).trimmed().toInt()));
        // Clamped, so that a damaged count cannot make the entries grow without bound; text that
        // is no number gives 0.
        const qint32 stored = qBound(0, getCsvFieldNoQuotes(line, 3).trimmed().toInt(), formats::kMaxStoredKeypads);
        // Never fewer than the keypads now set: 20 stored and a keypadCount of 32 give 32 entries,
        // those without an answer filled with "-".
        const qint32 keypads = qMax<qint32>(stored, vote.keypadCount);
        const QString entries = changedEntries(getCsvFieldNoQuotes(line, 4), keypads, changes);
        const QString count = QString::number(keypads);
        // The fields behind the date (the postal entries, a merged meeting's name) stay.
        const QString rest = line.section(QLatin1Char(','), 6);
        // Built from the pieces taken above, since the line itself is overwritten here. The two
        // numbers stay unquoted, and the rest is joined on only when there is one, so no empty
        // field is added.
        line = QStringList{quoteCsvVerbatim(name),
                   options,
                   count,
                   quoteCsvVerbatim(entries),
                   quoteCsvVerbatim(time),
                   quoteCsvVerbatim(date)}
                   .join(QLatin1Char(','))
            + (rest.isEmpty() ? QString() : QLatin1Char(',') + rest);
        // The form for the run's copy: the same fields in the same order but without quotes, in
        // the rest as well.
        changed.insert(occurrence, name + QLatin1Char(',') + options + QLatin1Char(',') + count + QLatin1Char(',')
                + entries + QLatin1Char(',') + time + QLatin1Char(',') + date
                + (rest.isEmpty() ? QString() : QLatin1Char(',') + QString(rest).remove(QLatin1Char('"'))));
        // These names come from the present selection and not from the line; without a selection
        // they are empty.
        const QString item = workshop.selection ? workshop.selection->selectedItemText() : QString();
        const QString assessment
            = workshop.selection ? workshop.selection->selectedAssessmentName() : QString();
        tell(QStringLiteral("Voting result modified for: \r\n") + expandLookUps(process, item)
            + QStringLiteral(", assessment: ") + expandLookUps(process, assessment));
    }
    // When each question was declined, or no line matched, the file is not written.
    if (changed.isEmpty())
        return;
    if (!writeWholeFile(votesPath, joinedLines(lines))) {
        tell(QStringLiteral("Could not write ") + votesPath, Msg::Exclamation);
        return;
    }
    // The copies in memory follow only after the write has succeeded, so they do not run ahead of
    // the file.
    vote.lineCache.reset();
    // The run's copy of the lines shows the change at once.
    if (!vote.voteLinesCopy.isEmpty()) {
        QStringList copy = vote.voteLinesCopy.split(QStringLiteral("\r\n"));
        // Numbered from 0 like the lines of the file, so the second match takes the text stored
        // under 1. A match without a stored text was declined and stays.
        int seen = -1;
        for (QString &line : copy) {
            if (fieldFilePart(line).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            ++seen;
            if (changed.contains(seen))
                line = changed.value(seen);
        }
        vote.voteLinesCopy = copy.join(QStringLiteral("\r\n"));
    }
}

// A vote has one postal record, so an earlier one is replaced in its place without a question, and
// a new one goes to the end. If several lines match, each becomes the same record.
void modifyPostalResult(
    Workshop &workshop, const QString &name, const QString &responses, int assessmentIndex, bool showMessage)
{
    const RirareProcess &process = workshop.process;
    const QString postalPath = getPostalPath(process);
    const auto record = [&](const QString &first) {
        return quoteCsvVerbatim(first) + QLatin1Char(',') + quoteCsvVerbatim(responses);
    };
    // An existing file is rewritten whole from its lines. A missing one is started with a single
    // record whose name carries the results folder, and fieldFilePart finds it there later.
    if (fileExists(postalPath)) {
        const TextRead file = readWholeFile(postalPath);
        if (!file.ok)
            return;
        QStringList lines = linesOf(file.text);
        bool found = false;
        for (QString &line : lines)
            if (fieldFilePart(line).compare(name, Qt::CaseInsensitive) == 0) {
                line = record(name);
                found = true;
            }
        if (!found)
            lines.append(record(name));
        if (!writeWholeFile(postalPath, joinedLines(lines))) {
            tell(QStringLiteral("Could not write ") + postalPath, Msg::Exclamation);
            return;
        }
    } else if (!writeWholeFile(postalPath, record(process.resultsFolder + name) + QStringLiteral("\r\n"))) {
        tell(QStringLiteral("Could not write ") + postalPath, Msg::Exclamation);
        return;
    }
    if (showMessage) {
        const QString item = workshop.selection ? workshop.selection->selectedItemText() : QString();
        // An index outside 0 to 9 gives an empty name in the message; the record has been stored
        // by then and does not depend on it.
        const QString assessment = assessmentIndex >= 0 && assessmentIndex < 10
            ? process.assessmentNames[size_t(assessmentIndex)]
            : QString();
        tell(QStringLiteral("Postal result modified for: \r\n\r\n  ") + expandLookUps(process, item)
            + QStringLiteral("\r\n\r\nAssessment:\r\n\r\n  ") + expandLookUps(process, assessment));
    }
}

}  // namespace tallix::rirare
