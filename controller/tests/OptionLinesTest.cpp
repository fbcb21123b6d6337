/*
 * Feeds text lines to the controller's command server and checks what they change in the shared
 * ControllerState. A table covers the vote options, comparing a snapshot of the state with one
 * expected string. The remaining tests cover the event list, balloons, the task list and the
 * pending votes, which are set by simulated votes, written out by the send ticks and cleared by an
 * acknowledgement. Lines sent one after another in a test build on the state left by the earlier
 * ones.
 */
#include "controller/tests/ControllerFixture.h"

namespace tallix::controller::testing {
namespace {

struct OptionCase
{
    const char *name;
    const char *line;
    // What the vote options read afterwards, as "options,startFrom,display,pca,voteName,
    // keypadsActive,group,running,allowAbstain,abstainKey".
    const char *expected;
};

void PrintTo(const OptionCase &c, std::ostream *os)
{
    *os << c.name;
}

// ControllerFixture is already the test base, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second one.
class OptionLineTest
    : public ControllerFixture
    , public ::testing::WithParamInterface<OptionCase>
{
protected:
    // Fields are joined by commas but may contain commas themselves. "keypadsactive=,3,4," is
    // stored whole, so its expected string has four commas before the 3: three separators and the
    // value's own.
    QString snapshot() const
    {
        const ControllerState &s = core.state();
        const VoteRunOptions &v = s.vote;
        return QStringList({QString::number(v.options),
                               QString::number(v.startFrom),
                               QString::number(v.orbitKeyDisplay),
                               v.pcaOptions,
                               v.voteName,
                               v.keypadsActive,
                               QString::number(v.group),
                               v.voteRunning ? "T" : "F",
                               s.allowAbstain ? "T" : "F",
                               s.abstainKey})
            .join(QLatin1Char(','));
    }
};

// Halves are rounded to the even number: 4.5 gives 4 and 5.5 gives 6. A key counts in any case,
// but a blank before "=" makes it unknown. A refused value such as 40000 leaves the default 10 in
// place.
TEST_P(OptionLineTest, SetsTheVoteOptions)
{
    send(QString::fromUtf8(GetParam().line));
    EXPECT_EQ(snapshot(), QString::fromUtf8(GetParam().expected));
}

// Defaults: 10,0,0,,,,-1,F,F,0
const OptionCase kOptionCases[] = {
    {"OptionsHalfDown", "options=4.5", "4,0,0,,,,-1,F,F,0"},
    {"OptionsHalfUp", "options=5.5", "6,0,0,,,,-1,F,F,0"},
    {"KeyIsLowerCased", "Options=7", "7,0,0,,,,-1,F,F,0"},
    {"BlankBeforeEqualsSetsNothing", "options =7", "10,0,0,,,,-1,F,F,0"},
    {"OptionsOutOfRangeIsRefused", "options=40000", "10,0,0,,,,-1,F,F,0"},
    {"StartFrom", "StartFrom=1", "10,1,0,,,,-1,F,F,0"},
    {"Display", "ORBITKEYdisplay=2", "10,0,2,,,,-1,F,F,0"},
    {"VoteNameStopsAtSecondEquals", "votename=/p/a=b.tlx", "10,0,0,,/p/a,,-1,F,F,0"},
    {"KeypadsActive", "keypadsactive=,3,4,", "10,0,0,,,,3,4,,-1,F,F,0"},
    {"PcaList", "PCAOPTIONS=1,3,5", "10,0,0,1,3,5,,,,-1,F,F,0"},
    {"PcaListTrailingComma", "pcaoptions=1,3,5,", "10,0,0,1,3,5,,,,-1,F,F,0"},
    {"PcaListTwoCommas", "PCAOPTIONS=1,3,5,,", "10,0,0,1,3,5,,,,-1,F,F,0"},
    {"PcaListEmpty", "PCAOPTIONS=", "10,0,0,,,,-1,F,F,0"},
    {"GroupLine", "STARTVOTEGROUP=3", "10,0,0,,,,3,T,F,0"},
    {"GroupLineNonDigit", "startvoteGROUP=x", "10,0,0,,,,0,T,F,0"},
    {"GroupLineWrongLength", "STARTVOTEGROUP=33", "10,0,0,,,,-1,F,F,0"},
    {"AbstainTrueWithKey", "abstain=True,0", "10,0,0,,,,-1,F,T,0"},
    {"AbstainNumberWithKey", "ABSTAIN=1,2", "10,0,0,,,,-1,F,T,2"},
    {"AbstainKeyNotANumber", "abstain=TRUE,x", "10,0,0,,,,-1,F,T,0"},
    {"AbstainFalse", "abstain=FALSE", "10,0,0,,,,-1,F,F,0"},
    {"AbstainNeitherTrueNorFalse", "abstain=maybe,4", "10,0,0,,,,-1,F,F,0"},
};

// A non-empty PCA list is stored with exactly one trailing comma, whether the line had none, one
// or two. A group line needs a single character: 3 gives group 3, x gives group 0, and both start
// the vote, while 33 is ignored. An abstain key that is no number becomes 0, and "maybe,4" changes
// neither the flag nor the key.
INSTANTIATE_TEST_SUITE_P(Lines, OptionLineTest, ::testing::ValuesIn(kOptionCases),
    [](const auto &info) { return std::string(info.param.name); });

class OptionLinesTest : public ControllerFixture
{
protected:
    QStringList captions() const
    {
        QStringList list;
        for (const TaskEntry &entry : core.state().tasks)
            list << entry.caption;
        // Drops only the unused slots at the end. An empty slot between tasks stays in the list,
        // so a gap left by a deletion would fail the comparison.
        while (!list.isEmpty() && list.last().isEmpty())
            list.removeLast();
        return list;
    }
};

TEST_F(OptionLinesTest, KeyValueLinesAreRecordedEvenWhenTheySetNothing)
{
    send(QStringLiteral("options =7"));
    send(QStringLiteral("STARTVOTEGROUP=3"));
    EXPECT_EQ(
        core.state().events, QStringList({QStringLiteral("options =7"), QStringLiteral("STARTVOTEGROUP=3")}));
    // The selection follows the newest line; it counts from 0, so 1 is the second.
    EXPECT_EQ(core.state().selectedEvent, 1);
}

TEST_F(OptionLinesTest, AnAbstainChangeTakesEffectForLaterLines)
{
    send(QStringLiteral("abstain=True,3"));
    send(QStringLiteral("abstain=False"));
    EXPECT_FALSE(core.state().allowAbstain);
    // Switching abstain off also puts the key back from 3 to 0.
    EXPECT_EQ(core.state().abstainKey, QStringLiteral("0"));
}

TEST_F(OptionLinesTest, BalloonIsShownOnceWhenDoubledInOneBatch)
{
    core.server().execute(
        QStringLiteral("balloonhelp=Voting closed@@Notice\r\nballoonhelp=Voting closed@@Notice"));
    drain();
    send(QStringLiteral("balloonhelp=Saved@@Info@@2"));
    send(QStringLiteral("balloonhelp=Odd@@T@@x"));
    // Calls are noted as icon, title, text, while the line has the text first. The doubled line
    // gives one call, and an icon that is absent or not a number becomes 0.
    EXPECT_EQ(host.calls,
        QStringList({QStringLiteral("balloon:0:Notice:Voting closed"),
            QStringLiteral("balloon:2:Info:Saved"),
            QStringLiteral("balloon:0:T:Odd")}));
}

TEST_F(OptionLinesTest, AddTaskKeepsElevenNewestAndSkipsListedCaptions)
{
    for (int i = 1; i <= 12; ++i)
        send(QStringLiteral("AddTask=T%1,window %1").arg(i, 2, 10, QLatin1Char('0')));
    QStringList expected;
    // Twelve tasks go in and eleven stay, so T01 falls off the end and T12 stands first.
    for (int i = 12; i >= 2; --i)
        expected << QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(captions(), expected);
    EXPECT_EQ(core.state().tasks[0].windowTitle, QStringLiteral("window 12"));

    // A listed caption that contains the new one blocks it, even with another title.
    send(QStringLiteral("AddTask=T1,other"));
    EXPECT_EQ(captions(), expected);
}

TEST_F(OptionLinesTest, AddTaskMatchesCaptionsAsParts)
{
    send(QStringLiteral("AddTask=Vote A,x"));
    send(QStringLiteral("AddTask=Vote,Voting..."));
    EXPECT_EQ(captions(), QStringList({QStringLiteral("Vote A")}));
    send(QStringLiteral("DeleteTask=Vote A,x"));
    send(QStringLiteral("AddTask=Voting,y"));
    // Accepted this time, because "Voting" does not contain "Vote". Only captions are compared, so
    // the title "Voting..." plays no part.
    send(QStringLiteral("AddTask=Vote,Voting..."));
    EXPECT_EQ(captions(), QStringList({QStringLiteral("Vote"), QStringLiteral("Voting")}));
}

TEST_F(OptionLinesTest, DeleteTaskRemovesOneEntryAndClosesTheGap)
{
    for (const char *caption : {"A", "Vote", "B", "Vote2"})
        send(QStringLiteral("AddTask=%1,w").arg(QLatin1String(caption)));
    ASSERT_EQ(captions(), QStringList({"Vote2", "B", "Vote", "A"}));
    send(QStringLiteral("DeleteTask=Vote"));  // no comma: ignored
    EXPECT_EQ(captions(), QStringList({"Vote2", "B", "Vote", "A"}));
    // The caption is matched as a part and the first hit from the top goes: Vote2 is removed
    // although Vote is listed too. The title X is not compared, since the entries were added with
    // w.
    send(QStringLiteral("DeleteTask=Vote,X"));
    EXPECT_EQ(captions(), QStringList({"B", "Vote", "A"}));
    send(QStringLiteral("EndVote\r\nDeleteTask=Vote,Voting..."));
    EXPECT_EQ(captions(), QStringList({"B", "A"}));
}

TEST_F(OptionLinesTest, RandomVoteStringSetsPendingValuesFromTheFirstKeypad)
{
    send(QStringLiteral("randomvotestring=3;-5;7"));
    EXPECT_EQ(pending(1), 3);
    EXPECT_EQ(pending(2), -5);
    EXPECT_EQ(pending(3), 7);
    // The 1 in front of the bad item must not be applied either, so keypad 1 keeps its 3.
    send(QStringLiteral("randomvotestring=1;x;2"));  // rejected as a whole
    EXPECT_EQ(pending(1), 3);

    // Sending is held back until this flag is set. The value -5 for keypad 2 is then left out of
    // the data, and an empty line ends the block.
    core.state().okToSendData = true;
    sendTicks();
    EXPECT_EQ(core.data(), QStringLiteral("[1;3]\r\n[3;7]\r\n\r\n"));
}

TEST_F(OptionLinesTest, FakeVotesMakeTheSimulatedReceiverVote)
{
    startVote(4, 1);
    // First keypad, last keypad and choice: keypads 1 to 5 vote 2, and keypad 6 keeps -1, which
    // stands for no vote pending.
    send(QStringLiteral("fakevotes=1,5,2"));
    for (int keypad = 1; keypad <= 5; ++keypad)
        EXPECT_EQ(pending(keypad), 2) << keypad;
    EXPECT_EQ(pending(6), -1);
    // A single number lets keypads 1 to 50 vote once, with choices inside the running vote's range
    // of 1 to 4.
    send(QStringLiteral("fakevotes=1"));
    for (int keypad = 1; keypad <= 50; ++keypad) {
        EXPECT_GE(pending(keypad), 1) << keypad;
        EXPECT_LE(pending(keypad), 4) << keypad;
    }
    send(QStringLiteral("fakevotes=1,a,b"));  // refused
    // 5 votes from the first line and 50 from the second. Repeated votes of a keypad count again,
    // and the refused line adds none.
    EXPECT_EQ(core.state().voteCounter, QStringLiteral("55"));
}

TEST_F(OptionLinesTest, AcknowledgementClearsOnlyWhatWasAcknowledged)
{
    ControllerState &s = core.state();
    // The array counts from 0 and keypads from 1, so these are keypads 1 and 3.
    s.pending.value[0] = 2;
    s.pending.value[2] = 4;
    core.setData(QStringLiteral("[1;2]\r\n[3;1]\r\n\r\n"));
    send(QStringLiteral("Clear//[1;2]\r\n[3;1]\r\n\r\n"));
    EXPECT_EQ(pending(1), -1);
    // The acknowledgement names 1 for keypad 3, but 4 is pending. The newer vote has to stay, or
    // it would never be sent.
    EXPECT_EQ(pending(3), 4);
    EXPECT_TRUE(core.data().isEmpty());
    EXPECT_TRUE(s.okToSendData);
    EXPECT_TRUE(s.sendTimer.isEnabled());
    EXPECT_TRUE(host.calls.contains(QStringLiteral("unclip")));
}

TEST_F(OptionLinesTest, AcknowledgementIgnoresItemsThatAreNoKeypad)
{
    core.state().pending.value[4] = 20;
    // Only keypad 5 is a usable item, even with a comma after it. Text, 0, 999 and 2.5 name no
    // keypad and must be skipped before they are used as an index.
    send(QStringLiteral("clear//[5;20],\r\n[x;1]\r\n[0;1]\r\n[999;1]\r\n[2.5;1]"));
    EXPECT_EQ(pending(5), -1);
}

}  // namespace
}  // namespace tallix::controller::testing
