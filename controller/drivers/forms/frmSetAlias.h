#pragma once

#include "controller/drivers/OrbitKeyShared.h"
#include "controller/drivers/forms/OrbitBaseCalls.h"
#include "controller/drivers/forms/OrbitFormsContext.h"
#include "controller/drivers/forms/ProgrammingLogView.h"
#include "controller/drivers/forms/WidgetFormControls.h"

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableWidget;
class QTimer;

namespace tallix::controller::drivers {

class KeypadAliasGrid;

// "Programme Keypads": gives ORBITKEY keypads their soft numbers (aliases) by hard number,
// typed, scanned or reported by the base; interrogates one keypad, runs a test vote over the
// programmed keypads and keeps a CSV log of soft and hard numbers. The drivers reach it through
// OrbitKeyShared::frmSetAlias while it is loaded. Control arrays are named "name(i)".
class frmSetAlias
    : public QWidget
    , public OrbitKeyProgrammingWindow
    , private ProgrammingLogControls
{
    Q_OBJECT
public:
    enum class BaseKind { NewControl, OldControl };

    explicit frmSetAlias(OrbitFormsContext context, QWidget *parent = nullptr);
    ~frmSetAlias() override;

    // Called by the drivers.
    void CommunicationError(qint32 baseIndex, qint16 comPort) override;
    void FeedBack(qint16 comPortIndex, const QString &feedBack) override;
    void KeypadResponse(
        qint16 comPortIndex, qint16 sid, qint32 hid, qint16 majorFw, qint16 minorFw, bool failed) override;
    void VoteReceived(qint16 comPortIndex, const QString &sid, const QString &theVote) override;

    WidgetFormControls &named() { return m_c; }
    QString panelText(int panel) const;
    // Grid access by row (0 = headings) and column.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // The back colour of a row's hard-number cell (Windows colour value).
    qint32 hardCellColour(int row) const;
    int currentRow() const;
    void setCurrentCell(int row, int column);

    // Window state.
    float selectedBaseNumber = 0;
    int selectedPortIndex = 0;
    BaseKind selectedKind = BaseKind::NewControl;
    bool scanning = false;
    bool interrogating = false;
    bool programming = false;
    bool secondStepPending = false;
    bool freshCell = false;

public slots:
    void lst_ORBITKEYComPorts_Click();
    void opt_InputMode_Click(int index);
    void grd_Main_DblClick();
    void cmd_RetrieveKeypadConfig_Click();
    void cmd_TestKeypads_Click();
    void tmr_ProgrammeTimeOut_Timer();
    void txt_NoKpads_Change();
    void txt_StartFrom_Change();
    void cmd_FillDown_Click();
    void cmd_Clear_Click();
    // Log panel.
    void cmd_Save_Click();
    void cmd_Open_Click();
    void cmd_Refresh_Click();
    void cmd_Collapse_Click();
    void cmd_Delete_Click();
    void cmd_SaveChanges_Click();
    void txt_LogFileContents_Change();
    void cmd_copywithtabs_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void Form_Load();
    void Form_Unload();
    void SetControlsEnabled(bool enable, std::initializer_list<QObject *> exceptions = {});
    void ProgrammeSelectedRow();
    void ScanForNextKeypad();
    void askAnyKeypad();
    void grid_KeyPress(int key, const QString &text);
    void enterRow();
    void setHardCellColour(int row, qint32 colour);
    void setPanel(int panel, const QString &text);
    void setBusyCursor(bool busy);
    bool portMatches(qint16 comPortIndex) const;
    // Seconds since the current step began, and whether they are within the time-out box.
    double stepSeconds() const;
    bool withinTimeOut() const;
    void markStepStart() { m_stepStart.start(); }
    void correctTimeOutBox();
    void endStep();
    void setTestButton(bool running);
    // The log's contents beside the grid (the window widens), or not.
    void showLogPanel(bool shown);
    void keepOnScreen();

    OrbitFormsContext m_ctx;
    OrbitKeyShared &m_shared;
    OrbitBaseCalls m_bases;
    WidgetFormControls m_c;
    ProgrammingLogView *m_log = nullptr;
    QWidget *m_logPanel = nullptr;
    int m_narrowWidth = 0;
    QElapsedTimer m_stepStart;
    // Record index of the selected base (the index the drivers' events carry).
    int m_selectedRecord = -1;
    bool m_testRed = false;
    bool m_unloaded = false;
    bool m_fillingGrid = false;

    QListWidget *lst_ORBITKEYComPorts = nullptr;
    QGroupBox *fra_PortSelect = nullptr;
    QRadioButton *opt_InputMode[2] = {};
    QLineEdit *txt_NoKpads = nullptr;
    QLineEdit *txt_StartFrom = nullptr;
    QLineEdit *txt_TimeOut = nullptr;
    QLineEdit *txt_UniverseSize = nullptr;
    QGroupBox *fra_Test = nullptr;
    QPushButton *cmd_TestKeypads = nullptr;
    QRadioButton *opt_VotingIndicator[2] = {};
    QLabel *lbl_VotingIndicator = nullptr;
    QPushButton *cmd_RetrieveKeypadConfig = nullptr;
    QLabel *lbl_KpadHID = nullptr;
    QLabel *lbl_KpadSID = nullptr;
    KeypadAliasGrid *grd_Main = nullptr;
    QPushButton *cmd_FillDown = nullptr;
    QPushButton *cmd_Clear = nullptr;
    QStatusBar *sBar_Main = nullptr;
    QLabel *m_panel[2] = {};
    QTimer *tmr_ProgrammeTimeOut = nullptr;
};

// Keypad Setup's "Programme Keypads" menu: the window over the bases that can be listed,
// centred over Keypad Setup (hidden meanwhile); with more than one base the first is selected.
// It deletes itself when closed. Nullptr, and nothing changed, when no base can be listed.
frmSetAlias *showProgrammeKeypads(const OrbitFormsContext &context);

}  // namespace tallix::controller::drivers
