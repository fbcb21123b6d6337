/*
 * Decides which command a key means, from its code, the modifiers and a snapshot of the window's
 * state, without changing anything itself. The tests run from top to bottom and the first match
 * wins, so their order is part of the rules: special cases must stay above the broader ones that
 * would swallow them.
 */
#include "rirare/graphwin/forms/AverageGraphKeyMap.h"

namespace tallix::rirare {

namespace {

// The chart's key codes.
constexpr int kSpace = 32;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kInsert = 45;
constexpr int kEscape = 27;
constexpr int kDigit0 = 48;
constexpr int kDigit1 = 49;
constexpr int kDigit6 = 54;
constexpr int kDigit9 = 57;
constexpr int kA = 65;
constexpr int kD = 68;
constexpr int kG = 71;
constexpr int kI = 73;
constexpr int kL = 76;
constexpr int kR = 82;
constexpr int kS = 83;
constexpr int kU = 85;
constexpr int kZ = 90;
constexpr int kWindows = 92;
constexpr int kF3 = 114;
constexpr int kF6 = 117;
constexpr int kF7 = 118;
constexpr int kF10 = 121;

}  // namespace

std::optional<AverageKeyStep> AverageGraphKeyMap::lookUp(
    int key, Qt::KeyboardModifiers modifiers, const AverageKeyState &state)
{
    using C = AverageKeyCommand;
    // Other flags, such as Qt's keypad modifier, are dropped; a digit from the number pad would
    // otherwise not count as unmodified.
    const Qt::KeyboardModifiers mods
        = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool none = mods == Qt::NoModifier;
    const bool altOnly = mods == Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const auto step = [](C command, int number = 0) {
        return std::optional<AverageKeyStep>({command, number});
    };

    // Groups count from 0: key 3 (51) gives 2.
    if (none && key >= kDigit1 && key <= kDigit9)
        return step(C::DemographicGroup, key - kDigit1);
    if (none && key == kDigit0)
        return step(C::DemographicsOffIfOn);
    // Must stay above the Alt block, whose default would turn Alt+D into Nothing.
    if (altOnly && key == kD && state.reshow)
        return step(C::ToggleStatisticsBox);
    if (key == kInsert && state.listShown)
        return step(C::InsertItem);
    // While a reshow is active, Escape closes only that; it takes a second press to reach the
    // window.
    if (key == kEscape && state.reshowActive)
        return step(C::CloseReshow);
    // Escape goes nowhere while a show runs: the way on is shown instead.
    if (key == kEscape)
        return step(state.displayMode ? C::WayOn : C::Close);
    // On the computed assessment F3 falls through, and unmodified it closes a shown reshow further
    // down.
    if (key == kF3 && !state.computed)
        return step(C::Diversity);
    // Alt+Up and Alt+Down come before paging, which ignores modifiers.
    if (altOnly && key == kUp)
        return step(C::ShowButtons);
    if (altOnly && key == kDown)
        return step(C::HideButtons);
    // Through the pages, or through the lines while an item is shown again.
    if (key == kPageUp || key == kLeft || key == kUp) {
        if (!state.reshow)
            return step(C::Page, 0);
        // Row 3 moves to 2. At row 0, or with no row (-1), the key is still used up.
        return state.row >= 1 ? step(C::ReshowLine, state.row - 1) : step(C::Nothing);
    }
    if (key == kPageDown || key == kRight || key == kDown) {
        if (!state.reshow)
            return step(C::Page, 1);
        // With five lines, row 3 moves to 4 and row 4 stays.
        return state.row < state.lines - 1 ? step(C::ReshowLine, state.row + 1) : step(C::Nothing);
    }
    if ((key == kHome || key == kEnd) && state.reshow)
        return step(C::ReshowLine, key == kHome ? 0 : state.lines - 1);
    if (key == kF7)
        return step(C::SpellCheck);
    if (key == kF6)
        return step(C::Cumulative);
    if (altOnly) {
        switch (key) {
        case kS:
            return step(C::Store);
        case kL:
            return step(C::ListButton);
        case kI:
            return step(C::InfoButton);
        case kU:
            return step(C::Subgroup);
        case kG:
            return step(C::DemographicsOn);
        default:
            // Unassigned Alt keys are swallowed here. Alt+R with Shift or Ctrl is not Alt alone,
            // so it gets past to the list reduction.
            return step(C::Nothing);
        }
    }
    if (key == kR && (mods & Qt::AltModifier) && (mods & (Qt::ShiftModifier | Qt::ControlModifier))
        && state.lines > 0)
        return step(C::ListReduction);
    if ((key == kF10 && mods == Qt::ShiftModifier) || key == kWindows)
        return step(C::Menu);
    // The number passed on is the key code, 49 to 54, not the digit.
    if (shift && key >= kDigit1 && key <= kDigit6)
        return step(C::IdentifierSuffix, key);
    // Above the letter range, or Ctrl+D would search for D.
    if (key == kD && (mods & Qt::ControlModifier))
        return step(C::ToggleAverageLabel);
    if (key >= kA && key <= kZ)
        return step(C::IdentifierSearch, key);
    // Any unmodified key left over closes the reshow, so Space closes the window only when none is
    // shown.
    if (none && state.reshow)
        return step(C::CloseReshow);
    if (none && key == kSpace)
        return step(C::Close);
    // Unlike Nothing, no step leaves the key to the widget that received it.
    return std::nullopt;
}

}  // namespace tallix::rirare
