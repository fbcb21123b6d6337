/*
 * Checks how marker files tell whether the program that wrote them still runs. A marker can carry
 * its writer's process id after an optional record, and the checks compare live, ended and unnamed
 * writers by writing such files into a temporary folder. Ended writers are real: a short child
 * process is started and reaped, and its id is then used in the text. The last test looks at the
 * process check by itself, with a child that has ended but is not yet reaped.
 */
#include "common/Files.h"
#include "common/Markers.h"
#include "common/ProcessTable.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves it to the program to declare this; the spawned children get the same environment.
extern char **environ;

namespace tallix {
namespace {

// The id of a process that has ended and been reaped.
qint64 endedProcess()
{
    pid_t pid = 0;
    char *argv[] = {const_cast<char *>("/bin/true"), nullptr};
    // posix_spawn returns an error number, not -1. The 0 given back on failure is caught by the
    // callers that check for an id above 0.
    if (posix_spawn(&pid, "/bin/true", nullptr, nullptr, argv, environ) != 0)
        return 0;
    int status = 0;
    waitpid(pid, &status, 0);
    return pid;
}

class Markers : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_folder.filePath(name); }
    QTemporaryDir m_folder;
};

// For process 4711 the file holds "Blah" on its first line and 4711 on the second; without a
// record the id stands alone on the first.
TEST_F(Markers, RecordStaysFirstAndTheWritersIdFollows)
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(createActiveMarker(path(QStringLiteral("a.txt")), QStringLiteral("\"Blah\"")).ok);
    EXPECT_EQ(readMarker(path(QStringLiteral("a.txt"))), QStringLiteral("\"Blah\"\r\n%1\r\n").arg(pid));
    ASSERT_TRUE(createActiveMarker(path(QStringLiteral("b.txt"))).ok);
    EXPECT_EQ(readMarker(path(QStringLiteral("b.txt"))), pid + QStringLiteral("\r\n"));
    EXPECT_EQ(markerWriter(path(QStringLiteral("a.txt"))), QCoreApplication::applicationPid());
}

struct HeldCase
{
    const char *name;
    // A function rather than a string, because the ended process's id is known only once the test
    // runs.
    std::function<QString(qint64 ended)> text;  // nullptr: no file
    bool held;
};

// An existing marker is let go only when it names a writer that has ended. One that names nobody,
// even an empty one, counts as held.
TEST_F(Markers, HeldWhileItsWriterRuns)
{
    const qint64 ended = endedProcess();
    ASSERT_GT(ended, 0);
    const QString self = QString::number(QCoreApplication::applicationPid());
    const HeldCase cases[] = {
        {"live writer", [&](qint64) { return QStringLiteral("\"Blah\"\r\n") + self + QStringLiteral("\r\n"); }, true},
        {"ended writer", [](qint64 e) { return QStringLiteral("\"Blah\"\r\n%1\r\n").arg(e); }, false},
        {"ended writer, no record", [](qint64 e) { return QStringLiteral("%1\r\n").arg(e); }, false},
        {"no writer named", [](qint64) { return QStringLiteral("\"Style sheet active\"\r\n"); }, true},
        {"empty", [](qint64) { return QString(); }, true},
        {"absent", nullptr, false},
    };
    for (const HeldCase &c : cases) {
        const QString file = path(QStringLiteral("quizActive.txt"));
        // Each case uses the same file, so the absent case, which writes nothing, would otherwise
        // find the marker of the case before.
        deleteMarker(file);
        if (c.text) {
            ASSERT_TRUE(writeWholeFile(file, c.text(ended)).ok);
        }
        EXPECT_EQ(activeMarkerHeld(file), c.held) << c.name;
        EXPECT_EQ(activeMarkerHeld(m_folder.path(), QStringLiteral("QUIZACTIVE.TXT")), c.held) << c.name;
    }
    // A marker of a program outside the suite names no writer of ours.
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("chainpollRunning.txt")), QStringLiteral("%1\r\n").arg(ended)).ok);
    EXPECT_TRUE(activeMarkerHeld(path(QStringLiteral("chainpollRunning.txt"))));
}

TEST_F(Markers, StartClearsOnlyMarkersOfEndedWriters)
{
    const qint64 ended = endedProcess();
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("flashpollactive.txt")), QStringLiteral("%1\r\n").arg(ended)).ok);
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("quizactive.txt")), QStringLiteral("\"Blah\"\r\n%1\r\n").arg(ended)).ok);
    ASSERT_TRUE(createActiveMarker(path(QStringLiteral("zaZudeActive.txt")), QStringLiteral("\"Zazude Active\"")).ok);
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("StyleSheetActive.txt")), QStringLiteral("\"Style sheet active\"\r\n")).ok);
    // Holds an ended id like the markers above, but its name is not a marker's, so it has to stay.
    ASSERT_TRUE(writeWholeFile(path(QStringLiteral("other.txt")), QStringLiteral("%1\r\n").arg(ended)).ok);
    const QStringList cleared = clearStaleMarkers(m_folder.path());
    // The file was written as quizactive.txt and is reported as quizActive.txt, so the list does
    // not give the spelling on disk. The comparison also fixes the order.
    EXPECT_EQ(cleared, (QStringList{QStringLiteral("flashpollactive.txt"), QStringLiteral("quizActive.txt")}));
    EXPECT_FALSE(fileExists(path(QStringLiteral("flashpollactive.txt"))));
    EXPECT_FALSE(fileExists(path(QStringLiteral("quizactive.txt"))));
    EXPECT_TRUE(fileExists(path(QStringLiteral("zaZudeActive.txt"))));
    EXPECT_TRUE(fileExists(path(QStringLiteral("StyleSheetActive.txt"))));
    EXPECT_TRUE(fileExists(path(QStringLiteral("other.txt"))));
}

TEST(ProcessTable, AZombieIsNotRunning)
{
    pid_t pid = 0;
    char *argv[] = {const_cast<char *>("/bin/true"), nullptr};
    ASSERT_EQ(posix_spawn(&pid, "/bin/true", nullptr, nullptr, argv, environ), 0);
    siginfo_t info = {};
    // Waited for without reaping: the child stays a zombie.
    ASSERT_EQ(waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT), 0);
    // A zombie keeps its entry in the process table, so a mere test that the id exists would still
    // call it running.
    EXPECT_FALSE(processRunning(pid));
    EXPECT_TRUE(processRunning(QCoreApplication::applicationPid()));
    int status = 0;
    // Reaps the child at last, so that no zombie is left for the tests that follow.
    waitpid(pid, &status, 0);
}

}  // namespace
}  // namespace tallix
