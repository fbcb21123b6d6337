/*
 * Sits between PowerPoint and the voting suite: it watches the presentation program, takes
 * commands over DDE and from the tray, starts the program a slide's trigger shape asks for, and
 * closes down in order. The constructor builds widgets, core, timers and tray; startServer then
 * opens the DDE side, and Form_Load attaches to PowerPoint and starts the watch. Commands go into
 * m_core, whose dataChanged signal carries the new text to the debug view and the DDE item.
 * m_slideShowRunning and m_frmHotKey are shared by the PowerPoint event handlers and the polling
 * timers, so both routes may report the same show. The quit routes meet in TaskQuit_Click, which
 * runs its teardown once.
 */
#include "controller/tallix_controller.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/TlxIni.h"
#include "common/Trace.h"
#include "controller/AutoUpdateCheck.h"
#include "controller/PortSettingsReader.h"
#include "controller/SimulatedReceiver.h"
#include "controller/SlideNavigation.h"
#include "controller/SlideTriggers.h"
#include "platform/dde/DdeServer.h"
#include "platform/desk/Cursor.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "tallix/Version.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace tallix::controller {

namespace {
// A DDE client addresses the controller by service, topic and item together, so changing one of
// these three strings cuts off clients that use the present names.
const QString kService = QStringLiteral("tallix_controller");
const QString kTopic = QStringLiteral("VoteControl");
const QString kItem = QStringLiteral("txt_data");
const QString kSlideShowPattern = QStringLiteral("*PowerPoint Slide Show -*");
const QString kDefaultWebSite = QStringLiteral("https://tallix.example.org");
// Sizes are written in twips and divided down to pixels: at 1440 twips to the inch and 96 pixels
// to the inch, one pixel is 15 twips. The About view is thus 301 x 174 pixels and the debug view
// 447 x 350.
constexpr int kTwipsPerPixel = 15;
const QSize kAboutSize(4515 / kTwipsPerPixel, 2610 / kTwipsPerPixel);
const QSize kDebugSize(6705 / kTwipsPerPixel, 5250 / kTwipsPerPixel);

bool windowExists(const QString &pattern)
{
    return desk::findWindowLike(pattern).has_value();
}

// The title of the front-most visible top-level window: the stand-in for the foreground window.
QString foregroundTitle()
{
    // The first match is taken, so the answer depends on desk::windows() listing the windows from
    // front to back. Owned windows such as dialogs are passed over, and the result is empty when
    // nothing qualifies.
    for (const desk::WindowInfo &w : desk::windows())
        if (w.visible && !w.owned && !w.title.isEmpty())
            return w.title.left(127);
    return {};
}

// Creates a named child and appends it to the parent's layout. The parent must already have a
// layout, because parent->layout() is used without a check. The parent owns the widget, so callers
// keep plain pointers.
template<typename T> T *control(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    parent->layout()->addWidget(widget);
    return widget;
}
}  // namespace

