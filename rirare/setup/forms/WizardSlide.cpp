/*
 * Drives the presentation program for the process wizard: it checks for an open presentation,
 * inserts the title slide that starts a vote, and has the current slide's background photographed.
 * Each function attaches to the running application for itself and keeps nothing between calls.
 * Trouble comes back as a value: an empty folder, false, or a text naming the step that failed.
 */
#include "rirare/setup/forms/WizardSlide.h"

#include "common/Files.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/ppt/PptApplication.h"
#include "platform/ppt/SlideTools.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/store/RirareProcess.h"

#include <QFile>

namespace tallix::rirare {

namespace {

constexpr int kSlideView = 1;
constexpr int kTitleLayout = 1;

// Turns the application's last error into "step: description", with describeError filling in when
// the description is empty. An empty string means no error, so callers can test the result and
// return it as it is.
QString failed(const ppt::Application &app, const QString &step)
{
    const ppt::PptError e = app.lastError();
    if (e.ok())
        return QString();
    return step + QStringLiteral(": ") + (e.description.isEmpty() ? ppt::describeError(e.code) : e.description);
}

// The wizard's slide background: over the show, its own picture, and no program to end.
class WizardCover : public BackgroundCoverHost
{
public:
    QImage grabBackground() override { return {}; }
    void closeProgram() override { }
    bool placeOverShow(QWidget *window) override
    {
        forms::PowerPointWindows windows(forms::TitleRules::Controller);
        windows.FindPowerPointWindows();
        return forms::PowerPointWindows::PlaceOnRect(window, windows.slideShowRect(), 0, 0, 1, 1, false, true);
    }
};

}  // namespace

bool presentationIsOpen()
{
    const ppt::Application app = ppt::Application::attach();
    return app.isAttached() && app.Presentations().Count() > 0;
}

// PowerPoint gives an empty path for a presentation that was never saved, so an empty result does
// not prove that none is open.
QString activePresentationFolder()
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached() || app.Presentations().Count() == 0)
        return QString();
    return app.ActivePresentation().Path();
}

QString insertTitleSlide(const QString &slideText, const QString &processFileName, const QString &installFolder)
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return QStringLiteral("The presentation program is not running.");
    const ppt::DocumentWindow window = app.ActiveWindow();
    const int viewType = window.ViewType();
    if (QString e = failed(app, QStringLiteral("view")); !e.isEmpty())
        return e;
    // The switch comes before the current slide is read, because View.Slide needs a view that
    // shows a single slide. The earlier view type was read first so that it can be put back at the
    // end.
    window.setViewType(kSlideView);
    // Slide numbers start at 1 and the new slide goes right after the current one: with slide 3
    // showing, it becomes slide 4.
    const int index = window.View().Slide().SlideIndex() + 1;
    if (QString e = failed(app, QStringLiteral("current slide")); !e.isEmpty())
        return e;
    const ppt::Presentation presentation = app.ActivePresentation();
    const ppt::Slide slide = presentation.Slides().Add(index, kTitleLayout);
    if (QString e = failed(app, QStringLiteral("new slide")); !e.isEmpty())
        return e;
    const ppt::Shape title = slide.Shapes().Title();
    title.TextFrame().TextRange().setText(slideText);
    double size = title.TextFrame().TextRange().Font().Size();
    if (QString e = failed(app, QStringLiteral("title")); !e.isEmpty())
        return e;
    ppt::ShrinkTextToFit(title, size, kSmallestTitleSize, ppt::FitTest::Height);

    // Removed before the macro runs, so that a status file found later was written after this
    // point.
    const QString terminated = findFileNoCase(installFolder, QStringLiteral("voteterminated.txt"));
    if (fileExists(terminated))
        QFile::remove(terminated);
    if (app.SlideShowWindows().Count() > 0)
        presentation.SlideShowWindow().View().Exit();
    window.View().GotoSlide(index);
    app.Run(QStringLiteral("AddVoteToSlide"), {processFileName});
    window.setViewType(viewType);
    // One check covers all calls since the title was set, so any failure among them is reported as
    // "vote".
    return failed(app, QStringLiteral("vote"));
}

bool grabWizardSlide(RirareProcess &process, const QString &installFolder)
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return false;
    // Noted before the cover runs, so that only a show started during the grab is ended below; one
    // already running is left alone.
    const bool showBefore = app.SlideShowWindows().Count() > 0;
    {
        // The host is declared before the cover that is given it and so outlives it. The block
        // destroys both before the show is looked at again.
        WizardCover host;
        blankForm cover(host);
        cover.process = &process;
        cover.installFolder = installFolder;
        cover.wizardMode = true;
        cover.DoBackground(false, true);
    }
    // The wizard goes on over the editing window.
    if (!showBefore && app.SlideShowWindows().Count() > 0)
        app.ActivePresentation().SlideShowWindow().View().Exit();
    return fileExists(findFileNoCase(installFolder, QStringLiteral("tmpbg.bmp")));
}

}  // namespace tallix::rirare
