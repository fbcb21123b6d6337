/*
 * Starts the installed updater when a check is due, then puts a verified waiting updater in its
 * place. CheckAutoUpdate runs checkAndStart first, and its outcome decides whether
 * installWaitingUpdater follows; the copy also follows when the option is off or the check is not
 * due. Both steps fill the same UpdateCheckResult: the start sets outcome and detail, the copy
 * sets the newUpdater flags and waitingDetail.
 */
#include "controller/AutoUpdateCheck.h"

#include "common/Files.h"
#include "common/ReplaceFile.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "update/verify/FileVersions.h"
#include "update/verify/ReleaseSignature.h"

#include <QFile>
#include <QFileInfo>


namespace tallix::controller {

namespace {
const QString kScheduleOff = QStringLiteral("AUTO UPDATE OFF");
const QString kSchedulePrefix = QStringLiteral("Next Update Check Scheduled For ");

// The updater of the install folder: "Update", or "Update.exe" as older installs name it.
QString updaterPath(const QString &installFolder)
{
    // "Update" wins when both names exist. A file without execute permission is passed over, so it
    // counts as not installed.
    for (const char *name : {"Update", "Update.exe"}) {
        const QString path = findFileNoCase(installFolder, QLatin1String(name));
        const QFileInfo info(path);
        if (info.isFile() && info.isExecutable())
            return path;
    }
    return {};
}

const QString kUpdaterTitle = QStringLiteral("tallixUpdater");

// Writes the updater's bytes beside the installed one and renames them over it, executable.
bool replaceUpdater(const QString &target, const QByteArray &bytes, QString &error)
{
    // The temporary file lies in the target's own folder, so the rename stays on one file system.
    // A short write makes the callback return false, which fails the replacement before the old
    // updater is touched.
    const FileReplace replaced = replaceFile(
        target,
        target + QStringLiteral(".XXXXXX"),
        [&](QFile &temp, QString &) { return temp.write(bytes) == bytes.size(); },
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther);
    if (replaced.failed == FileReplace::Failed::Rename)
        error = QStringLiteral("%1 could not be replaced").arg(target);
    else if (!replaced)
        error = QStringLiteral("%1 could not be written: %2").arg(target, replaced.error);
    return bool(replaced);
}

bool startInstalled(const QString &program, const QString &argument, QString &error)
{
    const desk::StartResult r = desk::startProgram(program, argument);
    error = r.error;
    return r.ok;
}
}  // namespace

// The prefix is optional, since it is only removed where found: a line with the date alone is read
// too. The day comes first, so "5/3/2030" is 5 March.
QDate scheduledCheckDate(const QString &line)
{
    const QString text = QString(line).remove(kSchedulePrefix).trimmed();
    for (const char *format : {"d/M/yyyy", "dd/MM/yyyy"}) {
        const QDate date = QDate::fromString(text, QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return {};
}

namespace {

// Step one: the start of the installed updater when the check is due.
UpdateCheckResult checkAndStart(const QString &installFolder, bool autoUpdate, const QDate &today,
    const std::function<bool(const QString &, const QString &, QString &)> &start)
{
    UpdateCheckResult result;
    const QString updater = updaterPath(installFolder);
    if (updater.isEmpty())
        return result;
    // Tested after the search for the updater, so a folder without one reports NotInstalled even
    // when the option is off.
    if (!autoUpdate) {
        result.outcome = UpdateCheckOutcome::Off;
        return result;
    }
    // With no schedule file the whole block is skipped and the check counts as due.
    const QString schedule = findFileNoCase(installFolder, QStringLiteral("AutoUpdate/AutoUpdate.dte"));
    if (fileExists(schedule)) {
        const TextRead read = readWholeFile(schedule);
        if (!read.ok) {
            result.outcome = UpdateCheckOutcome::BadSchedule;
            result.detail = read.error;
            return result;
        }
        // Only the first line counts. The carriage return has to go, or a file with CRLF line ends
        // would never equal kScheduleOff in the exact comparison below.
        const QString line = read.text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
        if (line == kScheduleOff) {
            result.outcome = UpdateCheckOutcome::ScheduleOff;
            return result;
        }
        const QDate due = scheduledCheckDate(line);
        if (!due.isValid()) {
            result.outcome = UpdateCheckOutcome::BadSchedule;
            return result;
        }
        // The due day itself counts as due; only an earlier today waits.
        if (today < due) {
            result.outcome = UpdateCheckOutcome::NotDue;
            return result;
        }
    }
    QString error;
    // An empty start function falls back to startInstalled. Either one gets the updater's bare
    // file name, not its path.
    const bool ok
        = (start ? start : startInstalled)(QFileInfo(updater).fileName(), QStringLiteral("AUTO"), error);
    result.outcome = ok ? UpdateCheckOutcome::Started : UpdateCheckOutcome::StartFailed;
    result.detail = error;
    return result;
}

}  // namespace

void installWaitingUpdater(const QString &installFolder, UpdateCheckResult &result)
{
    const QString autoUpdate = joinPath(installFolder, QStringLiteral("AutoUpdate")) + QLatin1Char('/');
    QString waiting;
    for (const char *name : {"Update", "Update.exe"}) {
        const QString path = findFileNoCase(autoUpdate, QLatin1String(name));
        if (fileExists(path)) {
            waiting = path;
            break;
        }
    }
    if (waiting.isEmpty())
        return;
    // Set before the verification, so every early return below leaves it true, and only a finished
    // copy turns it back.
    result.newUpdaterLeftInPlace = true;
    QString version;
    // The bytes handed back by the check are the ones written later. The waiting file is not read
    // a second time, so a change to it in between cannot reach the installed updater.
    const std::optional<QByteArray> bytes = update::verifiedWaitingFile(autoUpdate, QFileInfo(waiting).fileName(),
        update::publisherKey(installFolder), &result.waitingDetail, &version);
    if (!bytes)
        return;
    // With no executable updater installed, the new one is put in place under the name "Update".
    QString installed = updaterPath(installFolder);
    if (installed.isEmpty())
        installed = joinPath(installFolder, QStringLiteral("Update"));
    if (!replaceUpdater(installed, *bytes, result.waitingDetail)) {
        // The old updater may still hold its file: its windows are asked to close, then once more.
        desk::closeWindowsByTitle(kUpdaterTitle, 5000);
        // If the window is still open there is no second attempt, and waitingDetail keeps the
        // message of the first.
        if (desk::findWindowExact(kUpdaterTitle) || !replaceUpdater(installed, *bytes, result.waitingDetail))
            return;
    }
    // Removed only after the replacement succeeded, so a failed copy can be tried again at the
    // next check.
    QFile::remove(waiting);
    // The version list says what is installed: the new updater's version only now it is.
    if (!version.isEmpty())
        update::recordFileVersion(installFolder, QFileInfo(installed).fileName(), version);
    result.newUpdaterLeftInPlace = false;
    result.newUpdaterInstalled = true;
    // A first attempt that failed before the retry worked has left its message here.
    result.waitingDetail.clear();
}

UpdateCheckResult CheckAutoUpdate(const QString &installFolder, bool autoUpdate, const QDate &today,
    const std::function<bool(const QString &, const QString &, QString &)> &start)
{
    // The start comes before the copy, so the program that runs is the updater already installed.
    // It may then still hold its file, which is why the copy can ask it to close and try again.
    UpdateCheckResult result = checkAndStart(installFolder, autoUpdate, today, start);
    // A schedule that holds no date, or a failed start, ends the check before the copy.
    if (result.outcome != UpdateCheckOutcome::BadSchedule && result.outcome != UpdateCheckOutcome::StartFailed)
        installWaitingUpdater(installFolder, result);
    else
        result.newUpdaterLeftInPlace = fileExists(findFileNoCase(installFolder, QStringLiteral("AutoUpdate/Update")))
            || fileExists(findFileNoCase(installFolder, QStringLiteral("AutoUpdate/Update.exe")));
    return result;
}

}  // namespace tallix::controller