// Builds everything that does not need PowerPoint. The DDE server, the attachment to PowerPoint
// and the receiver bank come later, through startServer, Form_Load and setReceiverBank, so code
// that can run before them has to allow for their absence.
tallix_controller::tallix_controller(QWidget *parent)
    : QWidget(parent)
    , m_core(*this, m_clock)
{
    setObjectName(QStringLiteral("tallix_controller"));
    setWindowFlag(Qt::Tool);
    auto *layout = new QVBoxLayout(this);

    // The About view: white, the version, the maker's address and OK.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    m_aboutView = new QWidget(this);
    auto *about = new QVBoxLayout(m_aboutView);
    m_lblVersion = new QLabel(m_aboutView);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    m_lblVersion->setText(QStringLiteral("tallix controller v%1.%2.%3")
                              .arg(tallix::kVersionMajor)
                              .arg(tallix::kVersionMinor)
                              .arg(tallix::kVersionRevision));
    QFont versionFont = m_lblVersion->font();
    versionFont.setBold(true);
    versionFont.setPointSizeF(versionFont.pointSizeF() * 1.3);
    m_lblVersion->setFont(versionFont);
    m_lblWebSite = new QLabel(m_aboutView);
    m_lblWebSite->setObjectName(QStringLiteral("lblWebSite"));
    m_lblWebSite->setCursor(Qt::PointingHandCursor);
    m_lblWebSite->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    // QLabel has no clicked signal; eventFilter catches the mouse release on this label and calls
    // lblWebSite_Click.
    m_lblWebSite->installEventFilter(this);
    m_lblBuildDate = new QLabel(m_aboutView);
    m_lblBuildDate->setObjectName(QStringLiteral("lblBuildDate"));
    m_lblBuildDate->setVisible(false);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), m_aboutView);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    connect(m_cmdOK, &QPushButton::clicked, this, &tallix_controller::cmdOk_Click);
    about->addWidget(m_lblVersion);
    about->addWidget(m_lblWebSite);
    about->addWidget(m_lblBuildDate);
    about->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdOK);
    about->addLayout(buttons);
    layout->addWidget(m_aboutView);
    setWindowTitle(QStringLiteral("tallix_controller"));

    m_fraDebug = new QGroupBox(this);
    m_fraDebug->setObjectName(QStringLiteral("fraDebug"));
    m_fraDebug->setVisible(false);
    layout->addWidget(m_fraDebug);
    // Must exist before the first control<T> call below, which adds its widget to this layout.
    new QVBoxLayout(m_fraDebug);
    m_txtCommand = control<QPlainTextEdit>(m_fraDebug, "txt_command");
    m_txtData = control<QPlainTextEdit>(m_fraDebug, "txt_data");
    m_lstEvents = control<QListWidget>(m_fraDebug, "lstEvents");
    m_txtLog = control<QPlainTextEdit>(m_fraDebug, "txt_log");
    m_chkOk4Data = control<QCheckBox>(m_fraDebug, "Chk_OK4Data");
    m_chkOk4Data->setText(QStringLiteral("SendData"));
    m_txtVoteCounter = control<QLineEdit>(m_fraDebug, "txt_VoteCounter");
    m_optAbstain = control<QRadioButton>(m_fraDebug, "Opt_Abstain");
    m_optAbstain->setText(QStringLiteral("Allow Abstain"));
    m_keyAbstain = control<QLineEdit>(m_fraDebug, "key_Abstain");
    m_lblOfficeInfo = control<QLabel>(m_fraDebug, "lbl_OfficeInfo");
    m_lblHookStatus = control<QLabel>(m_fraDebug, "lblHookStatus");
    m_lblKeyPress = control<QLabel>(m_fraDebug, "lblKeyPress");
    m_lblKeyPress->setAutoFillBackground(true);
    m_lblOSInfo = control<QLabel>(m_fraDebug, "lbl_OSInfo");
    // Runs before the ControllerDebugPanel is built, so whatever that class enables or adds in the
    // frame afterwards is not switched off again here.
    for (QWidget *w : m_fraDebug->findChildren<QWidget *>())
        w->setEnabled(false);  // a mirror of the state, not an input
    m_debugPanel = new ControllerDebugPanel(m_fraDebug, m_txtCommand, m_core);
    // The layout has to be activated first, or totalMinimumSize could be out of date. expandedTo
    // takes the larger value in each direction: a minimum of 320 x 160 against 301 x 174 gives 320
    // x 174.
    layout->activate();
    setFixedSize(kAboutSize.expandedTo(layout->totalMinimumSize()));
    // m_bank is looked up when the handler runs, not now, because setReceiverBank supplies it
    // later and may never be called.
    m_debugPanel->setNullVoteHandler([this](bool on) {
        if (m_bank)
            m_bank->nullVoteDebugChanged(on);
    });

    ControllerState &s = m_core.state();
    // The install folder comes first because the web site, the build date, the debug access string
    // and the port settings below are all read with it. File names are appended directly, so the
    // string must end with a separator.
    s.installFolder = tallix::installFolder();
    m_webSite = webSite(s.installFolder);
    m_lblWebSite->setText(m_webSite);
    const QFileInfo program(s.installFolder + QStringLiteral("padhost"));
    if (program.exists())
        m_lblBuildDate->setText(QStringLiteral("Built on ")
            + program.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    s.debugAccessString = ControllerDebugPanel::debugAccessString(s.installFolder);
    // The receivers' drivers are opened elsewhere; a simulated receiver serves record 0 for
    // the debug aids.
    if (!readPortSettings(s, portFilePassword(s.installFolder)))
        s.ports = PortSettings::defaultRecord(0);
    m_core.addDriver(std::make_unique<SimulatedReceiver>(m_core, 0));
    m_core.responses().resetResponseArrays();
    m_core.startTimers();
    // startServer connects the same signal to the DDE item, so the debug view and the DDE clients
    // follow one source.
    connect(&m_core, &ControllerCore::dataChanged, this, [this] { showState(); });

    // The timers are members as well as children. That does not delete them twice: members are
    // destroyed before the QWidget base, and each timer leaves its parent's child list as it goes.
    for (QTimer *timer : {&m_tmrCheck4PPT, &m_tmrCheckSlideShow, &m_tmrCheck4Vote, &m_tmrRunVote, &m_timer1})
        timer->setParent(this);  // found by name, as the form's controls are
    // Only the names and intervals are set here; no timer runs yet. Form_Load starts the
    // PowerPoint watch, and the others are started by key presses and triggers.
    m_tmrCheck4PPT.setObjectName(QStringLiteral("tmrCheck4PPT"));
    m_tmrCheck4PPT.setInterval(2000);
    m_tmrCheckSlideShow.setObjectName(QStringLiteral("tmrCheckSlideShow"));
    m_tmrCheckSlideShow.setInterval(1000);
    m_tmrCheck4Vote.setObjectName(QStringLiteral("tmrCheck4Vote"));
    // Used as a one-shot: the handler stops the timer itself. Starting it again while it is
    // pending only restarts the 20 ms, so quick repeated requests end in one search.
    m_tmrCheck4Vote.setInterval(20);
    m_tmrRunVote.setObjectName(QStringLiteral("tmrRunVote"));
    m_tmrRunVote.setInterval(20);
    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer1.setInterval(150);
    connect(&m_tmrCheck4PPT, &QTimer::timeout, this, &tallix_controller::tmrCheck4PPT_Timer);
    connect(&m_tmrCheckSlideShow, &QTimer::timeout, this, &tallix_controller::tmrCheckSlideShow_Timer);
    connect(&m_tmrCheck4Vote, &QTimer::timeout, this, &tallix_controller::tmrCheck4Vote_Timer);
    connect(&m_tmrRunVote, &QTimer::timeout, this, &tallix_controller::tmrRunVote_Timer);
    connect(&m_timer1, &QTimer::timeout, this, &tallix_controller::Timer1_Timer);

    ControllerTray::Callbacks tray;
    tray.about = [this] {
        showAbout();
    };
    tray.quit = [this] {
        TaskQuit_Click();
    };
    // Takes the same path as a DDE execute, so a tray command and a client's command are handled
    // alike.
    tray.execute = [this](const QString &line) {
        m_core.server().execute(line);
    };
    // Puts the command into the debug command box and sends it from there, so the tray entry
    // follows the same route as a command typed in the debug view.
    tray.keypadSetup = [this] {
        m_txtCommand->setPlainText(QStringLiteral("init"));
        m_debugPanel->cmd_sendcmd_Click();
    };
    tray.orbitKeySettings = [this] {
        showOrbitKeySettings();
    };
    tray.programmeKeypads = [this] {
        showProgrammeKeypads();
    };
    tray.orbitKeyBases = [this] {
        return orbitKeyBases();
    };
    m_tray = std::make_unique<ControllerTray>(s.tasks, tray, this);
    PresenterKeys::Callbacks keys;
    keys.rirareOpen = [this] {
        return m_windows.WindowExists(QStringLiteral("Rirare"));
    };
    keys.flash = [this] {
        m_timer1.start();
    };
    // Only starts the timer, so the key handler returns at once and the slide is examined from the
    // event loop.
    keys.searchSlide = [this] {
        m_tmrCheck4Vote.start();
    };
    keys.hookStatus = [this](const QString &text, const QColor &colour) {
        setHookStatus(text, colour);
    };
    keys.osInfo = [this](const QString &text) {
        m_lblOSInfo->setText(text);
    };
    m_presenterKeys = std::make_unique<PresenterKeys>(m_core, keys, this);
    m_enumProcesses = std::make_unique<frm_EnumProcesses>();
    m_closeController = std::make_unique<frm_CloseController>();
}

