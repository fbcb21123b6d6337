#include "vote/forms/VoteRun.h"

#include "charts/ChartHelpers.h"
#include "charts/ChartTally.h"
#include "charts/VoteChartBuilder.h"
#include "common/Csv.h"
#include "common/Files.h"
#include "common/Folders.h"
#include "common/Like.h"
#include "common/Prompt.h"
#include "common/Wait.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "vote/IncomingVoteData.h"
#include "vote/ResultsLines.h"
#include "vote/VoteCommandLine.h"
#include "vote/VoteEnd.h"
#include "vote/VoteInfoLoader.h"
#include "vote/VoteKinds.h"
#include "vote/forms/FrmTChart.h"
#include "vote/forms/ResultChart.h"
#include "vote/forms/SeriesWinnersRun.h"
#include "vote/forms/TextRatingRun.h"
#include "vote/forms/WindowCursor.h"
#include "vote/forms/chainpollPopup.h"
#include "vote/forms/comms.h"
#include "vote/forms/formHelp.h"
#include "vote/forms/keypadsNotVoted.h"
#include "vote/forms/vcast.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tallix::vote {

namespace {
const QString kAppTitle = QStringLiteral("tallix");
const QString kEditPattern = QStringLiteral("*Microsoft PowerPoint -*");
const QString kShowPattern = QStringLiteral("*PowerPoint Slide Show -*");
constexpr int kControllerStartWaitMs = 4000;
constexpr int kPreviousInstanceWaitMs = 1000;
// Earlier results are shown by another program; a presenter may look at them for a while.
constexpr int kEarlierResultsWaitMs = 4 * 60 * 60 * 1000;
// A vote waits on the presenter, but not for ever.
constexpr int kVoteWaitLimitMs = 12 * 60 * 60 * 1000;
constexpr int kVoteWaitSliceMs = 20;
constexpr int kLiveChartRefreshMs = 1000;
constexpr double kTwipsPerPixel = 15.0;
// Passes of the message loop that let a freshly built live chart settle.
constexpr int kLiveChartBuildPasses = 251;
constexpr int kLiveChartFirstPasses = 5001;

void pumpTimes(int n)
{
    for (int i = 0; i < n; ++i)
        QCoreApplication::processEvents();
}

// The application's hidden window: asked to close, the vote ends.
class AppWindow : public QWidget
{
public:
    explicit AppWindow(std::function<void()> onClose)
        : m_onClose(std::move(onClose))
    {
        setWindowTitle(QStringLiteral("Vote"));
        setAttribute(Qt::WA_DontShowOnScreen);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->accept();
        if (m_onClose)
            m_onClose();
    }

private:
    std::function<void()> m_onClose;
};

// A file of the folder, its name compared without regard to case, exists.
bool FileIn(const QString &folder, const QString &name)
{
    return tallix::fileExists(tallix::findFileNoCase(folder, name));
}

// votes.rec of the current folder holds a line of this vote.
bool HasPreviousResults(const QString &voteFile)
{
    const QString path = tallix::findFileNoCase(QDir::currentPath(), QStringLiteral("votes.rec"));
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString wanted = tallix::fileNameOf(voteFile);
    QTextStream in(&file);
    while (!in.atEnd()) {
        QString field = tallix::getCsvField(in.readLine(), 1);
        const qsizetype semi = field.indexOf(QLatin1Char(';'));
        if (semi >= 0)
            field = field.left(semi);
        if (tallix::fileNameOf(field).compare(wanted, Qt::CaseInsensitive) == 0 || field == voteFile)
            return true;
    }
    return false;
}
}  // namespace

VoteRun::VoteRun()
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
        ParkCursorOnShow();
    };
    hooks.placeWindow = [this](QWidget *w, float top, float left, float height, float width) {
        PlaceChartWindow(w, top, left, height, width);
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
        menu.restartVote = [this] {
            // Again in place: neither the command line nor the definition is read again.
            UnloadWindowsExceptComms();
            QCoreApplication::processEvents();
            ++m_runGeneration;
            m_vcast = nullptr;
            m_endVoteSent = false;
            LoadVotesCastForm();
            UpdateVotesCast();
            RunVote(0);
        };
        auto *popup = new chainpollPopup(m_state.installFolder, menu);
        popup->setAttribute(Qt::WA_DeleteOnClose);
        popup->Form_Load();
        QCoreApplication::processEvents();
    };
    m_showSeriesMenu = hooks.showSeriesMenu;
    auto *chart = new ResultChart(m_def, m_state, hooks, this);
    textRatingRun().charts = chart->textRatingOps();
}

