/*
 * Checks the dialog that deletes a process's live data, using real files in the fixture's folder.
 * The fixture gives each test two items and a saved average, and the tests add vote lines before
 * building the dialog, because its controls are set from the files at construction. They then
 * click the options and compare the warning, the files and the process state. Prompt answers are
 * queued before the OK handler is called.
 */
#include "rirare/dataio/forms/ClearData.h"

#include "rirare/results/tests/ResultsFixtures.h"
#include "testing/Pictures.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace tallix::rirare::testing {
namespace {

class ClearDialog : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        addItems({2, 1});
        // The average sits on the item added first, so a test can tell whether clearing reaches it
        // after the list is put back in order.
        process.items[0].savedAverage[0] = 4;
    }
    // Also checks that the warning fits. The dialog is shown first because the label has its final
    // size only after layout. The label must be tall enough for its wrapped text, and wide enough
    // that no line between explicit breaks needs wrapping.
    void picture(clearData &dialog, const QString &name)
    {
        dialog.show();
        QLabel *warning = dialog.lbl_Warning();
        EXPECT_GE(warning->height(), warning->heightForWidth(warning->width())) << name.toStdString();
        for (const QString &line : warning->text().split(QLatin1Char('\n')))
            EXPECT_GE(warning->width(), warning->fontMetrics().horizontalAdvance(line)) << line.toStdString();
        ASSERT_TRUE(dialog.grab().save(
            tallix::testing::pictureFolder(QStringLiteral("rirare")) + QLatin1Char('/') + name));
    }
};

TEST_F(ClearDialog, NothingToClear)
{
    // There is a log but no vote line. Building the dialog is enough to remove the log, as the
    // last check shows without any click.
    writeLines(QStringLiteral("risks.log"), {QStringLiteral("process finished = 0")});
    clearData dialog(workshop);
    EXPECT_EQ(dialog.Frame1()->title(), QStringLiteral("No data to clear"));
    EXPECT_FALSE(dialog.Command1()->isEnabled());
    EXPECT_FALSE(dialog.Check1(0)->isEnabled());
    EXPECT_FALSE(dialog.Check1(1)->isEnabled());
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("risks.log")));
}

TEST_F(ClearDialog, WarningFollowsTheOptions)
{
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 2, QStringLiteral("1;2;"))});
    clearData dialog(workshop);
    EXPECT_TRUE(dialog.Check1(0)->isEnabled());
    EXPECT_FALSE(dialog.Check1(1)->isEnabled());
    EXPECT_FALSE(dialog.Frame_Options()->isEnabled());
    // The dialog is not on screen yet, so isVisible() would be false in any case. isVisibleTo()
    // tells whether the label would appear along with its dialog.
    EXPECT_FALSE(dialog.lbl_Warning()->isVisibleTo(&dialog));

    dialog.Check1(0)->click();
    EXPECT_TRUE(dialog.lbl_Warning()->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.chk_MakeABackup()->isEnabled());
    picture(dialog, QStringLiteral("clear-data-backup.png"));
    EXPECT_EQ(dialog.lbl_Warning()->palette().color(QPalette::WindowText), QColor(Qt::black));

    // This click takes the backup mark away. The warning turns from black to red and now covers
    // the graphs as well; the next click, on the graphs option, changes the text to say they are
    // kept.
    dialog.chk_MakeABackup()->click();
    EXPECT_TRUE(dialog.lbl_Warning()->text().contains(QStringLiteral("ALL graphs will be deleted")));
    EXPECT_EQ(dialog.lbl_Warning()->palette().color(QPalette::WindowText), QColor(Qt::red));
    picture(dialog, QStringLiteral("clear-data-graphs.png"));
    dialog.chk_ClearGraphs()->click();
    EXPECT_EQ(dialog.lbl_Warning()->text(),
        QStringLiteral("Live data will NOT be \nbacked up (graphs in the Print Manager will be kept)"));
    picture(dialog, QStringLiteral("clear-data-keep-graphs.png"));

    // Unticking hides the warning and disables the options, keeping their marks.
    dialog.Check1(0)->click();
    EXPECT_FALSE(dialog.lbl_Warning()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.chk_ActivateAll()->isEnabled());
    EXPECT_TRUE(dialog.chk_ActivateAll()->isChecked());
    EXPECT_FALSE(dialog.chk_MakeABackup()->isChecked());
}

TEST_F(ClearDialog, OkBacksUpAndClears)
{
    const QString ours = line(QStringLiteral("risks.mtx1C1"), 2, QStringLiteral("1;2;"));
    // The other process's name ends with ours, so looking for our name anywhere in a line would
    // delete this one too. Only a match on the whole name leaves it in place.
    const QString theirs = line(QStringLiteral("myrisks.mtx1C1"), 2, QStringLiteral("3;3;"));
    writeVotes({theirs, ours});
    const QString before = readText(QStringLiteral("votes.rec"));
    bool legendCleared = false;
    clearData dialog(workshop);
    dialog.clearAssessmentLegend = [&] {
        legendCleared = true;
    };
    dialog.Check1(0)->click();
    ScopedPrompt answers;
    // The answers follow the course of a clearing with backup: the backup file name, the
    // confirmation, then the report of where the backup went.
    answers.answerSaveFile(folder + QStringLiteral("backup.rec"));
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("This will delete all live data for this process.*"));
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Live data backed up to: *"));
    dialog.Command1_Click();
    // The backup holds the file as it was; the other process's line stays in votes.rec.
    EXPECT_EQ(readText(QStringLiteral("backup.rec")), before);
    EXPECT_EQ(readText(QStringLiteral("votes.rec")), theirs + QStringLiteral("\r\n"));
    // The items were added as 2 and 1. Item 1 is now first, and the item that held the average of
    // 4 has moved to index 1 and lost it.
    EXPECT_EQ(process.items[0].itemNumber, 1);
    EXPECT_EQ(process.items[1].savedAverage[0], 0);
    EXPECT_TRUE(legendCleared);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Declining protects the vote file but not the state of the run: the current item and assessment
// return to 0 and the loaded vote is dropped.
TEST_F(ClearDialog, OkStartsTheRunAgainWithoutALoadedVoteAlsoWhenTheDeletionIsDeclined)
{
    const QString ours = line(QStringLiteral("risks.mtx1C1"), 2, QStringLiteral("1;2;"));
    writeVotes({ours});
    process.run.currentItem = 1;
    process.run.currentAssessment = 3;
    vote.voteLoaded = true;
    vote.keypadCount = 2;
    vote.liveVotes = {1, 2, 0};
    vote.postalVotes = {3, 1, 0};
    clearData dialog(workshop);
    dialog.Check1(0)->click();
    // With the backup mark removed no file name is asked for, so the confirmation is the only
    // answer queued.
    dialog.chk_MakeABackup()->click();
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::No, QStringLiteral("This will delete all live data for this process.*"));
    dialog.Command1_Click();
    EXPECT_EQ(readText(QStringLiteral("votes.rec")), ours + QStringLiteral("\r\n"));
    EXPECT_EQ(process.run.currentItem, 0);
    EXPECT_EQ(process.run.currentAssessment, 0);
    EXPECT_FALSE(vote.voteLoaded);
    // Both lists start with three entries. The live votes keep that size for the 2 keypads, while
    // the postal votes shrink to a single entry.
    EXPECT_EQ(vote.liveVotes.size(), 3);
    EXPECT_EQ(vote.postalVotes.size(), 1);
}

}  // namespace
}  // namespace tallix::rirare::testing
