/*
 * Drives the item list window of rirare through its grid, menus, buttons and close paths, and
 * checks what the window shows against what the process holds. The tests change the shared process
 * directly, have the window refill its grid from it, then send keys, clicks or direct calls and
 * read both sides back. Scripted prompts stand in for message boxes, and host stubs take the
 * window's requests to save, name and unload. Grid rows count the heading as row 0, so the item at
 * index n is on row n + 1. Because edits to the process reach the grid at a refill, the order of
 * change, refill and click matters in every test that mixes them.
 */
#include "rirare/itemlist/forms/tests/ItemListFixture.h"

#include "rirare/itemlist/ItemGrid.h"
#include "rirare/itemlist/forms/ListItemEditor.h"
#include "testing/Pictures.h"

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace tallix::rirare::testing {
namespace {

// Adds nothing to the fixture but a suite name of its own; the closing tests further down derive
// from it to add a host.
class ItemListWindowTest : public ItemListFixture
{
};

// Sets scores, notes and ticks in the process, refills once, and reads the cells back, first as
// averages and then as diversities.
TEST_F(ItemListWindowTest, GridShowsIdentifiersMarksTextsAndBandedScores)
{
    process.items[0].savedAverage[0] = 2.0f;  // band 0's limit: its colour
    process.items[0].savedAverage[2] = 5.5f;  // above the last band: none
    process.items[1].notes = QStringLiteral("why");
    process.items[1].selectedForVoting = false;
    process.items[2].savedAverage[2] = 2.5f;
    list->showRiskList();

    // Identifier, notes mark and text are the three fixed columns, and the score columns follow.
    // Column 3 shows average 0 and column 4 shows average 2, so a score's array index is not its
    // offset among the columns.
    EXPECT_EQ(grid()->cols(), 5);
    EXPECT_EQ(grid()->fixedCols(), 3);
    EXPECT_EQ(grid()->textMatrix(0, 3), QStringLiteral("Likelihood"));
    EXPECT_EQ(column(0), (QStringList{"A", "B", "C", "D"}));
    // An item without an average gets an empty cell, not "0.00".
    EXPECT_EQ(column(3), (QStringList{"2.00", "", "", ""}));
    EXPECT_EQ(column(4), (QStringList{"5.50", "", "2.50", ""}));
    // A band includes its limit: 2.0 still has band 0's colour, 2.5 has another band's, and 5.5
    // has none. A cell without a colour of its own reports 0.
    EXPECT_EQ(grid()->cellBackColour(1, 3), 65280);
    EXPECT_EQ(grid()->cellBackColour(1, 4), 0);
    EXPECT_EQ(grid()->cellBackColour(3, 4), 33023);
    // The mark in column 0 stands for the tick and the one in column 1 for notes. Bravo on row 2
    // is unticked but has notes, so its two cells must come out opposite.
    EXPECT_EQ(grid()->cellBackColour(1, 0), kMarkedColour);
    EXPECT_EQ(grid()->cellBackColour(2, 0), 0);
    EXPECT_EQ(grid()->cellBackColour(2, 1), kMarkedColour);
    // The first item row is selected; every caption of the window is whole.
    EXPECT_EQ(grid()->row(), 1);
    // A button at least as wide as its size hint has room for its caption. Hidden buttons are
    // passed over.
    for (QPushButton *button : list->findChildren<QPushButton *>()) {
        if (button->isVisible()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
        }
    }

    // F3 shows diversities without band colours, with the legend.
    process.items[2].diversity[2] = 0.456f;
    // The cell at row 3, column 4 had a band colour a moment ago, so the refill must clear old
    // colours as well as replace texts. The value 0.456 is rounded to whole percent, giving 46%.
    QTest::keyClick(grid(), Qt::Key_F3);
    EXPECT_TRUE(list->diversityShown());
    EXPECT_EQ(grid()->textMatrix(3, 4), QStringLiteral("46%"));
    EXPECT_EQ(grid()->cellBackColour(3, 4), 0);
    EXPECT_TRUE(list->LabelAssessmentLegend()->isVisible());
    EXPECT_EQ(list->LabelAssessmentLegend()->text(), QStringLiteral("Diversity"));
    // The grid keeps the focus through the refill, so the keys stay the list's.
    EXPECT_TRUE(grid()->hasFocus());
}

// A refill rebuilds the rows but must respect two things from before it: column widths the user
// dragged, and the current item where the session's index still points to one.
TEST_F(ItemListWindowTest, RefillsKeepDraggedWidthsAndFallBackToTheFirstRow)
{
    // The first fill fits every column into the grid.
    QApplication::processEvents();
    // A scroll range of 0 means that no column sticks out of the view. Pending events are handled
    // first so that the widths are read after the layout has settled.
    EXPECT_EQ(grid()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(grid()->colWidth(2), grid()->colWidth(3));
    grid()->horizontalHeader()->resizeSection(3, 177);
    // Four items have indices 0 to 3, so 4 is one past the end and the selection falls back to row
    // 1. Index 2 below is valid and gives row 3.
    list->session().currentListIndex = 4;
    list->showRiskList();
    EXPECT_EQ(grid()->colWidth(3), 177);
    EXPECT_EQ(grid()->row(), 1);
    list->session().currentListIndex = 2;
    list->showRiskList();
    EXPECT_EQ(grid()->row(), 3);

    // An empty list: the heading row alone.
    process.items.clear();
    list->showRiskList();
    EXPECT_EQ(grid()->rows(), 1);
    // With no item row to select, the current row is the heading's 0; code that turns a row into
    // an item index must expect this.
    EXPECT_EQ(grid()->row(), 0);
}

// The tick exists twice, as the identifier cell's colour and as flags on the item. A click on the
// cell flips both; a click elsewhere in the row copies the cell's state to the item.
TEST_F(ItemListWindowTest, ClicksOnTheIdCellTickItemsForVoting)
{
    // The per-assessment flags start as true so that the first click has something to clear. The
    // tick carries them along: flag 9 is checked after unticking and flag 0 after ticking again.
    process.items[1].voteOnAssessment.fill(true);
    click(2, 0);
    EXPECT_EQ(grid()->cellBackColour(2, 0), 0);
    EXPECT_FALSE(process.items[1].selectedForVoting);
    EXPECT_FALSE(process.items[1].voteOnAssessment[9]);
    EXPECT_EQ(list->session().clickedItemIndex, 1);
    EXPECT_EQ(process.currentItemText, QStringLiteral("Bravo"));
    click(2, 0);
    EXPECT_TRUE(process.items[1].selectedForVoting);
    EXPECT_TRUE(process.items[1].voteOnAssessment[0]);

    // A click elsewhere brings the item in line with its cell.
    process.items[2].selectedForVoting = false;
    // The flag was changed without a refill, so the cell on row 3 still shows the tick. The cell
    // wins, and the item is ticked again.
    click(3, 2);
    EXPECT_TRUE(process.items[2].selectedForVoting);
    EXPECT_EQ(grid()->col(), 2);
}

TEST_F(ItemListWindowTest, RightClicksOpenTheRowMenuOnItemRowsOnly)
{
    // A right click on the heading row must leave both session indices at -1, as there is no item
    // there for the menu's commands to work on.
    click(0, 3, Qt::RightButton);
    EXPECT_EQ(list->session().currentListIndex, -1);
    EXPECT_EQ(list->session().clickedItemIndex, -1);
    EXPECT_FALSE(list->list1menu()->isVisible());

    // The 4 is a value the right click has to replace: on the text column it sets the graph's
    // assessment to 1.
    process.graphAssessment = 4;
    click(3, 2, Qt::RightButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->list1menu()->isVisible(); }, 5000));
    EXPECT_EQ(process.graphAssessment, 1);
    EXPECT_EQ(list->session().clickedItemIndex, 2);
    QMenu *first = list->findChild<QMenu *>(QStringLiteral("listReorderC1"));
    EXPECT_EQ(first->title(), QStringLiteral("A1: Likelihood"));
    EXPECT_TRUE(first->menuAction()->isVisible());
    EXPECT_FALSE(list->findChild<QMenu *>(QStringLiteral("listReorderC2"))->menuAction()->isVisible());
    EXPECT_FALSE(list->findChild<QMenu *>(QStringLiteral("listReordermultiplot"))->menuAction()->isVisible());
    // Entries whose windows the program lacks are not offered.
    EXPECT_TRUE(list->action(QStringLiteral("list1MoveUp"))->isVisible());
    EXPECT_FALSE(list->action(QStringLiteral("listCategories"))->isVisible());
    EXPECT_FALSE(list->action(QStringLiteral("list1menuEditPreferences"))->isVisible());
    list->list1menu()->hide();

    // While this recording form exists, the program has a Categories window. The menu has to be
    // opened again for its entry to appear, which shows that the offer is worked out anew and not
    // fixed when the window is built.
    RecordingForm categories(Form::Categories);
    click(3, 2, Qt::RightButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->list1menu()->isVisible(); }, 5000));
    QAction *modify = list->action(QStringLiteral("listCategories"));
    EXPECT_TRUE(modify->isVisible());
    list->list1menu()->hide();
    modify->trigger();
    EXPECT_EQ(categories.openings.size(), 1);
}

