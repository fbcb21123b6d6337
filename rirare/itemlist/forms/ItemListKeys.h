#pragma once

#include <Qt>

namespace tallix::rirare {

// What a key does in the item list (outside its title box).
enum class ListKeyCommand {
    None,  // the key is not the list's
    Swallow,  // the list takes the key and does nothing (a held Insert's repeats)
    AutoStart,
    Insert,
    Remove,
    MultipleDelete,
    Preferences,
    MoveUp,
    MoveDown,
    RowMenu,
};

// The command of a key press; Delete is the list's only while deleteKeyEnabled.
ListKeyCommand listKeyPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool deleteKeyEnabled);
// The command of a key let go over the grid.
ListKeyCommand listKeyRelease(int key, Qt::KeyboardModifiers modifiers);

}  // namespace tallix::rirare
