// The ends of a keyboard vote in the real vote program, beside slidehost and padhost: each end
// key and a click on the votes-cast box bring up the result chart and write the results line;
// and the earlier results shown at start-up stand alone over the show.
#include "common/Csv.h"
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tallix;

namespace {

struct EndCase
{
    const char *name;
    const char *keys;  // sent to the votes-cast box after the answers; none: a click on it
};

void PrintTo(const EndCase &c, std::ostream *os)
{
    *os << c.name;
}

class VoteEndProcess
    : public vote::testing::SuiteVoteTest
    , public ::testing::WithParamInterface<EndCase>
{
protected:
    // The vote's visible windows titled "Voting...".
    QList<desk::WindowInfo> voteWindows() const
    {
        QList<desk::WindowInfo> list;
        for (const desk::WindowInfo &w : desk::windows()) {
            if (w.pid == m_vote.processId() && w.visible && w.title == QLatin1String("Voting..."))
                list.append(w);
        }
        return list;
    }

    QStringList votesLines() const
    {
        QStringList lines
            = readWholeFile(m_suite.talk.path() + QStringLiteral("/votes.rec")).text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    QString said() { return QString::fromUtf8(m_vote.readAllStandardError()); }
};

// Started as the V key starts it, answered from the keyboard, ended by a key or a click: the
// chart stands over the show, the line is written, and the presenter's key on the chart ends
// the program normally.
TEST_P(VoteEndProcess, KeyboardVoteEndedByKeyOrClickShowsItsChart)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tallix.prompt.info=true"));
    m_vote.setProcessEnvironment(env);
    m_vote.start(tallix::testing::programPath(QStringLiteral("vote")), {QStringLiteral("q1.tlx,Display,vKey")});
    ASSERT_TRUE(m_vote.waitForStarted(10000));
    // The box takes keys once the vote runs: it is enabled then.
    std::optional<desk::WindowInfo> box;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const desk::WindowInfo &w : voteWindows())
                if (w.enabled)
                    box = w;
            return box.has_value() || m_vote.state() == QProcess::NotRunning;
        },
        30000,
        50));
    ASSERT_TRUE(box.has_value()) << said().toStdString();

    // The box is enabled a little before the vote takes keys, and a keyboard answer is counted
    // a moment after its key: the answers are given again until the settled box shows a count,
    // then the end until it takes.
    const auto settled = [&] {
        QImage last = desk::grabWindow(box->handle);
        QImage now;
        waitUntil(
            [&] {
                now = desk::grabWindow(box->handle);
                const bool same = now == last;
                last = now;
                return same || m_vote.state() == QProcess::NotRunning;
            },
            5000,
            300);
        return now;
    };
    const QImage before = settled();
    ASSERT_TRUE(waitUntil(
        [&] {
            desk::sendKeys(box->handle, QStringLiteral("1223"));
            return m_vote.state() == QProcess::NotRunning || settled() != before;
        },
        30000,
        10));
    std::optional<desk::WindowInfo> chart;
    const auto chartOrEnd = [&] {
        if (m_vote.state() == QProcess::NotRunning)
            return true;
        for (const desk::WindowInfo &w : voteWindows())
            if (w.handle != box->handle)
                chart = w;
        return chart.has_value();
    };
    // The box may have changed only because the vote began to take keys: answers go before each
    // end, so that the end always finds answers (without any it ends with no chart).
    const bool shown = waitUntil(
        [&] {
            if (chartOrEnd())
                return true;
            desk::sendKeys(box->handle, QStringLiteral("1223"));
            if (GetParam().keys)
                desk::sendKeys(box->handle, QString::fromLatin1(GetParam().keys));
            else
                desk::clickWindow(box->handle, QPoint(box->rect.width() / 2, box->rect.height() / 2));
            return waitUntil(chartOrEnd, 1000, 50);
        },
        30000,
        10);
    ASSERT_TRUE(shown) << said().toStdString();
    ASSERT_TRUE(chart.has_value()) << "vote ended with " << m_vote.exitCode() << " (status "
                                   << int(m_vote.exitStatus()) << ") before its chart: " << said().toStdString();

    const QStringList lines = votesLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(getCsvField(lines[0], 1),
        QDir(m_suite.talk.path()).canonicalPath() + QStringLiteral("/q1.tlx"));
    const QStringList answers = getCsvField(lines[0], 4).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    EXPECT_TRUE(answers.contains(QStringLiteral("1"))) << lines[0].toStdString();

    const bool ended = waitUntil(
        [&] {
            if (m_vote.state() == QProcess::NotRunning)
                return true;
            desk::sendKeys(chart->handle, QStringLiteral("n"));
            return m_vote.waitForFinished(300);
        },
        30000,
        50);
    ASSERT_TRUE(ended);
    EXPECT_EQ(m_vote.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_vote.exitCode(), 0);
}

