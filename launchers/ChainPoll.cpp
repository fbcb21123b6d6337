/*
 * Plays a list of votes and reshows over a running slide show. Main checks the command line, the
 * presentation folder and the list file, writes the marker files and hands over to RunSeriesList.
 * For an included entry that loop moves the show, deletes the old result word, starts the entry's
 * program, waits for its end and lets the new word choose the next index. The word file in the
 * install folder is the channel back from those programs, so it must be deleted before a start and
 * read only after the end. A small corner window can show the count still to come.
 */
#include "launchers/ChainPoll.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "common/Records.h"
#include "common/VoteStatus.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Paths.h"
#include "platform/system/Wait.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace tallix::launchers {

namespace {

const QString kRunningMarker = QStringLiteral("chainpollRunning.txt");
const QString kListMarker = QStringLiteral("chainpollList.txt");
const QString kCurrentSlide = QStringLiteral("currentSlide.txt");
const QString &kWordFile = kVoteStatusFile;

}  // namespace

formVotesremaining::formVotesremaining(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_label1(new QLabel(QStringLiteral("999"), this))
    , m_frameWatch(new QTimer(this))
{
    setObjectName(QStringLiteral("formVotesremaining"));
    setWindowTitle(QStringLiteral("Auto series"));
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setAlignment(Qt::AlignCenter);
    QFont font = m_label1->font();
    font.setBold(true);
    font.setPointSize(12);
    m_label1->setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label1);
    // Wide enough for the caption in a bold title bar beside its icon and three buttons, and for
    // any count.
    QFont caption = this->font();
    caption.setBold(true);
    // The larger of two widths wins: the bold title plus 130 pixels, or five digits plus 24.
    setMinimumWidth(std::max(QFontMetrics(caption).horizontalAdvance(windowTitle()) + 130,
        m_label1->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 24));
    adjustSize();
    // Only set up here; the timer runs from placeInCorner on.
    m_frameWatch->setInterval(250);
    // Only the frame's size is compared, so a window the user has dragged away is not pulled back
    // until its frame changes size.
    connect(m_frameWatch, &QTimer::timeout, this, [this] {
        if (isVisible() && !isMinimized() && outerFrame().size() != m_placedFrame)
            placeFrame();
    });
}

// May be called before the window is first shown: the frame is then still a guess, and event() or
// the timer corrects it later.
void formVotesremaining::placeInCorner()
{
    m_inCorner = true;
    placeFrame();
    m_frameWatch->start();
}

QRect formVotesremaining::outerFrame() const
{
    // The window system's frame as it stands now: the widget's own copy of it is brought up to
    // date only by a move or a resize.
    const QWindow *window = windowHandle();
    return window ? window->frameGeometry() : frameGeometry();
}

void formVotesremaining::placeFrame()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QRect frame = outerFrame();
    // Noted before the move, because the move can bring a Move event back into event(); the sizes
    // then match and placeFrame is not entered again.
    m_placedFrame = frame.size();
    // QRect's right() and bottom() are the last pixels inside, hence the + 1. On a 1920 by 1080
    // screen at 0,0 a frame of 200 by 80 goes to 1919 - 4 - 200 + 1 = 1716 and 1079 - 4 - 80 + 1 =
    // 996, which leaves four pixels free on both sides.
    const QPoint at(area.right() - 4 - frame.width() + 1, area.bottom() - 4 - frame.height() + 1);
    if (QWindow *window = windowHandle())
        window->setFramePosition(at);
    else
        move(at);  // a top-level window's position is its frame's
}

bool formVotesremaining::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // The programs of the series clear the desk for the show by minimising other programs'
    // windows: the count stays in sight all the same.
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // Put off until the event loop's next turn so that the state change is over first. Both
        // conditions are tested again because the window may have been hidden or restored by then.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && isMinimized())
                showNormal();
        });
    }
    // The frame is known only once the window is shown and framed: then it moves in again.
    if (m_inCorner && isVisible()
        && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
        && outerFrame().size() != m_placedFrame)
        placeFrame();
    return handled;
}

ChainPoll::ChainPoll(QString installFolder, QObject *parent)
    : QObject(parent)
    , m_installFolder(std::move(installFolder))
{ }

ChainPoll::~ChainPoll() = default;

QString ChainPoll::installFile(const QString &name) const
{
    return findFileNoCase(m_installFolder, name);
}

