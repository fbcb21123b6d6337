/*
 * Checks what clearing the live or postal votes of a process does to the files in the fixture's
 * folder and to the figures held in its items. SetUp gives the items non-zero figures and prepares
 * one vote line of this process and one of another, so that deleted and kept data can be told
 * apart. The tests that clear data put their answers into a ScopedPrompt first, because
 * clearChosenData asks while it runs. The warning text is checked last, without the fixture.
 */
#include "rirare/dataio/DataClearing.h"

#include "rirare/results/tests/ResultsFixtures.h"
#include "rirare/store/MtxCodec.h"

#include <QFile>

namespace tallix::rirare::testing {
namespace {

class DataClearing : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        addItems({2, 1});
        for (RiskItem &item : process.items) {
            item.savedAverage.fill(3);
            item.average.fill(3);
            item.deviation.fill(1);
            item.cumulativeScore = 9;
        }
        // The name myrisks.mtx ends in risks.mtx, so a match on the tail of the name would wrongly
        // take the other process's line too.
        ours = line(QStringLiteral("risks.mtx1C1"), 2, QStringLiteral("1;2;"));
        theirs = line(QStringLiteral("myrisks.mtx1C1"), 2, QStringLiteral("3;X;"));
    }
    // Samples one place of each array rather than all nine or so; false means that at least one
    // sampled figure is not zero, and an empty list gives true.
    bool figuresZero() const
    {
        for (const RiskItem &item : process.items)
            if (item.cumulativeScore != 0 || item.savedAverage[0] != 0 || item.average[8] != 0
                || item.deviation[4] != 0)
                return false;
        return true;
    }
    QString ours;
    QString theirs;
};

TEST_F(DataClearing, WithoutResultsTheProgressLogGoes)
{
    writeLines(QStringLiteral("risks.log"), {QStringLiteral("process finished = 0")});
    writeLines(QStringLiteral("risks.pst"), {QStringLiteral("\"risks.mtx1C1\",\"1;\"")});
    // The search itself has a side effect: when it finds no live votes it removes risks.log, even
    // though postal votes are there.
    const ClearableData found = findClearableData(workshop);
    EXPECT_FALSE(found.live);
    EXPECT_TRUE(found.postal);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("risks.log")));

    // One line of this process in votes.rec is enough to count as live data, and the log written
    // again now survives the same call.
    writeVotes({ours});
    writeLines(QStringLiteral("risks.log"), {QStringLiteral("process finished = 0")});
    EXPECT_TRUE(findClearableData(workshop).live);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("risks.log")));
}

TEST_F(DataClearing, WithoutBackupOtherProcessesKeepTheirLines)
{
    writeVotes({theirs, ours});
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("This will delete all live data for this process.*"));
    clearChosenData(workshop, {.live = true, .postal = false, .deleteGraphs = false, .backup = false});
    EXPECT_EQ(readText(QStringLiteral("votes.rec")), theirs + QStringLiteral("\r\n"));
    // SetUp passes 2 before 1 to addItems; after the clearing the item numbered 1 stands first.
    EXPECT_EQ(process.items[0].itemNumber, 1);
}

// Declined, the results stay and the figures are those they give again.
TEST_F(DataClearing, DecliningKeepsTheResults)
{
    writeVotes({theirs, ours});
    const QString before = readText(QStringLiteral("votes.rec"));
    ScopedPrompt answers;
    answers.answerSaveFile(folder + QStringLiteral("backup.rec"));
    answers.answerMsgBox(MsgResult::No, QStringLiteral("This will delete all live data for this process.*"));
    clearChosenData(workshop, {.live = true, .postal = false, .deleteGraphs = false, .backup = true});
    EXPECT_EQ(readText(QStringLiteral("votes.rec")), before);
    // Giving a backup name writes nothing by itself: once the deletion is declined, no backup.rec
    // is left.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("backup.rec")));
    EXPECT_EQ(process.items[0].itemNumber, 1);
    // The line holds the votes 1 and 2, so the average is (1 + 2) / 2 = 1.5 in place of the 3 from
    // SetUp; the other item has no votes and drops to 0.
    EXPECT_EQ(process.items[0].savedAverage[0], 1.5f);
    EXPECT_EQ(process.items[1].savedAverage[0], 0.0f);
}

TEST_F(DataClearing, PostalDataAloneLeavesTheLiveResults)
{
    writeVotes({ours});
    writeLines(QStringLiteral("risks.pst"), {QStringLiteral("\"risks.mtx1C1\",\"1;\"")});
    ScopedPrompt answers;
    // Postal votes have a backup question of their own, apart from the confirmation of the
    // deletion.
    answers.answerMsgBox(MsgResult::No, QStringLiteral("Would you like to backup the postal data?"));
    answers.answerMsgBox(
        MsgResult::Yes, QStringLiteral("This will delete all postal data for this process.*"));
    clearChosenData(workshop, {.live = false, .postal = true});
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("risks.pst")));
    EXPECT_EQ(readText(QStringLiteral("votes.rec")), ours + QStringLiteral("\r\n"));
    EXPECT_FALSE(figuresZero());
}

TEST(ClearWarningText, ThreeStates)
{
    // The first argument stands for making a backup, the second for deleting the graphs. Red is
    // expected when graphs go without a backup, and not when both are chosen.
    EXPECT_FALSE(clearWarning(true, true).red);
    EXPECT_EQ(
        clearWarning(true, false).text, QStringLiteral("A backup of the current live data will be made"));
    EXPECT_TRUE(clearWarning(false, true).red);
    EXPECT_TRUE(clearWarning(false, true).text.contains(QStringLiteral("ALL graphs will be deleted")));
    EXPECT_EQ(clearWarning(false, false).text,
        QStringLiteral("Live data will NOT be \r\nbacked up (graphs in the Print Manager will be kept)"));
}

}  // namespace
}  // namespace tallix::rirare::testing
