/*
 * Checks how the values held for each keypad become lines of votes.rec and processed.rec, how
 * winners reach PreviousWinners.txt, and which step follows once a vote's line has been dealt
 * with. A fixture test fills a VoteRunState over its own temporary folder, calls an append
 * function with a fixed clock, then reads the file back and compares its fields. Refused and
 * failed writes must come back as a status and a message, with no processed.rec left behind. The
 * finish tests build on the same fixture but also read a status word from the install folder,
 * which outlives each test.
 */
#include "vote/ResultsLines.h"
#include "formats/VoteDefinition.h"
#include "vote/VoteEnd.h"
#include "vote/VoteFiles.h"
#include "vote/VoteRunState.h"

#include "common/Csv.h"
#include "common/Files.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tallix::vote;
namespace formats = tallix::formats;

namespace results_lines_test {

QDateTime fixedClock()
{
    return QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4));
}

// The fields of a line as the readers see them: comma-separated, quotes removed.
QStringList fieldsOf(const QString &line)
{
    QStringList fields;
    // getCsvField counts fields from 1 while the returned list counts from 0, so f.at(3) in the
    // tests is field 4, the keypad entries. Those are separated by semicolons and so stay together
    // in one field.
    for (int n = 1; n <= 6; ++n)
        fields.append(tallix::getCsvField(line, n));
    return fields;
}

QStringList linesOf(const QString &path)
{
    const tallix::TextRead read = tallix::readWholeFile(path);
    EXPECT_TRUE(read.ok) << path.toStdString();
    EXPECT_TRUE(read.text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = read.text.split(QStringLiteral("\r\n"));
    // The text ends in a line end, so the split leaves an empty piece after the last record; kept,
    // it would make each line count one too high.
    lines.removeLast();
    return lines;
}

class VoteResultsLinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        state.presentationFolder = m_dir.path() + QLatin1Char('/');
        state.voteFile = state.presentationFolder + QStringLiteral("q1.tlx");
        state.keypadsHi = 5;
        // Must follow keypadsHi, from which the arrays take their size. A test that changes the
        // range has to call it again before it sets values, as the one with 650 keypads does.
        SizeKeypadArrays(state, false, 0);
        def.AnswerCount = 4;
        def.StartFrom = 1;
    }

    QString votesRec() const { return state.presentationFolder + QStringLiteral("votes.rec"); }

    QTemporaryDir m_dir;
    VoteRunState state;
    formats::VoteDefinition def;
};

TEST(VoteResultsEntries, Encodings)
{
    struct Case
    {
        float value;
        const char *standard;
        const char *compact;
    };
    // Both forms agree from -2 to 9. The compact form gives each entry a single character, so 10
    // becomes A and a value without such a character becomes a dash, while the standard form
    // writes the number out.
    const Case cases[] = {
        {-1, "-;", "-;"},
        {-2, "X;", "X;"},
        {0, "0;", "0;"},
        {3, "3;", "3;"},
        {9, "9;", "9;"},
        {10, "10;", "A;"},
        // Never stored by a normal run; the compact form keeps the keypad's place.
        {11, "11;", "-;"},
        {20, "20;", "-;"},
        {-5, "-5;", "-;"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EncodeEntry(c.value, EntryEncoding::Standard), QLatin1String(c.standard)) << c.value;
        EXPECT_EQ(EncodeEntry(c.value, EntryEncoding::Compact), QLatin1String(c.compact)) << c.value;
    }
}

TEST(VoteResultsEntries, CompactFieldHoldsOneEntryPerKeypad)
{
    // Eight keypads are asked for but only six values given: 11, 20 and -5 turn into dashes, 10
    // into A, and the two missing places are filled with dashes, so an entry's place still tells
    // its keypad.
    const QList<float> values{1, 11, 20, -5, 10, -1};
    const QString field = EncodeEntries(values, 8, EntryEncoding::Compact);
    EXPECT_EQ(field, QStringLiteral("1;-;-;-;A;-;-;-;"));
    EXPECT_EQ(field.count(QLatin1Char(';')), 8);
}

