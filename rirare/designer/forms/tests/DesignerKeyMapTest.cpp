// The designer's key table: each key's command, and the states in which a key is left to the
// control that has the keyboard.
#include "rirare/designer/forms/DesignerKeyMap.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using C = DesignerCommand;

// One row of the table. The name becomes part of the test's name, so it must be unique and use
// only letters, digits and underscores.
struct KeyCase
{
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    DesignerKeyState state;
    DesignerKeyAction expected;
};

DesignerKeyState moving()
{
    DesignerKeyState s;
    s.movingElement = true;
    return s;
}

// Everything that would let the arrows, Insert and Delete act is switched on, with typing as well.
// A row that expects no command here therefore shows that typing alone holds the key back.
DesignerKeyState typingWhileMoving()
{
    DesignerKeyState s = moving();
    s.typing = true;
    s.scaleShown = true;
    s.removeAllowed = true;
    return s;
}

// The scale is shown in both variants, so the two Delete rows differ in removeAllowed alone.
DesignerKeyState scale(bool removeAllowed)
{
    DesignerKeyState s;
    s.scaleShown = true;
    s.removeAllowed = removeAllowed;
    return s;
}

// The order is up, then down: paging(true, false) is a state where Page Up works and Page Down
// does not, as at the last item.
DesignerKeyState paging(bool up, bool down)
{
    DesignerKeyState s;
    s.pageEnabled = {up, down};
    return s;
}

class DesignerKeyTable : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(DesignerKeyTable, GivesEachKeyItsCommandInItsState)
{
    const KeyCase &c = GetParam();
    const DesignerKeyAction got = designerKeyAction(c.key, c.modifiers, c.state);
    // The fields are compared one by one, so a failure tells which part is wrong.
    EXPECT_EQ(got.command, c.expected.command);
    EXPECT_EQ(got.dx, c.expected.dx);
    EXPECT_EQ(got.dy, c.expected.dy);
    EXPECT_EQ(got.fine, c.expected.fine);
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;

// An expected {} is a default DesignerKeyAction, the answer when the key is left to the control.
// Steps are signed, with left and up negative: Ctrl+Up gives dx 0, dy -1 and fine true. Ctrl and
// Alt make a move fine, Shift does not. For F10 the keypad flag makes no difference, but Ctrl
// added to Shift means no command. Escape is tested in the typing state because it has to work
// even there.
INSTANTIATE_TEST_SUITE_P(Keys, DesignerKeyTable,
    ::testing::Values(KeyCase{"EscapeEvenWhileTyping", Qt::Key_Escape, kNone, typingWhileMoving(), {C::ReturnToList}},
        KeyCase{"F11", Qt::Key_F11, kNone, {}, {C::SwitchView}},
        KeyCase{"LeftMoves", Qt::Key_Left, kNone, moving(), {C::Nudge, -1, 0, false}},
        KeyCase{"CtrlUpMovesFine", Qt::Key_Up, Qt::ControlModifier, moving(), {C::Nudge, 0, -1, true}},
        KeyCase{"AltRightMovesFine", Qt::Key_Right, Qt::AltModifier, moving(), {C::Nudge, 1, 0, true}},
        KeyCase{"ShiftDownMovesOneStep", Qt::Key_Down, Qt::ShiftModifier, moving(), {C::Nudge, 0, 1, false}},
        KeyCase{"ArrowWithNothingPicked", Qt::Key_Left, kNone, {}, {}},
        KeyCase{"ArrowWhileTyping", Qt::Key_Right, kNone, typingWhileMoving(), {}},
        KeyCase{"InsertOnTheScale", Qt::Key_Insert, kNone, scale(false), {C::InsertPoint}},
        KeyCase{"InsertWithoutTheScale", Qt::Key_Insert, kNone, {}, {}},
        KeyCase{"InsertWhileTyping", Qt::Key_Insert, kNone, typingWhileMoving(), {}},
        KeyCase{"DeleteWhereAllowed", Qt::Key_Delete, kNone, scale(true), {C::RemovePoint}},
        KeyCase{"DeleteNotAllowed", Qt::Key_Delete, kNone, scale(false), {}},
        KeyCase{"DeleteWhileTyping", Qt::Key_Delete, kNone, typingWhileMoving(), {}},
        KeyCase{"PageUp", Qt::Key_PageUp, kNone, paging(true, false), {C::PageUp}},
        KeyCase{"PageUpAtTheFirst", Qt::Key_PageUp, kNone, paging(false, true), {}},
        KeyCase{"PageDown", Qt::Key_PageDown, kNone, paging(false, true), {C::PageDown}},
        KeyCase{"PageDownAtTheLast", Qt::Key_PageDown, kNone, paging(true, false), {}},
        KeyCase{"ShiftF10", Qt::Key_F10, Qt::ShiftModifier, {}, {C::AssessmentMenu}},
        KeyCase{"ShiftF10OnTheKeypad", Qt::Key_F10, Qt::ShiftModifier | Qt::KeypadModifier, {}, {C::AssessmentMenu}},
        KeyCase{"F10Alone", Qt::Key_F10, kNone, {}, {}},
        KeyCase{"CtrlShiftF10", Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier, {}, {}},
        KeyCase{"MenuKey", Qt::Key_Menu, kNone, {}, {C::AssessmentMenu}},
        KeyCase{"RightSuperKey", Qt::Key_Super_R, kNone, {}, {C::AssessmentMenu}},
        KeyCase{"ALetterIsLeftToTheControl", Qt::Key_A, kNone, typingWhileMoving(), {}}),
    [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tallix::rirare
