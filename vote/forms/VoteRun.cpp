#include "vote/forms/VoteRun.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Trace.h"
#include "common/forms/AppWindow.h"
#include "formats/TlxFile.h"
#include "platform/chart/ChartWarmUp.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "vote/IncomingVoteData.h"
#include "vote/ResultsLines.h"
#include "vote/VoteCommandLine.h"
#include "vote/VoteEnd.h"
#include "vote/VoteJournal.h"
#include "vote/VoteKinds.h"
#include "vote/forms/CountdownVote.h"
#include "vote/forms/DynamicVote.h"
#include "vote/forms/FrmTChart.h"
#include "vote/forms/ResultChart.h"
#include "vote/forms/SequenceVote.h"
#include "vote/forms/TextRatingRun.h"
#include "vote/forms/VoteKeys.h"
#include "vote/forms/VoteRunSupport.h"
#include "vote/forms/VotesCastDisplay.h"
#include "vote/forms/WindowCursor.h"
#include "vote/forms/chainpollPopup.h"
#include "vote/forms/comms.h"
#include "vote/forms/keypadsNotVoted.h"
#include "vote/forms/vcast.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tallix::vote {

namespace {
constexpr int kControllerStartWaitMs = 4000;
constexpr int kPreviousInstanceWaitMs = 1000;
// Earlier results are shown by another program; a presenter may look at them for a while.
constexpr int kEarlierResultsWaitMs = 4 * 60 * 60 * 1000;
// A vote waits on the presenter, but not for ever.
constexpr int kVoteWaitLimitMs = 12 * 60 * 60 * 1000;
constexpr int kVoteWaitSliceMs = 20;
constexpr int kShowWatchMs = 1000;
}  // namespace

VoteRun::VoteRun()
    : m_countdown(std::make_unique<CountdownVote>(*this))
    , m_sequence(std::make_unique<SequenceVote>(*this))
    , m_dynamic(std::make_unique<DynamicVote>(*this))
    , m_keys(std::make_unique<VoteKeys>(*this))
    , m_votesCast(std::make_unique<VotesCastDisplay>(*this))
{
    exitProgram = [](int code) {
        std::fflush(nullptr);
        std::_Exit(code);
    };
    // The result chart window's ways out: each goes through the procedures of this run.
    ResultChartHooks hooks;
    hooks.endVoting = [this] {
        EndVoting();
    };
    hooks.unloadOtherWindows = [this] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (qsizetype i = windows.size() - 1; i >= 0; --i) {
            QWidget *w = windows.at(i);
            if (w == m_comms.get() || w == m_appWindow.get() || w->objectName() == QLatin1String("FrmTChart"))
                continue;
            w->close();
        }
    };
    hooks.restartVote = [this] {
        m_state.seriesRound = 0;
        m_state.restarted = true;
        m_state.ratingResultShown = false;
        ++m_runGeneration;
        m_vcast = nullptr;
        m_endVoteSent = false;
        Main(m_commandLine);
    };
    hooks.handOver = [this](const QString &macro) {
        HandOverToAddIn(macro);
    };
    hooks.closeVoting = [this] {
        CloseVoting(m_vcast);
    };
    hooks.votesCastLoaded = [this] {
        return !m_vcast.isNull();
    };
    hooks.writeStatus = [this](const QString &word) {
        if (m_status)
            m_status->WriteVoteStatus(word);
    };
    hooks.closeEverything = [this] {
        if (m_comms)
            m_comms->tmrCloseEverything()->start();
        else
            EndVoting();
    };
    hooks.parkCursor = [this] {
        m_windows.ParkCursorOnShow();
    };
    hooks.placeWindow = [this](QWidget *w, float top, float left, float height, float width) {
        m_windows.PlaceChartWindow(w, top, left, height, width);
    };
    hooks.showSeriesMenu = [this] {
        chainpollPopup::Hooks menu;
        menu.writeStatus = [this](const QString &word) {
            if (m_status)
                m_status->WriteVoteStatus(word);
        };
        menu.endVoting = [this] {
            EndVoting();
        };
        menu.continueVoting = [this] {
            // Opened while the vote collects: the vote goes on with the answers it holds and the
            // controller collects again, once the menu's click is over (the commands to the
            // controller wait on the link). Over a finished vote's chart the menu only closes.
            QTimer::singleShot(0, this, [this] { ContinueVoting(); });
        };
        menu.restartVote = [this] {
            // Again in place: neither the command line nor the definition is read again.
            UnloadWindowsExceptComms();
            QCoreApplication::processEvents();
            ++m_runGeneration;
            m_vcast = nullptr;
            m_endVoteSent = false;
            m_votesCast->Load();
            m_votesCast->Update();
            RunVote(0);
        };
        auto *popup = new chainpollPopup(m_state.installFolder, menu);
        popup->setAttribute(Qt::WA_DeleteOnClose);
        popup->Form_Load();
        QCoreApplication::processEvents();
    };
    m_showSeriesMenu = hooks.showSeriesMenu;
    auto *chart = new ResultChart(m_def, m_state, hooks, this);
    chart->showSlide = [this] {
        return ShowSlideNumber();
    };
    textRatingRun().charts = chart->textRatingOps();
    m_showWatch = new QTimer(this);
    m_showWatch->setObjectName(QStringLiteral("tmrShowWatch"));
    m_showWatch->setInterval(kShowWatchMs);
    connect(m_showWatch, &QTimer::timeout, this, &VoteRun::ShowWatch_Timer);
}

