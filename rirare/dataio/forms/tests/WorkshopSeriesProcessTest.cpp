// A series vote of the running workshop program over slidehost and padhost: Escape on the voting
// window brings up the series pop-up, whose word ends the program at once.
#include "common/Files.h"
#include "controller/PortSettingsReader.h"
#include "platform/crypto/TextCipher.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "testing/Pictures.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using testing::installed;
using testing::RirareSuite;

// The controller's simulated receiver for keypads 1 to 3, the vote settings of three points and
// the series' list of votes.
bool prepareSeries()
{
    QFile::remove(installed(kActiveKeypads));
    const QString plain = QStringLiteral("Port=1\r\nBaseType=SIMULATED\r\nGridLo=1\r\nGridHi=3\r\nLo=1\r\nHi=3\r\n"
                                         "Close=0\r\n");
    return writeWholeFile(installed(QStringLiteral("port.tlc")),
               crypto::EncryptText(QString::fromLatin1(controller::kDefaultPortFilePassword), plain))
               .ok
        && QDir().mkpath(installed(kRirareFolder))
        && writeWholeFile(installed(kRirareFolder + QStringLiteral("rirare3.mtx")), VoteSettingsTemplateText(3)).ok
        && writeWholeFile(installed(QStringLiteral("chainpollList.txt")),
            QStringLiteral("\"First vote\"\r\n\"risks.mtx\"\r\n\"Last vote\"\r\n"))
               .ok;
}

TEST(WorkshopSeries, QuitAllVotesFromTheSeriesPopUpLeavesItsWordAndEndsTheProgram)
{
    ASSERT_TRUE(prepareSeries());
    RirareSuite r;
    ASSERT_TRUE(r.startEditing());
    RirareProcess p = testing::twoAssessmentProcess(r.file(QString()));
    ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()).ok);
    ppt::Application::attach().Run(QStringLiteral("StartShowEdit"), {1});
    ASSERT_TRUE(waitUntil(testing::showRunning, 20000, 50));
    QFile::remove(installed(kVoteTerminated));
    ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Series vote,1,3")));

    std::optional<desk::WindowInfo> box;
    ASSERT_TRUE(waitUntil([&] { return (box = desk::findWindowLike(QStringLiteral("Voting..."))).has_value(); }, 60000, 50));
    std::optional<desk::WindowInfo> popup;
    ASSERT_TRUE(waitUntil(
        [&] {
            if ((popup = desk::findWindowExact(QStringLiteral("Series vote"))) && popup->visible)
                return true;
            desk::sendKeys(box->handle, QStringLiteral("{ESC}"));
            return waitUntil(
                [&] { return (popup = desk::findWindowExact(QStringLiteral("Series vote"))) && popup->visible; }, 2000, 50);
        },
        30000,
        10));
    // The caption, the question, the seven choices and the button; "Quit all votes" is the third
    // choice.
    QImage picture;
    QList<std::pair<int, int>> rows;
    waitUntil(
        [&] {
            picture = desk::grabWindow(popup->handle);
            rows = picture.isNull() ? rows : tallix::testing::inkRows(picture, picture.width() / 2);
            return rows.size() >= 10;
        },
        10000,
        100);
    picture.save(tallix::testing::pictureFolder(QStringLiteral("rirare")) + QStringLiteral("/series-popup.png"));
    ASSERT_GE(rows.size(), 10);
    const auto [top, bottom] = rows[4];
    ASSERT_TRUE(desk::clickWindow(popup->handle, QPoint(40, (top + bottom) / 2)));
    // OK by the keyboard; the program may end before it answers the request.
    desk::sendKeys(popup->handle, QStringLiteral("{ENTER}"));

    ASSERT_TRUE(r.rirare.state() == QProcess::NotRunning || r.rirare.waitForFinished(30000));
    EXPECT_EQ(readWholeFile(installed(kVoteTerminated)).text, QStringLiteral("\"exit\"\r\n"));
    // Ended at once: the show stays where it was.
    EXPECT_TRUE(testing::showRunning());
}

}  // namespace
}  // namespace tallix::rirare
