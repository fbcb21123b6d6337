// The updater as a user runs it, on a local update file whose signed update information says
// "Request KO" (refused, nothing installed), or lists more files than the updater takes (the user
// is told, the files it takes are listed).

#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/Pictures.h"
#include "testing/TestEnv.h"
#include "update/UpdateState.h"
#include "update/tests/ReleaseFixture.h"
#include "update/verify/FileVersions.h"
#include "vote/tests/SuiteProcesses.h"

#include <QColor>
#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace tallix::update {
namespace {

class UpdateByHand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desk::join());
        m_home.setUp(m_release);
        m_home.write(QStringLiteral("sample_tool"), "tool v1");
        // Another case of this process may have accepted a release.
        for (const char *name : {"AutoUpdate/Release.txt", "AutoUpdate/Release.sig"})
            QFile::remove(m_home.file(QLatin1String(name)));
    }
    void TearDown() override
    {
        if (m_update.state() != QProcess::NotRunning) {
            m_update.kill();
            m_update.waitForFinished(10000);
        }
    }

    // The local update file holding the information, signed by the publisher.
    void offer(const QByteArray &info)
    {
        ASSERT_TRUE(testing::writeZip(m_home.file(QStringLiteral("ManualUpdate.dat")),
            {{QStringLiteral("UpdateInfo.txt"), info, {}},
                {QStringLiteral("UpdateInfo.txt.sig"), m_release.sign(info), {}}}));
    }
    // Update started with no command line, its boxes shown as windows; the wizard's window.
    std::optional<desk::WindowInfo> start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TALLIX_PROMPTS"), QStringLiteral("windows"));
        m_update.setProcessEnvironment(env);
        m_update.start(tallix::testing::programPath(QStringLiteral("Update")), QStringList());
        if (!m_update.waitForStarted(10000))
            return std::nullopt;
        return window(QStringLiteral("tallixUpdater"));
    }
    std::optional<desk::WindowInfo> window(const QString &title) const
    {
        std::optional<desk::WindowInfo> found;
        waitUntil(
            [&] {
                for (const desk::WindowInfo &w : desk::windows())
                    if (w.pid == m_update.processId() && w.visible && w.enabled && w.title == title)
                        found = w;
                return found.has_value() || m_update.state() == QProcess::NotRunning;
            },
            60000, 50);
        return found;
    }
    // What the updater has written to its error output so far.
    QString errors()
    {
        m_said += QString::fromUtf8(m_update.readAllStandardError());
        return m_said;
    }

    testing::Release m_release;
    testing::InstallFolder m_home{tallix::installFolder()};
    QProcess m_update;
    QString m_said;
};

TEST_F(UpdateByHand, InformationThatDoesNotSayRequestOkIsRefusedAndNothingInstalled)
{
    testing::ReleaseFile tool;
    tool.fileName = QStringLiteral("sample_tool.exe");
    tool.webVersion = QStringLiteral("9.0.0");
    tool.bytes = "tool v9";
    QByteArray info = m_release.manifest({tool}, 2);
    info.replace("Request OK", "Request KO");
    offer(info);
    const std::optional<desk::WindowInfo> wizard = start();
    ASSERT_TRUE(wizard.has_value()) << "no update wizard";
    // Next fetches the update information; the page says it was refused.
    ASSERT_TRUE(desk::sendKeys(wizard->handle, QStringLiteral("%n")));
    ASSERT_TRUE(waitUntil([&] { return errors().contains(QStringLiteral("nothing installed")); }, 30000, 50))
        << errors().toStdString();
    EXPECT_TRUE(errors().contains(QStringLiteral("its first line does not say \"Request OK\""))) << errors().toStdString();
    desk::grabWindow(wizard->handle)
        .save(tallix::testing::pictureFolder(QStringLiteral("update")) + QStringLiteral("/request-ko.png"));
    ASSERT_TRUE(desk::sendKeys(wizard->handle, QStringLiteral("%c")));
    ASSERT_TRUE(tallix::testing::hasEnded(m_update, 30000));
    EXPECT_EQ(m_home.read(QStringLiteral("sample_tool")), QByteArray("tool v1"));
    EXPECT_FALSE(m_home.exists(QStringLiteral("AutoUpdate/Release.txt")));
    EXPECT_FALSE(m_home.exists(QStringLiteral("AutoUpdate/sample_tool.exe")));
}