VoteRun::~VoteRun() = default;

void VoteRun::ContinueVoting()
{
    if (!m_collecting || m_ending)
        return;
    m_state.voteEnded = false;
    m_state.voteCancelled = false;
    if (!m_state.keyboardVoting()) {
        // The link stands: the controller is only asked to collect again, with the vote's
        // options, so that the answers it holds and the response times' zero stay.
        const QStringList commands{QStringLiteral("Clear"),
            QStringLiteral("options=") + QString::number(m_def.AnswerCount),
            QStringLiteral("StartFrom=") + QString::number(m_def.StartFrom),
            QStringLiteral("ORBITKEYdisplay=") + QString::number(m_def.KeypadDisplay),
            QStringLiteral("StartVote")};
        const quint64 run = m_runGeneration;
        for (const QString &command : commands) {
            SendCommand(command, false);
            // Each command keeps the events running: a key may have ended the vote meanwhile,
            // and a vote that has ended must not set the controller collecting again.
            if (!StillThisRun(run) || !m_collecting || m_state.voteEnded || m_state.voteCancelled)
                return;
        }
    }
    if (m_vcast) {
        m_vcast->show();
        m_vcast->raise();
        m_vcast->activateWindow();
        m_vcast->setFocus();
        ShowWindows::GrabCursor(m_vcast);
    }
}

// ---- start-up -------------------------------------------------------------------------------

std::optional<int> VoteRun::ShowSlideNumber()
{
    ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return std::nullopt;
    const ppt::Presentation presentation = app.ActivePresentation();
    if (!presentation.isValid())
        return std::nullopt;
    const ppt::SlideShowWindow show = presentation.SlideShowWindow();
    if (!show.isValid())
        return std::nullopt;
    const ppt::Slide slide = show.View().Slide();
    if (!slide.isValid())
        return std::nullopt;
    const int number = slide.SlideNumber();
    if (slide.lastError())
        return std::nullopt;
    return number;
}

bool VoteRun::CheckSlideUnchanged()
{
    const std::optional<int> shown = ShowSlideNumber();
    if (shown && *shown == m_state.slideNumber)
        return true;
    if (shown)
        m_def.OnFinish = 0;  // a changed slide must not be moved on again
    EndVoting();
    return false;
}

