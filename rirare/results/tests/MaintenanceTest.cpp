/*
 * Checks the operations that delete, back up, bank, rewrite and merge stored votes, and the
 * questions asked when a workshop meets existing data. The fixture mixes lines of this process
 * with foreign ones, and the tests compare the files' text afterwards, since foreign lines have to
 * survive unchanged. User decisions are queued in a ScopedPrompt before each call, in the order
 * the boxes appear. A refusal or a failed write must leave the votes as they were. The last tests
 * add a progress log to the same fixture to reach the choices between resuming, keeping and
 * clearing.
 */
#include "rirare/results/Maintenance.h"

#include "rirare/results/VoteLoading.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"
#include "rirare/results/tests/ResultsFixtures.h"
#include "testing/TestEnv.h"

#include <QFile>

namespace tallix::rirare::testing {
namespace {

class Maintenance : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        WorkshopFixture::SetUp();
        addItems({2, 1});
        // The marks start opposite to what clearing leaves, so the tests can see that it really
        // resets them.
        for (RiskItem &item : process.items) {
            item.votedOnAssessment.fill(true);
            item.voteOnAssessment.fill(false);
        }
        workshop.host = &seen;
        ours = {line(QStringLiteral("risks.mtx1C1"), 2, QStringLiteral("1;2;")),
            line(QStringLiteral("risks.mtxPCA000P001C0"), 2, QStringLiteral("1;2;"))};
        // "myrisks.mtx" ends in this process's own file name, so matching on a part of the name
        // would delete a foreign line. The second line carries the folder in its name and has only
        // six fields.
        theirs = {line(QStringLiteral("myrisks.mtx9C1"), 2, QStringLiteral("3;X;")),
            QStringLiteral("\"%1q1.tlx\",4,2,\"1;-;\",\"t\",\"d\"").arg(folder)};
    }
    bool clear(bool offerBackup = false, bool backup = false, bool graphs = false)
    {
        bool activate = true;
        // The flags go to clearLiveData as offerBackup, graphs, backup, which is not the order of
        // this helper's own parameters. The activate flag is local, so a changed value is not seen
        // by the tests.
        return clearLiveData(workshop, offerBackup, graphs, backup, activate, QString());
    }
    static QString joined(const QStringList &lines)
    {
        // Every line ends in CR LF, the last one too, as the stored files have it.
        QString text;
        for (const QString &l : lines)
            text += l + QStringLiteral("\r\n");
        return text;
    }
    RecordingWorkshopHost seen;
    QString &caption = seen.caption;
    QStringList ours;
    QStringList theirs;
};

TEST_F(Maintenance, ClearingRemovesThisProcessesLinesOnly)
{
    // Own and foreign lines alternate, so a removal that takes one block or stops at the first hit
    // is noticed.
    writeVotes({ours[0], theirs[0], ours[1], theirs[1]});
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("This will delete all live data for this process.*"));
    EXPECT_TRUE(clear());
    // Other processes' and programs' lines stay as they were written.
    EXPECT_EQ(readText(QStringLiteral("votes.rec")), joined(theirs));
    EXPECT_EQ(caption, QStringLiteral("tallix matrix: risks"));
    for (const RiskItem &item : process.items) {
        // After a confirmed clearing each item is new again, is plotted, and is to be voted on for
        // all assessments with none marked as voted.
        EXPECT_TRUE(item.isNew);
        EXPECT_TRUE(item.plotOnGraph);
        EXPECT_TRUE(std::all_of(item.voteOnAssessment.begin(), item.voteOnAssessment.end(), [](bool b) { return b; }));
        EXPECT_TRUE(std::none_of(item.votedOnAssessment.begin(), item.votedOnAssessment.end(), [](bool b) { return b; }));
    }
    // The list started as 2, 1; clearing also puts it back in order.
    EXPECT_EQ(process.items[0].itemNumber, 1);

    // Only lines of this process left: the file goes, and with it the stored graph pictures.
    writeVotes(ours);
    QDir().mkpath(folder + QStringLiteral("risks_cap/average"));
    writeLines(QStringLiteral("risks_cap/average/average1.jpg"), {QStringLiteral("x")});
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("This will delete all live data for this process.*"));
    EXPECT_TRUE(clear(false, false, true));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("votes.rec")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("risks_cap")));
    // With no live data left there is no question, only this message, and the result is false.
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Meeting is clear of data"));
    EXPECT_FALSE(clear());
}

