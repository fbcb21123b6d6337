#pragma once

// The port grid as Keypad Setup shows it: the table of the grid model with its colours, sized to
// its headings, and its in-cell editing: the base-type box over column 1 and the number box over
// the keypad range columns, moved with the arrow keys.

#include "controller/setup/PortGrid.h"

#include <QTableWidget>

class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace tallix::controller::setup {

class PortGridControl : public QTableWidget
{
    Q_OBJECT
public:
    explicit PortGridControl(PortGrid &grid, QWidget *parent = nullptr);

    // The grid model shown, the columns widened where a heading needs it; system colours from
    // the palette of the window.
    void refresh();
    // Lower while a note stands above the grid.
    void fitHeight(bool noteShown);
    // A stored cell colour; system colours (high bit set) give `systemColour`.
    static QColor colourOf(qint64 value, const QColor &systemColour);

    // A cell clicked (row of the grid model): its editor opens where the cell is open; a
    // missing v3 base asks to be removed.
    void cellClick(int row, int col);
    // The row the type box chooses for (the current row when no box is open); the box closes.
    int typeRow() const { return m_editRow > 0 ? m_editRow : m_currentRow; }
    void closeTypeBox();
    void typeBoxLeft();
    void numberTyped();
    void numberBoxLeft();
    void closeEditors();
    // The focus left an editor, or a key or the wheel reached one: true when it was taken.
    bool editorEvent(QObject *watched, QEvent *event);
    bool editorKey(QObject *watched, QKeyEvent *key, bool alt);

    // The cell whose editor is open (row of the grid model, column); -1 when none.
    int editRow() const { return m_editRow; }
    int editCol() const { return m_editCol; }
    int currentRow() const { return m_currentRow; }
    // Back to the type cell of the first row.
    void resetCurrent();

    QComboBox *cmbKeypadType = nullptr;
    QLineEdit *txtInput = nullptr;

signals:
    void missingBaseClicked();
    // Enter in the type box chose this type.
    void typeEntered(const QString &choice);
    // A number box closed on a v3 base row with its number set.
    void v3RangeSet();

protected:
    // Tab and Shift+Tab leave the grid for the dialog's other controls; Ctrl+Tab and
    // Ctrl+Shift+Tab walk its cells (as the arrows do).
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placeEditor(QWidget *editor, int row, int col);
    void moveEditor(int col);

    PortGrid &m_grid;
    int m_editRow = -1;
    int m_editCol = -1;
    int m_currentRow = 0;
    int m_currentCol = 1;
    bool m_filling = false;  // the number box filled by the grid, not typed
};

}  // namespace tallix::controller::setup
