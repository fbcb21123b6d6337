#pragma once

#include "update/ArchiveExtract.h"
#include "update/UpdateState.h"

#include <QString>

#include <functional>

namespace tallix::update {

// What the install needs of its surroundings: the error message form, the start of an installer
// and the texts of an archive being unpacked.
struct InstallHooks
{
    // The entry's file name, an error number and its description.
    std::function<void(const QString &fileName, int number, const QString &description)> reportError;
    // Starts a checked installer without a shell and without arguments; the reason on failure.
    std::function<QString(const QString &path)> startInstaller;
    ExtractEvents extractEvents;
};

// The error numbers of the install's reports.
enum class InstallError : int {
    DigestMismatch = 1001,
    FileOperation = 75,  // a path or file access error
    StartFailed = 53,
    Unpack = 1002,
};

// Starts a program file without a shell and without arguments (made executable for its owner
// first); the reason on failure.
QString startInstallerFile(const QString &path);

// Puts every fetched entry that needs an update in place: checks its digest right before use,
// keeps one backup of the copy it replaces, starts installers, unpacks archives, logs what was
// installed and leaves a new updater waiting in the AutoUpdate folder. Each failure is reported
// and the next step goes on.
void UpdateFiles(UpdaterState &state, const InstallHooks &hooks);

}  // namespace tallix::update
