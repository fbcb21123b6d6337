#pragma once

#include "controller/keypadtest/TestBoard.h"

#include <QList>
#include <QString>

namespace tallix::controller::keypadtest {

// Colours as the inventory file stores them: 0x00BBGGRR, system colours negative.
constexpr qint32 kOleButtonFace = qint32(0x8000000F);  // -2147483633
constexpr qint32 kOleButtonText = qint32(0x80000012);  // -2147483630
constexpr qint32 kOleWindow = qint32(0x80000005);
constexpr qint32 kOleAllocated = 12583104;
constexpr qint32 kOleCollected = 65280;
constexpr qint32 kOleDetect = 255;

qint32 ToOleColour(QRgb colour);
QRgb FromOleColour(qint32 colour);

// One cell of an inventory file: row, column, text, back colour, text colour.
struct InventoryCell
{
    int row = 0;
    int column = 0;
    QString text;
    qint32 back = kOleButtonFace;
    qint32 fore = kOleButtonText;
};

// A keypad inventory file: the grid's size, its cells and the names list.
struct InventoryData
{
    int rows = 0;
    int columns = 0;
    QList<InventoryCell> cells;
    QList<NamesListEntry> names;  // the stored highest index + 1 entries
};

// Bounds of a grid read from a file.
constexpr int kMaxInventoryRows = 1000;
constexpr int kMaxInventoryColumns = 20000;
constexpr int kMaxInventoryNames = 100000;

struct InventoryRead
{
    bool ok = false;  // the size items could be read
    InventoryData data;
    int damaged = 0;  // items skipped: too few parts, not numbers, outside the grid
};

// Reads an inventory file's text: all lines joined, split at ",". Cells are bounded to the
// grid the file names; damaged items are skipped and counted.
InventoryRead ParseInventory(const QString &text);
// The file text: one line with a line end.
QString FormatInventory(const InventoryData &data);

// "yyyy-mm-dd hh-mm-ss - Inventory.inv" for now.
QString DefaultInventoryName();

// Names entered by hand or from a file: control characters (CR, LF and the others) are taken
// out; a name with "," or ":" is refused, as neither the inventory file nor the controller's
// names reply can carry them.
QString CleanName(const QString &name);
bool NameAcceptable(const QString &name);

}  // namespace tallix::controller::keypadtest
