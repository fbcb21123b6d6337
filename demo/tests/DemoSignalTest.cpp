// Ctrl+C on the demo leaves no program of its session running and no folder behind.

#include "common/Files.h"
#include "common/ProcessTable.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

namespace tallix {
namespace {

// The install folder of the session: TALLIX_HOME of the slidehost the demo started.
QString sessionHome(qint64 demo)
{
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString stat = readWholeFile(QStringLiteral("/proc/%1/stat").arg(entry)).text;
        // The command name stands in parentheses and may itself hold spaces or ")", so fields are
        // counted from the last ")". "42 (slidehost) S 17 ..." leaves "S 17 ...", whose field 1 is
        // the parent, 17.
        const qint64 parent = stat.mid(stat.lastIndexOf(QLatin1Char(')')) + 2).section(QLatin1Char(' '), 1, 1).toLongLong();
        if (parent != demo || readWholeFile(QStringLiteral("/proc/%1/comm").arg(entry)).text.trimmed() != QLatin1String("slidehost"))
            continue;
        // The entries are separated by NUL bytes. If nothing can be read, the loop sees no
        // variable and the search goes on.
        const std::optional<QByteArray> environ = readWholeBytes(QStringLiteral("/proc/%1/environ").arg(entry));
        for (const QByteArray &variable : environ.value_or(QByteArray()).split('\0'))
            if (variable.startsWith("TALLIX_HOME="))
                return QString::fromLocal8Bit(variable.mid(12));
    }
    return {};
}

TEST(DemoSignal, InterruptEndsEveryProgramOfTheSession)
{
    QProcess demo;
    demo.setProcessChannelMode(QProcess::ForwardedChannels);
    demo.start(QDir(tallix::testing::programFolder() + QStringLiteral("/../tools")).absoluteFilePath(QStringLiteral("demo")),
        {QStringLiteral("--headless")});
    ASSERT_TRUE(demo.waitForStarted(10000));
    QString home;
    // The condition also stores the folder it finds, and the signal follows as soon as a slidehost
    // is seen, without waiting for the demo's vote.
    ASSERT_TRUE(waitUntil([&] { return !(home = sessionHome(demo.processId())).isEmpty(); }, 30000, 5));
    // Guards the later check: with a wrong folder, an empty process list would prove nothing.
    ASSERT_FALSE(processesOfInstall(home).isEmpty());
    ASSERT_EQ(::kill(pid_t(demo.processId()), SIGINT), 0);
    ASSERT_TRUE(tallix::testing::hasEnded(demo, 20000));
    // The demo's own handler exits with this code; a process killed by the signal itself would
    // have no such exit code.
    EXPECT_EQ(demo.exitCode(), 128 + SIGINT);
    EXPECT_TRUE(waitUntil([&] { return processesOfInstall(home).isEmpty(); }, 10000, 20));
    EXPECT_FALSE(QFileInfo::exists(home)) << QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(QLatin1Char(' ')).toStdString();
}

}  // namespace
}  // namespace tallix
