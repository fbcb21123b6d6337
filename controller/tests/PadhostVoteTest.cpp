#include "common/Files.h"
#include "controller/tests/PadhostFleetwood.h"
#include "platform/desk/Processes.h"
#include "testing/TestEnv.h"

#include <QDirIterator>
#include <QFile>

namespace {

using tallix::controller::testing::PadhostWithFleetwood;
using tallix::ppt::testing::waitFor;

// The whole road of a vote: V on the voting slide of the sample, the vote program that padhost
// starts, key presses of the simulated receiver and the vote's results line.
class PadhostStartsAVote : public PadhostWithFleetwood
{
protected:
    static bool running(qint64 pid)
    {
        const std::optional<QByteArray> stat
            = tallix::readWholeBytes(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat)
            return false;
        const qsizetype close = stat->lastIndexOf(')');
        return close < 0 || stat->mid(close + 2, 1) != "Z";
    }

    std::optional<tallix::desk::WindowInfo> window(const QString &pattern)
    {
        std::optional<tallix::desk::WindowInfo> found;
        waitFor([&] { return (found = tallix::desk::findWindowLike(pattern)).has_value(); }, 30000);
        return found;
    }

    // The arguments the process was started with, after the program.
    static QStringList arguments(qint64 pid)
    {
        const std::optional<QByteArray> line
            = tallix::readWholeBytes(QStringLiteral("/proc/%1/cmdline").arg(pid));
        QStringList args
            = QString::fromLocal8Bit(line.value_or(QByteArray())).split(QChar(0), Qt::SkipEmptyParts);
        return args.mid(1);
    }

    QString votesRec() const
    {
        QDirIterator it(m_presentationDir.path(),
            {QStringLiteral("votes.rec")},
            QDir::Files,
            QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }

    qint64 m_votePid = 0;
};

TEST_F(PadhostStartsAVote, VOnTheVotingSlideRunsTheVoteThroughTheReceiver)
{
    ASSERT_TRUE(tallix::desk::join());
    const tallix::ppt::SlideShowWindow show = m_app.ActivePresentation().SlideShowSettings().Run();
    ASSERT_TRUE(show.isValid());
    ASSERT_TRUE(show.View().GotoSlide(2));
    const std::optional<tallix::desk::WindowInfo> showWindow
        = window(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(showWindow);
    ASSERT_TRUE(tallix::desk::sendKeys(showWindow->handle, QStringLiteral("v")));

    // padhost starts the vote program with the shape's arguments and ",vKey" as one argument.
    const std::optional<tallix::desk::WindowInfo> box = window(QStringLiteral("Voting..."));
    ASSERT_TRUE(box) << "the vote did not start";
    m_votePid = box->pid;
    EXPECT_EQ(arguments(m_votePid), QStringList{QStringLiteral("q1.tlx,Display,vKey")});
    EXPECT_EQ(tallix::readWholeBytes(tallix::installFolder() + QStringLiteral("currentSlide.txt")),
        QByteArray("2\r\n"));

    // Once the vote has started the receivers, the simulated receiver's keypads all press 2 and
    // the vote acknowledges the batch.
    ASSERT_TRUE(waitFor(
        [&] {
            m_client.linkExecute(QStringLiteral("fakevotes=1,-1,2"));
            return waitFor([&] { return dataHeld(QStringLiteral("[50;2]")); }, 500);
        },
        30000))
        << m_texts.join('|').toStdString();
    ASSERT_TRUE(waitFor([&] { return !m_texts.isEmpty() && m_texts.last().isEmpty(); }, 20000))
        << "the batch was not acknowledged";
    // The vote also opened the Fleetwood base and told it the vote's four answers.
    EXPECT_TRUE(m_pty.received().contains("RSAK4")) << m_pty.received().toStdString();

    // The presenter ends the vote; its results line holds every keypad's answer.
    ASSERT_TRUE(waitFor(
        [&] {
            if (const auto b = tallix::desk::findWindowLike(QStringLiteral("Voting...")))
                tallix::desk::sendKeys(b->handle, QStringLiteral("{ENTER}"));
            return !votesRec().isEmpty();
        },
        30000))
        << "no results line";
    const QString text = tallix::readWholeFile(votesRec()).text;
    const QStringList fields = text.trimmed().split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 6) << text.toStdString();
    EXPECT_EQ(fields[2], QStringLiteral("50"));
    EXPECT_EQ(fields[3], QLatin1Char('"') + QStringLiteral("2;").repeated(50) + QLatin1Char('"'));

    // The chart waits on the presenter, but the vote does not outlive the controller and the
    // presentation program.
    m_padhost.kill();
    ASSERT_TRUE(tallix::testing::hasEnded(m_padhost, 10000));
    ASSERT_TRUE(m_slidehost.quit(m_app));
    m_app = {};
    EXPECT_TRUE(waitFor([&] { return !running(m_votePid); }, 30000)) << "the vote outlived its slide show";
}

}  // namespace
