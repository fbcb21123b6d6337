/*
 * Runs the voting program from its start to its end. Main finds PowerPoint, the controller and the
 * presentation folder, prepares the vote data and the process, and goes on to the wizard or to
 * openWorkshop, which loads the process and opens the windows. cmd_AutoStart_Click decides whether
 * a run is due and marks it pending; armRun and startRun then open the run window from the event
 * loop. CloseRirare is the orderly way out: it saves a show run, reports, and calls endNow. The
 * flags m_closing and m_ended stop waits and deferred steps once the end has begun.
 */
#include "rirare/voterun/forms/Rirare.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Trace.h"
#include "common/forms/CellGrid.h"
#include "common/forms/ProgramStart.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "rirare/graphwin/forms/AverageGraphForms.h"
#include "rirare/graphwin/forms/RirareGraphOpener.h"
#include "rirare/graphwin/forms/xyVoteAverageGraph.h"
#include "rirare/graphwin/forms/xyVoteDistributionGraph.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/itemlist/forms/ListItemEditor.h"
#include "rirare/prefs/forms/PreferencesForms.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/Maintenance.h"
#include "rirare/results/SpellCheck.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/results/forms/GraphWaits.h"
#include "rirare/results/forms/SpellDialog.h"
#include "rirare/setup/forms/SetupForms.h"
#include "rirare/specialvotes/forms/BalanceForms.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/infoForm.h"
#include "rirare/specialvotes/forms/sifter.h"
#include "rirare/specialvotes/forms/xyVoteRevote.h"
#include "rirare/store/DefaultPasswords.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/store/SlideMasterStyle.h"
#include "rirare/voterun/MatrixVoteRecord.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/RunServices.h"
#include "rirare/voterun/forms/RirareForms.h"
#include "rirare/voterun/forms/RirareListHost.h"
#include "rirare/voterun/forms/ShowControl.h"
#include "rirare/voterun/forms/ControllerConnection.h"
#include "rirare/voterun/forms/ProcessOpening.h"
#include "rirare/voterun/forms/WorkshopWindows.h"
#include "rirare/voterun/forms/comms.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"
#include "common/VoteStatus.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tallix::rirare {

using namespace rirare_timing;

Q_LOGGING_CATEGORY(lcInformation, "tallix.rirare.information")

namespace {
const QString kProgram = QStringLiteral("Rirare");
const QString kTallix = QStringLiteral("tallix");

// Paths here are built by plain joining, so a folder has to end in a slash before a file name is
// added.
QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The list's item editor over a window, on an item; none without the list.
std::unique_ptr<ListItemEditor> listItemEditor(
    Workshop &workshop, xyVote *list, qsizetype item, EditorMode mode, QWidget *over)
{
    if (!list)
        return nullptr;
    // The editor works on the list's own session, so the item is set there before the editor is
    // made.
    list->session().editItemIndex = item;
    return std::make_unique<ListItemEditor>(mode, workshop, list->session(), list->Grid_Items()->font(), over);
}

}  // namespace

ReferenceSize Rirare::showReferenceSize() const
{
    return m_show.referenceSize();
}

QSize Rirare::areaTwips() const
{
    return m_show.areaTwips();
}

// Found by type among the top-level widgets, hidden ones included; a caller that needs visible
// windows has to test for that.
QList<QWidget *> Rirare::graphWindows()
{
    QList<QWidget *> graphs;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<xyVoteGraph *>(w) || qobject_cast<xyVoteAverageGraph *>(w)
            || qobject_cast<xyVoteDistributionGraph *>(w))
            graphs.append(w);
    return graphs;
}

// The wizard's way back into the program. Commands go out through m_comms without a null test, so
// that object has to exist before the wizard starts. Ending the wizard goes straight to endNow and
// skips the clean-up and messages of CloseRirare.
class Rirare::WizardLink : public ShowWizardProgram
{
public:
    explicit WizardLink(Rirare &program)
        : ShowWizardProgram(program.m_installFolder)
        , m_program(program)
    { }
    void sendCommand(const QString &command) override
    {
        m_program.m_comms->SendCommandtoController(command, false);
    }
    void endProgram() override { m_program.endNow(0); }
    std::optional<LoadHooks> loadHooks() override { return m_program.processLoadHooks(); }

private:
    Rirare &m_program;
};

// Supplies the cover window with its picture and its place over the show. The picture comes from
// the first slide show window, searched for anew on each grab because the show may have been
// opened or closed since; a failed grab falls back to the cover's own painting, or to a null image
// when there is no cover.
class Rirare::BackgroundCover : public BackgroundCoverHost
{
public:
    explicit BackgroundCover(Rirare &program)
        : m_program(program)
    { }
    QImage grabBackground() override
    {
        m_program.m_windows.FindPowerPointWindows();
        const QList<qint64> &shows = m_program.m_windows.slideShowHandles();
        if (!shows.isEmpty() && shows.first() != 0) {
            const QImage shot = desk::grabWindow(shows.first());
            if (!shot.isNull())
                return shot;
        }
        // No show to take the slide from: the cover as it is painted.
        return m_program.m_blank ? m_program.m_blank->grab().toImage() : QImage();
    }
    void closeProgram() override { m_program.CloseRirare(false, false, false); }
    bool placeOverShow(QWidget *window) override { return m_program.PlaceRelativeToSlideShow(window, 0, 0, 1, 1); }

private:
    Rirare &m_program;
};