tallix_controller::~tallix_controller() = default;

// Opens the DDE service and connects it to m_core in both directions: executes go in, data text
// comes out. Returns whether the server is listening.
bool tallix_controller::startServer()
{
    m_server = std::make_unique<dde::DdeServer>(kService, kTopic);
    // Gives the item its current text before listening, so a client that asks before the first
    // dataChanged still gets the present data.
    m_server->setItemText(kItem, m_core.data());
    // The handler reports success for every command; what the command did shows in m_core's data,
    // not in the execute result.
    m_server->setExecuteHandler([this](const QString &command, int) {
        m_core.server().execute(command);
        return true;
    });
    // The server is the context object, so the connection ends with it and the lambda cannot run
    // on a destroyed server.
    connect(&m_core, &ControllerCore::dataChanged, m_server.get(), [this](const QString &text) {
        m_server->setItemText(kItem, text);
    });
    connect(m_server.get(), &dde::DdeServer::linkOpen, this, [this] {
        m_core.logEvent(QStringLiteral("Form - LinkOpen"));
    });
    connect(m_server.get(), &dde::DdeServer::linkClose, this, [this] {
        m_core.logEvent(QStringLiteral("Form - LinkClose"));
    });
    connect(m_server.get(), &dde::DdeServer::linkError, this, [this](int code) {
        m_core.logEvent(QStringLiteral("Form - LinkError ") + QString::number(code));
    });
    return m_server->listen();
}

// Attaches to PowerPoint and starts the watch. When attaching fails it returns early with the
// reason in m_loadError: no timer has been started and the program has not gone to the tray. Only
// the not-running error becomes NoPowerPoint; other errors become Failed.
tallix_controller::LoadResult tallix_controller::Form_Load()
{
    m_lblOfficeInfo->setText(QStringLiteral("Office 2000 or later detected"));
    if (!m_ppt.attach()) {
        m_loadError = m_ppt.lastError();
        return m_loadError.code == ppt::kErrNotRunning ? LoadResult::NoPowerPoint : LoadResult::Failed;
    }
    if (ppt::ApplicationEvents *events = m_ppt.events()) {
        connect(
            events, &ppt::ApplicationEvents::SlideShowBegin, this, &tallix_controller::LppApp_SlideShowBegin);
        connect(events, &ppt::ApplicationEvents::SlideShowEnd, this, &tallix_controller::LppApp_SlideShowEnd);
    } else {
        // No event interface: follow the slide show by polling.
        m_lblOfficeInfo->setText(QStringLiteral("Office 97 detected"));
        // This timer being active is also the sign to tmrCheck4PPT_Timer that polling already
        // follows the show, so it leaves its own title check out.
        m_tmrCheckSlideShow.start();
    }
    // Remembers which test presentationProgramGone uses from now on: the connection if there was
    // one at load, otherwise the window titles.
    m_pptWasAttached = m_ppt.isAttached();
    m_core.logEvent(QStringLiteral("LppApp GetObject Done"));
    m_core.setData(QString());
    m_core.state().commandQueue.clear();

    m_tmrCheck4PPT.start();
    m_tray->DownToTray();
    return LoadResult::Loaded;
}

bool tallix_controller::installFileExists(const QString &name) const
{
    return fileExists(findFileNoCase(m_core.state().installFolder, name));
}

// The way out when PowerPoint is gone: there is nobody to ask, so the confirmation is switched
// off. The watch is stopped first so that no further tick starts another quit.
void tallix_controller::quietQuit()
{
    m_core.state().quitWithoutAsking = true;
    stopPowerPointWatch();
    TaskQuit_Click();
}

