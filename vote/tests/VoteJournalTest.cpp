/*
 * Tests the journal that keeps keypad answers on disk beside the vote file while votes are
 * collected. VoteJournal writes a header and sealed answer lines, ReadJournal reads them back and
 * counts the lines it passes over, and JournalTakesBack decides from two headers and a time
 * whether the answers still apply. The file tests work in a temporary folder and damage the bytes
 * between writing and reading; the rule tests compare headers in memory. The last part turns a
 * keypad batch into journal answers and replays them through the ordinary handler.
 */
#include "vote/VoteJournal.h"

#include "formats/VoteDefinition.h"
#include "vote/IncomingVoteData.h"
#include "vote/VoteRunState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace tallix::vote;
namespace formats = tallix::formats;

namespace {

// Opened without text translation, so the carriage returns that the damage cases work on are kept.
// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates first, so a shorter, damaged version leaves no tail of the old content. A partial
// write counts as failure.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Fills each field that the rule for taking a journal back looks at in the cases below. Those
// cases change one of them at a time.
JournalHeader sampleHeader(const QString &voteFile)
{
    JournalHeader h;
    h.startedMs = 1'700'000'000'000;
    h.selection = 0;
    h.slide = 2;
    // The cases below treat a different last part as another show and a different third part as
    // another run of the program.
    h.show = QStringLiteral("boot-1:4242:991:7");
    h.votesRecSize = 120;
    h.voteFile = voteFile;
    return h;
}

JournalAnswer answer(qint32 keypad, const char *value, qint64 ms = 0)
{
    JournalAnswer a;
    a.keypad = keypad;
    a.value = QString::fromLatin1(value);
    a.ms = ms;
    return a;
}

class VoteJournalFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A vote file whose name holds a comma: the header keeps it whole.
        m_voteFile = m_dir.path() + QStringLiteral("/q1, final.tlx");
        // Derived from the vote file, so the tests find the journal where the program would look
        // for it.
        m_path = JournalPathFor(m_voteFile);
    }

    QTemporaryDir m_dir;
    QString m_voteFile;
    QString m_path;
};

TEST_F(VoteJournalFile, LiesBesideTheVoteFileAndReadsBackWhatWasWritten)
{
    EXPECT_EQ(m_path, m_dir.path() + QStringLiteral("/q1, final.tlx.journal"));
    VoteJournal journal(m_path);
    // Begin stores the header and any answers already at hand; Append adds to them. The three
    // answers read back below are one from here and two from the next line.
    ASSERT_TRUE(journal.Begin(sampleHeader(m_voteFile), {answer(3, "2", 1500)}));
    ASSERT_TRUE(journal.Append({answer(4, "X", 2000), answer(3, "4", 2500)}));

    const JournalContents read = ReadJournal(m_path);
    ASSERT_TRUE(read.found);
    ASSERT_TRUE(read.headerOk);
    EXPECT_EQ(read.linesPassedOver, 0);
    EXPECT_EQ(read.header.voteFile, m_voteFile);
    EXPECT_TRUE(JournalTakesBack(read.header, sampleHeader(m_voteFile), read.header.startedMs + 1000));
    ASSERT_EQ(read.answers.size(), 3);
    EXPECT_EQ(read.answers[1].keypad, 4);
    EXPECT_EQ(read.answers[1].value, QStringLiteral("X"));
    EXPECT_EQ(read.answers[2].ms, 2500);
    // Replayed, the last answer of each keypad counts.
    const QList<JournalAnswer> last = LastAnswerPerKeypad(read.answers);
    // Keypad 3 answered first and last, keypad 4 in between. Its early "2" is dropped, and the
    // order follows the answers that remain: keypad 4, then keypad 3 with "4".
    ASSERT_EQ(last.size(), 2);
    EXPECT_EQ(last[0].keypad, 4);
    EXPECT_EQ(last[1].value, QStringLiteral("4"));

    journal.Remove();
    EXPECT_FALSE(QFile::exists(m_path));
    // Nothing is written once removed: an append does not make the file again.
    EXPECT_FALSE(journal.Append({answer(5, "1")}));
    EXPECT_FALSE(QFile::exists(m_path));
}

// A damaged journal is read line by line: each broken line is passed over, the others count.
struct DamageCase
{
    const char *name;
    // Receives the complete file as written and returns the bytes to put in its place.
    std::function<QByteArray(const QByteArray &)> damage;
    int answersKept;  // of the three written
    int passedOver;
};

void PrintTo(const DamageCase &c, std::ostream *os)
{
    *os << c.name;
}

class JournalDamage
    : public VoteJournalFile
    , public ::testing::WithParamInterface<DamageCase>
{
};

