#include "controller/tallix_controller.h"

#include "common/Files.h"
#include "common/Folders.h"
#include "common/Prompt.h"
#include "controller/PortSettingsReader.h"
#include "controller/SimulatedReceiver.h"
#include "controller/SlideTriggers.h"
#include "platform/dde/DdeServer.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tallix::controller {

namespace {
const QString kService = QStringLiteral("tallix_controller");
const QString kTopic = QStringLiteral("VoteControl");
const QString kItem = QStringLiteral("txt_data");
const QString kSlideShowPattern = QStringLiteral("*PowerPoint Slide Show -*");

bool windowExists(const QString &pattern)
{
    return desk::findWindowLike(pattern).has_value();
}

// The title of the front-most visible top-level window: the stand-in for the foreground window.
QString foregroundTitle()
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.visible && !w.owned && !w.title.isEmpty())
            return w.title.left(127);
    return {};
}

template<typename T> T *control(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    parent->layout()->addWidget(widget);
    return widget;
}
}  // namespace

tallix_controller::tallix_controller(QWidget *parent)
    : QWidget(parent)
    , m_core(*this, m_clock)
{
    setObjectName(QStringLiteral("tallix_controller"));
    setWindowTitle(QStringLiteral("tallix_controller"));
    setWindowFlag(Qt::Tool);
    auto *layout = new QVBoxLayout(this);
    m_fraDebug = new QGroupBox(this);
    m_fraDebug->setObjectName(QStringLiteral("fraDebug"));
    m_fraDebug->setVisible(false);
    layout->addWidget(m_fraDebug);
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
    for (QWidget *w : m_fraDebug->findChildren<QWidget *>())
        w->setEnabled(false);  // a mirror of the state, not an input

    ControllerState &s = m_core.state();
    s.installFolder = tallix::installFolder();
    // The receivers' drivers are opened elsewhere; a simulated receiver serves record 0 for
    // the debug aids.
    if (!readPortSettings(s, portFilePassword(s.installFolder)))
        s.ports = PortSettings::defaultRecord(0);
    m_core.addDriver(std::make_unique<SimulatedReceiver>(m_core, 0));
    m_core.responses().resetResponseArrays();
    m_core.startTimers();
    connect(&m_core, &ControllerCore::dataChanged, this, [this] { showState(); });

    for (QTimer *timer : {&m_tmrCheck4PPT, &m_tmrCheckSlideShow, &m_tmrCheck4Vote, &m_tmrRunVote, &m_timer1})
        timer->setParent(this);  // found by name, as the form's controls are
    m_tmrCheck4PPT.setObjectName(QStringLiteral("tmrCheck4PPT"));
    m_tmrCheck4PPT.setInterval(2000);
    m_tmrCheckSlideShow.setObjectName(QStringLiteral("tmrCheckSlideShow"));
    m_tmrCheckSlideShow.setInterval(1000);
    m_tmrCheck4Vote.setObjectName(QStringLiteral("tmrCheck4Vote"));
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
}

tallix_controller::~tallix_controller() = default;

bool tallix_controller::startServer()
{
    m_server = std::make_unique<dde::DdeServer>(kService, kTopic);
    m_server->setItemText(kItem, m_core.data());
    m_server->setExecuteHandler([this](const QString &command, int) {
        m_core.server().execute(command);
        return true;
    });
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
        m_tmrCheckSlideShow.start();
    }
    m_core.logEvent(QStringLiteral("LppApp GetObject Done"));
    m_core.setData(QString());
    m_core.state().commandQueue.clear();

    // The desk key stream stands in for the low-level keyboard hook.
    connect(desk::keyStream(),
        &desk::KeyStream::keyPressed,
        this,
        [this](int key, Qt::KeyboardModifiers mods, const QString &, qint64) { keyboardHookKey(key, mods); });
    m_lblHookStatus->setText(QStringLiteral("Hook Enabled"));
    m_tmrCheck4PPT.start();
    return LoadResult::Loaded;
}

bool tallix_controller::installFileExists(const QString &name) const
{
    return fileExists(findFileNoCase(m_core.state().installFolder, name));
}

void tallix_controller::quietQuit()
{
    m_core.state().quitWithoutAsking = true;
    stopPowerPointWatch();
    TaskQuit_Click();
}

void tallix_controller::tmrCheck4PPT_Timer()
{
    ControllerState &s = m_core.state();
    if (s.events.size() > 50) {
        s.events.clear();
        s.selectedEvent = -1;
        showState();
    }
    if (installFileExists(QStringLiteral("pptClosed")) || !windowExists(QStringLiteral("*PowerPoint*"))) {
        quietQuit();
        return;
    }
    if (m_tmrCheckSlideShow.isActive())
        return;
    // The hot-key form is not needed: the key stream is always heard.
    const bool showOpen = windowExists(kSlideShowPattern);
    if (m_slideShowRunning && !showOpen)
        m_slideShowRunning = false;
    else if (!m_slideShowRunning && showOpen)
        m_slideShowRunning = true;
}

