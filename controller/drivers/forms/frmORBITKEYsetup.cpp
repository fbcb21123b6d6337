/*
 * Builds and runs the settings window for keypad base stations: picking a base, sending radio
 * settings, reading or programming single keypads, scanning channels, testing batteries and
 * editing a per-key character set. Picking a list entry sets the V3 or V4 flag and the selected
 * indexes, and later handlers use these to choose between the v3 and v4 calls of m_bases. Answers
 * arrive later: labels get filled in, or ResponseRecieved and DisplayBatteryStatus colour cells of
 * the grid that BuildKeypadGrid laid out. Long operations keep their running state in the caption
 * of their own button, which reads STOP until a second click ends them. m_shared carries the flags
 * for a waiting operation and the pointer to the open window.
 */
#include "common/forms/ScreenFit.h"
#include "controller/drivers/forms/frmORBITKEYsetup.h"

#include "controller/drivers/forms/OrbitFormHelpers.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Val.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QScreen>
#include <QTimer>

namespace tallix::controller::drivers {

using formhelp::caption;
using formhelp::colourOf;
using formhelp::px;

namespace {

// The Twips values pass through px() before they reach Qt, while coordinates in the build methods
// are already pixels. Collapsed and expanded are the two heights given to setHeightTwips; the
// taller one uncovers the keypad grid.
constexpr int kWidthTwips = 7365;
constexpr int kCollapsedTwips = 6450;
constexpr int kExpandedTwips = 10860;
constexpr int kColumnTwips = 600;
constexpr int kMenuHeight = 22;
// Largest keypad number, also called alias or SID, that the apply and retrieve handlers accept.
// cmd_SetKpadBatteryCounter_Click has the same limit written out as 4096, so a change here must be
// made there too.
constexpr qint32 kHighestKeypad = 4095;
constexpr qint32 kHighestSerial = 255255255;
// Longest time cmd_RetrieveKpadConfig_Click waits for a first answer before it repeats the
// request.
constexpr int kKeypadWaitMs = 4000;
constexpr int kIntegerType = 2;  // the variant type code of a 16-bit Integer

const QString kTitleConfig = QStringLiteral("OrbitKey Config");
const QString kTitleApply = QStringLiteral("Apply Config");
const QString kNotFound = QStringLiteral("Selected Base Station Not Found");
// The button captions here double as program state. Click handlers compare a button's text with
// them to tell a start from a stop, and Form_Unload and BuildKeypadGrid test for STOP. Text set on
// such a button must come from these constants, or a running operation would be taken for an idle
// one.
const QString kStop = QStringLiteral("STOP");
const QString kApplyToKeypads = QStringLiteral("Apply to Keypads");
const QString kApplyCharSet = QStringLiteral("Apply Config");
const QString kTest = QStringLiteral("Test");
const QString kScan = QStringLiteral("Scan");
const QString kTestBatteries = QStringLiteral("Test Batteries");
// Placeholder written to lbl_KpadHID before a keypad request. The wait afterwards ends when the
// label holds some other, non-empty text, so this wording must differ from a real answer.
const QString kRetrieving = QStringLiteral("Retrieving Config");
const QString kNoResponse = QStringLiteral("No Response");
const QString kCharFilter = QStringLiteral("Keypad Character File (*.chr)|*.chr");
// Port types are compared after toUpper(), so both strings must stay in upper case. A port whose
// type ends in V3 is served by the v4 calls, and the plain one by the v3 calls.
const QString kV4Type = QStringLiteral("ORBITKEY BASE V3");
const QString kV3Type = QStringLiteral("ORBITKEY");
const QLatin1String kCrLf("\r\n");

// The result ends in a semicolon so that paintLed can append its border rules to the same sheet.
QString backgroundSheet(qint32 colour)
{
    return QStringLiteral("background-color: %1;").arg(colourOf(colour).name());
}

qint32 intValue(const QString &text)
{
    return qint32(roundHalfEven(val(text)));
}

// The character-file dialog, started in the install folder (also made the current folder).
FileDialogOptions characterFileDialog()
{
    const QString folder = installFolder();
    // The current folder belongs to the whole process, so relative paths used later, outside the
    // dialog too, resolve against the install folder.
    QDir::setCurrent(folder);
    FileDialogOptions options;
    options.folder = folder;
    options.filter = kCharFilter;
    options.defaultExt = QStringLiteral("chr");
    return options;
}

}  // namespace

// m_shared and m_bases are both built from what m_ctx.shared points to, so that pointer must not
// be null and m_ctx must be initialised first. C++ follows the declaration order in the class, not
// the order written here. buildWindow has to run before Form_Load, which clears and switches the
// widgets it creates.
frmORBITKEYsetup::frmORBITKEYsetup(OrbitFormsContext context, QWidget *parent)
    : QWidget(parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
    , m_ctx(std::move(context))
    , m_shared(*m_ctx.shared)
    , m_bases(*m_ctx.shared)
{
    setObjectName(QStringLiteral("frmORBITKEYsetup"));
    setWindowTitle(QStringLiteral("OrbitKey Advanced Settings"));
    buildWindow();
    // Set after buildWindow, so that code reaching the window through this pointer finds its
    // widgets already created.
    m_shared.frmORBITKEYsetup = this;
    Form_Load();
}

// The shared pointer is cleared only while it still names this window. If another settings window
// has registered itself since, its entry stays.
frmORBITKEYsetup::~frmORBITKEYsetup()
{
    if (m_shared.frmORBITKEYsetup == this)
        m_shared.frmORBITKEYsetup = nullptr;
}

// ---- Layout ----

void frmORBITKEYsetup::buildWindow()
{
    // m_c.add registers a control under its object name, with an index where several share one
    // name. EnableControls walks that registry, so a control created without m_c.add is not
    // switched by its loop.
    setFixedWidth(px(kWidthTwips));
    // A starting height only: the first tick of tmr_display replaces it through setHeightTwips.
    setFixedHeight(px(10200));

    m_menuBar = new QMenuBar(this);
    m_menuBar->setGeometry(0, 0, px(kWidthTwips), kMenuHeight);
    mnu_File = m_c.add(m_menuBar->addMenu(QStringLiteral("&Display Menu...")), QStringLiteral("mnu_File"));
    mnu_LoadCharSet = m_c.add(
        mnu_File->addAction(QStringLiteral("&Load Character Set")), QStringLiteral("mnu_LoadCharSet"));
    mnu_SaveCharSet = m_c.add(
        mnu_File->addAction(QStringLiteral("&Save Character Set")), QStringLiteral("mnu_SaveCharSet"));
    QMenu *defaults = mnu_File->addMenu(QStringLiteral("Character Set Defaults"));
    mnu_LoadNumeric
        = m_c.add(defaults->addAction(QStringLiteral("Load Numeric")), QStringLiteral("mnu_LoadNumeric"));
    mnu_LoadAlpha
        = m_c.add(defaults->addAction(QStringLiteral("Load Alpha")), QStringLiteral("mnu_LoadAlpha"));
    mnu_Exit = m_c.add(mnu_File->addAction(QStringLiteral("E&xit")), QStringLiteral("mnu_Exit"));
    mnu_Exit->setVisible(false);
    connect(mnu_LoadCharSet, &QAction::triggered, this, &frmORBITKEYsetup::mnu_LoadCharSet_Click);
    connect(mnu_SaveCharSet, &QAction::triggered, this, &frmORBITKEYsetup::mnu_SaveCharSet_Click);
    connect(mnu_LoadNumeric, &QAction::triggered, this, &frmORBITKEYsetup::LoadNumericCharacterSet);
    connect(mnu_LoadAlpha, &QAction::triggered, this, &frmORBITKEYsetup::LoadAlphaCharacterSet);
    connect(mnu_Exit, &QAction::triggered, this, &frmORBITKEYsetup::cmd_Exit_Click);

    const int top = kMenuHeight + 4;
    auto *fraPorts = m_c.add(
        new QGroupBox(QStringLiteral("Available Base Stations"), this), QStringLiteral("fra_ComPorts"));
    fraPorts->setGeometry(6, top, 478, 112);
    lst_ORBITKEYComPorts = m_c.add(new QListWidget(fraPorts), QStringLiteral("lst_ORBITKEYComPorts"));
    lst_ORBITKEYComPorts->setGeometry(8, 20, 130, 84);
    connect(
        lst_ORBITKEYComPorts, &QListWidget::itemClicked, this, &frmORBITKEYsetup::lst_ORBITKEYComPorts_Click);
    auto *guidance = m_c.add(
        new QLabel(QStringLiteral(
                       "Select the base station to configure from the list on the left.  The current circuit "
                       "config will be loaded.  Changes to the character set and the circuit config can be "
                       "applied to the base station / keypads."),
            fraPorts),
        QStringLiteral("lbl_Guidance"));
    guidance->setWordWrap(true);
    // The guidance whole in the font in use: the window grows by what it needs beyond its design.
    m_extra = qMax(0, guidance->heightForWidth(324) - 52);
    // 52 pixels is the designed height of this text. If the font in use needs 78 pixels at a width
    // of 324, m_extra becomes 26, and the range boxes, the tabs, the grid frame and the window
    // height all move or grow by 26. It must be known before the tabs and the grid area are
    // placed. When the text fits, m_extra is 0.
    guidance->setGeometry(146, 16, 324, 52 + m_extra);
    fraPorts->setGeometry(6, top, 478, 112 + m_extra);
    caption(fraPorts, QStringLiteral("Keypad range to apply settings to:"), 146, 68 + m_extra, 220);
    caption(fraPorts, QStringLiteral("Low:"), 146, 88 + m_extra, 30);
    caption(fraPorts, QStringLiteral("High:"), 236, 88 + m_extra, 34);
    for (int i = 0; i < 2; ++i) {
        txt_KpadApplyConfig[i] = m_c.add(new QLineEdit(fraPorts), QStringLiteral("txt_KpadApplyConfig"), i);
        txt_KpadApplyConfig[i]->setGeometry(i == 0 ? 178 : 272, 86 + m_extra, 50, 20);
    }
    cmd_Exit = m_c.add(new QPushButton(QStringLiteral("Quit"), fraPorts), QStringLiteral("cmd_Exit"));
    cmd_Exit->setGeometry(400, 80 + m_extra, 68, 26);
    connect(cmd_Exit, &QPushButton::clicked, this, &frmORBITKEYsetup::cmd_Exit_Click);
    // Works as a flag and is itself hidden: while it is checked, tmr_display_Timer skips its
    // show().
    chk_invisible
        = m_c.add(new QCheckBox(QStringLiteral("Invisible"), this), QStringLiteral("chk_invisible"));
    chk_invisible->setVisible(false);

    // The tmr_ prefix matters, because EnableControls leaves objects with such names alone.
    // tmr_display and tmr_ApplyKeypadConfig stop themselves in their handlers and so act as
    // one-shots, while tmr_Animate ticks every 200 ms until stopBusy.
    tmr_display = m_c.add(new QTimer(this), QStringLiteral("tmr_display"));
    tmr_display->setInterval(100);
    connect(tmr_display, &QTimer::timeout, this, &frmORBITKEYsetup::tmr_display_Timer);
    tmr_Animate = m_c.add(new QTimer(this), QStringLiteral("tmr_Animate"));
    tmr_Animate->setInterval(200);
    connect(tmr_Animate, &QTimer::timeout, this, &frmORBITKEYsetup::tmr_Animate_Timer);
    tmr_ApplyKeypadConfig = m_c.add(new QTimer(this), QStringLiteral("tmr_ApplyKeypadConfig"));
    tmr_ApplyKeypadConfig->setInterval(20);
    connect(tmr_ApplyKeypadConfig, &QTimer::timeout, this, &frmORBITKEYsetup::tmr_ApplyKeypadConfig_Timer);

    tab_Options = m_c.add(new QTabWidget(this), QStringLiteral("tab_Options"));
    tab_Options->setGeometry(6, top + 116 + m_extra, 478, 280);
    // EnableControls and tab_Options_Click test for the Display Config page by its index, 2, so
    // the order of these pages must not change.
    tab_Options->addTab(buildCircuitTab(), QStringLiteral("Circuit Config"));
    tab_Options->addTab(buildKeypadTab(), QStringLiteral("Keypad Config"));
    tab_Options->addTab(buildDisplayTab(), QStringLiteral("Display Config"));
    // Connected after the pages are in place: the first addTab moves the current index from -1 to
    // 0 and emits currentChanged, which would run the handler in the middle of construction.
    connect(tab_Options, &QTabWidget::currentChanged, this, &frmORBITKEYsetup::tab_Options_Click);

    buildGridArea();
}

// The index given to m_c.add matches the slot in fra_Config. Frame 0 encloses frames 1, 2, 6 and
// 7, and Qt disables children along with their parent, so switching frame 0 off locks the whole
// tab. An operation that leaves one button usable must therefore keep the frames around it enabled
// as well.
QWidget *frmORBITKEYsetup::buildCircuitTab()
{
    auto *page = new QWidget;
    fra_Config[0]
        = m_c.add(new QGroupBox(QStringLiteral("Circuit Config"), page), QStringLiteral("fra_Config"), 0);
    fra_Config[0]->setGeometry(4, 4, 464, 244);

    fra_Config[1] = m_c.add(
        new QGroupBox(QStringLiteral("Current Config"), fra_Config[0]), QStringLiteral("fra_Config"), 1);
    fra_Config[1]->setGeometry(8, 18, 220, 150);
    QWidget *cur = fra_Config[1];
    caption(cur, QStringLiteral("Version:"), 8, 20);
    lbl_MajorVersion = m_c.add(new QLabel(cur), QStringLiteral("lbl_MajorVersion"));
    lbl_MajorVersion->setGeometry(110, 20, 40, 18);
    lbl_MinorVersion = m_c.add(new QLabel(cur), QStringLiteral("lbl_MinorVersion"));
    lbl_MinorVersion->setGeometry(154, 20, 40, 18);
    const QStringList names = {QStringLiteral("Radio Channel:"),
        QStringLiteral("Session ID:"),
        QStringLiteral("Group Size:"),
        QStringLiteral("Error Beep:"),
        QStringLiteral("Data Rate:")};
    // labels holds the addresses of the member pointers, so assigning through *labels[i] sets the
    // member itself. The three lists run in parallel and must keep the same order, or a value
    // would appear beside the wrong caption.
    QLabel **labels[] = {&lbl_RadioChannel, &lbl_SessionID, &lbl_GroupSize, &lbl_ErrorBeep, &lbl_DataRate};
    const QStringList objects = {QStringLiteral("lbl_RadioChannel"),
        QStringLiteral("lbl_SessionID"),
        QStringLiteral("lbl_GroupSize"),
        QStringLiteral("lbl_ErrorBeep"),
        QStringLiteral("lbl_DataRate")};
    for (int i = 0; i < 5; ++i) {
        caption(cur, names[i], 8, 42 + 20 * i);
        *labels[i] = m_c.add(new QLabel(cur), objects[i]);
        (*labels[i])->setGeometry(110, 42 + 20 * i, 100, 18);
    }

    fra_Config[2] = m_c.add(
        new QGroupBox(QStringLiteral("New Config"), fra_Config[0]), QStringLiteral("fra_Config"), 2);
    fra_Config[2]->setGeometry(236, 18, 220, 150);
    QWidget *nw = fra_Config[2];
    caption(nw, QStringLiteral("Radio Channel:"), 8, 22);
    txt_RadioChannel = m_c.add(new QLineEdit(nw), QStringLiteral("txt_RadioChannel"));
    txt_RadioChannel->setGeometry(110, 20, 60, 20);
    caption(nw, QStringLiteral("Session ID:"), 8, 46);
    txt_SessionID = m_c.add(new QLineEdit(nw), QStringLiteral("txt_SessionID"));
    txt_SessionID->setGeometry(110, 44, 60, 20);
    // Group Size and Data Rate are hidden, but their controls are still read: applying to a V3
    // base sends txt_GroupSize, and tmr_ApplyKeypadConfig_Timer tests opt_DataRate[1]. Removing
    // the widgets would break both.
    caption(nw, QStringLiteral("Group Size:"), 8, 70)->setVisible(false);
    txt_GroupSize = m_c.add(new QLineEdit(nw), QStringLiteral("txt_GroupSize"));
    txt_GroupSize->setGeometry(110, 68, 60, 20);
    txt_GroupSize->setVisible(false);
    chk_ErrorBeep
        = m_c.add(new QCheckBox(QStringLiteral("Error Beep:"), nw), QStringLiteral("chk_ErrorBeep"));
    chk_ErrorBeep->setLayoutDirection(Qt::RightToLeft);
    chk_ErrorBeep->setGeometry(8, 92, 120, 20);
    caption(nw, QStringLiteral("Data Rate:"), 8, 118)->setVisible(false);
    for (int i = 0; i < 2; ++i) {
        opt_DataRate[i]
            = m_c.add(new QRadioButton(i == 0 ? QStringLiteral("256 kbps") : QStringLiteral("1 Mbps"), nw),
                QStringLiteral("opt_DataRate"),
                i);
        opt_DataRate[i]->setGeometry(80 + 70 * i, 116, 70, 20);
        opt_DataRate[i]->setVisible(false);
        // Qt refuses to uncheck the checked button of an auto-exclusive group. Form_Load and
        // lst_ORBITKEYComPorts_Click clear both buttons with setChecked(false), which works only
        // with exclusivity off.
        opt_DataRate[i]->setAutoExclusive(false);
    }
    for (QLineEdit *box : {txt_RadioChannel, txt_SessionID, txt_GroupSize})
        box->installEventFilter(this);

    fra_Config[6]
        = m_c.add(new QGroupBox(QStringLiteral("Keypads"), fra_Config[0]), QStringLiteral("fra_Config"), 6);
    fra_Config[6]->setGeometry(8, 174, 300, 62);
    QLabel *universe = caption(fra_Config[6], QStringLiteral("Universe Size"), 8, 24, 80);
    // The caption whole in the font in use; the box and the button follow it.
    universe->resize(qMax(80, universe->fontMetrics().horizontalAdvance(universe->text()) + 4), universe->height());
    const int boxLeft = qMax(90, universe->geometry().right() + 4);
    txt_KpadUniverseSize = m_c.add(new QLineEdit(fra_Config[6]), QStringLiteral("txt_KpadUniverseSize"));
    txt_KpadUniverseSize->setGeometry(boxLeft, 22, 60, 20);
    cmd_ApplyConfig[0]
        = m_c.add(new QPushButton(kApplyToKeypads, fra_Config[6]), QStringLiteral("cmd_ApplyConfig"), 0);
    cmd_ApplyConfig[0]->setGeometry(txt_KpadUniverseSize->geometry().right() + 8, 18, 130, 28);

    fra_Config[7] = m_c.add(
        new QGroupBox(QStringLiteral("Base Station"), fra_Config[0]), QStringLiteral("fra_Config"), 7);
    fra_Config[7]->setGeometry(316, 174, 140, 62);
    cmd_ApplyConfig[1] = m_c.add(new QPushButton(QStringLiteral("Apply to Base"), fra_Config[7]),
        QStringLiteral("cmd_ApplyConfig"),
        1);
    cmd_ApplyConfig[1]->setGeometry(10, 18, 120, 28);
    for (int i = 0; i < 2; ++i) {
        cmd_ApplyConfig[i]->setEnabled(false);
        connect(cmd_ApplyConfig[i], &QPushButton::clicked, this, [this, i] { cmd_ApplyConfig_Click(i); });
    }
    // The tab stays locked until lst_ORBITKEYComPorts_Click has found the chosen base and
    // RetrieveBaseConfig has returned true.
    fra_Config[0]->setEnabled(false);
    return page;
}

// The labels on this page are read back as data as well as shown. cmd_RetrieveKpadConfig_Click
// watches lbl_KpadHID for an answer and reads the major version, ShowMsgBox copies the labels into
// its message, and cmd_SetKpadBatteryCounter_Click takes the keypad to change from them. Their
// text must stay plain values without units or captions.
QWidget *frmORBITKEYsetup::buildKeypadTab()
{
    auto *page = new QWidget;
    fra_Config[3] = m_c.add(
        new QGroupBox(QStringLiteral("Individual Keypad Config"), page), QStringLiteral("fra_Config"), 3);
    fra_Config[3]->setGeometry(4, 4, 220, 244);
    QWidget *ind = fra_Config[3];
    caption(ind, QStringLiteral("Version:"), 8, 22);
    for (int i = 0; i < 2; ++i) {
        lbl_KpadVersion[i]
            = m_c.add(new QLabel(i == 0 ? QStringLiteral("Major") : QStringLiteral("Minor"), ind),
                QStringLiteral("lbl_KpadVersion"),
                i);
        lbl_KpadVersion[i]->setGeometry(110 + 50 * i, 22, 46, 18);
    }
    const QStringList names = {QStringLiteral("Serial Number:"),
        QStringLiteral("Alias:"),
        QStringLiteral("Radio Channel:"),
        QStringLiteral("Session ID:"),
        QStringLiteral("Group ID:"),
        QStringLiteral("Battery Level:")};
    QLabel **labels[] = {&lbl_KpadHID,
        &lbl_KpadSID,
        &lbl_KpadRadioChannel,
        &lbl_KpadSessionID,
        &lbl_KpadGroupID,
        &lbl_KpadBatteryLevel};
    const QStringList objects = {QStringLiteral("lbl_KpadHID"),
        QStringLiteral("lbl_KpadSID"),
        QStringLiteral("lbl_KpadRadioChannel"),
        QStringLiteral("lbl_KpadSessionID"),
        QStringLiteral("lbl_KpadGroupID"),
        QStringLiteral("lbl_KpadBatteryLevel")};
    for (int i = 0; i < 6; ++i) {
        caption(ind, names[i], 8, 46 + 24 * i);
        *labels[i] = m_c.add(new QLabel(ind), objects[i]);
        (*labels[i])->setGeometry(104, 46 + 24 * i, 110, 18);
    }

    fra_Config[4]
        = m_c.add(new QGroupBox(QStringLiteral("Retrieve Config"), page), QStringLiteral("fra_Config"), 4);
    fra_Config[4]->setGeometry(230, 4, 236, 86);
    caption(fra_Config[4], QStringLiteral("HID"), 8, 22, 30);
    txt_HID = m_c.add(new QLineEdit(fra_Config[4]), QStringLiteral("txt_HID"));
    txt_HID->setGeometry(40, 20, 80, 20);
    caption(fra_Config[4], QStringLiteral("SID"), 8, 50, 30);
    txt_SID = m_c.add(new QLineEdit(fra_Config[4]), QStringLiteral("txt_SID"));
    txt_SID->setGeometry(40, 48, 80, 20);
    for (int i = 0; i < 2; ++i) {
        cmd_RetrieveKpadConfig[i] = m_c.add(
            new QPushButton(
                i == 0 ? QStringLiteral("Retrieve Config") : QStringLiteral("Programme"), fra_Config[4]),
            QStringLiteral("cmd_RetrieveKpadConfig"),
            i);
        cmd_RetrieveKpadConfig[i]->setGeometry(128, 16 + 30 * i, 100, 26);
        connect(cmd_RetrieveKpadConfig[i], &QPushButton::clicked, this, [this, i] {
            cmd_RetrieveKpadConfig_Click(i);
        });
    }

    fra_Config[8] = m_c.add(
        new QGroupBox(QStringLiteral("Scan Multiple Channels"), page), QStringLiteral("fra_Config"), 8);
    fra_Config[8]->setGeometry(230, 94, 236, 72);
    for (int i = 0; i < 2; ++i) {
        caption(fra_Config[8], i == 0 ? QStringLiteral("From:") : QStringLiteral("To:"), 8 + 70 * i, 20, 40)
            ->setAlignment(Qt::AlignCenter);
        txt_ScanChannel[i] = m_c.add(new QLineEdit(fra_Config[8]), QStringLiteral("txt_ScanChannel"), i);
        txt_ScanChannel[i]->setGeometry(8 + 70 * i, 40, 50, 20);
        txt_ScanChannel[i]->setAlignment(Qt::AlignCenter);
    }
    cmd_MultiChannelScan
        = m_c.add(new QPushButton(kScan, fra_Config[8]), QStringLiteral("cmd_MultiChannelScan"));
    cmd_MultiChannelScan->setGeometry(150, 34, 78, 28);
    connect(cmd_MultiChannelScan, &QPushButton::clicked, this, &frmORBITKEYsetup::cmd_MultiChannelScan_Click);

    fra_Config[5]
        = m_c.add(new QGroupBox(QStringLiteral("Batteries"), page), QStringLiteral("fra_Config"), 5);
    fra_Config[5]->setGeometry(230, 170, 236, 78);
    cmd_RetrieveAllBatteryLevels = m_c.add(
        new QPushButton(kTestBatteries, fra_Config[5]), QStringLiteral("cmd_RetrieveAllBatteryLevels"));
    cmd_RetrieveAllBatteryLevels->setToolTip(QStringLiteral(
        "Displays the battery status for all of the keypads on the currently selected base station"));
    cmd_RetrieveAllBatteryLevels->setGeometry(8, 20, 110, 28);
    connect(cmd_RetrieveAllBatteryLevels,
        &QPushButton::clicked,
        this,
        &frmORBITKEYsetup::cmd_RetrieveAllBatteryLevels_Click);
    cmd_SetKpadBatteryCounter = m_c.add(new QPushButton(QStringLiteral("Set Battery"), fra_Config[5]),
        QStringLiteral("cmd_SetKpadBatteryCounter"));
    cmd_SetKpadBatteryCounter->setGeometry(124, 20, 100, 28);
    cmd_SetKpadBatteryCounter->setVisible(false);
    cmd_SetKpadBatteryCounter->setEnabled(false);
    connect(cmd_SetKpadBatteryCounter,
        &QPushButton::clicked,
        this,
        &frmORBITKEYsetup::cmd_SetKpadBatteryCounter_Click);
    return page;
}

// The keypad face is painted once into a pixmap, and a transparent label is laid over each painted
// key to take the mouse. QLabel has no click signal, so the labels, the segments and the LED all
// report through eventFilter. The painting and the labels repeat the same position arithmetic, so
// the two must be changed together.
QWidget *frmORBITKEYsetup::buildDisplayTab()
{
    auto *page = new QWidget;
    fra_CharacterSet = m_c.add(new QGroupBox(QStringLiteral("User Defined Character Set"), page),
        QStringLiteral("fra_CharacterSet"));
    fra_CharacterSet->setGeometry(4, 4, 464, 244);
    QWidget *fra = fra_CharacterSet;

    // The keypad face: four rows of three keys.
    constexpr int kKeyW = 36, kKeyH = 26, kGapX = 14, kGapY = 12, kPadX = 12, kPadY = 14;
    // With these sizes the face is 160 pixels wide (24 + 108 + 28) and 168 high (28 + 104 + 36).
    const int faceW = kPadX * 2 + kKeyW * 3 + kGapX * 2;
    const int faceH = kPadY * 2 + kKeyH * 4 + kGapY * 3;
    QPixmap face(faceW, faceH);
    face.fill(Qt::transparent);
    {
        // The enclosing braces end the painter before the pixmap is handed to Image1; a pixmap
        // must not be copied while a painter is still active on it.
        QPainter p(&face);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(60, 60, 70));
        p.drawRoundedRect(QRectF(0.5, 0.5, faceW - 1, faceH - 1), 14, 14);
        p.setBrush(QColor(210, 210, 215));
        // Key k sits in column k % 3 and row k / 3. Key 7 is column 1, row 2, so it is drawn at x
        // = 12 + 50 = 62 and y = 14 + 76 = 90. Its label lies at 72, 112, because Image1 itself
        // starts at 10, 22.
        for (int k = 0; k < OrbitCharacterSet::kKeys; ++k)
            p.drawRoundedRect(
                kPadX + (k % 3) * (kKeyW + kGapX), kPadY + (k / 3) * (kKeyH + kGapY), kKeyW, kKeyH, 5, 5);
    }
    Image1 = m_c.add(new QLabel(fra), QStringLiteral("Image1"));
    Image1->setGeometry(10, 22, faceW, faceH);
    Image1->setPixmap(face);
    for (int k = 0; k < OrbitCharacterSet::kKeys; ++k) {
        lbl_Button[k] = m_c.add(new QLabel(fra), QStringLiteral("lbl_Button"), k);
        lbl_Button[k]->setGeometry(
            10 + kPadX + (k % 3) * (kKeyW + kGapX), 22 + kPadY + (k / 3) * (kKeyH + kGapY), kKeyW, kKeyH);
        lbl_Button[k]->setAttribute(Qt::WA_TranslucentBackground);
        lbl_Button[k]->setCursor(Qt::PointingHandCursor);
        lbl_Button[k]->installEventFilter(this);
    }

    const int x0 = 10 + faceW + 14;
    caption(fra, QStringLiteral("Keypad type:"), x0, 22, 90);
    // Index 1 is the 7-segment choice and index 0 the single LED, the same numbering as fra_7Seg,
    // so opt_KpadType_Click can use the button's index to pick the frame. setChecked does not emit
    // clicked, which is why frame 0 is hidden by hand further down.
    opt_KpadType[1]
        = m_c.add(new QRadioButton(QStringLiteral("7 Segment LED"), fra), QStringLiteral("opt_KpadType"), 1);
    opt_KpadType[1]->setGeometry(x0, 40, 120, 20);
    opt_KpadType[0]
        = m_c.add(new QRadioButton(QStringLiteral("Single LED"), fra), QStringLiteral("opt_KpadType"), 0);
    opt_KpadType[0]->setGeometry(x0, 60, 120, 20);
    opt_KpadType[1]->setChecked(true);
    for (int i = 0; i < 2; ++i)
        connect(opt_KpadType[i], &QRadioButton::clicked, this, [this, i] { opt_KpadType_Click(i); });

    for (int i = 0; i < 2; ++i) {
        fra_7Seg[i]
            = m_c.add(new QGroupBox(QStringLiteral("Click to change"), fra), QStringLiteral("fra_7Seg"), i);
        fra_7Seg[i]->setGeometry(x0 + 130, 18, 140, 150);
    }
    fra_7Seg[0]->setVisible(false);
    // Segment s: 0 middle, 1 upper left, 2 lower left, 3 bottom, 4 lower right, 5 upper right, 6 top.
    const QRect segments[OrbitCharacterSet::kSegments] = {QRect(44, 76, 50, 8),
        QRect(34, 30, 8, 46),
        QRect(34, 84, 8, 46),
        QRect(44, 130, 50, 8),
        QRect(96, 84, 8, 46),
        QRect(96, 30, 8, 46),
        QRect(44, 22, 50, 8)};
    for (int s = 0; s < OrbitCharacterSet::kSegments; ++s) {
        lbl_7Seg[s] = m_c.add(new QLabel(fra_7Seg[1]), QStringLiteral("lbl_7Seg"), s);
        lbl_7Seg[s]->setGeometry(segments[s].translated(0, -6));
        lbl_7Seg[s]->setCursor(Qt::PointingHandCursor);
        lbl_7Seg[s]->installEventFilter(this);
    }
    // Shape1 shows the colour. lbl_SLED is created after it at the same place, so it lies on top,
    // transparent, and receives the clicks.
    Shape1 = m_c.add(new QLabel(fra_7Seg[0]), QStringLiteral("Shape1"));
    Shape1->setGeometry(45, 50, 50, 50);
    lbl_SLED = m_c.add(new QLabel(fra_7Seg[0]), QStringLiteral("lbl_SLED"));
    lbl_SLED->setGeometry(45, 50, 50, 50);
    lbl_SLED->setAttribute(Qt::WA_TranslucentBackground);
    lbl_SLED->setCursor(Qt::PointingHandCursor);
    lbl_SLED->installEventFilter(this);

    cmd_ApplyCharSet = m_c.add(new QPushButton(kApplyCharSet, fra), QStringLiteral("cmd_ApplyCharSet"));
    cmd_ApplyCharSet->setGeometry(x0, 176, 110, 28);
    connect(cmd_ApplyCharSet, &QPushButton::clicked, this, &frmORBITKEYsetup::cmd_ApplyCharSet_Click);
    cmd_TestCharSet = m_c.add(new QPushButton(kTest, fra), QStringLiteral("cmd_TestCharSet"));
    cmd_TestCharSet->setGeometry(x0 + 130, 176, 110, 28);
    connect(cmd_TestCharSet, &QPushButton::clicked, this, &frmORBITKEYsetup::cmd_TestCharSet_Click);
    return page;
}

// The start position is 22 + 4 + 116 + 284 = 426 pixels plus m_extra, four pixels below the tabs.
// The frame then reaches to eight pixels above the expanded window height, which is what lets
// setHeightTwips decide by geometry whether it is uncovered.
void frmORBITKEYsetup::buildGridArea()
{
    const int top = kMenuHeight + 4 + 116 + 284 + m_extra;
    fra_KeypadsResponded
        = m_c.add(new QGroupBox(QStringLiteral("Keypads"), this), QStringLiteral("fra_KeypadsResponded"));
    fra_KeypadsResponded->setGeometry(6, top, 478, px(kExpandedTwips) + m_extra - top - 8);
    FlexGrid = m_c.add(new QTableWidget(fra_KeypadsResponded), QStringLiteral("FlexGrid"));
    FlexGrid->setGeometry(8, 20, 462, 200);
    FlexGrid->horizontalHeader()->setVisible(false);
    FlexGrid->verticalHeader()->setVisible(false);
    FlexGrid->verticalHeader()->setDefaultSectionSize(18);
    FlexGrid->setShowGrid(false);
    FlexGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The number of rows is fixed at KeypadGridLayout::kRows and a larger keypad range adds
    // columns, so sideways scrolling is the one offered.
    FlexGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FlexGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cmd_ResetGrid = m_c.add(
        new QPushButton(QStringLiteral("Reset Grid"), fra_KeypadsResponded), QStringLiteral("cmd_ResetGrid"));
    cmd_ResetGrid->setGeometry(8, 226, 90, 26);
    connect(cmd_ResetGrid, &QPushButton::clicked, this, &frmORBITKEYsetup::cmd_ResetGrid_Click);
    cmd_CollapseHeight = m_c.add(
        new QPushButton(QString(QChar(0x25B2)), fra_KeypadsResponded), QStringLiteral("cmd_CollapseHeight"));
    cmd_CollapseHeight->setGeometry(440, 226, 30, 26);
    connect(cmd_CollapseHeight, &QPushButton::clicked, this, &frmORBITKEYsetup::cmd_CollapseHeight_Click);
    prg_KeypadsResponded
        = m_c.add(new QProgressBar(fra_KeypadsResponded), QStringLiteral("prg_KeypadsResponded"));
    prg_KeypadsResponded->setGeometry(104, 228, 240, 20);
    prg_KeypadsResponded->setVisible(false);
    // Its parent is the window and not the keypad frame, so it can appear while that frame is
    // hidden. It starts 28 pixels above the frame and so overlaps the lower edge of the tabs,
    // which is why tmr_Animate_Timer raises it.
    lbl_prgKeypadsResponded = m_c.add(new QLabel(QStringLiteral("Retrieving Keypad Information"), this),
        QStringLiteral("lbl_prgKeypadsResponded"));
    QFont bold = lbl_prgKeypadsResponded->font();
    bold.setBold(true);
    lbl_prgKeypadsResponded->setFont(bold);
    lbl_prgKeypadsResponded->setFrameStyle(QFrame::Box | QFrame::Plain);
    lbl_prgKeypadsResponded->setAutoFillBackground(true);
    lbl_prgKeypadsResponded->setVisible(false);
    lbl_prgKeypadsResponded->adjustSize();
    lbl_prgKeypadsResponded->move(6 + (478 - lbl_prgKeypadsResponded->width()) / 2, top - 28);
}

// ---- Loading, showing, closing ----

void frmORBITKEYsetup::Form_Load()
{
    const PortSettings &ports = m_ctx.ports();
    // When controlKeypad() holds, the presenter session of each listed V4 base is set to 0 before
    // the user picks one. The loop is bounded by the port count and also by the list length, since
    // at() must not be given an index past the end.
    if (m_ctx.controlKeypad()) {
        for (int p = 0; p < ports.portCount && p < ports.baseType.size(); ++p) {
            if (ports.baseType.at(p).toUpper() == kV4Type)
                m_bases.v4SetPresenterSession(ports.portNumber.value(p), 0);
        }
    }
    if (QWidget *setup = m_ctx.keypadSetup.data()) {
        // Centres this window over the setup window: a 490-pixel window over one 800 wide at x =
        // 100 goes to 100 + 155 = 255. setHeightTwips later shifts it if part of it would be off
        // the screen.
        const QRect r = setup->geometry();
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
    LoadNumericCharacterSet();
    SelectedButton = -1;
    EnableControls(false);
    for (QLineEdit *box : {txt_GroupSize,
             txt_RadioChannel,
             txt_SessionID,
             txt_KpadApplyConfig[0],
             txt_KpadApplyConfig[1],
             txt_KpadUniverseSize})
        box->clear();
    for (QLabel *label : {lbl_KpadVersion[0],
             lbl_KpadVersion[1],
             lbl_KpadBatteryLevel,
             lbl_KpadGroupID,
             lbl_KpadHID,
             lbl_KpadRadioChannel,
             lbl_KpadSessionID,
             lbl_KpadSID,
             lbl_MajorVersion,
             lbl_MinorVersion,
             lbl_DataRate,
             lbl_ErrorBeep,
             lbl_GroupSize,
             lbl_RadioChannel,
             lbl_SessionID})
        label->clear();
    chk_ErrorBeep->setChecked(false);
    for (QRadioButton *opt : opt_DataRate)
        opt->setChecked(false);
    // Switching to the collapsed height waits for this timer, so it happens once the event loop is
    // running and not inside the constructor.
    tmr_display->start();
}

// Stopping the timer comes first because processEvents could otherwise deliver another tick and
// enter this handler again. The events are run so that showing the window takes effect before its
// height changes.
void frmORBITKEYsetup::tmr_display_Timer()
{
    tmr_display->stop();
    if (!chk_invisible->isChecked())
        show();
    QCoreApplication::processEvents();
    setHeightTwips(kCollapsedTwips);
}

// buildGridArea puts the lower edge of the keypad frame nine pixels above the expanded height, so
// the frame is shown at that height and hidden at the collapsed one. Both the frame and the window
// include m_extra, so the outcome does not depend on the font.
void frmORBITKEYsetup::setHeightTwips(int twips)
{
    setFixedHeight(px(twips) + m_extra);
    // The keypads' frame lies below the collapsed height: shown only when the window is open to it.
    fra_KeypadsResponded->setVisible(fra_KeypadsResponded->geometry().bottom() < height());
    // Over Keypad Setup, but whole on the screen.
    ::tallix::forms::fitOnScreen(this);
}

void frmORBITKEYsetup::cmd_Exit_Click()
{
    close();
}

void frmORBITKEYsetup::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

// Runs once per window, however often a close event arrives; the guard is set first because
// processEvents and the callbacks below can run other code while the window is closing. A channel
// scan is stopped before anything else, while the drivers it has to reach are still loaded.
void frmORBITKEYsetup::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (cmd_MultiChannelScan->text() == kStop)
        cmd_MultiChannelScan_Click();
    setBusyCursor(false);
    // Undoes what showOrbitKeySettings did to the setup window, which it hid and disabled. The
    // port list is refreshed after the window can be used again.
    if (QWidget *setup = m_ctx.keypadSetup.data()) {
        setup->setVisible(true);
        QCoreApplication::processEvents();
        setup->setEnabled(true);
        if (m_ctx.refreshPorts)
            m_ctx.refreshPorts();
    }
    m_shared.AwaitingKeypadResponses = false;
    // Cleared before the drivers are unloaded, so that whatever the unload calls through this
    // pointer finds null and not a closing window.
    if (m_shared.frmORBITKEYsetup == this)
        m_shared.frmORBITKEYsetup = nullptr;
    if (m_ctx.unloadAllDrivers)
        m_ctx.unloadAllDrivers();
}

// ---- Selecting a base ----

qint32 frmORBITKEYsetup::v4Base() const
{
    // V4 calls name a base by its port number. V3 calls use SelectedBaseIndex instead, which
    // counts V3 ports, so the two must not be swapped.
    return m_ctx.ports().portNumber.value(int(SelectedPortIndex));
}

// Low end of the keypad numbers set up for the selected port. Together with gridHi it gives the
// preset apply range, the range sent to a base, and the range of the grid unless keypads are being
// configured.
qint32 frmORBITKEYsetup::gridLo() const
{
    return m_ctx.ports().gridLo.value(int(SelectedPortIndex));
}

qint32 frmORBITKEYsetup::gridHi() const
{
    return m_ctx.ports().gridHi.value(int(SelectedPortIndex));
}

// Finds the port behind the chosen entry and asks its base for its settings. For a V4 base both
// indexes are the position in the port list; for a V3 base SelectedBaseIndex counts V3 ports
// alone. With ports V3 number 3, V4 number 1 and V3 number 5, picking "Com Port 5" gives base
// index 1 and port index 2, while "Base 1" gives 1 for both.
void frmORBITKEYsetup::lst_ORBITKEYComPorts_Click()
{
    txt_GroupSize->clear();
    txt_RadioChannel->clear();
    txt_SessionID->clear();
    chk_ErrorBeep->setChecked(false);
    for (QRadioButton *opt : opt_DataRate)
        opt->setChecked(false);

    bool result = false;
    QListWidgetItem *item = lst_ORBITKEYComPorts->currentItem();
    if (item && item->isSelected()) {
        const QString text = item->text();
        qint32 number = 0;
        // Entries read "Base n" or "Com Port n", and whatever lacks "Base " is treated as a V3
        // port. The text must keep this form, because the port number is what is left once the
        // prefix is removed.
        if (text.contains(QLatin1String("Base "))) {
            BaseOnV4Control = true;
            BaseOnV3Control = false;
            number = intValue(QString(text).remove(QStringLiteral("Base ")));
        } else {
            BaseOnV3Control = true;
            BaseOnV4Control = false;
            number = intValue(QString(text).remove(QStringLiteral("Com Port ")));
        }
        const PortSettings &ports = m_ctx.ports();
        int v3Count = 0;
        for (int p = 0; p < ports.portCount && p < ports.baseType.size(); ++p) {
            const QString type = ports.baseType.at(p).toUpper();
            const bool matches = ports.portNumber.value(p) == number;
            if (BaseOnV4Control && type == kV4Type && matches) {
                SelectedBaseIndex = p;
                SelectedPortIndex = float(p);
                result = RetrieveBaseConfig();
                break;
            }
            if (type == kV3Type) {
                if (BaseOnV3Control && matches) {
                    SelectedBaseIndex = v3Count;
                    SelectedPortIndex = float(p);
                    result = RetrieveBaseConfig();
                    break;
                }
                ++v3Count;
            }
        }
    }
    // result stays false when nothing is selected, when no port matches, or when a V3 base is not
    // live, and the controls are then locked.
    EnableControls(result);
}

// Returning true means that the request went out, not that the base has answered; the labels read
// "Retrieving" and "Info" in the meantime. A V3 base is first checked for being live, and a failed
// check leaves the old values in place.
bool frmORBITKEYsetup::RetrieveBaseConfig()
{
    if (BaseOnV3Control && !m_bases.v3Live(SelectedBaseIndex)) {
        prompt().msgBox(kNotFound, Msg::Critical, kTitleConfig);
        return false;
    }
    lbl_DataRate->clear();
    lbl_ErrorBeep->clear();
    lbl_GroupSize->clear();
    lbl_RadioChannel->setText(QStringLiteral("Retrieving"));
    lbl_SessionID->setText(QStringLiteral("Info"));
    lbl_RadioChannel->setAlignment(Qt::AlignCenter);
    lbl_SessionID->setAlignment(Qt::AlignCenter);
    if (BaseOnV4Control)
        m_bases.v4RequestBaseConfig(v4Base());
    else
        m_bases.v3RequestBaseConfig(SelectedBaseIndex);
    // The apply range starts as the full range of the port; the user can narrow it before applying
    // to keypads.
    txt_KpadApplyConfig[0]->setText(QString::number(gridLo()));
    txt_KpadApplyConfig[1]->setText(QString::number(gridHi()));
    return true;
}

// Switches the registered controls apart from the timers, then gives the exceptions the opposite
// state. An operation passes false together with its own STOP button and the frames and tab widget
// around it, since a button inside a disabled parent cannot be clicked. The exceptions must come
// after the loop, which would otherwise undo them.
void frmORBITKEYsetup::EnableControls(bool enable, std::initializer_list<QObject *> exceptions)
{
    for (QObject *control : m_c.all()) {
        if (!control->objectName().startsWith(QLatin1String("tmr_")))
            WidgetFormControls::enable(control, enable);
    }
    mnu_File->menuAction()->setEnabled(enable);
    for (QObject *control : exceptions)
        WidgetFormControls::enable(control, !enable);
    // The other tab headers follow the enable state, so the user cannot leave the page that holds
    // the STOP button while an operation runs.
    for (int t = 0; t < tab_Options->count(); ++t) {
        if (t != tab_Options->currentIndex())
            tab_Options->setTabEnabled(t, enable);
    }
    // The menu deals with character sets, so enabling the controls leaves it usable on the Display
    // Config page alone. tab_Options_Click keeps to the same rule when the page changes.
    if (enable && tab_Options->currentIndex() != 2) {
        mnu_File->setEnabled(false);
        mnu_File->menuAction()->setEnabled(false);
    }
    // Qt moves the current tab away from a disabled one; the current tab keeps its header.
    if (BaseOnV3Control && tab_Options->currentIndex() != 2)
        tab_Options->setTabEnabled(2, false);
    if (BaseOnV4Control)
        cmd_SetKpadBatteryCounter->setEnabled(false);
    // These stay usable even when everything else is locked, so that the grid can be scrolled and
    // reset during an operation.
    for (QWidget *w : {static_cast<QWidget *>(fra_KeypadsResponded),
             static_cast<QWidget *>(FlexGrid),
             static_cast<QWidget *>(lbl_prgKeypadsResponded),
             static_cast<QWidget *>(prg_KeypadsResponded),
             static_cast<QWidget *>(cmd_ResetGrid)})
        w->setEnabled(true);
}

void frmORBITKEYsetup::tab_Options_Click()
{
    const bool display = tab_Options->currentIndex() == 2;
    mnu_File->setEnabled(display);
    mnu_File->menuAction()->setEnabled(display);
}

// Returning true swallows an event, and other events go on to the base class. It serves three
// needs: filtering keys typed into the New Config boxes, correcting those boxes when they lose
// focus, and turning mouse presses on labels into clicks.
bool frmORBITKEYsetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && (watched == txt_RadioChannel || watched == txt_SessionID || watched == txt_GroupSize)) {
        // Keys that produce no text, such as the arrows, pass, and so does Tab. The limit of 128
        // keeps out digits of other scripts, which isDigit() also accepts.
        const QString text = static_cast<QKeyEvent *>(event)->text();
        // Only digits and backspace get into the New Config boxes.
        if (!text.isEmpty() && text != QLatin1String("\t") && text != QLatin1String("\b")
            && !(text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128))
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        // The event is not swallowed here, since the box must still handle its own loss of focus.
        if (watched == txt_RadioChannel)
            txt_RadioChannel_LostFocus();
        else if (watched == txt_SessionID)
            txt_SessionID_LostFocus();
        else if (watched == txt_GroupSize)
            txt_GroupSize_LostFocus();
    } else if (event->type() == QEvent::MouseButtonPress) {
        // A disabled label does not act on the press, so a set cannot be edited while
        // EnableControls has locked the page.
        for (int k = 0; k < OrbitCharacterSet::kKeys; ++k) {
            if (watched == lbl_Button[k] && lbl_Button[k]->isEnabled()) {
                lbl_Button_Click(k);
                return true;
            }
        }
        for (int s = 0; s < OrbitCharacterSet::kSegments; ++s) {
            if (watched == lbl_7Seg[s] && lbl_7Seg[s]->isEnabled()) {
                lbl_7Seg_Click(s);
                return true;
            }
        }
        if (watched == lbl_SLED && lbl_SLED->isEnabled()) {
            lbl_SLED_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmORBITKEYsetup::txt_RadioChannel_LostFocus()
{
    txt_RadioChannel->setText(clampRadioChannel(txt_RadioChannel->text()));
}

void frmORBITKEYsetup::txt_SessionID_LostFocus()
{
    txt_SessionID->setText(clampSessionId(txt_SessionID->text()));
}

void frmORBITKEYsetup::txt_GroupSize_LostFocus()
{
    txt_GroupSize->setText(clampGroupSize(txt_GroupSize->text()));
}

// ---- Applying a circuit configuration ----

void frmORBITKEYsetup::showBusy(const QString &text)
{
    // The label is not made visible here: the first tick of tmr_Animate does that 200 ms later, so
    // an operation that calls stopBusy sooner shows no message at all.
    lbl_prgKeypadsResponded->setText(text);
    lbl_prgKeypadsResponded->adjustSize();
    tmr_Animate->start();
}

// Leaves the label as it stands; callers that want it gone hide it themselves.
void frmORBITKEYsetup::stopBusy()
{
    tmr_Animate->stop();
}

void frmORBITKEYsetup::setBusyCursor(bool busy)
{
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// Index 1 writes the settings to the base itself, index 0 sends them to a range of keypads. The
// index 0 button is also the STOP button. The checks run on a stop click too, and they pass again
// because EnableControls has locked the boxes they read.
void frmORBITKEYsetup::cmd_ApplyConfig_Click(int index)
{
    const qint32 low = intValue(txt_KpadApplyConfig[0]->text());
    const qint32 high = intValue(txt_KpadApplyConfig[1]->text());
    // universeSize gives back two numbers: boxValue replaces the typed text when it differs, and
    // argument is what the V4 keypad request receives.
    const UniverseSize universe = universeSize(intValue(txt_KpadUniverseSize->text()), low, high);
    if (universe.boxValue != intValue(txt_KpadUniverseSize->text()))
        txt_KpadUniverseSize->setText(QString::number(universe.boxValue));
    lbl_prgKeypadsResponded->setVisible(false);
    prg_KeypadsResponded->setVisible(false);

    const qint32 channel = intValue(txt_RadioChannel->text());
    const qint32 session = intValue(txt_SessionID->text());
    QString refusal;
    // Blank boxes are tested before the ranges, so that a blank gets its own message and not one
    // about a number too low. Channels 6 to 77 and sessions 0 to 255 are accepted, and the first
    // failed test supplies the message.
    if (txt_RadioChannel->text().isEmpty())
        refusal = QStringLiteral("Please enter a value for Radio Channel");
    else if (txt_SessionID->text().isEmpty())
        refusal = QStringLiteral("Please enter a value for Session ID");
    else if (channel < 6)
        refusal = QStringLiteral("Radio Channel cannot be less than 6");
    else if (channel > 77)
        refusal = QStringLiteral("Radio Channel cannot be greater than 77");
    else if (session < 0)
        refusal = QStringLiteral("Session ID cannot be less than 0");
    else if (session > 255)
        refusal = QStringLiteral("Session ID cannot be greater than 255");
    if (!refusal.isEmpty()) {
        prompt().msgBox(refusal, Msg::OkOnly, kTitleApply);
        return;
    }
    const bool beep = chk_ErrorBeep->isChecked();

    if (index == 1) {
        lbl_DataRate->clear();
        lbl_ErrorBeep->clear();
        lbl_GroupSize->clear();
        lbl_RadioChannel->setText(QStringLiteral("Retrieving"));
        lbl_SessionID->setText(QStringLiteral("Info"));
        lbl_RadioChannel->setAlignment(Qt::AlignCenter);
        lbl_SessionID->setAlignment(Qt::AlignCenter);
        // The base gets the full range of its port, not the range typed into the boxes. The last
        // argument is true here and false in the keypad requests further down. No STOP state is
        // entered, so the window stays usable.
        if (BaseOnV4Control)
            m_bases.v4SetSessionConfig(
                v4Base(), float(gridLo()), float(gridHi()), 0, channel, session, beep, true);
        else
            m_bases.v3InitialiseBase(SelectedBaseIndex,
                float(gridLo()),
                float(gridHi()),
                qint16(intValue(txt_GroupSize->text())),
                qint16(channel),
                qint16(session),
                0,
                beep,
                true);
        return;
    }

    // Checked after the base path has returned, because the typed range matters for keypads alone.
    // Numbers from 1 to 4095 are accepted, and equal low and high values address a single keypad.
    if (low <= 0)
        refusal = QStringLiteral("Keypad Low cannot be less than 1");
    else if (high > kHighestKeypad)
        refusal = QStringLiteral("Keypad High cannot be greater than 4095");
    else if (high < low)
        refusal = QStringLiteral("Keypad High cannot be less than Keypad Low");
    if (!refusal.isEmpty()) {
        prompt().msgBox(refusal, Msg::OkOnly, kTitleApply);
        return;
    }

    if (cmd_ApplyConfig[0]->text() != kApplyToKeypads) {
        // ShowFailedOrbitkeys unlocks the controls because AwaitingKeypadResponses is still set
        // from the start of the run. Called without an argument, it leaves the grid colours as
        // they are.
        if (BaseOnV4Control) {
            m_bases.v4StopOperation(v4Base());
            lbl_prgKeypadsResponded->setVisible(false);
            ShowFailedOrbitkeys();
        }
        cmd_ApplyConfig[0]->setText(kApplyToKeypads);
        stopBusy();
        return;
    }

    setBusyCursor(true);
    // The caption must read STOP before BuildKeypadGrid runs, since that is how it knows to lay
    // out the typed range and not the whole range of the port.
    cmd_ApplyConfig[0]->setText(kStop);
    m_shared.AwaitingKeypadResponses = true;
    // LastGridAction still names the previous operation at this point, so it has to be updated
    // after this call. Repeating the same operation keeps the green cells; a different one starts
    // with a blank grid.
    BuildKeypadGrid(LastGridAction != QLatin1String("ApplyConfig"));
    LastGridAction = QStringLiteral("ApplyConfig");
    showBusy(QStringLiteral("     |Applying Config to Keypads|     "));
    EnableControls(false, {cmd_ApplyConfig[0], fra_Config[0], fra_Config[2], fra_Config[6], tab_Options});

    if (BaseOnV4Control) {
        m_bases.v4SetSessionConfig(
            v4Base(), float(low), float(high), universe.argument, channel, 0, beep, false);
    } else if (m_bases.v3Live(SelectedBaseIndex)) {
        // The V3 request is sent from a 20 ms timer, so this handler returns to the event loop and
        // the window can show the STOP caption and the grid first.
        tmr_ApplyKeypadConfig->start();
    } else {
        prompt().msgBox(kNotFound, Msg::Critical, kTitleConfig);
    }
}

// Reads the boxes again instead of being handed the values; EnableControls locked them before the
// timer was started, so they still hold what was checked.
void frmORBITKEYsetup::tmr_ApplyKeypadConfig_Timer()
{
    tmr_ApplyKeypadConfig->stop();
    m_bases.v3InitialiseBase(SelectedBaseIndex,
        float(intValue(txt_KpadApplyConfig[0]->text())),
        float(intValue(txt_KpadApplyConfig[1]->text())),
        0,
        qint16(intValue(txt_RadioChannel->text())),
        qint16(intValue(txt_SessionID->text())),
        opt_DataRate[1]->isChecked() ? 1 : 0,
        chk_ErrorBeep->isChecked(),
        false);
}

// The label's own text, together with BarsMovingIn, carries the animation from one tick to the
// next, so text set on the label while the timer runs becomes the next frame. repaint() draws at
// once and does not wait for a paint event.
void frmORBITKEYsetup::tmr_Animate_Timer()
{
    lbl_prgKeypadsResponded->setVisible(true);
    lbl_prgKeypadsResponded->raise();
    lbl_prgKeypadsResponded->setText(animateBusyText(lbl_prgKeypadsResponded->text(), BarsMovingIn));
    lbl_prgKeypadsResponded->repaint();
}

// A nonzero comPort picks the Comm Port wording and zero the Base Station one. The controls are
// enabled again because an operation in progress will have locked them.
void frmORBITKEYsetup::CommunicationError(qint32 baseIndex, float comPort)
{
    const QString text = (comPort != 0 ? QStringLiteral("Communication Error - Comm Port ")
                                       : QStringLiteral("Communication Error - Base Station "))
        + QString::number(baseIndex) + kCrLf + kCrLf
        + QStringLiteral("It may be necessary to remove and reconnect the base station before continuing");
    prompt().msgBox(text, Msg::Critical, QStringLiteral("tallix"));
    stopBusy();
    EnableControls(true);
}

// ---- The keypad grid ----

void frmORBITKEYsetup::setCellColour(int column, int row, qint32 colour)
{
    // A cell may have no item yet, for instance past the last keypad number. setItem passes
    // ownership of the new item to the table.
    QTableWidgetItem *item = FlexGrid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        FlexGrid->setItem(row, column, item);
    }
    // The colour is stored twice: as a number under UserRole, which cellColour reads back for
    // comparisons, and as the visible background. Painting a cell without setting the number would
    // make it count as uncoloured.
    item->setData(Qt::UserRole, colour);
    item->setBackground(colourOf(colour));
}

// A cell without an item, or without a stored colour, reads as ButtonFace, so callers need no
// special case for cells not yet coloured. keypadCellColour gives the same answer for a keypad
// outside the grid.
qint32 frmORBITKEYsetup::cellColour(int column, int row) const
{
    const QTableWidgetItem *item = FlexGrid->item(row, column);
    return item && item->data(Qt::UserRole).isValid() ? item->data(Qt::UserRole).toInt()
                                                      : OrbitColour::ButtonFace;
}

qint32 frmORBITKEYsetup::keypadCellColour(qint32 keypad) const
{
    if (!m_grid.contains(keypad))
        return OrbitColour::ButtonFace;
    const KeypadGridLayout::Cell cell = m_grid.cellOf(keypad);
    return cellColour(cell.column, cell.row);
}

// Lays out one cell per keypad number and opens the window to its full height. With resetColours
// false, keypads that were green stay green; red and orange are dropped. If the old grid ran from
// 1 to 10 with 3 green and the new one runs from 3 to 20, keypad 3 is green again in its new cell.
void frmORBITKEYsetup::BuildKeypadGrid(bool resetColours)
{
    qint32 low = gridLo();
    qint32 high = gridHi();
    if (cmd_ApplyConfig[0]->text() == kStop) {
        low = intValue(txt_KpadApplyConfig[0]->text());
        high = intValue(txt_KpadApplyConfig[1]->text());
    }
    // The old layout and the green numbers must be collected before clear(), which deletes the
    // items that hold the colours. Numbers are remembered and not cells, because a new range moves
    // a keypad to another cell.
    const KeypadGridLayout old = m_grid;
    QSet<qint32> green;
    // Hidden while it is filled, so that it is not redrawn for one cell after another.
    FlexGrid->setVisible(false);
    if (!resetColours) {
        for (qint32 n = old.low(); n <= old.high(); ++n) {
            const KeypadGridLayout::Cell cell = old.cellOf(n);
            if (old.contains(n) && cellColour(cell.column, cell.row) == OrbitColour::Green)
                green.insert(n);
        }
    }
    m_grid = KeypadGridLayout(low, high);
    FlexGrid->clear();
    FlexGrid->setColumnCount(m_grid.columns());
    FlexGrid->setRowCount(m_grid.columns() > 0 ? KeypadGridLayout::kRows : 0);
    for (int c = 0; c < m_grid.columns(); ++c)
        FlexGrid->setColumnWidth(c, px(kColumnTwips));
    // contains() ends the loop, so an empty layout adds no cells; the table then has no rows or
    // columns either.
    for (qint32 n = m_grid.low(); m_grid.contains(n); ++n) {
        const KeypadGridLayout::Cell cell = m_grid.cellOf(n);
        auto *item = new QTableWidgetItem(QString::number(n));
        item->setForeground(colourOf(OrbitColour::Blue));
        item->setTextAlignment(Qt::AlignCenter);
        FlexGrid->setItem(cell.row, cell.column, item);
        if (green.contains(n))
            setCellColour(cell.column, cell.row, OrbitColour::Green);
    }
    FlexGrid->setVisible(true);
    setHeightTwips(kExpandedTwips);
}

// Marks a keypad as having answered. Numbers outside the grid are ignored, and making the cell
// current scrolls it into view in a wide grid. The text test skips cells that stand for no keypad.
void frmORBITKEYsetup::ResponseRecieved(qint16 kpadNum)
{
    if (!m_grid.contains(kpadNum))
        return;
    const KeypadGridLayout::Cell cell = m_grid.cellOf(kpadNum);
    FlexGrid->setCurrentCell(cell.row, cell.column);
    const QTableWidgetItem *item = FlexGrid->item(cell.row, cell.column);
    if (item && !item->text().isEmpty())
        setCellColour(cell.column, cell.row, OrbitColour::Green);
}

// Ends a wait for keypads. Passing false paints red each keypad that is neither green nor orange;
// passing true or nothing leaves the colours alone. The controls are unlocked only while
// AwaitingKeypadResponses is set, and the flag is not lowered here, so a caller that lowers it
// must do so after this call. The busy cursor is removed in either case.
void frmORBITKEYsetup::ShowFailedOrbitkeys(std::optional<bool> leaveGridColours)
{
    if (m_shared.AwaitingKeypadResponses) {
        if (leaveGridColours.has_value() && !*leaveGridColours) {
            FlexGrid->setVisible(false);
            for (qint32 n = m_grid.low(); m_grid.contains(n); ++n) {
                const KeypadGridLayout::Cell cell = m_grid.cellOf(n);
                const qint32 colour = cellColour(cell.column, cell.row);
                if (colour != OrbitColour::Green && colour != OrbitColour::Orange)
                    setCellColour(cell.column, cell.row, OrbitColour::Red);
            }
            FlexGrid->setVisible(true);
        }
        EnableControls(true);
    }
    setBusyCursor(false);
}

// Clears the colours and keeps the numbers. Keypads reset here no longer count as green, so the
// next BuildKeypadGrid does not carry them over.
void frmORBITKEYsetup::cmd_ResetGrid_Click()
{
    FlexGrid->setVisible(false);
    for (int r = 0; r < FlexGrid->rowCount(); ++r) {
        for (int c = 0; c < FlexGrid->columnCount(); ++c)
            setCellColour(c, r, OrbitColour::ButtonFace);
    }
    FlexGrid->setVisible(true);
}

void frmORBITKEYsetup::cmd_CollapseHeight_Click()
{
    setHeightTwips(kCollapsedTwips);
}

// ---- Keypad Config tab ----

void frmORBITKEYsetup::cmd_RetrieveKpadConfig_Click(int index)
{
    // Index 0 retrieves: it writes 0 into both boxes and sends alias 0 and serial 0. Index 1
    // programs a keypad and needs both numbers to be at least 1. The upper limits are checked for
    // both buttons, before the boxes are reset.
    const QString title = QStringLiteral("Keypad Config");
    if (val(txt_HID->text()) > kHighestSerial) {
        prompt().msgBox(
            QStringLiteral("HID (Serial Number) cannot be greater than 255255255"), Msg::OkOnly, title);
        return;
    }
    if (val(txt_SID->text()) > kHighestKeypad) {
        prompt().msgBox(QStringLiteral("SID (Alias) cannot be greater than 4095"), Msg::OkOnly, title);
        return;
    }
    qint32 alias = 0;
    qint32 serial = 0;
    if (index == 0) {
        txt_HID->setText(QStringLiteral("0"));
        txt_SID->setText(QStringLiteral("0"));
    } else {
        if (val(txt_HID->text()) < 1) {
            prompt().msgBox(QStringLiteral("HID (Serial Number) cannot be less than 1"), Msg::OkOnly, title);
            return;
        }
        if (val(txt_SID->text()) < 1) {
            prompt().msgBox(QStringLiteral("SID (Alias) cannot be less than 1"), Msg::OkOnly, title);
            return;
        }
        alias = intValue(txt_SID->text());
        serial = intValue(txt_HID->text());
    }
    for (QLabel *label : {lbl_KpadVersion[0],
             lbl_KpadVersion[1],
             lbl_KpadBatteryLevel,
             lbl_KpadGroupID,
             lbl_KpadSessionID,
             lbl_KpadSID,
             lbl_KpadRadioChannel})
        label->clear();
    // Must be set before the request goes out, because the wait below takes any other non-empty
    // text in this label as the answer.
    lbl_KpadHID->setText(kRetrieving);

    // The base is fixed once for all requests below. Events run during the wait, so the selection
    // could change, and a repeat must still go to the same base.
    const bool v4 = BaseOnV4Control;
    const qint32 base = v4 ? v4Base() : SelectedBaseIndex;
    const auto request = [this, v4, base](qint32 a, qint32 s) {
        if (v4)
            m_bases.v4RequestKeypadConfig(base, a, s);
        else
            m_bases.v3RequestKeypadConfig(base, qint16(a), QString::number(s));
    };
    request(alias, serial);

    // The drivers fill the labels while the wait lets their events run.
    QPointer<frmORBITKEYsetup> self(this);
    // The window may be closed and deleted while the wait runs events, since showOrbitKeySettings
    // sets WA_DeleteOnClose. The condition therefore tests self first, and no member may be
    // touched afterwards until self has been checked again.
    waitUntil([&] { return !self || (lbl_KpadHID->text() != kRetrieving && !lbl_KpadHID->text().isEmpty()); },
        kKeypadWaitMs);
    if (!self)
        return;
    // No usable answer within 4 seconds, or "No Response", leads to one repeat of the request.
    // That second answer is not waited for.
    const QString answer = lbl_KpadHID->text();
    if (answer == kRetrieving || answer.isEmpty() || answer == kNoResponse) {
        lbl_KpadHID->setText(kRetrieving);
        request(alias, serial);
    }
    // Asks again by serial number alone when a V4 base reports a keypad of major version 3 or
    // higher. If the labels show version 3 and serial 120045, this request carries alias 0 and
    // serial 120045.
    if (v4 && val(lbl_KpadVersion[0]->text()) >= 3 && val(lbl_KpadHID->text()) > 0
        && ((alias > 0 && serial > 0) || (alias == 0 && serial == 0)))
        m_bases.v4RequestKeypadConfig(base, 0, intValue(lbl_KpadHID->text()));
}

// Reports whatever the labels hold at the moment of the call, so they must be filled in
// beforehand.
void frmORBITKEYsetup::ShowMsgBox()
{
    const QString text = QStringLiteral("Serial Number: \t") + lbl_KpadHID->text() + kCrLf
        + QStringLiteral("Alias: \t\t") + lbl_KpadSID->text() + kCrLf + QStringLiteral("Radio Channel: \t")
        + lbl_KpadRadioChannel->text() + kCrLf + QStringLiteral("Session ID: \t") + lbl_KpadSessionID->text()
        + kCrLf + QStringLiteral("Version: \t\t") + lbl_KpadVersion[0]->text() + QLatin1Char('.')
        + lbl_KpadVersion[1]->text();
    prompt().msgBox(text, Msg::Information, QStringLiteral("Keypad Found"));
}

void frmORBITKEYsetup::cmd_RetrieveAllBatteryLevels_Click()
{
    if (BaseOnV3Control && !m_bases.v3Live(SelectedBaseIndex)) {
        prompt().msgBox(kNotFound, Msg::Critical, kTitleConfig);
        return;
    }
    // A caption other than "Test Batteries" means that a test is running and this click ends it. A
    // V4 base is told to stop; for a V3 base the label reports the cancelling and the flag,
    // caption and cursor are reset.
    if (cmd_RetrieveAllBatteryLevels->text() != kTestBatteries) {
        if (BaseOnV4Control) {
            m_bases.v4StopOperation(v4Base());
            stopBusy();
            lbl_prgKeypadsResponded->setVisible(false);
        } else {
            lbl_prgKeypadsResponded->setText(QStringLiteral("User Cancelled Battery Test"));
        }
        setBusyCursor(false);
        m_shared.BatteryTestRunning = false;
        cmd_RetrieveAllBatteryLevels->setText(kTestBatteries);
        return;
    }
    cmd_RetrieveAllBatteryLevels->setText(kStop);
    setBusyCursor(true);
    // The keypads that answered an earlier test are forgotten first, and the grid is laid out
    // before the request, because DisplayBatteryStatus ignores keypads that have no cell.
    m_shared.BatteryAnsweredKeypads.clear();
    BuildKeypadGrid(LastGridAction != QLatin1String("TestBatteries"));
    LastGridAction = QStringLiteral("TestBatteries");
    // Raised before the request goes out, so that an answer arriving at once already finds the
    // test marked as running.
    m_shared.BatteryTestRunning = true;
    if (BaseOnV4Control) {
        showBusy(QStringLiteral("     |Retrieving Keypad Information|     "));
        m_bases.v4RequestKeypadConfig(v4Base(), 0, 0, true);
    } else {
        RetrieveAllBatteryLevels(true);
    }
}

// Sends the same pair as Retrieve Config does, alias 0 and serial "0". The grid and
// BatteryTestRunning must be set up by the caller.
void frmORBITKEYsetup::RetrieveAllBatteryLevels(bool /*start*/)
{
    m_bases.v3RequestKeypadConfig(SelectedBaseIndex, 0, QStringLiteral("0"));
}

// Finds the cell as ResponseRecieved does, but batteryColour chooses the colour from the level and
// the keypad's major version together. A keypad outside the grid is ignored.
void frmORBITKEYsetup::DisplayBatteryStatus(qint16 alias, qint16 batteryLevel, qint16 major)
{
    if (!m_grid.contains(alias))
        return;
    const KeypadGridLayout::Cell cell = m_grid.cellOf(alias);
    FlexGrid->setCurrentCell(cell.row, cell.column);
    setCellColour(cell.column, cell.row, batteryColour(batteryLevel, major));
}

void frmORBITKEYsetup::cmd_SetKpadBatteryCounter_Click()
{
    const std::optional<QString> entered
        = prompt().inputBox(QStringLiteral("Enter the new battery level for the above keypad (0-250)"),
            QStringLiteral("Set Keypad Battery Counter"));
    // A cancelled box sets nothing (it would otherwise read as a level of 0).
    if (!entered)
        return;
    // The keypad to change is the one the labels show, so its details must have been retrieved
    // first. An empty alias reads as 0 and is refused.
    const qint32 alias = intValue(lbl_KpadSID->text());
    if (alias <= 0) {
        prompt().msgBox(
            QStringLiteral("Alias cannot be less than 1"), Msg::Critical, QStringLiteral("Invalid Keypad"));
        return;
    }
    if (alias >= 4096) {
        prompt().msgBox(QStringLiteral("Alias cannot be greater than 4095"),
            Msg::Critical,
            QStringLiteral("Invalid Keypad"));
        return;
    }
    const double level = val(*entered);
    if (level < 0) {
        prompt().msgBox(QStringLiteral("Battery counter cannot be less than 0"),
            Msg::Critical,
            QStringLiteral("Invalid Entry"));
        return;
    }
    if (level > 254) {
        prompt().msgBox(QStringLiteral("Battery counter cannot be greater than 254"),
            Msg::Critical,
            QStringLiteral("Invalid Entry"));
        return;
    }
    // Cleared so that the old level cannot be taken for the new one. Fractions are rounded before
    // sending, with halves going to the even number: 12.5 is sent as 12.
    lbl_KpadBatteryLevel->clear();
    m_bases.v3SetBatteryCounter(
        SelectedBaseIndex, lbl_KpadHID->text(), qint16(alias), qint16(roundHalfEven(level)));
}

// Starts a scan or stops the one in progress, and Form_Unload calls it for the latter. Both ends
// must lie between 6 and 77 with the high one not below the low one; equal values scan a single
// channel.
void frmORBITKEYsetup::cmd_MultiChannelScan_Click()
{
    const qint32 from = intValue(txt_ScanChannel[0]->text());
    const qint32 to = intValue(txt_ScanChannel[1]->text());
    const QString title = QStringLiteral("Multi Channel Scan");
    if (from < 6 || from > 77) {
        prompt().msgBox(QStringLiteral("Low channel out of range, allowed channels are from 6 to 77"),
            Msg::Information,
            title);
        return;
    }
    if (to <= 5 || to > 77 || to < from) {
        prompt().msgBox(QStringLiteral("High channel out of range, allowed channels are from 6 to 77"),
            Msg::Information,
            title);
        return;
    }
    // The same driver call serves both cases: a last argument of 1 starts the scan and 0 stops it.
    const bool stopping = cmd_MultiChannelScan->text() != kScan;
    setBusyCursor(!stopping);
    cmd_MultiChannelScan->setText(stopping ? kScan : kStop);
    const qint32 start = stopping ? 0 : 1;
    if (BaseOnV4Control)
        m_bases.v4ScanChannels(v4Base(), from, to, start);
    else
        m_bases.v3ScanChannels(SelectedBaseIndex, from, to, start);
    // The channel boxes are locked too, because the stop click reads and checks them again before
    // it reaches the driver call. Locking the base list keeps the stop going to the base that is
    // scanning.
    for (QWidget *w : std::initializer_list<QWidget *>{cmd_ApplyCharSet,
             cmd_ApplyConfig[0],
             cmd_ApplyConfig[1],
             cmd_Exit,
             cmd_RetrieveAllBatteryLevels,
             cmd_RetrieveKpadConfig[0],
             cmd_RetrieveKpadConfig[1],
             cmd_SetKpadBatteryCounter,
             txt_ScanChannel[0],
             txt_ScanChannel[1],
             lst_ORBITKEYComPorts})
        w->setEnabled(stopping);
}

// ---- Display Config tab: the character set ----

void frmORBITKEYsetup::ClearCharacterSet()
{
    // Drops the segment patterns, the selected key and its frame, and shows the segments as unlit.
    // Setting SelectedButton to -1 makes the segment and LED handlers do nothing until a key is
    // clicked.
    characterSet.clearSegments();
    SelectedButton = -1;
    for (QLabel *segment : lbl_7Seg)
        segment->setStyleSheet(backgroundSheet(OrbitColour::ButtonFace));
    for (QLabel *key : lbl_Button)
        key->setFrameStyle(QFrame::NoFrame);
}

// The clearing goes first, since it would wipe the segments just loaded. It also drops the
// selection, so the new patterns become visible when a key is clicked, not at once.
void frmORBITKEYsetup::LoadNumericCharacterSet()
{
    ClearCharacterSet();
    characterSet.loadNumeric();
}

void frmORBITKEYsetup::LoadAlphaCharacterSet()
{
    ClearCharacterSet();
    characterSet.loadAlpha();
}

// Without a selected key the segments are drawn unlit, which also keeps -1 from being used as an
// array index.
void frmORBITKEYsetup::paintSegments()
{
    for (int s = 0; s < OrbitCharacterSet::kSegments; ++s) {
        const bool lit = SelectedButton >= 0 && characterSet.segmentOn[SelectedButton][s] == 1;
        lbl_7Seg[s]->setStyleSheet(backgroundSheet(lit ? OrbitColour::Red : OrbitColour::ButtonFace));
    }
}

// A radius of 25 on the 50 by 50 label makes a circle.
void frmORBITKEYsetup::paintLed(qint32 colour)
{
    Shape1->setStyleSheet(
        QStringLiteral("%1 border: 1px solid black; border-radius: 25px;").arg(backgroundSheet(colour)));
}

// Moves the frame from the old key to the new one. The LED and the segments are both repainted
// whichever keypad type is chosen, because opt_KpadType_Click just swaps the two frames and paints
// nothing.
void frmORBITKEYsetup::lbl_Button_Click(int index)
{
    if (index < 0 || index >= OrbitCharacterSet::kKeys)
        return;
    if (SelectedButton >= 0)
        lbl_Button[SelectedButton]->setFrameStyle(QFrame::NoFrame);
    SelectedButton = qint16(index);
    lbl_Button[index]->setFrameStyle(QFrame::Box | QFrame::Plain);
    paintLed(characterSet.singleLedColour[index]);
    paintSegments();
}

// Switches one segment of the selected key. A stored value other than 1 counts as off and becomes
// 1.
void frmORBITKEYsetup::lbl_7Seg_Click(int index)
{
    if (SelectedButton < 0 || index < 0 || index >= OrbitCharacterSet::kSegments)
        return;
    qint16 &flag = characterSet.segmentOn[SelectedButton][index];
    flag = flag == 1 ? 0 : 1;
    paintSegments();
}

// Each click moves the selected key's colour on from red to green to ButtonFace, meaning unlit,
// and back to red. A colour outside this cycle also goes to red. The reference changes the
// character set directly, so nothing needs saving afterwards.
void frmORBITKEYsetup::lbl_SLED_Click()
{
    if (SelectedButton < 0)
        return;
    qint32 &colour = characterSet.singleLedColour[SelectedButton];
    colour = colour == OrbitColour::Red ? OrbitColour::Green
        : colour == OrbitColour::Green  ? OrbitColour::ButtonFace
                                        : OrbitColour::Red;
    paintLed(colour);
}

void frmORBITKEYsetup::opt_KpadType_Click(int index)
{
    fra_7Seg[index]->setVisible(true);
    fra_7Seg[1 - index]->setVisible(false);
}

bool frmORBITKEYsetup::singleLedMode() const
{
    return opt_KpadType[0]->isChecked();
}

// Writes the cleaned bits back into the caller's string, even when they are invalid. Invalid bits
// bring up a message and give an empty QVariant; so does a type code other than 2, or a pattern
// without a value, but without the message.
QVariant frmORBITKEYsetup::ConvertFromBitPattern(QString &bits, int returnDataType)
{
    const BitPattern pattern = convertFromBitPattern(bits);
    bits = pattern.cleaned;
    if (pattern.invalid) {
        prompt().msgBox(QStringLiteral("Function: ConvertFromBitPattern") + kCrLf + kCrLf
                + QStringLiteral("A value other than 0 or 1 was ")
                + QStringLiteral("found in the Bits string.") + kCrLf + kCrLf + QStringLiteral("A ")
                + QStringLiteral("value of 0 ")
                + QStringLiteral("has been returned to the calling procedure."),
            Msg::Critical,
            QStringLiteral("Unable to convert"));
        return {};
    }
    if (returnDataType != kIntegerType || !pattern.value)
        return {};
    return QVariant::fromValue(*pattern.value);
}

// Builds the text for the chosen keypad type. The callback converts a copy of each pattern it is
// given and drops the result, so its one visible effect is the message for invalid bits.
QString frmORBITKEYsetup::characterSetToSend()
{
    return characterSet.characterSetText(singleLedMode(), [this](int, const QString &bits) {
        QString b = bits;
        ConvertFromBitPattern(b, kIntegerType);
    });
}

void frmORBITKEYsetup::cmd_ApplyCharSet_Click()
{
    const QString text = characterSetToSend();
    lbl_prgKeypadsResponded->setVisible(false);
    prg_KeypadsResponded->setVisible(false);
    if (cmd_ApplyCharSet->text() != kApplyCharSet) {
        // Must come before the flag below is lowered, as ShowFailedOrbitkeys looks at that flag.
        ShowFailedOrbitkeys();
        m_shared.AwaitingKeypadResponses = false;
        cmd_ApplyCharSet->setText(kApplyCharSet);
        lbl_prgKeypadsResponded->setVisible(false);
        stopBusy();
        if (BaseOnV4Control)
            m_bases.v4StopOperation(v4Base());
        EnableControls(true);
        return;
    }
    // Tested after the stop branch, so the click that ends a run is not turned away. A V3 base has
    // no call for user character sets here and gets a message.
    if (!BaseOnV4Control) {
        prompt().msgBox(
            QStringLiteral("Not available for this version of the OrbitKey"), Msg::Critical, kTitleConfig);
        return;
    }
    setBusyCursor(true);
    m_shared.AwaitingKeypadResponses = true;
    // The button on the Circuit Config page does not read STOP during this operation, so the grid
    // covers the whole range of the port even if the boxes hold a narrower one.
    BuildKeypadGrid(LastGridAction != QLatin1String("CharSet"));
    LastGridAction = QStringLiteral("CharSet");
    showBusy(QStringLiteral("     |Applying Character Set|     "));
    EnableControls(false, {cmd_ApplyCharSet, fra_CharacterSet, tab_Options});
    cmd_ApplyCharSet->setText(kStop);
    // Sent last, when the grid, the flag and the STOP caption are ready for the answers.
    m_bases.v4SetUserCharacterSet(
        v4Base(), text, intValue(txt_KpadApplyConfig[0]->text()), intValue(txt_KpadApplyConfig[1]->text()));
}

void frmORBITKEYsetup::cmd_TestCharSet_Click()
{
    if (cmd_TestCharSet->text() != kTest) {
        lbl_prgKeypadsResponded->setVisible(false);
        cmd_TestCharSet->setText(kTest);
        EnableControls(true);
        stopBusy();
        setBusyCursor(false);
        m_bases.v4StopOperation(v4Base());
        return;
    }
    cmd_TestCharSet->setText(kStop);
    setBusyCursor(true);
    m_shared.AwaitingKeypadResponses = true;
    BuildKeypadGrid(LastGridAction != QLatin1String("CharSetTest"));
    LastGridAction = QStringLiteral("CharSetTest");
    showBusy(QStringLiteral("     |Testing Character Set|     "));
    EnableControls(false, {cmd_TestCharSet, fra_CharacterSet, tab_Options});
    // The test is a keypad vote over the typed range. No character set is sent with it, so edits
    // not yet applied do not reach the keypads this way.
    m_bases.v4StartKeypadVote(v4Base(),
        float(intValue(txt_KpadApplyConfig[0]->text())),
        float(intValue(txt_KpadApplyConfig[1]->text())));
}

void frmORBITKEYsetup::mnu_LoadCharSet_Click()
{
    // The loop goes round again only for an abandoned file. Cancelling the dialog, or naming a
    // file that does not exist, ends the method without a message.
    const FileDialogOptions options = characterFileDialog();
    for (;;) {
        const std::optional<QString> path = prompt().openFileName(options);
        if (!path || !fileExists(*path))
            return;
        const TextRead file = readWholeFile(*path);
        // Error 53 is reported when the file has gone by now, and 75 when it is there but could
        // not be read.
        if (!file.ok) {
            prompt().msgBox(
                QStringLiteral("Error %1\r\n%2").arg(QFile::exists(*path) ? 75 : 53).arg(file.error),
                Msg::Critical,
                QStringLiteral("Load Error"));
            return;
        }
        // The callback returns false when the user picks Retry and true otherwise. An Abandoned
        // outcome opens the dialog again, a Failed one shows its error, and the rest end quietly.
        const CharacterFileRead read = readCharacterFile(file.text, characterSet, [&](const QString &) {
            return prompt().msgBox(QStringLiteral("Cannot load ") + *path,
                       Msg::RetryCancel | Msg::Information,
                       QStringLiteral("Unrecognised File"))
                != MsgResult::Retry;
        });
        if (read.outcome == CharacterFileRead::Outcome::Abandoned)
            continue;
        if (read.outcome == CharacterFileRead::Outcome::Failed)
            prompt().msgBox(QStringLiteral("Error %1\r\n%2").arg(read.errorNumber).arg(read.errorText),
                Msg::Critical,
                QStringLiteral("Load Error"));
        return;
    }
}

void frmORBITKEYsetup::mnu_SaveCharSet_Click()
{
    const FileDialogOptions options = characterFileDialog();
    for (;;) {
        const std::optional<QString> path = prompt().saveFileName(options);
        if (!path)
            return;
        if (fileExists(*path)) {
            // Yes goes on to write, No returns to the dialog for another name, and other answers
            // give up the save.
            const MsgResult answer
                = prompt().msgBox(QStringLiteral("The file ") + *path + QStringLiteral(" already exists")
                        + kCrLf + kCrLf + QStringLiteral("Do you want to overwrite this file?"),
                    Msg::YesNoCancel | Msg::Question,
                    QStringLiteral("Confirm File Replace"));
            if (answer == MsgResult::No)
                continue;
            if (answer != MsgResult::Yes)
                return;
            // A read-only file is refused rather than replaced behind its attribute.
            if (isReadOnly(*path)) {
                prompt().msgBox(QStringLiteral("Error 75\r\nPath/File access error"),
                    Msg::Critical,
                    QStringLiteral("Save Error"));
                return;
            }
        }
        // Written beside the old file and renamed over it: the old set survives a failed save.
        const FileResult written = writeWholeFile(*path, characterSet.fileText());
        if (!written)
            prompt().msgBox(
                QStringLiteral("Error 75\r\n") + written.error, Msg::Critical, QStringLiteral("Save Error"));
        return;
    }
}

// Opens the settings window in place of the setup window. With no base to list it returns null
// before touching the setup window, so callers must handle null. The window deletes itself when
// closed, so the returned pointer is valid only until then and must not be deleted by the caller.
frmORBITKEYsetup *showOrbitKeySettings(const OrbitFormsContext &context)
{
    const QStringList entries = orbitBaseEntries(context);
    if (entries.isEmpty())
        return nullptr;
    if (context.keypadSetup)
        context.keypadSetup->hide();
    auto *window = new frmORBITKEYsetup(context);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The list is looked up by the name buildWindow gave it; renaming it there without changing
    // this line would leave a null pointer here.
    auto *list = qobject_cast<QListWidget *>(window->named().find(QStringLiteral("lst_ORBITKEYComPorts")));
    list->addItems(entries);
    window->show();
    // setCurrentRow selects the entry but does not emit itemClicked, so the handler is called by
    // hand to load the first base. The row must be set first, as the handler reads the current
    // item.
    list->setCurrentRow(0);
    window->lst_ORBITKEYComPorts_Click();
    // Disabled as well as hidden until Form_Unload of the new window brings it back.
    if (context.keypadSetup)
        context.keypadSetup->setEnabled(false);
    return window;
}

}  // namespace tallix::controller::drivers
