/*
 * Drives the vote editor and the postal import form through their own widgets and handlers, then
 * reads the stored text files back to see exactly what was written. The fixture lays down a small
 * workshop with a votes file, and tests add postal or filter files before they open a window on
 * it. Process and vote data are shared between test and window, so an edit can be checked in
 * memory as well as on disk. Replies to message boxes are queued before the action that raises
 * them.
 */
#include "rirare/dataio/forms/DataEdit.h"
#include "rirare/dataio/forms/ImportPostal.h"

#include "rirare/results/VoteLoading.h"
#include "rirare/results/tests/ResultsFixtures.h"
#include "testing/Pictures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace tallix::rirare::testing {
namespace {

// The window must be shown before it is grabbed, so the picture has its final layout. A failed
// save marks the test as failed, but the assertion leaves only this helper and the caller goes on.
void savePicture(QWidget &window, const QString &name)
{
    window.show();
    ASSERT_TRUE(window.grab().save(
        tallix::testing::pictureFolder(QStringLiteral("rirare")) + QLatin1Char('/') + name));
}

// Two items on two five-point assessments and a ten-point one; item 1 was voted on by five
// keypads on the first assessment, two of them with values that have no code of their own.
class DataEditor : public WorkshopFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the steps below build on its process, folder and file
        // helpers.
        WorkshopFixture::SetUp();
        addItems({1, 2});
        // Indexes count from 0 and the stored vote names from 1, so indexes 2 and 4 belong to
        // names ending in C3 and C5. Together with C1 they give the editor's list three rows: row
        // 0 is C1, row 1 is C3 and row 2 is C5.
        process.assessments[2].active = true;
        process.assessments[4].active = true;
        process.assessmentNames[4] = QStringLiteral("Urgency");
        // The number of scale texts sets the highest answer, so ten of them allow "X" as 10 here,
        // while the other two stop at 5.
        process.scaleTexts[4] = QStringList(10, QStringLiteral("p"));
        // A vote under another name. Storing rewrites the votes file, and this line has to come
        // through word for word.
        other = QStringLiteral("\"%1q1.tlx\",4,3,\"1;-;2;\",\"t\",\"d\"").arg(folder);
        // By keypad: 1 holds -5, 2 holds 2, 3 holds 20, 4 holds 3 and 5 holds X.
        stored = line(QStringLiteral("risks.mtx1C1"), 5, QStringLiteral("-5;2;20;3;X;"));
        writeVotes({stored, other});
    }
    QString other;
    QString stored;
};

