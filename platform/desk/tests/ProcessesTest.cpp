/*
 * Checks how command lines become programs of the install folder, how those are awaited, listed
 * and ended, and how the single-instance lock passes from holder to holder. desk_peer serves as
 * the started program: it writes the argument it received to a file in the runtime folder and
 * exits with 41, so a test can tell that it really ran and what it was given. It is not among the
 * programs that may start by default, so a test that wants to start it calls allowExtraProgram
 * first.
 */
#include "platform/desk/Processes.h"
#include "platform/desk/tests/PeerProcess.h"

#include "platform/system/Folders.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <unistd.h>

namespace desk = tallix::desk;
using desk::testing::PeerProcess;

namespace {

// The placeholder for a missing file differs from an empty text, so a program that never wrote is
// not mistaken for one that got an empty argument.
QString peerArguments()
{
    QFile file(tallix::runtimeFolder() + QStringLiteral("/peer-args.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<none>");
    return QString::fromUtf8(file.readAll());
}

struct StartCase
{
    const char *name;
    const char *commandLine;  // "%1" stands for the install folder
    const char *argument;  // what the program receives as its one argument
};

void PrintTo(const StartCase &c, std::ostream *os)
{
    *os << c.name;
}

class StartsProgram : public ::testing::TestWithParam<StartCase>
{
};

TEST_P(StartsProgram, PassesTheRestAsOneArgument)
{
    tallix::testing::allowExtraProgram(QStringLiteral("desk_peer"));
    // Lines without %1 come through arg() unchanged.
    const QString line = QString::fromUtf8(GetParam().commandLine).arg(tallix::installFolder());
    const desk::StartResult started = desk::startProgram(line);
    ASSERT_TRUE(started.ok) << started.error.toStdString();
    EXPECT_EQ(QFileInfo(started.program).fileName(), QStringLiteral("desk_peer"));
    // The exit is awaited before the file is read, because the peer may still be writing it until
    // then.
    EXPECT_EQ(desk::waitForExit(started.pid, 10000), 41);
    EXPECT_EQ(peerArguments(), QString::fromUtf8(GetParam().argument));
}

// The folder in the line is dropped and the name looked up in the install folder, whatever its
// case and with or without .exe. An unquoted path may contain blanks, so the cut cannot be at the
// first one: "C:\Program Files\tallix\desk_peer.exe a b,c" is split after desk_peer.exe, leaving
// "a b,c".
INSTANTIATE_TEST_SUITE_P(Processes, StartsProgram,
    ::testing::Values(
        StartCase{
            "WindowsFolderAndExe", "c:\\tallix\\desk_peer.exe q1.tlx,Display,vKey", "q1.tlx,Display,vKey"},
        StartCase{"InstallFolder", "%1desk_peer q1.tlx", "q1.tlx"},
        StartCase{"NameInAnyCase", "DESK_PEER.EXE a", "a"},
        StartCase{"FolderWithSpaces", "C:\\Program Files\\tallix\\desk_peer.exe a b,c", "a b,c"},
        StartCase{"QuotedPath", "\"/opt/my tallix/desk_peer\" x,y", "x,y"},
        // Shell syntax is only text to the program: no shell ever reads it.
        StartCase{"ShellTextStaysText",
            "desk_peer.exe q1.tlx; touch $(echo pwned) `id` | cat",
            "q1.tlx; touch $(echo pwned) `id` | cat"}),
    [](const ::testing::TestParamInfo<StartCase> &info) { return std::string(info.param.name); });

TEST(Processes, RefusesWhatIsNotAProgramOfTheInstallFolder)
{
    // Created so that tlx.ini is a file really present in the folder; its refusal is then not for
    // want of a file.
    QFile ini(tallix::installFolder() + QStringLiteral("tlx.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    for (const char *line : {"/bin/sh -c ls",
             "sh",
             "ls -l",
             "desk_peer;ls",
             "$(desk_peer)",
             "`desk_peer`",
             "tlx.ini",
             "",
             "   ",
             "\"desk_peer",
             "\"desk_peer\"x",
             "..",
             "deskpeer"}) {
        const desk::StartResult r = desk::startProgram(QString::fromUtf8(line));
        // A refusal has three marks that callers may rely on: ok is false, error holds a text and
        // pid is 0.
        EXPECT_FALSE(r.ok) << line;
        EXPECT_FALSE(r.error.isEmpty()) << line;
        EXPECT_EQ(r.pid, 0) << line;
    }
    // The form with a separate argument must refuse paths as well, even though no command line is
    // split there.
    EXPECT_FALSE(desk::startProgram(QStringLiteral("../desk_peer"), QString()).ok);
    EXPECT_FALSE(desk::startProgram(QStringLiteral("/bin/true"), QString()).ok);
}

// Only the suite's own programs start, whatever else the install folder holds: the demo, a
// benchmark or a test helper there is refused until a test names it in its own list.
TEST(Processes, StartsOnlyTheSuitesOwnPrograms)
{
    const QString folder = tallix::installFolder();
    // The stand-ins take the place of a built program of that name.
    for (const char *name : {"demo", "Quiz", "tallix_bench"}) {
        // A link cannot be made over an existing name, so a leftover is removed first. As the
        // files then exist, demo and tallix_bench can be refused only for their names.
        QFile::remove(folder + QLatin1String(name));
        ASSERT_TRUE(QFile::link(
            tallix::testing::programPath(QStringLiteral("desk_peer")), folder + QLatin1String(name)));
    }
    struct Case
    {
        const char *commandLine;
        bool starts;
    };
    for (const Case &c : {Case{"c:\\tallix\\demo.exe --picture=/tmp/anywhere.png", false},
             Case{"desk_peer.exe x", false},
             Case{"tallix_bench x", false},
             Case{"c:\\tallix\\Quiz.exe quiz.quz,Display", true},
             Case{"QUIZ x", true}}) {
        const desk::StartResult r = desk::startProgram(QString::fromUtf8(c.commandLine));
        EXPECT_EQ(r.ok, c.starts) << c.commandLine << ": " << r.error.toStdString();
        // Quiz is a link to desk_peer here, hence the same exit code 41.
        if (r.ok)
            EXPECT_EQ(desk::waitForExit(r.pid, 10000), 41) << c.commandLine;
        else
            EXPECT_FALSE(r.error.isEmpty()) << c.commandLine;
    }
    EXPECT_TRUE(desk::isStartableProgram(QStringLiteral("ZAZUDE.EXE")));
    EXPECT_FALSE(desk::isStartableProgram(QStringLiteral("demo")));
    // A test's own list widens the rule for itself and the programs it starts.
    tallix::testing::allowExtraProgram(QStringLiteral("desk_peer"));
    const desk::StartResult allowed = desk::startProgram(QStringLiteral("desk_peer.exe x"));
    ASSERT_TRUE(allowed.ok) << allowed.error.toStdString();
    EXPECT_EQ(desk::waitForExit(allowed.pid, 10000), 41);
    // The list was widened by one name, so demo stays refused.
    EXPECT_FALSE(desk::startProgram(QStringLiteral("demo x")).ok);
}

TEST(Processes, WaitTimesOutWhileRunningAndKnowsOnlyItsOwnChildren)
{
    tallix::testing::allowExtraProgram(QStringLiteral("desk_peer"));
    const desk::StartResult started
        = desk::startProgram(QStringLiteral("desk_peer"), QStringLiteral("--sleep=20000"));
    ASSERT_TRUE(started.ok) << started.error.toStdString();
    // The peer sleeps far longer than 200 ms, so the wait runs out. An empty result means that
    // there is no exit code to give.
    EXPECT_EQ(desk::waitForExit(started.pid, 200), std::nullopt);
    const QList<qint64> named = desk::processesNamed(QStringLiteral("DESK_PEER.EXE"));
    EXPECT_TRUE(named.contains(started.pid));
    EXPECT_TRUE(desk::processesNamed(QStringLiteral("desk_peer")).contains(started.pid));
    // One letter short: names are compared whole, not by their beginning.
    EXPECT_FALSE(desk::isProcessRunning(QStringLiteral("desk_pee")));
    desk::endProgram(started.pid);
    // Whether there is a code is what counts here, not which one, since the program was ended from
    // outside.
    EXPECT_TRUE(desk::waitForExit(started.pid, 1000).has_value());
    EXPECT_FALSE(desk::processesNamed(QStringLiteral("desk_peer")).contains(started.pid));
    // This process is no child of its own, so the answer is empty as well, the same as for one
    // still running.
    EXPECT_EQ(desk::waitForExit(getpid(), 100), std::nullopt);
}

TEST(Processes, ListsThisProgramByName)
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // Capitals and the added .exe must not matter, while an empty name matches nothing instead of
    // everything.
    EXPECT_TRUE(desk::processesNamed(self.toUpper() + QStringLiteral(".exe")).contains(getpid()));
    EXPECT_TRUE(desk::processesNamed(QString()).isEmpty());
}

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstLets)
{
    {
        desk::SingleInstance first;
        ASSERT_TRUE(first.tryLock(QStringLiteral("padhost")));
        desk::SingleInstance second;
        // The same name in another spelling is the same lock, and it holds even between two
        // objects of one process.
        EXPECT_FALSE(second.tryLock(QStringLiteral("PADHOST.exe")));
        EXPECT_EQ(desk::SingleInstance::runningInstance(QStringLiteral("padhost")), getpid());
    }
    // Leaving the block destroyed the first holder and so released the lock; 0 means that nobody
    // holds it.
    EXPECT_EQ(desk::SingleInstance::runningInstance(QStringLiteral("padhost")), 0);
    desk::SingleInstance third;
    EXPECT_TRUE(third.tryLock(QStringLiteral("padhost")));
}

TEST(SingleInstance, LockOfADeadProcessIsTakenOver)
{
    PeerProcess peer({QStringLiteral("--lock=vote")});
    ASSERT_TRUE(peer.waitForLine(QStringLiteral("locked")));
    desk::SingleInstance mine;
    // A refused attempt leaves the object usable: the same one tries again below.
    EXPECT_FALSE(mine.tryLock(QStringLiteral("vote")));
    EXPECT_EQ(desk::SingleInstance::runningInstance(QStringLiteral("vote")), peer.pid());
    peer.kill();
    // No wait is needed, as kill() has already waited for the peer's end.
    EXPECT_TRUE(mine.tryLock(QStringLiteral("vote")));
}

}  // namespace
