#pragma once

#include <Qt>

#include <optional>

// The average graph's key table: what a key (its chart key code) asks for, given what the window
// shows.
namespace tallix::rirare {

enum class AverageKeyCommand {
    Nothing,  // taken, and nothing to do
    DemographicGroup,  // group 0..8 (keys 1 to 9)
    DemographicsOffIfOn,
    ToggleStatisticsBox,  // the average label, kept as the process's setting
    ToggleAverageLabel,  // the average label alone
    InsertItem,
    CloseReshow,
    Close,
    WayOn,
    Diversity,
    ShowButtons,
    HideButtons,
    Page,  // 0 the previous, 1 the next
    ReshowLine,  // the line's item shown again
    SpellCheck,
    Cumulative,
    Store,
    ListButton,
    InfoButton,
    Subgroup,
    DemographicsOn,
    ListReduction,
    Menu,
    IdentifierSuffix,  // the key code of the digit typed with Shift
    IdentifierSearch,  // the key code of the letter
};

struct AverageKeyStep
{
    AverageKeyCommand command;
    int number = 0;
};

// What the window shows when the key comes.
struct AverageKeyState
{
    bool reshow = false;  // one item's vote is shown again over the graph
    bool reshowActive = false;  // the reshow is under way (its picture may be gone)
    bool listShown = false;
    bool displayMode = false;  // a show runs: Escape never closes
    bool computed = false;  // the computed assessment is shown
    int row = -1;  // the side list's selected line
    int lines = 0;
};

class AverageGraphKeyMap
{
public:
    // The step of a key with the modifiers held (only Shift, Ctrl and Alt count); none when the
    // window does not take the key.
    static std::optional<AverageKeyStep> lookUp(
        int key, Qt::KeyboardModifiers modifiers, const AverageKeyState &state);
};

}  // namespace tallix::rirare
