// A quick question asked in one step from a rapid template while the show runs: the real
// Columns, slidehost, the controller and vote.

#include "columns/wizard/forms/tests/WizardProcessFixture.h"
#include "formats/FlashpollTemplate.h"
#include "testing/Pictures.h"

#include <QDir>
#include <QRegularExpression>

#include <csignal>
#include <gtest/gtest.h>

using namespace tallix;
using tallix::columns::wizard::testing::kKeypads;
using tallix::columns::wizard::testing::programsOfThisInstall;
using tallix::vote::testing::unquoted;

namespace {

// The rapid template "gen_Poll.fpq" with its answers, and the show standing on slide 1.
class FlashpollProcess : public tallix::columns::wizard::testing::WizardProcess
{
protected:
    bool showWithTemplate(const QString &answers)
    {
        const QString folder = formats::FlashpollFolder(installFolder());
        if (!QDir().mkpath(folder)
            || !writeWholeFile(folder + QStringLiteral("gen_Poll.fpq"),
                QStringLiteral("1\r\n") + answers + QStringLiteral("0,0,0,0,0,0,0\r\n0,0,0,0,0,0,0\r\n")
                    + QStringLiteral("Shall we go on?\r\n")).ok)
            return false;
        m_app.Run(QStringLiteral("StartShowEdit"), {1});
        return waitUntil([&] { return showOn(1); }, 20000, 50);
    }

