// The risk workshop's end on a real X server: the show gone under a show run, rirare's Auto
// Close message stands on the screen; an end signal answers it and ends the program in order.

#include "common/Files.h"
#include "platform/system/Wait.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "tests/xroads/XRoad.h"
#include "vote/tests/SimulatedReceiver.h"
#include "vote/tests/SuiteProcesses.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace tallix::xroads {
namespace {

using rirare::testing::installed;

const QString kAutoCloseTitle = QStringLiteral("^tallixRirare Auto Close$");

class RirareEndRoad : public XRoad
{
protected:
    void TearDown() override
    {
        if (m_rirare.state() != QProcess::NotRunning) {
            m_rirare.kill();
            m_rirare.waitForFinished(5000);
        }
    }

    QProcess m_rirare;
};

TEST_P(RirareEndRoad, AnEndSignalUnderTheAutoCloseMessageEndsTheProgram)
{
    QFile::remove(installed(rirare::kActiveKeypads));
    ASSERT_TRUE(vote::testing::writeSimulatedReceiver(3));
    ASSERT_TRUE(QDir().mkpath(installed(rirare::kRirareFolder)));
    ASSERT_TRUE(writeWholeFile(installed(rirare::kRirareFolder + QStringLiteral("rirare3.mtx")),
        rirare::VoteSettingsTemplateText(3))
                    .ok);
    vote::testing::SuiteProcesses suite;
    suite.afterCopy = [](const QString &folder) {
        rirare::RirareProcess p = rirare::testing::twoAssessmentProcess(folder + QLatin1Char('/'));
        p.onFinish = 0;
        return rirare::saveProcessFile(p, p.processPath, rirare::ReferenceSize()).ok;
    };
    ASSERT_NO_FATAL_FAILURE(startShow(suite, 1));
    m_rirare.setWorkingDirectory(suite.talk.path());
    m_rirare.setProcessChannelMode(QProcess::ForwardedChannels);
    m_rirare.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("risks.mtx,Display")});
    ASSERT_TRUE(m_rirare.waitForStarted(10000));
    ASSERT_TRUE(m_x.waitForWindow(kVoteTitle, 60000).has_value()) << "no vote";

    suite.slidehost.terminate();
    ASSERT_TRUE(tallix::testing::hasEnded(suite.slidehost, 20000));
    const std::optional<quint32> box = m_x.waitForWindow(kAutoCloseTitle, 60000);
    if (!box)
        m_x.capture().save(roadPictures() + QStringLiteral("/no-auto-close.png"));
    ASSERT_TRUE(box.has_value()) << "no Auto Close message";
    QRect place;
    const QImage picture = drawnCapture(*box, place);
    picture.save(roadPictures() + QStringLiteral("/auto-close.png"));
    EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(place));
    EXPECT_TRUE(looksDrawn(picture, place)) << "the message is not drawn";

    m_rirare.terminate();
    ASSERT_TRUE(tallix::testing::hasEnded(m_rirare, 30000)) << "the signal left rirare running under its message";
    EXPECT_EQ(m_rirare.exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(m_x.findWindow(kAutoCloseTitle).has_value());
    EXPECT_FALSE(QFile::exists(installed(rirare::kRirareActive)));
    EXPECT_EQ(readWholeFile(installed(rirare::kVoteTerminated)).text, QStringLiteral("\"Vote finished\"\r\n"));
    m_x.capture().save(roadPictures() + QStringLiteral("/after-end.png"));
}

INSTANTIATE_TEST_SUITE_P(Xvfb, RirareEndRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });

}  // namespace
}  // namespace tallix::xroads
