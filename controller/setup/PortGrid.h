#pragma once

#include "controller/ControllerState.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

namespace tallix::controller::setup {

// Cell colours as the grid stores them: colour values with red in the low byte, system colours
// with the high bit set.
namespace colour {
constexpr qint64 kNone = 0;  // never set: an open cell
constexpr qint64 kWhite = 0xFFFFFF;
constexpr qint64 kButtonFace = 0x8000000F;  // a greyed cell
constexpr qint64 kMissingBase = 255;  // red: a saved base that is not connected
constexpr qint64 kPortError = 192;  // dark red: a serial port that could not be opened
constexpr qint64 kNoticeText = 0x800000;  // dark blue
}  // namespace colour

// The colours of link groups of bases (entry i + 1 for the group started by base i).
qint64 portColour(int index);

struct GridCell
{
    QString text;
    qint64 back = colour::kNone;
    qint64 fore = colour::kNone;
};

// The port grid of Keypad Setup: four columns (port or serial number, base type, lowest and
// highest keypad number); row 0 is the header, data rows run from 1. "-" marks an empty number.
class PortGrid
{
public:
    static constexpr int kColumns = 4;
    PortGrid();

    int rows() const { return int(m_rows.size()); }
    int lastRow() const { return rows() - 1; }
    // Keeps the header; new rows are empty.
    void setRows(int count);
    void appendRow();
    void removeRow(int row);

    GridCell &cell(int row, int col) { return m_rows[row][col]; }
    const GridCell &cell(int row, int col) const { return m_rows[row][col]; }
    QString text(int row, int col) const { return m_rows.value(row)[col].text; }
    void setText(int row, int col, const QString &text) { m_rows[row][col].text = text; }
    // The cell's leading number ("-" and "" read as 0).
    double number(int row, int col) const;
    bool greyed(int row, int col) const { return cell(row, col).back == colour::kButtonFace; }
    bool open(int row, int col) const
    {
        return cell(row, col).back == colour::kNone || cell(row, col).back == colour::kWhite;
    }
    void setBack(int row, int col, qint64 back) { m_rows[row][col].back = back; }
    // Column 1 "", columns 2 and 3 "-".
    void clearRow(int row);
    bool isV3Row(int row) const;
    bool isModemRow(int row) const;

    static QString headerText(int col);

private:
    QVector<std::array<GridCell, kColumns>> m_rows;
};

// Names of the base types.
QString displayName(const QString &storedType);
// The stored code of a base-type cell; nothing for a text that names no receiver. A v3 base
// row gives its code only while both its numbers are set.
std::optional<QString> storedCode(const QString &baseTypeText, bool numbersSet = true);
// The highest keypad number a base type takes and the message tail that names it.
struct KeypadLimit
{
    qint32 highest;
    QString tail;
};
KeypadLimit keypadLimit(const QString &baseTypeText);
bool isSharedRangeKind(const QString &baseTypeText);

// One ORBITKEY v3 base as the base search listed it, with the dialog's link group.
struct V3Base
{
    qint32 serialNumber = 0;
    QString name = QStringLiteral("OrbitKey Base v3");
    qint32 radioChannel = 0;
    qint32 session = 0;
    qint64 groupColour = 0;
    bool sharesRange = false;
};

// AddBaseV3Rows after the list arrived: one row per base (range 1 to 50, then the saved one),
// and a red row per saved base not listed now.
void addBaseV3Rows(PortGrid &grid, const QVector<V3Base> &bases, const PortSettings *saved);

// Load step: the saved records named into the rows of their ports.
void applySavedSettings(PortGrid &grid, const PortSettings &saved, bool modemsOnly);

// Load step: a row per serial port after the v3 base rows (and the rows of missing bases), modems
// greyed and named, ports that could not be opened in dark red (two rows at least when there
// are no ports); then "-" in every empty number cell.
void addSerialPortRows(PortGrid &grid,
    const QVector<qint32> &ports,
    int v3Count,
    const QMap<qint32, bool> &isModem,
    const QMap<qint32, bool> &invalid);

// The stored serial ports that the machine no longer has (or more stored ports than found).
bool serialPortsChanged(const PortSettings &saved, const QVector<qint32> &found);

// What the refresh rule found in the grid.
struct GridFamilies
{
    bool fleetwood = false;
    bool v2 = false;
    bool v3 = false;
    bool allKeyboard = true;
};

// The grid part of the refresh rule (UpdateTheForm): keyboard and modem rows, link groups of
// the v3 bases, shared ranges copied, keyboard rows blanked beside receivers. `firstBaseType`
// becomes "KBOARD" where the rule says so.
GridFamilies refreshGrid(
    PortGrid &grid, QVector<V3Base> &bases, bool modemsOnly, qint16 portCount, QString &firstBaseType);

// A base type chosen in the drop-down for row r ("None" clears it).
void chooseBaseType(PortGrid &grid, int row, const QString &choice);
// A number cell of row r is about to be edited: keyboard rows go when r names a receiver.
void clearKeyboardRowsFor(PortGrid &grid, int row);
// The number box's text after a change ("" when it is no number; a negative number loses its sign).
QString numberBoxText(const QString &text);
// The box text entered into cell (row, col) and mirrored into the cells that share it.
void enterNumber(PortGrid &grid, int row, int col, const QString &boxText, qint64 boxFore);
// When the box closes: numbers with a fraction keep their whole part.
void truncateNumbers(PortGrid &grid);
// The pop-up number boxes: the value rounded half to even, without sign; "" when no number.
QString optionNumberText(const QString &text);

}  // namespace tallix::controller::setup
