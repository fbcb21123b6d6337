#include "platform/dde/DdeClient.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix;

namespace {

using tallix::vote::testing::readAll;
using tallix::vote::testing::unquoted;

// slidehost showing the voting slide of the sample, the controller and the vote runner.
class VoteProcessTest : public vote::testing::SuiteVoteTest
{
protected:
    // Starts the vote as the sample's voting shape does and waits for its votes-cast window.
    std::optional<desk::WindowInfo> startVote()
    {
        m_vote.setProcessChannelMode(QProcess::ForwardedChannels);
        m_vote.start(
            tallix::testing::programPath(QStringLiteral("vote")), {QStringLiteral("q1.tlx,Display")});
        std::optional<desk::WindowInfo> box;
        if (m_vote.waitForStarted(10000))
            waitUntil([&] { return (box = desk::findWindowLike(QStringLiteral("Voting..."))).has_value(); },
                30000,
                50);
        return box;
    }
    // Keys that come before the vote runs are ignored, so the key is pressed until it takes.
    bool pressUntilEnded(const desk::WindowInfo &box, const QString &keys)
    {
        const bool ended = waitUntil(
            [&] {
                if (m_vote.state() == QProcess::NotRunning)
                    return true;
                desk::sendKeys(box.handle, keys);
                return m_vote.waitForFinished(300);
            },
            30000,
            50);
        return ended && m_vote.exitStatus() == QProcess::NormalExit && m_vote.exitCode() == 0;
    }
};

TEST_F(VoteProcessTest, KeyboardVoteWritesItsResultsLineAndResultWord)
{
    const std::optional<desk::WindowInfo> box = startVote();
    ASSERT_TRUE(box.has_value());
    // The test key fills in an answer for every keypad of the controller's range and ends the
    // vote; the result chart window then stands over the slide show until the presenter's key.
    std::optional<desk::WindowInfo> chart;
    ASSERT_TRUE(waitUntil(
        [&] {
            chart = desk::findWindowLike(QStringLiteral("Voting..."));
            if (chart && chart->handle != box->handle)
                return true;
            desk::sendKeys(box->handle, QStringLiteral("g"));
            return false;
        },
        30000,
        100));
    EXPECT_EQ(chart->program, QStringLiteral("vote"));
    const std::optional<desk::WindowInfo> show
        = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show.has_value());
    EXPECT_TRUE(show->rect.contains(chart->rect)) << chart->rect.x() << "," << chart->rect.y();
    const QImage picture = desk::grabWindow(chart->handle);
    EXPECT_FALSE(picture.isNull());
    EXPECT_FALSE(QFile::exists(installFolder() + QStringLiteral("voteTerminated.txt")));
    ASSERT_TRUE(pressUntilEnded(*chart, QStringLiteral("n")));

    // votes.rec: one line of six fields.
    const QString text = readAll(m_suite.talk.path() + QStringLiteral("/votes.rec"));
    ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n"))) << text.toStdString();
    const QStringList lines = text.left(text.size() - 2).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 1) << text.toStdString();
    const QStringList fields = lines.first().split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 6) << lines.first().toStdString();
    EXPECT_EQ(unquoted(fields[0]), QDir(m_suite.talk.path()).canonicalPath() + QStringLiteral("/q1.tlx"));
    EXPECT_EQ(fields[1], QStringLiteral("4"));
    EXPECT_EQ(fields[2], QStringLiteral("50"));  // the controller's highest keypad
    QStringList entries = unquoted(fields[3]).split(QLatin1Char(';'));
    ASSERT_EQ(entries.takeLast(), QString());  // every entry ends in ";"
    ASSERT_EQ(entries.size(), 50);
    for (const QString &e : entries) {
        bool ok = false;
        const int v = e.toInt(&ok);
        EXPECT_TRUE(ok && v >= 1 && v <= 4) << e.toStdString();
    }
    EXPECT_FALSE(unquoted(fields[4]).isEmpty());
    EXPECT_FALSE(unquoted(fields[5]).isEmpty());

    const QString word = readAll(installFolder() + QStringLiteral("voteTerminated.txt"));
    EXPECT_TRUE(word.startsWith(QStringLiteral("\"Vote finished\"\r\n"))) << word.toStdString();
}

