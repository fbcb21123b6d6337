/*
 * Drives the graph overlays window on top of a RirareProcess and checks when an edit reaches that
 * process. The fixture fills a sample process in a temporary folder; whatever the window reads on
 * opening has to be set before open() builds it. Dialogs are answered by scripts queued
 * beforehand, in the order in which the window will ask. Boundary edits, fill style, visibility
 * and loaded files land in the process at once, while caption text waits on the canvas until
 * Command3 accepts it. Command1 cancels and puts back the boundary list the window opened with.
 */
#include "rirare/prefs/forms/overlays.h"
#include "rirare/prefs/tests/PrefsFixtures.h"
#include "testing/ScopedPrompt.h"
#include "testing/StartFolderPrompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using tallix::testing::ScopedPrompt;

QStringList points(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QString::number(i + 1);
    return l;
}

// A process whose first pair has 3 and 5 points: 2 rows and 4 columns in regular plotting.
class OverlaysWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing slash is added here because QTemporaryDir::path() returns the folder
        // without one.
        process = testing::samplePreferencesProcess(dir.path() + QLatin1Char('/'));
        setPair(3, 5);
    }
    // plotPairs counts from 1 and scaleTexts from 0, so pair 1 and 2 reads scaleTexts[0] and [1].
    // Regular plotting puts cells between the points and skew plotting puts them on the points: 3
    // and 5 points give 2 x 4 = 8 cells or 3 x 5 = 15.
    void setPair(int rows, int columns)
    {
        process.scaleTexts[0] = points(rows);
        process.scaleTexts[1] = points(columns);
        process.plotPairs[0] = 1;
        process.plotPairs[1] = 2;
    }
    overlays &open()
    {
        window = std::make_unique<overlays>(process, dir.path() + QLatin1Char('/'));
        window->resize(window->sizeHint());
        window->show();
        return *window;
    }
    // Cell rectangles are in the canvas's own units, which pressAt and PlaceBoundary take
    // directly; real mouse events need toPixels first.
    QPointF centreOf(int cell) const { return window->cells()[cell].rect.center(); }
    // Makes the cell the current overlay by opening its menu, then hides the popup. The selection
    // outlives the menu, so the actions triggered afterwards still apply to this cell.
    void menuOn(int cell)
    {
        window->pressAt(centreOf(cell), QPoint());
        window->overlayMenu()->hide();
    }

    QTemporaryDir dir;
    RirareProcess process;
    // Declared after the process it edits, so it is destroyed first.
    std::unique_ptr<overlays> window;
};

TEST_F(OverlaysWindow, CellsRunDownTheColumnsAndSkewKeepsEntriesByIndex)
{
    // Index 2 is the cell to watch: with 2 rows it is column 1, row 0, and with 3 rows it is
    // column 0, row 2. The entry stays with the index, not with the place on the graph.
    process.overlays[2].text = QStringLiteral("Third");
    overlays &w = open();
    ASSERT_EQ(w.cells().size(), 8);
    EXPECT_EQ(w.cells()[2].rect.top(), w.cells()[0].rect.top());  // top of the second column
    w.optionRirareGraphPlotting()->button(1)->click();
    EXPECT_EQ(process.scaleMode, 2);
    ASSERT_EQ(w.cells().size(), 15);
    EXPECT_EQ(w.cells()[2].rect.left(), w.cells()[0].rect.left());  // bottom of the first column
    EXPECT_EQ(w.cells()[2].text.text, QStringLiteral("Third"));
}

