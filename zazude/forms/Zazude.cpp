/*
 * Carries one reshow program from its command line to the end of its process. ZazudeMain fills
 * m_state step by step, brings up the controller, asks an earlier instance to close, locks
 * PowerPoint's windows, opens the link and then hands over to the display, wizard, peek chart or
 * setup through function members that can be replaced. Between the slower steps it checks that the
 * show still stands on the slide it began with. A start-up that gives up goes through EndZazude,
 * which undoes what was taken and ends the process. The install folder in m_state has to be known
 * before any marker or result word can be written.
 */
#include "zazude/forms/Zazude.h"

#include "common/Files.h"
#include "common/Markers.h"
#include "common/Prompt.h"
#include "common/Records.h"
#include "common/VoteStatus.h"
#include "common/forms/ProgramStart.h"
#include "common/forms/comms.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "zazude/ZazudeCommandLine.h"
#include "zazude/forms/FormTChartDisplay.h"
#include "zazude/forms/ZazudeDisplay.h"
#include "zazude/forms/ZazudeModes.h"

#include <QApplication>
#include <QWindow>
#include <QDir>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace tallix::zazude {

namespace {
const QString kProgram = QStringLiteral("Zazude");
const QString kMessageTitle = QStringLiteral("tallix Zazude");
const QString kControllerTitle = QStringLiteral("tallix_controller");
const QString &kVoteFinished = result_word::VoteFinished;
// How long an earlier Zazude is asked to close.
constexpr int kEarlierInstanceWaitMs = 1000;
// Passes of deleting a voteTerminated.txt that keeps coming back.
constexpr int kDeleteTries = 50;
// Events let run after the last command to the controller, before the process ends.
constexpr int kEndPassMs = 100;

// The slide number the running show stands on; the error of the look-up otherwise.
struct ShowSlide
{
    std::optional<int> number;
    ppt::PptError error;
};

// Leaves both members unset when the application is not attached, so an absent error does not by
// itself mean that a number was found; callers test number before using it.
ShowSlide showSlideOf(const ppt::Application &app)
{
    ShowSlide r;
    if (!app.isAttached())
        return r;
    const ppt::Slide slide = app.ActivePresentation().SlideShowWindow().View().Slide();
    // Read before lastError, so that a failure of this call is caught by the test below along with
    // a failed slide look-up.
    const int number = slide.isValid() ? slide.SlideNumber() : 0;
    const ppt::PptError error = slide.lastError();
    if (!slide.isValid() || error) {
        // An invalid slide with no error of its own is reported as refused. Callers can then rely
        // on error being set whenever an attached application gave no number.
        r.error = error ? error : ppt::PptError{ppt::kErrRefused, QString()};
        return r;
    }
    r.number = number;
    return r;
}

// Gives 0 for a missing application as well as for one without a running show, so callers cannot
// tell the two apart from the count.
int slideShowCount(const ppt::Application &app)
{
    if (!app.isAttached())
        return 0;
    const ppt::SlideShowWindows shows = app.SlideShowWindows();
    return shows.isValid() ? shows.Count() : 0;
}
}  // namespace

Zazude::Zazude()
    : m_windows(std::make_unique<forms::PowerPointWindows>(forms::TitleRules::Zazude))
{
    // std::_Exit runs no destructors and no atexit handlers, so pending stdio output is flushed by
    // hand first. Anything that must happen at the end belongs in EndZazude before it calls
    // exitProgram.
    exitProgram = [](int code) {
        std::fflush(nullptr);
        std::_Exit(code);
    };
    runDisplay = RunZazudeDisplay;
    openSetup = OpenReshowSetup;
    openWizard = OpenReshowWizard;
    openPeekChart = OpenPeekChart;
}

Zazude::~Zazude() = default;

// ---- start-up -------------------------------------------------------------------------------