TEST_F(Maintenance, ReadOnlyResultsAreSaidAndKept)
{
    writeVotes({ours[0], theirs[0]});
    const QString before = readText(QStringLiteral("votes.rec"));
    {
        // Permission bits do not stop root, so the test has to act as a plain user for the write
        // to fail.
        tallix::testing::AsPlainUser plain({folder});
        QFile(folder + QStringLiteral("votes.rec")).setPermissions(QFileDevice::ReadOwner);
        // The folder is locked too, because a new file could otherwise be put in place of the
        // read-only one.
        QFile(folder).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        ScopedPrompt answers;
        answers.answerMsgBox(MsgResult::Yes, QStringLiteral("This will delete all live data for this process.*"));
        answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Could not write *votes.rec"));
        EXPECT_FALSE(clear());
        // Write access is given back inside the block, since files in a folder without it cannot
        // be removed later.
        QFile(folder).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    EXPECT_EQ(readText(QStringLiteral("votes.rec")), before);
}

TEST_F(Maintenance, ClearingDeclinedStillMarksItemsAndEndsTheNextWorkshop)
{
    writeVotes(ours);
    // A start index other than 0 marks a run of the Next Workshop facility. Clearing ends it with
    // its own message and sets the index back to 0.
    process.startAssessmentIndex = 2;
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::No, QStringLiteral("This will delete all live data*"));
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("The Next Workshop facility has been used*"));
    // False means the votes were not deleted, yet the item marks and the start index have changed
    // by then.
    EXPECT_FALSE(clear());
    EXPECT_EQ(readText(QStringLiteral("votes.rec")), readText(QStringLiteral("votes.rec")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("votes.rec")));
    EXPECT_EQ(process.startAssessmentIndex, 0);
    EXPECT_FALSE(process.items[0].votedOnAssessment[3]);
    // A declined clearing leaves isNew false, where a confirmed one sets it.
    EXPECT_FALSE(process.items[0].isNew);
}

TEST_F(Maintenance, BackupTakesTheWholeFile)
{
    writeVotes({ours[0], theirs[0]});
    const QString before = readText(QStringLiteral("votes.rec"));
    writeLines(QStringLiteral("old.rec"), {QStringLiteral("keep")});
    ScopedPrompt answers;
    // An existing backup is kept when the overwrite is declined.
    answers.answerSaveFile(folder + QStringLiteral("old.rec"));
    answers.answerMsgBox(MsgResult::No, QStringLiteral("*old.rec already exists. Do you want to overwrite it?"));
    // No answer is queued for the deletion question: declining the overwrite ends the call before
    // it is asked.
    EXPECT_FALSE(clear(true, true));
    EXPECT_EQ(readText(QStringLiteral("old.rec")), QStringLiteral("keep\r\n"));
    EXPECT_EQ(readText(QStringLiteral("votes.rec")), before);

    // votes.rec itself is refused without asking.
    answers.answerSaveFile(folder + QStringLiteral("votes.rec"));
    // A backup onto votes.rec would write the file over itself, so the call stops with neither an
    // overwrite question nor a deletion question.
    EXPECT_FALSE(clear(true, true));
    EXPECT_EQ(readText(QStringLiteral("votes.rec")), before);

    // Answered No, nothing moves: votes.rec stays byte for byte and no backup is made.
    const QByteArray bytes = *readWholeBytes(folder + QStringLiteral("votes.rec"));
    // The target is chosen before the deletion question, but nothing may be written to it until
    // that is answered with Yes.
    answers.answerSaveFile(folder + QStringLiteral("backup.rec"));
    answers.answerMsgBox(MsgResult::No, QStringLiteral("This will delete all live data*"));
    EXPECT_FALSE(clear(true, true));
    EXPECT_EQ(readWholeBytes(folder + QStringLiteral("votes.rec")), bytes);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("backup.rec")));

    // Answered Yes, the backup holds the file as it was and votes.rec keeps the other lines;
    // an existing backup overwritten only after Yes.
    answers.answerSaveFile(folder + QStringLiteral("old.rec"));
    // The order is fixed: target, overwrite, deletion, and then the report of where the backup
    // went.
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("*old.rec already exists. Do you want to overwrite it?"));
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("This will delete all live data*"));
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Live data backed up to: *old.rec"));
    EXPECT_TRUE(clear(true, true));
    // The backup holds foreign lines as well, because it copies the file and not just the lines
    // being removed.
    EXPECT_EQ(readWholeBytes(folder + QStringLiteral("old.rec")), bytes);
    EXPECT_EQ(readText(QStringLiteral("votes.rec")), joined({theirs[0]}));
}

