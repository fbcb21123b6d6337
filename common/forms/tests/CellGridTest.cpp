/*
 * Checks CellGrid's own row and column numbering, colours, fixed columns, mouse and wheel handling
 * against the Qt table beneath it. The grid counts the heading as row 0 and the items from 1,
 * while the Qt calls count item rows from 0, so the tests often name one cell in both ways. Fixed
 * columns are shown by a second table view, a child of the grid, which has to follow the grid's
 * scrolling, widths and heading. Pixel and position checks need the window exposed and pending
 * events processed first.
 */
#include "common/forms/CellGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace tallix::forms {
namespace {

class CellGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Eight columns of 90 make 720 pixels and fifty item rows of 20 make 1000, so a grid of
        // 400 by 300 can scroll both ways.
        grid.resize(400, 300);
        grid.setCols(8);
        grid.setRows(51);
        for (int c = 0; c < grid.cols(); ++c) {
            grid.setColWidth(c, 90);
            grid.setTextMatrix(0, c, QStringLiteral("H%1").arg(c));
        }
        // Starts at 1, as row 0 took its heading texts in the loop above.
        for (int r = 1; r < grid.rows(); ++r) {
            grid.setRowHeight(r, 20);
            for (int c = 0; c < grid.cols(); ++c)
                grid.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
        }
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // Null when no such child exists; the tests call setFixedCols before they use it.
    QTableView *frozen() const { return grid.findChild<QTableView *>(QStringLiteral("fixedColumns")); }

    CellGrid grid;
};

TEST_F(CellGridTest, RowZeroIsTheHeadingAndItemRowsFollow)
{
    EXPECT_EQ(grid.rows(), 51);
    EXPECT_EQ(grid.rowCount(), 50);
    EXPECT_EQ(grid.textMatrix(0, 3), QStringLiteral("H3"));
    EXPECT_EQ(grid.horizontalHeaderItem(3)->text(), QStringLiteral("H3"));
    EXPECT_EQ(grid.textMatrix(1, 3), QStringLiteral("1,3"));
    // The same cell as the line before: Qt's item row 0 is grid row 1.
    EXPECT_EQ(grid.item(0, 3)->text(), QStringLiteral("1,3"));
    // Outside the grid reads empty and writes nothing.
    grid.setTextMatrix(51, 0, QStringLiteral("x"));
    grid.setTextMatrix(1, 8, QStringLiteral("x"));
    EXPECT_EQ(grid.rows(), 51);
    EXPECT_EQ(grid.textMatrix(51, 0), QString());

    grid.clearItemRows();
    EXPECT_EQ(grid.textMatrix(1, 3), QString());
    EXPECT_EQ(grid.textMatrix(0, 3), QStringLiteral("H3"));
    // The heading row cannot be removed, so asking for no rows still leaves one.
    grid.setRows(0);
    EXPECT_EQ(grid.rows(), 1);
}

