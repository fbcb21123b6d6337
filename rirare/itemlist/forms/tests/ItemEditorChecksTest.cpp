// The item editor's part in a whole-process spell check, and its owner and sub-list sections.
#include "rirare/itemlist/forms/tests/ItemListFixture.h"

#include "platform/spell/SpellChecker.h"
#include "rirare/itemlist/forms/ListItemEditor.h"
#include "rirare/results/SpellCheck.h"
#include "testing/ScopedPrompt.h"

#include <QComboBox>
#include <QFrame>
#include <QPlainTextEdit>

namespace tallix::rirare::testing {
namespace {

// Plants one misspelling in the notes of item 1 and points the session at that item, so the tests
// can compare three places: the stored item, the editor's boxes and the words the corrector was
// shown.
class ItemEditorChecks : public ItemListFixture
{
protected:
    void SetUp() override
    {
        ItemListFixture::SetUp();
        // Skipping here returns from SetUp before the notes are changed, and the test body does
        // not run; the expectations need a dictionary that rejects "Suplier".
        if (spell::findDictionary(spell::systemDictionaryFolders(), QStringLiteral("en_GB")).isEmpty())
            GTEST_SKIP() << "no English (British) dictionary installed";
        process.items[1].notes = QStringLiteral("Suplier late");
        list->session().editItemIndex = 1;
    }
    // The whole-process check as the program runs it, ending with the editor's own check.
    void checkWholeProcess()
    {
        tallix::testing::ScopedPrompt answers;
        // The check reports its completion in a message box, so the answer has to be queued before
        // the check starts.
        answers.answerMsgBox(MsgResult::Ok, QStringLiteral("Spell Check Complete"));
        struct EditorCheck : SpellCheckHost
        {
            explicit EditorCheck(ItemEditorChecks &test)
                : test(test)
            { }
            // Called back from inside spellCheckControl. It hands over the fixture's corrector, so
            // words from the editor land in the same shown list as the rest.
            void itemEditorCheck() override
            {
                spellCheckItemEditor(test.workshop, test.list->session(), test.corrector);
            }
            ItemEditorChecks &test;
        } host(*this);
        spellCheckControl(workshop, SpellWindow::Other, corrector, host, spell::systemDictionaryFolders());
    }
    // Opens the editor on item 1 and answers it with OK or Cancel, returning its notes box.
    QString openEditor(bool ok)
    {
        QString notes;
        ModalScripts scripts;
        scripts.then([&](QDialog &dialog) {
            auto &editor = static_cast<ListItemEditor &>(dialog);
            // Read before either button is pressed, so the caller gets what the editor opened with
            // rather than what OK stored.
            notes = editor.Text(2)->toPlainText();
            ok ? editor.Command6_Click() : editor.Command1_Click();
            return editor.result();
        });
        // The script runs inside this call, which is why notes is filled by the time it is
        // returned.
        formRegistry().open(Form::EditEditor, list.get());
        return notes;
    }
    Corrections corrector;
};

TEST_F(ItemEditorChecks, WithNoEditorOpenTheCorrectionsWaitForTheEditorOfThatItem)
{
    checkWholeProcess();
    EXPECT_EQ(corrector.shown.last(), QStringLiteral("Suplier"));
    // Nothing is stored until the editor's OK.
    EXPECT_EQ(process.items[1].notes, QStringLiteral("Suplier late"));
    EXPECT_EQ(openEditor(false), QStringLiteral("Supplier late"));
    EXPECT_EQ(process.items[1].notes, QStringLiteral("Suplier late"));
    // Cancel dropped them: the next editor shows the item as it is.
    EXPECT_EQ(openEditor(true), QStringLiteral("Suplier late"));

    checkWholeProcess();
    EXPECT_EQ(openEditor(true), QStringLiteral("Supplier late"));
    EXPECT_EQ(process.items[1].notes, QStringLiteral("Supplier late"));
}

TEST_F(ItemEditorChecks, CorrectionsOfAnItemChangedSinceAreDropped)
{
    checkWholeProcess();
    // The waiting correction was made for "Suplier late". Applying it now would overwrite newer
    // text, so the editor has to open with "Suplier early" unchanged.
    process.items[1].notes = QStringLiteral("Suplier early");
    EXPECT_EQ(openEditor(false), QStringLiteral("Suplier early"));
}

TEST_F(ItemEditorChecks, AnOpenEditorHasItsBoxesChecked)
{
    ModalScripts scripts;
    scripts.then([&](QDialog &dialog) {
        auto &editor = static_cast<ListItemEditor &>(dialog);
        // Typed into the box but not stored in the item, so a correction here shows that the check
        // reads the open boxes.
        editor.Text(3)->setPlainText(QStringLiteral("Suplier typed"));
        checkWholeProcess();
        EXPECT_EQ(editor.Text(2)->toPlainText(), QStringLiteral("Supplier late"));
        EXPECT_EQ(editor.Text(3)->toPlainText(), QStringLiteral("Supplier typed"));
        editor.Command1_Click();
        return editor.result();
    });
    formRegistry().open(Form::EditEditor, list.get());
    // One comes from box 2, loaded from the notes, and one from the text typed into box 3; a third
    // would mean the stored notes were checked as well.
    EXPECT_EQ(corrector.shown.count(QStringLiteral("Suplier")), 2);
    EXPECT_EQ(process.items[1].notes, QStringLiteral("Suplier late"));
    // Nothing waits for a later editor.
    EXPECT_EQ(openEditor(false), QStringLiteral("Suplier late"));
}

using ItemEditorSections = ItemListFixture;

TEST_F(ItemEditorSections, OwnerAndSublistHalvesShowOnlyWithTypes)
{
    struct Case
    {
        const char *name;
        bool ownerTypes;
        bool sublistTypes;
    };
    const Case cases[] = {{"both", true, true}, {"no owner types", false, true}, {"no sublist types", true, false},
        {"neither", false, false}};
    // Copies, since the loop empties the lists in the process and has to put them back for later
    // cases.
    const QList<NamedList> owners = process.ownerTypes;
    const QList<NamedList> sublists = process.rootCauseTypes;
    ASSERT_FALSE(owners.isEmpty());
    ASSERT_FALSE(sublists.isEmpty());
    process.items[0].owners = {QStringLiteral("Finance")};
    process.items[0].rootCauses = {QStringLiteral("Weather")};
    list->session().editItemIndex = 0;
    // Filled by the first case and compared in the last, so "both" must stay ahead of "neither" in
    // the table.
    int heightWithBoth = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        process.ownerTypes = c.ownerTypes ? owners : QList<NamedList>{};
        process.rootCauseTypes = c.sublistTypes ? sublists : QList<NamedList>{};
        for (const EditorMode mode : {EditorMode::Insert, EditorMode::Edit}) {
            ListItemEditor editor(mode, workshop, list->session(), QFont(), list.get());
            editor.show();
            EXPECT_EQ(editor.Combo1()->isVisible(), c.ownerTypes);
            EXPECT_EQ(editor.Combo2()->isVisible(), c.sublistTypes);
            // The frame around the halves stays while either half is needed: with no owner types
            // it is false || true, so visible.
            EXPECT_EQ(editor.Frame2()->isVisible(), c.ownerTypes || c.sublistTypes);
            if (mode == EditorMode::Edit && c.ownerTypes && c.sublistTypes)
                heightWithBoth = editor.height();
            if (mode == EditorMode::Edit && !c.ownerTypes && !c.sublistTypes) {
                // The buttons move up into the section's place.
                EXPECT_LT(editor.height(), heightWithBoth);
                // The item keeps what it was given.
                editor.Command6_Click();
                EXPECT_EQ(process.items[0].owners, QStringList{QStringLiteral("Finance")});
                EXPECT_EQ(process.items[0].rootCauses, QStringList{QStringLiteral("Weather")});
            }
        }
    }
}

}  // namespace
}  // namespace tallix::rirare::testing
