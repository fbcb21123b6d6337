/*
 * Runs the window that pairs keypads with short alias numbers: each grid row holds an alias and a
 * serial number, and programming a row sends both to the chosen base station. The work is event
 * driven. A request is sent, and the replies arriving in KeypadResponse, VoteReceived and FeedBack
 * decide the next move from the flags scanning, interrogating, programming and secondStepPending.
 * A base must be picked before the other controls are enabled, since its kind and number choose
 * the driver call and filter the replies. A side panel shows and edits the log file to which the
 * grid can be appended.
 */
#include "common/forms/ScreenFit.h"
#include "controller/drivers/forms/frmSetAlias.h"

#include "controller/drivers/forms/OrbitCharacterSet.h"
#include "controller/drivers/forms/OrbitFormHelpers.h"
#include "controller/drivers/forms/OrbitSetupRules.h"
#include "controller/drivers/forms/ProgrammingLog.h"

#include "common/Prompt.h"
#include "common/Val.h"
#include "platform/system/Wait.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QResizeEvent>
#include <QShowEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextCursor>
#include <QThread>
#include <QTimer>

namespace tallix::controller::drivers {

using formhelp::colourOf;

namespace {

constexpr int kColumns = 4;
// Besides being the background of a plain cell, this value is the state "not programmed":
// VoteReceived passes over rows that carry it.
constexpr qint32 kWhite = 16777215;
// ProgrammeSelectedRow accepts aliases from 1 to this value and sends nothing outside that range.
constexpr qint32 kHighestSoft = 4095;
constexpr qint32 kHighestHard = 255255255;
constexpr int kCancelPauseMs = 1000;
constexpr unsigned long kOldKeypadPauseMs = 2000;

// Configured base types are upper-cased before they are compared with these two, so both must stay
// in capitals.
const QString kV4Type = QStringLiteral("ORBITKEY BASE V3");
const QString kV3Type = QStringLiteral("ORBITKEY");
const QString kLogTitle = QStringLiteral("tallix Controller");
// FeedBack recognises a time-out by comparing the whole message with this text, so it has to match
// the driver's wording exactly.
const QString kKeypadTimedOut
    = QStringLiteral("Timed out waiting for response after attempting to set keypad");
const QLatin1String kCrLf("\r\n");

// Gives the number in a text box or grid cell as a whole number. The result is 64 bits wide so
// that callers can check the range before narrowing it for the driver.
qint64 wholeValue(const QString &text)
{
    return roundHalfEven(val(text));
}

}  // namespace

// The context is moved into m_ctx, so the two members after it read from m_ctx and not from the
// parameter. m_ctx must therefore be declared ahead of them, and its shared pointer must not be
// null. Form_Load runs last because it fills the widgets that buildWindow creates.
frmSetAlias::frmSetAlias(OrbitFormsContext context, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
    , m_ctx(std::move(context))
    , m_shared(*m_ctx.shared)
    , m_bases(*m_ctx.shared)
{
    setObjectName(QStringLiteral("frmSetAlias"));
    setWindowTitle(QStringLiteral("Programme Keypads"));
    buildWindow();
    m_shared.frmSetAlias = this;
    Form_Load();
}

// The shared pointer is cleared only while it still names this window, so destroying an old window
// does not unregister a newer one.
frmSetAlias::~frmSetAlias()
{
    if (m_shared.frmSetAlias == this)
        m_shared.frmSetAlias = nullptr;
}

// Creates the widgets, connects them and lays them out. Controls passed through m_c.add are
// entered under a name, with an index where several share one; SetControlsEnabled walks that
// register, so a control left out of it is not switched directly.
void frmSetAlias::buildWindow()
{
    fra_PortSelect = m_c.add(
        new QGroupBox(QStringLiteral("Available Base Stations"), this), QStringLiteral("fra_PortSelect"));
    auto *portLayout = new QVBoxLayout(fra_PortSelect);
    lst_ORBITKEYComPorts = m_c.add(new QListWidget(fra_PortSelect), QStringLiteral("lst_ORBITKEYComPorts"));
    lst_ORBITKEYComPorts->setMinimumHeight(3 * fontMetrics().height());
    portLayout->addWidget(lst_ORBITKEYComPorts);
    connect(lst_ORBITKEYComPorts, &QListWidget::itemClicked, this, &frmSetAlias::lst_ORBITKEYComPorts_Click);

    auto *fraMode
        = m_c.add(new QGroupBox(QStringLiteral("Input Mode"), this), QStringLiteral("fra_General"), 0);
    auto *modeLayout = new QVBoxLayout(fraMode);
    opt_InputMode[0] = m_c.add(new QRadioButton(QStringLiteral("Keyboard / Barcode Scanner"), fraMode),
        QStringLiteral("opt_InputMode"),
        0);
    opt_InputMode[1] = m_c.add(
        new QRadioButton(QStringLiteral("Base Station"), fraMode), QStringLiteral("opt_InputMode"), 1);
    for (int i = 0; i < 2; ++i) {
        modeLayout->addWidget(opt_InputMode[i]);
        // Checking a mode from code runs its handler, as a click does.
        connect(opt_InputMode[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt_InputMode_Click(i);
        });
    }
    modeLayout->addStretch(1);

    auto *fraOptions
        = m_c.add(new QGroupBox(QStringLiteral("Options"), this), QStringLiteral("fra_General"), 1);
    auto *optionsLayout = new QGridLayout(fraOptions);
    const QStringList labels = {QStringLiteral("Number of Keypads"),
        QStringLiteral("Start From"),
        QStringLiteral("Time Out (secs)"),
        QStringLiteral("Universe Size")};
    // The four fields are filled through their addresses, so this array, the labels and the names
    // must keep the same order.
    QLineEdit **boxes[] = {&txt_NoKpads, &txt_StartFrom, &txt_TimeOut, &txt_UniverseSize};
    const QStringList names = {QStringLiteral("txt_NoKpads"),
        QStringLiteral("txt_StartFrom"),
        QStringLiteral("txt_TimeOut"),
        QStringLiteral("txt_UniverseSize")};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(labels[i], fraOptions);
        label->setObjectName(QStringLiteral("lbl_Option%1").arg(i));
        optionsLayout->addWidget(label, i, 0);
        *boxes[i] = m_c.add(new QLineEdit(fraOptions), names[i]);
        (*boxes[i])->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
        optionsLayout->addWidget(*boxes[i], i, 1);
    }
    txt_TimeOut->setText(QStringLiteral("3"));
    txt_UniverseSize->setText(QStringLiteral("100"));
    // These handlers are connected before the boxes have any text, so that Form_Load can create
    // and number the grid rows just by setting it.
    connect(txt_NoKpads, &QLineEdit::textChanged, this, &frmSetAlias::txt_NoKpads_Change);
    connect(txt_StartFrom, &QLineEdit::textChanged, this, &frmSetAlias::txt_StartFrom_Change);

    fra_Test = m_c.add(new QGroupBox(QStringLiteral("Test"), this), QStringLiteral("fra_General"), 2);
    auto *testLayout = new QHBoxLayout(fra_Test);
    cmd_TestKeypads = m_c.add(
        new QPushButton(QStringLiteral("Test Keypads"), fra_Test), QStringLiteral("cmd_TestKeypads"));
    connect(cmd_TestKeypads, &QPushButton::clicked, this, &frmSetAlias::cmd_TestKeypads_Click);
    testLayout->addWidget(cmd_TestKeypads);
    auto *indicator = new QVBoxLayout;
    lbl_VotingIndicator = m_c.add(
        new QLabel(QStringLiteral("Voting Indicator"), fra_Test), QStringLiteral("lbl_VotingIndicator"));
    indicator->addWidget(lbl_VotingIndicator, 0, Qt::AlignHCenter);
    auto *lights = new QHBoxLayout;
    lights->addStretch(1);
    for (int i = 0; i < 2; ++i) {
        opt_VotingIndicator[i]
            = m_c.add(new QRadioButton(fra_Test), QStringLiteral("opt_VotingIndicator"), i);
        // Radio buttons under one parent normally exclude each other and cannot all be off. These
        // two are used as lamps, and both have to go dark when a test is stopped.
        opt_VotingIndicator[i]->setAutoExclusive(false);
        lights->addWidget(opt_VotingIndicator[i]);
    }
    lights->addStretch(1);
    indicator->addLayout(lights);
    testLayout->addLayout(indicator);
    setTestButton(false);

    auto *fraGeneral = m_c.add(new QGroupBox(this), QStringLiteral("fra_General"), 4);
    auto *generalLayout = new QHBoxLayout(fraGeneral);
    cmd_RetrieveKeypadConfig = m_c.add(new QPushButton(QStringLiteral("Interrogate Keypad"), fraGeneral),
        QStringLiteral("cmd_RetrieveKeypadConfig"));
    connect(
        cmd_RetrieveKeypadConfig, &QPushButton::clicked, this, &frmSetAlias::cmd_RetrieveKeypadConfig_Click);
    generalLayout->addWidget(cmd_RetrieveKeypadConfig);
    auto *answer = new QVBoxLayout;
    lbl_KpadHID = m_c.add(new QLabel(fraGeneral), QStringLiteral("lbl_KpadHID"));
    lbl_KpadSID = m_c.add(new QLabel(fraGeneral), QStringLiteral("lbl_KpadSID"));
    for (QLabel *l : {lbl_KpadHID, lbl_KpadSID}) {
        l->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("HID: 255255255")));
        answer->addWidget(l);
    }
    generalLayout->addLayout(answer);

    grd_Main = m_c.add(new QTableWidget(this), QStringLiteral("grd_Main"));
    grd_Main->setColumnCount(kColumns);
    grd_Main->horizontalHeader()->setVisible(false);
    grd_Main->verticalHeader()->setVisible(false);
    grd_Main->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The table's own editor is turned off because the event filter installed below handles typing
    // and decides which columns accept it.
    grd_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Main->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grd_Main->setMinimumHeight(8 * (fontMetrics().height() + 6));
    grd_Main->installEventFilter(this);
    // Moving to another cell makes the next digit replace its content instead of being added to
    // it.
    connect(grd_Main, &QTableWidget::currentCellChanged, this, [this] { freshCell = true; });
    connect(grd_Main, &QTableWidget::cellDoubleClicked, this, &frmSetAlias::grd_Main_DblClick);

    cmd_FillDown = m_c.add(
        new QPushButton(QStringLiteral("Fill Serial Numbers"), this), QStringLiteral("cmd_FillDown"));
    connect(cmd_FillDown, &QPushButton::clicked, this, &frmSetAlias::cmd_FillDown_Click);
    cmd_Clear = m_c.add(new QPushButton(QStringLiteral("Reset Grid"), this), QStringLiteral("cmd_Clear"));
    connect(cmd_Clear, &QPushButton::clicked, this, &frmSetAlias::cmd_Clear_Click);

    sBar_Main = m_c.add(new QStatusBar(this), QStringLiteral("sBar_Main"));
    sBar_Main->setSizeGripEnabled(false);
    // The loop variable is a reference to the pointer, so the new label is stored in m_panel
    // itself.
    for (QLabel *&panel : m_panel) {
        panel = new QLabel(sBar_Main);
        panel->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Connected - Base Station 0000")));
        sBar_Main->addWidget(panel, 1);
    }

    tmr_ProgrammeTimeOut = m_c.add(new QTimer(this), QStringLiteral("tmr_ProgrammeTimeOut"));
    connect(tmr_ProgrammeTimeOut, &QTimer::timeout, this, &frmSetAlias::tmr_ProgrammeTimeOut_Timer);

    // The log file's controls stay in reach; its contents open beside the grid.
    auto *fraLog = m_c.add(new QGroupBox(QStringLiteral("Log File"), this), QStringLiteral("fra_LogFile"));
    auto *logLayout = new QGridLayout(fraLog);
    // The path stays editable, and the log actions read it from this box each time they run.
    txt_LogFile
        = m_c.add(new QLineEdit(ProgrammingLog::defaultPath(), fraLog), QStringLiteral("txt_LogFile"));
    cmd_Open = m_c.add(new QPushButton(QStringLiteral("View"), fraLog), QStringLiteral("cmd_Open"));
    cmd_Delete = m_c.add(new QPushButton(QStringLiteral("Delete"), fraLog), QStringLiteral("cmd_Delete"));
    cmd_Save
        = m_c.add(new QPushButton(QStringLiteral("Append Grid To File"), fraLog), QStringLiteral("cmd_Save"));
    logLayout->addWidget(txt_LogFile, 0, 0, 1, 4);
    logLayout->addWidget(cmd_Open, 1, 0);
    logLayout->addWidget(cmd_Delete, 1, 1);
    logLayout->addWidget(cmd_Save, 1, 2);
    logLayout->setColumnStretch(3, 1);
    m_logPanel = new QWidget(this);
    m_logPanel->setObjectName(QStringLiteral("LogPanel"));
    auto *panelLayout = new QVBoxLayout(m_logPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto *fraView = m_c.add(
        new QGroupBox(QStringLiteral("Log File Contents"), m_logPanel), QStringLiteral("fra_ViewFile"));
    auto *viewLayout = new QGridLayout(fraView);
    txt_LogFileContents = m_c.add(new QPlainTextEdit(fraView), QStringLiteral("txt_LogFileContents"));
    txt_LogFileContents->setLineWrapMode(QPlainTextEdit::NoWrap);
    txt_LogFileContents->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_LogFileContents->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmd_SaveChanges = m_c.add(
        new QPushButton(QStringLiteral("Save Changes"), fraView), QStringLiteral("cmd_SaveChanges"));
    cmd_SaveChanges->setEnabled(false);
    cmd_Refresh = m_c.add(new QPushButton(QStringLiteral("Refresh"), fraView), QStringLiteral("cmd_Refresh"));
    cmd_copywithtabs = m_c.add(
        new QPushButton(QStringLiteral("Copy with &Tabs"), fraView), QStringLiteral("cmd_copywithtabs"));
    viewLayout->addWidget(txt_LogFileContents, 0, 0, 1, 3);
    viewLayout->addWidget(cmd_SaveChanges, 1, 0);
    viewLayout->addWidget(cmd_Refresh, 1, 1);
    viewLayout->addWidget(cmd_copywithtabs, 1, 2);
    panelLayout->addWidget(fraView, 1);
    cmd_Collapse = m_c.add(new QPushButton(QStringLiteral("<="), m_logPanel), QStringLiteral("cmd_Collapse"));
    panelLayout->addWidget(cmd_Collapse, 0, Qt::AlignRight);
    connect(cmd_Save, &QPushButton::clicked, this, &frmSetAlias::cmd_Save_Click);
    connect(cmd_Open, &QPushButton::clicked, this, &frmSetAlias::cmd_Open_Click);
    connect(cmd_Refresh, &QPushButton::clicked, this, &frmSetAlias::cmd_Refresh_Click);
    connect(cmd_Collapse, &QPushButton::clicked, this, &frmSetAlias::cmd_Collapse_Click);
    connect(cmd_Delete, &QPushButton::clicked, this, &frmSetAlias::cmd_Delete_Click);
    connect(cmd_SaveChanges, &QPushButton::clicked, this, &frmSetAlias::cmd_SaveChanges_Click);
    connect(cmd_copywithtabs, &QPushButton::clicked, this, &frmSetAlias::cmd_copywithtabs_Click);
    connect(
        txt_LogFileContents, &QPlainTextEdit::textChanged, this, &frmSetAlias::txt_LogFileContents_Change);

    // The main column: bases and mode, options and test, the grid, its buttons and the log file.
    auto *main = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    top->addWidget(fra_PortSelect, 1);
    top->addWidget(fraMode, 1);
    main->addLayout(top);
    auto *middle = new QHBoxLayout;
    middle->addWidget(fraOptions, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(fra_Test);
    right->addWidget(fraGeneral);
    middle->addLayout(right, 1);
    main->addLayout(middle);
    main->addWidget(grd_Main, 1);
    auto *gridButtons = new QHBoxLayout;
    gridButtons->addWidget(cmd_FillDown);
    gridButtons->addWidget(cmd_Clear);
    gridButtons->addStretch(1);
    main->addLayout(gridButtons);
    main->addWidget(fraLog);
    auto *columns = new QHBoxLayout;
    columns->addLayout(main, 3);
    columns->addWidget(m_logPanel, 2);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 0);
    outer->addLayout(columns, 1);
    outer->addWidget(sBar_Main);
    m_logPanel->hide();
}