// The two-second watch. It trims the event list, quits if PowerPoint has gone, follows the slide
// show by window title, and last gives PowerPoint its input back if nothing of the suite is in
// use. The order matters: the early returns at the end skip only that last step.
void tallix_controller::tmrCheck4PPT_Timer()
{
    ControllerState &s = m_core.state();
    // The 51st event empties the whole list. The selection goes back to -1 because its row no
    // longer exists, and showState then rebuilds the list widget from the shorter list.
    if (s.events.size() > 50) {
        s.events.clear();
        s.selectedEvent = -1;
        showState();
    }
    if (presentationProgramGone()) {
        quietQuit();
        return;
    }
    m_windows.ListPowerPointWindows();
    m_windows.HideShowTaskbar(false);
    // Backs up the SlideShowBegin and SlideShowEnd events. m_slideShowRunning is compared with
    // what is on screen, so only a change acts, and a show already reported by an event is not
    // handled again.
    if (!m_tmrCheckSlideShow.isActive()) {
        const bool showOpen = windowExists(kSlideShowPattern);
        if (m_slideShowRunning && !showOpen) {
            m_slideShowRunning = false;
            if (!m_presenterKeys->keyboardHookActive())
                setHotKeys(false);
        } else if (!m_slideShowRunning && showOpen) {
            m_slideShowRunning = true;
            if (m_presenterKeys->office2000OrLater() && showIsShowing() && hotKeyFormWanted())
                setHotKeys(true);
        }
    }
    // The suite is idle: the presentation program takes input again.
    for (const char *program : {"vote", "zazude", "team", "quiz", "tallyout", "columns", "deckmaker"})
        if (m_enumProcesses->Check4Process(QLatin1String(program)))
            return;
    // Keypad Setup and its companions keep the presentation program locked while loaded.
    for (const QWidget *w : QApplication::topLevelWidgets())
        for (const char *form : {"frmInit", "ktest", "frmORBITKEYsetup", "frmSetAlias"})
            if (w->objectName() == QLatin1String(form))
                return;
    // Reached only when no suite program runs and none of the named forms is loaded. The keypad
    // setup dialog is tested through its interface as well, whatever its object name.
    if (!keypadSetup())
        m_windows.RestorePowerPointWindows(true);
}

// Decides whether the controller should quit, from the surest sign to the weakest: the pptClosed
// file in the install folder, the state of the connection, then the window titles. Both watch
// timers call it, so the miss count is shared between them.
bool tallix_controller::presentationProgramGone()
{
    if (installFileExists(QStringLiteral("pptClosed")))
        return true;
    // Its own connection is the surest sign: open, the program runs, however slowly the window
    // list answers on a busy machine; closed, it has quit.
    if (m_pptWasAttached) {
        m_pptMisses = 0;
        return !m_ppt.isAttached();
    }
    if (windowExists(QStringLiteral("*PowerPoint*"))) {
        m_pptMisses = 0;
        return false;
    }
    // The window list can be empty for a moment (while the registry restarts): the window must
    // stay missing over two checks at least a second apart.
    const qint64 now = m_clock.monotonicMs();
    // The count goes up on each miss and the time is kept for the first one only. Misses at 0 and
    // 300 ms are not enough, since only 300 ms have passed; another at 1300 ms is. Finding the
    // window in between sets the count back to 0.
    if (m_pptMisses++ == 0)
        m_firstPptMissMs = now;
    return m_pptMisses >= 2 && now - m_firstPptMissMs >= 1000;
}

// States 1 and 2 count as showing, 3 and above do not. No state at all, as when it cannot be read,
// also counts as not showing.
bool tallix_controller::showIsShowing()
{
    const std::optional<int> state = m_ppt.slideShowState();
    return state && *state < 3;
}

// The hot key is wanted only if nothing else serves the key: no keyboard hook, no hot key form
// already loaded, and neither of the two named windows open.
bool tallix_controller::hotKeyFormWanted()
{
    return !m_presenterKeys->keyboardHookActive() && !m_frmHotKey
        && !m_windows.WindowExists(QStringLiteral("Stylesheet"))
        && !m_windows.WindowExists(QStringLiteral("Rirare"));
}

// Brings the pointer back into view by confining it for a moment to a tiny window in the middle of
// the primary screen, then puts it back where it was.
void tallix_controller::refreshCursor()
{
    const QPoint was = QCursor::pos();
    QWidget spot(nullptr, Qt::FramelessWindowHint | Qt::Tool);
    spot.setObjectName(QStringLiteral("frmShowCursor"));
    spot.resize(6, 6);  // 90 twips
    // Half of the 6 pixel window is subtracted so that its middle, not its corner, lies on the
    // centre. Without a primary screen the window stays at its default place.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        spot.move(screen->geometry().center() - QPoint(3, 3));
    spot.show();
    WindowManager::ConfineCursorToForm(&spot);
    spot.hide();
    // The confinement is lifted before the position is restored; otherwise the pointer would be
    // held inside the small window and could not return.
    desk::releaseCursor();
    desk::setCursorPos(was);
}

// Follows the slide show once a second when PowerPoint offers no event interface: it sets the hot
// key when a show window appears and removes it when the last one is gone.
void tallix_controller::tmrCheckSlideShow_Timer()
{
    if (presentationProgramGone()) {
        quietQuit();
        return;
    }
    const std::optional<int> count = m_ppt.slideShowWindowCount();
    // No count means that the call failed. Busy is temporary and leaves everything as it is; any
    // other error is taken to mean that PowerPoint can no longer be used, and the controller
    // quits.
    if (!count) {
        if (m_ppt.lastError().code == ppt::kErrBusy)
            return;  // busy in an input-synchronous call: the next tick asks again
        m_windows.HideShowTaskbar(false);
        quietQuit();
        return;
    }
    m_windows.HideShowTaskbar(false);
    if (*count <= 0) {
        // Runs once per show, because setHotKeys(false) clears m_frmHotKey. It is cleared before
        // the 600 ms wait, so a tick that arrives during the wait does not begin the same work
        // again.
        if (!m_presenterKeys->keyboardHookActive() && m_frmHotKey) {
            setHotKeys(false);
            refreshCursor();
            pumpFor(600);
            refreshCursor();
        }
    } else if (!m_presenterKeys->office2000OrLater() && hotKeyFormWanted()) {
        m_core.addEvent(QStringLiteral("Hook Set - Office 97"));
        setHotKeys(true);
    }
}

// Heard only where the event interface exists. setHotKeys does nothing when the form is already
// loaded, so it does no harm if tmrCheck4PPT_Timer noticed the show first.
void tallix_controller::LppApp_SlideShowBegin()
{
    m_slideShowRunning = true;
    m_core.addEvent(QStringLiteral("SlideShowBegin"));
    m_windows.HideShowTaskbar(false);
    if (m_presenterKeys->office2000OrLater() && showIsShowing() && hotKeyFormWanted())
        setHotKeys(true);
}

