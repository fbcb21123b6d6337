// The Keypad Setup dialog: its layout, the load and save, the closing buttons and the keys.
#include "common/forms/ScreenFit.h"
#include "controller/setup/forms/frmInit.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Val.h"
#include "controller/ParticipantNames.h"
#include "controller/drivers/OrbitKeyShared.h"
#include "controller/setup/forms/DetectorRegistration.h"
#include "controller/setup/forms/SerialDevicesWindow.h"
#include "controller/setup/SettingsFiles.h"
#include "controller/setup/SetupProbes.h"
#include "controller/setup/SetupSave.h"
#include "controller/setup/forms/SetupWidgets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace tallix::controller::setup {

namespace {

// Scans the machine for bases and serial ports, shows them in a grid with the voting options, and
// stores the result. Form_Load copies the shared state into m_saved and m_work and fills the
// controls; the handlers then keep m_work and the options in step with what is clicked.
// SaveSettings checks grid and controls together, writes the files and takes the checked ports as
// the new m_work. OK and Cancel both end in closeEvent, where m_okChosen decides whether to save.
// After bulk enabling or a grid change, UpdateTheForm must run to set the dependent controls
// right.
const QString kTitle = QStringLiteral("Keypad Setup");
const QString kDash = QStringLiteral("-");

}  // namespace

