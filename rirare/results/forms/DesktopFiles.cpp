/*
 * Builds the paths of the manual and the notes and hands them to the desktop's opener. Both
 * openers look at the file first, but help answers a failure with a message while the notes just
 * return.
 */
#include "rirare/results/forms/DesktopFiles.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/forms/DesktopOpen.h"
#include "platform/system/Paths.h"
#include "rirare/results/Workshop.h"

#include <QFileInfo>

namespace tallix::rirare {

QString manualPath(const QString &installFolder)
{
    // Nothing is put between the two parts, so installFolder must end in a separator.
    return installFolder + QStringLiteral("manuals/rirare.html");
}

void showRirareHelp(const QString &installFolder)
{
    const QString path = manualPath(installFolder);
    if (!QFileInfo(path).isFile()) {
        prompt().msgBox(QStringLiteral("The ") + fileNameOf(path) + QStringLiteral(" file is not installed."),
            Msg::OkOnly, kMatrixTitle);
        return;
    }
    if (!openOnDesktop(path))
        prompt().msgBox(QStringLiteral("Windows help is not installed, please contact your system administrator."),
            Msg::OkOnly, kMatrixTitle);
}

QString notesPath(const RirareProcess &process)
{
    const QString path = process.processPath;
    const QString name = fileNameOf(path);
    // risks.mtx becomes risks-notes.txt. The qMin keeps chopped() within its valid range for a
    // name shorter than four characters.
    return folderOf(path) + name.chopped(qMin<qsizetype>(4, name.size())) + QStringLiteral("-notes.txt");
}

void openNotepad(const RirareProcess &process)
{
    const QString path = notesPath(process);
    const QFileInfo info(path);
    // exists() follows links, so a link to a missing file looks absent; without the isSymLink test
    // the write below would go through it.
    if (info.isSymLink() || (info.exists() && !info.isFile()))
        return;
    // Only a missing file is written, so notes already there keep their text.
    if (!info.exists() && !writeWholeFile(path, QString()))
        return;
    openOnDesktop(path);
}

}  // namespace tallix::rirare