// Answers the information window's questions from the program's state. The list is brought up only
// if it exists and neither a special vote nor an active sifter is under way, as it would otherwise
// cover them.
class Rirare::InfoNotices : public InfoNoticeHost
{
public:
    explicit InfoNotices(Rirare &program)
        : m_program(program)
    { }
    bool quitting() override { return m_program.m_closing; }
    void showItemList() override
    {
        // Not over a special vote that still runs.
        const sifter *sifting = m_program.m_specialVoteWindows.sifterWindow();
        if (!m_program.m_list || m_program.m_specialVoteWindows.underWay() || (sifting && sifting->active()))
            return;
        m_program.m_list->showRiskList();
        m_program.m_list->show();
    }
    void centreOverShow(QWidget *window) override { m_program.PlaceRelativeToSlideShow(window, -2, -2, 0, 0); }

private:
    Rirare &m_program;
};

Rirare::Rirare()
{
    // Until a process is set up nothing moves the show on at the end.
    m_process.onFinish = 0;
    // _Exit runs no destructors and no exit handlers, so whatever must be kept has to be written
    // before endNow is called; only the C streams are flushed here. The function is held in a
    // member, so it can be replaced by one that returns.
    exitProgram = [](int code) {
        std::fflush(nullptr);
        std::_Exit(code);
    };
}

Rirare::~Rirare()
{
    // The registered notice is the address of a member, so it is withdrawn before the members are
    // destroyed.
    setSaveNotice(nullptr);
}

// Makes the window at first use. Its host is made before it, because the window is constructed on
// a reference to the host, and setUpInfo comes after the assignment, because it returns at once
// while m_info is empty.
infoForm &Rirare::information()
{
    if (!m_info) {
        m_infoNotices = std::make_unique<InfoNotices>(*this);
        m_info = std::make_unique<infoForm>(*m_infoNotices);
        setUpInfo();
    }
    return *m_info;
}

void Rirare::showInformation(const QString &text)
{
    qCInfo(lcInformation).noquote() << "information window:" << text;
    information().setCaption(text);
    m_info->show();
}

LoadHooks Rirare::processLoadHooks()
{
    LoadHooks hooks;
    hooks.host = &m_fileNotices;
    // The screens are made as a new process makes them: the slide master's fonts and colours.
    hooks.screens = m_newProcess;
    // The size is asked for again at each load, since the one stored in m_newProcess was measured
    // in Main.
    hooks.screens.size = m_show.referenceSize();
    return hooks;
}

void Rirare::installSaveNotice()
{
    setSaveNotice(&m_fileNotices);
}

// Only the first call has an effect. When exitProgram is empty or returns, control comes back to
// the caller with m_ended set, which is why callers return right after it and the waits test the
// flag.
void Rirare::endNow(int code)
{
    if (m_ended)
        return;
    m_ended = true;
    if (exitProgram)
        exitProgram(code);
}

bool Rirare::startControllerIfMissing()
{
    if (m_windows.WindowExists(QStringLiteral("tallix_controller")) || forms::ControllerWindowExists())
        return true;
    QElapsedTimer since;
    since.start();
    const forms::ControllerStart started
        = forms::StartController(m_installFolder, QString(), kControllerStartMs, kProgram);
    // Only a controller that is not installed counts as a failure; any other outcome of the start
    // goes on as if it had been found.
    if (started == forms::ControllerStart::NotInstalled)
        return false;
    // The pause after a start is kept whatever the controller did meanwhile.
    const qint64 left = kControllerPauseMs - since.elapsed();
    // The time already spent starting counts towards the pause: with a pause of 3000 ms and a
    // start that took 1200, another 1800 are waited.
    if (left > 0)
        pumpFor(int(left));
    return true;
}

// Lets one copy run at a time. True means this copy goes on: it got the lock, it is the wizard,
// the earlier copy announced its end, or the earlier copy could not be brought to the front and
// its windows were told to close. False means the other copy was activated and this one has ended.
bool Rirare::singleInstance()
{
    m_instance = std::make_unique<forms::ProgramInstance>(kProgram, QStringLiteral("RirareProgram"), [this] {
        CloseRirare(false, false, false);
    });
    if (m_instance->lock() || m_cmd.cmdFile == QLatin1String("WIZARD")) {
        m_instance->window()->show();
        return true;
    }
    const QString terminated = findFileNoCase(m_installFolder, kVoteTerminated);
    // The marker file shows that the earlier copy is on its way out, so its lock is worth waiting
    // for; without the file the presenter is told about the open exercise.
    if (waitUntil([&] { return fileExists(terminated); }, kOtherInstanceMs, 50)) {
        // The earlier copy is ending: its lock is taken over once it is free.
        waitUntil([&] { return m_instance->lock(); }, kOtherInstanceMs, 50);
        m_instance->window()->show();
        return true;
    }
    // This copy carries another title while windows called kProgram are activated or closed below,
    // and gets its usual title back afterwards.
    m_instance->window()->setWindowTitle(QStringLiteral("Rirare2"));
    prompt().msgBox(QStringLiteral("Another Rirare exercise is still open\r\nPlease use ALT+Tab to change to it"),
        Msg::OkOnly | Msg::Information,
        kMatrixTitle);
    if (desk::activateWindow(kProgram)) {
        endNow(0);
        return false;
    }
    desk::closeWindowsByTitle(kProgram);
    m_instance->window()->setWindowTitle(kProgram);
    m_instance->window()->show();
    // Makes Main return without its message when no presentation folder is found.
    m_skipErrors = true;
    return true;
}

