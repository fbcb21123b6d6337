/*
 * Builds and runs the window in which keypads are tested, distributed or collected. OpenKeypadTest
 * creates it and calls Form_Load, which sets the shared controller state, shows the controls of
 * the mode and draws the grid. Keypad data passes through ShowTestResponse to m_board, which
 * decides what the keypads show; the draw methods then copy the board into the widgets. Commands
 * to the controller leave through queue. The caption of the vote button is the record of a running
 * vote. Closing ends the vote, unloads the drivers and brings the set-up dialog back.
 */
#include "common/forms/ScreenFit.h"
#include "controller/keypadtest/forms/ktest.h"

#include "common/Prompt.h"
#include "controller/WindowManager.h"
#include "controller/drivers/OrbitKeyV3Driver.h"
#include "controller/keypadtest/InventoryFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::controller::keypadtest {

namespace {

// Sizes in this form are written in twips, 1440 to the inch, which makes 15 to a pixel at 96 dots
// per inch.
constexpr int kTwipsPerPixel = 15;
constexpr QRgb kStartColour = qRgb(255, 0, 0);
constexpr QRgb kStopColour = qRgb(0, 255, 0);
// The two captions are also the state of the vote: testVoteRunning compares the button's text with
// kEndVote, so they must stay different and be set through setStartStop.
const QString kStartVote = QStringLiteral("Start Vote");
const QString kEndVote = QStringLiteral("End Vote");
const QString kTestCaption = QStringLiteral("tallix Keypad Test");
const QString kTestBatteries = QStringLiteral("Test Batteries");
const QString kStopBatteryTest = QStringLiteral("Stop Battery Test");
const QString kInventoryCaption = QStringLiteral("tallix Keypad Inventory");

// Integer division drops the remainder: 2450 twips become 163 pixels, not 163.3.
int px(int twips)
{
    return twips / kTwipsPerPixel;
}

QString colourStyle(const char *property, QRgb colour)
{
    return QStringLiteral("%1: %2;").arg(QLatin1String(property), QColor(colour).name());
}

// Compares whole names, so a port of type "ORBITKEY V1 (GREY)" does not count as "ORBITKEY". Only
// the stored name is put in upper case; the type passed in must be in upper case already. The loop
// stops at the shorter of portCount and the list, so a short list is not read past its end.
bool anyBase(const PortSettings &ports, const QString &type)
{
    for (int p = 0; p < ports.portCount && p < ports.baseType.size(); ++p) {
        if (ports.baseType[p].toUpper() == type)
            return true;
    }
    return false;
}

}  // namespace