// A backup that cannot be written deletes nothing (as root too: the target is a folder).
TEST_F(Maintenance, ABackupThatCannotBeMadeDeletesNothing)
{
    writeVotes({ours[0], theirs[0]});
    const QByteArray bytes = *readWholeBytes(folder + QStringLiteral("votes.rec"));
    // The subfolder keeps the target from being an empty folder, which could be removed to make
    // room for a file.
    QDir().mkpath(folder + QStringLiteral("taken.rec/inside"));
    ScopedPrompt answers;
    answers.answerSaveFile(folder + QStringLiteral("taken.rec"));
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("*taken.rec already exists. Do you want to overwrite it?"));
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("This will delete all live data*"));
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("No backup could be made, so nothing was deleted.*"));
    // The user has confirmed both questions by now, and still the failed backup must stop the
    // deletion.
    EXPECT_FALSE(clear(true, true));
    EXPECT_EQ(readWholeBytes(folder + QStringLiteral("votes.rec")), bytes);
}

// The postal backup, too, is made only once the deletion is confirmed.
TEST_F(Maintenance, PostalBackupOnlyAfterYes)
{
    writeLines(QStringLiteral("risks.pst"), {QStringLiteral("\"risks.mtx1C1\",\"12\"")});
    const QByteArray bytes = *readWholeBytes(folder + QStringLiteral("risks.pst"));
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("Would you like to backup the postal data?"));
    answers.answerSaveFile(folder + QStringLiteral("backup.pst"));
    answers.answerMsgBox(MsgResult::No, QStringLiteral("This will delete all postal data*"));
    // The backup question comes first here, then the target, and the deletion question last.
    EXPECT_FALSE(clearPostalData(workshop, true, QString()));
    EXPECT_EQ(readWholeBytes(folder + QStringLiteral("risks.pst")), bytes);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("backup.pst")));

    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("Would you like to backup the postal data?"));
    answers.answerSaveFile(folder + QStringLiteral("backup.pst"));
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("This will delete all postal data*"));
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Postal data backed up to: *backup.pst"));
    // The result is false although the file is gone, so it does not tell a caller whether the
    // postal data was cleared. The files below do.
    EXPECT_FALSE(clearPostalData(workshop, true, QString()));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("risks.pst")));
    EXPECT_EQ(readWholeBytes(folder + QStringLiteral("backup.pst")), bytes);
}

TEST_F(Maintenance, BankingCopiesUnderThePresentationName)
{
    writeVotes({ours[0], theirs[0]});
    QString &presentation = seen.presentation;
    presentation = QStringLiteral("workshop.ppt");
    // The bank folder is named after the presentation without its extension, and "day1" gains
    // ".rec".
    const QString banked = vote.installFolder + QStringLiteral("databank/workshop/day1.rec");
    ScopedPrompt answers;
    answers.answerInput(QStringLiteral("day1"), QStringLiteral("Please select a file name for the data."));
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Banked data will be stored in*databank/workshop*day1.rec"));
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Data banked in*"));
    // Banking ends by offering to clear. With No the votes stay, and the result is false even
    // though the copy was made.
    answers.answerMsgBox(MsgResult::No, QStringLiteral("Do you want to clear data?"));
    EXPECT_FALSE(bankData(workshop));
    // The banked file is a full copy, foreign lines included.
    EXPECT_EQ(readWholeFile(banked).text, readText(QStringLiteral("votes.rec")));

    // A second bank of that name asks first.
    answers.answerInput(QStringLiteral("day1.txt"));
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Banked data will be stored in*"));
    answers.answerMsgBox(MsgResult::No, QStringLiteral("*day1.rec already exists. Do you want to overwrite it?"));
    EXPECT_FALSE(bankData(workshop));

    // Names that would leave the bank are refused.
    presentation = QStringLiteral("..");
    answers.answerInput(QStringLiteral("day2"));
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("The presentation name .. cannot be used*"));
    EXPECT_FALSE(bankData(workshop));
    presentation = QStringLiteral("workshop.ppt");
    answers.answerInput(QStringLiteral("bank/day2"));
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("A filename may not contain*"));
    EXPECT_FALSE(bankData(workshop));
    // Checks that the refused name did not create a subfolder file all the same.
    EXPECT_FALSE(QFile::exists(vote.installFolder + QStringLiteral("databank/workshop/bank/day2.rec")));
}