int Rirare::GetCurrentSlide()
{
    return ShowControl::currentSlide(m_installFolder);
}

void Rirare::setListCaption()
{
    if (!m_list)
        return;
    const QString name = m_process.isUntitled() ? QString() : QFileInfo(m_process.processPath).fileName();
    // The last four characters, the extension, are cut: "risk.mtx" shows as "risk". The word
    // "merged" is more than a label: cmd_AutoStart_Click looks for "merge" in this title to refuse
    // a vote, so the wording cannot change on its own.
    m_list->setWindowTitle((m_process.mergedMeeting ? QStringLiteral("tallix matrix: merged meeting: ")
                                                    : QStringLiteral("tallix matrix: "))
        + name.left(std::max<qsizetype>(0, name.size() - 4)));
}

bool Rirare::loadProcess()
{
    if (m_opening.open())
        return true;
    // A show run of a process that is not there, or did not load whole, ends at once: the file
    // is never saved over.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    endNow(0);
    return false;
}

void Rirare::showBackground()
{
    const QString image = findFileNoCase(m_installFolder, kBlankFormImage);
    // The old picture has to go first, because the wait below takes the file's existence as the
    // sign that the new one was written.
    DeleteUntilGone(image, kDeleteMs);
    if (!m_backgroundCover)
        m_backgroundCover = std::make_unique<BackgroundCover>(*this);
    m_blank = std::make_unique<blankForm>(*m_backgroundCover);
    m_blank->pictureFile = image;
    // The background of the result windows: the slide without its shapes, a chosen picture or
    // painted colours, as the process says.
    m_blank->process = &m_process;
    m_blank->installFolder = m_installFolder;
    m_blank->displayMode = ModeOf(m_cmd.cmdMode) == RirareMode::Display;
    m_blank->currentSlide = m_startSlide;
    m_blank->Form_Load();
    // Without a show to be placed over, the cover takes the whole primary screen.
    if (!PlaceRelativeToSlideShow(m_blank.get(), 0, 0, 1, 1) && QGuiApplication::primaryScreen())
        m_blank->setGeometry(QGuiApplication::primaryScreen()->geometry());
    m_blank->show();
    // Each poll starts the grab timer again if it has run out without leaving a file, so a failed
    // grab is retried until the time limit.
    const bool kept = waitUntil(
        [&] {
            if (!m_blank->timer_graphBGgrab()->isActive() && !fileExists(image))
                m_blank->timer_graphBGgrab()->start();
            return fileExists(image);
        },
        kBackgroundMs,
        20);
    if (!kept)
        std::fprintf(stderr, "rirare: the slide picture was not kept; the painted background is used\n");
}

// Makes the list window and gives it its workshop, place, folder and host before the other windows
// are installed on it. In show and series mode it then presses the start button itself; as
// start-up is not over at that point, a run that is due only stays pending.
void Rirare::OpenListWindow()
{
    m_list = std::make_unique<xyVote>(m_process);
    m_list->setWorkshop(&m_workshop);
    PlaceRelativeToSlideShow(m_list.get(), 0, 0, 1, 1);
    setListCaption();
    m_list->setInstallFolder(m_installFolder);
    m_listHost = std::make_unique<RirareListHost>(*this);
    m_list->setHost(m_listHost.get());
    m_workshopWindows.install();
    // A list shown while its windows were still being installed offers them now.
    m_list->updateCommands();
    m_list->showRiskList();
    const RirareMode mode = ModeOf(m_cmd.cmdMode);
    // May end the program or leave a run pending, so openWorkshop tests the flags after this
    // method returns.
    if (mode == RirareMode::Display || mode == RirareMode::SeriesVote)
        cmd_AutoStart_Click();
}

void Rirare::spellCheck()
{
    // The list is the dialog's parent and may be null; the check of the process itself does not
    // need it.
    SpellDialog dialog(m_list.get());
    // The list's item editor checks its own boxes after the process.
    class ListSpelling : public SpellCheckHost
    {
    public:
        ListSpelling(Rirare &program, SpellDialog &dialog)
            : m_program(program)
            , m_dialog(dialog)
        { }
        void itemEditorCheck() override
        {
            if (m_program.m_list)
                spellCheckItemEditor(m_program.m_workshop, m_program.m_list->session(), m_dialog);
        }

    private:
        Rirare &m_program;
        SpellDialog &m_dialog;
    } host(*this, dialog);
    spellCheckControl(m_workshop, SpellWindow::Other, dialog, host, spellDictionaryFolders(m_installFolder));
    if (m_list)
        m_list->showRiskList();
}