// parts.state must not be null, as the ports are read from it at once; OpenKeypadTest checks this
// beforehand. The board is created before buildForm because setting up the display options there
// already calls into it. Registering in orbitKey gives the code that shares that object a pointer
// to this window, which the destructor takes back.
ktest::ktest(KeypadTestParts parts, TestMode mode, QWidget *parent)
    : QWidget(parent)
    , m_parts(std::move(parts))
    , m_mode(mode)
{
    setObjectName(QStringLiteral("ktest"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(
        Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_buttonFace = palette().color(QPalette::Button).rgb();
    m_buttonText = palette().color(QPalette::ButtonText).rgb();
    m_board = std::make_unique<TestBoard>(m_parts.state->ports, mode, m_buttonText, m_buttonFace);
    buildForm();
    if (m_parts.orbitKey) {
        m_parts.orbitKey->ktest = this;
        m_parts.orbitKey->ktestInventory = mode != TestMode::Test;
    }
}

ktest::~ktest()
{
    // Only a registration that still points here is cleared. If another window has put itself
    // there in the meantime, its pointer and flags stay untouched. This also covers a window that
    // is deleted without passing through closeEvent.
    if (m_parts.orbitKey && m_parts.orbitKey->ktest == this) {
        m_parts.orbitKey->ktest = nullptr;
        m_parts.orbitKey->ktestInventory = false;
        m_parts.orbitKey->BatteryTestRunning = false;
    }
    if (m_parts.state)
        m_parts.state->keypadTestActive = false;
}

// Creates the controls for all modes at once and hides those that only some modes use; Form_Load
// then shows what the current mode needs. The object names matter beyond styling, since isEnabled
// and setEnabled find their controls by them.
void ktest::buildForm()
{
    const bool inventory = m_mode != TestMode::Test;
    setWindowTitle(inventory ? kInventoryCaption : kTestCaption);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(px(120), px(120), px(120), px(120));

    mnuInventory = new QMenuBar(this);
    mnuInventory->setObjectName(QStringLiteral("mnuInventory"));
    QMenu *inventoryMenu = mnuInventory->addMenu(QStringLiteral("&Inventory"));
    inventoryMenu->setObjectName(QStringLiteral("mnuInventoryMenu"));
    const auto item = [this, inventoryMenu](const char *name, const char *caption, void (ktest::*slot)()) {
        QAction *a = inventoryMenu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
    };
    item("mnuOpen", "&Open", &ktest::mnuOpen_Click);
    item("mnuSave", "&Save", &ktest::mnuSave_Click);
    inventoryMenu->addSeparator();
    item("mnuImportGrid", "I&mport Grid from File", &ktest::mnuImportGrid_Click);
    inventoryMenu->addSeparator();
    item("mnuExport", "&Export to Excel", &ktest::mnuExport_Click);
    inventoryMenu->addSeparator();
    item("mnuExit", "E&xit", &ktest::mnuExit_Click);
    mnuInventory->setVisible(false);

    // Started by Form_Load in Collect mode only. It stops itself on the first tick, so the
    // inventory is loaded once, and only then is the vote button's slot called, which starts the
    // vote because the caption still reads Start Vote.
    tmrLoadOnStart = new QTimer(this);
    tmrLoadOnStart->setObjectName(QStringLiteral("tmrLoadOnStart"));
    tmrLoadOnStart->setInterval(10);
    connect(tmrLoadOnStart, &QTimer::timeout, this, [this] {
        tmrLoadOnStart->stop();
        OpenInventory(true);
        cmd_StartStopVoting_Click();
    });
    outer->setMenuBar(mnuInventory);

    auto *labels = new QWidget(this);
    labels->setObjectName(QStringLiteral("PortLabels"));
    labels->setFixedHeight(px(375) + 2);
    m_portLabels = labels;
    outer->addWidget(labels);
    auto *label0 = new QLabel(labels);
    label0->setObjectName(QStringLiteral("lblComKey(0)"));
    label0->setGeometry(px(240), 0, px(735), px(375));
    label0->setAlignment(Qt::AlignCenter);
    label0->hide();
    lblComKey.append(label0);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto *gridPage = new QWidget(SSTab1);
    auto *gridLayout = new QVBoxLayout(gridPage);
    FlexGrid = new QTableWidget(gridPage);
    FlexGrid->setObjectName(QStringLiteral("FlexGrid"));
    FlexGrid->horizontalHeader()->hide();
    FlexGrid->verticalHeader()->hide();
    FlexGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FlexGrid->setSelectionMode(QAbstractItemView::NoSelection);
    // Every keypad stays in reach when the window is lower or narrower than the grid.
    FlexGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Being always on, the bar takes its height from the grid at all times, which is why Form_Load
    // adds that height when it works out the room for the rows.
    FlexGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    gridLayout->addWidget(FlexGrid);
    // A child of the viewport, not of the table: openNameEditor places it with visualRect, which
    // gives viewport coordinates.
    txtInput = new QLineEdit(FlexGrid->viewport());
    txtInput->setObjectName(QStringLiteral("txtInput"));
    // Names reach the controller's replies and the inventory file: no separators, no controls.
    txtInput->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^,:\\x00-\\x1f\\x7f]*")), txtInput));
    txtInput->hide();
    // Enter, Esc or leaving the box closes it (Enter gives editingFinished once); left empty,
    // the box stays for the name still to come.
    connect(txtInput, &QLineEdit::editingFinished, this, [this] {
        // No focus and no text means that the box was left without a name. Enter in an empty box
        // still has the focus and goes on to closeNameEditor.
        if (!txtInput->hasFocus() && txtInput->text().trimmed().isEmpty())
            return;
        closeNameEditor();
    });
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), txtInput);
    // Limits Esc to the moment when the name box itself has the focus.
    escape->setContext(Qt::WidgetShortcut);
    connect(escape, &QShortcut::activated, this, &ktest::closeNameEditor);
    SSTab1->addTab(gridPage, QStringLiteral("Grid Display"));

    auto *largePage = new QWidget(SSTab1);
    auto *large = new QGridLayout(largePage);
    QFont heading(QStringLiteral("Tahoma"), 48, QFont::Bold);
    QFont big(QStringLiteral("Tahoma"), 150);
    for (int i = 0; i < 2; ++i) {
        auto *l
            = new QLabel(i == 0 ? QStringLiteral("Keypad Number") : QStringLiteral("Response"), largePage);
        l->setObjectName(QStringLiteral("lbl_text(%1)").arg(i));
        l->setFont(heading);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(1);
        large->addWidget(l, 0, i);
        lbl_text.append(l);
    }
    lbl_kpnum = new QLabel(QStringLiteral("-"), largePage);
    lbl_kpnum->setObjectName(QStringLiteral("lbl_kpnum"));
    lbl_kpvote = new QLabel(QStringLiteral("-"), largePage);
    lbl_kpvote->setObjectName(QStringLiteral("lbl_kpvote"));
    for (QLabel *l : {lbl_kpnum, lbl_kpvote}) {
        l->setFont(big);
        l->setAlignment(Qt::AlignCenter);
        // Without this minimum the 150 point numbers would dictate the least size of the window,
        // and fitLargeDisplay would get no chance to shrink them.
        l->setMinimumSize(1, 1);
    }
    large->setColumnStretch(0, 1);
    large->setColumnStretch(1, 1);
    large->setRowStretch(1, 1);
    // Set after the labels have been made. fitLargeDisplay tests this pointer but not lbl_kpnum
    // and lbl_kpvote, so moving it up would let an early resize reach labels that do not exist.
    m_largePage = largePage;
    // The page can get its size from the tab widget's layout after the window's own resizeEvent
    // has run, so its resizes are watched separately.
    largePage->installEventFilter(this);
    large->addWidget(lbl_kpnum, 1, 0);
    large->addWidget(lbl_kpvote, 1, 1);
    SSTab1->addTab(largePage, QStringLiteral("Large Display"));
    auto *middle = new QHBoxLayout;
    middle->addWidget(SSTab1, 1);
    m_namesColumn = middle;
    outer->addLayout(middle, 1);

    // The keys and options of the mode above, the count and the buttons below.
    auto *bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    auto *lowest = new QHBoxLayout;
    outer->addLayout(lowest);
    Label3 = new QLabel(QStringLiteral("Number of keypads responded :"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    lblResponded = new QLabel(QStringLiteral("0 of 0"), this);
    lblResponded->setObjectName(QStringLiteral("lblResponded"));
    lowest->addWidget(Label3);
    lowest->addWidget(lblResponded);

    fraKey = new QGroupBox(QStringLiteral("Key"), this);
    fraKey->setObjectName(QStringLiteral("fraKey"));
    auto *keyLayout = new QHBoxLayout(fraKey);
    for (const auto &[caption, colour] : {std::pair{"Remaining", qRgb(128, 0, 128)},
             std::pair{"Collected", kCollectedColour},
             std::pair{"Detect Received", kDetectColour}}) {
        auto *swatch = new QLabel(QString::fromLatin1(caption), fraKey);
        // White on the dark swatch, black on the bright ones.
        const QRgb text = qGray(colour) < 100 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        // For the Remaining colour qGray gives (128 * 11 + 128 * 5) / 32 = 64, below 100, so its
        // caption is white.
        swatch->setStyleSheet(colourStyle("background-color", colour) + colourStyle("color", text));
        keyLayout->addWidget(swatch);
    }
    fraKey->hide();
    bottom->addWidget(fraKey);

    fraDisplayOptions = new QGroupBox(QStringLiteral("Display Options"), this);
    fraDisplayOptions->setObjectName(QStringLiteral("fraDisplayOptions"));
    auto *optLayout = new QHBoxLayout(fraDisplayOptions);
    for (int i = 0; i < 2; ++i) {
        auto *o = new QRadioButton(
            i == 0 ? QStringLiteral("Colour ") : QStringLiteral("Hide"), fraDisplayOptions);
        o->setObjectName(QStringLiteral("optDisplayResponded(%1)").arg(i));
        optLayout->addWidget(o);
        optDisplayResponded.append(o);
        // Switching options makes both buttons emit toggled, one going off and one going on; only
        // the one going on is acted upon.
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optDisplayResponded_Click(i);
        });
    }
    // The signal is connected by now, so this line already runs optDisplayResponded_Click(0). That
    // call uses m_board and FlexGrid, and both must exist before this point.
    optDisplayResponded[0]->setChecked(true);
    fraDisplayOptions->hide();
    bottom->addWidget(fraDisplayOptions);

    fraBatteryKey = new QGroupBox(QStringLiteral("Battery Status"), this);
    fraBatteryKey->setObjectName(QStringLiteral("fraBatteryKey"));
    auto *batteryLayout = new QHBoxLayout(fraBatteryKey);
    for (const auto &[caption, colour] : {std::pair{"High", kBatteryHigh},
             std::pair{"Medium", kBatteryMedium},
             std::pair{"Low", kBatteryLow}}) {
        auto *swatch = new QLabel(QString::fromLatin1(caption), fraBatteryKey);
        swatch->setStyleSheet(colourStyle("background-color", colour));
        batteryLayout->addWidget(swatch);
    }
    fraBatteryKey->hide();
    bottom->addWidget(fraBatteryKey);

    prg_TestBatteries = new QProgressBar(this);
    prg_TestBatteries->setObjectName(QStringLiteral("prg_TestBatteries"));
    prg_TestBatteries->hide();
    lowest->addWidget(prg_TestBatteries);
    cmd_TestBatteries = new QPushButton(kTestBatteries, this);
    cmd_TestBatteries->setObjectName(QStringLiteral("cmd_TestBatteries"));
    cmd_TestBatteries->hide();
    lowest->addWidget(cmd_TestBatteries);
    connect(cmd_TestBatteries, &QPushButton::clicked, this, &ktest::cmd_TestBatteries_Click);

    fraNames = new QGroupBox(QStringLiteral("Allocate Options"), this);
    fraNames->setObjectName(QStringLiteral("fraNames"));
    auto *namesLayout = new QVBoxLayout(fraNames);
    chkShowNamesList = new QCheckBox(QStringLiteral("Show Names List"), fraNames);
    chkShowNamesList->setObjectName(QStringLiteral("chkShowNamesList"));
    namesLayout->addWidget(chkShowNamesList);
    auto *nameButtons = new QHBoxLayout;
    cmdImportNames = new QPushButton(QStringLiteral("Load Names"), fraNames);
    cmdImportNames->setObjectName(QStringLiteral("cmdImportNames"));
    cmdAddName = new QPushButton(QStringLiteral("Add Name"), fraNames);
    cmdAddName->setObjectName(QStringLiteral("cmdAddName"));
    cmdImportNames->setEnabled(false);
    cmdAddName->setEnabled(false);
    nameButtons->addWidget(cmdImportNames);
    nameButtons->addWidget(cmdAddName);
    namesLayout->addLayout(nameButtons);
    chkPopulateNames = new QCheckBox(QStringLiteral("Use Allocated &Names as Keypad Names"), fraNames);
    chkPopulateNames->setObjectName(QStringLiteral("chkPopulateNames"));
    chkWriteActiveKeypadFile
        = new QCheckBox(QStringLiteral("Use Allocated &Keypads as Active Keypads"), fraNames);
    chkWriteActiveKeypadFile->setObjectName(QStringLiteral("chkWriteActiveKeypadFile"));
    namesLayout->addWidget(chkPopulateNames);
    namesLayout->addWidget(chkWriteActiveKeypadFile);
    lstNames = new QListWidget(this);
    lstNames->setObjectName(QStringLiteral("lstNames"));
    lstNames->setToolTip(
        QStringLiteral("Double Click to edit a name, Press Delete to remove the selected name"));
    lstNames->setFixedWidth(px(2600));
    lstNames->hide();
    // The check boxes are connected by clicked rather than toggled, so a setChecked from code does
    // not run these slots.
    connect(chkShowNamesList, &QCheckBox::clicked, this, &ktest::chkShowNamesList_Click);
    connect(chkPopulateNames, &QCheckBox::clicked, this, &ktest::chkPopulateNames_Click);
    connect(cmdImportNames, &QPushButton::clicked, this, &ktest::ImportParticipantNames);
    connect(cmdAddName, &QPushButton::clicked, this, &ktest::cmdAddName_Click);
    connect(lstNames, &QListWidget::itemDoubleClicked, this, &ktest::lstNames_DblClick);
    auto *deleteKey = new QShortcut(QKeySequence(Qt::Key_Delete), lstNames);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, [this] { lstNames_KeyDown(46); });
    fraNames->hide();
    bottom->addWidget(fraNames);
    bottom->addStretch(1);
    m_namesColumn->addWidget(lstNames);

    cmd_StartStopVoting = new QPushButton(this);
    cmd_StartStopVoting->setObjectName(QStringLiteral("cmd_StartStopVoting"));
    cmdRestGrid = new QPushButton(QStringLiteral("&Reset"), this);
    cmdRestGrid->setObjectName(QStringLiteral("cmdRestGrid"));
    cmd_Exit = new QPushButton(QStringLiteral("E&xit"), this);
    cmd_Exit->setObjectName(QStringLiteral("cmd_Exit"));
    lowest->addStretch(1);
    lowest->addWidget(cmd_StartStopVoting);
    lowest->addWidget(cmdRestGrid);
    lowest->addWidget(cmd_Exit);
    // Gives the button its first caption. Until this has run testVoteRunning has no meaningful
    // text to compare.
    setStartStop(false);
    connect(cmd_StartStopVoting, &QPushButton::clicked, this, &ktest::cmd_StartStopVoting_Click);
    connect(cmdRestGrid, &QPushButton::clicked, this, &ktest::cmdRestGrid_Click);
    connect(cmd_Exit, &QPushButton::clicked, this, &ktest::cmd_Exit_Click);
    connect(FlexGrid, &QTableWidget::cellClicked, this, &ktest::FlexGrid_Click);

    // The designed size, larger when the fonts need it; never beyond the screen.
    layout()->activate();
    // The width of 11820 twips is 788 pixels; the height is 630 pixels for an inventory and 603
    // for a test. The layout was activated just above so that minimumSizeHint takes in the
    // controls added so far.
    const QSize designed(px(11820), px(inventory ? 9450 : 9050));
    resize(designed.expandedTo(minimumSizeHint()));
}

