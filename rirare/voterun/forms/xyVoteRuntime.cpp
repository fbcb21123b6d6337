/*
 * Drives a run of votes from a frameless window laid over the slide show. startProcess readies the
 * run state and hands control to the run driver, which works back through the RunHost overrides: a
 * voting screen is laid out, then a vote is taken on it. doVote(int) prepares that vote's settings
 * and repeats CollectVotes for as long as the status word asks for a revote. The waits inside a
 * vote leave buttons, keys, timers and the controller link to act meanwhile; these handlers steer
 * it through flags shared in m_process.run and m_run and through the status word. A handler
 * therefore sets its flags first and ends the waits afterwards.
 */
#include "rirare/voterun/forms/xyVoteRuntime.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Trace.h"
#include "common/VoteStatus.h"
#include "common/forms/PowerPointWindows.h"
#include "platform/system/Paths.h"
#include "platform/system/Wait.h"
#include "rirare/designer/ScreenDesign.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/Statistics.h"
#include "rirare/results/VoteArea.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/forms/GraphWaits.h"
#include "rirare/results/forms/Painting.h"
#include "rirare/specialvotes/forms/CursorRules.h"
#include "rirare/specialvotes/forms/PictureCapture.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/forms/StoredColour.h"
#include "rirare/voterun/MatrixVoteRecord.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/RunServices.h"
#include "rirare/voterun/VoteCapture.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/forms/chainpollPopup.h"
#include "rirare/voterun/forms/comms.h"
#include "rirare/voterun/forms/vcast.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace tallix::rirare {
namespace {

constexpr int kShowWatchMs = 10000;  // the slide show's watch in a show run
const QString &kVoteFinished = result_word::VoteFinished;

// The label's text in a stored colour.
void setTextColour(QLabel *label, qint32 colour)
{
    // QLabel draws its text in the WindowText role, so that entry alone is replaced and the rest
    // of the label's palette stays.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colourOf(colour));
    label->setPalette(palette);
}

}  // namespace

