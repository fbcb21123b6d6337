// The OrbitKey advanced settings window: its layout, selecting a base, and the keypad and base
// operations of its buttons.
#include "common/forms/ScreenFit.h"
#include "controller/drivers/forms/frmORBITKEYsetup.h"

#include "controller/drivers/forms/OrbitBaseChoiceFrame.h"
#include "controller/drivers/forms/OrbitCharacterSetTab.h"
#include "controller/drivers/forms/OrbitFormHelpers.h"
#include "controller/drivers/forms/OrbitKeypadsPanel.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Val.h"
#include "platform/system/Wait.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace tallix::controller::drivers {

using formhelp::caption;
using formhelp::colourOf;
using formhelp::px;

namespace {

constexpr int kWidthTwips = 7365;
constexpr int kCollapsedTwips = 6450;
constexpr int kExpandedTwips = 10860;
constexpr int kMenuHeight = 22;
constexpr qint32 kHighestKeypad = 4095;
constexpr qint32 kHighestSerial = 255255255;
constexpr int kKeypadWaitMs = 4000;
constexpr int kIntegerType = 2;  // the variant type code of a 16-bit Integer

const QString kTitleConfig = QStringLiteral("OrbitKey Config");
const QString kTitleApply = QStringLiteral("Apply Config");
const QString kNotFound = QStringLiteral("Selected Base Station Not Found");
const QString kStop = QStringLiteral("STOP");
const QString kApplyToKeypads = QStringLiteral("Apply to Keypads");
const QString kApplyCharSet = QStringLiteral("Apply Config");
const QString kTest = QStringLiteral("Test");
const QString kScan = QStringLiteral("Scan");
const QString kTestBatteries = QStringLiteral("Test Batteries");
const QString kRetrieving = QStringLiteral("Retrieving Config");
const QString kNoResponse = QStringLiteral("No Response");
const QString kV4Type = QStringLiteral("ORBITKEY BASE V3");
const QString kV3Type = QStringLiteral("ORBITKEY");
const QLatin1String kCrLf("\r\n");

qint32 intValue(const QString &text)
{
    return qint32(roundHalfEven(val(text)));
}

}  // namespace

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
    m_shared.frmORBITKEYsetup = this;
    Form_Load();
}

frmORBITKEYsetup::~frmORBITKEYsetup()
{
    if (m_shared.frmORBITKEYsetup == this)
        m_shared.frmORBITKEYsetup = nullptr;
}

// ---- Layout: the menu, the base choice, the tabs and the keypads' grid ----

void frmORBITKEYsetup::buildWindow()
{
    setFixedWidth(px(kWidthTwips));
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
    auto *bases = new OrbitBaseChoiceFrame(m_c, top, this);
    m_extra = bases->extra();
    lst_ORBITKEYComPorts = bases->lst_ORBITKEYComPorts;
    std::copy(std::begin(bases->txt_KpadApplyConfig), std::end(bases->txt_KpadApplyConfig), txt_KpadApplyConfig);
    cmd_Exit = bases->cmd_Exit;
    connect(
        lst_ORBITKEYComPorts, &QListWidget::itemClicked, this, &frmORBITKEYsetup::lst_ORBITKEYComPorts_Click);
    connect(cmd_Exit, &QPushButton::clicked, this, &frmORBITKEYsetup::cmd_Exit_Click);
    chk_invisible
        = m_c.add(new QCheckBox(QStringLiteral("Invisible"), this), QStringLiteral("chk_invisible"));
    chk_invisible->setVisible(false);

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
    tab_Options->addTab(buildCircuitTab(), QStringLiteral("Circuit Config"));
    tab_Options->addTab(buildKeypadTab(), QStringLiteral("Keypad Config"));
    tab_Options->addTab(buildDisplayTab(), QStringLiteral("Display Config"));
    connect(tab_Options, &QTabWidget::currentChanged, this, &frmORBITKEYsetup::tab_Options_Click);

    buildGridArea();
}