void VoteRun::Main(const QString &commandLine)
{
    m_commandLine = commandLine;
    if (!m_keyStreamLinked) {
        // Keys pressed in the slide show reach the vote as keys of its own window do.
        m_keyStreamLinked = true;
        connect(desk::keyStream(),
            &desk::KeyStream::keyPressed,
            this,
            [this](int key, Qt::KeyboardModifiers mods, const QString &text, qint64 fromPid) {
                m_keys->OnStreamKey(key, mods, text, fromPid);
            });
    }
    m_windows.Forget();

    m_windows.EnablePowerPointWindows(false);
    if (!m_windows.WindowExists(QStringLiteral("*PowerPoint*"))) {
        m_windows.EnablePowerPointWindows(true);
        exitProgram(0);
        return;
    }

    if (!ParseCommandLine(commandLine, m_state)) {
        if (const std::optional<int> shown = ShowSlideNumber())
            m_state.slideNumber = qint16(*shown);
    }
    if (!CheckSlideUnchanged())
        return;

    m_ppt = ppt::Application::attach();
    const ppt::AddIn addIn = m_ppt.AddIns(QStringLiteral("tallix"));
    const QString addInPath = addIn.isValid() ? addIn.Path() : QString();
    m_state.installFolder = addInPath.isEmpty() ? tallix::installFolder() : addInPath + QLatin1Char('/');
    m_status = std::make_unique<VoteStatusWriter>(m_state.installFolder);
    m_showWatch->start();

    if (!ControllerWindowExists()) {
        if (FileIn(m_state.installFolder, QStringLiteral("padhost"))) {
            desk::startProgram(QStringLiteral("padhost"), QString());
            waitUntil(ControllerWindowExists, kControllerStartWaitMs, 50);
        } else {
            prompt().msgBox(
                QStringLiteral("The tallix controller is not installed."), Msg::Critical, kVoteAppTitle);
            m_windows.EnablePowerPointWindows(true);
            exitProgram(0);
            return;
        }
    }
    if (!CheckSlideUnchanged())
        return;

    // The desktop's other windows go down; the slide show stays.
    TrayCommand(false);

    // An earlier instance still running without having left its word: ask it to close.
    // (The look-up gives a path whether or not the file is there.)
    QString terminated = tallix::findFileNoCase(m_state.installFolder, QStringLiteral("voteterminated.txt"));
    if (!tallix::fileExists(terminated))
        terminated.clear();
    const QString program = QStringLiteral("vote");
    const bool another = !m_instance.isLocked() && !m_instance.tryLock(program);
    const bool waitForEarlier = another && !m_state.restarted && terminated.isEmpty();
    if (!m_appWindow) {
        // Asked to close, the vote ends. Titled apart while the earlier one is asked to close, so
        // that the request misses this one.
        m_appWindow = std::make_unique<forms::AppWindow>(QStringLiteral("Vote"), [this] { EndVoting(); });
        m_appWindow->setWindowTitle(waitForEarlier ? QStringLiteral("Vote2") : QStringLiteral("Vote"));
        m_appWindow->show();
    }
    if (waitForEarlier) {
        QElapsedTimer since;
        since.start();
        // The request is made at least once, with the registry's own time-out: a busy machine
        // must not let the wait pass without the earlier vote having been asked.
        bool asked = false;
        while (!m_instance.tryLock(program) && (!asked || since.elapsed() < kPreviousInstanceWaitMs)) {
            if (!CheckSlideUnchanged())
                return;
            desk::closeWindowsByTitle(QStringLiteral("Vote"), desk::kRequestTimeoutMs);
            asked = true;
        }
        m_appWindow->setWindowTitle(QStringLiteral("Vote"));
    }
    if (!terminated.isEmpty())
        QFile::remove(terminated);
    if (!CheckSlideUnchanged())
        return;

    const ppt::Presentation presentation = m_ppt.ActivePresentation();
    const QString presentationPath = presentation.Path();
    if (refuseUncPath(presentationPath, kVoteAppTitle)) {
        const ppt::SlideShowWindows shows = m_ppt.SlideShowWindows();
        for (int i = 1, n = shows.Count(); i <= n; ++i)
            shows.Item(1).View().Exit();
        EndVoting();
        return;
    }
    if (m_ppt.SlideShowWindows().Count() < 1) {
        EndVoting();
        return;
    }

    QDir::setCurrent(presentationPath);
    if (!CheckSlideUnchanged())
        return;
    m_windows.ParkCursorOnShow();

    if (m_vcast)
        m_vcast->close();
    m_state.randomVotesPending = false;
    m_state.votesCast = 0;
    m_state.notVotedPopupOn = 0;
    m_state.notVotedHowManyToShow = 20;
    m_state.keypadsHi = 650;
    m_state.keypadsLo = 1;
    m_state.notVotedClose = 0;
    m_def.GrowSpeed = 1;
    ReadVoteBoxPosition(m_state.installFolder, m_def);
    if (!CheckSlideUnchanged())
        return;

    m_state.presentationFolder = QDir::currentPath();
    if (!m_state.presentationFolder.endsWith(QLatin1Char('/')))
        m_state.presentationFolder += QLatin1Char('/');
    m_state.voteFile = VoteFileFor(m_state.cmdVoteFile.trimmed(), m_state.presentationFolder);
    if (ResultChart *chart = resultChart())
        chart->initChartColours(true);
    if (!CheckSlideUnchanged())
        return;

    if (!LoadDefinition())
        return;
    if (!CheckSlideUnchanged())
        return;

    if (m_def.AutoStart && !m_state.restarted && m_state.cmdStartedBy != QLatin1String("vKey")) {
        m_windows.EnablePowerPointWindows(true);
        m_windows.ParkCursorOnShow();
        ShowWindows::ReleaseCursor();
        exitProgram(0);
        return;
    }

    LoadComms();
    m_votesCast->Load();
    SendCommand(QStringLiteral("GetVoteInfo"), true);

    ReadChartFadeSetting(m_state);
    if (ResultChart *chart = resultChart(); chart && m_def.Options.UsePowerPointColours) {
        chart->initChartColours(true);
        chart->readSlideTextFont();
    }
    ReadActiveKeypads(m_state);
    if (m_def.allowAbstain())
        SendCommand(QStringLiteral("ABSTAIN=True"), false);

    if (m_state.cmdNoCheck != QLatin1String("nocheck") && HasPreviousResults(m_state.voteFile)) {
        // Earlier results are shown by Zazude; without it the vote goes on.
        if (!OfferPreviousResults(true))
            return;
    }

    ReadActiveKeypads(m_state);
    SizeKeypadArrays(m_state, m_def.isSequence(), m_def.selectionCount());
    m_votesCast->Update();
    RunVote(0);
}

