// A workshop run keeps every answer the receivers report, whatever dies: rirare, padhost or
// slidehost killed mid-vote, presses the moment a vote's receiver is set up, an end signal
// under a message box. Real programs: slidehost, padhost (Fleetwood bases on pseudo-terminals)
// and rirare.
#include "common/Files.h"
#include "common/VoteJournal.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "controller/PortSettingsReader.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/tests/Pty.h"
#include "platform/crypto/TextCipher.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "rirare/voterun/tests/ShowRunSetup.h"
#include "vote/tests/SuiteProcesses.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <signal.h>

namespace tallix::rirare {
namespace {

using controller::testing::Pty;
using testing::installed;
using testing::resultsLines;
using testing::RirareSuite;

constexpr int kFirstPort = 7;

// Fleetwood bases on pseudo-terminals, each numbering its keypads 1 to perBase; padhost gives
// each after the first its offset. A vote closes once every keypad has answered.
class FleetwoodBases
{
public:
    FleetwoodBases(int bases, int perBase)
        : m_perBase(perBase)
    {
        QString settings;
        for (int i = 0; i < bases; ++i) {
            m_ptys.push_back(std::make_unique<Pty>());
            const qint32 port = kFirstPort + i;
            qputenv(key(port).constData(), m_ptys.back()->device().toLocal8Bit());
            settings += QStringLiteral("Port=%1\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=%2\r\nDuplicate=False\r\n")
                            .arg(port)
                            .arg(perBase);
        }
        settings += QStringLiteral("Lo=1\r\nHi=%1\r\nClose=1\r\nClosePercent=100\r\n").arg(bases * perBase);
        m_written = writeWholeFile(installed(QStringLiteral("port.tlc")),
            crypto::EncryptText(controller::portFilePassword(tallix::installFolder()), settings))
                        .ok;
    }
    ~FleetwoodBases()
    {
        for (size_t i = 0; i < m_ptys.size(); ++i)
            qunsetenv(key(kFirstPort + qint32(i)).constData());
    }

    bool ok() const
    {
        return m_written && std::all_of(m_ptys.begin(), m_ptys.end(), [](const auto &p) { return p->ok(); });
    }
    int count() const { return int(m_ptys.size()); }
    int keypads() const { return count() * m_perBase; }
    // The set-ups of votes of the options written to every base so far (the fewest of any base):
    // each the reset "R", the block range and the key count.
    int setUps(int options)
    {
        const QRegularExpression setUp(QStringLiteral("R[SG][A-Z]K%1").arg(options));
        int fewest = std::numeric_limits<int>::max();
        for (const auto &p : m_ptys) {
            int n = 0;
            for (QRegularExpressionMatchIterator it = setUp.globalMatch(QString::fromLatin1(p->received())); it.hasNext(); it.next())
                ++n;
            fewest = std::min(fewest, n);
        }
        return fewest;
    }
    // Every keypad of every base presses the key.
    void pressAll(char key)
    {
        for (const auto &p : m_ptys)
            p->send(lines(1, m_perBase, key));
    }
    // Keypads first to last of the first base press the key.
    void press(int first, int last, char key) { m_ptys.front()->send(lines(first, last, key)); }

private:
    // The base's lines for keypads first to last pressing the key, one line per block of 50.
    QByteArray lines(int first, int last, char key) const
    {
        QByteArray text;
        for (int block = 0; block * 50 < m_perBase; ++block) {
            QByteArray keys(50, ' ');
            bool any = false;
            for (int n = 0; n < 50; ++n) {
                const int keypad = block * 50 + n + 1;
                if (keypad >= first && keypad <= last && keypad <= m_perBase) {
                    keys[n] = key;
                    any = true;
                }
            }
            if (any)
                text += char('A' + block) + keys + "YZZ\r\n";
        }
        return text;
    }
    static QByteArray key(qint32 port) { return controller::drivers::SerialPortMap::environmentKey(port).toLatin1(); }