// Decides whether a vote can start, and how. Merged and unsaved meetings are stopped first; then a
// stopped run is continued, or a fresh one goes through the sifter and the test for selected
// items. Where there is nothing to vote on, the list is shown instead. No run is started here
// directly: the method sets m_runPending.
void Rirare::cmd_AutoStart_Click()
{
    if (m_list->windowTitle().contains(QLatin1String("merge"))) {
        prompt().msgBox(QStringLiteral("You can not vote in a merged file\r\nTo vote again in this matrix you need to clear the data"),
            Msg::OkOnly | Msg::Information,
            kMatrixTitle);
        // In a show run a merged meeting counts as finished, which finishedDisplay needs in order
        // to leave its graphs up.
        if (ModeOf(m_cmd.cmdMode) == RirareMode::Display)
            m_process.run.processFinished = true;
        return;
    }
    if (m_process.isUntitled()) {
        if (prompt().msgBox(QStringLiteral("Please save your meeting before voting"), Msg::OkCancel, kMatrixTitle)
            == MsgResult::Cancel)
            return;
        // A cancelled or failed save gives an empty path, and the vote is not started.
        if (askProcessFileName(m_process.resultsFolder + SuggestedProcessName(QDateTime::currentDateTime())).isEmpty())
            return;
    }
    EnsureVotingOrder(m_process);
    m_list->CheckValidAssessments(true);
    // 1 continues a stopped run, 0 starts a fresh one, and any other answer means no run. Starting
    // at 1 lets a resumed vote of new items pass by the sifter and the test for selected items,
    // which are for fresh runs.
    qint16 existing = 1;
    if (m_vote.resumeRequested) {
        // A vote of new items left the position where the workshop stood (item index and
        // assessment); the log, written by that vote, would take it away.
        m_vote.resumeRequested = false;
    } else {
        // The existing-data question may end the show start as a set-up start, or keep the
        // data without running ("VotesNotCleared").
        m_vote.commandMode = m_cmd.cmdMode;
        m_vote.commandOption = m_cmd.cmdRemaining;
        existing = checkExistingData(m_workshop);
        // The question works on copies of mode and option in m_vote, so a changed mode is passed
        // back through setCommandMode to reach the windows that hold it as well.
        if (m_vote.commandMode != m_cmd.cmdMode)
            setCommandMode(m_vote.commandMode);
        m_cmd.cmdRemaining = m_vote.commandOption;
        if (existing == 1) {
            // Continue the stopped run at the item the log names.
            m_vote.resumeRequested = false;
            m_process.run.jumpPending = true;
            m_run.jumpItem = m_vote.resumeItem;
        } else if (existing != 0) {
            return;
        }
    }
    const auto anySelected = [this] {
        return std::any_of(m_process.items.cbegin(), m_process.items.cend(),
            [](const RiskItem &item) { return item.selectedForVoting; });
    };
    if (existing == 0 && m_process.sifterSettings[2] == 1 && openSifter(0)) {
        // A fresh run sifts the items first, then votes those still selected.
        waitUntilWindowClosed(m_specialVoteWindows.sifterWindow());
        m_list->showRiskList();
        if (m_closing || m_ended)
            return;
        // After sifting, the list comes up instead of the run if the process asks for it or if no
        // item is still selected.
        if (m_process.showListBeforePolling != 0 || !anySelected()) {
            m_list->show();
            return;
        }
    }
    if (existing == 0 && !anySelected()) {
        m_list->showRiskList();
        m_list->show();
        return;
    }
    // The run starts once the start-up has shown its windows.
    m_runPending = true;
    // During start-up the flag alone is set, and openWorkshop arms the run when its windows are
    // up. Later starts arm it at once.
    if (m_startedUp)
        armRun();
}

// Keeps the copies of the mode in step: the graph session, the cover and the information window
// each hold their own. The two windows may not exist yet; they are given the mode when they are
// set up.
void Rirare::setCommandMode(const QString &mode)
{
    m_cmd.cmdMode = mode.trimmed().toUpper();
    const bool display = ModeOf(m_cmd.cmdMode) == RirareMode::Display;
    m_graphSession.runMode = m_cmd.cmdMode;
    if (m_blank)
        m_blank->displayMode = display;
    if (m_info)
        m_info->cmdLineMode = m_cmd.cmdMode;
}

// Defers the start to the event loop, so the code that asked for it finishes first. The flags are
// tested when the timer fires, since the program may have begun to close by then. Clearing
// m_runPending makes a second timer harmless if two were armed.
void Rirare::armRun()
{
    QTimer::singleShot(0, this, [this] {
        if (!m_runPending || m_closing || m_ended)
            return;
        m_runPending = false;
        startRun();
    });
}

