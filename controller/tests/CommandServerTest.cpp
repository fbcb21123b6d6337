/*
 * Sends command lines to the controller's command server and checks what they leave behind: the
 * data item, the controller state, the calls noted by the host and the starts counted by the
 * simulated receiver. execute() only queues a line and enables the timer; executeTick() does the
 * work, after a first tick that just settles. Most tests use the fixture's send() or queue several
 * lines and then drain(), and one steps the ticks itself. A reply replaces the data item, so it is
 * read from core.data() afterwards.
 */
#include "controller/tests/ControllerFixture.h"

#include <QFile>

namespace tallix::controller::testing {
namespace {

class CommandServerTest : public ControllerFixture
{
};

TEST_F(CommandServerTest, BaseInfoReplyMatchesTheDocumentedExampleToTheByte)
{
    // Comes back as keypadsNotVotedPopupOn=5; the other values are the fixture's own settings. The
    // whole text is compared, so the order of the lines and their line ends count too.
    core.state().ports.popUpWhenDownTo = 5;
    send(QStringLiteral("BaseInfo"));
    EXPECT_EQ(core.data(),
        QStringLiteral("offset=0,0,1,50,False\r\n"
                       "baseType=FWSR\r\n"
                       "keypadsNotVotedLo=1\r\n"
                       "keypadsNotVotedHi=50\r\n"
                       "keypadsNotVotedPopupOn=5\r\n"
                       "keypadsNotVotedHowManyToShow=10\r\n"
                       "keypadsNotVotedClose=0\r\n"
                       "keypadsNotVotedClosePercent=100\r\n"
                       "numKeypads=50\r\n"
                       "scrollingDisplay=False\r\n"
                       "useOffsets=False\r\n"));
}

TEST_F(CommandServerTest, BaseInfoWithoutPortsFallsBackToTheFirstRecordOrOneToTwenty)
{
    PortSettings &p = core.state().ports;
    // With no port in either record the reply still uses the first record's range, 1 to 50. Once
    // its low end is 0 as well, the range becomes 1 to 20.
    p.portNumber = {0, 0};
    EXPECT_TRUE(baseInfoReply(p).startsWith(QStringLiteral("offset=0,0,1,50,False\r\nbaseType=FWSR\r\n")));
    p.gridLo[0] = 0;
    EXPECT_TRUE(baseInfoReply(p).startsWith(QStringLiteral("offset=0,0,1,20,False\r\n")));
}

TEST_F(CommandServerTest, BaseInfoListsEveryRecordWithAPortAndEmptiesTheAllowedValues)
{
    PortSettings &p = core.state().ports;
    // The second record becomes "offset=1,50,1,40,True": its index, offset, low and high keypad,
    // and duplicate flag. The third has port 0 and gets no line, which is why baseType follows
    // directly in the expected text.
    p.portNumber = {3, 4, 0};
    p.gridLo = {1, 1, 0};
    p.gridHi = {50, 40, 0};
    p.offset = {0, 50, 0};
    p.duplicate = {false, true, false};
    p.baseType = {QStringLiteral("FWSR"), QStringLiteral("FWSR")};
    p.highestKeypad = 90.5;
    p.useOffsets = true;
    core.state().vote.pcaOptions = QStringLiteral("1,2,");
    send(QStringLiteral("GetVoteInfo"));
    const QString reply = core.data();
    EXPECT_TRUE(
        reply.startsWith(QStringLiteral("offset=0,0,1,50,False\r\noffset=1,50,1,40,True\r\nbaseType=")));
    EXPECT_TRUE(reply.contains(QStringLiteral("useOffsets=True\r\n")));
    EXPECT_TRUE(reply.contains(QStringLiteral("keypadsNotVotedHi=90")));  // with the system's point
    // Asking for the information changes state: the allowed values are emptied by the request
    // itself.
    EXPECT_TRUE(core.state().vote.pcaOptions.isEmpty());
}

struct ReplyCase
{
    const char *name;
    const char *command;
    const char *reply;  // nullptr: the item is left as it was
};

void PrintTo(const ReplyCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommandReplyTest
    : public ControllerFixture
    , public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(CommandReplyTest, RepliesByReplacingTheItem)
{
    const ReplyCase &c = GetParam();
    // A known text in the item tells an empty reply, which clears it, from no reply at all, which
    // leaves "before" standing.
    core.setData(QStringLiteral("before"));
    send(QString::fromLatin1(c.command));
    EXPECT_EQ(core.data(), c.reply ? QString::fromLatin1(c.reply) : QStringLiteral("before"));
}

// Case does not matter, but a leading blank does: " CHECKLINK" is not recognised. StartVote and
// EndVote answer by emptying the item, while unknown words leave it alone.
const ReplyCase kReplyCases[] = {
    {"CheckLink", "CHECKLINK", "Link Check OK"},
    {"CheckLinkLowerCase", "checklink", "Link Check OK"},
    {"CheckLinkLeadingBlankIsNoCommand", " CHECKLINK", nullptr},
    {"Clear", "Clear", ""},
    {"StartVote", "StartVote", ""},
    {"EndVote", "EndVote", ""},
    {"GetNamesEmpty", "GetNames", "StartListOfNames\r\nEndListOfNames"},
    {"LoadNamesHasNoReply", "LoadNames", nullptr},
    {"UnknownWord", "HELLO", nullptr},
    {"EmptyLine", "", nullptr},
    {"KboardHasNoReply", "KBOARD-OFF", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Words, CommandReplyTest, ::testing::ValuesIn(kReplyCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CommandServerTest, NamesReplyListsEveryParticipant)
{
    // A comma inside a name is passed on unquoted, so "7, Bo, Jr, 2" has four parts; the number is
    // the first and the last part is the third field.
    host.names = {{QStringLiteral("Ann"), 3, 1}, {QStringLiteral("Bo, Jr"), 7, 2}};
    send(QStringLiteral("GETNAMES"));
    EXPECT_EQ(core.data(), QStringLiteral("StartListOfNames\r\n3, Ann, 1\r\n7, Bo, Jr, 2\r\nEndListOfNames"));
    // A single default-made entry counts as no names, so only the two marker lines are sent.
    host.names = {ParticipantName{}};
    send(QStringLiteral("GETNAMES"));
    EXPECT_EQ(core.data(), QStringLiteral("StartListOfNames\r\nEndListOfNames"));
}

TEST_F(CommandServerTest, QueueingPrefixesEveryCommandWithALineEnd)
{
    core.server().execute(QStringLiteral("A"));
    core.server().execute(QStringLiteral("B"));
    EXPECT_EQ(core.state().commandQueue, QStringLiteral("\r\nA\r\nB"));
    EXPECT_TRUE(core.state().executeTimer.isEnabled());
}

TEST_F(CommandServerTest, AWorkingTickIsFollowedByAnIdleTick)
{
    ControllerState &s = core.state();
    core.server().execute(QStringLiteral("CHECKLINK"));
    core.server().executeTick();  // the very first tick only settles
    EXPECT_TRUE(core.data().isEmpty());
    core.server().executeTick();
    EXPECT_EQ(core.data(), QStringLiteral("Link Check OK"));
    // After the work the timer is off and the settled flag is cleared, so the next command again
    // needs one tick to settle and one to run.
    EXPECT_FALSE(s.executeTimer.isEnabled());
    EXPECT_FALSE(s.dispatchSettled);
    EXPECT_FALSE(s.dispatchBusy);

    core.server().execute(QStringLiteral("CLEAR"));
    core.server().executeTick();  // idle: settles
    EXPECT_EQ(core.data(), QStringLiteral("Link Check OK"));
    core.server().executeTick();
    EXPECT_TRUE(core.data().isEmpty());
}

TEST_F(CommandServerTest, OnlyTheExactDoubledFormIsCollapsed)
{
    // Written straight into the queue, because execute() would put a line end in front and the
    // text would no longer be the exact doubled form. The timer is enabled by hand for the same
    // reason.
    core.state().commandQueue = QStringLiteral("STARTVOTE\r\nSTARTVOTE");
    core.state().executeTimer.setEnabled(true);
    drain();
    EXPECT_EQ(simulated->startCount(), 1);

    // Two client executes queue "\r\nSTARTVOTE\r\nSTARTVOTE": the vote starts twice.
    core.server().execute(QStringLiteral("STARTVOTE"));
    core.server().execute(QStringLiteral("STARTVOTE"));
    drain();
    // One start from the collapsed pair plus two from the separate executes.
    EXPECT_EQ(simulated->startCount(), 3);
}

TEST_F(CommandServerTest, AnInjectedCommandKeepsWhatClientsQueued)
{
    core.server().execute(QStringLiteral("votename=/p/q1.tlx"));
    core.server().execute(QStringLiteral("CHECKLINK"));
    core.server().inject(QStringLiteral("STARTVOTE"));
    drain();
    EXPECT_EQ(core.state().vote.voteName, QStringLiteral("/p/q1.tlx"));
    EXPECT_EQ(simulated->startCount(), 1);
    EXPECT_TRUE(core.state().vote.voteRunning);
    // Taken from the recorded updates, because STARTVOTE also writes the item and may have
    // replaced the reply by now.
    EXPECT_EQ(updates.value(0), QStringLiteral("Link Check OK"));
}

TEST_F(CommandServerTest, KeyboardVotingSavesTheBaseTypeAndEndsTheVote)
{
    ControllerState &s = core.state();
    send(QStringLiteral("StartVote"));
    ASSERT_TRUE(s.vote.voteRunning);
    core.server().execute(QStringLiteral("KBOARD"));
    core.server().execute(QStringLiteral("options=4"));
    drain();
    EXPECT_EQ(s.ports.baseType[0], QStringLiteral("KBOARD"));
    EXPECT_EQ(s.savedBaseType, QStringLiteral("FWSR"));
    EXPECT_FALSE(s.vote.voteRunning);
    EXPECT_EQ(s.vote.options, 4);  // a line queued with it is not lost

    // A second KBOARD must not save "KBOARD" over "FWSR", or KBOARD-OFF could no longer bring the
    // real base type back.
    send(QStringLiteral("KBOARD"));
    EXPECT_EQ(s.savedBaseType, QStringLiteral("FWSR"));
    send(QStringLiteral("KBOARD-OFF"));
    EXPECT_EQ(s.ports.baseType[0], QStringLiteral("FWSR"));
    EXPECT_TRUE(s.savedBaseType.isEmpty());
    // With nothing saved, a further KBOARD-OFF must leave the base type alone instead of restoring
    // an empty one.
    send(QStringLiteral("KBOARD-OFF"));
    EXPECT_EQ(s.ports.baseType[0], QStringLiteral("FWSR"));
}

TEST_F(CommandServerTest, InitRestoresTheBaseTypeAndOpensSetup)
{
    // Keyboard voting comes first so that INIT has a saved base type to restore.
    send(QStringLiteral("KBOARD"));
    send(QStringLiteral("init"));
    EXPECT_EQ(core.state().ports.baseType[0], QStringLiteral("FWSR"));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("setup")));
}

struct SlideCase
{
    const char *name;
    const char *command;
    std::optional<int> shown;
    const char *calls;  // host calls joined with "|"
    const char *log;
};

void PrintTo(const SlideCase &c, std::ostream *os)
{
    *os << c.name;
}

class SlideRequestTest
    : public ControllerFixture
    , public ::testing::WithParamInterface<SlideCase>
{
};

TEST_P(SlideRequestTest, MovesOnlyFromTheNamedSlide)
{
    const SlideCase &c = GetParam();
    host.slide = c.shown;
    send(QString::fromLatin1(c.command));
    EXPECT_EQ(host.calls.join(QLatin1Char('|')), QString::fromLatin1(c.calls));
    EXPECT_EQ(core.state().log, QString::fromLatin1(c.log));
}

// The slide number is compared only when the command has exactly two parts: "NEXTSLIDE,3" stays
// put while slide 4 shows or no slide can be read. With three parts or no comma the move happens
// regardless, even for "NEXTSLIDEX", and the log has X in place of the number. Previous moves are
// not logged.
const SlideCase kSlideCases[] = {
    {"NamedSlideShowing", "NEXTSLIDE,4", 4, "next", "Current - & 4 - Next Slide\r\n"},
    {"OtherSlideShowing", "NEXTSLIDE,3", 4, "", ""},
    {"NoShowOrUnreadableSlide", "nextslide,3", std::nullopt, "", ""},
    {"ThreeParts", "NEXTSLIDE,3,4", std::nullopt, "next", "Current - X - Next Slide\r\n"},
    {"NoComma", "NEXTSLIDEX", std::nullopt, "next", "Current - X - Next Slide\r\n"},
    {"PreviousNamedSlide", "PreviousSlide,4", 4, "previous", ""},
    {"PreviousOtherSlide", "PREVIOUSSLIDE,5", 4, "", ""},
    {"PreviousNoComma", "PREVIOUSSLIDE", std::nullopt, "previous", ""},
};

INSTANTIATE_TEST_SUITE_P(Slides, SlideRequestTest, ::testing::ValuesIn(kSlideCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CommandServerTest, ThePowerPointClosedMarkerQuitsAndDropsTheRest)
{
    // The file's presence is enough; it stays empty.
    QFile marker(core.state().installFolder + QStringLiteral("pptClosed"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    core.server().execute(QStringLiteral("CHECKLINK"));
    drain();
    EXPECT_EQ(host.calls, QStringList({QStringLiteral("stopWatch"), QStringLiteral("quit")}));
    EXPECT_TRUE(core.data().isEmpty());
    EXPECT_TRUE(core.state().quitWithoutAsking);
    // The busy flag stays set here, whereas an ordinary round of work clears it. The queued
    // CHECKLINK therefore gets no reply.
    EXPECT_TRUE(core.state().dispatchBusy);
}

TEST_F(CommandServerTest, MacroCommandsRunTheirMacrosInOrder)
{
    send(QStringLiteral("EndConvert"));
    send(QStringLiteral("ENDWIZARD"));
    send(QStringLiteral("INSERTCHARTS"));
    // Three commands give five macro calls: EndConvert and ENDWIZARD each run EndShowEdit before
    // their own question, and INSERTCHARTS runs a single macro.
    EXPECT_EQ(host.calls,
        QStringList({QStringLiteral("macro:EndShowEdit"),
            QStringLiteral("macro:ExtAskAboutConvertAnotherSlide"),
            QStringLiteral("macro:EndShowEdit"),
            QStringLiteral("macro:ExtAskAboutAnotherSlide"),
            QStringLiteral("macro:insertAllVotingResultsAuto")}));
}

TEST_F(CommandServerTest, PowerPointClosedQuitsWithoutAskingAndGoesOn)
{
    // Unlike the marker file, this command does not stop the round: the line queued behind it is
    // still answered, and the host is not told to stop its watch.
    core.server().execute(QStringLiteral("POWERPOINTCLOSED\r\nCHECKLINK"));
    drain();
    EXPECT_TRUE(core.state().quitWithoutAsking);
    EXPECT_EQ(host.calls, QStringList({QStringLiteral("quit")}));
    EXPECT_EQ(core.data(), QStringLiteral("Link Check OK"));
}

TEST_F(CommandServerTest, HookCommandsAddUnselectedEvents)
{
    core.logEvent(QStringLiteral("first"));
    send(QStringLiteral("SETHOOK"));
    send(QStringLiteral("REMOVEHOOK"));
    EXPECT_EQ(core.state().events,
        QStringList({QStringLiteral("first"), QStringLiteral("Hook Set"), QStringLiteral("Hook Removed")}));
    // The selection stays on "first", at index 0, although two events were added after it.
    EXPECT_EQ(core.state().selectedEvent, 0);
    EXPECT_EQ(host.calls, QStringList({QStringLiteral("hook"), QStringLiteral("unhook")}));
}

TEST_F(CommandServerTest, ShowDebugOpensTheViewOfEachMakerRecord)
{
    // Record 1 is no maker base and is skipped, while the others keep their own record numbers 0,
    // 2 and 3. The second number is the view, which depends on the base type's text; upper and
    // lower case are treated alike.
    core.state().ports.baseType = {QStringLiteral("OrbitKey V1 (Grey)"),
        QStringLiteral("FWSR"),
        QStringLiteral("ORBITKEY BASE V3"),
        QStringLiteral("OrbitKey")};
    send(QStringLiteral("SHOWDEBUG"));
    EXPECT_EQ(host.calls,
        QStringList({QStringLiteral("debug:0:0:MORVA"),
            QStringLiteral("debug:2:1:MORVA"),
            QStringLiteral("debug:3:2:MORVA")}));
}

TEST_F(CommandServerTest, StartAndEndVoteDriveTheReceivers)
{
    ControllerState &s = core.state();
    QFile active(s.installFolder + QStringLiteral("ActiveKeypads.dat"));
    ASSERT_TRUE(active.open(QIODevice::WriteOnly));
    active.write("1,2,3");
    // Closed before the command is sent, so that the text is on disk when STARTVOTE reads it.
    active.close();
    s.vote.keypadsActive = QStringLiteral(",9,");
    s.vote.pcaOptions = QStringLiteral("1,");
    send(QStringLiteral("STARTVOTE"));
    EXPECT_TRUE(simulated->voting());
    // The file's list replaces the earlier ",9," and gains a comma at both ends, so each number
    // stands between commas.
    EXPECT_EQ(s.vote.keypadsActive, QStringLiteral(",1,2,3,"));
    EXPECT_EQ(s.vote.group, -1);
    EXPECT_TRUE(s.okToSendData);
    // The base has 50 keypads; 51 places make index 50 valid.
    EXPECT_EQ(s.pending.value.size(), 51);
    EXPECT_EQ(s.pending.voteStartTime, 36000);
    EXPECT_EQ(s.events.last(), QStringLiteral("FWSR, - StartVote"));

    send(QStringLiteral("ENDVOTE"));
    EXPECT_FALSE(simulated->voting());
    EXPECT_FALSE(s.vote.voteRunning);
    EXPECT_FALSE(s.okToSendData);
    EXPECT_TRUE(s.vote.pcaOptions.isEmpty());
    EXPECT_EQ(s.pending.voteStartTime, -1);
    EXPECT_EQ(s.events.last(), QStringLiteral("FWSR, - EndVote"));
}

TEST_F(CommandServerTest, DataLogMirrorsTheItemAndKeepsItsNewest500Characters)
{
    core.prependLog(QString(520, QLatin1Char('x')));
    EXPECT_EQ(core.state().log.size(), 500);
    core.setData(QStringLiteral("Link Check OK"));
    // New text goes in front and the oldest is cut from the end: 13 characters of reply leave room
    // for 487 of the x's.
    EXPECT_TRUE(core.state().log.startsWith(QStringLiteral("Link Check OKxxx")));
    EXPECT_EQ(core.state().log.size(), 500);
    // While the log holds this bracketed text, a change of the item is not mirrored into it.
    core.state().log = QStringLiteral("[1;2]");
    core.setData(QStringLiteral("other"));
    EXPECT_EQ(core.state().log, QStringLiteral("[1;2]"));
}

}  // namespace
}  // namespace tallix::controller::testing
