#pragma once

#include <QtCore/qnamespace.h>

#include <array>

namespace tallix::rirare {

// What a key does in the designer window.
enum class DesignerCommand {
    None,  // the key goes on to the control
    ReturnToList,
    SwitchView,  // Normal View and Full Screen
    Nudge,  // the picked element one step
    InsertPoint,
    RemovePoint,
    PageUp,  // the item (or pair) before
    PageDown,
    AssessmentMenu,
};

// What the keys depend on.
struct DesignerKeyState
{
    bool typing = false;  // a text box or drop-down list has the keyboard
    bool movingElement = false;  // an element is picked to be moved
    bool scaleShown = false;  // the voting scale is on the screen
    bool removeAllowed = false;  // a scale point may be removed
    std::array<bool, 2> pageEnabled{};  // paging up, down
};

struct DesignerKeyAction
{
    DesignerCommand command = DesignerCommand::None;
    int dx = 0;  // a nudge's direction
    int dy = 0;
    bool fine = false;  // a nudge with Control or Alt
};

// The designer's key table: the command of a key in the given state.
DesignerKeyAction designerKeyAction(int key, Qt::KeyboardModifiers modifiers, const DesignerKeyState &state);

}  // namespace tallix::rirare