void tallix_controller::LppApp_SlideShowEnd()
{
    // If a new show is already open when this late event arrives, the next tick of
    // tmrCheck4PPT_Timer finds a show window with this flag false and can set the hot key again.
    m_slideShowRunning = false;
    m_core.addEvent(QStringLiteral("SlideShowEnd"));
    // The end is heard after the fact, and on a loaded machine after a show started again (a
    // workshop ends the show to put its vote into a slide and starts it again): PowerPoint's own
    // window is brought to the front only while no show runs, never over a show and its vote.
    const std::optional<int> shows = m_ppt.slideShowWindowCount();
    m_windows.HideShowTaskbar(!shows || *shows <= 0);
    if (!m_presenterKeys->keyboardHookActive())
        setHotKeys(false);
}

void tallix_controller::keyboardHookKey(int key, Qt::KeyboardModifiers modifiers)
{
    m_presenterKeys->KeyboardHookProc(key, modifiers);
}

// An invalid colour changes the text only and keeps the present background. Auto fill is needed
// because a label does not paint its Window colour otherwise.
void tallix_controller::setHookStatus(const QString &text, const QColor &colour)
{
    m_lblHookStatus->setText(text);
    if (colour.isValid()) {
        QPalette palette = m_lblHookStatus->palette();
        palette.setColor(QPalette::Window, colour);
        m_lblHookStatus->setAutoFillBackground(true);
        m_lblHookStatus->setPalette(palette);
    }
}

// A V pressed during the start is not lost: tmrCheck4Vote_Timer notes it in m_vWhileStarting, and
// the end of the start runs the search. The exchange clears the note, so several presses give one
// search and a later call does not repeat it.
void tallix_controller::setStarting(bool starting)
{
    m_starting = starting;
    if (!starting && std::exchange(m_vWhileStarting, false))
        m_tmrCheck4Vote.start();
}

// Passes on the command line without the program's own path. The version is handed over as a
// function, so PowerPoint is asked only if PresenterKeys calls it. On failure the last PowerPoint
// error is kept in m_loadError for the caller.
bool tallix_controller::SetHook()
{
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    if (m_presenterKeys->SetHook(commandLine, [this] { return m_ppt.version(); }))
        return true;
    m_loadError = m_ppt.lastError();
    return false;
}

// Loads or removes the hot key form. Both directions may be called repeatedly: switching on while
// loaded and off while absent change nothing, which lets the events and the timers call it without
// agreeing first.
void tallix_controller::setHotKeys(bool on)
{
    if (!on) {
        // Form_Unload comes before the form is destroyed, so the form can give up what it holds
        // while it still exists.
        if (m_frmHotKey)
            m_frmHotKey->Form_Unload();
        m_frmHotKey.reset();
        return;
    }
    if (m_frmHotKey)
        return;
    frmHotKey::Callbacks callbacks;
    callbacks.hookStatus = [this](const QString &text, const QColor &colour) {
        setHookStatus(text, colour);
    };
    callbacks.vKey = [this] {
        m_presenterKeys->hotKeyV();
    };
    // Another program holds V: the controller goes on without the hot key.
    callbacks.failed = [this](const RaisedError &error) {
        m_core.addEvent(error.description);
    };
    m_frmHotKey = std::make_unique<frmHotKey>(callbacks);
    // The form stays in m_frmHotKey even if the failed callback runs. hotKeyFormWanted is then
    // false, so the key is not tried again on each tick, only after setHotKeys(false) has removed
    // the form.
    m_frmHotKey->Form_Load();
}

// Reads the address from tlx.ini. A missing entry and an empty one both give the default, so the
// label on the About view is never blank.
QString tallix_controller::webSite(const QString &installFolder)
{
    const TlxIni ini(installFolder + QStringLiteral("tlx.ini"));
    const std::optional<QString> site
        = ini.value(QStringLiteral("WEB SITE"), QStringLiteral("ORBITKEY OPTIONS"));
    return site && !site->isEmpty() ? *site : kDefaultWebSite;
}

// The shift argument is a bit mask built by keyPressEvent: 1 Shift, 2 Ctrl, 4 Alt. P switches
// between the About and debug views with 3 (Ctrl+Shift) or 7 (all three); Ctrl alone, 2, does
// nothing. Enter sends the command box while the debug view is open.
void tallix_controller::Form_KeyDown(int keyCode, int shift)
{
    if (keyCode == Qt::Key_P && (shift == 3 || shift == 7)) {
        const bool show = !m_fraDebug->isVisible();
        m_aboutView->setVisible(!show);
        m_fraDebug->setVisible(show);
        // The designed size, larger when the controls need it.
        layout()->activate();
        // The size is fixed, so it must be set anew after each switch. The layout is activated
        // first so that the minimum counts the view now visible and not the one just hidden.
        setFixedSize((show ? kDebugSize : kAboutSize).expandedTo(layout()->totalMinimumSize()));
        if (show) {
            m_txtCommand->setFocus();
            m_txtCommand->selectAll();
        } else {
            m_cmdOK->setFocus();
        }
    }
    if ((keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) && m_fraDebug->isVisible())
        m_debugPanel->cmd_sendcmd_Click();
}

void tallix_controller::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    const int shift
        = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    Form_KeyDown(event->key(), shift);
    QWidget::keyPressEvent(event);
}

bool tallix_controller::eventFilter(QObject *watched, QEvent *event)
{
    // The event is passed on after the click is handled, so the label still sees its own mouse
    // release.
    if (watched == m_lblWebSite && event->type() == QEvent::MouseButtonRelease)
        lblWebSite_Click();
    return QWidget::eventFilter(watched, event);
}

