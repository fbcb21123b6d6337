/*
 * Drives the controller's response storage from key press to sent batch and saved record, using a
 * simulated receiver, a recording host and a settable clock. Presses go through the simulator, or
 * straight into the store where a test needs an index the simulator would not deliver, and land as
 * pending values per keypad. Send ticks then turn pending values into batches that wait for the
 * client's acknowledgement, while EndVote writes response.rec. A vote has to be started before
 * presses count, and a vote name has to be sent before EndVote for a record to be written. The
 * parameterized suites cover the range, list, abstain, numeric entry and file name rules.
 */
#include "common/Files.h"
#include "controller/tests/ControllerFixture.h"

#include <QFile>
#include <QFileInfo>

namespace tallix::controller::testing {
namespace {

// Adds two shortcuts to the controller fixture: one goes round the simulator to reach the store
// directly, the other runs a whole vote for the tests that look at response.rec.
class ResponseStoreTest : public ControllerFixture
{
protected:
    // One press, delivered through the store, of keypad index (number - 1) on record 0.
    void store(float index, float value, int port = 0)
    {
        // The store takes parallel lists in which entry i of both belongs to the same press, so a
        // single press is two lists of one element. The index is a float, which lets a test pass a
        // fractional one such as 49.6.
        QVector<float> keypads{index};
        QVector<float> values{value};
        core.responses().storeResponses(keypads, values, port);
    }
    // Runs a vote of the file q1.tlx in the install folder for keypads 1 to 3, then ends it.
    void voteAndEnd()
    {
        ControllerState &s = core.state();
        // The upper keypad bound sets how many keypads the record covers, so it is lowered before
        // the vote starts.
        s.ports.keypadHi = 3;
        send(QStringLiteral("votename=") + s.installFolder + QStringLiteral("q1.tlx"));
        startVote(4, 1);
        send(QStringLiteral("EndVote"));
    }
};

struct PressCase
{
    const char *name;
    int options;
    int startFrom;
    const char *setup;  // option lines sent before the press, "|" separated
    int keypad;  // keypad number
    int value;
    float expected;  // pending value afterwards
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// PressCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PressCase &c, std::ostream *os)
{
    *os << c.name;
}

class PressTest
    : public ResponseStoreTest
    , public ::testing::WithParamInterface<PressCase>
{
};

// Starts a vote, applies the case's option lines to the running vote, presses one key and compares
// the pending value. -1 means that no answer is held and -2 that the keypad abstained.
TEST_P(PressTest, StoresWhatTheVoteAllows)
{
    const PressCase &c = GetParam();
    startVote(c.options, c.startFrom);
    // Skipping empty parts matters for cases without setup: splitting an empty string would
    // otherwise give one empty part and send an empty command.
    for (const QString &line : QString::fromLatin1(c.setup).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        send(line);
    simulated->press(c.keypad, c.value);
    EXPECT_EQ(pending(c.keypad), c.expected);
}

// With 4 options starting at 1, keys 1 to 4 pass, so 5 and 0 leave -1. An abstain key of 0 passes
// although it is below the start, but an abstain key of 7 is refused because it is above 4. The
// allowed list narrows the range and never widens it: 10 is listed yet stays above 4, and 1 lies
// within 0 to 12 yet is not listed.
const PressCase kPressCases[] = {
    {"InRange", 4, 1, "", 3, 4, 4},
    {"AboveOptions", 4, 1, "", 3, 5, -1},
    {"BelowStartFrom", 4, 1, "", 3, 0, -1},
    {"AbstainKeyAllowed", 4, 1, "abstain=True,0", 3, 0, -2},
    {"StarBecomesAbstain", 4, 1, "abstain=True,0", 3, 11, -2},
    {"StarWithoutAbstainIsOutOfRange", 4, 1, "", 3, 11, -1},
    {"AbstainKeyBoundByUpperLimit", 4, 1, "abstain=True,7", 3, 7, -1},
    {"LastKeypadOfTheReceiver", 4, 1, "", 50, 2, 2},
    {"AllowedValue", 4, 1, "PCAOPTIONS=1,3", 3, 3, 3},
    {"ValueNotAllowed", 4, 1, "PCAOPTIONS=1,3", 3, 2, -1},
    {"ListDoesNotLiftTheRange", 4, 1, "PCAOPTIONS=10,11", 3, 10, -1},
    {"ListOfHighKeysRefusesLowKeys", 12, 0, "PCAOPTIONS=10,11", 3, 1, -1},
    {"InactiveKeypad", 4, 1, "keypadsactive=,1,2,", 3, 2, -1},
    {"ActiveKeypad", 4, 1, "keypadsactive=,1,3,", 3, 2, 2},
};

// The case name becomes the last part of the test name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Presses, PressTest, ::testing::ValuesIn(kPressCases),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ResponseStoreTest, AKeypadAboveTheReceiversRangeIsRefused)
{
    startVote(4, 1);
    // Keypad 51 has index 50, inside the array (which has one spare element) but outside
    // the receiver's keypads 1 to 50.
    store(50, 2);
    EXPECT_EQ(pending(51), -1);
    EXPECT_EQ(core.state().voteCounter, QStringLiteral("0"));
    // Index -1 lies before the array and 51 past its spare element, so a missing bounds check
    // would touch memory outside it. The unchanged counter shows that none of these presses was
    // taken.
    store(-1, 2);
    store(51, 2);
    store(49.6f, 2);  // rounds to index 50
    store(0, 2, 7);  // unknown receiver record
    EXPECT_EQ(core.state().voteCounter, QStringLiteral("0"));
}

TEST_F(ResponseStoreTest, AValueOutsideTheListWithdrawsTheKeypadsPendingAnswer)
{
    startVote(4, 1);
    send(QStringLiteral("PCAOPTIONS=1,3"));
    simulated->press(5, 3);
    simulated->press(6, 1);
    // Keypad 5 held 3, and the unlisted 2 does not just fail to replace it but sets it back to -1.
    // The refused press is not counted and the earlier one is not taken back, so three presses
    // leave the counter at 2.
    simulated->press(5, 2);
    EXPECT_EQ(pending(5), -1);
    EXPECT_EQ(pending(6), 1);  // other keypads keep theirs
    EXPECT_EQ(core.state().voteCounter, QStringLiteral("2"));
    // Nothing is sent for the withdrawn answer; an answer already sent stays with the client.
    sendTicks();
    EXPECT_EQ(core.data(), QStringLiteral("[6;1]\r\n\r\n"));
    send(QStringLiteral("CLEAR//[6;1]"));
    simulated->press(6, 4);  // within the range, not in the list
    EXPECT_EQ(pending(6), -1);
    // With the list 10 and 11 only, 0 and 1 do not pass.
    send(QStringLiteral("options=12"));
    send(QStringLiteral("PCAOPTIONS=10,11"));
    simulated->press(7, 1);
    simulated->press(8, 10);
    EXPECT_EQ(pending(7), -1);
    EXPECT_EQ(pending(8), 10);
}

TEST_F(ResponseStoreTest, ExcludedKeypadIsNeitherStoredNorSent)
{
    startVote(4, 1);
    // The first value of the string belongs to keypad 1. Its -5 marks the keypad as excluded: the
    // press of 2 does not overwrite it, and the batch passes over it and holds keypad 2 alone.
    send(QStringLiteral("randomvotestring=-5"));
    simulated->press(1, 2);
    EXPECT_EQ(pending(1), -5);
    simulated->press(2, 2);
    sendTicks();
    EXPECT_EQ(core.data(), QStringLiteral("[2;2]\r\n\r\n"));
}

struct NumericCase
{
    const char *name;
    const char *keys;  // key values pressed in turn, "," separated
    const char *pending;  // pending value after each key
    bool abstain;
};

void PrintTo(const NumericCase &c, std::ostream *os)
{
    *os << c.name;
}

// Kept apart from PressTest because a numeric case is a sequence of keys whose intermediate values
// matter, not a single press.
class NumericEntryTest
    : public ResponseStoreTest
    , public ::testing::WithParamInterface<NumericCase>
{
};

// Records the pending value after each key, so a wrong intermediate step shows up even when the
// final number is right. The 50 options switch the store to composing numbers from digits.
TEST_P(NumericEntryTest, ComposesNumbersUpToTheOptions)
{
    const NumericCase &c = GetParam();
    startVote(50, 0);
    if (c.abstain)
        send(QStringLiteral("abstain=True,0"));
    QStringList seen;
    for (const QString &key : QString::fromLatin1(c.keys).split(QLatin1Char(','))) {
        simulated->press(7, key.toInt());
        seen << QString::number(pending(7));
    }
    EXPECT_EQ(seen.join(QLatin1Char(',')), QString::fromLatin1(c.pending));
}

// Key 10 enters the digit zero and key 0 commits, so 3, 10, 0 gives 3, then 30, then 30 committed.
// After 35 another zero would make 350, above 50, so entry restarts at 0. Committing that gives 0,
// or -2 when 0 is the abstain key. Likewise 6 then 7 would make 67, so the entry becomes 7.
const NumericCase kNumericCases[] = {
    {"ThreeZeroCommit", "3,10,0", "3,30,30", false},
    {"OverflowStartsAgain", "3,5,10,0", "3,35,0,0", false},
    {"OverflowThenCommitAbstains", "3,5,10,0", "3,35,0,-2", true},
    {"DigitOverflowRestartsWithTheDigit", "6,7", "6,7", false},
    {"CommitWithoutDigitsStoresNothing", "0", "-1", false},
    {"OtherKeysIgnored", "4,11,-1", "4,4,4", false},
};

INSTANTIATE_TEST_SUITE_P(Keys, NumericEntryTest, ::testing::ValuesIn(kNumericCases),
    [](const auto &info) { return std::string(info.param.name); });

// The digits 3 and 10 already show as pending 30, but the counter stays at 0 until key 0 commits
// the number. Counting digits would report several votes for one answer.
TEST_F(ResponseStoreTest, NumericEntryCountsOnlyTheCommit)
{
    startVote(50, 0);
    simulated->press(7, 3);
    simulated->press(7, 10);
    EXPECT_EQ(core.state().voteCounter, QStringLiteral("0"));
    simulated->press(7, 0);
    EXPECT_EQ(core.state().voteCounter, QStringLiteral("1"));
}

TEST_F(ResponseStoreTest, VoteCounterRestartsAtOneAbove10000)
{
    startVote(4, 1);
    // The counter is kept as text. Starting at the limit makes the next press the one that would
    // reach 10001, which wraps to 1 and not to 0.
    core.state().voteCounter = QStringLiteral("10000");
    simulated->press(1, 1);
    EXPECT_EQ(core.state().voteCounter, QStringLiteral("1"));
    simulated->press(1, 1);
    EXPECT_EQ(core.state().voteCounter, QStringLiteral("2"));
}

// The signal bypasses the pending values and the send ticks: the data item changes during the
// press itself, in a format with a trailing comma that differs from a batch.
TEST_F(ResponseStoreTest, DetectSignalDuringKeypadTestIsSentAtOnce)
{
    startVote(4, 1);
    core.state().keypadTestActive = true;
    simulated->press(4, 20);
    EXPECT_EQ(core.data(), QStringLiteral("[4;20],\r\n"));
    EXPECT_EQ(pending(4), -1);
}

TEST_F(ResponseStoreTest, BatchesWaitForTheAcknowledgement)
{
    ControllerState &s = core.state();
    startVote(4, 1);
    EXPECT_TRUE(core.data().isEmpty());
    // Keypad 3 is pressed before keypad 1, yet the batch lists keypad 1 first: it follows keypad
    // order, not the order of arrival.
    simulated->press({{3, 1}, {1, 4}, {3, 2}});  // the second press of keypad 3 wins
    ASSERT_TRUE(s.sendTimer.isEnabled());
    core.responses().sendTick();  // idle tick first
    EXPECT_TRUE(core.data().isEmpty());
    core.responses().sendTick();
    const QString batch = QStringLiteral("[1;4]\r\n[3;2]\r\n\r\n");
    EXPECT_EQ(core.data(), batch);
    // Sending stops the timer and clears the flag, so no further batch can overwrite the data item
    // before the client has acknowledged this one.
    EXPECT_FALSE(s.sendTimer.isEnabled());
    EXPECT_FALSE(s.okToSendData);

    // Pressed again before the acknowledgement: stays pending and goes out next.
    simulated->press(1, 3);
    sendTicks(4);
    EXPECT_EQ(core.data(), batch);
    send(QStringLiteral("Clear//") + batch);
    // The acknowledgement clears a keypad only if its pending value is still the one that was
    // sent. Keypad 1 was acknowledged with 4 but now holds 3, so it stays, while keypad 3 still
    // held 2 and is reset.
    EXPECT_EQ(pending(1), 3);
    EXPECT_EQ(pending(3), -1);
    sendTicks();
    EXPECT_EQ(core.data(), QStringLiteral("[1;3]\r\n\r\n"));
}

TEST_F(ResponseStoreTest, AnEmptyBatchLeavesTheItemAndKeepsPolling)
{
    ControllerState &s = core.state();
    startVote(4, 1);
    // The timer is switched on by hand because no press has done it. With nothing pending, the
    // ticks must neither publish an update nor stop the timer, or a later answer would wait for a
    // batch that was never sent.
    s.sendTimer.setEnabled(true);
    const int before = int(updates.size());
    sendTicks(6);
    EXPECT_EQ(updates.size(), before);
    EXPECT_TRUE(s.sendTimer.isEnabled());
    EXPECT_TRUE(s.okToSendData);
}

TEST_F(ResponseStoreTest, AfterEndVoteNothingIsSent)
{
    startVote(4, 1);
    simulated->press(1, 1);
    send(QStringLiteral("EndVote"));
    sendTicks(4);
    EXPECT_TRUE(core.data().isEmpty());
    EXPECT_EQ(pending(1), 1);  // ending does not clear the values
}

TEST_F(ResponseStoreTest, ResponseTimesUseTheMonotonicClockAcrossMidnight)
{
    // The time of day is 86399.6 seconds, which rounds to 86400. Both clocks then advance by 1.25
    // seconds, but the wall clock's time of day falls to 0.85, so a difference taken from it would
    // be negative.
    clock.wall = QDateTime(QDate(2026, 3, 4), QTime(23, 59, 59, 600));
    startVote(4, 1);
    EXPECT_EQ(core.state().pending.voteStartTime, 86400);  // rounded half to even
    clock.mono += 1250;
    clock.wall = QDateTime(QDate(2026, 3, 5), QTime(0, 0, 0, 850));
    simulated->press(2, 3);
    EXPECT_FLOAT_EQ(core.state().pending.responseTime[1], 1.25f);
}

// Checks the start of the record against a vote with known times. Keypad 1 never answers and gets
// -1, keypad 2 answers after 2.34 seconds and keypad 3 after 2.34 + 1.01 = 3.35.
TEST_F(ResponseStoreTest, EndVoteAppendsOneResponseRecordBesideTheVoteFile)
{
    ControllerState &s = core.state();
    s.ports.keypadHi = 3;
    const QString voteFile = s.installFolder + QStringLiteral("q1.tlx");
    send(QStringLiteral("votename=") + voteFile);
    startVote(4, 1);
    clock.mono += 2340;
    simulated->press(2, 3);
    clock.mono += 1010;
    simulated->press(3, 1);
    send(QStringLiteral("EndVote"));
    send(QStringLiteral("EndVote"));  // the second end writes nothing

    QFile file(s.installFolder + QStringLiteral("response.rec"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(file.readAll());
    // Times are written with the system's decimal separator, so the expected text has to follow
    // the locale of the machine that runs the test.
    const QString times
        = QStringLiteral("-1;2.34;3.35;").replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    const QString head
        = QLatin1Char('"') + voteFile + QStringLiteral("\",4,3,\"") + times + QStringLiteral("\",\"");
    EXPECT_TRUE(text.startsWith(head)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\"\r\n")));
    // A single line end proves that the second EndVote appended nothing. The start time of -1
    // marks that no vote is open any more.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1);
    EXPECT_EQ(s.pending.voteStartTime, -1);
}

TEST_F(ResponseStoreTest, AReadOnlyResponseFileIsReportedAndKept)
{
    const ControllerState &s = core.state();
    const QString target = s.installFolder + QStringLiteral("response.rec");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old\r\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner);  // binds the superuser too
    voteAndEnd();
    ASSERT_FALSE(host.calls.isEmpty());
    EXPECT_EQ(host.calls.last(),
        QStringLiteral("message:") + s.installFolder
            + QStringLiteral("response.rec is read only - cannot save"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old\r\n"));
}

}  // namespace
}  // namespace tallix::controller::testing

namespace tallix::controller::testing {
namespace {

TEST_F(ResponseStoreTest, AResponseFileThatCannotBeWrittenIsReported)
{
    // A folder with the file's name makes opening it for writing fail whatever the user's rights
    // are, which reaches the general error message and not the read-only one.
    ASSERT_TRUE(QDir(core.state().installFolder).mkdir(QStringLiteral("response.rec")));
    voteAndEnd();
    EXPECT_TRUE(
        host.calls.contains(QStringLiteral("message:Error saving votes - file may be write protected")));
}

}  // namespace
}  // namespace tallix::controller::testing

namespace tallix::controller::testing {
namespace {

// Whatever folder a vote name names, the record goes to the presentation's folder.
struct VoteNameCase
{
    const char *name;
    const char *voteName;  // "%OUT%" stands for a folder outside the presentation's
    bool written;
};

void PrintTo(const VoteNameCase &c, std::ostream *os)
{
    *os << c.name;
}

class VoteNameTest
    : public ResponseStoreTest
    , public ::testing::WithParamInterface<VoteNameCase>
{
};

// Only the last component of the vote name is used: it is joined to the presentation's folder both
// for the record's place and for the path written in it. The outside and install folders are
// checked as well, so a record in the wrong place is noticed.
TEST_P(VoteNameTest, TheRecordStaysInThePresentationFolder)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QTemporaryDir presentation;
    host.presentation = presentation.path();
    ControllerState &s = core.state();
    s.ports.keypadHi = 3;
    const QString voteName
        = QString::fromLatin1(GetParam().voteName).replace(QStringLiteral("%OUT%"), outside.path());
    send(QStringLiteral("votename=") + voteName);
    startVote(4, 1);
    send(QStringLiteral("EndVote"));

