/*
 * Checks which command the average graph's key map gives for a key, its modifiers and the state of
 * the window, and how a Qt key event becomes the key code that the map is asked about. The first
 * part is a table: each row starts from one of two base states, changes at most a field of it, and
 * names the step expected. The second part feeds made-up key events to the input class and
 * compares its codes with the chart's own conversion.
 */
#include "rirare/graphwin/forms/AverageGraphKeyMap.h"

#include "platform/chart/TChart.h"
#include "rirare/graphwin/forms/AverageGraphInput.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

using C = AverageKeyCommand;

// The window as it stands: the plain graph with its side list of five lines, the third selected.
AverageKeyState plain()
{
    AverageKeyState state;
    state.listShown = true;
    // Rows count from 0, so 2 is the third line; the Page Up and Down rows of the table expect 1
    // and 3 from it.
    state.row = 2;
    state.lines = 5;
    return state;
}

// The plain state with a reshow on. Both flags are set together, and no row of the table sets just
// one of them.
AverageKeyState reshowing()
{
    AverageKeyState state = plain();
    state.reshow = true;
    state.reshowActive = true;
    return state;
}

// One row of the table. An empty step means that the map gives no step at all, which is not the
// same as a step whose command is Nothing.
struct AverageKeyCase
{
    const char *name;
    int key;  // the chart's key code
    Qt::KeyboardModifiers modifiers;
    AverageKeyState state;
    std::optional<AverageKeyStep> step;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const AverageKeyCase &c, std::ostream *out)
{
    *out << c.name;
}

class AverageGraphKeyMapTest : public ::testing::TestWithParam<AverageKeyCase>
{
};

TEST_P(AverageGraphKeyMapTest, StepOfTheKey)
{
    const AverageKeyCase &c = GetParam();
    const std::optional<AverageKeyStep> step = AverageGraphKeyMap::lookUp(c.key, c.modifiers, c.state);
    // The assertion ends the test when only one side has a step, so the comparisons below never
    // read an empty optional.
    ASSERT_EQ(step.has_value(), c.step.has_value());
    if (!step)
        return;
    EXPECT_EQ(step->command, c.step->command);
    // Rows that give no number are compared too: their step must carry the default number.
    EXPECT_EQ(step->number, c.step->number);
}

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
const Qt::KeyboardModifiers kAlt = Qt::AltModifier;
const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// Takes the state by value, so a row changes its own copy. The lambdas capture nothing, as they
// must to convert to a function pointer.
AverageKeyState with(AverageKeyState state, void (*change)(AverageKeyState &))
{
    change(state);
    return state;
}

