/*
 * Gives a test process folders of its own and finds, starts and ends programs inside them. Making
 * a TestEnv links the built programs into the install folder and publishes both folders in the
 * environment; the process functions read TALLIX_HOME back from there instead of holding the
 * object, so they count on one having been made. programPath and the links agree that an override
 * program replaces the ordinary one of the same name.
 */
#include "testing/TestEnv.h"

#include <QProcess>

#include "TestConfig.h"
#include "common/ProcessTable.h"
#include "platform/desk/Processes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallix::testing {

TestEnv::TestEnv()
    : m_home(QDir::tempPath() + QStringLiteral("/tlxhome-XXXXXX"))
    , m_runtime(QDir::tempPath() + QStringLiteral("/tlxrun-XXXXXX"))
{
    // The suite's programs and the tests' helpers; a helper can be started by name only once a
    // test allows it (allowExtraProgram).
    for (const QString &folder : {programFolder(), helperFolder(), overrideProgramFolder()}) {
        // The override folder is empty unless its variable is set, and QDir takes an empty path
        // for the current folder, whose executables would then be linked too.
        if (folder.isEmpty())
            continue;
        const QDir programs(folder);
        for (const QFileInfo &fi : programs.entryInfoList(QDir::Files | QDir::Executable)) {
            const QString link = m_home.path() + QLatin1Char('/') + fi.fileName();
            // QFile::link does not replace an existing file, so a link made from an earlier folder
            // has to go first. The override folder comes last in the list, and so its programs
            // win.
            QFile::remove(link);
            QFile::link(fi.absoluteFilePath(), link);
        }
    }
    QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("TALLIX_HOME", m_home.path().toLocal8Bit());
    qputenv("TALLIX_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    // A platform chosen beforehand stays. QApplication reads the variable when it is made, so the
    // TestEnv must come before it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString TestEnv::installFolder() const
{
    return m_home.path() + QLatin1Char('/');
}

QString TestEnv::runtimeFolder() const
{
    return m_runtime.path();
}

namespace {

void giveTo(const QString &path, uid_t uid, gid_t gid)
{
    // lchown changes a link itself and not the file it points to.
    if (::lchown(QFile::encodeName(path).constData(), uid, gid) != 0)
        qFatal("cannot hand %s to the plain user", qPrintable(path));
    // isDir follows links, so a link to a folder needs the second test to keep the walk out of its
    // target.
    if (!QFileInfo(path).isDir() || QFileInfo(path).isSymLink())
        return;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        ::lchown(QFile::encodeName(it.next()).constData(), uid, gid);
}

// Lets others pass through the temporary folders above path (QTemporaryDir makes them private).
void openWayTo(const QString &path)
{
    // The paths come in canonical, so the temporary folder must be too, or the prefix would not
    // match where it is reached through a link. The loop climbs from the parent of path and stops
    // below the temporary folder: for /tmp/a/b/f it visits /tmp/a/b and /tmp/a.
    const QString temp = QDir(QDir::tempPath()).canonicalPath();
    for (QDir dir = QFileInfo(path).absoluteDir(); dir.absolutePath().startsWith(temp + QLatin1Char('/'));
         dir.cdUp()) {
        struct stat st
        {
        };
        const QByteArray name = QFile::encodeName(dir.absolutePath());
        // Adds only the right to pass through: 0700 becomes 0701, which still keeps others from
        // listing the folder. The mask drops the file type bits that chmod does not take.
        if (::stat(name.constData(), &st) == 0 && (st.st_mode & S_IXOTH) == 0)
            ::chmod(name.constData(), (st.st_mode & 07777) | S_IXOTH);
    }
}

}  // namespace

AsPlainUser::AsPlainUser(const QStringList &paths)
{
    if (::geteuid() != 0)
        return;
    const passwd *plain = ::getpwnam("nobody");
    const uid_t uid = plain ? plain->pw_uid : 65534;
    const gid_t gid = plain ? plain->pw_gid : 65534;
    // Must come before the switch below, as only the superuser may give files away. Each path has
    // to exist: a missing one has an empty canonical path, and giveTo then stops the run.
    for (const QString &path : paths) {
        const QString full = QFileInfo(path).canonicalFilePath();
        giveTo(full, uid, gid);
        openWayTo(full);
    }
    // The group goes first, because after seteuid the process no longer has the right to change
    // it. Only the effective ids change, which lets the destructor go back.
    if (::setegid(gid) != 0 || ::seteuid(uid) != 0)
        qFatal("cannot act as the plain user");
    m_switched = true;
}

AsPlainUser::~AsPlainUser()
{
    // The reverse order of the constructor: the user returns first, so that the group is set with
    // the superuser's rights.
    if (m_switched && (::seteuid(0) != 0 || ::setegid(0) != 0))
        qFatal("cannot act as the superuser again");
}

QString programFolder()
{
    return QStringLiteral(TALLIX_PROGRAM_DIR);
}

QString overrideProgramFolder()
{
    return qEnvironmentVariable("TALLIX_TEST_PROGRAMS");
}

QString helperFolder()
{
    return QStringLiteral(TALLIX_HELPER_DIR);
}

void allowExtraProgram(const QString &name)
{
    QStringList names
        = qEnvironmentVariable(desk::kExtraProgramsVariable).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!names.contains(name))
        names.append(name);
    qputenv(desk::kExtraProgramsVariable, names.join(QLatin1Char(',')).toLocal8Bit());
}

QString sourceFolder()
{
    return QStringLiteral(TALLIX_SOURCE_DIR);
}

QString programPath(const QString &name)
{
    const QString override = overrideProgramFolder();
    if (!override.isEmpty() && QFileInfo::exists(override + QLatin1Char('/') + name))
        return override + QLatin1Char('/') + name;
    const QString program = programFolder() + QLatin1Char('/') + name;
    if (QFileInfo::exists(program))
        return program;
    // Returned without a look at the disk, so a name found nowhere still gives a path, and
    // starting it is what fails.
    return helperFolder() + QLatin1Char('/') + name;
}

namespace {

// The file name of the program the process was started as.
QString startedProgram(qint64 pid)
{
    // The arguments are parted by zero bytes, and the first is the program as it was started. A
    // process that has already gone gives an empty name.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    const QByteArray program = cmdline.open(QIODevice::ReadOnly) ? cmdline.readAll().split('\0').value(0) : QByteArray();
    return QFileInfo(QString::fromLocal8Bit(program)).fileName();
}

}  // namespace

QList<qint64> programsOfThisInstall(const QString &program)
{
    QList<qint64> found;
    for (const qint64 pid : processesOfInstall(qEnvironmentVariable("TALLIX_HOME")))
        if (startedProgram(pid).compare(program, Qt::CaseInsensitive) == 0)
            found << pid;
    return found;
}

int endProgramsOfThisInstall()
{
    QList<qint64> ours;
    for (const qint64 pid : processesOfInstall(qEnvironmentVariable("TALLIX_HOME"))) {
        // The broker serves the test process itself and ends on its own.
        if (startedProgram(pid) == QLatin1String("deskbroker"))
            continue;
        ::kill(pid_t(pid), SIGKILL);
        ours << pid;
    }
    // One limit of five seconds for all the processes together. kill returns before a process is
    // gone, hence the wait; one that outlasts it is still counted.
    const QDeadlineTimer deadline(5000);
    for (const qint64 pid : std::as_const(ours)) {
        while (processRunning(pid) && !deadline.hasExpired())
            QThread::msleep(10);
    }
    return int(ours.size());
}

QString offscreenScreenPlatform(const QString &folder, const QRect &screen)
{
    const QString config = folder + QStringLiteral("/screen.json");
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    const QJsonObject one{{QStringLiteral("name"), QStringLiteral("screen")}, {QStringLiteral("x"), screen.x()},
        {QStringLiteral("y"), screen.y()}, {QStringLiteral("width"), screen.width()}, {QStringLiteral("height"), screen.height()},
        {QStringLiteral("logicalDpi"), 96}, {QStringLiteral("logicalBaseDpi"), 96}, {QStringLiteral("dpr"), 1}};
    const QByteArray text = QJsonDocument(QJsonObject{{QStringLiteral("screens"), QJsonArray{one}}}).toJson();
    // write may only fill the buffer, so a full disk can show up first at the flush.
    if (f.write(text) != text.size() || !f.flush())
        return {};
    return QStringLiteral("offscreen:configfile=") + config;
}

bool copySampleFolder(const QString &sample, const QString &folder)
{
    const QString from = sourceFolder() + QStringLiteral("/samples/") + sample;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = folder + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite, so a file already in the target folder ends the copying
        // with false and leaves the files copied before it.
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

bool hasEnded(QProcess &process, int timeoutMs)
{
    // A process that never started is also NotRunning and would otherwise pass for one that has
    // ended.
    if (process.error() == QProcess::FailedToStart)
        return false;
    return process.state() == QProcess::NotRunning || process.waitForFinished(timeoutMs);
}

}  // namespace tallix::testing