bool VoteRun::LoadDefinition()
{
    const auto show = [](const QString &text) {
        prompt().msgBox(text, Msg::OkOnly, kVoteAppTitle);
    };
    if (formats::LoadVoteInfo(m_state.voteFile, m_def, show))
        return true;
    m_status->WriteVoteStatus(result_word::UnableToLoad);
    EndVoting();
    return false;
}

void VoteRun::LoadComms()
{
    if (m_comms)
        return;
    m_comms = std::make_unique<comms>(m_state, m_def);
    m_comms->endVoting = [this] {
        EndVoting();
    };
    m_comms->dataChanged = [this](const QString &) {
        OnDataText();
    };
    // A link lost while the controller collects is restored at once; the box says so meanwhile.
    m_comms->voteCollecting = [this] {
        return m_collecting && !m_ending && !m_state.voteEnded && !m_state.keyboardVoting();
    };
    m_comms->linkLostChanged = [this](bool lost) {
        m_votesCast->ShowLinkLost(lost);
    };
    // Answers taken back from the journal go in as one batch; a batch arriving meanwhile is
    // applied after them.
    m_comms->replayAnswers = [this](const QString &text) {
        if (m_inData) {
            ApplyDataText(text);
            return;
        }
        m_inData = true;
        m_dataAgain = false;
        ApplyDataText(text);
        m_inData = false;
        if (m_dataAgain && !m_ending)
            OnDataText();
    };
    m_comms->Form_Load();
}