// Commands that need a window or a host stay hidden until there is one. The test looks at the
// menus first without either and then with both.
TEST_F(ItemListWindowTest, MenusOfferOnlyCommandsThatExist)
{
    QMenuBar *bar = list->findChild<QMenuBar *>(QStringLiteral("menuBar"));
    ASSERT_TRUE(bar);
    // Collects the titles of the visible top-level menus in bar order, so one comparison covers
    // both which menus show and their sequence.
    auto shownMenus = [&] {
        QStringList titles;
        for (QAction *menu : bar->actions())
            if (menu->isVisible())
                titles.append(menu->text());
        return titles;
    };
    // No hooks and no windows: the list's own commands only.
    const QStringList all
        = {QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Tools"), QStringLiteral("&Help")};
    EXPECT_EQ(shownMenus(), all);
    EXPECT_FALSE(list->action(QStringLiteral("saveMenu"))->isVisible());
    EXPECT_FALSE(list->action(QStringLiteral("menuSpellCheck"))->isVisible());
    EXPECT_FALSE(list->action(QStringLiteral("printMenu"))->isVisible());
    EXPECT_FALSE(list->action(QStringLiteral("menuEditData"))->isVisible());
    EXPECT_TRUE(list->action(QStringLiteral("importMenu"))->isVisible());
    EXPECT_FALSE(list->button(QStringLiteral("cmd_AutoStart"))->isVisible());
    EXPECT_FALSE(list->button(QStringLiteral("cmd_Assessments"))->isVisible());

    RecordingForm preferences(Form::Preferences);
    int saves = 0;
    // A local class cannot use the test's local variables, so the counter comes in through a
    // pointer. The incremented count is never 0 here and thus converts to true, a save that
    // worked.
    struct SavingHost : ListHostStub
    {
        int *saves = nullptr;
        bool saveProcess() override { return ++*saves; }
    } host;
    host.saves = &saves;
    list->setHost(&host);
    // The host and the Preferences window came after the list was first shown; showing it again
    // lets the commands be worked out with both present.
    list->hide();
    list->show();
    EXPECT_EQ(shownMenus(), all);
    EXPECT_TRUE(list->action(QStringLiteral("menuSpellCheck"))->isVisible());
    EXPECT_TRUE(list->button(QStringLiteral("cmd_AutoStart"))->isVisible());
    list->action(QStringLiteral("saveMenu"))->trigger();
    EXPECT_EQ(saves, 1);
    // Ctrl+P and Alt+P open the Preferences on the Autostart tab.
    QTest::keyClick(grid(), Qt::Key_P, Qt::AltModifier);
    ASSERT_EQ(preferences.openings.size(), 1);
    EXPECT_EQ(preferences.openings[0].value(QStringLiteral("tab")).toInt(), 4);
    EXPECT_EQ(preferences.openings[0].value(QStringLiteral("caller")).toString(), QStringLiteral("xyVote"));
}

// The quote mark is replaced as it is typed, and the corrected text has to reach the process's
// title as well as the field.
TEST_F(ItemListWindowTest, QuotesBecomeApostrophesWithAMessage)
{
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("You are not allowed to use quote marks \" in Rirare, please use ' instead"));
    list->xyVoteTitle()->clear();
    list->xyVoteTitle()->setFocus();
    QTest::keyClicks(list->xyVoteTitle(), QStringLiteral("Plant"));
    QTest::keyClick(list->xyVoteTitle(), Qt::Key_QuoteDbl, Qt::ShiftModifier);
    EXPECT_EQ(list->xyVoteTitle()->text(), QStringLiteral("Plant'"));
    EXPECT_EQ(process.listTitle, QStringLiteral("Plant'"));
    EXPECT_EQ(answers.asked().back().title, QStringLiteral("rirare"));
    // While the title has the focus, Delete is the title's.
    QTest::keyClick(list->xyVoteTitle(), Qt::Key_Home);
    // With the cursor at the start, Delete takes the "P" and no item. Were the key handled by the
    // list here, a removal question would come up instead.
    QTest::keyClick(list->xyVoteTitle(), Qt::Key_Delete);
    EXPECT_EQ(list->xyVoteTitle()->text(), QStringLiteral("lant'"));
    EXPECT_EQ(process.items.size(), 4);
}