// m_state refers to the object behind m_parts.state, which must not be null and must outlive the
// dialog. m_state is bound through m_parts, so m_parts has to be declared before it in the class.
frmInit::frmInit(SetupParts parts, QWidget *parent)
    : QWidget(parent)
    , m_parts(std::move(parts))
    , m_state(*m_parts.state)
{
    setObjectName(QStringLiteral("frmInit"));
    setWindowTitle(kTitle);
    setWindowFlags(
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildForm();
    // An unset factory is replaced by one that yields a null line, so the probes can call it
    // without testing it first.
    if (!m_parts.lines)
        m_parts.lines = [] {
            return std::unique_ptr<drivers::SerialLine>();
        };
    if (m_parts.orbitKey)
        m_parts.orbitKey->frmInitLoaded = true;
    // On the application object the filter sees events of other windows too, so eventFilter sorts
    // them out itself. It is installed after buildForm because eventFilter uses m_gridControl
    // straight away.
    qApp->installEventFilter(this);
    // The form takes no input until Form_Load has filled it and enables it again.
    setEnabled(false);
}

// closeEvent clears the loaded flag as well, but a dialog can be destroyed without being closed.
// The interval override is not touched by closing and goes back to 0 here.
frmInit::~frmInit()
{
    if (m_parts.orbitKey) {
        m_parts.orbitKey->frmInitLoaded = false;
        m_parts.orbitKey->detectIntervalOverride = 0;
    }
}

QString frmInit::password() const
{
    return m_parts.password ? m_parts.password() : QStringLiteral("copperwind");
}

void frmInit::buildForm()
{
    // 6390 twips wide, wider when the fonts need it; the settings scroll when the screen is too
    // low for them, the closing buttons and the status bar stay in view.
    auto *outer = new QVBoxLayout(this);
    // The window's minimum size follows the layout, which is what fitToScreen relies on when it
    // resizes to minimumSize().
    outer->setSizeConstraint(QLayout::SetMinimumSize);
    outer->setContentsMargins(4, 0, 4, 0);
    outer->setSpacing(4);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("Settings"));
    auto *settings = new QVBoxLayout(m_content);
    settings->setContentsMargins(0, 0, 0, 0);
    settings->setSpacing(4);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("SettingsScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The keys stay with the controls: arrows move in the grid, never the scroll area.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_content);

    m_menuBar = new SetupMenuBar(this);
    // The assignment copies only the base struct's pointers, so the dialog can use the items by
    // name while the bar goes on owning them. It must come after the bar is built and before the
    // first connect that uses an item; the two option boxes below are handled likewise.
    static_cast<SetupMenuControls &>(*this) = *m_menuBar;
    outer->setMenuBar(m_menuBar);
    connect(mnuOrbitkeyProgram, &QAction::triggered, this, &frmInit::mnuOrbitkeyProgram_Click);
    connect(mnuOrbitkeySettings, &QAction::triggered, this, &frmInit::mnuOrbitkeySettings_Click);
    connect(mnu_ControlKpad, &QAction::triggered, this, [this] {
        // The item's own toggle is undone: the handler turns it over.
        mnu_ControlKpad->setChecked(!mnu_ControlKpad->isChecked());
        // setChecked() sends toggled but not triggered, so neither this change nor the handler's
        // leads back here.
        mnu_ControlKpad_Click();
    });
    connect(menuDeviceManager, &QAction::triggered, this, &frmInit::menuDeviceManager_Click);
    connect(mnu_ORBITKEYRemove, &QAction::triggered, this, &frmInit::mnu_ORBITKEYRemove_Click);

    lbl_Loading = named(new QLabel(QStringLiteral("Scanning System"), this), "lbl_Loading");
    lbl_Loading->setAlignment(Qt::AlignCenter);
    lbl_Loading->setFrameShape(QFrame::Box);
    QFont big = lbl_Loading->font();
    big.setPointSize(12);
    lbl_Loading->setFont(big);
    outer->addWidget(m_scroll, 1);
    settings->addWidget(lbl_Loading);
    prg_Loading = named(new QProgressBar(this), "prg_Loading");
    prg_Loading->setTextVisible(false);
    settings->addWidget(prg_Loading);

    lblConfigChanged = named(new QLabel(this), "lblConfigChanged");
    lblConfigChanged->setAlignment(Qt::AlignCenter);
    lblConfigChanged->setFrameShape(QFrame::Box);
    lblConfigChanged->setWordWrap(true);
    lblConfigChanged->setStyleSheet(QStringLiteral("color: #000080;"));
    lblConfigChanged->hide();
    settings->addWidget(lblConfigChanged);

    m_gridControl = new PortGridControl(m_grid, this);
    cmbKeypadType = m_gridControl->cmbKeypadType;
    txtInput = m_gridControl->txtInput;
    settings->addWidget(m_gridControl, 0, Qt::AlignHCenter);
    connect(m_gridControl, &PortGridControl::missingBaseClicked, this, [this] {
        m_removeMenu->popup(QCursor::pos());
    });
    connect(m_gridControl, &PortGridControl::typeEntered, this, &frmInit::cmbKeypadType_Click);
    // The lambda uses two buttons that are made further down, so the grid control must not send
    // this signal before buildForm is done.
    connect(m_gridControl, &PortGridControl::v3RangeSet, this, [this] {
        cmdTest->setEnabled(true);
        cmdInventory->setEnabled(true);
    });

    cmbKeypadType->installEventFilter(this);
    connect(cmbKeypadType, &QComboBox::activated, this, [this](int index) {
        // Enter in the box activates twice (return pressed, editing finished): once chooses.
        if (!cmbKeypadType->isVisible())
            return;
        cmbKeypadType_Click(cmbKeypadType->itemText(index));
    });
    txtInput->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    cmd_RefreshPorts = named(new QPushButton(QStringLiteral("&Refresh Ports"), this), "cmd_RefreshPorts");
    cmd_AutoAssignPorts
        = named(new QPushButton(QStringLiteral("Auto A&ssign Ports"), this), "cmd_AutoAssignPorts");
    buttons->addWidget(cmd_RefreshPorts);
    buttons->addWidget(cmd_AutoAssignPorts);
    settings->addLayout(buttons);
    connect(cmd_RefreshPorts, &QPushButton::clicked, this, &frmInit::cmd_RefreshPorts_Click);
    connect(cmd_AutoAssignPorts, &QPushButton::clicked, this, &frmInit::cmd_AutoAssignPorts_Click);

    // OrbitKey options.
    auto *orbitBox = new OrbitKeyOptionsBox(this);
    m_orbitBox = orbitBox;
    fra_OrbitkeyOptions = orbitBox;
    static_cast<OrbitKeyOptionControls &>(*this) = *orbitBox;
    settings->addWidget(orbitBox);
    connect(chk_Detector, &QCheckBox::clicked, this, &frmInit::chk_Detector_Click);
    connect(chk_Sentry, &QCheckBox::clicked, this, &frmInit::chk_Sentry_Click);
    connect(chk_PresenterKeypad, &QCheckBox::clicked, this, &frmInit::chk_PresenterKeypad_Click);
    // A combo without a selection reports -1, which is stored as 0. Both combos write to the
    // shared options at once, not at the save.
    connect(combo_AutoOffPeriod, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.options.autoOffPeriod = qint16(qMax(0, i));
    });
    connect(combo_KeypadBeep, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.options.keypadBeep = qint16(qMax(0, i));
    });

    // Pop-up and vote closing.
    auto *closingBox = new VoteClosingBox(this);
    m_closingBox = closingBox;
    Frame1 = closingBox;
    static_cast<VoteClosingControls &>(*this) = *closingBox;
    settings->addWidget(closingBox);
    connect(optCloseVoting[0], &QRadioButton::clicked, this, [this] { optCloseVoting_Click(0); });
    connect(optCloseVoting[1], &QRadioButton::clicked, this, [this] { optCloseVoting_Click(1); });
    // valueChanged also fires when code moves the slider, so loading updates m_work.closePercent
    // through it. The clicked signals around it answer to the user alone; code that calls
    // setChecked() has to call the matching handler itself.
    connect(sldPercentVote, &QSlider::valueChanged, this, &frmInit::sldPercentVote_Change);
    connect(chkPopUpDisplay, &QCheckBox::clicked, this, &frmInit::chkPopUpDisplay_Click);
    connect(chkScrollingDisplay, &QCheckBox::clicked, this, &frmInit::chkScrollingDisplay_Click);
    auto *debug = new QHBoxLayout;
    lbl_DetectIntervalDebug
        = named(new QLabel(QStringLiteral("Interval (secs)"), this), "lbl_DetectIntervalDebug");
    txt_DetectIntervalDebug = named(new QLineEdit(QStringLiteral("255"), this), "txt_DetectIntervalDebug");
    cmd_ShowDebug = named(new QPushButton(QStringLiteral("Show Debug"), this), "cmd_ShowDebug");
    // The list type is spelled out because the three pointers have different types and none could
    // be deduced.
    for (QWidget *w :
        std::initializer_list<QWidget *>{lbl_DetectIntervalDebug, txt_DetectIntervalDebug, cmd_ShowDebug}) {
        debug->addWidget(w);
        w->hide();
    }
    settings->addLayout(debug);
    connect(txt_DetectIntervalDebug, &QLineEdit::textChanged, this, &frmInit::txt_DetectIntervalDebug_Change);
    connect(cmd_ShowDebug, &QPushButton::clicked, this, &frmInit::cmd_ShowDebug_Click);

    auto *closing = new QHBoxLayout;
    cmdTest = named(new QPushButton(QStringLiteral("&Test"), this), "cmdTest");
    cmdInventory = named(new QPushButton(QStringLiteral("&Inventory"), this), "cmdInventory");
    cmdOk = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOk");
    // Every control has a letter of its own: Alt+A is Cancel's, never a scan's.
    cmdCancel = named(new QPushButton(QStringLiteral("C&ancel"), this), "cmdCancel");
    for (QPushButton *b : {cmdTest, cmdInventory, cmdOk, cmdCancel}) {
        // Return is handled in Form_KeyDown, which clicks OK, so no button claims it.
        b->setAutoDefault(false);
        closing->addWidget(b);
    }
    outer->addLayout(closing);
    connect(cmdTest, &QPushButton::clicked, this, &frmInit::cmdTest_Click);
    connect(cmdInventory, &QPushButton::clicked, this, &frmInit::cmdInventory_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmInit::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInit::cmdCancel_Click);

    prg_OpeningPorts = named(new QProgressBar(this), "prg_OpeningPorts");
    prg_OpeningPorts->setTextVisible(false);
    prg_OpeningPorts->hide();
    outer->addWidget(prg_OpeningPorts);
    status_Bar = named(new QStatusBar(this), "status_Bar");
    status_Bar->setSizeGripEnabled(false);
    outer->addWidget(status_Bar);
}

