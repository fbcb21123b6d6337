/*
 * Drives the item editor and its zoom editor through insert, edit, cancel, owner assignment,
 * layout and spell check, and compares the boxes with the stored items. Text passes from the zoom
 * editor into the editor's boxes, and from there into the process only on OK, so most tests look
 * at both ends. Modal dialogs are handled by scripts queued before the call that opens them, one
 * script for each dialog in the order they appear. Tests that need no modal loop build the editor
 * directly, after setting editItemIndex in the session when an item is to be edited. Some tests
 * also save pictures of the windows.
 */
#include "rirare/itemlist/forms/tests/ItemListFixture.h"

#include "common/forms/Clipboard.h"
#include "platform/spell/SpellChecker.h"
#include "rirare/itemlist/forms/Frm_TextEdit.h"
#include "rirare/itemlist/forms/ListItemEditor.h"
#include "rirare/results/forms/SpellDialog.h"
#include "testing/Pictures.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tallix::rirare::testing {
namespace {

QString folderOut()
{
    return tallix::testing::pictureFolder(QStringLiteral("rirare-itemlist"));
}

// Types into the zoom editor and presses OK, or Cancel when the text is empty.
ModalScripts::Script zoomWrites(const QString &text)
{
    // Captures the text by value, because the script runs later, when the caller's temporary
    // string is gone.
    return [text](QDialog &dialog) {
        auto &zoom = static_cast<Frm_TextEdit &>(dialog);
        EXPECT_EQ(zoom.objectName(), QStringLiteral("Frm_TextEdit"));
        if (text.isEmpty()) {
            zoom.Cmd_Cancel()->click();
            return zoom.result();
        }
        zoom.txt_EditText()->setPlainText(text);
        // A plain Return is the zoom editor's OK, so it must not add a line to the text;
        // Ctrl+Return does that.
        QTest::keyClick(zoom.txt_EditText(), Qt::Key_Return);
        return zoom.result();
    };
}

class ItemEditorTest : public ItemListFixture
{
protected:
    ListItemEditor &editorOf(QDialog &dialog) { return static_cast<ListItemEditor &>(dialog); }
};

TEST_F(ItemEditorTest, InsertStartsInTheZoomEditorAndAppendsTheItem)
{
    ModalScripts scripts;
    // An insert shows two dialogs in turn, so two scripts are queued: the zoom editor for box 1,
    // then the editor with that text already in place.
    scripts.then(zoomWrites(QStringLiteral("Echo \"five\"")))
        .then([&](QDialog &dialog) {
            ListItemEditor &editor = editorOf(dialog);
            EXPECT_EQ(editor.objectName(), QStringLiteral("inputBoxForm"));
            EXPECT_EQ(editor.Text(1)->toPlainText(), QStringLiteral("Echo \"five\""));
            editor.Text(2)->setPlainText(QStringLiteral("notes"));
            editor.Text(6)->setPlainText(QStringLiteral("short"));
            editor.Command6_Click();
            // OK turns double quotes into single ones in the box as well as in the stored item:
            // "five" becomes 'five'.
            EXPECT_EQ(editor.Text(1)->toPlainText(), QStringLiteral("Echo 'five'"));
            return editor.result();
        });
    QStringList centred;
    // Records the order in which the windows are placed, which the scripts cannot tell, as they
    // record the order of showing.
    struct PlacingHost : ListHostStub
    {
        QStringList *centred = nullptr;
        void centreOverShow(QWidget *window) override { centred->append(window->objectName()); }
    } host;
    host.centred = &centred;
    list->setHost(&host);
    // The whole insert runs inside this key press; when it returns, both dialogs have been
    // answered and the item is stored.
    QTest::keyClick(grid(), Qt::Key_Insert);
    EXPECT_EQ(scripts.shown, (QStringList{QStringLiteral("Frm_TextEdit"), QStringLiteral("inputBoxForm")}));
    // Both over the show.
    EXPECT_EQ(centred, (QStringList{QStringLiteral("inputBoxForm"), QStringLiteral("Frm_TextEdit")}));
    ASSERT_EQ(process.items.size(), 5);
    const RiskItem &item = process.items[4];
    EXPECT_EQ(item.text, QStringLiteral("Echo 'five'"));
    EXPECT_EQ(item.notes, QStringLiteral("notes"));
    EXPECT_EQ(item.box6Text, QStringLiteral("short"));
    // The fixture has four items, so the new one gets index 4, counted from 0, and number 5,
    // counted from 1; its row letter is E, the fifth.
    EXPECT_EQ(item.identifierIndex, 4);
    EXPECT_EQ(item.itemNumber, 5);
    EXPECT_TRUE(item.isNew && item.selectedForVoting);
    // The item must also be entered in its category, which refers to items by index.
    EXPECT_EQ(process.categories[0].members.last(), 4);
    EXPECT_EQ(column(0).last(), QStringLiteral("E"));
    // The new last row is current and at the top.
    EXPECT_EQ(grid()->row(), 5);
    EXPECT_EQ(list->session().currentListIndex, 4);
}

// Keys and the list's own shortcuts while an editor is open: a held Insert, Insert again, a paste,
// a copy and an edit of a row open no second editor and leave the items as they stand.
TEST_F(ItemEditorTest, KeysWhileTheEditorIsOpenOpenNoSecondEditorAndChangeNoItem)
{
    QString clipboard = QStringLiteral("Pasted row\r\n");
    forms::setClipboardSeam({[&] { return clipboard; }, [&](const QString &text) { clipboard = text; }});
    // Run once in each of the two dialogs, as the list has to refuse these commands during the
    // zoom step as well as in the editor.
    const auto meddle = [&] {
        // The last argument marks the event as an auto-repeat, as sent while a key is held down;
        // QTest::keyClick sends a fresh press instead.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(grid(), &held);
        QTest::keyClick(grid(), Qt::Key_Insert);
        list->action(QStringLiteral("itemPasteText"))->trigger();
        list->action(QStringLiteral("copyItemListEntire"))->trigger();
        // The copy command would have replaced this text through the seam, so an unchanged
        // clipboard shows that it did nothing.
        EXPECT_EQ(clipboard, QStringLiteral("Pasted row\r\n"));
        // These opens queue no script of their own. The list of shown dialogs checked at the end
        // would be longer if one of them got through.
        formRegistry().open(Form::EditEditor, list.get(), {{QStringLiteral("editItemIndex"), 1}});
        formRegistry().open(Form::EditEditor, list.get(), {{QStringLiteral("editItemIndex"), 1}, {QStringLiteral("zoomBox"), 0}});
        EXPECT_EQ(process.items.size(), 4);
    };
    ModalScripts scripts;
    scripts
        .then([&](QDialog &dialog) {
            meddle();
            // zoomWrites returns a script, which is called at once on the dialog already open,
            // after the meddling.
            return zoomWrites(QStringLiteral("Fifth"))(dialog);
        })
        .then([&](QDialog &dialog) {
            meddle();
            editorOf(dialog).Command6_Click();
            return dialog.result();
        });
    QTest::keyClick(grid(), Qt::Key_Insert);
    EXPECT_EQ(scripts.shown, (QStringList{QStringLiteral("Frm_TextEdit"), QStringLiteral("inputBoxForm")}));
    ASSERT_EQ(process.items.size(), 5);
    EXPECT_EQ(process.items[4].text, QStringLiteral("Fifth"));

    // Once it has gone, the list takes them again.
    list->action(QStringLiteral("itemPasteText"))->trigger();
    // The clipboard still holds its single row, so the paste adds one item to the five.
    EXPECT_EQ(process.items.size(), 6);
    // The seam's functions refer to the local clipboard string, so they must be taken out before
    // it goes out of scope.
    forms::setClipboardSeam({});
}

TEST_F(ItemEditorTest, CancelsStoreNothing)
{
    // Three inserts follow, each using two of the six queued scripts, so the scripts have to stay
    // in pairs and in the order of the calls below.
    ModalScripts scripts;
    // Cancel in the zoom editor: the dialog comes with an empty box 1; its Cancel marks it.
    scripts.then(zoomWrites(QString())).then([&](QDialog &dialog) {
        EXPECT_EQ(editorOf(dialog).Text(1)->toPlainText(), QString());
        editorOf(dialog).Command1_Click();
        return dialog.result();
    });
    // OK with an empty box 1 closes without a mark.
    scripts.then(zoomWrites(QString())).then([&](QDialog &dialog) {
        editorOf(dialog).Command6_Click();
        return dialog.result();
    });
    // Escape cancels as the button does.
    scripts.then(zoomWrites(QStringLiteral("Escaped"))).then([&](QDialog &dialog) {
        QTest::keyClick(editorOf(dialog).Text(2), Qt::Key_Escape);
        return dialog.result();
    });
    // Cleared first so that the mark can only come from this insert. It is cleared again before
    // the second, which must leave it false; the third therefore starts from false without a
    // reset.
    list->session().dialogCancelled = false;
    list->cmd_Insert_Click();
    EXPECT_TRUE(list->session().dialogCancelled);
    list->session().dialogCancelled = false;
    list->cmd_Insert_Click();
    EXPECT_FALSE(list->session().dialogCancelled);
    list->cmd_Insert_Click();
    EXPECT_TRUE(list->session().dialogCancelled);
    EXPECT_EQ(process.items.size(), 4);
    // The refill after a cancel still selects the last row.
    EXPECT_EQ(grid()->row(), 4);
}

TEST_F(ItemEditorTest, EditWritesBackIntoTheEditedItemOnly)
{
    process.items[2].owners = {QStringLiteral("Ann")};
    process.items[2].box6Text = QStringLiteral("old short");
    process.ownerTypes[0].entries = {QStringLiteral("Ann"), QStringLiteral("Bob")};
    // A copy, not a reference, so the identifier and number can be compared after the edit has
    // changed the item.
    const RiskItem before = process.items[2];
    ModalScripts scripts;
    scripts.then([&](QDialog &dialog) {
        ListItemEditor &editor = editorOf(dialog);
        EXPECT_EQ(editor.objectName(), QStringLiteral("editBox_Form"));
        EXPECT_EQ(editor.Text(1)->toPlainText(), QStringLiteral("Charlie"));
        EXPECT_EQ(editor.Text(6)->toPlainText(), QStringLiteral("old short"));
        // Without the Preferences window there is no New entry.
        EXPECT_EQ(editor.Combo1()->count(), 1);
        EXPECT_EQ(editor.Combo1()->currentText(), QStringLiteral("Ann"));
        EXPECT_EQ(editor.Combo2()->currentIndex(), -1);
        editor.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        EXPECT_TRUE(editor.List1()->isVisible());
        // Row 1 is Bob, the second entry of the owner type. Setting the current row does not emit
        // itemClicked, so the signal is sent by hand, as a mouse click would.
        editor.List1()->setCurrentRow(1);
        emit editor.List1()->itemClicked(editor.List1()->currentItem());
        EXPECT_FALSE(editor.List1()->isVisible());
        editor.Text(1)->setPlainText(QStringLiteral("Charlie \"c\""));
        editor.Command6_Click();
        return dialog.result();
    });
    // Row 0 of the grid holds the headings, so row 3 is item 2. The position is worked out in grid
    // coordinates and mapped to the viewport, which receives the mouse events.
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {},
        grid()->viewport()->mapFrom(grid(), QPoint(grid()->colPos(2) + 10, grid()->rowPos(3) + 4)));
    // The double click's first press made row 3 current; the editor came from it.
    ASSERT_EQ(scripts.shown, QStringList{QStringLiteral("editBox_Form")});
    const RiskItem &after = process.items[2];
    EXPECT_EQ(after.text, QStringLiteral("Charlie 'c'"));
    EXPECT_EQ(after.owners, (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
    // Only the edited fields may change: the identifier and the number tie the item to its place
    // and must survive the write back.
    EXPECT_EQ(after.identifierIndex, before.identifierIndex);
    EXPECT_EQ(after.itemNumber, before.itemNumber);
    EXPECT_EQ(grid()->textMatrix(3, 2), QStringLiteral("Charlie 'c'"));
    EXPECT_EQ(process.items[1].text, QStringLiteral("Bravo"));
}

TEST_F(ItemEditorTest, OtherWindowsOpenTheEditorByName)
{
    ModalScripts scripts;
    // The zoom editor alone: what it writes goes nowhere.
    scripts.then([](QDialog &dialog) {
        auto &zoom = static_cast<Frm_TextEdit &>(dialog);
        // The zoomBox option counts from 0 and currentBox from 1, so the value 1 passed below
        // opens box 2, the notes.
        EXPECT_EQ(zoom.currentBox(), 2);
        EXPECT_EQ(zoom.txt_EditText()->toPlainText(), QStringLiteral("delta notes"));
        zoom.txt_EditText()->setPlainText(QStringLiteral("changed"));
        zoom.cmd_saveclose()->click();
        return dialog.result();
    });
    scripts.then([](QDialog &dialog) {
        EXPECT_EQ(static_cast<ListItemEditor &>(dialog).Text(1)->toPlainText(), QStringLiteral("Charlie"));
        static_cast<ListItemEditor &>(dialog).Command1_Click();
        return dialog.result();
    });
    process.items[3].notes = QStringLiteral("delta notes");
    // No parent window is given, so the item has to come from the editItemIndex option rather than
    // from the list's current row.
    ASSERT_TRUE(formRegistry().open(Form::EditEditor, nullptr,
        {{QStringLiteral("editItemIndex"), 3}, {QStringLiteral("zoomBox"), 1}}));
    EXPECT_EQ(process.items[3].notes, QStringLiteral("delta notes"));
    ASSERT_TRUE(formRegistry().open(Form::EditEditor, nullptr, {{QStringLiteral("editItemIndex"), 2}}));
    EXPECT_EQ(scripts.shown, (QStringList{QStringLiteral("Frm_TextEdit"), QStringLiteral("editBox_Form")}));
    EXPECT_TRUE(formRegistry().has(Form::InsertEditor));
    // The insert editor's registration goes with the list, so a later open by name cannot reach a
    // destroyed list.
    list.reset();
    EXPECT_FALSE(formRegistry().has(Form::InsertEditor));
}

TEST_F(ItemEditorTest, AnEditOfNoItemWritesNowhere)
{
    const QList<RiskItem> before = process.items;
    // One below the range, the first index past the four items, and one far beyond. Each must give
    // an empty editor whose OK changes nothing.
    for (qsizetype index : {qsizetype(-1), qsizetype(4), qsizetype(40)}) {
        list->session().editItemIndex = index;
        ListItemEditor editor(EditorMode::Edit, workshop, list->session(), QFont(), list.get());
        EXPECT_EQ(editor.Text(1)->toPlainText(), QString());
        editor.Text(1)->setPlainText(QStringLiteral("typed"));
        editor.Command6_Click();
        // Compares the whole list, so an appended item would fail here just as a changed one
        // would.
        EXPECT_EQ(process.items, before) << index;
    }
}

TEST_F(ItemEditorTest, OwnersAndTheNewEntries)
{
    // Has to exist before the editor is built, as the New entry is offered only while the
    // Preferences window is registered.
    RecordingForm preferences(Form::Preferences);
    process.ownerTypes[0].entries = {QStringLiteral("Ann")};
    // Keeps the root-cause type but empties its entries, which is what leads to the offer to
    // define some further down.
    process.rootCauseTypes[0].entries.clear();
    list->session().editItemIndex = 0;
    ListItemEditor editor(EditorMode::Edit, workshop, list->session(), QFont(), list.get());
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // Only the New entry: "Unallocated" shows.
    EXPECT_EQ(editor.Combo1()->count(), 1);
    EXPECT_EQ(editor.Combo1()->itemText(0), QStringLiteral("New Risk..."));
    EXPECT_EQ(editor.Combo1()->currentIndex(), -1);
    // Assigning Ann twice keeps both, before the New entry.
    for (int i = 0; i < 2; ++i) {
        editor.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        editor.List1()->setCurrentRow(0);
        emit editor.List1()->itemClicked(editor.List1()->currentItem());
    }
    // Two times Ann and the New entry make three, with New still last at index 2.
    EXPECT_EQ(editor.Combo1()->count(), 3);
    EXPECT_EQ(editor.Combo1()->itemText(2), QStringLiteral("New Risk..."));
    // Choosing the New entry opens the Preferences on the owners.
    editor.Combo1()->setCurrentIndex(2);
    ASSERT_EQ(preferences.openings.size(), 1);
    EXPECT_EQ(preferences.openings[0].value(QStringLiteral("innerTab")).toInt(), 0);
    // The New entry is a command and not a value, so the selection goes back to the first owner
    // once the Preferences have opened.
    EXPECT_EQ(editor.Combo1()->currentIndex(), 0);
    // No root-cause definitions: the offer to define some.
    {
        ScopedPrompt answers;
        answers.answerMsgBox(MsgResult::Yes, QStringLiteral("There are no definitions for: Root cause - would you like to define some now?"));
        editor.findChild<QPushButton *>(QStringLiteral("Command21"))->click();
    }
    EXPECT_EQ(preferences.openings.size(), 2);
    // The innerTab option tells the two halves apart: 0 for the owners above, 1 for the root
    // causes here.
    EXPECT_EQ(preferences.openings[1].value(QStringLiteral("innerTab")).toInt(), 1);
    // Delete takes the selected entry away.
    editor.findChild<QPushButton *>(QStringLiteral("Command3"))->click();
    editor.Command6_Click();
    // Ann was assigned twice and one was deleted, so one is left. The New entry is in the same box
    // but must not be stored as an owner.
    EXPECT_EQ(process.items[0].owners, QStringList{QStringLiteral("Ann")});
    EXPECT_TRUE(process.items[0].rootCauses.isEmpty());
    EXPECT_EQ(process.assignedOwnerType, 0);
}

TEST_F(ItemEditorTest, BoxesStackAsTheProcessUsesThem)
{
    struct Case
    {
        qint16 use2, use6, owners, rootCauses;
        const char *picture;
    };
    // The second case drops box 2, so box 6 has to close up to box 1; the third drops both owner
    // halves, so the frame below box 6 goes.
    const Case cases[] = {{1, 1, 1, 1, "editor-insert"}, {0, 1, 1, 1, "editor-boxes-1-and-6"},
        {1, 1, 0, 0, "editor-no-owners"}};
    for (const Case &c : cases) {
        process.useBox2 = c.use2;
        process.useBox6 = c.use6;
        // Boxes 3 to 5 are off throughout the loop, so box 6 directly follows box 2 or box 1.
        process.useBox3 = process.useBox4 = process.useBox5 = 0;
        process.showOwner = c.owners;
        process.showSublist = c.rootCauses;
        ListItemEditor editor(EditorMode::Insert, workshop, list->session(), QFont(), list.get());
        editor.show();
        // Geometry and the saved picture are read only after the window is exposed, when the
        // layout has been applied.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        // QRect::bottom is the last row inside the rectangle, hence the + 1: a frame at y 10 with
        // height 20 has its bottom at 29, and the next one starts at 30.
        EXPECT_EQ(editor.Frame(6)->y(), c.use2 ? editor.Frame(2)->geometry().bottom() + 1 : editor.Frame(1)->geometry().bottom() + 1);
        EXPECT_EQ(editor.Frame2()->isVisible(), bool(c.owners || c.rootCauses));
        if (editor.Frame2()->isVisible()) {
            EXPECT_EQ(editor.Frame2()->y(), editor.Frame(6)->geometry().bottom() + 1);
        }
        // Everything inside the dialog, the buttons below the last frame.
        auto *ok = editor.findChild<QPushButton *>(QStringLiteral("Command6"));
        EXPECT_LE(ok->geometry().bottom(), editor.height());
        // The last visible frame is Frame2 when it is shown and the frame of box 6 otherwise.
        EXPECT_GT(ok->y(), (editor.Frame2()->isVisible() ? editor.Frame2() : editor.Frame(6))->geometry().bottom());
        EXPECT_EQ(editor.findChild<QLabel *>(QStringLiteral("Label1"))->text(), process.box1Caption);
        ASSERT_TRUE(editor.grab().save(folderOut() + QStringLiteral("/%1.png").arg(QLatin1String(c.picture))));
    }
    // The fullest layout, which the loop above leaves out. The last case has turned the owner
    // halves off, and they stay off here.
    process.useBox3 = process.useBox4 = process.useBox5 = 1;
    list->session().editItemIndex = 1;
    ListItemEditor editor(EditorMode::Edit, workshop, list->session(), QFont(), list.get());
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    EXPECT_TRUE(editor.findChild<QLabel *>(QStringLiteral("Label9"))->isVisible());
    ASSERT_TRUE(editor.grab().save(folderOut() + QStringLiteral("/editor-edit-all-boxes.png")));
}

// Corrects "Suplier" and cancels at the word "Cancelme".
class ScriptedCorrector : public spell::Corrector
{
public:
    spell::Decision decide(const spell::Misspelling &m) override
    {
        // Recorded before the decision, so the word that cancels the check is in the list too.
        shown.append(m.word);
        if (m.word == QLatin1String("Cancelme"))
            return {spell::Action::Cancel, {}};
        // Other unknown words are replaced by themselves, which leaves the text as it was and lets
        // the check go on.
        return {spell::Action::Change, m.word == QLatin1String("Suplier") ? QStringLiteral("Supplier") : m.word};
    }
    QStringList shown;
};

TEST_F(ItemEditorTest, SpellCheckStopsAtACancelledBox)
{
    if (spell::findDictionary(spell::systemDictionaryFolders(), QStringLiteral("en_GB")).isEmpty())
        GTEST_SKIP() << "no English (British) dictionary installed";
    list->session().editItemIndex = 0;
    ListItemEditor editor(EditorMode::Edit, workshop, list->session(), QFont(), list.get());
    ScriptedCorrector corrector;
    // Replaces the spelling dialog with the script, so the check runs without a window waiting for
    // an answer.
    editor.setCorrector(&corrector);
    editor.Text(1)->setPlainText(QStringLiteral("Suplier late"));
    editor.Text(2)->setPlainText(QStringLiteral("Suplier Cancelme"));
    editor.Text(3)->setPlainText(QStringLiteral("Suplier"));
    QTest::keyClick(editor.Text(1), Qt::Key_F7);
    EXPECT_EQ(editor.Text(1)->toPlainText(), QStringLiteral("Supplier late"));
    // "Suplier" was corrected before the cancel came, yet the box keeps its old text: corrections
    // are written back for a box as a whole, and a cancel drops those of the current box.
    EXPECT_EQ(editor.Text(2)->toPlainText(), QStringLiteral("Suplier Cancelme"));
    EXPECT_EQ(editor.Text(3)->toPlainText(), QStringLiteral("Suplier"));
    // Two words from box 2 and one from box 1. Box 3 is missing, so the cancel ended the whole
    // check and not just the one box.
    EXPECT_EQ(corrector.shown, (QStringList{QStringLiteral("Suplier"), QStringLiteral("Suplier"), QStringLiteral("Cancelme")}));
}

TEST_F(ItemEditorTest, TheZoomEditorWritesIntoTheEditorsBoxesOnly)
{
    process.useBox3 = process.useBox4 = process.useBox5 = 0;
    list->session().editItemIndex = 1;
    ListItemEditor editor(EditorMode::Edit, workshop, list->session(), QFont(), list.get());
    editor.Text(2)->setPlainText(QStringLiteral("second"));
    Frm_TextEdit zoom(process, QFont(), &editor);
    // Gives the zoom editor its target, the box number and the starting text; without it there
    // would be no box to write into.
    zoom.SetUp(&editor, 1, editor.Text(1)->toPlainText());
    zoom.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&zoom));
    EXPECT_TRUE(zoom.opt_WhichTextBox(1)->isChecked());
    // Box 3 is off in the process, so its choice is hidden; boxes 1 and 6 can be chosen.
    EXPECT_FALSE(zoom.opt_WhichTextBox(3)->isVisible());
    EXPECT_TRUE(zoom.opt_WhichTextBox(6)->isVisible());
    EXPECT_EQ(zoom.opt_WhichTextBox(2)->text(), process.box2Caption);
    zoom.txt_EditText()->setPlainText(QStringLiteral("Bravo edited"));
    zoom.txt_EditText()->moveCursor(QTextCursor::End);
    // Ctrl+Return breaks the line. The cursor was moved to the end first, as setting the text
    // leaves it at the start and the new line would come before "Bravo".
    QTest::keyClick(zoom.txt_EditText(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(zoom.txt_EditText(), QStringLiteral("line"));
    // Switching first writes the text into the box being left, then loads the chosen one; both
    // halves are checked below.
    zoom.opt_WhichTextBox(2)->click();
    EXPECT_EQ(zoom.txt_EditText()->toPlainText(), QStringLiteral("second"));
    EXPECT_EQ(editor.Text(1)->toPlainText(), QStringLiteral("Bravo edited\nline"));
    ASSERT_TRUE(zoom.grab().save(folderOut() + QStringLiteral("/zoom-editor.png")));
    // Cancel keeps what switching wrote and drops the rest.
    zoom.txt_EditText()->setPlainText(QStringLiteral("dropped"));
    QTest::keyClick(zoom.txt_EditText(), Qt::Key_Escape);
    EXPECT_FALSE(zoom.isVisible());
    EXPECT_EQ(editor.Text(2)->toPlainText(), QStringLiteral("second"));
    // The editor itself was not answered with OK, so the item still has its first text although
    // box 1 has changed.
    EXPECT_EQ(process.items[1].text, QStringLiteral("Bravo"));

    // The spelling dialog as the check shows it.
    SpellDialog dialog(list.get());
    // A made-up misspelling is enough here: the word starts at position 0 of "Suplier late", and
    // no dictionary is needed.
    dialog.present(spell::Misspelling{QStringLiteral("Suplier"), 0, {QStringLiteral("Supplier")}, QStringLiteral("Suplier late")});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_TRUE(dialog.grab().save(folderOut() + QStringLiteral("/spell-dialog.png")));
}

}  // namespace
}  // namespace tallix::rirare::testing