// Removing an item shifts the identifiers after it, and category members refer to items by
// identifier, so both must be renumbered together.
TEST_F(ItemListWindowTest, RemovalAsksTwiceAndRenumbersTheShownIdentifiers)
{
    // Each identifier is in exactly one category. When Bravo's 1 goes, {0, 2, 3} closes up to {0,
    // 1, 2} and the second category is left empty but still exists.
    process.categories.append(Category{QStringLiteral("second"), {1}, true, false});
    process.categories[0].members = {0, 2, 3};
    grid()->setFocus();
    // setCurrentCell counts item rows from 0, while row() counts the heading too: 1 here is Bravo,
    // which row() would report as 2.
    grid()->setCurrentCell(1, 2);
    {
        // The answers are matched to the questions in this order; a "*" in the expected text
        // stands for whatever follows.
        ScopedPrompt answers;
        answers.answerMsgBox(MsgResult::Yes, QStringLiteral("Are you sure you want to remove: \r\nBravo\r\n"))
            .answerMsgBox(MsgResult::Yes, QStringLiteral("Are you REALLY sure you want to remove: *"));
        QTest::keyClick(grid(), Qt::Key_Delete);
    }
    EXPECT_EQ(column(2), (QStringList{"Alpha", "Charlie", "Delta"}));
    EXPECT_EQ(column(0), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(process.categories[0].members, (QList<qint16>{0, 1, 2}));
    EXPECT_TRUE(process.categories[1].members.isEmpty());
    // The refill after the removal selects the first row.
    EXPECT_EQ(grid()->row(), 1);
    EXPECT_EQ(list->session().currentListIndex, 0);
    // Removing the last row makes the new last row current.
    grid()->setCurrentCell(2, 2);
    // Called directly and with no answers scripted, so the two questions are not expected on this
    // path. Delta was on the last row, 3, and the current row moves up to 2 while the session's
    // index becomes -1.
    list->DeleteItemFromList();
    EXPECT_EQ(grid()->row(), 2);
    EXPECT_EQ(list->session().currentListIndex, -1);

    // Once votes exist a selected item is only deselected.
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("votes.rec"), QStringLiteral("\"x/RISKS.mtx1C1\",5,1,\"3\"\r\n")));
    // The record just written names the process in capitals and with a folder in front, and voting
    // must still count as started. Alpha is therefore kept, and answering Yes clears its tick.
    grid()->setCurrentCell(0, 2);
    {
        ScopedPrompt answers;
        answers.answerMsgBox(MsgResult::Yes, QStringLiteral("Voting has started you CAN NOT delete the item: *Would you like to deselect it*"));
        list->button(QStringLiteral("cmd_Remove"))->click();
    }
    EXPECT_EQ(process.items.size(), 2);
    EXPECT_FALSE(process.items[0].selectedForVoting);
}