// Gives the scroll area the height of its content or what the screen leaves. With 700 of content,
// 768 available, a frame of 30 and 120 for the other parts, the room is min(700, 618) = 618 and
// the width of a scroll bar is added.
void frmInit::fitToScreen()
{
    // The settings as high as they are, or as the screen leaves room for.
    const QScreen *screen = this->screen();
    const int content = m_content->layout()->totalSizeHint().height();
    // With the scroll area squeezed to 1 pixel, the layout's minimum height less that 1 is what
    // the buttons, menu and status bar need. The layout must be activated in between, or the old
    // height would be measured.
    m_scroll->setMinimumHeight(1);
    layout()->activate();
    const int others = layout()->totalMinimumSize().height() - 1;
    int room = content;
    if (screen) {
        const int frame = ::tallix::forms::frameAllowance(this).height();
        room = qMin(content, screen->availableGeometry().height() - frame - others);
    }
    m_scroll->setMinimumHeight(qMax(1, room));
    const int bar = room < content ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    // 6390 / 15 gives 426 pixels; the 8 taken off are the outer layout's left and right margins of
    // 4 each.
    m_scroll->setMinimumWidth(qMax(6390 / kTwips - 8, m_content->layout()->totalSizeHint().width() + bar));
    layout()->activate();
    resize(minimumSize());
    if (screen && isVisible())
        ::tallix::forms::fitOnScreen(this);
}

void frmInit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitToScreen();
}

void frmInit::message(const QString &text, const QString &title, int style)
{
    prompt().msgBox(text, Msg(style), title);
}

// Blocks the user interface thread, 0.1 becoming 100 ms, and does nothing when barPauses is off.
void frmInit::wait(double seconds)
{
    if (!m_parts.barPauses || seconds <= 0)
        return;
    QThread::msleep(qulonglong(seconds * 1000));
}

// A full bar returns before the pause, so surplus steps cost no time. Events are processed twice
// here, which means handlers can run in the middle of a caller's work; callers disable the dialog
// first.
void frmInit::step(QProgressBar *bar, double delaySeconds)
{
    if (bar->maximum() <= bar->value())
        return;
    wait(delaySeconds);
    bar->repaint();
    QCoreApplication::processEvents();
    bar->setValue(bar->value() + 1);
    bar->repaint();
    QCoreApplication::processEvents();
}

void frmInit::IncrementLoadingBar(double delaySeconds)
{
    step(prg_Loading, delaySeconds);
}

void frmInit::incrementOpeningBar(double delaySeconds)
{
    step(prg_OpeningPorts, delaySeconds);
}

// Pair each call with endOpening(): override cursors are stacked, and a missing restore would
// leave the wait cursor on the whole application.
void frmInit::beginOpening(int steps)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EnableDisableControls(false);
    setEnabled(false);
    prg_OpeningPorts->setValue(0);
    // At least 1, because Qt draws a bar whose minimum and maximum are both 0 as a busy indicator.
    prg_OpeningPorts->setMaximum(qMax(1, steps));
    prg_OpeningPorts->show();
}

void frmInit::setStatusText(const QString &text)
{
    status_Bar->showMessage(text);
}

// The order counts. Enabling the children switches on every one, so UpdateTheForm has to follow to
// grey the exceptions, and the dialog itself must be enabled by then because UpdateTheForm tests
// isEnabled().
void frmInit::endOpening()
{
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    EnableDisableControls(true);
    UpdateTheForm();
    status_Bar->clearMessage();
    prg_OpeningPorts->hide();
}

// Reaches every descendant widget whatever its state was, and remembers none of it. After
// enabling, the caller has to disable again what should stay grey. Menu actions are not widgets,
// so the bar switches them separately.
void frmInit::EnableDisableControls(bool enable)
{
    for (QWidget *w : findChildren<QWidget *>())
        w->setEnabled(enable);
    m_menuBar->enableItems(enable);
}

void frmInit::applyControllerOptions()
{
    const ControllerOptions &o = m_state.options;
    // While this is set, chk_Detector_Click starts no registration and chk_PresenterKeypad_Click
    // shows no message.
    m_filling = true;
    chk_Detector->setChecked(o.detectorMode > 0);
    // setChecked() sends no clicked signal, so the handler is called by hand to bring the detector
    // controls into line.
    chk_Detector_Click();
    if (o.detectorMode == 3) {
        chk_Sentry->setEnabled(true);
        chk_Sentry->setChecked(true);
    }
    // An index past the end falls on the last entry: 9 in a list of five selects 4. If the
    // selection changes, the connected lambda writes the clamped value back into the options.
    combo_AutoOffPeriod->setCurrentIndex(qBound(0, int(o.autoOffPeriod), combo_AutoOffPeriod->count() - 1));
    combo_KeypadBeep->setCurrentIndex(qBound(0, int(o.keypadBeep), combo_KeypadBeep->count() - 1));
    // A scan mode outside 0 to 2 has no button and leaves the present choice standing.
    if (o.scanMode >= 0 && o.scanMode < 3)
        opt_ScanMode[o.scanMode]->setChecked(true);
    mnu_ControlKpad->setChecked(o.controlKeypad);
    chk_PresenterKeypad->setChecked(o.controlKeypad);
    m_filling = false;
}

