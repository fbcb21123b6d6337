/*
 * Maps key events of the item list to ListKeyCommand values without touching any window, so the
 * caller carries out the result. Inserting and removing are decided on a press, moving a row and
 * opening its menu on a release.
 */
#include "rirare/itemlist/forms/ItemListKeys.h"

namespace tallix::rirare {

ListKeyCommand listKeyPress(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat, bool deleteKeyEnabled)
{
    // Drops modifier bits that don't matter here, such as the keypad flag: Ctrl with the keypad's
    // Delete still equals ControlModifier and gives MultipleDelete, while Ctrl+Shift+Delete
    // doesn't match and gives Remove.
    const Qt::KeyboardModifiers shift = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (key) {
    case Qt::Key_Clear:
        return ListKeyCommand::AutoStart;
    case Qt::Key_X:
        return shift == Qt::ControlModifier ? ListKeyCommand::Remove : ListKeyCommand::None;
    case Qt::Key_P:
        return shift == Qt::AltModifier ? ListKeyCommand::Preferences : ListKeyCommand::None;
    case Qt::Key_Insert:
        // A held key repeats: one press opens one editor.
        return autoRepeat ? ListKeyCommand::Swallow : ListKeyCommand::Insert;
    case Qt::Key_Delete:
        if (!deleteKeyEnabled)
            return ListKeyCommand::None;
        return shift == Qt::ControlModifier ? ListKeyCommand::MultipleDelete : ListKeyCommand::Remove;
    default:
        return ListKeyCommand::None;
    }
}

ListKeyCommand listKeyRelease(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers == Qt::ControlModifier && (key == Qt::Key_Up || key == Qt::Key_Down))
        return key == Qt::Key_Up ? ListKeyCommand::MoveUp : ListKeyCommand::MoveDown;
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier))
        return ListKeyCommand::RowMenu;
    return ListKeyCommand::None;
}

}  // namespace tallix::rirare