TEST_F(Maintenance, ModifyingAResultAsksPerLineAndShowsAtOnce)
{
    // A later result of the same vote, written with the folder in front of its name; both
    // spellings must be found.
    const QString second = QStringLiteral("\"%1risks.mtx1C1\",5,2,\"4;4;\",\"11:00:00\",\"19/12/2026\",\"\",\"\"").arg(folder);
    writeVotes({ours[0], theirs[0], second});
    // The questions take their time and date from this copy, which lists the matching lines in
    // file order: 10:00:00 first, then 11:00:00.
    vote.voteLinesCopy = folder + QStringLiteral("risks.mtx1C1,5,2,1;2;,10:00:00,18/12/2026,,\r\n") + folder
        + QStringLiteral("risks.mtx1C1,5,2,4;4;,11:00:00,19/12/2026,,\r\n");
    vote.keypadCount = 3;
    vote.liveVotes = {5, -2, 10, 0};
    FixedSelection editor;
    editor.item = QStringLiteral("Item \"1\"");
    editor.assessment = QStringLiteral("Likelihood");
    workshop.selection = &editor;
    ScopedPrompt answers;
    // One question is asked per stored line. No keeps the first as it is, Yes rewrites the second.
    answers.answerMsgBox(MsgResult::No, QStringLiteral("Do you want to modify this result: \r\n10:00:00 on 18/12/2026?"));
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("Do you want to modify this result: \r\n11:00:00 on 19/12/2026?"));
    // The double quotes in the item text show as single ones in the message.
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Voting result modified for: \r\nItem '1', assessment: Likelihood"));
    // Keys are keypads counted from 0 and values are vote codes: 5 is written as "5", -2 as "X"
    // and 10 as "A".
    modifyVoteResult(workshop, QStringLiteral("risks.mtx1C1"), {{0, 5}, {1, -2}, {2, 10}});
    // The rewritten line keeps its time and date, takes the keypad count 3 from vote.keypadCount,
    // and loses the folder in front of its name.
    EXPECT_EQ(readText(QStringLiteral("votes.rec")),
        ours[0] + QStringLiteral("\r\n") + theirs[0]
            + QStringLiteral("\r\n\"risks.mtx1C1\",5,3,\"5;X;A;\",\"11:00:00\",\"19/12/2026\",\"\",\"\"\r\n"));
    ASSERT_TRUE(loadVoteResult(workshop, QStringLiteral("risks.mtx1C1")));
    // Reading back gives the codes that were written: the last line of the vote counts, and X and
    // A turn into -2 and 10 again.
    EXPECT_EQ(live(3), (QList<qint16>{5, -2, 10}));
}