TEST_P(JournalDamage, BrokenLinesArePassedOverOneByOne)
{
    VoteJournal journal(m_path);
    ASSERT_TRUE(journal.Begin(sampleHeader(m_voteFile), {answer(1, "1"), answer(2, "2"), answer(3, "3")}));
    const QByteArray whole = readBytes(m_path);
    // Overwrites the file directly, without going through the journal object.
    ASSERT_TRUE(writeBytes(m_path, GetParam().damage(whole)));

    const JournalContents read = ReadJournal(m_path);
    ASSERT_TRUE(read.found);
    // All the cases damage answer lines alone, so the header must still be accepted.
    EXPECT_TRUE(read.headerOk);
    EXPECT_EQ(read.answers.size(), GetParam().answersKept);
    EXPECT_EQ(read.linesPassedOver, GetParam().passedOver);
}

// Works on its own copy and returns it unchanged when the text is not found. A damage case then
// has no effect and fails on its counts, which points to a changed line format.
QByteArray replaceFirst(QByteArray bytes, const char *from, const char *to)
{
    const qsizetype at = bytes.indexOf(from);
    if (at >= 0)
        bytes.replace(at, qsizetype(qstrlen(from)), to);
    return bytes;
}

// An answer line holds A, the time, the keypad and the value, then a star and its seal. Cutting 4
// bytes from the end breaks the third line, and changing a value without renewing the seal breaks
// the second; both leave 2 answers and 1 line passed over.
INSTANTIATE_TEST_SUITE_P(VoteJournal, JournalDamage,
    ::testing::Values(
        DamageCase{"TornLastLine", [](const QByteArray &b) { return b.left(b.size() - 4); }, 2, 1},
        DamageCase{"ValueChanged",
            [](const QByteArray &b) { return replaceFirst(b, "A,0,2,2*", "A,0,2,3*"); },
            2,
            1},
        DamageCase{"LineWithoutItsCarriageReturn",
            [](const QByteArray &b) {
                const qsizetype at = b.indexOf("A,0,1,1*");
                QByteArray d = b;
                // Takes out the \r and leaves the \n. The line is refused, but the next one still
                // starts in the right place.
                d.remove(d.indexOf("\r\n", at), 1);
                return d;
            },
            2,
            1},
        DamageCase{"NoiseLinesBetween",
            [](const QByteArray &b) {
                // Puts in three broken lines: a word, two control bytes, and an answer without
                // star and seal. The real line for keypad 2 stays whole behind them, so all 3
                // answers are kept and 3 lines are passed over.
                return replaceFirst(b, "A,0,2", "garbage\r\n\x01\x02\r\nA,0,1,1\r\nA,0,2");
            },
            3,
            3},
        DamageCase{"NulByteInALine",
            [](const QByteArray &b) {
                QByteArray d = b;
                // Offset 3 is the comma between the time and the keypad, so the zero byte falls
                // inside the line and not at its end.
                d[d.indexOf("A,0,3,3") + 3] = '\0';
                return d;
            },
            2,
            1}),
    [](const ::testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.name); });

// The bounds are applied on reading: Append accepts all five answers, and ReadJournal then refuses
// four of them although their seals are right.
TEST_F(VoteJournalFile, AnswerLinesOutsideTheirBoundsArePassedOver)
{
    VoteJournal journal(m_path);
    ASSERT_TRUE(journal.Begin(sampleHeader(m_voteFile)));
    // Well sealed, but no answer: keypad 0, a keypad past the drivers' range, a value that is no
    // number, a negative time.
    ASSERT_TRUE(journal.Append(
        {answer(0, "1"), answer(40000, "1"), answer(5, "1;2"), answer(6, "1", -5), answer(7, "2")}));
    const JournalContents read = ReadJournal(m_path);
    ASSERT_EQ(read.answers.size(), 1);
    EXPECT_EQ(read.answers[0].keypad, 7);
    EXPECT_EQ(read.linesPassedOver, 4);
}

TEST_F(VoteJournalFile, AFileWithoutItsHeaderGivesNothingBack)
{
    VoteJournal journal(m_path);
    ASSERT_TRUE(journal.Begin(sampleHeader(m_voteFile), {answer(1, "1")}));
    const QByteArray whole = readBytes(m_path);
    // Damages the mark of the header line and leaves the answer line whole.
    ASSERT_TRUE(writeBytes(m_path, replaceFirst(whole, "H,", "h,")));
    const JournalContents read = ReadJournal(m_path);
    // Found but without a valid header is a result of its own, different from no file at all. The
    // answers are withheld because nothing shows which collection they belong to.
    EXPECT_TRUE(read.found);
    EXPECT_FALSE(read.headerOk);
    EXPECT_TRUE(read.answers.isEmpty());
}

