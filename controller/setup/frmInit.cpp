/*
 * Runs the dialog that ties serial ports and v3 bases to base types and keypad ranges. Form_Load
 * finds the bases and ports, probes the ports for modems and fills the row model m_grid. Edits go
 * into that model, showGrid copies it to the table, and UpdateTheForm works out from it which
 * options apply. SaveSettings checks model and controls and writes the files; m_work takes the
 * checked record once the write has succeeded. OK, Cancel and the window's close button meet in
 * closeEvent, which saves if m_okChosen is set and then has the port settings read again.
 */
#include "common/forms/ScreenFit.h"
#include "controller/setup/frmInit.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Val.h"
#include "controller/ParticipantNames.h"
#include "controller/drivers/OrbitKeyShared.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/setup/SerialDevicesWindow.h"
#include "controller/setup/SettingsFiles.h"
#include "controller/setup/SetupSave.h"
#include "platform/system/Wait.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace tallix::controller::setup {

namespace {

// Twip sizes are divided by this as integers, so fractions are dropped: 1000 / 15 gives 66 pixels
// and 315 / 15 gives 21.
constexpr int kTwips = 15;  // twips per pixel
const QString kTitle = QStringLiteral("Keypad Setup");
// Fills a range cell that has no number; Grid_Click turns it back into an empty edit box.
const QString kDash = QStringLiteral("-");

// Red is the low byte, then green, then blue: 0x0080FF gives red 255, green 128 and blue 0. A
// value with bit 31 set stands for a system colour and takes the colour the caller passes from the
// palette. The LL suffix keeps the test in 64 bits, like the value.
QColor toColour(qint64 value, const QColor &systemColour)
{
    if (value & 0x80000000LL)
        return systemColour;
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Gives back what it names, so that an object is created, named and stored in one expression.
// Names need not be unique: the three scan mode buttons share one and are told apart by their
// "index" property.
template<typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QString closeCaption(int percent)
{
    // arg() replaces "%1" and leaves the second percent sign, so 75 gives "Close voting when 75%
    // have voted".
    return QStringLiteral("Close voting when %1% have voted").arg(percent);
}

}  // namespace

QString portsChangedText()
{
    return QStringLiteral(
        "The configuration of serial ports on this machine has been altered since last setup.  "
        "The ports are shown without their previous settings, which stay saved until you press OK.");
}

QString portInitialisationText()
{
    return QStringLiteral(
        "An error occured whilst attempting to initialise one or more of the serial ports.\n"
        "It may be necessary to close PowerPoint and restart your computer \n"
        "before using this port to vote with.");
}

QString fleetwoodNoteText()
{
    return QStringLiteral("NOTE: US base supports maximum highest keypad number of 250\n"
                          "Export base supports a maximum highest keypad number 650");
}

QString noBaseListText()
{
    return QStringLiteral("No answer from the OrbitKey v3 bases in time: they are not listed.\n"
                          "Press Refresh Ports to look for them again.");
}

// parts.state must not be null, because it is bound to a reference here. m_state is taken from
// m_parts, so m_parts has to stay declared before it in the class. The dialog starts disabled, and
// Form_Load enables it once the controls are filled.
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
    // An empty factory is replaced by one that yields no line. The probes can then call lines()
    // without testing it, and they treat a null line as a port to pass over.
    if (!m_parts.lines)
        m_parts.lines = [] {
            return std::unique_ptr<drivers::SerialLine>();
        };
    if (m_parts.orbitKey)
        m_parts.orbitKey->frmInitLoaded = true;
    // A filter on the application sees a key before the focused control does, which lets
    // eventFilter handle Enter, Escape and the arrows wherever the focus is. It reads the edit
    // boxes, so it goes in after buildForm has made them.
    qApp->installEventFilter(this);
    setEnabled(false);
}

// The shared OrbitKey state is reached through a plain pointer and must outlive the dialog. An
// override of 0 is the value Form_KeyDown also sets when it hides the debug controls.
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