// Widens the window when the log panel opens and returns to the earlier width when it closes. For
// example, a window 500 wide with a panel hint of 300 becomes at least 800, then goes back to 500
// unless its contents need more.
void frmSetAlias::showLogPanel(bool shown)
{
    // isVisibleTo is used because isVisible would be false for the panel as long as the window
    // itself has not been shown, as during Form_Load.
    if (m_logPanel->isVisibleTo(this) == shown)
        return;
    // The width must be noted before the panel appears, since showing it can already stretch the
    // window.
    if (shown)
        m_narrowWidth = width();
    m_logPanel->setVisible(shown);
    // Recalculates the layout at once, so that the size hints and limits used by the resize below
    // take the panel's new state into account.
    layout()->activate();
    if (shown)
        resize(qMax(width(), m_narrowWidth + m_logPanel->sizeHint().width()), height());
    else
        resize(qMax(minimumSizeHint().width(), m_narrowWidth), height());
    if (isVisible())
        keepOnScreen();
}

void frmSetAlias::keepOnScreen()
{
    ::tallix::forms::fitOnScreen(this);
}

// Gives each column the width of its heading plus two M's, then divides most of the spare room.
// With headings needing 400 and a viewport of 500, spare is 98, and the columns gain 19, 39, 20
// and 15 pixels after truncation.
void frmSetAlias::fitGridColumns()
{
    // Each heading fits its column; the spare room is shared as designed.
    const double shares[kColumns] = {0.2, 0.4, 0.21, 0.16};
    const QFontMetrics fm(grd_Main->font());
    int total = 0;
    int widths[kColumns];
    for (int c = 0; c < kColumns; ++c) {
        widths[c] = fm.horizontalAdvance(cell(0, c)) + 2 * fm.horizontalAdvance(QLatin1Char('M'));
        total += widths[c];
    }
    const int room = grd_Main->viewport()->width();
    // Spare room is never negative, so in a narrow view the columns keep their heading width.
    const int spare = qMax(0, room - total - 2);
    for (int c = 0; c < kColumns; ++c)
        grd_Main->setColumnWidth(c, widths[c] + int(spare * shares[c]));
    // The minimum covers the headings, the permanent scroll bar and the frame, so the layout does
    // not squeeze the grid below what the headings need.
    grd_Main->setMinimumWidth(total + grd_Main->verticalScrollBar()->sizeHint().width() + 2 * grd_Main->frameWidth() + 2);
}

