#pragma once

#include <QString>

#include <functional>
#include <optional>

// The list of installed files, written by the presentation program's add-in on request.
namespace tallix::rirare {

struct FileInformationHooks
{
    // A window of the presentation program is up.
    std::function<bool()> presentationProgramUp;
    // Asks the add-in to write the list (its macro "showFiles"); false when it could not be asked.
    std::function<bool()> runShowFiles;
};

// The text of "fileinfo.txt" in the install folder, double quotes removed, after the add-in was
// asked to write it anew. A stale list is deleted first; every wait is bounded. Nothing, after a
// message, when the program is not up, the old list stays or the new one does not come.
std::optional<QString> requestFileInformation(
    const QString &installFolder, const FileInformationHooks &hooks, int timeoutMs = 10000);

}  // namespace tallix::rirare