VoteRun::~VoteRun() = default;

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
        connect(desk::keyStream(), &desk::KeyStream::keyPressed, this, &VoteRun::OnStreamKey);
    }
    m_ppWindowHandles.clear();
    m_showWindowHandles.clear();

    EnablePowerPointWindows(false);
    if (!WindowExists(QStringLiteral("*PowerPoint*"))) {
        EnablePowerPointWindows(true);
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

    if (!ControllerWindowExists()) {
        if (FileIn(m_state.installFolder, QStringLiteral("padhost"))) {
            desk::startProgram(QStringLiteral("padhost"), QString());
            waitUntil(ControllerWindowExists, kControllerStartWaitMs, 50);
        } else {
            prompt().msgBox(
                QStringLiteral("The tallix controller is not installed."), Msg::Critical, kAppTitle);
            EnablePowerPointWindows(true);
            exitProgram(0);
            return;
        }
    }
    if (!CheckSlideUnchanged())
        return;

    // An earlier instance still running without having left its word: ask it to close.
    // (The look-up gives a path whether or not the file is there.)
    QString terminated = tallix::findFileNoCase(m_state.installFolder, QStringLiteral("voteterminated.txt"));
    if (!tallix::fileExists(terminated))
        terminated.clear();
    const QString program = QStringLiteral("vote");
    const bool another = !m_instance.isLocked() && !m_instance.tryLock(program);
    const bool waitForEarlier = another && !m_state.restarted && terminated.isEmpty();
    if (!m_appWindow) {
        // Titled apart while the earlier one is asked to close, so that the request misses this one.
        m_appWindow = std::make_unique<AppWindow>([this] { EndVoting(); });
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
    if (presentationPath.startsWith(QLatin1String("\\"))
        || presentationPath.startsWith(QLatin1String("//"))) {
        prompt().msgBox(
            QStringLiteral("I am sorry, but we do not support UNC paths e.g. "
                           "\\\\myserver\\myshare\\myfolder\\mypres.ppt\r\n"
                           "Please either map a drive, or save the presentation locally\r\n\r\n"
                           "You must use a drive letter, e.g. C:, H: etc. for your tallix presentation"),
            Msg::Critical,
            kAppTitle);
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
    ParkCursorOnShow();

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
    m_def.BarColours = m_def.AnswerColours;
    if (!CheckSlideUnchanged())
        return;

    if (!LoadDefinition())
        return;
    if (!CheckSlideUnchanged())
        return;

    if (m_def.AutoStart && !m_state.restarted && m_state.cmdStartedBy != QLatin1String("vKey")) {
        EnablePowerPointWindows(true);
        ParkCursorOnShow();
        ReleaseCursor();
        exitProgram(0);
        return;
    }

    LoadComms();
    LoadVotesCastForm();
    SendCommand(QStringLiteral("GetVoteInfo"), true);

    ReadChartFadeSetting(m_state);
    m_def.BarColours = m_def.AnswerColours;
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
    UpdateVotesCast();
    RunVote(0);
}

bool VoteRun::LoadDefinition()
{
    const auto show = [](const QString &text) {
        prompt().msgBox(text, Msg::OkOnly, kAppTitle);
    };
    if (LoadVoteInfo(m_state.voteFile, m_def, show))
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
    m_comms->Form_Load();
}

void VoteRun::SendCommand(const QString &command, bool wait)
{
    if (m_comms)
        m_comms->SendCommandtoController(command, wait);
}

// ---- votes-cast window ----------------------------------------------------------------------

void VoteRun::LoadVotesCastForm()
{
    if (!m_vcast) {
        m_vcast = new vcast;
        m_vcast->setAttribute(Qt::WA_DeleteOnClose);
        m_vcast->clicked = [this] {
            VotesCastClicked();
        };
        m_vcast->keyEvent = [this](int key, Qt::KeyboardModifiers mods, const QString &text) {
            Form_KeyDown(key, mods);
            if (!m_ending && !text.isEmpty())
                Form_KeyPress(text.at(0));
        };
        connect(m_vcast->Tmr_AppOpen(), &QTimer::timeout, this, &VoteRun::Tmr_AppOpen_Timer);
        connect(m_vcast->tmr_cDownTimer(), &QTimer::timeout, this, &VoteRun::tmr_cDownTimer_Timer);
        connect(m_vcast->tmr_KeypadsNotVoted(), &QTimer::timeout, this, &VoteRun::tmr_KeypadsNotVoted_Timer);
        m_vcast->Tmr_AppOpen()->start();
        m_vcast->unloaded = [this] {
            ParkCursorOnShow();
        };
        m_vcast->counterChanged = [this](const QString &caption) {
            // Every keypad of the range counted: the waiting kinds stop collecting.
            bool number = false;
            const qint32 counted = caption.toInt(&number);
            if (m_def.VoteKind != qint16(VoteKind::CountDown) && number && m_state.notVotedClose == 1
                && counted == m_state.keypadsHi - m_state.keypadsLo + 1) {
                UnloadNotVotedStrip();
                m_state.voteEnded = true;
            }
        };
    }
    m_vcast->currentKeypad = m_state.keypadsLo - 1;
    m_vcast->sequenceLayout = m_def.isSequence();
    if (m_def.VotesCastStyle < 1)
        return;
    m_vcast->setCounter(QStringLiteral("Please Wait"));
    m_vcast->show();
    PlaceChartWindow(m_vcast, m_def.VoteBoxTop, m_def.VoteBoxLeft, 0, 0);
    m_vcast->raise();
    m_vcast->activateWindow();
    m_vcast->setFocus();
    GrabCursor(m_vcast);
}

void VoteRun::UpdateVotesCast()
{
    if (!m_vcast)
        return;
    const bool countdown = m_def.VoteKind == qint16(VoteKind::CountDown);
    m_vcast->lbl_VcastText()->setText(!m_def.VoteBoxText.isEmpty()
            ? m_def.VoteBoxText
            : (countdown ? QStringLiteral("Countdown") : QStringLiteral("Votes Cast")));
    m_vcast->lbl_VcastText()->setVisible(m_def.VotesCastStyle <= 2 || m_def.VoteBoxText.isEmpty());
    const bool sequence = m_def.isSequence();
    m_vcast->lbl_ChainpollPrompt()->setVisible(sequence);
    if (sequence)
        m_vcast->lbl_ChainpollPrompt()->setText(SelectionPrompt(1));
    m_vcast->bShowProgressBar = false;
    m_vcast->votesRemainingBar()->hide();
    if (countdown) {
        m_vcast->Tag = QString::number(m_def.CountDown);
        m_vcast->setCounter(m_def.ManualStartTimer ? QStringLiteral("Paused") : m_vcast->Tag);
        if (!m_def.ManualStartTimer)
            m_vcast->cDownStartTime.start();
        else
            m_vcast->cDownStartTime.invalidate();
        if (m_def.ManualClose == 1) {
            m_vcast->bShowProgressBar = true;
            m_vcast->setVotesRemainingBarTwips(1);
            m_vcast->votesRemainingBar()->show();
        }
        // The vote's sound would start here, unless the count-down waits for the presenter.
        if (!m_def.ManualStartTimer)
            m_vcast->tmr_cDownTimer()->start();
    } else {
        m_vcast->setCounter(QStringLiteral("0"));
    }
    m_vcast->setEnabled(true);
    m_vcast->setFocus();
}

void VoteRun::RecountVotes()
{
    if (m_vcast)
        m_vcast->setCounter(QString::number(m_state.votesCast));
}

void VoteRun::VotesCastClicked()
{
    if (!m_collecting || m_ending)
        return;
    if (PausedCountdown()) {
        StartPausedCountdown();
        return;
    }
    if (m_state.votesReceived || m_def.VoteType == 7) {
        EndSelectionOrClose();
        return;
    }
    if (m_liveChart)
        m_liveChart->close();
    EndVoting();
}

void VoteRun::EndSelectionOrClose()
{
    // A sequence vote ends only the current selection; other kinds end the vote.
    if (m_def.isSequence()) {
        if (m_vcast)
            m_vcast->currentKeypad = m_state.keypadsLo - 1;
        m_state.voteEnded = true;
        UnloadNotVotedStrip();
    } else {
        CloseVoting(m_vcast);
    }
}

void VoteRun::KeyInput(int key, const QString &text)
{
    if (key != 0)
        Form_KeyDown(key, Qt::NoModifier);
    if (!m_ending && !text.isEmpty())
        Form_KeyPress(text.at(0));
}

// ---- incoming data --------------------------------------------------------------------------

void VoteRun::OnDataText()
{
    if (m_inData) {
        m_dataAgain = true;
        return;
    }
    m_inData = true;
    do {
        m_dataAgain = false;
        ApplyDataText(m_comms->txt_data()->text());
    } while (m_dataAgain && !m_ending);
    m_inData = false;
}

void VoteRun::ApplyDataText(const QString &text)
{
    IncomingContext context;
    context.allowedKeys = m_comms->txt_allowedVotes()->toPlainText();
    context.processEvents = [] {
        QCoreApplication::processEvents();
    };
    const IncomingOutcome outcome = HandleIncomingText(text, m_state, m_def, context);
    if (outcome.writeAllActiveKeypads) {
        WriteActiveKeypads(m_state, true);
        m_comms->ReadPortInfo();
        m_comms->StartVote();
    }
    if (!outcome.reply.isEmpty())
        m_comms->ExecuteDirect(outcome.reply);
    if (m_vcast)
        for (int i = 0; i < outcome.keyboardStepBacks; ++i)
            --m_vcast->currentKeypad;
    if (outcome.clearDataText)
        m_comms->txt_data()->setText(QString());
    if (outcome.refreshDisplay)
        RefreshVoteDisplay(true);
    switch (outcome.recount) {
    case IncomingOutcome::Recount::Votes:
        RecountVotes();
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
        RunCountdownVote();
        break;
    case VoteRoutine::RunSequenceVote:
        RunSequenceVote();
        break;
    case VoteRoutine::RunDynamicVote:
        RunDynamicVote();
        break;
    case VoteRoutine::None:
        // A matrix kind or an unknown type starts nothing; a key or timer ends the program.
        m_collecting = true;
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
    m_collecting = true;
    if (!m_state.keyboardVoting()) {
        m_comms->StartVote();
        return;
    }
    // Keyboard voting runs on the window's keys; the vote clock starts now.
    m_state.voteStartTime.start();
    if (m_vcast)
        m_vcast->setCounter(QStringLiteral("K'Board"));
}

// ---- end of vote ----------------------------------------------------------------------------

void VoteRun::CloseVoting(QWidget *caller)
{
    m_state.votesCast = 0;
    m_state.voteEnded = true;
    m_collecting = false;
    UnloadNotVotedStrip();
    if (m_vcast && caller)
        caller->close();
    ParkCursorOnShow();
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
        prompt().msgBox(outcome.record.message, Msg::Exclamation, kAppTitle);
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

bool VoteRun::DrawResultChart()
{
    auto *chart = findChild<ResultChart *>();
    return chart && chart->drawResult();
}

void VoteRun::EndVoting()
{
    if (m_ending)
        return;
    m_ending = true;
    EnablePowerPointWindows(true);
    desk::activateWindow(QStringLiteral("PowerPoint"));
    desk::activateWindow(QStringLiteral("PowerPoint Slide Show"));
    // Sent once, without the wait and retry: the end does not wait on the controller.
    if (m_comms)
        m_comms->ExecuteDirect(kEndVotingCommand);
    if (!m_state.installFolder.isEmpty())
        DeleteVoteActiveMarker(m_state.installFolder);
    ParkCursorOnShow();
    ReleaseCursor();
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

// ---- vote kinds -----------------------------------------------------------------------------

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

void VoteRun::RunCountdownVote()
{
    ResetKeypadValues(m_state);
    RefreshVoteDisplay(false);
    m_state.voteEnded = false;
    m_state.voteCancelled = false;
    m_collecting = true;
    if (m_vcast) {
        GrabCursor(m_vcast);
        m_vcast->setFocus();
        m_vcast->tmr_KeypadsNotVoted()->start();
    }
    if (!m_state.keyboardVoting()) {
        m_comms->StartVote();
    } else {
        m_state.voteStartTime.start();
        if (m_vcast && !m_def.ManualStartTimer)
            m_vcast->setCounter(QStringLiteral("K'Board"));
    }
    // The count-down ends the vote once its time is up, unless the progress-bar display keeps
    // it open for the presenter.
    const auto timeUp = [this] {
        const int left = m_vcast ? qRound(m_vcast->Tag.toDouble()) : 0;
        return left <= 0 && m_state.countdownPhase >= 2 && m_def.ManualClose != 1;
    };
    if (!WaitForVote(timeUp))
        return;
    if (m_collecting)
        CloseVoting(m_vcast);
    if (m_ending)
        return;
    if (m_vcast)
        m_vcast->close();
    ReleaseCursor();
    // The end above saved the line (or ended the program when none was to be saved), so only
    // the word and the end are left when no chart is shown.
    if (!m_def.ShowGraph) {
        m_status->WriteVoteStatus(result_word::VoteFinished);
        EndVoting();
    }
}

void VoteRun::RunSequenceVote()
{
    // Earlier winners of a series restrict this vote and may cut its selections.
    if (m_def.PreviousWinners)
        UsePreviousWinners(m_state, m_def, m_comms.get());
    const int selections = qMax<int>(m_def.selectionCount(), 0);
    const qsizetype keypads = qMax<qint32>(m_state.keypadsHi, 0) + 1;
    m_state.sequenceValues = QList<QList<float>>(keypads, QList<float>(selections + 1, 0));
    for (qsizetype k = 0; k + 1 < keypads; ++k)
        for (int s = 0; s < selections; ++s)
            m_state.sequenceValues[k][s] = keypad_value::NoAnswer;
    ResetKeypadValues(m_state);
    RefreshVoteDisplay(false);
    m_state.voteEnded = false;
    m_state.voteCancelled = false;
    if (m_vcast)
        m_vcast->currentSel = 0;
    m_state.currentSelection = 0;
    m_collecting = true;

    for (int s = 1; s <= selections; ++s) {
        ShowSelectionPrompt(s);
        m_state.votesCast = 0;
        if (!m_state.keyboardVoting()) {
            m_comms->StartVote();
        } else {
            if (!m_state.voteStartTime.isValid())
                m_state.voteStartTime.start();
            if (m_vcast)
                m_vcast->setCounter(QStringLiteral("K'Board"));
        }
        if (!WaitForVote())
            return;
        if (!m_state.voteEnded)
            break;  // quit: the selections not reached are still written
        m_state.voteEnded = false;
        ResetKeypadValues(m_state);
        if (m_vcast) {
            m_vcast->currentKeypad = m_state.keypadsLo - 1;
            ++m_vcast->currentSel;
        }
        m_state.notVotedCount = 0;
        ++m_state.currentSelection;
    }

    m_collecting = false;
    if (m_vcast)
        m_vcast->close();
    const RecordWriteResult record = AppendSequenceRecords(m_state, m_def);
    if (!record.saved())
        prompt().msgBox(record.message, Msg::Exclamation, kAppTitle);
    m_comms->txt_allowedVotes()->setPlainText(QString());
    if (!m_def.ShowGraph && !m_def.PreviousWinners) {
        m_status->WriteVoteStatus(result_word::VoteFinished);
        EndVoting();
        return;
    }
    if (DrawResultChart()) {
        if (m_def.PreviousWinners)
            DecideSeriesWinnersOnChart();
        return;
    }
    m_status->WriteVoteStatus(result_word::VoteFinished);
    EndVoting();
}

void VoteRun::DecideSeriesWinnersOnChart()
{
    auto *chart = findChild<ResultChart *>();
    if (!chart)
        return;
    FrmTChart &form = chart->form();
    SeriesWinnerHooks hooks;
    hooks.externalRestart = [&form] {
        form.ExternalRestart();
    };
    hooks.stopKeepFocus = [&form] {
        form.tmrKeepFocus()->stop();
    };
    DecideSeriesWinners(m_state, m_def, SummaryPoints(form), hooks);
}

void VoteRun::RunDynamicVote()
{
    ResetKeypadValues(m_state);
    StyleVoteBoxText();
    RefreshVoteDisplay(false);
    m_state.voteEnded = false;
    m_state.voteCancelled = false;
    if (m_vcast)
        m_vcast->setCounter(QStringLiteral("0"));
    if (m_def.ShowTick == 2)
        m_def.ShowTick = 1;  // the correct answer then shows on a click only
    if (auto *chart = findChild<ResultChart *>()) {
        FrmTChart &form = chart->form();
        form.hide();
        chart->fillRunState();
        charts::VoteChartFlags flags;
        flags.fixedValueScale = true;
        flags.fadeIn = false;
        charts::BuildVoteChart(chart->data(), form, flags);
        form.hide();
        m_liveChart = &form;
    }
    pumpTimes(kLiveChartBuildPasses);
    if (m_vcast) {
        GrabCursor(m_vcast);
        m_vcast->raise();
        m_vcast->setFocus();
    }
    m_collecting = true;
    if (!m_state.keyboardVoting()) {
        m_comms->StartVote();
    } else {
        m_state.voteStartTime.start();
        if (m_vcast)
            m_vcast->setCounter(QStringLiteral("K'Board"));
    }
    m_state.liveChartRefreshedAt.start();
    const auto refresh = [this] {
        if (m_state.resultsChanged && m_state.liveChartRefreshedAt.elapsed() > kLiveChartRefreshMs)
            UpdateLiveChart();
        return false;
    };
    if (!WaitForVote(refresh))
        return;
    if (m_state.votesReceived) {
        UpdateLiveChart();
        if (m_vcast)
            m_vcast->close();
        return;
    }
    if (m_liveChart)
        m_liveChart->close();
    EndVoting();
}

void VoteRun::StyleVoteBoxText()
{
    if (!m_vcast || m_def.VoteBoxText.isEmpty())
        return;
    QLabel *label = m_vcast->lbl_VcastText();
    label->setText(m_def.VoteBoxText);
    QFont font = label->font();
    if (!m_def.VoteBoxTextFont.isEmpty())
        font.setFamily(m_def.VoteBoxTextFont);
    font.setBold(m_def.VoteBoxTextBold);
    font.setItalic(m_def.VoteBoxTextItalic);
    if (m_def.VoteBoxTextSize > 0)
        font.setPointSize(m_def.VoteBoxTextSize);
    label->setFont(font);
    label->move(
        qRound(m_def.VoteBoxTextLeft / kTwipsPerPixel), qRound(m_def.VoteBoxTextTop / kTwipsPerPixel));
}

void VoteRun::ShowSelectionPrompt(int n)
{
    if (!m_vcast)
        return;
    m_vcast->lbl_ChainpollPrompt()->setText(SelectionPrompt(n));
    m_vcast->setCounter(QStringLiteral("0"));
}

void VoteRun::UpdateLiveChart()
{
    if (auto *chart = findChild<ResultChart *>()) {
        chart->fillRunState();
        charts::TallyVoteResults(chart->data(), false, false, false);
        FrmTChart *form = chart->loadedForm();
        if (form && form->hasChart(0) && form->TChart(0).SeriesCount() > 0) {
            form->show();
            chart::TChart &live = form->TChart(0);
            live.show();
            chart::ChartSeries &series = live.Series(0);
            const int points = qMin<int>(m_def.AnswerCount, series.Count());
            QList<double> values;
            QList<int> totals;
            for (int i = 0; i < points; ++i) {
                values.append(series.YValues().Value(i));
                totals.append(chart->run().Counts.value(i));
            }
            // The bars grow towards the totals in tenths of the largest gap.
            const double step = LiveChartStep(values, totals);
            bool moved = true;
            while (moved) {
                moved = LiveChartPass(values, totals, step);
                for (int i = 0; i < points; ++i)
                    series.YValues().setValue(i, values.at(i));
                live.Repaint();
            }
            for (int i = 0; i < points; ++i)
                series.setPointLabel(i, QString::number(values.at(i)));
        } else {
            charts::BuildVoteChart(chart->data(), chart->form(), charts::VoteChartFlags{});
            pumpTimes(kLiveChartFirstPasses);
        }
        m_liveChart = chart->loadedForm();
        charts::SetValueAxisScale(chart->data(), chart->form(), true);
    }
    m_state.resultsChanged = false;
    if (m_vcast && m_vcast->isVisible() && m_vcast->isEnabled()) {
        m_vcast->raise();
        m_vcast->setFocus();
    }
    m_state.liveChartRefreshedAt.start();
}

// ---- vote-time keys -------------------------------------------------------------------------

bool VoteRun::PausedCountdown() const
{
    return m_def.VoteKind == qint16(VoteKind::CountDown) && m_vcast && !m_vcast->tmr_cDownTimer()->isActive()
        && m_def.ManualStartTimer;
}

void VoteRun::StartPausedCountdown()
{
    // The vote's sound would start here.
    m_vcast->setCounter(QString::number(m_def.CountDown));
    m_vcast->cDownStartTime.invalidate();  // the first tick takes the start time
    m_vcast->tmr_cDownTimer()->start();
}

void VoteRun::Form_KeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (!m_collecting || m_ending || !m_vcast)
        return;
    if (!m_vcast->keyDownRepeat.accept(key))
        return;
    const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key) {
    case Qt::Key_F1: {
        auto *help = new formHelp;
        help->setAttribute(Qt::WA_DeleteOnClose);
        help->chartFade = m_state.chartFade;
        help->show();
        PlaceChartWindow(help, -2, -2, 0, 0);
        help->raise();
        help->activateWindow();
        help->Form_Load();
        return;
    }
    case Qt::Key_Escape: {
        m_comms->EndVote();
        UnloadNotVotedStrip();
        if (m_state.cmdMode == QLatin1String("Series vote") && m_showSeriesMenu) {
            // The series menu decides what follows.
            m_showSeriesMenu();
            return;
        }
        if (m_def.VoteKind == qint16(VoteKind::Dynamic)) {
            m_status->WriteVoteStatus(result_word::VoteFinished);
            m_def.OnFinish = 0;
            EndVoting();
            return;
        }
        m_vcast->hide();
        if (HasPreviousResults(m_state.voteFile) && !OfferPreviousResults(false))
            return;
        m_status->WriteVoteStatus(result_word::VoteFinished);
        m_def.OnFinish = 0;
        EndVoting();
        return;
    }
    case Qt::Key_K:
        if (mods == Qt::AltModifier) {
            // Keyboard voting off: the vote starts again with the receivers.
            SendCommand(QStringLiteral("KBOARD-OFF"), false);
            m_state.baseType = QStringLiteral("HW");
            RunRevote();
        }
        return;
    case Qt::Key_Q:
    case Qt::Key_G:
        if (mods == Qt::AltModifier)
            HandOverToAddIn(key == Qt::Key_Q ? result_word::Flashpoll : result_word::PeekChart);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_N:
        if (PausedCountdown()) {
            StartPausedCountdown();
        } else if (m_state.votesReceived || m_def.VoteType == 7) {
            EndSelectionOrClose();
        } else {
            if (m_liveChart)
                m_liveChart->close();
            EndVoting();
        }
        return;
    case Qt::Key_Backspace:
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_P:
        m_status->WriteVoteStatus(result_word::VoteFinished);
        m_def.OnFinish = 0;
        EndVoting();
        return;
    default:
        return;
    }
}

void VoteRun::Form_KeyPress(QChar key)
{
    if (!m_collecting || m_ending || !m_vcast)
        return;
    QPointer<vcast> window = m_vcast;
    if (!window->keyPressRepeat.accept(key.unicode()))
        return;
    if (window->keyPressBusy || window->keyEntryInProgress)
        return;
    window->keyPressBusy = true;
    const auto done = qScopeGuard([window] {
        if (window)
            window->keyPressBusy = false;
    });

    const char c = key.toLatin1();
    const bool sequence = m_def.isSequence();
    switch (c) {
    case '-':
        if (!m_state.votesReceived)
            break;
        // The keypads that have answered become the active keypads.
        RefreshVoteDisplay(true);
        WriteActiveKeypads(m_state, false);
        if (sequence)
            m_state.voteEnded = true;
        else
            CloseVoting(m_vcast);
        return;
    case '=':
    case '+':
        m_state.votedKeypads = QStringList{QString()};
        m_state.activeKeypads = QStringList{QString()};
        WriteActiveKeypads(m_state, true);
        m_comms->ReadPortInfo();
        if (!m_state.keyboardVoting())
            m_comms->StartVote();
        return;
    case 'k':
    case 'K':
        // The keypads-not-voted strip comes and goes.
        if (m_notVoted && m_notVoted->isVisible()) {
            m_notVoted->hide();
        } else {
            LoadNotVotedStrip();
            if (m_vcast && m_vcast->isVisible())
                m_vcast->setFocus();
        }
        return;
    case 'q':
    case 'Q':
        m_status->WriteVoteStatus(result_word::VoteFinished);
        m_def.OnFinish = 0;
        EndVoting();
        return;
    case 'r':
    case 'R':
        if (m_def.VoteType != 7)
            RunRevote();
        return;
    default:
        break;
    }
    const bool digitOrG = key.isDigit() || c == 'g';
    if (!m_state.keyboardVoting()) {
        if (!digitOrG || !OfferKeyboardVoting())
            return;
    }
    if (c == 'g' || c == 'G') {
        GenerateRandomVotes();
        if (m_def.VoteKind == qint16(VoteKind::Dynamic)) {
            m_state.resultsChanged = true;
            m_state.votesReceived = true;
            CloseVoting(m_vcast);
        } else if (sequence) {
            if (m_vcast)
                m_vcast->currentKeypad = m_state.keypadsLo - 1;
            m_state.voteEnded = true;
        } else {
            m_state.votesReceived = true;
            CloseVoting(m_vcast);
        }
        return;
    }
    KeyboardVote(key);
}

bool VoteRun::OfferKeyboardVoting()
{
    const bool countdownOn = m_vcast && m_vcast->tmr_cDownTimer()->isActive();
    if (m_vcast) {
        m_vcast->tmr_cDownTimer()->stop();
        m_vcast->Tmr_AppOpen()->stop();
    }
    ReleaseCursor();
    const bool yes
        = prompt().msgBox(QStringLiteral("Keyboard voting is not enabled.  \r\n"
                                         "Would you like to activate it for this PowerPoint session?\r\n\r\n"
                                         "If you wish to make this permanent, \r\n"
                                         "then please set basetype to keyboard in Keypad Setup"),
              Msg::YesNo | Msg::Question,
              kAppTitle)
        == MsgResult::Yes;
    if (yes) {
        m_comms->EndVote();
        m_state.baseType = QStringLiteral("KBOARD");
        if (m_vcast)
            m_vcast->setCounter(QStringLiteral("K'Board"));
        SendCommand(QStringLiteral("Kboard"), false);
        m_state.voteEnded = false;
    }
    if (m_vcast) {
        m_vcast->Tmr_AppOpen()->start();
        if (countdownOn)
            m_vcast->tmr_cDownTimer()->start();
        GrabCursor(m_vcast);
    }
    return yes;
}

void VoteRun::KeyboardVote(QChar key)
{
    if (!m_vcast)
        return;
    qint32 &current = m_vcast->currentKeypad;
    if (m_def.VoteKind == qint16(VoteKind::Dynamic) && current == m_state.keypadsHi - m_state.keypadsLo + 1)
        current = 0;  // the keypads are asked again from the first
    if (current >= m_state.keypadsHi)
        return;
    if (current < m_state.keypadsLo)
        current = m_state.keypadsLo - 1;
    const float value = KeyboardVoteValue(key, m_def.allowAbstain());
    if (KeyboardValueTaken(value, m_def)) {
        if (!m_state.keypadValues.isEmpty() && m_state.keypadValues.at(0) == keypad_value::NoAnswer)
            current = 0;
        m_vcast->keyEntryInProgress = true;
        m_state.votesReceived = true;
        const qint32 keypad = current + 1;
        m_comms->txt_data()->setText(QString::number(keypad) + QLatin1Char(';')
            + QString::number(double(value)) + QStringLiteral("\r\n"));
        if (m_vcast) {
            m_vcast->keyEntryInProgress = false;
            ++m_vcast->currentKeypad;
        }
    }
    RefreshVoteDisplay(false);
}

void VoteRun::OnStreamKey(int key, Qt::KeyboardModifiers mods, const QString &text, qint64 fromPid)
{
    // Keys of this process's own windows reach the handlers directly.
    if (fromPid == QCoreApplication::applicationPid())
        return;
    Form_KeyDown(key, mods);
    if (!m_ending && !text.isEmpty())
        Form_KeyPress(text.at(0));
}

void VoteRun::HandOverToAddIn(const QString &macro)
{
    DeleteVoteActiveMarker(m_state.installFolder);
    ReleaseCursor();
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

// ---- vote timers and revote -----------------------------------------------------------------

void VoteRun::Tmr_AppOpen_Timer()
{
    // The automation calls below keep the event loop running; a tick must not start inside one.
    if (m_ending || !m_vcast || m_appOpenBusy)
        return;
    m_appOpenBusy = true;
    const auto done = qScopeGuard([this] { m_appOpenBusy = false; });
    if (m_state.cmdStartedBy != QLatin1String("test")) {
        const ppt::SlideShowWindows shows = m_ppt.SlideShowWindows();
        const int count = shows.isValid() ? shows.Count() : 0;
        if (!shows.isValid() || !shows.lastError().ok() || count < 1) {
            // The slide show has gone: the vote ends with it.
            m_status->WriteVoteStatus(result_word::VoteFinished);
            EndVoting();
            return;
        }
        if (m_state.slideNumber > 0) {
            const ppt::Slide slide = m_ppt.ActivePresentation().SlideShowWindow().View().Slide();
            const int shown = slide.isValid() ? slide.SlideNumber() : 0;
            if (slide.isValid() && slide.lastError().ok() && shown != m_state.slideNumber)
                shows.Item(1).View().GotoSlide(m_state.slideNumber, true);
        }
    }
    if (!m_vcast)
        return;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("formHelp") && w->isVisible()) {
            w->activateWindow();
            GrabCursorOn(w, true, true);
            return;
        }
    }
    GrabCursorOn(m_vcast, true, false);
    if (m_vcast->isVisible())
        m_vcast->setFocus();
}

void VoteRun::tmr_cDownTimer_Timer()
{
    if (!m_vcast || m_vcast->countdownTickBusy)
        return;
    if (!m_vcast->cDownStartTime.isValid()) {
        m_vcast->cDownStartTime.start();
        return;
    }
    QPointer<vcast> window = m_vcast;
    window->countdownTickBusy = true;
    const double elapsed = double(window->cDownStartTime.nsecsElapsed()) / 1e9;
    HideMouseCursor();
    const int shown = CountdownShownSeconds(m_def.CountDown, elapsed);
    window->Tag = QString::number(shown);
    if (shown >= 1) {
        window->setCounter(window->Tag);
    } else {
        window->setCounter(QStringLiteral("Completing\r\nkeypad scan"));
        if (m_state.countdownPhase == 0)
            m_state.countdownPhase = 2;
    }
    if (window->bShowProgressBar)
        window->setVotesRemainingBarTwips(CountdownBarWidth(m_state, m_def));
    window->repaint();
    if (window && window->isVisible())
        window->setFocus();
    if (window)
        window->countdownTickBusy = false;
}

void VoteRun::tmr_KeypadsNotVoted_Timer()
{
    RefreshVoteDisplay(false);
}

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
    LoadVotesCastForm();
    UpdateVotesCast();
    RunVote(0);
    m_state.restarted = true;
}

bool VoteRun::OfferPreviousResults(bool fromStartUp)
{
    ReleaseCursor();
    ParkCursorOnShow();
    if (m_vcast) {
        m_vcast->Tmr_AppOpen()->stop();
        m_vcast->tmr_cDownTimer()->stop();
    }
    const QString slide = QString::number(ShowSlideNumber().value_or(m_state.slideNumber));
    const desk::StartResult zazude = desk::startProgram(QStringLiteral("zazude"),
        tallix::fileNameOf(m_state.cmdVoteFile.trimmed()) + QStringLiteral(",Display,LaunchedFromVote,SLIDE")
            + slide);
    if (!zazude.ok) {
        // Without the display program the run goes on: the vote from start-up, the end of a
        // quit vote otherwise.
        if (m_vcast)
            m_vcast->Tmr_AppOpen()->start();
        return true;
    }
    desk::waitForExit(zazude.pid, kEarlierResultsWaitMs);
    pumpFor(300);
    const QString word = ReadVoteStatus(m_state.installFolder);
    if (word.compare(result_word::Revote, Qt::CaseInsensitive) == 0 || word == result_word::DoVote) {
        // From start-up the vote simply goes on; during a vote it starts again.
        if (fromStartUp)
            return true;
        RunRevote();
        return false;
    }
    if (word == QLatin1String("Vote finished Revote")) {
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
    if (word == QLatin1String("Vote finished Esc pressed"))
        m_def.OnFinish = 0;
    EndVoting();
    return false;
}

// ---- windows and cursor ---------------------------------------------------------------------

bool VoteRun::WindowExists(const QString &pattern)
{
    return desk::findWindowLike(pattern).has_value();
}

void VoteRun::EnablePowerPointWindows(bool enable)
{
    m_ppWindowHandles.clear();
    m_showWindowHandles.clear();
    for (const desk::WindowInfo &w : desk::windows()) {
        if (!w.visible || w.owned || w.title.isEmpty())
            continue;
        if (tallix::like(w.title, kShowPattern))
            m_showWindowHandles.append(w.handle);
        else if (tallix::like(w.title, kEditPattern))
            m_ppWindowHandles.append(w.handle);
    }
    for (qint64 h : std::as_const(m_ppWindowHandles))
        desk::enableWindow(h, enable);
    if (!m_showWindowHandles.isEmpty()) {
        ppt::Application app = ppt::Application::attach();
        if (app.isAttached() && app.SlideShowWindows().Count() > 0)
            app.SlideShowWindows().Item(1).View().setPointerType(enable ? 4 : 3);
        for (qint64 h : std::as_const(m_showWindowHandles))
            desk::enableWindow(h, enable);
    }
}

QRect VoteRun::ShowRect() const
{
    if (m_showWindowHandles.isEmpty())
        return {};
    const std::optional<desk::WindowInfo> info = desk::windowInfo(m_showWindowHandles.first());
    return info ? info->rect : QRect();
}

void VoteRun::PlaceChartWindow(QWidget *window, float top, float left, float height, float width)
{
    const QRect show = ShowRect();
    if (!window || show.isEmpty())
        return;  // no reference rectangle: the window stays where it is
    const double W = show.width();
    const double H = show.height();
    const QRect own = window->frameGeometry();
    double h = height == 0 ? own.height() / H : height;
    double w = width == 0 ? own.width() / W : width;
    double t = top;
    double l = left;
    if (top == -1 && left == -1) {
        t = 1 - h - 0.05;
        l = (1 - w) / 2;
    } else if (top == -2 && left == -2) {
        t = (1 - h) / 2;
        l = (1 - w) / 2;
    }
    window->setGeometry(
        qRound(show.left() + W * l), qRound(show.top() + H * t), qRound(W * w), qRound(H * h));
    window->repaint();
}

void VoteRun::ParkCursorOnShow()
{
    const QRect show = ShowRect();
    if (show.isEmpty())
        return;
    desk::releaseCursor();
    desk::setCursorPos(QPoint(show.left(), show.bottom()));
}

void VoteRun::GrabCursor(QWidget *form)
{
    if (!form)
        return;
    const QRect r = form->frameGeometry();
    desk::confineCursor(r);
    desk::setCursorPos(r.center());
    do
        desk::hideCursor();
    while (desk::cursorDisplayCount() >= 0);
}

void VoteRun::ReleaseCursor()
{
    desk::releaseCursor();
    do
        desk::showCursor();
    while (desk::cursorDisplayCount() < 0);
}

void VoteRun::SendNextSlide()
{
    if (m_comms)
        m_comms->ExecuteDirect(QStringLiteral("NEXTSLIDE,") + QString::number(m_state.slideNumber));
}

}  // namespace tallix::vote
