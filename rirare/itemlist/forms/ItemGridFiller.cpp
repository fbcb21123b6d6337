#include "rirare/itemlist/forms/ItemGridFiller.h"

#include "common/forms/CellGrid.h"
#include "rirare/itemlist/ItemGrid.h"
#include "rirare/store/forms/StoredColour.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QTableWidgetItem>

#include <algorithm>

namespace tallix::rirare {

ItemGridFiller::ItemGridFiller(RirareProcess &process, forms::CellGrid &grid, QLineEdit &title)
    : m_process(process)
    , m_grid(grid)
    , m_title(title)
{
}

qint32 ItemGridFiller::listColour(qint32 colour)
{
    return colour < 0 ? storedColour(QApplication::palette().color(QPalette::Base)) : colour;
}

QFont ItemGridFiller::fontOf(const FontSpec &spec, const QFont &fallback)
{
    QFont font = fallback;
    if (spec.name.isEmpty())
        return font;
    font.setFamily(spec.name);
    if (spec.size > 0)
        font.setPointSizeF(spec.size);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setStrikeOut(spec.strikethrough);
    font.setUnderline(spec.underline);
    return font;
}

void ItemGridFiller::begin()
{
    // The grid is not drawn while it fills (hiding it would move the focus to the title).
    m_grid.setUpdatesEnabled(false);
    m_grid.clearItemRows();

    m_grid.setFont(fontOf(m_process.listGridFont, m_grid.font()));
    // The title of the process shown, also after an open or a template replaced it.
    if (m_title.text() != m_process.listTitle)
        m_title.setText(m_process.listTitle);
    if (!m_process.listTitleFont.name.isEmpty())
        m_title.setFont(fontOf(m_process.listTitleFont, m_title.font()));
    QPalette titlePalette = m_title.palette();
    const QColor titleColour = forms::CellGrid::colourOf(m_process.listTitleColour);
    titlePalette.setColor(QPalette::Text, titleColour.isValid() ? titleColour : QColor(Qt::black));
    m_title.setPalette(titlePalette);
    QPalette gridPalette = m_grid.palette();
    const qint32 backColour = listColour(m_process.sideListBackColour);
    const QColor back = forms::CellGrid::colourOf(backColour);
    gridPalette.setColor(QPalette::Base, back.isValid() ? back : QColor(Qt::black));
    const QColor fore = forms::CellGrid::colourOf(m_process.listGridFixedColour);
    gridPalette.setColor(QPalette::Text, fore.isValid() ? fore : QColor(Qt::black));
    m_grid.setPalette(gridPalette);
    // The fixed columns are a view of their own over the grid: the area below their rows too.
    if (auto *fixed = m_grid.findChild<QAbstractItemView *>(QStringLiteral("fixedColumns")))
        fixed->setPalette(gridPalette);
    m_grid.setFixedBackColour(backColour);
    m_grid.setFixedTextColour(m_process.listGridFixedColour);
}

void ItemGridFiller::layColumns(const ItemGrid &shown)
{
    const int previousCols = m_grid.cols();
    m_grid.setCols(int(shown.headings.size()));
    if (shown.fixedCols() >= 0)
        m_grid.setFixedCols(shown.fixedCols());
    m_grid.setHeadingHeight(600 / forms::kTwipsPerPixel);
    QFont headingFont = m_grid.font();
    headingFont.setPointSize(10);
    m_grid.setHeadingFont(headingFont);
    const QFontMetrics headingMetrics(headingFont);
    auto widthFor = [&](int column, int twips) {
        return std::max(twips / forms::kTwipsPerPixel, headingMetrics.horizontalAdvance(shown.headings[column]) + 12);
    };
    for (int c = 0; c < shown.headings.size(); ++c)
        m_grid.setTextMatrix(0, c, shown.headings[c]);
    // Another set of columns (a process opened, assessments added) is laid out afresh, so that
    // every assessment's column stands in view.
    if (m_columnWidthsSet && previousCols == shown.headings.size())
        return;
    // The text column takes what the others leave (a heading wider than its design width
    // widens its column), less the 200 twips kept for the scroll bar.
    int rest = m_grid.width() - 2 * m_grid.frameWidth() - 200 / forms::kTwipsPerPixel;
    for (int c = 0; c < shown.headings.size(); ++c) {
        if (c == 2)
            continue;
        m_grid.setColWidth(c, widthFor(c, c < 2 ? 500 : 1000));
        rest -= m_grid.colWidth(c);
    }
    m_grid.setColWidth(2, std::max(rest, widthFor(2, 1500)));
    m_columnWidthsSet = true;
}

void ItemGridFiller::fill(const ItemGrid &shown)
{
    layColumns(shown);
    m_grid.setRows(int(shown.rows.size()) + 1);
    const QFontMetrics metrics(m_grid.font());
    if (m_measuredFont != m_grid.font()) {
        m_measuredFont = m_grid.font();
        m_textWidths.clear();
    }
    const int textWidth = std::max(m_grid.colWidth(2), 1);
    // The views are told once at the end, not for each of some thousands of cell changes.
    QSignalBlocker quiet(m_grid.model());
    for (int r = 0; r < shown.rows.size(); ++r) {
        const QList<GridCell> &cells = shown.rows[r];
        for (int c = 0; c < cells.size(); ++c) {
            m_grid.setTextMatrix(r + 1, c, cells[c].text);
            m_grid.setCellBackColour(r + 1, c, cells[c].colour);
            if (QTableWidgetItem *cell = m_grid.item(r, c))
                cell->setTextAlignment(c == 2 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter);
        }
        const int lines = measuredWidth(metrics, m_process.items[r].text) / textWidth + 1;
        m_grid.setRowHeight(r + 1, lines * metrics.height() + 6);
    }
    quiet.unblock();
    if (!shown.rows.isEmpty())
        emit m_grid.model()->dataChanged(m_grid.model()->index(0, 0),
            m_grid.model()->index(int(shown.rows.size()) - 1, m_grid.columnCount() - 1));
}

int ItemGridFiller::measuredWidth(const QFontMetrics &metrics, const QString &text)
{
    const auto known = m_textWidths.constFind(text);
    if (known != m_textWidths.constEnd())
        return *known;
    // Edited texts leave their old widths behind: past a bound all are let go.
    if (m_textWidths.size() > 4096)
        m_textWidths.clear();
    return *m_textWidths.insert(text, metrics.horizontalAdvance(text));
}

void ItemGridFiller::finish(int row)
{
    if (row > 0) {
        m_grid.setCurrentCell(row - 1, 0);
        m_grid.setTopRow(m_grid.rowIsVisible(row) ? m_grid.topRow() : row);
    }
    m_grid.setUpdatesEnabled(true);
    m_grid.show();
    if (!m_grid.rowIsVisible(row) && row > 0)
        m_grid.setTopRow(row);
}

}  // namespace tallix::rirare