void Zazude::ZazudeMain(const QString &commandLine)
{
    m_windows->Forget();
    // Both lists start with one entry instead of none, so index 0 exists from the beginning.
    m_state.ZazudeVoteEntries = {ZazudeVoteEntry()};
    m_state.HistoricSourceCounts = {0};

    if (!WindowExists(QStringLiteral("*powerpoint*"))) {
        // Nothing has been taken yet: the end touches no marker.
        EndZazude();
        return;
    }

    const ZazudeCommandLine fields = ParseZazudeCommandLine(commandLine);
    m_state.CommandFileName = fields.CommandFileName;
    m_state.ZazudeMode = fields.ZazudeMode;
    m_state.ZazudeOrigin = fields.ZazudeOrigin;
    m_state.ZazudeExtra = fields.ZazudeExtra;
    // A slide given on the command line wins over the one the show stands on. If neither is known
    // the number is left alone, and CheckPPTSlideNumber treats 0 or less as nothing to compare
    // with.
    if (fields.slide) {
        m_state.ZazudeSlideNumber = *fields.slide;
    } else if (const ShowSlide shown = showSlideOf(ppt::Application::attach()); shown.number) {
        m_state.ZazudeSlideNumber = *shown.number;
    }
    const bool display = IsDisplayMode(m_state.ZazudeMode);
    if (!CheckPPTSlideNumber())
        return;

    const ppt::Application app = ppt::Application::attach();
    const ppt::AddIn addIn = app.isAttached() ? app.AddIns(QStringLiteral("tallix")) : ppt::AddIn();
    const QString addInPath = addIn.isValid() ? addIn.Path() : QString();
    // The add-in's folder is given a closing slash if it lacks one: "D:/tallix" becomes
    // "D:/tallix/". Once this is set, EndZazude counts the program as started, and from then on
    // removes the marker and writes the result word.
    m_state.AddinFolder = addInPath.isEmpty()  ? tallix::installFolder()
        : addInPath.endsWith(QLatin1Char('/')) ? addInPath
                                               : addInPath + QLatin1Char('/');

    if (!startController())
        return;
    // The presenter may have changed slides while the controller was starting, hence the check
    // after each step that can take time. False means that the end has already been run, so the
    // caller only has to return.
    if (!CheckPPTSlideNumber())
        return;

    closeEarlierInstance();
    ReadChartFadeSetting();
    if (!CheckPPTSlideNumber())
        return;

    // Has to follow closeEarlierInstance, which decides by the presence of this same file. A pass
    // counts as done only if the file is still absent after the delete; after 50 passes start-up
    // goes on regardless.
    for (int i = 0; i < kDeleteTries; ++i) {
        const QString terminated = installFile(kVoteStatusFile);
        if (!fileExists(terminated) || (deleteMarker(terminated) && !fileExists(terminated)))
            break;
    }
    if (!CheckPPTSlideNumber())
        return;

    // Only a display needs a running show; the wizard, setup and peek chart get past this without
    // one.
    if (display && slideShowCount(app) < 1) {
        EndZazude();
        return;
    }
    if (!CheckPPTSlideNumber())
        return;

    // From here PowerPoint's windows are locked, and EndZazude is what unlocks them. A new early
    // exit below must go through it, directly or by way of startUpFailed.
    EnablePowerPointWindows(false);
    if (!CheckPPTSlideNumber())
        return;

    LoadComms();
    WriteZazudeActiveMarker();

    // Can itself end the program, so m_ending is tested before the result is used. If the start
    // knew slide 4 and currentSlide.txt holds 6, a display goes on with 6; without the file the
    // call gives -1 and 4 stays.
    const int slide = GetCurrentSlideIndex();
    if (m_ending)
        return;
    // The slide of the show replaces the one the start knew, when there is one.
    if (display && slide >= 1)
        m_state.ZazudeSlideNumber = slide;

    const ppt::Presentation presentation = app.ActivePresentation();
    const QString presentationPath = presentation.isValid() ? presentation.Path() : QString();
    // Only a refused look-up is reported. A presentation that is invalid for another reason has an
    // empty path and ends without a message just below.
    if (!presentation.isValid() && presentation.lastError().code == ppt::kErrRefused) {
        startUpFailed(presentation.lastError().code, presentation.lastError().description);
        return;
    }
    if (presentationPath.isEmpty()) {
        // A presentation never saved has no folder: everything taken is given back.
        EndZazude();
        return;
    }
    if (refuseUncPath(presentationPath, QStringLiteral("tallix"))) {
        EndZazude();
        return;
    }
    if (!QDir::setCurrent(presentationPath)) {
        startUpFailed(0, QStringLiteral("The presentation's folder cannot be opened: ") + presentationPath);
        return;
    }
    // Read back from QDir after the change of folder, so it is in Qt's form with forward slashes.
    // Closing slashes are cut, but the size test keeps a lone "/" from becoming empty.
    m_state.PresentationFolder = QDir::currentPath();
    while (m_state.PresentationFolder.size() > 1 && m_state.PresentationFolder.endsWith(QLatin1Char('/')))
        m_state.PresentationFolder.chop(1);
    m_state.OneChartLegend.Alignment = 3;

    // Display and Wizard return from inside the switch. Peek chart and setup break out of it,
    // because they share the defaults and the check for an earlier instance that follow.
    switch (LaunchOf(fields)) {
    case ZazudeLaunch::Display:
        // The definition or vote is a file of the presentation folder, named bare.
        if (!isBareFileName(m_state.CommandFileName)) {
            prompt().msgBox(
                QStringLiteral("Could not find ") + m_state.CommandFileName, Msg::OkOnly, kMessageTitle);
            EndZazude();
            return;
        }
        ResetWindowLists();
        GrabSlideShow(*this);
        // Set before runDisplay, because AcknowledgesVoteData passes this flag on and the link may
        // ask for it while the display is running.
        m_displayStarted = true;
        if (runDisplay)
            runDisplay(*this);
        return;
    case ZazudeLaunch::Wizard:
        m_state.ZazudeChartCount = 0;
        m_state.ZazudeOnFinish = 1;
        m_state.ZazudeAutoStart = true;
        if (openWizard)
            openWizard(*this);
        return;
    case ZazudeLaunch::Peekchart:
    case ZazudeLaunch::Setup:
        break;
    }
    m_state.ZazudeChartCount = 0;
    m_state.ZazudeOnFinish = 1;
    m_state.ZazudeAutoStart = true;
    // Only the wizard opens beside an earlier Zazude that would not close.
    if (m_earlierInstance && desk::SingleInstance::runningInstance(kProgram) != 0) {
        EndZazude();
        return;
    }
    if (LaunchOf(fields) == ZazudeLaunch::Peekchart) {
        if (openPeekChart)
            openPeekChart(*this);
        return;
    }
    if (openSetup)
        openSetup(*this);
}