// Members are built in the order the header declares them. m_driver receives this window, and
// m_keys receives m_counter, m_quit and m_balance, before those are constructed. Their
// constructors may therefore keep the references but must not call through them.
xyVoteRuntime::xyVoteRuntime(Workshop &workshop, VoteRun &run, RuntimeHost &host, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_workshop(workshop)
    , m_process(workshop.process)
    , m_vote(workshop.vote)
    , m_run(run)
    , m_host(host)
    , m_session(workshop, run, host.installFolder(), host.link())
    , m_driver(workshop, run, *this, host, logPathOf(workshop.process.processPath))
    , m_screen(this)
    , m_title(new QLabel(this))
    , m_average(new QLabel(this))
    , m_chart(new QLabel(this))
    , m_results(workshop, run, host, this)
    , m_items(workshop.process, run, host, this)
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
    , m_return(new QPushButton(QStringLiteral("&Return"), this))
    , m_keys(workshop.process, workshop.vote, run, host, m_session, m_counter, m_quit, m_balance, m_screen, this)
    , m_counter(workshop.process, workshop.vote, m_session, m_keys)
    , m_quit(workshop.process, workshop.vote, run, host, m_session, m_counter)
    , m_balance(workshop.process, workshop.vote, run, m_session, m_counter)
    , m_showWatch(new QTimer(this))
{
    setObjectName(QStringLiteral("xyVoteRuntime"));
    setWindowTitle(kMatrixTitle);
    // Lets the window take keyboard focus by click as well as by Tab, which keyPressEvent needs
    // for its shortcuts.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a mouse button is held, and mouseMoveEvent
    // could not bring up the button row on mere hovering.
    setMouseTracking(true);
    m_title->setObjectName(QStringLiteral("xyVoteTitle"));
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_title->hide();
    m_average->setObjectName(QStringLiteral("labelAverageScore"));
    QFont averageFont(QStringLiteral("Arial"), 12);
    averageFont.setBold(true);
    m_average->setFont(averageFont);
    m_average->hide();
    m_chart->setObjectName(QStringLiteral("img_chart"));
    m_chart->hide();

    // The list widget comes from m_items; m_list is a borrowed pointer to it for layout and
    // visibility tests.
    m_list = m_items.list();
    // Cancel accompanies the list: a fill that emits filled brings the button up, so code that
    // wants the list without Cancel has to hide it after filling.
    connect(&m_items, &RunItemList::filled, m_cancel, &QWidget::show);
    // The Preferences may change what the list and the background are made from, so both are built
    // again once they return.
    connect(&m_items, &RunItemList::preferencesAsked, this, [this] {
        openPreferences();
        showItemList(QString());
        Timer1_Timer();
    });
    // A right click on the window offers the Preferences.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const std::unique_ptr<QMenu> menu(windowMenu());
        if (!menu)
            return;
        // Queued before exec blocks, so the host is told from within the menu's own event loop,
        // when the menu is already up. Holding menu by reference works because exec keeps this
        // scope alive, and the timer dies with the menu, its context object.
        QTimer::singleShot(0, menu.get(), [this, &menu] { m_host.menuOpened(menu.get()); });
        menu->exec(mapToGlobal(at));
    });
    m_cancel->setObjectName(QStringLiteral("CommandCancel"));
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, this, &xyVoteRuntime::CommandCancel_Click);
    m_return->setObjectName(QStringLiteral("Cmd_Return"));
    m_return->hide();
    connect(m_return, &QPushButton::clicked, this, &xyVoteRuntime::Cmd_Return_Click);

    m_showWatch->setObjectName(QStringLiteral("Tmr_AppOpen"));
    m_showWatch->setInterval(kShowWatchMs);
    connect(m_showWatch, &QTimer::timeout, this, &xyVoteRuntime::Tmr_AppOpen_Timer);
    if (m_host.mode() == QLatin1String("DISPLAY"))
        m_showWatch->start();
    // The abort flag is set before the two checks so that both run with it in place. It applies to
    // a keyboard vote whose window is hidden, outside vote mode 2 and the sifter.
    connect(&m_session, &VoteSession::passed, this, [this] {
        if (m_session.keyboardBase() && !isVisible() && m_run.voteMode != 2 && !m_run.sifterRunning)
            m_process.run.voteAborted = true;
        CheckKeypadsNotVoted(false);
        checkVoteEnd();
    });
    if (comms *link = host.link()) {
        // The link outlives the window: a window gone (or replaced by the next run's) is left be.
        const QPointer<xyVoteRuntime> self(this);
        // The option count is read when votes arrive, not when the handler is set, so a later vote
        // on another scale is counted against its own highest answer. With no counter window there
        // is nothing to update and the call is dropped.
        link->votesReceived = [self] {
            if (self && self->m_counter.window())
                self->ShowVotesReceived(self->m_process.optionCount);
        };
    }

    // Loading: over the show, the list title, the item list before polling.
    if (!m_host.placeOverShow(this, 0, 0, 1, 1)) {
        // Without a show to lie over, the window fills the primary screen; if Qt reports no
        // screen, the geometry stays as it is.
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            setGeometry(screen->geometry());
    }
    if (m_process.showListTitleAtStart == 1) {
        m_title->setText(expandLookUps(m_process, m_host.listTitle(m_process.listTitle)));
        QFont titleFont = m_title->font();
        // An empty stored name or a size of 0 leaves the label's own font value in place.
        if (!m_process.listTitleFont.name.isEmpty())
            titleFont.setFamily(m_process.listTitleFont.name);
        if (m_process.listTitleFont.size > 0)
            titleFont.setPointSizeF(m_process.listTitleFont.size);
        m_title->setFont(titleFont);
        m_title->show();
    }
    if ((m_process.items.isEmpty() || m_process.showListBeforePolling == 1) && !m_process.newItemsMode)
        showItemList(QString());
    // The background is taken from the event loop, after construction has ended; until this or an
    // earlier resize has run, m_background is a null image.
    QTimer::singleShot(10, this, &xyVoteRuntime::Timer1_Timer);
}

// The waits are ended in the body because the members, the session among them, still exist there;
// they are destroyed after it.
xyVoteRuntime::~xyVoteRuntime()
{
    m_session.endWaits();
}

// This has to come before doVote(int) for the same screen, because doVote takes the number of
// criteria labels in m_screen as the number of options.
void xyVoteRuntime::layoutVotingScreen(qsizetype item, int assessmentIndex)
{
    m_title->hide();
    LayoutVotingScreen(m_process, item, assessmentIndex, m_screen, m_host.areaTwips());
}

void xyVoteRuntime::doVote()
{
    doVote(m_process.run.currentAssessment);
}

void xyVoteRuntime::hideListTitle()
{
    m_title->hide();
}

void xyVoteRuntime::message(const QString &text, const QString &title)
{
    prompt().msgBox(text, Msg::OkOnly, title);
}

// Unlike ShowResultsTable alone, this holds the run loop until the table is closed.
void xyVoteRuntime::showResultsTableAndWait()
{
    ShowResultsTable();
    m_results.waitUntilClosed();
}

void xyVoteRuntime::clearVotingScreen()
{
    finishVotingScreen();
}

void xyVoteRuntime::hideCover()
{
    if (QWidget *cover = m_host.cover())
        cover->hide();
}

// A requested restart outranks the mode: in "DISPLAY" the answer is true, but with a restart
// pending it is false, since the program must live on to begin the run again.
bool xyVoteRuntime::stopEndsProgram()
{
    return !m_quit.restartRequested()
        && (m_host.mode() == QLatin1String("SERIES VOTE") || m_host.mode() == QLatin1String("DISPLAY"));
}