void ktest::fitToScreen()
{
    ::tallix::forms::fitOnScreen(this);
}

// Starts again from the designed sizes on each call instead of from the current fonts, so the text
// grows back when the window is enlarged after having been small.
void ktest::fitLargeDisplay()
{
    // The headings and the numbers at their designed size when the page has room, smaller when not.
    if (!m_largePage || lbl_text.size() < 2)
        return;
    // A page of 800 by 500 pixels gives columns of 800 / 2 - 16 = 384 and a usable height of 500 -
    // 24 = 476, of which a heading may take 476 / 4 = 119. The lower limit of 1 keeps the values
    // positive while the page is still tiny.
    const int column = qMax(1, m_largePage->width() / 2 - 16);
    const int page = qMax(1, m_largePage->height() - 24);
    // Goes down in steps of two points and stops at the first size that fits in both directions.
    // From 48 or 150 the last size tried is 8, and that is returned even when the text is still
    // too large for the space.
    const auto fitted = [](QFont font, const QString &text, int width, int height) {
        for (int size = font.pointSize(); size > 6; size -= 2) {
            font.setPointSize(size);
            const QFontMetrics fm(font);
            if (fm.horizontalAdvance(text) + 8 <= width && fm.height() <= height)
                break;
        }
        return font;
    };
    // The result for one label is the starting size for the next, so the heading ends at a size
    // that suits the longer text, and both labels get the same font in the second loop.
    QFont heading(QStringLiteral("Tahoma"), 48, QFont::Bold);
    for (QLabel *l : std::as_const(lbl_text))
        heading = fitted(heading, l->text(), column, page / 4);
    for (QLabel *l : std::as_const(lbl_text))
        l->setFont(heading);
    const int headingHeight = QFontMetrics(heading).height();
    // Measured with a fixed sample instead of the current number, so the size does not jump as
    // keypads with fewer or more digits answer.
    const QFont big = fitted(
        QFont(QStringLiteral("Tahoma"), 150), QStringLiteral("8888"), column, page - headingHeight - 12);
    lbl_kpnum->setFont(big);
    lbl_kpvote->setFont(big);
}