// Only a controller that is not installed stops the start. In that case EndZazude has already run
// when this returns false.
bool Zazude::startController()
{
    // A failed start, or a controller slow to come up, is left to the link to report.
    if (forms::StartController(m_state.AddinFolder, QStringLiteral("LoadHook"), controllerWaitMs, kProgram)
        == forms::ControllerStart::NotInstalled) {
        EndZazude();
        return false;
    }
    return true;
}

// Leaves one of three outcomes in m_earlierInstance. With the lock gained it is false. With the
// lock held elsewhere and a status file present, the other instance is not asked and the flag
// stays true. Otherwise the other instance is asked, and the flag is true only if it did not close
// within the wait.
void Zazude::closeEarlierInstance()
{
    // Asked to close, the program ends as every other way does.
    if (!m_instance)
        m_instance = std::make_unique<forms::ProgramInstance>(kProgram, QStringLiteral("ZazudeProgram"), [this] {
            EndZazude();
        });
    const bool another = !m_instance->lock();
    const bool terminatedExists = fileExists(installFile(kVoteStatusFile));
    m_earlierInstance = another;
    if (!another || terminatedExists) {
        m_instance->window()->show();
        return;
    }
    m_earlierInstance = !m_instance->askEarlierToClose(QStringLiteral("Zazude2"), kEarlierInstanceWaitMs);
}

// A refused call in a display ends without a message, since a box would come up over the show.
// Setup gets a plain request to open a presentation, and other cases get the code and text. Each
// path finishes in EndZazude.
void Zazude::startUpFailed(qint32 code, const QString &description)
{
    if (IsDisplayMode(m_state.ZazudeMode) && code == ppt::kErrRefused) {
        WriteVoteStatus(kVoteFinished);
        // EndZazude may call FinishZazude again straight after this; its m_finished latch makes
        // the second call do nothing.
        if (!chainpollRunning() && m_state.ZazudeOnFinish == 1)
            FinishZazude();
        EndZazude();
        return;
    }
    if (m_state.ZazudeMode.trimmed().toUpper() == QLatin1String("SETUP")) {
        prompt().msgBox(QStringLiteral("Please open a presentation"),
            Msg::OkOnly | Msg::Information,
            QStringLiteral("tallix"));
    } else {
        prompt().msgBox(QStringLiteral("Source: Zazude\r\n\r\nError: ") + QString::number(code)
                + QStringLiteral("\r\n") + description,
            Msg::OkOnly | Msg::Exclamation,
            QStringLiteral("Zazude Unexpected Error - Main Error Handler"));
    }
    EndZazude();
}