TEST_F(DataEditor, CorrectingOneKeypadKeepsEveryOtherInPlace)
{
    dataEdit editor(workshop);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Data edit"));
    EXPECT_EQ(editor.voteName(), QStringLiteral("risks.mtx1C1"));
    EXPECT_EQ(editor.List2()->count(), 3);
    EXPECT_EQ(editor.lbl_Item()->text(), QStringLiteral("Item: Item 1"));
    EXPECT_EQ(editor.lbl_LiveRange()->text(), QStringLiteral("Range: 1 - 5"));
    EXPECT_TRUE(editor.Frame_Live()->isEnabled());
    // Keypad 1 comes up first; its stored -5 is shown as "-".
    EXPECT_EQ(editor.Text2()->text(), QStringLiteral("-"));

    editor.Text1()->setText(QStringLiteral("5"));
    editor.Text1_Change();
    // The stored X of keypad 5 is shown as -2 on this five-point scale.
    EXPECT_EQ(editor.Text2()->text(), QStringLiteral("-2"));
    // Showing a stored answer changes nothing; only a typed one does.
    editor.cmd_PrevKeypad_Click();
    EXPECT_EQ(editor.Text1()->text(), QStringLiteral("4"));
    editor.cmd_PrevKeypad_Click();
    // Two steps back from keypad 5 lead to keypad 3, the one holding 20. The key typed next
    // replaces that value.
    EXPECT_FALSE(editor.liveChanged());
    QTest::keyClick(editor.Text2(), Qt::Key_4);
    EXPECT_EQ(editor.Text2()->text(), QStringLiteral("4"));
    EXPECT_TRUE(editor.liveChanged());
    savePicture(editor, QStringLiteral("data-edit.png"));

    ScopedPrompt answers;
    // The question and the confirmation come one after the other within a single click, so both
    // replies are queued beforehand and in that order.
    answers.answerMsgBox(
        MsgResult::Yes, QStringLiteral("Do you want to modify this result: \r\n10:00:00 on 18/12/2026?"));
    answers.answerMsgBox(
        MsgResult::Ok, QStringLiteral("Voting result modified for: \r\nItem 1, assessment: Likelihood"));
    editor.cmd_StoreLive_Click();
    EXPECT_FALSE(editor.liveChanged());
    // Only the third value differs, 4 in place of 20. The -5 and the X keep their stored form
    // although the editor showed them as "-" and -2, and the other vote follows unchanged.
    EXPECT_EQ(readText(QStringLiteral("votes.rec")),
        QStringLiteral("\"risks.mtx1C1\",5,5,\"-5;2;4;3;X;\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
            + other + QStringLiteral("\r\n"));
}

// Keypads a filter hides show no answer, and a store leaves their stored answers alone.
TEST_F(DataEditor, AFilteredVoteStoresOnlyWhatWasTyped)
{
    writeLines(QStringLiteral("q1.tlx"), {QStringLiteral("\"3.0.0\",2")});
    writeLines(QStringLiteral("North.grp"), {QStringLiteral("\"q1.tlx\",1")});
    // In this vote keypads 2, 4 and 5 answered 1, the number that North.grp gives beside q1.tlx,
    // while keypads 1 and 3 answered 2. That is why keypad 2 shows its answer below.
    writeVotes({stored, other, QStringLiteral("\"%1q1.tlx\",2,5,\"2;1;2;1;1;\",\"t\",\"d\"").arg(folder)});
    process.subgroupFilterOn = true;
    process.subgroupFilterName = QStringLiteral("North.grp");
    dataEdit editor(workshop);
    editor.Text1()->setText(QStringLiteral("1"));
    editor.Text1_Change();
    EXPECT_EQ(editor.Text2()->text(), QStringLiteral("-"));
    editor.Text1()->setText(QStringLiteral("2"));
    editor.Text1_Change();
    EXPECT_EQ(editor.Text2()->text(), QStringLiteral("2"));
    QTest::keyClick(editor.Text2(), Qt::Key_5);
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Yes, QStringLiteral("Do you want to modify this result:*"));
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Voting result modified for:*"));
    editor.cmd_StoreLive_Click();
    // Keypad 2 goes from 2 to 5. Keypad 3 is hidden by the filter, yet its 20 is written back as
    // it was, so a store must start from the stored line and not from the filtered answers.
    EXPECT_TRUE(readText(QStringLiteral("votes.rec"))
                    .startsWith(QStringLiteral("\"risks.mtx1C1\",5,5,\"-5;5;20;3;X;\",")));
}

TEST_F(DataEditor, TypedAnswersKeepToTheScale)
{
    dataEdit editor(workshop);
    editor.Text1()->setText(QStringLiteral("2"));
    editor.Text1_Change();
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Highest response for this assessment is: 5"));
    // "x" is too high for five points: the message names the limit and the box takes the highest
    // answer, 5.
    QTest::keyClick(editor.Text2(), Qt::Key_X);
    EXPECT_EQ(editor.Text2()->text(), QStringLiteral("5"));
    QTest::keyClick(editor.Text2(), Qt::Key_Minus);
    // Keypad 2 sits at index 1. "-" is held as -1, and it reaches the shared vote at once, before
    // any store.
    EXPECT_EQ(vote.liveVotes[1], -1);

    answers.answerMsgBox(
        MsgResult::Ok, QStringLiteral("Valid keypad numbers for this vote are between 1 and 5"));
    editor.Text1()->setText(QStringLiteral("5"));
    // The vote has five keypads, so a step on from keypad 5 is refused with the valid range.
    editor.cmd_NextKeypad_Click();

    // Another assessment offers to store first; on the ten-point one "x" is 10.
    answers.answerMsgBox(MsgResult::No, QStringLiteral("Do you want to save the live data changes?"));
    // Row 2 is the vote ending in C5. The votes file has no line for it, so the live frame is
    // disabled.
    editor.List2()->setCurrentRow(2);
    EXPECT_EQ(editor.voteName(), QStringLiteral("risks.mtx1C5"));
    EXPECT_FALSE(editor.Frame_Live()->isEnabled());
    // The answer No dropped the typed "-": both lines are still as the fixture wrote them.
    EXPECT_EQ(readText(QStringLiteral("votes.rec")),
        stored + QStringLiteral("\r\n") + other + QStringLiteral("\r\n"));

    // A balance assessment cannot be edited.
    process.screens[2].voteKind = VoteKind::Balance;
    answers.answerMsgBox(
        MsgResult::Ok, QStringLiteral("Voting data for a PCA exercise cannot be manually edited"));
    // Row 1 stands for assessment index 2, just made a balance vote. After the refusal no
    // assessment counts as chosen, which is reported as -1.
    editor.List2()->setCurrentRow(1);
    EXPECT_EQ(editor.chosenAssessment(), -1);
}

