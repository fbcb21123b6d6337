/*
 * Gives the forms of Columns one shared way to the presentation program's windows, the cursor and
 * the exit. Window calls go to a single PowerPointWindows object and work on its last scan, so a
 * scan has to come before calls that rely on its handles. ReleasePowerPoint undoes what Columns
 * did to the desk: it enables the windows, deletes the marker files and frees the cursor. Once
 * GuardPowerPointRelease has run, quitting the application and the end signals lead there too.
 */
#include "columns/forms/ColumnsWindows.h"

#include "columns/InstallFiles.h"
#include "common/Csv.h"
#include "common/Files.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/EndSignals.h"
#include "platform/system/Folders.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace tallix::columns {

namespace {
// Empty until setProcessEnd fills it; ReleasePowerPointAndEnd tests for that to choose between the
// replacement and _exit.
std::function<void(int)> &processEnd()
{
    static std::function<void(int)> end;
    return end;
}
}  // namespace

forms::PowerPointWindows &PowerPointWindowList()
{
    // Built at the first call and kept for the whole process, so handles found by one form's scan
    // serve the next form.
    static forms::PowerPointWindows windows(forms::TitleRules::Columns);
    return windows;
}

bool WindowExists(const QString &pattern)
{
    return FindWindowByTitle(pattern) != 0;
}

qint64 FindWindowByTitle(const QString &pattern)
{
    return PowerPointWindowList().FindWindowLike(pattern, false);
}

void FindPowerPointWindows()
{
    PowerPointWindowList().FindPowerPointWindows();
}

void EnablePowerPointWindows(bool enable)
{
    PowerPointWindowList().EnablePowerPointWindows(enable);
}

QString StyleSheetMarkerPath()
{
    return StyleSheetActivePath(installFolder());
}

static QStringList &releaseFiles()
{
    static QStringList files;
    return files;
}

void ReleasePowerPoint()
{
    EnablePowerPointWindows(true);
    DeleteStyleSheetActive(installFolder());
    // The list is not emptied, so a second release tries the same paths again; QFile::remove then
    // merely returns false for a file already gone.
    for (const QString &file : std::as_const(releaseFiles()))
        QFile::remove(file);
    desk::releaseCursor();
    ShowMouseCursor();
}

void DeleteOnRelease(const QString &path)
{
    if (!releaseFiles().contains(path))
        releaseFiles() << path;
}

void ReleasePowerPointAndEnd(int exitCode)
{
    ReleasePowerPoint();
    if (processEnd()) {
        processEnd()(exitCode);
        return;
    }
    // _exit runs no destructors or atexit handlers and flushes no stdio buffers, so pending output
    // is written out first.
    std::fflush(nullptr);
    ::_exit(exitCode);
}

void GuardPowerPointRelease()
{
    static bool guarded = false;
    // Without an application there is nothing to connect to; guarded stays false, so a later call
    // can still install the handlers.
    if (guarded || !QCoreApplication::instance())
        return;
    guarded = true;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { ReleasePowerPoint(); });
    onEndSignal([](int) { ReleasePowerPointAndEnd(0); });
}

QImage GrabSlideShow()
{
    FindPowerPointWindows();
    if (!WindowExists(QStringLiteral("*PowerPoint Slide Show -*")))
        return {};
    // An empty list gives 0 here, which the next line turns into a null image.
    const qint64 show = PowerPointWindowList().slideShowHandles().value(0);
    return show > 0 ? desk::grabWindow(show) : QImage();
}

void CentreFormOverPowerPoint(QWidget *form, bool show)
{
    PowerPointWindowList().CentreFormOverPowerPoint(form, show);
}

void PlaceWindowOnSlideShow(QWidget *window, double top, double left, double height, double width)
{
    PowerPointWindowList().PlaceChartWindow(window, top, left, height, width);
}

void GrabCursor(QWidget *form, bool leaveCursor, bool showCursor)
{
    forms::ConfineCursorToForm(form, leaveCursor);
    if (showCursor)
        ShowMouseCursor();
    else
        HideMouseCursor();
}

bool IsAnyFormLoaded(const QString &name1, const QString &name2, const QString &name3, const QString &name4)
{
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        const QString name = w->objectName();
        // Parameters left out are empty strings, so an unnamed widget would otherwise match them.
        if (name.isEmpty())
            continue;
        if (name == name1 || name == name2 || name == name3 || name == name4)
            return true;
    }
    return false;
}

QString GetFolderPart(const QString &path)
{
    return folderOf(path);
}

QString GetFileNamePart(const QString &path)
{
    return fileNameOf(path);
}

QString GetCsvField(const QString &line, int n)
{
    return getCsvFieldOrWhole(line, n);
}

bool FileExists(const QString &path)
{
    return fileExists(path);
}

bool RunAddVoteToSlide(const QString &text, QString *error)
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached()) {
        if (error)
            *error = ppt::describeError(ppt::kErrNotRunning);
        return false;
    }
    app.Run(QStringLiteral("AddVoteToSlide"), {text});
    const ppt::PptError failed = app.lastError();
    // The description that came with the error is preferred; the text for the code stands in when
    // it is empty.
    if (failed && error)
        *error = failed.description.isEmpty() ? ppt::describeError(failed.code) : failed.description;
    return !failed;
}

void setProcessEnd(std::function<void(int)> end)
{
    processEnd() = std::move(end);
}

}  // namespace tallix::columns
