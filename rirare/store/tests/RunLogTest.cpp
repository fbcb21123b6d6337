/*
 * Tests the progress log, which stores where a run stands and which votes were taken, and the
 * functions that reset or advance that position. The fixture tests work on a process with three
 * items and a log path in a temporary directory: they write a log or lay down its text by hand,
 * read it into a process and check the run members. The two access tests at the end take
 * permissions away to reach the failure paths.
 */
#include "common/Files.h"
#include "testing/TestEnv.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/store/RunPosition.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

// Holds three items whose identifiers (10 to 12) and numbers (100 to 102) differ from their list
// indexes, so a test can tell which of them was written or matched. The log file does not exist
// until a test writes it, and the directory goes away with the fixture.
class RunLog : public ::testing::Test
{
protected:
    RunLog()
    {
        for (int i = 0; i < 3; ++i) {
            RiskItem item;
            item.text = QString("Item %1").arg(i);
            item.identifierIndex = qint16(10 + i);
            item.itemNumber = qint16(100 + i);
            item.voteOnAssessment.fill(true);
            p.items << item;
        }
    }
    QString log() const { return m_dir.filePath("plan.log"); }

    QTemporaryDir m_dir;
    RirareProcess p;
};

TEST_F(RunLog, WritesAndReadsBackTheRunPosition)
{
    p.run.progressLogPending = true;
    p.items[1].votedOnAssessment[0] = p.items[1].votedOnAssessment[4] = true;
    // The item is given by list index, but the log stores its identifier: index 1 becomes "risk =
    // 11".
    LogPosition at{3, 1, 2, 5, {2, 1, 4, 3, -1, -1, -1, -1, -1}, 6, false};
    ASSERT_TRUE(writeProgressLog(p, log(), at));
    EXPECT_FALSE(p.run.progressLogPending);
    const QString text = readWholeFile(log()).text;
    EXPECT_TRUE(text.startsWith("\"assessment = 3\"\r\n\"risk = 11\"\r\n\"pairCount = 2\"\r\n"
                                "\"cumulativePairCount = 5\"\r\n\"a1 = 2\"\r\n"));
    EXPECT_TRUE(text.contains("\"Assessment index = 6\"\r\n\"process finished = False\"\r\n\"risk list\"\r\n3\r\n"
                              "\"Item 0\",10,100,#FALSE#\r\n"));

    // Read back over another list order: the run resumes at the same item.
    RirareProcess q = p;
    // The order is now Item 0, Item 2, Item 1, so identifier 11 stands at index 2. A reader that
    // took the logged position as an index would resume at the wrong item.
    q.items.move(1, 2);
    for (RiskItem &item : q.items)
        item.votedOnAssessment.fill(false);
    q.run = RunState();
    // Filled with a value the log does not hold, so that the -1 entries checked below must come
    // from the read.
    q.run.startPlotPairs.fill(9);
    ASSERT_EQ(readProgressLog(q, log()), LogRead::Read);
    EXPECT_EQ(q.run.startAssessment, 3);
    EXPECT_EQ(q.run.startItem, 2);
    EXPECT_EQ(q.run.resumeItemIdentifier, 11);
    EXPECT_EQ(q.run.startPairCount, 2);
    EXPECT_EQ(q.run.startCumulativePairCount, 5);
    EXPECT_EQ(q.run.startPlotPairs, (std::array<qint16, 9>{2, 1, 4, 3, -1, -1, -1, -1, -1}));
    EXPECT_EQ(q.run.startAssessmentPosition, 6);
    EXPECT_FALSE(q.run.processFinished);
    EXPECT_TRUE(q.items[2].votedOnAssessment[0]);
    EXPECT_TRUE(q.items[2].votedOnAssessment[4]);
    EXPECT_FALSE(q.items[2].isNew);
    EXPECT_TRUE(q.items[0].isNew);  // logged with nothing voted
}

TEST_F(RunLog, MarksTheVoteJustTakenAndWritesOnlyWhenAsked)
{
    // A finished vote is entered by the write itself: item 2 gets its flag, stops being new, and
    // voteFinished goes back to 0. Assessment 0 is raised to 1, whose flag is at index 0. With no
    // pending log and an empty position the call succeeds without creating a file.
    p.run.voteFinished = 1;
    p.run.currentItem = 2;
    p.run.currentAssessment = 0;
    p.items[2].isNew = true;
    ASSERT_TRUE(writeProgressLog(p, log(), LogPosition()));
    EXPECT_FALSE(QFile::exists(log()));
    EXPECT_EQ(p.run.currentAssessment, 1);
    EXPECT_TRUE(p.items[2].votedOnAssessment[0]);
    EXPECT_FALSE(p.items[2].isNew);
    EXPECT_EQ(p.run.voteFinished, 0);

    const struct
    {
        qint16 assessment;
        qint16 item;
        const char *first;
    } cases[] = {{11, 0, "\"risk = 10\""}, {10, 0, "\"assessment = 10\""}, {kNotGiven, 7, "\"risk = 0\""}};
    // The first line shows what was left out. Assessment 10 is still written, while 11 and
    // kNotGiven are skipped so that the risk line comes first; item index 7 lies beyond the three
    // items and gives risk 0. The file is written although this test never sets
    // progressLogPending.
    for (const auto &c : cases) {
        LogPosition at;
        at.assessment = c.assessment;
        at.itemIndex = c.item;
        at.finished = true;
        ASSERT_TRUE(writeProgressLog(p, log(), at));
        EXPECT_TRUE(readWholeFile(log()).text.startsWith(c.first)) << c.first;
    }
    EXPECT_TRUE(p.run.runFinished);
}

