/*
 * Drives the options tabs of the Preferences through their widgets and checks both what the
 * widgets show and what the process holds. The tests fill the process, open the window on it and
 * then click, type or select. Questions and input boxes are answered by a ScopedPrompt script, in
 * order, while the modal password dialogs are served by onNextModal, which has to be armed before
 * the click that opens them. Edits to owner types, owners and root causes reach the process at
 * once. Look ups and the subgroup filter wait in the window until Command11 applies them.
 */
#include "rirare/prefs/forms/PreferencesHost.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/forms/tests/NextModal.h"
#include "rirare/prefs/forms/tests/WindowFixture.h"
#include "rirare/setup/passwords/forms/password.h"

#include "platform/crypto/PasswordHash.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;
using testing::onNextModal;

// The script pairs this text with its answer, so it has to match the window's question letter for
// letter.
const QString kAllocated = QStringLiteral("Allocations already made - clear them to proceed?");

QStringList rows(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Gives the combo's own order, which for look ups is the stored one; rows() of listLookup gives
// the sorted one.
QStringList comboTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// Starts with three owner types holding two, one and no owners, so that a change of type shows in
// the entries list.
class OptionsTabs : public testing::PreferencesWindowFixture
{
protected:
    void SetUp() override
    {
        PreferencesWindowFixture::SetUp();
        process.ownerTypes = {{QStringLiteral("Risk"), {QStringLiteral("Ann"), QStringLiteral("Bob")}},
            {QStringLiteral("Project"), {QStringLiteral("Cy")}}, {QStringLiteral("Process"), {}}};
    }

    // Gives the first item an owner of the current type, as the item editor does.
    void allocateOwner()
    {
        // Owners and root causes are both set, because a Yes to the clearing question empties
        // both.
        process.items[0].owners = {QStringLiteral("Ann")};
        process.items[0].rootCauses = {QStringLiteral("Human")};
        process.assignedOwnerType = 0;
    }
};

// The selected type 1 differs from the type 0 that has owners allocated. Filling the lists on
// opening must not count as a change of type, so the script stays empty.
TEST_F(OptionsTabs, OpeningShowsTheCurrentListsWithTheirEntriesAndAsksNothing)
{
    allocateOwner();
    process.selectedOwnerList = 1;
    process.selectedSublist = 2;
    ScopedPrompt script;
    const PreferenceTabs &t = open().tabs();
    EXPECT_EQ(t.List2->currentRow(), 1);
    EXPECT_EQ(rows(t.List1), QStringList{QStringLiteral("Cy")});
    EXPECT_EQ(t.List3->currentRow(), 2);
    EXPECT_EQ(rows(t.List4), process.rootCauseTypes[2].entries);
    // The trailing spaces belong to the tab's text.
    EXPECT_EQ(t.SSTab2->tabText(0), QStringLiteral("Owner         "));
}

// The same pick is made twice, refused and then accepted, so each answer is seen from the same
// starting state.
TEST_F(OptionsTabs, PickingAnotherTypeWithOwnersAllocatedAsksToClearThem)
{
    allocateOwner();
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::No, kAllocated).answerMsgBox(MsgResult::Yes, kAllocated);
    const PreferenceTabs &t = open().tabs();
    // On No the row jumps back from 2 to 0, and the entries, the process and the item stay as they
    // were. Jumping back must not ask again, or it would use up the Yes meant for the second pick.
    t.List2->setCurrentRow(2);
    EXPECT_EQ(t.List2->currentRow(), 0);
    EXPECT_EQ(rows(t.List1), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    EXPECT_EQ(process.selectedOwnerList, 0);
    EXPECT_EQ(process.items[0].owners, QStringList{QStringLiteral("Ann")});

    t.List2->setCurrentRow(2);
    EXPECT_EQ(process.selectedOwnerList, 2);
    EXPECT_TRUE(process.items[0].owners.isEmpty());
    // Yes goes further than the owners: the root causes are emptied as well, and both assigned
    // types become -1.
    EXPECT_TRUE(process.items[0].rootCauses.isEmpty());
    EXPECT_EQ(process.assignedOwnerType, -1);
    EXPECT_EQ(process.assignedRootCauseType, -1);
}

// One click meets the question twice, once as the list is refilled and once as the new type is
// selected. Both are refused.
TEST_F(OptionsTabs, AddingATypeWithOwnersAllocatedAsksForTheRefillAndTheNewType)
{
    allocateOwner();
    ScopedPrompt script;
    script.answerInput(QStringLiteral("Initiative"), QStringLiteral("Enter a new owner type:"))
        .answerMsgBox(MsgResult::No, kAllocated)
        .answerMsgBox(MsgResult::No, kAllocated);
    runningOrderFrm &w = open();
    w.tabs().ownerTypeButtons[0]->click();
    // Refusing only keeps the selection at 0; the new type has been added all the same.
    EXPECT_EQ(rows(w.tabs().List2).last(), QStringLiteral("Initiative"));
    EXPECT_EQ(w.tabs().List2->currentRow(), 0);
    EXPECT_EQ(process.selectedOwnerList, 0);
    EXPECT_EQ(process.assignedOwnerType, 0);
}

// With nothing allocated no question comes up, and the new type becomes the current one.
TEST_F(OptionsTabs, AddingATypeAndItsFirstOwner)
{
    ScopedPrompt script;
    // The prompt for an owner is made from the type's name, here "Initiative".
    script.answerInput(QStringLiteral("Initiative"), QStringLiteral("Enter a new owner type:"))
        .answerInput(QStringLiteral("Dee"), QStringLiteral("Enter a new Initiative:"));
    runningOrderFrm &w = open();
    w.tabs().ownerTypeButtons[0]->click();
    // Three types stand before it at 0 to 2, so the new one gets index 3.
    EXPECT_EQ(w.tabs().List2->currentRow(), 3);
    EXPECT_EQ(process.selectedOwnerList, 3);
    w.tabs().ownerButtons[0]->click();
    EXPECT_EQ(rows(w.tabs().List1), QStringList{QStringLiteral("Dee")});
    // Adding an owner leaves no row selected.
    EXPECT_EQ(w.tabs().List1->currentRow(), -1);
    EXPECT_EQ(process.ownerTypes[3].entries, QStringList{QStringLiteral("Dee")});
    // Cancel of the window keeps what the vocabularies' buttons did.
    w.Command1()->click();
    EXPECT_EQ(process.ownerTypes.size(), 4);
}

// assignedOwnerType is an index, so deleting a type in front of it has to move it: "Project" goes
// from 1 to 0. Left at 1, it would point at "Process" and give the item's owner to the wrong type.
TEST_F(OptionsTabs, DeletingATypeBeforeTheAllocatedOneKeepsTheAssignmentsWithTheirType)
{
    process.items[0].owners = {QStringLiteral("Cy")};
    process.assignedOwnerType = 1;
    ScopedPrompt script;
    // The refill selects the type now at the deleted place, which asks.
    script.answerMsgBox(MsgResult::No, kAllocated);
    runningOrderFrm &w = open();
    const PreferenceTabs &t = w.tabs();
    // Button 1 deletes the current type, here "Risk" in row 0.
    t.ownerTypeButtons[1]->click();
    EXPECT_EQ(rows(t.List2), (QStringList{QStringLiteral("Project"), QStringLiteral("Process")}));
    EXPECT_EQ(process.assignedOwnerType, 0);
    EXPECT_EQ(process.ownerTypes[process.assignedOwnerType].name, QStringLiteral("Project"));
    EXPECT_EQ(process.items[0].owners, QStringList{QStringLiteral("Cy")});
}

// Runs both vocabularies down to nothing. Every delete has to leave a usable selection for the
// next click, and the buttons must cope with an empty list.
TEST_F(OptionsTabs, DeletingEveryTypeLeavesTheCurrentOneAndEveryOwnerButtonIdle)
{
    // Starts on the last type, so the first delete has no following row to move to.
    process.selectedOwnerList = 2;
    ScopedPrompt script;
    runningOrderFrm &w = open();
    const PreferenceTabs &t = w.tabs();
    for (int i = 0; i < 3; ++i)
        t.ownerTypeButtons[1]->click();
    EXPECT_EQ(t.List2->count(), 0);
    EXPECT_EQ(t.List1->count(), 0);
    EXPECT_TRUE(process.ownerTypes.isEmpty());
    // The empty owner list ends at 0, while the empty sublist further down ends at -1; code that
    // reads either has to check for an empty list.
    EXPECT_EQ(process.selectedOwnerList, 0);
    for (QPushButton *b : t.ownerButtons)
        b->click();  // nothing asked, nothing read past the empty list

    // The size is read once before the first delete, since the list shrinks with each click.
    for (qsizetype i = process.rootCauseTypes.size(); i > 0; --i)
        t.sublistButtons[1]->click();
    EXPECT_EQ(process.selectedSublist, -1);
    EXPECT_EQ(t.List4->count(), 0);
}

// Takes three owners down to one, renames it, copies it to the other types, then edits and deletes
// a root cause.
TEST_F(OptionsTabs, OwnerAndMemberDeletesAndEditsAndPopulate)
{
    process.ownerTypes[0].entries = {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")};
    process.items[1].owners = {QStringLiteral("Bob")};
    ScopedPrompt script;
    script.answerInput(QStringLiteral("Bea"), QStringLiteral("Enter a new description for this owner:"))
        .answerMsgBox(MsgResult::Yes, QStringLiteral("Copy list to all types?"))
        .answerInput(QStringLiteral("People & skills"), QStringLiteral("Enter a new description for this Root cause:"));
    runningOrderFrm &w = open();
    const PreferenceTabs &t = w.tabs();
    // Deleting Cy in row 2 selects Bob in row 1. Deleting Ann in row 0 then moves Bob up to row 0,
    // where the rename turns him into Bea.
    t.List1->setCurrentRow(2);
    t.ownerButtons[1]->click();  // the last owner: the new last is selected
    EXPECT_EQ(t.List1->currentRow(), 1);
    t.List1->setCurrentRow(0);
    t.ownerButtons[1]->click();  // the first: the one now at its place
    EXPECT_EQ(t.List1->currentItem()->text(), QStringLiteral("Bob"));
    t.ownerButtons[2]->click();
    EXPECT_EQ(process.ownerTypes[0].entries, QStringList{QStringLiteral("Bea")});
    EXPECT_EQ(process.items[1].owners, QStringList{QStringLiteral("Bob")});  // the item keeps its text
    // The copy replaces what the other types had: "Project" loses Cy, and the empty "Process"
    // gains Bea.
    t.Command27->click();
    for (const NamedList &type : process.ownerTypes)
        EXPECT_EQ(type.entries, QStringList{QStringLiteral("Bea")});

    t.List4->setCurrentRow(0);
    // The ampersand must reach the process as typed, neither doubled nor dropped.
    t.memberButtons[2]->click();
    EXPECT_EQ(process.rootCauseTypes[0].entries[0], QStringLiteral("People & skills"));
    t.List4->setCurrentRow(1);
    t.memberButtons[1]->click();
    // Unlike the owners above, a deleted root cause leaves no row selected.
    EXPECT_EQ(t.List4->currentRow(), -1);
    EXPECT_EQ(process.rootCauseTypes[0].entries.size(), 4);
}

// Edits work on the window's own copy. The process still has its two look ups after an add and a
// rename, and gets the third only with Command11.
TEST_F(OptionsTabs, LookUpsKeepTheirOrderListSortedAndActOnlyWhenApplied)
{
    process.lookUps = {{QStringLiteral("Bcd"), QStringLiteral("Board")}, {QStringLiteral("ABC"), QStringLiteral("Alpha")}};
    ScopedPrompt script;
    // Four clicks use this script. The first ends at the duplicate message, the second adds abc,
    // the third gets a name but no text, and the last renames. The duplicate check minds case, so
    // abc passes beside ABC.
    script.answerInput(QStringLiteral("ABC"), QStringLiteral("Please enter a new look up name"))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("You already have a look up with this name."))
        .answerInput(QStringLiteral("abc"), QStringLiteral("Please enter a new look up name"))
        .answerInput(QStringLiteral("lower"), QStringLiteral("Please enter the text for the new look up"))
        .answerInput(QStringLiteral("x"), QStringLiteral("Please enter a new look up name"))
        .answerInput(std::nullopt, QStringLiteral("Please enter the text for the new look up"))
        .answerInput(QStringLiteral("ABC"), QStringLiteral("Please enter the new look up name"));
    runningOrderFrm &w = open();
    const PreferenceTabs &t = w.tabs();
    EXPECT_EQ(rows(t.listLookup), (QStringList{QStringLiteral("ABC: Alpha"), QStringLiteral("Bcd: Board")}));
    t.Command33->click();
    t.Command33->click();
    EXPECT_EQ(t.comboLookUpName->currentIndex(), 2);
    EXPECT_EQ(t.comboLookUpText->currentText(), QStringLiteral("lower"));
    t.Command33->click();  // an empty text adds nothing
    EXPECT_EQ(comboTexts(t.comboLookUpName),
        (QStringList{QStringLiteral("Bcd"), QStringLiteral("ABC"), QStringLiteral("abc")}));
    // The list sorts without regard to case; by character code "Bcd" would stand before "abc".
    EXPECT_EQ(rows(t.listLookup),
        (QStringList{QStringLiteral("ABC: Alpha"), QStringLiteral("abc: lower"), QStringLiteral("Bcd: Board")}));
    // Renaming to an existing name is accepted.
    t.Command35->click();
    EXPECT_EQ(t.comboLookUpName->itemText(2), QStringLiteral("ABC"));
    EXPECT_EQ(process.lookUps.size(), 2);
    w.Command11()->click();
    ASSERT_EQ(process.lookUps.size(), 3);
    // Two look ups now share the name ABC, so a name alone does not identify one.
    EXPECT_EQ(process.lookUps[2], (LookUp{QStringLiteral("ABC"), QStringLiteral("lower")}));
}

// Names run from n1 to n5 at indices 0 to 4. Deleting index 2 removes n3 and selects n2. The No
// case keeps all five but moves the selection to n2 as well. Deleting index 0 has nothing before
// it, so the new first one, n2, is selected.
TEST_F(OptionsTabs, DeletingALookUpSelectsTheOneBefore)
{
    struct Case
    {
        int selected;
        MsgResult answer;
        int count;
        QString selectedName;
    };
    const Case cases[] = {{2, MsgResult::Yes, 4, QStringLiteral("n2")}, {2, MsgResult::No, 5, QStringLiteral("n2")},
        {0, MsgResult::Yes, 4, QStringLiteral("n2")}};
    for (const Case &c : cases) {
        process.lookUps.clear();
        for (int i = 1; i <= 5; ++i)
            process.lookUps.append({QStringLiteral("n%1").arg(i), QStringLiteral("t%1").arg(i)});
        ScopedPrompt script;
        // Names count from 1 and indices from 0, so index 2 asks about "n3 - t3".
        script.answerMsgBox(c.answer, QStringLiteral("Are you sure you want to delete: n%1 - t%1").arg(c.selected + 1));
        runningOrderFrm &w = open();
        w.tabs().comboLookUpName->setCurrentIndex(c.selected);
        w.tabs().Command34->click();
        EXPECT_EQ(w.tabs().comboLookUpName->count(), c.count);
        EXPECT_EQ(w.tabs().comboLookUpName->currentText(), c.selectedName);
        // The name and text combos show two halves of one look up and have to stay at the same
        // index.
        EXPECT_EQ(w.tabs().comboLookUpText->currentIndex(), w.tabs().comboLookUpName->currentIndex());
        EXPECT_EQ(w.tabs().listLookup->count(), c.count);
    }
}

// Keys are kept in upper case, and a wrong key empties what was collected without starting anew.
// In JJVN the second J clears the first, so V and N find nothing to continue. In JXJVN the X
// clears, and the full sequence follows. A key after the full sequence clears the text but leaves
// the tab shown.
TEST_F(OptionsTabs, TypedSequencesRevealTheHiddenTab)
{
    struct Case
    {
        const char *typed;
        bool revealed;
        const char *left;
    };
    const Case cases[] = {{"jvn", true, "JVN"}, {"JXJVN", true, "JVN"}, {"JJVN", false, ""}, {"jvnj", true, ""},
        {"jv", false, "JV"}};
    for (const Case &c : cases) {
        // Each case needs a window with the tab still hidden and no keys collected.
        runningOrderFrm &w = open();
        QTest::keyClicks(w.tabs().SSTab2->tabBar(), QString::fromLatin1(c.typed));
        EXPECT_EQ(w.tabs().SSTab2->isTabVisible(runningOrderFrm::kCustomTab), c.revealed) << c.typed;
        EXPECT_EQ(w.typedTabKeys(), QString::fromLatin1(c.left)) << c.typed;
    }
}

// The gate has a code of its own. The process's password neither opens it nor is changed by it.
TEST_F(OptionsTabs, TheAccessCodeOpensTheHiddenTabWhateverItsCase)
{
    const QString kept = crypto::HashPassword(QStringLiteral("OWN"));
    process.processPassword = kept;
    runningOrderFrm &w = open();
    QTabWidget *tabs = w.tabs().SSTab2;
    // Tab 2 is where a cancelled gate has to return.
    tabs->setCurrentIndex(2);
    QTest::keyClicks(tabs->tabBar(), QStringLiteral("jvn"));
    // Starts as true, so the check below also fails if the dialog never came up. The handler may
    // write to it by reference because it runs while setCurrentIndex is still waiting for the
    // dialog.
    bool changeShown = true;
    onNextModal<password>([&](password *gate) {
        changeShown = gate->Command1()->isVisible();
        gate->Command3()->click();
    });
    tabs->setCurrentIndex(runningOrderFrm::kCustomTab);
    EXPECT_FALSE(changeShown);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(process.processPassword, kept);

    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("Invalid password"));
    // Two tries in one dialog: the process's own password brings the scripted message and leaves
    // the gate open, then the code in capitals is accepted.
    onNextModal<password>([](password *gate) {
        gate->Text1()->setText(QStringLiteral("own"));
        gate->Command7()->click();
        gate->Text1()->setText(QStringLiteral("MULBERRY"));
        gate->Command7()->click();
    });
    tabs->setCurrentIndex(runningOrderFrm::kCustomTab);
    EXPECT_EQ(tabs->currentIndex(), runningOrderFrm::kCustomTab);
    EXPECT_EQ(process.processPassword, kept);
}