TEST_F(DataEditor, PostalVotesAreAddedRemovedAndStoredAsAList)
{
    // Three postal votes written without separators: 3, "-" and X.
    writeLines(QStringLiteral("risks.pst"), {QStringLiteral("\"risks.mtx1C1\",\"3-X\"")});
    dataEdit editor(workshop);
    EXPECT_EQ(editor.Text3()->text(), QStringLiteral("P1"));
    EXPECT_EQ(editor.Text4()->text(), QStringLiteral("3"));
    editor.cmd_NextPostal_Click();
    EXPECT_EQ(editor.Text4()->text(), QStringLiteral("-1"));
    editor.cmd_AddPostal_Click();
    // Three votes were loaded, so the added one is P4. It starts at 0.
    EXPECT_EQ(editor.Text3()->text(), QStringLiteral("P4"));
    EXPECT_EQ(editor.Text4()->text(), QStringLiteral("0"));
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::No, QStringLiteral("Do you want to save the postal data changes?"));
    editor.List2()->setCurrentRow(2);
    // Ten points: "X" is 10.
    editor.cmd_AddPostal_Click();
    QTest::keyClick(editor.Text4(), Qt::Key_X, Qt::ShiftModifier);
    // The list holds this single vote: the refused changes of the first assessment did not carry
    // over.
    EXPECT_EQ(editor.postalVotes(), (QList<qint16>{10}));
    answers.answerMsgBox(MsgResult::No, QStringLiteral("Do you want to save the postal data changes?"));
    // The keys choose too.
    editor.List2()->setFocus();
    QTest::keyClick(editor.List2(), Qt::Key_Home);
    editor.cmd_AddPostal_Click();
    // Three votes read again from the file plus the new one. A count of five would mean that the
    // addition refused earlier had survived.
    ASSERT_EQ(editor.postalVotes().size(), 4);

    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Postal result modified for: *Item 1*Likelihood"));
    editor.cmd_StorePostal_Click();
    // The store writes a semicolon after each vote, whatever form the line had before: "3-X" plus
    // a new 0 becomes "3;-;X;0;".
    EXPECT_EQ(readText(QStringLiteral("risks.pst")), QStringLiteral("\"risks.mtx1C1\",\"3;-;X;0;\"\r\n"));

    // Removing every vote leaves an empty number box and "-".
    for (int i = 0; i < 4; ++i)
        editor.cmd_RemovePostal_Click();
    EXPECT_TRUE(editor.Text3()->text().isEmpty());
    EXPECT_EQ(editor.Text4()->text(), QStringLiteral("-"));
    EXPECT_TRUE(editor.postalChanged());
}