void xyVoteRuntime::layOut()
{
    const int buttonRowTop = height() - m_cancel->sizeHint().height() - 3;
    // The text area is stored as fractions of the window: a left of 0.1 in a window 1000 pixels
    // wide gives 100. The height is not a fraction but what the wrapped title needs at that width.
    m_title->setGeometry(int(m_process.textAreaLeft * width()), int(m_process.textAreaTop * height()),
        int(m_process.textAreaWidth * width()), m_title->heightForWidth(int(m_process.textAreaWidth * width())));
    m_cancel->resize(m_cancel->sizeHint());
    m_cancel->move(width() - m_cancel->width() - 16, buttonRowTop);
    m_return->resize(m_return->sizeHint());
    // Return shares Cancel's place, so the two must not be up together; showButtons and
    // showListEditor keep to this.
    m_return->move(m_cancel->pos());
    const int margin = 50;
    // For example, a 1000 by 800 window with a button 30 high gives a list of 900 by 670, which
    // leaves the button row free.
    m_list->setGeometry(margin, margin, width() - 2 * margin, height() - 2 * margin - m_cancel->height());
}

void xyVoteRuntime::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
    // The background image belongs to one window size, so it is taken again after a resize.
    Timer1_Timer();
}

// Chooses the source of the background: a snapshot of the cover if the process names an existing
// picture file and there is a cover, otherwise an image made for the window's present size.
void xyVoteRuntime::Timer1_Timer()
{
    const QString picture = backgroundPictureFile(m_process);
    QWidget *cover = m_host.cover();
    if (!picture.isEmpty() && QFileInfo(picture).isFile() && cover) {
        m_background = cover->grab().toImage();
    } else {
        m_background = processBackground(m_process, size());
    }
    update();
}

void xyVoteRuntime::Tmr_AppOpen_Timer()
{
    if (m_host.watchShow())
        return;
    // The show is gone: the run ends with the program, whose end keeps the answers taken.
    m_showWatch->stop();
    // Both vote loops test this flag, so neither starts another round after it is set.
    m_run.runStopped = true;
    // When the host answers true, nothing more is done here. Otherwise the current vote is given
    // up, and the finished word lets go of a doVote that waits for its status.
    if (m_host.autoClose())
        return;
    m_process.run.voteAborted = true;
    checkVoteEnd();
    writeVoteStatus(kVoteFinished);
}

void xyVoteRuntime::paintEvent(QPaintEvent *)
{
    paintBackground(this, m_background);
}

void xyVoteRuntime::closeEvent(QCloseEvent *event)
{
    // Closed by the desktop: the run stops as from the Cancel button.
    m_run.runStopped = true;
    m_process.run.voteAborted = true;
    checkVoteEnd();
    // The vote may be waiting in either of two places, for answers in CollectVotes or for the
    // status word in doVote, so this call is needed besides checkVoteEnd.
    m_session.endStatusWait();
    QWidget::closeEvent(event);
}

void xyVoteRuntime::showButtons()
{
    // Not over a voting screen, nor beside Return.
    if ((m_screen.lbl_Risk->isVisible() && !m_list->isVisible()) || m_return->isVisible())
        return;
    m_cancel->resize(m_cancel->sizeHint());
    m_cancel->move(width() - m_cancel->width() - 16, height() - m_cancel->height() - 3);
    m_cancel->show();
}

void xyVoteRuntime::hideButtons()
{
    if (m_process.buttonsDisplay != 0)
        return;
    m_cancel->hide();
}

void xyVoteRuntime::mouseMoveEvent(QMouseEvent *event)
{
    // The button row comes up while the pointer is at the bottom of the window.
    const QPoint at = event->position().toPoint();
    // A move counts only when both coordinates differ from the last one that counted. From (100,
    // 100), a move to (100, 700) is ignored and not remembered; a further move to (101, 700) then
    // counts, because both values now differ from (100, 100).
    if (at.x() != m_lastPointer.x() && at.y() != m_lastPointer.y()) {
        if (at.y() >= height() - m_cancel->sizeHint().height() - 3)
            showButtons();
        else
            hideButtons();
        m_lastPointer = at;
    }
    QWidget::mouseMoveEvent(event);
}

void xyVoteRuntime::hideEvent(QHideEvent *event)
{
    // Put away at the end of its run: the show is no longer watched.
    m_showWatch->stop();
    QWidget::hideEvent(event);
}

void xyVoteRuntime::showItemList(const QString &direction)
{
    m_items.fill(direction);
}

QMenu *xyVoteRuntime::listMenu()
{
    return m_items.menu();
}