// Runs once, from the constructor. What may scroll goes into m_content; the closing buttons, the
// opening bar and the status bar go straight into the outer layout. Signals are mostly connected
// after the first values are set, so that building the form does not run the handlers.
void frmInit::buildForm()
{
    // 6390 twips wide, wider when the fonts need it; the settings scroll when the screen is too
    // low for them, the closing buttons and the status bar stay in view.
    auto *outer = new QVBoxLayout(this);
    // The window cannot become smaller than the layout's minimum. fitToScreen relies on this: it
    // sets the minimum size of the scroll area and lets the window follow.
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
    // The content is resized to the width of the scroll area, and fitToScreen makes that at least
    // as wide as the settings need, so a horizontal bar has no use.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_content);

    m_menuBar = named(new QMenuBar(this), "MenuBar");
    mnuOptions = named(m_menuBar->addMenu(QStringLiteral("OrbitKey Menu")), "mnuOptions");
    mnuOrbitkeyProgram
        = named(mnuOptions->addAction(QStringLiteral("&Programme Keypad")), "mnuOrbitkeyProgram");
    mnuOrbitkeySettings
        = named(mnuOptions->addAction(QStringLiteral("&Advanced Settings")), "mnuOrbitkeySettings");
    space1 = named(mnuOptions->addSeparator(), "space1");
    mnu_ControlKpad
        = named(mnuOptions->addAction(QStringLiteral("Enable Presenter Keypad")), "mnu_ControlKpad");
    mnu_ControlKpad->setCheckable(true);
    // The two items and the separator stay hidden until Form_Load finds advancedMenu set or
    // Ctrl+Shift+C shows them. A save reads advancedMenu back from whether they are visible.
    mnuOrbitkeyProgram->setVisible(false);
    mnuOrbitkeySettings->setVisible(false);
    space1->setVisible(false);
    menuTools = named(m_menuBar->addMenu(QStringLiteral("Too&ls")), "menuTools");
    menuDeviceManager
        = named(menuTools->addAction(QStringLiteral("Launch &Device Manager")), "menuDeviceManager");
    menuDeviceManager->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    outer->setMenuBar(m_menuBar);
    connect(mnuOrbitkeyProgram, &QAction::triggered, this, &frmInit::mnuOrbitkeyProgram_Click);
    connect(mnuOrbitkeySettings, &QAction::triggered, this, &frmInit::mnuOrbitkeySettings_Click);
    // One click makes one change: on an unticked item Qt sets the tick, this lambda takes it off,
    // and mnu_ControlKpad_Click sets it again.
    connect(mnu_ControlKpad, &QAction::triggered, this, [this] {
        // The item's own toggle is undone: the handler turns it over.
        mnu_ControlKpad->setChecked(!mnu_ControlKpad->isChecked());
        mnu_ControlKpad_Click();
    });
    connect(menuDeviceManager, &QAction::triggered, this, &frmInit::menuDeviceManager_Click);
    // Not part of the menu bar: Grid_Click pops it up at the mouse pointer on the row of a missing
    // v3 base.
    m_removeMenu = named(new QMenu(QStringLiteral("RemoveORBITKEY"), this), "mnu_ORBITKEYRemoveMenu");
    mnu_ORBITKEYRemove = named(m_removeMenu->addAction(QStringLiteral("Remove")), "mnu_ORBITKEYRemove");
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

    m_gridControl = named(new QTableWidget(this), "Grid");
    m_gridControl->setColumnCount(PortGrid::kColumns);
    m_gridControl->verticalHeader()->hide();
    // The table only displays the model. Its own editing and selection are off, and the type box
    // and the number box are laid over a cell instead.
    m_gridControl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gridControl->setSelectionMode(QAbstractItemView::NoSelection);
    // Two lines of heading in the font in use.
    m_gridControl->horizontalHeader()->setFixedHeight(
        qMax(650 / kTwips, 2 * m_gridControl->horizontalHeader()->fontMetrics().lineSpacing() + 12));
    m_gridControl->verticalHeader()->setDefaultSectionSize(315 / kTwips);
    // Starting widths; showGrid sets them again from the heading texts in the font in use.
    m_gridControl->setColumnWidth(0, 1000 / kTwips);
    m_gridControl->setColumnWidth(1, 2800 / kTwips);
    m_gridControl->setColumnWidth(2, 1000 / kTwips);
    m_gridControl->setColumnWidth(3, 1000 / kTwips);
    m_gridControl->setFixedWidth(6020 / kTwips);
    m_gridControl->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    m_gridControl->hide();
    settings->addWidget(m_gridControl, 0, Qt::AlignHCenter);
    // The table counts its data rows from 0 and the model from 1, so a click on the first line is
    // passed on as row 1.
    connect(m_gridControl, &QTableWidget::cellClicked, this, [this](int r, int c) {
        m_currentRow = r + 1;
        m_currentCol = c;
        Grid_Click(r + 1, c);
    });
    // Follows the keyboard as well as the mouse. The row is -1 when the table has no current cell,
    // and the last known cell is then kept.
    connect(m_gridControl, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        if (r >= 0) {
            m_currentRow = r + 1;
            m_currentCol = c;
        }
    });

    // Both edit boxes are children of the viewport, because placeEditor positions them with a cell
    // rectangle in viewport coordinates.
    cmbKeypadType = named(new QComboBox(m_gridControl->viewport()), "cmbKeypadType");
    cmbKeypadType->setEditable(true);
    cmbKeypadType->hide();
    cmbKeypadType->installEventFilter(this);
    // activated comes from a choice by the user and not from setCurrentIndex, so stepping through
    // the types with the arrow keys in eventFilter does not choose one.
    connect(cmbKeypadType, &QComboBox::activated, this, [this](int index) {
        // Enter in the box activates twice (return pressed, editing finished): once chooses.
        if (!cmbKeypadType->isVisible())
            return;
        cmbKeypadType_Click(cmbKeypadType->itemText(index));
    });
    txtInput = named(new QLineEdit(m_gridControl->viewport()), "txtInput");
    txtInput->setAlignment(Qt::AlignCenter);
    txtInput->hide();
    txtInput->installEventFilter(this);
    connect(txtInput, &QLineEdit::textChanged, this, &frmInit::txtInput_Change);

    auto *buttons = new QHBoxLayout;
    cmd_RefreshPorts = named(new QPushButton(QStringLiteral("&Refresh Ports"), this), "cmd_RefreshPorts");
    cmd_AutoAssignPorts
        = named(new QPushButton(QStringLiteral("Auto &Assign Ports"), this), "cmd_AutoAssignPorts");
    buttons->addWidget(cmd_RefreshPorts);
    buttons->addWidget(cmd_AutoAssignPorts);
    settings->addLayout(buttons);
    connect(cmd_RefreshPorts, &QPushButton::clicked, this, &frmInit::cmd_RefreshPorts_Click);
    connect(cmd_AutoAssignPorts, &QPushButton::clicked, this, &frmInit::cmd_AutoAssignPorts_Click);

    // OrbitKey options.
    fra_OrbitkeyOptions
        = named(new QGroupBox(QStringLiteral("OrbitKey Options"), this), "fra_OrbitkeyOptions");
    auto *orbit = new QGridLayout(fra_OrbitkeyOptions);
    fra_ORBITKEYv2
        = named(new QGroupBox(QStringLiteral("v2 Settings"), fra_OrbitkeyOptions), "fra_ORBITKEYv2");
    auto *v2 = new QHBoxLayout(fra_ORBITKEYv2);
    lbl_General[1] = named(new QLabel(QStringLiteral("Scan Mode:"), fra_ORBITKEYv2), "lbl_General");
    v2->addWidget(lbl_General[1]);
    const char *scanModes[] = {"Auto", "By Group", "By Universe"};
    for (int i = 0; i < 3; ++i) {
        opt_ScanMode[i]
            = named(new QRadioButton(QLatin1String(scanModes[i]), fra_ORBITKEYv2), "opt_ScanMode");
        // The index is the number kept in options.scanMode: 0 Auto, 1 By Group, 2 By Universe.
        opt_ScanMode[i]->setProperty("index", i);
        v2->addWidget(opt_ScanMode[i]);
    }
    orbit->addWidget(fra_ORBITKEYv2, 0, 0);
    orbit->setSpacing(2);
    fra_ORBITKEYv2v3 = named(
        new QGroupBox(QStringLiteral("Detect / Sentry Options"), fra_OrbitkeyOptions), "fra_ORBITKEYv2v3");
    auto *v23 = new QVBoxLayout(fra_ORBITKEYv2v3);
    chk_Detector
        = named(new QCheckBox(QStringLiteral("Enable Standby - 4 min"), fra_ORBITKEYv2v3), "chk_Detector");
    chk_Sentry
        = named(new QCheckBox(QStringLiteral("Enable Standby - 5 sec"), fra_ORBITKEYv2v3), "chk_Sentry");
    // Sentry builds on Detector: chk_Detector_Click enables this box while Detector is ticked, and
    // unticks it when Detector goes off.
    chk_Sentry->setEnabled(false);
    lbl_DetectInfo
        = named(new QLabel(QStringLiteral("All OrbitKeys will be placed in standby mode.  To preserve "
                                          "battery life ensure OrbitKeys are switched off after use."),
                    fra_ORBITKEYv2v3),
            "lbl_DetectInfo");
    lbl_DetectInfo->setWordWrap(true);
    lbl_DetectInfo->setStyleSheet(QStringLiteral("color: #000080;"));
    lbl_DetectInfo->hide();
    auto *standby = new QHBoxLayout;
    standby->addWidget(chk_Detector);
    standby->addWidget(chk_Sentry);
    v23->addLayout(standby);
    v23->addWidget(lbl_DetectInfo);
    orbit->addWidget(fra_ORBITKEYv2v3, 1, 0);
    fra_ORBITKEYv3
        = named(new QGroupBox(QStringLiteral("v3 Settings"), fra_OrbitkeyOptions), "fra_ORBITKEYv3");
    auto *v3 = new QGridLayout(fra_ORBITKEYv3);
    lbl_General[2] = named(new QLabel(QStringLiteral("Auto Off Period"), fra_ORBITKEYv3), "lbl_General");
    combo_AutoOffPeriod = named(new QComboBox(fra_ORBITKEYv3), "combo_AutoOffPeriod");
    // The position in the list is what gets stored: 0 is 1 hour and 7 is 8 hours. Inserting or
    // reordering entries would change the meaning of saved settings.
    combo_AutoOffPeriod->addItem(QStringLiteral("1 hour"));
    for (int h = 2; h <= 8; ++h)
        combo_AutoOffPeriod->addItem(QStringLiteral("%1 hours").arg(h));
    combo_AutoOffPeriod->setToolTip(QStringLiteral("How long a keypad remains in standby mode when idle"));
    lbl_General[0] = named(new QLabel(QStringLiteral("Keypad Beep"), fra_ORBITKEYv3), "lbl_General");
    combo_KeypadBeep = named(new QComboBox(fra_ORBITKEYv3), "combo_KeypadBeep");
    // Stored by position too: 0 Off, 1 Single, 2 Multi-Tone.
    combo_KeypadBeep->addItems(
        {QStringLiteral("Off"), QStringLiteral("Single"), QStringLiteral("Multi-Tone")});
    chk_PresenterKeypad
        = named(new QCheckBox(QStringLiteral("Presenter Keypad"), fra_ORBITKEYv3), "chk_PresenterKeypad");
    v3->addWidget(lbl_General[2], 0, 0);
    v3->addWidget(combo_AutoOffPeriod, 0, 1);
    v3->addWidget(lbl_General[0], 1, 0);
    v3->addWidget(combo_KeypadBeep, 1, 1);
    v3->addWidget(chk_PresenterKeypad, 0, 2);
    orbit->addWidget(fra_ORBITKEYv3, 2, 0);
    settings->addWidget(fra_OrbitkeyOptions);
    // The index is the place in the array, which UpdateTheForm goes by: 0 is the beep label, 1 the
    // scan mode label and 2 the auto-off label.
    for (int i = 0; i < 3; ++i)
        lbl_General[i]->setProperty("index", i);
    // The check boxes and the vote-closing buttons are connected through clicked, which setChecked
    // does not send. Code that sets a box and needs the effects has to call the handler itself, as
    // applyControllerOptions does for Detector.
    connect(chk_Detector, &QCheckBox::clicked, this, &frmInit::chk_Detector_Click);
    connect(chk_Sentry, &QCheckBox::clicked, this, &frmInit::chk_Sentry_Click);
    connect(chk_PresenterKeypad, &QCheckBox::clicked, this, &frmInit::chk_PresenterKeypad_Click);
    // Connected after the entries were added: the first entry moves the index from -1 to 0, and
    // that signal would have overwritten the stored period. The option changes in memory at once,
    // while the files wait for SaveSettings. An index of -1 is kept as 0.
    connect(combo_AutoOffPeriod, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.options.autoOffPeriod = qint16(qMax(0, i));
    });
    connect(combo_KeypadBeep, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_state.options.keypadBeep = qint16(qMax(0, i));
    });

    // Pop-up and vote closing.
    Frame1 = named(new QGroupBox(this), "Frame1");
    auto *f1 = new QVBoxLayout(Frame1);
    optCloseVoting[0]
        = named(new QRadioButton(QStringLiteral("Manually close vote"), Frame1), "optCloseVoting");
    optCloseVoting[1] = named(new QRadioButton(closeCaption(100), Frame1), "optCloseVoting");
    // The index is the closeVotingMode of the settings: 0 closes by hand, 1 at the percentage on
    // the slider.
    optCloseVoting[0]->setProperty("index", 0);
    optCloseVoting[1]->setProperty("index", 1);
    f1->addWidget(optCloseVoting[0]);
    f1->addWidget(optCloseVoting[1]);
    sldPercentVote = named(new QSlider(Qt::Horizontal, Frame1), "sldPercentVote");
    sldPercentVote->setRange(0, 100);
    f1->addWidget(sldPercentVote);
    auto *scale = new QHBoxLayout;
    const char *scaleTexts[] = {"0%", "50%", "100%"};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = named(new QLabel(QLatin1String(scaleTexts[i]), Frame1), "Label1");
        Label1[i]->setEnabled(false);
        scale->addWidget(Label1[i],
            0,
            i == 0       ? Qt::Alignment(Qt::AlignLeft)
                : i == 1 ? Qt::Alignment(Qt::AlignHCenter)
                         : Qt::Alignment(Qt::AlignRight));
    }
    f1->addLayout(scale);
    Frame2 = named(new QGroupBox(QStringLiteral("PopUp Display "), Frame1), "Frame2");
    auto *f2 = new QGridLayout(Frame2);
    chkPopUpDisplay
        = named(new QCheckBox(QStringLiteral("Auto PopUp when down to"), Frame2), "chkPopUpDisplay");
    txtPopUpMin = named(new QLineEdit(Frame2), "txtPopUpMin");
    txtPopUpMin->setMaxLength(3);
    txtPopUpMin->setAlignment(Qt::AlignCenter);
    txtPopUpMin->setFixedWidth(36);
    txtPopUpMin->setEnabled(false);
    txtPopUpMin->setToolTip(QStringLiteral("Automatically dislplay the keypads yet to vote when down to..."));
    auto *howManyLabel = named(new QLabel(QStringLiteral("Show how many"), Frame2), "lbl_ShowHowMany");
    txtPopUpToShow = named(new QLineEdit(Frame2), "txtPopUpToShow");
    txtPopUpToShow->setMaxLength(3);
    txtPopUpToShow->setAlignment(Qt::AlignCenter);
    txtPopUpToShow->setFixedWidth(36);
    txtPopUpToShow->setToolTip(QStringLiteral("The number of keypads to show"));
    chkScrollingDisplay
        = named(new QCheckBox(QStringLiteral("Scrolling Display"), Frame2), "chkScrollingDisplay");
    f2->addWidget(chkPopUpDisplay, 0, 0);
    f2->addWidget(txtPopUpMin, 0, 1);
    f2->addWidget(howManyLabel, 0, 2, Qt::AlignRight);
    f2->addWidget(txtPopUpToShow, 0, 3);
    f2->addWidget(chkScrollingDisplay, 1, 0);
    // The options keep their own width; the room left over stays at the right.
    f2->setColumnStretch(4, 1);
    f1->addWidget(Frame2);
    chkAllocatedActive = named(
        new QCheckBox(QStringLiteral("Use Allocated Keypads as Active Keypads"), Frame1), "chkAllocatedActive");
    chkAllocatedActive->setToolTip(QStringLiteral(
        "Only the keypads handed out in the last saved inventory vote. Untick to let every keypad vote."));
    // Form_Load shows the box if the file of allocated keypads exists. SaveSettings looks at its
    // setting only when it is shown.
    chkAllocatedActive->hide();
    f1->addWidget(chkAllocatedActive);
    settings->addWidget(Frame1);
    connect(optCloseVoting[0], &QRadioButton::clicked, this, [this] { optCloseVoting_Click(0); });
    connect(optCloseVoting[1], &QRadioButton::clicked, this, [this] { optCloseVoting_Click(1); });
    connect(sldPercentVote, &QSlider::valueChanged, this, &frmInit::sldPercentVote_Change);
    connect(chkPopUpDisplay, &QCheckBox::clicked, this, &frmInit::chkPopUpDisplay_Click);
    connect(chkScrollingDisplay, &QCheckBox::clicked, this, &frmInit::chkScrollingDisplay_Click);
    // setText sends textChanged again from inside the handler. The second pass ends there,
    // provided optionNumberText leaves its own result unchanged.
    for (QLineEdit *box : {txtPopUpMin, txtPopUpToShow}) {
        connect(box, &QLineEdit::textChanged, this, [box] {
            const QString fixed = optionNumberText(box->text());
            if (fixed != box->text())
                box->setText(fixed);
        });
    }

    auto *debug = new QHBoxLayout;
    lbl_DetectIntervalDebug
        = named(new QLabel(QStringLiteral("Interval (secs)"), this), "lbl_DetectIntervalDebug");
    txt_DetectIntervalDebug = named(new QLineEdit(QStringLiteral("255"), this), "txt_DetectIntervalDebug");
    cmd_ShowDebug = named(new QPushButton(QStringLiteral("Show Debug"), this), "cmd_ShowDebug");
    for (QWidget *w :
        std::initializer_list<QWidget *>{lbl_DetectIntervalDebug, txt_DetectIntervalDebug, cmd_ShowDebug}) {
        debug->addWidget(w);
        // Shown and hidden together with Ctrl+Shift+P in Form_KeyDown.
        w->hide();
    }
    settings->addLayout(debug);
    connect(txt_DetectIntervalDebug, &QLineEdit::textChanged, this, &frmInit::txt_DetectIntervalDebug_Change);
    connect(cmd_ShowDebug, &QPushButton::clicked, this, &frmInit::cmd_ShowDebug_Click);

    auto *closing = new QHBoxLayout;
    cmdTest = named(new QPushButton(QStringLiteral("&Test"), this), "cmdTest");
    cmdInventory = named(new QPushButton(QStringLiteral("&Inventory"), this), "cmdInventory");
    cmdOk = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOk");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    for (QPushButton *b : {cmdTest, cmdInventory, cmdOk, cmdCancel}) {
        // Enter is handled by Form_KeyDown, not by a default button.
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