void frmSetAlias::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    keepOnScreen();
}

void frmSetAlias::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Until Form_Load has made the heading row there are no heading texts to measure.
    if (grd_Main->rowCount() > 0)
        fitGridColumns();
}

// ---- Loading and closing ----

void frmSetAlias::Form_Load()
{
    const PortSettings &ports = m_ctx.ports();
    if (m_ctx.controlKeypad()) {
        for (int p = 0; p < ports.portCount && p < ports.baseType.size(); ++p) {
            if (ports.baseType.at(p).toUpper() == kV4Type)
                m_bases.v4SetPresenterSession(ports.portNumber.value(p), 0);
        }
    }
    scanning = interrogating = secondStepPending = false;
    const QStringList headings = {QStringLiteral("Soft ID (Alias)"),
        QStringLiteral("Hard ID (Serial Num)"),
        QStringLiteral("Vote Received"),
        QStringLiteral("Version")};
    grd_Main->setRowCount(1);
    for (int c = 0; c < kColumns; ++c) {
        auto *item = new QTableWidgetItem(headings[c]);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(colourOf(OrbitColour::ButtonFace));
        grd_Main->setItem(0, c, item);
    }
    fitGridColumns();
    showLogPanel(false);
    adjustSize();
    // Signals are held back because checking the button would run opt_InputMode_Click, which can
    // send a command to a base before one has been chosen.
    opt_InputMode[0]->blockSignals(true);
    opt_InputMode[0]->setChecked(true);
    opt_InputMode[0]->blockSignals(false);
    // Setting this text creates the keypad rows through txt_NoKpads_Change, and the next line
    // numbers them. Both must come before the current cell is set to row 1, which does not exist
    // until then.
    txt_NoKpads->setText(QStringLiteral("10"));
    txt_StartFrom->setText(QStringLiteral("1"));
    grd_Main->setCurrentCell(1, 1);
    setPanel(1, QStringLiteral("Disconnected"));
    setPanel(2, QString());
    // The frame is listed along with the list because Qt keeps a child disabled while its parent
    // is disabled.
    SetControlsEnabled(false, {lst_ORBITKEYComPorts, fra_PortSelect});
}

void frmSetAlias::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

