#include "rirare/itemlist/forms/tests/ItemListFixture.h"

#include "common/Files.h"
#include "common/forms/Clipboard.h"
#include "rirare/itemlist/forms/Frm_TextEdit.h"
#include "rirare/itemlist/forms/ListItemEditor.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/tests/RirareSuite.h"
#include "testing/ScopedPrompt.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace tallix::rirare::testing {
namespace {

// rirare started in SETUP over slidehost's show on the fixture process "risks.mtx".
class ItemListRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(r.startEditing());
        rirare.exitProgram = [this](int) { ++ends; };
        rirare.Main(QStringLiteral("risks.mtx,Setup"));
        list = rirare.listWindow();
        ASSERT_TRUE(list);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    }
    void TearDown() override { forms::setClipboardSeam({}); }

    RirareSuite r;
    tallix::testing::ScopedPrompt prompt;
    Rirare rirare;
    int ends = 0;
    xyVote *list = nullptr;
    QString clipboard;
};

// rirare started in SETUP over slidehost's show with a fixture process: two items inserted (one
// through the zoom editor, one in the editor's own box), one edited, one ticked off, the list
// sorted, the unticked item removed with Ctrl+Delete, and the list closed with Save. The file
// read back holds the items with identifiers 0 to n-1 and their category memberships.
TEST_F(ItemListRoad, InsertEditTickSortRemoveAndSave)
{
    ModalScripts scripts;
    forms::CellGrid *grid = list->Grid_Items();
    ASSERT_EQ(grid->rows(), 4);
    grid->setFocus();

    // The first new item through the zoom editor, the second in box 1 of the editor.
    scripts
        .then([](QDialog &dialog) {
            auto &zoom = static_cast<Frm_TextEdit &>(dialog);
            zoom.txt_EditText()->setPlainText(QStringLiteral("Power cut"));
            zoom.cmd_saveclose()->click();
            return dialog.result();
        })
        .then([](QDialog &dialog) {
            static_cast<ListItemEditor &>(dialog).Command6_Click();
            return dialog.result();
        })
        .then([](QDialog &dialog) {
            static_cast<Frm_TextEdit &>(dialog).Cmd_Cancel()->click();
            return dialog.result();
        })
        .then([](QDialog &dialog) {
            auto &editor = static_cast<ListItemEditor &>(dialog);
            editor.Text(1)->setPlainText(QStringLiteral("Flood"));
            editor.Command6_Click();
            return dialog.result();
        });
    QTest::keyClick(grid, Qt::Key_Insert);
    list->button(QStringLiteral("cmd_Insert"))->click();
    ASSERT_EQ(rirare.process().items.size(), 5);
    EXPECT_EQ(grid->textMatrix(5, 0), QStringLiteral("E"));

    // Edit the second item by a double click on its text.
    scripts.then([](QDialog &dialog) {
        auto &editor = static_cast<ListItemEditor &>(dialog);
        editor.Text(1)->setPlainText(QStringLiteral("Fire in the store"));
        editor.Command6_Click();
        return dialog.result();
    });
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
        grid->viewport()->mapFrom(grid, QPoint(grid->colPos(2) + 8, grid->rowPos(2) + 4)));
    EXPECT_EQ(grid->textMatrix(2, 2), QStringLiteral("Fire in the store"));

    // Untick the first item, sort by item number, remove what is unticked.
    QWidget *fixed = grid->findChild<QWidget *>(QStringLiteral("fixedColumns"));
    QWidget *surface = fixed && fixed->isVisible() ? static_cast<QAbstractScrollArea *>(fixed)->viewport() : grid->viewport();
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->mapFrom(grid, QPoint(grid->colPos(0) + 4, grid->rowPos(1) + 4)));
    EXPECT_FALSE(rirare.process().items[0].selectedForVoting);
    list->listReorderAlpha_Click();
    prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("Please confirm that you want to delete ALL UNTICKED items"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(rirare.process().items.size(), 4);

    // Close with Save under the process's own name.
    prompt.answerMsgBox(MsgResult::Yes, QStringLiteral("Would you like to save before quitting?"))
        .answerInput(QStringLiteral("risks.mtx"), QStringLiteral("Please enter a filename for this process"));
    list->button(QStringLiteral("cmd_Close"))->click();
    EXPECT_EQ(ends, 1);

    RirareProcess saved;
    ASSERT_EQ(loadProcessFile(saved, r.file(QStringLiteral("risks.mtx")), LoadHooks()), LoadResult::Loaded);
    QStringList texts;
    QList<qint16> identifiers;
    for (const RiskItem &item : saved.items) {
        texts.append(item.text);
        identifiers.append(item.identifierIndex);
    }
    EXPECT_EQ(texts, (QStringList{"Fire in the store", "Late delivery", "Power cut", "Flood"}));
    QList<qint16> sorted = identifiers;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (QList<qint16>{0, 1, 2, 3}));
    QList<qint16> members;
    for (const Category &category : saved.categories)
        members += category.members;
    std::sort(members.begin(), members.end());
    // Every item in one category, by its renumbered identifier.
    EXPECT_EQ(members, (QList<qint16>{0, 1, 2, 3}));
}