TEST_F(RunLog, ReadsKeysExactlyAndPassesOverTheRest)
{
    // The log below has no risk line, so this identifier must survive the read while startItem
    // ends at 0.
    p.run.resumeItemIdentifier = 42;
    // Assessment 0 is read as 1, "category" is an entry the reader passes over, and 99999 does not
    // fit a qint16. "Gone" matches no item of the process, yet its two flag lines must be consumed
    // for Item 1 to be found. The last flag line stops after three of its nine values.
    ASSERT_TRUE(writeWholeFile(log(),
        "\"assessment = 0\"\r\n\"Assessment index = 4\"\r\n\"category = 3\"\r\n\"pairCount = 99999\"\r\n"
        "\"process finished = True\"\r\n\"risk list\"\r\n2\r\n"
        "\"Gone\",5,999,#TRUE#\r\n#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#\r\n"
        "#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#\r\n"
        "\"Item 1\",11,101,#TRUE#\r\n#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#,#TRUE#\r\n"
        "#FALSE#,#TRUE#,#FALSE#"));  // cut short
    QStringList errors;
    ASSERT_EQ(readProgressLog(p, log(), [&](const QString &e) { errors << e; }), LogRead::Read);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("|").toStdString();
    EXPECT_EQ(p.run.startAssessment, 1);
    EXPECT_EQ(p.run.startAssessmentPosition, 4);
    EXPECT_EQ(p.run.startItem, 0);
    EXPECT_EQ(p.run.resumeItemIdentifier, 42);
    EXPECT_EQ(p.run.startPairCount, 0);  // too large: passed over
    EXPECT_TRUE(p.run.processFinished);
    EXPECT_FALSE(p.items[1].votedOnAssessment[1]);  // the cut item is not applied

    // processFinished is still true from the read above, so this also shows that a missing log
    // clears it.
    QFile::remove(log());
    EXPECT_EQ(readProgressLog(p, log()), LogRead::NoLog);
    EXPECT_FALSE(p.run.processFinished);
}

// Entries out of their range are damaged entries: passed over, so that the run starts from its
// first vote rather than end at once.
TEST_F(RunLog, EntriesOutOfRangeArePassedOver)
{
    // Two different starting values show that a rejected entry leaves its member alone: a1 = 42
    // keeps -1 and a2 = 0 keeps 2, whereas a3 = 10 is accepted.
    p.run.startPlotPairs.fill(-1);
    p.run.startPlotPairs[1] = 2;
    ASSERT_TRUE(writeWholeFile(log(),
        "\"assessment = 99\"\r\n\"pairCount = -3\"\r\n\"cumulativePairCount = -1\"\r\n\"a1 = 42\"\r\n\"a2 = 0\"\r\n"
        "\"a3 = 10\"\r\n\"Assessment index = -7\"\r\n\"process finished = False\"\r\n"));
    ASSERT_EQ(readProgressLog(p, log()), LogRead::Read);
    EXPECT_EQ(p.run.startAssessment, 1);
    EXPECT_EQ(p.run.startAssessmentPosition, 0);
    EXPECT_EQ(p.run.startPairCount, 0);
    EXPECT_EQ(p.run.startCumulativePairCount, 0);
    EXPECT_EQ(p.run.startPlotPairs[0], -1);
    EXPECT_EQ(p.run.startPlotPairs[1], 2);
    EXPECT_EQ(p.run.startPlotPairs[2], 10);
    EXPECT_FALSE(p.run.processFinished);
}

TEST_F(RunLog, ResetsOfTheRunPosition)
{
    // Moves the run members away from their reset values and creates a log before each reset. A
    // failing ASSERT_TRUE leaves only the lambda, which must return void for it to compile.
    const auto dirty = [&] {
        p.run.startAssessment = 4;
        p.run.startItem = 2;
        p.run.startPairCount = 3;
        p.run.processFinished = true;
        p.run.startPlotPairs.fill(2);
        p.startAssessmentIndex = 5;
        ASSERT_TRUE(writeWholeFile(log(), "x"));
    };
    // resetRunState deletes the log, sets the pair count to 1 and clears processFinished, but
    // keeps startAssessmentIndex.
    dirty();
    ASSERT_TRUE(resetRunState(p, log()));
    EXPECT_FALSE(QFile::exists(log()));
    EXPECT_EQ(p.run.startPairCount, 1);
    EXPECT_EQ(p.run.startAssessment, 1);
    EXPECT_FALSE(p.run.processFinished);
    EXPECT_EQ(p.run.startPlotPairs[8], -1);
    EXPECT_EQ(p.startAssessmentIndex, 5);

    // This reset also deletes the log and keeps startAssessmentIndex, but it sets the pair count
    // to 0 and leaves processFinished as it was.
    dirty();
    ASSERT_TRUE(resetRunPositionAndLog(p, log()));
    EXPECT_FALSE(QFile::exists(log()));
    EXPECT_EQ(p.run.startPairCount, 0);
    EXPECT_TRUE(p.run.processFinished);
    EXPECT_EQ(p.startAssessmentIndex, 5);

    // The reset without the log leaves the file in place and is the one of the three that clears
    // startAssessmentIndex.
    dirty();
    resetRunPosition(p);
    EXPECT_TRUE(QFile::exists(log()));
    EXPECT_EQ(p.run.startItem, 0);
    EXPECT_EQ(p.startAssessmentIndex, 0);
}