// Ends the window's work once, however often closing is requested. The timer is stopped and the
// window unregistered before the drivers are unloaded, so neither a late time-out nor the shared
// pointer leads back here during the unloading. The setup window, if it still exists, is then
// shown and enabled again.
void frmSetAlias::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    tmr_ProgrammeTimeOut->stop();
    if (m_shared.frmSetAlias == this)
        m_shared.frmSetAlias = nullptr;
    if (m_ctx.unloadAllDrivers)
        m_ctx.unloadAllDrivers();
    setBusyCursor(false);
    if (QWidget *setup = m_ctx.keypadSetup.data()) {
        setup->setVisible(true);
        QCoreApplication::processEvents();
        setup->setEnabled(true);
    }
}

// Sets the registered controls to one state and then the exceptions to the opposite one.
// SetControlsEnabled(false, {list, frame}) thus leaves those two usable and the rest disabled. The
// exceptions must come second, as the loop has just switched them too.
void frmSetAlias::SetControlsEnabled(bool enable, std::initializer_list<QObject *> exceptions)
{
    for (QObject *control : m_c.all()) {
        // "Save Changes" follows the log box against the file, not the window's state.
        if (!control->objectName().startsWith(QLatin1String("tmr_")) && control != cmd_SaveChanges)
            WidgetFormControls::enable(control, enable);
    }
    for (QObject *control : exceptions)
        WidgetFormControls::enable(control, !enable);
}

// ---- Helpers ----

QString frmSetAlias::panelText(int panel) const
{
    return panel >= 1 && panel <= 2 ? m_panel[panel - 1]->text() : QString();
}

void frmSetAlias::setPanel(int panel, const QString &text)
{
    m_panel[panel - 1]->setText(text);
}

// A grid cell has no item until something is written to it; such a cell reads as empty text.
QString frmSetAlias::cell(int row, int column) const
{
    const QTableWidgetItem *item = grd_Main->item(row, column);
    return item ? item->text() : QString();
}

void frmSetAlias::setCell(int row, int column, const QString &text)
{
    QTableWidgetItem *item = grd_Main->item(row, column);
    // The item is made on first use and handed to the table, which owns it from then on.
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        grd_Main->setItem(row, column, item);
    }
    item->setText(text);
}

// Reads back the colour number kept with the serial cell. That number is the record of how the row
// fared: orange for programmed, green for a vote received afterwards, red for timed out. A cell
// without one counts as white.
qint32 frmSetAlias::hardCellColour(int row) const
{
    const QTableWidgetItem *item = grd_Main->item(row, 1);
    return item && item->data(Qt::UserRole).isValid() ? item->data(Qt::UserRole).toInt() : kWhite;
}

// Stores the colour both as data, for hardCellColour to compare, and as the visible background.
// Rows outside the keypad range, including the -1 of a grid with no current cell, are ignored.
void frmSetAlias::setHardCellColour(int row, qint32 colour)
{
    if (row < 1 || row >= grd_Main->rowCount())
        return;
    // Writing the cell's own text back creates the item if it is missing, so the pointer fetched
    // next is valid.
    setCell(row, 1, cell(row, 1));
    QTableWidgetItem *item = grd_Main->item(row, 1);
    item->setData(Qt::UserRole, colour);
    item->setBackground(colourOf(colour));
}

int frmSetAlias::currentRow() const
{
    return grd_Main->currentRow();
}

void frmSetAlias::setCurrentCell(int row, int column)
{
    grd_Main->setCurrentCell(row, column);
}

void frmSetAlias::setBusyCursor(bool busy)
{
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// Tells whether a driver event belongs to the chosen base. The event carries a position in the
// port settings, not a base number, so the number is looked up there; a position outside the list
// matches nothing.
bool frmSetAlias::portMatches(qint16 comPortIndex) const
{
    const PortSettings &ports = m_ctx.ports();
    return comPortIndex >= 0 && comPortIndex < ports.portNumber.size()
        && float(ports.portNumber.at(comPortIndex)) == selectedBaseNumber;
}

// Seconds since markStepStart last ran, or 0 if no step has been started.
double frmSetAlias::stepSeconds() const
{
    return m_stepStart.isValid() ? double(m_stepStart.elapsed()) / 1000.0 : 0.0;
}

// A step that has taken exactly the time in the box still counts as inside it; with 3 in the box,
// 3.0 seconds passes and 3.1 does not.
bool frmSetAlias::withinTimeOut() const
{
    return !(stepSeconds() > val(txt_TimeOut->text()));
}

// Brings the time-out box into its allowed range. In base station mode 3 becomes 5; in keyboard
// mode 2 is kept and 0 becomes 3; in both modes 12 becomes 10.
void frmSetAlias::correctTimeOutBox()
{
    const double t = val(txt_TimeOut->text());
    if (opt_InputMode[1]->isChecked() && t <= 5)
        txt_TimeOut->setText(QStringLiteral("5"));
    else if (t > 10)
        txt_TimeOut->setText(QStringLiteral("10"));
    else if (t <= 0)
        txt_TimeOut->setText(QStringLiteral("3"));
}

// Scrolls to the row after the current one, so that the next keypad to be entered is in view. On
// the last row there is nothing further to show.
void frmSetAlias::keepRowVisible()
{
    const int next = grd_Main->currentRow() + 1;
    if (next < grd_Main->rowCount())
        grd_Main->scrollToItem(
            grd_Main->item(next, 0) ? grd_Main->item(next, 0) : grd_Main->item(grd_Main->currentRow(), 0));
}

// Stops at the last row rather than wrapping round, and does nothing when the current row is the
// heading or there is none.
void frmSetAlias::moveDownOneRow()
{
    const int row = grd_Main->currentRow();
    if (row >= 1 && row < grd_Main->rowCount() - 1)
        grd_Main->setCurrentCell(row + 1, std::max(grd_Main->currentColumn(), 0));
}

// The flag set here is more than a matter of colour: KeypadResponse and the time-out branch of
// FeedBack ignore events while it is set, and cmd_TestKeypads_Click uses it to choose between
// start and stop.
void frmSetAlias::setTestButton(bool running)
{
    m_testRed = running;
    // Dark text on the bright colour, enabled or not.
    cmd_TestKeypads->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: #000000; border: 1px solid #404040;"
                       " padding: 4px 10px; }"
                       " QPushButton:disabled { color: #202020; }")
            .arg(running ? QStringLiteral("#ff0000") : QStringLiteral("#00ff00")));
}

// ---- Selecting a base ----

