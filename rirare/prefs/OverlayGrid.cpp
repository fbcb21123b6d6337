/*
 * Works out how many rows and columns the overlay has from the first plotted pair, and maps
 * between cell numbers, points and rectangles. Hit tests, drops and segments all go through
 * cell(), so the numbering down each column is decided in one place.
 */
#include "rirare/prefs/OverlayGrid.h"

namespace tallix::rirare {

namespace {

constexpr int kComputedAssessment = 10;
constexpr int kComputedPoints = 5;

int side(const RirareProcess &process, int assessment, int plottingMode)
{
    if (assessment == kComputedAssessment)
        return kComputedPoints;
    const int points = overlayPoints(process, assessment);
    if (points < 1)
        return 0;
    return plottingMode == 1 ? points - 1 : points;
}

}  // namespace

int overlayPoints(const RirareProcess &process, int assessment)
{
    return assessment >= 1 && assessment <= 9 ? int(process.scaleTexts[size_t(assessment - 1)].size()) : 0;
}

OverlayGridSize overlayGridSize(const RirareProcess &process, int plottingMode)
{
    return {
        side(process, process.plotPairs[0], plottingMode), side(process, process.plotPairs[1], plottingMode)};
}

OverlayGrid::OverlayGrid(const QRectF &area, int rows, int columns)
    : m_area(area)
    , m_rows(qMax(0, rows))
    , m_columns(qMax(0, columns))
    , m_cellWidth(m_columns > 0 ? area.width() / m_columns : 0)
    , m_cellHeight(m_rows > 0 ? area.height() / m_rows : 0)
{ }

QRectF OverlayGrid::cell(int k) const
{
    if (k < 0 || k >= cells())
        return {};
    // With 3 rows, cell 4 is column 4 / 3 = 1 and row 4 % 3 = 1. The range check above also rules
    // out m_rows being 0.
    return QRectF(m_area.left() + (k / m_rows) * m_cellWidth,
        m_area.top() + (k % m_rows) * m_cellHeight,
        m_cellWidth,
        m_cellHeight);
}

int OverlayGrid::cellAt(QPointF point, bool edgesCount) const
{
    // With edges counted, neighbours share their common edge and the lower number wins. A
    // horizontal boundary dropped on the line between cells 0 and 1 of a column therefore goes to
    // cell 0, far edge.
    for (int k = 0; k < cells(); ++k) {
        const QRectF r = cell(k);
        const bool inside = edgesCount
            ? point.x() >= r.left() && point.x() <= r.right() && point.y() >= r.top()
                && point.y() <= r.bottom()
            : point.x() > r.left() && point.x() < r.right() && point.y() > r.top() && point.y() < r.bottom();
        if (inside)
            return k;
    }
    return -1;
}

std::optional<BoundaryDrop> OverlayGrid::drop(QPointF point, bool vertical) const
{
    const int k = cellAt(point, true);
    if (k < 0)
        return std::nullopt;
    const QRectF r = cell(k);
    // The middle in single precision, as the layout stores it.
    const float middle
        = vertical ? float(r.left()) + float(r.width()) / 2 : float(r.top()) + float(r.height()) / 2;
    const double at = vertical ? point.x() : point.y();
    return BoundaryDrop{k, qint16(at <= double(middle) ? 0 : 1)};
}

QRectF OverlayGrid::segment(const BoundaryLine &boundary, double thickness) const
{
    const QRectF r = cell(boundary.cellIndex);
    // An empty rectangle from cell() means the index is outside the grid; without this test a bar
    // would be placed at the origin.
    if (r.isNull())
        return {};
    if (boundary.vertical)
        return QRectF(boundary.farEdge ? r.right() : r.left(), r.top(), thickness, r.height());
    return QRectF(r.left(), boundary.farEdge ? r.bottom() : r.top(), r.width(), thickness);
}

}  // namespace tallix::rirare
