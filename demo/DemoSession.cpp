/*
 * Runs a complete voting demo with separate programs and a simulated receiver. start() makes the
 * folders and settings, launches slidehost and then padhost, and puts the slide show on the voting
 * slide. After that runVote() presses V, writes the keypads' frames to the pseudo-terminal and
 * times the way to the result chart; endVote() closes that chart before the next vote. The steps
 * share the install folder, the window handles and the vote's process id, where 0 means none.
 * Settings reach the programs through environment variables and files, so both must be in place
 * before a program starts. Stamps in the trace file become stage times, which medianStages() and
 * stageTable() sum up.
 */
#include "demo/DemoSession.h"

#include "common/Files.h"
#include "common/ProcessTable.h"
#include "common/Trace.h"
#include "common/VoteStatus.h"
#include "controller/PortSettingsReader.h"
#include "controller/drivers/SerialPortMap.h"
#include "demo/DemoPicture.h"
#include "platform/crypto/TextCipher.h"
#include "platform/dde/DdeClient.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <csignal>

namespace tallix::demo {

namespace {

const QString kPresentation = QStringLiteral("demo.ppt");
const QString kVoteFile = QStringLiteral("q1.tlx");  // the voting slide's definition
const QString kShowPattern = QStringLiteral("*PowerPoint Slide Show -*");
// The vote's votes-cast window and its result chart window carry one caption.
const QString kVoteWindowTitle = QStringLiteral("Voting...");
// Kept short because runVote() measures times around these waits, and the poll interval adds to
// what it measures. The start-up steps, which are not timed, poll every 20 ms.
constexpr int kPollMs = 2;

// The answer count of a vote definition: the second field of its first line.
int answerCountOf(const QString &definition)
{
    const TextRead file = readWholeFile(definition);
    // A first line of "x,5,y" gives 5. A missing or non-numeric field makes toInt() return 0, and
    // the count then falls back to 4.
    const int n = file.text.section(QStringLiteral("\r\n"), 0, 0).section(QLatin1Char(','), 1, 1).toInt();
    return n > 0 ? n : 4;
}

// Passing 0 excludes no window, since 0 stands for no handle here. Passing the votes-cast window's
// handle finds the chart, which the shared caption alone could not tell apart.
std::optional<desk::WindowInfo> voteWindowOtherThan(qint64 handle)
{
    for (const desk::WindowInfo &w : desk::windows()) {
        if (w.visible && !w.owned && w.title == kVoteWindowTitle && w.handle != handle)
            return w;
    }
    return std::nullopt;
}

// Grabs until two pictures in a row agree, so that a growing chart is taken once it stands.
QImage settledGrab(qint64 handle, int timeoutMs)
{
    QImage last = desk::grabWindow(handle);
    waitUntil(
        [&] {
            // The pause must be long enough for a moving chart to change between two grabs, or two
            // equal pictures would be taken for a finished one. On timeout the latest grab is
            // returned, which may be a null image.
            pumpFor(150);
            const QImage next = desk::grabWindow(handle);
            const bool same = !next.isNull() && next == last;
            last = next;
            return same;
        },
        timeoutMs,
        kPollMs);
    return last;
}

// Nanoseconds to milliseconds: 2500000 ns apart gives 2.5. The result is negative when toNs lies
// before fromNs.
double msBetween(qint64 fromNs, qint64 toNs)
{
    return double(toNs - fromNs) / 1e6;
}

}  // namespace

// The order here is the order of the rows in every result, and the names are the keys that
// readStages() looks up. A stage added here but not filled in there is reported as not found. The
// last one, chart_seen, comes from the session's own polling and not from a stamp.
const QList<std::pair<QString, QString>> &voteStages()
{
    static const QList<std::pair<QString, QString>> stages{
        {QStringLiteral("frame_read"), QStringLiteral("receiver frame read (padhost)")},
        {QStringLiteral("answer_stored"), QStringLiteral("answer stored")},
        {QStringLiteral("batch_sent"), QStringLiteral("batch sent on the send tick")},
        {QStringLiteral("update_received"), QStringLiteral("update received (vote)")},
        {QStringLiteral("update_parsed"), QStringLiteral("update parsed")},
        {QStringLiteral("close_decided"), QStringLiteral("close decided")},
        {QStringLiteral("record_written"), QStringLiteral("votes.rec line written")},
        {QStringLiteral("chart_window_loaded"), QStringLiteral("chart window loaded")},
        {QStringLiteral("chart_built"), QStringLiteral("chart built")},
        {QStringLiteral("chart_shown"), QStringLiteral("chart window shown")},
        {QStringLiteral("chart_painted"), QStringLiteral("chart painted")},
        {QStringLiteral("chart_seen"), QStringLiteral("chart seen on the window registry")},
    };
    return stages;
}

// Returns one entry for each known stage, even if no vote reached it, so the result lines up with
// voteStages(). A vote lacking a stage is left out of that stage's median instead of counting as 0
// ms, so the medians may rest on different numbers of votes.
QList<StageTime> medianStages(const QList<VoteOutcome> &votes)
{
    QList<StageTime> median;
    for (const auto &[stage, caption] : voteStages()) {
        std::vector<double> times;
        for (const VoteOutcome &vote : votes) {
            for (const StageTime &t : vote.stages) {
                if (t.stage == stage && t.found)
                    times.push_back(t.ms);
            }
        }
        StageTime m{stage};
        if (!times.empty()) {
            std::sort(times.begin(), times.end());
            const size_t n = times.size();
            // With an even count the two middle values are averaged: 3, 5, 9 and 20 give (5 + 9) /
            // 2 = 7. With 3, 5 and 9 the middle one, 5, is taken.
            m.ms = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
            m.found = true;
        }
        median.append(m);
    }
    return median;
}

QString stageTable(const QList<StageTime> &median, int votes)
{
    QString table = QStringLiteral("From the last key press (median of %1 vote%2):\n")
                        .arg(votes)
                        .arg(votes == 1 ? QString() : QStringLiteral("s"));
    // The step in brackets is measured from the last stage that was found. With stages at 10.0,
    // not found and 14.0, the third row shows +4.0.
    double previous = 0;
    for (const StageTime &t : median) {
        QString caption = t.stage;
        for (const auto &[stage, text] : voteStages()) {
            if (stage == t.stage)
                caption = text;
        }
        if (!t.found) {
            // A negative field width pads on the right, so captions are left-aligned in 36
            // characters and the numbers stand in one column.
            table += QStringLiteral("  %1 -\n").arg(caption, -36);
            continue;
        }
        table += QStringLiteral("  %1 %2 ms  (+%3)\n")
                     .arg(caption, -36)
                     .arg(t.ms, 7, 'f', 1)
                     .arg(t.ms - previous, 5, 'f', 1);
        previous = t.ms;
    }
    return table;
}

// m_plan reads m_options and not the moved-from parameter, which works because the header declares
// m_options first. The answer count is read from the original sample folder, as the copy is not
// made until start().
DemoSession::DemoSession(DemoOptions options)
    : m_options(std::move(options))
    , m_plan(m_options.keypads, answerCountOf(m_options.sampleFolder + QLatin1Char('/') + kVoteFile))
{ }

// Stopping comes before the members are destroyed: the QTemporaryDir members remove their folders,
// which the programs would otherwise still be using.
DemoSession::~DemoSession()
{
    stop();
}

// Returns false so that a step can report and leave in one statement. The message stays in m_error
// until the next failure or the next start().
bool DemoSession::fail(const QString &message)
{
    m_error = message;
    say(QStringLiteral("demo: ") + message);
    return false;
}

void DemoSession::say(const QString &message) const
{
    if (log)
        log(message);
}

QString DemoSession::presentationFolder() const
{
    return m_presentation.path();
}

// Each step relies on the ones before it, and the first failure ends the chain with its message in
// m_error. Programs already started by then keep running until stop() or the destructor.
bool DemoSession::start()
{
    m_error.clear();
    if (m_options.keypads < 1 || m_options.keypads > KeypadPlan::kMaxKeypads)
        return fail(QStringLiteral("the number of keypads must be 1 to %1").arg(KeypadPlan::kMaxKeypads));
    if (!prepareFolders() || !writeReceiverSettings() || !copySample())
        return false;
    if (!desk::join())
        return fail(QStringLiteral("the window registry could not be reached"));
    return startSlideHost() && startPadhost() && showVotingSlide();
}

bool DemoSession::prepareFolders()
{
    // Set in this process's own environment, which the programs started later inherit.
    if (m_options.trace)
        qputenv("TALLIX_TRACE", "1");
    if (!m_options.installFolder.isEmpty()) {
        // The closing slash matters: file and program names are appended to m_installFolder
        // directly. A given folder is used as it is, without links and without changing
        // TALLIX_HOME.
        m_installFolder = QDir(m_options.installFolder).absolutePath() + QLatin1Char('/');
    } else {
        // A private install folder keeps the demo's settings, markers and sockets away from the
        // user's own and lets several runs go side by side.
        m_home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tallix-demo-XXXXXX"));
        m_runtime
            = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tallix-demorun-XXXXXX"));
        if (!m_home->isValid() || !m_runtime->isValid())
            return fail(QStringLiteral("no temporary folder could be made"));
        const QDir programs(m_options.programFolder);
        // Links are enough here, as the programs are only run from this folder. A link that cannot
        // be made is noticed by the check of the four programs below.
        for (const QFileInfo &fi : programs.entryInfoList(QDir::Files | QDir::Executable))
            QFile::link(fi.absoluteFilePath(), m_home->path() + QLatin1Char('/') + fi.fileName());
        // Owner-only access is what the XDG specification asks of a runtime folder, and this
        // folder takes that role below when XDG_RUNTIME_DIR is unset. A value already set is kept.
        QFile::setPermissions(m_runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("TALLIX_HOME", m_home->path().toLocal8Bit());
        qputenv("TALLIX_RUNTIME_DIR", m_runtime->path().toLocal8Bit());
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", m_runtime->path().toLocal8Bit());
        m_installFolder = m_home->path() + QLatin1Char('/');
    }
    // Checked up front so that a missing program is named at once, instead of showing up later as
    // a wait that runs out.
    for (const char *program : {"slidehost", "padhost", "vote", "deskbroker"}) {
        if (!QFileInfo(m_installFolder + QLatin1String(program)).isExecutable())
            return fail(QStringLiteral("the program %1 is not built in %2")
                            .arg(QLatin1String(program), m_options.programFolder));
    }
    return true;
}

// Needs m_installFolder from prepareFolders(), both for the place of port.tlc and for its
// password, and must run before padhost starts.
bool DemoSession::writeReceiverSettings()
{
    if (!m_pty.isOpen())
        return fail(QStringLiteral("no pseudo-terminal is available for the simulated receiver"));
    const QString key = controller::drivers::SerialPortMap::environmentKey(m_options.comPort);
    // Ties the COM number to the pseudo-terminal's device through an environment variable, so that
    // padhost, which inherits it, finds the simulated receiver behind an ordinary port number.
    qputenv(key.toLatin1().constData(), m_pty.devicePath().toLocal8Bit());
    // One Fleetwood base on the port for every keypad; the vote closes once all have answered.
    const QString n = QString::number(m_options.keypads);
    // %2 stands twice and both are replaced by the keypad count: port 7 with 50 keypads gives
    // Port=7, GridHi=50 and Hi=50.
    const QString plain
        = QStringLiteral("Port=%1\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=%2\r\nLo=1\r\nHi=%2\r\n"
                         "Close=1\r\nClosePercent=100\r\n")
              .arg(m_options.comPort)
              .arg(n);
    // The password is derived from the install folder, so the settings belong to that folder.
    // Failure comes back as the text kEncryptFailed and is compared before writing, or that text
    // would end up in port.tlc as if it were settings.
    const QString sealed = crypto::EncryptText(controller::portFilePassword(m_installFolder), plain);
    if (sealed == QLatin1String(crypto::kEncryptFailed)
        || !writeWholeFile(m_installFolder + QStringLiteral("port.tlc"), sealed).ok)
        return fail(QStringLiteral("the receiver settings could not be written"));
    return true;
}

// The show runs from a copy because a vote writes its files, such as votes.rec, next to the
// presentation. The sample folder stays as it was and serves restoreSample() as the reference.
bool DemoSession::copySample()
{
    if (!m_presentation.isValid())
        return fail(QStringLiteral("no temporary folder could be made"));
    const QDir from(m_options.sampleFolder);
    if (!QFileInfo::exists(from.filePath(kPresentation)))
        return fail(QStringLiteral("the sample presentation is not in %1").arg(m_options.sampleFolder));
    QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = m_presentation.path() + QLatin1Char('/') + from.relativeFilePath(file);
        // QFile::copy() makes no folders, so the target's folder is made first; a file at
        // media/a.png keeps that relative path in the copy. It does not overwrite either, so a
        // second start() on the same session fails here.
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return fail(QStringLiteral("the sample file %1 could not be copied").arg(file));
        // A copy takes over the permissions of its source. Without this, a read-only sample would
        // give files that the programs cannot write to.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

// Must be called before the process starts, as the channel settings take effect at start. Append
// mode lets slidehost and padhost write to the same file without one emptying what the other
// wrote.
void DemoSession::routeOutput(QProcess &process) const
{
    if (m_options.outputFile.isEmpty()) {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        return;
    }
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(m_options.outputFile, QIODevice::Append);
}

bool DemoSession::startSlideHost()
{
    say(QStringLiteral("Starting slidehost with the sample presentation"));
    QStringList args{m_presentation.path() + QLatin1Char('/') + kPresentation};
    const QRect g = m_options.showGeometry;
    if (!g.isEmpty())
        args << QStringLiteral("--geometry")
             << QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    routeOutput(m_slidehost);
    m_slidehost.start(m_installFolder + QStringLiteral("slidehost"), args);
    if (!m_slidehost.waitForStarted(m_options.stepTimeoutMs))
        return fail(QStringLiteral("slidehost did not start"));
    // The wait also ends when slidehost exits, so that a crash does not cost the whole timeout.
    // That is why the attachment is checked again afterwards.
    waitUntil(
        [&] {
            m_app = ppt::Application::attach(500);
            return m_app.isAttached() || m_slidehost.state() == QProcess::NotRunning;
        },
        m_options.stepTimeoutMs,
        20);
    if (!m_app.isAttached())
        return fail(QStringLiteral("slidehost does not answer"));
    // The controller ends at once unless it sees the presentation program's window.
    if (!waitUntil([] { return desk::findWindowLike(QStringLiteral("*PowerPoint*")).has_value(); },
            m_options.stepTimeoutMs,
            20))
        return fail(QStringLiteral("slidehost shows no window"));
    return true;
}

bool DemoSession::startPadhost()
{
    say(QStringLiteral("Starting padhost with a Fleetwood receiver on %1 (COM%2), %3 keypads")
            .arg(m_pty.devicePath())
            .arg(m_options.comPort)
            .arg(m_options.keypads));
    // The vote it starts inherits its output.
    routeOutput(m_padhost);
    m_padhost.start(m_installFolder + QStringLiteral("padhost"), QStringList());
    if (!m_padhost.waitForStarted(m_options.stepTimeoutMs))
        return fail(QStringLiteral("padhost did not start"));
    dde::DdeClient probe;
    probe.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
    probe.setLinkItem(QStringLiteral("txt_data"));
    // padhost counts as ready once it accepts a link to its command conversation; a started
    // process alone does not show that. An early exit of padhost ends the wait too, hence the
    // second look at its state below.
    const bool linked = waitUntil(
        [&] {
            return m_padhost.state() == QProcess::NotRunning
                || probe.setLinkMode(dde::LinkMode::Automatic) == dde::DdeError::None;
        },
        m_options.stepTimeoutMs,
        20);
    if (!linked || m_padhost.state() == QProcess::NotRunning)
        return fail(QStringLiteral("padhost does not serve the command conversation"));
    probe.setLinkMode(dde::LinkMode::None);
    return true;
}

// Finds the voting slide by a shape named "vote" in any letter case; the first such slide wins.
// Slides and shapes are numbered from 1, as in PowerPoint's object model.
std::optional<int> DemoSession::votingSlide() const
{
    const ppt::Slides slides = m_app.ActivePresentation().Slides();
    const int count = slides.Count();
    for (int i = 1; i <= count; ++i) {
        const ppt::Shapes shapes = slides.Item(i).Shapes();
        const int n = shapes.Count();
        for (int s = 1; s <= n; ++s) {
            if (shapes.Item(s).Name().compare(QLatin1String("vote"), Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return std::nullopt;
}

bool DemoSession::showVotingSlide()
{
    const std::optional<int> slide = votingSlide();
    if (!slide)
        return fail(QStringLiteral("the sample presentation has no voting slide"));
    say(QStringLiteral("Starting the slide show on slide %1, the voting slide").arg(*slide));
    const ppt::SlideShowWindow show = m_app.ActivePresentation().SlideShowSettings().Run();
    if (!show.isValid() || !show.View().GotoSlide(*slide))
        return fail(QStringLiteral("the slide show did not start"));
    std::optional<desk::WindowInfo> window;
    if (!waitUntil([&] { return (window = desk::findWindowLike(kShowPattern)).has_value(); },
            m_options.stepTimeoutMs,
            20))
        return fail(QStringLiteral("the slide show window did not appear"));
    // Stored only when the whole step has succeeded: a handle other than 0 is what tells runVote()
    // that the show is running.
    m_showHandle = window->handle;
    m_votingSlide = *slide;
    return true;
}

bool DemoSession::waitForReceiverSetUp(int timeoutMs)
{
    // A vote start sends reset, the block range and the key count ("K" and a digit) last.
    static const QRegularExpression keyCount(QStringLiteral("K[0-9]"));
    // Searches all that the receiver got since clearReceived(). runVote() clears it just before
    // pressing V, so a key count left from an earlier vote cannot end this wait too soon.
    return waitUntil(
        [&] { return keyCount.match(QString::fromLatin1(m_pty.received())).hasMatch(); }, timeoutMs, kPollMs);
}

VoteOutcome DemoSession::runVote()
{
    VoteOutcome out;
    // Puts the message into both error() and the outcome. The outcome is returned with whatever
    // was measured so far, so the times not reached keep their -1.
    const auto failed = [&](const QString &message) {
        fail(message);
        out.error = message;
        return out;
    };
    if (m_showHandle == 0)
        return failed(QStringLiteral("the slide show is not running"));
    m_chartHandle = 0;
    m_votePid = 0;
    const std::optional<desk::WindowInfo> show = desk::windowInfo(m_showHandle);
    if (!show)
        return failed(QStringLiteral("the slide show window has gone"));
    // A vote may move the show on when it ends: each vote starts from the voting slide.
    const ppt::SlideShowView view = m_app.SlideShowWindows().Item(1).View();
    if (view.CurrentShowPosition() != m_votingSlide && !view.GotoSlide(m_votingSlide))
        return failed(QStringLiteral("the slide show could not go to the voting slide"));
    restoreSample();
    // Emptied before each vote, so that readStages() cannot pick up stamps of an earlier one.
    QFile::resize(trace::tracePath(), 0);
    out.slide = desk::grabWindow(m_showHandle);
    m_pty.clearReceived();

    say(QStringLiteral("Pressing V in the slide show"));
    QElapsedTimer clock;
    clock.start();
    if (!desk::sendKeys(m_showHandle, QStringLiteral("v")))
        return failed(QStringLiteral("the V key could not be pressed in the slide show"));
    std::optional<desk::WindowInfo> votesCast;
    if (!waitUntil([&] { return (votesCast = voteWindowOtherThan(0)).has_value(); },
            m_options.stepTimeoutMs,
            kPollMs))
        return failed(QStringLiteral("the vote did not start: no votes-cast window"));
    out.vToVotesCastMs = clock.elapsed();
    // Kept so that stop() can end the vote process even when its windows are gone.
    m_votePid = votesCast->pid;

    if (!waitForReceiverSetUp(m_options.stepTimeoutMs))
        return failed(QStringLiteral("the receiver was not set up for the vote (it got \"%1\")")
                          .arg(QString::fromLatin1(m_pty.received())));

    const QList<QVector<int>> waves = m_plan.waves(m_options.waves);
    say(QStringLiteral("%1 keypads answer through the receiver").arg(m_plan.keypads()));
    // Gathers the presses over all waves and is never cleared in between. A block's line states
    // every keypad of the block, so earlier answers must be sent again along with the new ones.
    QVector<bool> pressed(m_plan.keypads(), false);
    qint64 lastKey = 0;
    qint64 lastKeyNs = 0;
    for (qsizetype w = 0; w < waves.size(); ++w) {
        if (w > 0 && m_options.waveGapMs > 0)
            pumpFor(m_options.waveGapMs);
        for (const int keypad : waves.at(w))
            pressed[keypad - 1] = true;
        if (!m_pty.write(m_plan.fleetwoodLines(pressed, waves.at(w))))
            return failed(QStringLiteral("the receiver's frames could not be written"));
        // Overwritten in each wave, so the values of the last wave remain. The elapsed time serves
        // lastKeyToChartMs; the trace clock's value is the one that can be compared with the
        // programs' stamps.
        lastKey = clock.elapsed();
        lastKeyNs = trace::nowNs();
    }

    std::optional<desk::WindowInfo> chart;
    const bool shown = waitUntil(
        [&] {
            // Two things end this wait: the chart appears, or the votes-cast window closes first.
            // In the second case the chart gets a further wait below, and a vote that never closes
            // is told apart from one that closed without a chart.
            chart = voteWindowOtherThan(votesCast->handle);
            return chart.has_value() || !desk::windowInfo(votesCast->handle).has_value();
        },
        m_options.stepTimeoutMs,
        kPollMs);
    if (!chart && shown) {
        // The votes-cast window closed: the chart window follows it.
        waitUntil([&] { return (chart = voteWindowOtherThan(votesCast->handle)).has_value(); },
            m_options.stepTimeoutMs,
            kPollMs);
    }
    if (!chart)
        return failed(desk::windowInfo(votesCast->handle)
                ? QStringLiteral("the vote did not end after every keypad had answered")
                : QStringLiteral("the vote ended without showing its result chart"));
    out.lastKeyToChartMs = clock.elapsed() - lastKey;
    // Taken before the chart is grabbed, because waiting for a settled picture takes at least 150
    // ms and would be counted as part of the vote.
    const qint64 chartSeenNs = trace::nowNs();
    m_chartHandle = chart->handle;
    say(QStringLiteral("The result chart is on screen"));

    const QImage chartPicture = settledGrab(m_chartHandle, 5000);
    // Both positions are read anew after the grab, since the windows may have moved since they
    // were found and the chart is placed over the show by these rectangles.
    const std::optional<desk::WindowInfo> placed = desk::windowInfo(m_chartHandle);
    const std::optional<desk::WindowInfo> showNow = desk::windowInfo(m_showHandle);
    const QImage showPicture = desk::grabWindow(m_showHandle);
    if (chartPicture.isNull() || showPicture.isNull() || !placed || !showNow)
        return failed(QStringLiteral("the pictures of the show and the chart could not be taken"));
    out.picture = composeOverShow(showPicture, showNow->rect, chartPicture, placed->rect);
    out.chartBox = placeInPicture(out.picture.size(), showNow->rect, placed->rect);
    // Brings the picture from before the vote to the size of the one after it, so that the two can
    // be shown in turn without a jump.
    if (out.slide.size() != out.picture.size())
        out.slide = out.slide.scaled(out.picture.size());
    if (m_options.trace)
        out.stages = readStages(lastKeyNs, chartSeenNs);
    return out;
}

void DemoSession::restoreSample()
{
    const QDir sample(m_options.sampleFolder);
    const QDir copy(m_presentation.path());
    // Compares names only, in the top folder: a file the sample does not have is removed, while a
    // sample file stays with its present content. Hidden files must be asked for, as QDir leaves
    // them out by default.
    for (const QFileInfo &fi : copy.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!sample.exists(fi.fileName()))
            QFile::remove(fi.absoluteFilePath());
    }
}

// Starts from the close decision, the first one after the last key press, and searches backward
// for what led to it and forward for what followed. Without a close decision only chart_seen is
// found.
QList<StageTime> DemoSession::readStages(qint64 lastKeyNs, qint64 chartSeenNs) const
{
    const QList<trace::Stamp> stamps = trace::readStamps(trace::tracePath());
    // The stamp of `stage` nearest before `beforeNs` (upstream) or first after `afterNs`.
    const auto lastBefore = [&](const QString &stage, qint64 beforeNs) -> std::optional<qint64> {
        std::optional<qint64> found;
        for (const trace::Stamp &s : stamps) {
            // Of stamps at 400, 880 and 950 with a limit of 900, this keeps 880: the latest that
            // is not past the limit.
            if (s.stage == stage && s.ns <= beforeNs && (!found || s.ns > *found))
                found = s.ns;
        }
        return found;
    };
    const auto firstAfter = [&](const QString &stage, qint64 afterNs) -> std::optional<qint64> {
        std::optional<qint64> found;
        for (const trace::Stamp &s : stamps) {
            if (s.stage == stage && s.ns >= afterNs && (!found || s.ns < *found))
                found = s.ns;
        }
        return found;
    };
    QHash<QString, std::optional<qint64>> at;
    // The batch that closed the vote, followed back to the receiver's frame that carried it.
    const std::optional<qint64> close = firstAfter(QStringLiteral("close_decided"), lastKeyNs);
    at[QStringLiteral("close_decided")] = close;
    if (close) {
        std::optional<qint64> upstream = close;
        for (const char *stage : {"update_parsed", "update_received", "batch_sent", "answer_stored", "frame_read"}) {
            // Each stage found becomes the limit for the one before it, so the chain follows one
            // batch and not just the latest stamps. Once a stage is missing, all those further
            // upstream stay empty too, as there is nothing left to measure from.
            upstream = upstream ? lastBefore(QLatin1String(stage), *upstream) : std::nullopt;
            at[QLatin1String(stage)] = upstream;
        }
        for (const char *stage : {"record_written", "chart_window_loaded", "chart_built", "chart_shown"})
            at[QLatin1String(stage)] = firstAfter(QLatin1String(stage), *close);
        const std::optional<qint64> shown = at.value(QStringLiteral("chart_shown"));
        // Searched from chart_shown and not from the close, so that a paint made before the window
        // was shown is not counted.
        at[QStringLiteral("chart_painted")]
            = shown ? firstAfter(QStringLiteral("chart_painted"), *shown) : std::nullopt;
    }
    at[QStringLiteral("chart_seen")] = chartSeenNs;
    QList<StageTime> stages;
    for (const auto &[stage, caption] : voteStages()) {
        StageTime t{stage};
        // A stage that was never entered gives an empty optional from value(), the same as one
        // without a stamp, and its entry stays with found false.
        if (const std::optional<qint64> ns = at.value(stage)) {
            t.ms = msBetween(lastKeyNs, *ns);
            t.found = true;
        }
        stages.append(t);
    }
    return stages;
}

bool DemoSession::voteWindowOpen() const
{
    return voteWindowOtherThan(0).has_value();
}

// Escape goes only to a chart that still exists; otherwise this just waits for the vote's windows
// to go. The handle is dropped even if the vote did not end, so a further call sends no key.
bool DemoSession::endVote()
{
    if (m_chartHandle != 0 && desk::windowInfo(m_chartHandle))
        desk::sendKeys(m_chartHandle, QStringLiteral("{ESC}"));
    const bool ended = waitUntil([&] { return !voteWindowOpen(); }, m_options.stepTimeoutMs, 20);
    m_chartHandle = 0;
    return ended;
}

QString DemoSession::resultsLine() const
{
    const TextRead file = readWholeFile(presentationFolder() + QStringLiteral("/votes.rec"));
    if (!file.ok)
        return {};
    QStringList lines = file.text.split(QStringLiteral("\r\n"));
    // A file ending in CR LF leaves an empty last item after the split: "a", "b" and "" lead to
    // "b".
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.isEmpty() ? QString() : lines.last();
}

QString DemoSession::resultWord() const
{
    return ReadVoteStatus(m_installFolder);
}

void DemoSession::endEverything()
{
    QList<qint64> programs = processesOfInstall(QDir::cleanPath(m_installFolder));
    for (QProcess *p : {&m_padhost, &m_slidehost}) {
        // processId() is 0 for a process that is not running. The two direct children are added in
        // case the search by folder did not list them.
        const qint64 pid = p->processId();
        if (pid > 0 && !programs.contains(pid))
            programs << pid;
    }
    // The programs first, while the presentation program and the desk still answer their way out.
    QList<qint64> last;
    for (const qint64 pid : std::as_const(programs)) {
        // The kernel's comm entry ends in a line feed, hence the trimming. It is cut to 15
        // characters, which the names compared here stay within.
        const QString name = readWholeFile(QStringLiteral("/proc/%1/comm").arg(pid)).text.trimmed();
        if (name == QLatin1String("slidehost") || name == QLatin1String("deskbroker"))
            last << pid;
    }
    for (const qint64 pid : std::as_const(last))
        programs.removeOne(pid);
    endProcesses(programs, 3000);
    endProcesses(last, 3000);
    m_votePid = 0;
    // Lets QProcess collect the ended children.
    for (QProcess *p : {&m_padhost, &m_slidehost})
        p->waitForFinished(1000);
    // Removed by hand because the caller may end without running destructors. It comes after the
    // programs have ended, so that they do not write into folders being deleted.
    m_presentation.remove();
    if (m_home)
        m_home->remove();
    if (m_runtime)
        m_runtime->remove();
}

// Ends the vote first, then the presentation program, then the two hosts, and last whatever else
// runs from the install folder. Each step checks that there is something to end, so the destructor
// may call it again after an explicit stop().
void DemoSession::stop()
{
    if (voteWindowOpen())
        endVote();
    if (m_votePid > 0) {
        // The vote is the controller's child; it is ours to end when it outlives the session.
        const TextRead name = readWholeFile(QStringLiteral("/proc/%1/comm").arg(m_votePid));
        // The process number may belong to another program by now, so the signal is sent only if
        // the name is still "vote".
        if (name.ok && name.text.trimmed() == QLatin1String("vote"))
            ::kill(pid_t(m_votePid), SIGTERM);
        m_votePid = 0;
    }
    if (m_app.isAttached()) {
        m_app.Quit();
        m_app.release();
    }
    for (QProcess *p : {&m_padhost, &m_slidehost}) {
        if (p->state() == QProcess::NotRunning)
            continue;
        // Both end by themselves once the presentation program has quit.
        if (!p->waitForFinished(5000)) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
            p->waitForFinished(3000);
        }
    }
    // What padhost or a vote started (an earlier-results display) does not outlive the session.
    QList<qint64> left;
    for (const qint64 pid : processesOfInstall(QDir::cleanPath(m_installFolder))) {
        const QString name = readWholeFile(QStringLiteral("/proc/%1/comm").arg(pid)).text.trimmed();
        // deskbroker is spared here, unlike in endEverything().
        if (name != QLatin1String("deskbroker"))
            left << pid;
    }
    endProcesses(left, 3000);
    // Makes runVote() refuse to run until the show has been started again.
    m_showHandle = 0;
}

}  // namespace tallix::demo
