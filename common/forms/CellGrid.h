#pragma once

#include <QColor>
#include <QTableWidget>

#include <functional>

class QTableView;

namespace tallix::forms {

// A table addressed by grid rows and columns: row 0 is the heading row (the table's header),
// the item rows follow from 1. The first `fixedCols` columns stay in place while the others
// scroll sideways, drawn in the fixed cells' colours. Colours are 0x00BBGGRR values; 0 means the
// cell has no colour of its own. Positions and sizes are in pixels of the grid widget.
class CellGrid : public QTableWidget
{
    Q_OBJECT
public:
    explicit CellGrid(QWidget *parent = nullptr);
    ~CellGrid() override;

    // Rows counted with the heading row (at least 1).
    int rows() const { return rowCount() + 1; }
    void setRows(int rows);
    int cols() const { return columnCount(); }
    void setCols(int cols);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int count);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // Empties every item row (the heading row and the sizes stay).
    void clearItemRows();

    qint32 cellBackColour(int row, int col) const;
    void setCellBackColour(int row, int col, qint32 colour);
    // The fixed cells' own colours (0 is black here); -1 the style's button colours.
    qint32 fixedBackColour() const { return m_fixedBack; }
    void setFixedBackColour(qint32 colour);
    qint32 fixedTextColour() const { return m_fixedText; }
    void setFixedTextColour(qint32 colour);

    // The current cell; row 0 while no item row is current.
    int row() const;
    int col() const;
    void setRow(int row);
    void setCol(int col);

    // The first item row shown at the top.
    int topRow() const;
    void setTopRow(int row);
    bool rowIsVisible(int row) const;

    int rowPos(int row) const;
    int colPos(int col) const;
    // The cell under a point of the grid widget: the last row and column starting at or before it.
    int rowAt(QPoint point) const;
    int colAt(QPoint point) const;

    // The heading row's font and height, the fixed columns' part included.
    void setHeadingFont(const QFont &font);
    void setHeadingHeight(int height);

    int colWidth(int col) const { return columnWidth(col); }
    void setColWidth(int col, int width);
    int rowHeight(int row) const;
    void setRowHeight(int row, int height);
    // The user dragged a column's width since the widths were last set through setColWidth.
    bool columnsDragged() const { return m_dragged; }

    // A 0x00BBGGRR value as a colour (0 gives an invalid colour: none).
    static QColor colourOf(qint32 colour);

    // Gets every wheel turn (120 a notch); a hook that returns true keeps the grid from
    // scrolling by itself.
    std::function<bool(int delta)> onWheel;

signals:
    // A mouse button went up over the grid or its fixed columns, at a point of the grid widget.
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint point);
    void mouseDoubleClicked(QPoint point);
    void mouseMoved(QPoint point);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The fixed columns take the grid's font, as the scrolling part does.
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

private:
    QTableWidgetItem *cell(int row, int col);
    void placeFrozen();
    void showFrozenColumns();

    QTableView *m_frozen;
    int m_fixedCols = 0;
    // -1: the style's button colours.
    qint32 m_fixedBack = -1;
    qint32 m_fixedText = -1;
    bool m_settingWidth = false;
    bool m_dragged = false;
};

}  // namespace tallix::forms