// Serves the first load and each refresh. Events run during the scan, so the dialog stays disabled
// until the controls are filled, and m_setupLoading covers the whole stretch.
void frmInit::Form_Load()
{
    m_setupLoading = true;
    m_portIsModem.clear();
    m_portInvalid.clear();
    closeEditors();
    // On a refresh the window is already visible and stays where the user put it.
    if (!isVisible()) {
        if (m_parts.restorePowerPointWindows)
            m_parts.restorePowerPointWindows(false);
        if (m_parts.centreOverPowerPoint)
            m_parts.centreOverPowerPoint(this);
    }
    // m_saved is the record to compare with and show; m_work is the copy that the handlers change.
    m_saved = m_state.ports;
    m_work = m_state.ports;

    EnableDisableControls(false);
    prg_Loading->setValue(0);
    // Three steps come before the port probe and its callback adds one for each port: with 4 ports
    // the maximum is 4 - 1 + 4 = 7, and 3 + 4 steps fill it.
    prg_Loading->setMaximum(int(m_state.commPorts.size()) - 1 + 4);
    prg_Loading->show();
    // chk_Detector_Click takes this label's not being hidden as the sign of loading, so it must be
    // shown before applyControllerOptions() and hidden only at the end.
    lbl_Loading->show();
    m_gridControl->hide();
    setEnabled(false);
    QCoreApplication::processEvents();
    cmbKeypadType->clear();
    applyControllerOptions();

    status_Bar->showMessage(QStringLiteral("Scanning System"));
    show();
    QCoreApplication::processEvents();
    IncrementLoadingBar(0.5);

    if (m_parts.getCommInfo)
        m_parts.getCommInfo();
    IncrementLoadingBar(0.2);
    bool settingsPresent = fileExists(m_state.installFolder + QStringLiteral("port.tlc"));
    bool answered = true;
    m_bases = listV3Bases(m_parts.searchBases, m_parts.orbitKey, answered);
    // The bases fill the grid first and the serial ports are added later with v3Count. Without a
    // settings file a null pointer is passed in place of the saved record.
    addBaseV3Rows(m_grid, m_bases, settingsPresent ? &m_saved : nullptr);
    if (!answered) {
        lblConfigChanged->setText(noBaseListText());
        lblConfigChanged->show();
    }
    IncrementLoadingBar(0.2);
    // Drivers are unloaded before the probes, since a serial port held open by one user can
    // usually not be opened by another.
    if (m_parts.unloadAllDrivers)
        m_parts.unloadAllDrivers();

    QVector<qint32> found = serialPortNumbers(m_state.commPorts);
    // Every port is probed at once; the probes listen while the bar steps.
    const ModemProbe probe = probeModems(m_parts.lines, found, m_saved, m_parts.modemProbeMs, [this] {
        for (int i = 0; i < m_state.commPorts.size(); ++i)
            IncrementLoadingBar(0.1);
    });
    m_portIsModem = probe.isModem;
    m_portInvalid = probe.invalid;
    if (!m_portInvalid.isEmpty()) {
        lblConfigChanged->setText(portInitialisationText());
        lblConfigChanged->show();
    }

    const int v3Count = int(m_bases.size());
    if (!found.isEmpty()) {
        // Sorted so that found.first() is the lowest port number, which the default record below
        // is built on.
        std::sort(found.begin(), found.end());
        // When the saved ports no longer match, the dialog goes on as if nothing were saved:
        // settingsPresent turns false and the saved values are not applied further down. A refresh
        // skips the comparison and keeps them.
        if (settingsPresent && !m_refreshingPorts && serialPortsChanged(m_saved, found)) {
            // The stored file stays: only a save replaces it.
            m_saved = PortSettings::defaultRecord(found.first());
            m_work = m_saved;
            settingsPresent = false;
            lblConfigChanged->setText(portsChangedText());
            lblConfigChanged->show();
        }
        // The list ends with a 0: ports 3 and 5 give 3, 5, 0, and no ports give just 0.
        m_serialPortList = found;
        m_serialPortList.append(0);
        // Bases and serial ports count alike: two ports and one base make 3.
        m_work.portCount = qint16(found.size() + v3Count);
        m_modemsOnly = v3Count == 0 && allModems(found, m_portIsModem);
    } else {
        m_work.portCount = qint16(v3Count);
    }

    addSerialPortRows(m_grid, found, v3Count, m_portIsModem, m_portInvalid);
    if (found.isEmpty())
        m_serialPortList = {0};

    m_filling = true;
    // The box is offered, ticked, only while the allocated keypads file exists; SaveSettings
    // clears the allocation if the user unticks it.
    const bool allocated
        = fileExists(findFileNoCase(m_state.installFolder, ParticipantNames::kAllocatedKeypadsName));
    chkAllocatedActive->setVisible(allocated);
    chkAllocatedActive->setChecked(allocated);
    if (!settingsPresent)
        optCloseVoting[0]->setChecked(true);
    const KeypadTypes types = readKeypadTypes(m_state.installFolder, password());
    cmbKeypadType->addItems(types.entries);
    if (types.error) {
        lblConfigChanged->setText(keypadTypesErrorText());
        // This alone does not last, because EnableDisableControls(true) below enables every
        // button; the test is repeated after it.
        cmdOk->setEnabled(false);
        lblConfigChanged->show();
    }
    if (settingsPresent) {
        applySavedSettings(m_grid, m_saved, m_modemsOnly);
        m_closingBox->showSaved(m_saved);
    }
    // Comes after showSaved(), as it replaces a zero percentage and the number of keypads shown.
    m_closingBox->completeDefaults(m_work.popUpHowMany);
    // Read back from the controls, so that m_work holds what is displayed, defaults included.
    m_work.closePercent = float(sldPercentVote->value());
    m_work.closeVotingMode = optCloseVoting[1]->isChecked() ? 1 : 0;
    m_menuBar->showAdvanced(m_state.options.advancedMenu);
    m_filling = false;

    EnableDisableControls(true);
    // The bulk enabling also turned on the slider and its scale, which belong to closing by
    // percentage only.
    m_closingBox->enablePercent(optCloseVoting[1]->isChecked());
    if (types.error)
        cmdOk->setEnabled(false);
    chk_Sentry->setEnabled(chk_Detector->isChecked());
    prg_Loading->hide();
    lbl_Loading->hide();
    m_gridControl->show();
    setEnabled(true);
    // Runs with the dialog enabled, otherwise a pop-up threshold left over from an unticked box
    // would not be zeroed.
    UpdateTheForm();
    status_Bar->clearMessage();
    m_setupLoading = false;
    m_gridControl->setFocus();
    // Rows and notes have changed the height since show(), so the window is measured again.
    if (isVisible())
        fitToScreen();
}

