// A vote survives the death of a process: the controller killed mid-vote is started again by the
// vote runner, which starts the vote there again; a vote runner killed mid-vote takes back, when
// started again in the same show, the answers it had already acknowledged. And it loses no batch
// on a busy machine. Real programs: slidehost, padhost (with its simulated receiver) and vote.

#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"
#include "vote/IncomingVoteData.h"
#include "vote/VoteJournal.h"
#include "vote/VoteRunState.h"
#include "vote/forms/VotesCastDisplay.h"
#include "vote/forms/comms.h"
#include "vote/forms/vcast.h"
#include "vote/tests/SimulatedReceiver.h"
#include "vote/tests/SuiteProcesses.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>

using namespace tallix;

namespace {

constexpr int kKeypads = 30;  // the simulated receiver's range

using tallix::vote::testing::readAll;
using tallix::vote::testing::unquoted;

// The file's inode; 0 when there is none. A journal begun again is a new file.
quint64 inodeOf(const QString &path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

// The state letter of the process's main thread: 'R' running, 'S' waiting for input, 'T' stopped.
char stateOf(qint64 pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(file, line);
    const std::string::size_type paren = line.rfind(')');
    return paren != std::string::npos && paren + 2 < line.size() ? line[paren + 2] : '?';
}

// Stops the process whenever it waits for input (the answer to a command it sent, say) and lets
// it go on 300 ms later, again and again: it then reads what came meanwhile in one heap, as on a
// loaded machine. Between stops it works until it waits again, or half a second at the most.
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

class VoteRecoveryProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vote::testing::writeSimulatedReceiver(kKeypads));
        ASSERT_TRUE(m_suite.startSlideShow(2));
        ASSERT_TRUE(m_suite.startController());
        ASSERT_TRUE(m_controller.open());
        // A definition made from the sample's q1.tlx that ends without a chart.
        formats::VoteDefinition def;
        ASSERT_TRUE(formats::LoadVoteInfo(m_suite.talk.path() + QStringLiteral("/q1.tlx"), def, {}));
        def.ShowGraphs = false;
        ASSERT_TRUE(formats::WriteVoteDefinition(m_suite.talk.path() + QStringLiteral("/sim.tlx"), def).ok);
    }

    void TearDown() override
    {
        m_runners.reset();
        // The controller a vote started is no child of the test: it is asked to quit.
        m_controller.quitController();
    }

    // Starts a vote runner on sim.tlx and waits for its votes-cast window.
    std::optional<desk::WindowInfo> startVote(QProcess **started)
    {
        return m_runners->start(QStringLiteral("sim.tlx,Display"), started);
    }

    // The presenter's key ends the vote; the program saves its line and ends.
    static bool endWithKey(QProcess &p, const desk::WindowInfo &box)
    {
        desk::sendKeys(box.handle, QStringLiteral("{ENTER}"));
        waitUntil([&] { return p.state() == QProcess::NotRunning; }, 30000, 50);
        return p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit
            && p.exitCode() == 0;
    }

    QString voteFile() const
    {
        return QDir(m_suite.talk.path()).canonicalPath() + QStringLiteral("/sim.tlx");
    }
    QString journalPath() const { return vote::JournalPathFor(voteFile()); }

    // Field 4 of the only votes.rec line of sim.tlx.
    QString entriesOfTheLine() const
    {
        const QString text = readAll(m_suite.talk.path() + QStringLiteral("/votes.rec"));
        QStringList found;
        for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char(','));
            if (fields.size() == 6 && unquoted(fields[0]) == voteFile())
                found << unquoted(fields[3]);
        }
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }

    static QString entries(const QString &first)
    {
        QString all = first;
        for (int k = int(first.count(QLatin1Char(';'))) + 1; k <= kKeypads; ++k)
            all += QStringLiteral("-;");
        return all;
    }

    vote::testing::SuiteProcesses m_suite;
    vote::testing::ControllerLink m_controller;
    std::unique_ptr<vote::testing::VoteRunners> m_runners = std::make_unique<vote::testing::VoteRunners>();
};

