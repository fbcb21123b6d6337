/*
 * Runs CheckAutoUpdate() on small install folders and compares what it reports with tables of
 * cases. The first table varies the installed updater, the option and the schedule file, and
 * records the start command instead of running it. The next tests leave a new updater waiting in
 * AutoUpdate and check on disk whether it replaced the old one. The last test passes no starter,
 * so a real program is started and recognised by the file it writes.
 */
#include "controller/AutoUpdateCheck.h"
#include "common/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"
#include "update/tests/ReleaseFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tallix::controller {
namespace {

// The check takes the day as an argument, so a fixed date keeps the cases stable: 14/05/2026 is
// due and 15/05/2026 is not, whatever day the tests run.
const QDate kToday(2026, 5, 14);

struct UpdateCase
{
    const char *name;
    bool installed;
    bool option;
    const char *schedule;  // nullptr: no schedule file
    UpdateCheckOutcome outcome;
};

void PrintTo(const UpdateCase &c, std::ostream *os)
{
    *os << c.name;
}

class AutoUpdate : public ::testing::TestWithParam<UpdateCase>
{
protected:
    QString folder() const { return home.path() + QLatin1Char('/'); }
    // An empty file with the execute permission is enough, because check() passes a starter that
    // never runs it.
    void installUpdater()
    {
        QFile file(folder() + QStringLiteral("Update"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void writeSchedule(const QString &line)
    {
        // The line end is added below, so an empty `line` still leaves a schedule file, which is a
        // different case from having none.
        ASSERT_TRUE(QDir(folder()).mkpath(QStringLiteral("AutoUpdate")));
        ASSERT_TRUE(writeWholeFile(folder() + QStringLiteral("AutoUpdate/AutoUpdate.dte"), line + "\r\n"));
    }
    UpdateCheckResult check(bool option)
    {
        return CheckAutoUpdate(
            folder(), option, kToday, [this](const QString &program, const QString &arg, QString &) {
                // Noting the command and reporting success lets a case see both that a start was
                // asked for and with which argument.
                started << program + QLatin1Char(' ') + arg;
                return true;
            });
    }

    QTemporaryDir home;
    QStringList started;
};

TEST_P(AutoUpdate, StartsTheInstalledUpdaterWhenDue)
{
    const UpdateCase &c = GetParam();
    if (c.installed)
        installUpdater();
    if (c.schedule)
        writeSchedule(QString::fromUtf8(c.schedule));
    const UpdateCheckResult r = check(c.option);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(started.size(), c.outcome == UpdateCheckOutcome::Started ? 1 : 0);
    if (!started.isEmpty()) {
        EXPECT_EQ(started[0], QStringLiteral("Update AUTO"));
    }
}

// OptionOff has an unreadable schedule yet expects Off, so the option is judged before the
// schedule. A missing schedule starts at once, while an empty one is BadSchedule. Dates are read
// day first, and 1/2/2026 counts without leading zeros.
INSTANTIATE_TEST_SUITE_P(Schedule, AutoUpdate,
    ::testing::Values(UpdateCase{"NotInstalled", false, true, nullptr, UpdateCheckOutcome::NotInstalled},
        UpdateCase{"OptionOff", true, false, "garbage", UpdateCheckOutcome::Off},
        UpdateCase{"NoScheduleStartsAtOnce", true, true, nullptr, UpdateCheckOutcome::Started},
        UpdateCase{"ScheduleOff", true, true, "AUTO UPDATE OFF", UpdateCheckOutcome::ScheduleOff},
        UpdateCase{"DueToday",
            true,
            true,
            "Next Update Check Scheduled For 14/05/2026",
            UpdateCheckOutcome::Started},
        UpdateCase{
            "Overdue", true, true, "Next Update Check Scheduled For 1/2/2026", UpdateCheckOutcome::Started},
        UpdateCase{"DueTomorrow",
            true,
            true,
            "Next Update Check Scheduled For 15/05/2026",
            UpdateCheckOutcome::NotDue},
        UpdateCase{
            "NoDate", true, true, "Next Update Check Scheduled For soon", UpdateCheckOutcome::BadSchedule},
        UpdateCase{"EmptySchedule", true, true, "", UpdateCheckOutcome::BadSchedule}),
    [](const ::testing::TestParamInfo<UpdateCase> &info) { return std::string(info.param.name); });

TEST(AutoUpdateCopy, NewUpdaterWaitingIsNeverCopiedOverTheInstalledOne)
{
    QTemporaryDir home;
    const QString folder = home.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("AutoUpdate")));
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("AutoUpdate/Update.exe"), QStringLiteral("new")));
    ASSERT_TRUE(writeWholeFile(
        folder + QStringLiteral("AutoUpdate/AutoUpdate.dte"), QStringLiteral("AUTO UPDATE OFF")));
    const UpdateCheckResult r
        = CheckAutoUpdate(folder, true, kToday, [](auto &, auto &, QString &) { return true; });
    // NotInstalled although the schedule says off: the missing updater is reported first. No
    // Release.txt or Release.sig lies beside the waiting copy, so it has to stay where it is.
    EXPECT_EQ(r.outcome, UpdateCheckOutcome::NotInstalled);
    EXPECT_TRUE(r.newUpdaterLeftInPlace);
    EXPECT_TRUE(fileExists(folder + QStringLiteral("AutoUpdate/Update.exe")));
    EXPECT_FALSE(fileExists(folder + QStringLiteral("Update.exe")));
}