void frmInit::showGrid()
{
    m_gridControl->refresh();
}

// Recomputes what depends on the grid: the note, the height, the option boxes and the test
// buttons. It moves the current cell too, so read the current row before calling it.
void frmInit::UpdateTheForm()
{
    // baseType[0] is used just below and needs an element to exist.
    if (m_work.baseType.isEmpty())
        m_work.baseType.append(QString());
    const GridFamilies f = refreshGrid(m_grid, m_bases, m_modemsOnly, m_work.portCount, m_work.baseType[0]);
    if (f.fleetwood) {
        lblConfigChanged->setText(fleetwoodNoteText());
        lblConfigChanged->show();
    } else if (lblConfigChanged->text() == fleetwoodNoteText()) {
        // Only its own note is taken down; a message about ports or keypad types stays.
        lblConfigChanged->hide();
    }
    m_gridControl->fitHeight(lblConfigChanged->isVisible());
    m_orbitBox->enableFor(f.v2, f.v3);
    mnuOptions->setEnabled(f.v2 || f.v3);
    cmdTest->setEnabled(!f.allKeyboard);
    cmdInventory->setEnabled(!f.allKeyboard);
    txtPopUpMin->setEnabled(chkPopUpDisplay->isChecked());
    // A child of a disabled dialog reports itself disabled even when its own box is ticked.
    // Without the isEnabled() test, an update during a scan would overwrite a valid threshold with
    // 0.
    if (isEnabled() && !txtPopUpMin->isEnabled())
        txtPopUpMin->setText(QStringLiteral("0"));
    showGrid();
    // The current cell goes back to the type cell of the first row.
    m_gridControl->resetCurrent();
}

// Returns false, leaving m_work alone, when the check or the writing fails. Callers carry on only
// after true, and most then run readPortSettings.
bool frmInit::SaveSettings()
{
    closeEditors();
    SaveControls controls = m_closingBox->saveControls();
    const SaveOutcome outcome = checkSettings(m_grid,
        m_work,
        m_modemsOnly,
        m_bases,
        controls,
        [this](const QString &text, const QString &title, Msg style) { message(text, title, int(style)); });
    // The text goes back to the field even when the check fails, so the user sees the value as
    // checkSettings left it.
    txtPopUpToShow->setText(controls.showHowMany);
    showGrid();
    if (!outcome.ok)
        return false;
    // isHidden() asks about the box's own state, whereas isVisible() would also be false whenever
    // the dialog itself is not on screen. The allocation is cleared only once the check has
    // passed.
    if (!chkAllocatedActive->isHidden() && !chkAllocatedActive->isChecked())
        ParticipantNames::clearAllocatedKeypads(m_state.installFolder);
    const FileResult written
        = writeSettings(m_state.installFolder, password(), outcome, m_state.options, optionsFromControls());
    if (!written.ok) {
        // An error that mentions the port file is shown as it is; others follow a general sentence
        // and a blank line.
        message(written.error.contains(QLatin1String("port file"))
                ? written.error
                : QStringLiteral("Error writing the keypad settings, please try again")
                    + QStringLiteral("\r\n\r\n") + written.error,
            QStringLiteral("Encryption error"),
            int(Msg::Critical));
        return false;
    }
    m_work = outcome.ports;
    return true;
}

// Starts from a copy of the current options, so those without a control here keep their values,
// and m_state itself is unchanged.
ControllerOptions frmInit::optionsFromControls() const
{
    ControllerOptions o = m_state.options;
    o.controlKeypad = mnu_ControlKpad->isChecked();
    m_orbitBox->chosenOptions(o);
    o.advancedMenu = m_menuBar->advancedShown();
    return o;
}

// Only marks the choice; the save happens in closeEvent, which can still refuse to close.
void frmInit::cmdOk_Click()
{
    m_okChosen = true;
    close();
}

// The keyboard file is brought into line with m_work's first base type. value(0) gives an empty
// string for an empty list, so that case deletes the file.
void frmInit::cmdCancel_Click()
{
    if (m_work.baseType.value(0) == QLatin1String("KBOARD"))
        writeBaseKbFile(m_state.installFolder);
    else
        deleteBaseKbFile(m_state.installFolder);
    m_okChosen = false;
    close();
}