TEST_F(VoteRecoveryProcessTest, AControllerKilledMidVoteIsStartedAgainAndLaterPressesCount)
{
    QProcess *runner = nullptr;
    const std::optional<desk::WindowInfo> box = startVote(&runner);
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(
        m_controller.simulateUntilApplied(QStringLiteral("fakevotes=1,5,3"), QStringLiteral("[5;3]")));

    m_suite.padhost.kill();  // SIGKILL: no goodbye on the link
    ASSERT_TRUE(tallix::testing::hasEnded(m_suite.padhost, 10000));
    // The vote runner starts a controller and starts the vote there: a simulated press reaches
    // it only when the controller runs the vote with its options.
    ASSERT_TRUE(
        m_controller.simulateUntilApplied(QStringLiteral("fakevotes=1,2,1"), QStringLiteral("[2;1]")));
    ASSERT_EQ(runner->state(), QProcess::Running);

    ASSERT_TRUE(endWithKey(*runner, *box));
    // Keypads 3 to 5 answered before the loss, 1 and 2 after it.
    EXPECT_EQ(entriesOfTheLine(), entries(QStringLiteral("1;1;3;3;3;")));
}

TEST_F(VoteRecoveryProcessTest, AVoteKilledMidVoteTakesItsAcknowledgedAnswersBackWhenStartedAgain)
{
    QProcess *first = nullptr;
    ASSERT_TRUE(startVote(&first).has_value());
    ASSERT_TRUE(
        m_controller.simulateUntilApplied(QStringLiteral("fakevotes=1,4,2"), QStringLiteral("[4;2]")));
    // Acknowledged, so the controller has forgotten them; the journal beside votes.rec has not.
    const quint64 written = inodeOf(journalPath());
    ASSERT_NE(written, 0u);
    first->kill();
    ASSERT_TRUE(tallix::testing::hasEnded(*first, 10000));

    QProcess *second = nullptr;
    const std::optional<desk::WindowInfo> box = startVote(&second);
    ASSERT_TRUE(box.has_value());
    // Presses still reach the controller's earlier vote until the new one starts collecting,
    // which begins its journal afresh: only then is a press of this vote.
    ASSERT_TRUE(waitUntil(
        [&] {
            const quint64 now = inodeOf(journalPath());
            return now != 0 && now != written;
        },
        30000,
        50));
    ASSERT_TRUE(
        m_controller.simulateUntilApplied(QStringLiteral("fakevotes=1,1,4"), QStringLiteral("[1;4]")));
    ASSERT_TRUE(endWithKey(*second, *box));

    EXPECT_EQ(entriesOfTheLine(), entries(QStringLiteral("4;2;2;2;")));
    EXPECT_FALSE(QFile::exists(journalPath()));  // the end removes it
}

TEST_F(VoteRecoveryProcessTest, AShowKilledMidVoteLeavesItsAnswersInVotesRec)
{
    QProcess *runner = nullptr;
    ASSERT_TRUE(startVote(&runner).has_value());
    ASSERT_TRUE(
        m_controller.simulateUntilApplied(QStringLiteral("fakevotes=1,25,3"), QStringLiteral("[25;3]")));

    m_suite.slidehost.kill();  // SIGKILL: the show goes without a word
    ASSERT_TRUE(tallix::testing::hasEnded(m_suite.slidehost, 10000));
    ASSERT_TRUE(waitUntil([&] { return runner->state() == QProcess::NotRunning; }, 30000, 50));

    const QString line = entriesOfTheLine();
    EXPECT_EQ(line, entries(QStringLiteral("3;").repeated(25)));
    EXPECT_EQ(line.count(QLatin1Char('3')), 25);
    EXPECT_FALSE(QFile::exists(journalPath()));  // saved, so nothing comes back later
}

