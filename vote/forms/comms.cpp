#include "vote/forms/comms.h"

#include "common/Folders.h"
#include "common/Prompt.h"
#include "common/Wait.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "vote/VoteDefinition.h"
#include "vote/VoteRunState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace tallix::vote {

using dde::DdeError;
using dde::LinkMode;

namespace {
const QString kControllerTitle = QStringLiteral("tallix_controller");
}

comms::comms(VoteRunState &state, const VoteDefinition &def, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_def(def)
    , m_txtData(new dde::DdeClient(this))
    , m_txtVoteCounter(new QLineEdit(QStringLiteral("0"), this))
    , m_txtAllowedVotes(new QPlainTextEdit(this))
    , m_tmrCloseEverything(new QTimer(this))
{
    setObjectName(QStringLiteral("comms"));
    setWindowTitle(QStringLiteral("Comms"));
    setAttribute(Qt::WA_DontShowOnScreen);
    m_txtData->setObjectName(QStringLiteral("txt_data"));
    m_txtData->setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
    m_txtData->setLinkItem(QStringLiteral("txt_data"));
    m_txtVoteCounter->setObjectName(QStringLiteral("txt_VoteCounter"));
    m_txtAllowedVotes->setObjectName(QStringLiteral("txt_allowedVotes"));
    m_tmrCloseEverything->setObjectName(QStringLiteral("tmrCloseEverything"));
    m_tmrCloseEverything->setInterval(50);

    controllerWindowExists = ControllerWindowExists;

    connect(m_txtData, &dde::DdeClient::textChanged, this, &comms::txt_data_Change);
    connect(m_txtAllowedVotes, &QPlainTextEdit::textChanged, this, &comms::txt_allowedVotes_Change);
    connect(m_tmrCloseEverything, &QTimer::timeout, this, &comms::tmrCloseEverything_Timer);
}

comms::~comms() = default;

bool ControllerWindowExists()
{
    return desk::findWindowExact(kControllerTitle).has_value();
}

void comms::Form_Load()
{
    m_txtData->setLinkMode(LinkMode::Automatic);
    m_txtData->setText(QString());
}

void comms::SendCommandtoController(const QString &sCommand, bool bWaitForResponse)
{
    QElapsedTimer firstFailure;
    for (;;) {
        // Armed before the execute: the reply may be applied as the execute completes.
        m_state.awaitingReply = bWaitForResponse;
        const DdeError error = m_txtData->linkExecute(sCommand);
        if (error == DdeError::None) {
            if (bWaitForResponse)
                waitUntil([this] { return !m_state.awaitingReply; }, link_timing::kReplyWaitMs);
            return;
        }
        m_state.awaitingReply = false;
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
    m_txtData->setLinkMode(LinkMode::None);
    if (m_txtData->setLinkMode(LinkMode::Automatic) != DdeError::None)
        return false;
    m_state.awaitingReply = true;
    m_state.linkWaitStart.start();
    if (m_txtData->linkExecute(QStringLiteral("CheckLink")) != DdeError::None) {
        m_state.awaitingReply = false;
        return false;
    }
    waitUntil([this] { return !m_state.awaitingReply; }, link_timing::kReplyWaitMs);
    return true;
}

bool comms::startController()
{
    const desk::StartResult started = desk::startProgram(QStringLiteral("padhost"), QString());
    if (!started.ok)
        return false;
    for (int i = 0; i < 501; ++i)
        QCoreApplication::processEvents();
    // Bounded: a controller that never comes up counts as a failed relink.
    return waitUntil(
        [this] {
            return (controllerWindowExists && controllerWindowExists())
                || m_txtData->setLinkMode(LinkMode::Automatic) == DdeError::None;
        },
        link_timing::kControllerStartMs,
        50);
}

bool comms::ResetLink()
{
    if (relinkAndCheck())
        return true;
    if (controllerWindowExists && controllerWindowExists()) {
        prompt().msgBox(QStringLiteral("No link with voting control utility"),
            Msg::RetryCancel | Msg::Critical,
            QStringLiteral("tallix"));
        return false;
    }
    if (!startController())
        return false;
    return relinkAndCheck();
}

QString comms::FoldBaseType(const QString &baseType)
{
    if (baseType.left(2) == QLatin1String("FW"))
        return QStringLiteral("FW");
    if (baseType.left(8) == QLatin1String("ORBITKEY"))
        return QStringLiteral("ORBITKEY");
    return baseType;
}

void comms::ReadPortInfo()
{
    SendCommandtoController(QStringLiteral("BaseInfo"), true);
    m_state.baseType = FoldBaseType(m_state.baseType);
}

bool comms::StartVote()
{
    const QString errorTitle = QStringLiteral("Comms StartVote Error");
    const auto report = [&](DdeError error) {
        if (error != DdeError::None)
            prompt().msgBox(dde::ddeErrorText(error), Msg::OkOnly, errorTitle);
    };
    m_txtData->setLinkMode(LinkMode::None);
    report(m_txtData->setLinkMode(LinkMode::Automatic));
    m_txtData->setText(QString());
    SendCommandtoController(QStringLiteral("Clear"), false);
    QCoreApplication::processEvents();
    SendCommandtoController(QStringLiteral("options=") + QString::number(m_def.AnswerCount), false);
    SendCommandtoController(QStringLiteral("StartFrom=") + QString::number(m_def.StartFrom), false);
    SendCommandtoController(QStringLiteral("ORBITKEYdisplay=") + QString::number(m_def.KeypadDisplay), false);
    SendCommandtoController(QStringLiteral("StartVote"), false);
    m_state.voteStartTime.start();
    return true;
}

void comms::EndVote()
{
    SendCommandtoController(QStringLiteral("EndVote"), false);
    m_state.voteEnded = true;
}

void comms::SendSlideRequest(const QString &word, int slideNumber)
{
    ResetLink();
    SendCommandtoController(word + QLatin1Char(',') + QString::number(slideNumber), false);
}

DdeError comms::ExecuteDirect(const QString &command)
{
    return m_txtData->linkExecute(command);
}

void comms::txt_data_Change(const QString &text)
{
    if (!text.isEmpty() && m_state.awaitingReply)
        m_state.awaitingReply = false;
    if (dataChanged)
        dataChanged(text);
}

void comms::txt_allowedVotes_Change()
{
    SendCommandtoController(QStringLiteral("PCAOPTIONS=") + m_txtAllowedVotes->toPlainText(), false);
}

void comms::tmrCloseEverything_Timer()
{
    m_tmrCloseEverything->stop();
    for (int i = 0; i < 1001; ++i)
        QCoreApplication::processEvents();
    if (endVoting)
        endVoting();
}

void comms::keyPressEvent(QKeyEvent *event)
{
    event->accept();
}

}  // namespace tallix::vote