QWidget *frmORBITKEYsetup::buildCircuitTab()
{
    auto *tab = new OrbitCircuitTab(m_c, kApplyToKeypads);
    m_circuit = tab;
    static_cast<OrbitCircuitControls &>(*this) = *tab;
    for (int i = 0; i < 2; ++i)
        connect(cmd_ApplyConfig[i], &QPushButton::clicked, this, [this, i] { cmd_ApplyConfig_Click(i); });
    return tab;
}

QWidget *frmORBITKEYsetup::buildKeypadTab()
{
    auto *tab = new OrbitKeypadTab(m_c, kScan, kTestBatteries);
    m_keypadTab = tab;
    static_cast<OrbitKeypadControls &>(*this) = *tab;
    for (int i = 0; i < 2; ++i) {
        connect(cmd_RetrieveKpadConfig[i], &QPushButton::clicked, this, [this, i] {
            cmd_RetrieveKpadConfig_Click(i);
        });
    }
    connect(cmd_MultiChannelScan, &QPushButton::clicked, this, &frmORBITKEYsetup::cmd_MultiChannelScan_Click);
    connect(cmd_RetrieveAllBatteryLevels,
        &QPushButton::clicked,
        this,
        &frmORBITKEYsetup::cmd_RetrieveAllBatteryLevels_Click);
    connect(cmd_SetKpadBatteryCounter,
        &QPushButton::clicked,
        this,
        &frmORBITKEYsetup::cmd_SetKpadBatteryCounter_Click);
    return tab;
}

QWidget *frmORBITKEYsetup::buildDisplayTab()
{
    m_charSet = new OrbitCharacterSetTab(m_c, characterSet, SelectedButton, kApplyCharSet, kTest);
    fra_CharacterSet = m_charSet->fra_CharacterSet;
    cmd_ApplyCharSet = m_charSet->cmd_ApplyCharSet;
    cmd_TestCharSet = m_charSet->cmd_TestCharSet;
    connect(cmd_ApplyCharSet, &QPushButton::clicked, this, &frmORBITKEYsetup::cmd_ApplyCharSet_Click);
    connect(cmd_TestCharSet, &QPushButton::clicked, this, &frmORBITKEYsetup::cmd_TestCharSet_Click);
    return m_charSet;
}

void frmORBITKEYsetup::buildGridArea()
{
    const int top = kMenuHeight + 4 + 116 + 284 + m_extra;
    m_keypads = new OrbitKeypadsPanel(m_c, this);
    fra_KeypadsResponded = m_keypads;
    fra_KeypadsResponded->setGeometry(6, top, 478, px(kExpandedTwips) + m_extra - top - 8);
    FlexGrid = m_keypads->FlexGrid;
    cmd_ResetGrid = m_keypads->cmd_ResetGrid;
    cmd_CollapseHeight = m_keypads->cmd_CollapseHeight;
    prg_KeypadsResponded = m_keypads->prg_KeypadsResponded;
    connect(cmd_ResetGrid, &QPushButton::clicked, this, &frmORBITKEYsetup::cmd_ResetGrid_Click);
    connect(cmd_CollapseHeight, &QPushButton::clicked, this, &frmORBITKEYsetup::cmd_CollapseHeight_Click);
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
    if (m_ctx.controlKeypad()) {
        for (int p = 0; p < ports.portCount && p < ports.baseType.size(); ++p) {
            if (ports.baseType.at(p).toUpper() == kV4Type)
                m_bases.v4SetPresenterSession(ports.portNumber.value(p), 0);
        }
    }
    if (QWidget *setup = m_ctx.keypadSetup.data()) {
        const QRect r = setup->geometry();
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
    LoadNumericCharacterSet();
    SelectedButton = -1;
    EnableControls(false);
    m_circuit->clearNewConfig();
    m_circuit->clearCurrentConfig();
    m_keypadTab->clearKeypad();
    for (QLineEdit *box : {txt_KpadApplyConfig[0], txt_KpadApplyConfig[1], txt_KpadUniverseSize})
        box->clear();
    tmr_display->start();
}

void frmORBITKEYsetup::tmr_display_Timer()
{
    tmr_display->stop();
    if (!chk_invisible->isChecked())
        show();
    QCoreApplication::processEvents();
    setHeightTwips(kCollapsedTwips);
}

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

void frmORBITKEYsetup::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (cmd_MultiChannelScan->text() == kStop)
        cmd_MultiChannelScan_Click();
    setBusyCursor(false);
    if (QWidget *setup = m_ctx.keypadSetup.data()) {
        setup->setVisible(true);
        QCoreApplication::processEvents();
        setup->setEnabled(true);
        if (m_ctx.refreshPorts)
            m_ctx.refreshPorts();
    }
    m_shared.AwaitingKeypadResponses = false;
    if (m_shared.frmORBITKEYsetup == this)
        m_shared.frmORBITKEYsetup = nullptr;
    if (m_ctx.unloadAllDrivers)
        m_ctx.unloadAllDrivers();
}

