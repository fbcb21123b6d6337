#pragma once

#include "rirare/store/RirareProcess.h"

#include <QFont>
#include <QHash>

class QFontMetrics;
class QLineEdit;

namespace tallix::forms {
class CellGrid;
}

namespace tallix::rirare {

struct ItemGrid;

// Puts the process into the list window's grid and title: their fonts and colours, the column
// widths, the cells of each item and row heights that fit its text.
class ItemGridFiller
{
public:
    ItemGridFiller(RirareProcess &process, forms::CellGrid &grid, QLineEdit &title);

    // A stored colour as the list paints it: a system colour code (high bit set, as a new
    // process has) is the palette's window background.
    static qint32 listColour(qint32 colour);
    // A stored font over a fallback; no name leaves the fallback.
    static QFont fontOf(const FontSpec &spec, const QFont &fallback);

    // Empties the cells and applies the process's fonts, colours and title; the grid is not
    // drawn until finish().
    void begin();
    // The headings, column widths, cells and row heights of the grid.
    void fill(const ItemGrid &shown);
    // Selects the row (0 none) in view and draws the grid again.
    void finish(int row);

private:
    void layColumns(const ItemGrid &shown);
    // The width of an item text in the grid's font, measured once while the font stays.
    int measuredWidth(const QFontMetrics &metrics, const QString &text);

    RirareProcess &m_process;
    forms::CellGrid &m_grid;
    QLineEdit &m_title;
    // Set once the columns were laid out; another set of columns lays them out afresh.
    bool m_columnWidthsSet = false;
    QFont m_measuredFont;
    QHash<QString, int> m_textWidths;
};

}  // namespace tallix::rirare
