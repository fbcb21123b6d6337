// Presses that follow another client's link check: the controller puts the batch behind the
// "Link Check OK" in its item, the vote answers that text with "Clear" and the controller sends the
// batch again at once. On a busy machine the vote takes the answer to its "Clear" only after that
// batch has come. Real programs: slidehost, padhost (with its simulated receiver) and vote, which
// the test stops whenever it waits and continues a while later, as a loaded machine does.

#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/dde/DdeClient.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"
#include "vote/tests/SimulatedReceiver.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

using namespace tallix;

namespace {

constexpr int kDataKeypads = 30;  // the simulated receiver's range
constexpr int kDataRounds = 8;

// The state letter of the process's main thread: 'R' running, 'S' waiting for input, 'T' stopped.
char stateOf(qint64 pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::string::size_type close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

// Stops the process whenever it waits for input (the answer to a command it sent, say) and lets
// it go on 300 ms later, again and again: it then reads what came meanwhile in one heap, as on a
// loaded machine. It always finishes the work it has in hand first, however busy the machine.
class Stutter
{
public:
    explicit Stutter(qint64 pid)
        : m_pid(pid)
        , m_thread([this] { run(); })
    { }
    Stutter(const Stutter &) = delete;
    Stutter &operator=(const Stutter &) = delete;
    ~Stutter()
    {
        m_done = true;
        m_thread.join();
        ::kill(pid_t(m_pid), SIGCONT);
    }

private:
    void run()
    {
        using namespace std::chrono;
        while (!m_done) {
            ::kill(pid_t(m_pid), SIGSTOP);
            // Longer than the controller takes from a "Clear" to its next batch.
            std::this_thread::sleep_for(milliseconds(300));
            ::kill(pid_t(m_pid), SIGCONT);
            const steady_clock::time_point busyUntil = steady_clock::now() + milliseconds(500);
            while (!m_done && stateOf(m_pid) != 'S' && steady_clock::now() < busyUntil)
                std::this_thread::sleep_for(microseconds(20));
        }
    }

    const qint64 m_pid;
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

class IncomingDataProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vote::testing::writeSimulatedReceiver(kDataKeypads));
        ASSERT_TRUE(m_suite.startSlideShow(2));
        ASSERT_TRUE(m_suite.startController());
        ASSERT_TRUE(m_controller.open());
        // The sample's q1.tlx, ending without a chart.
        formats::VoteDefinition def;
        ASSERT_TRUE(formats::LoadVoteInfo(m_suite.talk.path() + QStringLiteral("/q1.tlx"), def, {}));
        def.ShowGraphs = false;
        ASSERT_TRUE(formats::WriteVoteDefinition(m_suite.talk.path() + QStringLiteral("/data.tlx"), def).ok);
    }
    void TearDown() override
    {
        m_runners.reset();
        // A controller a vote started is no child of the test: it is asked to quit.
        m_controller.quitController();
    }

    // The batch came on its own and the vote acknowledged it: only the acknowledgement (or a
    // "Clear", which the vote sends for no text with a keypad's answer) empties the item after it.
    bool acknowledged(const QString &batch) const
    {
        const QStringList &texts = m_controller.texts;
        const qsizetype at = texts.lastIndexOf(batch);
        return at >= 0 && texts.indexOf(QString(), at + 1) > at;
    }

    // The texts the controller sent since the round began, line ends shown.
    QString sent() const
    {
        QString all = m_controller.texts.join(QStringLiteral(" | "));
        return all.replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
    }

    // Field 4 of the only votes.rec line of data.tlx.
    QString entriesOfTheLine() const
    {
        const QString voteFile = QDir(m_suite.talk.path()).canonicalPath() + QStringLiteral("/data.tlx");
        const QString text = vote::testing::readAll(m_suite.talk.path() + QStringLiteral("/votes.rec"));
        QStringList found;
        for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char(','));
            if (fields.size() == 6 && vote::testing::unquoted(fields[0]) == voteFile)
                found << vote::testing::unquoted(fields[3]);
        }
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }

    vote::testing::SuiteProcesses m_suite;
    vote::testing::ControllerLink m_controller;
    std::unique_ptr<vote::testing::VoteRunners> m_runners = std::make_unique<vote::testing::VoteRunners>();
};

TEST_F(IncomingDataProcessTest, PressesBehindAnotherClientsLinkCheckAllCountOnABusyMachine)
{
    QProcess *runner = nullptr;
    const std::optional<desk::WindowInfo> box = m_runners->start(QStringLiteral("data.tlx,Display"), &runner);
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(
        m_controller.simulateUntilApplied(QStringLiteral("fakevotes=1,5,3"), QStringLiteral("[5;3]")));

    QString last;
    {
        const Stutter stutter(runner->processId());
        for (int round = 0; round < kDataRounds; ++round) {
            const QString value = QString::number(round % 4 + 1);
            const QString batch = QStringLiteral("[1;%1]\r\n\r\n").arg(value);
            m_controller.texts.clear();
            // One tick of the controller: the check's reply, then keypad 1's press behind it.
            ASSERT_EQ(m_controller.link.linkExecute(QStringLiteral("CheckLink\r\nfakevotes=1,1,") + value),
                dde::DdeError::None);
            ASSERT_TRUE(waitUntil([&] { return acknowledged(batch); }, 120000, 20))
                << "round " << round << ": the vote never took keypad 1's press; the controller sent "
                << sent().toStdString() << (runner->state() == QProcess::Running ? "" : "; the vote has ended");
            EXPECT_TRUE(m_controller.texts.contains(QStringLiteral("Link Check OK") + batch)) << round;
            last = value;
        }
    }
    ASSERT_EQ(runner->state(), QProcess::Running);

    desk::sendKeys(box->handle, QStringLiteral("{ENTER}"));
    ASSERT_TRUE(tallix::testing::hasEnded(*runner, 30000));
    EXPECT_EQ(runner->exitCode(), 0);
    QString expected = last + QStringLiteral(";3;3;3;3;");
    for (int k = 6; k <= kDataKeypads; ++k)
        expected += QStringLiteral("-;");
    EXPECT_EQ(entriesOfTheLine(), expected);
}

}  // namespace
