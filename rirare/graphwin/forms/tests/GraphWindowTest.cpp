/*
 * Drives a graph window through keys, mouse moves, button clicks and menu actions, and checks what
 * it shows, stores and reports. The fixture gives the process its colour bands, then builds the
 * window with hooks that record their calls; the tests read those records together with the scene,
 * the shared session and the files on disk. Message boxes and print dialogs are answered through
 * ScopedPrompt, so an answer has to be queued before the action that asks for it.
 */
#include "rirare/graph/forms/tests/GraphFixtures.h"

#include "platform/system/Wait.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/results/forms/FormRegistry.h"
#include "testing/Pictures.h"
#include "testing/ScopedPrompt.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

// A graph window with its hooks: the cover's showings and the drawings are counted, in order.
class GraphWindowTest : public testing::GraphFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it write into the process it
        // prepares.
        GraphFixture::SetUp();
        // The bands meet at 2.5 and 3.5, and the fourth covers just the value 5.
        for (int a = 0; a < 3; ++a)
            process.assessments[size_t(a)].bands = {ColourBand{0x00C000, 1, 2.5f, QStringLiteral("Low")},
                ColourBand{0x00C0FF, 2.5f, 3.5f, QStringLiteral("Medium")}, ColourBand{0x0000FF, 3.5f, 5, QStringLiteral("High")},
                ColourBand{0x800080, 5, 5, QStringLiteral("Severe")}};
        // With 1 the button row stays on; a test of hiding sets 0 itself.
        process.buttonsDisplay = 1;
        makeWindow();
    }

    void makeWindow()
    {
        GraphHooks hooks;
        // A "draw" marks the start of a drawing and an "end" its finish, which lets a test see
        // whether two drawings overlapped.
        hooks.showRiskList = [this] { events.append(QStringLiteral("draw")); };
        hooks.hideInfo = [this] { events.append(QStringLiteral("end")); };
        // Keeps the pairs and opens nothing, so a scatter request can be checked by its count and
        // contents.
        hooks.gotoDistributionGraph = [this](const PlotPairs &pairs) { scatterPairs.append(pairs); };
        GraphWindowHooks windowHooks;
        windowHooks.commands.saveProcess = [this] { ++saves; };
        windowHooks.showItemList = [this](bool full) { listShown.append(full); };
        windowHooks.showNewItems = [this]() -> QWidget * {
            ++newItemVotes;
            // The fixture owns the widget and hands out a bare pointer. A second call replaces the
            // first widget and deletes it, so the window must have finished with the first by
            // then.
            newItemsWindow = std::make_unique<QWidget>();
            newItemsWindow->show();
            return newItemsWindow.get();
        };
        window = std::make_unique<xyVoteGraph>(workshop, hooks, windowHooks, &session);
        // The expected values below build on this size: 1920 - 16 for the button row, 1080 for the
        // side list, and both for a stored picture.
        window->resize(1920, 1080);
    }

    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.get(), Qt::Key(k), modifiers);
    }

    QString captureFolder() const { return folder + QStringLiteral("risks_cap/rirare/"); }

    GraphSession session;
    QStringList events;
    QList<PlotPairs> scatterPairs;
    QList<bool> listShown;
    int saves = 0;
    int newItemVotes = 0;
    std::unique_ptr<QWidget> newItemsWindow;
};