void frmSetAlias::lst_ORBITKEYComPorts_Click()
{
    QListWidgetItem *item = lst_ORBITKEYComPorts->currentItem();
    if (!item && lst_ORBITKEYComPorts->count() > 0)
        item = lst_ORBITKEYComPorts->item(0);
    if (!item)
        return;
    const QString text = item->text();
    if (text.contains(QLatin1String("Base "))) {
        selectedKind = BaseKind::NewControl;
        selectedBaseNumber = float(val(QString(text).remove(QStringLiteral("Base "))));
    } else {
        selectedKind = BaseKind::OldControl;
        selectedBaseNumber = float(val(QString(text).remove(QStringLiteral("Com Port "))));
    }
    bool found = false;
    // Zero is excluded because a port number missing from the settings also reads as 0 below and
    // would match it.
    if (selectedBaseNumber > 0) {
        const PortSettings &ports = m_ctx.ports();
        int v3Count = 0;
        for (int p = 0; p < ports.portCount && p < ports.baseType.size() && !found; ++p) {
            const QString type = ports.baseType.at(p).toUpper();
            const bool matches = float(ports.portNumber.value(p)) == selectedBaseNumber;
            if (selectedKind == BaseKind::NewControl && type == kV4Type && matches) {
                selectedPortIndex = p;
                m_selectedRecord = p;
                found = true;
            } else if (type == kV3Type) {
                // Bases of this type are addressed by their place among their own type, while
                // events name the place in the whole settings list. If the list holds one base of
                // the other type and then two of this one, choosing the last gives
                // selectedPortIndex 1 and m_selectedRecord 2.
                if (selectedKind == BaseKind::OldControl && matches && m_bases.v3Live(v3Count)) {
                    selectedPortIndex = v3Count;
                    m_selectedRecord = p;
                    found = true;
                }
                // The count goes up for a base that is not live as well, so that the numbering
                // keeps following the settings.
                ++v3Count;
            }
        }
    }
    if (found) {
        setPanel(1,
            (selectedKind == BaseKind::NewControl ? QStringLiteral("Connected - Base Station ")
                                                  : QStringLiteral("Connected - Com Port "))
                + QString::number(double(selectedBaseNumber)));
        SetControlsEnabled(true);
    } else {
        setPanel(1, QStringLiteral("Disconnected"));
        prompt().msgBox(QStringLiteral("Selected Base Station Not Found"),
            Msg::Critical,
            QStringLiteral("OrbitKey Config"));
        SetControlsEnabled(false, {lst_ORBITKEYComPorts, fra_PortSelect});
    }
}

// ---- Entering and programming hard numbers ----

bool frmSetAlias::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grd_Main && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
            return QWidget::eventFilter(watched, event);
        default:
            grid_KeyPress(key->key(), key->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Edits the grid from the keyboard. Digits go into the selected cells, Backspace works on the
// current cell alone, Delete clears the selection, and Enter programs the row.
void frmSetAlias::grid_KeyPress(int key, const QString &text)
{
    const int row = grd_Main->currentRow();
    const int column = grd_Main->currentColumn();
    if (row < 1 || column < 0)
        return;
    // In base station mode the serial number is read from the keypad itself, so the column takes
    // no typing, and Enter there is ignored too.
    if (column == 1 && !opt_InputMode[0]->isChecked())
        return;
    QList<QTableWidgetItem *> selected = grd_Main->selectedItems();
    QList<QPair<int, int>> cells;
    for (QTableWidgetItem *item : selected) {
        if (item->row() >= 1)
            cells.append({item->row(), item->column()});
    }
    // selectedItems lists only cells that already have an item, so an untouched cell is missing
    // from it and the current cell has to be added by hand.
    if (cells.isEmpty())
        cells.append({row, column});

    // isDigit also accepts decimal digits of other scripts, hence the limit to ASCII.
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128) {
        // Arriving on a cell that holds 12 and typing 3 then 4 gives 3 and then 34: the first
        // digit replaces the old number, the later ones are appended.
        for (const auto &[r, c] : cells)
            setCell(r, c, freshCell ? text : cell(r, c) + text);
        freshCell = false;
    } else if (key == Qt::Key_Backspace) {
        if (freshCell) {
            setCell(row, column, QString());
            freshCell = false;
        } else {
            // An empty cell is chopped by 0, because chopped must not be asked to remove more
            // characters than there are.
            setCell(row, column, cell(row, column).chopped(cell(row, column).isEmpty() ? 0 : 1));
        }
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        enterRow();
    } else if (key == Qt::Key_Delete) {
        for (const auto &[r, c] : cells)
            setCell(r, c, QString());
        // The current cell is cleared separately, as it may not be among the selected items.
        setCell(row, column, QString());
        if (column == 1)
            setHardCellColour(row, kWhite);
    }
}

// Starts a new attempt for the current row, wiping the result of the last one first. The clock is
// started here and not in ProgrammeSelectedRow because that method is also the retry path, and the
// retries have to share one time limit.
void frmSetAlias::enterRow()
{
    const int row = grd_Main->currentRow();
    if (row < 1)
        return;
    setHardCellColour(row, kWhite);
    setCell(row, 2, QString());
    setCell(row, 3, QString());
    markStepStart();
    ProgrammeSelectedRow();
    keepRowVisible();
}

void frmSetAlias::grd_Main_DblClick()
{
    if (opt_InputMode[0]->isChecked() && grd_Main->currentColumn() == 1)
        enterRow();
}

// Sends the current row's alias and serial number to the base and locks the window until an answer
// or the timer comes. A row with either number out of range is left alone, with no state changed.
// It leaves the step clock running, so the caller must have called markStepStart for a new
// attempt.
void frmSetAlias::ProgrammeSelectedRow()
{
    const int row = grd_Main->currentRow();
    if (row < 1)
        return;
    const qint64 soft = wholeValue(cell(row, 0));
    const qint64 hard = wholeValue(cell(row, 1));
    if (soft < 1 || soft > kHighestSoft || hard < 1 || hard > kHighestHard)
        return;
    tmr_ProgrammeTimeOut->stop();
    setPanel(2, QStringLiteral("Programming"));
    setBusyCursor(true);
    SetControlsEnabled(false);
    programming = true;
    if (selectedKind == BaseKind::NewControl)
        m_bases.v4ProgramKeypad(qint32(selectedBaseNumber), qint32(hard), qint32(soft));
    else
        m_bases.v3ProgramPortKeypad(selectedPortIndex, cell(row, 1), cell(row, 0));
    // The timer covers a base that does not answer at all. It runs for twice the time-out, so 3
    // seconds gives 6000 ms, and the step is normally past its limit when it fires. The clamp
    // keeps the interval between 1 ms and an hour whatever was typed.
    tmr_ProgrammeTimeOut->setInterval(int(std::clamp(val(txt_TimeOut->text()) * 2000.0, 1.0, 3600000.0)));
    tmr_ProgrammeTimeOut->start();
}

// Asks for a keypad's details with 0 as the serial number, since none is known yet. The follow-up
// requests in KeypadResponse pass the number that came back.
void frmSetAlias::askAnyKeypad()
{
    if (selectedKind == BaseKind::NewControl)
        m_bases.v4RequestKeypadConfig(qint32(selectedBaseNumber), 0, 0);
    else
        m_bases.v3RequestPortKeypadInfo(selectedPortIndex, QStringLiteral("0"));
}

// Sends a single request and returns; the next one is sent when a failed answer or a time-out
// message arrives. Clearing scanning is therefore enough to end the cycle.
void frmSetAlias::ScanForNextKeypad()
{
    if (!scanning) {
        setPanel(2, QString());
        return;
    }
    setPanel(2, QStringLiteral("Scanning For Keypads"));
    askAnyKeypad();
}

