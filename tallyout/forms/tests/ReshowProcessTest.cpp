// The tallyout program itself on the reshow sample's own slide.
#include "platform/system/Wait.h"
#include "tallyout/forms/tests/ReshowHostFixture.h"

#include <QProcess>

using namespace tallix;
using namespace tallix::tallyout;

namespace {

using ReshowProgram = tallix::tallyout::testing::ReshowHost;
using tallix::tallyout::testing::kReshowSlide;

TEST_F(ReshowProgram, TheSamplesReshowSlideGetsItsCharts)
{
    ASSERT_TRUE(presentation.Slides().Item(kReshowSlide).Select());
    QProcess tallyout;
    tallyout.setProcessChannelMode(QProcess::ForwardedChannels);
    tallyout.start(tallix::testing::programPath(QStringLiteral("tallyout")), {QStringLiteral("single,NULL")});
    ASSERT_TRUE(tallyout.waitForStarted(10000));
    waitUntil([&] { return tallyout.waitForFinished(50); }, 60000, 50);
    ASSERT_EQ(tallyout.state(), QProcess::NotRunning);
    EXPECT_EQ(tallyout.exitCode(), 0);
    EXPECT_EQ(readMarker(tallix::installFolder() + QStringLiteral("tallyoutTerminated.txt")),
        QStringLiteral("\"Finished whatever I was doing\"\r\n"));
    // reshow1.rsh: q1 (by the group car) on the left half, q2 beside last year's run on the right.
    const ppt::Slide slide = presentation.Slides().Item(kReshowSlide);
    ASSERT_EQ(charts(slide).size(), 2);
    expectAt(slide.Shapes().Item(kChartNamePrefix + QStringLiteral("1")), onSlide({0.45, 0.6, 0.03, 0.25}));
    expectAt(slide.Shapes().Item(kChartNamePrefix + QStringLiteral("2")), onSlide({0.45, 0.6, 0.52, 0.25}));
}

}  // namespace