// Each check returns its own outcome before the next one relies on it. m_exited and m_stuck are
// not cleared here, so one object serves one run.
ChainPoll::Outcome ChainPoll::Main(const QString &commandLine)
{
    if (commandLine.isEmpty())
        return Outcome::NoCommandLine;
    QString folder;
    // A presentation without a folder, such as one not yet saved, ends the same way as no
    // presentation.
    if (!attachPresentation(folder) || folder.isEmpty())
        return Outcome::NoPresentation;
    if (folder.startsWith(QLatin1Char('\\')) || folder.startsWith(QLatin1String("//"))) {
        refuseUncPath(folder, QStringLiteral("tallix"));
        endSlideShows();
        return Outcome::NoPresentation;
    }
    QDir::setCurrent(folder);

    // Joined early so that the refusal below can name the path; the lookup that ignores case
    // replaces it for a plain name.
    m_listPath = joinPath(folder, commandLine);
    // The list is a file of the presentation folder, never a path given from outside.
    if (!isBareFileName(commandLine)) {
        prompt().msgBox(QStringLiteral("Could not find ") + m_listPath, Msg::Critical);
        return Outcome::ListRefused;
    }
    m_listPath = findFileNoCase(folder, commandLine);
    const TextRead text = readWholeFile(m_listPath);
    if (!text.ok) {
        prompt().msgBox(QStringLiteral("Could not find ") + m_listPath, Msg::Critical);
        return Outcome::ListMissing;
    }
    const auto readError = [this] { prompt().msgBox(QStringLiteral("Error reading ") + m_listPath); };
    const std::optional<SeriesList> list = ParseSeriesList(text.text, readError);
    // This return comes before any marker is written, so nothing needs clearing.
    if (!list) {
        readError();
        return Outcome::ListRefused;
    }
    m_list = *list;
    // Written only for an accepted list. From here every way out of RunSeriesList clears the
    // markers again.
    writeWholeFile(installFile(kListMarker), SeriesListNamesText(m_list));
    createMarker(installFile(kRunningMarker), RecordWriter().addString(QStringLiteral("Series vote running")).line());

    RunSeriesList();
    if (m_exited)
        return Outcome::Exited;
    if (m_stuck)
        return Outcome::Stuck;
    return Outcome::Ended;
}

void ChainPoll::ClearSeriesMarkers()
{
    for (const QString &name : {kRunningMarker, kListMarker, kCurrentSlide})
        deleteMarker(installFile(name));
}

// Tries at least once, then again about every 20 ms until 2000 ms are over, with events handled in
// between. False means the caller must not start the entry.
bool ChainPoll::deleteLastWord()
{
    const QString path = installFile(kWordFile);
    const QDeadlineTimer deadline(series_timing::kDeleteWordMs);
    while (!deleteMarker(path)) {
        if (deadline.hasExpired()) {
            // Acting on a word left from an earlier run would steer the series wrongly.
            prompt().msgBox(QStringLiteral("The series has stopped: ") + path + QStringLiteral(" cannot be deleted."),
                Msg::Critical, QStringLiteral("tallix"));
            return false;
        }
        pumpFor(series_timing::kWordLookMs);
    }
    return true;
}

// After a vote the file may appear a little later than the program's end, so its existence is
// awaited for up to wordAfterExitMs. The status is read even when that time runs out; a reshow is
// read at once.
QString ChainPoll::waitForWord(bool voteCase)
{
    const QString path = installFile(kWordFile);
    if (voteCase)
        waitUntil([&path] { return QFile::exists(path); }, wordAfterExitMs, series_timing::kWordLookMs);
    return ReadVoteStatus(m_installFolder);
}

void ChainPoll::showRemaining(int remaining, bool voteCase)
{
    if (!(m_list.SeriesOptionsOn && m_list.ShowRemaining)) {
        if (m_remainingWindow)
            m_remainingWindow->hide();
        return;
    }
    // Made on first need and kept for the later entries, which only change its text and flag.
    if (!m_remainingWindow) {
        m_remainingWindow = std::make_unique<formVotesremaining>();
        m_remainingWindow->placeInCorner();
    }
    m_remaining << remaining;
    m_remainingWindow->Label1()->setText(QString::number(remaining));
    // Qt hides a widget when its window flags change, so show() has to follow.
    m_remainingWindow->setWindowFlag(Qt::WindowStaysOnTopHint, voteCase);
    m_remainingWindow->show();
    if (voteCase)
        QCoreApplication::processEvents();
}