// Closes a programming step. In base station mode it goes straight on to look for the next keypad,
// whose serial number will go into the row that is then current.
void frmSetAlias::endStep()
{
    grd_Main->setFocus();
    setPanel(2, QString());
    if (opt_InputMode[1]->isChecked()) {
        scanning = true;
        ScanForNextKeypad();
    }
}

// Handles a keypad's answer, or the report that none came, for the step in progress. The order of
// the tests matters: programming can still be set from a finished row while the next keypad is
// being scanned for or interrogated, so it is checked last. Answers from other bases, and those
// arriving during a test, are dropped.
void frmSetAlias::KeypadResponse(
    qint16 comPortIndex, qint16 sid, qint32 hid, qint16 majorFw, qint16 minorFw, bool failed)
{
    if (!portMatches(comPortIndex) || m_testRed)
        return;
    correctTimeOutBox();
    const int row = grd_Main->currentRow();
    const QString version = QStringLiteral("%1.%2").arg(majorFw).arg(minorFw);

    if (scanning) {
        if (opt_InputMode[0]->isChecked()) {
            scanning = false;
            setPanel(2, QString());
        }
        if (failed) {
            ScanForNextKeypad();
            return;
        }
        scanning = false;
        keepRowVisible();
        // A scanned keypad supplies the serial number, which is written to the current row and
        // programmed with the alias already there.
        if (row >= 1) {
            setCell(row, 1, QString::number(hid));
            setHardCellColour(row, kWhite);
        }
        if (majorFw < 3 && selectedKind == BaseKind::OldControl)
            QThread::msleep(kOldKeypadPauseMs);  // older keypads need a pause before programming
        // The clock starts after the pause above, so those two seconds do not count against the
        // time-out.
        markStepStart();
        ProgrammeSelectedRow();
        return;
    }

    if (interrogating) {
        // Failed answers lead to another request until the time is up. After that an answer is
        // shown as no response, even if it did bring a keypad's details.
        if (withinTimeOut()) {
            if (failed) {
                askAnyKeypad();
                return;
            }
            lbl_KpadHID->setText(QString::number(hid));
            lbl_KpadSID->setText(QString::number(sid));
            SetControlsEnabled(true);
            interrogating = false;
            setBusyCursor(false);
            setPanel(2, QString());
            // Firmware 3 and later gets a second request, this time for the keypad that answered.
            if (majorFw >= 3) {
                secondStepPending = true;
                if (selectedKind == BaseKind::NewControl)
                    m_bases.v4RequestKeypadConfig(qint32(selectedBaseNumber), 0, hid);
                else
                    m_bases.v3RequestPortKeypadInfo(selectedPortIndex, QString::number(hid));
            }
        } else {
            lbl_KpadHID->setText(QStringLiteral("No Response"));
            SetControlsEnabled(true);
            interrogating = false;
            setBusyCursor(false);
            setPanel(2, QString());
        }
        return;
    }

    if (programming) {
        tmr_ProgrammeTimeOut->stop();
        if (withinTimeOut()) {
            if (failed) {
                // The clock is not restarted, so a keypad that keeps failing is given up when the
                // time in the box has passed.
                ProgrammeSelectedRow();
                return;
            }
            // From firmware 3 on, programming takes two exchanges: the first answer triggers a
            // follow-up request, and the row is finished by the next answer or by a vote. Older
            // firmware, such as 2.5, skips this and is finished at the first answer.
            if (majorFw > 2 && !secondStepPending) {
                secondStepPending = true;
                if (selectedKind == BaseKind::NewControl) {
                    if (row >= 1)
                        setCell(row, 3, version);
                    const qint64 soft = wholeValue(cell(row, 0));
                    m_bases.v4SetSessionConfig(qint32(selectedBaseNumber),
                        float(soft),
                        float(soft + 1),
                        universeArgument(qint32(wholeValue(txt_UniverseSize->text()))),
                        0,
                        0,
                        false,
                        false);
                } else {
                    m_bases.v3RequestPortKeypadInfo(selectedPortIndex, QString::number(hid));
                }
                return;
            }
            secondStepPending = false;
            SetControlsEnabled(true);
            // Orange marks the row as programmed, which is what lets VoteReceived turn it green
            // later.
            setHardCellColour(row, OrbitColour::Orange);
            if (row >= 1)
                setCell(row, 3, version);
            setBusyCursor(false);
            moveDownOneRow();
        } else {
            // On a time-out the current row does not move on, so the same keypad can be tried
            // again.
            SetControlsEnabled(true);
            if (row >= 1 && !cell(row, 1).isEmpty())
                setHardCellColour(row, OrbitColour::Red);
            setBusyCursor(false);
        }
        endStep();
        return;
    }
    // Reached when no step is running, for example by the answer to the second request made after
    // an interrogation.
    secondStepPending = false;
}

// A vote has two meanings here. While a second step is pending it completes the programming of the
// current row; otherwise it shows that a programmed keypad works, and the row with its alias turns
// green.
void frmSetAlias::VoteReceived(qint16 comPortIndex, const QString &sid, const QString &theVote)
{
    if (!portMatches(comPortIndex))
        return;
    if (secondStepPending) {
        secondStepPending = false;
        SetControlsEnabled(true);
        setHardCellColour(grd_Main->currentRow(), OrbitColour::Orange);
        moveDownOneRow();
        endStep();
        return;
    }
    const double keypad = val(sid);
    // The search does not stop at the first match, so rows sharing an alias are all updated. Rows
    // that are white or red are left out, as they have not been programmed.
    for (int r = 1; r < grd_Main->rowCount(); ++r) {
        const qint32 colour = hardCellColour(r);
        if (val(cell(r, 0)) == keypad && (colour == OrbitColour::Orange || colour == OrbitColour::Green)) {
            setHardCellColour(r, OrbitColour::Green);
            setCell(r, 2, theVote);
        }
    }
}

// Reacts to the text messages of the driver: a time-out is handled according to the step in
// progress, the start and end of a vote switch the test button, and a completed scan flips the
// lamps.
void frmSetAlias::FeedBack(qint16 comPortIndex, const QString &feedBack)
{
    if (!portMatches(comPortIndex))
        return;
    if (feedBack == kKeypadTimedOut) {
        if (m_testRed)
            return;
        // A scan that finds nothing is simply repeated in base station mode; in keyboard mode it
        // ends.
        if (scanning) {
            if (opt_InputMode[1]->isChecked()) {
                ScanForNextKeypad();
            } else {
                setPanel(2, QString());
                scanning = false;
            }
            return;
        }
        if (!programming)
            return;
        if (withinTimeOut()) {
            ProgrammeSelectedRow();
        } else {
            tmr_ProgrammeTimeOut->stop();
            grd_Main->setEnabled(true);
            SetControlsEnabled(true);
            setHardCellColour(grd_Main->currentRow(), OrbitColour::Red);
            setBusyCursor(false);
            grd_Main->setFocus();
            setPanel(2, QString());
        }
        if (opt_InputMode[1]->isChecked()) {
            scanning = true;
            ScanForNextKeypad();
        }
    } else if (feedBack == QLatin1String("Vote Started")) {
        setTestButton(true);
        cmd_TestKeypads->setText(QStringLiteral("Stop Test"));
        setPanel(2, QStringLiteral("Testing"));
        grd_Main->setEnabled(false);
    } else if (feedBack == QLatin1String("Vote Ended")) {
        setTestButton(false);
        cmd_TestKeypads->setText(QStringLiteral("Test Keypads"));
        setPanel(2, QString());
        SetControlsEnabled(true);
        if (opt_InputMode[1]->isChecked()) {
            scanning = true;
            ScanForNextKeypad();
        }
    } else if (feedBack == QLatin1String("Keypad Universe Scanned")) {
        // The lamps swap with each message. With both dark at first, the first message lights lamp
        // 0, the next one lamp 1, and so on.
        const bool first = opt_VotingIndicator[0]->isChecked();
        opt_VotingIndicator[0]->setChecked(!first);
        opt_VotingIndicator[1]->setChecked(first);
    }
}

