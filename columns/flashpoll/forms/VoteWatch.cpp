/*
 * Turns several sources of news into one outcome for the caller of wait(). The constructor notes
 * who holds the vote lock and connects the folder watcher and the presentation events; a new pid
 * in the lock then leads to a watch on that process. All sources end in finish(), which keeps the
 * first outcome and stops the event loop if one runs. An object serves one vote, as the outcome is
 * not reset.
 */
#include "columns/flashpoll/forms/VoteWatch.h"

#include "common/Files.h"
#include "platform/desk/Processes.h"
#include "platform/system/Folders.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/syscall.h>
#include <unistd.h>

#ifndef SYS_pidfd_open
// Stands in where the system headers lack the name of this Linux call.
#define SYS_pidfd_open 434
#endif

namespace tallix::columns::flashpoll {

namespace {

const QString kVoteProgram = QStringLiteral("vote");

// The pid written in a lock file, whether its holder lives or not; 0 without one.
qint64 lockHolder(const QString &lockFile)
{
    if (lockFile.isEmpty())
        return 0;
    // This object only reads the file and never locks it, so the vote's own lock is not disturbed.
    QLockFile lock(lockFile);
    qint64 pid = 0;
    QString host;
    QString app;
    return lock.getLockInfo(&pid, &host, &app) ? pid : 0;
}

}  // namespace

VoteWatch::VoteWatch(const QString &installFolder, const ppt::Application &app, QObject *parent)
    : QObject(parent)
    , m_installFolder(installFolder)
    , m_app(app)
    , m_lockFile(desk::SingleInstance::lockFilePath(kVoteProgram))
{
    // Read before anything is watched: if a leftover lock names 4100, that pid is ignored later,
    // while a new 4250 is taken for the vote.
    m_holderBefore = lockHolder(m_lockFile);
    m_folders = new QFileSystemWatcher(this);
    if (!m_installFolder.isEmpty())
        m_folders->addPath(m_installFolder);
    const QString runtime = runtimeFolder();
    if (!runtime.isEmpty())
        m_folders->addPath(runtime);
    const auto changed = [this](const QString &) {
        if (markerExists())
            finish(Outcome::Finished);
        else
            lockChanged();
    };
    connect(m_folders, &QFileSystemWatcher::directoryChanged, this, changed);
    // The lock file is made first and its pid written after: its own change tells the pid.
    connect(m_folders, &QFileSystemWatcher::fileChanged, this, changed);
    if (ppt::ApplicationEvents *events = m_app.events()) {
        connect(events, &ppt::ApplicationEvents::SlideShowEnd, this, [this] { finish(Outcome::ShowEnded); });
        connect(events, &ppt::ApplicationEvents::Disconnected, this, [this] { finish(Outcome::ShowEnded); });
    }
}

VoteWatch::~VoteWatch()
{
    if (m_processFd >= 0)
        ::close(m_processFd);
}

bool VoteWatch::markerExists() const
{
    return fileExists(findFileNoCase(m_installFolder, QStringLiteral("voteterminated.txt")));
}

void VoteWatch::lockChanged()
{
    // The watcher cannot take a file that does not exist yet and drops one that is removed, so the
    // lock file is added whenever it is found unwatched.
    if (!m_lockFile.isEmpty() && QFileInfo::exists(m_lockFile) && !m_folders->files().contains(m_lockFile))
        m_folders->addPath(m_lockFile);
    const qint64 holder = lockHolder(m_lockFile);
    if (holder > 0 && holder != m_holderBefore && holder != m_watched)
        watchProcess(holder);
}

void VoteWatch::watchProcess(qint64 pid)
{
    m_watched = pid;
    // The notifier goes before its descriptor is closed, so it never listens on a closed one.
    if (m_processEnd) {
        delete m_processEnd;
        m_processEnd = nullptr;
    }
    if (m_processFd >= 0)
        ::close(m_processFd);
    m_processFd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
    if (m_processFd < 0) {
        // Gone already (the lock a dead vote left behind).
        finish(markerExists() ? Outcome::Finished : Outcome::VoteGone);
        return;
    }
    // A process descriptor becomes readable when its process ends, even if that is not a child of
    // this one.
    m_processEnd = new QSocketNotifier(qintptr(m_processFd), QSocketNotifier::Read, this);
    connect(m_processEnd, &QSocketNotifier::activated, this, [this] {
        // The descriptor stays readable from now on, so the notifier would fire again and again.
        m_processEnd->setEnabled(false);
        // A vote that finished wrote its marker before it ended.
        finish(markerExists() ? Outcome::Finished : Outcome::VoteGone);
    });
}

void VoteWatch::finish(Outcome outcome)
{
    if (m_done)
        return;
    m_done = true;
    m_outcome = outcome;
    if (m_loop)
        m_loop->quit();
}

VoteWatch::Outcome VoteWatch::wait(int timeoutMs)
{
    if (!m_done) {
        // Catches up on what happened before the loop runs. lockChanged() may itself call
        // finish(), hence the second look at m_done.
        if (markerExists())
            finish(Outcome::Finished);
        else if (!m_app.ActivePresentation().SlideShowWindow().isValid())
            finish(Outcome::ShowEnded);
        else
            lockChanged();
    }
    if (m_done)
        return m_outcome;
    QEventLoop loop;
    m_loop = &loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, this, [this] { finish(Outcome::TimedOut); });
    if (timeoutMs >= 0)
        limit.start(timeoutMs);
    loop.exec();
    m_loop = nullptr;
    return m_outcome;
}

}  // namespace tallix::columns::flashpoll
