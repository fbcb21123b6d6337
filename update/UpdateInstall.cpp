/*
 * Installs the fetched files of the entries marked NeedsUpdate, in list order. Each file must have
 * a target inside the install folder and match its entry's digest. It is then started as an
 * installer, left waiting when it is the updater itself, or moved into place after the old file
 * has gone to the backup folder; a ZIP marked for processing is unpacked there. Failures go to the
 * reportError hook and the loop goes on, so one bad file does not hold up the others.
 */
#include "update/UpdateInstall.h"

#include "common/Files.h"
#include "common/ReplaceFile.h"
#include "update/UpdateStartup.h"
#include "update/verify/ReleaseSignature.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace tallix::update {

namespace {

bool endsWith(const QString &name, const char *ending)
{
    return name.endsWith(QLatin1String(ending), Qt::CaseInsensitive);
}

bool isUpdater(const QString &fileName)
{
    // Compared after localName(), so the name on disk decides and not the spelling in the list.
    return localName(fileName).compare(QLatin1String("Update"), Qt::CaseInsensitive) == 0;
}

// True when the folder lies inside the install folder once links are resolved.
bool insideInstall(const QString &baseFolder, const QString &folder)
{
    const QString base = QFileInfo(baseFolder).canonicalFilePath();
    const QString target = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist, so a missing folder counts as
    // outside. The added slash keeps "/opt/app2" from passing as a folder inside "/opt/app".
    return !base.isEmpty() && !target.isEmpty()
        && (target == base || target.startsWith(base + QLatin1Char('/')));
}

void makeOwnerExecutable(const QString &path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

QString startInstallerFile(const QString &path)
{
    // The program cannot be started without the execute permission, so it is set first.
    makeOwnerExecutable(path);
    QProcess process;
    process.setProgram(path);
    process.setArguments({});
    process.setWorkingDirectory(QFileInfo(path).absolutePath());
    qint64 pid = 0;
    // The process runs on by itself. An empty return means only that it started, not that its
    // installation succeeded.
    if (!process.startDetached(&pid))
        return QStringLiteral("%1 could not be started").arg(path);
    return {};
}

void UpdateFiles(UpdaterState &state, const InstallHooks &hooks)
{
    const auto report = [&](const UpdateEntry &e, InstallError number, const QString &description) {
        if (hooks.reportError)
            hooks.reportError(e.FileName, int(number), description);
    };
    for (const UpdateEntry &e : std::as_const(state.UpdateEntries)) {
        if (!e.NeedsUpdate)
            continue;
        const QString name = localName(e.FileName);
        const QString fetched = state.AutoUpdateFolder + name;
        const QString installed = e.TargetFolder + name;
        const bool process = e.Process.toUpper() == QLatin1String("TRUE");
        // Must come before insideInstall(), which refuses a folder that does not exist yet.
        if (!QFileInfo(e.TargetFolder).isDir() && !QDir().mkpath(e.TargetFolder))
            report(e, InstallError::FileOperation, QStringLiteral("The folder %1 could not be created").arg(e.TargetFolder));
        // A file that was not fetched is passed over without a report.
        if (!fileExists(fetched))
            continue;
        if (!insideInstall(state.BaseFolder, e.TargetFolder)) {
            QFile::remove(fetched);
            report(e, InstallError::FileOperation, QStringLiteral("The folder %1 is outside the install folder").arg(e.TargetFolder));
            continue;
        }
        // Checked right before the file is moved, started or unpacked.
        const std::optional<QString> digest = fileSha256(fetched);
        // An empty digest, which parseVerifiedText() leaves when the line carries no valid one, is
        // refused like a wrong one.
        if (e.Digest.isEmpty() || !digest || digest->compare(e.Digest, Qt::CaseInsensitive) != 0) {
            QFile::remove(fetched);
            report(e, InstallError::DigestMismatch,
                QStringLiteral("The file does not match the digest of the update information and was not installed"));
            continue;
        }
        // An installer runs from the AutoUpdate folder: it is neither backed up nor moved, and the
        // file stays because the detached process is using it. The log entry records the start.
        if (process && endsWith(e.FileName, ".EXE")) {
            const QString why = hooks.startInstaller ? hooks.startInstaller(fetched) : startInstallerFile(fetched);
            if (why.isEmpty())
                appendDownloadLog(state, e.FileName, e.LogVersion);
            else
                report(e, InstallError::StartFailed, why);
            continue;
        }
        const bool updater = isUpdater(e.FileName);
        if (fileExists(installed)) {
            const QString backup = state.BackupFolder + name;
            if (fileExists(backup) && !QFile::remove(backup))
                report(e, InstallError::FileOperation, QStringLiteral("The old backup %1 could not be deleted").arg(backup));
            // The installed updater stays where it is, since its successor is not put in place by
            // this function.
            if (!updater && !moveFile(installed, backup))
                report(e, InstallError::FileOperation, QStringLiteral("%1 could not be moved to the backup folder").arg(installed));
        }
        const bool versioned = endsWith(e.FileName, ".EXE") || endsWith(e.FileName, ".DLL") || endsWith(e.FileName, ".OCX");
        bool moved = false;
        if (updater) {
            // The controller puts it in place at its next start, once it has checked it, and
            // records its version then.
            state.PowerPointReloadNeeded = true;
            makeOwnerExecutable(fetched);
        } else {
            if (endsWith(e.FileName, ".PPA"))
                state.PowerPointReloadNeeded = true;
            // Stays false for the updater and after a failed move; the unpacking below depends on
            // it.
            moved = bool(moveFile(fetched, installed));
            if (!moved) {
                report(e, InstallError::FileOperation, QStringLiteral("%1 could not be moved into %2").arg(fetched, e.TargetFolder));
            } else if (versioned) {
                // The version list stands for the version a program file carries.
                if (endsWith(e.FileName, ".EXE"))
                    makeOwnerExecutable(installed);
                // Recorded only after a move that worked, otherwise the list would name a version
                // that is not on disk.
                recordFileVersion(state.BaseFolder, e.FileName, e.WebVersion);
            }
        }
        if (!endsWith(e.FileName, ".EXE") && !endsWith(e.FileName, ".PPA") && !endsWith(e.FileName, ".OCX")
            && !endsWith(e.FileName, ".DLL"))
            appendDownloadLog(state, e.FileName, e.LogVersion);
        // Only the archive just checked is unpacked, never an older copy left in its place.
        if (process && endsWith(e.FileName, ".ZIP") && moved) {
            state.ExtractPurpose = 3;
            // extractArchive() trims this pattern to "*", so all members are written beside the
            // archive. The digest checked above covers the whole archive, so the members have no
            // check of their own.
            const ExtractResult r = extractArchive(installed, QStringLiteral(" * "), e.TargetFolder, hooks.extractEvents);
            if (!r.ok)
                report(e, InstallError::Unpack, r.error);
            // Removed whether or not the unpacking worked, so no archive is left among the
            // installed files.
            QFile::remove(installed);
        }
    }
    // Done once after the loop, whatever became of the single entries.
    if (state.LocalUpdate)
        QFile::remove(findFileNoCase(state.BaseFolder, QLatin1String(kManualUpdateName)));
}

}  // namespace tallix::update
