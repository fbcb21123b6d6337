/*
 * Drives the graph window's item menu, side list, revotes and floating panels with simulated mouse
 * and key events or direct calls, and compares what comes out with recorded lists. The window
 * holds the session by pointer, so a test reads the chosen item from session, stored formats from
 * process and outgoing calls from the lists the hooks append to. SetUp fills the hooks before it
 * builds the window, whose constructor takes them, and draws the items before it shows the side
 * list. duringRevote and editChange run inside the window's own call, so a test can act in the
 * middle of a revote or an edit.
 */
#include "rirare/graph/forms/tests/GraphFixtures.h"

#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/results/forms/FormRegistry.h"
#include "testing/ScopedPrompt.h"

#include <QAction>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

// Items A, B, C drawn on pair 1 with their side list; the editor, the scatter graph and each
// revote recorded.
class GraphItemCommandsTest : public testing::GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        GraphHooks hooks;
        hooks.gotoDistributionGraph = [this](const PlotPairs &pairs) {
            scatterItems.append(session.selectedItem);
            scatterPairs.append(pairs);
        };
        GraphWindowHooks windowHooks;
        // The assessment number a counts from 1, while process.assessments is indexed from 0.
        windowHooks.revoteAssessment = [this](const QString &line, int a) {
            revoted.append(a);
            revotedLines.append(lineIdentifier(line));
            // Runs while the window's revote call is still on the stack, which is the state a
            // second revote or a close has to be tried in.
            if (duringRevote)
                duringRevote();
            // True tells the window that the vote was quit, which ends a range of revotes. The
            // default stopAfter of -1 matches no assessment, so a range then runs through.
            return stopAfter == a;
        };
        // Answers that no window was opened for the vote.
        windowHooks.voteNewItemsFrom = [this](int a) -> QWidget * {
            newItemsFrom.append(a);
            return nullptr;
        };
        window = std::make_unique<xyVoteGraph>(workshop, hooks, windowHooks, &session);
        window->resize(1920, 1080);
        // Takes the place of the item editor: it records the zero-based index it is opened for (B
        // gives 1), then applies the test's change before it returns, as an edit made in the open
        // editor would.
        formRegistry().add(Form::EditEditor, [this](QWidget *, const QVariantMap &options) {
            edited.append(options.value(QStringLiteral("editItemIndex")).toInt());
            if (editChange)
                editChange();
        });
        drawThree();
        window->showList();
    }
    void TearDown() override
    {
        // The registered function captures this fixture, so it has to leave the registry before
        // the fixture is destroyed.
        formRegistry().remove(Form::EditEditor);
        GraphFixture::TearDown();
    }

    QListWidget *list() const { return window->sideList()->List1(); }
    // Finds a row by its identifier, because a row number need not equal the item's index. Without
    // a match it gives -1, which as a current row means no selection.
    int lineOf(const QString &identifier) const
    {
        for (int i = 0; i < list()->count(); ++i)
            if (lineIdentifier(list()->item(i)->text()) == identifier)
                return i;
        return -1;
    }
    // Elements are placed in twips and mouse events in pixels. At 15 twips to a pixel, a centre at
    // (3000, 1500) becomes the point (200, 100).
    QPoint centreOf(const GraphElement &e) const { return (e.centre() / kTwipsPerPixel).toPoint(); }
    QMenu *submenu(const char *name) const { return window->listPopupMenu()->findChild<QMenu *>(QString::fromLatin1(name)); }
    // Looks the entry up by object name, so renaming it in the window gives null here and the
    // tests that trigger it crash.
    QAction *action(const char *name) const
    {
        return window->listPopupMenu()->findChild<QAction *>(QString::fromLatin1(name));
    }

    GraphSession session;
    QList<int> scatterItems;
    QList<PlotPairs> scatterPairs;
    QList<int> revoted;
    QList<int> newItemsFrom;
    QStringList revotedLines;
    QList<int> edited;
    int stopAfter = -1;
    std::function<void()> duringRevote;
    std::function<void()> editChange;
};