// The index moves by one unless a result word sends it elsewhere, so entries may be repeated or
// jumped over. The flags set here tell Main how the run ended.
void ChainPoll::RunSeriesList()
{
    const int count = int(m_list.Entries.size());
    int i = 0;
    while (i <= count - 1) {
        const SeriesEntry &entry = m_list.Entries[i];
        const QString ext = entry.FileName.right(3);
        int next = i + 1;
        // An entry not included neither moves the show nor starts anything, but it still counts in
        // the totals below and still gets the pause between steps.
        if (entry.Include) {
            m_slides << entry.SlideNumber;
            gotoSlide(entry.SlideNumber);
            // Must come before the start: waitForWord could otherwise take the previous entry's
            // word for this one's.
            if (!deleteLastWord()) {
                m_stuck = true;
                break;
            }
            const QString program = SeriesProgramFor(entry.FileName);
            if (program.isEmpty() || !isBareFileName(entry.FileName)) {
                prompt().msgBox(ext + QStringLiteral(" not recognised"));
            } else {
                // A workshop's series vote ends with a word as a vote does.
                const bool workshop = program == QLatin1String("rirare");
                const bool voteCase = program == QLatin1String("vote") || workshop;
                // Counts the entries after this one: with 5 entries and i = 1 it shows 3.
                showRemaining(count - i - 1, voteCase);
                // With 5 entries and i = 1 a vote that gets counts ends in ",Series vote,4,5":
                // this entry is included in the 4, unlike in the window's 3. The arg() calls act
                // on the literal alone, so a percent sign in the file name is left as it is.
                QString arguments;
                if (!voteCase)
                    arguments = entry.FileName + QStringLiteral(",Display");
                else if (workshop || (m_list.SeriesOptionsOn && m_list.PassCounts))
                    arguments = entry.FileName + QStringLiteral(",Series vote,%1,%2").arg(count - i).arg(count);
                else
                    arguments = entry.FileName + QStringLiteral(",Series vote,0,0");
                // Recorded before the start, so a program that fails to start is listed too.
                m_started << program + QLatin1Char(' ') + arguments;
                // A program that does not start is passed over like any failing step.
                if (const std::optional<qint64> handle = startProgram(program, arguments)) {
                    // No time limit: a vote lasts as long as its presenter wants. Each look waits
                    // up to 100 ms.
                    while (!programEnded(*handle, 100)) { }
                    const QString word = waitForWord(voteCase);
                    const SeriesStep step = NextSeriesStep(word, i, count, voteCase);
                    if (step.exit) {
                        // Leaves at once, without the pause and without pressing Enter.
                        m_exited = true;
                        ClearSeriesMarkers();
                        return;
                    }
                    // This pause comes on top of the one between steps, 150 + 100 ms by default.
                    if (voteCase && word == result_word::VoteFinished)
                        pumpFor(finishedPauseMs);
                    next = step.next;
                }
            }
        }
        i = next;
        pumpFor(stepPauseMs);
    }
    if (m_remainingWindow)
        m_remainingWindow->hide();
    ClearSeriesMarkers();
    // A series that got stuck did not reach its end, so no key is sent for it.
    if (!m_stuck && m_list.PressEnterAtEnd == 1) {
        ++m_enters;
        pressEnter();
    }
}

// True with an empty folder means that the application answers but has no valid presentation; Main
// tests for both.
bool ChainPoll::attachPresentation(QString &folder)
{
    ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return false;
    const ppt::Presentation presentation = app.ActivePresentation();
    folder = presentation.isValid() ? presentation.Path() : QString();
    return true;
}

// Attaches afresh for each move, and does nothing when the application or the show has gone, so
// the series carries on without it.
void ChainPoll::gotoSlide(int slide)
{
    ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return;
    const ppt::SlideShowWindows shows = app.SlideShowWindows();
    if (shows.Count() > 0)
        shows.Item(1).View().GotoSlide(slide, true);
}

void ChainPoll::endSlideShows()
{
    ppt::Application app = ppt::Application::attach();
    if (!app.isAttached())
        return;
    const ppt::SlideShowWindows shows = app.SlideShowWindows();
    const int count = shows.Count();
    // Item(1) is right in every round: a show that exits drops out of the collection and the next
    // one moves up to first place. With three shows, going by n would ask for Item(2) when the old
    // second show is already Item(1).
    for (int n = 1; n <= count; ++n)
        shows.Item(1).View().Exit();
}

std::optional<qint64> ChainPoll::startProgram(const QString &program, const QString &arguments)
{
    const desk::StartResult r = desk::startProgram(program, arguments);
    if (!r.ok)
        return std::nullopt;
    return r.pid;
}

// Only the presence of a result counts; its value is not looked at.
bool ChainPoll::programEnded(qint64 handle, int waitMs)
{
    return desk::waitForExit(handle, waitMs).has_value();
}

void ChainPoll::pressEnter()
{
    // The window titled "PowerPoint", else the first whose title begins with it (the show).
    if (!desk::activateWindow(QStringLiteral("PowerPoint")))
        return;
    // Lets pending events run after the activation before the key is sent.
    QCoreApplication::processEvents();
    for (const desk::WindowInfo &w : desk::windows()) {
        if (w.visible && w.title.startsWith(QLatin1String("PowerPoint"), Qt::CaseInsensitive)) {
            desk::sendKeys(w.handle, QStringLiteral("{ENTER}"));
            // One window gets the key; a second press could move the show one step too far.
            break;
        }
    }
    QCoreApplication::processEvents();
}

}  // namespace tallix::launchers