TEST_F(UpdateByHand, FilesPastTheMostTakenAreToldAndTheRestListed)
{
    QList<testing::ReleaseFile> files;
    for (int i = 0; i < kMaxEntries + 3; ++i) {
        testing::ReleaseFile f;
        f.fileName = QStringLiteral("note%1.txt").arg(i);
        f.webVersion = QStringLiteral("XXX");
        f.bytes = "x";
        files << f;
    }
    offer(m_release.manifest(files, 2));
    const std::optional<desk::WindowInfo> wizard = start();
    ASSERT_TRUE(wizard.has_value()) << "no update wizard";
    ASSERT_TRUE(desk::sendKeys(wizard->handle, QStringLiteral("%n")));
    const std::optional<desk::WindowInfo> box = window(QStringLiteral("tallix Update"));
    ASSERT_TRUE(box.has_value()) << "the files passed over were not told";
    desk::grabWindow(box->handle)
        .save(tallix::testing::pictureFolder(QStringLiteral("update")) + QStringLiteral("/files-passed-over.png"));
    ASSERT_TRUE(desk::sendKeys(box->handle, QStringLiteral("{ENTER}")));
    // The list page, once the box has gone: Cancel ends the run.
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> w = desk::windowInfo(box->handle);
            return !w || !w->visible;
        },
        30000, 50));
    // Cancel ends the run. The window is brought forward again after the box (as the user's
    // click on it would); its letter is pressed again while it has not yet taken the keyboard.
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::activateWindow(QStringLiteral("tallixUpdater"));
            desk::sendKeys(wizard->handle, QStringLiteral("%c"));
            return m_update.waitForFinished(1000);
        },
        30000, 10))
        << "Cancel did not end the updater: " << errors().toStdString();
    const QString said = errors();
    EXPECT_TRUE(said.contains(QStringLiteral("lists 3 more files than the %1 that are taken").arg(kMaxEntries)))
        << said.toStdString();
}

TEST_F(UpdateByHand, AnUpdateFileWithAMemberOutsideItsFolderIsRefusedWithItsReasonOnThePage)
{
    const QByteArray info = m_release.manifest({}, 2);
    ASSERT_TRUE(testing::writeZip(m_home.file(QStringLiteral("ManualUpdate.dat")),
        {{QStringLiteral("UpdateInfo.txt"), info, {}}, {QStringLiteral("UpdateInfo.txt.sig"), m_release.sign(info), {}},
            {QStringLiteral("../evil.txt"), "evil", {}}}));
    const std::optional<desk::WindowInfo> wizard = start();
    ASSERT_TRUE(wizard.has_value()) << "no update wizard";
    ASSERT_TRUE(desk::sendKeys(wizard->handle, QStringLiteral("%n")));
    // The page gives the archive's own reason, not a missing file.
    QString shown;
    const bool told = waitUntil(
        [&] {
            shown.clear();
            for (const desk::ShownText &t : desk::windowTexts(wizard->handle))
                shown += t.text + QLatin1Char('\n');
            return shown.contains(QStringLiteral("would not land in its folder"));
        },
        30000, 50);
    EXPECT_TRUE(told) << shown.toStdString() << errors().toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Nothing will be installed"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("no update information arrived"))) << shown.toStdString();
    desk::grabWindow(wizard->handle)
        .save(tallix::testing::pictureFolder(QStringLiteral("update")) + QStringLiteral("/member-outside.png"));
    ASSERT_TRUE(desk::sendKeys(wizard->handle, QStringLiteral("%c")));
    ASSERT_TRUE(tallix::testing::hasEnded(m_update, 30000));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(m_home.file(QStringLiteral("AutoUpdate/../evil.txt"))).absoluteFilePath()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(m_home.path() + QStringLiteral("/../evil.txt")).absoluteFilePath()));
}