// The number's meaning goes with the command. For a demographic group it is the digit less one, so
// '9' gives 8; for an identifier suffix or search it is the character itself; for a page 0 is back
// and 1 is on; for a reshow it is the row to show. From row 2 of 5, Page Up gives 1, Home 0 and
// End 4, while Up on row 0 and Down on row 4 give Nothing instead of leaving the list.
INSTANTIATE_TEST_SUITE_P(Keys, AverageGraphKeyMapTest,
    ::testing::Values(
        AverageKeyCase{"1 the first demographic group", '1', kNone, plain(), {{C::DemographicGroup, 0}}},
        AverageKeyCase{"9 the ninth", '9', kNone, plain(), {{C::DemographicGroup, 8}}},
        AverageKeyCase{"0 the groups off", '0', kNone, plain(), {{C::DemographicsOffIfOn}}},
        AverageKeyCase{"Shift+2 an identifier suffix", '2', kShift, plain(), {{C::IdentifierSuffix, '2'}}},
        AverageKeyCase{"Shift+7 is beyond the suffixes", '7', kShift, plain(), std::nullopt},
        AverageKeyCase{
            "Alt+D the statistics box while reshowing", 'D', kAlt, reshowing(), {{C::ToggleStatisticsBox}}},
        AverageKeyCase{"Alt+D without a reshow is an Alt key", 'D', kAlt, plain(), {{C::Nothing}}},
        AverageKeyCase{"Ctrl+D the average label", 'D', kCtrl, plain(), {{C::ToggleAverageLabel}}},
        AverageKeyCase{"Insert while the list shows", 45, kNone, plain(), {{C::InsertItem}}},
        AverageKeyCase{"Insert without the list",
            45,
            kNone,
            with(plain(), [](AverageKeyState &s) { s.listShown = false; }),
            std::nullopt},
        AverageKeyCase{"Escape closes the reshow first", 27, kNone, reshowing(), {{C::CloseReshow}}},
        AverageKeyCase{"Escape closes the graph", 27, kNone, plain(), {{C::Close}}},
        AverageKeyCase{"Escape in a show says the way on",
            27,
            kNone,
            with(plain(), [](AverageKeyState &s) { s.displayMode = true; }),
            {{C::WayOn}}},
        AverageKeyCase{"F3 the diversity", 114, kNone, plain(), {{C::Diversity}}},
        AverageKeyCase{"F3 on the computed assessment is a plain key",
            114,
            kNone,
            with(plain(), [](AverageKeyState &s) { s.computed = true; }),
            std::nullopt},
        AverageKeyCase{"Alt+Up the buttons", 38, kAlt, plain(), {{C::ShowButtons}}},
        AverageKeyCase{"Alt+Down no buttons", 40, kAlt, plain(), {{C::HideButtons}}},
        AverageKeyCase{"Up the previous page", 38, kNone, plain(), {{C::Page, 0}}},
        AverageKeyCase{"Right the next page", 39, kNone, plain(), {{C::Page, 1}}},
        AverageKeyCase{"Page Up reshows the line above", 33, kNone, reshowing(), {{C::ReshowLine, 1}}},
        AverageKeyCase{"Down reshows the line below", 40, kNone, reshowing(), {{C::ReshowLine, 3}}},
        AverageKeyCase{"Up on the first line stays",
            38,
            kNone,
            with(reshowing(), [](AverageKeyState &s) { s.row = 0; }),
            {{C::Nothing}}},
        AverageKeyCase{"Down on the last line stays",
            40,
            kNone,
            with(reshowing(), [](AverageKeyState &s) { s.row = 4; }),
            {{C::Nothing}}},
        AverageKeyCase{"Home reshows the first line", 36, kNone, reshowing(), {{C::ReshowLine, 0}}},
        AverageKeyCase{"End reshows the last line", 35, kNone, reshowing(), {{C::ReshowLine, 4}}},
        AverageKeyCase{"End without a reshow closes nothing", 35, kNone, plain(), std::nullopt},
        AverageKeyCase{"F7 the spelling", 118, kNone, plain(), {{C::SpellCheck}}},
        AverageKeyCase{"F6 the cumulative averages", 117, kNone, plain(), {{C::Cumulative}}},
        AverageKeyCase{"Alt+S stores", 'S', kAlt, plain(), {{C::Store}}},
        AverageKeyCase{"Alt+L the list", 'L', kAlt, plain(), {{C::ListButton}}},
        AverageKeyCase{"Alt+I the items not voted on", 'I', kAlt, plain(), {{C::InfoButton}}},
        AverageKeyCase{"Alt+U the subgroups", 'U', kAlt, plain(), {{C::Subgroup}}},
        AverageKeyCase{"Alt+G the demographics", 'G', kAlt, plain(), {{C::DemographicsOn}}},
        AverageKeyCase{"Alt+Shift+R the list reduction", 'R', kAlt | kShift, plain(), {{C::ListReduction}}},
        AverageKeyCase{"Ctrl+Alt+R with an empty list is a letter",
            'R',
            kAlt | kCtrl,
            with(plain(), [](AverageKeyState &s) { s.lines = 0; }),
            {{C::IdentifierSearch, 'R'}}},
        AverageKeyCase{"Shift+F10 the menu", 121, kShift, plain(), {{C::Menu}}},
        AverageKeyCase{"the Windows key the menu", 92, kNone, plain(), {{C::Menu}}},
        AverageKeyCase{"a letter searches its identifier", 'K', kNone, plain(), {{C::IdentifierSearch, 'K'}}},
        AverageKeyCase{
            "a letter while reshowing searches too", 'K', kNone, reshowing(), {{C::IdentifierSearch, 'K'}}},
        AverageKeyCase{"Space closes the graph", 32, kNone, plain(), {{C::Close}}},
        AverageKeyCase{"Space closes the reshow", 32, kNone, reshowing(), {{C::CloseReshow}}},
        AverageKeyCase{"any plain key closes the reshow", 112, kNone, reshowing(), {{C::CloseReshow}}},
        AverageKeyCase{"a plain key of no command goes on", 112, kNone, plain(), std::nullopt}));

// A digit typed with Shift reaches the key table as the digit, whichever sign the layout gives.
class AverageShiftedDigitTest : public ::testing::TestWithParam<int>
{ };

TEST_P(AverageShiftedDigitTest, TheSignOfAShiftedDigitIsTheDigit)
{
    const int digit = GetParam();
    // Indexed by the digit on a US keyboard: 0 gives the closing bracket, 2 the at sign.
    const QChar sign = QStringLiteral(")!@#$%^&*(").at(digit);
    // Qt's key values for these signs equal their character codes, so the character can stand as
    // the key.
    const QKeyEvent shifted(QEvent::KeyPress, sign.unicode(), Qt::ShiftModifier, QString(sign));
    EXPECT_EQ(AverageGraphInput::keyCodeOf(&shifted), '0' + digit);
    // Without Shift the sign is a key of its own.
    const QKeyEvent plainSign(QEvent::KeyPress, sign.unicode(), Qt::NoModifier, QString(sign));
    EXPECT_EQ(AverageGraphInput::keyCodeOf(&plainSign), chart::chartKeyCode(&plainSign));
}

// Range leaves out its end, so this runs for 0 to 9.
INSTANTIATE_TEST_SUITE_P(Digits, AverageShiftedDigitTest, ::testing::Range(0, 10));

// Shift changes the code only for the signs above. A letter, a function key, the plus sign and a
// digit that already arrives as a digit keep the code the chart gives them.
TEST(AverageShiftedKeyTest, OtherShiftedKeysKeepTheirCode)
{
    for (const int key : {int(Qt::Key_A), int(Qt::Key_F10), int(Qt::Key_Plus), int('0')}) {
        const QKeyEvent event(QEvent::KeyPress, key, Qt::ShiftModifier);
        EXPECT_EQ(AverageGraphInput::keyCodeOf(&event), chart::chartKeyCode(&event)) << key;
    }
}

}  // namespace
}  // namespace tallix::rirare
