/*
 * Finds the running PowerPoint show in two ways: by its window, whose rectangle gives sizes and
 * placements, and through PowerPoint's automation, which tells the slides, moves the show and runs
 * macros. The automation is attached afresh by the calls that use it, so PowerPoint may come and
 * go between them, and a failed attach becomes 0, -1, false or nothing done. insertVoteIntoSlide()
 * joins both ways: it runs macros, then waits for the show's window to vanish or appear.
 */
#include "rirare/voterun/forms/ShowControl.h"

#include "common/Files.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Wait.h"
#include "rirare/store/NewProcess.h"
#include "rirare/voterun/RirareCommandLine.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/forms/Rirare.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace tallix::rirare {

using namespace rirare_timing;

// Keeps a reference to the closing flag, not its value, so a close that begins during a wait is
// seen; the flag must outlive this object.
ShowControl::ShowControl(forms::PowerPointWindows &windows, const bool &closing)
    : m_windows(windows)
    , m_closing(closing)
{ }

ReferenceSize ShowControl::referenceSizeOfShow(const QRect &show)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    QRect r = show;
    if (r.isEmpty() && screen)
        r = screen->geometry();
    // Still empty when there is neither a show nor a screen with an area: the caller gets a
    // default size.
    if (r.isEmpty())
        return {};
    return referenceSizeOf(
        r.width(), r.height(), screen ? screen->logicalDotsPerInchX() : 96, screen ? screen->logicalDotsPerInchY() : 96);
}

ReferenceSize ShowControl::referenceSize() const
{
    return referenceSizeOfShow(m_windows.slideShowRect());
}

QSize ShowControl::areaTwips() const
{
    const ReferenceSize size = referenceSize();
    // Rounded to the nearest twip, as a plain cast would cut 14399.6 down to 14399.
    return QSize(int(std::lround(size.width)), int(std::lround(size.height)));
}

bool ShowControl::place(QWidget *window, double top, double left, double height, double width)
{
    m_windows.FindPowerPointWindows();
    const QRect show = m_windows.slideShowRect();
    if (show.isEmpty())
        return false;
    return forms::PowerPointWindows::PlaceOnRect(window, show, top, left, height, width, false, true);
}

bool ShowControl::showRuns()
{
    const ppt::Application app = ppt::Application::attach();
    return app.isAttached() && app.SlideShowWindows().Count() > 0;
}

int ShowControl::editSlideIndex()
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return 0;
    const ppt::Slide slide = app.ActiveWindow().View().Slide();
    // The error is checked before the index is read, so a failed lookup ends as 0 and not as a
    // stray index.
    return slide.isValid() && !slide.lastError() ? slide.SlideIndex() : 0;
}

void ShowControl::runMacro(const QString &name, const QVariantList &args)
{
    const ppt::Application app = ppt::Application::attach();
    if (app.isAttached())
        app.Run(name, args);
}

int ShowControl::currentSlide(const QString &installFolder)
{
    const QString file = findFileNoCase(installFolder, QStringLiteral("currentSlide.txt"));
    if (fileExists(file)) {
        const TextRead read = readWholeFile(file);
        bool ok = false;
        // The first line counts, and the second trim takes off a carriage return: "12\r\n7" gives
        // "12\r", then 12. Text that is no number falls through to the show itself.
        const int n = read.text.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed().toInt(&ok);
        if (ok)
            return n;
    }
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached() || app.SlideShowWindows().Count() < 1)
        return -1;
    const ppt::Slide slide = app.ActivePresentation().SlideShowWindow().View().Slide();
    return slide.isValid() && !slide.lastError() ? slide.SlideIndex() : -1;
}

bool ShowControl::watchShow(int startSlide)
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached() || app.SlideShowWindows().Count() < 1)
        return false;
    const ppt::SlideShowView view = app.SlideShowWindows().Item(1).View();
    // Jumps when the slide differs, so repeated watching leaves a show on its slide alone. A
    // startSlide of 0 or less just tests for a show.
    if (startSlide > 0 && view.Slide().SlideIndex() != startSlide)
        view.GotoSlide(startSlide, true);
    return true;
}

void ShowControl::insertVoteIntoSlide(const QString &file, QWidget *over)
{
    // The show the insert starts again comes up in front: the window that stands over it steps
    // aside meanwhile and comes back over it once the show is up.
    const QPointer<QWidget> run = over && over->isVisible() ? over : nullptr;
    if (run)
        run->hide();
    const auto comeBack = qScopeGuard([&] {
        if (!run)
            return;
        run->show();
        run->raise();
        run->activateWindow();
    });
    const auto showWindow = [] { return desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")).has_value(); };
    if (showRuns()) {
        runMacro(QStringLiteral("EndShowEdit"));
        waitUntil([&] { return !showWindow(); }, kShowStartMs, 20);
    }
    runMacro(QStringLiteral("AddVoteToSlide"), {GetFileName(file)});
    // Asked again after the macros: a show that did not end is not started twice, and a close
    // begun meanwhile is respected.
    if (!showRuns() && !m_closing) {
        runMacro(QStringLiteral("StartShowEdit"), {editSlideIndex()});
        // Until its window stands in front: the windows that go over the show come after it.
        waitUntil(
            [] {
                // The first visible window decides the answer; a show window further down the list
                // does not count.
                for (const desk::WindowInfo &w : desk::windows())
                    if (w.visible)
                        return w.title.startsWith(QLatin1String("PowerPoint Slide Show -"));
                return false;
            },
            kShowStartMs, 20);
    }
}

}  // namespace tallix::rirare