void tallix_controller::cmdOk_Click()
{
    hide();
    m_windows.ReminimisePowerPoint();
}

// Closing the window only hides it; the controller goes on running in the tray. The close is
// accepted only after TaskQuit_Click has set m_quitting.
void tallix_controller::closeEvent(QCloseEvent *event)
{
    hide();
    m_windows.ReminimisePowerPoint();
    if (m_quitting)
        event->accept();
    else
        event->ignore();
}

void tallix_controller::lblWebSite_Click()
{
    // Only a web address is opened, never a local program or file.
    const QUrl url = QUrl::fromUserInput(m_webSite);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}

void tallix_controller::showAbout()
{
    m_windows.RestorePowerPointWindow(this, true);
}

void tallix_controller::showBalloon(int icon, const QString &title, const QString &text)
{
    m_tray->ShowBalloon(icon, title, text);
}

bool tallix_controller::balloonTipsSupported()
{
    return m_tray->BalloonTipsSupported();
}

void tallix_controller::showSetupBalloon(const QString &text)
{
    m_tray->ShowSetupBalloon(text);
}

// Switching off stops the timer before icon 0 is put back, so no further animation step can
// replace it. If the animation is not running, the icon is left alone.
void tallix_controller::setVoteAnimation(bool on)
{
    QTimer &timer = m_tray->iconAnimateTimer();
    if (on) {
        timer.start();
    } else if (timer.isActive()) {
        timer.stop();
        m_tray->ModifyIcon(0);
    }
}

namespace {

// One factory for the whole process. Being a static inside a function, it is created at first use,
// so it can be set before any controller exists and whatever the order of static initialisation.
tallix_controller::KeypadSetupFactory &keypadSetupFactory()
{
    static tallix_controller::KeypadSetupFactory factory;
    return factory;
}

}  // namespace

// Affects the next loadKeypadSetup only; a dialog already loaded stays as it is.
void tallix_controller::setKeypadSetupFactory(KeypadSetupFactory factory)
{
    keypadSetupFactory() = std::move(factory);
}

void tallix_controller::loadKeypadSetup()
{
    // Loading the dialog while it is loaded does nothing but bring it forward.
    if (m_keypadSetup) {
        // A dialog that is loaded but hidden stays hidden; only a visible one is raised.
        if (m_keypadSetup->isVisible()) {
            m_keypadSetup->raise();
            m_keypadSetup->activateWindow();
        }
        return;
    }
    // Without a registered factory nothing is loaded, and keypadSetup goes on returning null.
    if (keypadSetupFactory())
        m_keypadSetup = keypadSetupFactory()(*this);
}

// Null when no dialog is loaded, and also when the loaded one does not implement KeypadSetupView,
// so callers must test the result.
KeypadSetupView *tallix_controller::keypadSetup()
{
    return dynamic_cast<KeypadSetupView *>(m_keypadSetup.data());
}

void tallix_controller::showMakerDebugView(int record, MakerDebugView view, const QString &access)
{
    if (m_bank)
        m_bank->showMakerDebugView(record, view, access);
}

void tallix_controller::showOrbitKeySettings()
{
    // No bank and a bank that declines are treated alike: nothing opens, and the event log says
    // why.
    if (!m_bank || !m_bank->showOrbitKeySettings())
        m_core.logEvent(QStringLiteral("OrbitKey Advanced Settings - no base to configure"));
}

void tallix_controller::showProgrammeKeypads()
{
    if (!m_bank || !m_bank->showProgrammeKeypads())
        m_core.logEvent(QStringLiteral("Programme Keypads - no base to configure"));
}

// Compares the whole type name without regard to case: "OrbitKey Base v3" matches, a longer name
// that merely begins with ORBITKEY does not. The tray asks through a callback, so a change in the
// port settings counts at the next question.
bool tallix_controller::orbitKeyBases() const
{
    for (const QString &type : m_core.state().ports.baseType) {
        const QString upper = type.toUpper();
        if (upper == QLatin1String("ORBITKEY") || upper == QLatin1String("ORBITKEY BASE V3"))
            return true;
    }
    return false;
}

void tallix_controller::releaseCursorClip()
{
    desk::releaseCursor();
}

void tallix_controller::CheckAutoUpdate()
{
    const ControllerState &s = m_core.state();
    // The namespace is needed: inside the class, the plain name would find this member function
    // and not the free function that does the check.
    const UpdateCheckResult r
        = controller::CheckAutoUpdate(s.installFolder, s.options.autoUpdate, QDate::currentDate());
    switch (r.outcome) {
    case UpdateCheckOutcome::NotInstalled:
        m_core.addEvent(QStringLiteral("Update: not installed"));
        break;
    case UpdateCheckOutcome::Started:
        m_core.addEvent(QStringLiteral("Update: started"));
        break;
    case UpdateCheckOutcome::StartFailed:
        m_core.addEvent(QStringLiteral("Update: not started - ") + r.detail);
        break;
    default:
        break;
    }
    // These two notes do not depend on the outcome above, so one check can add several events.
    // Outcomes not listed in the switch add none of their own.
    if (r.newUpdaterInstalled)
        m_core.addEvent(QStringLiteral("Update: new updater verified and put in place"));
    if (r.newUpdaterLeftInPlace)
        m_core.addEvent(QStringLiteral("Update: new updater left in AutoUpdate - ") + r.waitingDetail);
}

