/*
 * Checks the two functions that turn a key into a list command, one for the press and one for the
 * release, without any window. Each row of the table is one key with its modifiers and state, and
 * becomes a test of its own that asks both functions. No row expects a command from both, so a
 * single keystroke never acts twice.
 */
#include "rirare/itemlist/forms/ItemListKeys.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

struct KeyCase
{
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // Goes to the press function only, like deleteKeyEnabled; the release is judged by key and
    // modifiers alone.
    bool autoRepeat;
    bool deleteKeyEnabled;
    ListKeyCommand press;
    ListKeyCommand release;
};

// Modifiers must match exactly: Ctrl+X removes, while X alone and Ctrl+Shift+X give nothing. A
// held Insert gives Swallow rather than None, so repeats are told apart from keys without a
// command.
const KeyCase kKeys[] = {
    {"Clear", Qt::Key_Clear, Qt::NoModifier, false, true, ListKeyCommand::AutoStart, ListKeyCommand::None},
    {"CtrlX", Qt::Key_X, Qt::ControlModifier, false, true, ListKeyCommand::Remove, ListKeyCommand::None},
    {"PlainX", Qt::Key_X, Qt::NoModifier, false, true, ListKeyCommand::None, ListKeyCommand::None},
    {"CtrlShiftX", Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier, false, true, ListKeyCommand::None,
        ListKeyCommand::None},
    {"AltP", Qt::Key_P, Qt::AltModifier, false, true, ListKeyCommand::Preferences, ListKeyCommand::None},
    // The keypad flag is no modifier of the list's.
    {"AltPOnTheKeypad", Qt::Key_P, Qt::AltModifier | Qt::KeypadModifier, false, true, ListKeyCommand::Preferences,
        ListKeyCommand::None},
    {"Insert", Qt::Key_Insert, Qt::NoModifier, false, true, ListKeyCommand::Insert, ListKeyCommand::None},
    {"HeldInsert", Qt::Key_Insert, Qt::NoModifier, true, true, ListKeyCommand::Swallow, ListKeyCommand::None},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, false, true, ListKeyCommand::Remove, ListKeyCommand::None},
    {"CtrlDelete", Qt::Key_Delete, Qt::ControlModifier, false, true, ListKeyCommand::MultipleDelete,
        ListKeyCommand::None},
    {"DeleteInTheTitle", Qt::Key_Delete, Qt::NoModifier, false, false, ListKeyCommand::None, ListKeyCommand::None},
    {"CtrlUp", Qt::Key_Up, Qt::ControlModifier, false, true, ListKeyCommand::None, ListKeyCommand::MoveUp},
    {"CtrlDown", Qt::Key_Down, Qt::ControlModifier, false, true, ListKeyCommand::None, ListKeyCommand::MoveDown},
    {"PlainDown", Qt::Key_Down, Qt::NoModifier, false, true, ListKeyCommand::None, ListKeyCommand::None},
    {"MenuKey", Qt::Key_Menu, Qt::NoModifier, false, true, ListKeyCommand::None, ListKeyCommand::RowMenu},
    {"ShiftF10", Qt::Key_F10, Qt::ShiftModifier, false, true, ListKeyCommand::None, ListKeyCommand::RowMenu},
    {"F10", Qt::Key_F10, Qt::NoModifier, false, true, ListKeyCommand::None, ListKeyCommand::None},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase.
void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class ListKeyTable : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(ListKeyTable, GivesTheCommandOfTheKey)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(listKeyPress(c.key, c.modifiers, c.autoRepeat, c.deleteKeyEnabled), c.press);
    EXPECT_EQ(listKeyRelease(c.key, c.modifiers), c.release);
}

// The row's name ends the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Keys, ListKeyTable, ::testing::ValuesIn(kKeys),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallix::rirare
