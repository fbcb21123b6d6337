// What the item list keeps as the facilitator left it: the row menu's order, the legend's own
// line, the caption across full-screen turns, a one-line title, the keyboard on the grid, the grid
// colour in the process file and no multiple delete once results exist.
#include "rirare/itemlist/forms/tests/ItemListFixture.h"

#include "rirare/store/MtxCodec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace tallix::rirare::testing {
namespace {

using ItemListKeepsTest = ItemListFixture;

TEST_F(ItemListKeepsTest, TheRowMenuListsItsEntriesInOrderWithFormatBeforeTheCategories)
{
    QStringList order;
    for (const QAction *entry : list->list1menu()->actions()) {
        if (entry->isSeparator())
            continue;
        // An entry that opens a submenu is known by the name of its menu, any other by its own.
        order.append(entry->menu() ? entry->menu()->objectName() : entry->objectName());
    }
    const QStringList expected{"list1menuEdit", "list1menuAdditem", "list1menuRemoveitem", "list1MoveUp",
        "list1MoveDown", "list1Format", "listCategories", "list1menuEditPreferences"};
    // indexOf gives -1 for a missing name, which is never greater than last, so a missing entry
    // fails here just as one out of order does.
    qsizetype last = -1;
    for (const QString &name : expected) {
        const qsizetype at = order.indexOf(name);
        EXPECT_GT(at, last) << name.toStdString() << " in " << order.join(QLatin1Char(' ')).toStdString();
        last = at;
    }
    // The loop allows other entries in between; these two must be direct neighbours, separators
    // aside.
    EXPECT_EQ(order.indexOf(QStringLiteral("list1Format")) + 1, order.indexOf(QStringLiteral("listCategories")));
}

TEST_F(ItemListKeepsTest, TheDiversityLegendStandsBetweenTheGridAndTheButtonsAtEitherSize)
{
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        list->resize(size);
        // Clicks only while no diversities are shown, so a legend still up from the first size is
        // checked again after the resize alone.
        if (!list->diversityShown())
            list->listDiversity_Click();
        QLabel *legend = list->LabelAssessmentLegend();
        ASSERT_TRUE(legend->isVisible());
        const QRect placed = legend->geometry();
        EXPECT_GE(placed.top(), grid()->geometry().bottom());
        EXPECT_TRUE(list->rect().contains(placed));
        for (QPushButton *button : list->findChildren<QPushButton *>()) {
            // Hidden buttons take no room on the screen, so their geometry does not count.
            if (button->isVisible()) {
                EXPECT_FALSE(placed.intersects(button->geometry())) << button->objectName().toStdString();
            }
        }
    }
}

TEST_F(ItemListKeepsTest, TheCaptionComesBackAsItWasWhateverTheFullScreenTurns)
{
    struct Case
    {
        const char *caption;
        QList<bool> turns;
        const char *expected;
    };
    // The turns are ShowFullScreen arguments in order. A repeated true must not replace the kept
    // caption, a false with no full screen before it must leave the caption alone, and an empty
    // caption comes back as the bare program name. Each row ends with false, so the next one
    // starts from the normal window.
    const Case cases[] = {
        {"tallix matrix: risks", {false}, "tallix matrix: risks"},
        {"tallix matrix: risks", {true, false}, "tallix matrix: risks"},
        {"tallix matrix: risks", {true, true, false}, "tallix matrix: risks"},
        {"tallix matrix: risks", {true, false, false}, "tallix matrix: risks"},
        {"", {true, false}, "tallix matrix"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.turns.size());
        list->setWindowTitle(QLatin1String(c.caption));
        for (const bool full : c.turns)
            list->ShowFullScreen(full);
        EXPECT_EQ(list->windowTitle(), QLatin1String(c.expected));
    }
}

TEST_F(ItemListKeepsTest, APasteIntoTheTitleStaysOneLine)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\r\nc\nd"));
    QLineEdit *title = list->xyVoteTitle();
    title->setText(QStringLiteral("Plant risks "));
    title->setFocus();
    // Puts the cursor at the end with nothing selected, so the paste adds to the title instead of
    // replacing it.
    title->end(false);
    QTest::keySequence(title, QKeySequence::Paste);
    // The tab, the CR LF pair and the lone LF each become one space, so "a\tb\r\nc\nd" arrives as
    // "a b c d".
    EXPECT_EQ(title->text(), QStringLiteral("Plant risks a b c d"));
    EXPECT_EQ(process.listTitle, title->text());
    EXPECT_EQ(title->cursorPosition(), title->text().size());
}

TEST_F(ItemListKeepsTest, TheGridHasTheKeyboardWheneverTheListShows)
{
    list->xyVoteTitle()->setFocus();
    // Makes sure the title really had the focus; otherwise the last check could pass without the
    // list having moved it.
    ASSERT_EQ(list->focusWidget(), list->xyVoteTitle());
    list->hide();
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    EXPECT_EQ(list->focusWidget(), grid());
}

TEST_F(ItemListKeepsTest, TheGridColourIsTheProcessFieldAndComesBackFromTheFile)
{
    ScopedPrompt answers;
    answers.answerColour(QColor(255, 0, 0));
    list->action(QStringLiteral("list1menuBgndColour"))->trigger();
    // The field keeps red in its lowest byte, so QColor(255, 0, 0) is stored as 255.
    EXPECT_EQ(process.sideListBackColour, 255);
    EXPECT_EQ(grid()->palette().color(QPalette::Base), QColor(255, 0, 0));
    ASSERT_TRUE(saveProcessFile(process, process.processPath, ReferenceSize()).ok);

    // A fresh process and a second list show that the colour comes from the file and not from the
    // first window's state.
    RirareProcess reopened;
    ASSERT_EQ(loadProcessFile(reopened, process.processPath, LoadHooks()), LoadResult::Loaded);
    EXPECT_EQ(reopened.sideListBackColour, 255);
    xyVote again(reopened);
    again.showRiskList();
    EXPECT_EQ(again.Grid_Items()->palette().color(QPalette::Base), QColor(255, 0, 0));
}

TEST_F(ItemListKeepsTest, CtrlDeleteIsRefusedOnceVotesRecHoldsResultsOfTheProcess)
{
    // The name ends in item number, C and assessment number, so 1C1 is a result of the first item
    // on the first assessment.
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 1, QStringLiteral("4;"))});
    // Bravo is the one item not selected for voting, and the final column check finds it still in
    // its place.
    process.items[1].selectedForVoting = false;
    list->showRiskList();
    grid()->setFocus();
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("You can only do a multiple delete when you have no data*"));
    QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(column(2), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
}

}  // namespace
}  // namespace tallix::rirare::testing
