/*
 * Keeps the port set-up grid as rows of text and colours below a header row, and merges found
 * devices and saved settings into it. Column 0 holds a port or base serial number, column 1 the
 * type, columns 2 and 3 the keypad range. addBaseV3Rows drops the rows already there, so it comes
 * first; addSerialPortRows appends below them, and applySavedSettings then finds rows by number.
 * refreshGrid fills the ranges that chooseBaseType leaves as dashes in shared rows. Colours are
 * state here: missing bases are counted by back colour and groups matched by fore colour.
 */
#include "controller/setup/PortGrid.h"

#include "common/Val.h"
#include "controller/PortColours.h"

#include <QSet>

#include <cmath>
#include <cstdlib>

namespace tallix::controller::setup {

namespace {

const QString kDash = QStringLiteral("-");
const QString kV3Upper = QStringLiteral("ORBITKEY BASE V3");
const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

qint64 portColour(int index)
{
    // The keypad test's table, as the grid's colour values (red in the low byte).
    static const std::array<QRgb, 11> table = portColourTable(qRgb(0, 0, 0));
    // Entry 0 is kept for index 0 and below. Higher indexes cycle through entries 1 to 10, so 11
    // gives entry 1, 20 gives 10 and 21 gives 1 again.
    const QRgb c = table[size_t(index <= 10 ? qMax(0, index) : (index - 1) % 10 + 1)];
    // Red 255, green 128 and blue 0 become 255 + 128 * 256 = 33023.
    return qint64(qRed(c)) | (qint64(qGreen(c)) << 8) | (qint64(qBlue(c)) << 16);
}

PortGrid::PortGrid()
{
    setRows(1);
}

// The header row always exists, whatever count is asked for, and its texts are written again on
// each call. Rows that still fit keep their contents; shrinking drops rows from the end.
void PortGrid::setRows(int count)
{
    count = qMax(1, count);
    m_rows.resize(count);
    for (int c = 0; c < kColumns; ++c)
        m_rows[0][c].text = headerText(c);
}

void PortGrid::appendRow()
{
    m_rows.append(std::array<GridCell, kColumns>{});
}

// The header row and rows outside the grid are ignored, so a stale row index does no harm.
void PortGrid::removeRow(int row)
{
    if (row > 0 && row < rows())
        m_rows.removeAt(row);
}

double PortGrid::number(int row, int col) const
{
    return val(text(row, col));
}

// The port number in column 0 and the colours stay; a caller that wants the cells white again has
// to set that itself.
void PortGrid::clearRow(int row)
{
    setText(row, 1, QString());
    setText(row, 2, kDash);
    setText(row, 3, kDash);
}

bool PortGrid::isV3Row(int row) const
{
    return text(row, 1).toUpper() == kV3Upper;
}

// The prefix covers both "Modem", as addSerialPortRows writes it, and the longer text refreshGrid
// gives row 1 for keyboard voting.
bool PortGrid::isModemRow(int row) const
{
    return greyed(row, 1) && text(row, 1).startsWith(QLatin1String("Modem"));
}

QString PortGrid::headerText(int col)
{
    switch (col) {
    case 0:
        return QStringLiteral("Serial Number /") + kCrLf + QStringLiteral("Port");
    case 1:
        return QStringLiteral("Base Type");
    case 2:
        return QStringLiteral("Lowest Keypad Number");
    default:
        return QStringLiteral("Highest Keypad Number");
    }
}

// Gives the grid's text for a stored type code, ignoring case. An unknown code gives an empty
// string, which makes applySavedSettings skip the record. That includes the v3 base, whose records
// addBaseV3Rows handles.
QString displayName(const QString &storedType)
{
    const QString t = storedType.toUpper();
    if (t == QLatin1String("ORBITKEY"))
        return QStringLiteral("OrbitKey");
    if (t == QLatin1String("ORBITKEY V1 (GREY)"))
        return QStringLiteral("OrbitKey v1 (Grey)");
    // Four stored codes share one grid text, and storedCode turns that text into FWSR, so a record
    // read as FWEURO is written back as FWSR.
    if (t == QLatin1String("FWEURO") || t == QLatin1String("FW") || t == QLatin1String("FWUS")
        || t == QLatin1String("FWSR"))
        return QStringLiteral("OptionFinder\\Reply SR/EX/EU");
    if (t == QLatin1String("PRS"))
        return QStringLiteral("PRS");
    if (t == QLatin1String("PDK"))
        return QStringLiteral("CPS \\ PDK");
    if (t == QLatin1String("HM5000"))
        return QStringLiteral("HyperMaster");
    if (t == QLatin1String("RESPONSECARD"))
        return QStringLiteral("ResponseCard IR");
    if (t == QLatin1String("KBOARD"))
        return QStringLiteral("Keyboard");
    return QString();
}

// The way back from grid text to stored code. No value means the row has nothing to store: an
// empty or unknown type, a bare "Modem", or a v3 base whose numbers are not set.
std::optional<QString> storedCode(const QString &baseTypeText, bool numbersSet)
{
    const QString t = baseTypeText.toUpper();
    if (t == kV3Upper)
        return numbersSet ? std::optional<QString>(QStringLiteral("OrbitKey Base v3")) : std::nullopt;
    if (t == QLatin1String("ORBITKEY"))
        return QStringLiteral("OrbitKey");
    if (t == QLatin1String("ORBITKEY V1 (GREY)"))
        return QStringLiteral("OrbitKey v1 (Grey)");
    if (t == QLatin1String("OPTIONFINDER\\REPLY SR/EX/EU"))
        return QStringLiteral("FWSR");
    if (t == QLatin1String("PRS"))
        return QStringLiteral("PRS");
    if (t == QLatin1String("CPS \\ PDK"))
        return QStringLiteral("PDK");
    if (t == QLatin1String("HYPERMASTER"))
        return QStringLiteral("HM5000");
    if (t == QLatin1String("RESPONSECARD IR"))
        return QStringLiteral("RESPONSECARD");
    // A modem used for keyboard voting is stored with the same code as the keyboard.
    if (t == QLatin1String("KEYBOARD") || t == QLatin1String("MODEM (KEYBOARD VOTING)"))
        return QStringLiteral("KBOARD");
    return std::nullopt;
}

KeypadLimit keypadLimit(const QString &baseTypeText)
{
    // Whole texts are compared, so "OrbitKey" does not also catch "OrbitKey v1 (Grey)", which has
    // a different limit.
    const QString t = baseTypeText.toUpper();
    const QString cannot = QStringLiteral(".  Highest Keypad Number cannot be greater than");
    if (t == QLatin1String("OPTIONFINDER\\REPLY SR/EX/EU"))
        return {650,
            cannot + QStringLiteral(":") + kCrLf + kCrLf + QStringLiteral("650 outside USA") + kCrLf
                + QStringLiteral("250 in the USA")};
    if (t == QLatin1String("ORBITKEY") || t == kV3Upper)
        return {4095, cannot + QStringLiteral(" 4095")};
    if (t == QLatin1String("CPS \\ PDK") || t == QLatin1String("PRS"))
        return {255, cannot + QStringLiteral(" 255")};
    if (t == QLatin1String("HYPERMASTER") || t == QLatin1String("ORBITKEY V1 (GREY)")
        || t == QLatin1String("RESPONSECARD IR"))
        return {5000, cannot + QStringLiteral(" 5000")};
    // Types without a limit of their own stop at the highest keypad number the drivers take.
    return {32767, cannot + QStringLiteral(" 32767")};
}

// chooseBaseType lets just one of these kinds stand in the grid at a time, and rows of the same
// kind share one keypad range.
bool isSharedRangeKind(const QString &baseTypeText)
{
    const QString t = baseTypeText.toUpper();
    return t == QLatin1String("PRS") || t == QLatin1String("RESPONSECARD IR")
        || t == QLatin1String("CPS \\ PDK");
}

void addBaseV3Rows(PortGrid &grid, const QVector<V3Base> &bases, const PortSettings *saved)
{
    grid.setRows(1);
    if (!bases.isEmpty()) {
        grid.setRows(int(bases.size()) + 1);
        for (int i = 0; i < bases.size(); ++i) {
            // Assigning a whole cell also resets its colours. The base's name becomes the type
            // text, and isV3Row recognises the row only if it reads "OrbitKey Base v3" in some
            // casing.
            grid.cell(i + 1, 0) = {QString::number(bases[i].serialNumber)};
            grid.cell(i + 1, 1) = {bases[i].name};
            grid.cell(i + 1, 2) = {QStringLiteral("1")};
            grid.cell(i + 1, 3) = {QStringLiteral("50")};
        }
    }
    if (!saved)
        return;
    // The last row is taken before missing bases are appended, so saved records are matched
    // against found bases and not against rows added by this loop.
    const int n = grid.lastRow();
    for (int r = 0; r < saved->portCount && r < saved->baseType.size(); ++r) {
        if (saved->baseType[r].toUpper() != kV3Upper)
            continue;
        const qint32 port = saved->portNumber.value(r);
        const QString lo = QString::number(saved->gridLo.value(r));
        const QString hi = QString::number(saved->gridHi.value(r));
        bool found = false;
        for (int m = 1; m <= n; ++m) {
            if (grid.number(m, 0) == port) {
                grid.setText(m, 2, lo);
                grid.setText(m, 3, hi);
                found = true;
                break;
            }
        }
        // A saved base that was not found keeps its row and range. The back colour of its type
        // cell marks it, and addSerialPortRows counts such cells to size the grid.
        if (!found) {
            grid.appendRow();
            const int row = grid.lastRow();
            grid.cell(row, 0) = {QString::number(port)};
            grid.cell(row, 1) = {QStringLiteral("OrbitKey Base v3"), colour::kMissingBase};
            grid.cell(row, 2) = {lo};
            grid.cell(row, 3) = {hi};
        }
    }
}

void applySavedSettings(PortGrid &grid, const PortSettings &saved, bool modemsOnly)
{
    // The two arrays may differ in length; records beyond the shorter one are ignored.
    const int records = int(qMin<qsizetype>(saved.baseType.size(), saved.portNumber.size()));
    for (int r = 0; r < records; ++r) {
        const QString name = displayName(saved.baseType[r]);
        if (name.isEmpty())
            continue;
        for (int m = 1; m <= grid.lastRow(); ++m) {
            if (grid.number(m, 0) != saved.portNumber[r])
                continue;
            const QString lo = QString::number(saved.gridLo.value(r));
            const QString hi = QString::number(saved.gridHi.value(r));
            // Modem rows take just the numbers, and only when modems are all there is. Otherwise a
            // row reading "Modem" is left alone, as are v3 rows, whose column 0 is a serial number
            // that could equal a port number.
            if (grid.isModemRow(m) && modemsOnly) {
                grid.setText(m, 2, lo);
                grid.setText(m, 3, hi);
            } else if (grid.text(m, 1) != QLatin1String("Modem") && !grid.isV3Row(m)) {
                grid.setText(m, 1, name);
                grid.setText(m, 2, lo);
                grid.setText(m, 3, hi);
                // A duplicate shares the range of an earlier row; the back colour set here is what
                // later lets its numbers follow that row.
                if (saved.duplicate.value(r)) {
                    grid.setBack(m, 2, colour::kButtonFace);
                    grid.setBack(m, 3, colour::kButtonFace);
                }
            }
        }
    }
    // With the keyboard as the first record and no ports, there is no port row to match, so row 1
    // takes the overall keypad range. A row 1 that already has a type is not touched.
    if (!saved.baseType.isEmpty() && saved.baseType[0] == QLatin1String("KBOARD") && saved.portCount == 0
        && grid.rows() > 1 && grid.text(1, 1).isEmpty()) {
        grid.setText(1, 2, QString::number(saved.keypadLo));
        grid.setText(1, 3, QString::number(saved.keypadHi));
    }
}

void addSerialPortRows(PortGrid &grid,
    const QVector<qint32> &ports,
    int v3Count,
    const QMap<qint32, bool> &isModem,
    const QMap<qint32, bool> &invalid)
{
    // Must be read before setRows grows the grid, as it is the first row below the v3 bases.
    const int firstSerialRow = qMax(1, grid.rows());
    if (!ports.isEmpty()) {
        int missing = 0;
        for (int m = 1; m < grid.rows(); ++m)
            missing += grid.cell(m, 1).back == colour::kMissingBase ? 1 : 0;
        // With 2 found bases, 1 missing base and 3 ports the grid has 4 rows before this and 7
        // after, so the ports fill rows 4 to 6. v3Count must equal the number of found base rows
        // already present, or the ports would not fit the new size.
        grid.setRows(ports.size() + v3Count + missing + 1);
        for (int i = 0; i < ports.size(); ++i) {
            const int row = firstSerialRow + i;
            const qint32 port = ports[i];
            grid.cell(row, 0) = {QString::number(port)};
            for (int c = 1; c <= 3; ++c) {
                // Being a modem wins over being invalid. A port absent from both maps reads as
                // false in each and gets white cells.
                if (isModem.value(port)) {
                    grid.cell(row, c).back = colour::kButtonFace;
                } else if (invalid.value(port)) {
                    grid.cell(row, c).back = colour::kPortError;
                    grid.cell(row, 0).fore = colour::kPortError;
                } else {
                    grid.cell(row, c).back = colour::kWhite;
                }
            }
            if (isModem.value(port))
                grid.setText(row, 1, QStringLiteral("Modem"));
        }
    } else if (grid.rows() < 2) {
        grid.setRows(2);
    }
    // This covers the whole grid, not just the new rows, so the range cells below the header end
    // up with a number or a dash.
    for (int m = 1; m < grid.rows(); ++m) {
        for (int c = 2; c <= 3; ++c) {
            if (grid.text(m, c).isEmpty())
                grid.setText(m, c, kDash);
        }
    }
}

// Tells whether a port the settings use has gone. Newly found ports do not count: saved 3 with
// found 3 and 4 gives false.
bool serialPortsChanged(const PortSettings &saved, const QVector<qint32> &found)
{
    int counted = 0;
    const int records = int(qMin<qsizetype>(saved.portCount, saved.portNumber.size()));
    for (int r = 0; r < records; ++r) {
        // A v3 record holds a serial number instead of a port, so it says nothing about the serial
        // ports.
        if (saved.portNumber[r] < 1 || saved.baseType.value(r).toUpper() == kV3Upper)
            continue;
        ++counted;
        if (!found.contains(saved.portNumber[r]))
            return true;
    }
    // Matters when records repeat a port: saved 3 and 3 with found 3 passes the loop, but 2 is
    // more than 1, so the result is true.
    return counted > found.size();
}

// Brings the grid into a consistent state and reports which receiver families it holds. The order
// counts: v3 groups get their colours first, because the range copying below matches rows by fore
// colour. The bases are changed too, so their group colours carry over to the next call.
GridFamilies refreshGrid(
    PortGrid &grid, QVector<V3Base> &bases, bool modemsOnly, qint16 portCount, QString &firstBaseType)
{
    if (grid.rows() < 2)
        grid.setRows(2);
    if (modemsOnly) {
        firstBaseType = QStringLiteral("KBOARD");
        grid.setText(1, 1, QStringLiteral("Modem (Keyboard voting)"));
        grid.setBack(1, 2, colour::kWhite);
        grid.setBack(1, 3, colour::kWhite);
    }
    // This follows the modem step, so when both apply, row 1 ends as "Keyboard".
    if (portCount == 0 && !grid.isV3Row(1)) {
        firstBaseType = QStringLiteral("KBOARD");
        grid.setText(1, 0, kDash);
        grid.setText(1, 1, QStringLiteral("Keyboard"));
        grid.setBack(1, 1, colour::kButtonFace);
    }

    if (!bases.isEmpty()) {
        for (int i = 0; i < bases.size(); ++i) {
            for (int j = 0; j < bases.size(); ++j) {
                // A zero colour means not grouped yet. Skipping coloured bases keeps a later
                // member from giving its group a second colour.
                if (j == i || bases[j].groupColour != 0)
                    continue;
                // Bases on the same radio channel and session form a group. If the first and third
                // of three match, both get portColour(1), the third is marked as sharing the
                // range, and the second keeps colour 0.
                if (bases[i].radioChannel == bases[j].radioChannel && bases[i].session == bases[j].session) {
                    bases[i].groupColour = portColour(i + 1);
                    bases[j].groupColour = portColour(i + 1);
                    if (j > i)
                        bases[j].sharesRange = true;
                }
            }
        }
        for (int m = 1; m <= grid.lastRow(); ++m) {
            if (!grid.isV3Row(m))
                continue;
            for (const V3Base &base : std::as_const(bases)) {
                if (grid.number(m, 0) != base.serialNumber)
                    continue;
                // Ungrouped bases write colour 0 here.
                for (int c = 1; c <= 3; ++c)
                    grid.cell(m, c).fore = base.groupColour;
                if (base.sharesRange) {
                    grid.setBack(m, 2, colour::kButtonFace);
                    grid.setBack(m, 3, colour::kButtonFace);
                }
                break;
            }
        }
    }

    GridFamilies f;
    for (int m = 1; m <= grid.lastRow(); ++m) {
        const QString type = grid.text(m, 1).toUpper();
        const QString head = type.left(5);
        if (head.isEmpty() || head == QLatin1String("KEYBO") || head == QLatin1String("MODEM")) {
            // no receiver
        } else if (head == QLatin1String("OPTIO")) {
            f.fleetwood = true;
            f.allKeyboard = false;
        } else if (head == QLatin1String("ORBIT")) {
            if (type == QLatin1String("ORBITKEY")) {
                f.v2 = true;
                f.allKeyboard = false;
            } else if (type == kV3Upper) {
                f.v3 = true;
                // A v3 base without a complete range does not count as a receiver in use, so a
                // "Keyboard" row can stay beside it.
                if (grid.text(m, 2) != kDash && grid.text(m, 3) != kDash)
                    f.allKeyboard = false;
            } else if (type == QLatin1String("ORBITKEY V1 (GREY)")) {
                f.allKeyboard = false;
            }
        } else {
            f.allKeyboard = false;
        }
        // A greyed row takes the range of the nearest row above with the same type and fore
        // colour. The colour keeps v3 groups apart, as their type texts are equal. Going from top
        // to bottom, that row already has its final numbers.
        if (grid.greyed(m, 2)) {
            bool copied = false;
            for (int i = m - 1; i >= 1; --i) {
                if (grid.text(i, 1) == grid.text(m, 1) && grid.cell(i, 2).fore == grid.cell(m, 2).fore) {
                    grid.setText(m, 2, grid.text(i, 2));
                    grid.setText(m, 3, grid.text(i, 3));
                    copied = true;
                    break;
                }
            }
            // No row above shares the range any more, for example after its type was changed, so
            // this row turns white and keeps its last numbers as its own.
            if (!copied) {
                grid.setBack(m, 2, colour::kWhite);
                grid.setBack(m, 3, colour::kWhite);
            }
        }
    }
    // Once a receiver is in use, the keyboard rows give way. The exact text is compared, so "Modem
    // (Keyboard voting)" rows stay.
    if (!f.allKeyboard) {
        for (int m = 1; m <= grid.lastRow(); ++m) {
            if (grid.text(m, 1) == QLatin1String("Keyboard"))
                grid.clearRow(m);
        }
    }
    return f;
}

// Applies a type picked for a row, including its effect on other rows. The type text is written
// last; "None" returns before that, so the word itself never lands in the grid.
void chooseBaseType(PortGrid &grid, int row, const QString &choice)
{
    const QString upper = choice.toUpper();
    if (upper == QLatin1String("NONE")) {
        grid.clearRow(row);
        grid.setBack(row, 2, colour::kWhite);
        grid.setBack(row, 3, colour::kWhite);
        return;
    }
    if (isSharedRangeKind(choice)) {
        const QString kinds = QStringLiteral("PRS, RESPONSECARD IR, CPS \\ PDK");
        for (int i = 1; i <= grid.lastRow(); ++i) {
            if (i == row)
                continue;
            const QString other = grid.text(i, 1).toUpper();
            // Rows of other receiver types are left alone, but rows without a type pass this test
            // and get their numbers set to dashes by clearRow.
            if (!other.isEmpty() && !kinds.contains(other))
                continue;
            if (other != upper) {
                grid.clearRow(i);
            } else {
                // The lower of the two rows gives up its range, whichever one was picked. Choosing
                // PRS in row 3 with PRS in row 1 dashes row 3, and so does choosing it in row 1
                // with PRS in row 3. refreshGrid then copies the range down.
                const int later = qMax(i, row);
                grid.setText(later, 2, kDash);
                grid.setText(later, 3, kDash);
                grid.setBack(later, 2, colour::kButtonFace);
                grid.setBack(later, 3, colour::kButtonFace);
            }
        }
    } else if (upper != QLatin1String("OPTIONFINDER\\REPLY SR/EX/EU")) {
        grid.setBack(row, 2, colour::kWhite);
        grid.setBack(row, 3, colour::kWhite);
    }
    grid.setText(row, 1, choice);
}

// Does nothing if the row itself is still a keyboard or has no type, so the keyboard goes only
// when a real type has been chosen.
void clearKeyboardRowsFor(PortGrid &grid, int row)
{
    const QString type = grid.text(row, 1);
    if (type == QLatin1String("Keyboard") || type.isEmpty())
        return;
    for (int i = 1; i <= grid.lastRow(); ++i) {
        if (grid.text(i, 1) == QLatin1String("Keyboard"))
            grid.clearRow(i);
    }
}

// Text that is not a number empties the box. A negative number loses its sign and is rounded, so
// "-12.6" gives "13", while "12.6" comes back unchanged.
QString numberBoxText(const QString &text)
{
    if (!isNumeric(text))
        return QString();
    const qint64 whole = roundHalfEven(val(text));
    return whole < 0 ? QString::number(-whole) : text;
}

// Writes a number to its cell and to the rows sharing its range. An empty box is stored as a dash,
// the grid's sign for no number.
void enterNumber(PortGrid &grid, int row, int col, const QString &boxText, qint64 boxFore)
{
    const QString cellText = boxText.isEmpty() ? kDash : boxText;
    grid.setText(row, col, cellText);
    for (int i = 1; i <= grid.lastRow(); ++i) {
        if (i == row)
            continue;
        // A box with a colour belongs to a v3 group, so rows with that fore colour follow. Without
        // one, greyed rows of the same type follow: 60 typed for PRS in row 1 also reaches a
        // greyed PRS row 3, but not a white one.
        if (boxFore != colour::kNone) {
            if (grid.cell(i, col).fore == boxFore)
                grid.setText(i, col, cellText);
        } else if (!grid.isV3Row(row) && grid.text(i, 1) == grid.text(row, 1) && grid.greyed(i, col)) {
            grid.setText(i, col, cellText);
        }
    }
}

void truncateNumbers(PortGrid &grid)
{
    for (int r = 1; r <= grid.lastRow(); ++r) {
        for (int c = 2; c <= 3; ++c) {
            const QString t = grid.text(r, c);
            if (!isNumeric(t))
                continue;
            const double v = val(t);
            // Only fractions are rewritten, so 12.9 becomes 12 and whole numbers keep their text
            // as typed.
            if (v != std::floor(v))
                grid.setText(r, c, QString::number(qint64(std::floor(v))));
        }
    }
}

// Unlike numberBoxText, this rounds positive numbers as well: "12.6" and "-12.6" both give "13".
QString optionNumberText(const QString &text)
{
    if (!isNumeric(text))
        return QString();
    return QString::number(std::llabs(roundHalfEven(val(text))));
}

}  // namespace tallix::controller::setup
