/*
 * Maps a key press to a designer command from the key, its modifiers and the state passed in,
 * changing nothing itself. A key with no use in that state yields the default action, whose
 * command is None. Typing holds back the arrows, Insert and Delete, but not paging, the view
 * switch, the menu or the return to the list.
 */
#include "rirare/designer/forms/DesignerKeyMap.h"

namespace tallix::rirare {

DesignerKeyAction designerKeyAction(int key, Qt::KeyboardModifiers modifiers, const DesignerKeyState &state)
{
    // Other flags, such as the keypad's, are dropped so that they can't upset the exact test for
    // Shift+F10.
    const Qt::KeyboardModifiers m = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const auto command = [](DesignerCommand c) { return DesignerKeyAction{c}; };
    switch (key) {
    case Qt::Key_Escape:
        return command(DesignerCommand::ReturnToList);
    case Qt::Key_F11:
        return command(DesignerCommand::SwitchView);
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        if (state.typing || !state.movingElement)
            return {};
        DesignerKeyAction nudge{DesignerCommand::Nudge};
        // Up is negative: Ctrl+Up gives dx 0, dy -1 and fine true.
        nudge.dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
        nudge.dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
        nudge.fine = (m & (Qt::ControlModifier | Qt::AltModifier)) != 0;
        return nudge;
    }
    case Qt::Key_Insert:
        // Taken here, so that a key passed on to the parents is not handled once more.
        return state.scaleShown && !state.typing ? command(DesignerCommand::InsertPoint) : DesignerKeyAction{};
    case Qt::Key_Delete:
        return state.scaleShown && state.removeAllowed && !state.typing ? command(DesignerCommand::RemovePoint)
                                                                        : DesignerKeyAction{};
    case Qt::Key_PageUp:
        return state.pageEnabled[0] ? command(DesignerCommand::PageUp) : DesignerKeyAction{};
    case Qt::Key_PageDown:
        return state.pageEnabled[1] ? command(DesignerCommand::PageDown) : DesignerKeyAction{};
    case Qt::Key_F10:
        // Shift must be held alone: Ctrl+Shift+F10 yields None.
        return m == Qt::ShiftModifier ? command(DesignerCommand::AssessmentMenu) : DesignerKeyAction{};
    case Qt::Key_Menu:
    case Qt::Key_Super_R:
        return command(DesignerCommand::AssessmentMenu);
    default:
        return {};
    }
}

}  // namespace tallix::rirare