TEST(VoteResultsEntries, ResponseTimes)
{
    // At most two decimals, with trailing zeros dropped: 1.234 gives 1.23 and 12.5 stays as it is.
    // The float nearest 0.005 lies just under the half and gives 0. Unlike in the vote entries, -1
    // stays a number.
    const QList<float> times{1.234f, -1, 12.5f, 0.005f};
    EXPECT_EQ(EncodeResponseTimes(times, 4), QStringLiteral("1.23;-1;12.5;0;"));
}

TEST(VoteResultsEntries, TimeAndDateKeepOneWidth)
{
    EXPECT_EQ(RegionalTimeText(QTime(9, 5, 4)), QStringLiteral("09:05:04"));
    EXPECT_EQ(RegionalTimeText(QTime(0, 0, 0)), QStringLiteral("00:00:00"));
    EXPECT_EQ(RegionalDateText(QDate(2026, 3, 7)).size(), 10);
    EXPECT_EQ(RegionalDateText(QDate(2026, 12, 31)).size(), 10);
}

TEST_F(VoteResultsLinesTest, OrdinaryVoteLineFieldByField)
{
    // Six values for five keypads: the line has to stop at keypadsHi and leave the last one out.
    state.keypadValues = {2, -1, -2, 1, 4, -1};
    state.keypadResponseTimes = {1.5f, -1, 2.25f, 3, 4.125f, -1};
    const RecordWriteResult result = AppendVoteRecord(state, def, fixedClock);
    ASSERT_TRUE(result.saved()) << result.message.toStdString();

    const QStringList lines = linesOf(votesRec());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.at(0).startsWith(QLatin1Char('"') + state.voteFile + QStringLiteral("\",4,5,\"")));
    const QStringList f = fieldsOf(lines.at(0));
    EXPECT_EQ(f.at(0), state.voteFile);
    EXPECT_EQ(f.at(1), QStringLiteral("4"));
    EXPECT_EQ(f.at(2), QStringLiteral("5"));
    EXPECT_EQ(f.at(3), QStringLiteral("2;-;X;1;4;"));
    EXPECT_EQ(f.at(4), QStringLiteral("09:05:04"));
    EXPECT_EQ(f.at(5), RegionalDateText(QDate(2026, 3, 7)));

    const QStringList processed = linesOf(state.presentationFolder + QStringLiteral("processed.rec"));
    ASSERT_EQ(processed.size(), 1);
    const QStringList p = fieldsOf(processed.at(0));
    EXPECT_EQ(p.at(0), state.voteFile);
    EXPECT_EQ(p.at(2), QStringLiteral("5"));
    // The times stand where votes.rec has its entries, in the same keypad order. 4.125 is exact in
    // binary, and the tie goes to the even digit, 4.12.
    EXPECT_EQ(p.at(3), QStringLiteral("1.5;-1;2.25;3;4.12;"));

    // A second run appends; the first line stays.
    ASSERT_TRUE(AppendVoteRecord(state, def, fixedClock).saved());
    const QStringList again = linesOf(votesRec());
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again.at(0), lines.at(0));
}

TEST_F(VoteResultsLinesTest, FullRangeLineHasAnEntryPerKeypad)
{
    state.keypadsHi = 650;
    SizeKeypadArrays(state, false, 0);
    state.keypadValues[0] = 3;
    state.keypadValues[649] = 10;
    ASSERT_TRUE(AppendVoteRecord(state, def, fixedClock).saved());
    const QStringList f = fieldsOf(linesOf(votesRec()).at(0));
    EXPECT_EQ(f.at(2), QStringLiteral("650"));
    const QStringList entries = f.at(3).split(QLatin1Char(';'));
    // Each of the 650 entries ends in a semicolon, so the split gives one empty piece more. An
    // ordinary vote uses the standard form, hence 10 and not A below.
    ASSERT_EQ(entries.size(), 651);
    EXPECT_EQ(entries.at(0), QStringLiteral("3"));
    EXPECT_EQ(entries.at(1), QStringLiteral("-"));
    EXPECT_EQ(entries.at(649), QStringLiteral("10"));
}

