#pragma once

#include "common/Files.h"
#include "update/UpdateState.h"
#include "update/verify/FileVersions.h"

#include <QString>

#include <optional>

namespace tallix::update {

inline constexpr const char *kUpdaterTitle = "tallixUpdater";
inline constexpr const char *kManualUpdateName = "ManualUpdate.dat";
inline constexpr const char *kUpdateInfoName = "UpdateInfo.txt";
inline constexpr const char *kUpdateInfoSignatureName = "UpdateInfo.txt.sig";
inline constexpr const char *kDownloadLogName = "tlx_download.log";
inline constexpr const char *kScheduleName = "AutoUpdate.dte";

enum class StartupOutcome { Ready, NoVersion };

// Folders, settings, download log, installed version and the choice of a local update for an
// install folder (ending with "/"). The AutoUpdate folder is made readable and writable by the
// user alone: fetched files wait there until they are checked and used.
StartupOutcome prepareUpdater(UpdaterState &state, const QString &installFolder, const QString &commandLine);

UpdateSettings readUpdateSettings(const QString &installFolder);
QList<DownloadLogEntry> readDownloadLog(const QString &path);
FileResult appendDownloadLog(const UpdaterState &state, const QString &name, const QString &version);

// The first line of the version file with its double quotes removed; nothing when missing.
std::optional<QString> readVersionFile(const QString &path);


// Deletes the plain files of the AutoUpdate folder but the download log, the schedule, a waiting
// updater and the accepted update information; failures are passed over.
void cleanUpAutoUpdateFolder(const QString &autoUpdateFolder);

}  // namespace tallix::update