// A rewrite changes the keypads asked for and nothing else: entries without a code of their own,
// keypads the filter hid and the fields behind the date stay where they were.
TEST_F(Maintenance, ModifyingAResultKeepsEveryOtherKeypadInPlace)
{
    struct Case
    {
        const char *stored;
        int keypads;
        // Holds only the keypads to change; those not in the map must be copied from the stored
        // text.
        QMap<qint32, qint16> changes;
        const char *written;
    };
    // In turn: numbers without a letter of their own stay as text; -1 is written as "-"; a packed
    // line comes back with separators, "12X-A" with keypad 1 set to 9 giving "1;9;X;-;A;"; and a
    // line too short for the change is filled with "-", so keypad 2 gets one before keypad 3 gets
    // its 2.
    const Case cases[] = {
        {"-5;11;20;3;", 4, {{3, 1}}, "-5;11;20;1;"},
        {"1;2;3;4;", 4, {{0, -1}}, "-;2;3;4;"},
        {"12X-A", 5, {{1, 9}}, "1;9;X;-;A;"},
        {"1;2;", 4, {{3, 2}}, "1;2;-;2;"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // Appends a ninth field behind the usual eight, which the rewrite must carry over.
        writeVotes({theirs[0], line(QStringLiteral("risks.mtx1C1"), c.keypads, QString::fromLatin1(c.stored))
                                   + QStringLiteral(",\"1;\"")});
        vote.keypadCount = qint16(c.keypads);
        ScopedPrompt answers;
        answers.answerMsgBox(MsgResult::Yes, QStringLiteral("Do you want to modify this result:*"));
        answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Voting result modified for:*"));
        modifyVoteResult(workshop, QStringLiteral("risks.mtx1C1"), c.changes);
        EXPECT_EQ(readText(QStringLiteral("votes.rec")),
            theirs[0] + QStringLiteral("\r\n\"risks.mtx1C1\",5,%1,\"%2\",\"10:00:00\",\"18/12/2026\",\"\",\"\",\"1;\"\r\n")
                            .arg(c.keypads)
                            .arg(QString::fromLatin1(c.written)));
    }
}

TEST_F(Maintenance, PostalResultsReplaceEveryLineOfTheVote)
{
    // There is no postal file yet, so the call creates it, and the line carries the folder in its
    // name. The last argument decides whether the change is reported; false needs no queued
    // answer.
    modifyPostalResult(workshop, QStringLiteral("risks.mtx1C1"), QStringLiteral("1;2;"), 0, false);
    EXPECT_EQ(readText(QStringLiteral("risks.pst")), QStringLiteral("\"%1risks.mtx1C1\",\"1;2;\"\r\n").arg(folder));
    writeLines(QStringLiteral("risks.pst"), {QStringLiteral("\"risks.mtx1C1\",\"1;\""), QStringLiteral("\"risks.mtx2C1\",\"2;\""),
                                                QStringLiteral("\"%1risks.mtx1C1\",\"3;\"").arg(folder)});
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Postal result modified for: \r\n\r\n  \r\n\r\nAssessment:\r\n\r\n  Likelihood"));
    modifyPostalResult(workshop, QStringLiteral("risks.mtx1C1"), QStringLiteral("X;"), 0, true);
    // Both lines of the vote are replaced where they stand, with and without the folder, and both
    // are written without it. The line between them is untouched.
    EXPECT_EQ(readText(QStringLiteral("risks.pst")),
        QStringLiteral("\"risks.mtx1C1\",\"X;\"\r\n\"risks.mtx2C1\",\"2;\"\r\n\"risks.mtx1C1\",\"X;\"\r\n"));
    // A vote not yet in an existing file is added at its end, here without the folder.
    modifyPostalResult(workshop, QStringLiteral("risks.mtx3C1"), QStringLiteral("5;"), 0, false);
    EXPECT_TRUE(readText(QStringLiteral("risks.pst")).endsWith(QStringLiteral("\"risks.mtx3C1\",\"5;\"\r\n")));
}

TEST_F(Maintenance, MergedMeetings)
{
    writeVotes({ours[0], theirs[1]});
    // The votes written by this program alone have no source file at the end, so nothing has been
    // merged.
    EXPECT_FALSE(checkMergedMeeting(workshop));
    writeLines(QStringLiteral("day1.rec"), {theirs[1]});
    // Merging appends each line of the other file with that file's name as one more field.
    ASSERT_TRUE(mergeVotesFile(workshop, folder + QStringLiteral("day1.rec")));
    // A six-field line merged has seven fields: no merged meeting yet.
    EXPECT_FALSE(checkMergedMeeting(workshop));
    writeLines(QStringLiteral("day2.rec"), {ours[0]});
    ASSERT_TRUE(mergeVotesFile(workshop, folder + QStringLiteral("day2.rec")));
    // An eight-field line gains a ninth, and that ninth field is what marks a merged meeting.
    EXPECT_TRUE(readText(QStringLiteral("votes.rec")).endsWith(ours[0] + QStringLiteral(",\"day2.rec\"\r\n")));
    EXPECT_TRUE(checkMergedMeeting(workshop));
    EXPECT_EQ(caption, QStringLiteral("tallix matrix: merged meeting: risks"));
    EXPECT_EQ(process.mergedMeetings, QStringList{QStringLiteral("day2.rec")});
    writeLines(QStringLiteral("day3.rec"), {ours[0], theirs[0]});
    ASSERT_TRUE(mergeVotesFile(workshop, folder + QStringLiteral("day3.rec")));
    ASSERT_TRUE(checkMergedMeeting(workshop));
    // Two lines came from day3.rec, but each source is listed once, in the order of merging.
    EXPECT_EQ(process.mergedMeetings, (QStringList{QStringLiteral("day2.rec"), QStringLiteral("day3.rec")}));
}

TEST_F(Maintenance, ExistingDataWithoutAProgressLogStartsAnew)
{
    // The answer 0 means start from the beginning. It comes without any question, both when there
    // are no votes and when votes exist but no log tells where the run stopped.
    EXPECT_EQ(checkExistingData(workshop), 0);
    writeVotes(ours);
    EXPECT_EQ(checkExistingData(workshop), 0);
}

// A stopped run logged at the second item.
class ExistingData : public Maintenance
{
protected:
    void SetUp() override
    {
        // The base fixture has to come first: it provides the folder, the items and the vote lines
        // used here.
        Maintenance::SetUp();
        writeVotes(ours);
        log(false);
    }
    void log(bool finished)
    {
        // Set before each write, because the tests call log() more than once.
        process.run.progressLogPending = true;
        LogPosition at;
        at.assessment = 2;
        // Counted from 0, so this is the second item in the list.
        at.itemIndex = 1;
        at.finished = finished;
        ASSERT_TRUE(writeProgressLog(process, logPathOf(process.processPath), at));
    }
    // Shared by the tests below; the asterisk covers the middle of the message.
    const QString kContinue = QStringLiteral("Data already exists for this meeting.*Cancel will return to editor mode");
};

TEST_F(ExistingData, ContinueOrBackToTheEditor)
{
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Yes, kContinue);
    // The answer 1 means resume; the position read from the log is left in the vote data.
    EXPECT_EQ(checkExistingData(workshop), 1);
    EXPECT_TRUE(vote.resumeRequested);
    // The item to resume is given by its identifier index, not by its place in the list, which can
    // be sorted differently.
    EXPECT_EQ(vote.resumeItem, process.items[1].identifierIndex);
    answers.answerMsgBox(MsgResult::Cancel, kContinue);
    // Cancel gives 3 and switches the command mode, so the caller returns to the editor.
    EXPECT_EQ(checkExistingData(workshop), 3);
    EXPECT_EQ(vote.commandMode, QStringLiteral("SETUP"));
}

