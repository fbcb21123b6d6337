#pragma once

#include "common/Files.h"

#include <QString>

// The build's list of the installed programs' versions ("name=version" lines beside them):
// written by the updater for the files it puts in place, and by the controller for the new
// updater once it has put that in place.
namespace tallix::update {

inline constexpr const char *kFileVersionsName = "FileVersions.txt";

// The local name of a listed file: "X.exe" is the program X.
QString localName(const QString &fileName);

// The version of an installed program or file, from the version list; empty when the list does
// not name it.
QString GetFileVersion(const QString &baseFolder, const QString &path);

// Records the version of an installed program in the version list (its line replaced or added).
FileResult recordFileVersion(const QString &baseFolder, const QString &fileName, const QString &version);

}  // namespace tallix::update
