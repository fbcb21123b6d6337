// The keypads' grid of the OrbitKey advanced settings.
#include "controller/drivers/forms/OrbitKeypadsPanel.h"

#include "controller/drivers/forms/OrbitFormHelpers.h"

#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>

namespace tallix::controller::drivers {

using formhelp::colourOf;
using formhelp::px;

namespace {

// px() turns this into 600 / 15 = 40 pixels, so about eleven columns fit the 462-pixel grid before
// it scrolls sideways.
constexpr int kKeypadColumnTwips = 600;

}  // namespace

// The panel is itself the group box, so it registers itself before its children.
OrbitKeypadsPanel::OrbitKeypadsPanel(WidgetFormControls &controls, QWidget *parent)
    : QGroupBox(QStringLiteral("Keypads"), parent)
{
    controls.add(this, QStringLiteral("fra_KeypadsResponded"));
    FlexGrid = controls.add(new QTableWidget(this), QStringLiteral("FlexGrid"));
    FlexGrid->setGeometry(8, 20, 462, 200);
    FlexGrid->horizontalHeader()->setVisible(false);
    FlexGrid->verticalHeader()->setVisible(false);
    FlexGrid->verticalHeader()->setDefaultSectionSize(18);
    FlexGrid->setShowGrid(false);
    FlexGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without a vertical scroll bar the rows have to fit the grid's height: 200 pixels hold eleven
    // rows of 18.
    FlexGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FlexGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    cmd_ResetGrid
        = controls.add(new QPushButton(QStringLiteral("Reset Grid"), this), QStringLiteral("cmd_ResetGrid"));
    cmd_ResetGrid->setGeometry(8, 226, 90, 26);
    cmd_CollapseHeight
        = controls.add(new QPushButton(QString(QChar(0x25B2)), this), QStringLiteral("cmd_CollapseHeight"));
    cmd_CollapseHeight->setGeometry(440, 226, 30, 26);
    prg_KeypadsResponded = controls.add(new QProgressBar(this), QStringLiteral("prg_KeypadsResponded"));
    prg_KeypadsResponded->setGeometry(104, 228, 240, 20);
    prg_KeypadsResponded->setVisible(false);
}

// Creates the cell's item on first use; the table then owns it. The raw colour is kept under
// Qt::UserRole so that cellColour can compare exact values instead of converting the background
// back. The arguments run column then row, the reverse of QTableWidget's.
void OrbitKeypadsPanel::setCellColour(int column, int row, qint32 colour)
{
    QTableWidgetItem *item = FlexGrid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        FlexGrid->setItem(row, column, item);
    }
    item->setData(Qt::UserRole, colour);
    item->setBackground(colourOf(colour));
}

// A cell with no item, or one never coloured, counts as ButtonFace.
qint32 OrbitKeypadsPanel::cellColour(int column, int row) const
{
    const QTableWidgetItem *item = FlexGrid->item(row, column);
    return item && item->data(Qt::UserRole).isValid() ? item->data(Qt::UserRole).toInt()
                                                      : OrbitColour::ButtonFace;
}

qint32 OrbitKeypadsPanel::keypadColour(qint32 keypad) const
{
    if (!m_layout.contains(keypad))
        return OrbitColour::ButtonFace;
    const KeypadGridLayout::Cell cell = m_layout.cellOf(keypad);
    return cellColour(cell.column, cell.row);
}

// Lays the grid out for low to high and, unless resetColours is set, carries the green cells over
// by keypad number; other colours are dropped. If keypad 3 is green in 1 to 10, it stays green in
// 1 to 20, perhaps in another cell, and is lost in 5 to 20.
void OrbitKeypadsPanel::rebuild(qint32 low, qint32 high, bool resetColours)
{
    // A copy, because the green cells must be found by the old layout, and read before clear()
    // deletes their items.
    const KeypadGridLayout old = m_layout;
    QSet<qint32> green;
    FlexGrid->setVisible(false);
    if (!resetColours) {
        for (qint32 n = old.low(); n <= old.high(); ++n) {
            const KeypadGridLayout::Cell cell = old.cellOf(n);
            if (old.contains(n) && cellColour(cell.column, cell.row) == OrbitColour::Green)
                green.insert(n);
        }
    }
    m_layout = KeypadGridLayout(low, high);
    FlexGrid->clear();
    FlexGrid->setColumnCount(m_layout.columns());
    FlexGrid->setRowCount(m_layout.columns() > 0 ? KeypadGridLayout::kRows : 0);
    for (int c = 0; c < m_layout.columns(); ++c)
        FlexGrid->setColumnWidth(c, px(kKeypadColumnTwips));
    for (qint32 n = m_layout.low(); m_layout.contains(n); ++n) {
        const KeypadGridLayout::Cell cell = m_layout.cellOf(n);
        auto *item = new QTableWidgetItem(QString::number(n));
        item->setForeground(colourOf(OrbitColour::Blue));
        item->setTextAlignment(Qt::AlignCenter);
        // The item goes in before it is coloured; otherwise setCellColour would create a blank one
        // that this call then replaces.
        FlexGrid->setItem(cell.row, cell.column, item);
        if (green.contains(n))
            setCellColour(cell.column, cell.row, OrbitColour::Green);
    }
    FlexGrid->setVisible(true);
}

// Turns the keypad's cell green whatever its colour was, so a late answer overrides the red of
// markFailed. Numbers outside the layout are ignored.
void OrbitKeypadsPanel::responded(qint32 keypad)
{
    if (!m_layout.contains(keypad))
        return;
    const KeypadGridLayout::Cell cell = m_layout.cellOf(keypad);
    FlexGrid->setCurrentCell(cell.row, cell.column);
    const QTableWidgetItem *item = FlexGrid->item(cell.row, cell.column);
    if (item && !item->text().isEmpty())
        setCellColour(cell.column, cell.row, OrbitColour::Green);
}

// Gives the cell whatever colour the caller passes, without the check for text that responded
// makes.
void OrbitKeypadsPanel::markKeypad(qint32 keypad, qint32 colour)
{
    if (!m_layout.contains(keypad))
        return;
    const KeypadGridLayout::Cell cell = m_layout.cellOf(keypad);
    FlexGrid->setCurrentCell(cell.row, cell.column);
    setCellColour(cell.column, cell.row, colour);
}

// Belongs after the answers are in: with keypad 1 green, 2 orange and 3 uncoloured, only 3 turns
// red. It goes by keypad number, so cells without a keypad keep their colour.
void OrbitKeypadsPanel::markFailed()
{
    FlexGrid->setVisible(false);
    for (qint32 n = m_layout.low(); m_layout.contains(n); ++n) {
        const KeypadGridLayout::Cell cell = m_layout.cellOf(n);
        const qint32 colour = cellColour(cell.column, cell.row);
        if (colour != OrbitColour::Green && colour != OrbitColour::Orange)
            setCellColour(cell.column, cell.row, OrbitColour::Red);
    }
    FlexGrid->setVisible(true);
}

// Covers the cells without a keypad too, which gives them items with no text; this is why
// responded checks the text as well as the item. The keypad numbers stay.
void OrbitKeypadsPanel::clearColours()
{
    FlexGrid->setVisible(false);
    for (int r = 0; r < FlexGrid->rowCount(); ++r) {
        for (int c = 0; c < FlexGrid->columnCount(); ++c)
            setCellColour(c, r, OrbitColour::ButtonFace);
    }
    FlexGrid->setVisible(true);
}

}  // namespace tallix::controller::drivers