void ktest::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitLargeDisplay();
}

// Only looks at the event and passes it on; returning true here would keep the resize from
// reaching the page.
bool ktest::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_largePage && event->type() == QEvent::Resize)
        fitLargeDisplay();
    return QWidget::eventFilter(watched, event);
}

// Sets caption and colour together: red with Start Vote while no vote runs, green with End Vote
// while one does. It sends nothing to the controller; cmd_StartStopVoting_Click does that.
void ktest::setStartStop(bool running)
{
    cmd_StartStopVoting->setText(running ? kEndVote : kStartVote);
    cmd_StartStopVoting->setStyleSheet(colourStyle("background-color", running ? kStopColour : kStartColour));
}

bool ktest::testVoteRunning() const
{
    return cmd_StartStopVoting->text() == kEndVote;
}

// Commands are dropped silently when no queueCommand was supplied.
void ktest::queue(const QString &command)
{
    if (m_parts.queueCommand)
        m_parts.queueCommand(command);
}

// Called once by OpenKeypadTest after construction. The shared state and the board's total are set
// before the grid is drawn, and the window must be visible and laid out before its height can be
// matched to the rows, so the order of these blocks matters.
void ktest::Form_Load()
{
    ControllerState &state = *m_parts.state;
    const bool inventory = m_mode != TestMode::Test;
    state.keypadTestActive = true;
    m_board->ExpectedTotal = state.ports.keypadCount;
    if (!inventory && anyBase(state.ports, QStringLiteral("ORBITKEY V1 (GREY)")))
        fraBatteryKey->show();
    // The keypads of ORBITKEY bases are asked for their battery levels one by one.
    if (!inventory && anyBase(state.ports, QStringLiteral("ORBITKEY"))) {
        fraBatteryKey->show();
        cmd_TestBatteries->show();
    }
    SSTab1->setTabEnabled(1, !inventory);
    mnuInventory->setVisible(inventory);
    if (m_mode == TestMode::Collect) {
        fraDisplayOptions->show();
        fraKey->show();
    } else if (m_mode == TestMode::Distribute) {
        m_board->namesList = {NamesListEntry{}};
        fraNames->show();
        Label3->hide();
        lblResponded->hide();
    }
    // A missing answer from presentationFolder becomes an empty string, so PresentationFolder
    // never keeps an older value here.
    if (inventory && m_parts.presentationFolder)
        PresentationFolder = m_parts.presentationFolder().value_or(QString());
    // During the test every key from 0 to 11 is taken.
    state.vote.options = 12;
    state.vote.startFrom = 0;
    drawGrid();
    // Collect leaves loading and starting to the timer. Distribute can start at once: the names
    // are put in the grid first, then the vote button's slot is called while its caption still
    // reads Start Vote.
    if (m_mode == TestMode::Collect) {
        tmrLoadOnStart->start();
    } else if (m_mode == TestMode::Distribute) {
        LoadNamestoGrid();
        cmd_StartStopVoting_Click();
    }
    show();
    if (m_parts.setupDialog) {
        // Only hidden, not closed, since closeEvent shows this same dialog again.
        m_parts.setupDialog->hide();
        WindowManager::CentreFormOver(this, m_parts.setupDialog, true);
    }
    // Tall enough for every row of the grid when the screen has the room; it scrolls otherwise.
    layout()->activate();
    // The room the grid needs is its frame on both sides, the horizontal scroll bar and the sum of
    // the row heights. A row of 300 twips counts as 20 pixels unless the table enforces a larger
    // minimum.
    int rows = 2 * FlexGrid->frameWidth() + FlexGrid->horizontalScrollBar()->sizeHint().height();
    for (int r = 0; r < FlexGrid->rowCount(); ++r)
        rows += FlexGrid->rowHeight(r);
    // The window grows by just the missing part. If the rows need 700 pixels and the grid has 600,
    // the window becomes 100 pixels higher. It is not made smaller when there is room to spare.
    if (rows > FlexGrid->height())
        resize(width(), height() + rows - FlexGrid->height());
    // Comes after the growth above, which takes no account of the screen's height.
    fitToScreen();
    QApplication::processEvents();
}

