/*
 * Drives the keypad setup dialog through its controls and event handlers, then checks the grid,
 * the notices, the stored files and the state shared with the bench. Simulated ports, base
 * stations and stored settings are normally put in place before open(), because the load reads
 * them. A cell is edited by Grid_Click, which opens an editor on it, followed by typing or by a
 * choice from the type list. Saved results are read back from disk, and counters on the bench show
 * what the dialog asked of the program around it. Detector registration runs against a fake
 * settings window that answers button presses at once.
 */
#include "controller/ParticipantNames.h"
#include "controller/setup/forms/SerialDevicesWindow.h"
#include "controller/setup/tests/SetupFormBench.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QScrollArea>
#include <QTest>

namespace tallix::controller::setup::testing {
namespace {

// The name the grid shows for the type that the settings file stores as FWSR.
const QString kFleetwood = QStringLiteral("OptionFinder\\Reply SR/EX/EU");

// Builds the settings text for one port. The markers %2 and %3 each stand twice and arg() fills
// both places, so GridLo equals Lo and GridHi equals Hi; with 5 and 60 both pairs read 5 and 60.
QString fleetwoodSettings(qint32 port, int lo = 1, int hi = 40)
{
    return QStringLiteral("Port=%1\r\nBaseType=FWSR\r\nGridLo=%2\r\nGridHi=%3\r\nDuplicate=False\r\n"
                          "PopUpOn=True\r\nPopup=4\r\nHow many=8\r\nLo=%2\r\nHi=%3\r\nClose=1\r\n"
                          "ClosePercent=80\r\nScrollingDisplay=False\r\n")
        .arg(port)
        .arg(lo)
        .arg(hi);
}

using KeypadSetupLoad = SetupFormBench;

TEST_F(KeypadSetupLoad, NoPortsAndNoSettingsGiveTheKeyboardRow)
{
    frmInit &form = open();
    // The heading counts as row 0 here, so 2 means the heading and the keyboard row.
    EXPECT_EQ(form.grid().rows(), 2);
    EXPECT_EQ(cell(1, 0), QStringLiteral("-"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("Keyboard"));
    EXPECT_TRUE(form.grid().greyed(1, 1));
    EXPECT_FALSE(form.cmdTest->isEnabled());
    EXPECT_FALSE(form.cmdInventory->isEnabled());
    // The working settings count from 0 without a heading, so index 0 belongs to grid row 1. They
    // hold the stored code, not the text shown in the cell.
    EXPECT_EQ(form.workingSettings().baseType.value(0), QStringLiteral("KBOARD"));
    EXPECT_TRUE(form.optCloseVoting[0]->isChecked());
    EXPECT_EQ(form.sldPercentVote->value(), 100);
    EXPECT_EQ(form.txtPopUpMin->text(), QStringLiteral("0"));
    EXPECT_EQ(form.txtPopUpToShow->text(), QStringLiteral("10"));
    // The bench records each switch in order. A single false means that the load turned it off and
    // nothing has turned it on again yet.
    EXPECT_EQ(m_powerPointEnabled, QVector<bool>{false});
    EXPECT_EQ(m_unloads, 1);
    // The flag stays set while the dialog is open; OkSavesAndCloses checks that closing clears it.
    EXPECT_TRUE(m_orbitKey.frmInitLoaded);
}

TEST_F(KeypadSetupLoad, ModemsOnlyMakeTheFirstRowKeyboardVoting)
{
    const qint32 a = addPort(Device::Modem);
    const qint32 b = addPort(Device::Modem);
    frmInit &form = open();
    // This holds because no port other than the modems was added. The first modem row then doubles
    // as the keyboard voting row, and the second is greyed.
    EXPECT_TRUE(form.modemsOnly());
    EXPECT_EQ(cell(1, 0), QString::number(a));
    EXPECT_EQ(cell(1, 1), QStringLiteral("Modem (Keyboard voting)"));
    EXPECT_EQ(cell(2, 0), QString::number(b));
    EXPECT_EQ(cell(2, 1), QStringLiteral("Modem"));
    EXPECT_TRUE(form.grid().greyed(2, 1));
    EXPECT_FALSE(form.cmdTest->isEnabled());
}

TEST_F(KeypadSetupLoad, StoredReceiversAreNotProbedAndShowTheirSettings)
{
    const qint32 fleetwood = addPort(Device::Silent);
    const qint32 spare = addPort(Device::Silent);
    // The range 5 to 60 differs from the helper's defaults of 1 and 40, so the cells checked below
    // must have come from the file.
    storeSettings(fleetwoodSettings(fleetwood, 5, 60));
    frmInit &form = open();
    EXPECT_EQ(cell(1, 1), kFleetwood);
    EXPECT_EQ(cell(1, 2), QStringLiteral("5"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("60"));
    EXPECT_EQ(cell(2, 1), QString());
    // The modem probe went to the spare port only.
    EXPECT_FALSE(m_ptys[fleetwood]->received().contains("ati"));
    EXPECT_TRUE(m_ptys[spare]->received().contains("ati\r"));
    // PopUpOn, Popup=4, How many=8 and ClosePercent=80 of the stored text are followed into their
    // controls from here on.
    EXPECT_TRUE(form.chkPopUpDisplay->isChecked());
    EXPECT_EQ(form.txtPopUpMin->text(), QStringLiteral("4"));
    EXPECT_EQ(form.txtPopUpToShow->text(), QStringLiteral("8"));
    EXPECT_EQ(form.sldPercentVote->value(), 80);
    EXPECT_EQ(form.optCloseVoting[1]->text(), QStringLiteral("Close &voting when 80% have voted"));
    EXPECT_TRUE(form.lblConfigChanged->isVisible());
    EXPECT_EQ(form.lblConfigChanged->text(), fleetwoodNoteText());
    EXPECT_TRUE(form.cmdTest->isEnabled());
}

// An unplugged adapter must not cost the room its set-up: the file stays until OK.
TEST_F(KeypadSetupLoad, AMissingStoredPortKeepsTheFileAndShowsTheDefaults)
{
    addPort(Device::Silent);
    // Port 99 is not the port that was added, which makes the stored set-up look as if its adapter
    // had been unplugged.
    storeSettings(fleetwoodSettings(99));
    frmInit &form = open();
    EXPECT_TRUE(form.lblConfigChanged->isVisible());
    EXPECT_EQ(form.lblConfigChanged->text(), portsChangedText());
    // The notice says what happens: nothing is thrown away before OK.
    EXPECT_FALSE(portsChangedText().contains(QStringLiteral("discarded")));
    EXPECT_TRUE(portsChangedText().contains(QStringLiteral("until you press OK")));
    EXPECT_EQ(form.gridControl()->height(), 2400 / 15);
    EXPECT_EQ(cell(1, 1), QString());
    // Compares the sealed text itself: showing the defaults must not rewrite the file, and neither
    // must Cancel below.
    EXPECT_EQ(readWholeFile(portFile()).text, m_sealed);
    form.cmdCancel->click();
    EXPECT_EQ(readWholeFile(portFile()).text, m_sealed);
    EXPECT_EQ(m_reads, 1);
}

TEST_F(KeypadSetupLoad, ABaseListThatNeverComesIsToldAndLeftOut)
{
    // The bench now gives no base list. The load must still finish, show the notice and list the
    // serial port.
    m_basesAnswer = false;
    addPort(Device::Silent);
    frmInit &form = open();
    EXPECT_TRUE(form.lblConfigChanged->isVisible());
    EXPECT_EQ(form.lblConfigChanged->text(), noBaseListText());
    EXPECT_EQ(form.grid().rows(), 2);
}

TEST_F(KeypadSetupLoad, ConnectedAndMissingV3Bases)
{
    addPort(Device::Silent);
    m_orbitKey.baseStations.bases = {drivers::BaseStationRecord{}, drivers::BaseStationRecord{}};
    m_orbitKey.baseStations.bases[0].baseId = 5001;
    m_orbitKey.baseStations.bases[1].baseId = 5002;
    // The count is kept apart from the vector, so it is set to match the two records.
    m_orbitKey.baseStations.count = 2;
    storeSettings(QStringLiteral(
        "Port=5001\r\nBaseType=OrbitKey Base v3\r\nGridLo=1\r\nGridHi=70\r\nDuplicate=False\r\n"
        "Port=5003\r\nBaseType=OrbitKey Base v3\r\nGridLo=1\r\nGridHi=20\r\nDuplicate=False\r\n"
        "OffSet=100\r\nLo=1\r\nHi=70\r\n"));
    frmInit &form = open();
    EXPECT_EQ(cell(1, 0), QStringLiteral("5001"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("70"));
    // Base 5002 has no stored settings but is connected, so it gets a row. The order is connected
    // bases, then stored ones that are missing, then serial ports.
    EXPECT_EQ(cell(2, 0), QStringLiteral("5002"));
    EXPECT_EQ(cell(3, 0), QStringLiteral("5003"));
    EXPECT_EQ(form.grid().cell(3, 1).back, colour::kMissingBase);
    EXPECT_EQ(cell(4, 0), QString::number(kFirstPort));
    // Remove takes the missing base's row away.
    form.Grid_Click(3, 1);
    EXPECT_TRUE(form.removeMenu()->isVisible());
    form.removeMenu()->hide();
    // The handler takes no row, so it depends on the Grid_Click above having picked row 3. The
    // serial port then moves up from row 4 to row 3.
    form.mnu_ORBITKEYRemove_Click();
    EXPECT_EQ(cell(3, 0), QString::number(kFirstPort));
}

using KeypadSetupEdit = SetupFormBench;

TEST_F(KeypadSetupEdit, AutoAssignFindsTheFleetwoodBaseOnly)
{
    const qint32 fleetwood = addPort(Device::Fleetwood);
    const qint32 silent = addPort(Device::Silent);
    frmInit &form = open();
    form.cmd_AutoAssignPorts->click();
    EXPECT_EQ(cell(1, 1), kFleetwood);
    EXPECT_EQ(cell(1, 2), QStringLiteral("1"));
    // The file is empty at this point, so 1 to 32 is the range that the search itself gives to a
    // base it finds.
    EXPECT_EQ(cell(1, 3), QStringLiteral("32"));
    EXPECT_EQ(cell(2, 1), QString());
    // The port that had already answered as a Fleetwood base is not asked again; the search for
    // OrbitKey goes to the silent port alone.
    EXPECT_EQ(m_probedOrbitKey, QVector<qint32>{silent});
    // The form and its OK button must be usable again once the search is over.
    EXPECT_TRUE(form.isEnabled());
    EXPECT_TRUE(form.cmdOk->isEnabled());
    Q_UNUSED(fleetwood);
}

TEST_F(KeypadSetupEdit, TypingAndArrowKeysStayInTheEditorsOwnCells)
{
    addPort(Device::Silent);
    addPort(Device::Silent);
    frmInit &form = open();
    form.show();
    form.cmbKeypadType_Click(QStringLiteral("PRS"));  // no open editor: the current row (0) is ignored
    form.Grid_Click(1, 1);
    form.cmbKeypadType_Click(QStringLiteral("PRS"));
    form.Grid_Click(2, 1);
    form.cmbKeypadType_Click(QStringLiteral("PRS"));
    // The second port of the same type shares the range of the first, so its own range cells are
    // greyed and filled from row 1.
    ASSERT_TRUE(form.grid().greyed(2, 2));
    form.Grid_Click(1, 2);
    ASSERT_TRUE(form.txtInput->isVisible());
    // The minus sign is dropped while typing, so -7 arrives in the cell as 7.
    QTest::keyClicks(form.txtInput, QStringLiteral("-7"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("7"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("7"));  // the shared range follows
    QTest::keyClick(form.txtInput, Qt::Key_Right);
    ASSERT_EQ(form.editCol(), 3);
    // The fraction is cut off, not rounded: 30.6 ends as 30 in both rows.
    QTest::keyClicks(form.txtInput, QStringLiteral("30.6"));
    QTest::keyClick(form.txtInput, Qt::Key_Right);  // swallowed in the last column
    EXPECT_EQ(form.editCol(), 3);
    QTest::keyClick(form.txtInput, Qt::Key_Return);
    EXPECT_FALSE(form.txtInput->isVisible());
    EXPECT_EQ(cell(1, 3), QStringLiteral("30"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("30"));
    // Return closed the box and went no further, so OK has not been pressed.
    EXPECT_FALSE(form.okChosen());

    // An arrow into a greyed neighbour closes the box: its text never lands there.
    form.grid().setBack(1, 2, colour::kButtonFace);
    form.Grid_Click(1, 3);
    ASSERT_TRUE(form.txtInput->isVisible());
    QTest::keyClick(form.txtInput, Qt::Key_Left);
    EXPECT_FALSE(form.txtInput->isVisible());
    // Setting text in the hidden box still fires its change signal. Neither the cell it left nor
    // the greyed one beside it may take the 99.
    form.txtInput->setText(QStringLiteral("99"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("7"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("30"));
}

// Walking the closed base-type list with the arrows chooses nothing: the PRS rows of the other
// ports stay as they are while "CPS \ PDK" and "ResponseCard IR" go by; Enter chooses.
TEST_F(KeypadSetupEdit, TheArrowsWalkTheTypesAndEnterChooses)
{
    for (int i = 0; i < 3; ++i)
        addPort(Device::Silent);
    frmInit &form = open();
    form.show();
    form.Grid_Click(1, 1);
    form.cmbKeypadType_Click(QStringLiteral("PRS"));
    form.Grid_Click(2, 1);
    form.cmbKeypadType_Click(QStringLiteral("PRS"));
    ASSERT_TRUE(form.grid().greyed(2, 2));

    form.Grid_Click(3, 1);
    ASSERT_TRUE(form.cmbKeypadType->isVisible());
    // The list is an editable combo box, so the key presses go to its line edit.
    QWidget *editor = form.cmbKeypadType->lineEdit();
    QStringList passed;
    // The count limits the walk, so a list without PRS ends the loop and fails at the check after
    // it instead of running on.
    for (int i = 0; i < form.cmbKeypadType->count() && form.cmbKeypadType->currentText() != QLatin1String("PRS");
         ++i) {
        QTest::keyClick(editor, Qt::Key_Down);
        passed << form.cmbKeypadType->currentText();
        // Checked after each step, since a type that was chosen merely in passing could be put
        // back by a later step and go unnoticed at the end.
        ASSERT_EQ(cell(1, 1), QStringLiteral("PRS"));
        ASSERT_EQ(cell(2, 1), QStringLiteral("PRS"));
        ASSERT_EQ(cell(3, 1), QString());
        ASSERT_TRUE(form.cmbKeypadType->isVisible());
    }
    EXPECT_TRUE(passed.contains(QStringLiteral("CPS \\ PDK"))) << passed.join('|').toStdString();
    EXPECT_TRUE(passed.contains(QStringLiteral("ResponseCard IR")));
    ASSERT_EQ(form.cmbKeypadType->currentText(), QStringLiteral("PRS"));
    // One step up and one down come back to PRS, so Enter is tried after movement in both
    // directions.
    QTest::keyClick(editor, Qt::Key_Up);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(form.cmbKeypadType->isVisible());
    EXPECT_EQ(cell(3, 1), QStringLiteral("PRS"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("PRS"));
    EXPECT_TRUE(form.isVisible());  // Enter in the list chose; it did not press OK
    // Row 3 has joined the other PRS ports and takes its range from the first of them.
    EXPECT_TRUE(form.grid().greyed(3, 2));
}

// A saved inventory that keeps its allocated keypads active is shown; unticked and saved, the
// restriction is lifted. Left ticked, it stays.
TEST_F(KeypadSetupEdit, AllocatedKeypadsAsActiveAreShownAndCanBeCleared)
{
    addPort(Device::Silent);
    const QString allocated = tallix::installFolder() + ParticipantNames::kAllocatedKeypadsName;
    {
        // Each block opens a dialog of its own and closes it with Cancel. The allocated file is
        // written between the two, because the tick box is set up from it during the load.
        frmInit &form = open();
        // isHidden() asks about the box itself, so the answer does not depend on whether its
        // parents are on screen.
        EXPECT_TRUE(form.chkAllocatedActive->isHidden());
        form.cmdCancel->click();
    }
    ASSERT_TRUE(writeWholeFile(allocated, QStringLiteral("3,4")).ok);
    {
        frmInit &form = open();
        EXPECT_FALSE(form.chkAllocatedActive->isHidden());
        EXPECT_TRUE(form.chkAllocatedActive->isChecked());
        // Gives row 1 a type and the full range 1 to 9, so that SaveSettings has a complete row to
        // store.
        form.Grid_Click(1, 1);
        form.cmbKeypadType_Click(kFleetwood);
        form.Grid_Click(1, 2);
        QTest::keyClicks(form.txtInput, QStringLiteral("1"));
        form.Grid_Click(1, 3);
        QTest::keyClicks(form.txtInput, QStringLiteral("9"));
        QTest::keyClick(form.txtInput, Qt::Key_Return);
        ASSERT_TRUE(form.SaveSettings());
        EXPECT_TRUE(QFileInfo::exists(allocated));
        // The first save, with the box ticked, kept the file. This click unticks it, and the
        // second save must remove the file.
        form.chkAllocatedActive->click();
        ASSERT_TRUE(form.SaveSettings());
        EXPECT_FALSE(QFileInfo::exists(allocated));
        form.cmdCancel->click();
    }
}

TEST_F(KeypadSetupEdit, OkSavesAndCloses)
{
    const qint32 port = addPort(Device::Silent);
    frmInit &form = open();
    form.Grid_Click(1, 1);
    form.cmbKeypadType_Click(kFleetwood);
    form.Grid_Click(1, 2);
    QTest::keyClicks(form.txtInput, QStringLiteral("11"));
    form.Grid_Click(1, 3);
    QTest::keyClicks(form.txtInput, QStringLiteral("40"));
    form.Form_KeyDown(Qt::Key_Return, 0);  // the box is open: Enter does not press OK
    EXPECT_TRUE(form.isVisible());
    QTest::keyClick(form.txtInput, Qt::Key_Return);
    // The Return before this one closed the input box; with no editor open, this one presses OK.
    form.Form_KeyDown(Qt::Key_Return, 0);
    // The null test must come first: once the form is deleted the reference dangles, and the short
    // circuit keeps isVisible() from being called on it. The form is not touched after this line.
    ASSERT_TRUE(m_form.isNull() || !form.isVisible());
    // The port file is stored encrypted, so it is opened with the default password before its text
    // is compared.
    const QString plain
        = crypto::DecryptText(QString::fromLatin1(kDefaultPortFilePassword), readWholeFile(portFile()).text);
    EXPECT_TRUE(
        plain.startsWith(QStringLiteral("Port=%1\r\nBaseType=FWSR\r\nGridLo=11\r\nGridHi=40\r\n").arg(port)))
        << plain.toStdString();
    // The file lists the keypads one by one from the start of the range. For 11 to 40 the first
    // six characters are 11,12, with the second comma included.
    EXPECT_EQ(readWholeFile(tallix::installFolder() + QStringLiteral("ActiveKeypads.dat")).text.left(6),
        QStringLiteral("11,12,"));
    EXPECT_EQ(m_reads, 1);
    // The load switched it off and closing the dialog switched it on again, in that order.
    EXPECT_EQ(m_powerPointEnabled, QVector<bool>({false, true}));
    EXPECT_FALSE(m_orbitKey.frmInitLoaded);
}

TEST_F(KeypadSetupEdit, AFailedOkStaysOpenAndASecondOkSaves)
{
    tallix::testing::ScopedPrompt prompt;
    // The answer has to be prepared before the click that raises the message. The leading asterisk
    // matches whatever text comes before the quoted part.
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("*Setting default of 1 to 32"));
    addPort(Device::Silent);
    frmInit &form = open();
    form.show();
    form.Grid_Click(1, 1);
    // A type is chosen but no range is entered. The first OK therefore reports the default of 1 to
    // 32 and does not save.
    form.cmbKeypadType_Click(QStringLiteral("OrbitKey"));
    form.cmdOk->click();
    // An assertion, not an expectation, because the lines below would use a deleted form if OK had
    // closed it.
    ASSERT_FALSE(m_form.isNull());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.okChosen());
    EXPECT_FALSE(fileExists(portFile()));
    // Nothing is edited between the two clicks: the range filled in by the first one is enough for
    // the second to save.
    form.cmdOk->click();
    EXPECT_TRUE(fileExists(portFile()));
}

TEST_F(KeypadSetupEdit, CancelAfterEditsKeepsTheStoredSetUp)
{
    const qint32 port = addPort(Device::Silent);
    storeSettings(fleetwoodSettings(port));
    frmInit &form = open();
    form.Grid_Click(1, 1);
    form.cmbKeypadType_Click(QStringLiteral("PRS"));
    // Escape has to act as Cancel: the type changed to PRS in the grid must not reach the stored
    // file.
    form.Form_KeyDown(Qt::Key_Escape, 0);
    EXPECT_EQ(readWholeFile(portFile()).text, m_sealed);
    EXPECT_EQ(m_reads, 1);
    EXPECT_FALSE(baseKbFileExists(tallix::installFolder()));
}

TEST_F(KeypadSetupEdit, ServiceKeysShowTheDebugItems)
{
    frmInit &form = open();
    form.show();
    // The return value tells whether the key was taken. The same key is refused with 2 as the
    // second argument and accepted with 3.
    EXPECT_FALSE(form.Form_KeyDown(Qt::Key_P, 2));
    EXPECT_FALSE(form.cmd_ShowDebug->isVisible());
    EXPECT_TRUE(form.Form_KeyDown(Qt::Key_P, 3));
    EXPECT_TRUE(form.cmd_ShowDebug->isVisible());
    EXPECT_EQ(m_orbitKey.detectIntervalOverride, 255);
    // Too large a value is cut to 254, both in the box and in the shared override. The 255 set on
    // opening the debug items lies just above what can be typed.
    form.txt_DetectIntervalDebug->setText(QStringLiteral("300"));
    EXPECT_EQ(form.txt_DetectIntervalDebug->text(), QStringLiteral("254"));
    EXPECT_EQ(m_orbitKey.detectIntervalOverride, 254);
    // The same key again turns the debug items off and puts the override back to 0.
    form.Form_KeyDown(Qt::Key_P, 3);
    EXPECT_EQ(m_orbitKey.detectIntervalOverride, 0);
    EXPECT_TRUE(form.Form_KeyDown(Qt::Key_C, 7));
    EXPECT_TRUE(form.mnuOrbitkeyProgram->isVisible());
}

TEST_F(KeypadSetupEdit, PopUpAndClosingOptions)
{
    frmInit &form = open();
    form.show();
    // On a low screen the settings scroll: the user brings the options into view first.
    QCoreApplication::processEvents();
    // Found by object name, so renaming the scroll area in the form would leave a null pointer
    // here.
    auto *scroll = form.findChild<QScrollArea *>(QStringLiteral("SettingsScroll"));
    scroll->ensureWidgetVisible(form.chkScrollingDisplay);
    scroll->ensureWidgetVisible(form.chkPopUpDisplay);
    // Below the minimum for a scrolling display: ticking that box raises 3 to 5.
    form.txtPopUpToShow->setText(QStringLiteral("3"));
    QTest::mouseClick(form.chkScrollingDisplay, Qt::LeftButton);
    EXPECT_EQ(form.txtPopUpToShow->text(), QStringLiteral("5"));
    EXPECT_TRUE(form.workingSettings().scrollingDisplay);
    // Ticking the box enables the field and changes it from 0 to 5; unticking it disables the
    // field and returns it to 0.
    QTest::mouseClick(form.chkPopUpDisplay, Qt::LeftButton);
    EXPECT_TRUE(form.txtPopUpMin->isEnabled());
    EXPECT_EQ(form.txtPopUpMin->text(), QStringLiteral("5"));
    QTest::mouseClick(form.chkPopUpDisplay, Qt::LeftButton);
    EXPECT_FALSE(form.txtPopUpMin->isEnabled());
    EXPECT_EQ(form.txtPopUpMin->text(), QStringLiteral("0"));
    form.txtPopUpToShow->setText(QStringLiteral("-12"));
    EXPECT_EQ(form.txtPopUpToShow->text(), QStringLiteral("12"));
    // Option 1 closes voting at a percentage, and its label repeats the slider's value.
    form.optCloseVoting_Click(1);
    form.sldPercentVote->setValue(80);
    EXPECT_EQ(form.optCloseVoting[1]->text(), QStringLiteral("Close &voting when 80% have voted"));
    EXPECT_FLOAT_EQ(form.workingSettings().closePercent, 80);
    // Option 0 disables the slider but leaves it at 80, so the percentage is still there if the
    // user goes back to option 1.
    form.optCloseVoting_Click(0);
    EXPECT_FALSE(form.sldPercentVote->isEnabled());
    EXPECT_EQ(form.sldPercentVote->value(), 80);
}

}  // namespace
}  // namespace tallix::controller::setup::testing

namespace tallix::controller::setup::testing {
namespace {

// The advanced settings window as the registration uses it: "Retrieve Config" puts the
// answering detector's serial number (or "No Response") into lbl_KpadHID.
class FakeAdvancedSettings
    : public QWidget
    , public drivers::OrbitKeySetupWindow
    , public drivers::FormControls
{
public:
    explicit FakeAdvancedSettings(QString answer)
        : m_answer(std::move(answer))
    { }
    void CommunicationError(qint32, float) override { }
    void ResponseRecieved(qint16) override { }
    void ShowFailedOrbitkeys(std::optional<bool>) override { }
    void DisplayBatteryStatus(qint16, qint16, qint16) override { }
    void ShowMsgBox() override { }
    void RetrieveAllBatteryLevels(bool) override { }
    // The window serves as its own set of controls, so whatever the registration reads or presses
    // ends up in the overrides below.
    drivers::FormControls &controls() override { return *this; }

    // A control that was never given a text reads as an empty string.
    QString text(const QString &name, int) const override { return m_texts.value(name); }
    void setText(const QString &name, const QString &text, int) override { m_texts[name] = text; }
    bool isEnabled(const QString &, int) const override { return true; }
    void setEnabled(const QString &, bool, int) override { }
    void setLeftAligned(const QString &, int) override { }
    int value(const QString &, int) const override { return 0; }
    void setValue(const QString &, int, int) override { }
    int maximum(const QString &, int) const override { return 0; }
    void press(const QString &name, int) override
    {
        // Each press is recorded, including buttons that have no effect here, so the test can look
        // for cmd_Exit later.
        pressed << name;
        // The answer is in place before press() returns, so the caller finds it on its first look.
        if (name == QLatin1String("cmd_RetrieveKpadConfig"))
            m_texts[QStringLiteral("lbl_KpadHID")] = m_answer;
        // deleteLater() leaves the object alive until the event loop deals with it, so the press
        // can finish on a valid window.
        if (name == QLatin1String("cmd_Exit"))
            deleteLater();
    }

    QStringList pressed;

private:
    QString m_answer;
    QMap<QString, QString> m_texts;
};

// One run of the registration: the serial number entered, the detector's answer, the message
// expected at the end and the state of the tick box.
struct RegistrationCase
{
    const char *name;
    const char *serial;  // typed into the input box
    const char *answer;  // the detector's answer; "" for no window at all
    const char *message;  // "" for none
    // Also decides the expected detectorMode, 1 when ticked and 0 when not.
    bool ticked;
};

void PrintTo(const RegistrationCase &c, std::ostream *os)
{
    *os << c.name;
}

class DetectorRegistration
    : public SetupFormBench
    , public ::testing::WithParamInterface<RegistrationCase>
{
};

TEST_P(DetectorRegistration, TicksTheBoxOnlyForTheEnteredDetector)
{
    const RegistrationCase &c = GetParam();
    tallix::testing::ScopedPrompt prompt;
    // All answers are prepared before the click, since the prompts appear while the click is still
    // being handled.
    prompt.answerInput(QString::fromLatin1(c.serial), QStringLiteral("Please enter the serial number*"));
    // An empty answer starts with the terminating zero and stands for no window. The request to
    // turn the detector on is then not prepared either.
    const bool window = *c.answer != 0;
    if (window)
        prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Turn your Detector/Sentry On*"));
    if (*c.message)
        prompt.answerMsgBox(MsgResult::Ok, QString::fromLatin1(c.message));
    const qint32 port = addPort(Device::Silent);
    storeSettings(
        QStringLiteral("Port=%1\r\nBaseType=OrbitKey\r\nGridLo=1\r\nGridHi=40\r\nDuplicate=False\r\n")
            .arg(port));
    // The fake window deletes itself after cmd_Exit. A QPointer turns null at that moment, where a
    // plain pointer would dangle.
    QPointer<FakeAdvancedSettings> advanced;
    SetupParts p = parts();
    // The lambda holds references to locals of this test, so it must not run after the test body
    // has ended.
    p.openHiddenOrbitKeySettings = [&]() -> QWidget * {
        if (!window)
            return nullptr;
        advanced = new FakeAdvancedSettings(QString::fromLatin1(c.answer));
        return advanced;
    };
    m_state.installFolder = tallix::installFolder();
    // The form is built and loaded by hand here, because the changed parts have to go in through
    // its constructor.
    m_form = new frmInit(p);
    m_form->Form_Load();
    ASSERT_TRUE(m_form->chk_Detector->isEnabled());
    QTest::mouseClick(m_form->chk_Detector, Qt::LeftButton);
    EXPECT_EQ(m_form->chk_Detector->isChecked(), c.ticked);
    EXPECT_EQ(m_state.options.detectorMode, c.ticked ? 1 : 0);
    // Saving depends on the serial number alone: 4711 is stored even if the detector does not
    // answer or there is no window, while 0 stores nothing.
    const bool saved = QString::fromLatin1(c.serial).toInt() > 0;
    EXPECT_EQ(m_reads, saved ? 1 : 0);
    if (window) {
        // A null pointer means the window has already gone. If it is still there, it must at least
        // have been told to exit.
        EXPECT_TRUE(advanced.isNull() || advanced->pressed.contains(QStringLiteral("cmd_Exit")));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, DetectorRegistration,
    ::testing::Values(
        RegistrationCase{"TheEnteredDetector", "4711", "4711", "Detector/Sentry Initialised", true},
        RegistrationCase{"AnotherDetector", "4711", "4712", "Unable to locate Detector/Sentry*", false},
        RegistrationCase{"NoResponse", "4711", "No Response", "No response from Detector/Sentry*", false},
        RegistrationCase{"NoSerialNumber", "0", "", "", false},
        RegistrationCase{"NoBaseToAsk", "4711", "", "", false}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallix::controller::setup::testing

namespace tallix::controller::setup::testing {
namespace {

using KeypadSetupTools = SetupFormBench;

// Ctrl+D: each serial device with the COM number the settings use; no shell, no batch file.
TEST_F(KeypadSetupTools, SerialDevicesListsThePortsByTheirNumbers)
{
    const qint32 port = addPort(Device::Silent);
    frmInit &form = open();
    form.menuDeviceManager->trigger();
    // The search goes through the form's children, so the window has to be created with the form
    // as its parent.
    auto *window = form.findChild<SerialDevicesWindow *>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Serial devices"));
    // The position of the port in the list is not assumed. Without this flag, a list that lacks
    // the port would pass with no comparison made.
    bool listed = false;
    for (int r = 0; r < window->list()->rowCount(); ++r) {
        if (window->list()->item(r, 0)->text() == QStringLiteral("COM%1").arg(port)) {
            listed = true;
            // The second column must hold the device path of the very port whose number stands in
            // the first.
            EXPECT_EQ(window->list()->item(r, 1)->text(), m_ptys[port]->device());
        }
    }
    EXPECT_TRUE(listed);
}

TEST_F(KeypadSetupTools, RefreshPortsFindsANewPortAndKeepsTheSettings)
{
    const qint32 first = addPort(Device::Silent);
    storeSettings(
        QStringLiteral("Port=%1\r\nBaseType=PDK\r\nGridLo=1\r\nGridHi=60\r\nDuplicate=False\r\n").arg(first));
    frmInit &form = open();
    ASSERT_EQ(form.grid().rows(), 2);
    // Added while the dialog is open, so nothing shows it until the refresh runs the load again.
    const qint32 second = addPort(Device::Silent);
    form.cmd_RefreshPorts->click();
    ASSERT_EQ(form.grid().rows(), 3);
    // The stored code PDK appears under its display name, which shows that the settings of the
    // first port survived the reload.
    EXPECT_EQ(form.grid().text(1, 1), QStringLiteral("CPS \\ PDK"));
    EXPECT_EQ(form.grid().text(2, 0), QString::number(second));
    EXPECT_EQ(m_unloads, 3);  // the load, the button, the load again
    EXPECT_TRUE(form.isEnabled());
}

}  // namespace
}  // namespace tallix::controller::setup::testing
