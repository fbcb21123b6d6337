#pragma once

#include "controller/ControllerState.h"
#include "controller/drivers/OrbitKeyShared.h"
#include "controller/keypadtest/TestBoard.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QTimer;
class QUrl;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace tallix::controller::keypadtest {

// What the keypad test window works with inside padhost.
struct KeypadTestParts
{
    ControllerState *state = nullptr;
    drivers::OrbitKeyShared *orbitKey = nullptr;
    // Queues a command as a client's execute would (txt_command and cmd_sendcmd).
    std::function<void(const QString &command)> queueCommand;
    // The controller's data item (txt_data).
    std::function<QString()> data;
    std::function<void()> endVoteAllBases;
    std::function<void()> unloadAllDrivers;
    // The folder of the presentation program's active presentation: empty when it has not been
    // saved, nothing when no presentation is active.
    std::function<std::optional<QString>()> presentationFolder;
    // The set-up dialog the window opens over and gives back to when it closes.
    QPointer<QWidget> setupDialog;
    // Refreshes the controller's participant table from the presentation's names files.
    std::function<void()> loadParticipantNames;
    // Opens a written file in its program (a file URL); unset: the desktop's handler.
    std::function<void(const QUrl &)> openUrl;
};

// The keypad test (and inventory) window: every configured keypad in a grid, its last key or
// its participant, the count of keypads heard and a large display of the last one.
class ktest
    : public QWidget
    , public drivers::OrbitKeyTestWindow
    , private drivers::FormControls
{
    Q_OBJECT

public:
    ktest(KeypadTestParts parts, TestMode mode, QWidget *parent = nullptr);
    ~ktest() override;

    void Form_Load();
    // Reads the controller's data item, acknowledges it and shows the presses.
    void ShowTestResponse();
    void cmd_StartStopVoting_Click();
    void cmdRestGrid_Click();
    void FlexGrid_Click(int row, int column);
    void optDisplayResponded_Click(int index);
    void cmd_Exit_Click();
    // Starts the battery test of the ORBITKEY keypads, or stops the one running.
    void cmd_TestBatteries_Click();
    bool testVoteRunning() const;

    // The inventory.
    bool OpenInventory(bool UseCurrentFile);
    // False when the user cancelled or the file could not be written.
    bool SaveInventory(bool WithoutFile);
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuImportGrid_Click();
    void mnuExport_Click();
    void mnuExit_Click();
    // The participants: the names list and the names beside the keypads.
    void ImportParticipantNames();
    void LoadNamestoGrid();
    void cmdAddName_Click();
    void lstNames_DblClick();
    void lstNames_KeyDown(int key);
    void chkShowNamesList_Click();
    void chkPopulateNames_Click();
    // The file of the last inventory opened or saved; kept while the program runs.
    static QString InventoryFile;
    QString PresentationFolder;

    const TestBoard &board() const { return *m_board; }

    // What the receiver drivers call.
    void CommunicationError(qint32 baseIndex, qint16 comPort) override;
    void ShowBatteryLevel(
        qint16 keypadIndex, qint32 level, const QString &text, bool firstGeneration) override;
    void TestBatteries(bool start) override;
    drivers::FormControls &controls() override { return *this; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The driver-facing controls: the battery progress bar and the start/stop button.
    QString text(const QString &name, int index) const override;
    void setText(const QString &name, const QString &text, int index) override;
    bool isEnabled(const QString &name, int index) const override;
    void setEnabled(const QString &name, bool enabled, int index) override;
    void setLeftAligned(const QString &, int) override { }
    int value(const QString &name, int index) const override;
    void setValue(const QString &name, int value, int index) override;
    int maximum(const QString &name, int index) const override;
    void press(const QString &name, int index) override;

    void buildForm();
    void fitToScreen();
    void fitLargeDisplay();
    void drawGrid();
    void drawKeypad(const BoardKeypad &k);
    void drawCounts();
    void drawLarge();
    void openNameEditor(qint64 dataLine);
    void closeNameEditor();
    void setStartStop(bool running);
    void queue(const QString &command);
    void drawAll();
    void showNames();
    void setBusy(bool busy);
    QString dataFolder() const;
    bool nameExists(const QString &name) const;

    KeypadTestParts m_parts;
    TestMode m_mode;
    std::unique_ptr<TestBoard> m_board;
    bool m_closing = false;
    QRgb m_buttonFace = 0;
    QRgb m_buttonText = 0;

    QTabWidget *SSTab1 = nullptr;
    QTableWidget *FlexGrid = nullptr;
    QLineEdit *txtInput = nullptr;
    QList<QLabel *> lblComKey;
    QList<QLabel *> lbl_text;
    QLabel *lbl_kpnum = nullptr;
    QLabel *lbl_kpvote = nullptr;
    QPushButton *cmd_StartStopVoting = nullptr;
    QPushButton *cmdRestGrid = nullptr;
    QPushButton *cmd_Exit = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblResponded = nullptr;
    QGroupBox *fraKey = nullptr;
    QGroupBox *fraDisplayOptions = nullptr;
    QList<QRadioButton *> optDisplayResponded;
    QGroupBox *fraBatteryKey = nullptr;
    QProgressBar *prg_TestBatteries = nullptr;
    QPushButton *cmd_TestBatteries = nullptr;
    QGroupBox *fraNames = nullptr;
    QListWidget *lstNames = nullptr;
    QMenuBar *mnuInventory = nullptr;
    QTimer *tmrLoadOnStart = nullptr;
    QCheckBox *chkShowNamesList = nullptr;
    QCheckBox *chkPopulateNames = nullptr;
    QCheckBox *chkWriteActiveKeypadFile = nullptr;
    QPushButton *cmdImportNames = nullptr;
    QPushButton *cmdAddName = nullptr;
    QHBoxLayout *m_namesColumn = nullptr;
    QWidget *m_largePage = nullptr;
    QWidget *m_portLabels = nullptr;
    QString m_importGridFile;
    QString m_editRemembered;  // the name cell's text as the edit box opened  // the import dialog's previous
                               // choice

    // The battery test: the port and keypad it asks next, the passes made.
    int m_batteryPort = -1;
    qint64 m_batteryKeypad = 0;
    int m_batteryPass = 0;
};

// Opens the keypad test window in its mode; false when the receivers cannot be tested (live
// voting by keyboard), after saying so.
ktest *OpenKeypadTest(KeypadTestParts parts, TestMode mode);

}  // namespace tallix::controller::keypadtest
