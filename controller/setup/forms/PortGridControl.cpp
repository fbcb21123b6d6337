// The port grid control of Keypad Setup and its in-cell editing.
#include "controller/setup/forms/PortGridControl.h"

#include "controller/setup/forms/SetupWidgets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace tallix::controller::setup {

// The lowest byte is red, then green, then blue: 0x00C08040 gives red 64, green 128, blue 192.
QColor PortGridControl::colourOf(qint64 value, const QColor &systemColour)
{
    if (value & 0x80000000LL)
        return systemColour;
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Keeps a reference to the grid model, which must therefore outlive the control. The control
// starts hidden, and its rows and headings appear with the first refresh.
PortGridControl::PortGridControl(PortGrid &grid, QWidget *parent)
    : QTableWidget(parent)
    , m_grid(grid)
{
    setObjectName(QStringLiteral("Grid"));
    setColumnCount(PortGrid::kColumns);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    // The keyboard is never kept in the grid.
    setTabKeyNavigation(false);
    // Two lines of heading in the font in use.
    horizontalHeader()->setFixedHeight(
        qMax(650 / kTwips, 2 * horizontalHeader()->fontMetrics().lineSpacing() + 12));
    verticalHeader()->setDefaultSectionSize(315 / kTwips);
    setColumnWidth(0, 1000 / kTwips);
    setColumnWidth(1, 2800 / kTwips);
    setColumnWidth(2, 1000 / kTwips);
    setColumnWidth(3, 1000 / kTwips);
    setFixedWidth(6020 / kTwips);
    horizontalHeader()->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    hide();
    // The table has no row for the headings, so table row 0 is row 1 of the model. Members and
    // methods here count in model rows; only calls into QTableWidget subtract 1.
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) {
        m_currentRow = r + 1;
        m_currentCol = c;
        cellClick(r + 1, c);
    });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        // Qt reports row -1 when no cell is current any more; the last known cell is kept then.
        if (r >= 0) {
            m_currentRow = r + 1;
            m_currentCol = c;
        }
    });

    // The editors are children of the viewport, so the rectangle from visualRect fits them without
    // conversion.
    cmbKeypadType = named(new QComboBox(viewport()), "cmbKeypadType");
    cmbKeypadType->setEditable(true);
    cmbKeypadType->hide();
    txtInput = named(new QLineEdit(viewport()), "txtInput");
    txtInput->setAlignment(Qt::AlignCenter);
    txtInput->hide();
    // textChanged also fires when code sets the text, which is why such places raise m_filling
    // first.
    connect(txtInput, &QLineEdit::textChanged, this, &PortGridControl::numberTyped);
}

