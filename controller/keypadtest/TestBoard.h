#pragma once

#include "controller/ControllerState.h"
#include "controller/keypadtest/TestGrid.h"

namespace tallix::controller::keypadtest {
struct InventoryData;
}

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tallix::controller::keypadtest {

enum class TestMode { Test, Distribute, Collect };
enum class CollectDisplay { Colour, Hide };

// What a keypad cell shows of the inventory.
enum class KeypadMark { None, Allocated, Collected, DetectReceived };

constexpr QRgb kAllocatedColour = qRgb(192, 0, 192);
constexpr QRgb kCollectedColour = qRgb(0, 255, 0);
constexpr QRgb kDetectColour = qRgb(255, 0, 0);
constexpr QRgb kCountIncomplete = qRgb(192, 0, 0);
constexpr QRgb kCountComplete = qRgb(0, 128, 0);
constexpr const char *kHiddenPrefix = "#h#";

struct NamesListEntry
{
    QString Name;
    bool Allocated = false;
};

// One keypad of the grid with what the test or the inventory has put beside it.
struct BoardKeypad
{
    int column = 0;
    int row = 0;
    int port = 0;
    qint64 number = 0;  // on its own port
    qint64 dataLine = 0;  // with the port's offset
    KeypadMark mark = KeypadMark::None;
    bool hidden = false;  // collected and hidden ("Hide")
    QString answer;  // test: the last key, "-" before the first
    QString name;  // inventory: the participant
};

// The keypad test and inventory grid with its keypads, counts and names, without widgets.
// Incoming keypad data, grid clicks and the reset act on it; the form draws it.
class TestBoard
{
public:
    TestBoard(const PortSettings &ports, TestMode mode, QRgb buttonText = qRgb(0, 0, 0),
        QRgb buttonFace = qRgb(240, 240, 240));

    TestMode mode() const { return m_mode; }
    bool inventory() const { return m_mode != TestMode::Test; }
    const TestGridLayout &layout() const { return m_layout; }
    const QList<BoardKeypad> &keypads() const { return m_keypads; }
    // The keypad at a grid cell (its keypad or name cell), if any.
    const BoardKeypad *keypadAt(int column, int row) const;
    const BoardKeypad *keypadByDataLine(qint64 dataLine) const;

    // The texts and colours of a keypad's two cells as the form shows them.
    QString keypadText(const BoardKeypad &k) const;
    QRgb keypadBack(const BoardKeypad &k) const;
    QRgb keypadTextColour(const BoardKeypad &k) const;
    QString rightText(const BoardKeypad &k) const;
    QRgb rightTextColour(const BoardKeypad &k) const;

    double CollectedCount = 0;
    qint16 ExpectedTotal = 0;
    QString respondedText() const;
    QRgb respondedColour() const;

    // The keypad heard last, for the large display.
    QString largeNumber = QStringLiteral("-");
    QString largeValue = QStringLiteral("-");
    QRgb largeColour = 0;

    // What one data text did.
    struct DataResult
    {
        bool taken = false;  // the text ended in a line feed: it is acknowledged
        bool keypadData = false;
        int skipped = 0;  // lines passed over (out of range, no cell, already allocated)
        // Distribute: the keypad whose name is to be typed; later presses wait.
        std::optional<qint64> editNameOf;
    };
    // Keypad data from the controller ("[n;v]" lines, detects as "[n;20],").
    DataResult ShowTestResponse(const QString &text);

    // Distribute: the name typed for a keypad (empty: left unnamed). Presses that came
    // meanwhile are taken now; a further name edit they open is returned.
    std::optional<qint64> finishNameEdit(const QString &name);
    bool editingName() const { return m_editing.has_value(); }
    std::optional<qint64> editingKeypad() const { return m_editing; }

    // A click on a grid cell. Distribute: may return the keypad whose name is to be typed.
    std::optional<qint64> FlexGrid_Click(int column, int row);
    void cmdRestGrid_Click();
    void setCollectDisplay(CollectDisplay display);
    CollectDisplay collectDisplay() const { return m_display; }

    // Participant names (distribute): the list offered and the entries behind it.
    QList<NamesListEntry> namesList;
    QStringList lstNames;
    int lstNamesSelected = -1;
    bool lstNamesShown = false;

    // Use the port offsets when showing keypad numbers.
    bool useOffsets = false;

    // The inventory as a file holds it (hidden keypads stored as collected).
    InventoryData toInventory() const;
    struct InventoryApplied
    {
        int allocated = 0;  // keypads handed out (collected ones included)
        int skipped = 0;  // cells that do not match this grid's keypads
    };
    // Puts a file's allocations, names and names list on the grid. Distribute: collected keypads
    // become allocated again. Collect: keypads never handed out show blank.
    InventoryApplied applyInventory(const InventoryData &data);
    // The keypads with the allocated colour, column by column: number with its port's offset,
    // and the name beside it.
    struct Allocation
    {
        qint64 dataLine = 0;
        QString name;
    };
    QList<Allocation> allocations() const;
    // The name cell of a keypad (by its number with offset); false when there is none.
    bool setName(qint64 dataLine, const QString &name);
    // Gives a keypad the allocated colour and a name beside it.
    bool allocate(qint64 dataLine, const QString &name);

private:
    void buildKeypads();
    void takeLine(const QString &part, DataResult &result);
    void countOne();
    void collect(BoardKeypad &k);
    void uncollect(BoardKeypad &k);
    void allocateName(BoardKeypad &k, const QString &name);
    BoardKeypad *keypadAtMutable(int column, int row);
    BoardKeypad *byDataLine(qint64 dataLine);

    PortSettings m_ports;
    TestMode m_mode;
    QRgb m_buttonText;
    QRgb m_buttonFace;
    TestGridLayout m_layout;
    QList<BoardKeypad> m_keypads;
    QVector<int> m_cellIndex;  // [keypad column / 2 * rows + row]: index in m_keypads or -1
    CollectDisplay m_display = CollectDisplay::Colour;
    std::optional<qint64> m_editing;
    QStringList m_waiting;  // lines that came while a name was typed
    bool m_blankUnallocated = false;
};

// How a key value shows: "D" for a detect, "*" for the star key.
QString DisplayText(const QString &value);

}  // namespace tallix::controller::keypadtest