// Presses that follow another client's link check: the controller puts the batch behind the
// "Link Check OK" in its item, the vote answers that text with "Clear" and the controller sends the
// batch again at once. On a busy machine the vote takes the answer to its "Clear" only after that
// batch has come; the test makes it so by stopping the vote whenever it waits.
TEST_F(VoteRecoveryProcessTest, PressesBehindAnotherClientsLinkCheckAllCountOnABusyMachine)
{
    QProcess *runner = nullptr;
    const std::optional<desk::WindowInfo> box = startVote(&runner);
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(
        m_controller.simulateUntilApplied(QStringLiteral("fakevotes=1,5,3"), QStringLiteral("[5;3]")));

    // The batch came on its own and the vote acknowledged it: only the acknowledgement (or a
    // "Clear", which the vote sends for no text with a keypad's answer) empties the item after it.
    const auto acknowledged = [&](const QString &batch) {
        const QStringList &texts = m_controller.texts;
        const qsizetype at = texts.lastIndexOf(batch);
        return at >= 0 && texts.indexOf(QString(), at + 1) > at;
    };
    const auto sent = [&] {
        QString all = m_controller.texts.join(QStringLiteral(" | "));
        return all.replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n")).toStdString();
    };
    QString last;
    {
        const Stutter stutter(runner->processId());
        for (int round = 0; round < 8; ++round) {
            const QString value = QString::number(round % 4 + 1);
            const QString batch = QStringLiteral("[1;%1]\r\n\r\n").arg(value);
            m_controller.texts.clear();
            // One tick of the controller: the check's reply, then keypad 1's press behind it.
            ASSERT_EQ(m_controller.link.linkExecute(QStringLiteral("CheckLink\r\nfakevotes=1,1,") + value),
                dde::DdeError::None);
            ASSERT_TRUE(waitUntil([&] { return acknowledged(batch); }, 120000, 20))
                << "round " << round << ": the vote never took keypad 1's press; the controller sent "
                << sent() << (runner->state() == QProcess::Running ? "" : "; the vote has ended");
            EXPECT_TRUE(m_controller.texts.contains(QStringLiteral("Link Check OK") + batch)) << round;
            last = value;
        }
    }
    ASSERT_TRUE(endWithKey(*runner, *box));
    EXPECT_EQ(entriesOfTheLine(), entries(last + QStringLiteral(";3;3;3;3;")));
}

// A journal left beside the vote file is taken back only when it is the interrupted collection
// of the same vote in the same running show, and its answers were never saved.
struct StaleCase
{
    const char *name;
    bool sameShow;
    bool votesSavedSince;
    const char *firstEntries;
};

void PrintTo(const StaleCase &c, std::ostream *os)
{
    *os << c.name;
}

class LeftJournal
    : public VoteRecoveryProcessTest
    , public ::testing::WithParamInterface<StaleCase>
{
};

TEST_P(LeftJournal, ComesBackOnlyIntoTheSameShowsUnsavedVote)
{
    const std::optional<desk::WindowInfo> show
        = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    ASSERT_TRUE(show.has_value());
    vote::JournalHeader header;
    header.startedMs = QDateTime::currentMSecsSinceEpoch() - 5000;
    header.slide = 2;
    header.show
        = GetParam().sameShow ? vote::ShowSessionId(show->pid, show->handle) : QStringLiteral("1:2:3:4");
    header.votesRecSize = -1;  // no votes.rec when it began
    header.voteFile = voteFile();
    vote::VoteJournal planted(journalPath());
    ASSERT_TRUE(planted.Begin(header));
    vote::JournalAnswer a;
    a.value = QStringLiteral("2");
    QList<vote::JournalAnswer> answers;
    for (int k = 5; k <= 6; ++k) {
        a.keypad = k;
        a.ms = 1000 * k;
        answers << a;
    }
    ASSERT_TRUE(planted.Append(answers));
    if (GetParam().votesSavedSince) {
        ASSERT_TRUE(appendRecord(m_suite.talk.path() + QStringLiteral("/votes.rec"),
            QStringLiteral("\"%1/other.tlx\",4,2,\"1;-;\",\"10:00:00\",\"01/01/2024\"\r\n")
                .arg(QDir(m_suite.talk.path()).canonicalPath())));
    }

    QProcess *runner = nullptr;
    const std::optional<desk::WindowInfo> box = startVote(&runner);
    ASSERT_TRUE(box.has_value());
    ASSERT_TRUE(
        m_controller.simulateUntilApplied(QStringLiteral("fakevotes=1,1,3"), QStringLiteral("[1;3]")));
    ASSERT_TRUE(endWithKey(*runner, *box));

    EXPECT_EQ(entriesOfTheLine(), entries(QString::fromLatin1(GetParam().firstEntries)));
    EXPECT_FALSE(QFile::exists(journalPath()));
}

