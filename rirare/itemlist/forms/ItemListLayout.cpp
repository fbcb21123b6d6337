/*
 * Places the controls of the item list window from top to bottom: menu bar, title, grid, legend
 * line, button row. The grid takes the height the others leave, and the legend and buttons are
 * then placed from the grid's geometry, so the grid must be set first. placeLegend() can also run
 * alone when just the legend's text has changed.
 */
#include "rirare/itemlist/forms/ItemListLayout.h"

#include "common/forms/CellGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace tallix::rirare {

ItemListLayout::ItemListLayout(const ItemListControls &controls)
    : m_controls(controls)
{
}

void ItemListLayout::apply(QSize size, bool fullScreen)
{
    if (m_inProgress)
        return;
    m_inProgress = true;
    const ItemListControls &c = m_controls;
    const int width = size.width();
    const int height = size.height();
    const int menuHeight = fullScreen ? 0 : c.menuBar->sizeHint().height();
    c.menuBar->setGeometry(0, 0, width, menuHeight);
    // Falls as the window grows: 1.0 at a height of 768, 0.5 at 1536, so the scaled gaps shrink in
    // a taller window. The lower bound of 1 avoids a division by zero.
    const double screenScale = 768.0 / std::max(height, 1);
    const bool editing = !fullScreen;
    const int titleTop = menuHeight + int(std::lround(screenScale * (editing ? 100 : 700) / forms::kTwipsPerPixel));
    const int titleWidth = width * 760 / 800;
    const int titleHeight = std::max(QFontInfo(c.title->font()).pixelSize(), c.title->sizeHint().height());
    c.title->setGeometry((width - titleWidth) / 2, titleTop, titleWidth, titleHeight);

    const int titleBottom = c.title->isVisible() || editing ? titleTop + titleHeight : titleTop;
    const int gridTop = titleBottom + 100 / forms::kTwipsPerPixel;
    const int buttonHeight = c.close->sizeHint().height();
    // The 20 is 10 pixels above the buttons, added again at buttonTop, and 10 left below them,
    // unless the grid's minimum height of 40 pushes the row down.
    int gridHeight = height - gridTop - buttonHeight - 20;
    if (editing)
        gridHeight -= int(std::lround(screenScale * 600 / forms::kTwipsPerPixel));
    // The "Diversity" legend has its own line between the grid and the buttons, kept whether
    // it shows or not (it has no text before the first fill).
    const QMargins legendMargins = c.legend->contentsMargins();
    const int legendHeight = std::max(c.legend->sizeHint().height(),
        QFontMetrics(c.legend->font()).lineSpacing() + 2 * c.legend->margin() + legendMargins.top()
            + legendMargins.bottom());
    gridHeight -= legendHeight;
    c.grid->setGeometry(c.title->x(), gridTop, titleWidth, std::max(gridHeight, 40));

    const int buttonTop = c.grid->geometry().bottom() + 1 + legendHeight + 10;
    // Right-aligns a button and returns its left edge, from which the next one is placed; the row
    // grows leftwards from Close.
    auto place = [&](QPushButton *button, int right) {
        const int w = button->sizeHint().width();
        button->setGeometry(right - w, buttonTop, w, buttonHeight);
        return right - w;
    };
    const int gridRight = c.grid->geometry().right() + 1;
    int left = place(c.close, gridRight);
    left = place(c.remove, left - 16);
    left = place(c.insert, left - 4);
    left = place(c.mtxGraph, left - 16);
    left = place(c.avGraph, left - 4);
    // Starts at avGraph's left edge, so the two share one place in the row.
    c.displayGraph->setGeometry(left, buttonTop, c.displayGraph->sizeHint().width(), buttonHeight);
    place(c.assessments, left - 16);
    c.autoStart->setGeometry(c.grid->x(), buttonTop, c.autoStart->sizeHint().width(), buttonHeight);
    c.sifter->setGeometry(
        c.autoStart->geometry().right() + 1 + 4, buttonTop, c.sifter->sizeHint().width(), buttonHeight);
    c.info->setGeometry(8, buttonTop, c.info->sizeHint().width(), buttonHeight);
    placeLegend();
    m_inProgress = false;
}

void ItemListLayout::placeLegend()
{
    QLabel *legend = m_controls.legend;
    legend->adjustSize();
    const QRect grid = m_controls.grid->geometry();
    legend->move(grid.right() + 1 - legend->width(), grid.bottom() + 1);
}

}  // namespace tallix::rirare