// The other parts are measured by giving the scroll area a minimum height of 1 and taking 1 off
// the layout's minimum. With settings 700 high, other parts 150, a frame of 30 and 800 of screen,
// room is the smaller of 700 and 620, so the settings scroll. Without a screen they get their full
// height.
void frmInit::fitToScreen()
{
    // The settings as high as they are, or as the screen leaves room for.
    const QScreen *screen = this->screen();
    const int content = m_content->layout()->totalSizeHint().height();
    m_scroll->setMinimumHeight(1);
    // Lets the layout take in the new minimum height before it is measured in the next step.
    layout()->activate();
    const int others = layout()->totalMinimumSize().height() - 1;
    int room = content;
    if (screen) {
        // Title bar and borders, which count against the screen height but not in height().
        const int frame = qMax(0, frameGeometry().height() - height());
        room = qMin(content, screen->availableGeometry().height() - frame - others);
    }
    m_scroll->setMinimumHeight(qMax(1, room));
    // The vertical bar takes its width from the content, so that width is added only when the
    // settings will scroll.
    const int bar = room < content ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    // 6390 / 15 is 426 pixels, and the 8 are the two side margins of 4 set in buildForm, which
    // leaves 418 as the least width.
    m_scroll->setMinimumWidth(qMax(6390 / kTwips - 8, m_content->layout()->totalSizeHint().width() + bar));
    layout()->activate();
    resize(minimumSize());
    if (screen && isVisible())
        ::tallix::forms::fitOnScreen(this);
}

// Fits on each show, which includes the return from a keypad test that did not open.
void frmInit::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitToScreen();
}

void frmInit::message(const QString &text, const QString &title, int style)
{
    prompt().msgBox(text, Msg(style), title);
}

// Blocks the thread, so no events run during the pause; step() runs them afterwards. A delay of
// 0.5 is 500 ms, and with barPauses off the bars move without waiting.
void frmInit::wait(double seconds)
{
    if (!m_parts.barPauses || seconds <= 0)
        return;
    QThread::msleep(qulonglong(seconds * 1000));
}

// A full bar returns at once, so surplus steps neither wait nor overrun. Events run twice in each
// step, which means other handlers can be entered from here; the load, beginOpening and the
// automatic assignment disable the dialog before they step.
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

// Needs a matching endOpening: override cursors are stacked, and the dialog stays disabled until
// then.
void frmInit::beginOpening(int steps)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EnableDisableControls(false);
    setEnabled(false);
    prg_OpeningPorts->setValue(0);
    // A range from 0 to 0 would turn the bar into a busy indicator, so 0 steps count as 1.
    prg_OpeningPorts->setMaximum(qMax(1, steps));
    prg_OpeningPorts->show();
}

void frmInit::setStatusText(const QString &text)
{
    status_Bar->showMessage(text);
}

void frmInit::endOpening()
{
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    EnableDisableControls(true);
    // Comes after the enabling, since it switches off again what does not suit the bases in the
    // grid. The other way round, options for absent bases would end up enabled.
    UpdateTheForm();
    status_Bar->clearMessage();
    prg_OpeningPorts->hide();
}

// Sets the flag on each child at any depth, so the earlier state of single controls is lost. After
// enabling, UpdateTheForm has to run to restore what depends on the grid. The menu actions are not
// widgets and need their own loop.
void frmInit::EnableDisableControls(bool enable)
{
    for (QWidget *w : findChildren<QWidget *>())
        w->setEnabled(enable);
    for (QAction *a : {mnuOrbitkeyProgram, mnuOrbitkeySettings, mnu_ControlKpad, menuDeviceManager})
        a->setEnabled(enable);
}

// Goes by the stored record, not by the edits in m_work. A port stored with an empty type, as
// keyboard or as a v3 base does not count as a serial receiver and is still probed. The loop stops
// at the shorter of portCount and the list, so a count that is too high does no harm.
bool frmInit::storedReceiverPort(qint32 port) const
{
    for (int r = 0; r < m_saved.portCount && r < m_saved.portNumber.size(); ++r) {
        const QString type = m_saved.baseType.value(r).toUpper();
        if (m_saved.portNumber[r] == port && !type.isEmpty() && type != QLatin1String("KBOARD")
            && type != QLatin1String("ORBITKEY BASE V3"))
            return true;
    }
    return false;
}

