// A keypad inventory file on any content: read, put on a two-port grid, written and read again.
#include "controller/keypadtest/InventoryFile.h"
#include "controller/keypadtest/tests/KeypadPorts.h"
#include "testing/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix::controller;
    using namespace tallix::controller::keypadtest;
    tallix::fuzz::ensureApplication();
    const QString text = QString::fromLocal8Bit(tallix::fuzz::bytes(data, size));
    const InventoryRead read = ParseInventory(text);
    if (!read.ok)
        return 0;
    for (const InventoryCell &c : read.data.cells) {
        if (c.row < 0 || c.row >= read.data.rows || c.column < 0 || c.column >= read.data.columns)
            std::abort();
    }
    // The second port two keypads longer.
    PortSettings ports = twoPorts();
    ports.gridHi = {30, 12};
    ports.keypadCount = 42;
    ports.highestKeypad = 62;
    for (TestMode mode : {TestMode::Distribute, TestMode::Collect}) {
        TestBoard board(ports, mode);
        board.applyInventory(read.data);
        // What the board writes reads back whole.
        const InventoryRead again = ParseInventory(FormatInventory(board.toInventory()));
        if (!again.ok || again.damaged != 0)
            std::abort();
    }
    return 0;
}
