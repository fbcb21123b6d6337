/*
 * Takes a running PowerPoint presentation over for a quiz, links it to the voting controller and
 * gives everything back at the end. The start goes from the base folder to the controller, then
 * locks the presentation's windows and loads the link, with CheckPPTSlideNumber called between the
 * steps. EndQuiz and HandOverToFlashpoll are the two ways out once the presentation is taken; both
 * set m_ending, so the first one wins, and both go through giveBack. m_presentationTaken and
 * m_ending together decide whether a request to lock or unlock the windows is obeyed.
 */
#include "quiz/setupforms/ProgramShell.h"

#include "common/Prompt.h"
#include "common/forms/Clipboard.h"
#include "common/forms/ProgramStart.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "quiz/QuizMarkers.h"
#include "quiz/leaderboard/BoardShow.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace tallix::setupforms {

namespace {
// How long an earlier instance is asked to close.
constexpr int kEarlierInstanceWaitMs = 1000;
// Events let run after the last command to the controller, before the process ends.
constexpr int kEndPassMs = 100;
// A window caption's height.
constexpr int kCaptionPixels = 22;

// Gives 0 when no application is attached, so showSlideNumber stops before it asks for a view.
int slideShowCount(const ppt::Application &app)
{
    return app.isAttached() ? app.SlideShowWindows().Count() : 0;
}
}  // namespace

// m_windows reads m_names, not the moved-from parameter, which works because m_names is declared
// first. The state is only bound here: it is not yet constructed and must not be read.
ProgramShell::ProgramShell(ShellNames names, ShellState &state)
    : m_names(std::move(names))
    , m_shellState(state)
    , m_windows(std::make_unique<forms::PowerPointWindows>(m_names.titleRules))
{
    // _Exit runs no destructors or exit handlers and need not flush streams, hence the fflush of
    // all open output first. Callers test this function before use, so it may be emptied or
    // replaced.
    exitProgram = [](int code) {
        std::fflush(nullptr);
        std::_Exit(code);
    };
#ifndef NDEBUG
    debugPrompt = true;
#endif
    if (qEnvironmentVariableIntValue(m_names.debugVariable.toLatin1().constData()) == 1)
        debugPrompt = true;
}

// Defined here because the header only forward-declares ProgramInstance, and unique_ptr needs the
// complete type to delete it.
ProgramShell::~ProgramShell() = default;

// ---- start-up -------------------------------------------------------------------------------

std::optional<int> ProgramShell::showSlideNumber() const
{
    const ppt::Application app = ppt::Application::attach();
    if (slideShowCount(app) < 1)
        return std::nullopt;
    const ppt::Slide slide = app.ActivePresentation().SlideShowWindow().View().Slide();
    if (!slide.isValid() || slide.lastError())
        return std::nullopt;
    return slide.SlideIndex();
}

bool ProgramShell::presentationProgramRuns()
{
    m_windows->Forget();
    if (WindowExists(QStringLiteral("*PowerPoint*")))
        return true;
    if (exitProgram)
        exitProgram(0);
    // Reached only when exitProgram is empty or has been replaced by a function that returns.
    return false;
}

void ProgramShell::noteStartSlide()
{
    // When the command line gives no slide and no show can be read, StartSlide keeps the value it
    // had.
    ShellState &state = shellState();
    if (state.Fields.startSlide)
        state.StartSlide = *state.Fields.startSlide;
    else if (const std::optional<int> shown = showSlideNumber())
        state.StartSlide = *shown;
}

bool ProgramShell::startControllerOfAddIn(const ppt::Application &app)
{
    // Must come first: startController passes this folder on.
    shellState().BaseFolder = AddInFolder(app);
    return startController() && CheckPPTSlideNumber();
}

bool ProgramShell::takePresentation()
{
    // Set before the windows are locked, because ShowPowerPointWindows(true) does nothing without
    // it and an end during the steps below would leave them locked.
    m_presentationTaken = true;
    ShowPowerPointWindows(false);
    shellState().ChartFade = quiz::ReadChartFadeOption(shellState().BaseFolder);
    if (!CheckPPTSlideNumber())
        return false;
    if (!LoadComms()) {
        EndQuizOnSlide();
        return false;
    }
    // Asked again because the show may have moved to another slide while the link was being made.
    return CheckPPTSlideNumber();
}

bool ProgramShell::startController()
{
    switch (forms::StartController(shellState().BaseFolder, QString(), controllerWaitMs, m_names.program)) {
    case forms::ControllerStart::Running:
        return true;
    case forms::ControllerStart::StartFailed:
    case forms::ControllerStart::NotUp:
        prompt().msgBox(QStringLiteral("No link with voting control utility"), Msg::OkOnly | Msg::Critical, m_names.linkTitle);
        controllerNotStarted(QStringLiteral("no link with the controller"));
        break;
    case forms::ControllerStart::NotInstalled:
        controllerNotStarted(QStringLiteral("the controller is not installed"));
        break;
    }
    return false;
}

void ProgramShell::closeEarlierInstance()
{
    // Created once and kept, so that a later start can ask this one to end. With the program name
    // "Quiz" the names passed are "QuizProgram" and "Quiz2".
    if (!m_instance)
        m_instance = std::make_unique<forms::ProgramInstance>(m_names.program, m_names.program + QStringLiteral("Program"),
            [this] { EndQuizOnSlide(); });
    m_instance->takeOver(m_names.program + QLatin1Char('2'), kEarlierInstanceWaitMs);
}