void frmInit::closeEvent(QCloseEvent *event)
{
    // Saving can show message boxes and run events, so a second close may arrive before the first
    // is done; it is ignored.
    if (m_closing) {
        event->ignore();
        return;
    }
    m_closing = true;
    bool closes = true;
    if (m_okChosen) {
        // The settings are read again only if the save succeeded, and a failure of either keeps
        // the dialog open.
        if (!SaveSettings() || (m_parts.readPortSettings && !m_parts.readPortSettings())) {
            closes = false;
            // Reset so that closing by the title bar afterwards does not count as OK.
            m_okChosen = false;
        }
    } else if (m_parts.readPortSettings) {
        // Without OK the stored settings are read again, and the result does not hold up the
        // closing.
        m_parts.readPortSettings();
    }
    m_closing = false;
    if (!closes) {
        event->ignore();
        return;
    }
    if (m_parts.restorePowerPointWindows)
        m_parts.restorePowerPointWindows(true);
    if (m_parts.activatePowerPoint)
        m_parts.activatePowerPoint();
    if (m_parts.orbitKey)
        m_parts.orbitKey->frmInitLoaded = false;
    // Done only when the dialog really closes; one that stays open still needs its keys.
    qApp->removeEventFilter(this);
    event->accept();
}

// Unlike Inventory, Test also stops when reading the settings back fails, and it hides the dialog.
// If the test window does not open, the dialog is enabled and shown again; otherwise it is left
// hidden and disabled.
void frmInit::cmdTest_Click()
{
    if (!SaveSettings() || (m_parts.readPortSettings && !m_parts.readPortSettings()))
        return;
    if (m_work.baseType.value(0) == QLatin1String("KBOARD")) {
        message(
            QStringLiteral("WARNING: Your live voting is set to keyboard"), kTitle, int(Msg::Exclamation));
        return;
    }
    if (m_parts.openKeypadTest) {
        hide();
        QCoreApplication::processEvents();
        setEnabled(false);
        if (!m_parts.openKeypadTest(false, this)) {
            setEnabled(true);
            show();
        }
    }
}

// The dialog stays visible but disabled behind the inventory, and is enabled here only if that
// window did not open.
void frmInit::cmdInventory_Click()
{
    if (!saveAndReread())
        return;
    if (m_parts.openKeypadTest) {
        setEnabled(false);
        if (!m_parts.openKeypadTest(true, this))
            setEnabled(true);
        QCoreApplication::processEvents();
    }
}

bool frmInit::ScanSerialPorts(qint32 port)
{
    // Listens only; the dialog stays disabled while events run.
    const bool found = listenForFleetwood(m_parts.lines, port, m_parts.fleetwoodScanMs);
    // A find adds a second step to the one already made for the row, which is why the bar allows
    // two for each.
    if (found)
        incrementOpeningBar(0.1);
    return found;
}

void frmInit::cmd_AutoAssignPorts_Click()
{
    closeEditors();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EnableDisableControls(false);
    setEnabled(false);
    prg_OpeningPorts->setValue(0);
    // Two steps for each row below the header: 4 rows give 2 * 4 - 2 = 6. The 1 guards against an
    // empty range.
    prg_OpeningPorts->setMaximum(qMax(1, 2 * m_grid.rows() - 2));
    prg_OpeningPorts->show();
    QString fleetwood;
    // The type written for a port that answers is the list's own entry, the first that contains
    // this word.
    for (int i = 0; i < cmbKeypadType->count(); ++i) {
        if (cmbKeypadType->itemText(i).contains(QLatin1String("Reply"))) {
            fleetwood = cmbKeypadType->itemText(i);
            break;
        }
    }
    for (int m = 1; m <= m_grid.lastRow(); ++m) {
        const qint32 port = qint32(roundHalfEven(m_grid.number(m, 0)));
        status_Bar->showMessage(QStringLiteral("Scanning Port ") + QString::number(port));
        incrementOpeningBar(0.1);
        bool answered = false;
        // Listening comes first, and the OrbitKey probe runs only for a port where nothing was
        // heard.
        if (ScanSerialPorts(port)) {
            m_grid.setText(m, 1, fleetwood);
            answered = true;
        } else if (m_parts.probeOrbitKeyBase && m_parts.probeOrbitKeyBase(port)) {
            m_grid.setText(m, 1, QStringLiteral("OrbitKey"));
            answered = true;
        }
        // The range 1 to 32 is filled in only if neither end is set: a row with 1 to 50 keeps it,
        // and so does one with a single end entered.
        if (answered && !(m_grid.number(m, 2) > 0) && !(m_grid.number(m, 3) > 0)) {
            m_grid.setText(m, 2, QStringLiteral("1"));
            m_grid.setText(m, 3, QStringLiteral("32"));
        }
        showGrid();
        QCoreApplication::processEvents();
    }
    QApplication::restoreOverrideCursor();
    EnableDisableControls(true);
    setEnabled(true);
    // Greys again what the bulk enabling switched on, as in endOpening().
    UpdateTheForm();
    status_Bar->clearMessage();
    prg_OpeningPorts->hide();
    m_gridControl->setFocus();
}

void frmInit::cmd_RefreshPorts_Click()
{
    EnableDisableControls(false);
    if (m_parts.unloadAllDrivers)
        m_parts.unloadAllDrivers();
    // Tells Form_Load to keep the saved settings even if the set of ports differs from them; it
    // must be cleared afterwards, or a later load would skip the comparison too.
    m_refreshingPorts = true;
    EnableDisableControls(true);
    Form_Load();
    m_refreshingPorts = false;
}

void frmInit::closeEditors()
{
    m_gridControl->closeEditors();
}

void frmInit::Grid_Click(int row, int col)
{
    m_gridControl->cellClick(row, col);
}