    bool showOn(int slide)
    {
        const ppt::SlideShowWindow show = m_app.ActivePresentation().SlideShowWindow();
        return show.isValid() && show.View().Slide().SlideIndex() == slide;
    }
};

TEST_F(FlashpollProcess, ARapidTemplateIsAskedOnANewLastSlideAndTheShowComesBack)
{
    const int slides = m_app.ActivePresentation().Slides().Count();
    // The show stands on slide 1.
    ASSERT_TRUE(showWithTemplate(QStringLiteral("3\r\nYes\r\nNo\r\nMaybe\r\n"))) << "the show did not start";

    const desk::StartResult started
        = desk::startProgram(QStringLiteral("c:\\tallix\\Columns.exe FLASHPOLL,AUTO,Poll"));
    ASSERT_TRUE(started.ok) << started.error.toStdString();

    // A new last slide with the question, the numbered answers and an invisible trigger; the show
    // moves there.
    ASSERT_TRUE(waitUntil([&] { return showOn(slides + 1); }, 30000, 50)) << "the show did not move on";
    EXPECT_TRUE(fileExists(findFileNoCase(installFolder(), QStringLiteral("flashpollactive.txt"))));
    const ppt::Slide slide = m_app.ActivePresentation().Slides().Item(slides + 1);
    EXPECT_EQ(slide.Shapes().Title().TextFrame().TextRange().Text(), QStringLiteral("Shall we go on?"));
    EXPECT_EQ(slide.Shapes().Item(2).TextFrame().TextRange().Text().split(QRegularExpression(QStringLiteral("\r\n|\r"))),
        (QStringList{QStringLiteral("1.  Yes"), QStringLiteral("2.  No"), QStringLiteral("3.  Maybe")}));
    const ppt::Shape trigger = slide.Shapes().Item(QStringLiteral("vote"));
    EXPECT_TRUE(trigger.ActionSettings(1).Run().endsWith(QStringLiteral("vote.exe FP-Shall we go on.tlx,Display")));
    EXPECT_EQ(trigger.Fill().Visible(), 0);

    if (const auto showWindow = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")))
        desk::grabWindow(showWindow->handle).save(::tallix::testing::pictureFolder(QStringLiteral("columns")) + QStringLiteral("/flashpoll-slide-in-show.png"));

    // V, and keypads 1 to 6 press 3, then keypads 1 to 4 change to 2; the presenter's key ends it.
    const std::optional<desk::WindowInfo> box = pressVoteKey();
    ASSERT_TRUE(box.has_value()) << "the vote did not start";
    vote::testing::ControllerLink controller;
    ASSERT_TRUE(controller.open());
    ASSERT_TRUE(controller.simulateUntilApplied(QStringLiteral("fakevotes=1,6,3"), QStringLiteral("[6;3]")));
    ASSERT_TRUE(controller.simulateUntilApplied(QStringLiteral("fakevotes=1,4,2"), QStringLiteral("[4;2]")));
    const QString text = endVoteToResults(*box);
    ASSERT_FALSE(text.isEmpty()) << "no results line";
    const QStringList fields = text.section(QStringLiteral("\r\n"), 0, 0).split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 6) << text.toStdString();
    EXPECT_EQ(unquoted(fields[0]), QDir(m_talk.path()).canonicalPath() + QStringLiteral("/FP-Shall we go on.tlx"));
    EXPECT_EQ(fields[1], QStringLiteral("3"));
    EXPECT_EQ(unquoted(fields[3]), QStringLiteral("2;2;2;2;3;3;") + QStringLiteral("-;").repeated(kKeypads - 6));

    if (const auto chart = columns::testing::windowOf(QStringLiteral("vote"), QStringLiteral("Voting...")))
        desk::grabWindow(chart->handle).save(::tallix::testing::pictureFolder(QStringLiteral("columns")) + QStringLiteral("/flashpoll-result-chart.png"));
    // The presenter's click puts the result chart away: the vote is over. Then the slide is hidden, the show
    // is back on slide 1, the markers say so and Columns ends.
    ASSERT_TRUE(waitUntil(
        [&] {
            if (desk::waitForExit(started.pid, 0).has_value())
                return true;
            for (const desk::WindowInfo &w : desk::windows())
                if (w.program == QLatin1String("vote") && w.visible && w.title == QLatin1String("Voting..."))
                    desk::clickWindow(w.handle, QPoint(20, 20));
            return false;
        },
        30000,
        300))
        << "Columns did not end";
    EXPECT_TRUE(showOn(1));
    EXPECT_EQ(slide.SlideShowTransition().Hidden(), -1);
    EXPECT_TRUE(fileExists(findFileNoCase(installFolder(), QStringLiteral("flashpollterminated.txt"))));
    EXPECT_FALSE(fileExists(findFileNoCase(installFolder(), QStringLiteral("flashpollactive.txt"))));
    EXPECT_TRUE(programsOfThisInstall(QStringLiteral("Columns")).isEmpty());
    tallix::testing::endProgramsOfThisInstall();
}

// The vote dies under the quick question without its end marker: Columns hides the slide, puts
// the show back, clears its markers, says so and ends, instead of waiting for ever.
TEST_F(FlashpollProcess, AVoteThatDiesEndsTheQuickQuestion)
{
    const int slides = m_app.ActivePresentation().Slides().Count();
    ASSERT_TRUE(showWithTemplate(QStringLiteral("2\r\nYes\r\nNo\r\n"))) << "the show did not start";

    // Its message is a window on the desk, answered below.
    qputenv("TALLIX_PROMPTS", "windows");
    const desk::StartResult started
        = desk::startProgram(QStringLiteral("c:\\tallix\\Columns.exe FLASHPOLL,AUTO,Poll"));
    qunsetenv("TALLIX_PROMPTS");
    ASSERT_TRUE(started.ok) << started.error.toStdString();
    ASSERT_TRUE(waitUntil([&] { return showOn(slides + 1); }, 30000, 50)) << "the show did not move on";
    ASSERT_TRUE(pressVoteKey().has_value()) << "the vote did not start";

    const QList<qint64> votes = programsOfThisInstall(QStringLiteral("vote"));
    ASSERT_EQ(votes.size(), 1);
    ASSERT_EQ(::kill(pid_t(votes.first()), SIGKILL), 0);

    std::optional<desk::WindowInfo> said;
    ASSERT_TRUE(waitUntil(
        [&] {
            // A V still queued in the show may start another vote: it dies too.
            for (const qint64 pid : programsOfThisInstall(QStringLiteral("vote")))
                ::kill(pid_t(pid), SIGKILL);
            for (const desk::WindowInfo &w : desk::windows())
                if (w.program == QLatin1String("Columns") && w.visible && w.title == QLatin1String("Flashpoll"))
                    said = w;
            return said.has_value();
        },
        30000,
        50))
        << "Columns did not say the vote was gone";
    // Said once the show is back and the markers are cleared.
    EXPECT_TRUE(showOn(1));
    const ppt::Slide slide = m_app.ActivePresentation().Slides().Item(slides + 1);
    EXPECT_EQ(slide.SlideShowTransition().Hidden(), -1);
    EXPECT_FALSE(fileExists(findFileNoCase(installFolder(), QStringLiteral("flashpollactive.txt"))));
    EXPECT_TRUE(fileExists(findFileNoCase(installFolder(), QStringLiteral("flashpollterminated.txt"))));
    ASSERT_TRUE(desk::sendKeys(said->handle, QStringLiteral("{ENTER}")));
    EXPECT_TRUE(desk::waitForExit(started.pid, 20000).has_value()) << "Columns did not end";
    tallix::testing::endProgramsOfThisInstall();
}

}  // namespace