TEST_F(VoteResultsLinesTest, SequenceVoteWritesEveryReachedAndUnreachedSelection)
{
    def.VoteKind = 2;
    def.SequenceIterations = 3;
    SizeKeypadArrays(state, true, 3);
    // The first index is the keypad and the second the selection, both from 0: the first keypad
    // chose 2 and then 10, the third gave -2 in the first selection.
    state.sequenceValues[0][0] = 2;
    state.sequenceValues[0][1] = 10;
    state.sequenceValues[2][0] = -2;
    ASSERT_TRUE(AppendSequenceRecords(state, def, fixedClock).saved());
    const QStringList lines = linesOf(votesRec());
    ASSERT_EQ(lines.size(), 3);
    // One compact line per selection, so the 10 is an A. Nothing was set for the third selection,
    // yet it gets its line of dashes, which keeps the number of lines equal to SequenceIterations.
    const char *expected[] = {"2;-;X;-;-;", "A;-;-;-;-;", "-;-;-;-;-;"};
    for (int s = 0; s < 3; ++s) {
        const QStringList f = fieldsOf(lines.at(s));
        EXPECT_EQ(f.at(0), state.voteFile + QStringLiteral(";%1of3").arg(s + 1));
        EXPECT_EQ(f.at(1), QStringLiteral("4"));
        EXPECT_EQ(f.at(2), QStringLiteral("5"));
        EXPECT_EQ(f.at(3), QLatin1String(expected[s]));
    }
    EXPECT_FALSE(tallix::fileExists(state.presentationFolder + QStringLiteral("processed.rec")));
}

TEST_F(VoteResultsLinesTest, TextAndRatingLinesUseTheCompactForm)
{
    state.keypadValues = {10, 3, -1, -2, 0, -1};
    ASSERT_TRUE(AppendTextVoteRecord(state, def, fixedClock).saved());
    def.RateItemCount = 4;
    // The item index counts from 0 but the name in the line from 1: item 0 of 4 is written as
    // ;1of4.
    ASSERT_TRUE(AppendRatingRecord(state, def, 0, fixedClock).saved());
    const QStringList lines = linesOf(votesRec());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(fieldsOf(lines.at(0)).at(0), state.voteFile);
    EXPECT_EQ(fieldsOf(lines.at(0)).at(3), QStringLiteral("A;3;-;X;0;"));
    EXPECT_EQ(fieldsOf(lines.at(1)).at(0), state.voteFile + QStringLiteral(";1of4"));
}

TEST_F(VoteResultsLinesTest, ReadOnlyResultsFileIsRefusedAndReported)
{
    QFile file(votesRec());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\"old\",1,1,\"-;\",\"x\",\"y\"\r\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::ReadUser));
    // Some users, such as root, can write a file in spite of its permissions. The refusal cannot
    // be brought about for them, so the test is skipped instead of failing.
    if (!tallix::isReadOnly(votesRec()))
        GTEST_SKIP() << "this user can write a read-only file";
    state.keypadValues[0] = 1;
    const RecordWriteResult result = AppendVoteRecord(state, def, fixedClock);
    EXPECT_EQ(result.status, RecordWriteResult::Status::ReadOnly);
    EXPECT_EQ(
        result.message, state.presentationFolder + QStringLiteral("votes.rec is read only - cannot save"));
    EXPECT_EQ(AppendSequenceRecords(state, def, fixedClock).message,
        state.presentationFolder + QStringLiteral("votes.rec is read only - not saving"));
    // A refused vote line must keep the times out as well, or processed.rec would hold a line
    // without its partner in votes.rec.
    EXPECT_FALSE(tallix::fileExists(state.presentationFolder + QStringLiteral("processed.rec")));
}

TEST_F(VoteResultsLinesTest, WriteFailureIsReportedNotPassedOver)
{
    // A folder in place of the file: the append fails whatever the user's rights.
    ASSERT_TRUE(QDir(state.presentationFolder).mkdir(QStringLiteral("votes.rec")));
    state.keypadValues[0] = 1;
    RecordWriteResult result = AppendVoteRecord(state, def, fixedClock);
    EXPECT_EQ(result.status, RecordWriteResult::Status::WriteFailed);
    EXPECT_EQ(result.message, QStringLiteral("Error saving votes - file may be write protected"));
    EXPECT_FALSE(tallix::fileExists(state.presentationFolder + QStringLiteral("processed.rec")));

    state.presentationFolder = m_dir.path() + QStringLiteral("/missing/");
    result = AppendTextVoteRecord(state, def, fixedClock);
    EXPECT_EQ(result.status, RecordWriteResult::Status::WriteFailed);
    EXPECT_FALSE(result.message.isEmpty());
}