void Rirare::editListItem(qsizetype item, bool insert)
{
    if (const auto editor = listItemEditor(m_workshop, m_list.get(), item, insert ? EditorMode::Insert : EditorMode::Edit,
            m_runtime.get()))
        editor->run();
}

void Rirare::openZoomEditor(qsizetype item)
{
    // The zoom view of the item being voted on; what it keeps is stored in the item.
    if (item < 0 || item >= m_process.items.size())
        return;
    if (const auto editor = listItemEditor(m_workshop, m_list.get(), item, EditorMode::Edit, m_runtime.get())) {
        editor->Image1_Click(m_process.zoomTextBox);
        editor->Command6_Click();
    }
}

void Rirare::startRun()
{
    if (m_run.runDepth > 0 && m_runtime) {
        // A run started inside another one (from a graph window) runs on the same window.
        m_runtime->startProcess();
        return;
    }
    // The window of the earlier run is handed to m_endedRuntime and not destroyed at this point;
    // only the window held there before is given up.
    if (m_runtime)
        m_endedRuntime = std::move(m_runtime);
    trace::stamp("rirare_run_started");
    m_runtime = makeRunWindow();
    if (m_list)
        m_list->hide();
    m_runtime->show();
    m_runtime->startProcess();
}

std::unique_ptr<xyVoteRuntime> Rirare::makeRunWindow()
{
    return std::make_unique<xyVoteRuntime>(m_workshop, m_run, m_runtimeHost);
}

// Gives callers a run window without showing it, which is why runtimeShown tests visibility and
// not just existence.
xyVoteRuntime &Rirare::ensureRunWindow()
{
    if (!m_runtime)
        m_runtime = makeRunWindow();
    return *m_runtime;
}

// The status goes through the run window while there is one, otherwise straight to the install
// folder. A failure of the direct write is only printed, so the caller carries on.
void Rirare::writeVoteStatus(const QString &word)
{
    if (m_runtime) {
        m_runtime->writeVoteStatus(word);
        return;
    }
    const FileResult written = WriteVoteStatus(m_installFolder, word);
    if (!written)
        std::fprintf(stderr, "rirare: %s\n", qPrintable(written.error));
}

// Has to be called again after the cover is made: the window holds a plain pointer to it, null
// until showBackground has run. openWorkshop does so right after information().
void Rirare::setUpInfo()
{
    if (!m_info)
        return;
    m_info->background = m_blank.get();
    m_info->windows = &m_workshop.windows;
    m_info->cmdLineFile = m_cmd.cmdFile;
    m_info->cmdLineMode = m_cmd.cmdMode;
}

