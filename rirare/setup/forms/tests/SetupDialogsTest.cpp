/*
 * Drives the set-up dialogs through their handlers and buttons without running them modally, then
 * checks the process in memory, the files written or what a recording host was asked. The tests
 * share the Dialogs fixture, which adds three items to a new process in a temporary folder.
 * Answers to prompts are queued before the step that raises them, because the prompt comes up
 * inside that call.
 */
#include "rirare/setup/forms/CategoryForms.h"
#include "rirare/setup/forms/SetupForms.h"
#include "rirare/setup/forms/processComplete.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/setup/forms/tests/SetupFixture.h"

#include "common/Files.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace tallix;
using namespace tallix::rirare;
using tallix::rirare::testing::SetupFixture;

namespace setup_dialogs_test {

// The program's side of the completed-process dialog: what it was asked to do.
struct CompleteRecorder : CompleteHost
{
    // Banking and clearing are not recorded; they keep the empty bodies of CompleteHost.
    void reorderAlphabetical() override { ++reorders; }
    void showGraph(const QString &which) override { opened = which; }
    int reorders = 0;
    QString opened;
};

// Adds the items A, B and C to the new process, all in category 0, so that a test can move them or
// mark them for voting.
struct Dialogs : SetupFixture
{
    Dialogs()
    {
        for (const char *text : {"Staff", "Budget", "Supplier"}) {
            RiskItem item;
            item.text = QString::fromLatin1(text);
            // Taken before the append, so the size is the index the item is about to get: 0, 1, 2,
            // and from it the letters A, B, C.
            item.identifierIndex = qint16(process.items.size());
            item.identifierLetter = QString(QChar('A' + item.identifierIndex));
            process.items.append(item);
        }
        process.categories[0].members = {0, 1, 2};
        // Replaces the fixture's path, so the saved process and its log go by this name in the
        // temporary folder.
        process.processPath = folder.filePath(QStringLiteral("IM-1.mtx"));
    }
};

// Moves items 0 and 2 into a new category and saves, leaving item 1 where it was.
TEST_F(Dialogs, CategoriesEditorSavesANewCategory)
{
    xyVoteCategories editor(process, ReferenceSize());
    ASSERT_EQ(editor.List1->count(), 3);
    EXPECT_EQ(editor.List1->item(1)->text(), QStringLiteral("B: Budget"));
    prompt.answerInput(QStringLiteral("People"), QStringLiteral("Please enter a new category name"));
    editor.Command1_Click();
    ASSERT_EQ(editor.List2->count(), 2);
    // The new category must be the current row before Command4_Click, which puts the selected
    // items into it.
    editor.List2->setCurrentRow(1);
    editor.List1->item(0)->setSelected(true);
    editor.List1->item(2)->setSelected(true);
    editor.Command4_Click();
    EXPECT_EQ(editor.List3->count(), 2);
    editor.Command5_Click();
    EXPECT_TRUE(editor.saved());

    // Loaded into a second process, so the checks rest on the file and not on what the editor left
    // in memory. Category 0 is down to {1}: items are moved, not copied.
    RirareProcess back;
    ASSERT_EQ(loadProcessFile(back, process.processPath, LoadHooks{}), LoadResult::Loaded);
    ASSERT_EQ(back.categories.size(), 2);
    EXPECT_EQ(back.categories[1].name, QStringLiteral("People"));
    EXPECT_EQ(back.categories[1].members, QList<qint16>({0, 2}));
    EXPECT_EQ(back.categories[0].members, QList<qint16>({1}));
}

// Category 0 can be neither renamed nor deleted; saving with a category unticked warns and turns
// the filter on.
TEST_F(Dialogs, CategoriesEditorRefusalsAndWarning)
{
    xyVoteCategories editor(process, ReferenceSize());
    editor.List2->setCurrentRow(0);
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You may not rename this category."));
    editor.List2_DblClick();
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("You may not delete the unallocated category."));
    editor.Command2_Click();
    prompt.answerInput(QStringLiteral("Later"));
    editor.Command1_Click();
    editor.List2->item(1)->setCheckState(Qt::Unchecked);
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("WARNING:  Any categories not switched on*"));
    editor.Command5_Click();
    EXPECT_TRUE(process.categoryFilterActive);
}