    EXPECT_FALSE(QFileInfo::exists(outside.path() + QStringLiteral("/response.rec")));
    EXPECT_FALSE(QFileInfo::exists(s.installFolder + QStringLiteral("response.rec")));
    const TextRead record = readWholeFile(presentation.path() + QStringLiteral("/response.rec"));
    EXPECT_EQ(record.ok, GetParam().written);
    if (GetParam().written) {
        EXPECT_TRUE(
            record.text.startsWith(QLatin1Char('"') + presentation.path() + QStringLiteral("/q1.tlx\",4,3,")))
            << record.text.toStdString();
    }
}

// Backslashes separate folders too, so the backslash path also shrinks to q1.tlx. A name of two
// dots or one ending in a slash leaves no file name, and then no record is written.
const VoteNameCase kVoteNameCases[] = {
    {"BareName", "q1.tlx", true},
    {"AbsolutePathElsewhere", "%OUT%/q1.tlx", true},
    {"ClimbingPath", "../../q1.tlx", true},
    {"BackslashPath", "..\\..\\q1.tlx", true},
    {"ParentFolderOnly", "..", false},
    {"FolderOnly", "%OUT%/", false},
};

INSTANTIATE_TEST_SUITE_P(Names, VoteNameTest, ::testing::ValuesIn(kVoteNameCases),
    [](const ::testing::TestParamInfo<VoteNameCase> &info) { return std::string(info.param.name); });

// Appending through the link would change a file outside the folder, so the target's text is
// compared after the vote and the usual write error must be reported.
TEST_F(ResponseStoreTest, AResponseFileLinkedOutOfItsFolderIsNotWrittenThrough)
{
    QTemporaryDir outside;
    const QString victim = outside.path() + QStringLiteral("/victim.txt");
    ASSERT_TRUE(writeWholeFile(victim, QStringLiteral("keep\r\n")));
    const QString target = core.state().installFolder + QStringLiteral("response.rec");
    ASSERT_TRUE(QFile::link(victim, target));
    voteAndEnd();
    EXPECT_EQ(readWholeFile(victim).text, QStringLiteral("keep\r\n"));
    EXPECT_TRUE(
        host.calls.contains(QStringLiteral("message:Error saving votes - file may be write protected")));

    // A dangling link would create its target: refused alike.
    QFile::remove(target);
    const QString created = outside.path() + QStringLiteral("/created.rec");
    ASSERT_TRUE(QFile::link(created, target));
    voteAndEnd();
    EXPECT_FALSE(QFileInfo::exists(created));
}

TEST_F(ResponseStoreTest, WithoutAPresentationFolderNothingIsWritten)
{
    // With no folder to write to the record is dropped, but the vote must still be closed, as the
    // start time of -1 shows.
    host.presentation.reset();
    voteAndEnd();
    EXPECT_FALSE(QFileInfo::exists(core.state().installFolder + QStringLiteral("response.rec")));
    EXPECT_EQ(core.state().pending.voteStartTime, -1);
}

}  // namespace
}  // namespace tallix::controller::testing