TEST_F(GraphWindowTest, StoreWritesTheNextFreeNumberAndClearsTheCapture)
{
    drawThree();
    process.buttonsDisplay = 0;
    // The row may hide in this mode, so it is put on the window first; the capture then has
    // something to clear away.
    window->showButtons();
    EXPECT_EQ(window->commands().Store(), captureFolder() + QStringLiteral("rirare1.jpg"));
    EXPECT_EQ(window->commands().Store(), captureFolder() + QStringLiteral("rirare2.jpg"));
    // Removing picture 1 leaves a gap before 2. The next store fills it, so the number is the
    // lowest free one and not a running count.
    ASSERT_TRUE(QFile::remove(captureFolder() + QStringLiteral("rirare1.jpg")));
    window->button(QStringLiteral("Command1"))->click();
    EXPECT_TRUE(QFile::exists(captureFolder() + QStringLiteral("rirare1.jpg")));
    EXPECT_FALSE(QFile::exists(captureFolder() + QStringLiteral("rirare3.jpg")));
    EXPECT_FALSE(session.captureInProgress);
    // Auto-hidden buttons left the picture and stay away until the mouse brings them back.
    EXPECT_TRUE(window->buttonsHidden());
    QImage stored(captureFolder() + QStringLiteral("rirare2.jpg"));
    EXPECT_EQ(stored.size(), QSize(1920, 1080));
}

TEST_F(GraphWindowTest, AStoreThatCannotWriteSaysSoAndEndsTheCapture)
{
    drawThree();
    // A file where the capture folder should be.
    QFile blocker(folder + QStringLiteral("risks_cap"));
    // Opening for writing creates the file, and a file of that name keeps a folder of the same
    // name from being made.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("The picture could not be stored.*"));
    EXPECT_TRUE(window->commands().Store().isEmpty());
    // No pending answer means that the message did appear, and no unexpected prompt means that it
    // was the only one.
    EXPECT_EQ(prompt.pendingAnswers(), 0);
    EXPECT_TRUE(prompt.unexpected().isEmpty());
    EXPECT_FALSE(session.captureInProgress);
}

TEST_F(GraphWindowTest, AnUntitledProcessStoresIntoTheBareCaptureFolderAndSavesThroughTheAskingSave)
{
    // With the file name NULL the process counts as untitled, and the name is left out of the
    // capture path: the folder is "_cap" and not "NULL_cap".
    process.processPath = folder + QStringLiteral("NULL");
    drawThree();
    EXPECT_EQ(window->commands().Store(), folder + QStringLiteral("_cap/rirare/rirare1.jpg"));
    window->categoryMenu()->findChild<QAction *>(QStringLiteral("saveMenu"))->trigger();
    EXPECT_EQ(saves, 1);
    // The save menu went to the hook, so no file called NULL may have been written.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("NULL")));
}

TEST_F(GraphWindowTest, PrintToPdfAndCancel)
{
    drawThree();
    process.buttonsDisplay = 0;
    window->showButtons();
    ScopedPrompt prompt;
    const QString pdf = folder + QStringLiteral("graph.pdf");
    // The answers are used in the order they are queued: the first print is cancelled, the second
    // goes to the PDF.
    prompt.answerPrint(std::nullopt).answerPrint(pdf);
    // Cancel prints nothing; the button row left for the dialog stays away.
    window->button(QStringLiteral("Command7"))->click();
    EXPECT_TRUE(window->buttonsHidden());
    EXPECT_FALSE(session.captureInProgress);
    EXPECT_FALSE(QFile::exists(pdf));
    window->showButtons();
    window->categoryMenu()->findChild<QAction *>(QStringLiteral("xyVoteGraphPrintMenu"))->trigger();
    // More than 1000 bytes tells a written page from an empty file.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_FALSE(session.captureInProgress);
}

TEST_F(GraphWindowTest, ButtonsHideAndComeBackUnlessAlwaysOnOrCapturing)
{
    drawThree();
    process.buttonsDisplay = 0;
    window->hideButtons();
    EXPECT_TRUE(window->buttonsHidden());
    // Hidden buttons are parked far to the left of the window, so their x says nothing about the
    // row until they are shown again.
    EXPECT_EQ(window->cmd_Close()->x(), -10000);
    // The mouse at the button row brings them back, lined up from the right edge.
    QTest::mouseMove(window.get(), QPoint(900, 1078));
    EXPECT_FALSE(window->buttonsHidden());
    const QPushButton *close = window->cmd_Close();
    const QPushButton *print = window->button(QStringLiteral("Command7"));
    EXPECT_EQ(close->x() + close->width(), 1920 - 16);
    EXPECT_EQ(print->x() + print->width(), close->x() - 4);
    QTest::mouseMove(window.get(), QPoint(900, 400));
    EXPECT_TRUE(window->buttonsHidden());
    // A capture under way outranks showButtons; otherwise the row could come back into the picture
    // being taken.
    session.captureInProgress = true;
    window->showButtons();
    EXPECT_TRUE(window->buttonsHidden());
    session.captureInProgress = false;
    process.buttonsDisplay = 1;
    window->showButtons();
    // With buttonsDisplay at 1 this call changes nothing, as the next line checks.
    window->hideButtons();
    EXPECT_FALSE(window->buttonsHidden());
}