// A symbolic link at the journal's path could lead reads and writes to some other file, so each
// operation has to decline it.
TEST_F(VoteJournalFile, ALinkInItsPlaceIsNeitherReadNorWrittenThroughNorRemoved)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString target = elsewhere.path() + QStringLiteral("/target.txt");
    ASSERT_TRUE(writeBytes(target, "keep me\r\n"));
    ASSERT_TRUE(QFile::link(target, m_path));

    EXPECT_FALSE(ReadJournal(m_path).found);
    VoteJournal journal(m_path);
    EXPECT_FALSE(journal.Begin(sampleHeader(m_voteFile), {answer(1, "1")}));
    // The failed Begin leaves the journal inactive, which is why the Append below fails too.
    EXPECT_FALSE(journal.active());
    EXPECT_FALSE(journal.Append({answer(2, "2")}));
    journal.Remove();
    // The second way of removing, by path and without a journal object, must leave the link alone
    // as well.
    RemoveJournalFile(m_path);
    EXPECT_TRUE(QFileInfo(m_path).isSymLink());
    EXPECT_EQ(readBytes(target), QByteArray("keep me\r\n"));
}

TEST_F(VoteJournalFile, StaysWithinItsBoundByKeepingTheLastAnswerOfEachKeypad)
{
    VoteJournal journal(m_path);
    ASSERT_TRUE(journal.Begin(sampleHeader(m_voteFile)));
    // 40 keypads changing their minds far more often than any vote sees.
    QList<JournalAnswer> batch;
    // Forty answers in each of 8000 rounds make 320,000 lines, so the journal has to be compacted
    // along the way to stay within its bound.
    for (int k = 1; k <= 40; ++k)
        batch << answer(k, "1");
    qint64 largest = 0;
    for (int round = 0; round < 8000; ++round) {
        for (JournalAnswer &a : batch)
            a.value = QString::number(1 + round % 4);
        ASSERT_TRUE(journal.Append(batch));
        // Measured after each append, because the size at the end would not show a peak in
        // between.
        largest = qMax(largest, QFileInfo(m_path).size());
    }
    // The margin of 4096 bytes lets a batch go past the threshold; it leaves about 100 bytes for
    // each of its 40 lines.
    EXPECT_LE(largest, journal_limits::kCompactAboveBytes + 4096);
    const JournalContents read = ReadJournal(m_path);
    ASSERT_TRUE(read.headerOk);
    const QList<JournalAnswer> last = LastAnswerPerKeypad(read.answers);
    ASSERT_EQ(last.size(), 40);
    // The last round is 7999, and 7999 % 4 is 3, so each keypad must end with "4". An older value
    // would mean that compaction kept the wrong answer.
    for (const JournalAnswer &a : last)
        EXPECT_EQ(a.value, QString::number(1 + 7999 % 4)) << a.keypad;
}

TEST_F(VoteJournalFile, AnOversizedFileIsNotRead)
{
    // Ten bytes past the limit. A file that was read but had no valid header would be reported as
    // found, so the false below comes from the size.
    QByteArray big(journal_limits::kReadLimitBytes + 10, 'A');
    ASSERT_TRUE(writeBytes(m_path, big));
    EXPECT_FALSE(ReadJournal(m_path).found);
}

// The rule by which a journal found at the start of a collection is taken back.
struct RuleCase
{
    const char *name;
    std::function<void(JournalHeader &)> change;  // applied to the header found
    // Added to the start time of the journal found to give the present time. A negative age stands
    // for a journal that starts later than now.
    qint64 ageMs;
    bool takenBack;
};

void PrintTo(const RuleCase &c, std::ostream *os)
{
    *os << c.name;
}

class JournalRule : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(JournalRule, OnlyTheInterruptedCollectionOfTheSameShowComesBack)
{
    const JournalHeader now = sampleHeader(QStringLiteral("/talk/q1.tlx"));
    JournalHeader found = now;
    GetParam().change(found);
    // Taken from found after the change, so the age is right even for a case that alters the start
    // time.
    EXPECT_EQ(JournalTakesBack(found, now, found.startedMs + GetParam().ageMs), GetParam().takenBack);
}