// ---- Selecting a base ----

qint32 frmORBITKEYsetup::v4Base() const
{
    return m_ctx.ports().portNumber.value(int(SelectedPortIndex));
}

qint32 frmORBITKEYsetup::gridLo() const
{
    return m_ctx.ports().gridLo.value(int(SelectedPortIndex));
}

qint32 frmORBITKEYsetup::gridHi() const
{
    return m_ctx.ports().gridHi.value(int(SelectedPortIndex));
}

void frmORBITKEYsetup::lst_ORBITKEYComPorts_Click()
{
    m_circuit->clearNewConfig();

    bool result = false;
    QListWidgetItem *item = lst_ORBITKEYComPorts->currentItem();
    if (item && item->isSelected()) {
        const QString text = item->text();
        qint32 number = 0;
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
    EnableControls(result);
}

bool frmORBITKEYsetup::RetrieveBaseConfig()
{
    if (BaseOnV3Control && !m_bases.v3Live(SelectedBaseIndex)) {
        prompt().msgBox(kNotFound, Msg::Critical, kTitleConfig);
        return false;
    }
    m_circuit->showRetrieving();
    if (BaseOnV4Control)
        m_bases.v4RequestBaseConfig(v4Base());
    else
        m_bases.v3RequestBaseConfig(SelectedBaseIndex);
    txt_KpadApplyConfig[0]->setText(QString::number(gridLo()));
    txt_KpadApplyConfig[1]->setText(QString::number(gridHi()));
    return true;
}

void frmORBITKEYsetup::EnableControls(bool enable, std::initializer_list<QObject *> exceptions)
{
    for (QObject *control : m_c.all()) {
        if (!control->objectName().startsWith(QLatin1String("tmr_")))
            WidgetFormControls::enable(control, enable);
    }
    mnu_File->menuAction()->setEnabled(enable);
    for (QObject *control : exceptions)
        WidgetFormControls::enable(control, !enable);
    for (int t = 0; t < tab_Options->count(); ++t) {
        if (t != tab_Options->currentIndex())
            tab_Options->setTabEnabled(t, enable);
    }
    if (enable && tab_Options->currentIndex() != 2) {
        mnu_File->setEnabled(false);
        mnu_File->menuAction()->setEnabled(false);
    }
    // Qt moves the current tab away from a disabled one; the current tab keeps its header.
    if (BaseOnV3Control && tab_Options->currentIndex() != 2)
        tab_Options->setTabEnabled(2, false);
    if (BaseOnV4Control)
        cmd_SetKpadBatteryCounter->setEnabled(false);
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

void frmORBITKEYsetup::txt_RadioChannel_LostFocus()
{
    m_circuit->correctRadioChannel();
}

void frmORBITKEYsetup::txt_SessionID_LostFocus()
{
    m_circuit->correctSessionId();
}

void frmORBITKEYsetup::txt_GroupSize_LostFocus()
{
    m_circuit->correctGroupSize();
}

// ---- Applying a circuit configuration ----

void frmORBITKEYsetup::showBusy(const QString &text)
{
    lbl_prgKeypadsResponded->setText(text);
    lbl_prgKeypadsResponded->adjustSize();
    tmr_Animate->start();
}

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

void frmORBITKEYsetup::cmd_ApplyConfig_Click(int index)
{
    const qint32 low = intValue(txt_KpadApplyConfig[0]->text());
    const qint32 high = intValue(txt_KpadApplyConfig[1]->text());
    const UniverseSize universe = universeSize(intValue(txt_KpadUniverseSize->text()), low, high);
    if (universe.boxValue != intValue(txt_KpadUniverseSize->text()))
        txt_KpadUniverseSize->setText(QString::number(universe.boxValue));
    lbl_prgKeypadsResponded->setVisible(false);
    prg_KeypadsResponded->setVisible(false);

    const qint32 channel = intValue(txt_RadioChannel->text());
    const qint32 session = intValue(txt_SessionID->text());
    QString refusal;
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
        m_circuit->showRetrieving();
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
    cmd_ApplyConfig[0]->setText(kStop);
    m_shared.AwaitingKeypadResponses = true;
    BuildKeypadGrid(LastGridAction != QLatin1String("ApplyConfig"));
    LastGridAction = QStringLiteral("ApplyConfig");
    showBusy(QStringLiteral("     |Applying Config to Keypads|     "));
    EnableControls(false, {cmd_ApplyConfig[0], fra_Config0, fra_Config2, fra_Config6, tab_Options});

    if (BaseOnV4Control) {
        m_bases.v4SetSessionConfig(
            v4Base(), float(low), float(high), universe.argument, channel, 0, beep, false);
    } else if (m_bases.v3Live(SelectedBaseIndex)) {
        tmr_ApplyKeypadConfig->start();
    } else {
        prompt().msgBox(kNotFound, Msg::Critical, kTitleConfig);
    }
}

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

void frmORBITKEYsetup::tmr_Animate_Timer()
{
    lbl_prgKeypadsResponded->setVisible(true);
    lbl_prgKeypadsResponded->raise();
    lbl_prgKeypadsResponded->setText(animateBusyText(lbl_prgKeypadsResponded->text(), BarsMovingIn));
    lbl_prgKeypadsResponded->repaint();
}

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

qint32 frmORBITKEYsetup::keypadCellColour(qint32 keypad) const
{
    return m_keypads->keypadColour(keypad);
}

const KeypadGridLayout &frmORBITKEYsetup::grid() const
{
    return m_keypads->layout();
}

void frmORBITKEYsetup::BuildKeypadGrid(bool resetColours)
{
    qint32 low = gridLo();
    qint32 high = gridHi();
    if (cmd_ApplyConfig[0]->text() == kStop) {
        low = intValue(txt_KpadApplyConfig[0]->text());
        high = intValue(txt_KpadApplyConfig[1]->text());
    }
    m_keypads->rebuild(low, high, resetColours);
    setHeightTwips(kExpandedTwips);
}

void frmORBITKEYsetup::ResponseRecieved(qint16 kpadNum)
{
    m_keypads->responded(kpadNum);
}

void frmORBITKEYsetup::ShowFailedOrbitkeys(std::optional<bool> leaveGridColours)
{
    if (m_shared.AwaitingKeypadResponses) {
        if (leaveGridColours.has_value() && !*leaveGridColours)
            m_keypads->markFailed();
        EnableControls(true);
    }
    setBusyCursor(false);
}

void frmORBITKEYsetup::cmd_ResetGrid_Click()
{
    m_keypads->clearColours();
}

void frmORBITKEYsetup::cmd_CollapseHeight_Click()
{
    setHeightTwips(kCollapsedTwips);
}

// ---- Keypad Config tab ----

void frmORBITKEYsetup::cmd_RetrieveKpadConfig_Click(int index)
{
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
    lbl_KpadHID->setText(kRetrieving);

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
    waitUntil([&] { return !self || (lbl_KpadHID->text() != kRetrieving && !lbl_KpadHID->text().isEmpty()); },
        kKeypadWaitMs);
    if (!self)
        return;
    const QString answer = lbl_KpadHID->text();
    if (answer == kRetrieving || answer.isEmpty() || answer == kNoResponse) {
        lbl_KpadHID->setText(kRetrieving);
        request(alias, serial);
    }
    if (v4 && val(lbl_KpadVersion[0]->text()) >= 3 && val(lbl_KpadHID->text()) > 0
        && ((alias > 0 && serial > 0) || (alias == 0 && serial == 0)))
        m_bases.v4RequestKeypadConfig(base, 0, intValue(lbl_KpadHID->text()));
}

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
    m_shared.BatteryAnsweredKeypads.clear();
    BuildKeypadGrid(LastGridAction != QLatin1String("TestBatteries"));
    LastGridAction = QStringLiteral("TestBatteries");
    m_shared.BatteryTestRunning = true;
    if (BaseOnV4Control) {
        showBusy(QStringLiteral("     |Retrieving Keypad Information|     "));
        m_bases.v4RequestKeypadConfig(v4Base(), 0, 0, true);
    } else {
        RetrieveAllBatteryLevels(true);
    }
}

void frmORBITKEYsetup::RetrieveAllBatteryLevels(bool /*start*/)
{
    m_bases.v3RequestKeypadConfig(SelectedBaseIndex, 0, QStringLiteral("0"));
}

void frmORBITKEYsetup::DisplayBatteryStatus(qint16 alias, qint16 batteryLevel, qint16 major)
{
    m_keypads->markKeypad(alias, batteryColour(batteryLevel, major));
}

void frmORBITKEYsetup::cmd_SetKpadBatteryCounter_Click()
{
    const std::optional<QString> entered
        = prompt().inputBox(QStringLiteral("Enter the new battery level for the above keypad (0-250)"),
            QStringLiteral("Set Keypad Battery Counter"));
    // A cancelled box sets nothing (it would otherwise read as a level of 0).
    if (!entered)
        return;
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
    lbl_KpadBatteryLevel->clear();
    m_bases.v3SetBatteryCounter(
        SelectedBaseIndex, lbl_KpadHID->text(), qint16(alias), qint16(roundHalfEven(level)));
}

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
    const bool stopping = cmd_MultiChannelScan->text() != kScan;
    setBusyCursor(!stopping);
    cmd_MultiChannelScan->setText(stopping ? kScan : kStop);
    const qint32 start = stopping ? 0 : 1;
    if (BaseOnV4Control)
        m_bases.v4ScanChannels(v4Base(), from, to, start);
    else
        m_bases.v3ScanChannels(SelectedBaseIndex, from, to, start);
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
    m_charSet->clear();
}

