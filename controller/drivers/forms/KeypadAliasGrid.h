#pragma once

// The grid of "Programme Keypads": a row per keypad with its soft number (alias), hard number
// (serial), vote received and version; row 0 holds the headings. The hard-number cell's colour
// tells how programming it went.

#include "controller/drivers/forms/WidgetFormControls.h"

#include <QTableWidget>

namespace tallix::controller::drivers {

class KeypadAliasGrid : public QTableWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr qint32 kWhite = 16777215;

    // Sized to the window's font.
    KeypadAliasGrid(WidgetFormControls &controls, QWidget *window);

    // The headings row alone, the columns fitted to it.
    void showHeadingsOnly();
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // The back colour of a row's hard-number cell (Windows colour value).
    qint32 hardCellColour(int row) const;
    void setHardCellColour(int row, qint32 colour);
    // Each heading fits its column; the spare room is shared as designed.
    void fitColumns();
    // The row after the current one scrolled into view.
    void keepRowVisible();
    void moveDownOneRow();
    // Empty hard numbers below a given one counted on from it.
    void fillDown();
    // Every row's numbers and colours cleared, the first row current.
    void clearRows();
};

}  // namespace tallix::controller::drivers