// Rebuilds the whole grid from the board's layout: clear() deletes the cell items, and drawKeypad
// creates new ones where they are needed. Rows and columns must be set before the keypads are
// drawn, as a cell outside the table cannot take an item. Updates are off in between, so the
// half-filled table is not painted.
void ktest::drawGrid()
{
    const TestGridLayout &layout = m_board->layout();
    const bool inventory = m_mode != TestMode::Test;
    FlexGrid->setUpdatesEnabled(false);
    FlexGrid->clear();
    FlexGrid->setShowGrid(inventory);
    FlexGrid->setRowCount(kGridRows);
    // At least one column is kept even when the layout has none.
    FlexGrid->setColumnCount(qMax(1, layout.columnCount));
    for (int c = 0; c < layout.columnCount; ++c)
        FlexGrid->setColumnWidth(c, px(layout.columnWidths[c]));
    for (int r = 0; r < kGridRows; ++r)
        FlexGrid->setRowHeight(r, px(300));
    for (const BoardKeypad &k : m_board->keypads())
        drawKeypad(k);
    // One label per shown port above the grid, in its port's colour.
    int next = lblComKey[0]->x();
    // Labels from an earlier drawing are hidden and used again, not deleted; those that the layout
    // still contains are shown in the loop below.
    for (QLabel *l : std::as_const(lblComKey))
        l->hide();
    // Labels are stored by p.index, and the list is filled up to it: an index of 2 with only label
    // 0 present creates labels 1 and 2. Each shown label starts where the one before it ends,
    // beginning at the position of label 0.
    for (const PortLabel &p : layout.labels) {
        while (lblComKey.size() <= p.index) {
            auto *l = new QLabel(lblComKey[0]->parentWidget());
            l->setObjectName(QStringLiteral("lblComKey(%1)").arg(lblComKey.size()));
            l->setAlignment(Qt::AlignCenter);
            l->resize(lblComKey[0]->size());
            l->move(next, 0);
            lblComKey.append(l);
        }
        QLabel *l = lblComKey[p.index];
        l->move(next, 0);
        l->setText(p.caption);
        // Both lines of the caption, however large the font.
        l->resize(l->sizeHint().expandedTo(QSize(px(735), px(375))));
        // The strip is raised to fit the tallest caption met so far and is not lowered again by a
        // later drawing with smaller ones.
        m_portLabels->setFixedHeight(qMax(m_portLabels->height(), l->height() + 2));
        l->setStyleSheet(colourStyle("color", p.colour));
        l->show();
        next = l->x() + l->width();
    }
    lbl_kpnum->setText(QStringLiteral("-"));
    lbl_kpvote->setText(QStringLiteral("-"));
    drawCounts();
    FlexGrid->setUpdatesEnabled(true);
}

// A keypad takes two neighbouring cells: its own and the one to the right, which holds the text
// beside it. Texts and colours come from the board, so the board has to be changed before this is
// called. Existing items are reused, as replacing them on each answer would be needless work.
void ktest::drawKeypad(const BoardKeypad &k)
{
    const auto item = [this](int row, int column) {
        QTableWidgetItem *it = FlexGrid->item(row, column);
        if (!it) {
            it = new QTableWidgetItem;
            FlexGrid->setItem(row, column, it);
        }
        return it;
    };
    QTableWidgetItem *keypad = item(k.row, k.column);
    keypad->setText(m_board->keypadText(k));
    keypad->setBackground(QColor(m_board->keypadBack(k)));
    keypad->setForeground(QColor(m_board->keypadTextColour(k)));
    keypad->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = FlexGrid->font();
    font.setPointSize(10);
    keypad->setFont(font);
    // A keypad in the last column has no cell to its right, so only its own cell is drawn.
    if (k.column + 1 >= FlexGrid->columnCount())
        return;
    QTableWidgetItem *right = item(k.row, k.column + 1);
    right->setText(m_board->rightText(k));
    right->setForeground(QColor(m_board->rightTextColour(k)));
    right->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    font.setPointSize(m_mode == TestMode::Test ? 10 : 8);
    right->setFont(font);
}

void ktest::drawCounts()
{
    lblResponded->setText(m_board->respondedText());
    lblResponded->setStyleSheet(colourStyle("color", m_board->respondedColour()));
}

void ktest::drawLarge()
{
    lbl_kpnum->setText(m_board->largeNumber);
    lbl_kpvote->setText(m_board->largeValue);
    const QString style = colourStyle("color", m_board->largeColour);
    for (QLabel *l : {lbl_text[0], lbl_text[1], lbl_kpnum, lbl_kpvote})
        l->setStyleSheet(style);
}