void PortGridControl::keyPressEvent(QKeyEvent *event)
{
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        // Shift+Tab usually arrives as Backtab, but Tab with the Shift modifier is taken as
        // backwards too.
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        const QModelIndex next = moveCursor(back ? MovePrevious : MoveNext, Qt::NoModifier);
        if (next.isValid())
            setCurrentIndex(next);
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void PortGridControl::fitHeight(bool noteShown)
{
    setFixedHeight((noteShown ? 2400 : 3100) / kTwips);
}

void PortGridControl::placeEditor(QWidget *editor, int row, int col)
{
    editor->setGeometry(visualRect(model()->index(row - 1, col)));
}

// Copies the whole model into the table and can be called after any change to it. The model's row
// count includes row 0, so 4 model rows give 3 table rows.
void PortGridControl::refresh()
{
    const QPalette pal = window()->palette();
    setRowCount(qMax(0, m_grid.rows() - 1));
    for (int c = 0; c < PortGrid::kColumns; ++c) {
        auto *header = new QTableWidgetItem(
            PortGrid::headerText(c).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        setHorizontalHeaderItem(c, header);
    }
    // Each column as designed, wider when its heading needs it; the grid as wide as its columns.
    const QFontMetrics fm(horizontalHeader()->font());
    const int designed[PortGrid::kColumns] = {1000 / kTwips, 2800 / kTwips, 1000 / kTwips, 1000 / kTwips};
    int total = 0;
    for (int c = 0; c < PortGrid::kColumns; ++c) {
        int widest = 0;
        for (const QString &line : horizontalHeaderItem(c)->text().split(QLatin1Char('\n')))
            widest = qMax(widest, fm.horizontalAdvance(line));
        const int width = qMax(designed[c], widest + 2 * fm.horizontalAdvance(QLatin1Char('M')));
        setColumnWidth(c, width);
        total += width;
    }
    // Counts both frame edges and the vertical scroll bar, so that the bar does not take room from
    // the columns.
    setFixedWidth(
        qMax(6020 / kTwips, total + 2 * frameWidth() + verticalScrollBar()->sizeHint().width()));
    for (int r = 1; r < m_grid.rows(); ++r) {
        for (int c = 0; c < PortGrid::kColumns; ++c) {
            const GridCell &cell = m_grid.cell(r, c);
            QTableWidgetItem *it = item(r - 1, c);
            // Items are made once and then reused; setItem hands them to the table, which deletes
            // them.
            if (!it) {
                it = new QTableWidgetItem;
                it->setTextAlignment(Qt::AlignCenter);
                setItem(r - 1, c, it);
            }
            it->setText(cell.text);
            it->setBackground(colourOf(
                cell.back == colour::kNone ? colour::kWhite : cell.back, pal.color(QPalette::Button)));
            it->setForeground(colourOf(cell.fore, pal.color(QPalette::ButtonText)));
        }
    }
}

// The order matters: setCurrentCell fires currentCellChanged, which sets the current row to 1, and
// the assignments after it put it back to 0.
void PortGridControl::resetCurrent()
{
    if (rowCount() > 0)
        setCurrentCell(0, 1);
    m_currentRow = 0;
    m_currentCol = 1;
}

void PortGridControl::closeEditors()
{
    if (txtInput->isVisible())
        numberBoxLeft();
    if (cmbKeypadType->isVisible())
        typeBoxLeft();
}

// Clicks outside the model's used rows are ignored. An open editor is closed first, so its number
// is settled and its edit cell released before another cell takes over.
void PortGridControl::cellClick(int row, int col)
{
    if (row <= 0 || row > m_grid.lastRow() || col < 0 || col >= PortGrid::kColumns)
        return;
    closeEditors();
    m_currentRow = row;
    m_currentCol = col;
    const GridCell &cell = m_grid.cell(row, col);
    // Tested before the editors, because a missing base is offered for removal, not for editing.
    if (cell.text.toUpper() == QLatin1String("ORBITKEY BASE V3") && cell.back == colour::kMissingBase) {
        emit missingBaseClicked();
        return;
    }
    if (col == 1 && m_grid.open(row, 1) && !cell.text.toUpper().contains(QLatin1String("ORBITKEY BASE V3"))) {
        m_editRow = row;
        m_editCol = col;
        placeEditor(cmbKeypadType, row, col);
        cmbKeypadType->setEditText(cell.text);
        cmbKeypadType->show();
        cmbKeypadType->setFocus();
        return;
    }
    if ((col == 2 || col == 3) && m_grid.open(row, col)) {
        clearKeyboardRowsFor(m_grid, row);
        refresh();
        m_editRow = row;
        m_editCol = col;
        // Filling the box must not count as typing, or numberTyped would write the text straight
        // back into the model.
        m_filling = true;
        QPalette pal = txtInput->palette();
        pal.setColor(QPalette::Text, colourOf(cell.fore, window()->palette().color(QPalette::Text)));
        txtInput->setPalette(pal);
        // Kept on the box so that numberTyped can pass the cell's colour on with each entry.
        txtInput->setProperty("fore", cell.fore);
        // A dash in the cell becomes an empty box, so the user need not delete it.
        txtInput->setText(cell.text == QLatin1String("-") ? QString() : cell.text);
        m_filling = false;
        placeEditor(txtInput, row, col);
        txtInput->show();
        txtInput->setFocus();
        txtInput->selectAll();
    }
}

// Read typeRow before calling this: once the edit cell is cleared it falls back to the current
// row.
void PortGridControl::closeTypeBox()
{
    cmbKeypadType->hide();
    m_editRow = m_editCol = -1;
    show();
    setFocus();
}

void PortGridControl::typeBoxLeft()
{
    cmbKeypadType->hide();
    // Clears the edit cell only if it is a type cell; one belonging to the number box stays.
    if (m_editCol == 1)
        m_editRow = m_editCol = -1;
}

void PortGridControl::numberTyped()
{
    // Besides the grid's own filling, this skips changes that arrive when no number cell is being
    // edited.
    if (m_filling || m_editRow <= 0 || (m_editCol != 2 && m_editCol != 3))
        return;
    const QString fixed = numberBoxText(txtInput->text());
    // Setting the corrected text fires textChanged again; the flag stops that nested call, so the
    // number is entered once.
    if (fixed != txtInput->text()) {
        m_filling = true;
        txtInput->setText(fixed);
        m_filling = false;
    }
    // Only the box's own cell, and the cells that share its range, take the text.
    enterNumber(m_grid, m_editRow, m_editCol, fixed, txtInput->property("fore").toLongLong());
    refresh();
}

void PortGridControl::numberBoxLeft()
{
    truncateNumbers(m_grid);
    txtInput->hide();
    // The cell is copied and released before the signal, so a slot sees no open editor and a
    // repeated call finds row -1 and does not signal again.
    const int row = m_editRow;
    const int col = m_editCol;
    m_editRow = m_editCol = -1;
    if (row > 0 && m_grid.isV3Row(row) && m_grid.number(row, col) > 0)
        emit v3RangeSet();
    refresh();
}

void PortGridControl::moveEditor(int col)
{
    // Copied first because closeEditors resets m_editRow to -1. If the target cell does not open,
    // the grid takes the focus.
    const int row = m_editRow;
    closeEditors();
    setCurrentCell(row - 1, col);
    cellClick(row, col);
    if (m_editRow < 0)
        setFocus();
}

bool PortGridControl::editorEvent(QObject *watched, QEvent *event)
{
    // A focus-out is never consumed. The check is queued because the new focus settles only after
    // this event; by then the box may have the focus back or be closed already. Losing it to a
    // popup, such as a context menu, does not close the box.
    if (event->type() == QEvent::FocusOut && !m_filling) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (watched == txtInput && txtInput->isVisible() && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (txtInput->isVisible() && !txtInput->hasFocus())
                        numberBoxLeft();
                },
                Qt::QueuedConnection);
        if (watched == cmbKeypadType && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // An open list has the focus itself while the type box is still in use.
                    if (cmbKeypadType->isVisible() && !cmbKeypadType->hasFocus()
                        && !cmbKeypadType->view()->isVisible())
                        typeBoxLeft();
                },
                Qt::QueuedConnection);
    }
    // The wheel over the closed list would choose each type it passes.
    return event->type() == QEvent::Wheel && watched == cmbKeypadType && !cmbKeypadType->view()->isVisible();
}