// Sends the modem query "ati" at 9600 baud on each port and then listens to them all together, so
// the wait is one modemProbeMs and not one per port. The clock starts before the ports are opened:
// if opening and the meanwhile call took 300 of 2000 ms, 1700 ms of listening remain.
void frmInit::probeModems(const QVector<qint32> &ports, const std::function<void()> &meanwhile)
{
    QElapsedTimer clock;
    clock.start();
    // Every port is probed at once; the stored receivers are left alone.
    struct Probe
    {
        qint32 port;
        std::unique_ptr<drivers::SerialLine> line;
        QByteArray reply;
    };
    std::vector<Probe> probes;
    for (const qint32 port : ports) {
        if (storedReceiverPort(port))
            continue;
        std::unique_ptr<drivers::SerialLine> line = m_parts.lines();
        if (!line)
            continue;
        if (!line->open(port, drivers::LineSettings{9600})) {
            // A port without a device is an invalid port; one that is in use is passed over.
            if (drivers::SerialPortMap::devicePath(port).isEmpty()) {
                m_portInvalid[port] = true;
                lblConfigChanged->setText(portInitialisationText());
                lblConfigChanged->show();
            }
            continue;
        }
        line->write(QByteArrayLiteral("ati\r"));
        // The probe takes over the open line and keeps it until the replies have been judged.
        probes.push_back({port, std::move(line), {}});
    }
    // Called before the test for an empty list, so the loading bar moves on even if no port could
    // be probed.
    meanwhile();
    if (probes.empty())
        return;
    // Reads every line on each pass, also after one has been found without an answer. The wait
    // ends early only when all have said OK, so a single silent port uses up the full time.
    const auto answered = [&probes] {
        bool all = true;
        for (Probe &p : probes) {
            p.reply += p.line->readAll();
            if (!p.reply.toUpper().contains("OK"))
                all = false;
        }
        return all;
    };
    // The rest of the listening time, or 0 if it has been used up already.
    waitUntil(answered, qMax<int>(0, m_parts.modemProbeMs - int(clock.elapsed())), 20);
    for (Probe &p : probes) {
        // A last read picks up what arrived after the final poll, before the line is closed.
        p.reply += p.line->readAll();
        p.line->close();
        if (p.reply.toUpper().contains("OK"))
            m_portIsModem[p.port] = true;
    }
}

// answered turns false only if a search was made and failed; with no search function the list is
// taken as it stands. Records without a positive base id are left out, and the loop keeps within
// both the count and the real length of the list.
QVector<V3Base> frmInit::listV3Bases(bool &answered)
{
    QVector<V3Base> bases;
    answered = m_parts.searchBases ? m_parts.searchBases() : true;
    if (!answered || !m_parts.orbitKey)
        return bases;
    const drivers::BaseStationList &list = m_parts.orbitKey->baseStations;
    for (int b = 0; b < list.count && b < list.bases.size(); ++b) {
        const drivers::BaseStationRecord &rec = list.bases[b];
        if (rec.baseId <= 0)
            continue;
        V3Base base;
        base.serialNumber = rec.baseId;
        base.radioChannel = rec.radioChannel;
        base.session = rec.session;
        bases.append(base);
    }
    return bases;
}

// o refers to the live options, which the handlers called here change. Mode 3 survives
// chk_Detector_Click, because that only raises a 0 or clears the mode of an unticked box.
// m_filling keeps the same call from starting a registration.
void frmInit::applyControllerOptions()
{
    const ControllerOptions &o = m_state.options;
    m_filling = true;
    chk_Detector->setChecked(o.detectorMode > 0);
    chk_Detector_Click();
    if (o.detectorMode == 3) {
        chk_Sentry->setEnabled(true);
        chk_Sentry->setChecked(true);
    }
    // An index outside the list selects the nearest entry: 12 becomes 7, the last of eight.
    combo_AutoOffPeriod->setCurrentIndex(qBound(0, int(o.autoOffPeriod), combo_AutoOffPeriod->count() - 1));
    combo_KeypadBeep->setCurrentIndex(qBound(0, int(o.keypadBeep), combo_KeypadBeep->count() - 1));
    if (o.scanMode >= 0 && o.scanMode < 3)
        opt_ScanMode[o.scanMode]->setChecked(true);
    mnu_ControlKpad->setChecked(o.controlKeypad);
    chk_PresenterKeypad->setChecked(o.controlKeypad);
    m_filling = false;
}

// Serves the first load and Refresh Ports. The drivers are unloaded before the serial ports are
// probed, because the probes have to open those ports themselves. The dialog is visible but
// disabled during the scan, since events run at each step of the bar.
void frmInit::Form_Load()
{
    m_setupLoading = true;
    m_portIsModem.clear();
    m_portInvalid.clear();
    closeEditors();
    // On a refresh the dialog is already up, so the presentation windows and its position are left
    // alone.
    if (!isVisible()) {
        if (m_parts.restorePowerPointWindows)
            m_parts.restorePowerPointWindows(false);
        if (m_parts.centreOverPowerPoint)
            m_parts.centreOverPowerPoint(this);
    }
    // Two copies of the same record: m_saved is what the scan is compared with, m_work is what the
    // user edits.
    m_saved = m_state.ports;
    m_work = m_state.ports;

    EnableDisableControls(false);
    prg_Loading->setValue(0);
    // Three steps in this method and one for each port in the probe callback: 5 ports give 5 - 1 +
    // 4 = 8. If getCommInfo changes the number of ports, step() still stops at the maximum.
    prg_Loading->setMaximum(int(m_state.commPorts.size()) - 1 + 4);
    prg_Loading->show();
    // Has to be shown before applyControllerOptions, because chk_Detector_Click takes the visible
    // label as the sign of a load and then accepts a stored detector without registration.
    lbl_Loading->show();
    m_gridControl->hide();
    setEnabled(false);
    QCoreApplication::processEvents();
    // The types are appended further down, so a refresh would list them twice without this.
    cmbKeypadType->clear();
    applyControllerOptions();

    status_Bar->showMessage(QStringLiteral("Scanning System"));
    show();
    QCoreApplication::processEvents();
    IncrementLoadingBar(0.5);

    if (m_parts.getCommInfo)
        m_parts.getCommInfo();
    IncrementLoadingBar(0.2);
    // Decides whether the stored record is put into the grid and the controls at the end. It is
    // cleared below if the ports have changed.
    bool settingsPresent = fileExists(m_state.installFolder + QStringLiteral("port.tlc"));
    bool answered = true;
    m_bases = listV3Bases(answered);
    addBaseV3Rows(m_grid, m_bases, settingsPresent ? &m_saved : nullptr);
    if (!answered) {
        lblConfigChanged->setText(noBaseListText());
        lblConfigChanged->show();
    }
    IncrementLoadingBar(0.2);
    if (m_parts.unloadAllDrivers)
        m_parts.unloadAllDrivers();

    // Keeps positive port numbers, each once, so that no port is probed or listed twice.
    QVector<qint32> found;
    for (const CommPort &entry : std::as_const(m_state.commPorts)) {
        const qint32 number = qint32(roundHalfEven(double(entry.number)));
        if (number <= 0 || found.contains(number))
            continue;
        found.append(number);
    }
    // Every port is probed at once; the probes listen while the bar steps.
    probeModems(found, [this] {
        for (int i = 0; i < m_state.commPorts.size(); ++i)
            IncrementLoadingBar(0.1);
    });

    const int v3Count = int(m_bases.size());
    if (!found.isEmpty()) {
        // Puts the rows in port order and makes found.first() the lowest port, which the default
        // record uses.
        std::sort(found.begin(), found.end());
        // Not checked on a refresh: a device plugged in just before pressing Refresh Ports does
        // not discard the stored settings.
        if (settingsPresent && !m_refreshingPorts && serialPortsChanged(m_saved, found)) {
            // The stored file stays: only a save replaces it.
            m_saved = PortSettings::defaultRecord(found.first());
            m_work = m_saved;
            settingsPresent = false;
            lblConfigChanged->setText(portsChangedText());
            lblConfigChanged->show();
        }
        m_serialPortList = found;
        m_serialPortList.append(0);
        // Counts the serial ports and the v3 bases found. Rows of missing bases are in the grid
        // but not in this number.
        m_work.portCount = qint16(found.size() + v3Count);
        bool allModems = true;
        for (const qint32 port : std::as_const(found))
            allModems = allModems && m_portIsModem.value(port);
        m_modemsOnly = v3Count == 0 && allModems;
    } else {
        m_work.portCount = qint16(v3Count);
    }

    // The serial ports follow the rows that addBaseV3Rows put in; row 0 is kept for the headings.
    const int firstSerialRow = qMax(1, m_grid.rows());
    if (!found.isEmpty()) {
        int missing = 0;
        for (int m = 1; m < m_grid.rows(); ++m)
            missing += m_grid.cell(m, 1).back == colour::kMissingBase ? 1 : 0;
        // The extra row is the heading: 2 ports, 1 base found and 1 missing make 5 rows, numbered
        // 0 to 4.
        m_grid.setRows(found.size() + v3Count + missing + 1);
        for (int i = 0; i < found.size(); ++i) {
            const int row = firstSerialRow + i;
            const qint32 port = found[i];
            m_grid.cell(row, 0) = {QString::number(port)};
            for (int c = 1; c <= 3; ++c) {
                if (m_portIsModem.value(port)) {
                    m_grid.cell(row, c).back = colour::kButtonFace;
                } else if (m_portInvalid.value(port)) {
                    m_grid.cell(row, c).back = colour::kPortError;
                    m_grid.cell(row, 0).fore = colour::kPortError;
                } else {
                    m_grid.cell(row, c).back = colour::kWhite;
                }
            }
            if (m_portIsModem.value(port))
                m_grid.setText(row, 1, QStringLiteral("Modem"));
        }
    } else {
        // Without serial ports there is still at least one row below the heading.
        if (m_grid.rows() < 2)
            m_grid.setRows(2);
        m_serialPortList = {0};
    }
    for (int m = 1; m < m_grid.rows(); ++m) {
        for (int c = 2; c <= 3; ++c) {
            if (m_grid.text(m, c).isEmpty())
                m_grid.setText(m, c, kDash);
        }
    }

    m_filling = true;
    const bool allocated
        = fileExists(findFileNoCase(m_state.installFolder, ParticipantNames::kAllocatedKeypadsName));
    // Ticked whenever the file exists. Unticking it takes effect at the next save, which clears
    // the allocation.
    chkAllocatedActive->setVisible(allocated);
    chkAllocatedActive->setChecked(allocated);
    if (!settingsPresent)
        optCloseVoting[0]->setChecked(true);
    const KeypadTypes types = readKeypadTypes(m_state.installFolder, password());
    cmbKeypadType->addItems(types.entries);
    if (types.error) {
        lblConfigChanged->setText(keypadTypesErrorText());
        cmdOk->setEnabled(false);
        lblConfigChanged->show();
    }
    if (settingsPresent) {
        applySavedSettings(m_grid, m_saved, m_modemsOnly);
        chkPopUpDisplay->setChecked(m_saved.popUpOn);
        chkScrollingDisplay->setChecked(m_saved.scrollingDisplay);
        txtPopUpToShow->setText(QString::number(m_saved.popUpHowMany));
        txtPopUpMin->setText(QString::number(m_saved.popUpWhenDownTo));
        sldPercentVote->setValue(int(roundHalfEven(m_saved.closePercent)));
        // A stored mode outside 0 and 1 is moved to the nearer of the two.
        optCloseVoting[qBound(0, int(m_saved.closeVotingMode), 1)]->setChecked(true);
        // Set by hand because the slider sends no signal when the stored value equals the one it
        // already shows.
        optCloseVoting[1]->setText(closeCaption(sldPercentVote->value()));
    }
    // The dialog does not open on 0 percent: a slider at 0, whether new or stored that way,
    // becomes 100.
    if (sldPercentVote->value() == 0) {
        sldPercentVote->setValue(100);
        optCloseVoting[1]->setText(closeCaption(100));
    }
    // Read back from the controls, because setChecked on the buttons does not run
    // optCloseVoting_Click and m_work would miss the mode.
    m_work.closePercent = float(sldPercentVote->value());
    m_work.closeVotingMode = optCloseVoting[1]->isChecked() ? 1 : 0;
    if (txtPopUpMin->text().isEmpty())
        txtPopUpMin->setText(QStringLiteral("0"));
    txtPopUpToShow->setText(QString::number(m_work.popUpHowMany == 0 ? 10 : m_work.popUpHowMany));
    const bool advanced = m_state.options.advancedMenu;
    mnuOrbitkeyProgram->setVisible(advanced);
    mnuOrbitkeySettings->setVisible(advanced);
    space1->setVisible(advanced);
    m_filling = false;

    EnableDisableControls(true);
    // EnableDisableControls has just enabled everything, and UpdateTheForm does not look after the
    // slider, so the slider and its scale are matched to the closing mode here.
    for (QWidget *w : {static_cast<QWidget *>(sldPercentVote),
             static_cast<QWidget *>(Label1[0]),
             static_cast<QWidget *>(Label1[1]),
             static_cast<QWidget *>(Label1[2])})
        w->setEnabled(optCloseVoting[1]->isChecked());
    // Repeated because the general enabling above undid the first one. Without the type list OK
    // has to stay off.
    if (types.error)
        cmdOk->setEnabled(false);
    chk_Sentry->setEnabled(chk_Detector->isChecked());
    prg_Loading->hide();
    lbl_Loading->hide();
    m_gridControl->show();
    setEnabled(true);
    UpdateTheForm();
    status_Bar->clearMessage();
    m_setupLoading = false;
    m_gridControl->setFocus();
    if (isVisible())
        fitToScreen();
}