QMenu *xyVoteRuntime::windowMenu()
{
    if (!formRegistry().has(Form::Preferences))
        return nullptr;
    // Parented to the window for placing and cleanup, yet a caller may delete it sooner: a QObject
    // that is destroyed takes itself out of its parent's children.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menuPreferences"));
    menu->addAction(QStringLiteral("&Preferences"), this, [this] { openPreferences(); });
    return menu;
}

// The first criteria label is permanent and only hidden, while the rest are deleted: of five
// labels, four go. With one label left, doVote(int) refuses to vote until a screen is laid out
// again. The list must not be empty on entry.
void xyVoteRuntime::finishVotingScreen()
{
    m_screen.lbl_Risk->hide();
    m_screen.lbl_Assessment->hide();
    m_screen.lbl_Criteria.first()->hide();
    while (m_screen.lbl_Criteria.size() > 1)
        delete m_screen.lbl_Criteria.takeLast();
}

void xyVoteRuntime::startProcess()
{
    RunState &rs = m_process.run;
    rs.progressLogPending = true;
    rs.voteFinished = 0;
    m_vote.voteFinished = 0;
    // An untitled process has to be given a file name first; an empty answer gives up the start
    // before anything is hidden or the driver is called. A named process is saved before its vote
    // is put into the slide by path.
    if (m_process.autoSaveOnStart == 1) {
        if (!m_process.isUntitled()) {
            trace::stamp("rirare_save_begin");
            m_host.saveProcess();
            trace::stamp("rirare_save_end");
            m_host.insertVoteIntoSlide(m_process.processPath);
        } else {
            const QString path
                = m_host.askProcessFileName(m_process.resultsFolder + SuggestedProcessName(QDateTime::currentDateTime()));
            if (path.isEmpty())
                return;
        }
    }
    // The driver got its log path when the window was built; the save above may have given the
    // process another path, so it is derived again.
    m_driver.setLogPath(logPathOf(m_process.processPath));
    m_vote.SizeKeypadArrays();
    m_title->hide();
    m_list->hide();
    m_cancel->hide();
    // Paints at once instead of queuing, so the title, list and button are gone from view before
    // the driver's loop takes over.
    repaint();
    // Clears a stop left by an earlier run; set any later, it could wipe out a stop made during
    // this one.
    m_run.runStopped = false;
    if (m_process.runByAssessment != 0)
        m_driver.byAssessment();
    else
        m_driver.byItem();
    // The driver has returned, so the run is over. A restart is looked at first and queued, which
    // lets this function unwind before the host begins the next run.
    if (m_quit.takeRestart()) {
        hide();
        QTimer::singleShot(0, this, [this] { m_host.restartRun(); });
        return;
    }
    // The program is closed here only for a "DISPLAY" run that finished. Any other mode, or a
    // "DISPLAY" run broken off, goes back to the list with cover and window hidden.
    if (m_host.mode() != QLatin1String("DISPLAY") || !rs.runFinished) {
        m_host.backToList();
        if (QWidget *cover = m_host.cover())
            cover->hide();
        hide();
    } else {
        m_host.closeProgram();
    }
}