// Flashes the key press label. A label that is not green turns green, a green one turns red.
void tallix_controller::Timer1_Timer()
{
    QPalette palette = m_lblKeyPress->palette();
    const bool green = palette.color(QPalette::Window) == QColor(0, 255, 0);
    palette.setColor(QPalette::Window, green ? QColor(255, 0, 0) : QColor(0, 255, 0));
    m_lblKeyPress->setPalette(palette);
    // The increment below also runs on the last tick, leaving the counter at 1. The next flash
    // therefore counts 1, then 2 and stop: two colour changes 150 ms apart, which bring a red or
    // green label back to the colour it had.
    if (m_timer1Ticks == 2) {
        m_timer1Ticks = 0;
        m_timer1.stop();
    }
    ++m_timer1Ticks;
}

// First half of a vote start: checks that a slide show is in front and that its slide holds a
// trigger shape. Each failed test ends the search quietly, and the next key press begins a new
// one.
void tallix_controller::tmrCheck4Vote_Timer()
{
    if (installFileExists(QStringLiteral("pptClosed"))) {
        quietQuit();
        return;
    }
    // Stopped before anything else can return, which makes the repeating timer fire once for each
    // start.
    m_tmrCheck4Vote.stop();
    if (m_starting) {
        m_vWhileStarting = true;
        return;
    }
    if (!isSlideShowTitle(foregroundTitle()))
        return;
    m_core.prependLog(QStringLiteral("!!!!Active Slide Show!!!!\r\n"));
    const std::optional<QList<TriggerShape>> shapes = m_ppt.shownSlideShapes();
    if (!shapes)
        return;
    for (const TriggerShape &shape : *shapes) {
        if (isTriggerName(shape.name)) {
            // One trigger shape is enough. Which program it means is not decided here;
            // tmrRunVote_Timer reads the shapes afresh.
            m_tmrRunVote.start();
            return;
        }
    }
}

// Second half of a vote start: plans what the shown trigger asks for, records the slide number,
// then refuses, brings up a results window or starts the program.
void tallix_controller::tmrRunVote_Timer()
{
    // Stopped first because the message boxes below run an event loop of their own, in which a
    // timer still running would enter this method again.
    m_tmrRunVote.stop();
    const ControllerState &s = m_core.state();
    TriggerContext context;
    context.installFolder = s.installFolder;
    context.ownCommandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    context.addInPath = m_ppt.addInPath().value_or(QString());
    // The shapes are passed as a function, so the planner can read them when it needs them and
    // more than once. Shapes that cannot be read count as a slide without shapes.
    const TriggerPlan plan = planShownTrigger(
        [this] { return m_ppt.shownSlideShapes().value_or(QList<TriggerShape>()); }, context);
    // Comes before the switch, so the slide number is written for each outcome, also when no
    // program is started. That is all RefreshSlideOnly needs.
    writeCurrentSlide(s.installFolder, m_ppt.shownSlideNumber());
    switch (plan.step) {
    case TriggerStep::None:
    case TriggerStep::RefreshSlideOnly:
        return;
    case TriggerStep::ShowRevoteResults:
        desk::activateWindow(QStringLiteral("Displaying results..."));
        return;
    case TriggerStep::Refuse:
        m_core.logEvent(QStringLiteral("Trigger refused"));
        message(refusedProgramMessage(plan.commandLine));
        return;
    case TriggerStep::Start:
        break;
    }
    // Written before the program starts, so the list is already in the current folder by then. If
    // it is read-only the user is told, but the vote still goes ahead.
    if (plan.writeVotingSlideList) {
        const auto slides = m_ppt.voteShapesOfAllSlides();
        const QString folder = QDir::currentPath();
        if (slides
            && writeVotingSlideList(
                   folder, *slides, context.addInPath, m_ppt.presentationFolder().value_or(QString()))
                == SlideListResult::ReadOnly)
            message(votingSlideListReadOnlyMessage(folder));
    }
    trace::stamp("trigger_program_started");
    const desk::StartResult started = desk::startProgram(plan.commandLine);
    if (!started.ok) {
        // Only programs of the install folder are started, never through a shell.
        m_core.logEvent(QStringLiteral("Trigger refused"));
        message(refusedProgramMessage(plan.commandLine));
    }
}

// Copies the core's state into the debug widgets. It runs on each dataChanged, so text in the
// command box is replaced by the queue.
void tallix_controller::showState()
{
    const ControllerState &s = m_core.state();
    m_txtData->setPlainText(m_core.data());
    m_txtCommand->setPlainText(s.commandQueue);
    m_txtLog->setPlainText(s.log);
    m_chkOk4Data->setChecked(s.okToSendData);
    m_txtVoteCounter->setText(s.voteCounter);
    m_optAbstain->setChecked(s.allowAbstain);
    m_keyAbstain->setText(s.abstainKey);
    // The list widget is not rebuilt each time: with 3 rows shown and 5 events, only events 3 and
    // 4 are added. This relies on events being appended or cleared as a whole; a text changed in
    // place would keep its old row.
    if (m_lstEvents->count() > s.events.size())
        m_lstEvents->clear();
    while (m_lstEvents->count() < s.events.size())
        m_lstEvents->addItem(s.events[m_lstEvents->count()]);
    m_lstEvents->setCurrentRow(s.selectedEvent);
}