    int m_perBase;
    bool m_written = false;
    std::vector<std::unique_ptr<Pty>> m_ptys;
};

// The answers of a votes.rec line (field 4 unquoted), split at ";".
QStringList answersOf(const QString &line)
{
    QString field = line.section(QLatin1Char(','), 3, 3);
    field.remove(QLatin1Char('"'));
    QStringList entries = field.split(QLatin1Char(';'));
    if (!entries.isEmpty() && entries.last().isEmpty())
        entries.removeLast();
    return entries;
}

// The answers journalled for the run's open vote (the last of each keypad).
int journalled(const QString &processFile)
{
    const JournalContents read = ReadJournal(processFile + QStringLiteral(".journal"));
    return read.headerOk ? int(LastAnswerPerKeypad(read.answers).size()) : 0;
}

class RirareRecovery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testing::prepareShowRun());
    }

    // The show of a process of items on two assessments, and padhost. trigger: the first slide
    // names the process, so that V on it starts the run.
    void prepareRun(RirareSuite &r, int items, qint16 onFinish, bool trigger = false)
    {
        ASSERT_TRUE(r.startEditing());
        QFile::remove(installed(kActiveKeypads));
        RirareProcess p = testing::twoAssessmentProcess(r.file(QString()));
        for (qint16 i = qint16(p.items.size()); i < items; ++i) {
            RiskItem item = p.items.at(0);
            item.text = QStringLiteral("Risk %1").arg(i + 1);
            item.identifierIndex = i;
            item.itemNumber = qint16(i + 1);
            p.items.append(item);
        }
        // Each end of the program leaves the show on its slide (unless asked to move it on).
        p.onFinish = onFinish;
        ASSERT_TRUE(saveProcessFile(p, p.processPath, ReferenceSize()).ok);
        if (trigger) {
            const ppt::Application app = ppt::Application::attach();
            app.Run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("risks.mtx")});
            ASSERT_TRUE(app.ActivePresentation().Slides().Item(1).Shapes().Item(QStringLiteral("rirare")).isValid());
        }
        ASSERT_TRUE(RirareSuite::startShow());
    }

    // The show, padhost and rirare on a display run of items on two assessments.
    // captureOutput: the program's error output is kept for the test to read.
    void startRun(RirareSuite &r, int items = 3, qint16 onFinish = 0, bool captureOutput = false)
    {
        ASSERT_NO_FATAL_FAILURE(prepareRun(r, items, onFinish));
        if (!captureOutput) {
            ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Display")));
            return;
        }
        r.rirare.setProcessChannelMode(QProcess::SeparateChannels);
        r.rirare.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("risks.mtx,Display")});
        ASSERT_TRUE(r.rirare.waitForStarted(10000));
    }

    // The marker of a running rirare is gone and the end word written.
    static void expectEndedInOrder()
    {
        EXPECT_FALSE(QFile::exists(installed(kRirareActive)));
        EXPECT_EQ(readWholeFile(installed(kVoteTerminated)).text, QStringLiteral("\"Vote finished\"\r\n"));
    }

    // Votes the run's next votes with every keypad answering.
    static void voteAll(FleetwoodBases &bases, const QString &votes, int from, int to)
    {
        for (int v = from; v < to; ++v) {
            ASSERT_TRUE(waitUntil([&] { return bases.setUps(3) > v; }, 60000, 5)) << "no set-up for vote " << v;
            bases.pressAll('1');
            ASSERT_TRUE(waitUntil([&] { return resultsLines(votes).size() > v; }, 60000, 50)) << "vote " << v;
        }
    }
};

// Every keypad presses the moment the receiver's set-up for the vote has been written, or a few
// hundredths of a second later: no press is lost, in any vote.
TEST_F(RirareRecovery, PressesRightAfterTheReceiversSetUpAllCount)
{
    struct Case
    {
        const char *name;
        int bases;
        int perBase;
    };
    const Case cases[] = {{"one base of 50", 1, 50}, {"four bases of 500", 4, 500}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FleetwoodBases bases(c.bases, c.perBase);
        ASSERT_TRUE(bases.ok());
        RirareSuite r;
        ASSERT_NO_FATAL_FAILURE(startRun(r));
        const QString votes = r.file(QStringLiteral("votes.rec"));
        const int delaysMs[] = {0, 10, 50, 0, 10, 50};
        for (int v = 0; v < 6; ++v) {
            SCOPED_TRACE(v);
            ASSERT_TRUE(waitUntil([&] { return bases.setUps(3) > v; }, 60000, 1)) << "no set-up for the vote";
            if (delaysMs[v] > 0)
                QThread::msleep(delaysMs[v]);
            const char key = char('1' + v % 3);
            bases.pressAll(key);
            // Once every keypad has answered the vote closes by itself and its line is written.
            const bool closed = waitUntil([&] { return resultsLines(votes).size() > v; }, 60000, 50);
            ASSERT_TRUE(closed) << "the vote did not get every answer";
            const QStringList answers = answersOf(resultsLines(votes).at(v));
            ASSERT_EQ(answers.size(), bases.keypads());
            EXPECT_EQ(answers.count(QString(QLatin1Char(key))), bases.keypads());
        }
        ASSERT_TRUE(testing::finishShowRun(r.rirare));
    }
}

