#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tallix::controller {

class ControllerCore;

// The debug frame of the controller's form: runs a typed command as a client would, starts
// and stops a vote by hand, feeds simulated key presses into the data item and switches the
// null-vote simulation of the receivers.
class ControllerDebugPanel : public QObject
{
    Q_OBJECT
public:
    // Adds the panel's controls to the frame; txt_command is the form's command box.
    ControllerDebugPanel(QGroupBox *fraDebug, QPlainTextEdit *txtCommand, ControllerCore &core);

    // Called after the null-vote percentage changed, so the loaded drivers follow it.
    void setNullVoteHandler(std::function<void(bool on)> handler) { m_nullVoteChanged = std::move(handler); }

    bool nullVoteDebugOn() const { return m_debugOn; }
    int simulatedVoteCounter() const { return m_counter; }
    QTimer &createVotesTimer() { return m_tmrCreateVotes; }

    // The keypad maker's debug access string: the setting "DEBUG ACCESS STRING" of the section
    // "[ORBITKEY OPTIONS]" of tlx.ini, else the default.
    static QString debugAccessString(const QString &installFolder);

    static constexpr int kSimulatedVotes = 100;

public slots:
    void cmd_sendcmd_Click();
    void Cmd_start_Click(int index);
    void cmd_Stop_Click();
    void cmd_NullVotesDebug_Click();
    void tmr_createVotes_Timer();

private:
    ControllerCore &m_core;
    QPlainTextEdit *m_txtCommand;
    QPushButton *m_cmdNullVotesDebug;
    QLineEdit *m_txtNullVoteDebugPercent;
    QTimer m_tmrCreateVotes;
    std::function<void(bool)> m_nullVoteChanged;
    bool m_debugOn = false;
    // Stops at the last simulated vote rather than counting on towards its limit.
    int m_counter = 0;
};

}  // namespace tallix::controller