void frmORBITKEYsetup::LoadNumericCharacterSet()
{
    m_charSet->loadNumeric();
}

void frmORBITKEYsetup::LoadAlphaCharacterSet()
{
    m_charSet->loadAlpha();
}

void frmORBITKEYsetup::lbl_Button_Click(int index)
{
    m_charSet->chooseKey(index);
}

void frmORBITKEYsetup::lbl_7Seg_Click(int index)
{
    m_charSet->toggleSegment(index);
}

void frmORBITKEYsetup::lbl_SLED_Click()
{
    m_charSet->cycleLed();
}

void frmORBITKEYsetup::opt_KpadType_Click(int index)
{
    m_charSet->showKeypadType(index);
}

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

QString frmORBITKEYsetup::characterSetToSend()
{
    return characterSet.characterSetText(m_charSet->singleLedMode(), [this](int, const QString &bits) {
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
    if (!BaseOnV4Control) {
        prompt().msgBox(
            QStringLiteral("Not available for this version of the OrbitKey"), Msg::Critical, kTitleConfig);
        return;
    }
    setBusyCursor(true);
    m_shared.AwaitingKeypadResponses = true;
    BuildKeypadGrid(LastGridAction != QLatin1String("CharSet"));
    LastGridAction = QStringLiteral("CharSet");
    showBusy(QStringLiteral("     |Applying Character Set|     "));
    EnableControls(false, {cmd_ApplyCharSet, fra_CharacterSet, tab_Options});
    cmd_ApplyCharSet->setText(kStop);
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
    m_bases.v4StartKeypadVote(v4Base(),
        float(intValue(txt_KpadApplyConfig[0]->text())),
        float(intValue(txt_KpadApplyConfig[1]->text())));
}

void frmORBITKEYsetup::mnu_LoadCharSet_Click()
{
    m_charSet->loadFromFile();
}

void frmORBITKEYsetup::mnu_SaveCharSet_Click()
{
    m_charSet->saveToFile();
}

}  // namespace tallix::controller::drivers