TEST_F(GraphWindowTest, AnIdentifierKeyZoomsTheSecondOpensTheScatterAndEscapeRestores)
{
    drawThree();
    const QString listTitle = at(QStringLiteral("graphTitle")).caption;
    key(Qt::Key_B);
    EXPECT_EQ(window->zoomedIdentifier(), QStringLiteral("B"));
    EXPECT_EQ(at(QStringLiteral("graphTitle")).caption, QStringLiteral("B: Item 2"));
    for (const GraphElement &e : scene().elements(QStringLiteral("labelRisk")))
        if (e.index > 0) {
            // During a zoom the one label left visible is that of the typed letter; index 0 is
            // kept out of the check.
            EXPECT_EQ(e.visible, e.caption == QLatin1String("B")) << e.caption.toStdString();
        }
    // The scales stay.
    EXPECT_TRUE(at(QStringLiteral("verticalLine"), 1).visible);
    EXPECT_TRUE(at(QStringLiteral("xAxisLabel"), 1).visible);
    // Escape brings the whole graph back; a second Escape closes it.
    key(Qt::Key_Escape);
    EXPECT_TRUE(window->zoomedIdentifier().isEmpty());
    EXPECT_EQ(at(QStringLiteral("graphTitle")).caption, listTitle);
    EXPECT_TRUE(window->isVisible());
    for (const GraphElement &e : scene().elements(QStringLiteral("labelRisk")))
        if (e.index > 0) {
            EXPECT_TRUE(e.visible);
        }
    key(Qt::Key_B);
    key(Qt::Key_B);
    ASSERT_EQ(scatterPairs.size(), 1);
    // Slot 1 holds the second assessment of the first pair, counted from 1, while selectedItem
    // counts from 0, so item B is 1.
    EXPECT_EQ(scatterPairs.first()[1], 3);
    EXPECT_EQ(session.selectedItem, 1);
    // The zoomed title stays until Escape restores the graph; the next Escape closes it.
    key(Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(process.rirareGraphClosed);
    // Closing the window calls the item list hook once, with false; neither zooming nor restoring
    // has called it.
    EXPECT_EQ(listShown, QList<bool>{false});
}

// In display mode Escape and Space leave the whole graph open, and the window shows the way on.
TEST_F(GraphWindowTest, EscapeLeavesTheWholeGraphOpenInDisplayModeAndShowsTheWayOn)
{
    drawThree();
    session.runMode = QStringLiteral("DISPLAY");
    // The label is made when it is first needed, so it cannot be found yet.
    EXPECT_FALSE(window->findChild<QLabel *>(QStringLiteral("lbl_WayOn")));
    // Both keys go to the same window, so the second round also shows that a repeated key leaves
    // the hint in place.
    for (const Qt::Key k : {Qt::Key_Space, Qt::Key_Escape}) {
        key(k);
        EXPECT_TRUE(window->isVisible());
        const QLabel *hint = window->findChild<QLabel *>(QStringLiteral("lbl_WayOn"));
        ASSERT_TRUE(hint);
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->text(), kMatrixWayOn);
        EXPECT_TRUE(window->rect().contains(hint->geometry())) << "the hint stands inside the window";
        EXPECT_GE(hint->font().pixelSize(), 18);
    }
    window->grab().save(tallix::testing::pictureFolder(QStringLiteral("rirare-graph")) + QStringLiteral("/display-escape-way-on.png"));
}