INSTANTIATE_TEST_SUITE_P(VoteRecovery, LeftJournal,
    ::testing::Values(StaleCase{"SameShowUnsaved", true, false, "3;-;-;-;2;2;"},
        StaleCase{"AnotherShow", false, false, "3;"}, StaleCase{"VotesSavedSince", true, true, "3;"}),
    [](const ::testing::TestParamInfo<StaleCase> &info) { return std::string(info.param.name); });

// The client form alone: its link is lost while it collects, and comes back on its own.
TEST_F(VoteRecoveryProcessTest, TheClientFormRestoresALostLinkAndSaysSoMeanwhile)
{
    vote::VoteRunState state;
    formats::VoteDefinition def;
    ASSERT_TRUE(formats::LoadVoteInfo(voteFile(), def, {}));
    state.voteFile = voteFile();
    state.presentationFolder = QDir(m_suite.talk.path()).canonicalPath() + QLatin1Char('/');
    state.baseType = QStringLiteral("SIMULATED");
    state.keypadsHi = kKeypads;
    vote::SizeKeypadArrays(state, false, 0);
    vote::comms form(state, def);
    QList<bool> lostEvents;
    form.voteCollecting = [] {
        return true;
    };
    form.linkLostChanged = [&](bool lost) {
        lostEvents << lost;
    };
    form.dataChanged = [&](const QString &text) {
        const vote::IncomingOutcome outcome = vote::HandleIncomingText(text, state, def);
        if (!outcome.reply.isEmpty())
            form.ExecuteDirect(outcome.reply);
    };
    form.Form_Load();
    form.StartVote();
    ASSERT_TRUE(
        m_controller.simulateUntilApplied(QStringLiteral("fakevotes=1,3,2"), QStringLiteral("[3;2]")));
    EXPECT_TRUE(lostEvents.isEmpty());

    m_suite.padhost.kill();
    ASSERT_TRUE(tallix::testing::hasEnded(m_suite.padhost, 10000));
    ASSERT_TRUE(
        m_controller.simulateUntilApplied(QStringLiteral("fakevotes=1,1,4"), QStringLiteral("[1;4]")));
    EXPECT_EQ(lostEvents, (QList<bool>{true, false}));
    EXPECT_FALSE(form.linkLost());
    EXPECT_EQ(state.keypadValues.value(0), 4.0f);
    EXPECT_EQ(state.keypadValues.value(2), 2.0f);
    form.RemoveJournal();
}

TEST(VotesCastLinkNote, SaysTheLinkIsRestoredWithoutTouchingTheCounter)
{
    for (int style = 1; style <= vote::vcast::kStyleCount; ++style) {
        vote::vcast box;
        box.Form_Load(QString());
        formats::VoteDefinition def;
        def.VotesCastStyle = qint16(style);
        def.VoteBoxText = QStringLiteral("Your vote");
        box.LayOut(def);
        box.setCounter(QStringLiteral("7"));
        box.setLinkStatus(vote::kLinkLostCaption);
        EXPECT_TRUE(box.lbl_LinkStatus()->isVisibleTo(&box)) << style;
        EXPECT_EQ(box.lbl_LinkStatus()->text(), vote::kLinkLostCaption);
        EXPECT_TRUE(box.rect().contains(box.lbl_LinkStatus()->geometry())) << style;
        EXPECT_EQ(box.counter(), QStringLiteral("7"));
        // The note is whole in the font in use, and the counter makes room above it.
        const QLabel *note = box.lbl_LinkStatus();
        EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->width()) << style;
        EXPECT_FALSE(note->geometry().intersects(box.Label1()->geometry())) << style;
        box.setLinkStatus(QString());
        EXPECT_FALSE(box.lbl_LinkStatus()->isVisibleTo(&box));
        EXPECT_EQ(box.counter(), QStringLiteral("7"));
    }
}

}  // namespace
