#pragma once

#include "controller/drivers/OrbitKeyShared.h"
#include "controller/drivers/forms/OrbitBaseCalls.h"
#include "controller/drivers/forms/OrbitCharacterSet.h"
#include "controller/drivers/forms/OrbitCircuitTab.h"
#include "controller/drivers/forms/OrbitFormsContext.h"
#include "controller/drivers/forms/OrbitKeypadTab.h"
#include "controller/drivers/forms/OrbitSetupRules.h"
#include "controller/drivers/forms/WidgetFormControls.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <initializer_list>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace tallix::controller::drivers {

class OrbitCharacterSetTab;
class OrbitKeypadsPanel;

// "OrbitKey Advanced Settings": the circuit configuration of one ORBITKEY base and its
// keypads, the keypad grid of a running keypad operation, per-keypad configuration, battery
// tests, the channel scan and the user-defined character set. The drivers reach it through
// OrbitKeyShared::frmORBITKEYsetup while it is loaded. Control arrays are named "name(i)".
class frmORBITKEYsetup
    : public QWidget
    , public OrbitKeySetupWindow
    , private OrbitCircuitControls
    , private OrbitKeypadControls
{
    Q_OBJECT
public:
    explicit frmORBITKEYsetup(OrbitFormsContext context, QWidget *parent = nullptr);
    ~frmORBITKEYsetup() override;

    // Called by the drivers.
    void CommunicationError(qint32 baseIndex, float comPort) override;
    void ResponseRecieved(qint16 kpadNum) override;
    void ShowFailedOrbitkeys(std::optional<bool> leaveGridColours = std::nullopt) override;
    void DisplayBatteryStatus(qint16 alias, qint16 batteryLevel, qint16 major) override;
    void ShowMsgBox() override;
    void RetrieveAllBatteryLevels(bool start) override;
    FormControls &controls() override { return m_c; }
    // Bits: "0"/"1" text (spaces removed in the caller's variable); returnDataType 2 (Integer).
    QVariant ConvertFromBitPattern(QString &bits, int returnDataType);

    WidgetFormControls &named() { return m_c; }
    // The Windows colour of a keypad's grid cell (button face when it has none).
    qint32 keypadCellColour(qint32 keypad) const;
    const KeypadGridLayout &grid() const;

    // Window state.
    float SelectedPortIndex = 0;
    qint32 SelectedBaseIndex = 0;
    bool BaseOnV3Control = false;
    bool BaseOnV4Control = false;
    QString LastGridAction;
    bool BarsMovingIn = false;
    OrbitCharacterSet characterSet;
    qint16 SelectedButton = -1;

public slots:
    void tmr_display_Timer();
    void lst_ORBITKEYComPorts_Click();
    void tab_Options_Click();
    void cmd_ApplyConfig_Click(int index);
    void tmr_ApplyKeypadConfig_Timer();
    void tmr_Animate_Timer();
    void txt_RadioChannel_LostFocus();
    void txt_SessionID_LostFocus();
    void txt_GroupSize_LostFocus();
    void cmd_Exit_Click();
    // Keypad Config tab and the grid area.
    void cmd_RetrieveKpadConfig_Click(int index);
    void cmd_RetrieveAllBatteryLevels_Click();
    void cmd_SetKpadBatteryCounter_Click();
    void cmd_MultiChannelScan_Click();
    void cmd_ResetGrid_Click();
    void cmd_CollapseHeight_Click();
    // Display Config tab.
    void lbl_Button_Click(int index);
    void lbl_7Seg_Click(int index);
    void lbl_SLED_Click();
    void opt_KpadType_Click(int index);
    void cmd_ApplyCharSet_Click();
    void cmd_TestCharSet_Click();
    void mnu_LoadCharSet_Click();
    void mnu_SaveCharSet_Click();
    void LoadNumericCharacterSet();
    void LoadAlphaCharacterSet();
    void ClearCharacterSet();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    QWidget *buildCircuitTab();
    QWidget *buildKeypadTab();
    QWidget *buildDisplayTab();
    void buildGridArea();
    void Form_Load();
    void Form_Unload();
    void EnableControls(bool enable, std::initializer_list<QObject *> exceptions = {});
    bool RetrieveBaseConfig();
    void BuildKeypadGrid(bool resetColours);
    void setHeightTwips(int twips);
    void showBusy(const QString &text);
    void stopBusy();
    void setBusyCursor(bool busy);
    // The base's address for the v4 control: the port number of the selected record.
    qint32 v4Base() const;
    qint32 gridLo() const;
    qint32 gridHi() const;
    QString characterSetToSend();

    OrbitFormsContext m_ctx;
    OrbitKeyShared &m_shared;
    OrbitBaseCalls m_bases;
    WidgetFormControls m_c;
    // Pixels the window grows beyond its design so that the fonts in use fit.
    int m_extra = 0;
    OrbitCircuitTab *m_circuit = nullptr;
    OrbitKeypadTab *m_keypadTab = nullptr;
    OrbitCharacterSetTab *m_charSet = nullptr;
    OrbitKeypadsPanel *m_keypads = nullptr;
    bool m_unloaded = false;

    QMenuBar *m_menuBar = nullptr;
    QMenu *mnu_File = nullptr;
    QListWidget *lst_ORBITKEYComPorts = nullptr;
    QLineEdit *txt_KpadApplyConfig[2] = {};
    QPushButton *cmd_Exit = nullptr;
    QCheckBox *chk_invisible = nullptr;
    QTimer *tmr_display = nullptr;
    QTimer *tmr_Animate = nullptr;
    QTimer *tmr_ApplyKeypadConfig = nullptr;
    QTabWidget *tab_Options = nullptr;
    QGroupBox *fra_KeypadsResponded = nullptr;
    QTableWidget *FlexGrid = nullptr;
    QPushButton *cmd_ResetGrid = nullptr;
    QPushButton *cmd_CollapseHeight = nullptr;
    QProgressBar *prg_KeypadsResponded = nullptr;
    QLabel *lbl_prgKeypadsResponded = nullptr;
    // Keypad Config tab.
    // Display Config tab.
    QGroupBox *fra_CharacterSet = nullptr;
    QPushButton *cmd_ApplyCharSet = nullptr;
    QPushButton *cmd_TestCharSet = nullptr;
    QAction *mnu_LoadCharSet = nullptr;
    QAction *mnu_SaveCharSet = nullptr;
    QAction *mnu_LoadNumeric = nullptr;
    QAction *mnu_LoadAlpha = nullptr;
    QAction *mnu_Exit = nullptr;
};

// Keypad Setup's ORBITKEY settings menu: the window over the bases that can be listed, centred
// over Keypad Setup (hidden and disabled meanwhile) with the first base selected; it deletes
// itself when closed. Nullptr, and nothing changed, when no base can be listed.
frmORBITKEYsetup *showOrbitKeySettings(const OrbitFormsContext &context);

}  // namespace tallix::controller::drivers
