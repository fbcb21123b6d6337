/*
 * A table whose leading columns stay in place while the others scroll sideways. Callers count rows
 * with the heading as 0 and the first table row as 1, and the methods here translate to Qt's
 * zero-based rows. The fixed columns are drawn by a second view, m_frozen, laid over the grid; it
 * shares model, selection and delegate, while widths, row heights and vertical scrolling are
 * copied across. A change to the fixed columns goes through showFrozenColumns and then
 * placeFrozen. Mouse events of both views leave as signals in the grid's own coordinates, the ones
 * rowAt and colAt expect.
 */
#include "common/forms/CellGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWheelEvent>

#include <algorithm>

namespace tallix::forms {

namespace {

// A 0x00BBGGRR value as it is, 0 black.
QColor rgbOf(qint32 colour)
{
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Draws the cells of the fixed columns in the fixed colours unless they have a colour of their own.
class FixedCellDelegate : public QStyledItemDelegate
{
public:
    explicit FixedCellDelegate(const CellGrid *grid)
        : QStyledItemDelegate(const_cast<CellGrid *>(grid))
        , m_grid(grid)
    {
    }

    // A selected cell with a colour of its own keeps it, framed in the highlight colour.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool framed = (option.state & QStyle::State_Selected) && index.data(Qt::BackgroundRole).isValid();
        QStyleOptionViewItem plain = option;
        // The base class would paint the selection over the cell's colour, so the state is taken
        // out and a frame stands in for it.
        if (framed)
            plain.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, plain, index);
        if (framed) {
            painter->save();
            painter->setPen(QPen(option.palette.highlight(), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
            painter->restore();
        }
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() >= m_grid->fixedCols())
            return;
        if (!index.data(Qt::BackgroundRole).isValid()) {
            const qint32 back = m_grid->fixedBackColour();
            // A negative setting means the palette's colour here, and 0 is true black.
            option->backgroundBrush = back < 0 ? m_grid->palette().button() : QBrush(rgbOf(back));
        }
        const qint32 text = m_grid->fixedTextColour();
        const QColor colour = text < 0 ? m_grid->palette().buttonText().color() : rgbOf(text);
        option->palette.setColor(QPalette::Text, colour);
        option->palette.setColor(QPalette::HighlightedText, colour);
    }

private:
    const CellGrid *m_grid;
};

}  // namespace

CellGrid::CellGrid(QWidget *parent)
    : QTableWidget(parent)
    , m_frozen(new QTableView(this))
{
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setItemDelegate(new FixedCellDelegate(this));

    m_frozen->setObjectName(QStringLiteral("fixedColumns"));
    m_frozen->setModel(model());
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setItemDelegate(itemDelegate());
    // Keys stay with the grid, whose moveCursor and scrollTo take account of the fixed columns.
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_frozen->setSelectionMode(QAbstractItemView::SingleSelection);
    m_frozen->verticalHeader()->hide();
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollMode(verticalScrollMode());
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    viewport()->stackUnder(m_frozen);
    m_frozen->hide();

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
        [this](int section, int, int size) {
            // A width change made outside setColWidth counts as dragged; setColWidth raises
            // m_settingWidth while it works.
            if (!m_settingWidth)
                m_dragged = true;
            if (section < m_fixedCols) {
                m_frozen->setColumnWidth(section, size);
                placeFrozen();
            }
        });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
        [this](int section, int, int size) { m_frozen->setRowHeight(section, size); });
    // The two bars drive each other. This ends by itself, since a bar given the value it already
    // has sends no signal.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
        &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
        &QAbstractSlider::setValue);
    // The second view would show a new column at once, so the hidden set is worked out again.
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this] { showFrozenColumns(); });
    connect(model(), &QAbstractItemModel::columnsRemoved, this, [this] { showFrozenColumns(); });

    viewport()->installEventFilter(this);
    m_frozen->viewport()->installEventFilter(this);
}

CellGrid::~CellGrid() = default;

void CellGrid::setRows(int rows)
{
    // rows counts the heading: 5 gives 4 table rows, while 1, 0 or less gives none.
    setRowCount(std::max(rows, 1) - 1);
}

void CellGrid::setCols(int cols)
{
    setColumnCount(std::max(cols, 0));
    for (int c = 0; c < columnCount(); ++c) {
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
    }
}

void CellGrid::setFixedCols(int count)
{
    // Bounded by the columns that exist, so setCols has to come first: 2 asked of a grid with no
    // columns gives 0.
    m_fixedCols = std::clamp(count, 0, std::max(columnCount(), 0));
    showFrozenColumns();
    viewport()->update();
}