TEST_F(VoteResultsLinesTest, LastLineWithoutLineEndIsEndedBeforeTheNewRecord)
{
    // An earlier write stopped before its line end (or an editor left none).
    const QByteArray old = "\"old\",1,1,\"-;\",\"x\",\"y\"";
    QFile file(votesRec());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    state.keypadValues[0] = 1;
    def.SequenceIterations = 2;
    // The ordinary vote meets the unfinished line and has to end it first; the sequence vote then
    // meets a proper end and must add none.
    ASSERT_TRUE(AppendVoteRecord(state, def, fixedClock).saved());
    ASSERT_TRUE(AppendSequenceRecords(state, def, fixedClock).saved());
    const QStringList lines = linesOf(votesRec());
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(0).toUtf8(), old);
    EXPECT_EQ(fieldsOf(lines.at(1)).at(0), state.voteFile);
    // A file that ends properly gets nothing in between.
    const QString text = tallix::readWholeFile(votesRec()).text;
    EXPECT_FALSE(text.contains(QStringLiteral("\r\n\r\n")));
}

TEST_F(VoteResultsLinesTest, ResultsFileLinkedOutOfItsFolderIsNotWrittenThrough)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString target = elsewhere.filePath(QStringLiteral("secret.txt"));
    ASSERT_TRUE(tallix::writeWholeFile(target, QStringLiteral("keep me\r\n")));
    ASSERT_TRUE(QFile::link(target, votesRec()));
    state.keypadValues[0] = 1;
    def.SequenceIterations = 2;

    RecordWriteResult result = AppendVoteRecord(state, def, fixedClock);
    EXPECT_EQ(result.status, RecordWriteResult::Status::LinkRefused);
    EXPECT_TRUE(result.message.contains(QStringLiteral("votes.rec"))) << result.message.toStdString();
    EXPECT_FALSE(AppendSequenceRecords(state, def, fixedClock).saved());
    EXPECT_FALSE(AppendTextVoteRecord(state, def, fixedClock).saved());
    // A refusal neither writes through the link nor puts a plain file in its place: the target
    // keeps its text and votes.rec is still a link.
    EXPECT_EQ(tallix::readWholeFile(target).text, QStringLiteral("keep me\r\n"));
    EXPECT_TRUE(QFileInfo(votesRec()).isSymLink());
    EXPECT_FALSE(tallix::fileExists(state.presentationFolder + QStringLiteral("processed.rec")));

    // A link that leads nowhere is refused too; one within the folder is written through.
    ASSERT_TRUE(QFile::remove(votesRec()));
    // An existence check on votes.rec follows the link and answers no here, so it cannot stand in
    // for the link check. An append through the link would create missing.rec in the other folder.
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("missing.rec")), votesRec()));
    EXPECT_EQ(AppendVoteRecord(state, def, fixedClock).status, RecordWriteResult::Status::LinkRefused);
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("missing.rec"))));
    ASSERT_TRUE(QFile::remove(votesRec()));
    const QString inside = state.presentationFolder + QStringLiteral("all-votes.rec");
    ASSERT_TRUE(tallix::writeWholeFile(inside, QString()));
    ASSERT_TRUE(QFile::link(inside, votesRec()));
    ASSERT_TRUE(AppendVoteRecord(state, def, fixedClock).saved());
    EXPECT_EQ(linesOf(inside).size(), 1);
}

TEST_F(VoteResultsLinesTest, PreviousWinnersKeepsOtherVotesAndPutsThisOneLast)
{
    const QString path = state.presentationFolder + QStringLiteral("PreviousWinners.txt");
    ASSERT_TRUE(tallix::writeWholeFile(
        path, QStringLiteral("q1.tlx,2\r\nq2.tlx,1;4\r\nold-q1.tlx,3\r\nq3.tlx,5\r\n")));
    ASSERT_TRUE(WritePreviousWinners(state.voteFile, QStringLiteral("3;1")));
    // Both the q1.tlx and the old-q1.tlx line are gone from the expected text. The lines of q2.tlx
    // and q3.tlx keep their order and wording, and the new one follows them.
    EXPECT_EQ(tallix::readWholeFile(path).text, QStringLiteral("q2.tlx,1;4\r\nq3.tlx,5\r\nq1.tlx,3;1\r\n"));
}