// Fetches the waiting text, lets the board interpret it and brings the display up to date. Nothing
// happens without a data source. The result separates data that was taken, which must be cleared,
// from keypad data, which also changes the grid.
void ktest::ShowTestResponse()
{
    if (!m_parts.data)
        return;
    const QString text = m_parts.data();
    showNames();
    // The board works with copies of the list's state. Visibility and selected row are handed over
    // before it looks at the data, because they may influence what it does; -1 means that no row
    // is selected.
    m_board->lstNamesShown = lstNames->isVisible();
    m_board->lstNamesSelected = lstNames->currentItem() ? lstNames->currentRow() : -1;
    const TestBoard::DataResult result = m_board->ShowTestResponse(text);
    if (m_mode == TestMode::Distribute)
        showNames();
    if (!result.taken)
        return;
    // The command repeats the text that was read. Text the board did not take has returned above
    // and gets no Clear.
    queue(QStringLiteral("Clear//") + text);
    if (!result.keypadData)
        return;
    FlexGrid->setUpdatesEnabled(false);
    for (const BoardKeypad &k : m_board->keypads())
        drawKeypad(k);
    FlexGrid->setUpdatesEnabled(true);
    drawCounts();
    drawLarge();
    // A name box that is already open is left alone, so a further keypad answering does not take
    // away what is being typed.
    if (result.editNameOf && !txtInput->isVisible())
        openNameEditor(*result.editNameOf);
}

// Opens the box over the cell to the right of the keypad with this data line. An unknown line, or
// a keypad in the last column, which has no such cell, opens nothing.
void ktest::openNameEditor(qint64 dataLine)
{
    const BoardKeypad *k = m_board->keypadByDataLine(dataLine);
    if (!k || k->column + 1 >= FlexGrid->columnCount())
        return;
    // The keypad and its name box in view, the rest of the grid where it was.
    FlexGrid->scrollTo(FlexGrid->model()->index(k->row, k->column + 1), QAbstractItemView::EnsureVisible);
    // Scrolled to last, so the keypad's own cell wins when the view is too narrow for both.
    FlexGrid->scrollTo(FlexGrid->model()->index(k->row, k->column), QAbstractItemView::EnsureVisible);
    // The grid's own cursor on it too: focus coming back to the grid keeps the keypad in view.
    FlexGrid->setCurrentCell(k->row, k->column);
    // Read only after the scrolling, since visualRect depends on the scroll position.
    const QRect cell = FlexGrid->visualRect(FlexGrid->model()->index(k->row, k->column + 1));
    const int width = qMin(px(2450), FlexGrid->viewport()->width() - cell.left());
    // The box is 163 pixels wide if there is room. With the cell at 700 in a viewport of 780 it
    // gets the remaining 80, and it is never narrower than 20.
    txtInput->setGeometry(cell.left() + 1, cell.top() + 1, qMax(20, width), cell.height());
    txtInput->setText(k->name);
    // Kept as the key to the old entry: closeNameEditor compares the new text with it and searches
    // namesList for it.
    m_editRemembered = k->name;
    txtInput->show();
    txtInput->setFocus();
    txtInput->selectAll();
    drawKeypad(*k);
}

// Stores the name from the box, and if the board names a further keypad, opens the box again for
// that one. It may be called more than once for one edit, by Enter, Esc or loss of focus; the
// check for a visible box and a running edit turns the extra calls away.
void ktest::closeNameEditor()
{
    if (!txtInput->isVisible() || !m_board->editingName())
        return;
    QString name = CleanName(txtInput->text()).trimmed();
    if (!NameAcceptable(name))
        name.remove(QLatin1Char(',')).remove(QLatin1Char(':'));
    // Hidden before a message can appear. The box losing its focus can raise editingFinished
    // again, and that call then finds it invisible and returns at the top.
    txtInput->hide();
    // A name of the list is chosen from it, not typed; the entry of the old name follows.
    if (name != m_editRemembered) {
        if (!name.isEmpty() && nameExists(name)) {
            // A name that is already in use is refused, and the edit is finished with the old
            // name, so the entry in namesList stays as it was.
            prompt().msgBox(name + QStringLiteral(" already exists.  Cannot rename this participant."),
                Msg::OkOnly | Msg::Exclamation,
                QStringLiteral("Duplicate Name Found"));
            name = m_editRemembered;
        } else {
            for (NamesListEntry &e : m_board->namesList) {
                // Only the first entry with the old name is changed. A new name replaces it; an
                // emptied box keeps the entry but releases it, and its name goes back to the
                // board's list of names to choose from. An entry that was not allocated is left as
                // it is.
                if (e.Name != m_editRemembered)
                    continue;
                if (!name.isEmpty()) {
                    e.Name = name;
                } else if (e.Allocated) {
                    e.Allocated = false;
                    m_board->lstNames.append(e.Name);
                }
                break;
            }
        }
    }
    // Called for a refused or unchanged name too, so that the board's edit comes to an end in each
    // case.
    const std::optional<qint64> next = m_board->finishNameEdit(name);
    showNames();
    for (const BoardKeypad &k : m_board->keypads())
        drawKeypad(k);
    drawCounts();
    if (next)
        openNameEditor(*next);
}

// Switches between start and end according to the caption. Callers that want one particular
// direction must check testVoteRunning first, as CommunicationError does.
void ktest::cmd_StartStopVoting_Click()
{
    ControllerState &state = *m_parts.state;
    if (!testVoteRunning()) {
        // The vote settings are in place before STARTVOTE is queued, so whoever handles the
        // command finds them.
        state.vote.pcaOptions.clear();
        state.vote.options = 12;
        queue(QStringLiteral("STARTVOTE"));
        setStartStop(true);
    } else {
        queue(QStringLiteral("ENDVOTE"));
        setStartStop(false);
    }
}