TEST_F(RunLog, VotingOrderPlacesAndTheNextAssessment)
{
    // With cofIAssessment at 0 and 1, the first seven places are cleared and the last two keep
    // their 3.
    p.plotPairs.fill(3);
    p.cofIAssessment = {0, 1};
    clearVotingOrderPlaces(p);
    EXPECT_EQ(p.plotPairs, (std::array<qint16, 9>{-1, -1, -1, -1, -1, -1, -1, 3, 3}));

    for (int k = 0; k < 9; ++k)
        p.assessments[size_t(k)].votingPosition = qint16(k + 1);
    p.items[0].voteOnAssessment.fill(false);
    p.items[0].voteOnAssessment[2] = true;
    p.run.currentAssessment = 2;  // goes on to 3, whose place is held by assessment index 2
    nextAssessmentInOrder(p);
    EXPECT_TRUE(p.items[0].voteOnAssessment[2]);
    // Place 3 passes from index 2 to index 4. The second call looks for place 3 again, so the
    // first one left currentAssessment at 2. The flag at index 2, that of place 3, is carried over
    // to index 4, the holder of that place.
    p.assessments[4].votingPosition = 3;
    p.assessments[2].votingPosition = 0;
    nextAssessmentInOrder(p);
    EXPECT_TRUE(p.items[0].voteOnAssessment[4]);
    EXPECT_FALSE(p.items[0].voteOnAssessment[3]);

    // From the ninth, with no assessment at place 10: nothing changes.
    const QList<RiskItem> before = p.items;
    p.run.currentAssessment = 9;
    nextAssessmentInOrder(p);
    EXPECT_EQ(p.items, before);
    // A pending jump takes the place from jumpAssessment instead of the one after
    // currentAssessment. Here the flag carried over is false, so index 4 of item 1 is switched
    // off.
    p.run.jumpPending = true;
    p.run.jumpAssessment = 3;  // place 3 is held by index 4
    p.items[1].voteOnAssessment[2] = false;
    nextAssessmentInOrder(p);
    EXPECT_FALSE(p.items[1].voteOnAssessment[4]);
}

}  // namespace

namespace {

// Both the process and the log say finished, so the false at the end shows that a failed read
// clears the member and takes nothing from the file.
TEST(RunLogAccess, AnUnreadableLogIsReportedOnceAndCountsAsNone)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("plan.log");
    ASSERT_TRUE(writeWholeFile(log, "\"process finished = True\"\r\n"));
    RirareProcess p;
    p.run.processFinished = true;
    QStringList errors;
    {
        // Permission bits do not hold back a root process, hence the plain-user scope around the
        // read. The braces end that scope before the checks.
        QFile::setPermissions(log, QFileDevice::Permissions());
        tallix::testing::AsPlainUser plain({dir.path()});
        EXPECT_EQ(readProgressLog(p, log, [&](const QString &e) { errors << e; }), LogRead::Unreadable);
    }
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.value(0).startsWith("Error occurred: 75, \r\n"));
    EXPECT_FALSE(p.run.processFinished);
}

}  // namespace

namespace {

TEST(RunLogAccess, ALogThatCannotBeWrittenOrDeletedIsReported)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("plan.log");
    ASSERT_TRUE(writeWholeFile(log, "\"risk list\"\r\n0\r\n"));
    RirareProcess p;
    p.run.progressLogPending = true;
    // Without write permission on a directory, files in it can be neither created nor deleted.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    {
        tallix::testing::AsPlainUser plain({dir.path()});
        EXPECT_FALSE(writeProgressLog(p, log, LogPosition()));
        EXPECT_TRUE(p.run.progressLogPending);  // still to be written
        EXPECT_FALSE(resetRunState(p, log, 200));  // gives up after its time-out
        EXPECT_FALSE(resetRunPositionAndLog(p, log));
    }
    // Given back so that QTemporaryDir can remove its contents when the test ends.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readWholeFile(log).text, "\"risk list\"\r\n0\r\n");
    // The 1 comes from resetRunState. A successful resetRunPositionAndLog would have made it 0, so
    // the failed call left the count alone.
    EXPECT_EQ(p.run.startPairCount, 1);  // the members were reset before the delete
}

}  // namespace