TEST_F(OverlaysWindow, MenuEditsLiveOnTheCanvasUntilOk)
{
    overlays &w = open();
    ScopedPrompt script;
    // The prompts number overlays from 1, so cell index 1 asks for overlay 2. The answers are used
    // up in this order: two captions, then two colours.
    script.answerInput(QStringLiteral("Hot \"zone\""), QStringLiteral("Overlay 2 text"))
        .answerInput(std::nullopt)
        .answerColour(QColor(0, 0, 0))
        .answerColour(QColor(10, 20, 30));
    menuOn(1);
    EXPECT_EQ(w.currentOverlay(), 1);
    w.textCaption()->trigger();
    menuOn(3);
    w.textCaption()->trigger();  // cancelled: the text stays
    w.overlayFillColour()->trigger();  // black changes nothing
    w.fillStyleAction(4)->trigger();  // at once
    w.overlayFillColour()->trigger();
    EXPECT_EQ(process.overlays[3].fillStyle, 4);
    // The new caption is on the canvas but not yet in the process.
    EXPECT_EQ(process.overlays[1].text, QStringLiteral("Overlay text"));
    // Double quotes become apostrophes; the overlay file puts its texts between double quotes.
    EXPECT_EQ(w.cells()[1].text.text, QStringLiteral("Hot 'zone'"));
    EXPECT_EQ(w.cells()[3].text.text, QStringLiteral("Overlay text"));
    // Colours are stored with red in the lowest byte, so QColor(10, 20, 30) becomes 10 + 5120 +
    // 1966080 = 1971210.
    EXPECT_EQ(w.cells()[3].text.fillColour, 10 + 256 * 20 + 65536 * 30);

    // Copy and paste carry the style; Visible is at once.
    w.overlayCopyStyle()->trigger();
    // Cell 3 was current when the style was copied; moving to cell 6 changes the target but keeps
    // the copied style.
    menuOn(6);
    w.overlayPasteStyle()->trigger();
    w.textVisible()->trigger();
    EXPECT_FALSE(process.overlays[6].visible);
    EXPECT_EQ(w.cells()[6].text.fillStyle, 4);

    w.checkShowOverlay()->setChecked(true);
    // Accepting moves the captions into the process and must not undo the visibility already
    // written there for cell 6.
    w.Command3()->click();
    EXPECT_EQ(process.overlays[1].text, QStringLiteral("Hot 'zone'"));
    EXPECT_EQ(process.overlays[6].fillColour, 10 + 256 * 20 + 65536 * 30);
    EXPECT_FALSE(process.overlays[6].visible);
    EXPECT_EQ(process.overlaysAuto, 1);
    EXPECT_EQ(process.boundariesAuto, 0);
}

TEST_F(OverlaysWindow, BoundariesDropOnEdgesMoveAndGoToTheBin)
{
    overlays &w = open();
    const QRectF c1 = w.cells()[1].rect;
    // A negative first argument is a tool, -2 for a vertical line and -1 for a horizontal one;
    // zero or more is the index of an existing boundary to move. Cell 1 is the bottom of the first
    // column.
    w.PlaceBoundary(-2, QPointF(c1.right() - 10, c1.center().y()));  // right edge of cell 1
    w.PlaceBoundary(-1, QPointF(c1.center().x(), c1.top() + 10));  // top edge of cell 1
    w.PlaceBoundary(-1, QPointF(-100, -100));  // outside: nothing
    ASSERT_EQ(process.boundaries.size(), 2);
    // A BoundaryLine holds the cell, 1 for vertical or 0 for horizontal, 1 for the right or bottom
    // edge or 0 for the left or top one, and the colour.
    EXPECT_EQ(process.boundaries[0], (BoundaryLine{1, 1, 1, 0}));
    EXPECT_EQ(process.boundaries[1], (BoundaryLine{1, 0, 0, 0}));
    ASSERT_EQ(w.segments().size(), 2);
    EXPECT_EQ(w.segments()[0].rect.left(), c1.right());

    // The colour button recolours every boundary; black changes nothing.
    ScopedPrompt script;
    script.answerColour(QColor(0, 0, 0)).answerColour(QColor(255, 0, 0));
    w.chooseBoundaryColour();
    w.chooseBoundaryColour();
    EXPECT_EQ(process.boundaries[0].colour, 255);
    EXPECT_EQ(process.boundaries[1].colour, 255);

    // A segment dragged to another cell moves its boundary.
    const QRectF c4 = w.cells()[4].rect;
    // Moving keeps the orientation and the colour: boundary 1 stays horizontal and red, and goes
    // to the bottom edge of cell 4 because the point lies 5 units above it.
    w.PlaceBoundary(1, QPointF(c4.center().x(), c4.bottom() - 5));
    EXPECT_EQ(process.boundaries[1], (BoundaryLine{4, 0, 1, 255}));

    // The bin: the last boundary takes the removed one's place, with its segment.
    w.dropOnBin(0);
    ASSERT_EQ(process.boundaries.size(), 1);
    EXPECT_EQ(process.boundaries[0].cellIndex, 4);
    ASSERT_EQ(w.segments().size(), 1);
    // The surviving segment must be renumbered from 1 to 0, or later moves and drops would name an
    // entry that is gone.
    EXPECT_EQ(w.segments()[0].entry, 0);

    // Cancel gives back the list the window opened with.
    w.Command1()->click();
    EXPECT_TRUE(process.boundaries.isEmpty());
}