// The bulk removal goes by the ticks: Bravo and Delta are unticked and go, and the two left are
// relettered A and B.
TEST_F(ItemListWindowTest, CtrlDeleteRemovesTheUntickedItemsBeforeAnyResult)
{
    process.items[1].selectedForVoting = false;
    process.items[3].selectedForVoting = false;
    list->showRiskList();
    grid()->setFocus();
    {
        ScopedPrompt answers;
        answers.answerMsgBox(MsgResult::Yes, QStringLiteral("Please confirm that you want to delete ALL UNTICKED items"));
        QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
    }
    EXPECT_EQ(column(2), (QStringList{"Alpha", "Charlie"}));
    EXPECT_EQ(column(0), (QStringList{"A", "B"}));
    // Every item ticked: nothing goes.
    {
        ScopedPrompt answers;
        answers.answerMsgBox(MsgResult::Yes, QStringLiteral("Please confirm*"));
        // The question comes before the search for unticked items, so it is asked even when there
        // is nothing to remove.
        list->multipleDelete();
    }
    EXPECT_EQ(process.items.size(), 2);
    // The process's own results file: only the message, even for unticked items.
    process.items[0].selectedForVoting = false;
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("risks.rec"), QStringLiteral("x")));
    // Alpha is unticked again so that there would be something to remove; the results file alone
    // must stop it, whatever its content.
    ScopedPrompt answers;
    answers.answerMsgBox(MsgResult::Ok, QStringLiteral("You can only do a multiple delete when you have no data*"));
    QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(process.items.size(), 2);
}