void ktest::cmdRestGrid_Click()
{
    // Hidden directly, not through closeNameEditor, which returns once the box is invisible; what
    // still stands in it is therefore not stored.
    if (m_mode == TestMode::Distribute && txtInput->isVisible())
        txtInput->hide();
    m_board->cmdRestGrid_Click();
    // In Collect the same cells are painted again with the board's new state. The other modes
    // rebuild the grid, which also sets the large display back to "-".
    if (m_mode == TestMode::Collect) {
        for (const BoardKeypad &k : m_board->keypads())
            drawKeypad(k);
    } else {
        drawGrid();
        showNames();
    }
    lblResponded->setText(m_board->respondedText());
    lblResponded->setStyleSheet(colourStyle("color", kCountIncomplete));
    m_parts.state->keypadTestActive = true;
}

// Qt reports the row first, while the board's methods take the column first, so the arguments
// change places in the calls below.
void ktest::FlexGrid_Click(int row, int column)
{
    showNames();
    m_board->lstNamesShown = lstNames->isVisible();
    m_board->lstNamesSelected = lstNames->currentItem() ? lstNames->currentRow() : -1;
    const std::optional<qint64> edit = m_board->FlexGrid_Click(column, row);
    if (const BoardKeypad *k = m_board->keypadAt(column, row))
        drawKeypad(*k);
    // The selection has been handed to the board by now and is cleared, so the next click or
    // answer does not use the same row again.
    lstNames->setCurrentRow(-1);
    showNames();
    if (m_mode == TestMode::Collect)
        drawCounts();
    if (edit)
        openNameEditor(*edit);
}

void ktest::optDisplayResponded_Click(int index)
{
    m_board->setCollectDisplay(index == 1 ? CollectDisplay::Hide : CollectDisplay::Colour);
    FlexGrid->setUpdatesEnabled(false);
    for (const BoardKeypad &k : m_board->keypads())
        drawKeypad(k);
    FlexGrid->setUpdatesEnabled(true);
}

void ktest::cmd_Exit_Click()
{
    close();
}

// Asks about saving in the inventory modes and shuts everything down once the window may go.
// Ignoring the event leaves the window, the vote and the drivers as they are. Accepting it also
// deletes the window, because WA_DeleteOnClose is set.
void ktest::closeEvent(QCloseEvent *event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    if (m_parts.setupDialog)
        m_parts.setupDialog->setEnabled(true);
    if (m_mode != TestMode::Test) {
        const MsgResult answer = prompt().msgBox(QStringLiteral("Do you want to save this inventory?"),
            Msg::YesNoCancel | Msg::Question,
            QStringLiteral("Save Changes"));
        // Cancel keeps the window open, and so does Yes when SaveInventory returns false. No
        // normally closes without saving, but with one of the two allocation options ticked
        // SaveInventory(true) still runs, and its failure keeps the window open as well.
        bool stay = answer == MsgResult::Cancel;
        if (answer == MsgResult::Yes)
            stay = !SaveInventory(false);
        else if (answer == MsgResult::No
            && (chkWriteActiveKeypadFile->isChecked() || chkPopulateNames->isChecked()))
            stay = !SaveInventory(true);
        if (stay) {
            event->ignore();
            return;
        }
    }
    // Set only after the question has been settled. A further close event, which the processEvents
    // below could deliver, is then accepted without asking again or repeating the shutdown.
    m_closing = true;
    if (m_parts.endVoteAllBases)
        m_parts.endVoteAllBases();
    if (m_parts.unloadAllDrivers)
        m_parts.unloadAllDrivers();
    ControllerState &state = *m_parts.state;
    m_board->CollectedCount = 0;
    state.keypadTestActive = false;
    if (m_parts.orbitKey)
        m_parts.orbitKey->BatteryTestRunning = false;
    queue(QStringLiteral("ENDVOTE"));
    queue(QStringLiteral("Clear//"));
    // The dialog was hidden by Form_Load, so it has to be shown as well as enabled.
    if (m_parts.setupDialog) {
        m_parts.setupDialog->setEnabled(true);
        m_parts.setupDialog->show();
    }
    event->accept();
    QApplication::processEvents();
}

void ktest::CommunicationError(qint32 baseIndex, qint16 comPort)
{
    prompt().msgBox(
        QStringLiteral("Communication Error - %1%2\r\n\r\nIt may be necessary to remove and reconnect "
                       "the base station before continuing")
            .arg(comPort != 0 ? QStringLiteral("Comm Port ") : QStringLiteral("Base Station "))
            .arg(baseIndex),
        Msg::OkOnly | Msg::Critical,
        QStringLiteral("tallix"));
    // The button's slot switches the vote, so without this check an error outside a vote would
    // start one.
    if (testVoteRunning())
        cmd_StartStopVoting_Click();
}

void ktest::ShowBatteryLevel(qint16 keypadIndex, qint32 level, const QString &text, bool firstGeneration)
{
    const BoardKeypad *k = m_board->keypadByDataLine(qint64(keypadIndex) + 1);
    if (!k)
        return;
    QTableWidgetItem *item = FlexGrid->item(k->row, k->column);
    if (item)
        item->setBackground(QColor(BatteryColour(level, text, firstGeneration)));
}

