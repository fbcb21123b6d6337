#pragma once

#include "controller/ControllerHost.h"
#include "controller/ControllerState.h"
#include "controller/drivers/SerialLine.h"
#include "controller/setup/forms/OrbitKeyOptionsBox.h"
#include "controller/setup/PortGrid.h"
#include "controller/setup/forms/PortGridControl.h"
#include "controller/setup/forms/SetupMenuBar.h"
#include "controller/setup/SetupNotices.h"
#include "controller/setup/forms/VoteClosingBox.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QScrollArea;
class QPushButton;
class QRadioButton;
class QSlider;
class QStatusBar;
class QTableWidget;

namespace tallix::controller::drivers {
struct OrbitKeyShared;
}

namespace tallix::controller::setup {

// What the Keypad Setup dialog is built on: the controller's state and receivers, the serial
// lines of its probes and the presentation program's windows.
struct SetupParts
{
    ControllerState *state = nullptr;
    drivers::OrbitKeyShared *orbitKey = nullptr;
    drivers::SerialLineFactory lines;
    // The password of the receiver settings files.
    std::function<QString()> password;
    // UnloadAllDrivers, ReadPortSettings, GetCommInfo.
    std::function<void()> unloadAllDrivers;
    std::function<bool()> readPortSettings;
    std::function<void()> getCommInfo;
    // Asks for the list of v3 bases; false when it did not come within the base-search time.
    std::function<bool()> searchBases;
    // ProbeOrbitkeyBase: whether an ORBITKEY base comes up on the COM port.
    std::function<bool(qint32 port)> probeOrbitKeyBase;
    // RestorePowerPointWindows, and the activation of the presentation program's main window.
    std::function<void(bool enable)> restorePowerPointWindows;
    // RestorePowerPointWindow: minimised presentation windows restored, the dialog centred over it.
    std::function<void(QWidget *dialog)> centreOverPowerPoint;
    std::function<void()> activatePowerPoint;
    // The keypad maker's windows and debug view.
    std::function<void()> showOrbitKeySettings;
    std::function<void()> showProgrammeKeypads;
    std::function<bool(const QString &access)> showDebugView;
    // The advanced settings window, hidden, on the first base it can work on (nullptr when none).
    std::function<QWidget *()> openHiddenOrbitKeySettings;
    // Opens the keypad test form (inventory or test vote) over the dialog; false when it did
    // not open. Without it the buttons only save.
    std::function<bool(bool inventory, QWidget *setupDialog)> openKeypadTest;
    // Listening times of the probes (ms) and whether the progress bars pause.
    int modemProbeMs = 2000;
    int fleetwoodScanMs = 2000;
    bool barPauses = true;
};

// The Keypad Setup dialog (frmInit): the serial ports and v3 bases of the machine in the port
// grid, their base types and keypad ranges, the OrbitKey options and the pop-up and
// vote-closing options. OK saves; closing in any way re-reads the settings and reopens the
// receivers. The controls of its boxes and menus are its own by name.
class frmInit
    : public QWidget
    , public KeypadSetupView
    , public OrbitKeyOptionControls
    , public VoteClosingControls
    , public SetupMenuControls
{
    Q_OBJECT
public:
    explicit frmInit(SetupParts parts, QWidget *parent = nullptr);
    ~frmInit() override;

    // The load: ports and bases found, the grid laid out, the controls filled.
    void Form_Load();
    bool SaveSettings();
    void UpdateTheForm();
    void EnableDisableControls(bool enable);
    void IncrementLoadingBar(double delaySeconds);
    // ScanSerialPorts: a Fleetwood base announced itself on the port.
    bool ScanSerialPorts(qint32 port);

    // KeypadSetupView (the controller reopening the receivers)
    void beginOpening(int steps) override;
    void setStatusText(const QString &text) override;
    void incrementOpeningBar(double delaySeconds) override;
    void endOpening() override;

    // Handlers.
    void cmdOk_Click();
    void cmdCancel_Click();
    void cmdTest_Click();
    void cmdInventory_Click();
    void cmd_AutoAssignPorts_Click();
    void cmd_RefreshPorts_Click();
    void Grid_Click(int row, int col);
    void cmbKeypadType_Click(const QString &choice);
    void txtInput_Change();
    void txtInput_LostFocus();
    void cmbKeypadType_LostFocus();
    void mnu_ORBITKEYRemove_Click();
    void chk_Detector_Click();
    void chk_Sentry_Click();
    void chk_PresenterKeypad_Click();
    void mnu_ControlKpad_Click();
    void txt_DetectIntervalDebug_Change();
    void cmd_ShowDebug_Click();
    void menuDeviceManager_Click();
    void mnuOrbitkeyProgram_Click();
    void mnuOrbitkeySettings_Click();
    void chkPopUpDisplay_Click();
    void chkScrollingDisplay_Click();
    void optCloseVoting_Click(int index);
    void sldPercentVote_Change();
    // Form_KeyDown; shift: 1 Shift, 2 Ctrl, 4 Alt. True when the key was taken.
    bool Form_KeyDown(int keyCode, int shift);

    // State.
    const PortGrid &grid() const { return m_grid; }
    PortGrid &grid() { return m_grid; }
    // Shows the grid model in the grid control.
    void showGrid();
    const PortSettings &workingSettings() const { return m_work; }
    bool okChosen() const { return m_okChosen; }
    bool modemsOnly() const { return m_modemsOnly; }
    bool setupLoading() const { return m_setupLoading; }
    const QVector<V3Base> &v3Bases() const { return m_bases; }
    const QMap<qint32, bool> &portIsModem() const { return m_portIsModem; }
    // The cell whose editor is open (row of the grid model, column); -1 when none.
    int editRow() const { return m_gridControl->editRow(); }
    int editCol() const { return m_gridControl->editCol(); }
    QTableWidget *gridControl() const { return m_gridControl; }
    QMenu *removeMenu() const { return m_removeMenu; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fits the window on its screen: the settings scroll when it is too low for them.
    void fitToScreen();
    QWidget *m_content = nullptr;
    QScrollArea *m_scroll = nullptr;
    void buildForm();
    void wait(double seconds);
    void step(QProgressBar *bar, double delaySeconds);
    void applyControllerOptions();
    ControllerOptions optionsFromControls() const;
    void closeEditors();
    void setAutoOffEnabled();
    // The registration of a detector or sentry by its serial number.
    void registerDetector();
    // Saves, then reopens the receivers; false when the save failed.
    bool saveAndReread();
    void message(const QString &text, const QString &title, int style);
    QString password() const;

    OrbitKeyOptionsBox *m_orbitBox = nullptr;
    VoteClosingBox *m_closingBox = nullptr;
    SetupParts m_parts;
    ControllerState &m_state;
    PortGrid m_grid;
    PortSettings m_work;  // the set-up as edited; written only by a save
    PortSettings m_saved;  // the stored records the dialog opened with
    QVector<V3Base> m_bases;
    QMap<qint32, bool> m_portIsModem;
    QMap<qint32, bool> m_portInvalid;
    QVector<qint32> m_serialPortList;
    bool m_okChosen = false;
    bool m_refreshingPorts = false;
    bool m_setupLoading = false;
    bool m_modemsOnly = false;
    bool m_detectorConfirmed = false;
    bool m_closing = false;
    bool m_filling = false;

public:
    // Controls (objectName as the control's name).
    PortGridControl *m_gridControl = nullptr;
    QLabel *lblConfigChanged = nullptr;
    QLabel *lbl_Loading = nullptr;
    QProgressBar *prg_Loading = nullptr;
    QProgressBar *prg_OpeningPorts = nullptr;
    QStatusBar *status_Bar = nullptr;
    QPushButton *cmd_RefreshPorts = nullptr;
    QPushButton *cmd_AutoAssignPorts = nullptr;
    QPushButton *cmdTest = nullptr;
    QPushButton *cmdInventory = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmd_ShowDebug = nullptr;
    QLineEdit *txt_DetectIntervalDebug = nullptr;
    QLabel *lbl_DetectIntervalDebug = nullptr;
    QGroupBox *fra_OrbitkeyOptions = nullptr;
    QGroupBox *Frame1 = nullptr;
    QComboBox *cmbKeypadType = nullptr;
    QLineEdit *txtInput = nullptr;
    SetupMenuBar *m_menuBar = nullptr;
};

}  // namespace tallix::controller::setup