// The controls are enabled again at the end because the error may have cut short a step that had
// locked them.
void frmSetAlias::CommunicationError(qint32 baseIndex, qint16 comPort)
{
    prompt().msgBox((comPort != 0 ? QStringLiteral("Communication Error - Comm Port ")
                                  : QStringLiteral("Communication Error - Base Station "))
            + QString::number(baseIndex) + kCrLf + kCrLf
            + QStringLiteral(
                "It may be necessary to remove and reconnect the base station before continuing"),
        Msg::Critical,
        QStringLiteral("tallix"));
    SetControlsEnabled(true);
}

void frmSetAlias::tmr_ProgrammeTimeOut_Timer()
{
    tmr_ProgrammeTimeOut->stop();
    // The event names the base's own record, so the no-answer report reaches the step.
    if (programming)
        KeypadResponse(qint16(m_selectedRecord), 0, 0, 0, 0, true);
    SetControlsEnabled(true);
}

// ---- Interrogate, test and input mode ----

void frmSetAlias::cmd_RetrieveKeypadConfig_Click()
{
    if (scanning || programming) {
        opt_InputMode[0]->setChecked(true);
        scanning = false;
        programming = false;
        // The flags are cleared before the pause, so an answer that comes in during it finds no
        // scan or programming step to continue.
        pumpFor(kCancelPauseMs);
    }
    interrogating = true;
    lbl_KpadHID->clear();
    lbl_KpadSID->clear();
    markStepStart();
    askAnyKeypad();
    SetControlsEnabled(false);
    setBusyCursor(true);
    setPanel(2, QStringLiteral("Interrogating Keypad"));
}

// Starts or stops a test vote over the aliases in the grid. After a stop the button stays red
// until the driver reports "Vote Ended" to FeedBack, and keypad answers are ignored until then.
void frmSetAlias::cmd_TestKeypads_Click()
{
    if (!m_testRed) {
        setTestButton(true);
        opt_InputMode[1]->blockSignals(true);
        // A checked radio button in an exclusive group cannot be unchecked from code, so
        // exclusivity is lifted for a moment. Signals are blocked as well, to keep the mode
        // handler out of it.
        opt_InputMode[1]->setAutoExclusive(false);
        opt_InputMode[1]->setChecked(false);
        opt_InputMode[1]->setAutoExclusive(true);
        opt_InputMode[1]->blockSignals(false);
        scanning = programming = interrogating = secondStepPending = false;
        tmr_ProgrammeTimeOut->stop();
        pumpFor(kCancelPauseMs);
        // The frame has to stay enabled together with the button, or the test could not be
        // stopped.
        SetControlsEnabled(false, {cmd_TestKeypads, fra_Test, lbl_VotingIndicator});
        // The limits start at opposite ends so that the first row replaces them: rows numbered 5
        // to 14 end up as 5 and 14.
        qint64 lowest = kHighestSoft;
        qint64 highest = 0;
        for (int r = 1; r < grd_Main->rowCount(); ++r) {
            const qint64 soft = wholeValue(cell(r, 0));
            lowest = std::min(lowest, soft);
            highest = std::max(highest, soft);
        }
        if (selectedKind == BaseKind::NewControl)
            m_bases.v4StartBaseVote(qint32(selectedBaseNumber), float(lowest), float(highest));
        else
            m_bases.v3StartPortVote(selectedPortIndex, float(lowest), float(highest));
        return;
    }
    if (selectedKind == BaseKind::NewControl)
        m_bases.v4EndBaseVote(qint32(selectedBaseNumber));
    else
        m_bases.v3EndPortVote(selectedPortIndex);
    SetControlsEnabled(true);
    // Neither mode is checked if the test was started from base station mode, as starting it
    // cleared that button. Checking it here runs the mode handler, which takes up scanning again.
    if (!opt_InputMode[0]->isChecked() && !opt_InputMode[1]->isChecked())
        opt_InputMode[1]->setChecked(true);
    for (QRadioButton *indicator : opt_VotingIndicator)
        indicator->setChecked(false);
}

// Drops whatever scan or query was running before the new mode takes over. Base station mode
// begins scanning at once, while keyboard mode waits for Enter or a double click.
void frmSetAlias::opt_InputMode_Click(int index)
{
    scanning = interrogating = secondStepPending = false;
    if (index == 1) {
        scanning = true;
        ScanForNextKeypad();
    } else {
        if (selectedKind == BaseKind::NewControl)
            m_bases.v4EndBaseVote(qint32(selectedBaseNumber));
        setPanel(2, QStringLiteral("Idle"));
        grd_Main->setEnabled(true);
    }
    // The base list follows the mode button's own enabled state, so a mode change made from code
    // does not unlock the list while the window is locked.
    lst_ORBITKEYComPorts->setEnabled(WidgetFormControls::ownEnabled(opt_InputMode[1]));
}

// ---- Grid filling ----

void frmSetAlias::txt_NoKpads_Change()
{
    const qint64 count = wholeValue(txt_NoKpads->text());
    if (count <= 0 || count > 65535)
        return;
    grd_Main->setRowCount(int(count) + 1);
    // New rows have no alias yet, so the numbering is run again over the whole grid.
    txt_StartFrom_Change();
    for (int r = 1; r < grd_Main->rowCount(); ++r) {
        if (!grd_Main->item(r, 1))
            setHardCellColour(r, kWhite);
    }
}

// Numbers the aliases upwards from the start value: with 101 in the box, row 3 gets 101 + 3 - 1 =
// 103. Aliases typed by hand are overwritten.
void frmSetAlias::txt_StartFrom_Change()
{
    const qint64 start = wholeValue(txt_StartFrom->text());
    if (start <= 0)
        return;
    for (int r = 1; r < grd_Main->rowCount(); ++r)
        setCell(r, 0, QString::number(start + r - 1));
}

