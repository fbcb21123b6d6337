// The workshop started from the add-in, from a slide's trigger and by hand, through slidehost,
// padhost and rirare.
#include "common/Markers.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "testing/Pictures.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::listWindow;
using testing::RirareSuite;
using testing::showRunning;

// The rirare process started by the add-in or the controller (not by the test).
std::optional<qint64> rirarePid()
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.title.startsWith(QLatin1String("tallix matrix:")))
            return w.pid;
    return std::nullopt;
}

bool processEnded(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    return !f.open(QIODevice::ReadOnly) || f.readAll().contains(") Z ");
}

TEST(RirareProcess, TheAddInStartsSetUpOverItsOwnShowAndClosingGivesTheEditorBack)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    ASSERT_FALSE(showRunning());
    ppt::Application::attach().Run(QStringLiteral("RirareSetup"));
    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil([&] { return (list = listWindow()).has_value() && list->visible; }, 60000, 50));
    // Set-up started the show of the edited slide for its background, and the list lies over it.
    EXPECT_TRUE(showRunning());
    const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show);
    EXPECT_EQ(list->rect.topLeft(), show->rect.topLeft());
    EXPECT_EQ(list->title, QStringLiteral("tallix matrix: "));
    EXPECT_TRUE(fileExists(installed(kRirareActive)));
    EXPECT_TRUE(fileExists(installed(kActiveKeypads)));
    const QImage background(installed(kBlankFormImage));
    EXPECT_FALSE(background.isNull());
    background.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/setup-background.png"));

    const qint64 pid = list->pid;
    desk::closeWindowsByTitle(list->title);
    ASSERT_TRUE(waitUntil([&] { return processEnded(pid); }, 30000, 50));
    EXPECT_TRUE(waitUntil([] { return !showRunning(); }, 10000, 50)) << "the show set-up started was left running";
    EXPECT_FALSE(fileExists(installed(kRirareActive)));
    EXPECT_FALSE(fileExists(installed(kBlankFormImage)));
    EXPECT_EQ(readWholeFile(installed(kVoteTerminated)).text, QStringLiteral("\"Vote finished\"\r\n"));
}

TEST(RirareProcess, ASlideTriggerStartsTheProcessOnTheShowAndItsEndSavesAndMovesOn)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    const ppt::Application app = ppt::Application::attach();
    app.Run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("risks.mtx")});
    app.Run(QStringLiteral("StartShowEdit"), {1});
    std::optional<desk::WindowInfo> show;
    ASSERT_TRUE(waitUntil([&] { return (show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"))).has_value(); }, 20000, 50));
    const auto slide = [] { return ppt::Application::attach().SlideShowWindows().Item(1).View().Slide().SlideIndex(); };
    ASSERT_EQ(slide(), 1);
    QFile::remove(r.file(QStringLiteral("risks.mtx")) + QStringLiteral(".old"));
    const QDateTime before = QFileInfo(r.file(QStringLiteral("risks.mtx"))).lastModified();

    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil(
        [&] {
            if ((list = listWindow()).has_value())
                return true;
            desk::sendKeys(show->handle, QStringLiteral("v"));
            return waitUntil([&] { return (list = listWindow()).has_value(); }, 15000, 50);
        },
        60000,
        10));
    EXPECT_EQ(list->title, QStringLiteral("tallix matrix: risks"));

    const qint64 pid = list->pid;
    desk::closeWindowsByTitle(list->title);
    ASSERT_TRUE(waitUntil([&] { return processEnded(pid); }, 30000, 50));
    // A show run keeps its process and hands the show on to the next slide.
    EXPECT_GE(QFileInfo(r.file(QStringLiteral("risks.mtx"))).lastModified(), before);
    RirareProcess saved;
    ASSERT_EQ(loadProcessFile(saved, r.file(QStringLiteral("risks.mtx")), {}), LoadResult::Loaded);
    ASSERT_EQ(saved.items.size(), 3);
    EXPECT_EQ(saved.items.at(0).text, QStringLiteral("Fire in store"));  // sorted when the list opened
    EXPECT_TRUE(waitUntil([&] { return slide() == 2; }, 10000, 50)) << slide();
    EXPECT_EQ(readWholeFile(installed(kVoteTerminated)).text, QStringLiteral("\"Vote finished\"\r\n"));
}

TEST(RirareProcess, DisplayStartsThatCannotRunEndAtOnce)
{
    struct Case
    {
        const char *commandLine;
        bool show;
        bool orderlyEnd;  // through the end that writes the end word
    };
    const Case cases[] = {
        {"risks.mtx,Display", false, true},
        {"gone.mtx,Display", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.commandLine);
        RirareSuite r;
        ASSERT_TRUE(r.startEditing());
        if (c.show) {
            ppt::Application::attach().Run(QStringLiteral("StartShowEdit"), {1});
            ASSERT_TRUE(waitUntil(showRunning, 20000, 50));
        }
        ASSERT_TRUE(r.startRirare(QLatin1String(c.commandLine)));
        ASSERT_TRUE(r.rirare.waitForFinished(60000));
        EXPECT_FALSE(listWindow());
        EXPECT_EQ(showRunning(), c.show);
        // The marker is gone, or names a process that has ended.
        EXPECT_FALSE(activeMarkerHeld(installed(kRirareActive)));
        EXPECT_EQ(fileExists(installed(kVoteTerminated)), c.orderlyEnd);
        if (c.orderlyEnd)
            EXPECT_EQ(readWholeFile(installed(kVoteTerminated)).text, QStringLiteral("\"Vote finished\"\r\n"));
    }
}

TEST(RirareProcess, ASecondStartWhileOneRunsLeavesTheFirst)
{
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Setup")));
    std::optional<desk::WindowInfo> list;
    ASSERT_TRUE(waitUntil([&] { return (list = listWindow()).has_value() && list->visible; }, 60000, 50));
    EXPECT_EQ(list->title, QStringLiteral("tallix matrix: risks"));

    QProcess second;
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("risks.mtx,Setup")});
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(r.rirare.state(), QProcess::Running);
    EXPECT_TRUE(listWindow().has_value());
    EXPECT_TRUE(fileExists(installed(kRirareActive)));
}

}  // namespace
}  // namespace tallix::rirare
