/*
 * Works out where each configured keypad stands on a test grid and in which colour, and picks
 * colours for battery readings. BuildTestGrid first lists the keypads of the shown ports and
 * counts the columns they need, then walks the columns and places them, with a result cell to the
 * right of each. Each port starts a new column pair, and the last digit of a keypad's number fixes
 * its place in a group of ten rows. The layout it returns answers look-ups both from a cell and
 * from a data-line number.
 */
#include "controller/keypadtest/TestGrid.h"

#include "controller/PortColours.h"

#include <algorithm>

namespace tallix::controller::keypadtest {

namespace {

constexpr int kNarrowColumn = 450;
// Bounds that settings from a file cannot push the grid past.
constexpr qsizetype kMaxGridKeypads = 65536;
constexpr qint64 kMaxDataLine = 1000000;
constexpr int kNameColumn = 2500;

int lastDigit(qint64 number)
{
    return int(std::abs(number) % 10);
}

// The row where a block whose first keypad is number starts: digit 1 in row 0, digit 0 in row 9.
int startRowOf(qint64 number)
{
    // Keypad 17 starts in row 6 and 18 to 20 follow down to row 9; 21 then stands in row 11, below
    // the separator.
    const int digit = lastDigit(number);
    return digit == 0 ? 9 : digit - 1;
}

int keypadColumnWidth(qint64 number)
{
    if (number > 99999)
        return 800;
    if (number > 9999)
        return 700;
    if (number > 999)
        return 600;
    return kNarrowColumn;
}

struct Entry
{
    int port = 0;
    qint64 number = 0;  // on its own port
    qint64 dataLine = 0;  // plus the port's offset
};

}  // namespace

std::array<QRgb, 11> InitPortColours(QRgb buttonText)
{
    return portColourTable(buttonText);
}

qint16 FindPortColour(const std::array<QRgb, 11> &colours, QRgb colour)
{
    for (int i = 0; i < kPortColourCount; ++i) {
        if (colours[size_t(i)] == colour)
            return qint16(i);
    }
    return -1;
}

// The two reading scales run opposite ways: 140 is medium for a first-generation keypad, but high
// for another one without a known level text, where 181 to 220 is medium.
QRgb BatteryColour(int reading, const QString &levelText, bool firstGeneration)
{
    if (firstGeneration)
        return reading <= 134 ? kBatteryLow : reading <= 144 ? kBatteryMedium : kBatteryHigh;
    if (levelText == QLatin1String("Low"))
        return kBatteryLow;
    if (levelText == QLatin1String("Med"))
        return kBatteryMedium;
    if (levelText == QLatin1String("High"))
        return kBatteryHigh;
    return reading > 220 ? kBatteryLow : reading <= 180 ? kBatteryHigh : kBatteryMedium;
}

const GridCell *TestGridLayout::cell(int column, int row) const
{
    if (column < 0 || column >= cells.size() || row < 0 || row >= kGridRows)
        return nullptr;
    const std::optional<GridCell> &c = cells[column][row];
    return c ? &*c : nullptr;
}

// Numbers that fall between the ports' ranges have an entry of -1, -1 and are refused like those
// outside the list.
std::optional<KeypadCell> TestGridLayout::cellOfKeypad(int dataLineNumber) const
{
    const int index = dataLineNumber - 1;
    if (index < 0 || index >= KeypadCells.size())
        return std::nullopt;
    const KeypadCell c = KeypadCells[index];
    if (c.Col < 0 || c.Row < 0)
        return std::nullopt;
    return c;
}

bool PortShown(const PortSettings &ports, int port)
{
    return port >= 0 && port < ports.portNumber.size() && ports.portNumber[port] >= 1
        && !(port < ports.duplicate.size() && ports.duplicate[port]);
}

TestGridLayout BuildTestGrid(const PortSettings &ports, bool inventory, QRgb buttonText)
{
    TestGridLayout g;
    g.PortColours = InitPortColours(buttonText);
    const auto at = [](const auto &list, int i, auto fallback) {
        return i >= 0 && i < list.size() ? list[i] : fallback;
    };

    // The keypads in grid order, one colour per shown port in turn.
    QList<Entry> entries;
    QVector<QRgb> portColour(qMax(0, int(ports.portCount)), 0);
    int shown = 0;
    int columns = 0;
    for (int p = 0; p < ports.portCount; ++p) {
        if (!PortShown(ports, p))
            continue;
        // Counts shown ports, not port indexes; the eleventh shown port has colour 0 again. A port
        // keeps its label and colour even when its range gets no block below.
        const QRgb colour = g.PortColours[size_t(shown % kPortColourCount)];
        portColour[p] = colour;
        ++shown;
        const QString base = at(ports.baseType, p, QString()).toUpper();
        g.labels.append({p,
            (base == QLatin1String("ORBITKEY BASE V3") ? QStringLiteral("BASE") : QStringLiteral("COM"))
                + QLatin1Char('\n') + QString::number(ports.portNumber[p]),
            colour});
        // A missing range gives 0 to -1, which the test below turns away as empty.
        const qint64 lo = at(ports.gridLo, p, 0);
        const qint64 hi = at(ports.gridHi, p, -1);
        // Each data-line number must be at least 1, as it is used less 1 as an index.
        const qint64 offset = at(ports.offset, p, 0);
        // A range the grid cannot hold gives the port no block.
        if (hi < lo || lo + offset < 1 || hi + offset > kMaxDataLine
            || entries.size() + (hi - lo + 1) > kMaxGridKeypads)
            continue;
        for (qint64 k = lo; k <= hi; ++k) {
            entries.append({p, k, k + offset});
            g.GridKeypads.append(double(k + offset));
            g.highestKeypadIndex = std::max(g.highestKeypadIndex, double(k + offset));
        }
        // The empty rows above the first keypad count too, rounded up to twenties. For 5 to 30: 26
        // keypads + 4 rows + 19 = 49, / 20 = 2 column pairs, so 4 columns.
        columns += int(2 * ((hi - lo + 1 + startRowOf(lo) + 19) / 20));
    }
    g.KeypadCells.fill(KeypadCell{}, qMax<qsizetype>(0, qsizetype(g.highestKeypadIndex)));
    g.columnCount = columns;
    g.columnWidths.fill(kNarrowColumn, columns);
    g.rowUsed.fill(false, kGridRows);
    g.cells.fill(QVector<std::optional<GridCell>>(kGridRows), columns);
    g.CellColours.fill(QVector<QRgb>(kGridRows, 0), columns);
    // Without keypads there is no first entry to read; the labels are still returned.
    if (entries.isEmpty())
        return g;

    int k = 0;
    int startRow = startRowOf(entries.first().number);
    bool newBlock = false;
    for (int i = 0; i < columns; ++i) {
        if (i % 2 == 1) {
            if (inventory)
                g.columnWidths[i] = kNameColumn;
            continue;
        }
        for (int r = 0; r < kGridRows && k < entries.size(); ++r) {
            // A block's first keypad jumps to its own row; startRow is at most 9, so never the
            // separator. Later columns of the block begin in row 0.
            if ((i == 0 && r == 0) || newBlock)
                r = startRow;
            newBlock = false;
            if (r == kSeparatorRow)
                continue;
            const Entry &e = entries[k];
            g.rowUsed[r] = true;
            g.KeypadCells[qsizetype(e.dataLine - 1)] = {qint16(i), qint16(r)};
            g.columnWidths[i] = std::max(g.columnWidths[i], keypadColumnWidth(e.number));
            const QRgb colour = portColour[e.port];
            g.cells[i][r] = GridCell{QString::number(e.number), colour, 10, true, e.port};
            g.CellColours[i][r] = colour;
            if (i + 1 < columns) {
                GridCell answer = inventory
                    ? GridCell{QString(), qRgb(0, 0, 0), 8, false, e.port}
                    : GridCell{QStringLiteral("-"), kResponseColour, 10, false, e.port};
                g.CellColours[i + 1][r] = answer.colour;
                g.cells[i + 1][r] = std::move(answer);
            }
            // The entries of a port run up to its gridHi, so this number marks the end of its
            // block, and the break leaves the rest of the column empty.
            const qint64 hi = at(ports.gridHi, e.port, -1);
            ++k;
            if (e.number == hi) {
                // The port's block ends (also for a first port of one keypad); the next port
                // starts a new column pair at the row of its first keypad.
                if (k < entries.size()) {
                    startRow = startRowOf(entries[k].number);
                    newBlock = true;
                }
                break;
            }
        }
    }
    return g;
}

}  // namespace tallix::controller::keypadtest