// The grid gives up height to the notice above it: 160 pixels while the notice is visible, 206
// otherwise. Call it after the label has been shown or hidden.
void frmInit::sizePortGrid()
{
    m_gridControl->setFixedHeight((lblConfigChanged->isVisible() ? 2400 : 3100) / kTwips);
}

// Copies in one direction, from the model to the table, so call it after each change to m_grid.
// Items already in the table are reused; new ones belong to the table once set. A cell without a
// colour of its own is drawn white.
void frmInit::showGrid()
{
    const QPalette pal = palette();
    m_gridControl->setRowCount(qMax(0, m_grid.rows() - 1));
    for (int c = 0; c < PortGrid::kColumns; ++c) {
        auto *header = new QTableWidgetItem(
            PortGrid::headerText(c).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_gridControl->setHorizontalHeaderItem(c, header);
    }
    // Each column as designed, wider when its heading needs it; the grid as wide as its columns.
    const QFontMetrics fm(m_gridControl->horizontalHeader()->font());
    const int designed[PortGrid::kColumns] = {1000 / kTwips, 2800 / kTwips, 1000 / kTwips, 1000 / kTwips};
    int total = 0;
    for (int c = 0; c < PortGrid::kColumns; ++c) {
        int widest = 0;
        for (const QString &line : m_gridControl->horizontalHeaderItem(c)->text().split(QLatin1Char('\n')))
            widest = qMax(widest, fm.horizontalAdvance(line));
        // The designed width, or the longest heading line plus the width of two letters M if that
        // is more: a line of 80 with an M of 11 gives 102 instead of 66.
        const int width = qMax(designed[c], widest + 2 * fm.horizontalAdvance(QLatin1Char('M')));
        m_gridControl->setColumnWidth(c, width);
        total += width;
    }
    // Room for the columns, both frame edges and a vertical scroll bar, so that the bar does not
    // cover the last column.
    m_gridControl->setFixedWidth(qMax(6020 / kTwips,
        total + 2 * m_gridControl->frameWidth() + m_gridControl->verticalScrollBar()->sizeHint().width()));
    for (int r = 1; r < m_grid.rows(); ++r) {
        for (int c = 0; c < PortGrid::kColumns; ++c) {
            const GridCell &cell = m_grid.cell(r, c);
            QTableWidgetItem *item = m_gridControl->item(r - 1, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                m_gridControl->setItem(r - 1, c, item);
            }
            item->setText(cell.text);
            item->setBackground(toColour(
                cell.back == colour::kNone ? colour::kWhite : cell.back, pal.color(QPalette::Button)));
            item->setForeground(toColour(cell.fore, pal.color(QPalette::ButtonText)));
        }
    }
}

// refreshGrid brings the model up to date and reports which base families are in it; the option
// boxes follow. Scan mode needs v2, beep and presenter keypad need v3, and the detector needs
// either. Run it after a change of base types and after EnableDisableControls(true).
void frmInit::UpdateTheForm()
{
    // refreshGrid is given the first base type, so the list must hold at least one entry.
    if (m_work.baseType.isEmpty())
        m_work.baseType.append(QString());
    const GridFamilies f = refreshGrid(m_grid, m_bases, m_modemsOnly, m_work.portCount, m_work.baseType[0]);
    if (f.fleetwood) {
        lblConfigChanged->setText(fleetwoodNoteText());
        lblConfigChanged->show();
    } else if (lblConfigChanged->text() == fleetwoodNoteText()) {
        // The label is shared with other notices. It is hidden only if it holds exactly this note,
        // so the others stay up.
        lblConfigChanged->hide();
    }
    sizePortGrid();
    lbl_General[1]->setEnabled(f.v2);
    for (QRadioButton *b : opt_ScanMode)
        b->setEnabled(f.v2);
    chk_Detector->setEnabled(f.v2 || f.v3);
    lbl_DetectInfo->setEnabled(f.v2 || f.v3);
    mnuOptions->setEnabled(f.v2 || f.v3);
    chk_Sentry->setEnabled(chk_Detector->isChecked());
    for (QWidget *w : {static_cast<QWidget *>(combo_KeypadBeep),
             static_cast<QWidget *>(chk_PresenterKeypad),
             static_cast<QWidget *>(lbl_General[0])})
        w->setEnabled(f.v3);
    // The period matters only with standby on, so it needs both a v3 base and a ticked Detector.
    combo_AutoOffPeriod->setEnabled(f.v3 && chk_Detector->isChecked());
    lbl_General[2]->setEnabled(f.v3 && chk_Detector->isChecked());
    cmdTest->setEnabled(!f.allKeyboard);
    cmdInventory->setEnabled(!f.allKeyboard);
    txtPopUpMin->setEnabled(chkPopUpDisplay->isChecked());
    // While the dialog is disabled its children report disabled too. Without the isEnabled() test
    // an update at that time would wipe a valid number.
    if (isEnabled() && !txtPopUpMin->isEnabled())
        txtPopUpMin->setText(QStringLiteral("0"));
    showGrid();
    // The current cell goes back to the type cell of the first row.
    if (m_gridControl->rowCount() > 0)
        m_gridControl->setCurrentCell(0, 1);
    // 0 means that no row has been chosen. It is set after setCurrentCell, whose signal writes the
    // row of the current cell into the same member.
    m_currentRow = 0;
    m_currentCol = 1;
}

// The editors are closed first, so that a number still being typed is tidied and counted. Nothing
// is written unless checkSettings passes. It reports its findings through the callback, while a
// failed write is reported here; in both cases the result is false.
bool frmInit::SaveSettings()
{
    closeEditors();
    SaveControls controls;
    controls.popUpTicked = chkPopUpDisplay->isChecked();
    controls.popUpMin = txtPopUpMin->text();
    controls.showHowMany = txtPopUpToShow->text();
    controls.scrollingTicked = chkScrollingDisplay->isChecked();
    controls.sliderValue = sldPercentVote->value();
    const SaveOutcome outcome = checkSettings(m_grid,
        m_work,
        m_modemsOnly,
        m_bases,
        controls,
        [this](const QString &text, const QString &title, Msg style) { message(text, title, int(style)); });
    // What checkSettings left in the controls and the grid is shown before its verdict is looked
    // at, so it can be seen after a refusal too.
    txtPopUpToShow->setText(controls.showHowMany);
    showGrid();
    if (!outcome.ok)
        return false;
    // isHidden() asks about the box itself. isVisible() would also be false when only the dialog
    // is hidden.
    if (!chkAllocatedActive->isHidden() && !chkAllocatedActive->isChecked())
        ParticipantNames::clearAllocatedKeypads(m_state.installFolder);
    const FileResult written
        = writeSettings(m_state.installFolder, password(), outcome, m_state.options, optionsFromControls());
    if (!written.ok) {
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

// Starts from the current options, so that fields without a control keep their values. The
// detector mode is 3 with Sentry, 1 with Detector alone and 0 with neither; without a ticked
// button the scan mode is 0.
ControllerOptions frmInit::optionsFromControls() const
{
    ControllerOptions o = m_state.options;
    o.controlKeypad = mnu_ControlKpad->isChecked();
    o.autoOffPeriod = qint16(qMax(0, combo_AutoOffPeriod->currentIndex()));
    o.keypadBeep = qint16(qMax(0, combo_KeypadBeep->currentIndex()));
    o.detectorMode = chk_Sentry->isChecked() ? 3 : chk_Detector->isChecked() ? 1 : 0;
    o.advancedMenu = mnuOrbitkeyProgram->isVisible();
    o.scanMode = 0;
    for (int i = 0; i < 3; ++i) {
        if (opt_ScanMode[i]->isChecked())
            o.scanMode = qint16(i);
    }
    return o;
}

// Saving is left to closeEvent. If it fails there, m_okChosen is cleared again and the dialog
// stays open.
void frmInit::cmdOk_Click()
{
    m_okChosen = true;
    close();
}

// The keyboard file is brought into line with the first base type in m_work even though nothing
// else is saved: it is written for KBOARD and deleted for other types.
void frmInit::cmdCancel_Click()
{
    if (m_work.baseType.value(0) == QLatin1String("KBOARD"))
        writeBaseKbFile(m_state.installFolder);
    else
        deleteBaseKbFile(m_state.installFolder);
    m_okChosen = false;
    close();
}

// m_closing turns away a second close that arrives while saving or reopening the receivers lets
// events run. After OK, a failed save or a failed read keeps the dialog open. Without OK the
// result of the read is not looked at, so Cancel cannot get stuck.
void frmInit::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->ignore();
        return;
    }
    m_closing = true;
    bool closes = true;
    if (m_okChosen) {
        // The read runs only after a successful save, so it does not reopen receivers on settings
        // that were refused.
        if (!SaveSettings() || (m_parts.readPortSettings && !m_parts.readPortSettings())) {
            closes = false;
            m_okChosen = false;
        }
    } else if (m_parts.readPortSettings) {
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
    // A closed dialog may exist for a while before it is destroyed and must not go on taking the
    // application's keys.
    qApp->removeEventFilter(this);
    event->accept();
}

// Saves and reads again first, so the test runs on what the dialog shows. If the test form opens,
// the dialog is still hidden and disabled on return; if not, it comes back.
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

// Unlike the test, the dialog stays on screen behind the form, and the result of the read does not
// stop the inventory.
void frmInit::cmdInventory_Click()
{
    if (!SaveSettings())
        return;
    if (m_parts.readPortSettings)
        m_parts.readPortSettings();
    if (m_parts.openKeypadTest) {
        setEnabled(false);
        if (!m_parts.openKeypadTest(true, this))
            setEnabled(true);
        QCoreApplication::processEvents();
    }
}

// The bytes are collected over all polls, so a word split between two reads, such as "REP" and
// then "LY", is still found. The line is closed before returning, which leaves the port free for
// another probe.
bool frmInit::ScanSerialPorts(qint32 port)
{
    std::unique_ptr<drivers::SerialLine> line = m_parts.lines();
    if (!line || !line->open(port, drivers::LineSettings{9600}))
        return false;
    QByteArray buffer;
    // Listens only; the dialog stays disabled while events run.
    const bool found = waitUntil(
        [&] {
            buffer += line->readAll();
            return buffer.contains("REPLY") || buffer.contains("YZZ");
        },
        m_parts.fleetwoodScanMs,
        20);
    line->close();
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
    // Two steps for each row below the heading: 4 rows give 6. A row takes one step here and a
    // second one if ScanSerialPorts finds a base, so the bar may end before it is full.
    prg_OpeningPorts->setMaximum(qMax(1, 2 * m_grid.rows() - 2));
    prg_OpeningPorts->show();
    QString fleetwood;
    // The name comes from the type list itself, so the grid gets a text that the type box also
    // offers. The first match counts.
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
        // Listening comes first. The OrbitKey probe follows only if nothing was heard, and a row
        // with no answer to either keeps its type.
        if (ScanSerialPorts(port)) {
            m_grid.setText(m, 1, fleetwood);
            answered = true;
        } else if (m_parts.probeOrbitKeyBase && m_parts.probeOrbitKeyBase(port)) {
            m_grid.setText(m, 1, QStringLiteral("OrbitKey"));
            answered = true;
        }
        // The range 1 to 32 is filled in only if neither end has a number, so a range of 1 to 250
        // entered before is left alone.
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
    UpdateTheForm();
    status_Bar->clearMessage();
    prg_OpeningPorts->hide();
    m_gridControl->setFocus();
}

// Runs the whole load again. Form_Load takes both records afresh from the controller's state, so
// edits that were not saved are lost.
void frmInit::cmd_RefreshPorts_Click()
{
    EnableDisableControls(false);
    if (m_parts.unloadAllDrivers)
        m_parts.unloadAllDrivers();
    m_refreshingPorts = true;
    EnableDisableControls(true);
    Form_Load();
    m_refreshingPorts = false;
}

void frmInit::placeEditor(QWidget *editor, int row, int col)
{
    // The row is counted as in the model, so row 1 is the table's index 0.
    const QRect rect = m_gridControl->visualRect(m_gridControl->model()->index(row - 1, col));
    editor->setGeometry(rect);
}

// Ends an edit the way leaving the box does, so at most one box is open at a time.
void frmInit::closeEditors()
{
    if (txtInput && txtInput->isVisible())
        txtInput_LostFocus();
    if (cmbKeypadType && cmbKeypadType->isVisible())
        cmbKeypadType_LostFocus();
}

// Mouse clicks, F2 and moveEditor all start an edit here. A missing v3 base offers its removal, a
// type cell opens the type box and a range cell the number box. Other cells only become the
// current one.
void frmInit::Grid_Click(int row, int col)
{
    if (row <= 0 || row > m_grid.lastRow() || col < 0 || col >= PortGrid::kColumns)
        return;
    // Must come before m_editRow and m_editCol are set, because closing a box resets both to -1.
    closeEditors();
    m_currentRow = row;
    m_currentCol = col;
    const GridCell &cell = m_grid.cell(row, col);
    if (cell.text.toUpper() == QLatin1String("ORBITKEY BASE V3") && cell.back == colour::kMissingBase) {
        m_removeMenu->popup(QCursor::pos());
        return;
    }
    if (col == 1 && m_grid.open(row, 1) && !cell.text.toUpper().contains(QLatin1String("ORBITKEY BASE V3"))) {
        m_editRow = row;
        m_editCol = col;
        placeEditor(cmbKeypadType, row, col);
        cmbKeypadType->setEditText(cell.text);
        cmbKeypadType->show();
        cmbKeypadType->setFocus();
        return;
    }
    if ((col == 2 || col == 3) && m_grid.open(row, col)) {
        clearKeyboardRowsFor(m_grid, row);
        showGrid();
        m_editRow = row;
        m_editCol = col;
        // m_editRow is set by now, so without the flag filling the box would run txtInput_Change
        // and write the text back as if it had been typed. A dash would then empty the cell.
        m_filling = true;
        QPalette pal = txtInput->palette();
        pal.setColor(QPalette::Text, toColour(cell.fore, palette().color(QPalette::Text)));
        txtInput->setPalette(pal);
        // Kept on the box so that txtInput_Change can hand the cell's colour to enterNumber
        // together with the number.
        txtInput->setProperty("fore", cell.fore);
        txtInput->setText(cell.text == kDash ? QString() : cell.text);
        m_filling = false;
        placeEditor(txtInput, row, col);
        txtInput->show();
        txtInput->setFocus();
        txtInput->selectAll();
    }
}

void frmInit::cmbKeypadType_Click(const QString &choice)
{
    // Enter can lead here twice. The first call ends with m_editRow at -1 and m_currentRow at 0,
    // set by UpdateTheForm, so the second one stops at the next test.
    const int row = m_editRow > 0 ? m_editRow : m_currentRow;
    if (row <= 0 || row > m_grid.lastRow())
        return;
    if (choice.toUpper() == QLatin1String("OPTIONFINDER\\REPLY SR/EX/EU")) {
        lblConfigChanged->setText(
            QStringLiteral("NOTE: US base supports maximum highest keypad number of 250\n"
                           "Export base supports a maximum highest keypad number of 650"));
        lblConfigChanged->show();
        m_gridControl->setFixedHeight(2200 / kTwips);
    }
    chooseBaseType(m_grid, row, choice);
    UpdateTheForm();
    cmbKeypadType->hide();
    m_editRow = m_editCol = -1;
    m_gridControl->show();
    m_gridControl->setFocus();
}

// Text left in the box without a choice is dropped, because only cmbKeypadType_Click writes a type
// to the model. The cell is reset only if it is a type cell, so an edit in a range column is not
// cut off.
void frmInit::cmbKeypadType_LostFocus()
{
    cmbKeypadType->hide();
    if (m_editCol == 1)
        m_editRow = m_editCol = -1;
}

// Each keystroke goes into the model at once. m_filling keeps the corrected text from running the
// handler again, and the column test limits it to the two range columns.
void frmInit::txtInput_Change()
{
    if (m_filling || m_editRow <= 0 || (m_editCol != 2 && m_editCol != 3))
        return;
    const QString fixed = numberBoxText(txtInput->text());
    if (fixed != txtInput->text()) {
        m_filling = true;
        txtInput->setText(fixed);
        m_filling = false;
    }
    // Only the box's own cell, and the cells that share its range, take the text.
    enterNumber(m_grid, m_editRow, m_editCol, fixed, txtInput->property("fore").toLongLong());
    showGrid();
}

// The number is in the model already, so leaving the box only tidies and redraws. Row and column
// are copied before the reset, because the test for a v3 row still needs them.
void frmInit::txtInput_LostFocus()
{
    truncateNumbers(m_grid);
    txtInput->hide();
    const int row = m_editRow;
    const int col = m_editCol;
    m_editRow = m_editCol = -1;
    if (row > 0 && m_grid.isV3Row(row) && m_grid.number(row, col) > 0) {
        cmdTest->setEnabled(true);
        cmdInventory->setEnabled(true);
    }
    showGrid();
}

// The row is read before closeEditors sets it to -1. If the target cell cannot be edited,
// Grid_Click opens no box and the focus goes to the grid.
void frmInit::moveEditor(int col)
{
    const int row = m_editRow;
    closeEditors();
    m_gridControl->setCurrentCell(row - 1, col);
    Grid_Click(row, col);
    if (m_editRow < 0)
        m_gridControl->setFocus();
}

void frmInit::mnu_ORBITKEYRemove_Click()
{
    // Fewer than 3 rows means the heading and a single entry. That entry is not removed but turned
    // into a keyboard with keypads 1 to 20, so the grid keeps one row to work with.
    if (m_grid.rows() < 3) {
        m_grid.cell(1, 0) = {kDash};
        m_grid.cell(1, 1) = {QStringLiteral("Keyboard"), colour::kButtonFace};
        m_grid.cell(1, 2) = {QStringLiteral("1")};
        m_grid.cell(1, 3) = {QStringLiteral("20")};
    } else if (m_currentRow > 0) {
        m_grid.removeRow(m_currentRow);
    }
    UpdateTheForm();
}

// While the dialog is disabled the group box reports disabled as well, so during a load this does
// nothing and UpdateTheForm sets the controls later.
void frmInit::setAutoOffEnabled()
{
    if (!fra_ORBITKEYv3->isEnabled())
        return;
    combo_AutoOffPeriod->setEnabled(chk_Detector->isChecked());
    lbl_General[2]->setEnabled(chk_Detector->isChecked());
}

// Runs after a user's click and is also called by code that has set the box. Ticking turns mode 0
// into 1 and leaves 3 alone; unticking gives 0. A tick by the user starts the registration, unless
// a detector has been confirmed already.
void frmInit::chk_Detector_Click()
{
    const bool ticked = chk_Detector->isChecked();
    lbl_DetectInfo->setVisible(ticked);
    chk_Sentry->setEnabled(ticked);
    if (!ticked)
        chk_Sentry->setChecked(false);
    qint16 &status = m_state.options.detectorMode;
    if (status == 0)
        status = ticked ? 1 : 0;
    if (!ticked && status > 0)
        status = 0;
    const bool loading = !lbl_Loading->isHidden();
    // Mode 1 during a load comes from the stored options, so that detector has been accepted
    // before and is not asked for again.
    if (status == 1 && loading)
        m_detectorConfirmed = true;
    if (ticked && !loading && !m_detectorConfirmed && !m_filling)
        registerDetector();
    else
        setAutoOffEnabled();
}

// Unticks the box and ticks it again only when the device has reported the serial number typed in.
// The number is read through the hidden settings window, whose controls are pressed and read by
// name. An exit before that leaves the detector off.
void frmInit::registerDetector()
{
    m_filling = true;
    chk_Detector->setChecked(false);
    m_filling = false;
    chk_Detector_Click();
    const std::optional<QString> answer = prompt().inputBox(
        QStringLiteral("Please enter the serial number, from the barcode, on the back of your "
                       "Detector or Sentry"),
        QStringLiteral("Detector/Sentry registration"));
    // Cancelling the prompt gives 0, which the range test refuses.
    const double serial = answer ? val(*answer) : 0;
    if (serial < 1 || serial > 255255255)
        return;
    if (!SaveSettings())
        return;
    if (m_parts.readPortSettings)
        m_parts.readPortSettings();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    // The messages and the waiting let events run, during which the window may be destroyed. The
    // pointer then turns null, and settings and c may be used only while it is set.
    QPointer<QWidget> window
        = m_parts.openHiddenOrbitKeySettings ? m_parts.openHiddenOrbitKeySettings() : nullptr;
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    // A missing window and one of another type both give null here and end the registration.
    auto *settings = dynamic_cast<drivers::OrbitKeySetupWindow *>(window.data());
    if (!settings)
        return;
    const QString title = QStringLiteral("Enable Detector/Sentry");
    // The window is left through its own exit button, so its own closing code runs.
    const auto quit = [&window, settings] {
        if (window)
            settings->controls().press(QStringLiteral("cmd_Exit"));
    };
    drivers::FormControls &c = settings->controls();
    if (!c.isEnabled(QStringLiteral("cmd_RetrieveKpadConfig"), 0)) {
        setAutoOffEnabled();
        quit();
        return;
    }
    message(QStringLiteral("Turn your Detector/Sentry On and IMMEDIATELY click the OK button"),
        title,
        int(Msg::Information));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    const QString retrieving = QStringLiteral("Retrieving Config");
    if (window)
        c.press(QStringLiteral("cmd_RetrieveKpadConfig"), 0);
    // Waits up to 6 seconds for the label to change, and stops early if the window goes away.
    waitUntil([&] { return !window || c.text(QStringLiteral("lbl_KpadHID")) != retrieving; }, 6000);
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    // A closed window gives an empty text, which is reported as no response. A label that still
    // shows the retrieving text falls into the "unable to locate" case.
    const QString found = window ? c.text(QStringLiteral("lbl_KpadHID")) : QString();
    const auto autoOff = [this](bool enabled) {
        if (!fra_ORBITKEYv3->isEnabled())
            return;
        combo_AutoOffPeriod->setEnabled(enabled);
        lbl_General[2]->setEnabled(enabled);
    };
    if (found.isEmpty() || found == QLatin1String("No Response")) {
        message(QStringLiteral("No response from Detector/Sentry, please try again"),
            title,
            int(Msg::Exclamation));
        quit();
        autoOff(false);
    } else if (val(found) != serial || found == retrieving) {
        message(QStringLiteral("Unable to locate Detector/Sentry, please try again"),
            title,
            int(Msg::Exclamation));
        m_detectorConfirmed = false;
        quit();
        autoOff(false);
    } else {
        message(QStringLiteral("Detector/Sentry Initialised"), title, int(Msg::Information));
        // Set before chk_Detector_Click is called; with the flag still off, that call would start
        // the registration again.
        m_detectorConfirmed = true;
        quit();
        chk_Detector->setChecked(true);
        chk_Detector_Click();
        lbl_DetectInfo->show();
        autoOff(true);
    }
}

// Taking Sentry off falls back to mode 1 as long as Detector is ticked.
void frmInit::chk_Sentry_Click()
{
    m_state.options.detectorMode = chk_Sentry->isChecked() ? 3 : chk_Detector->isChecked() ? 1 : 0;
}

// The box and the menu item mirror each other. setChecked triggers neither clicked nor triggered,
// so they do not call each other in a circle. The notice is for a change by the user and is left
// out during a load.
void frmInit::chk_PresenterKeypad_Click()
{
    mnu_ControlKpad->setChecked(chk_PresenterKeypad->isChecked());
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

// Turns the menu item over, copies its state to the box and leaves the notice to the box's
// handler.
void frmInit::mnu_ControlKpad_Click()
{
    mnu_ControlKpad->setChecked(!mnu_ControlKpad->isChecked());
    chk_PresenterKeypad->setChecked(mnu_ControlKpad->isChecked());
    chk_PresenterKeypad_Click();
}

// A number out of range is replaced in the box, and setText then runs this method again with the
// new text. Typing 300 puts 254 in the box, the inner call stores 254, and the outer one returns.
// An empty box changes nothing.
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
    // Each call opens a new window, which frees itself when closed; one still open goes with the
    // dialog, its parent.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

// Saves and reopens the receivers first, so the keypads are programmed with the settings on
// screen. A refused save stops it.
void frmInit::mnuOrbitkeyProgram_Click()
{
    if (!SaveSettings())
        return;
    if (m_parts.readPortSettings)
        m_parts.readPortSettings();
    if (m_parts.showProgrammeKeypads)
        m_parts.showProgrammeKeypads();
}

void frmInit::mnuOrbitkeySettings_Click()
{
    if (!SaveSettings())
        return;
    if (m_parts.readPortSettings)
        m_parts.readPortSettings();
    if (m_parts.showOrbitKeySettings)
        m_parts.showOrbitKeySettings();
}

// Ticking starts from the number to show if that is above 0: with 10 there, the threshold becomes
// 10. Otherwise the box keeps its text.
void frmInit::chkPopUpDisplay_Click()
{
    const bool ticked = chkPopUpDisplay->isChecked();
    txtPopUpMin->setEnabled(ticked);
    if (!ticked)
        txtPopUpMin->setText(QStringLiteral("0"));
    else if (val(txtPopUpToShow->text()) > 0)
        txtPopUpMin->setText(txtPopUpToShow->text());
}

void frmInit::chkScrollingDisplay_Click()
{
    if (chkScrollingDisplay->isChecked()) {
        m_work.scrollingDisplay = true;
        // A scrolling display shows at least 5 keypads, so 3 is raised to 5. Unticking does not
        // bring the old number back.
        if (val(txtPopUpToShow->text()) < 5 && txtPopUpToShow->isEnabled())
            txtPopUpToShow->setText(QStringLiteral("5"));
    } else {
        m_work.scrollingDisplay = false;
    }
}

// Sets the button itself too, so a direct call has the same effect as a click. Slider and scale
// are in use only with index 1.
void frmInit::optCloseVoting_Click(int index)
{
    m_work.closeVotingMode = index;
    optCloseVoting[index]->setChecked(true);
    sldPercentVote->setEnabled(index == 1);
    for (QLabel *label : Label1)
        label->setEnabled(index == 1);
}

void frmInit::sldPercentVote_Change()
{
    optCloseVoting[1]->setText(closeCaption(sldPercentVote->value()));
    m_work.closePercent = float(sldPercentVote->value());
}

bool frmInit::Form_KeyDown(int keyCode, int shift)
{
    // Both Shift and Ctrl must be down, and Alt makes no difference: 3 and 7 pass, 2 alone does
    // not.
    const bool shiftCtrl = (shift & 3) == 3;
    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) {
        if (txtInput->isVisible())
            return false;
        // click() does nothing on a disabled button, so Enter cannot get past an OK that was
        // switched off for lack of the type list.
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
        // The typed interval applies only while the debug controls are shown; hiding them sets the
        // override back to 0.
        if (m_parts.orbitKey)
            m_parts.orbitKey->detectIntervalOverride
                = show ? qint32(roundHalfEven(val(txt_DetectIntervalDebug->text()))) : 0;
        return true;
    }
    if (keyCode == Qt::Key_C && shiftCtrl) {
        // What is shown here also decides advancedMenu at the next save.
        const bool show = !mnuOrbitkeyProgram->isVisible();
        mnuOrbitkeyProgram->setVisible(show);
        mnuOrbitkeySettings->setVisible(show);
        space1->setVisible(show);
        return true;
    }
    return false;
}

// Receives the application's events and, a second time, those of the two edit boxes. Focus loss
// and the wheel are dealt with first, then keys in a fixed order: number box, type box,
// Form_KeyDown, F2, Alt letters. Returning true keeps the key from the control, so an earlier step
// hides it from the later ones.
bool frmInit::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusOut && !m_filling) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Queued, because the new focus is not settled while this event is delivered. The call
        // tests again that the box is open, so the second delivery of the same event does nothing.
        // A popup, such as the box's context menu, does not end the edit.
        if (watched == txtInput && txtInput->isVisible() && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (txtInput->isVisible() && !txtInput->hasFocus())
                        txtInput_LostFocus();
                },
                Qt::QueuedConnection);
        // The open list of the type box takes the focus without ending the choice, so the box is
        // closed only when its list is not showing.
        if (watched == cmbKeypadType && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (cmbKeypadType->isVisible() && !cmbKeypadType->hasFocus()
                        && !cmbKeypadType->view()->isVisible())
                        cmbKeypadType_LostFocus();
                },
                Qt::QueuedConnection);
    }
    // The wheel over the closed list would choose each type it passes.
    if (event->type() == QEvent::Wheel && watched == cmbKeypadType && !cmbKeypadType->view()->isVisible())
        return true;
    // Keys for other windows, for objects that are not widgets and for a disabled dialog are
    // passed on untouched.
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
    if (watched == txtInput) {
        // Left and Right move between cells, not within the number: Right goes from column 2 to 3
        // and stops there, Left from 3 to 2 and from 2 to the type in column 1.
        if (key->key() == Qt::Key_Right) {
            if (m_editCol == 2)
                moveEditor(3);
            return true;
        }
        if (key->key() == Qt::Key_Left) {
            moveEditor(m_editCol == 3 ? 2 : 1);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Moving the focus queues a lost-focus call. The box has been closed by the time it
            // runs, so it finds nothing to do.
            m_gridControl->setFocus();
            txtInput_LostFocus();
            return true;
        }
    }
    if (watched == cmbKeypadType && key->key() == Qt::Key_Right) {
        moveEditor(2);
        return true;
    }
    // On the closed list the arrows only move through the types; Enter chooses (as does the
    // list when it closes on an entry): passing a type must not rearrange the other rows.
    const bool inTypeBox = watched == cmbKeypadType || watched == cmbKeypadType->lineEdit();
    // Alt is left out so that Alt+Down can still open the list.
    if (inTypeBox && cmbKeypadType->isVisible() && !cmbKeypadType->view()->isVisible() && !(shift & 4)) {
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            const int step = key->key() == Qt::Key_Up ? -1 : 1;
            int index = cmbKeypadType->findText(cmbKeypadType->currentText(), Qt::MatchFixedString);
            // A text that is not in the list starts at entry 0. Otherwise the step stops at the
            // ends: Down on the last of 4 entries stays at index 3.
            index = index < 0 ? 0 : qBound(0, index + step, cmbKeypadType->count() - 1);
            cmbKeypadType->setEditText(cmbKeypadType->itemText(index));
            cmbKeypadType->setCurrentIndex(index);
            return true;
        }
    }
    // Enter in the box chooses (the box may have chosen already); it never presses OK.
    if (inTypeBox && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && !cmbKeypadType->view()->isVisible()) {
        if (cmbKeypadType->isVisible())
            cmbKeypadType_Click(cmbKeypadType->currentText());
        return true;
    }
    // Comes after the boxes have had their turn, so that Enter and the arrows inside them do not
    // reach the form's keys.
    if (Form_KeyDown(key->key(), shift))
        return true;
    if (watched == m_gridControl && key->key() == Qt::Key_F2) {
        const QModelIndex current = m_gridControl->currentIndex();
        if (current.isValid())
            Grid_Click(current.row() + 1, current.column());
        return true;
    }
    // Alt and a button's underlined letter press the button (also when keys are delivered
    // straight to the focus widget).
    if ((shift & 4) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
        // Looks for the mnemonic as written in the button text: Alt+R gives "&r", which is found
        // in "&Refresh Ports" once that is in lower case. Hidden and disabled buttons do not
        // count.
        const QString letter = QLatin1Char('&') + QChar(key->key()).toLower();
        QList<QPushButton *> matches;
        for (QPushButton *b : findChildren<QPushButton *>()) {
            if (b->isVisible() && b->isEnabled() && b->text().toLower().contains(letter))
                matches.append(b);
        }
        if (matches.size() == 1) {
            matches.first()->click();
            return true;
        }
        if (!matches.isEmpty()) {
            // A letter that several buttons share moves the focus to the next of them.
            const qsizetype at = matches.indexOf(qobject_cast<QPushButton *>(focusWidget()));
            // If none of the buttons has the focus, at is -1 and the first one gets it. From the
            // last the remainder leads back to the first: with 3 buttons, (2 + 1) % 3 is 0.
            matches.at((at + 1) % matches.size())->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tallix::controller::setup
