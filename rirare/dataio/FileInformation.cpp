/*
 * Gets a text from another program by request and answer through the disk: the old file is
 * removed, a hook asks for a new one, and the appearance of the file is taken as the reply. The
 * steps run in that order, and the first that fails ends the request with a message box and no
 * value.
 */
#include "rirare/dataio/FileInformation.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "platform/system/Wait.h"
#include "rirare/results/Workshop.h"

namespace tallix::rirare {

namespace {

constexpr int kDeleteTimeoutMs = 5000;

void tell(const QString &text)
{
    prompt().msgBox(text, Msg::OkOnly, kMatrixTitle);
}

}  // namespace

std::optional<QString> requestFileInformation(
    const QString &installFolder, const FileInformationHooks &hooks, int timeoutMs)
{
    // An unset hook counts as a failed one, since calling an empty std::function would throw.
    if (!hooks.presentationProgramUp || !hooks.presentationProgramUp()) {
        tell(QStringLiteral("PowerPoint is not active"));
        return std::nullopt;
    }
    const QString path = installFolder + QStringLiteral("fileinfo.txt");
    // With the old file gone, a file found by the later wait must come from after this point.
    if (!waitUntil([&] { return deleteMarker(path); }, kDeleteTimeoutMs)) {
        tell(QStringLiteral("Could not delete ") + path);
        return std::nullopt;
    }
    if (!hooks.runShowFiles || !hooks.runShowFiles()) {
        tell(QStringLiteral("PowerPoint is not active"));
        return std::nullopt;
    }
    if (!waitUntil([&] { return fileExists(path); }, timeoutMs)) {
        tell(QStringLiteral("The file information did not arrive in time."));
        return std::nullopt;
    }
    // The add-in may still be writing: a moment more, then the file as it stands.
    pumpFor(100);
    const TextRead file = readWholeFile(path);
    if (!file.ok) {
        tell(QStringLiteral("Could not read ") + path);
        return std::nullopt;
    }
    return QString(file.text).remove(QLatin1Char('"'));
}

}  // namespace tallix::rirare
