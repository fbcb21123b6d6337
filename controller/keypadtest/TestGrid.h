#pragma once

#include "controller/ControllerState.h"

#include <QList>
#include <QRgb>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

namespace tallix::controller::keypadtest {

constexpr int kGridRows = 21;  // rows 0 to 20; row 10 parts two groups of ten
constexpr int kSeparatorRow = 10;
constexpr int kPortColourCount = 10;  // colours 0 to 9; shown ports take them in turn

constexpr QRgb kResponseColour = qRgb(192, 0, 192);
constexpr QRgb kBatteryHigh = qRgb(0, 255, 0);
constexpr QRgb kBatteryMedium = qRgb(255, 128, 0);
constexpr QRgb kBatteryLow = qRgb(255, 0, 0);

// The port colours: entry 0 is the system's button text colour, entry 10 stays black.
std::array<QRgb, 11> InitPortColours(QRgb buttonText);
// The lowest index 0 to 9 whose colour equals colour, or -1.
qint16 FindPortColour(const std::array<QRgb, 11> &colours, QRgb colour);
// The colour of a battery reading: first-generation keypads by their reading, the others by
// their level text ("Low", "Med", "High") or else by the reading.
QRgb BatteryColour(int reading, const QString &levelText, bool firstGeneration);

struct KeypadCell
{
    qint16 Col = -1;
    qint16 Row = -1;
};

// One filled cell of the grid: a keypad cell (even column) or the answer / name cell beside it.
struct GridCell
{
    QString text;
    QRgb colour = 0;
    int fontSize = 10;
    bool keypadCell = false;  // button-face back, centred; else left-aligned on the grid's back
    int port = -1;  // the port the keypad belongs to
};

struct PortLabel
{
    int index = 0;  // the port index
    QString caption;  // "COM\n3" or "BASE\n3"
    QRgb colour = 0;
};

// The keypad test grid: each shown port a block of column pairs, twenty keypads a column.
struct TestGridLayout
{
    int columnCount = 0;
    QVector<int> columnWidths;  // twips
    QVector<bool> rowUsed;  // rows that received a keypad (height 300 twips)
    QVector<QVector<std::optional<GridCell>>> cells;  // [column][row]
    QVector<double> GridKeypads;  // keypad number plus offset, in grid order
    QVector<KeypadCell> KeypadCells;  // by data-line number - 1
    QVector<QVector<QRgb>> CellColours;  // [column][row]: the colour the layout gave
    QList<PortLabel> labels;
    std::array<QRgb, 11> PortColours{};
    double highestKeypadIndex = 0;

    const GridCell *cell(int column, int row) const;
    // The grid cell of a keypad by its data-line number (keypad number plus offset), if shown.
    std::optional<KeypadCell> cellOfKeypad(int dataLineNumber) const;
};

// Whether a port appears in the grid: a serial port number of 1 or more, not a duplicate.
bool PortShown(const PortSettings &ports, int port);
// Lays out the grid of the configured ports; inventory grids have name cells for answers.
TestGridLayout BuildTestGrid(const PortSettings &ports, bool inventory, QRgb buttonText = qRgb(0, 0, 0));

}  // namespace tallix::controller::keypadtest