// Takes the start-up steps in a fixed order, each relying on those before it: install folder,
// controller, command line, single instance, presentation folder, show, then the vote data and the
// process. A step that fails ends the program or returns, and nothing after it runs.
void Rirare::Main(const QString &commandLine)
{
    trace::stamp("rirare_main");
    m_windows.Forget();
    if (!m_windows.WindowExists(QStringLiteral("*powerpoint*"))) {
        endNow(0);
        return;
    }
    const ppt::Application app = ppt::Application::attach();
    const ppt::AddIn addIn = app.isAttached() ? app.AddIns(QStringLiteral("tallix")) : ppt::AddIn();
    const QString addInPath = addIn.isValid() ? addIn.Path() : QString();
    // The add-in's own folder is preferred; the general install folder serves when PowerPoint
    // cannot be attached to or the add-in gives no path.
    m_installFolder = withSlash(addInPath.isEmpty() ? tallix::installFolder() : addInPath);
    m_vote.baseType.clear();

    if (!startControllerIfMissing()) {
        endNow(0);
        return;
    }
    trace::stamp("rirare_controller_found");
    DeleteUntilGone(findFileNoCase(m_installFolder, kBlankFormImage), kDeleteMs);
    SplitCommandLine(commandLine, m_cmd);
    if (m_cmd.cmdMode.trimmed().toUpper() == QLatin1String("MAKE")) {
        const std::optional<QString> file
            = prompt().inputBox(QStringLiteral("What file? *.mtx"), QStringLiteral("Debug mode"), QStringLiteral(".mtx"));
        const std::optional<QString> mode = prompt().inputBox(
            QStringLiteral("What type? Setup, Display, Wizard"), QStringLiteral("Debug mode"), QStringLiteral("Setup"));
        // Both answers are put in capitals, as the file name is compared with "WIZARD" further on.
        // A cancelled box gives an empty text.
        m_cmd.cmdFile = file.value_or(QString()).toUpper();
        m_cmd.cmdMode = mode.value_or(QString()).toUpper();
    }
    // Comes before singleInstance, which already reads the file name from the command line.
    NormaliseCommandLine(m_cmd);
    if (!singleInstance())
        return;
    trace::stamp("rirare_single_instance");
    // Removed only now because singleInstance waits for this very file. Left in place, it would
    // make the next start believe that a running copy is ending.
    DeleteUntilGone(findFileNoCase(m_installFolder, kVoteTerminated), kDeleteMs);
    WriteRirareActive(m_installFolder);
    m_startSlide = GetCurrentSlide();

    const ppt::Presentation presentation = app.isAttached() ? app.ActivePresentation() : ppt::Presentation();
    const QString presentationPath = presentation.isValid() ? presentation.Path() : QString();
    if (refuseUncPath(presentationPath, kTallix)) {
        const ppt::SlideShowWindows shows = app.SlideShowWindows();
        // Counted down because each Exit takes a window out of the collection, which would shift
        // the numbers of those after it.
        for (int i = shows.Count(); i >= 1; --i)
            shows.Item(i).View().Exit();
        CloseRirare(false, false, true);
        return;
    }
    // The current folder becomes the presentation's folder. The comma test, the results folder and
    // the process path below are all taken from it.
    if (presentationPath.isEmpty() || !QDir::setCurrent(presentationPath)) {
        if (m_skipErrors)
            return;
        prompt().msgBox(QStringLiteral("There is no PowerPoint presentation loaded"), Msg::OkOnly | Msg::Critical, kProgram);
        CloseRirare(false, false, false);
        return;
    }
    m_helpFile = m_installFolder + QStringLiteral("manuals/RIRARE.HLP");
    if (QDir::currentPath().contains(QLatin1Char(','))) {
        prompt().msgBox(QStringLiteral("You can not have a matrix exercise in a folder with a comma \",\" in the name.\r\n\r\n"
                                       "Please close PowerPoint, rename your folder and then open the slideshow again"),
            Msg::OkOnly | Msg::Information,
            kMatrixTitle);
        CloseRirare(false, false, false);
        return;
    }
    if (ProcessOpening::CheckFolderWritable()) {
        CloseRirare(true, false, false);
        return;
    }
    QFile::remove(QDir::current().filePath(QStringLiteral("NULL")));

    const RirareMode mode = ModeOf(m_cmd.cmdMode);
    if (mode == RirareMode::Setup && !ShowControl::showRuns()) {
        // Remembered so that CloseRirare runs EndShowEdit only for a show that was started here.
        m_startShowEditRun = true;
        ShowControl::runMacro(QStringLiteral("StartShowEdit"), {ShowControl::editSlideIndex()});
        // The show's window is what the windows are placed over and sized for.
        waitUntil([] { return desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")).has_value(); },
            kShowStartMs,
            20);
    }
    // Searched for after the macro, so that a show it started is found and measured.
    m_windows.FindPowerPointWindows();
    const QRect show = m_windows.slideShowRect();
    if (show.isEmpty() && mode == RirareMode::Display) {
        prompt().msgBox(QStringLiteral("PowerPoint slideshow is not running, can not start tallix matrix in show mode"),
            Msg::OkOnly,
            kMatrixTitle);
        CloseRirare(false, false, false);
        return;
    }
    trace::stamp("rirare_show_found");
    // Replaces the vote data as a whole, so whatever was stored in it earlier is lost; the folders
    // are therefore set after this line.
    m_vote = VoteData();
    m_vote.setNotVotedDefaults();
    m_vote.installFolder = m_installFolder;
    m_process.resultsFolder = withSlash(QDir::currentPath());
    m_vote.votesFileFolder = m_process.resultsFolder;
    m_process.processPath = m_process.resultsFolder + m_cmd.cmdFile;

    m_masterStyle = std::make_unique<SlideMasterStyle>();
    // A reference, not a copy: what is filled in here stays in m_newProcess, where
    // processLoadHooks picks it up for later loads. Its style points at m_masterStyle, so that
    // object has to live as long as the context is used.
    NewProcessContext &context = m_newProcess;
    context.size = ShowControl::referenceSizeOfShow(show);
    context.style = m_masterStyle.get();
    const DefaultPasswords passwords = defaultPasswords(m_installFolder);
    context.processPasswordHash = passwords.processHash;
    context.subgroupPasswordHash = passwords.subgroupHash;
    initNewProcess(m_process, context);
    installSaveNotice();
    m_process.columnColours = defaultColumnColours(0);
    m_process.columnTopColours = defaultColumnColours(1);
    m_process.columnSideColours = defaultColumnColours(2);

    if (m_cmd.cmdFile == QLatin1String("WIZARD")) {
        m_process.backgroundPicturePath = m_installFolder + QStringLiteral("tmpbg.bmp");
        m_comms = std::make_unique<rirare::comms>(m_vote, m_installFolder);
        m_comms->Form_Load();
        m_comms->ReadPortInfo();
        // Both the link and the wizard are members because Main returns right after this and the
        // wizard goes on calling the link from the event loop.
        m_wizardLink = std::make_unique<WizardLink>(*this);
        m_wizard = startWizard(m_process, wizardContext(m_installFolder, context, *m_wizardLink));
        return;
    }

    openWorkshop();
}

// Brings up the workshop in an order that matters: the connection first, then the process, the
// cover, the information window, the keypad names and stored votes, and last the list that uses
// them all. Afterwards it decides what stays on screen: the graphs of a finished show, a run
// window that is already visible, or the list with a pending run.
void Rirare::openWorkshop()
{
    m_comms = std::make_unique<rirare::comms>(m_vote, m_installFolder);
    // Set before the connection is loaded, so a request to end the voting finds its handler from
    // the start.
    m_comms->endVoting = [this] { CloseRirare(false, false, false); };
    m_controller.linkRunVotes();
    trace::stamp("rirare_defaults_set");
    m_comms->Form_Load();
    m_comms->ReadPortInfo();
    trace::stamp("rirare_ports_read");

    if (!loadProcess())
        return;
    trace::stamp("rirare_process_loaded");
    showBackground();
    trace::stamp("rirare_background_kept");
    information();
    setUpInfo();
    // A notice from the load stays readable; the loading caption is used only when there is none.
    if (m_loadNotice.isEmpty())
        m_info->setCaption(QStringLiteral("Rirare Loading"));
    m_info->show();
    trace::stamp("rirare_loading_shown");
    m_controller.loadKeypadNames();
    trace::stamp("rirare_names_read");
    const TextRead votes = readWholeFile(getVotesRecPath(m_workshop));
    m_vote.voteLinesCopy = votes.ok ? votes.text : QString();
    m_process.mergedMeeting = checkMergedMeeting(m_workshop);
    m_vote.activeKeypads = LoadActiveKeypads(m_installFolder);

    OpenListWindow();
    trace::stamp("rirare_list_opened");
    // Opening the list may have started the end, and nothing below may bring windows up again.
    if (m_ended || m_closing)
        return;
    // The graphs the start brought up, before anything else can close them.
    const ResultWindows &windows = m_workshop.windows;
    const bool graphsLoaded
        = !windows.rirareGraphClosed || !windows.averageGraphClosed || !windows.balanceWindowClosed;
    // Every start leaves the list in item-number order, the run's order too.
    m_list->listReorderAlpha_Click();
    // From here on cmd_AutoStart_Click arms a run itself instead of leaving it to the end of this
    // method.
    m_startedUp = true;
    if (finishedDisplay(graphsLoaded))
        return;
    if (runtimeShown()) {
        m_runtime->show();
        return;
    }
    // The list; a show start's run, when one is due, starts from it once start-up is over (a
    // series vote keeps its counts).
    if (m_runPending && ModeOf(m_cmd.cmdMode) == RirareMode::Display)
        m_cmd.cmdRemaining.clear();
    m_info->setCaption(QString());
    m_list->show();
    // Row 0 of the count is the heading, so a cell is selected only when at least one item is
    // listed.
    if (m_list->Grid_Items()->rows() > 1)
        m_list->Grid_Items()->setCurrentCell(0, 1);
    if (m_runPending)
        armRun();
}

BalanceHost &Rirare::balanceHost()
{
    return m_specialVoteWindows.balanceHost();
}

bool Rirare::openSifter(int currentSelected)
{
    return m_specialVoteWindows.openSifter(currentSelected);
}

bool Rirare::revoteListItem(const QString &listEntry, int first, int last)
{
    return m_specialVoteWindows.revoteListItem(listEntry, first, last);
}

void Rirare::voteNewItems(bool modal, QWidget *over, int assessment, bool fromMatrixGraph)
{
    m_specialVoteWindows.voteNewItems(modal, over, assessment, fromMatrixGraph);
}

bool Rirare::runtimeShown() const
{
    return m_runtime && m_runtime->isVisible();
}

// True when a show start had nothing to vote on and has been dealt with to its end; openWorkshop
// then stops. That is the case when the votes were kept, or when the process is finished and its
// graphs were loaded. Otherwise it returns false without touching a window.
bool Rirare::finishedDisplay(bool graphsLoaded)
{
    if (ModeOf(m_cmd.cmdMode) != RirareMode::Display)
        return false;
    const RirareProcess &p = m_process;
    if (m_cmd.cmdRemaining != kVotesNotCleared && !(graphsLoaded && p.run.processFinished))
        return false;
    // The graphs the start brought up stay until the presenter closes them; then the show run
    // ends.
    const AverageGraphOpener *averageGraphs = m_workshopWindows.averageGraphs();
    if (averageGraphs && averageGraphs->window())
        averageGraphs->window()->show();
    if (m_workshopWindows.graphs() && !m_workshop.windows.rirareGraphClosed) {
        xyVoteGraph *graph = m_workshopWindows.graphs()->window();
        graph->CreateBackground();
        graph->setShuttingDown(false);
        graph->show();
    }
    if (m_info)
        m_info->setCaption(QString());
    // A vote of new items counts as still open even when all three graph windows are closed,
    // because it can be started from a graph and return to it.
    const auto closed = [this] {
        return m_closing || m_ended
            || (m_workshop.windows.rirareGraphClosed && m_workshop.windows.averageGraphClosed
                && m_workshop.windows.balanceWindowClosed && !m_process.newItemsMode);
    };
    // A single wait is limited to 60000 ms, so it is repeated for as long as the presenter leaves
    // the graphs up.
    while (!closed())
        waitUntil(closed, 60000, 50);
    if (!m_closing && !m_ended)
        CloseRirare(false, false, false);
    return true;
}

bool Rirare::PlaceRelativeToSlideShow(QWidget *window, double top, double left, double height, double width)
{
    return m_show.place(window, top, left, height, width);
}

void Rirare::InsertVoteIntoSlide(const QString &file, QWidget *over)
{
    if (ModeOf(m_cmd.cmdMode) != RirareMode::Display)
        m_show.insertVoteIntoSlide(file, over);
}

bool Rirare::CheckFileName(const QString &name)
{
    return ProcessSaver::CheckFileName(name);
}

QString Rirare::askProcessFileName(const QString &suggestedPath)
{
    const QString path = m_saver.askName(suggestedPath);
    // The caption follows the new path only after a successful save; an empty result leaves both
    // as they were.
    if (!path.isEmpty())
        setListCaption();
    return path;
}

void Rirare::SaveProcess()
{
    if (m_process.isUntitled()) {
        askProcessFileName(m_saver.suggestion());
        return;
    }
    saveWhereItIs();
}

bool Rirare::saveWhereItIs()
{
    return m_saver.saveWhereItIs();
}

void Rirare::SaveProcessAs()
{
    askProcessFileName(m_process.isUntitled() ? m_saver.suggestion() : m_process.processPath);
}

// Ends the program in order: marker files and status first, then the open vote and the windows,
// then the save, the message and PowerPoint. readOnly and unsupportedPath both prevent the save;
// autoClose adds the message that the slide show is gone.
void Rirare::CloseRirare(bool readOnly, bool autoClose, bool unsupportedPath)
{
    // The message boxes and waits below keep events running, and the controller link or a second
    // copy can ask for the end again. The flag lets only the first call through.
    if (m_closing)
        return;
    m_closing = true;
    forms::ShowMouseCursor();
    // tmpbg.bmp: the slide picture taken for the background, taken again at the next start.
    for (const QString &name : {kBaseKeyboard, kRirareActive, kBlankFormImage, QStringLiteral("tmpbg.bmp")})
        DeleteUntilGone(findFileNoCase(m_installFolder, name), kDeleteMs);
    WriteVoteStatus(m_installFolder, result_word::VoteFinished);
    if (autoClose && m_blank)
        m_blank->show();
    // Every window but the list and the cover, the last opened first: the vote that collects is
    // ended at the controller with the answers it took saved, the counter window's closing
    // commands are sent.
    const int openVoteAnswers = m_runtime ? m_runtime->closeForEnd() : 0;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        QWidget *w = windows.at(i);
        // The list and the cover are spared here and hidden at the very end, so they stay behind
        // the messages.
        if (w != m_list.get() && w != m_blank.get() && w->isVisible())
            w->hide();
    }

    const RirareMode mode = ModeOf(m_cmd.cmdMode);
    bool saved = false;
    QString saveError;
    // Only a process loaded whole, or named by the presenter, is saved: one that did not load is
    // untitled, and the untitled name is no file to write.
    if (mode == RirareMode::Display && !readOnly && !unsupportedPath && m_list && !m_process.isUntitled()) {
        const FileResult r = saveProcessFile(m_process, m_process.processPath, m_show.referenceSize());
        saved = r.ok;
        saveError = r.error;
    }
    if (autoClose) {
        QString text = QStringLiteral("Rirare is closing because the PowerPoint slide show is no longer running.");
        // A negative count means the open vote's answers could not be stored, 0 that there were
        // none to keep. The sentence about all data therefore needs both a successful save and a
        // count that is not negative.
        if (saved && openVoteAnswers >= 0)
            text += QStringLiteral("\r\n\r\nAll data collected prior to this has been saved.");
        else if (!saveError.isEmpty())
            text += QStringLiteral("\r\n\r\nThe data could not be saved: ") + saveError;
        // What the vote that was open keeps.
        if (openVoteAnswers > 0)
            text += QStringLiteral("\r\n\r\nThe %1 answers of the vote that was open are in votes.rec.").arg(openVoteAnswers);
        else if (openVoteAnswers < 0)
            text += QStringLiteral("\r\n\r\nThe answers of the vote that was open could not be saved in votes.rec.");
        prompt().msgBox(text, Msg::OkOnly | Msg::Information, QStringLiteral("tallixRirare Auto Close"));
    } else if (!saveError.isEmpty()) {
        prompt().msgBox(QStringLiteral("The process could not be saved: ") + saveError, Msg::OkOnly | Msg::Critical, kMatrixTitle);
    }
    if (mode == RirareMode::Display) {
        // While the series marker file exists the slide is left alone, even if the process asks to
        // move on at its end.
        if (m_process.onFinish == 1 && !fileExists(findFileNoCase(m_installFolder, kSeriesRunning)))
            ShowControl::runMacro(QStringLiteral("GoToNextSlide"));
    } else {
        if (m_startShowEditRun)
            ShowControl::runMacro(QStringLiteral("EndShowEdit"));
        desk::activateWindow(QStringLiteral("Microsoft PowerPoint"));
    }
    if (m_list)
        m_list->hide();
    if (m_blank)
        m_blank->hide();
    // Last, because the default exit function does not return.
    endNow(0);
}

}  // namespace tallix::rirare