void VoteRun::SendCommand(const QString &command, bool wait)
{
    if (m_comms)
        m_comms->SendCommandtoController(command, wait);
}

// ---- incoming data --------------------------------------------------------------------------

void VoteRun::OnDataText()
{
    if (m_inData) {
        m_dataAgain = true;
        return;
    }
    m_inData = true;
    trace::stamp("update_received");
    do {
        m_dataAgain = false;
        ApplyDataText(m_comms->txt_data()->text());
    } while (m_dataAgain && !m_ending);
    m_inData = false;
}

void VoteRun::ApplyDataText(const QString &text)
{
    // A text that comes while this one is answered is not emptied with it.
    const quint64 read = m_comms->textChanges();
    IncomingContext context;
    context.allowedKeys = m_comms->txt_allowedVotes()->toPlainText();
    context.processEvents = [] {
        QCoreApplication::processEvents();
    };
    const IncomingOutcome outcome = HandleIncomingText(text, m_state, m_def, context);
    trace::stamp("update_parsed");
    if (outcome.writeAllActiveKeypads) {
        WriteActiveKeypads(m_state, true);
        m_comms->ReadPortInfo();
        m_comms->StartVote(forms::Collection::Resumed);
    }
    m_comms->AnswerIncoming(outcome, read);
    if (m_vcast)
        for (int i = 0; i < outcome.keyboardStepBacks; ++i)
            --m_vcast->currentKeypad;
    if (outcome.refreshDisplay)
        RefreshVoteDisplay(true);
    switch (outcome.recount) {
    case IncomingOutcome::Recount::Votes:
        m_votesCast->RecountVotes();
        break;
    case IncomingOutcome::Recount::Sequence:
        if (m_vcast)
            m_vcast->setCounter(QString::number(
                RecountSequenceVotes(m_state, m_def.AnswerCount, m_state.currentSelection, m_def.StartFrom)));
        break;
    case IncomingOutcome::Recount::None:
        break;
    }
}

void VoteRun::RefreshVoteDisplay(bool forced)
{
    if (m_vcast && m_vcast->isVisible()) {
        m_vcast->setFocus();
        if (m_vcast->counter() == QLatin1String("Paused"))
            return;
    }
    const NotVotedScan scan = ScanNotVoted(m_state, m_def, forced, !m_notVoted.isNull());
    if (scan.closeVote)
        CloseVoting(m_vcast);
    else if (scan.showNotVotedStrip)
        LoadNotVotedStrip();
}

// ---- keypads-not-voted strip ----------------------------------------------------------------

void VoteRun::LoadNotVotedStrip()
{
    if (!m_notVoted) {
        m_notVoted = new keypadsNotVoted(m_state, m_def, m_vcast);
        m_notVoted->closeVoting = [this] {
            CloseVoting(m_vcast);
        };
        m_notVoted->Form_Load();
    }
    // Its first refresh may have closed the vote already; hidden, it goes on its next tick.
    if (m_state.voteEnded)
        return;
    m_notVoted->show();
    m_notVoted->raise();
    if (m_vcast && m_vcast->isVisible())
        m_vcast->setFocus();
}

void VoteRun::UnloadNotVotedStrip()
{
    if (m_notVoted)
        m_notVoted->close();
}

keypadsNotVoted *VoteRun::notVotedStrip() const
{
    return m_notVoted.data();
}

TextRatingRun &VoteRun::textRatingRun()
{
    if (!m_textRating)
        m_textRating = std::make_unique<TextRatingRun>(*this);
    return *m_textRating;
}

void VoteRun::GenerateRandomVotes()
{
    const QString text = vote::GenerateRandomVotes(m_state, m_def);
    m_state.randomVotesPending = true;
    m_comms->txt_data()->setText(text);
    m_state.voteEnded = true;
}

// ---- dispatch -------------------------------------------------------------------------------

