#include "vote/forms/VoteRun.h"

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
#include "vote/forms/comms.h"
#include "vote/forms/vcast.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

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

    if (!WindowExists(QStringLiteral("tallix_controller"))) {
        if (!tallix::findFileNoCase(m_state.installFolder, QStringLiteral("padhost")).isEmpty()) {
            desk::startProgram(QStringLiteral("padhost"), QString());
            waitUntil(
                [] { return WindowExists(QStringLiteral("tallix_controller")); }, kControllerStartWaitMs, 50);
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
    const QString terminated
        = tallix::findFileNoCase(m_state.installFolder, QStringLiteral("voteterminated.txt"));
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
        while (!m_instance.tryLock(program) && since.elapsed() < kPreviousInstanceWaitMs) {
            if (!CheckSlideUnchanged())
                return;
            desk::closeWindowsByTitle(QStringLiteral("Vote"), 200);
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

    const auto show = [](const QString &text) {
        prompt().msgBox(text, Msg::OkOnly, kAppTitle);
    };
    if (!LoadVoteInfo(m_state.voteFile, m_def, show)) {
        m_status->WriteVoteStatus(result_word::UnableToLoad);
        EndVoting();
        return;
    }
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
        const QString slide = QString::number(ShowSlideNumber().value_or(m_state.slideNumber));
        const desk::StartResult zazude = desk::startProgram(QStringLiteral("zazude"),
            tallix::fileNameOf(m_state.cmdVoteFile.trimmed())
                + QStringLiteral(",Display,LaunchedFromVote,SLIDE") + slide);
        if (zazude.ok) {
            desk::waitForExit(zazude.pid, kEarlierResultsWaitMs);
            pumpFor(300);
            if (ReadVoteStatus(m_state.installFolder) != result_word::DoVote) {
                EndVoting();
                return;
            }
        }
    }

    ReadActiveKeypads(m_state);
    SizeKeypadArrays(m_state, m_def.isSequence(), m_def.selectionCount());
    UpdateVotesCast();
    RunVote(0);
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
        m_vcast->keyInput = [this](int key, const QString &text) {
            KeyInput(key, text);
        };
        m_vcast->unloaded = [this] {
            ParkCursorOnShow();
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
    m_vcast->lbl_VcastText()->show();
    m_vcast->setCounter(countdown ? QString::number(m_def.CountDown) : QStringLiteral("0"));
}

void VoteRun::RecountVotes()
{
    if (m_vcast)
        m_vcast->setCounter(QString::number(m_state.votesCast));
}

void VoteRun::VotesCastClicked()
{
    if (m_state.votesReceived || m_def.VoteType == 7)
        EndSelectionOrClose();
    else
        EndVoting();
}

void VoteRun::EndSelectionOrClose()
{
    // A sequence vote ends only the current selection; other kinds end the vote.
    if (m_def.isSequence()) {
        if (m_vcast)
            m_vcast->currentKeypad = m_state.keypadsLo - 1;
        m_state.voteEnded = true;
    } else {
        CloseVoting(m_vcast);
    }
}

void VoteRun::KeyInput(int key, const QString &text)
{
    if (!m_collecting)
        return;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
    case Qt::Key_N:
        if (m_state.votesReceived || m_def.VoteType == 7)
            EndSelectionOrClose();
        return;
    case Qt::Key_Escape:
        // Quit: nothing is saved and the slide stays.
        m_comms->EndVote();
        if (m_vcast)
            m_vcast->hide();
        m_status->WriteVoteStatus(result_word::VoteFinished);
        m_def.OnFinish = 0;
        EndVoting();
        return;
    default:
        break;
    }
    if (!m_state.keyboardVoting())
        return;
    if (text.compare(QLatin1String("g"), Qt::CaseInsensitive) == 0) {
        GenerateRandomVotes();
        m_state.votesReceived = true;
        if (m_def.VoteKind == qint16(VoteKind::Dynamic))
            m_state.resultsChanged = true;
        EndSelectionOrClose();
        return;
    }
    // Keyboard voting: each digit is the answer of the next keypad in turn ("0" is 10).
    if (text.size() == 1 && text.at(0).isDigit() && m_vcast) {
        const int digit = text.at(0).digitValue();
        const int value = digit == 0 ? 10 : digit;
        if (m_vcast->currentKeypad + 1 > m_state.keypadsHi)
            return;
        ++m_vcast->currentKeypad;
        m_comms->txt_data()->setText(QStringLiteral("[%1;%2]\r\n").arg(m_vcast->currentKeypad).arg(value));
    }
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
    const NotVotedScan scan = ScanNotVoted(m_state, m_def, forced, false);
    if (scan.closeVote)
        CloseVoting(m_vcast);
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
    switch (VoteRoutineFor(m_def.VoteType, m_def.VoteKind, m_state.ratingResultShown)) {
    case VoteRoutine::StartStandardVote:
        StartStandardVote();
        break;
    case VoteRoutine::None:
        break;
    default:
        // Count-down, sequence, dynamic, text and rating runs are not available yet: the vote
        // runs as an ordinary count-up vote.
        StartStandardVote();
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
    if (m_vcast && caller)
        caller->close();
    ParkCursorOnShow();
    const int kind = m_def.VoteKind;
    if (kind == 0 || kind == 1 || kind == 3 || kind == 4)
        FinishVote();
    if (!m_endVoteSent) {
        m_endVoteSent = true;
        m_comms->EndVote();
    }
}

void VoteRun::FinishVote()
{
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
        DrawResultChart();
        m_status->WriteVoteStatus(result_word::VoteFinished);
        EndVoting();
        return;
    }
}

void VoteRun::DrawResultChart()
{
    QString text = QStringLiteral("vote,") + m_state.voteFile + QStringLiteral("\r\ntype,")
        + QString::number(m_def.VoteType) + QStringLiteral("\r\nkind,") + QString::number(m_def.VoteKind);
    int abstained = 0;
    QList<int> counts(qMax<int>(m_def.AnswerCount, 0), 0);
    for (qsizetype i = 0; i < m_state.keypadValues.size() && i < m_state.keypadsHi; ++i) {
        const float v = m_state.keypadValues.at(i);
        if (v == keypad_value::Abstain)
            ++abstained;
        const int answer = int(v) - m_def.StartFrom;
        if (v >= 0 && answer >= 0 && answer < counts.size())
            ++counts[answer];
    }
    for (qsizetype a = 0; a < counts.size(); ++a)
        text += QStringLiteral("\r\nanswer,%1,%2").arg(a + m_def.StartFrom).arg(counts.at(a));
    text += QStringLiteral("\r\nabstain,") + QString::number(abstained);
    tallix::writeWholeFile(m_state.installFolder + QStringLiteral("resultSummary.txt"), text);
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
        && tallix::findFileNoCase(m_state.installFolder, QStringLiteral("chainpollRunning.txt")).isEmpty()) {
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