void tallix_controller::tmrCheckSlideShow_Timer()
{
    if (installFileExists(QStringLiteral("pptClosed")) || !windowExists(QStringLiteral("*PowerPoint*"))) {
        quietQuit();
        return;
    }
    const std::optional<int> count = m_ppt.slideShowWindowCount();
    if (!count) {
        if (m_ppt.lastError().code == ppt::kErrBusy)
            return;  // busy in an input-synchronous call: the next tick asks again
        quietQuit();
    }
}

void tallix_controller::LppApp_SlideShowBegin()
{
    m_slideShowRunning = true;
    m_core.addEvent(QStringLiteral("SlideShowBegin"));
}

void tallix_controller::LppApp_SlideShowEnd()
{
    m_slideShowRunning = false;
    m_core.addEvent(QStringLiteral("SlideShowEnd"));
}

void tallix_controller::keyboardHookKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key != Qt::Key_V || (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return;
    // rirare handles V itself while its window is open.
    if (windowExists(QStringLiteral("Rirare")))
        return;
    m_timer1.start();
    m_core.prependLog(QStringLiteral("V down\r\n"));
    m_tmrCheck4Vote.start();
}

void tallix_controller::Timer1_Timer()
{
    QPalette palette = m_lblKeyPress->palette();
    const bool green = palette.color(QPalette::Window) == QColor(0, 255, 0);
    palette.setColor(QPalette::Window, green ? QColor(255, 0, 0) : QColor(0, 255, 0));
    m_lblKeyPress->setPalette(palette);
    if (m_timer1Ticks == 2) {
        m_timer1Ticks = 0;
        m_timer1.stop();
    }
    ++m_timer1Ticks;
}

void tallix_controller::tmrCheck4Vote_Timer()
{
    if (installFileExists(QStringLiteral("pptClosed"))) {
        quietQuit();
        return;
    }
    m_tmrCheck4Vote.stop();
    if (!isSlideShowTitle(foregroundTitle()))
        return;
    m_core.prependLog(QStringLiteral("!!!!Active Slide Show!!!!\r\n"));
    const std::optional<QList<TriggerShape>> shapes = m_ppt.shownSlideShapes();
    if (!shapes)
        return;
    for (const TriggerShape &shape : *shapes) {
        if (isTriggerName(shape.name)) {
            m_tmrRunVote.start();
            return;
        }
    }
}

void tallix_controller::tmrRunVote_Timer()
{
    m_tmrRunVote.stop();
    const ControllerState &s = m_core.state();
    TriggerContext context;
    context.installFolder = s.installFolder;
    context.ownCommandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    context.chainpollRunning = installFileExists(QStringLiteral("chainpollRunning.txt"));
    context.revoteActive = installFileExists(QStringLiteral("reVoteActive.txt"));
    context.addInPath = m_ppt.addInPath().value_or(QString());
    const QList<TriggerShape> shapes = m_ppt.shownSlideShapes().value_or(QList<TriggerShape>());
    const TriggerPlan plan = planTrigger(shapes, context);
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
    if (plan.writeVotingSlideList) {
        const auto slides = m_ppt.voteShapesOfAllSlides();
        const QString folder = QDir::currentPath();
        if (slides
            && writeVotingSlideList(
                   folder, *slides, context.addInPath, m_ppt.presentationFolder().value_or(QString()))
                == SlideListResult::ReadOnly)
            message(votingSlideListReadOnlyMessage(folder));
    }
    const desk::StartResult started = desk::startProgram(plan.commandLine);
    if (!started.ok) {
        // Only programs of the install folder are started, never through a shell.
        m_core.logEvent(QStringLiteral("Trigger refused"));
        message(refusedProgramMessage(plan.commandLine));
    }
}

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
    if (m_lstEvents->count() > s.events.size())
        m_lstEvents->clear();
    while (m_lstEvents->count() < s.events.size())
        m_lstEvents->addItem(s.events[m_lstEvents->count()]);
    m_lstEvents->setCurrentRow(s.selectedEvent);
}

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
    m_quitting = true;
    stopPowerPointWatch();
    m_tmrCheck4Vote.stop();
    m_tmrRunVote.stop();
    m_ppt.release();
    m_core.closeAllDrivers();
    if (m_server)
        m_server->close();
    // The program ends a moment later, from the event loop.
    QTimer::singleShot(100, qApp, [] { QCoreApplication::quit(); });
}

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

void tallix_controller::runNextSlideMacro()
{
    m_ppt.runMacro(QStringLiteral("GoToNextSlide"), {0});
}

void tallix_controller::runPreviousSlideMacro()
{
    m_ppt.runMacro(QStringLiteral("GoToPreviousSlide"), {0});
}

void tallix_controller::message(const QString &text)
{
    tallix::prompt().msgBox(text, Msg::OkOnly, QStringLiteral("tallix_controller"));
}

}  // namespace tallix::controller