// True means carry on, which includes the cases with nothing to compare: a mode other than
// display, an unknown slide or no running show. False means that the end has begun, so callers
// return without cleaning up themselves.
bool Zazude::CheckPPTSlideNumber()
{
    if (m_ending)
        return false;
    // Only a known slide can have been left.
    if (!IsDisplayMode(m_state.ZazudeMode) || m_state.ZazudeSlideNumber <= 0)
        return true;
    const ppt::Application app = ppt::Application::attach();
    if (slideShowCount(app) < 1)
        return true;
    const ShowSlide shown = showSlideOf(app);
    if (shown.error) {
        // The show cannot be asked where it is: report what is known and end.
        const int viewType = app.ActiveWindow().ViewType();
        const QString description
            = shown.error.description.isEmpty() ? ppt::describeError(shown.error.code) : shown.error.description;
        prompt().msgBox(QStringLiteral("Module: CheckPPTSlideNumber\r\n\r\nSource: Zazude\r\n\r\nError: %1\r\n%2"
                                       "\r\n\r\nAdditional Info: PPT.SlideShowWindows.Count = %3\r\n"
                                       "PPT.ActiveWindow.View.Type = %4")
                            .arg(shown.error.code)
                            .arg(description)
                            .arg(slideShowCount(app))
                            .arg(viewType),
            Msg::OkOnly | Msg::Exclamation,
            QStringLiteral("Zazude Unexpected Error"));
        EndZazude();
        return false;
    }
    // For a reshow begun on slide 4 with the show now on 5, ZazudeOnFinish becomes 0. EndZazude
    // then skips FinishZazude, and no NextSlide command is sent that would move the show on from
    // 5.
    if (shown.number && *shown.number != m_state.ZazudeSlideNumber) {
        // The presenter has moved on: the show is not moved again.
        m_state.ZazudeOnFinish = 0;
        EndZazude();
        return false;
    }
    return true;
}

// ---- the end of a reshow --------------------------------------------------------------------

void Zazude::EndZazude()
{
    if (m_ending)
        return;
    // Set before anything else because closing charts and pumping events below can run handlers
    // that call EndZazude again; those calls return at the test above.
    m_ending = true;
    EnablePowerPointWindows(true);
    desk::activateWindow(QStringLiteral("PowerPoint"));
    desk::activateWindow(QStringLiteral("PowerPoint Slide Show"));
    // Before the install folder is known nothing has been written.
    const bool started = !m_state.AddinFolder.isEmpty();
    if (started) {
        deleteMarker(installFile(QStringLiteral("zaZudeActive.txt")));
        WriteVoteStatus(kVoteFinished);
    }
    // The reshow's windows, each let go before the next; the others go with the process.
    for (const QPointer<FormTChartDisplay> &chart : std::as_const(ChartWindows)) {
        if (chart) {
            chart->close();
            QCoreApplication::processEvents();
        }
    }
    // A peek chart goes back to the slide it came from and does not call FinishZazude, so the
    // controller is not told to advance. The added slide is hidden before the show returns.
    if (m_state.PeekchartZazude) {
        if (m_state.PeekchartSlideAdded)
            HideLastSlide();
        ReturnToSlide(m_state.PeekchartReturnSlide);
    } else if (started && m_state.ZazudeOnFinish == 1 && !chainpollRunning()) {
        FinishZazude();
    }
    ParkMouseCursor();
    forms::ShowMouseCursor();
    desk::releaseCursor();
    // FinishZazude may just have sent a command. The link gets a short run of the event loop,
    // because the process ends right after this.
    if (m_comms)
        pumpFor(kEndPassMs);
    if (exitProgram)
        exitProgram(0);
}

// Runs once, whether reached from startUpFailed or EndZazude. A reshow launched from a vote
// returns before any command is sent, with the latch already set.
void Zazude::FinishZazude()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_state.ZazudeOrigin == QLatin1String("LaunchedFromVote"))
        return;
    ppt::Application app = ppt::Application::attach();
    // Stays 0 when no show can be asked, so the command is then "NextSlide,0"; with the show on
    // slide 7 it is "NextSlide,7".
    int slide = 0;
    if (slideShowCount(app) > 0) {
        if (const ShowSlide shown = showSlideOf(app); shown.number)
            slide = *shown.number;
    }
    if (m_state.ZazudeMode != QLatin1String("Series vote"))
        SendCommandtoController(QStringLiteral("NextSlide,") + QString::number(slide));
    WriteVoteStatus(QStringLiteral("End of Zazude"));
    desk::activateWindow(QStringLiteral("Voting..."));
    app.release();
}