// Sends one request per call and keeps its place in m_batteryPass, m_batteryPort and
// m_batteryKeypad. A call with start true resets the place and sends the first request; each call
// with start false goes on from there, or does nothing once the test has been stopped. When no
// keypad is left after three passes, the test ends itself.
void ktest::TestBatteries(bool start)
{
    ControllerState &state = *m_parts.state;
    drivers::OrbitKeyShared *shared = m_parts.orbitKey;
    if (!shared)
        return;
    const PortSettings &ports = state.ports;
    const auto isV3 = [&ports](int p) {
        return p < ports.baseType.size() && ports.baseType[p].toUpper() == QLatin1String("ORBITKEY");
    };
    if (start) {
        shared->BatteryTestRunning = true;
        shared->BatteryAnsweredKeypads.clear();
        m_batteryPass = 0;
        m_batteryPort = -1;
        int total = 0;
        for (int p = 0; p < ports.portCount; ++p) {
            // A port whose gridHi lies below gridLo counts as 0 instead of reducing the total.
            if (isV3(p) && p < ports.gridHi.size())
                total += qMax(0, ports.gridHi[p] - ports.gridLo[p] + 1);
        }
        // Allows three steps per keypad, one for each pass. Ports with keypads 1 to 50 and 1 to 30
        // give a total of 80 and a range up to 240.
        prg_TestBatteries->setRange(0, 3 * total);
        prg_TestBatteries->setValue(0);
        prg_TestBatteries->show();
    }
    if (!shared->BatteryTestRunning)
        return;
    // The next keypad not yet answered, base after base; three passes over all bases.
    while (m_batteryPass < 3) {
        // True before the first port of a pass and after the last keypad of a port. The port is
        // tested first, because -1 has no range to look up.
        if (m_batteryPort < 0 || m_batteryKeypad > ports.gridHi.value(m_batteryPort)) {
            int p = m_batteryPort + 1;
            while (p < ports.portCount && !isV3(p))
                ++p;
            if (p >= ports.portCount) {
                // Setting the port back to -1 makes the next pass begin with the first port.
                // Without a matching port the three passes run through at once and the test ends.
                ++m_batteryPass;
                m_batteryPort = -1;
                continue;
            }
            m_batteryPort = p;
            m_batteryKeypad = ports.gridLo.value(p);
        }
        // The live v3 base on this port; a port without one is passed over.
        drivers::OrbitKeyV3Driver *v3 = shared->v3Driver;
        int base = -1;
        // The count runs up to and including NoOfBases(). If several live bases report this port,
        // the last one is used; without a driver base stays at -1.
        for (int b = 0; v3 && b <= v3->NoOfBases(); ++b) {
            if (v3->portOf(qint16(b)) == m_batteryPort && v3->comLive(b))
                base = b;
        }
        if (base < 0) {
            // One past the last keypad, so the next turn of the loop moves on to the following
            // port.
            m_batteryKeypad = ports.gridHi.value(m_batteryPort) + 1;
            continue;
        }
        // Moved on before the request is sent, so a keypad that does not answer cannot hold up the
        // test; it is asked again in the next pass.
        const qint64 keypad = m_batteryKeypad++;
        const qint64 dataLine = keypad + ports.offset.value(m_batteryPort);
        if (shared->BatteryAnsweredKeypads.contains(QStringLiteral(";%1;").arg(dataLine)))
            continue;
        v3->vpanel().RequestKeypadConfig(qint16(base), qint16(keypad), QStringLiteral("0"));
        // Leaves after a single request; the next call carries on with the following keypad.
        return;
    }
    shared->BatteryTestRunning = false;
    prg_TestBatteries->hide();
    cmd_TestBatteries->setText(kTestBatteries);
}

void ktest::cmd_TestBatteries_Click()
{
    drivers::OrbitKeyShared *shared = m_parts.orbitKey;
    if (!shared)
        return;
    if (shared->BatteryTestRunning) {
        // Clearing the flag is enough to stop: a later TestBatteries(false) returns before it
        // sends anything, and the next start resets the place.
        shared->BatteryTestRunning = false;
        prg_TestBatteries->hide();
        cmd_TestBatteries->setText(kTestBatteries);
        return;
    }
    // Set before the call, because TestBatteries can finish at once when there is nothing to ask,
    // and it then puts the normal caption back.
    cmd_TestBatteries->setText(kStopBatteryTest);
    TestBatteries(true);
}

// Control access by name for callers outside the form. Only the vote button's caption can be read;
// other names give an empty string, and the index is ignored.
QString ktest::text(const QString &name, int) const
{
    if (name == QLatin1String("cmd_StartStopVoting"))
        return cmd_StartStopVoting->text();
    return {};
}

void ktest::setText(const QString &, const QString &, int)
{ }

// Looks the control up by the object name given in buildForm, so renaming one there changes what
// callers can reach. An unknown name counts as disabled.
bool ktest::isEnabled(const QString &name, int) const
{
    if (auto *w = findChild<QWidget *>(name))
        return w->isEnabled();
    return false;
}

void ktest::setEnabled(const QString &name, bool enabled, int)
{
    if (auto *w = findChild<QWidget *>(name))
        w->setEnabled(enabled);
}

int ktest::value(const QString &name, int) const
{
    return name == QLatin1String("prg_TestBatteries") ? prg_TestBatteries->value() : 0;
}

void ktest::setValue(const QString &name, int value, int)
{
    // QProgressBar ignores a value beyond its range, which would leave the bar where it was.
    // Capped, a value of 245 with a maximum of 240 fills it.
    if (name == QLatin1String("prg_TestBatteries"))
        prg_TestBatteries->setValue(qMin(value, prg_TestBatteries->maximum()));
}

int ktest::maximum(const QString &name, int) const
{
    return name == QLatin1String("prg_TestBatteries") ? prg_TestBatteries->maximum() : 0;
}

// Calls the slot directly, so it works even while the button is disabled, and it switches the vote
// in the same way as a click.
void ktest::press(const QString &name, int)
{
    if (name == QLatin1String("cmd_StartStopVoting"))
        cmd_StartStopVoting_Click();
}

// Returns null when there is no state or the first port is set to the keyboard; callers have to
// allow for that. The window has no parent and deletes itself on closing, so the returned pointer
// must not be used after that.
ktest *OpenKeypadTest(KeypadTestParts parts, TestMode mode)
{
    if (!parts.state)
        return nullptr;
    // An empty list of ports gives an empty string here, not an error, and the window opens.
    if (parts.state->ports.baseType.value(0) == QLatin1String("KBOARD")) {
        prompt().msgBox(QStringLiteral("WARNING: Your live voting is set to keyboard"), Msg::OkOnly);
        return nullptr;
    }
    auto *form = new ktest(std::move(parts), mode);
    form->Form_Load();
    return form;
}

}  // namespace tallix::controller::keypadtest
