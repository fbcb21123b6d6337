/*
 * Starts the vote and tallyout programs as child processes beside a running presentation and
 * judges tallyout from outside: by exit code, marker file and the shapes on slide 2. A test that
 * needs results calls runDemoVote first, which drives the vote by keystrokes until votes.rec lies
 * in the talk folder. runTallyout then carries one insertion to its end. The argument string names
 * no slide, so the tests select slide 2 beforehand.
 */
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/Repeat.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix;

namespace {

using tallix::vote::testing::readAll;

// slidehost showing the sample's voting slide, the controller, the vote runner, then tallyout.
class TallyoutProcessTest : public vote::testing::SuiteVoteTest
{
protected:
    // Runs the sample's vote to its end with an answer from every keypad.
    bool runDemoVote()
    {
        m_vote.setProcessChannelMode(QProcess::ForwardedChannels);
        m_vote.start(tallix::testing::programPath(QStringLiteral("vote")), {QStringLiteral("q1.tlx,Display")});
        std::optional<desk::WindowInfo> box;
        if (!m_vote.waitForStarted(10000)
            || !waitUntil([&] { return (box = desk::findWindowLike(QStringLiteral("Voting..."))).has_value(); },
                30000, 50))
            return false;
        // The chart comes up under the same title as the box, so only a different window handle
        // shows that the key g has worked; the key is repeated until then.
        std::optional<desk::WindowInfo> chart;
        if (!tallix::testing::repeatUntil([&] { desk::sendKeys(box->handle, QStringLiteral("g")); },
                [&] {
                    chart = desk::findWindowLike(QStringLiteral("Voting..."));
                    return chart && chart->handle != box->handle;
                },
                30000, 100))
            return false;
        waitUntil(
            [&] {
                // Asked first because waitForFinished returns false for a process that has already
                // ended: the loop would go on sending keys until its 30 seconds ran out.
                if (m_vote.state() == QProcess::NotRunning)
                    return true;
                desk::sendKeys(chart->handle, QStringLiteral("n"));
                return m_vote.waitForFinished(300);
            },
            30000, 50);
        return QFile::exists(m_suite.talk.path() + QStringLiteral("/votes.rec"));
    }

    // Returns tallyout's own exit code, -100 if it did not start, or -101 if it was killed after
    // 60 seconds. Those two are nonzero as well, so the tests that expect a failure also compare
    // the marker.
    int runTallyout(const QString &arguments)
    {
        QProcess tallyout;
        tallyout.setProcessChannelMode(QProcess::ForwardedChannels);
        tallyout.start(tallix::testing::programPath(QStringLiteral("tallyout")), {arguments});
        if (!tallyout.waitForStarted(10000))
            return -100;
        waitUntil([&] { return tallyout.waitForFinished(50); }, 60000, 50);
        if (tallyout.state() != QProcess::NotRunning) {
            tallyout.kill();
            tallyout.waitForFinished(5000);
            return -101;
        }
        return tallyout.exitCode();
    }