TEST_F(GraphWindowTest, EscapeOnTheWholeGraphUnloadsTheFilterBeforeItCloses)
{
    const Form filterForm = Form::GraphFilter;
    int unloads = 0;
    // Plays the part of the filter form: an unload request is counted and clears the session's
    // flag, so the following Escape finds no filter.
    formRegistry().add(filterForm, [&](QWidget *, const QVariantMap &options) {
        if (options.value(QStringLiteral("unload")).toBool()) {
            ++unloads;
            session.filterActive = false;
        }
    });
    drawThree();
    session.filterActive = true;
    // A zoomed item: Escape brings the whole graph back and the filter stays.
    key(Qt::Key_B);
    key(Qt::Key_Escape);
    // Escape undoes one layer at a time: first the zoom, then the filter, then the window itself.
    EXPECT_EQ(unloads, 0);
    EXPECT_TRUE(session.filterActive);
    // The whole graph: the filter goes and the graph is drawn again; the next Escape closes.
    key(Qt::Key_Escape);
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(session.filterActive);
    EXPECT_TRUE(window->isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // The handler captures local variables by reference, so it has to leave the registry before
    // the test returns.
    formRegistry().remove(filterForm);
}

TEST_F(GraphWindowTest, IdentifierMessagesAndTheShiftedSuffix)
{
    drawThree();
    struct Case
    {
        const char *name;
        // The keys are sent in this order; Shift with a digit sets a suffix that the next letter
        // takes up, so Shift+3 and then C ask for C3.
        QList<QPair<int, Qt::KeyboardModifiers>> keys;
        QString message;  // empty: none
    };
    const Case cases[] = {
        {"no such item", {{Qt::Key_Z, Qt::NoModifier}}, QStringLiteral("Item Z\r\n does not exist in the list")},
        {"a suffix alone says nothing", {{Qt::Key_3, Qt::ShiftModifier}}, QString()},
        {"the suffix joins the letter",
            {{Qt::Key_3, Qt::ShiftModifier}, {Qt::Key_C, Qt::NoModifier}},
            QStringLiteral("Item C3\r\n does not exist in the list")},
        {"shift+1 clears it", {{Qt::Key_1, Qt::ShiftModifier}, {Qt::Key_Escape, Qt::NoModifier}}, QString()},
    };
    // The cases share one window, and the last presses Escape on the whole graph, which closes it,
    // so new cases belong ahead of that one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedPrompt prompt;
        // Without an expected message no answer is queued, and a box that appears anyway is
        // reported by unexpected().
        if (!c.message.isEmpty())
            prompt.answerMsgBox(MsgResult::Ok, c.message);
        for (const auto &[k, modifiers] : c.keys)
            key(k, modifiers);
        EXPECT_TRUE(prompt.unexpected().isEmpty()) << prompt.unexpected().join(u'|').toStdString();
        EXPECT_EQ(prompt.pendingAnswers(), 0);
    }
}

TEST_F(GraphWindowTest, NothingSelectedGivesNoScatterGraph)
{
    drawThree();
    // Row -1 clears the current row of a Qt list.
    window->sideList()->List1()->setCurrentRow(-1);
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Nothing defined for this item"));
    // Assessments 1 and 3 form a complete pair and -1 marks unused slots, so it is the missing
    // selection that brings the message.
    window->gotoDistributionGraph({1, 3, -1, -1, -1, -1, -1, -1});
    EXPECT_TRUE(scatterPairs.isEmpty());
    EXPECT_EQ(session.selectedItem, 0);
    EXPECT_EQ(prompt.pendingAnswers(), 0);
}