TEST_F(GraphItemCommandsTest, TheLabelsOfAnItemOpenItsEditorAndItsMenu)
{
    const GraphElement *b = labelOf(0, QStringLiteral("B"));
    ASSERT_TRUE(b);
    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, centreOf(*b));
    EXPECT_EQ(edited, QList<int>{1});

    // The right press alone has to select the item and move the list to its line, since the menu's
    // commands work on that selection.
    QTest::mousePress(window.get(), Qt::RightButton, {}, centreOf(*labelOf(0, QStringLiteral("C"))));
    EXPECT_EQ(session.selectedItem, 2);
    EXPECT_EQ(session.editItemIndex, 2);
    EXPECT_EQ(list()->currentRow(), lineOf(QStringLiteral("C")));
    ASSERT_TRUE(window->listPopupMenu()->isVisible());
    // The revote entries were prepared: names of the assessments in use.
    EXPECT_EQ(submenu("listPopupMenuRevote")->actions()[0]->text(), QStringLiteral("A1: Likelihood"));
    // Entries count from 0 and assessments from 1, so this is assessment 6.
    EXPECT_FALSE(submenu("listPopupMenuRevote")->actions()[5]->isEnabled());
    window->listPopupMenu()->hide();

    // "Show scatter graph" hands the line's item over with the chosen pairs.
    action("listPopupMenuScatterGraph")->trigger();
    EXPECT_EQ(scatterItems, QList<int>{2});
    // The eight numbers are four pairs of assessments. Only the first is set, to 1 and 3, and -1
    // fills the rest.
    EXPECT_EQ(scatterPairs.value(0), (PlotPairs{1, 3, -1, -1, -1, -1, -1, -1}));
}