// The first case is the one that is taken back. Each of the others differs from it in one header
// field or in age, so a refusal can be traced to that difference. The two age cases lie one
// millisecond outside the range on either side.
INSTANTIATE_TEST_SUITE_P(VoteJournal, JournalRule,
    ::testing::Values(RuleCase{"SameShowSlideVoteAndSelection", [](JournalHeader &) {}, 60'000, true},
        RuleCase{"AnotherShow",
            [](JournalHeader &h) { h.show = QStringLiteral("boot-1:4242:991:8"); },
            60'000,
            false},
        RuleCase{"AnotherRunOfThePresentationProgram",
            [](JournalHeader &h) { h.show = QStringLiteral("boot-1:4242:1200:7"); },
            60'000,
            false},
        RuleCase{"NoShowKnown", [](JournalHeader &h) { h.show.clear(); }, 60'000, false},
        RuleCase{"AnotherSlide", [](JournalHeader &h) { h.slide = 3; }, 60'000, false},
        RuleCase{"AnotherVoteFile",
            [](JournalHeader &h) { h.voteFile = QStringLiteral("/talk/q2.tlx"); },
            60'000,
            false},
        RuleCase{"AnotherSelection", [](JournalHeader &h) { h.selection = 1; }, 60'000, false},
        RuleCase{"VotesSavedSince", [](JournalHeader &h) { h.votesRecSize = 60; }, 60'000, false},
        RuleCase{"NoVotesFileThenButNow", [](JournalHeader &h) { h.votesRecSize = -1; }, 60'000, false},
        RuleCase{"OlderThanTwelveHours", [](JournalHeader &) {}, journal_limits::kMaxAgeMs + 1, false},
        RuleCase{"FromTheFuture", [](JournalHeader &) {}, -1, false}),
    [](const ::testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });

TEST(VoteJournalAnswers, BatchItemsAreKeptAsTheHandlerReadsThem)
{
    VoteRunState state;
    state.keypadsHi = 20;
    // The arrays get their size from keypadsHi, so this must come after setting it and before the
    // response time below is stored.
    SizeKeypadArrays(state, false, 0);
    // Index 2 belongs to keypad 3, as the arrays start at 0. The 1.25 seconds must appear in the
    // journal as 1250 milliseconds.
    state.keypadResponseTimes[2] = 1.25f;
    // Keypad 0 and keypad 25, which is above the 20 in use, are dropped, and so is the blank line.
    // Keypads 3, 4, 5 and 6 remain, with the space before the 3 removed.
    const QString batch = QStringLiteral("[3;2]\r\n[4;X]\r\n[0;1]\r\n[25;1]\r\n[5; 3]\r\n[6;]\r\n\r\n");
    const QList<JournalAnswer> answers = JournalAnswersOf(batch, state);
    ASSERT_EQ(answers.size(), 4);
    EXPECT_EQ(answers[0].keypad, 3);
    EXPECT_EQ(answers[0].value, QStringLiteral("2"));
    EXPECT_EQ(answers[0].ms, 1250);
    EXPECT_EQ(answers[1].value, QStringLiteral("X"));
    EXPECT_EQ(answers[2].keypad, 5);
    EXPECT_EQ(answers[2].value, QStringLiteral("3"));
    EXPECT_EQ(answers[3].keypad, 6);  // an empty value reads as 0, as the handler reads it
    EXPECT_EQ(answers[3].value, QStringLiteral("0"));

    // Given back through the handler, the answers land as they did.
    formats::VoteDefinition def;
    def.AnswerCount = 4;
    def.StartFrom = 1;
    // A second, empty state, so the values checked below can only come from the replay.
    VoteRunState again;
    again.keypadsHi = 20;
    again.baseType = QStringLiteral("SIMULATED");
    SizeKeypadArrays(again, false, 0);
    const IncomingOutcome outcome = HandleIncomingText(ReplayText(answers), again, def);
    EXPECT_EQ(outcome.kind, IncomingOutcome::Kind::VoteData);
    EXPECT_EQ(again.keypadValues[2], 2.0f);
    EXPECT_EQ(again.keypadValues[4], 3.0f);
    EXPECT_EQ(again.keypadValues[3], keypad_value::NoAnswer);  // abstaining is not allowed
}

TEST(VoteJournalShow, TheShowIsKnownByItsProcessAndWindow)
{
    const QString self = ShowSessionId(QCoreApplication::applicationPid(), 7);
    EXPECT_FALSE(self.isEmpty());
    EXPECT_EQ(self, ShowSessionId(QCoreApplication::applicationPid(), 7));
    EXPECT_NE(self, ShowSessionId(QCoreApplication::applicationPid(), 8));
    // Without a process there is no id, and the rule cases above refuse a journal whose show is
    // empty.
    EXPECT_TRUE(ShowSessionId(0, 7).isEmpty());
    EXPECT_TRUE(ShowSessionId(2'000'000'000, 7).isEmpty());  // no such process
}

}  // namespace
