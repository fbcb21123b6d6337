// The workshop's vote interrupted on a real X server: Escape on the votes-cast box opens the
// quit options with their caption and no window boxes, with and without a window manager, and
// Enter on "Continue voting" gives the vote back to the keypads.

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

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace tallix::xroads {
namespace {

using rirare::testing::installed;
using vote::testing::SuiteProcesses;

class RirareRunRoad : public XRoad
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

// risks.mtx: one item on one assessment, no chart after the vote.
bool writeOneVote(const QString &folder)
{
    rirare::RirareProcess p = rirare::testing::twoAssessmentProcess(folder + QLatin1Char('/'));
    p.items.resize(1);
    p.assessments[1].active = false;
    p.showAveragesAtEnd = 0;
    return rirare::saveProcessFile(p, p.processPath, rirare::ReferenceSize()).ok;
}

TEST_P(RirareRunRoad, QuitOptionsHaveTheirCaptionNoBoxesAndContinueKeepsTheVote)
{
    QFile::remove(installed(rirare::kActiveKeypads));
    ASSERT_TRUE(vote::testing::writeSimulatedReceiver(3));
    ASSERT_TRUE(QDir().mkpath(installed(rirare::kRirareFolder)));
    ASSERT_TRUE(writeWholeFile(installed(rirare::kRirareFolder + QStringLiteral("rirare3.mtx")),
        rirare::VoteSettingsTemplateText(3))
                    .ok);
    SuiteProcesses suite;
    suite.afterCopy = writeOneVote;
    ASSERT_NO_FATAL_FAILURE(startShow(suite, 1));
    vote::testing::ControllerLink link;
    ASSERT_TRUE(link.open());
    m_rirare.setWorkingDirectory(suite.talk.path());
    m_rirare.setProcessChannelMode(QProcess::ForwardedChannels);
    m_rirare.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("risks.mtx,Display")});
    ASSERT_TRUE(m_rirare.waitForStarted(10000));

    const std::optional<quint32> box = m_x.waitForWindow(kVoteTitle, 60000);
    ASSERT_TRUE(box.has_value()) << "no votes-cast box";
    ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,1,3"), QStringLiteral("[1;3]"), 60000));
    std::optional<quint32> options;
    ASSERT_TRUE(waitUntil(
        [&] {
            if ((options = m_x.findWindow(QStringLiteral("^tallix matrix$"))) && m_x.geometry(*options).width() < 900)
                return true;
            m_x.focus(*box);
            m_x.keys({QStringLiteral("Escape")});
            return waitUntil(
                [&] {
                    return (options = m_x.findWindow(QStringLiteral("^tallix matrix$")))
                        && m_x.geometry(*options).width() < 900;
                },
                2000, 50);
        },
        30000, 10))
        << "Escape opened no quit options";
    QRect place;
    const QImage picture = drawnCapture(*options, place);
    picture.save(pictureFolder() + QStringLiteral("/quit-options.png"));
    EXPECT_TRUE(m_showRect.contains(place)) << "the quit options stand off the show";
    // No frame of the window manager's (so no close, minimise or maximise box on it) ...
    EXPECT_EQ(m_x.frame(*options), m_x.geometry(*options)) << "the window manager framed the quit options";
    // ... and the caption strip of its own, its text whole: the light caption text over the
    // strip's colour, ending before the strip does.
    const QRect strip(place.x() + 2, place.y() + 2, place.width() - 4, 14);
    const QColor stripColour = picture.pixelColor(place.right() - 3, place.y() + 3);
    EXPECT_LT(stripColour.lightness(), 200) << "no caption strip at the top";
    int captionPixels = 0;
    for (int x = strip.left(); x < strip.right(); ++x)
        for (int y = strip.top(); y < strip.bottom(); ++y)
            captionPixels += picture.pixelColor(x, y).lightness() > 200;
    EXPECT_GT(captionPixels, 30) << "the caption's text is not drawn";

    // Enter takes "Continue voting": the options go and the vote goes on with its box.
    ASSERT_TRUE(m_x.focus(*options));
    ASSERT_TRUE(m_x.keys({QStringLiteral("Return")}));
    EXPECT_TRUE(waitUntil([&] { return !m_x.findWindow(QStringLiteral("^tallix matrix$")).has_value()
                                    || m_x.geometry(*m_x.findWindow(QStringLiteral("^tallix matrix$"))).width() >= 900; },
        20000, 50))
        << "Enter left the quit options open";
    ASSERT_TRUE(link.simulateUntilApplied(QStringLiteral("fakevotes=1,3,2"), QStringLiteral("[3;2]"), 60000))
        << "the vote did not go on after Continue voting";
    // The presenter's Return on the box ends the vote with every answer.
    const QString votes = suite.talk.path() + QStringLiteral("/votes.rec");
    ASSERT_TRUE(waitUntil(
        [&] {
            if (tallix::readWholeFile(votes).text.contains(QStringLiteral("\r\n")))
                return true;
            if (const std::optional<quint32> still = m_x.findWindow(kVoteTitle)) {
                m_x.focus(*still);
                m_x.keys({QStringLiteral("Return")});
            }
            return waitUntil([&] { return tallix::readWholeFile(votes).text.contains(QStringLiteral("\r\n")); }, 2000, 50);
        },
        30000, 10));
    EXPECT_EQ(lastResultsLine(suite.talk.path()).section(QLatin1Char(','), 3, 3), QStringLiteral("\"2;2;2;\""));
}

INSTANTIATE_TEST_SUITE_P(Xvfb, RirareRunRoad, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? std::string("Openbox") : std::string("NoWindowManager"); });

}  // namespace
}  // namespace tallix::xroads