const EndCase kEndCases[] = {
    {"Return", "{ENTER}"},
    {"Space", " "},
    {"Right", "{RIGHT}"},
    {"Down", "{DOWN}"},
    {"PageDown", "{PGDN}"},
    {"N", "n"},
    {"Minus", "-"},  // the keypads that answered become the active ones, and the vote closes
    {"Click", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Ends, VoteEndProcess, ::testing::ValuesIn(kEndCases),
    [](const ::testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });

using VoteHandOverProcess = vote::testing::SuiteVoteTest;

// With earlier results on record, the display program reshows them at start-up: the votes-cast
// box has gone from the show before it starts.
TEST_F(VoteHandOverProcess, EarlierResultsAtStartUpStandAloneOverTheShow)
{
    const QString talk = QDir(m_suite.talk.path()).canonicalPath();
    ASSERT_TRUE(writeWholeFile(m_suite.talk.path() + QStringLiteral("/votes.rec"),
        QStringLiteral("\"%1/q1.tlx\",4,3,1;2;3;,10:00:00,16/12/2026\r\n").arg(talk))
                    .ok);
    // The display program's stand-in records the windows it finds.
    const QString zazude = installFolder() + QStringLiteral("Zazude");
    QFile::remove(zazude);
    ASSERT_TRUE(QFile::link(tallix::testing::programPath(QStringLiteral("trigger_standin")), zazude));

    m_vote.setProcessChannelMode(QProcess::ForwardedChannels);
    m_vote.start(tallix::testing::programPath(QStringLiteral("vote")), {QStringLiteral("q1.tlx,Display")});
    ASSERT_TRUE(m_vote.waitForStarted(10000));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(installFolder() + QStringLiteral("Zazude.args")); }, 30000, 50));
    ASSERT_TRUE(tallix::testing::hasEnded(m_vote, 30000));
    EXPECT_EQ(m_vote.exitCode(), 0);
    const QString windows = readWholeFile(installFolder() + QStringLiteral("Zazude.windows")).text;
    EXPECT_FALSE(windows.contains(QRegularExpression(
        QStringLiteral("^vote\\|1\\|\\d+\\|Voting\\.\\.\\.$"), QRegularExpression::MultilineOption)))
        << windows.toStdString();
}

// The controller started after the slide show: once its conversation is served, one V on the
// voting slide starts the vote.
TEST_F(VoteHandOverProcess, OneVAfterTheControllerCameUpStartsTheVote)
{
    const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show.has_value());
    ASSERT_TRUE(desk::sendKeys(show->handle, QStringLiteral("v")));
    const auto listed = [] {
        std::string text;
        for (const desk::WindowInfo &w : desk::windows())
            text += QStringLiteral("%1|%2|%3\n").arg(w.program).arg(w.visible).arg(w.title).toStdString();
        return text;
    };
    EXPECT_TRUE(waitUntil(
        [] {
            for (const desk::WindowInfo &w : desk::windows())
                if (w.program == QLatin1String("vote") && w.title == QLatin1String("Voting..."))
                    return true;
            return false;
        },
        30000,
        100))
        << listed();
}

}  // namespace