TEST_F(OverlaysWindow, ToolsDragWithTheMouse)
{
    overlays &w = open();
    OverlayCanvas *canvas = w.canvas();
    const QPoint tool = canvas->toPixels(OverlayCanvas::verticalToolRect().center()).toPoint();
    const QRectF c0 = w.cells()[0].rect;
    // An eighth of the width in from the left is well inside cell 0 and much nearer its left edge
    // than its right, hence the expected {0, 1, 0, 0}.
    const QPoint target = canvas->toPixels(QPointF(c0.left() + c0.width() / 8, c0.center().y())).toPoint();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, tool);
    QTest::mouseMove(canvas, target);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, target);
    ASSERT_EQ(process.boundaries.size(), 1);
    EXPECT_EQ(process.boundaries[0], (BoundaryLine{0, 1, 0, 0}));

    // A click inside a cell opens its menu.
    const QRectF c5 = w.cells()[5].rect;
    QTest::mouseClick(canvas,
        Qt::LeftButton,
        Qt::NoModifier,
        canvas->toPixels(c5.bottomRight() - QPointF(50, 50)).toPoint());
    EXPECT_EQ(w.currentOverlay(), 5);
    EXPECT_TRUE(w.overlayMenu()->isVisible());
    w.overlayMenu()->hide();
}

TEST_F(OverlaysWindow, ClearThenCancelKeepsTheBoundariesAndTheTable)
{
    process.boundaries = {{0, 1, 0, 255}, {3, 0, 1, 255}};
    process.overlays[0].text = QStringLiteral("Kept");
    overlays &w = open();
    // On opening, the window takes its boundary colour from the boundaries already there.
    EXPECT_EQ(w.boundaryColour(), 255);
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Yes, QStringLiteral("This will clear ALL overlays and boundaries*"));
    w.Cmd_Clear()->click();
    // Clearing empties the process's own boundary list straight away, so Cancel has to restore it
    // from what was kept at opening.
    EXPECT_TRUE(process.boundaries.isEmpty());
    EXPECT_TRUE(w.segments().isEmpty());
    EXPECT_EQ(w.cells()[0].text.text, QStringLiteral("Overlay text"));
    w.Command1()->click();
    EXPECT_EQ(process.boundaries.size(), 2);
    EXPECT_EQ(process.overlays[0].text, QStringLiteral("Kept"));
}