// The box stands enabled only once the vote collects: answers typed as soon as it is enabled
// all count, and Return ends the vote after them.
TEST_F(VoteProcessTest, AnswersTypedOnceTheBoxIsEnabledAllCount)
{
    const std::optional<desk::WindowInfo> box = startVote();
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> w = desk::findWindowLike(QStringLiteral("Voting..."));
            return w && w->handle == box->handle && w->enabled;
        },
        60000,
        5))
        << "the votes-cast box never took input";
    ASSERT_TRUE(desk::sendKeys(box->handle, QStringLiteral("123{ENTER}")));
    std::optional<desk::WindowInfo> chart;
    ASSERT_TRUE(waitUntil(
        [&] {
            chart = desk::findWindowLike(QStringLiteral("Voting..."));
            return chart && chart->handle != box->handle;
        },
        60000,
        50))
        << "the typed keys did not end the vote";
    ASSERT_TRUE(pressUntilEnded(*chart, QStringLiteral("n")));

    const QString text = readAll(m_suite.talk.path() + QStringLiteral("/votes.rec"));
    const QStringList fields = text.trimmed().split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 6) << text.toStdString();
    EXPECT_TRUE(unquoted(fields[3]).startsWith(QStringLiteral("1;2;3;-;"))) << fields[3].toStdString();
}

TEST_F(VoteProcessTest, EscapeQuitsWithoutAResultsLine)
{
    const std::optional<desk::WindowInfo> box = startVote();
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(pressUntilEnded(*box, QStringLiteral("{ESC}")));

    EXPECT_FALSE(QFile::exists(m_suite.talk.path() + QStringLiteral("/votes.rec")));
    const QString word = readAll(installFolder() + QStringLiteral("voteTerminated.txt"));
    EXPECT_TRUE(word.startsWith(QStringLiteral("\"Vote finished\"\r\n"))) << word.toStdString();
    // The slide show stays on the voting slide.
    EXPECT_TRUE(desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")).has_value());
}

// The result chart waits on the presenter; once the controller and the presentation program
// have gone, the vote ends by itself with its word instead of waiting for ever.
TEST_F(VoteProcessTest, TheResultChartEndsWithThePresentationProgram)
{
    const std::optional<desk::WindowInfo> box = startVote();
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::optional<desk::WindowInfo> chart = desk::findWindowLike(QStringLiteral("Voting..."));
            if (chart && chart->handle != box->handle)
                return true;
            desk::sendKeys(box->handle, QStringLiteral("g"));
            return false;
        },
        30000,
        100));
    ASSERT_TRUE(waitUntil(
        [&] { return QFile::exists(m_suite.talk.path() + QStringLiteral("/votes.rec")); }, 10000, 50));

    for (QProcess *p : {&m_suite.padhost, &m_suite.slidehost}) {
        p->kill();
        ASSERT_TRUE(tallix::testing::hasEnded(*p, 10000));
    }
    ASSERT_TRUE(tallix::testing::hasEnded(m_vote, 30000)) << "the vote outlived its slide show";
    EXPECT_EQ(m_vote.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_vote.exitCode(), 0);
    const QString word = readAll(installFolder() + QStringLiteral("voteTerminated.txt"));
    EXPECT_TRUE(word.startsWith(QStringLiteral("\"Vote finished\"\r\n"))) << word.toStdString();
}

// Files a vote meets that someone else made: none may hang the vote, glue its record onto
// another or write outside the presentation folder.
struct HostileFileCase
{
    const char *name;
    void (*prepare)(const QString &talk, const QString &outside);
    void (*check)(const QString &talk, const QString &outside);
};