void VoteRun::RunVote(int item)
{
    m_state.votesCast = 0;
    Q_UNUSED(item);
    SendCommand(QStringLiteral("votename=") + m_state.voteFile, false);
    SendCommand(QStringLiteral("options=") + QString::number(m_def.AnswerCount), false);
    SendCommand(QStringLiteral("StartFrom=") + QString::number(m_def.StartFrom), false);
    ++m_runGeneration;
    switch (VoteRoutineFor(m_def.VoteType, m_def.VoteKind, m_state.ratingResultShown)) {
    case VoteRoutine::StartStandardVote:
        StartStandardVote();
        break;
    case VoteRoutine::RunCountdownVote:
        m_countdown->Run();
        break;
    case VoteRoutine::RunSequenceVote:
        m_sequence->Run();
        break;
    case VoteRoutine::RunDynamicVote:
        m_dynamic->Run();
        break;
    case VoteRoutine::None:
        // A matrix kind or an unknown type starts nothing; a key or timer ends the program.
        BeginCollecting();
        break;
    default:
        textRatingRun().Run(VoteRoutineFor(m_def.VoteType, m_def.VoteKind, m_state.ratingResultShown), item);
        break;
    }
}

void VoteRun::StartStandardVote()
{
    ResetKeypadValues(m_state);
    m_state.notVotedCount = 0;
    m_state.voteEnded = false;
    m_state.voteCancelled = false;
    RefreshVoteDisplay(false);
    BeginCollecting();
    // The chart's background is taken while the vote collects, after the warm-up.
    const quint64 run = m_runGeneration;
    QTimer::singleShot(0, this, [this, run] {
        if (StillThisRun(run) && m_collecting && !m_state.voteEnded)
            resultChart()->prefetchSlidePicture();
    });
    if (!m_state.keyboardVoting()) {
        m_comms->StartVote();
        return;
    }
    // Keyboard voting runs on the window's keys; the vote clock starts now.
    m_state.voteStartTime.start();
    if (m_vcast)
        m_vcast->setCounter(QStringLiteral("K'Board"));
}

void VoteRun::BeginCollecting()
{
    m_collecting = true;
    // Every kind of vote has the chart's fonts and picture made ready while it starts and
    // collects (the commands to the controller wait on its tick): its first chart then waits
    // for neither. Once per process.
    const quint64 run = m_runGeneration;
    QTimer::singleShot(0, this, [this, run] {
        if (StillThisRun(run) && m_collecting && !m_state.voteEnded)
            chart::warmUpCharts();
    });
    if (m_vcast && !m_vcast->isEnabled()) {
        m_vcast->setEnabled(true);
        if (m_vcast->isVisible())
            m_vcast->setFocus();
    }
}

// ---- end of vote ----------------------------------------------------------------------------

void VoteRun::CloseVoting(QWidget *caller)
{
    trace::stamp("close_decided");
    m_state.votesCast = 0;
    m_state.voteEnded = true;
    m_collecting = false;
    UnloadNotVotedStrip();
    if (m_vcast && caller)
        caller->close();
    m_windows.ParkCursorOnShow();
    const int kind = m_def.VoteKind;
    if ((kind == 0 || kind == 1 || kind == 3 || kind == 4) && !textRatingRun().CloseVoting())
        FinishVote();
    if (!m_endVoteSent) {
        m_endVoteSent = true;
        m_comms->EndVote();
    }
}

void VoteRun::FinishVote()
{
    UnloadNotVotedStrip();
    const FinishOutcome outcome = FinishVoteRecord(m_state, m_def, *m_status);
    // A line that could not be saved is told to the presenter before anything is drawn.
    if (outcome.recordWritten && !outcome.record.saved())
        prompt().msgBox(outcome.record.message, Msg::Exclamation, kVoteAppTitle);
    switch (outcome.step) {
    case FinishStep::ReturnToCaller:
        return;
    case FinishStep::EndProgram:
        EndVoting();
        return;
    case FinishStep::KeepLiveChart:
    case FinishStep::DrawChart:
        // The chart window ends (or restarts) the vote on the presenter's key.
        if (DrawResultChart())
            return;
        m_status->WriteVoteStatus(result_word::VoteFinished);
        EndVoting();
        return;
    }
}