// A wheel event moves the list by one row in the direction of its sign, however large its delta,
// and stops at either end.
TEST_F(ItemListWindowTest, TheWheelScrollsOneRowANotchUntilTheLastRowShows)
{
    for (int i = 0; i < 40; ++i) {
        RiskItem item;
        item.text = QStringLiteral("More %1").arg(i);
        // The fixture's four items hold identifiers 0 to 3 and item numbers 1 to 4; the new ones
        // continue both series, making 44 items on rows 1 to 44.
        item.identifierIndex = qint16(4 + i);
        item.itemNumber = qint16(5 + i);
        process.items.append(item);
    }
    list->showRiskList();
    grid()->setTopRow(1);
    // Sends the wheel event straight to the viewport. One notch is a delta of 120, and a negative
    // delta scrolls down.
    auto turn = [&](int delta) {
        const QPoint at(grid()->width() / 2, grid()->height() / 2);
        QWheelEvent event(at, grid()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid()->viewport(), &event);
    };
    turn(1);
    EXPECT_EQ(grid()->topRow(), 1);
    // Three notches in a single event still move one row, from 1 to 2.
    turn(-360);
    EXPECT_EQ(grid()->topRow(), 2);
    // Sixty events are more than 44 items can use up, so the list is certain to be at its lower
    // end afterwards.
    for (int i = 0; i < 60; ++i)
        turn(-120);
    EXPECT_TRUE(grid()->rowIsVisible(grid()->rows() - 1));
    const int bottom = grid()->topRow();
    // Scrolling ends when the last row comes into view, not when it reaches the top, so the top
    // row stays below 44.
    EXPECT_LT(bottom, 44);
    turn(-120);
    EXPECT_EQ(grid()->topRow(), bottom);
    turn(120);
    EXPECT_EQ(grid()->topRow(), bottom - 1);
}

