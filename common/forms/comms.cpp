#include "common/forms/comms.h"

#include "common/Prompt.h"
#include "common/Trace.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/system/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

namespace tallix::forms {

using dde::DdeError;
using dde::LinkMode;

namespace {
const QString kControllerTitle = QStringLiteral("tallix_controller");
const QString kCheckLink = QStringLiteral("CheckLink");
const QString kBriefTitle = QStringLiteral("tallix Slide Editor");
const QString kNoLink = QStringLiteral("No link with voting control utility");
const QString kNoController = QStringLiteral("The voting control utility could not be started.");
const QString kReshowTitle = QStringLiteral("tallix Zazude");
// Texts of the controller's set-up replies, which every linked client sees.
const QString kBaseTypeReply = QStringLiteral("baseType");
const QString kMaxKeypadsReply = QStringLiteral("max_kpads");
// Tries of a link that a running controller refuses, before the message.
constexpr int kReshowTries = 2;
// Passes of pending events around the controller's start, as the programs always made them.
constexpr int kEventPasses = 501;

void passEvents()
{
    for (int i = 0; i < kEventPasses; ++i)
        QCoreApplication::processEvents();
}
}  // namespace

bool ControllerWindowExists()
{
    return desk::findWindowExact(kControllerTitle).has_value();
}

comms::comms(LinkStyle style, QWidget *parent)
    : QWidget(parent)
    , m_style(style)
    , m_txtData(new dde::DdeClient(this))
{
    setObjectName(QStringLiteral("comms"));
    setWindowTitle(QStringLiteral("Comms"));
    setAttribute(Qt::WA_DontShowOnScreen);
    m_txtData->setObjectName(QStringLiteral("txt_data"));
    m_txtData->setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
    m_txtData->setLinkItem(QStringLiteral("txt_data"));
    controllerWindowExists = ControllerWindowExists;

    connect(m_txtData, &dde::DdeClient::textChanged, this, [this] { ++m_textChanges; });
    connect(m_txtData, &dde::DdeClient::textChanged, this, &comms::txt_data_Change);
    connect(m_txtData, &dde::DdeClient::linkClose, this, &comms::onLinkClose);
}

comms::~comms() = default;

DdeError comms::setLinkMode(LinkMode mode)
{
    const bool outer = m_ownLinkChange;
    m_ownLinkChange = true;
    const DdeError error = m_txtData->setLinkMode(mode);
    m_ownLinkChange = outer;
    return error;
}

DdeError comms::relinkForStart(Collection collection)
{
    const bool drop = collection == Collection::New;
    const bool outer = m_droppingOldTexts;
    m_droppingOldTexts = outer || drop;
    setLinkMode(LinkMode::None);
    const DdeError error = setLinkMode(LinkMode::Automatic);
    if (drop)
        m_txtData->discardUndelivered();
    m_droppingOldTexts = outer;
    trace::stamp("link_reopened");
    return error;
}

void comms::onLinkClose()
{
    if (!m_ownLinkChange)
        linkClosed();
}

void comms::controllerStarted()
{
    // A controller started here knows nothing of a vote that is collecting (a restore of the
    // lost link in progress starts it there itself).
    if (!m_restoring && collecting())
        ResumeVoteAtController();
}

void comms::linkClosed()
{
    // Taken up from the event loop: the close may come inside another call's wait.
    QTimer::singleShot(0, this, [this] { RestoreLostLink(); });
}

void comms::setLinkLost(bool lost)
{
    if (m_linkLost == lost)
        return;
    m_linkLost = lost;
    if (linkLostChanged)
        linkLostChanged(lost);
}

bool comms::RestoreLostLink()
{
    // Outside a vote the next command relinks as it always does.
    if (m_restoring || !collecting())
        return false;
    if (m_txtData->linkMode() != LinkMode::None) {
        setLinkLost(false);
        return true;
    }
    m_restoring = true;
    setLinkLost(true);
    QElapsedTimer since;
    since.start();
    bool started = false;
    bool linked = false;
    while (collecting() && since.elapsed() < link_timing::kRestoreGiveUpMs) {
        if (setLinkMode(LinkMode::Automatic) == DdeError::None) {
            linked = true;
            break;
        }
        // The registry may list a killed controller's window for a moment.
        const bool windowGone = !(controllerWindowExists && controllerWindowExists());
        if (!started && (windowGone || since.elapsed() > link_timing::kStaleWindowMs)) {
            started = true;
            startController();
            continue;
        }
        pumpFor(100);
    }
    if (linked && collecting())
        linked = ResumeVoteAtController();
    m_restoring = false;
    if (linked) {
        setLinkLost(false);
    } else if (collecting()) {
        QTimer::singleShot(link_timing::kRestoreRetryMs, this, [this] { RestoreLostLink(); });
    }
    return linked;
}

void comms::Form_Load()
{
    if (m_style == LinkStyle::Brief) {
        ResetLink();
        return;
    }
    if (m_style == LinkStyle::Reshow) {
        ResetLink();
        txt_data_Change(m_txtData->text());
        m_txtData->setText(QString());
        return;
    }
    setLinkMode(LinkMode::Automatic);
    m_txtData->setText(QString());
}

void comms::SendCommandtoController(const QString &sCommand, bool bWaitForResponse)
{
    if (m_style != LinkStyle::Waiting) {
        const DdeError error = m_txtData->linkExecute(sCommand);
        if (error == DdeError::None || error == DdeError::Refused)
            return;
        ResetLink();
        m_txtData->linkExecute(sCommand);
        return;
    }
    QElapsedTimer firstFailure;
    for (;;) {
        // Armed before the execute: the reply may be applied as the execute completes.
        awaitingReply() = bWaitForResponse;
        const DdeError error = m_txtData->linkExecute(sCommand);
        if (error == DdeError::None) {
            if (bWaitForResponse)
                waitUntil([this] { return !awaitingReply(); }, link_timing::kReplyWaitMs);
            return;
        }
        awaitingReply() = false;
        if (!firstFailure.isValid())
            firstFailure.start();
        if (firstFailure.elapsed() > link_timing::kGiveUpAfterMs) {
            prompt().msgBox(
                QStringLiteral("Error with Controller"), Msg::OkOnly, QCoreApplication::applicationName());
            if (endVoting)
                endVoting();
            return;
        }
        if (error == DdeError::Refused)
            return;
        // A short breath between attempts keeps a dead link from spinning.
        if (!ResetLink())
            pumpFor(100);
    }
}

bool comms::relinkAndCheck()
{
    setLinkMode(LinkMode::None);
    if (setLinkMode(LinkMode::Automatic) != DdeError::None)
        return false;
    awaitingReply() = true;
    linkCheckSent();
    if (m_txtData->linkExecute(kCheckLink) != DdeError::None) {
        awaitingReply() = false;
        return false;
    }
    waitUntil([this] { return !awaitingReply(); }, link_timing::kReplyWaitMs);
    return true;
}

bool comms::startController()
{
    const desk::StartResult started = desk::startProgram(QStringLiteral("padhost"), controllerArguments);
    if (!started.ok)
        return false;
    passEvents();
    const auto windowUp = [this] {
        return controllerWindowExists && controllerWindowExists();
    };
    if (m_style != LinkStyle::Waiting)
        return waitUntil(windowUp, controllerStartTimeoutMs, 50);
    // Bounded: a controller that never comes up counts as a failed relink.
    return waitUntil([&] { return windowUp() || setLinkMode(LinkMode::Automatic) == DdeError::None; },
        controllerStartTimeoutMs,
        50);
}

bool comms::ResetLink()
{
    switch (m_style) {
    case LinkStyle::Brief:
        return resetBrief();
    case LinkStyle::Reshow:
        return resetReshow();
    case LinkStyle::Waiting:
        break;
    }
    return resetWaiting();
}

bool comms::resetWaiting()
{
    if (relinkAndCheck())
        return true;
    if (controllerWindowExists && controllerWindowExists()) {
        prompt().msgBox(kNoLink, Msg::RetryCancel | Msg::Critical, QStringLiteral("tallix"));
        return false;
    }
    if (!startController() || !relinkAndCheck())
        return false;
    controllerStarted();
    return true;
}

bool comms::resetBrief()
{
    m_controllerUnavailable = false;
    bool startedHere = false;
    for (int retries = 0;;) {
        setLinkMode(LinkMode::None);
        // Both are tried, as the link check goes out even when the link did not open.
        const DdeError linked = setLinkMode(LinkMode::Automatic);
        const DdeError checked = m_txtData->linkExecute(kCheckLink);
        if (linked == DdeError::None && checked == DdeError::None) {
            if (startedHere)
                controllerStarted();
            return true;
        }
        if (controllerWindowExists && controllerWindowExists()) {
            const MsgResult answer = prompt().msgBox(kNoLink, Msg::RetryCancel | Msg::Critical, kBriefTitle);
            // A prompt that always answers Retry (no user) must not hold the program for ever.
            if (answer == MsgResult::Retry && ++retries < link_timing::kBriefRetries)
                continue;
            return false;
        }
        if (startedHere || !startController()) {
            m_controllerUnavailable = true;
            prompt().msgBox(kNoController, Msg::OkOnly | Msg::Critical, kBriefTitle);
            return false;
        }
        startedHere = true;
        pumpFor(link_timing::kBriefSettleMs);
        passEvents();
    }
}

bool comms::resetReshow()
{
    m_controllerUnavailable = false;
    bool startedHere = false;
    int refusals = 0;
    for (;;) {
        setLinkMode(LinkMode::None);
        const DdeError linked = setLinkMode(LinkMode::Automatic);
        if (linked == DdeError::None && m_txtData->linkExecute(kCheckLink) == DdeError::None) {
            if (startedHere)
                controllerStarted();
            return true;
        }
        if (controllerWindowExists && controllerWindowExists()) {
            if (++refusals < kReshowTries)
                continue;
            prompt().msgBox(kNoLink, Msg::OkOnly | Msg::Critical, messageTitle.isEmpty() ? kReshowTitle : messageTitle);
            return false;
        }
        // A controller that cannot be started, or whose window does not come in time (or goes
        // again), leaves the program without a link; its commands are relinked later.
        if (startedHere || !startController()) {
            m_controllerUnavailable = true;
            prompt().msgBox(kNoLink, Msg::OkOnly | Msg::Critical, messageTitle.isEmpty() ? kReshowTitle : messageTitle);
            return false;
        }
        startedHere = true;
    }
}

void comms::acknowledgeReshowData(const QString &text)
{
    if (text.isEmpty() || text.contains(kBaseTypeReply) || text.contains(kMaxKeypadsReply))
        return;
    if (!acknowledgeData || !acknowledgeData())
        return;
    // The batch is acknowledged as received, so the controller drops it and sends only newer
    // presses; a bare "Clear" would have it send the same batch again.
    m_txtData->linkExecute(QStringLiteral("Clear//") + text);
}

void comms::txt_data_Change(const QString &text)
{
    if (m_droppingOldTexts)
        return;
    if (!text.isEmpty() && awaitingReply())
        awaitingReply() = false;
    if (dataChanged)
        dataChanged(text);
    if (m_style == LinkStyle::Reshow)
        acknowledgeReshowData(text);
}

void comms::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

}  // namespace tallix::forms