ResultChart *VoteRun::resultChart()
{
    return findChild<ResultChart *>();
}

bool VoteRun::DrawResultChart()
{
    ResultChart *chart = resultChart();
    return chart && chart->drawResult();
}

void VoteRun::EndVoting()
{
    if (m_ending)
        return;
    m_ending = true;
    m_windows.EnablePowerPointWindows(true);
    desk::activateWindow(QStringLiteral("PowerPoint"));
    desk::activateWindow(QStringLiteral("PowerPoint Slide Show"));
    // Sent once, without the wait and retry: the end does not wait on the controller.
    if (m_comms) {
        m_comms->ExecuteDirect(kEndVotingCommand);
        if (!m_keepJournal)
            m_comms->RemoveJournal();
    }
    if (!m_state.installFolder.isEmpty())
        DeleteVoteActiveMarker(m_state.installFolder);
    m_windows.ParkCursorOnShow();
    ShowWindows::ReleaseCursor();
    if (m_def.OnFinish == 1 && !m_state.installFolder.isEmpty()
        && !FileIn(m_state.installFolder, QStringLiteral("chainpollRunning.txt"))) {
        SendNextSlide();
        pumpTimes(100);
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w == m_appWindow.get())
            continue;
        w->close();
        QCoreApplication::processEvents();
    }
    exitProgram(0);
}

// ---- waits and hand-over --------------------------------------------------------------------

bool VoteRun::WaitForVote(const std::function<bool()> &done)
{
    const quint64 run = m_runGeneration;
    const bool over = waitUntil(
        [&] { return !StillThisRun(run) || m_state.voteEnded || m_state.voteCancelled || (done && done()); },
        kVoteWaitLimitMs,
        kVoteWaitSliceMs);
    // A vote left running far beyond any session is ended as by the presenter's end key.
    if (!over && StillThisRun(run))
        m_state.voteEnded = true;
    return StillThisRun(run);
}

void VoteRun::HandOverToAddIn(const QString &macro)
{
    DeleteVoteActiveMarker(m_state.installFolder);
    ShowWindows::ReleaseCursor();
    m_ending = true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        w->close();
        QCoreApplication::processEvents();
    }
    m_status->WriteVoteStatus(macro);
    ppt::Application app = ppt::Application::attach();
    if (app.isAttached())
        app.Run(macro);
    exitProgram(0);
}

// ---- revote ---------------------------------------------------------------------------------

void VoteRun::UnloadWindowsExceptComms()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        QWidget *w = windows.at(i);
        if (w == m_comms.get() || w == m_appWindow.get())
            continue;
        w->close();
    }
}

void VoteRun::RunRevote()
{
    if (m_vcast)
        m_vcast->currentKeypad = m_state.keypadsLo - 1;
    m_state.restarted = true;
    ++m_runGeneration;  // the waits of the thrown-away run return
    m_collecting = false;
    UnloadWindowsExceptComms();
    m_vcast = nullptr;  // the closed window goes later; the revote gets a fresh one
    ResetKeypadValues(m_state);
    pumpFor(200);
    QCoreApplication::processEvents();
    pumpFor(200);
    if (m_ending)
        return;
    if (!LoadDefinition())
        return;
    m_state.votesReceived = false;
    m_endVoteSent = false;
    m_votesCast->Load();
    m_votesCast->Update();
    RunVote(0);
    m_state.restarted = true;
}