void frmInit::cmbKeypadType_Click(const QString &choice)
{
    const int row = m_gridControl->typeRow();
    // Row 0 is the header, and a row beyond the last can no longer be written to.
    if (row <= 0 || row > m_grid.lastRow())
        return;
    if (choice.toUpper() == QLatin1String("OPTIONFINDER\\REPLY SR/EX/EU")) {
        lblConfigChanged->setText(
            QStringLiteral("NOTE: US base supports maximum highest keypad number of 250\n"
                           "Export base supports a maximum highest keypad number of 650"));
        lblConfigChanged->show();
        m_gridControl->setFixedHeight(2200 / kTwips);
    }
    // The grid is changed before UpdateTheForm, which derives the enabled controls from it; the
    // box closes last.
    chooseBaseType(m_grid, row, choice);
    UpdateTheForm();
    m_gridControl->closeTypeBox();
}

void frmInit::cmbKeypadType_LostFocus()
{
    m_gridControl->typeBoxLeft();
}

void frmInit::txtInput_Change()
{
    m_gridControl->numberTyped();
}

void frmInit::txtInput_LostFocus()
{
    m_gridControl->numberBoxLeft();
}

void frmInit::mnu_ORBITKEYRemove_Click()
{
    // With fewer than 3 rows there is at most one below the header. It is not removed but turned
    // into a keyboard row for keypads 1 to 20, so the grid keeps a row; from 3 rows on the current
    // one goes.
    if (m_grid.rows() < 3) {
        m_grid.cell(1, 0) = {kDash};
        m_grid.cell(1, 1) = {QStringLiteral("Keyboard"), colour::kButtonFace};
        m_grid.cell(1, 2) = {QStringLiteral("1")};
        m_grid.cell(1, 3) = {QStringLiteral("20")};
    } else if (m_gridControl->currentRow() > 0) {
        m_grid.removeRow(m_gridControl->currentRow());
    }
    UpdateTheForm();
}

void frmInit::setAutoOffEnabled()
{
    m_orbitBox->enableAutoOff(chk_Detector->isChecked());
}

void frmInit::chk_Detector_Click()
{
    const bool ticked = chk_Detector->isChecked();
    m_orbitBox->showDetector(ticked);
    // A reference, so the changes reach the shared options at once. Ticking turns 0 into 1 but
    // leaves a 3, the sentry's value, as it is; unticking turns either into 0.
    qint16 &status = m_state.options.detectorMode;
    if (status == 0)
        status = ticked ? 1 : 0;
    if (!ticked && status > 0)
        status = 0;
    const bool loading = !lbl_Loading->isHidden();
    // A mode of 1 found while loading counts as registered earlier, so ticking the box again later
    // asks for nothing.
    if (status == 1 && loading)
        m_detectorConfirmed = true;
    // Registration is for a tick made by the user and not yet confirmed; loading and filling only
    // adjust the auto-off controls.
    if (ticked && !loading && !m_detectorConfirmed && !m_filling)
        registerDetector();
    else
        setAutoOffEnabled();
}

void frmInit::registerDetector()
{
    m_filling = true;
    // The box is unticked and the mode set to 0 first, so the save during registration stores the
    // detector as off. Any outcome but success simply leaves it so.
    chk_Detector->setChecked(false);
    m_filling = false;
    chk_Detector_Click();
    // The namespace is written out because the member function of the same name would hide the
    // free one.
    const DetectorRegistration outcome = setup::registerDetector({this,
        [this] { return saveAndReread(); },
        m_parts.openHiddenOrbitKeySettings,
        [this](const QString &text, const QString &title, Msg style) { message(text, title, int(style)); },
        [this](DetectorRegistration settled) {
            // Called by the registration itself, so m_detectorConfirmed can be settled before the
            // result is returned and the switch below runs.
            if (settled == DetectorRegistration::NotRetrievable)
                setAutoOffEnabled();
            else if (settled == DetectorRegistration::NotFound || settled == DetectorRegistration::Registered)
                m_detectorConfirmed = settled == DetectorRegistration::Registered;
        }});
    // What the refresh on the settings window's closing leaves is adjusted after it.
    switch (outcome) {
    case DetectorRegistration::NotAsked:
    case DetectorRegistration::NoSettingsWindow:
    case DetectorRegistration::NotRetrievable:
        break;
    case DetectorRegistration::NotFound:
    case DetectorRegistration::NoResponse:
        m_orbitBox->enableAutoOff(false);
        break;
    case DetectorRegistration::Registered:
        // With m_detectorConfirmed set by the callback above, this call of the handler sets the
        // mode to 1 and does not start another registration.
        chk_Detector->setChecked(true);
        chk_Detector_Click();
        lbl_DetectInfo->show();
        m_orbitBox->enableAutoOff(true);
        break;
    }
}

// The return value speaks for the save alone; the result of reading back is not considered.
bool frmInit::saveAndReread()
{
    if (!SaveSettings())
        return false;
    if (m_parts.readPortSettings)
        m_parts.readPortSettings();
    return true;
}

void frmInit::chk_Sentry_Click()
{
    // Ticked gives 3; unticked falls back to 1 if the detector is still ticked, otherwise to 0.
    m_state.options.detectorMode = chk_Sentry->isChecked() ? 3 : chk_Detector->isChecked() ? 1 : 0;
}

void frmInit::chk_PresenterKeypad_Click()
{
    mnu_ControlKpad->setChecked(chk_PresenterKeypad->isChecked());
    // The notice is for the user's own change, so loading and filling pass without it.
    if (mnu_ControlKpad->isChecked() && !m_setupLoading && !m_filling) {
        const QString rule(91, QLatin1Char('-'));
        message(QStringLiteral("The presenter keypad is now enabled on Session 255\r\n\r\n") + rule
                + QStringLiteral(
                    "\r\nWith the presenter keypad enabled it is very important to close\r\n"
                    "all instances of PowerPoint before unplugging the OrbitKey Base Station\r\n")
                + rule,
            QStringLiteral("OrbitKey Presenter"),
            int(Msg::Information));
    }
}