// Full screen hides the menu bar and the title field, blanks the window title and gives two
// buttons other captions; leaving it has to bring each back.
TEST_F(ItemListWindowTest, FullScreenAndBack)
{
    ListHostStub host;
    list->setHost(&host);
    list->setWindowTitle(QStringLiteral("tallix matrix: risks"));
    list->ShowFullScreen(true);
    EXPECT_EQ(list->windowTitle(), QString());
    EXPECT_FALSE(list->findChild<QMenuBar *>()->isVisible());
    EXPECT_FALSE(list->xyVoteTitle()->isVisible());
    EXPECT_EQ(list->cmd_AutoStart()->text(), QStringLiteral("&Start"));
    EXPECT_EQ(list->button(QStringLiteral("cmd_Close"))->text(), QStringLiteral("&Cancel"));
    list->ShowFullScreen(false);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("tallix matrix: risks"));
    EXPECT_TRUE(list->xyVoteTitle()->isVisible());
    EXPECT_EQ(list->cmd_AutoStart()->text(), QStringLiteral("Auto&Start"));

    // When there was no title to remember, the way back sets the plain program name instead of
    // leaving the window untitled.
    list->setWindowTitle(QString());
    list->ShowFullScreen(true);
    list->ShowFullScreen(false);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("tallix matrix"));

    // Cancel of the full-screen list in SETUP goes back to editing.
    host.mode = QStringLiteral("Setup");
    list->ShowFullScreen(true);
    list->button(QStringLiteral("cmd_Close"))->click();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->button(QStringLiteral("cmd_Close"))->text(), QStringLiteral("&Close"));
}

// The ways out: each keeps the window open when the work would be lost.
class ItemListClosing : public ItemListWindowTest, public ListHostStub
{
protected:
    // The base SetUp has to come first, as it provides the list. The fixture is its own host, so
    // the tests can read what the window asked of it from the members below.
    void SetUp() override
    {
        ItemListWindowTest::SetUp();
        list->setHost(this);
    }
    void unload() override { ++unloads; }
    void insertVoteIntoSlide(const QString &path) override { handedOver.append(path); }
    // Records what name was suggested and returns the scripted one; an empty name stands for a
    // cancelled prompt.
    QString askProcessFileName(const QString &suggestion) override
    {
        suggestions.append(suggestion);
        return nameGiven;
    }
    bool saveProcess() override { return saveWorks; }
    int unloads = 0;
    QStringList handedOver;
    QStringList suggestions;
    QString nameGiven;
    bool saveWorks = true;
};