bool PortGridControl::editorKey(QObject *watched, QKeyEvent *key, bool alt)
{
    if (watched == txtInput) {
        // Taken in column 3 as well, where there is no cell further right, so the arrow never
        // moves the text cursor.
        if (key->key() == Qt::Key_Right) {
            if (m_editCol == 2)
                moveEditor(3);
            return true;
        }
        if (key->key() == Qt::Key_Left) {
            // From column 3 to 2, and from 2 to the type cell.
            moveEditor(m_editCol == 3 ? 2 : 1);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The focus moves first; hiding a focused box would let Qt pass it to another control.
            // The queued check from editorEvent then finds the box hidden and does nothing.
            setFocus();
            numberBoxLeft();
            return true;
        }
    }
    if (watched == cmbKeypadType && key->key() == Qt::Key_Right) {
        moveEditor(2);
        return true;
    }
    // On the closed list the arrows only move through the types; Enter chooses (as does the
    // list when it closes on an entry): passing a type must not rearrange the other rows.
    const bool inTypeBox = watched == cmbKeypadType || watched == cmbKeypadType->lineEdit();
    // Alt is left out so that Alt+Down can still open the list.
    if (inTypeBox && cmbKeypadType->isVisible() && !cmbKeypadType->view()->isVisible() && !alt) {
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            const int step = key->key() == Qt::Key_Up ? -1 : 1;
            // The match ignores case. Text that is not in the list starts at entry 0, and the ends
            // do not wrap: with 5 types, Down on entry 4 stays at 4.
            int index = cmbKeypadType->findText(cmbKeypadType->currentText(), Qt::MatchFixedString);
            index = index < 0 ? 0 : qBound(0, index + step, cmbKeypadType->count() - 1);
            cmbKeypadType->setEditText(cmbKeypadType->itemText(index));
            cmbKeypadType->setCurrentIndex(index);
            return true;
        }
    }
    // Enter in the box chooses (the box may have chosen already); it never presses OK.
    if (inTypeBox && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && !cmbKeypadType->view()->isVisible()) {
        // A box that has already closed swallows the key without choosing a second time.
        if (cmbKeypadType->isVisible())
            emit typeEntered(cmbKeypadType->currentText());
        return true;
    }
    return false;
}

}  // namespace tallix::controller::setup
