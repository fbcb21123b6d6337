/*
 * Builds debug controls into a given frame and turns clicks on them into controller work. Typed
 * commands, STARTVOTE and ENDVOTE all pass through the command box and cmd_sendcmd_Click to the
 * server's inject, while simulated votes bypass the server: a timer appends rows straight to the
 * core's data item. The null-vote switch writes its percentage into the shared ControllerState
 * before it calls the handler. The core is held by reference, so it must outlive the panel.
 */
#include "controller/ControllerDebugPanel.h"

#include "common/TlxIni.h"
#include "common/Val.h"
#include "controller/ControllerCore.h"

#include <QColor>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>

#include <algorithm>

namespace tallix::controller {

namespace {

const char *const kDefaultDebugAccess = "MORVA";

// The frame must already have a layout, since it is used unchecked; the frame becomes the button's
// parent and owns it.
QPushButton *button(QGroupBox *frame, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, frame);
    b->setObjectName(QLatin1String(name));
    frame->layout()->addWidget(b);
    return b;
}

void setColour(QPushButton *b, bool green)
{
    QPalette palette = b->palette();
    palette.setColor(QPalette::Button, green ? QColor(0, 255, 0) : QColor(255, 0, 0));
    b->setPalette(palette);
    b->setAutoFillBackground(true);
}

}  // namespace

QString ControllerDebugPanel::debugAccessString(const QString &installFolder)
{
    // The file name is joined on directly, so installFolder must end with a separator.
    const TlxIni ini(installFolder + QStringLiteral("tlx.ini"));
    const std::optional<QString> access
        = ini.value(QStringLiteral("DEBUG ACCESS STRING"), QStringLiteral("ORBITKEY OPTIONS"));
    // An empty setting counts as a missing one.
    return access && !access->isEmpty() ? *access : QString::fromLatin1(kDefaultDebugAccess);
}

ControllerDebugPanel::ControllerDebugPanel(
    QGroupBox *fraDebug, QPlainTextEdit *txtCommand, ControllerCore &core)
    : QObject(fraDebug)
    , m_core(core)
    , m_txtCommand(txtCommand)
{
    m_txtCommand->setEnabled(true);
    connect(button(fraDebug, "cmd_sendcmd", QStringLiteral("Send Command")),
        &QPushButton::clicked,
        this,
        &ControllerDebugPanel::cmd_sendcmd_Click);
    QPushButton *simulate = button(fraDebug, "Cmd_start", QStringLiteral("Simulate Votes"));
    // Both start buttons share one object name, so the Index property tells them apart.
    simulate->setProperty("Index", 0);
    connect(simulate, &QPushButton::clicked, this, [this] { Cmd_start_Click(0); });
    QPushButton *start = button(fraDebug, "Cmd_start", QStringLiteral("Start Vote"));
    start->setProperty("Index", 1);
    connect(start, &QPushButton::clicked, this, [this] { Cmd_start_Click(1); });
    connect(button(fraDebug, "cmd_Stop", QStringLiteral("Stop Votes")),
        &QPushButton::clicked,
        this,
        &ControllerDebugPanel::cmd_Stop_Click);
    m_cmdNullVotesDebug = button(fraDebug, "cmd_NullVotesDebug", QStringLiteral("Debug is OFF"));
    setColour(m_cmdNullVotesDebug, false);
    connect(
        m_cmdNullVotesDebug, &QPushButton::clicked, this, &ControllerDebugPanel::cmd_NullVotesDebug_Click);
    m_txtNullVoteDebugPercent = new QLineEdit(QStringLiteral("50"), fraDebug);
    m_txtNullVoteDebugPercent->setObjectName(QStringLiteral("txt_NullVoteDebugPercent"));
    fraDebug->layout()->addWidget(m_txtNullVoteDebugPercent);

    m_tmrCreateVotes.setObjectName(QStringLiteral("tmr_createVotes"));
    m_tmrCreateVotes.setInterval(25);
    connect(&m_tmrCreateVotes, &QTimer::timeout, this, &ControllerDebugPanel::tmr_createVotes_Timer);
}

void ControllerDebugPanel::cmd_sendcmd_Click()
{
    // The typed command joins the queue once, after what clients queued, and runs once.
    const QString text = m_txtCommand->toPlainText();
    m_core.server().inject(text);
    // The typed text gives way to whatever the queue holds once inject has returned.
    m_txtCommand->setPlainText(m_core.state().commandQueue);
}

void ControllerDebugPanel::Cmd_start_Click(int index)
{
    // Either button resets the count, so a simulation that is already running begins again at row
    // 1.
    m_counter = 0;
    if (index == 0) {
        m_tmrCreateVotes.start();
    } else if (index == 1) {
        m_txtCommand->setPlainText(QStringLiteral("STARTVOTE"));
        cmd_sendcmd_Click();
    }
}

void ControllerDebugPanel::cmd_Stop_Click()
{
    m_txtCommand->setPlainText(QStringLiteral("ENDVOTE"));
    cmd_sendcmd_Click();
    m_tmrCreateVotes.stop();
}

void ControllerDebugPanel::tmr_createVotes_Timer()
{
    // Ticks 1 to 99 each append a row such as "7;3"; from tick 100 on the counter stays at 100 and
    // the tick clears voteRunning instead.
    if (m_counter < kSimulatedVotes)
        ++m_counter;
    if (m_counter < kSimulatedVotes) {
        // The draw is below 1, so keys run from 0 to 10; rounding gives 0 and 10 half the share of
        // the others.
        const qint64 key = roundHalfEven(QRandomGenerator::global()->generateDouble() * 10);
        m_core.appendData(QStringLiteral("%1;%2\r\n").arg(m_counter).arg(key));
    } else {
        m_core.state().vote.voteRunning = false;
    }
}

void ControllerDebugPanel::cmd_NullVotesDebug_Click()
{
    ControllerState &s = m_core.state();
    m_debugOn = !m_debugOn;
    if (m_debugOn) {
        // The box is read only when switching on, so a new percentage needs off and on again.
        // Clamping keeps the cast within qint16: 40000 becomes 32767.
        const qint64 percent = roundHalfEven(val(m_txtNullVoteDebugPercent->text()));
        s.nullVoteDebugPercent = qint16(std::clamp<qint64>(percent, -32768, 32767));
    } else {
        s.nullVoteDebugPercent = 0;
    }
    m_cmdNullVotesDebug->setText(m_debugOn ? QStringLiteral("Debug is ON") : QStringLiteral("Debug is OFF"));
    setColour(m_cmdNullVotesDebug, m_debugOn);
    // Calling an empty std::function would throw, so the handler stays optional.
    if (m_nullVoteChanged)
        m_nullVoteChanged(m_debugOn);
}

}  // namespace tallix::controller