// With saveOnClose at 1 the window saves without asking. A failed save must also take back the
// closing flag, or the session would still count as closing with its window open.
TEST_F(ItemListClosing, AutomaticSaveKeepsTheWindowWhenItFails)
{
    process.saveOnClose = 1;
    saveWorks = false;
    list->close();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(unloads, 0);
    EXPECT_FALSE(list->session().closingRirare);

    // Untitled: the name prompt; cancelled, the window stays too.
    process.processPath = process.resultsFolder + QStringLiteral("NULL");
    list->close();
    EXPECT_TRUE(list->isVisible());
    // One entry in all: the first close, of a process with a name, did not ask for one, and an
    // untitled process has nothing to suggest.
    EXPECT_EQ(suggestions, QStringList{QString()});

    // saveWorks is still false, so on this route the given name is what lets the window close.
    nameGiven = folder + QStringLiteral("named.mtx");
    list->close();
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(ItemListClosing, AskedSaveOffersTheProcessPath)
{
    struct Case
    {
        MsgResult answer;
        QString name;
        int unloads;
    };
    // The cases share one fixture, so the unload counts add up: Yes with a cancelled name stays
    // open at 0, No closes without a name prompt and makes 1, Yes with a name makes 2.
    const Case cases[] = {
        {MsgResult::Yes, QString(), 0},
        {MsgResult::No, QString(), 1},
        {MsgResult::Yes, QStringLiteral("x.mtx"), 2},
    };
    for (const Case &c : cases) {
        // A close that went through hid the window, so each case has to show it again.
        list->show();
        nameGiven = c.name;
        ScopedPrompt answers;
        answers.answerMsgBox(c.answer, QStringLiteral("Would you like to save before quitting?"));
        list->close();
        EXPECT_EQ(unloads, c.unloads);
        // True for the first case alone, the one where saving was wanted and the name was
        // cancelled.
        EXPECT_EQ(list->isVisible(), c.unloads == unloads && c.name.isEmpty() && c.answer == MsgResult::Yes);
    }
    // The name was asked for in the two Yes cases. The two paths handed over match the two closes
    // that went through, and they are the process's path, not the name typed.
    EXPECT_EQ(suggestions, (QStringList{process.processPath, process.processPath}));
    EXPECT_EQ(handedOver, (QStringList{process.processPath, process.processPath}));

    // DISPLAY never asks.
    list->show();
    mode = QStringLiteral("display");
    list->close();
    // No answers are scripted for this close; it goes through without a question and adds the
    // third unload.
    EXPECT_EQ(unloads, 3);
}

// Each reorder must change the process's order and refill the grid, so the texts and their scores
// move together.
TEST_F(ItemListWindowTest, WeightedReorderOfTheWindowRefillsTheGrid)
{
    // The number before "C1" is the item number: Alpha gets 1, Bravo 4, Charlie 3 and Delta 2.
    // With one assessment in the weighted sum, the descending order follows from these votes
    // directly.
    writeVotes({line(QStringLiteral("risks.mtx1C1"), 1, QStringLiteral("1;")),
        line(QStringLiteral("risks.mtx2C1"), 1, QStringLiteral("4;")),
        line(QStringLiteral("risks.mtx3C1"), 1, QStringLiteral("3;")),
        line(QStringLiteral("risks.mtx4C1"), 1, QStringLiteral("2;"))});
    process.assessments[0].inWeightedCumulative = true;
    list->reorderWeightedCumulative(true);
    EXPECT_EQ(column(2), (QStringList{"Bravo", "Charlie", "Delta", "Alpha"}));
    EXPECT_EQ(column(3), (QStringList{"4.00", "3.00", "2.00", "1.00"}));
    // Alphabetic is item-number order.
    list->listReorderAlpha_Click();
    EXPECT_EQ(column(2), (QStringList{"Alpha", "Bravo", "Charlie", "Delta"}));
    // A balance assessment puts the list back into item-number order at every fill.
    list->reorderByAssessment(1, true);
    EXPECT_EQ(column(2).first(), QStringLiteral("Bravo"));
    // The order by score is still in place when the kind changes; the next fill alone must undo
    // it.
    process.screens[1].voteKind = VoteKind::Balance;
    list->showRiskList();
    EXPECT_EQ(column(2).first(), QStringLiteral("Alpha"));
}

// Every path that gives no readable picture must fall back to the plain colour, whether the file
// is missing, is a folder, holds text or has no path at all.
TEST_F(ItemListWindowTest, TheBackgroundPictureIsReadOnlyAsAPictureFile)
{
    // The process's first gradient colour where no picture can be had.
    const QColor plain(process.gradientFromRed, process.gradientFromGreen, process.gradientFromBlue);
    // One flat colour survives scaling, and PNG stores it without loss, so the pixel can be
    // compared exactly.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 30));
    ASSERT_TRUE(picture.save(folder + QStringLiteral("back.png")));
    ASSERT_TRUE(writeWholeFile(folder + QStringLiteral("text.png"), QStringLiteral("not a picture")));
    QDir().mkpath(folder + QStringLiteral("folder.png"));
    struct Case
    {
        QString path;
        QColor corner;
    };
    // The real picture comes first, so the cases after it also prove that a picture already loaded
    // is dropped.
    const Case cases[] = {{folder + QStringLiteral("back.png"), QColor(200, 30, 30)},
        {folder + QStringLiteral("text.png"), plain}, {folder + QStringLiteral("folder.png"), plain},
        {folder + QStringLiteral("missing.png"), plain}, {QString(), plain}};
    process.backgroundGradient = 0;
    for (const Case &c : cases) {
        process.backgroundPicturePath = c.path;
        // The timer's handler is called directly, which applies the new path without waiting. The
        // pixel read is near the lower left corner, where the background shows.
        list->Timer1_Timer();
        const QImage shot = list->grab().toImage();
        EXPECT_EQ(shot.pixelColor(2, shot.height() - 3), c.corner) << c.path.toStdString();
    }
}

// Saves pictures of the window in several states for viewing; apart from one colour check, the
// test asks only that each can be written.
TEST_F(ItemListWindowTest, PicturesOfTheList)
{
    for (int i = 4; i < 12; ++i) {
        // Eight more items make twelve. The long text forces a second line, items 6 and 9 are
        // unticked, and the odd ones have notes, so ticked and unticked rows with and without
        // notes all occur.
        RiskItem item;
        item.text = QStringLiteral("Risk item %1 with a text long enough to take a second line in the grid of the list window").arg(i);
        item.identifierIndex = qint16(i);
        item.itemNumber = qint16(i + 1);
        item.selectedForVoting = i % 3 != 0;
        item.notes = i % 2 ? QStringLiteral("notes") : QString();
        process.items.append(item);
    }
    for (int i = 0; i < process.items.size(); ++i) {
        // The remainders spread the averages from 1.0 to 4.6 and from 4.6 down to 2.2, so that the
        // cells fall into different bands.
        process.items[i].savedAverage[0] = 1.0f + float(i % 5) * 0.9f;
        process.items[i].savedAverage[2] = 4.6f - float(i % 4) * 0.8f;
        process.items[i].diversity[0] = 0.1f * float(i % 7);
        process.items[i].computedValue = 2.0f + float(i) / 10;
    }
    process.listTitle = QStringLiteral("Plant risks");
    process.multiplotSettings.enabled = true;
    process.assessmentNames[9] = QStringLiteral("Combined");
    list->xyVoteTitle()->setText(process.listTitle);
    list->resize(1920, 1080);
    list->showRiskList();
    QApplication::processEvents();
    const QString folderOut = tallix::testing::pictureFolder(QStringLiteral("rirare-itemlist"));
    const QImage shot = list->grab().toImage();
    ASSERT_TRUE(shot.save(folderOut + QStringLiteral("/item-list-1920x1080.png")));
    EXPECT_GT(tallix::testing::shareNear(shot, QColor(0, 255, 0), 40), 0.001);

    QTest::keyClick(grid(), Qt::Key_F3);
    ASSERT_TRUE(list->grab().save(folderOut + QStringLiteral("/item-list-diversity.png")));
    // A second F3 goes back from diversities to averages before the full-screen picture is taken.
    QTest::keyClick(grid(), Qt::Key_F3);
    ListHostStub host;
    list->setHost(&host);
    list->ShowFullScreen(true);
    ASSERT_TRUE(list->grab().save(folderOut + QStringLiteral("/item-list-full-screen.png")));
    list->ShowFullScreen(false);
    list->resize(1280, 800);
    ASSERT_TRUE(list->grab().save(folderOut + QStringLiteral("/item-list-1280x800.png")));
}

// A caption a window manager puts above a list placed at the screen's top edge brings the
// frame down to where the list was placed; a frame not yet known, one that fits, or a list
// bigger than the screen leave it.
TEST(ItemListFrame, AFrameOffTheScreenTakesThePlaceOfTheClientArea)
{
    const QRect screen(0, 0, 1920, 1080);
    const QRect show(240, 0, 1440, 1080);
    const QMargins openbox(1, 20, 1, 5);
    // The margins put the frame at y = -20, above the screen. The client area shrinks to 1438 by
    // 1055 at (241, 20), so that with its margins it fills exactly the 1440 by 1080 first asked
    // for.
    EXPECT_EQ(clientRectFittingFrame(show, show.marginsAdded(openbox), screen), show.marginsRemoved(openbox));
    // A frame equal to the client area means that the window manager's margins are not known yet,
    // so there is nothing to correct.
    EXPECT_EQ(clientRectFittingFrame(show, show, screen), std::nullopt);
    const QRect inside(300, 100, 800, 600);
    EXPECT_EQ(clientRectFittingFrame(inside, inside.marginsAdded(openbox), screen), std::nullopt);
    // At 2000 wide the list cannot fit a 1920 screen with or without a frame, so it keeps its
    // size.
    const QRect bigger(0, 0, 2000, 1080);
    EXPECT_EQ(clientRectFittingFrame(bigger, bigger.marginsAdded(openbox), screen), std::nullopt);
}

}  // namespace
}  // namespace tallix::rirare::testing