// Slides count from 1, so Item(count) is the last one. EndZazude calls this only when
// PeekchartSlideAdded is set; without that condition it would hide a slide belonging to the
// presentation itself.
void Zazude::HideLastSlide()
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return;
    const ppt::Slides slides = app.ActivePresentation().Slides();
    const int count = slides.Count();
    if (count >= 1)
        slides.Item(count).SlideShowTransition().setHidden(true);
}

void Zazude::ReturnToSlide(int slide)
{
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached() || slide < 1)
        return;
    app.ActivePresentation().SlideShowWindow().View().GotoSlide(slide, true);
}

// ---- markers and the result word ------------------------------------------------------------

QString Zazude::installFile(const QString &name) const
{
    return findFileNoCase(m_state.AddinFolder, name);
}

// While this marker is held, neither EndZazude nor startUpFailed calls FinishZazude, so the show
// is not advanced from here.
bool Zazude::chainpollRunning() const
{
    return activeMarkerHeld(installFile(QStringLiteral("chainpollRunning.txt")));
}

// The first word written in a run stays. EndZazude writes kVoteFinished before calling
// FinishZazude, so the word FinishZazude offers afterwards stops at the latch. An empty folder
// returns without setting the latch.
void Zazude::WriteVoteStatus(const QString &word)
{
    if (m_statusWritten || m_state.AddinFolder.isEmpty())
        return;
    m_statusWritten = true;
    VoteStatusWriter(m_state.AddinFolder).WriteVoteStatus(word);
}

// Called after closeEarlierInstance, because an earlier Zazude deletes this same file as it ends
// and would take a marker written sooner with it.
void Zazude::WriteZazudeActiveMarker()
{
    if (m_state.AddinFolder.isEmpty())
        return;
    createActiveMarker(installFile(QStringLiteral("zaZudeActive.txt")),
        RecordWriter().addString(QStringLiteral("Zazude Active")).record());
}

void Zazude::ReadChartFadeSetting()
{
    m_state.ChartFadeOn = ReadChartFade(m_state.AddinFolder, m_state.ChartFadeOn);
}

// Tries currentSlide.txt first, then the running show, then the slide selected in the editing
// window. -1 means not found; it is also returned when the file gives nothing but the start
// already knew a slide, so that number is kept.
int Zazude::GetCurrentSlideIndex()
{
    int result = -1;
    const QString slideFile = installFile(QStringLiteral("currentSlide.txt"));
    if (fileExists(slideFile)) {
        if (const std::optional<QString> text = readMarker(slideFile); text && !text->trimmed().isEmpty()) {
            RecordReader reader(*text);
            const qint64 number = reader.readInt();
            if (reader.ok())
                result = int(number);
        }
    }
    if (result != -1 || m_state.ZazudeSlideNumber != 0)
        return result;
    const ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return result;
    const bool showWanted = IsDisplayMode(m_state.ZazudeMode)
        || m_state.CommandFileName.trimmed().toUpper() == QLatin1String("PEEKCHART");
    if (showWanted || slideShowCount(app) > 0) {
        const ShowSlide shown = showSlideOf(app);
        if (shown.number)
            return *shown.number;
        // Only modes that need a show end here. The value returned is still -1, so a caller must
        // look at m_ending to learn that the program is closing.
        if (showWanted && shown.error.code == ppt::kErrRefused) {
            prompt().msgBox(QStringLiteral("The slide show for the active presentation is not running\r\n\r\n"
                                           "Zazude will now shut down"),
                Msg::OkOnly | Msg::Information,
                kMessageTitle);
            EndZazude();
        }
        return result;
    }
    // No show: the slide selected in the editing window, its view left as it was.
    const ppt::DocumentWindow window = app.ActiveWindow();
    if (!window.isValid())
        return result;
    const int viewType = window.ViewType();
    window.setViewType(1);
    const ppt::Slide slide = window.View().Slide();
    if (slide.isValid())
        result = slide.SlideIndex();
    window.setViewType(viewType);
    return result;
}

// ---- files of the presentation --------------------------------------------------------------

std::optional<QString> Zazude::PresentationFile(const QString &name) const
{
    // The qualifier is needed: inside the class the bare name finds this one-argument member and
    // hides the free function.
    return zazude::PresentationFile(m_state.PresentationFolder, name);
}

// Gives an empty string when PresentationFile yields no path, so callers check for that before
// opening anything.
QString Zazude::CommandFilePath() const
{
    return PresentationFile(m_state.CommandFileName).value_or(QString());
}

