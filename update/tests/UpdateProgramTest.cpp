// The updater as a program: padhost's update check starts it in its automatic mode, and it ends
// by itself when the release holds nothing new.

#include "controller/AutoUpdateCheck.h"
#include "platform/desk/Processes.h"
#include "platform/system/Folders.h"
#include "update/tests/ReleaseFixture.h"

#include <QDate>
#include <gtest/gtest.h>

namespace tallix::update {
namespace {

TEST(UpdateProgram, AutomaticLocalRunWithNothingNewEndsByItself)
{
    testing::Release release;
    testing::InstallFolder home(tallix::installFolder());
    home.setUp(release);
    home.write(QStringLiteral("sample_tool"), "tool v1");
    testing::ReleaseFile tool;
    tool.fileName = QStringLiteral("sample_tool.exe");
    tool.webVersion = QStringLiteral("1.0.0");
    tool.bytes = "tool v1";
    const QByteArray info = release.manifest({tool}, 3);
    ASSERT_TRUE(testing::writeZip(home.file(QStringLiteral("ManualUpdate.dat")),
        {{QStringLiteral("UpdateInfo.txt"), info, {}}, {QStringLiteral("UpdateInfo.txt.sig"), release.sign(info), {}}}));

    qint64 pid = 0;
    const controller::UpdateCheckResult r = controller::CheckAutoUpdate(
        home.path(), true, QDate::currentDate(), [&pid](const QString &program, const QString &argument, QString &error) {
            const desk::StartResult started = desk::startProgram(program, argument);
            pid = started.pid;
            error = started.error;
            return started.ok;
        });
    ASSERT_EQ(r.outcome, controller::UpdateCheckOutcome::Started) << r.detail.toStdString();
    EXPECT_EQ(desk::waitForExit(pid, 60000), 0);
    // The release was accepted and nothing was installed.
    EXPECT_FALSE(home.exists(QStringLiteral("ManualUpdate.dat")));
    EXPECT_FALSE(home.exists(QStringLiteral("AutoUpdate/UpdateInfo.txt")));
    EXPECT_EQ(releaseNumber(home.read(QStringLiteral("AutoUpdate/Release.txt"))), 3);
    EXPECT_EQ(home.read(QStringLiteral("sample_tool")), QByteArray("tool v1"));
}

}  // namespace
}  // namespace tallix::update