TEST_F(GraphWindowTest, ARequestDuringADrawingRunsAfterIt)
{
    drawThree();
    // The first drawing has already left its entries; clearing them leaves just the two drawings
    // under test.
    events.clear();
    // F3 waits in the queue; the drawing lets events run while it works.
    QCoreApplication::postEvent(window.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier));
    window->drawGraph({1, 3, -1, -1, -1, -1, -1, -1});
    // The diversity drawing started only after the first had ended.
    EXPECT_EQ(events.count(QStringLiteral("draw")), 2);
    // True right after a "draw" and false after an "end". The list draw, end, draw, end passes,
    // while draw, draw, end, end fails at its second entry.
    bool open = false;
    for (const QString &e : events) {
        if (e == QLatin1String("draw")) {
            EXPECT_FALSE(open) << events.join(u',').toStdString();
        }
        open = e == QLatin1String("draw");
    }
    EXPECT_TRUE(window->diversityMode());
    EXPECT_FALSE(window->drawing());
}

TEST_F(GraphWindowTest, TheCircleLegendStandsOnTheAxisCornerAndItsCloseHidesIt)
{
    // Index 2 is the third assessment; the 9 in both second places leaves the second part off.
    process.cofIAssessment = {2, 9};
    process.cofIPair = {1, 9};
    process.cofILegendTitle = QStringLiteral("Influence");
    drawThree();
    CofILegend *legend = window->cOfILegend();
    ASSERT_TRUE(legend->isVisible());
    const GraphElement &axis = at(QStringLiteral("horizontalLine"));
    // QRect::right() is x + width - 1, hence the + 1. The axis is in twips, 15 to a pixel, and the
    // tolerance of one pixel takes up the rounding.
    EXPECT_NEAR(legend->geometry().right() + 1, axis.x2 / 15, 1);
    EXPECT_NEAR(legend->geometry().bottom() + 1, axis.y1 / 15, 1);
    EXPECT_TRUE(legend->part(0)->isVisible());
    EXPECT_FALSE(legend->part(1)->isVisible());
    // Rows count from 0: row 2 is the last of three bands, and row 3 would be the fourth.
    EXPECT_TRUE(legend->text(0, 2)->isVisible());
    EXPECT_FALSE(legend->text(0, 3)->isVisible());
    legend->Image2()->click();
    EXPECT_FALSE(legend->isVisible());
    // The close clears both flags in the process as well as hiding the widget; Ctrl+L then brings
    // the legend back.
    EXPECT_EQ(process.cofILegendShown, (std::array<qint16, 2>{0, 0}));
    key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(legend->isVisible());
}

TEST_F(GraphWindowTest, TheSideListHangsFromTheAxisOrStandsAtTheTop)
{
    drawThree();
    for (qint16 position : {0, 1}) {
        process.listPopupPosition = position;
        window->showList();
        const SideList *list = window->sideList();
        ASSERT_TRUE(list->isVisible());
        const GraphElement &y = at(QStringLiteral("verticalLine"));
        const GraphElement &x = at(QStringLiteral("horizontalLine"));
        // At position 0 the list starts at the end of the axis, but no lower than its height
        // allows: a list 300 pixels high would stop at y 780. Position 1 puts it at the top edge.
        EXPECT_EQ(list->y(), position == 0 ? qMin(pixelsOf(y.y2), 1080 - list->height()) : 0);
        EXPECT_EQ(list->x(), pixelsOf(x.x1));
        EXPECT_EQ(list->List1()->count(), 3);
        EXPECT_EQ(list->List1()->item(0)->text(), QStringLiteral("A: Item 1"));
        EXPECT_EQ(list->List1()->currentRow(), 0);
    }
    // The window sees the keys typed while the list has the focus.
    QTest::keyClick(window->sideList()->List1(), Qt::Key_C);
    EXPECT_EQ(window->zoomedIdentifier(), QStringLiteral("C"));
    // The zoom also moves the list's current row, so the graph and the list point to the same
    // item.
    EXPECT_EQ(window->sideList()->List1()->currentRow(), 2);
    window->sideList()->Image3()->click();
    EXPECT_FALSE(window->sideList()->isVisible());
}