// ---- windows --------------------------------------------------------------------------------

void Zazude::ResetWindowLists()
{
    m_windows->FindPowerPointWindows();
}

void Zazude::EnablePowerPointWindows(bool enable)
{
    // Set before the lock is applied or lifted, so that the call below works with the pointer rule
    // of the current mode.
    m_windows->setLockHidesPointer(IsDisplayMode(m_state.ZazudeMode));
    m_windows->EnablePowerPointWindows(enable);
}

// The place is worked out for the window with its frame, while setGeometry takes the area inside
// it, so the frame is added first and taken off again. With margins of 8 left, right and bottom
// and 31 on top, a place at 100,50 of 400 by 300 gives a client area at 108,81 of 384 by 261. A
// child widget has no frame and uses the place as it is.
bool Zazude::PlaceOuterRect(
    QWidget *window, const QRect &show, double top, double left, double height, double width)
{
    if (!window || show.isEmpty())
        return false;
    // The platform window tells its frame even before it is shown.
    if (window->isWindow())
        window->winId();
    const QWindow *handle = window->isWindow() ? window->windowHandle() : nullptr;
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const QRect outer = window->geometry().marginsAdded(frame);
    const QRect place = forms::PowerPointWindows::PlacementRect(show, outer, top, left, height, width, true);
    const QRect client = place.marginsRemoved(frame);
    // A place smaller than the frame would leave a size of zero or less, so each side is held to
    // at least 1.
    window->setGeometry(client.x(), client.y(), qMax(1, client.width()), qMax(1, client.height()));
    window->repaint();
    return true;
}

bool Zazude::PlaceChartWindow(QWidget *window, double top, double left, double height, double width)
{
    // value(0) gives 0 for an empty list, so the windows are searched for only when no slide-show
    // window is known yet.
    if (m_windows->slideShowHandles().value(0) == 0)
        ResetWindowLists();
    if (PlaceOuterRect(window, m_windows->ShowRect(), top, left, height, width))
        return true;
    std::fprintf(stderr,
        "Zazude: no slide-show window to place %s on\n",
        window ? qPrintable(window->objectName()) : "a window");
    return false;
}

void Zazude::CentreFormOnPowerPoint(QWidget *form, bool show)
{
    m_windows->CentreFormOverPowerPoint(form, show);
}

bool Zazude::WindowExists(const QString &pattern)
{
    // The controller's window is hidden; it is found by its title alone.
    if (pattern.compare(kControllerTitle, Qt::CaseInsensitive) == 0)
        return forms::ControllerWindowExists();
    return m_windows->WindowExists(pattern);
}

// True if at least one top-level widget bears one of the names, shown or hidden. Unnamed widgets
// are skipped, so an argument left empty cannot match them.
bool Zazude::IsFormLoaded(const QString &a, const QString &b, const QString &c, const QString &d)
{
    const QStringList names{a, b, c, d};
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        const QString name = w->objectName();
        if (!name.isEmpty() && names.contains(name))
            return true;
    }
    return false;
}

void Zazude::ParkMouseCursor()
{
    if (m_windows->slideShowHandles().value(0) == 0)
        ResetWindowLists();
    m_windows->ParkCursorOnShow();
}

// ---- the controller -------------------------------------------------------------------------

void Zazude::LoadComms()
{
    if (m_comms)
        return;
    m_comms = new forms::comms(forms::LinkStyle::Reshow);
    // Set before Form_Load, so the link already has its answer when it starts working.
    m_comms->acknowledgeData = [this] {
        return AcknowledgesVoteData();
    };
    m_comms->Form_Load();
}

bool Zazude::AcknowledgesVoteData() const
{
    // Unlike IsFormLoaded, this asks for a visible window: a chooser that is loaded but hidden
    // does not count.
    const bool chooserUp = [] {
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("formPreviousResults") && w->isVisible())
                return true;
        return false;
    }();
    return zazude::AcknowledgesVoteData(m_state.ZazudeMode, m_displayStarted && !m_ending, chooserUp);
}

// With neither a link nor a controller window the command is dropped. Otherwise LoadComms opens
// the link if there is none, so m_comms is set before it is used.
void Zazude::SendCommandtoController(const QString &command)
{
    // Only a controller that is up is told: the end never starts one.
    if (!m_comms && !forms::ControllerWindowExists())
        return;
    LoadComms();
    m_comms->SendCommandtoController(command);
}

}  // namespace tallix::zazude