TEST_F(GraphItemCommandsTest, APopupByKeyBeforeAnyPreparationOffersAllNine)
{
    // With no current line there is no item to act on, so the key must open nothing.
    list()->setCurrentRow(-1);
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_FALSE(window->listPopupMenu()->isVisible());
    list()->setCurrentRow(0);
    QTest::keyClick(list(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(window->listPopupMenu()->isVisible());
    const QList<QAction *> entries = submenu("listPopupMenuRevote")->actions();
    // Stops the test here on a wrong count, so that the loop below cannot index past the end.
    ASSERT_EQ(entries.size(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(entries[i]->text(), QStringLiteral("Assessment %1").arg(i + 1));
        EXPECT_TRUE(entries[i]->isEnabled());
    }
    window->listPopupMenu()->hide();
}

TEST_F(GraphItemCommandsTest, ALineFindsTheFirstItemOfItsTextAndTheDoubleClickKeepsTheLine)
{
    // C keeps its own identifier but now has B's text. The lookup goes by text and takes the first
    // match, so a click on line C selects item 1, not 2.
    process.items[2].text = process.items[1].text;
    window->showRiskList();
    list()->setCurrentRow(lineOf(QStringLiteral("C")));
    // visualItemRect is in the viewport's coordinates, so the click goes to the viewport and not
    // to the list itself.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->currentItem()).center());
    EXPECT_EQ(session.selectedItem, 1);
    EXPECT_EQ(session.editItemIndex, 1);

    // The edit leaves fewer lines than the remembered one: the first line is selected.
    const int last = list()->count() - 1;
    list()->setCurrentRow(last);
    // Leaves one item of three while the double click is still being handled, so the row it
    // remembered is gone when the editor returns.
    editChange = [this] {
        process.items.removeLast();
        process.items.removeLast();
    };
    window->List1_DblClick();
    EXPECT_EQ(list()->currentRow(), 0);
}

TEST_F(GraphItemCommandsTest, InsertSelectsTheLastLineAndTheFormatsStayForEveryList)
{
    // The list shows its stored font at its size in points.
    EXPECT_EQ(list()->font().pointSizeF(), 12);
    EXPECT_EQ(list()->font().family(), QStringLiteral("Arial"));
    window->listPopupMenuInsert_Click();
    EXPECT_EQ(list()->currentRow(), list()->count() - 1);

    ScopedPrompt prompt;
    // Answers are used in the order given: the text colour gets the first, and the background
    // dialog gets the second, which is a cancel.
    prompt.answerColour(QColor(0x12, 0x34, 0x56)).answerColour(std::nullopt);
    window->listPopupMenuForeColour_Click();
    // Colours are stored with red in the lowest byte: 0x12 + 0x34 * 0x100 + 0x56 * 0x10000 is
    // 0x563412.
    EXPECT_EQ(process.sideListForeColour, 0x563412);
    EXPECT_EQ(list()->palette().color(QPalette::Text), QColor(0x12, 0x34, 0x56));
    // Kept to show that a cancelled dialog leaves the stored colour alone.
    const qint32 back = process.sideListBackColour;
    window->listPopupMenuBgndColour_Click();
    EXPECT_EQ(process.sideListBackColour, back);

    QFont font(QStringLiteral("DejaVu Serif"), 15);
    font.setItalic(true);
    prompt.answerFont(font);
    window->listPopupMenuFont_Click();
    EXPECT_EQ(process.sideListFontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(process.sideListFontSize, 15);
    EXPECT_TRUE(process.sideListFontItalic);
    EXPECT_EQ(list()->font().pointSizeF(), 15);
}

TEST_F(GraphItemCommandsTest, RevotesOfOneAssessmentAndFromOneOn)
{
    for (int a = 3; a < 9; ++a)
        process.assessments[size_t(a)].active = a == 6;  // assessment 7 in use, 8 and 9 not
    list()->setCurrentRow(lineOf(QStringLiteral("B")));
    submenu("listPopupMenuRevote")->actions()[2]->trigger();
    EXPECT_EQ(revoted, QList<int>{3});
    EXPECT_EQ(revotedLines, QStringList{QStringLiteral("B")});
    EXPECT_EQ(session.currentAssessment, 3);
    EXPECT_FALSE(session.revoteInProgress);

    revoted.clear();
    // The range starts at 7 and passes over 8 and 9 without a vote, as they are not in use. The
    // current assessment still ends at 9, the end of the range.
    submenu("listPopupMenuRevoteFrom")->actions()[6]->trigger();
    EXPECT_EQ(revoted, QList<int>{7});
    EXPECT_EQ(session.currentAssessment, 9);

    // A quit in the first vote of a range ends it; the graph is drawn all the same.
    revoted.clear();
    stopAfter = 1;
    window->RevoteAssessment(1, 9);
    EXPECT_EQ(revoted, QList<int>{1});
    EXPECT_GT(count(QStringLiteral("labelRisk")), 1);
}

TEST_F(GraphItemCommandsTest, VoteNewItemsFromStartsTheVoteOfNewItemsOnTheChosenAssessment)
{
    list()->setCurrentRow(lineOf(QStringLiteral("B")));
    // Fills the submenu, so it has to come before its entries are read.
    window->setlistPopupMenuVoteNewFrom();
    const QList<QAction *> entries = submenu("listPopupMenuVoteNewFrom")->actions();
    ASSERT_EQ(entries.size(), 9);
    EXPECT_EQ(entries[0]->objectName(), QStringLiteral("listPopupMenuVoteNewFromAssessment1"));
    // Chosen in the order 2, 1, so the record shows that the entry's own number is passed on and
    // not a running count.
    entries[1]->trigger();
    entries[0]->trigger();
    EXPECT_EQ(newItemsFrom, (QList<int>{2, 1}));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(GraphItemCommandsTest, WhileARevoteWaitsTheGraphRefusesASecondRevoteADrawAndAClose)
{
    list()->setCurrentRow(0);
    // These two pairs name three different assessments, 1, 3 and 2, which is why three entries are
    // kept in the pairs drawn after the revote.
    window->setVotingOrderPairs({1, 3, 1, 2, -1, -1, -1, -1});
    int inner = 0;
    duringRevote = [&] {
        EXPECT_TRUE(session.revoteInProgress);
        EXPECT_EQ(session.revoteFromRirareGraph, 1);
        // If this got through, the hook would record a 2 and run this function again, so both
        // revoted and inner would give it away.
        window->RevoteAssessment(2, 0);
        window->close();
        QTest::keyClick(window.get(), Qt::Key_Escape);
        window->button(QStringLiteral("cmd_Close"))->click();
        EXPECT_TRUE(window->isVisible());
        // Counts the runs, because the checks in here would pass unnoticed if the hook never
        // called them.
        ++inner;
        // The new result moves A.
        process.items[0].savedAverage = {5, 0, 5};
        writeItemVotes();
    };
    // Kept as a number, because the redraw after the revote makes the label worth looking up
    // again.
    const double before = labelOf(0, QStringLiteral("A"))->left;
    // With 0 as its second argument the call revotes the one assessment and no range.
    window->RevoteAssessment(1, 0);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(revoted, QList<int>{1});
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->revoting());
    // Three assessments plotted: the first three entries of the voting order, the second pair
    // left incomplete.
    EXPECT_EQ(window->state().drawnPairs, (PlotPairs{1, 3, 1, -1, -1, -1, -1, -1}));
    ASSERT_TRUE(labelOf(0, QStringLiteral("A")));
    EXPECT_GT(labelOf(0, QStringLiteral("A"))->left, before);
    // The side list shown before is shown again.
    EXPECT_TRUE(window->sideList()->isVisible());
}

TEST_F(GraphItemCommandsTest, PanelsMoveWhereTheyAreDroppedAndIgnoredPlacesKeepThem)
{
    window->hideList();
    QWidget *legend = window->FrameOverlapLegend();
    legend->move(100, 100);
    legend->show();
    legend->raise();
    // Grabbed 300 and 90 twips in, released over the graph's title.
    const QPoint grab(20, 6);
    const QPoint release = centreOf(at(QStringLiteral("graphTitle")));
    QTest::mousePress(legend, Qt::LeftButton, {}, grab);
    // The offset is kept in twips: 20 * 15 = 300 and 6 * 15 = 90.
    EXPECT_EQ(window->dragOffset(), QPoint(300, 90));
    // A release point is relative to the widget that gets the event, so the legend's own place is
    // taken off the window position.
    QTest::mouseRelease(legend, Qt::LeftButton, {}, release - legend->pos());
    EXPECT_EQ(legend->pos(), release - grab);
    const QPoint placed = legend->pos();

    // Released over the side list: it stays.
    window->showList();
    QWidget *side = window->sideList();
    QTest::mousePress(legend, Qt::LeftButton, {}, grab);
    QTest::mouseRelease(legend, Qt::LeftButton, {}, side->geometry().center() - legend->pos());
    EXPECT_EQ(legend->pos(), placed);

    // The circle legend grabbed on its inner panel moves as a whole, by its own offset.
    process.cofIAssessment = {2, 0};
    process.cofIPair = {1, 1};
    window->showCofILegend();
    CofILegend *cofi = window->cOfILegend();
    ASSERT_TRUE(cofi->isVisible());
    cofi->raise();
    QGroupBox *inner = cofi->part(1);
    ASSERT_TRUE(inner->isVisible());
    const QPoint innerPlace = inner->pos();
    EXPECT_GT(innerPlace.y(), 0);
    QTest::mousePress(inner, Qt::LeftButton, {}, QPoint(10, 8));
    // The press is relative to the inner panel, so the panel's place in the legend is added first.
    // For a panel at (8, 20) it would be (18, 28) * 15 = (270, 420).
    EXPECT_EQ(window->dragOffset(), (innerPlace + QPoint(10, 8)) * 15);
    const QPoint drop = release + QPoint(40, 0);
    // The inner panel is nested in the legend, so its pos() is not a window position and mapTo has
    // to supply one.
    QTest::mouseRelease(inner, Qt::LeftButton, {}, drop - inner->mapTo(window.get(), QPoint(0, 0)));
    EXPECT_EQ(cofi->pos(), drop - innerPlace - QPoint(10, 8));
    // Released over its own inner panel it stays.
    const QPoint kept = cofi->pos();
    QTest::mousePress(inner, Qt::LeftButton, {}, QPoint(10, 8));
    QTest::mouseRelease(inner, Qt::LeftButton, {}, QPoint(12, 9));
    EXPECT_EQ(cofi->pos(), kept);

    // The side list dragged by its frame over the window.
    const QPoint sideGrab(side->width() / 2, 3);
    // 200 pixels below the title's centre, so that the list lands on the graph, clear of the
    // earlier drops.
    const QPoint sideDrop = release + QPoint(0, 200);
    QTest::mousePress(side, Qt::LeftButton, {}, sideGrab);
    QTest::mouseRelease(side, Qt::LeftButton, {}, sideDrop - side->pos());
    EXPECT_EQ(side->pos(), sideDrop - sideGrab);
    writePicture(QStringLiteral("window-panels-dragged"));
}

}  // namespace
}  // namespace tallix::rirare
