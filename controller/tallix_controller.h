#pragma once

#include "controller/ControllerCore.h"
#include "controller/ControllerDebugPanel.h"
#include "controller/ControllerHost.h"
#include "controller/ControllerTray.h"
#include "controller/ParticipantNames.h"
#include "controller/PowerPointLink.h"
#include "controller/PresenterKeys.h"
#include "controller/ReceiverBank.h"
#include "controller/SetupMessages.h"
#include "controller/WindowManager.h"
#include "controller/frmHotKey.h"
#include "controller/frm_CloseController.h"
#include "controller/frm_EnumProcesses.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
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

    // The receivers' drivers; without a bank only the simulated receiver serves.
    void setReceiverBank(std::unique_ptr<ReceiverBank> bank);
    ReceiverBank *receiverBank() const { return m_bank; }
    // ReadPortSettings: reads the receiver settings, closes every receiver and opens them
    // again; false when the file could not be read or a receiver failed to open.
    bool ReadPortSettings();
    // GetCommInfo
    void GetCommInfo();
    SetupMessages &setupMessages() { return m_setupMessages; }
    ControllerDebugPanel &debugPanel() { return *m_debugPanel; }
    // ExportParticipantList: "" for the presentation's own workbook, which `path` then holds.
    bool ExportParticipantList(QString &path);

    bool slideShowRunning() const { return m_slideShowRunning; }
    ControllerTray &tray() { return *m_tray; }
    WindowManager &windowManager() { return m_windows; }
    PresenterKeys &presenterKeys() { return *m_presenterKeys; }
    frm_EnumProcesses &enumProcesses() { return *m_enumProcesses; }
    // The hot-key form while it is loaded.
    frmHotKey *hotKeyForm() const { return m_frmHotKey.get(); }
    // SetHook: the presentation program's version, then the keyboard hook (the desk key stream);
    // false, with loadError() set, when the presentation program cannot be asked.
    bool SetHook();
    // While the controller starts, a V is heard but its vote waits until the start is complete
    // (the receivers and settings are read).
    void setStarting(bool starting);
    // CheckAutoUpdate: starts the installed updater when its check is due.
    void CheckAutoUpdate();
    // The About box, centred over the presentation program.
    void showAbout();
    frm_CloseController &closeController();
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
    void loadParticipantNames(ControllerState &state) override;
    std::optional<QString> presentationFolder() override;
    void showSetupMessage(const QString &text, const QString &caption, bool showCancel) override;
    void errorMessage(const QString &text, const QString &title) override;
    void showBalloon(int icon, const QString &title, const QString &text) override;
    bool balloonTipsSupported() override;
    void showSetupBalloon(const QString &text) override;
    void setVoteAnimation(bool on) override;
    void setHotKeys(bool on) override;
    void releaseCursorClip() override;
    void loadKeypadSetup() override;
    bool reloadReceivers() override { return ReadPortSettings(); }
    KeypadSetupView *keypadSetup() override;
    // Makes the Keypad Setup dialog that INIT and the set-up balloon open; the program hands it
    // in (the dialog lives in a library of its own). Without one nothing opens.
    using KeypadSetupFactory = std::function<QWidget *(tallix_controller &)>;
    static void setKeypadSetupFactory(KeypadSetupFactory factory);
    void showMakerDebugView(int record, MakerDebugView view, const QString &access) override;
    void showOrbitKeySettings() override;
    void showProgrammeKeypads() override;
    // The keypad test window takes the data item while it is open (nullptr: none).
    void setTestResponseHandler(std::function<void()> handler) { m_testResponse = std::move(handler); }
    void showTestResponse() override
    {
        if (m_testResponse)
            m_testResponse();
    }
    // A base of the keypad maker's is set up (its set-up windows are offered).
    bool orbitKeyBases() const;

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
    // The About box: Ctrl+Shift+P (with or without Alt) shows or hides the debug frame; Enter
    // while it is shown sends the typed command. Shift: 1 Shift, 2 Ctrl, 4 Alt.
    void Form_KeyDown(int keyCode, int shift);
    void cmdOk_Click();
    void lblWebSite_Click();
    // The address lblWebSite opens: "WEB SITE" in [ORBITKEY OPTIONS] of tlx.ini.
    static QString webSite(const QString &installFolder);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Closing the About box only hides it; the controller keeps running.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showState();
    void quietQuit();
    bool installFileExists(const QString &name) const;
    // The presentation program has gone: the "pptClosed" marker, its connection closed, or its
    // window missing over two checks.
    bool presentationProgramGone();
    void setHookStatus(const QString &text, const QColor &colour);
    // The slide show's first window shows a slide (not a black or white screen, not done).
    bool showIsShowing();
    // No hook, no hot-key form yet, and neither Columns nor rirare open.
    bool hotKeyFormWanted();
    // Moves the cursor onto a small spot in the screen's middle and back (frmShowCursor).
    void refreshCursor();

    ControllerClock m_clock;
    ControllerCore m_core;
    PowerPointLink m_ppt;
    ppt::PptError m_loadError;
    std::unique_ptr<dde::DdeServer> m_server;
    ReceiverBank *m_bank = nullptr;  // owned by the core's drivers
    SetupMessages m_setupMessages{*this};
    ParticipantNames m_names;
    ControllerDebugPanel *m_debugPanel = nullptr;
    bool m_slideShowRunning = false;
    bool m_starting = false;
    bool m_vWhileStarting = false;
    bool m_quitting = false;
    bool m_pptWasAttached = false;
    int m_pptMisses = 0;
    qint64 m_firstPptMissMs = 0;
    int m_timer1Ticks = 0;
    WindowManager m_windows;
    std::unique_ptr<ControllerTray> m_tray;
    std::unique_ptr<PresenterKeys> m_presenterKeys;
    std::unique_ptr<frmHotKey> m_frmHotKey;
    std::unique_ptr<frm_EnumProcesses> m_enumProcesses;
    std::unique_ptr<frm_CloseController> m_closeController;
    QLabel *m_lblOSInfo = nullptr;

    QTimer m_tmrCheck4PPT;
    QTimer m_tmrCheckSlideShow;
    QTimer m_tmrCheck4Vote;
    QTimer m_tmrRunVote;
    QTimer m_timer1;

    QPointer<QWidget> m_keypadSetup;
    QWidget *m_aboutView = nullptr;
    QLabel *m_lblVersion = nullptr;
    QLabel *m_lblWebSite = nullptr;
    QLabel *m_lblBuildDate = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QString m_webSite;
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
    std::function<void()> m_testResponse;
};

}  // namespace tallix::controller
