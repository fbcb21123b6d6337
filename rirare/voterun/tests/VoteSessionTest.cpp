// One vote's collecting through the link or the keyboard, its status word and the end of a vote
// that the program's end cuts short.
#include "rirare/results/tests/ResultsFixtures.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSession.h"
#include "rirare/voterun/VoteSettings.h"

#include <QFile>
#include <QTimer>

#include <memory>

namespace tallix::rirare {
namespace {

// Records what the session says to the controller.
class FakeLink : public VoteLink
{
public:
    // The two ways of sending are recorded under different words, so a test can tell which one the
    // session chose.
    void sendCommand(const QString &command) override { calls << QStringLiteral("send ") + command; }
    void sendOnce(const QString &command) override { calls << QStringLiteral("once ") + command; }
    bool startVote() override
    {
        calls << QStringLiteral("start");
        // The controller accepts every vote here, so a refused start is not played through.
        return true;
    }
    void endVote() override { calls << QStringLiteral("end"); }
    void journalSaved(bool keep) override { calls << (keep ? QStringLiteral("saved kept") : QStringLiteral("saved")); }
    void journalDiscarded() override { calls << QStringLiteral("discarded"); }
    void saveActiveKeypads(bool restore) override
    {
        calls << (restore ? QStringLiteral("keypads all") : QStringLiteral("keypads answered"));
    }
    // In the order of the calls; tests compare the whole list, so an extra call fails as well as
    // an absent one.
    QStringList calls;
};

// Gives each test a session over a prepared workshop with four active keypads, a five-option
// template and the recording link.
class VoteSessionTest : public testing::WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        addItems({7, 12});
        QDir().mkpath(vote.installFolder + kRirareFolder);
        ASSERT_TRUE(writeWholeFile(
            vote.installFolder + kRirareFolder + QStringLiteral("rirare5.mtx"), VoteSettingsTemplateText(5)));
        vote.keypadCount = 4;
        // Keypad 2 has not answered, keypad 3 abstained, and the fifth entry lies past the four
        // keypads.
        vote.liveVotes = {3, -1, -2, 10, 0};
        vote.activeKeypads = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        process.optionCount = 5;
        process.run.currentAssessment = 3;
        run.voteItem = 1;
        run.templateOptionCount = 5;
        // The session gets the same run and link that the tests set and inspect.
        made = std::make_unique<VoteSession>(workshop, run, vote.installFolder, &link);
    }
    QString statusFile() const { return vote.installFolder + kVoteTerminated; }

    // Declared before the session that works with them, so that they are destroyed after it.
    VoteRun run;
    FakeLink link;
    // Made once the install folder is known.
    std::unique_ptr<VoteSession> made;
    VoteSession &session() { return *made; }
};

TEST_F(VoteSessionTest, CollectingSendsTheAbstainRuleAndTakesItBack)
{
    // Both settings are tried, as the rule has to be taken back even when it was off.
    for (const bool zero : {true, false}) {
        link.calls.clear();
        process.useZeroForAbstain = zero;
        session().beginCollecting();
        EXPECT_TRUE(session().inCollect());
        // Beginning also carries the rule from the process into the vote.
        EXPECT_EQ(vote.useZeroForAbstain, zero);
        session().endCollecting();
        EXPECT_FALSE(session().inCollect());
        EXPECT_EQ(link.calls, QStringList({QStringLiteral("send Abstain=") + (zero ? QStringLiteral("True") : QStringLiteral("False")),
                                  QStringLiteral("send Abstain=FALSE")}));
    }
}

TEST_F(VoteSessionTest, AKeypadVoteIsOpenUntilEndedOnceAtTheController)
{
    // With no vote open, ending reports false and sends nothing, as the list at the end of the
    // test shows.
    EXPECT_FALSE(session().endKeypadVote());
    session().startKeypadVote();
    EXPECT_TRUE(session().collectingFromController());
    // Together with the open keypad vote, context 1 and mode 0 make this a vote of the run.
    run.voteContext = 1;
    run.voteMode = 0;
    EXPECT_TRUE(session().collectingRunVote());
    // Set to 0 so that the 1 below can only come from ending the vote.
    vote.voteFinished = 0;
    EXPECT_TRUE(session().endKeypadVote());
    EXPECT_EQ(vote.voteFinished, 1);
    EXPECT_FALSE(session().endKeypadVote()) << "ended once";
    EXPECT_FALSE(session().collectingFromController());
    EXPECT_EQ(link.calls, QStringList({QStringLiteral("start"), QStringLiteral("end")}));
}