void replaceAnswerCount(const QString &talk, const QString &)
{
    QFile f(talk + QStringLiteral("/q1.tlx"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype firstComma = bytes.indexOf(',');
    const qsizetype secondComma = bytes.indexOf(',', firstComma + 1);
    bytes.replace(firstComma + 1, secondComma - firstComma - 1, "32767");
    f.resize(0);
    f.write(bytes);
}

// The definition is refused as a missing one is: the run's result word says so and no vote
// is recorded.
void refusedAsUnreadable(const QString &talk, const QString &)
{
    const QString word = readAll(installFolder() + QStringLiteral("voteTerminated.txt"));
    EXPECT_TRUE(word.startsWith(QStringLiteral("\"Unable to load vote info\"\r\n"))) << word.toStdString();
    EXPECT_FALSE(QFile::exists(talk + QStringLiteral("/votes.rec")));
}

void writeDefinition(const QString &talk, const QByteArray &bytes)
{
    QFile f(talk + QStringLiteral("/q1.tlx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const HostileFileCase kHostileFiles[] = {
    {"EmptyDefinition", [](const QString &talk, const QString &) { writeDefinition(talk, QByteArray()); },
        refusedAsUnreadable},
    {"GarbageDefinition",
        [](const QString &talk, const QString &) {
            writeDefinition(talk, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR garbage, not a vote\r\n", 36));
        },
        refusedAsUnreadable},
    {"DefinitionLinkedOutOfTheFolder",
        [](const QString &talk, const QString &outside) {
            // A whole, good definition, but outside the presentation's folder.
            ASSERT_TRUE(QFile::rename(talk + QStringLiteral("/q1.tlx"), outside));
            ASSERT_TRUE(QFile::link(outside, talk + QStringLiteral("/q1.tlx")));
        },
        refusedAsUnreadable},
    {"AnswerCountPastTheFormat",
        replaceAnswerCount,
        [](const QString &talk, const QString &) {
            // The vote ran on a bounded count: its line holds at most twelve answers.
            const QStringList fields = readAll(talk + QStringLiteral("/votes.rec")).split(QLatin1Char(','));
            ASSERT_GT(fields.size(), 3);
            EXPECT_GE(fields[1].toInt(), 0);
            EXPECT_LE(fields[1].toInt(), 12) << fields[1].toStdString();
        }},
    {"ResultsFileWithoutItsLastLineEnd",
        [](const QString &talk, const QString &) {
            QFile f(talk + QStringLiteral("/votes.rec"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("\"earlier.tlx\",2,3,1;2;-;,10:00:00,17/12/2026");
        },
        [](const QString &talk, const QString &) {
            const QStringList lines
                = readAll(talk + QStringLiteral("/votes.rec")).split(QStringLiteral("\r\n"));
            ASSERT_GE(lines.size(), 3);
            EXPECT_EQ(lines[0], QStringLiteral("\"earlier.tlx\",2,3,1;2;-;,10:00:00,17/12/2026"));
            EXPECT_TRUE(lines[1].contains(QStringLiteral("q1.tlx"))) << lines[1].toStdString();
            EXPECT_TRUE(lines.last().isEmpty());
        }},
    {"ResultsFileLinkedOutOfTheFolder",
        [](const QString &talk, const QString &outside) {
            QFile f(outside);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kept\r\n");
            f.close();
            ASSERT_TRUE(QFile::link(outside, talk + QStringLiteral("/votes.rec")));
        },
        [](const QString &, const QString &outside) {
            EXPECT_EQ(readAll(outside), QStringLiteral("kept\r\n"));
        }},
};

class HostileFiles
    : public VoteProcessTest
    , public ::testing::WithParamInterface<HostileFileCase>
{
};

TEST_P(HostileFiles, LoseNoVoteAndOpenNoDoor)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.path() + QStringLiteral("/outside.rec");
    GetParam().prepare(m_suite.talk.path(), outside);

    m_vote.setProcessChannelMode(QProcess::ForwardedChannels);
    m_vote.start(tallix::testing::programPath(QStringLiteral("vote")), {QStringLiteral("q1.tlx,Display")});
    ASSERT_TRUE(m_vote.waitForStarted(10000));
    // Messages are answered, the vote is filled in by the test key and its chart put away.
    // The first "Voting..." window is the votes-cast box: it only ever gets the test key, as
    // "n" there would end the vote before the test key's answers have come in.
    std::optional<qint64> box;
    const bool ended = waitUntil(
        [&] {
            if (m_vote.state() == QProcess::NotRunning)
                return true;
            for (const desk::WindowInfo &w : desk::windows()) {
                if (w.pid != m_vote.processId() || !w.visible)
                    continue;
                if (w.title == QLatin1String("Voting...") && (!box || *box == w.handle)) {
                    box = w.handle;
                    desk::sendKeys(w.handle, QStringLiteral("g"));
                } else {
                    desk::sendKeys(w.handle, QStringLiteral("{ENTER}"));
                    desk::sendKeys(w.handle, QStringLiteral("n"));
                }
            }
            return m_vote.waitForFinished(200);
        },
        60000,
        50);
    ASSERT_TRUE(ended) << "the vote did not end";
    EXPECT_EQ(m_vote.exitStatus(), QProcess::NormalExit);
    GetParam().check(m_suite.talk.path(), outside);
}

INSTANTIATE_TEST_SUITE_P(Vote, HostileFiles, ::testing::ValuesIn(kHostileFiles),
    [](const ::testing::TestParamInfo<HostileFileCase> &info) { return std::string(info.param.name); });

}  // namespace