// The single teardown. It asks first unless quitWithoutAsking is set, and an answer other than Yes
// leaves everything running.
void tallix_controller::TaskQuit_Click()
{
    if (m_quitting)
        return;
    ControllerState &s = m_core.state();
    if (!s.quitWithoutAsking
        && tallix::prompt().msgBox(
               QStringLiteral("Closing the controller will disable voting - are you sure?"),
               Msg::YesNo | Msg::Question,
               QStringLiteral("tallix controller"))
            != MsgResult::Yes)
        return;
    // Set before the teardown begins, so a second quit arriving meanwhile returns at once and
    // closeEvent lets the window close.
    m_quitting = true;
    stopPowerPointWatch();
    m_tmrCheck4Vote.stop();
    m_tmrRunVote.stop();
    // Released only after the timers are stopped; a tick in between would find the connection
    // closed and take it for PowerPoint having quit.
    m_ppt.release();
    m_windows.HideShowTaskbar(false);
    m_windows.RestorePowerPointWindows(true);
    m_core.closeAllDrivers();
    // The presenter keys are served either by the keyboard hook or by the hot key form, so only
    // the one in use is taken down.
    if (m_presenterKeys->keyboardHookActive())
        m_presenterKeys->UnhookKeyboard();
    else
        setHotKeys(false);
    m_tray->DeleteTrayIcon();
    WindowManager::ShowCursorFully();
    desk::releaseCursor();
    // The server exists only if startServer was called.
    if (m_server)
        m_server->close();
    // The program ends a moment later.
    m_closeController->closeTimer().start();
}

// Asks for confirmation like the tray's quit, unless quitWithoutAsking is already set.
void tallix_controller::quit()
{
    // Leave the dispatch tick first; the quit runs from the event loop.
    QMetaObject::invokeMethod(this, &tallix_controller::TaskQuit_Click, Qt::QueuedConnection);
}

void tallix_controller::stopPowerPointWatch()
{
    m_tmrCheck4PPT.stop();
    m_tmrCheckSlideShow.stop();
}

bool tallix_controller::runMacro(const QString &macro)
{
    return m_ppt.runMacro(macro);
}

std::optional<int> tallix_controller::slideShowSlideNumber()
{
    return m_ppt.shownSlideNumber();
}

// runSlideMacro works out the macro from the install folder and the direction; the function given
// here runs it in PowerPoint with the single argument 0.
void tallix_controller::runNextSlideMacro()
{
    runSlideMacro(m_core.state().installFolder, SlideDirection::Next, [this](const QString &macro) {
        return m_ppt.runMacro(macro, {0});
    });
}

void tallix_controller::runPreviousSlideMacro()
{
    runSlideMacro(m_core.state().installFolder, SlideDirection::Previous, [this](const QString &macro) {
        return m_ppt.runMacro(macro, {0});
    });
}

frm_CloseController &tallix_controller::closeController()
{
    return *m_closeController;
}

// m_core takes ownership and m_bank only observes, so the pointer is copied before the move and is
// valid only while m_core keeps the driver. Passing null clears m_bank and adds no driver.
void tallix_controller::setReceiverBank(std::unique_ptr<ReceiverBank> bank)
{
    m_bank = bank.get();
    if (bank)
        m_core.addDriver(std::move(bank));
}

void tallix_controller::GetCommInfo()
{
    if (m_bank)
        m_bank->getCommInfo();
}

// Reads the port file again and reopens the receivers with the new settings. A problem in the file
// is shown to the user, but the method gives up only when the read itself counts as failed.
// Without a bank, reading the settings is success enough.
bool tallix_controller::ReadPortSettings()
{
    ControllerState &s = m_core.state();
    const PortFileRead read = readPortSettings(s, portFilePassword(s.installFolder));
    if (read.problem()) {
        m_core.logEvent(QStringLiteral("ReadPortSettings - port.tlc not used"));
        showSetupMessage(portFileProblemMessage(read), QStringLiteral("Receiver Settings"), false);
    }
    if (!read)
        return false;
    // Without a settings file the keyboard record names the first serial port present.
    if (!fileExists(s.installFolder + QStringLiteral("port.tlc")) && !s.commPorts.isEmpty()
        && s.commPorts[0].number > 0 && !s.ports.portNumber.isEmpty())
        s.ports.portNumber[0] = qint32(s.commPorts[0].number);
    if (!m_bank)
        return true;
    // The ports are closed first, because a serial port still held open could not be opened again
    // with the new settings.
    m_bank->close();
    return m_bank->openBasePorts();
}

std::optional<QString> tallix_controller::presentationFolder()
{
    return m_ppt.presentationFolder();
}

// Loads the names from the presentation's folder, so an open, saved presentation is needed. An
// error goes only to the event log, while duplicate names are shown to the user, who has to
// correct them; one load can give both.
void tallix_controller::loadParticipantNames(ControllerState &state)
{
    const std::optional<QString> folder = m_ppt.presentationFolder();
    if (!folder || folder->isEmpty()) {
        m_core.logEvent(QStringLiteral("LoadParticipantNames - no presentation"));
        return;
    }
    const ParticipantNames::Load load = m_names.load(state.names, *folder, QString());
    if (!load.error.isEmpty())
        m_core.logEvent(QStringLiteral("LoadParticipantNames - ") + load.error);
    if (!load.duplicates.isEmpty())
        tallix::prompt().msgBox(ParticipantNames::duplicatesMessage(load.duplicates),
            Msg::OkOnly | Msg::Information,
            QStringLiteral("Names Failed to Load"));
}

// The path is passed by reference to exportList, which may set it for the caller. A failure is
// shown to the user here, so the caller need not report it again.
bool tallix_controller::ExportParticipantList(QString &path)
{
    QString error;
    if (ParticipantNames::exportList(
            m_core.state().names, m_ppt.presentationFolder().value_or(QString()), path, &error))
        return true;
    message(error);
    return false;
}

void tallix_controller::showSetupMessage(const QString &text, const QString &caption, bool showCancel)
{
    m_setupMessages.show(text, caption, showCancel);
}

void tallix_controller::errorMessage(const QString &text, const QString &title)
{
    tallix::prompt().msgBox(text, Msg::OkOnly | Msg::Critical, title);
}

void tallix_controller::message(const QString &text)
{
    tallix::prompt().msgBox(text, Msg::OkOnly, QStringLiteral("tallix_controller"));
}

}  // namespace tallix::controller