void CellGrid::showFrozenColumns()
{
    m_fixedCols = std::min(m_fixedCols, columnCount());
    for (int c = 0; c < columnCount(); ++c) {
        m_frozen->setColumnHidden(c, c >= m_fixedCols);
        if (c < m_fixedCols)
            m_frozen->setColumnWidth(c, columnWidth(c));
    }
    // The rowHeight of this class counts from the heading, so the base version is named to get
    // Qt's row r.
    for (int r = 0; r < rowCount(); ++r)
        m_frozen->setRowHeight(r, QTableWidget::rowHeight(r));
    m_frozen->setVisible(m_fixedCols > 0);
    placeFrozen();
}

void CellGrid::placeFrozen()
{
    int width = 0;
    for (int c = 0; c < m_fixedCols; ++c)
        width += columnWidth(c);
    m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // Starts at the frame and spans heading and viewport, which leaves a horizontal scroll bar
    // below uncovered. Fixed widths of 80 and 50 give a width of 130.
    m_frozen->setGeometry(frameWidth(), frameWidth(), width,
        viewport()->height() + (horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0));
}

// Creates a missing item, so writers can use the result directly; textMatrix and cellBackColour
// look items up themselves and create nothing. Row 0 gives the heading, row 3 Qt's row 2, and a
// place outside the grid null.
QTableWidgetItem *CellGrid::cell(int row, int col)
{
    if (col < 0 || col >= columnCount() || row < 0 || row > rowCount())
        return nullptr;
    if (row == 0) {
        if (!horizontalHeaderItem(col))
            setHorizontalHeaderItem(col, new QTableWidgetItem(QString()));
        return horizontalHeaderItem(col);
    }
    if (!item(row - 1, col))
        setItem(row - 1, col, new QTableWidgetItem(QString()));
    return item(row - 1, col);
}

QString CellGrid::textMatrix(int row, int col) const
{
    const QTableWidgetItem *found = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return found ? found->text() : QString();
}

void CellGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (QTableWidgetItem *target = cell(row, col))
        target->setText(text);
}

void CellGrid::clearItemRows()
{
    clearContents();
}

qint32 CellGrid::cellBackColour(int row, int col) const
{
    const QTableWidgetItem *found = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    if (!found)
        return 0;
    const QVariant stored = found->data(Qt::UserRole + 1);
    return stored.isValid() ? stored.toInt() : 0;
}

void CellGrid::setCellBackColour(int row, int col, qint32 colour)
{
    QTableWidgetItem *target = cell(row, col);
    if (!target)
        return;
    // 0 means no colour: both roles are emptied, and the delegate then finds no background and may
    // use the fixed colours. Otherwise the number itself is kept under Qt::UserRole + 1 for
    // cellBackColour, beside the brush for painting.
    if (colour == 0) {
        target->setData(Qt::UserRole + 1, QVariant());
        target->setData(Qt::BackgroundRole, QVariant());
    } else {
        target->setData(Qt::UserRole + 1, colour);
        target->setBackground(colourOf(colour));
    }
}

void CellGrid::setFixedBackColour(qint32 colour)
{
    m_fixedBack = colour;
    viewport()->update();
    m_frozen->viewport()->update();
}

void CellGrid::setFixedTextColour(qint32 colour)
{
    m_fixedText = colour;
    viewport()->update();
    m_frozen->viewport()->update();
}

int CellGrid::row() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() + 1 : 0;
}

int CellGrid::col() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.column() : 0;
}

void CellGrid::setRow(int row)
{
    if (row < 1 || row > rowCount())
        return;
    setCurrentCell(row - 1, std::clamp(col(), 0, std::max(columnCount() - 1, 0)));
}

void CellGrid::setCol(int col)
{
    if (col < 0 || col >= columnCount() || rowCount() == 0)
        return;
    setCurrentCell(std::max(row(), 1) - 1, col);
}

int CellGrid::topRow() const
{
    const int first = QTableWidget::rowAt(0);
    return first < 0 ? (rowCount() > 0 ? 1 : 0) : first + 1;
}

void CellGrid::setTopRow(int row)
{
    if (row < 1 || row > rowCount())
        return;
    // Per item the bar's value is a row index. Per pixel it is an offset: a row seen at 40 with
    // the bar at 100 lies at 140.
    verticalScrollBar()->setValue(
        verticalScrollMode() == ScrollPerItem ? row - 1 : rowViewportPosition(row - 1)
                                                              + verticalScrollBar()->value());
}

bool CellGrid::rowIsVisible(int row) const
{
    if (row == 0)
        return horizontalHeader()->isVisible();
    if (row < 1 || row > rowCount() || isRowHidden(row - 1))
        return false;
    const int top = rowViewportPosition(row - 1);
    // The whole row must show: at 90 with a height of 25 in a viewport of 100 it ends at 115 and
    // does not count.
    return top >= 0 && top + QTableWidget::rowHeight(row - 1) <= viewport()->height();
}

