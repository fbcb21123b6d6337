#include "common/Csv.h"
#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tallix;

namespace {

// A text or rating vote run by the vote program on the sample's voting slide, answered with the
// test key of keyboard voting.
class TextRatingProcessTest : public vote::testing::SuiteVoteTest
{
protected:
    void writeDefinition(const QString &name, const formats::VoteDefinition &def)
    {
        ASSERT_TRUE(formats::WriteVoteDefinition(m_suite.talk.path() + QLatin1Char('/') + name, def));
    }

    // Starts the vote and presses the test key in whichever votes-cast window is up (a rating
    // vote brings up one per item) until the program ends.
    bool voteUntilEnded(const QString &file)
    {
        m_vote.setProcessChannelMode(QProcess::ForwardedChannels);
        m_vote.start(
            tallix::testing::programPath(QStringLiteral("vote")), {file + QStringLiteral(",Display")});
        if (!m_vote.waitForStarted(10000))
            return false;
        const bool ended = waitUntil(
            [&] {
                if (m_vote.state() == QProcess::NotRunning)
                    return true;
                // The result chart window carries the same title: the box is the small one.
                for (const desk::WindowInfo &w : desk::windows()) {
                    if (w.visible && w.title == QLatin1String("Voting...") && w.rect.width() < 700)
                        desk::sendKeys(w.handle, QStringLiteral("g"));
                }
                return m_vote.waitForFinished(200);
            },
            60000,
            50);
        EXPECT_TRUE(ended)
            << readWholeFile(m_suite.talk.path() + QStringLiteral("/votes.rec")).text.toStdString();
        EXPECT_EQ(m_vote.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_vote.exitCode(), 0);
        return ended && m_vote.exitStatus() == QProcess::NormalExit && m_vote.exitCode() == 0;
    }