// A new updater that the updater left after accepting a signed release.
struct WaitingCase
{
    const char *name;
    const char *schedule;
    bool changedFile;
    bool strangersKey;
    bool installed;
};

void PrintTo(const WaitingCase &c, std::ostream *os)
{
    *os << c.name;
}

class WaitingUpdater : public ::testing::TestWithParam<WaitingCase>
{ };

TEST_P(WaitingUpdater, IsPutInPlaceOnlyWhenTheAcceptedReleaseVouchesForIt)
{
    const WaitingCase &c = GetParam();
    update::testing::Release release;
    update::testing::InstallFolder home;
    // With strangersKey the folder is set up from a second Release object, while `release` signs
    // the manifest below, so the two do not belong together.
    home.setUp(c.strangersKey ? update::testing::Release() : release);
    home.write(QStringLiteral("Update"), "old updater");
    QFile::setPermissions(home.file(QStringLiteral("Update")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray text = release.manifest(
        {update::testing::ReleaseFile{QStringLiteral("Update.exe"), QStringLiteral("9.0.0"), "new updater"}}, 4);
    home.write(QStringLiteral("AutoUpdate/Release.txt"), text);
    home.write(QStringLiteral("AutoUpdate/Release.sig"), release.sign(text));
    // The manifest is made for the bytes "new updater". The changed text is also 11 characters
    // long, so comparing sizes alone could not tell them apart.
    home.write(QStringLiteral("AutoUpdate/Update"), c.changedFile ? "new updatex" : "new updater");
    home.write(QStringLiteral("AutoUpdate/AutoUpdate.dte"), c.schedule);
    const UpdateCheckResult r
        = CheckAutoUpdate(home.path(), true, kToday, [](auto &, auto &, QString &) { return true; });
    EXPECT_EQ(r.newUpdaterInstalled, c.installed) << r.waitingDetail.toStdString();
    EXPECT_EQ(r.newUpdaterLeftInPlace, !c.installed);
    EXPECT_EQ(home.read(QStringLiteral("Update")), QByteArray(c.installed ? "new updater" : "old updater"));
    // An install uses up the waiting file; otherwise both files stay as they were.
    EXPECT_EQ(home.exists(QStringLiteral("AutoUpdate/Update")), !c.installed);
    if (c.installed) {
        EXPECT_TRUE(QFileInfo(home.file(QStringLiteral("Update"))).isExecutable());
    } else if (c.changedFile || c.strangersKey) {
        EXPECT_FALSE(r.waitingDetail.isEmpty());
    }
}

// Installing does not wait for a due date: the first two cases install with the schedule off or a
// day ahead. It does need a readable schedule, as the last case shows with a matching file and
// signature.
INSTANTIATE_TEST_SUITE_P(Cases, WaitingUpdater,
    ::testing::Values(WaitingCase{"Verified", "AUTO UPDATE OFF", false, false, true},
        WaitingCase{"VerifiedWhileNotDue", "Next Update Check Scheduled For 15/05/2026", false, false, true},
        WaitingCase{"ChangedFile", "AUTO UPDATE OFF", true, false, false},
        WaitingCase{"StrangersKey", "AUTO UPDATE OFF", false, true, false},
        WaitingCase{"ScheduleWithoutDate", "Next Update Check Scheduled For soon", false, false, false}),
    [](const ::testing::TestParamInfo<WaitingCase> &info) { return std::string(info.param.name); });

TEST(AutoUpdateStart, RunsTheUpdaterOfTheInstallFolderWithAuto)
{
    // A stand-in updater that notes its arguments in the install folder.
    const QString folder = tallix::installFolder();
    // QFile::link() fails when the name is already taken, so anything left under it has to go
    // first.
    QFile::remove(folder + "Update");
    ASSERT_TRUE(
        QFile::link(tallix::testing::programPath(QStringLiteral("trigger_standin")), folder + "Update"));
    const UpdateCheckResult r = CheckAutoUpdate(folder, true, kToday);
    ASSERT_EQ(r.outcome, UpdateCheckOutcome::Started) << r.detail.toStdString();
    const QString args = folder + QStringLiteral("Update.args");
    ASSERT_TRUE(waitUntil([&] { return fileExists(args); }, 10000));
    // A second wait, because the file can exist before its text is complete.
    ASSERT_TRUE(waitUntil([&] { return readWholeFile(args).text == QStringLiteral("1\nAUTO\n"); }, 5000));
}

}  // namespace
}  // namespace tallix::controller
