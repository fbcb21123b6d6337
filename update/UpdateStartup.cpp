/*
 * Prepares a run of the updater from what lies in the install folder and tidies up when the wizard
 * asks to close. prepareUpdater fills the state in order: the folder paths first, because the log,
 * settings and key are read from them, then the version file, whose absence ends the start-up. The
 * download log is read in the same name and colon form that appendDownloadLog writes.
 */
#include "update/UpdateStartup.h"

#include "common/Files.h"
#include "common/TlxIni.h"
#include "update/verify/ReleaseSignature.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tallix::update {

namespace {

const QString kSection = QStringLiteral("UPDATE");

// Text that is empty, not a number or too large for qint64 leaves ok false, so it gives the
// fallback just as zero and negative values do: "-5" and "12 MB" both keep the default.
qint64 positiveSetting(const TlxIni &ini, const QString &key, qint64 fallback)
{
    bool ok = false;
    const qint64 n = ini.value(key, kSection).value_or(QString()).toLongLong(&ok);
    return ok && n > 0 ? n : fallback;
}

void makePrivateFolder(const QString &path)
{
    // The permissions are also set on a folder that is already there, not just on a new one.
    if (!QFileInfo(path).isDir())
        QDir().mkpath(path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

UpdateSettings readUpdateSettings(const QString &installFolder)
{
    const TlxIni ini(findFileNoCase(installFolder, QStringLiteral("tlx.ini")));
    UpdateSettings s;
    s.ConfigFileURL = ini.value(QStringLiteral("ConfigFileURL"), kSection).value_or(QString());
    s.FileBaseAddress = ini.value(QStringLiteral("FileBaseAddress"), kSection).value_or(QString());
    s.DownloadsPage = ini.value(QStringLiteral("DownloadsPage"), kSection).value_or(QString());
    s.maxFileBytes = positiveSetting(ini, QStringLiteral("MaxFileBytes"), s.maxFileBytes);
    // The cap of ten minutes is applied before the cast, so a setting such as 3000000000 becomes
    // 600000 instead of overflowing the int.
    s.timeoutMs = int(qMin<qint64>(positiveSetting(ini, QStringLiteral("TimeoutMs"), s.timeoutMs), 600000));
    return s;
}

QList<DownloadLogEntry> readDownloadLog(const QString &path)
{
    QList<DownloadLogEntry> log;
    const TextRead read = readWholeFile(path);
    if (read.ok && !read.text.isEmpty()) {
        for (const QString &line : read.text.split(QStringLiteral("\r\n"))) {
            // A line counts only with exactly one colon: "a.dll:12" is kept, "a.dll:1:2" is
            // dropped.
            const QStringList parts = line.split(QLatin1Char(':'));
            if (parts.size() == 2)
                log.append({parts[0], parts[1]});
        }
    }
    // The blank entry at the end keeps the list from being empty even without a log file;
    // decideNeedsUpdate passes over it.
    log.append(DownloadLogEntry());
    return log;
}

FileResult appendDownloadLog(const UpdaterState &state, const QString &name, const QString &version)
{
    return appendRecord(state.AutoUpdateFolder + QLatin1String(kDownloadLogName), name + QLatin1Char(':') + version);
}

std::optional<QString> readVersionFile(const QString &path)
{
    if (!fileExists(path))
        return std::nullopt;
    const TextRead read = readWholeFile(path);
    if (!read.ok)
        return std::nullopt;
    // Only the part before the first line feed counts, so a CRLF file needs its carriage return
    // removed separately. An empty first line gives an empty version, not nullopt.
    QString line = read.text.section(QLatin1Char('\n'), 0, 0);
    line.remove(QLatin1Char('\r'));
    return line.remove(QLatin1Char('"'));
}

StartupOutcome prepareUpdater(UpdaterState &state, const QString &installFolder, const QString &commandLine)
{
    state.BaseFolder = installFolder.endsWith(QLatin1Char('/')) ? installFolder : installFolder + QLatin1Char('/');
    state.AutoUpdateFolder = state.BaseFolder + QStringLiteral("AutoUpdate/");
    state.BackupFolder = state.AutoUpdateFolder + QStringLiteral("Backup/");
    state.CommandLine = commandLine;
    makePrivateFolder(state.AutoUpdateFolder);
    makePrivateFolder(state.AutoUpdateFolder + QStringLiteral("temp/"));
    makePrivateFolder(state.BackupFolder);
    state.UpdateEntries = {UpdateEntry()};
    state.UpdateNotes = {QString()};
    state.DownloadLog = readDownloadLog(state.AutoUpdateFolder + QLatin1String(kDownloadLogName));
    state.settings = readUpdateSettings(state.BaseFolder);
    state.publicKey = publisherKey(state.BaseFolder);
    const std::optional<QString> version = readVersionFile(findFileNoCase(state.BaseFolder, QStringLiteral("ppaVer")));
    // The state is already filled up to the key at this point; CurrentVersion and LocalUpdate stay
    // as they were.
    if (!version)
        return StartupOutcome::NoVersion;
    state.CurrentVersion = *version;
    state.LocalUpdate = fileExists(findFileNoCase(state.BaseFolder, QLatin1String(kManualUpdateName)));
    return StartupOutcome::Ready;
}

void cleanUpAutoUpdateFolder(const QString &autoUpdateFolder)
{
    // The names are in upper case because the loop compares them with the upper-case form of what
    // it finds.
    const QStringList kept{QStringLiteral("TLX_DOWNLOAD.LOG"), QStringLiteral("AUTOUPDATE.DTE"),
        QStringLiteral("UPDATE.EXE"), QStringLiteral("UPDATE"), QString::fromLatin1(kAcceptedName).toUpper(),
        QString::fromLatin1(kAcceptedSignatureName).toUpper()};
    const QDir folder(autoUpdateFolder);
    // Only files are listed, so the temp and Backup subfolders stay.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!kept.contains(name.toUpper()))
            QFile::remove(folder.filePath(name));
    }
}

}  // namespace tallix::update