TEST_F(VoteResultsLinesTest, PreviousWinnersCreatesTheFile)
{
    ASSERT_TRUE(WritePreviousWinners(state.voteFile, QStringLiteral("2")));
    EXPECT_EQ(tallix::readWholeFile(state.presentationFolder + QStringLiteral("PreviousWinners.txt")).text,
        QStringLiteral("q1.tlx,2\r\n"));
}

class VoteFinishTest : public VoteResultsLinesTest
{
protected:
    void SetUp() override
    {
        VoteResultsLinesTest::SetUp();
        state.installFolder = tallix::installFolder();
        // Unlike the temporary folder, the install folder is shared between tests, so a marker
        // left there by an earlier run has to be removed before a finish is tried.
        tallix::deleteMarker(state.installFolder + QStringLiteral("voteTerminated.txt"));
        def.ShowGraphs = true;
    }
    QString word() const { return ReadVoteStatus(state.installFolder); }
};

TEST_F(VoteFinishTest, NoAnswerSavesNothing)
{
    VoteStatusWriter status(state.installFolder);
    // votesReceived has not been set, so not even a line of dashes is saved, but the status word
    // is written all the same.
    FinishOutcome outcome = FinishVoteRecord(state, def, status, fixedClock);
    EXPECT_EQ(outcome.step, FinishStep::ReturnToCaller);
    EXPECT_FALSE(outcome.recordWritten);
    EXPECT_EQ(word(), QStringLiteral("Vote finished"));
    EXPECT_FALSE(tallix::fileExists(votesRec()));

    def.VoteKind = 1;
    EXPECT_EQ(FinishVoteRecord(state, def, status, fixedClock).step, FinishStep::EndProgram);
}

TEST_F(VoteFinishTest, AnsweredVoteIsSavedThenCharted)
{
    VoteStatusWriter status(state.installFolder);
    state.votesReceived = true;
    state.keypadValues[1] = 3;
    FinishOutcome outcome = FinishVoteRecord(state, def, status, fixedClock);
    EXPECT_EQ(outcome.step, FinishStep::DrawChart);
    EXPECT_TRUE(outcome.record.saved());
    EXPECT_EQ(fieldsOf(linesOf(votesRec()).at(0)).at(3), QStringLiteral("-;3;-;-;-;"));
    EXPECT_FALSE(status.written());

    def.VoteKind = 4;
    // Each further call appends one more line to votes.rec; only the step matters here. With
    // graphs on, kind 4 keeps its live chart; with them off, the program ends and the finished
    // word is written.
    EXPECT_EQ(FinishVoteRecord(state, def, status, fixedClock).step, FinishStep::KeepLiveChart);
    def.ShowGraphs = false;
    EXPECT_EQ(FinishVoteRecord(state, def, status, fixedClock).step, FinishStep::EndProgram);
    EXPECT_EQ(word(), QStringLiteral("Vote finished"));
}

TEST_F(VoteFinishTest, UnsavedLineReachesThePresenter)
{
    ASSERT_TRUE(QDir(state.presentationFolder).mkdir(QStringLiteral("votes.rec")));
    VoteStatusWriter status(state.installFolder);
    state.votesReceived = true;
    state.keypadValues[0] = 1;
    const FinishOutcome outcome = FinishVoteRecord(state, def, status, fixedClock);
    // recordWritten tells that a write was tried, not that it worked; record.saved() tells that.
    // The chart is still drawn after a failed save, so the message is what makes the loss known.
    EXPECT_TRUE(outcome.recordWritten);
    EXPECT_FALSE(outcome.record.saved());
    EXPECT_EQ(outcome.record.message, QStringLiteral("Error saving votes - file may be write protected"));
    EXPECT_EQ(outcome.step, FinishStep::DrawChart);
}

}  // namespace results_lines_test
