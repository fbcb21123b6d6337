/*
 * Checks how a request for the next or previous slide turns into a macro call. Each test gets a
 * temporary folder of its own, in which marker files stand for the state of the show. The
 * fixture's request() hands that folder to runSlideMacro with a callback that records the macro
 * name and answers with macroWorks. A test thus judges both the returned outcome and the recorded
 * names, which stay empty while a marker holds the show.
 */
#include "controller/SlideNavigation.h"
#include "common/Files.h"
#include "testing/TestEnv.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace tallix::controller {
namespace {

class SlideNavigationTest : public ::testing::Test
{
protected:
    QString folder() const { return home.path() + QLatin1Char('/'); }
    void create(const QString &name) { ASSERT_TRUE(createMarker(folder() + name, QStringLiteral("3"))); }
    SlideRequestOutcome request(SlideDirection direction)
    {
        return runSlideMacro(folder(), direction, [this](const QString &macro) {
            macros << macro;
            return macroWorks;
        });
    }

    QTemporaryDir home;
    QStringList macros;
    bool macroWorks = true;
};

TEST_F(SlideNavigationTest, NextClearsTheSlideFileAndRunsTheMacro)
{
    create(QStringLiteral("currentSlide.txt"));
    EXPECT_EQ(request(SlideDirection::Next), SlideRequestOutcome::MacroRun);
    EXPECT_FALSE(fileExists(folder() + QStringLiteral("currentSlide.txt")));
    EXPECT_EQ(macros, QStringList{"GoToNextSlide"});
    // The slide file is already gone for this second request, so its absence stops nothing; the
    // callback's false alone gives MacroFailed.
    macroWorks = false;
    EXPECT_EQ(request(SlideDirection::Next), SlideRequestOutcome::MacroFailed);
}

TEST_F(SlideNavigationTest, QuickQuestionOrSeriesHoldsTheShow)
{
    for (const QString &marker :
        {QStringLiteral("flashpollactive.txt"), QStringLiteral("chainpollRunning.txt")}) {
        create(QStringLiteral("currentslide.txt"));
        ASSERT_TRUE(createMarker(folder() + marker, QString()));
        EXPECT_EQ(request(SlideDirection::Next), SlideRequestOutcome::Held);
        // The slide file goes even when the request is held and no macro runs.
        EXPECT_FALSE(fileExists(folder() + QStringLiteral("currentslide.txt"))) << marker.toStdString();
        // Left in place, the first marker would still hold the second round and hide whether the
        // other one holds by itself.
        deleteMarker(folder() + marker);
    }
    EXPECT_TRUE(macros.isEmpty());
}

TEST_F(SlideNavigationTest, MarkerOfAnEndedWriterHoldsNothing)
{
    // The quick question's marker names its writer: held while it runs, nothing once it has
    // ended (killed where it stood).
    QProcess writer;
    writer.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(writer.waitForStarted(10000));
    const QString marker = folder() + QStringLiteral("flashpollactive.txt");
    ASSERT_TRUE(createMarker(marker, QString::number(writer.processId())).ok);
    EXPECT_EQ(request(SlideDirection::Next), SlideRequestOutcome::Held);
    writer.kill();
    ASSERT_TRUE(tallix::testing::hasEnded(writer, 10000));
    EXPECT_EQ(request(SlideDirection::Next), SlideRequestOutcome::MacroRun);
    // The ended writer's marker is ignored, not deleted.
    EXPECT_TRUE(fileExists(marker));
}

TEST_F(SlideNavigationTest, PreviousLetsEventsRunForHalfASecondFirst)
{
    bool ticked = false;
    // This fires only if runSlideMacro lets events run before the macro; 400 ms lies inside the
    // half second.
    QTimer::singleShot(400, [&] { ticked = true; });
    bool tickedBeforeMacro = false;
    const SlideRequestOutcome outcome
        = runSlideMacro(folder(), SlideDirection::Previous, [&](const QString &macro) {
              macros << macro;
              tickedBeforeMacro = ticked;
              return true;
          });
    EXPECT_EQ(outcome, SlideRequestOutcome::MacroRun);
    EXPECT_EQ(macros, QStringList{"GoToPreviousSlide"});
    EXPECT_TRUE(tickedBeforeMacro);
}

}  // namespace
}  // namespace tallix::controller