void frmInit::mnu_ControlKpad_Click()
{
    // For an item that was off, Qt's click turns it on, the connected lambda turns it off and this
    // line turns it on for good. The check box then follows and its handler shows the notice.
    mnu_ControlKpad->setChecked(!mnu_ControlKpad->isChecked());
    chk_PresenterKeypad->setChecked(mnu_ControlKpad->isChecked());
    chk_PresenterKeypad_Click();
}

// Each correction calls setText(), which runs this slot again with the new text, so the first pass
// returns without storing. Typing 300 becomes 254, and the second pass stores 254. An empty field
// is let through so that it can be retyped.
void frmInit::txt_DetectIntervalDebug_Change()
{
    const QString text = txt_DetectIntervalDebug->text();
    if (text.isEmpty())
        return;
    const double value = val(text);
    if (value > 254) {
        txt_DetectIntervalDebug->setText(QStringLiteral("254"));
        return;
    }
    if (value < 0) {
        txt_DetectIntervalDebug->setText(QStringLiteral("1"));
        return;
    }
    // Stored only while the field is on view; Form_KeyDown sets the value when it shows or hides
    // the field.
    if (m_parts.orbitKey && txt_DetectIntervalDebug->isVisible())
        m_parts.orbitKey->detectIntervalOverride = qint32(roundHalfEven(value));
}

void frmInit::cmd_ShowDebug_Click()
{
    if (m_parts.showDebugView)
        m_parts.showDebugView(m_state.debugAccessString);
}

void frmInit::menuDeviceManager_Click()
{
    auto *window = new SerialDevicesWindow(this);
    // Each choice makes a new window, which frees itself when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void frmInit::mnuOrbitkeyProgram_Click()
{
    // The programming window opens only after a successful save; the settings window below keeps
    // the same order.
    if (!saveAndReread())
        return;
    if (m_parts.showProgrammeKeypads)
        m_parts.showProgrammeKeypads();
}

void frmInit::mnuOrbitkeySettings_Click()
{
    if (!saveAndReread())
        return;
    if (m_parts.showOrbitKeySettings)
        m_parts.showOrbitKeySettings();
}

void frmInit::chkPopUpDisplay_Click()
{
    m_closingBox->popUpClicked();
}

void frmInit::chkScrollingDisplay_Click()
{
    m_work.scrollingDisplay = chkScrollingDisplay->isChecked();
    m_closingBox->scrollingClicked();
}

void frmInit::optCloseVoting_Click(int index)
{
    m_work.closeVotingMode = index;
    m_closingBox->chooseCloseVoting(index);
}

void frmInit::sldPercentVote_Change()
{
    m_closingBox->showPercent();
    m_work.closePercent = float(sldPercentVote->value());
}

// Returns true for a key it has used up. The shift argument holds 1 for Shift, 2 for Ctrl and 4
// for Alt; masking with 3 ignores Alt, so 7 passes as well as 3.
bool frmInit::Form_KeyDown(int keyCode, int shift)
{
    const bool shiftCtrl = (shift & 3) == 3;
    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) {
        // With the number box open, Return is left for it and must not close the dialog.
        if (txtInput->isVisible())
            return false;
        // click() does nothing on a disabled button, so Return cannot save when OK has been greyed
        // for a keypad types error.
        cmdOk->click();
        return true;
    }
    if (keyCode == Qt::Key_Escape) {
        cmdCancel_Click();
        return true;
    }
    if (keyCode == Qt::Key_P && shiftCtrl) {
        const bool show = !cmd_ShowDebug->isVisible();
        cmd_ShowDebug->setVisible(show);
        txt_DetectIntervalDebug->setVisible(show);
        lbl_DetectIntervalDebug->setVisible(show);
        // Showing the field puts its rounded number in force, and hiding it sets the override back
        // to 0.
        if (m_parts.orbitKey)
            m_parts.orbitKey->detectIntervalOverride
                = show ? qint32(roundHalfEven(val(txt_DetectIntervalDebug->text()))) : 0;
        return true;
    }
    if (keyCode == Qt::Key_C && shiftCtrl) {
        m_menuBar->showAdvanced(!m_menuBar->advancedShown());
        return true;
    }
    return false;
}

bool frmInit::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // The editors are asked before the checks below, since they need other events than key presses
    // too.
    if (m_gridControl->editorEvent(watched, event))
        return true;
    // Only keys for this window's own widgets go further, so message boxes and other windows keep
    // theirs, and a disabled dialog reacts to none.
    if (event->type() != QEvent::KeyPress || !widget || widget->window() != this || !isEnabled())
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    int shift = 0;
    if (key->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (key->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (key->modifiers() & Qt::AltModifier)
        shift |= 4;
    // An open editor has first call on the key, ahead of the dialog's Return and Escape.
    if (m_gridControl->editorKey(watched, key, shift & 4))
        return true;
    if (Form_KeyDown(key->key(), shift))
        return true;
    if (watched == m_gridControl && key->key() == Qt::Key_F2) {
        const QModelIndex current = m_gridControl->currentIndex();
        // The view's rows start below the header and the grid's include it, so view row 0 is grid
        // row 1.
        if (current.isValid())
            Grid_Click(current.row() + 1, current.column());
        return true;
    }
    // Alt and a button's underlined letter press the button (also when keys are delivered
    // straight to the focus widget).
    if ((shift & 4) && pressButtonByLetter(this, key->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

}  // namespace tallix::controller::setup