TEST_F(GraphWindowTest, ASecondVoteOfNewItemsIsRefusedWhileOneRuns)
{
    drawThree();
    // One new item is enough to bring up the button that votes on new items.
    process.items[0].isNew = true;
    window->showList();
    QPushButton *voteNew = window->sideList()->Command6();
    ASSERT_TRUE(voteNew->isVisible());
    // The click further down does not return until the vote window closes, so the second press has
    // to come from a timer that fires during that wait, and the timer must be set before the
    // click.
    QTimer::singleShot(0, window.get(), [&] {
        voteNew->click();
        EXPECT_EQ(newItemVotes, 1);
        // Closing the widget ends the wait of the outer click; without it the test would hang.
        newItemsWindow->close();
    });
    voteNew->click();
    EXPECT_EQ(newItemVotes, 1);
    // Once it has ended, the next press votes again.
    QTimer::singleShot(0, window.get(), [&] { newItemsWindow->close(); });
    voteNew->click();
    EXPECT_EQ(newItemVotes, 2);
}

TEST_F(GraphWindowTest, TheFirstDrawingIsStoredOnceAndARedrawAfterAnotherWindowIsNot)
{
    addItem({2, 0, 2});
    addItem({3, 0, 4});
    writeItemVotes();
    // Asks for the graph to be stored by itself. Nothing in this test calls Store, so picture 1
    // has to come from the drawing.
    process.captureChartKinds[4] = 1;
    process.plotPairs = {1, 3, -1, -1, -1, -1, -1, -1, -1};
    process.useSelectedPlotPairs = 1;
    window->show();
    window->Form_Load();
    // Waits on the file itself for up to ten seconds, so the test does not depend on how long the
    // drawing takes.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(captureFolder() + QStringLiteral("rirare1.jpg")); }, 10000));
    EXPECT_EQ(process.useSelectedPlotPairs, 1);
    window->ReturnFromDistribution();
    // Picture 2 would be the next free number, so its absence shows that the redraw stored
    // nothing.
    EXPECT_FALSE(QFile::exists(captureFolder() + QStringLiteral("rirare2.jpg")));
    EXPECT_FALSE(session.skipAutoCaptureOnce);
}

TEST_F(GraphWindowTest, TooFewAssessmentsInBothListsSayWhyAndClose)
{
    addItem({2, 0, 2});
    // This list holds assessment 1 alone and the run's list below holds 3 alone. The two are not
    // combined, so neither gives a pair to draw.
    process.plotPairs = {1, -1, -1, -1, -1, -1, -1, -1, -1};
    process.useSelectedPlotPairs = 1;
    window->setVotingOrderPairs({3, -1, -1, -1, -1, -1, -1, -1});
    window->show();
    ScopedPrompt prompt;
    prompt.answerMsgBox(MsgResult::Ok, QStringLiteral("Unable to display, as two assessments are not available"));
    window->Form_Load();
    // The flag is set when the window closes, so waiting on it covers both the message and the
    // closing after it.
    ASSERT_TRUE(waitUntil([&] { return process.rirareGraphClosed; }, 10000));
    EXPECT_TRUE(window->ShuttingDown());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(prompt.pendingAnswers(), 0);
    // The chosen pairs hold no complete pair: the drawing turned to the run's pairs, and the
    // refused drawing leaves that choice as it stood.
    EXPECT_EQ(process.useSelectedPlotPairs, 0);
}

