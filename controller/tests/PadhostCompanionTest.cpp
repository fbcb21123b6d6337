/*
 * Runs padhost as a separate process and judges it by what it leaves outside: a text file in the
 * install folder, the show's position and the slide file. The fixture puts the updater link and
 * tlx.ini in place before the base SetUp, because that call starts padhost. The tests then poll
 * with a time limit, since padhost answers in its own time.
 */
#include "common/Files.h"
#include "controller/tests/PadhostProcess.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tallix::controller::testing {
namespace {

// padhost beside slidehost with the automatic update check switched on and a stand-in updater
// in the install folder.
class PadhostUpdate : public PadhostWithSlideHost
{
protected:
    void SetUp() override
    {
        const QString folder = tallix::installFolder();
        QFile::remove(folder + "Update");  // the built updater's link
        ASSERT_TRUE(
            QFile::link(tallix::testing::programPath(QStringLiteral("trigger_standin")), folder + "Update"));
        ASSERT_TRUE(writeWholeFile(
            folder + QStringLiteral("tlx.ini"), QStringLiteral("[ORBITKEY OPTIONS]\r\nAUTO UPDATE,1\r\n")));
        PadhostWithSlideHost::SetUp();
    }
};

TEST_F(PadhostUpdate, StartStartsTheInstalledUpdaterInItsAutomaticMode)
{
    const QString args = tallix::installFolder() + QStringLiteral("Update.args");
    // Comparing the whole text makes a file that is still being written just one more poll.
    ASSERT_TRUE(waitUntil([&] { return readWholeFile(args).text == QStringLiteral("1\nAUTO\n"); }, 15000));
}

TEST_F(PadhostUpdate, NextSlideRequestMovesTheShowAndClearsTheSlideFile)
{
    m_app.Run(QStringLiteral("StartShowEdit"), {1});
    const auto position = [this] {
        return m_app.SlideShowWindows().Item(1).View().CurrentShowPosition();
    };
    // The show must stand on slide 1 first, or position 2 below would not prove a move.
    ASSERT_TRUE(waitUntil([&] { return position() == 1; }, 15000));
    const QString slideFile = tallix::installFolder() + QStringLiteral("currentSlide.txt");
    ASSERT_TRUE(createMarker(slideFile, QStringLiteral("1")));
    ASSERT_EQ(m_client.linkExecute(QStringLiteral("NEXTSLIDE")), dde::DdeError::None);
    EXPECT_TRUE(waitUntil([&] { return !fileExists(slideFile) && position() == 2; }, 15000));
}

}  // namespace
}  // namespace tallix::controller::testing