// rirare killed in the third vote once keypads 1-25 were acknowledged; started again, it resumes
// at that vote, takes those answers in again, and keypads 26-50 complete it: its line holds all 50.
TEST_F(RirareRecovery, KilledMidVoteItsAcknowledgedAnswersComeBackWhenTheVoteResumes)
{
    FleetwoodBases bases(1, 50);
    ASSERT_TRUE(bases.ok());
    RirareSuite r;
    ASSERT_NO_FATAL_FAILURE(startRun(r));
    const QString votes = r.file(QStringLiteral("votes.rec"));
    ASSERT_NO_FATAL_FAILURE(voteAll(bases, votes, 0, 2));
    ASSERT_TRUE(waitUntil([&] { return bases.setUps(3) > 2; }, 60000, 5));
    bases.press(1, 25, '2');
    ASSERT_TRUE(waitUntil([&] { return journalled(r.file(QStringLiteral("risks.mtx"))) == 25; }, 60000, 20));

    r.rirare.kill();
    ASSERT_TRUE(tallix::testing::hasEnded(r.rirare, 10000));
    ASSERT_EQ(resultsLines(votes).size(), 2);
    // Asked whether to continue, the start takes its first answer: continue.
    ASSERT_TRUE(r.startRirare(QStringLiteral("risks.mtx,Display")));
    ASSERT_TRUE(waitUntil([&] { return bases.setUps(3) > 3; }, 60000, 5)) << "the vote did not resume";
    bases.press(26, 50, '2');
    // All 50 active keypads answered: the vote closes by itself.
    ASSERT_TRUE(waitUntil([&] { return resultsLines(votes).size() > 2; }, 60000, 50));
    const QStringList lines = resultsLines(votes);
    EXPECT_TRUE(lines.at(2).section(QLatin1Char(','), 0, 0).endsWith(QStringLiteral("risks.mtx3C1\""))) << lines.at(2).toStdString();
    EXPECT_EQ(answersOf(lines.at(2)), QStringList(50, QStringLiteral("2"))) << lines.at(2).toStdString();
}

// padhost killed mid-vote: rirare starts it again and sets the vote up there again; the answers
// before and after the loss are all in the vote's line.
TEST_F(RirareRecovery, PadhostKilledMidVoteIsStartedAgainAndTheVoteGoesOn)
{
    FleetwoodBases bases(1, 50);
    ASSERT_TRUE(bases.ok());
    RirareSuite r;
    ASSERT_NO_FATAL_FAILURE(startRun(r));
    const QString votes = r.file(QStringLiteral("votes.rec"));
    ASSERT_TRUE(waitUntil([&] { return bases.setUps(3) > 0; }, 60000, 5));
    bases.press(1, 25, '3');
    ASSERT_TRUE(waitUntil([&] { return journalled(r.file(QStringLiteral("risks.mtx"))) == 25; }, 60000, 20));

    QElapsedTimer since;
    since.start();
    r.suite.padhost.kill();
    ASSERT_TRUE(tallix::testing::hasEnded(r.suite.padhost, 10000));
    ASSERT_TRUE(waitUntil([&] { return bases.setUps(3) > 1; }, 60000, 5)) << "no controller set the base up again";
    std::fprintf(stderr, "the vote collected again %lld ms after the controller was killed\n", qint64(since.elapsed()));
    bases.press(26, 50, '3');
    ASSERT_TRUE(waitUntil([&] { return resultsLines(votes).size() > 0; }, 60000, 50));
    EXPECT_EQ(answersOf(resultsLines(votes).at(0)), QStringList(50, QStringLiteral("3")));
    EXPECT_EQ(r.rirare.state(), QProcess::Running);
}