QString ProgramShell::AddInFolder(const ppt::Application &app)
{
    const ppt::AddIn addIn = app.isAttached() ? app.AddIns(QStringLiteral("tallix")) : ppt::AddIn();
    const QString addInPath = addIn.isValid() ? addIn.Path() : QString();
    return addInPath.isEmpty()                  ? tallix::installFolder()
        : addInPath.endsWith(QLatin1Char('/')) ? addInPath
                                                : addInPath + QLatin1Char('/');
}

bool ProgramShell::enterPresentationFolder(const ppt::Application &app)
{
    const ppt::Presentation presentation = app.ActivePresentation();
    const QString presentationPath = presentation.isValid() ? presentation.Path() : QString();
    if (presentationPath.isEmpty() || !QDir::setCurrent(presentationPath))
        return false;
    QString &folder = shellState().PresentationFolder;
    folder = QDir::currentPath();
    // The size test keeps a bare "/" from being cut down to nothing.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return true;
}

void ProgramShell::MoveBoardBelowCaption(quiz::DisplayArea &area)
{
    // Top is a fraction of the screen height: on a 1080-pixel screen the caption adds 22 / 1080,
    // about 0.02, so 0.10 becomes 0.12. The pairs (-1, -1) and (-2, -2) are codes, and -1 moved to
    // -0.98 would no longer be recognised.
    const bool namedPlace = (area.Top == -1 && area.Left == -1) || (area.Top == -2 && area.Left == -2);
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!namedPlace && screen && screen->geometry().height() > 0)
        area.Top += float(kCaptionPixels) / float(screen->geometry().height());
}

void ProgramShell::ModeNotAvailable(const QString &what)
{
    prompt().msgBox(what + QStringLiteral(" is not available in this build."), Msg::OkOnly | Msg::Information,
        m_names.messageTitle);
    EndQuizOnSlide();
}

// ---- the way out ----------------------------------------------------------------------------

void ProgramShell::EndQuizOnSlide()
{
    // Written through the reference into the setting itself, and before EndQuiz asks finishCommand
    // what to send.
    onFinish() = 0;
    EndQuiz();
}

void ProgramShell::EndQuiz()
{
    // Giving back and pumping events can lead here again; the flag makes such a nested call return
    // at once.
    if (m_ending)
        return;
    m_ending = true;
    giveBack(true);
    if (const std::optional<QString> command = finishCommand())
        SendCommandtoController(*command);
    if (!m_lastCommand.isEmpty())
        SendCommandtoController(m_lastCommand);
    // Tested only now because sending a command may itself have loaded the link form. exitProgram
    // stops the process without running further events, so they get their time here.
    if (m_comms)
        pumpFor(kEndPassMs);
    if (exitProgram)
        exitProgram(0);
}

void ProgramShell::giveBack(bool atEnd)
{
    beforeGiveBack();
    ShowPowerPointWindows(true);
    leaderboard::GiveBackPresentation();
    if (atEnd) {
        afterGiveBack();
        // The slide show is activated last so that it ends up in front of the main window.
        if (bringsShowForward()) {
            desk::activateWindow(QStringLiteral("PowerPoint"));
            desk::activateWindow(QStringLiteral("PowerPoint Slide Show"));
        }
        if (parksCursorAtEnd())
            ParkCursorOnWindow();
    }
    ReleaseCursor();
    if (!atEnd)
        forms::setClipboardText(QString());
    HideAllForms();
    const QString &baseFolder = shellState().BaseFolder;
    if (!baseFolder.isEmpty())
        quiz::DeleteQuizActiveMarker(baseFolder);
}

void ProgramShell::HandOverToFlashpoll()
{
    if (m_ending)
        return;
    m_ending = true;
    // The presentation is given back here too: the quick question needs it.
    giveBack(false);
    ppt::Application::attach().Run(QStringLiteral("Flashpoll"));
    if (exitProgram)
        exitProgram(0);
}

// ---- windows and cursor ---------------------------------------------------------------------

bool ProgramShell::WindowExists(const QString &pattern)
{
    return m_windows->WindowExists(pattern);
}

void ProgramShell::ShowPowerPointWindows(bool enable)
{
    // A progress window closed on the way out would otherwise lock the presentation again.
    if (enable ? !m_presentationTaken : m_ending)
        return;
    m_windows->EnablePowerPointWindows(enable);
}

void ProgramShell::PositionFormOverPowerPoint(QWidget *form, bool show)
{
    m_windows->CentreFormOverPowerPoint(form, show);
}

void ProgramShell::ParkCursorOnWindow()
{
    m_windows->ParkCursorOnShow();
}

void ProgramShell::ReleaseCursor()
{
    forms::ShowMouseCursor();
    desk::releaseCursor();
}

void ProgramShell::HideAllForms()
{
    forms::HideAllForms(m_instance.get());
}

// ---- the controller -------------------------------------------------------------------------

bool ProgramShell::firstLinkMade() const
{
    return !m_comms->controllerUnavailable();
}

bool ProgramShell::LoadComms()
{
    // A repeated call loads nothing and reports the link's present state. Should the form have
    // been deleted, the QPointer is null and a new one is made.
    if (m_comms)
        return !m_comms->controllerUnavailable();
    m_comms = new forms::comms(forms::LinkStyle::Reshow);
    m_comms->messageTitle = m_names.linkTitle;
    m_comms->controllerStartTimeoutMs = controllerWaitMs;
    setUpLink(*m_comms);
    // The title, the timeout and setUpLink's changes have to be in place before this opens the
    // conversation. m_comms is already set, so a nested LoadComms makes no second form.
    m_comms->Form_Load();
    return firstLinkMade();
}

void ProgramShell::SendCommandtoController(const QString &command)
{
    if (!m_comms && !forms::ControllerWindowExists())
        return;
    if (!m_comms)
        LoadComms();
    m_comms->SendCommandtoController(command);
}

}  // namespace tallix::setupforms