// The program's end: what the open vote leaves behind, and how the link is spoken to after.
struct EndCase
{
    const char *name;
    bool open;
    int voteContext;
    bool aborted;
    // What saveForEnd must return: 4 for the run vote that is written, 0 in the other cases.
    int saved;
    // Only the messages special to the case; the test adds the closing Abstain command that all
    // cases share.
    QStringList calls;
    bool lineWritten;
};

// The fixture already is a GoogleTest test class, so the parameter comes in through
// WithParamInterface and not TestWithParam.
class VoteSessionEnd : public VoteSessionTest, public ::testing::WithParamInterface<EndCase>
{ };

TEST_P(VoteSessionEnd, KeepsTheRunVotesAnswersAndSpeaksOnceOnTheLink)
{
    const EndCase &c = GetParam();
    run.voteContext = qint16(c.voteContext);
    run.voteMode = 0;
    process.run.voteAborted = c.aborted;
    if (c.open)
        session().startKeypadVote();
    link.calls.clear();
    session().beginCollecting();
    // Forgets the Abstain command sent by beginning, so that the list compared below holds only
    // what the program's end sends.
    link.calls.clear();
    EXPECT_EQ(session().saveForEnd(1, 2), c.saved);
    EXPECT_TRUE(session().endingProgram());
    EXPECT_EQ(QFile::exists(folder + QStringLiteral("votes.rec")), c.lineWritten);
    // From here on nothing waits on a controller that may be gone, and the journal stays.
    session().givenUp();
    session().finishForEnd();
    QStringList calls = c.calls;
    // Taking back the abstain rule now goes out through sendOnce, unlike the plain send of a
    // normal endCollecting.
    calls << QStringLiteral("once Abstain=FALSE");
    // The exact list also shows that givenUp no longer tells the journal to discard anything.
    EXPECT_EQ(link.calls, calls);
    EXPECT_FALSE(session().inCollect());
}

// Only an open vote with context 1 that was not aborted is written to votes.rec and reported to
// the journal as saved and kept. An open vote of another kind, or an aborted one, is just ended at
// the controller.
INSTANTIATE_TEST_SUITE_P(Cases, VoteSessionEnd,
    ::testing::Values(EndCase{"NoVote", false, 1, false, 0, {}, false},
        EndCase{"RunVote", true, 1, false, 4, {QStringLiteral("once EndVote"), QStringLiteral("saved kept")}, true},
        EndCase{"SpecialVote", true, 0, false, 0, {QStringLiteral("once EndVote")}, false},
        EndCase{"AbortedRunVote", true, 1, true, 0, {QStringLiteral("once EndVote")}, false}),
    [](const ::testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });

TEST_F(VoteSessionTest, AVoteGivenUpOrSavedTellsTheJournal)
{
    session().givenUp();
    session().saved();
    // A normal save does not ask the journal to keep its entries, unlike the save at the program's
    // end.
    EXPECT_EQ(link.calls, QStringList({QStringLiteral("discarded"), QStringLiteral("saved")}));
}

TEST_F(VoteSessionTest, TheStatusWordIsTheFilesFirstLineElseTheOneWrittenHere)
{
    session().writeStatus(QStringLiteral("Vote finished"));
    EXPECT_EQ(readWholeFile(statusFile()).text.section(QStringLiteral("\r\n"), 0, 0), QStringLiteral("\"Vote finished\""));
    // The word comes back with its quotes, just as it stands in the file.
    EXPECT_EQ(session().statusWord(), QStringLiteral("\"Vote finished\""));
    // A word written by another program counts; gone, the session's own word stands.
    ASSERT_TRUE(writeWholeFile(statusFile(), QStringLiteral("\"revote\"\r\n")));
    EXPECT_EQ(session().statusWord(), QStringLiteral("\"revote\""));
    QFile::remove(statusFile());
    EXPECT_EQ(session().statusWord(), QStringLiteral("\"Vote finished\""));
}