    // The marker lies in the install folder, not the talk folder. Its quotes and line end are part
    // of the text compared.
    QString marker() const { return readAll(installFolder() + QStringLiteral("tallyoutTerminated.txt")); }
};

TEST_F(TallyoutProcessTest, TheDemoVotesResultLandsOnItsSlideAsANamedPicture)
{
    ASSERT_TRUE(runDemoVote());
    ppt::Application app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    const ppt::Presentation presentation = app.ActivePresentation();
    const ppt::Slide slide = presentation.Slides().Item(2);
    ASSERT_TRUE(slide.Select());
    const int shapesBefore = slide.Shapes().Count();
    const int slidesBefore = presentation.Slides().Count();

    EXPECT_EQ(runTallyout(QStringLiteral("single,NULL")), 0);
    EXPECT_EQ(marker(), QStringLiteral("\"Finished whatever I was doing\"\r\n"));
    const ppt::Shape picture = slide.Shapes().Item(QStringLiteral("tallix chart 1"));
    ASSERT_TRUE(picture.isValid());
    EXPECT_EQ(picture.Visible(), -1);
    // The chart box of q1.tlx (0.48, 0.25, 0.47, 0.59) on a 720 by 540 slide.
    EXPECT_NEAR(picture.Left(), 0.48 * 720, 0.5);
    // In points: top 135, width 338.4, height 318.6, each within half a point.
    EXPECT_NEAR(picture.Top(), 0.25 * 540, 0.5);
    EXPECT_NEAR(picture.Width(), 0.47 * 720, 0.5);
    EXPECT_NEAR(picture.Height(), 0.59 * 540, 0.5);
    EXPECT_EQ(slide.Shapes().Count(), shapesBefore + 1);
    EXPECT_EQ(presentation.Slides().Count(), slidesBefore);

    // A second insertion replaces the picture of that name.
    EXPECT_EQ(runTallyout(QStringLiteral("single,NULL")), 0);
    // Still one more than before the first insertion; a second picture beside the old one would
    // make it two more.
    EXPECT_EQ(slide.Shapes().Count(), shapesBefore + 1);
}

// No vote is run here, so the first insertion finds a readable q1.tlx but no results. The case
// that rewrites the vote shape's action comes last, because the first one needs the shape to name
// the real definition.
TEST_F(TallyoutProcessTest, FailuresEndWithTheirOwnMarker)
{
    ppt::Application app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    const ppt::Slide slide = app.ActivePresentation().Slides().Item(2);
    ASSERT_TRUE(slide.Select());
    // No votes.rec yet.
    EXPECT_NE(runTallyout(QStringLiteral("single,NULL")), 0);
    EXPECT_EQ(marker(), QStringLiteral("\"could not find results\"\r\n"));
    EXPECT_FALSE(slide.Shapes().Item(QStringLiteral("tallix chart 1")).isValid());
    EXPECT_NE(runTallyout(QStringLiteral("sideways")), 0);
    EXPECT_EQ(marker(), QStringLiteral("\"failed - unknown mode\"\r\n"));
    // A trigger naming a file outside the presentation's folder reads nothing.
    ASSERT_TRUE(slide.Shapes().Item(QStringLiteral("vote")).ActionSettings(1).setRun(
        QStringLiteral("c:\\tallix\\vote.exe ..\\q1.tlx,Display")));
    EXPECT_NE(runTallyout(QStringLiteral("single,NULL")), 0);
    EXPECT_EQ(marker(), QStringLiteral("\"tlx file not found\"\r\n"));
}

// A definition that is empty, foreign or a link out of the folder is refused as a missing one:
// nothing is inserted, even with the vote's results at hand.
TEST_F(TallyoutProcessTest, AnUnreadableDefinitionEndsAsAMissingOne)
{
    ASSERT_TRUE(runDemoVote());
    ppt::Application app = ppt::Application::attach();
    ASSERT_TRUE(app.isAttached());
    const ppt::Slide slide = app.ActivePresentation().Slides().Item(2);
    ASSERT_TRUE(slide.Select());
    const QString definition = m_suite.talk.path() + QStringLiteral("/q1.tlx");
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.path() + QStringLiteral("/q1.tlx");
    // Copied before the loop removes the original. The copy is a good definition, so the link case
    // can be refused only for where the link leads, not for its content.
    ASSERT_TRUE(QFile::copy(definition, outside));

    struct Case
    {
        const char *name;
        QByteArray bytes;  // the definition's content
        bool link;  // a link to the good copy outside in its place
    };
    const Case cases[] = {
        {"empty", QByteArray(), false},
        {"garbage", QByteArray("PK\x03\x04 not a vote at all\r\n\x01\x02", 26), false},
        {"link out of the folder", QByteArray(), true},
    };
    for (const Case &c : cases) {
        // QFile::link does not overwrite an existing file, so the definition left by the round
        // before has to go first.
        QFile::remove(definition);
        if (c.link) {
            ASSERT_TRUE(QFile::link(outside, definition)) << c.name;
        } else {
            // The file object ends with this block, which flushes and closes the definition before
            // tallyout reads it.
            QFile f(definition);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << c.name;
            f.write(c.bytes);
        }
        EXPECT_NE(runTallyout(QStringLiteral("single,NULL")), 0) << c.name;
        EXPECT_EQ(marker(), QStringLiteral("\"tlx file not found\"\r\n")) << c.name;
        EXPECT_FALSE(slide.Shapes().Item(QStringLiteral("tallix chart 1")).isValid()) << c.name;
    }
}

}  // namespace