TEST_F(CellGridTest, ColourZeroMeansNoCellColour)
{
    struct Case
    {
        qint32 colour;
        QColor shown;
    };
    // Red is in the lowest byte and blue in the third: 33023 is 0x0080FF, which gives red 255,
    // green 128, blue 0.
    const Case cases[] = {
        {65280, QColor(0, 255, 0)},
        {255, QColor(255, 0, 0)},
        {33023, QColor(255, 128, 0)},
        {0x123456, QColor(0x56, 0x34, 0x12)},
    };
    for (const Case &c : cases) {
        grid.setCellBackColour(2, 4, c.colour);
        EXPECT_EQ(grid.cellBackColour(2, 4), c.colour);
        EXPECT_EQ(grid.item(1, 4)->background().color(), c.shown) << c.colour;
    }
    // The current cell shows its own colour inside the highlight frame.
    grid.setCellBackColour(2, 4, 65280);
    // Item row 1 is grid row 2, the cell coloured just above.
    grid.setCurrentCell(1, 4);
    QApplication::processEvents();
    const QRect cell = grid.visualItemRect(grid.item(1, 4));
    const QImage shot = grid.viewport()->grab().toImage();
    // A highlight that filled the cell would change its centre; the colour has to stay clearly
    // green there.
    const QColor shown = shot.pixelColor(cell.center());
    EXPECT_TRUE(shown.green() > 200 && shown.red() < 60 && shown.blue() < 60) << shown.name().toStdString();

    grid.setCellBackColour(2, 4, 0);
    EXPECT_EQ(grid.cellBackColour(2, 4), 0);
    // Zero removes the background data instead of storing black, so the cell falls back to the
    // grid's own colours.
    EXPECT_FALSE(grid.item(1, 4)->data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(grid.cellBackColour(3, 4), 0);
    EXPECT_FALSE(CellGrid::colourOf(0).isValid());
}

TEST_F(CellGridTest, FixedColumnsStayWhileTheOthersScroll)
{
    grid.setFixedCols(2);
    QApplication::processEvents();
    ASSERT_NE(frozen(), nullptr);
    EXPECT_TRUE(frozen()->isVisible());
    // Two fixed columns of 90 pixels; the second view hides the columns from 2 on.
    EXPECT_EQ(frozen()->width(), 180);
    EXPECT_TRUE(frozen()->isColumnHidden(2));
    EXPECT_FALSE(frozen()->isColumnHidden(1));

    const int fifthBefore = grid.colPos(5);
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(grid.horizontalScrollBar()->maximum(), 0);
    // Fixed columns keep their unscrolled positions even at the far end of the scroll, while
    // column 5 has moved left.
    EXPECT_EQ(grid.colPos(0), grid.frameWidth());
    EXPECT_EQ(grid.colPos(1), grid.frameWidth() + 90);
    EXPECT_LT(grid.colPos(5), fifthBefore);

    // A point over the fixed columns is in them; right of them in the scrolled column there.
    const int y = grid.rowPos(3) + 5;
    // A scrolled column lies beneath this point as well, and the fixed one has to win.
    EXPECT_EQ(grid.colAt(QPoint(grid.colPos(1) + 5, y)), 1);
    EXPECT_EQ(grid.colAt(QPoint(grid.colPos(7) + 5, y)), 7);
    EXPECT_EQ(grid.rowAt(QPoint(10, y)), 3);

    // Moving the current cell into a fixed column leaves the sideways scroll alone.
    const int across = grid.horizontalScrollBar()->value();
    grid.setCurrentCell(10, 0);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), across);
    // setCurrentCell took item row 10, which is 11 when the heading is counted.
    EXPECT_EQ(grid.row(), 11);
    EXPECT_EQ(grid.col(), 0);

    // A dragged width of a fixed column widens the fixed part.
    grid.horizontalHeader()->resizeSection(0, 120);
    // Column 0 is now 120 wide and column 1 still 90, together 210.
    EXPECT_EQ(frozen()->width(), 210);
    EXPECT_EQ(frozen()->columnWidth(0), 120);

    // Uncoloured fixed cells take the fixed colours.
    grid.setFixedBackColour(0x00FFFF);
    grid.setFixedTextColour(0);
    QApplication::processEvents();
    const QImage fixedShot = frozen()->viewport()->grab().toImage();
    // Item row 12 has no colour of its own and is not the current row, so only the fixed colour
    // can show here.
    EXPECT_EQ(fixedShot.pixelColor(frozen()->visualRect(frozen()->model()->index(12, 1)).topLeft() + QPoint(3, 3)),
        QColor(255, 255, 0));

    // The heading row looks the same over both parts.
    QFont heading = grid.font();
    heading.setPointSize(17);
    grid.setHeadingFont(heading);
    grid.setHeadingHeight(44);
    EXPECT_EQ(frozen()->horizontalHeader()->font().pointSize(), 17);
    EXPECT_EQ(frozen()->horizontalHeader()->height(), 44);
    EXPECT_EQ(grid.rowPos(1), grid.frameWidth() + 44);

    // The second view is hidden, not deleted, so it can still be asked.
    grid.setFixedCols(0);
    EXPECT_FALSE(frozen()->isVisible());
}

