/*
 * Checks, one table row at a time, which commands a key with its modifiers gives on the graph
 * window. Each row goes through GraphKeyMap::lookUp, and the result must match in the number,
 * order and arguments of its steps and in its further flag. No window is needed, as the lookup
 * takes just the key and the modifiers.
 */
#include "rirare/graphwin/forms/GraphKeyMap.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using C = MatrixCommand;

// One row of the table: the key pressed and the whole result expected for it.
struct KeyCase
{
    // Shown when the row fails, so it says what the key is meant to do.
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // Expected in this exact order. A step written without a number is compared with the default
    // number of MatrixKeyStep.
    QList<MatrixKeyStep> steps;
    // True when the key goes on to further handling after its steps, false when it stops there. An
    // empty step list with true is a key the map leaves alone.
    bool further;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << c.name;
}

class GraphKeyMapTest : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(GraphKeyMapTest, StepsOfTheKey)
{
    const KeyCase &c = GetParam();
    const MatrixKeyResult result = GraphKeyMap::lookUp(c.key, c.modifiers);
    // Ends the row on a different count, since the loop below indexes both lists.
    ASSERT_EQ(result.steps.size(), c.steps.size());
    for (qsizetype i = 0; i < c.steps.size(); ++i) {
        EXPECT_EQ(result.steps[i].command, c.steps[i].command) << "step " << i;
        EXPECT_EQ(result.steps[i].number, c.steps[i].number) << "step " << i;
    }
    EXPECT_EQ(result.further, c.further);
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
// Ctrl held with Alt does not act alike for every key: L still gives the side list, while C no
// longer closes and is only marked as handled.
const Qt::KeyboardModifiers kAlt = Qt::AltModifier;
// With Shift held, the same press can arrive as the digit or as its sign, depending on the
// keyboard, so Key_3 and Key_NumberSign both have to give suffix 3.
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// KeyHandled can come twice, because separate rules add it: Alt+Shift+N has no command but gets
// one mark for Alt and one for Shift, and Shift+F10 gets one with the menu and one for Shift.
// Ctrl+L gets none. A change to one rule therefore shows in the rows that combine modifiers.
INSTANTIATE_TEST_SUITE_P(Keys, GraphKeyMapTest,
    ::testing::Values(KeyCase{"a letter goes on to the zoom", Qt::Key_B, kNone, {}, true},
        KeyCase{"F3 switches diversity and stops, whatever is held",
            Qt::Key_F3,
            kAlt | kCtrl,
            {{C::Diversity}},
            false},
        KeyCase{"Ctrl+L the circle legend, no further mark", Qt::Key_L, kCtrl, {{C::CircleLegend}}, true},
        KeyCase{"the keypad flag counts as nothing",
            Qt::Key_L,
            kCtrl | Qt::KeypadModifier,
            {{C::CircleLegend}},
            true},
        KeyCase{"Ctrl+A shows all plots", Qt::Key_A, kCtrl, {{C::ShowAllFromKey}, {C::KeyHandled}}, true},
        KeyCase{"Ctrl+8 shows all plots", Qt::Key_8, kCtrl, {{C::ShowAllFromKey}, {C::KeyHandled}}, true},
        KeyCase{
            "Ctrl+* shows all plots", Qt::Key_Asterisk, kCtrl, {{C::ShowAllFromKey}, {C::KeyHandled}}, true},
        KeyCase{"Ctrl+N short names and stops", Qt::Key_N, kCtrl, {{C::ShortNames}, {C::KeyHandled}}, false},
        KeyCase{"Alt+N the vote of new items, later", Qt::Key_N, kAlt, {{C::VoteNewItemsLater}}, false},
        KeyCase{"Alt+Shift+N is no vote of new items",
            Qt::Key_N,
            kAlt | kShift,
            {{C::KeyHandled}, {C::KeyHandled}},
            true},
        KeyCase{"Insert a new item", Qt::Key_Insert, kNone, {{C::InsertFromKey}}, false},
        KeyCase{
            "Space goes back or closes", Qt::Key_Space, kNone, {{C::KeyHandled}, {C::BackOrClose}}, false},
        KeyCase{
            "Escape goes back or closes", Qt::Key_Escape, kShift, {{C::KeyHandled}, {C::BackOrClose}}, false},
        KeyCase{"Shift+F10 the category menu",
            Qt::Key_F10,
            kShift,
            {{C::CategoryMenu}, {C::KeyHandled}, {C::KeyHandled}},
            true},
        KeyCase{"Ctrl+Shift+F10 no menu", Qt::Key_F10, kShift | kCtrl, {{C::KeyHandled}}, true},
        KeyCase{"the menu key the category menu",
            Qt::Key_Menu,
            kNone,
            {{C::CategoryMenu}, {C::KeyHandled}},
            true},
        KeyCase{"F7 the spelling check", Qt::Key_F7, kNone, {{C::SpellCheck}, {C::KeyHandled}}, true},
        KeyCase{"Alt+L the side list", Qt::Key_L, kAlt, {{C::ListButton}, {C::KeyHandled}}, true},
        KeyCase{"Ctrl+Alt+L the side list, not the legend",
            Qt::Key_L,
            kAlt | kCtrl,
            {{C::ListButton}, {C::KeyHandled}},
            true},
        KeyCase{"Alt+I the items not voted on", Qt::Key_I, kAlt, {{C::InfoButton}, {C::KeyHandled}}, true},
        KeyCase{"Alt+Up shows the buttons", Qt::Key_Up, kAlt, {{C::ShowButtons}, {C::KeyHandled}}, true},
        KeyCase{"Alt+Down hides the buttons", Qt::Key_Down, kAlt, {{C::HideButtons}, {C::KeyHandled}}, true},
        KeyCase{"Alt+U the subgroup filter", Qt::Key_U, kAlt, {{C::SubgroupFilter}, {C::KeyHandled}}, true},
        KeyCase{"Alt+D the demographics", Qt::Key_D, kAlt, {{C::DemographicsOn}, {C::KeyHandled}}, true},
        KeyCase{"Alt+C closes", Qt::Key_C, kAlt, {{C::Close}, {C::KeyHandled}}, true},
        KeyCase{"Ctrl+Alt+C does not close", Qt::Key_C, kAlt | kCtrl, {{C::KeyHandled}}, true},
        KeyCase{"an Alt key without a command is taken", Qt::Key_Q, kAlt, {{C::KeyHandled}}, true},
        KeyCase{"Shift+3 the suffix 3", Qt::Key_3, kShift, {{C::IdentifierSuffix, 3}, {C::KeyHandled}}, true},
        KeyCase{"the sign of Shift+3",
            Qt::Key_NumberSign,
            kShift,
            {{C::IdentifierSuffix, 3}, {C::KeyHandled}},
            true},
        KeyCase{"Shift+1 clears the suffix",
            Qt::Key_Exclam,
            kShift,
            {{C::IdentifierSuffix, 1}, {C::KeyHandled}},
            true},
        KeyCase{"Shift and a letter only marks the key", Qt::Key_B, kShift, {{C::KeyHandled}}, true}));

}  // namespace
}  // namespace tallix::rirare