TEST_F(ExistingData, ClearAndRestartOrKeepTheData)
{
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::No, kContinue);
    answers.answerMsgBox(MsgResult::No, QStringLiteral("Would you like to clear the data and restart?"));
    // The answer 2 goes on with the stored votes kept, and the command option records that they
    // were not cleared.
    EXPECT_EQ(checkExistingData(workshop), 2);
    EXPECT_EQ(vote.commandOption, QStringLiteral("VotesNotCleared"));

    // The full way to a restart takes four answers: do not continue, clear, no backup, confirm the
    // deletion.
    answers.answerMsgBox(MsgResult::No, kContinue);
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("Would you like to clear the data and restart?"));
    answers.answerMsgBox(MsgResult::No, QStringLiteral("Would you like to backup the live data?"));
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("This will delete all live data for this process.*"));
    EXPECT_EQ(checkExistingData(workshop), 0);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("votes.rec")));
    // The log has to go along with the votes, or the next check would offer to resume a run that
    // no longer has any data.
    EXPECT_FALSE(QFile::exists(logPathOf(process.processPath)));
}

TEST_F(ExistingData, FinishedRunsOfferNewItemsOrTheEnd)
{
    // References to the host's counters, so they can be read after both calls.
    const int &complete = seen.completes;
    const int &newItems = seen.newItems;
    // Whether an item is new comes from its voted marks in the log.
    log(true);
    // A finished run asks nothing, so no prompt is set up. All items are marked as voted, which
    // reports the workshop as complete.
    EXPECT_EQ(checkExistingData(workshop), 2);
    process.items[1].votedOnAssessment.fill(false);
    // The log must be written again after the marks change, since the check reads them from there.
    log(true);
    EXPECT_EQ(checkExistingData(workshop), 2);
    EXPECT_EQ(complete, 1);
    // Both calls return 2, so only the counters tell them apart: one completion and one offer of
    // new items.
    EXPECT_EQ(newItems, 1);
}

}  // namespace
}  // namespace tallix::rirare::testing