// Continues each serial number into the empty cells below it. A column of blank, 100, blank,
// blank, 200, blank becomes blank, 100, 101, 102, 200, 201. Blanks above the first number stay
// empty, because running is still -1 there.
void frmSetAlias::cmd_FillDown_Click()
{
    qint64 running = -1;
    for (int r = 1; r < grd_Main->rowCount(); ++r) {
        const QString hard = cell(r, 1);
        if (wholeValue(hard) > 0)
            running = wholeValue(hard);
        else if (hard.isEmpty() && running > 0)
            setCell(r, 1, QString::number(++running));
    }
}

// Empties serial number, vote and version but keeps the aliases, which depend on the start value
// and not on what was programmed.
void frmSetAlias::cmd_Clear_Click()
{
    for (int r = 1; r < grd_Main->rowCount(); ++r) {
        for (int c = 1; c < kColumns; ++c)
            setCell(r, c, QString());
        setHardCellColour(r, kWhite);
    }
    if (grd_Main->rowCount() > 1)
        grd_Main->setCurrentCell(1, grd_Main->currentColumn() < 0 ? 1 : grd_Main->currentColumn());
}

// ---- The log panel ----

QString frmSetAlias::logBoxText() const
{
    QString text = txt_LogFileContents->toPlainText();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\n'), kCrLf);
    return text;
}

// Appends the alias and serial number of each row to the log; votes, versions and colours are not
// passed on. If that works, the file is read back so that the panel shows the result.
void frmSetAlias::cmd_Save_Click()
{
    QVector<ProgrammingLog::Row> rows;
    for (int r = 1; r < grd_Main->rowCount(); ++r)
        rows.append({cell(r, 0), cell(r, 1)});
    const ProgrammingLog::Result appended
        = ProgrammingLog::append(txt_LogFile->text(), ProgrammingLog::gridLines(rows));
    if (!appended.ok) {
        prompt().msgBox(appended.error, Msg::OkOnly, kLogTitle);
        return;
    }
    cmd_Open_Click();
}

// Loads the log into the box and opens the panel. Setting the text fires
// txt_LogFileContents_Change, which works out afresh whether there is anything to save. If reading
// fails the box is emptied, so that old text is not taken for the file's content.
void frmSetAlias::cmd_Open_Click()
{
    const ProgrammingLog::Result read = ProgrammingLog::read(txt_LogFile->text());
    if (!read.ok) {
        prompt().msgBox(read.error, Msg::OkOnly, kLogTitle);
        txt_LogFileContents->clear();
        return;
    }
    QString shown = read.text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    txt_LogFileContents->setPlainText(shown);
    // Additions go to the end of the file, so the view starts there.
    txt_LogFileContents->moveCursor(QTextCursor::End);
    showLogPanel(true);
}

void frmSetAlias::cmd_Refresh_Click()
{
    cmd_Open_Click();
}

void frmSetAlias::cmd_Collapse_Click()
{
    showLogPanel(false);
}

void frmSetAlias::cmd_Delete_Click()
{
    // The path is read once, so the file named in the question is the one that is deleted.
    const QString path = txt_LogFile->text();
    const MsgResult answer = prompt().msgBox(QStringLiteral("This will delete the log file") + kCrLf + kCrLf
            + QStringLiteral("   ") + path + kCrLf + kCrLf + QStringLiteral("Do you wish to continue?"),
        Msg::YesNo | Msg::Question,
        QStringLiteral("Confirm File Delete"));
    if (answer != MsgResult::Yes)
        return;
    const ProgrammingLog::Result removed = ProgrammingLog::remove(path);
    if (!removed.ok) {
        prompt().msgBox(removed.error, Msg::OkOnly, kLogTitle);
        return;
    }
    txt_LogFileContents->clear();
}

// Overwrites the log with the box's text once the user agrees. The button is disabled only after a
// successful save, so a failed one can be repeated.
void frmSetAlias::cmd_SaveChanges_Click()
{
    const QString path = txt_LogFile->text();
    const MsgResult answer
        = prompt().msgBox(QStringLiteral("This will overwrite the log file") + kCrLf + kCrLf
                + QStringLiteral("   ") + path + kCrLf + kCrLf + QStringLiteral("Do you wish to continue?"),
            Msg::YesNo | Msg::Question,
            QStringLiteral("Confirm File Overwrite"));
    if (answer != MsgResult::Yes)
        return;
    const ProgrammingLog::Result saved = ProgrammingLog::save(path, logBoxText());
    if (!saved.ok) {
        prompt().msgBox(saved.error, Msg::OkOnly, kLogTitle);
        return;
    }
    cmd_SaveChanges->setEnabled(false);
}

// Runs on each edit and enables "Save Changes" according to a comparison of the box with the file.
// An empty box disables it, so the log cannot be overwritten with nothing from here. If the
// comparison fails, the error is shown and the button keeps its state.
void frmSetAlias::txt_LogFileContents_Change()
{
    if (txt_LogFileContents->toPlainText().isEmpty()) {
        cmd_SaveChanges->setEnabled(false);
        return;
    }
    const ProgrammingLog::ChangeState state = ProgrammingLog::changeState(txt_LogFile->text(), logBoxText());
    if (!state.error.isEmpty()) {
        prompt().msgBox(state.error, Msg::OkOnly, kLogTitle);
        return;
    }
    cmd_SaveChanges->setEnabled(state.enable);
}

// Copies the log text with each comma turned into a tab, so that pasting into a spreadsheet puts
// the values in separate columns. The box itself is not changed.
void frmSetAlias::cmd_copywithtabs_Click()
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    QString text = txt_LogFileContents->toPlainText();
    text.replace(QLatin1Char(','), QLatin1Char('\t'));
    clipboard->setText(text);
}

// Opens the window in place of the setup window, which Form_Unload brings back. With no bases to
// list it returns null and leaves the setup window showing. The window deletes itself on closing,
// so a caller must not use the returned pointer after that.
frmSetAlias *showProgrammeKeypads(const OrbitFormsContext &context)
{
    const QStringList entries = orbitBaseEntries(context);
    if (entries.isEmpty())
        return nullptr;
    if (context.keypadSetup)
        context.keypadSetup->hide();
    auto *window = new frmSetAlias(context);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (QWidget *setup = context.keypadSetup.data()) {
        const QRect r = setup->geometry();
        // Centres the window over the setup window: with a left edge at 100 and widths of 800 and
        // 600, it is placed at 100 + 200 / 2 = 200.
        window->move(
            r.left() + (r.width() - window->width()) / 2, r.top() + (r.height() - window->height()) / 2);
    }
    auto *list = qobject_cast<QListWidget *>(window->named().find(QStringLiteral("lst_ORBITKEYComPorts")));
    list->addItems(entries);
    window->show();
    list->setCurrentRow(0);
    if (list->count() > 1)
        window->lst_ORBITKEYComPorts_Click();
    const PortSettings &ports = context.ports();
    // The universe size counts both ends of the first grid range, so 1 to 100 gives 100. Without a
    // range the default set in buildWindow stays.
    if (!ports.gridHi.isEmpty() && !ports.gridLo.isEmpty())
        window->named().setText(
            QStringLiteral("txt_UniverseSize"), QString::number(ports.gridHi.at(0) - ports.gridLo.at(0) + 1));
    return window;
}

}  // namespace tallix::controller::drivers
