/*
 * Keeps the state of a keypad grid while keypads are tested, handed out or taken back, and works
 * out the texts and colours to draw. The layout is turned into one record per keypad, which both
 * cell positions and data-line numbers lead to. Received text is cut into presses, and the mode
 * decides whether a press stores an answer, allocates the keypad or collects it; clicks change the
 * same marks. While a name is being typed, presses wait in a queue that finishNameEdit works off
 * in order. The records can also be copied out as an inventory and filled from one.
 */
#include "controller/keypadtest/TestBoard.h"

#include "controller/keypadtest/InventoryFile.h"

#include "common/Val.h"

#include <QRegularExpression>

#include <algorithm>

namespace tallix::controller::keypadtest {

namespace {
constexpr qsizetype kMaxWaitingPresses = 100000;
}  // namespace

// Only the exact text "20" becomes "D"; the star key is compared as a number, so "11" and "11.0"
// both become "*".
QString DisplayText(const QString &value)
{
    if (value == QLatin1String("20"))
        return QStringLiteral("D");
    bool ok = false;
    if (value.trimmed().toDouble(&ok) == 11 && ok)
        return QStringLiteral("*");
    return value;
}

TestBoard::TestBoard(const PortSettings &ports, TestMode mode, QRgb buttonText, QRgb buttonFace)
    : m_ports(ports)
    , m_mode(mode)
    , m_buttonText(buttonText)
    , m_buttonFace(buttonFace)
{
    ExpectedTotal = ports.keypadCount;
    useOffsets = ports.useOffsets;
    buildKeypads();
}

// Replaces all records, so marks, names and answers are lost and pointers from earlier look-ups no
// longer hold. CollectedCount and the names lists are left to the caller.
void TestBoard::buildKeypads()
{
    m_layout = BuildTestGrid(m_ports, inventory(), m_buttonText);
    m_keypads.clear();
    // Keypads stand in even columns with their answer or name to the right, hence the step of 2.
    // The records run column by column, an order allocations() passes on.
    for (int c = 0; c < m_layout.columnCount; c += 2) {
        for (int r = 0; r < kGridRows; ++r) {
            const GridCell *cell = m_layout.cell(c, r);
            if (!cell)
                continue;
            BoardKeypad k;
            k.column = c;
            k.row = r;
            k.port = cell->port;
            k.number = cell->text.toLongLong();
            // The same sum by which the layout indexes KeypadCells, so byDataLine finds this
            // record: number 5 on a port with offset 100 gives 105.
            k.dataLine = k.number + (k.port < m_ports.offset.size() ? m_ports.offset[k.port] : 0);
            k.answer = QStringLiteral("-");
            m_keypads.append(k);
        }
    }
    // The keypad of each keypad column and row, for look-ups by cell.
    m_cellIndex.fill(-1, qsizetype((m_layout.columnCount + 1) / 2) * kGridRows);
    // Each column pair takes kGridRows slots: column 4, row 3 is slot 2 * 21 + 3 = 45. Cells
    // without a keypad keep -1.
    for (qsizetype i = 0; i < m_keypads.size(); ++i)
        m_cellIndex[qsizetype(m_keypads[i].column / 2) * kGridRows + m_keypads[i].row] = int(i);
    largeNumber = QStringLiteral("-");
    largeValue = QStringLiteral("-");
}

const BoardKeypad *TestBoard::keypadAt(int column, int row) const
{
    // Checked before the division, as -1 / 2 is 0 and would reach the first pair; a row of 21 or
    // more would run into the next pair's slots.
    if (column < 0 || row < 0 || row >= kGridRows)
        return nullptr;
    const qsizetype at = qsizetype(column / 2) * kGridRows + row;
    if (at >= m_cellIndex.size() || m_cellIndex[at] < 0)
        return nullptr;
    return &m_keypads[m_cellIndex[at]];
}

BoardKeypad *TestBoard::keypadAtMutable(int column, int row)
{
    return const_cast<BoardKeypad *>(keypadAt(column, row));
}

const BoardKeypad *TestBoard::keypadByDataLine(qint64 dataLine) const
{
    // The clamp keeps the number from wrapping when narrowed to int; zero and below become 0,
    // which cellOfKeypad refuses.
    const std::optional<KeypadCell> cell
        = m_layout.cellOfKeypad(int(std::clamp<qint64>(dataLine, 0, 1 << 30)));
    return cell ? keypadAt(cell->Col, cell->Row) : nullptr;
}

BoardKeypad *TestBoard::byDataLine(qint64 dataLine)
{
    return const_cast<BoardKeypad *>(keypadByDataLine(dataLine));
}

QString TestBoard::keypadText(const BoardKeypad &k) const
{
    const QString number = QString::number(k.number);
    return k.hidden ? QLatin1String(kHiddenPrefix) + number : number;
}

QRgb TestBoard::keypadBack(const BoardKeypad &k) const
{
    // Tested first because a hidden keypad still carries the mark Collected and would otherwise be
    // drawn in that colour.
    if (k.hidden)
        return m_buttonFace;
    switch (k.mark) {
    case KeypadMark::Allocated:
        return kAllocatedColour;
    case KeypadMark::Collected:
        return kCollectedColour;
    case KeypadMark::DetectReceived:
        return kDetectColour;
    default:
        return m_buttonFace;
    }
}

QRgb TestBoard::keypadTextColour(const BoardKeypad &k) const
{
    // Text in the face colour cannot be seen, so keypads without a mark look blank while their
    // records stay. applyInventory turns this on in Collect mode.
    if (m_blankUnallocated && k.mark == KeypadMark::None)
        return m_buttonFace;
    return k.hidden ? m_buttonFace : m_layout.CellColours[k.column][k.row];
}

QString TestBoard::rightText(const BoardKeypad &k) const
{
    return inventory() ? k.name : k.answer;
}

QRgb TestBoard::rightTextColour(const BoardKeypad &k) const
{
    if (!inventory())
        return kResponseColour;
    return k.hidden ? m_buttonFace : qRgb(0, 0, 0);
}

QString TestBoard::respondedText() const
{
    return QStringLiteral("%1 of %2").arg(QString::number(CollectedCount)).arg(ExpectedTotal);
}

QRgb TestBoard::respondedColour() const
{
    return CollectedCount == ExpectedTotal ? kCountComplete : kCountIncomplete;
}

void TestBoard::countOne()
{
    CollectedCount += 1;
}

// Without a closing line feed nothing is read. "[12;3]\r\n" loses its brackets and line end and
// reaches takeLine as "12;3"; "[12;20],[13;20],\n" gives two parts at its commas.
TestBoard::DataResult TestBoard::ShowTestResponse(const QString &text)
{
    DataResult result;
    if (text.isEmpty() || !text.endsWith(QLatin1Char('\n')))
        return result;
    result.taken = true;
    QString body = text;
    body.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    const QStringList lines = body.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    // The first line alone decides: if its value is 0, the text still counts as taken but no press
    // is read from it.
    if (lines.isEmpty() || tallix::val(lines.first()) == 0)
        return result;
    result.keypadData = true;
    for (const QString &line : lines) {
        for (const QString &part : line.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // Tested for each part, since takeLine can itself open a name edit and the rest of the
            // batch must then queue behind it.
            if (m_editing) {
                // A name is being typed: the press waits until the box closes.
                if (m_waiting.size() < kMaxWaitingPresses)
                    m_waiting.append(part);
                continue;
            }
            takeLine(part, result);
        }
    }
    if (m_editing && !result.editNameOf)
        result.editNameOf = m_editing;
    return result;
}

// Takes one press, "number;value". After the checks the large display changes first, so it also
// follows presses that the mode then ignores or skips.
void TestBoard::takeLine(const QString &part, DataResult &result)
{
    const QStringList fields = part.split(QLatin1Char(';'));
    if (fields.size() < 2) {
        ++result.skipped;
        return;
    }
    const double number = tallix::val(fields[0]);
    const QString value = fields[1].trimmed();
    // A line that cannot be shown is passed over; the rest of the batch still counts.
    if (number > m_ports.highestKeypad || number < m_ports.lowestKeypad || number < 1) {
        ++result.skipped;
        return;
    }
    BoardKeypad *k = byDataLine(qint64(number));
    if (!k) {
        ++result.skipped;
        return;
    }
    const QString shown = DisplayText(value);
    largeColour = m_layout.CellColours[k->column][k->row];
    largeNumber = useOffsets ? QString::number(k->number) : QString::number(qint64(number));
    largeValue = shown;
    switch (m_mode) {
    case TestMode::Test:
        // A dash or an empty text means no answer yet, so later presses replace the answer without
        // raising the count.
        if (k->answer == QLatin1String("-") || k->answer.isEmpty())
            countOne();
        k->answer = shown;
        break;
    case TestMode::Distribute:
        if (shown == QLatin1String("D"))
            break;
        if (k->mark == KeypadMark::Allocated) {
            ++result.skipped;
            break;
        }
        if (lstNamesShown && lstNamesSelected >= 0 && lstNamesSelected < lstNames.size()) {
            allocateName(*k, lstNames.takeAt(lstNamesSelected));
            // The index stays, so the next press gets the next name. Taking the last of three
            // names (index 2) moves it to 1; an empty list gives -1.
            lstNamesSelected = lstNames.isEmpty() ? -1 : qMin(lstNamesSelected, int(lstNames.size()) - 1);
        } else {
            k->mark = KeypadMark::Allocated;
            // With no name on offer the keypad is allocated at once and its name asked for; from
            // here on presses are queued.
            m_editing = k->dataLine;
            result.editNameOf = k->dataLine;
        }
        break;
    case TestMode::Collect:
        // A detect never collects: it only marks an allocated keypad, and unmarked or collected
        // ones stay as they are.
        if (shown == QLatin1String("D")) {
            if (k->mark == KeypadMark::Allocated)
                k->mark = KeypadMark::DetectReceived;
            break;
        }
        if (k->mark == KeypadMark::Allocated || k->mark == KeypadMark::DetectReceived) {
            collect(*k);
            countOne();
        }
        break;
    }
}

void TestBoard::allocateName(BoardKeypad &k, const QString &name)
{
    k.mark = KeypadMark::Allocated;
    k.name = name;
    for (NamesListEntry &e : namesList) {
        if (e.Name == name)
            e.Allocated = true;
    }
}

// Does nothing without an open edit. The keypad became Allocated when the edit opened, so only its
// name is set here.
std::optional<qint64> TestBoard::finishNameEdit(const QString &name)
{
    if (!m_editing)
        return std::nullopt;
    if (BoardKeypad *k = byDataLine(*m_editing))
        k->name = name;
    // Cleared before the queue is read, as the loop runs only while no edit is open. A queued
    // press that opens the next edit stops it, and the presses behind stay for the next call.
    m_editing.reset();
    DataResult result;
    while (!m_waiting.isEmpty() && !m_editing)
        takeLine(m_waiting.takeFirst(), result);
    return m_editing;
}

void TestBoard::collect(BoardKeypad &k)
{
    k.mark = KeypadMark::Collected;
    k.hidden = m_display == CollectDisplay::Hide;
}

void TestBoard::uncollect(BoardKeypad &k)
{
    k.mark = KeypadMark::Allocated;
    k.hidden = false;
}

// A keypad cell and the name cell beside it act alike, as both lead to one record. Test mode
// ignores clicks.
std::optional<qint64> TestBoard::FlexGrid_Click(int column, int row)
{
    BoardKeypad *k = keypadAtMutable(column, row);
    if (!k || m_mode == TestMode::Test)
        return std::nullopt;
    if (m_mode == TestMode::Distribute) {
        if (m_editing)
            return std::nullopt;
        if (k->mark == KeypadMark::Allocated) {
            // Un-allocate: its name goes back to the list.
            k->mark = KeypadMark::None;
            // Matches by name, so it must run before k->name is cleared; blank entries are never
            // offered.
            for (NamesListEntry &e : namesList) {
                if (e.Name == k->name && e.Allocated && !k->name.isEmpty()) {
                    e.Allocated = false;
                    lstNames.append(e.Name);
                }
            }
            k->name.clear();
            return std::nullopt;
        }
        if (lstNamesSelected >= 0 && lstNamesSelected < lstNames.size()) {
            const QString name = lstNames.takeAt(lstNamesSelected);
            lstNamesSelected = lstNames.isEmpty() ? -1 : qMin(lstNamesSelected, int(lstNames.size()) - 1);
            k->mark = KeypadMark::Allocated;
            k->name = name;
            for (NamesListEntry &e : namesList) {
                if (e.Name == name) {
                    e.Allocated = true;
                    break;
                }
            }
            return std::nullopt;
        }
        k->mark = KeypadMark::Allocated;
        m_editing = k->dataLine;
        return m_editing;
    }
    // Collect.
    if (k->mark == KeypadMark::DetectReceived || k->mark == KeypadMark::Allocated) {
        collect(*k);
        CollectedCount += 1;
    } else if (k->mark == KeypadMark::Collected) {
        uncollect(*k);
        CollectedCount -= 1;
    }
    return std::nullopt;
}

void TestBoard::cmdRestGrid_Click()
{
    CollectedCount = 0;
    if (m_mode == TestMode::Collect) {
        // The allocations and names must outlast a reset here, so collected keypads are put back
        // and nothing is rebuilt.
        for (BoardKeypad &k : m_keypads) {
            if (k.mark == KeypadMark::Collected)
                uncollect(k);
        }
        return;
    }
    buildKeypads();
    // Presses left in the queue would otherwise allocate keypads on the emptied grid.
    m_editing.reset();
    m_waiting.clear();
    if (m_mode == TestMode::Distribute) {
        lstNames.clear();
        for (NamesListEntry &e : namesList) {
            if (!e.Name.isEmpty())
                lstNames.append(e.Name);
            e.Allocated = false;
        }
        lstNamesSelected = -1;
    }
}

void TestBoard::setCollectDisplay(CollectDisplay display)
{
    m_display = display;
    for (BoardKeypad &k : m_keypads) {
        if (k.mark == KeypadMark::Collected)
            k.hidden = display == CollectDisplay::Hide;
    }
}

InventoryData TestBoard::toInventory() const
{
    InventoryData data;
    data.rows = kGridRows;
    data.columns = m_layout.columnCount;
    data.cells.reserve(qsizetype(data.rows) * data.columns);
    for (int r = 0; r < data.rows; ++r) {
        for (int c = 0; c < data.columns; ++c) {
            InventoryCell cell;
            cell.row = r;
            cell.column = c;
            const BoardKeypad *k = keypadAt(c, r);
            if (c % 2 == 1) {
                cell.back = kOleWindow;
                cell.fore = 0;
                if (k)
                    cell.text = k->name;
            } else if (k) {
                // A hidden keypad is stored as collected, in its own colour.
                cell.text = QString::number(k->number);
                switch (k->mark) {
                case KeypadMark::Allocated:
                    cell.back = kOleAllocated;
                    break;
                case KeypadMark::Collected:
                    cell.back = kOleCollected;
                    break;
                case KeypadMark::DetectReceived:
                    cell.back = kOleDetect;
                    break;
                default:
                    cell.back = kOleButtonFace;
                    break;
                }
                const QRgb colour = m_layout.CellColours[c][r];
                // Port colour 0 is the button text colour the board was given, so it is stored as
                // the system colour and not as a fixed value.
                cell.fore = colour == m_layout.PortColours[0] ? kOleButtonText : ToOleColour(colour);
            }
            data.cells.append(cell);
        }
    }
    data.names = namesList.isEmpty() ? QList<NamesListEntry>{NamesListEntry{}} : namesList;
    return data;
}

// Clears the old state, then takes each cell by itself: odd columns give names, even ones marks. A
// cell that does not fit is passed over and the rest still applies.
TestBoard::InventoryApplied TestBoard::applyInventory(const InventoryData &data)
{
    InventoryApplied applied;
    m_editing.reset();
    m_waiting.clear();
    for (BoardKeypad &k : m_keypads) {
        k.mark = KeypadMark::None;
        k.hidden = false;
        k.name.clear();
    }
    CollectedCount = 0;
    const QString hiddenPrefix = QLatin1String(kHiddenPrefix);
    for (const InventoryCell &cell : data.cells) {
        BoardKeypad *k = keypadAtMutable(cell.column, cell.row);
        if (cell.column % 2 == 1) {
            if (k)
                k->name = cell.text;
            else if (!cell.text.isEmpty())
                ++applied.skipped;
            continue;
        }
        QString text = cell.text;
        // Hidden is known by the prefix or by text in the face colour: "#h#12" is read as keypad
        // 12 and becomes collected.
        const bool hidden = text.startsWith(hiddenPrefix) || cell.fore == kOleButtonFace;
        if (text.startsWith(hiddenPrefix))
            text.remove(0, hiddenPrefix.size());
        if (!k) {
            if (!text.isEmpty())
                ++applied.skipped;
            continue;
        }
        // The cell must hold this grid's keypad: a file of other ports does not fit.
        if (text != QString::number(k->number)) {
            ++applied.skipped;
            continue;
        }
        KeypadMark mark = KeypadMark::None;
        if (hidden || cell.back == kOleCollected)
            mark = KeypadMark::Collected;
        else if (cell.back == kOleAllocated)
            mark = KeypadMark::Allocated;
        else if (cell.back == kOleDetect)
            mark = KeypadMark::DetectReceived;
        // Must precede the counting below, so that Distribute never raises CollectedCount for a
        // keypad it turns back to allocated.
        if (m_mode == TestMode::Distribute && mark == KeypadMark::Collected)
            mark = KeypadMark::Allocated;
        if (mark == KeypadMark::Allocated || mark == KeypadMark::Collected || hidden)
            ++applied.allocated;
        if (mark == KeypadMark::Collected) {
            CollectedCount += 1;
            // The file's hidden state only led to the mark; this board's own setting decides what
            // is hidden now.
            k->hidden = m_display == CollectDisplay::Hide;
        }
        k->mark = mark;
    }
    namesList = data.names;
    lstNames.clear();
    for (const NamesListEntry &e : std::as_const(namesList)) {
        if (!e.Allocated && !e.Name.isEmpty())
            lstNames.append(e.Name);
    }
    lstNamesSelected = -1;
    m_blankUnallocated = m_mode == TestMode::Collect;
    return applied;
}

QList<TestBoard::Allocation> TestBoard::allocations() const
{
    QList<Allocation> list;
    for (const BoardKeypad &k : m_keypads) {
        if (k.mark == KeypadMark::Allocated && !k.hidden && k.row != kSeparatorRow)
            list.append({k.dataLine, k.name});
    }
    return list;
}

// Changes only the keypad's record: the names lists, an open edit and CollectedCount stay as they
// are.
bool TestBoard::allocate(qint64 dataLine, const QString &name)
{
    BoardKeypad *k = byDataLine(dataLine);
    if (!k)
        return false;
    k->mark = KeypadMark::Allocated;
    k->hidden = false;
    k->name = name;
    return true;
}

bool TestBoard::setName(qint64 dataLine, const QString &name)
{
    BoardKeypad *k = byDataLine(dataLine);
    if (!k)
        return false;
    k->name = name;
    return true;
}

}  // namespace tallix::controller::keypadtest