// rirare in SETUP: an item file imported and two lines pasted, the process saved under a new name
// and kept as a template; the template loaded without its items leaves an empty untitled list;
// the saved process opened again brings back its items in their order.
TEST_F(ItemListRoad, ImportPasteSaveAsTemplateAndOpen)
{
    clipboard = QStringLiteral("Theft of tools\tkeep the store locked\r\nStorm damage\r\n");
    forms::setClipboardSeam({[this] { return clipboard; }, [this](const QString &text) { clipboard = text; }});
    QStringList expected;
    for (const RiskItem &item : rirare.process().items)
        expected.append(item.text);
    expected += {QStringLiteral("Pump failure"), QStringLiteral("Theft of tools"), QStringLiteral("Storm damage")};

    const QString items = r.file(QStringLiteral("new-items.txt"));
    ASSERT_TRUE(writeWholeFile(items, QStringLiteral("Pump failure\r\nNotes/comments: check the seals\r\n")));
    prompt.answerOpenFile(items);
    list->action(QStringLiteral("importMenu"))->trigger();
    list->Grid_Items()->setFocus();
    QTest::keyClick(list->Grid_Items(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(rirare.process().items.size(), expected.size());

    prompt.answerInput(QStringLiteral("plant"), QStringLiteral("Please enter a filename for this process"));
    list->action(QStringLiteral("saveAsMenu"))->trigger();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("tallix matrix: plant"));
    const QString plantTemplate = list->templateFolder() + QStringLiteral("plant.mtt");
    prompt.answerSaveFile(plantTemplate, QStringLiteral("Save meeting template as"));
    list->action(QStringLiteral("saveTemplateAsMenu"))->trigger();
    ASSERT_TRUE(fileExists(plantTemplate));

    prompt.answerOpenFile(plantTemplate, QStringLiteral("Load meeting template"))
        .answerMsgBox(MsgResult::No, QStringLiteral("Import item list?"));
    list->action(QStringLiteral("loadTemplateMenu"))->trigger();
    EXPECT_TRUE(rirare.process().items.isEmpty());
    EXPECT_TRUE(rirare.process().isUntitled());
    EXPECT_EQ(list->Grid_Items()->rows(), 1);

    prompt.answerOpenFile(r.file(QStringLiteral("plant.mtx")));
    list->action(QStringLiteral("openMenu"))->trigger();
    QStringList texts;
    for (int row = 1; row < list->Grid_Items()->rows(); ++row)
        texts.append(list->Grid_Items()->textMatrix(row, 2));
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(rirare.process().items[qsizetype(expected.size()) - 3].notes, QStringLiteral("check the seals"));

    prompt.answerMsgBox(MsgResult::No, QStringLiteral("Would you like to save before quitting?"));
    list->button(QStringLiteral("cmd_Close"))->click();
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace tallix::rirare::testing