// The typed name has no extension, yet the file expected is "Named.mtx", and no file called "NULL"
// may appear.
TEST_F(Dialogs, UntitledProcessAsksForANameInsteadOfAScratchFile)
{
    process.processPath = process.resultsFolder + QStringLiteral("NULL");
    xyVoteCategories editor(process, ReferenceSize());
    prompt.answerInput(QStringLiteral("Named"), QStringLiteral("Please enter a filename for this process"));
    editor.Command5_Click();
    EXPECT_TRUE(editor.saved());
    EXPECT_TRUE(fileExists(folder.filePath(QStringLiteral("Named.mtx"))));
    EXPECT_FALSE(fileExists(folder.filePath(QStringLiteral("NULL"))));
}

// Cancel must leave the filter off, while OK after Command4 turns it on and leaves category 0,
// ticked at first, not shown.
TEST_F(Dialogs, SelectCategoriesOkAndCancel)
{
    Category empty;
    empty.name = QStringLiteral("Empty");
    empty.shown = false;
    process.categories.append(empty);
    {
        // The inner scope ends the cancelled dialog before a second one is made on the same
        // process.
        selectCategories dialog(process);
        EXPECT_EQ(dialog.List1->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(dialog.List1->item(1)->checkState(), Qt::Unchecked);
        dialog.Command1->click();
        EXPECT_TRUE(dialog.dialogCancelled());
        EXPECT_FALSE(process.categoryFilterActive);
    }
    selectCategories dialog(process);
    dialog.Command4->click();
    dialog.Command3->click();
    EXPECT_FALSE(dialog.dialogCancelled());
    EXPECT_TRUE(process.categoryFilterActive);
    EXPECT_FALSE(process.categories[0].shown);
}

TEST_F(Dialogs, NextWorkshopStartWritesTheLog)
{
    for (int i = 0; i < 9; ++i)
        process.assessments[size_t(i)].active = i < 2;
    // The items are up for voting and get no voted marks here, so Start finds something to vote on
    // and goes through.
    for (RiskItem &item : process.items) {
        item.selectedForVoting = true;
        item.voteOnAssessment.fill(true);
    }
    process.cofIAssessment = {2, 9};
    process.run.processFinished = true;
    CompleteRecorder program;
    // A reference, so the check after Start sees the count as it is then.
    const int &reorders = program.reorders;
    CompleteServices services;
    services.startMode = QStringLiteral("setup");
    services.host = &program;
    processComplete dialog(process, services);
    // The dialog is never shown, so isVisible() would be false for every child; isVisibleTo asks
    // whether the button would show along with its parent.
    EXPECT_TRUE(dialog.Cmd_Cancel->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.Cmd_ShowMatix->isVisibleTo(&dialog));
    dialog.cmd_NextWorkshop_Click();
    EXPECT_EQ(dialog.combo_StartAss->currentIndex(), 2) << "the first assessment not enabled";
    // Rows 0 and 1 are ticked already from their active flags, so Start reads ticks on 0, 1, 2 and
    // 4.
    for (int i : {2, 4})
        dialog.listVotingOrder->item(i)->setCheckState(Qt::Checked);
    dialog.combo_StartAss->setCurrentIndex(1);
    dialog.cmd_Start_Click();
    EXPECT_EQ(reorders, 1);
    EXPECT_EQ(process.plotPairs, (std::array<qint16, 9>{1, 2, 5, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(process.averagePairs, 0);
    EXPECT_FALSE(process.run.processFinished);
    // For the chosen row 1 the process holds start index 1, while the log below holds index 0.
    EXPECT_EQ(process.startAssessmentIndex, 1);
    const TextRead log = readWholeFile(logPathOf(process.processPath));
    ASSERT_TRUE(log.ok);
    EXPECT_TRUE(log.text.contains(QStringLiteral("Assessment index = 0")));
    EXPECT_TRUE(log.text.contains(QStringLiteral("process finished = ")));
    EXPECT_FALSE(log.text.contains(QStringLiteral("category = ")));
}

// The same assessments again would vote nothing: Start says why and what to do, and stays; the
// next assessment starts.
TEST_F(Dialogs, NextWorkshopOnVotedAssessmentsSaysWhyNothingIsVoted)
{
    for (int i = 0; i < 9; ++i)
        process.assessments[size_t(i)].active = i < 2;
    for (RiskItem &item : process.items) {
        item.selectedForVoting = true;
        item.voteOnAssessment.fill(true);
        // Only assessments 0 and 1 are marked as voted, which leaves assessment 2 with votes to
        // take in the second half.
        item.votedOnAssessment[0] = item.votedOnAssessment[1] = true;
    }
    process.run.processFinished = true;
    // No host is given, so Start's reorder call lands on the default that does nothing.
    CompleteServices services;
    processComplete dialog(process, services);
    dialog.cmd_NextWorkshop_Click();
    dialog.combo_StartAss->setCurrentIndex(0);
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Every item has already been voted on the assessments chosen*"));
    dialog.cmd_Start_Click();
    // Together these show that the refusal came before the restart: the dialog is not accepted,
    // the process is still finished and no log exists.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(process.run.processFinished);
    EXPECT_FALSE(QFile::exists(logPathOf(process.processPath)));

    // Both steps are needed: the tick makes assessment 2 part of the workshop, and the combo
    // starts the run there.
    dialog.listVotingOrder->item(2)->setCheckState(Qt::Checked);
    dialog.combo_StartAss->setCurrentIndex(2);
    dialog.cmd_Start_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(process.run.processFinished);
    EXPECT_TRUE(QFile::exists(logPathOf(process.processPath)));
}

// Runs the rule of ShowGraphNow through its outcomes: two active and not run by assessment asks,
// one active opens the average graph either way, three run by assessment open the matrix.
TEST_F(Dialogs, ShowGraphAsksOrOpens)
{
    struct Case
    {
        int enabled;
        qint16 runByAssessment;
        QString opened;  // empty: the dialog asks
    };
    const Case cases[] = {
        {2, 0, QString()},
        {1, 0, QStringLiteral("Average")},
        {1, 1, QStringLiteral("Average")},
        {3, 1, QStringLiteral("Rirare")},
    };
    for (const Case &c : cases) {
        for (int i = 0; i < 9; ++i)
            process.assessments[size_t(i)].active = i < c.enabled;
        process.runByAssessment = c.runByAssessment;
        CompleteRecorder program;
        const QString &opened = program.opened;
        CompleteServices services;
        // Mixed case on purpose, as the dialog compares the mode without regard to case.
        services.startMode = QStringLiteral("Display");
        services.host = &program;
        processComplete dialog(process, services);
        EXPECT_TRUE(dialog.Cmd_ShowMatix->isVisibleTo(&dialog));
        dialog.Cmd_ShowMatix->click();
        EXPECT_EQ(opened, c.opened) << c.enabled << " " << c.runByAssessment;
        // When the dialog asks, the host has been told nothing yet; only the second click names a
        // graph.
        if (c.opened.isEmpty()) {
            EXPECT_TRUE(dialog.cmd_WhichGraphAverage->isVisibleTo(&dialog));
            dialog.cmd_WhichGraphAverage->click();
            EXPECT_EQ(opened, QStringLiteral("Average"));
        }
    }
}

TEST_F(Dialogs, RegisteredByTheirFormNames)
{
    QList<Form> forms;
    SetupServices services;
    services.process = &process;
    // The openers are ignored and no form is opened. The lists are compared element by element, so
    // the order of registration counts too.
    registerSetupForms([&](Form form, SetupOpener) { forms.append(form); }, services);
    EXPECT_EQ(forms,
        QList<Form>({Form::Categories, Form::SelectCategories, Form::ProcessComplete, Form::SetWorkshop,
            Form::GraphBackground}));
}

}  // namespace setup_dialogs_test