TEST_F(VoteSessionTest, TheWaitForTheStatusWordEndsWhenAnotherProgramWritesIt)
{
    // With no file beforehand, the word found after the wait has to be the one the timer writes.
    QFile::remove(statusFile());
    session().clearStatus();
    // Written from outside the session once the wait runs: the folder's watch ends the wait.
    QTimer::singleShot(0, [this] { writeWholeFile(statusFile(), QStringLiteral("\"Vote finished\"\r\n")); });
    // A zero timer fires only once an event loop runs, so it is set up first and its write falls
    // inside this wait.
    session().waitForStatus();
    EXPECT_EQ(session().statusWord(), QStringLiteral("\"Vote finished\""));
}

TEST_F(VoteSessionTest, TheWaitForAnswersEndsWhenTheVoteFinishesUnlessTheOptionsAreUp)
{
    int passes = 0;
    // The slot drives the wait from inside: each pass changes the state and then asks whether the
    // wait may end.
    QObject::connect(&session(), &VoteSession::passed, &session(), [&] {
        ++passes;
        // The options first hold the vote; once they are gone the finished vote ends it.
        if (passes == 1) {
            // The vote is finished here, but the open options must keep checkEnd from ending the
            // wait.
            vote.voteFinished = 1;
            session().setQuitOpen(true);
        } else {
            session().setQuitOpen(false);
        }
        session().checkEnd();
    });
    vote.voteFinished = 0;
    session().waitForAnswers();
    // One pass would mean that the open options did not hold the vote.
    EXPECT_EQ(passes, 2);
    EXPECT_FALSE(session().collecting());
}

TEST_F(VoteSessionTest, KeyboardTakesTheKeypadsPlaceAndGivesItBack)
{
    // A base other than the keyboard, so that giving back has something to restore.
    vote.baseType = QStringLiteral("HW");
    EXPECT_FALSE(session().keyboardBase());
    session().takeKeyboard();
    EXPECT_TRUE(session().keyboardBase());
    // While the keyboard stands in for the keypads, a marker file lies in the install folder.
    EXPECT_TRUE(QFile::exists(vote.installFolder + kBaseKeyboard));
    session().giveBackKeyboard();
    EXPECT_EQ(vote.baseType, QStringLiteral("HW"));
    // An empty saved type says that no base is waiting to be given back.
    EXPECT_TRUE(run.savedBaseType.isEmpty());
    EXPECT_FALSE(QFile::exists(vote.installFolder + kBaseKeyboard));
    EXPECT_EQ(link.calls, QStringList({QStringLiteral("send KBOARD"), QStringLiteral("send KBOARD-OFF")}));
}

TEST_F(VoteSessionTest, TypedAnswersCountAndTheLastActiveKeypadFinishesTheVote)
{
    vote.baseType = QStringLiteral("KBOARD");
    // Replaces the answers from SetUp, since typed keys need keypads that have not answered.
    vote.liveVotes = QList<qint16>(5, -1);
    vote.closeWhenAllVoted = 1;
    vote.voteFinished = 0;
    int counted = 0;
    for (const QChar key : {u'1', u'2', u'3'}) {
        // Recounted only after a key that was taken, as a refused key changes no answer.
        if (session().keyboardKey(key, QString()))
            counted = session().recount(process.optionCount, false);
    }
    EXPECT_EQ(counted, 3);
    // Three of the four active keypads are not enough to close the vote.
    EXPECT_EQ(vote.voteFinished, 0);
    if (session().keyboardKey(u'4', QString()))
        counted = session().recount(process.optionCount, false);
    EXPECT_EQ(counted, 4);
    // The fourth answer completes the active keypads, and the vote is finished without a separate
    // call to end it.
    EXPECT_EQ(vote.voteFinished, 1);
}

TEST_F(VoteSessionTest, KeypadsKeptOrRestoredThroughTheLinkElseFromTheFile)
{
    vote.voteFinished = 0;
    session().keepAnsweredKeypads();
    // Keeping the answered keypads also finishes the vote.
    EXPECT_EQ(vote.voteFinished, 1);
    session().restoreAllKeypads();
    // Restoring leaves the list of active keypads empty, not filled with all the numbers.
    EXPECT_TRUE(vote.activeKeypads.isEmpty());
    EXPECT_EQ(link.calls, QStringList({QStringLiteral("keypads answered"), QStringLiteral("keypads all")}));
}

}  // namespace
}  // namespace tallix::rirare