// Ticking the filter asks for the subgroup password. The caption shows the group without its
// extension, and applying puts ".grp" back on.
TEST_F(OptionsTabs, TheSubgroupFilterNeedsItsPasswordAndStoresAGroupFileName)
{
    process.subgroupPassword = crypto::HashPassword(QStringLiteral("QZJ"));
    process.subgroupFilterName = QStringLiteral("Staff.grp");
    runningOrderFrm &w = open();
    const PreferenceTabs &t = w.tabs();
    EXPECT_EQ(t.CheckFilter->text(), QStringLiteral("Staff"));
    // Cancelling has to undo the tick that the click itself made.
    onNextModal<passwordSubgroup>([](passwordSubgroup *p) { p->Command3()->click(); });
    t.CheckFilter->click();
    EXPECT_FALSE(t.CheckFilter->isChecked());
    w.Command11()->click();
    EXPECT_FALSE(process.subgroupFilterOn);
    // Applying with the filter off still keeps the chosen group's name.
    EXPECT_EQ(process.subgroupFilterName, QStringLiteral("Staff.grp"));

    t.lst_SubgroupFilter->addItem(QStringLiteral("Managers"));
    // A real click in the middle of the row makes the list emit itemClicked, which a change of the
    // current row alone would not.
    QTest::mouseClick(t.lst_SubgroupFilter->viewport(), Qt::LeftButton, {},
        t.lst_SubgroupFilter->visualItemRect(t.lst_SubgroupFilter->item(0)).center());
    EXPECT_EQ(t.CheckFilter->text(), QStringLiteral("Managers"));
    onNextModal<passwordSubgroup>([](passwordSubgroup *p) {
        p->Text1()->setText(QStringLiteral("QZJ"));
        p->Command7()->click();
    });
    t.CheckFilter->click();
    EXPECT_TRUE(t.CheckFilter->isChecked());
    w.Command11()->click();
    EXPECT_TRUE(process.subgroupFilterOn);
    EXPECT_EQ(process.subgroupFilterName, QStringLiteral("Managers.grp"));
}

