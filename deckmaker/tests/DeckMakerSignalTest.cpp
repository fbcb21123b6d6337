// The deck maker as a program beside slidehost: an end signal while its message box waits
// answers the box as its Cancel does, and the program ends with its marker written.
#include "common/Files.h"
#include "deckmaker/ReportFiles.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix;

namespace {

TEST(DeckMakerProgram, AnEndSignalUnderItsMessageBoxEndsItAsCancelDoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ppt::testing::SlideHostProcess host;
    const ppt::Application app = host.start({ppt::testing::copySample(dir.path())});
    ASSERT_TRUE(app.isAttached());
    ASSERT_TRUE(desk::join());
    // A process whose manager file is good and whose list file is empty: "List file not found
    // or corrupt" waits with OK and Cancel.
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("risks.mtx"), QStringLiteral("x")).ok);
    const deckmaker::ReportPaths paths = deckmaker::reportPathsOf(folder + QStringLiteral("risks.mtx"));
    ASSERT_TRUE(QDir().mkpath(paths.captureFolder));
    ASSERT_TRUE(writeWholeFile(paths.managerFile, QStringLiteral("Included\r\n,9\r\n")).ok);
    ASSERT_TRUE(writeWholeFile(paths.listFile, QString()).ok);
    QFile::remove(installFolder() + deckmaker::kDeckmakerMarker);

    QProcess deck;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALLIX_PROMPTS"), QStringLiteral("windows"));
    deck.setProcessEnvironment(env);
    deck.setWorkingDirectory(dir.path());
    deck.setProcessChannelMode(QProcess::ForwardedChannels);
    deck.start(tallix::testing::programPath(QStringLiteral("deckmaker")), {folder + QStringLiteral("risks.mtx")});
    ASSERT_TRUE(deck.waitForStarted(10000));
    const auto boxUp = [&] {
        for (const desk::WindowInfo &w : desk::windows())
            if (w.pid == deck.processId() && w.title == QLatin1String("tallix") && w.visible)
                return true;
        return false;
    };
    ASSERT_TRUE(waitUntil(boxUp, 60000, 50)) << "no message box";

    deck.terminate();
    ASSERT_TRUE(tallix::testing::hasEnded(deck, 30000)) << "the signal left the deck maker under its box";
    EXPECT_EQ(deck.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(deck.exitCode(), 0);
    EXPECT_EQ(readWholeFile(installFolder() + deckmaker::kDeckmakerMarker).text,
        deckmaker::kTerminatedRecord + QStringLiteral("\r\n"));
}

}  // namespace