bool VoteRun::OfferPreviousResults(bool fromStartUp)
{
    ShowWindows::ReleaseCursor();
    m_windows.ParkCursorOnShow();
    // The earlier results stand alone over the show: the votes-cast box makes way, and comes
    // back when the display program cannot start or the vote goes on from start-up.
    const bool boxLoaded = m_vcast != nullptr;
    const bool boxShown = boxLoaded && m_vcast->isVisible();
    if (m_vcast) {
        m_vcast->Tmr_AppOpen()->stop();
        m_vcast->tmr_cDownTimer()->stop();
        m_vcast->hide();
    }
    const QString slide = QString::number(ShowSlideNumber().value_or(m_state.slideNumber));
    const desk::StartResult zazude = desk::startProgram(QStringLiteral("zazude"),
        tallix::fileNameOf(m_state.cmdVoteFile.trimmed()) + QStringLiteral(",Display,LaunchedFromVote,SLIDE")
            + slide);
    if (!zazude.ok) {
        // Without the display program the run goes on: the vote from start-up, the end of a
        // quit vote otherwise.
        if (m_vcast) {
            if (boxShown)
                m_vcast->show();
            m_vcast->Tmr_AppOpen()->start();
        }
        return true;
    }
    if (m_vcast) {
        m_vcast->close();
        m_vcast = nullptr;
    }
    desk::waitForExit(zazude.pid, kEarlierResultsWaitMs);
    pumpFor(300);
    const QString word = ReadVoteStatus(m_state.installFolder);
    if (word.compare(result_word::Revote, Qt::CaseInsensitive) == 0 || word == result_word::DoVote) {
        // From start-up the vote simply goes on, with its box again (also when the offer came
        // before the box was up); during a vote it starts again.
        if (fromStartUp) {
            if (boxLoaded && !m_vcast)
                m_votesCast->Load();
            return true;
        }
        RunRevote();
        return false;
    }
    if (word == result_word::VoteFinishedRevote) {
        m_state.seriesRound = 0;
        UnloadWindowsExceptComms();
        QCoreApplication::processEvents();
        m_state.restarted = true;
        m_state.ratingResultShown = false;
        ++m_runGeneration;
        m_vcast = nullptr;
        Main(m_commandLine);
        return false;
    }
    if (word == result_word::VoteFinishedEsc)
        m_def.OnFinish = 0;
    EndVoting();
    return false;
}

void VoteRun::SaveAnswersWithoutTheShow()
{
    // The answers collected so far are the presenter's: the line is written as the presenter's
    // key would write it, without a chart. Text and rating votes keep their journal.
    const int kind = m_def.VoteKind;
    const bool standard = (kind == 0 || kind == 1 || kind == 3 || kind == 4) && m_def.VoteType != 6
        && m_def.VoteType != 7 && m_def.VoteType != 8;
    if (!m_collecting || m_state.voteEnded || m_state.voteCancelled || !m_state.votesReceived)
        return;
    m_collecting = false;
    m_state.voteEnded = true;
    if (!standard) {
        m_keepJournal = true;
        return;
    }
    const RecordWriteResult saved = AppendVoteRecord(m_state, m_def);
    if (saved.saved())
        RemoveJournalFile(JournalPathFor(m_state.voteFile));
    else
        m_keepJournal = true;
}

bool VoteRun::NoShowIn(const ppt::SlideShowWindows &shows)
{
    const int count = shows.isValid() ? shows.Count() : 0;
    return !shows.isValid() || !shows.lastError().ok() || count < 1;
}

void VoteRun::EndWithTheShow()
{
    // No show to move on, and no controller to ask for it.
    m_def.OnFinish = 0;
    SaveAnswersWithoutTheShow();
    if (m_status)
        m_status->WriteVoteStatus(result_word::VoteFinished);
    EndVoting();
}

void VoteRun::ShowWatch_Timer()
{
    if (m_ending || m_showWatchBusy || m_state.cmdStartedBy == QLatin1String("test"))
        return;
    // The votes-cast window watches the show itself while it stands.
    if (m_vcast && m_vcast->Tmr_AppOpen()->isActive())
        return;
    // The automation call keeps the event loop running; a tick must not start inside it.
    m_showWatchBusy = true;
    const bool gone = NoShowIn(m_ppt.SlideShowWindows());
    m_showWatchBusy = false;
    if (gone && !m_ending)
        EndWithTheShow();
}

void VoteRun::SendNextSlide()
{
    HideAllForms(m_state.chartFade);
    if (m_comms)
        m_comms->SendSlideRequest(QStringLiteral("NEXTSLIDE"), m_state.slideNumber);
}

}  // namespace tallix::vote
