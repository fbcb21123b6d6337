#pragma once

#include "rirare/store/RirareProcess.h"

#include <QPointF>
#include <QRectF>

#include <optional>

// The overlay layer of the matrix graph: a grid of cells over a plot rectangle, numbered down
// each column from the top-left, and boundary segments along cell edges. The overlay editor and
// the matrix graph both lay their cells and segments out here, so that they agree.
namespace tallix::rirare {

// Cells the process file keeps an overlay entry for.
inline constexpr int kOverlayCellLimit = 100;

struct OverlayGridSize
{
    int rows = 0;
    int columns = 0;
    int cells() const { return rows * columns; }
    bool operator==(const OverlayGridSize &) const = default;
};

// Voting points of an assessment 1 to 9 (its scale's entries); 0 for any other number.
int overlayPoints(const RirareProcess &process, int assessment);

// The grid of the first plotted pair (rows from its first assessment, columns from its second):
// points minus one in regular plotting (mode 1), the points in skew plotting; the computed tenth
// gives 5 either way. A side without points gives 0.
OverlayGridSize overlayGridSize(const RirareProcess &process, int plottingMode);

// The edge of a cell that a dropped boundary takes.
struct BoundaryDrop
{
    int cell = -1;
    qint16 farEdge = 0;  // 0 top or left, 1 bottom or right
};

class OverlayGrid
{
public:
    OverlayGrid(const QRectF &area, int rows, int columns);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int cells() const { return m_rows * m_columns; }
    double cellWidth() const { return m_cellWidth; }
    double cellHeight() const { return m_cellHeight; }

    // Cell k: column k div rows, row k mod rows.
    QRectF cell(int k) const;
    // The first cell in index order holding the point: strictly inside (a menu click), or with
    // its edges (a drop).
    int cellAt(QPointF point, bool edgesCount) const;
    // Where a boundary tool dropped at point goes: the cell (edges count) and the nearer edge, the
    // near one when on the middle line; nothing outside every cell.
    std::optional<BoundaryDrop> drop(QPointF point, bool vertical) const;
    // The bar of a boundary, thickness wide, starting at its edge and as long as the cell's side;
    // an empty rectangle when its cell is not in the grid.
    QRectF segment(const BoundaryLine &boundary, double thickness) const;

private:
    QRectF m_area;
    int m_rows;
    int m_columns;
    double m_cellWidth;
    double m_cellHeight;
};

}  // namespace tallix::rirare