// Takes one vote on the current item and returns when its status word is settled. It returns
// early, with a message and no vote, when the screen has fewer than two criteria labels or no
// settings template exists for that number.
void xyVoteRuntime::doVote(int thisCriteria)
{
    RunState &rs = m_process.run;
    if (!isVisible())
        show();
    const int points = int(m_screen.lbl_Criteria.size());
    if (points <= 1) {
        prompt().msgBox(QStringLiteral("Must have at least 2 options"), Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        return;
    }
    const QString statusFile = joinPath(m_host.installFolder(), kVoteTerminated);
    // A status file left by an earlier vote has to go first, or its word could be read as the
    // answer to this one.
    DeleteUntilGone(findFileNoCase(m_host.installFolder(), kVoteTerminated));
    m_run.voteItem = rs.currentItem;
    QString templatePath = VoteSettingsTemplatePath(m_host.installFolder(), points);
    if (!QFileInfo(templatePath).isFile()) {
        // With no path found, the message names the expected file instead: for 5 options,
        // rirare5.mtx in the rirare folder.
        if (templatePath.isEmpty())
            templatePath = m_host.installFolder() + kRirareFolder + QStringLiteral("rirare%1.mtx").arg(points);
        prompt().msgBox(QStringLiteral("Could not find: ") + templatePath, Msg::OkOnly | Msg::Exclamation, kMatrixTitle);
        return;
    }
    // The vote reads a copy named after its item and assessment, not the template, and the copy is
    // removed at the end.
    const QString copy = m_process.resultsFolder + perVoteCopyName(m_process, m_run.voteItem, thisCriteria);
    const QString error = makePerVoteCopy(
        templatePath, m_host.installFolder() + kRirareFolder + QStringLiteral("tmp.mtx"), copy, true);
    // A copy that cannot be made (a locked or unwritable folder) leaves none to read: reading
    // tells so and the vote goes on with the settings it had.
    if (!error.isEmpty())
        std::fprintf(stderr, "rirare: %s\n", qPrintable(error));
    rs.currentAssessment = qint16(thisCriteria);
    m_run.templateOptionCount = qint16(points);
    loadVoteSettings(copy, points);
    m_run.resultLabelMode = m_process.percentOrNumber;
    // The chart reads the process's label mode: "Show graph as..." holds from the first vote on.
    m_process.resultLabelMode = m_process.percentOrNumber;
    // Mode 3 means no chart: CollectVotes tests for it and then finishes the vote without waiting
    // for a key.
    m_run.resultChartMode = m_process.showBarGraph == 1 ? 0 : 3;

    // Each round clears the old word, collects, then waits for a new one. CollectVotes writes the
    // finished word itself unless a chart was drawn; then the wait lasts until a key on the chart
    // writes finished or revote. A stopped run leaves the loop even on a revote.
    for (;;) {
        m_session.clearStatus();
        CollectVotes();
        m_session.waitForStatus();
        const QString word = m_session.statusWord();
        // The status word is held in its quoted CSV form, so the word it is compared with is
        // quoted the same way.
        if (word != quoteCsvVerbatim(result_word::Revote) || m_run.runStopped)
            break;
        QFile::remove(statusFile);
    }
    m_average->hide();
    QFile::remove(copy);
}

// Reads the settings into a local object first, so a missing file leaves the vote type and the
// vote box picture of the previous vote untouched.
void xyVoteRuntime::loadVoteSettings(const QString &path, int points)
{
    const QSize area = m_host.areaTwips();
    VoteSettings settings;
    settings.optionCount = qint16(points);
    settings.voteBoxPicture = m_run.voteBoxPicture;
    const VoteSettingsRead read = LoadVoteSettings(path, settings, area.width(), area.height());
    m_process.resultAxisColour = settings.resultAxisColour;
    if (read == VoteSettingsRead::Missing) {
        // The vote goes on with the values of the vote before, but for its options: the scale's
        // points, which every settings file of this scale holds.
        prompt().msgBox(MissingVoteSettingsMessage(path), Msg::OkOnly, kMatrixTitle);
        m_process.optionCount = qint16(points);
        m_vote.optionsCount = qint16(points);
        m_vote.startFromValue = m_run.startFrom;
        return;
    }
    // An unrecognised type is reported but does not stop the vote; the values read are still taken
    // over below.
    if (read == VoteSettingsRead::UnrecognisedType)
        prompt().msgBox(UnrecognisedVoteTypeMessage(settings.voteType), Msg::OkOnly, kMatrixTitle);
    m_run.voteBoxPicture = settings.voteBoxPicture;
    m_process.optionCount = settings.optionCount;
    m_process.voteType = settings.voteType;
    m_vote.optionsCount = settings.optionCount;
    m_vote.startFromValue = m_run.startFrom;
    ReferenceSize reference;
    reference.width = area.width();
    reference.height = area.height();
    placeVoteArea(m_process, reference);
}

void xyVoteRuntime::writeVoteStatus(const QString &word)
{
    m_session.writeStatus(word);
}

void xyVoteRuntime::checkVoteEnd()
{
    m_session.checkEnd();
}

void xyVoteRuntime::PlaceVoteWindow()
{
    m_counter.make();
    const QString caption = m_host.listCaption();
    // A refused vote sets both flags: voteAborted makes CollectVotes skip the wait and give up,
    // and runStopped keeps the loops from trying again. The counter window made above is unloaded
    // by CollectVotes.
    if (caption.contains(QLatin1String("merge"))) {
        prompt().msgBox(QStringLiteral("You can not vote in a merged file"), Msg::OkOnly | Msg::Information, kMatrixTitle);
        m_process.run.voteAborted = true;
        m_run.runStopped = true;
        if (QWidget *cover = m_host.cover())
            cover->show();
        m_run.graphShowing = false;
        m_host.info(QString());
        return;
    }
    m_list->hide();
    m_cancel->hide();
    m_return->hide();
    if (QWidget *cover = m_host.cover())
        cover->hide();
    m_host.info(QString());
    m_run.voteWindowUsed = 1;
    m_counter.window()->keyboardMode = false;
    m_counter.window()->SetVoteWindowImage(m_run.voteBoxPicture);

    // Placed by the fractions of the assessment's design over this window, inside it.
    const int a = qBound(0, m_screen.assessmentIndex(), 9);
    const AssessmentScreen &design = m_process.screens[size_t(a)];
    m_counter.place(geometry(), design.voteWindowLeft, design.voteWindowTop);
}

BalanceVoteLink &xyVoteRuntime::balanceLink()
{
    return m_balance;
}

void xyVoteRuntime::unloadVoteWindow(bool aborted)
{
    m_counter.unload(aborted);
}

void xyVoteRuntime::ShowVotesReceived(int maxValue)
{
    m_keys.showVotesReceived(maxValue);
}

void xyVoteRuntime::CheckKeypadsNotVoted(bool force)
{
    m_counter.checkNotVoted(m_run, force);
}

// Shows the counter and waits for the answers, repeating while a revote is asked for from the
// counter, and then stores them. The revote offered on the finished chart is a different one: it
// comes after storing and is handled by the loop in doVote(int).
void xyVoteRuntime::CollectVotes()
{
    RunState &rs = m_process.run;
    // Start.
    if (m_vote.baseType.isEmpty()) {
        if (prompt().msgBox(QStringLiteral("No voting controllers selected\r\n\r\nWould you like to use the keyboard?"),
                Msg::YesNo | Msg::Question,
                kMatrixTitle)
            == MsgResult::No) {
            // Declining the keyboard ends the run before beginCollecting, so there is no
            // collecting to undo on this path.
            rs.voteAborted = true;
            m_run.runStopped = true;
            m_host.closeProgram();
            return;
        }
        m_vote.baseType = kKeyboardBase;
        // startProcess sized the arrays while no base was chosen, so they are sized again for the
        // keyboard.
        m_vote.SizeKeypadArrays();
    }
    m_session.beginCollecting();
    if (m_process.useZeroForAbstain && !m_run.sifterRunning) {
        placeAverageLabel(QStringLiteral("    Vote '0' to abstain"));
        m_average->show();
    }

    do {
        QWidget *cover = m_host.cover();
        if (!m_run.graphShowing && !m_run.sifterRunning && cover)
            cover->hide();
        m_vote.voteFinished = 0;
        rs.voteFinished = 0;
        // Must be reset before PlaceVoteWindow, which sets it again when the vote is refused; the
        // test after it relies on that.
        rs.voteAborted = false;
        PlaceVoteWindow();
        ClearKeypadVotes(m_vote);
        m_run.notVotedCount = 0;
        // Cleared in each round, so another round needs a new request made while this one is
        // collecting.
        m_run.revoteRequested = false;
        if (!rs.voteAborted && m_counter.window()) {
            m_counter.window()->setCounter(QStringLiteral("0"));
            if (!m_run.runStopped) {
                m_counter.window()->show();
                trace::stamp("rirare_vote_shown");
                m_counter.window()->raise();
                m_counter.window()->activateWindow();
                m_counter.window()->setFocus();
                // The cursor may be held to the counter from here on; ReleaseCursor after the loop
                // is its counterpart, reached by aborted votes too.
                ConfineCursorToVote(m_counter.window(), m_process.trapMouse != 0, true);
            }
            const QString base = m_vote.baseType.toUpper();
            if (base == QLatin1String("PDK") || base == QLatin1String("PRS"))
                m_vote.notVotedPopupThreshold = 999;
            if (!m_session.keyboardBase())
                m_session.startKeypadVote();
            else
                m_counter.window()->setCounter(QStringLiteral("K'Board"));
            CheckKeypadsNotVoted(false);
            // A vote already finished or given up by now must not enter the wait, because what
            // would have ended the wait is past.
            if (m_vote.voteFinished != 1 && !rs.voteAborted)
                m_session.waitForAnswers();
            m_session.endKeypadVote();
        }
        // A vote left by a go-to request does not count as the last one voted.
        if (!m_run.goToRequested) {
            m_run.lastVotedItem = rs.currentItem;
            m_run.lastVotedAssessment = rs.currentAssessment;
        }
        // The window is unloaded in every round; PlaceVoteWindow calls make again for the next.
        unloadVoteWindow(rs.voteAborted);
    } while (m_run.revoteRequested && !m_run.runStopped);

    // End.
    m_session.endCollecting();
    ReleaseCursor();
    if (rs.voteAborted) {
        // Given up, unless the program ends with them kept.
        m_session.givenUp();
        // Even a vote given up writes the finished word, since doVote waits for a word next and
        // would otherwise stay there.
        rs.voteFinished = 0;
        writeVoteStatus(kVoteFinished);
        return;
    }
    rs.voteFinished = 1;
    const qsizetype item = m_screen.itemIndex();
    const int a = m_screen.assessmentIndex();
    if (m_session.store(item, a) == VoteRecordResult::Saved)
        m_session.saved();

    // Recorded before drawing because showStatistics takes the item from here.
    m_lastChart.item = item;
    m_lastChart.assessmentIndex = a;
    // A chart needs a mode other than 3, an assessment index from 0 to 9 and a graph type above 0
    // in that assessment's design. If the host still draws none, the path without a chart is
    // taken.
    const bool chartWanted = m_run.resultChartMode != 3 && a >= 0 && a < 10 && m_process.screens[size_t(a)].graphType > 0;
    const std::optional<OptionTally> drawn
        = chartWanted ? m_host.drawResultChart(this, a) : std::nullopt;
    if (drawn) {
        // The label shows what the chart counted.
        m_lastChart.average = drawn->voteAverage;
        m_lastChart.participants = drawn->participantCount;
        // Returns without a status word on purpose: doVote keeps waiting while the chart is up,
        // and keyPressEvent writes the word when the viewer moves on or asks for a revote.
        m_chart->show();
        showStatistics(a);
        return;
    }
    const AnswerStatistics stats = answerStatistics(m_vote.liveVotes, m_vote.postalVotes, m_process.voteSource,
        m_process.useZeroForAbstain, criteriaPoints(a));
    // No chart counted the answers, so average and participants are worked out here for lastChart,
    // and the vote is finished at once.
    m_lastChart.average = stats.average;
    m_lastChart.participants = countVotes(m_vote, 1, 10, false);
    ReleaseCursor();
    writeVoteStatus(kVoteFinished);
}

bool xyVoteRuntime::collectingRunVote() const
{
    return m_session.collectingRunVote();
}

int xyVoteRuntime::closeForEnd()
{
    // A second call while the program is already ending saves nothing again and reports 0.
    if (m_session.endingProgram())
        return 0;
    m_showWatch->stop();
    // Saving has to come before the abort flag and the unloading, because an aborted vote is
    // treated as given up.
    const int saved = m_session.saveForEnd(m_screen.itemIndex(), m_screen.assessmentIndex());
    // Whatever is collecting (keypads or the keyboard) ends with the program.
    m_process.run.voteAborted = true;
    if (m_counter.window())
        unloadVoteWindow(true);
    m_session.finishForEnd();
    hide();
    return saved;
}

int xyVoteRuntime::criteriaPoints(int a) const
{
    return a >= 0 && a < 10 ? int(m_process.scaleTexts[size_t(a)].size()) : 0;
}

// Reads the average, participants and item from m_lastChart, so those must be filled first.
// Diversity is stored as a fraction: 0.25 is shown as 25.00%.
void xyVoteRuntime::showStatistics(int a)
{
    const RiskItem item = spareOr(m_process.items, m_lastChart.item);
    const size_t k = size_t(qBound(0, a, 9));
    QStringList lines{QStringLiteral("Average: ") + QString::number(m_lastChart.average, 'f', 2),
        QStringLiteral("Standard Deviation: ") + QString::number(item.deviation[k], 'f', 2),
        QStringLiteral("Diversity: ") + QString::number(item.diversity[k] * 100, 'f', 2) + QLatin1Char('%'),
        QStringLiteral("Participants: ") + QString::number(m_lastChart.participants)};
    if (m_process.useZeroForAbstain)
        lines << QStringLiteral("Abstains: ") + QString::number(m_vote.abstainCount);
    placeAverageLabel(lines.join(QLatin1Char('\n')));
    // The text is set even when the box is switched off, so Alt+D on the chart can still bring up
    // current figures.
    m_average->setVisible(m_process.statsBoxOn == 1 && !m_run.sifterRunning);
}

void xyVoteRuntime::placeAverageLabel(const QString &text)
{
    m_average->setText(text);
    setTextColour(m_average, m_process.graphMessageColour);
    // The label must have its final size before the corner is worked out, since a right or bottom
    // corner depends on its width and height.
    m_average->adjustSize();
    // The corner, 100 twips in, as the screen designer's sample stands.
    const CornerPlace place = averageScorePlace(m_process.statsBoxPosition, pixelsToTwips(width(), this),
        pixelsToTwips(height(), this, true), pixelsToTwips(m_average->width(), this),
        pixelsToTwips(m_average->height(), this, true));
    m_average->setAlignment((place.alignment == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    // The place is worked out in twips and turned back into pixels separately for each axis; the
    // extra true selects the vertical one.
    m_average->move(twipsToPixels(place.left, this), twipsToPixels(place.top, this, true));
    m_average->raise();
}

void xyVoteRuntime::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    // The keys have two meanings. Without a chart they work the button row, the spelling check and
    // leaving; with a chart they decide what happens to the vote just taken.
    if (!m_chart->isVisible()) {
        if (alt && key == Qt::Key_Up) {
            showButtons();
        } else if (alt && key == Qt::Key_Down) {
            hideButtons();
        } else if (key == Qt::Key_F7) {
            if (m_host.canSpellCheck()) {
                m_host.spellCheck();
                if (m_list->isVisible())
                    showItemList(QString());
            }
        } else if (key == Qt::Key_Escape && m_return->isVisible()) {
            // While the list editor is open, Escape means Return, so it saves and goes back
            // instead of stopping the run.
            Cmd_Return_Click();
        } else if (key == Qt::Key_Escape) {
            CommandCancel_Click();
        } else {
            QWidget::keyPressEvent(event);
        }
        return;
    }
    if (alt && key == Qt::Key_S) {
        CaptureWindowToJpeg(m_process, QStringLiteral("distribution"), this);
        return;
    }
    if (alt && key == Qt::Key_D) {
        m_average->setVisible(!m_average->isVisible());
        return;
    }
    if (alt && key == Qt::Key_L) {
        // The voted item's zoom view.
        m_run.editItemIndex = m_run.voteItem;
        forms::ShowMouseCursor();
        m_host.openItemEditor(m_run.voteItem);
        forms::HideMouseCursor();
        return;
    }
    // An onward key ends doVote's wait with the finished word; the statistics label is hidden by
    // doVote afterwards.
    if (CounterKeys::isOnwardKey(key)) {
        ReleaseCursor();
        m_chart->hide();
        writeVoteStatus(kVoteFinished);
        return;
    }
    switch (key) {
    case Qt::Key_R:
        ReleaseCursor();
        m_chart->hide();
        m_average->hide();
        // This word sends doVote(int) round its loop again, so the same item and assessment are
        // collected anew.
        writeVoteStatus(result_word::Revote);
        return;
    case Qt::Key_Escape:
        CommandCancel_Click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void xyVoteRuntime::openPreferences()
{
    // On "Rirare Graph", modal; the list title is taken again from the item list's.
    forms::ShowMouseCursor();
    // Opened modal, so the title below is read after the user has finished with the Preferences.
    formRegistry().open(Form::Preferences, this, {{QStringLiteral("tab"), 3}, {QStringLiteral("modal"), true}});
    if (m_process.showListTitleAtStart == 1 && m_title->isVisible())
        m_title->setText(expandLookUps(m_process, m_host.listTitle(m_process.listTitle)));
}

void xyVoteRuntime::showListEditor(std::function<void()> back)
{
    m_listReturn = std::move(back);
    showItemList(QString());
    m_return->resize(m_return->sizeHint());
    m_return->move(m_cancel->pos());
    m_return->show();
    m_return->raise();
    // Has to follow showItemList, whose fill can bring Cancel up through the filled signal in the
    // place Return now takes.
    m_cancel->hide();
    m_average->hide();
    show();
    raise();
    activateWindow();
}

void xyVoteRuntime::Cmd_Return_Click()
{
    m_return->hide();
    // With this set, CollectVotes leaves the cover, shown again below, in place at the start of a
    // round.
    m_run.graphShowing = true;
    if (QWidget *cover = m_host.cover())
        cover->show();
    if (!m_process.isUntitled())
        m_host.saveProcess();
    m_list->hide();
    // Outside a run nothing else is on this window.
    if (m_run.runDepth == 0)
        hide();
    // The callback is taken out before it is called, so it runs once, and it may itself call
    // showListEditor and store a new one without losing it.
    if (const std::function<void()> back = std::exchange(m_listReturn, nullptr))
        back();
}

void xyVoteRuntime::CommandCancel_Click()
{
    // In "SERIES VOTE" and "DISPLAY" cancelling means quitting the program and is confirmed first.
    // In other modes it stops the run without asking and goes back to the list.
    if (m_host.mode() != QLatin1String("SERIES VOTE") && m_host.mode() != QLatin1String("DISPLAY")) {
        m_run.runStopped = true;
        m_process.run.voteAborted = true;
        checkVoteEnd();
        m_session.endStatusWait();
        m_host.backToList();
        hide();
        return;
    }
    if (prompt().msgBox(QStringLiteral("Are you sure you want to quit matrix?"), Msg::YesNo | Msg::Question, kMatrixTitle)
        != MsgResult::Yes)
        return;
    // Written before the program is closed, so a doVote still waiting for its status gets a word
    // that ends its loop.
    writeVoteStatus(kVoteFinished);
    m_host.closeProgram();
}

void xyVoteRuntime::ShowResultsTable()
{
    m_screen.lbl_Assessment->hide();
    for (QLabel *label : std::as_const(m_screen.lbl_Criteria))
        label->hide();
    // The table starts 200 twips below the item's label, which stays visible. QRect's bottom is
    // the last row inside: a label at 10 with height 50 ends at 59, so 1 is added to reach 60.
    m_results.show(m_screen.lbl_Risk->geometry().bottom() + 1 + twipsToPixels(200, this, true));
}

void xyVoteRuntime::revoteChosen(int mode, int assessmentIndex)
{
    m_results.revoteChosen(mode, assessmentIndex);
}

}  // namespace tallix::rirare