// slidehost killed mid-vote: rirare writes the open vote's line with the 25 answers taken before
// it ends, and its message says so.
TEST_F(RirareRecovery, SlidehostKilledMidVoteTheAnswersAreSavedBeforeTheEnd)
{
    FleetwoodBases bases(1, 50);
    ASSERT_TRUE(bases.ok());
    RirareSuite r;
    ASSERT_NO_FATAL_FAILURE(startRun(r, 3, 0, true));
    const QString votes = r.file(QStringLiteral("votes.rec"));
    ASSERT_TRUE(waitUntil([&] { return bases.setUps(3) > 0; }, 60000, 5));
    bases.press(1, 25, '1');
    ASSERT_TRUE(waitUntil([&] { return journalled(r.file(QStringLiteral("risks.mtx"))) == 25; }, 60000, 20));

    r.suite.slidehost.kill();
    ASSERT_TRUE(tallix::testing::hasEnded(r.suite.slidehost, 10000));
    ASSERT_TRUE(tallix::testing::hasEnded(r.rirare, 60000)) << "rirare outlived the show";
    const QStringList lines = resultsLines(votes);
    ASSERT_EQ(lines.size(), 1);
    QStringList expected(25, QStringLiteral("1"));
    expected += QStringList(25, QStringLiteral("-"));
    EXPECT_EQ(answersOf(lines.at(0)), expected);
    const QString said = QString::fromLocal8Bit(r.rirare.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("The 25 answers of the vote that was open are in votes.rec."))) << said.toStdString();
    expectEndedInOrder();
}

// The show and the controller gone, rirare's "tallixRirare Auto Close" message waits for its
// OK: an end signal answers it and the program ends in order.
TEST_F(RirareRecovery, AnEndSignalUnderTheAutoCloseMessageEndsTheProgramInOrder)
{
    FleetwoodBases bases(1, 50);
    ASSERT_TRUE(bases.ok());
    RirareSuite r;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TALLIX_PROMPTS"), QStringLiteral("windows"));
    r.rirare.setProcessEnvironment(env);
    ASSERT_NO_FATAL_FAILURE(startRun(r));
    ASSERT_TRUE(waitUntil([&] { return bases.setUps(3) > 0; }, 60000, 5));
    r.suite.slidehost.terminate();
    ASSERT_TRUE(tallix::testing::hasEnded(r.suite.slidehost, 20000));
    ASSERT_TRUE(waitUntil([] { return desk::findWindowExact(QStringLiteral("tallixRirare Auto Close")).has_value(); },
        60000, 50))
        << "no Auto Close message";
    EXPECT_EQ(r.rirare.state(), QProcess::Running);

    r.rirare.terminate();
    ASSERT_TRUE(tallix::testing::hasEnded(r.rirare, 30000)) << "the signal left rirare running under its message";
    EXPECT_EQ(r.rirare.exitStatus(), QProcess::NormalExit);
    expectEndedInOrder();
}

// Twenty times: a vote, an end signal in the next one, V on the slide and the run continued:
// every restarted vote sets its base up (its reset line "R" first), and a keypad's answer
// reaches votes.rec.
TEST_F(RirareRecovery, AfterAnEndMidVoteEveryRestartedVoteSetsItsReceiverUp)
{
    FleetwoodBases bases(1, 50);
    ASSERT_TRUE(bases.ok());
    RirareSuite r;
    ASSERT_NO_FATAL_FAILURE(prepareRun(r, 21, 0, true));
    const QString votes = r.file(QStringLiteral("votes.rec"));
    int setUps = 0;
    qint64 pid = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Asked whether to continue the stopped run, the start takes its first answer: continue.
        const std::optional<qint64> started = testing::rirareFromV(pid);
        ASSERT_TRUE(started.has_value()) << "V on the slide started no rirare";
        pid = *started;
        ASSERT_TRUE(waitUntil([&] { return bases.setUps(3) > setUps; }, 60000, 5)) << "no set-up";
        ++setUps;
        bases.pressAll('2');
        ASSERT_TRUE(waitUntil([&] { return resultsLines(votes).size() > round; }, 60000, 50));
        EXPECT_EQ(answersOf(resultsLines(votes).at(round)), QStringList(50, QStringLiteral("2")));
        // The next vote is set up, then the program is told to end.
        ASSERT_TRUE(waitUntil([&] { return bases.setUps(3) > setUps; }, 60000, 5)) << "no set-up";
        ++setUps;
        ASSERT_EQ(::kill(pid_t(pid), SIGTERM), 0);
        ASSERT_TRUE(waitUntil([&] { return testing::programEnded(pid); }, 30000, 20)) << "the signal left rirare running";
        expectEndedInOrder();
    }
    // Only the rirare V started ever ran: the twenty vote lines are one of each restarted vote.
    EXPECT_EQ(resultsLines(votes).size(), 20);
}

}  // namespace
}  // namespace tallix::rirare