TEST_F(DataEditor, TheImportShowsStoresAndReadsFilesOfPostalVotes)
{
    // The import form has a row for each of the nine assessments, so all are made active and the
    // unnamed ones get a name.
    for (int a = 0; a < 9; ++a) {
        process.assessments[size_t(a)].active = true;
        if (process.assessmentNames[size_t(a)].isEmpty())
            process.assessmentNames[size_t(a)] = QStringLiteral("Assessment %1").arg(a + 1);
    }
    process.scaleTexts[1] = QStringList(10, QStringLiteral("p"));
    process.assessmentNames[1] = QStringLiteral("R&D cost");
    // Both stored forms are read: row 0 has separators, row 2 has none. The boxes show one
    // character per vote, so "3;-;X;A;" appears as "3-XA".
    writeLines(QStringLiteral("risks.pst"),
        {QStringLiteral("\"risks.mtx1C1\",\"3;-;X;A;\""), QStringLiteral("\"risks.mtx1C3\",\"12\"")});
    importPostal dialog(workshop, 0);
    EXPECT_EQ(dialog.Frame1()->title(), QStringLiteral("List item: Item 1"));
    EXPECT_EQ(dialog.Text1(0)->text(), QStringLiteral("3-XA"));
    EXPECT_EQ(dialog.Text1(2)->text(), QStringLiteral("12"));
    EXPECT_TRUE(dialog.Text1(1)->text().isEmpty());
    EXPECT_TRUE(dialog.Check1(8)->isChecked());
    // Qt takes a single "&" in a check box text as a shortcut mark, so the name needs "&&" for one
    // "&" to be seen.
    EXPECT_EQ(dialog.Check1(1)->text(), QStringLiteral("R&&D cost"));

    // Keys: "." is dropped, "x" on a ten-point row is stored as "A", too high becomes the highest.
    dialog.Text1(1)->setFocus();
    QTest::keyClicks(dialog.Text1(1), QStringLiteral("2.x"));
    EXPECT_EQ(dialog.Text1(1)->text(), QStringLiteral("2A"));
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Highest response for this assessment is: 5"));
    QTest::keyClick(dialog.Text1(3), Qt::Key_9);
    EXPECT_EQ(dialog.Text1(3)->text(), QStringLiteral("5"));
    savePicture(dialog, QStringLiteral("postal-import.png"));

    // A file fills the first rows; a bad one changes nothing.
    writeLines(QStringLiteral("bad.txt"), {QStringLiteral("11"), QStringLiteral("1,2")});
    answers.answerOpenFile(folder + QStringLiteral("bad.txt"));
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Line 2 of bad.txt holds \",\"*"));
    dialog.Command11_Click();
    EXPECT_EQ(dialog.Text1(0)->text(), QStringLiteral("3-XA"));
    writeLines(
        QStringLiteral("postal.txt"), {QStringLiteral("44"), QStringLiteral("5;6;"), QStringLiteral("-")});
    answers.answerOpenFile(folder + QStringLiteral("postal.txt"));
    dialog.Command11_Click();
    // Three lines fill rows 0 to 2, with the separators of "5;6;" dropped. Row 3 has no line and
    // keeps the 5 typed earlier.
    EXPECT_EQ(dialog.Text1(0)->text(), QStringLiteral("44"));
    EXPECT_EQ(dialog.Text1(1)->text(), QStringLiteral("56"));
    EXPECT_EQ(dialog.Text1(2)->text(), QStringLiteral("-"));
    EXPECT_EQ(dialog.Text1(3)->text(), QStringLiteral("5"));

    // Unchecked rows are not stored; the others in code form.
    for (int a = 3; a < 9; ++a)
        dialog.Check1(a)->setChecked(false);
    answers.answerMsgBox(MsgResult::Ok,
        QStringLiteral(
            "Postal result modified for: Item 1\r\nAssessments: \r\nLikelihood\r\nR&D cost\r\nImpact"));
    dialog.Command10_Click();
    // The message lists assessments in their own order, but the file does not: C1 and C3 are
    // replaced where they stood, and C2, which had no line, is added at the end.
    EXPECT_EQ(readText(QStringLiteral("risks.pst")),
        QStringLiteral("\"risks.mtx1C1\",\"44\"\r\n\"risks.mtx1C3\",\"-\"\r\n\"risks.mtx1C2\",\"56\"\r\n"));
    // Reading the new line back shows that "56" means two votes, 5 and 6, and not one number.
    ASSERT_TRUE(loadPostalVotes(workshop, QStringLiteral("risks.mtx1C2")));
    EXPECT_EQ(vote.postalVotes.mid(0, 2), (QList<qint16>{5, 6}));
}

}  // namespace
}  // namespace tallix::rirare::testing
