#include "common/Files.h"
#include "controller/tallix_controller.h"
#include "controller/tests/PadhostProcess.h"
#include "platform/desk/Desk.h"
#include "testing/TestEnv.h"

#include <QFile>

namespace {

using tallix::controller::testing::PadhostWithSlideHost;
using tallix::ppt::testing::waitFor;

TEST(PadhostStart, EndsQuietlyWithoutAPresentationProgram)
{
    QProcess padhost;
    padhost.start(tallix::installFolder() + QStringLiteral("padhost"), QStringList());
    ASSERT_TRUE(tallix::testing::hasEnded(padhost, 20000));
    EXPECT_EQ(padhost.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(padhost.exitCode(), 0);
    // It never served the conversation.
    tallix::dde::DdeClient client;
    // These are the topic and item the fixture links with, so a refused link means that nobody
    // serves them, not that the names are wrong.
    client.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
    client.setLinkItem(QStringLiteral("txt_data"));
    EXPECT_NE(client.setLinkMode(tallix::dde::LinkMode::Automatic), tallix::dde::DdeError::None);
}

TEST(PadhostKeys, VKeyStartsTheTriggerSearchUnlessItHasModifiers)
{
    tallix::desk::join();
    tallix::controller::tallix_controller form;
    // The keys that must be ignored come first, while the timer is still idle. After an accepted V
    // it would be running and these checks would prove nothing.
    form.keyboardHookKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(form.check4VoteTimer().isActive());
    form.keyboardHookKey(Qt::Key_B, Qt::NoModifier);
    EXPECT_FALSE(form.check4VoteTimer().isActive());
    form.keyboardHookKey(Qt::Key_V, Qt::NoModifier);
    EXPECT_TRUE(form.check4VoteTimer().isActive());
    EXPECT_TRUE(form.core().state().log.startsWith(QStringLiteral("V down\r\n")));
    // No slide show has the focus: the search ends at once.
    form.tmrCheck4Vote_Timer();
    EXPECT_FALSE(form.check4VoteTimer().isActive());
}

// A V pressed while the controller starts (the base search can take seconds) is not lost: its
// search runs once the start is complete.
TEST(PadhostKeys, AVWhileStartingIsKeptForTheEndOfTheStart)
{
    tallix::desk::join();
    QFile::remove(tallix::installFolder() + QStringLiteral("pptClosed"));  // an earlier test's
    tallix::controller::tallix_controller form;
    form.setStarting(true);
    form.keyboardHookKey(Qt::Key_V, Qt::NoModifier);
    ASSERT_TRUE(form.check4VoteTimer().isActive());
    // The timer fires while the start is still going on: the handler stops the timer but keeps the
    // key press, and setStarting(false) starts the timer again for it.
    form.tmrCheck4Vote_Timer();
    EXPECT_FALSE(form.check4VoteTimer().isActive());
    form.setStarting(false);
    EXPECT_TRUE(form.check4VoteTimer().isActive());
    // This run uses up the kept key press, so ending the start a second time must not bring the
    // search back.
    form.tmrCheck4Vote_Timer();
    form.setStarting(false);
    EXPECT_FALSE(form.check4VoteTimer().isActive());
}

using PadhostFollowsSlideHost = PadhostWithSlideHost;

TEST_F(PadhostFollowsSlideHost, EndsWhenThePresentationProgramQuits)
{
    ASSERT_TRUE(m_slidehost.quit(m_app));
    // TearDown quits slidehost only while m_app is attached. The program has gone already, so the
    // old handle is dropped here.
    m_app = tallix::ppt::Application();
    EXPECT_TRUE(tallix::testing::hasEnded(m_padhost, 20000));
    EXPECT_EQ(m_padhost.exitCode(), 0);
}

TEST_F(PadhostFollowsSlideHost, EndsWhenThePptClosedMarkerAppears)
{
    // The file is empty: its presence alone ends padhost. It is written after SetUp, so padhost is
    // already running when it appears.
    ASSERT_TRUE(tallix::writeWholeFile(tallix::installFolder() + QStringLiteral("pptClosed"), QString()).ok);
    EXPECT_TRUE(tallix::testing::hasEnded(m_padhost, 20000));
    EXPECT_EQ(m_padhost.exitCode(), 0);
}

// The install folder's vote program is replaced by a stand-in that records its arguments.
class PadhostTrigger : public PadhostWithSlideHost
{
protected:
    void SetUp() override
    {
        const QString vote = tallix::installFolder() + QStringLiteral("vote");
        // QFile::link does not replace an existing file, so the old program has to go first. Both
        // steps come before the base SetUp, which starts padhost.
        QFile::remove(vote);
        ASSERT_TRUE(QFile::link(tallix::testing::programPath(QStringLiteral("trigger_standin")), vote));
        PadhostWithSlideHost::SetUp();
        ASSERT_TRUE(tallix::desk::join());
    }

    // Presses V in the slide-show window.
    void pressV()
    {
        std::optional<tallix::desk::WindowInfo> show;
        // The show window can come up some time after Run, so it is looked for at each press. A
        // failed ASSERT in here leaves only pressV; the calling test records the failure and runs
        // on.
        ASSERT_TRUE(waitFor([&] {
            show = tallix::desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
            return show.has_value();
        }));
        ASSERT_TRUE(tallix::desk::sendKeys(show->handle, QStringLiteral("v")));
    }

    QString argsFile() const { return tallix::installFolder() + QStringLiteral("vote.args"); }
    QString currentSlideFile() const { return tallix::installFolder() + QStringLiteral("currentSlide.txt"); }
};

TEST_F(PadhostTrigger, VOnTheVotingSlideStartsVoteWithTheShapeArguments)
{
    const tallix::ppt::SlideShowWindow show = m_app.ActivePresentation().SlideShowSettings().Run();
    ASSERT_TRUE(show.isValid());
    // The title slide has no trigger: V there starts nothing and leaves no slide file.
    pressV();
    ASSERT_TRUE(show.View().GotoSlide(2));
    pressV();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(argsFile()); }, 20000)) << "vote was not started";
    // The file can be there before it has any text, so its existence alone is not enough.
    ASSERT_TRUE(waitFor([&] { return tallix::readWholeFile(argsFile()).text.endsWith(QLatin1Char('\n')); }));
    // One argument string, the shape's arguments with ",vKey" appended.
    EXPECT_EQ(tallix::readWholeFile(argsFile()).text, QStringLiteral("1\nq1.tlx,Display,vKey\n"));
    // A missing file reads as an empty array and fails the comparison.
    EXPECT_EQ(tallix::readWholeBytes(currentSlideFile()).value_or(QByteArray()), QByteArray("2\r\n"));
    EXPECT_EQ(m_padhost.state(), QProcess::Running);
}

TEST_F(PadhostTrigger, WhileASeriesRunsVOnlyRefreshesTheSlideFile)
{
    // The marker has to be there before V is pressed, as it is what keeps the vote from starting.
    ASSERT_TRUE(
        tallix::writeWholeFile(tallix::installFolder() + QStringLiteral("chainpollRunning.txt"), QString())
            .ok);
    const tallix::ppt::SlideShowWindow show = m_app.ActivePresentation().SlideShowSettings().Run();
    ASSERT_TRUE(show.isValid());
    ASSERT_TRUE(show.View().GotoSlide(2));
    pressV();
    // The slide file shows that padhost has handled the key. Only after that does the absence of
    // the arguments file mean that no vote was started.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(currentSlideFile()); }, 20000));
    EXPECT_EQ(tallix::readWholeBytes(currentSlideFile()).value_or(QByteArray()), QByteArray("2\r\n"));
    EXPECT_FALSE(QFile::exists(argsFile()));
}

}  // namespace