// The window as the presenter sees it, written as pictures: the circle legend of three and of
// four bands, the side list under the graph and at its top, one item zoomed, short names, the
// buttons in their row.
TEST_F(GraphWindowTest, Pictures)
{
    // Two sets: index 2 with three bands, and index 0, which the colour setting below raises to
    // four.
    process.cofIAssessment = {2, 0};
    process.cofIPair = {1, 1};
    process.cofILegendTitle = QStringLiteral("Circle of Influence");
    process.cofIDescriptions[1] = QStringLiteral("likelihood and impact");
    process.colourBanding[0] = 1;
    for (int i = 0; i < 12; ++i) {
        // Steps of 7 modulo 17 and 5 modulo 13 spread the twelve items without repeats and keep
        // them between 1 and 5: i = 3 gives 1 + 4 / 4 = 2 and 1 + 2 / 3 = 1.67.
        RiskItem &item = addItem({1 + float((i * 7) % 17) / 4, 0, 1 + float((i * 5) % 13) / 3});
        item.text = QStringLiteral("Supplier risk number %1 with a longer description").arg(i + 1);
    }
    // Two items with the same averages fall on one place, so the pictures also show how
    // overlapping items look.
    process.items[3].savedAverage = process.items[4].savedAverage;
    process.items[3].savedAverage[0] = process.items[4].savedAverage[0];
    process.items[3].savedAverage[2] = process.items[4].savedAverage[2];
    drawThree();
    ASSERT_TRUE(window->cOfILegend()->isVisible());
    EXPECT_TRUE(window->cOfILegend()->part(1)->isVisible());
    EXPECT_TRUE(window->cOfILegend()->text(1, 3)->isVisible());
    writePicture(QStringLiteral("window-legend-two-sets"));

    // The second set keeps its pair number 1 and loses just its assessment, which is enough to
    // switch its part off.
    process.cofIAssessment = {2, 9};
    window->showCofILegend();
    EXPECT_FALSE(window->cOfILegend()->part(1)->isVisible());
    process.listPopupPosition = 0;
    window->showList();
    writePicture(QStringLiteral("window-legend-three-bands-list-bottom"));

    process.listPopupPosition = 1;
    window->showList();
    EXPECT_EQ(window->sideList()->y(), 0);
    writePicture(QStringLiteral("window-list-top"));

    window->hideList();
    window->menuShortDesc_Click();
    // One lbl_short element is in the scene even without short names, as the count after the
    // second click shows, so more than one means that names were added.
    EXPECT_GT(count(QStringLiteral("lbl_short")), 1);
    writePicture(QStringLiteral("window-short-names"));
    window->menuShortDesc_Click();
    EXPECT_EQ(count(QStringLiteral("lbl_short")), 1);

    key(Qt::Key_C);
    EXPECT_TRUE(at(QStringLiteral("graphTitle")).caption.startsWith(QStringLiteral("C: Supplier")));
    writePicture(QStringLiteral("window-zoomed-item"));
    key(Qt::Key_Escape);
    process.buttonsDisplay = 1;
    window->showButtons();
    EXPECT_FALSE(window->buttonsHidden());
    writePicture(QStringLiteral("window-buttons"));

    // At 1280 x 800 every button stands whole in the row, clear of the list button.
    window->resize(1280, 800);
    // Calls the timer's handler directly, so that the new size is taken up without waiting for the
    // timer.
    window->Timer1_Timer();
    window->showButtons();
    const QPushButton *list = window->button(QStringLiteral("listButton"));
    // Holds the left edge of the button checked before, starting at the window's right edge. The
    // names run from right to left, so each button has to end at or before this value.
    int left = 1280;
    for (const char *name : {"cmd_Close", "Command7", "Command1", "Command2", "Command4", "Command5", "commandVoteRound"}) {
        const QPushButton *b = window->button(QString::fromLatin1(name));
        EXPECT_LE(b->x() + b->width(), left) << name;
        // A button narrower than its size hint would cut its caption.
        EXPECT_GE(b->width(), b->sizeHint().width()) << name;
        EXPECT_EQ(b->y() + b->height(), 800 - 3) << name;
        left = b->x();
    }
    // After the loop this is the left edge of the last button in the row, which must still clear
    // the list button at the other end.
    EXPECT_GT(left, list->x() + list->width());
    writePicture(QStringLiteral("window-buttons-1280"));
}

}  // namespace
}  // namespace tallix::rirare