TEST_F(UpdateByHand, TheNewUpdatersVersionIsRecordedOnceTheControllerHasPutItInPlace)
{
    // The install folder's updater is a link to the built program; it comes back at the end.
    const QString installed = m_home.file(QStringLiteral("Update"));
    const auto restore = qScopeGuard([&] {
        QFile::remove(installed);
        QFile::link(tallix::testing::programPath(QStringLiteral("Update")), installed);
    });
    m_home.write(QStringLiteral("FileVersions.txt"), "sample_tool=1.0.0\r\nUpdate=1.0.0\r\n");
    // The controller's own check is not due: it only puts the waiting updater in place.
    m_home.write(QStringLiteral("AutoUpdate/AutoUpdate.dte"),
        (QStringLiteral("Next Update Check Scheduled For ") + QDate::currentDate().addDays(20).toString(QStringLiteral("dd/MM/yyyy")))
            .toLatin1());
    testing::ReleaseFile updater;
    updater.fileName = QStringLiteral("Update.exe");
    updater.webVersion = QStringLiteral("9.0.0");
    updater.bytes = "new updater";
    // An archive unpacked at the install, which shows the progress bar once more.
    const QString made = m_home.file(QStringLiteral("made.zip"));
    ASSERT_TRUE(testing::writeZip(made, {{QStringLiteral("a.txt"), "new a", {}}}));
    testing::ReleaseFile extras;
    extras.fileName = QStringLiteral("extras.zip");
    extras.webVersion = QStringLiteral("XXX");
    extras.bytes = m_home.read(QStringLiteral("made.zip"));
    extras.process = QStringLiteral("TRUE");
    extras.destination = QStringLiteral("\\Extras");
    QFile::remove(made);
    const QByteArray info = m_release.manifest({updater, extras}, 2);
    ASSERT_TRUE(testing::writeZip(m_home.file(QStringLiteral("ManualUpdate.dat")),
        {{QStringLiteral("UpdateInfo.txt"), info, {}}, {QStringLiteral("UpdateInfo.txt.sig"), m_release.sign(info), {}},
            {updater.fileName, updater.bytes, {}}, {extras.fileName, extras.bytes, {}}}));

    const std::optional<desk::WindowInfo> wizard = start();
    ASSERT_TRUE(wizard.has_value()) << "no update wizard";
    ASSERT_TRUE(desk::sendKeys(wizard->handle, QStringLiteral("%n")));
    const auto shows = [&](const QString &text) {
        return waitUntil(
            [&] {
                for (const desk::ShownText &t : desk::windowTexts(wizard->handle))
                    if (t.text.contains(text))
                        return true;
                return false;
            },
            30000, 50);
    };
    ASSERT_TRUE(shows(QStringLiteral("New updates for tallix are available"))) << errors().toStdString();
    ASSERT_TRUE(desk::sendKeys(wizard->handle, QStringLiteral("%n")));
    ASSERT_TRUE(shows(QStringLiteral("Update Completed"))) << errors().toStdString();
    EXPECT_EQ(m_home.read(QStringLiteral("Extras/a.txt")), QByteArray("new a"));
    const QImage completed = desk::grabWindow(wizard->handle);
    completed.save(tallix::testing::pictureFolder(QStringLiteral("update")) + QStringLiteral("/update-completed.png"));
    // Below the completion text, down to the buttons, the page is empty: no bar stays at 100%.
    QRect text, finish;
    for (const desk::ShownText &t : desk::windowTexts(wizard->handle)) {
        if (t.name == QLatin1String("lblUPDATE"))
            text = t.rect;
        if (t.name == QLatin1String("cmdCANCEL"))
            finish = t.rect;
    }
    ASSERT_TRUE(text.isValid() && finish.isValid());
    const QRect below(text.left(), text.bottom() + 4, text.width(), std::max(0, finish.top() - 24 - text.bottom()));
    ASSERT_GT(below.height(), 20);
    const QColor page = completed.pixelColor(below.topLeft());
    int marked = 0;
    for (int y = below.top(); y <= below.bottom(); ++y)
        for (int x = below.left(); x <= below.right(); ++x) {
            const QColor c = completed.pixelColor(x, y);
            marked += std::abs(c.red() - page.red()) + std::abs(c.green() - page.green()) + std::abs(c.blue() - page.blue()) > 48;
        }
    EXPECT_LT(marked, below.width() * below.height() / 100) << "something stays drawn under the completion text";
    // Finish (the button holds the focus), then the note that the presentation program must be
    // loaded again.
    ASSERT_TRUE(desk::sendKeys(wizard->handle, QStringLiteral(" ")));
    const std::optional<desk::WindowInfo> note = window(QStringLiteral("tallix Update"));
    if (note)
        desk::sendKeys(note->handle, QStringLiteral("{ENTER}"));
    ASSERT_TRUE(tallix::testing::hasEnded(m_update, 30000)) << errors().toStdString();

    // The new updater waits; the list still names the one installed.
    EXPECT_EQ(m_home.read(QStringLiteral("AutoUpdate/Update")), QByteArray("new updater"));
    EXPECT_EQ(GetFileVersion(m_home.path(), installed), QStringLiteral("1.0.0"));

    // padhost, started beside the presentation program, puts it in place and records it.
    vote::testing::SuiteProcesses suite;
    ASSERT_TRUE(suite.startSlideShow(1));
    ASSERT_TRUE(suite.startController());
    ASSERT_TRUE(waitUntil([&] { return !m_home.exists(QStringLiteral("AutoUpdate/Update")); }, 60000, 50))
        << "padhost left the new updater waiting";
    EXPECT_EQ(m_home.read(QStringLiteral("Update")), QByteArray("new updater"));
    EXPECT_EQ(GetFileVersion(m_home.path(), installed), QStringLiteral("9.0.0"));
    EXPECT_EQ(GetFileVersion(m_home.path(), m_home.file(QStringLiteral("sample_tool"))), QStringLiteral("1.0.0"));
}

}  // namespace
}  // namespace tallix::update