// The caption doubles as the source of the stored name, so the fallback caption must not be turned
// into a file name.
TEST_F(OptionsTabs, AFilterCaptionThatNamesNoGroupFileIsNeverStored)
{
    // A stored name with a folder part is no group of the presentation folder.
    process.subgroupPassword = crypto::HashPassword(QStringLiteral("QZJ"));
    process.subgroupFilterName = QStringLiteral("../elsewhere.grp");
    process.subgroupFilterOn = true;
    runningOrderFrm &w = open();
    EXPECT_EQ(w.tabs().CheckFilter->text(), QStringLiteral("Subgroup filter"));
    // Emptied after opening, so that anything found after applying could only have come from the
    // window.
    process.subgroupFilterName.clear();
    w.Command11()->click();
    EXPECT_TRUE(process.subgroupFilterName.isEmpty());
}

// Saves a picture of inner tabs 0 to 4, with enough entries to fill the look ups and the filter
// list.
TEST_F(OptionsTabs, Pictures)
{
    process.lookUps = {{QStringLiteral("PMO"), QStringLiteral("Programme office")}};
    runningOrderFrm &w = open();
    w.resize(1000, 700);
    w.show();
    QTabWidget *outer = w.tabs().SSTab1;
    outer->setCurrentIndex(6);
    w.tabs().SSTab2->setTabVisible(runningOrderFrm::kCustomTab, true);
    w.tabs().lst_SubgroupFilter->addItems({QStringLiteral("Managers"), QStringLiteral("Staff")});
    const QString folder = tallix::testing::pictureFolder(QStringLiteral("rirare-prefs"));
    for (int tab = 0; tab < 5; ++tab) {
        // With signals on, selecting the hidden tab would bring up its password dialog and hold
        // the loop. The page still changes while they are blocked.
        w.tabs().SSTab2->blockSignals(true);
        w.tabs().SSTab2->setCurrentIndex(tab);
        w.tabs().SSTab2->blockSignals(false);
        // Lets pending layout and painting finish before the grab.
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + QStringLiteral("/options-tab%1.png").arg(tab)));
    }
}

}  // namespace
}  // namespace tallix::rirare
