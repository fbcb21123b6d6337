// The keypad grid of "Programme Keypads".
#include "controller/drivers/forms/KeypadAliasGrid.h"

#include "controller/drivers/forms/OrbitFormHelpers.h"

#include "common/Val.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace tallix::controller::drivers {

using formhelp::colourOf;

KeypadAliasGrid::KeypadAliasGrid(WidgetFormControls &controls, QWidget *window)
    : QTableWidget(window)
{
    controls.add(this, QStringLiteral("grd_Main"));
    const QFontMetrics fm = window->fontMetrics();
    setColumnCount(kColumns);
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fm.height() + 6);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The minimum height is eight default rows: with a font 14 pixels high each row is 20, so the
    // grid asks for at least 160.
    setMinimumHeight(8 * (fm.height() + 6));
}

void KeypadAliasGrid::showHeadingsOnly()
{
    const QStringList headings = {QStringLiteral("Soft ID (Alias)"),
        QStringLiteral("Hard ID (Serial Num)"),
        QStringLiteral("Vote Received"),
        QStringLiteral("Version")};
    // Cutting the grid to one row drops the keypad rows with their texts and colours; the heading
    // items set below replace any that row 0 already had.
    setRowCount(1);
    for (int c = 0; c < kColumns; ++c) {
        auto *heading = new QTableWidgetItem(headings[c]);
        heading->setTextAlignment(Qt::AlignCenter);
        heading->setBackground(colourOf(OrbitColour::ButtonFace));
        setItem(0, c, heading);
    }
    fitColumns();
}

QString KeypadAliasGrid::cell(int row, int column) const
{
    const QTableWidgetItem *it = item(row, column);
    return it ? it->text() : QString();
}

void KeypadAliasGrid::setCell(int row, int column, const QString &text)
{
    QTableWidgetItem *it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        setItem(row, column, it);
    }
    it->setText(text);
}

qint32 KeypadAliasGrid::hardCellColour(int row) const
{
    const QTableWidgetItem *it = item(row, 1);
    return it && it->data(Qt::UserRole).isValid() ? it->data(Qt::UserRole).toInt() : kWhite;
}

void KeypadAliasGrid::setHardCellColour(int row, qint32 colour)
{
    if (row < 1 || row >= rowCount())
        return;
    // Writing the cell's own text back creates the item if the cell had none, so the pointer
    // fetched next is not null.
    setCell(row, 1, cell(row, 1));
    QTableWidgetItem *it = item(row, 1);
    // The number is stored beside the brush because hardCellColour() reads it back from this role,
    // and a cell without it counts as white.
    it->setData(Qt::UserRole, colour);
    it->setBackground(colourOf(colour));
}

// Widths are taken from the texts in row 0, so the headings must be in place first. With headings
// needing 400 pixels and a viewport of 502, the spare 100 is dealt out as 20, 40, 21 and 16. A
// viewport that is too narrow gives no spare, and the columns keep their heading widths.
void KeypadAliasGrid::fitColumns()
{
    const double shares[kColumns] = {0.2, 0.4, 0.21, 0.16};
    const QFontMetrics fm(font());
    int total = 0;
    int widths[kColumns];
    for (int c = 0; c < kColumns; ++c) {
        widths[c] = fm.horizontalAdvance(cell(0, c)) + 2 * fm.horizontalAdvance(QLatin1Char('M'));
        total += widths[c];
    }
    const int room = viewport()->width();
    const int spare = qMax(0, room - total - 2);
    for (int c = 0; c < kColumns; ++c)
        setColumnWidth(c, widths[c] + int(spare * shares[c]));
    setMinimumWidth(total + verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 2);
}

void KeypadAliasGrid::keepRowVisible()
{
    const int next = currentRow() + 1;
    if (next < rowCount())
        scrollToItem(item(next, 0) ? item(next, 0) : item(currentRow(), 0));
}

void KeypadAliasGrid::moveDownOneRow()
{
    // The heading row and the last row are left alone. With no current column, -1 is raised to
    // column 0.
    const int row = currentRow();
    if (row >= 1 && row < rowCount() - 1)
        setCurrentCell(row + 1, std::max(currentColumn(), 0));
}

// Serials "100", "", "", "200", "" become 100, 101, 102, 200, 201. Empty cells above the first
// positive number stay empty, and text that does not give a positive number is kept without ending
// the count.
void KeypadAliasGrid::fillDown()
{
    qint64 running = -1;
    for (int r = 1; r < rowCount(); ++r) {
        const QString hard = cell(r, 1);
        const qint64 value = roundHalfEven(val(hard));
        if (value > 0)
            running = value;
        else if (hard.isEmpty() && running > 0)
            setCell(r, 1, QString::number(++running));
    }
}

void KeypadAliasGrid::clearRows()
{
    // Both loops start at 1: the headings stay, and so do the aliases in column 0.
    for (int r = 1; r < rowCount(); ++r) {
        for (int c = 1; c < kColumns; ++c)
            setCell(r, c, QString());
        setHardCellColour(r, kWhite);
    }
    if (rowCount() > 1)
        setCurrentCell(1, currentColumn() < 0 ? 1 : currentColumn());
}

}  // namespace tallix::controller::drivers