    QStringList votesLines() const
    {
        const TextRead read = readWholeFile(m_suite.talk.path() + QStringLiteral("/votes.rec"));
        QStringList lines = read.text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    QString voteName(const QString &file) const
    {
        return QDir(m_suite.talk.path()).canonicalPath() + QLatin1Char('/') + file;
    }

    // rate.tlx, a rating vote of three items with an earlier run on record, and the display
    // program's stand-in, which records its arguments and the windows it finds (and leaves the
    // given result word).
    void writeRatingWithEarlierRun(bool showGraphs, const QString &displayWord = QString())
    {
        formats::VoteDefinition def;
        def.VoteType = 7;
        def.AnswerCount = 5;
        def.StartFrom = 1;
        def.RateItemCount = 3;
        def.ShowGraphs = showGraphs;
        writeDefinition(QStringLiteral("rate.tlx"), def);
        ASSERT_TRUE(writeWholeFile(m_suite.talk.path() + QStringLiteral("/votes.rec"),
            QStringLiteral("\"%1\",5,3,1;2;3;,10:00:00,16/12/2026\r\n")
                .arg(voteName(QStringLiteral("rate.tlx;1of3"))))
                        .ok);
        const QString zazude = installFolder() + QStringLiteral("Zazude");
        QFile::remove(zazude);
        ASSERT_TRUE(QFile::link(tallix::testing::programPath(QStringLiteral("trigger_standin")), zazude));
        if (!displayWord.isEmpty()) {
            ASSERT_TRUE(writeWholeFile(installFolder() + QStringLiteral("Zazude.word"), displayWord).ok);
        }
    }
};

TEST_F(TextRatingProcessTest, RatingVoteWritesOneLinePerItem)
{
    formats::VoteDefinition def;
    def.VoteType = 7;
    def.AnswerCount = 5;
    def.StartFrom = 1;
    def.RateItemCount = 3;
    def.ShowGraphs = false;
    writeDefinition(QStringLiteral("rate.tlx"), def);
    ASSERT_TRUE(voteUntilEnded(QStringLiteral("rate.tlx")));

    const QStringList lines = votesLines();
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(getCsvField(lines[i], 1), voteName(QStringLiteral("rate.tlx;%1of3").arg(i + 1)));
        const QStringList entries = getCsvField(lines[i], 4).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        EXPECT_EQ(entries.size(), getCsvField(lines[i], 3).toInt());
        for (const QString &e : entries)
            EXPECT_TRUE(e.toInt() >= 1 && e.toInt() <= 5) << e.toStdString();
    }
    const QString word = readWholeFile(installFolder() + QStringLiteral("voteTerminated.txt")).text;
    EXPECT_TRUE(word.startsWith(QStringLiteral("\"Vote finished\"\r\n"))) << word.toStdString();
}

TEST_F(TextRatingProcessTest, CountdownRatingItemsEndThemselves)
{
    formats::VoteDefinition def;
    def.VoteType = 7;
    def.VoteKind = 1;
    def.CountdownSeconds = 1;
    def.AnswerCount = 5;
    def.StartFrom = 1;
    def.RateItemCount = 2;
    def.ShowGraphs = false;
    writeDefinition(QStringLiteral("timed.tlx"), def);
    m_vote.setProcessChannelMode(QProcess::ForwardedChannels);
    m_vote.start(tallix::testing::programPath(QStringLiteral("vote")), {QStringLiteral("timed.tlx,Display")});
    ASSERT_TRUE(m_vote.waitForStarted(10000));
    // Nobody answers: each item ends when its second is up.
    ASSERT_TRUE(tallix::testing::hasEnded(m_vote, 60000));
    EXPECT_EQ(m_vote.exitCode(), 0);
    const QStringList lines = votesLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(getCsvField(lines[1], 1), voteName(QStringLiteral("timed.tlx;2of2")));
    EXPECT_FALSE(getCsvField(lines[0], 4).contains(QRegularExpression(QStringLiteral("[0-9]"))));
}

TEST_F(TextRatingProcessTest, TextVoteWritesOneLine)
{
    formats::VoteDefinition def;
    def.VoteType = 6;
    def.AnswerCount = 4;
    def.StartFrom = 1;
    def.TextSetCount = 1;
    def.ShowGraphs = false;
    writeDefinition(QStringLiteral("words.tlx"), def);
    ASSERT_TRUE(voteUntilEnded(QStringLiteral("words.tlx")));

    const QStringList lines = votesLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(getCsvField(lines[0], 1), voteName(QStringLiteral("words.tlx")));
    EXPECT_EQ(getCsvField(lines[0], 2), QStringLiteral("4"));
    const QString word = readWholeFile(installFolder() + QStringLiteral("voteTerminated.txt")).text;
    EXPECT_TRUE(word.startsWith(QStringLiteral("\"Vote finished\"\r\n"))) << word.toStdString();
}

// Escape during a rating vote with earlier runs on record: the rating chart is put away before
// the display program shows the earlier results over the slide.
TEST_F(TextRatingProcessTest, EscapePutsTheRatingChartAwayBeforeEarlierResults)
{
    ASSERT_NO_FATAL_FAILURE(writeRatingWithEarlierRun(true));

    m_vote.setProcessChannelMode(QProcess::ForwardedChannels);
    // "nocheck": no offer of the earlier results at start-up.
    m_vote.start(
        tallix::testing::programPath(QStringLiteral("vote")), {QStringLiteral("rate.tlx,Display,,,nocheck")});
    ASSERT_TRUE(m_vote.waitForStarted(10000));
    const auto voteWindows = [&] {
        QList<desk::WindowInfo> list;
        for (const desk::WindowInfo &w : desk::windows()) {
            if (w.pid == m_vote.processId() && w.visible && w.title == QLatin1String("Voting..."))
                list.append(w);
        }
        return list;
    };
    // The first item is answered; the rating chart then stands over the slide with the box.
    std::optional<desk::WindowInfo> box;
    ASSERT_TRUE(waitUntil(
        [&] {
            bool chart = false;
            for (const desk::WindowInfo &w : voteWindows()) {
                if (w.rect.width() < 700)
                    box = w;
                else
                    chart = true;
            }
            if (chart && box)
                return true;
            if (box)
                desk::sendKeys(box->handle, QStringLiteral("g"));
            return false;
        },
        30000,
        100));
    const QString args = installFolder() + QStringLiteral("Zazude.args");
    ASSERT_TRUE(waitUntil(
        [&] {
            if (QFile::exists(args) || m_vote.state() == QProcess::NotRunning)
                return true;
            desk::sendKeys(box->handle, QStringLiteral("{ESC}"));
            return false;
        },
        30000,
        100));
    ASSERT_TRUE(m_vote.state() == QProcess::NotRunning || m_vote.waitForFinished(30000));
    EXPECT_EQ(m_vote.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_vote.exitCode(), 0);
    const QStringList given = readWholeFile(args).text.split(QLatin1Char('\n'));
    ASSERT_GE(given.size(), 2);
    EXPECT_TRUE(given[1].startsWith(QStringLiteral("rate.tlx,Display,LaunchedFromVote,SLIDE")))
        << given[1].toStdString();
    const QString windows = readWholeFile(installFolder() + QStringLiteral("Zazude.windows")).text;
    // Neither the rating chart nor the votes-cast box stood over the slide any more.
    EXPECT_TRUE(windows.contains(QStringLiteral("|Voting...\n"))) << windows.toStdString();
    EXPECT_FALSE(windows.contains(QRegularExpression(
        QStringLiteral("^vote\\|1\\|\\d+\\|Voting\\.\\.\\.$"), QRegularExpression::MultilineOption)))
        << windows.toStdString();
}

TEST_F(TextRatingProcessTest, AVoteThatGoesOnAfterEarlierResultsAtItsStartShowsItsBox)
{
    // The display program shows the earlier results and hands the vote back.
    ASSERT_NO_FATAL_FAILURE(writeRatingWithEarlierRun(false, QStringLiteral("doVote")));

    m_vote.setProcessChannelMode(QProcess::ForwardedChannels);
    m_vote.start(tallix::testing::programPath(QStringLiteral("vote")), {QStringLiteral("rate.tlx,Display")});
    ASSERT_TRUE(m_vote.waitForStarted(10000));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(installFolder() + QStringLiteral("Zazude.args")); }, 30000, 50));
    // The vote goes on with its votes-cast box over the show.
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const desk::WindowInfo &w : desk::windows()) {
                if (w.pid == m_vote.processId() && w.visible && w.title == QLatin1String("Voting...")
                    && w.rect.width() < 700)
                    return true;
            }
            return false;
        },
        30000,
        100));
    EXPECT_EQ(m_vote.state(), QProcess::Running);
}

}  // namespace
