#pragma once

#include "controller/ControllerCore.h"
#include "controller/ControllerHost.h"
#include "controller/PowerPointLink.h"

#include <QTimer>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace tallix::dde {
class DdeServer;
}

namespace tallix::controller {

// The controller's hidden main form: the server of the data conversation, the owner of the
// timers and of the (hidden) debug frame. It is never shown; its window carries the
// application title by which clients find the controller.
class tallix_controller
    : public QWidget
    , public ControllerHost
{
    Q_OBJECT
public:
    explicit tallix_controller(QWidget *parent = nullptr);
    ~tallix_controller() override;

    ControllerCore &core() { return m_core; }
    // Serves service "tallix_controller", topic "VoteControl", item "txt_data"; false when
    // another controller already serves it.
    bool startServer();

    enum class LoadResult { Loaded, NoPowerPoint, Failed };
    // Attaches to the running presentation program and starts following it. NoPowerPoint when
    // none runs (the controller then ends quietly); Failed with the error for any other failure.
    LoadResult Form_Load();
    const ppt::PptError &loadError() const { return m_loadError; }

    bool slideShowRunning() const { return m_slideShowRunning; }
    // Holds the V key's search after the key (for tests that step the timers).
    QTimer &check4VoteTimer() { return m_tmrCheck4Vote; }

    // ControllerHost
    void quit() override;
    void stopPowerPointWatch() override;
    bool runMacro(const QString &macro) override;
    std::optional<int> slideShowSlideNumber() override;
    void runNextSlideMacro() override;
    void runPreviousSlideMacro() override;
    void message(const QString &text) override;

public slots:
    void TaskQuit_Click();
    void tmrCheck4PPT_Timer();
    void tmrCheckSlideShow_Timer();
    void tmrCheck4Vote_Timer();
    void tmrRunVote_Timer();
    void Timer1_Timer();
    void LppApp_SlideShowBegin();
    void LppApp_SlideShowEnd();
    // A key press heard on the desk key stream.
    void keyboardHookKey(int key, Qt::KeyboardModifiers modifiers);

private:
    void showState();
    void quietQuit();
    bool installFileExists(const QString &name) const;

    ControllerClock m_clock;
    ControllerCore m_core;
    PowerPointLink m_ppt;
    ppt::PptError m_loadError;
    std::unique_ptr<dde::DdeServer> m_server;
    bool m_slideShowRunning = false;
    bool m_quitting = false;
    int m_timer1Ticks = 0;

    QTimer m_tmrCheck4PPT;
    QTimer m_tmrCheckSlideShow;
    QTimer m_tmrCheck4Vote;
    QTimer m_tmrRunVote;
    QTimer m_timer1;

    QGroupBox *m_fraDebug = nullptr;
    QPlainTextEdit *m_txtCommand = nullptr;
    QPlainTextEdit *m_txtData = nullptr;
    QPlainTextEdit *m_txtLog = nullptr;
    QListWidget *m_lstEvents = nullptr;
    QCheckBox *m_chkOk4Data = nullptr;
    QLineEdit *m_txtVoteCounter = nullptr;
    QRadioButton *m_optAbstain = nullptr;
    QLineEdit *m_keyAbstain = nullptr;
    QLabel *m_lblOfficeInfo = nullptr;
    QLabel *m_lblHookStatus = nullptr;
    QLabel *m_lblKeyPress = nullptr;
};

}  // namespace tallix::controller