TEST_F(OverlaysWindow, SavesTheExampleFileAndLoadsItIntoAnotherProcess)
{
    // Three points each way make 2 x 2 = 4 cells, which is why four overlay lines are expected in
    // the saved file.
    setPair(3, 3);
    process.overlays[1].text.clear();
    process.overlays[1].fillColour = 255;
    process.overlays[1].fillStyle = 0;
    process.boundaries = {{1, 1, 1, 0}};
    overlays &w = open();
    const QString path = dir.filePath(QStringLiteral("zones.ovl"));
    {
        ScopedPrompt script;
        script.answerSaveFile(path);
        w.Command4()->click();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One line per cell with text, fill colour and fill style, then the number of boundaries, then
    // a line for each boundary that starts with its colour. Cell 1 shows the order through its
    // empty text, 255 and 0. Lines end in CR LF.
    EXPECT_EQ(file.readAll(),
        QByteArray("\"Overlay text\",8421631,7\r\n\"\",255,0\r\n\"Overlay text\",8421631,7\r\n"
                   "\"Overlay text\",8421631,7\r\n1\r\n0,1,1,1\r\n"));
    file.close();
    {
        // Declining the overwrite writes nothing.
        ScopedPrompt script;
        // The new caption makes the window differ from the file on disk, so an unwanted write
        // could be noticed.
        script.answerInput(QStringLiteral("changed"))
            .answerSaveFile(path)
            .answerMsgBox(MsgResult::No, QStringLiteral("Overwrite *zones.ovl?"));
        menuOn(0);
        w.textCaption()->trigger();
        w.Command4()->click();
    }
    EXPECT_FALSE(readWholeFile(path).text.contains(QStringLiteral("changed")));
    w.Command1()->click();

    // A second process of the same grid takes it; one of another grid changes nothing.
    RirareProcess second = testing::samplePreferencesProcess(dir.path() + QLatin1Char('/'));
    second.scaleTexts[0] = points(3);
    second.scaleTexts[1] = points(3);
    second.plotPairs[0] = 1;
    second.plotPairs[1] = 2;
    // A boundary unlike the saved one shows that loading replaces the list instead of adding to
    // it.
    second.boundaries = {{0, 0, 0, 99}};
    overlays other(second, dir.path() + QLatin1Char('/'));
    {
        ScopedPrompt script;
        script.answerOpenFile(std::nullopt);
        other.Command2()->click();  // cancelled: nothing changes
    }
    EXPECT_EQ(second.boundaries.size(), 1);
    {
        ScopedPrompt script;
        script.answerOpenFile(path);
        other.Command2()->click();
    }
    EXPECT_EQ(second.overlays[1].fillColour, 255);
    EXPECT_TRUE(second.overlays[1].text.isEmpty());
    EXPECT_EQ(second.boundaries, (QList<BoundaryLine>{{1, 1, 1, 0}}));
    EXPECT_EQ(other.segments().size(), 1);

    // Copied from the process that has just loaded the file, then widened to 2 x 4 = 8 cells
    // against the file's 4. The copy already holds fill colour 255, so the boundary list, emptied
    // here, is what would reveal a partial load.
    RirareProcess larger = second;
    larger.scaleTexts[1] = points(5);
    larger.boundaries.clear();
    overlays third(larger, dir.path() + QLatin1Char('/'));
    ScopedPrompt script;
    script.answerOpenFile(path).answerMsgBox(
        MsgResult::Ok, QStringLiteral("This overlay was created for a different graph"));
    third.Command2()->click();
    EXPECT_TRUE(larger.boundaries.isEmpty());
    EXPECT_EQ(larger.overlays[1].fillColour, 255);  // as it was before
}

TEST_F(OverlaysWindow, GridsOfMoreThanAHundredCellsAreRefused)
{
    // 100 cells is the largest grid accepted, so the window opens in regular plotting and the
    // switch to 121 cells is what gets refused.
    setPair(11, 11);  // 10 x 10 regular, 11 x 11 skew
    overlays &w = open();
    ASSERT_EQ(w.cells().size(), 100);
    {
        ScopedPrompt script;
        script.answerMsgBox(
            MsgResult::Ok, QStringLiteral("Overlays can be set on graphs of up to 100 cells*"));
        w.optionRirareGraphPlotting()->button(1)->click();
    }
    // A refused switch has to put back both the stored mode and the checked button, or the two
    // would disagree.
    EXPECT_EQ(process.scaleMode, 1);
    EXPECT_TRUE(w.optionRirareGraphPlotting()->button(0)->isChecked());
    EXPECT_EQ(w.cells().size(), 100);
    w.Command1()->click();

    process.scaleMode = 2;
    ScopedPrompt script;
    script.answerMsgBox(MsgResult::Ok, QStringLiteral("*this one has 121."));
    EXPECT_FALSE(showOverlaysWindow(process, dir.path(), nullptr));
    // Without a first pair there is no grid to count, and the call returns false with no further
    // message scripted.
    process.plotPairs[0] = -1;
    EXPECT_FALSE(showOverlaysWindow(process, dir.path(), nullptr));
}

// The install folder holds the program file "rirare": overlays go to the workshop's own folder,
// made on first use, and load from there.
TEST_F(OverlaysWindow, OverlayFilesSaveInTheWorkshopTemplatesFolder)
{
    ASSERT_TRUE(writeWholeBytes(dir.filePath(QStringLiteral("rirare")), "program"));
    process.boundaries = {{1, 1, 1, 0}};
    overlays &w = open();
    tallix::testing::StartFolderPrompt script(QStringLiteral("zones.ovl"));
    w.Command4()->click();
    const QString folder = dir.filePath(QStringLiteral("rirare.d/templates/overlays"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/zones.ovl")));
    process.boundaries.clear();
    w.Command2()->click();
    EXPECT_EQ(process.boundaries, (QList<BoundaryLine>{{1, 1, 1, 0}}));
    // Both dialogs, the save and the load, must start in the same folder.
    EXPECT_EQ(script.startFolders(), QStringList(2, folder));
}

TEST_F(OverlaysWindow, FileFailuresAreReportedAndChangeNothing)
{
    process.boundaries = {{0, 1, 0, 255}};
    overlays &w = open();
    ScopedPrompt script;
    // The parent folder does not exist, so the save fails, and the last check makes sure it was
    // not created on the way.
    script.answerSaveFile(dir.filePath(QStringLiteral("no folder/zones.ovl")))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("The overlay file *zones.ovl could not be saved:*"))
        .answerOpenFile(dir.filePath(QStringLiteral("gone.ovl")))
        .answerMsgBox(MsgResult::Ok, QStringLiteral("*gone.ovl*"));
    w.Command4()->click();
    w.Command2()->click();
    EXPECT_EQ(process.boundaries.size(), 1);
    EXPECT_EQ(w.segments().size(), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no folder/zones.ovl"))));
}

TEST_F(OverlaysWindow, WithoutAGridNothingIsChanged)
{
    // -1 means no pair is chosen, so there are no cells. Menu actions, a dropped tool and the
    // space key must all cope with that and leave the entries at their defaults.
    process.plotPairs[0] = -1;
    overlays &w = open();
    EXPECT_FALSE(w.hasGrid());
    w.fillStyleAction(0)->trigger();
    w.textVisible()->trigger();
    w.PlaceBoundary(-1, OverlayCanvas::frameRect().center());
    QTest::keyClick(w.canvas(), Qt::Key_Space);
    EXPECT_EQ(process.overlays[0], RirareProcess().overlays[0]);
    EXPECT_TRUE(process.boundaries.isEmpty());
}

TEST_F(OverlaysWindow, KeyboardReachesEveryCellMenu)
{
    overlays &w = open();
    w.canvas()->setFocus();
    QTest::keyClick(w.canvas(), Qt::Key_Right);
    QTest::keyClick(w.canvas(), Qt::Key_Down);
    // From cell 0, Right adds a whole column of 2 rows to reach cell 2, and Down adds one to reach
    // cell 3.
    EXPECT_EQ(w.focusCell(), 3);
    QTest::keyClick(w.canvas(), Qt::Key_Space);
    EXPECT_EQ(w.currentOverlay(), 3);
    EXPECT_TRUE(w.overlayMenu()->isVisible());
    w.overlayMenu()->hide();
}

}  // namespace
}  // namespace tallix::rirare