TEST_F(CellGridTest, ClicksOnEitherPartReportGridPoints)
{
    grid.setFixedCols(3);
    QApplication::processEvents();
    QSignalSpy ups(&grid, &CellGrid::mouseUp);
    // Points are worked out in grid coordinates and mapped into the viewport that gets the click.
    // The signal has to give back the grid point whichever view was clicked, so that rowAt and
    // colAt can take it directly.
    const QPoint inFixed(grid.colPos(1) + 10, grid.rowPos(2) + 5);
    QTest::mouseClick(frozen()->viewport(), Qt::LeftButton, {}, frozen()->viewport()->mapFrom(&grid, inFixed));
    const QPoint inScrolled(grid.colPos(3) + 10, grid.rowPos(4) + 5);
    QTest::mouseClick(grid.viewport(), Qt::RightButton, Qt::ControlModifier,
        grid.viewport()->mapFrom(&grid, inScrolled));
    ASSERT_EQ(ups.size(), 2);
    // The signal's arguments are the button, the modifiers and the point, in that order.
    EXPECT_EQ(ups[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(ups[0][2].toPoint(), inFixed);
    EXPECT_EQ(grid.rowAt(inFixed), 2);
    EXPECT_EQ(grid.colAt(inFixed), 1);
    EXPECT_EQ(ups[1][1].value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
    EXPECT_EQ(ups[1][2].toPoint(), inScrolled);
    EXPECT_EQ(grid.colAt(inScrolled), 3);
}

TEST_F(CellGridTest, TopRowScrollsTheRowsAndTheFixedColumnsAlike)
{
    grid.setFixedCols(1);
    EXPECT_EQ(grid.topRow(), 1);
    EXPECT_TRUE(grid.rowIsVisible(1));
    grid.setTopRow(20);
    QApplication::processEvents();
    EXPECT_EQ(grid.topRow(), 20);
    EXPECT_TRUE(grid.rowIsVisible(20));
    // At most 15 rows of 20 pixels fit into 300, so with row 20 on top neither row 1 nor row 50 is
    // in view.
    EXPECT_FALSE(grid.rowIsVisible(1));
    EXPECT_FALSE(grid.rowIsVisible(50));
    // Equal scroll values keep the fixed cells level with the rest of their rows.
    EXPECT_EQ(frozen()->verticalScrollBar()->value(), grid.verticalScrollBar()->value());
    EXPECT_EQ(grid.rowAt(QPoint(10, grid.rowPos(20) + 1)), 20);
    EXPECT_EQ(grid.rowPos(20), grid.frameWidth() + grid.horizontalHeader()->height());
    // Rows outside the grid leave it where it is.
    grid.setTopRow(0);
    grid.setTopRow(51);
    EXPECT_EQ(grid.topRow(), 20);
}

TEST_F(CellGridTest, OnlyWidthsTheUserChangesCountAsDragged)
{
    // The fixture has already set every width through setColWidth, which must not count as
    // dragging.
    EXPECT_FALSE(grid.columnsDragged());
    grid.setColWidth(2, 140);
    EXPECT_FALSE(grid.columnsDragged());
    // Resizing the header section goes past setColWidth, as a drag with the mouse does.
    grid.horizontalHeader()->resizeSection(3, 60);
    EXPECT_TRUE(grid.columnsDragged());
    EXPECT_EQ(grid.colWidth(3), 60);
    // More columns keep the widths already there.
    grid.setCols(10);
    EXPECT_EQ(grid.colWidth(3), 60);
    EXPECT_TRUE(grid.columnsDragged());
}

TEST_F(CellGridTest, AWheelHookCanTakeTheTurnInsteadOfTheGrid)
{
    QList<int> turns;
    bool take = true;
    // The hook's result decides: true keeps the turn from the grid, false lets the grid scroll.
    grid.onWheel = [&](int delta) {
        turns.append(delta);
        return take;
    };
    auto turn = [&](QWidget *surface, int delta) {
        const QPoint at(20, 40);
        // The pixel delta is left empty, so the turn is carried by the angle delta alone, and that
        // is the number the hook is given.
        QWheelEvent event(at, surface->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &event);
    };
    grid.setFixedCols(1);
    turn(grid.viewport(), -120);
    turn(frozen()->viewport(), -240);
    EXPECT_EQ(turns, (QList<int>{-120, -240}));
    // Both turns were taken by the hook, also the one over the fixed columns, so nothing has
    // scrolled.
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    take = false;
    turn(grid.viewport(), -120);
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace tallix::forms