int CellGrid::rowPos(int row) const
{
    // Measured from the grid's outer corner: frame 1 and heading 20 put an unscrolled first row at
    // 21. A row past the end gives the last row's place.
    const int header = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    if (row <= 0)
        return frameWidth();
    return frameWidth() + header + rowViewportPosition(std::min(row, rowCount()) - 1);
}

int CellGrid::colPos(int col) const
{
    if (col < m_fixedCols) {
        int left = frameWidth();
        for (int c = 0; c < col; ++c)
            left += columnWidth(c);
        return left;
    }
    return frameWidth() + columnViewportPosition(col);
}

int CellGrid::rowAt(QPoint point) const
{
    // The last row that starts at or above the point wins, so a point below all rows still gives
    // the last one.
    int found = 0;
    for (int r = 1; r <= rowCount(); ++r) {
        if (rowPos(r) <= point.y())
            found = r;
    }
    return found;
}

int CellGrid::colAt(QPoint point) const
{
    int frozenRight = frameWidth();
    for (int c = 0; c < m_fixedCols; ++c)
        frozenRight += columnWidth(c);
    const bool inFrozen = point.x() < frozenRight;
    int found = 0;
    // Scrolled columns may lie beneath the fixed ones, so the search keeps to the side the point
    // is on. With one fixed column of 80 and a frame of 1, x = 60 is below 81 and finds column 0,
    // even if column 3 now starts at 50.
    for (int c = inFrozen ? 0 : m_fixedCols; c < (inFrozen ? m_fixedCols : columnCount()); ++c) {
        if (colPos(c) <= point.x())
            found = c;
    }
    return found;
}

void CellGrid::setHeadingFont(const QFont &font)
{
    horizontalHeader()->setFont(font);
    m_frozen->horizontalHeader()->setFont(font);
}

void CellGrid::setHeadingHeight(int height)
{
    horizontalHeader()->setFixedHeight(height);
    placeFrozen();
}

void CellGrid::setColWidth(int col, int width)
{
    m_settingWidth = true;
    setColumnWidth(col, width);
    m_settingWidth = false;
    m_dragged = false;
}

int CellGrid::rowHeight(int row) const
{
    if (row == 0)
        return horizontalHeader()->height();
    return QTableWidget::rowHeight(row - 1);
}

void CellGrid::setRowHeight(int row, int height)
{
    if (row >= 1 && row <= rowCount())
        QTableWidget::setRowHeight(row - 1, height);
}

QColor CellGrid::colourOf(qint32 colour)
{
    return colour == 0 ? QColor() : rgbOf(colour);
}

void CellGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    placeFrozen();
}

void CellGrid::changeEvent(QEvent *event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        m_frozen->setFont(font());
}

void CellGrid::wheelEvent(QWheelEvent *event)
{
    // A handler that returns true uses up the turn, and the grid does not scroll.
    if (onWheel && onWheel(event->angleDelta().y())) {
        event->accept();
        return;
    }
    QTableWidget::wheelEvent(event);
}

bool CellGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() || watched == m_frozen->viewport()) {
        auto *surface = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            emit mouseUp(mouse->button(), mouse->modifiers(),
                surface->mapTo(this, mouse->position().toPoint()));
            break;
        }
        case QEvent::MouseButtonDblClick: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            emit mouseDoubleClicked(surface->mapTo(this, mouse->position().toPoint()));
            break;
        }
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            emit mouseMoved(surface->mapTo(this, mouse->position().toPoint()));
            break;
        }
        case QEvent::Wheel:
            // Sent through the grid's handler and ended here, so onWheel is asked over the fixed
            // columns as well and the second view does not scroll by itself.
            if (watched == m_frozen->viewport()) {
                wheelEvent(static_cast<QWheelEvent *>(event));
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}

QModelIndex CellGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableWidget::moveCursor(cursorAction, modifiers);
    if (cursorAction == MoveLeft && current.column() >= m_fixedCols) {
        int frozenWidth = 0;
        for (int c = 0; c < m_fixedCols; ++c)
            frozenWidth += columnWidth(c);
        // The base class does not count the covered strip at the left. A cell at 30 behind 80 of
        // fixed columns gives a shift of -50, and the bar goes back by 50 so that the cell starts
        // at 80. This needs the per-pixel horizontal mode set in the constructor.
        if (visualRect(current).topLeft().x() < frozenWidth) {
            const int shift = visualRect(current).topLeft().x() - frozenWidth;
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shift);
        }
    }
    return current;
}

void CellGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (index.column() >= m_fixedCols) {
        QTableWidget::scrollTo(index, hint);
        return;
    }
    // A fixed column is always in sight: only the rows scroll.
    const int across = horizontalScrollBar()->value();
    // The base call may move the columns sideways too, so the earlier value is put back.
    QTableWidget::scrollTo(index, hint);
    horizontalScrollBar()->setValue(across);
}

}  // namespace tallix::forms
