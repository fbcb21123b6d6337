#pragma once

// What the matrix graph's menus, buttons and keys ask the window to do. A command with a number
// carries it beside (a pair, a circle set, an assessment, a digit).
namespace tallix::rirare {

enum class MatrixCommand {
    // The display menu.
    ShowAllPlots,
    TogglePair,  // 1..4
    PairLines,
    OverlapLegend,
    CirclesAll,
    CircleSet,  // 1, 2
    CircleLegend,
    BackgroundPicture,
    Overlays,
    Boundaries,
    ShortNames,
    Benchmarks,
    // The pop-up menu of categories and the window's commands.
    CategoriesOn,
    CategoriesOff,
    ModifyCategories,
    DemographicsOn,
    DemographicsOff,
    MergedData,
    Diversity,
    Save,
    SaveAs,
    CloseFromMenu,
    PrintFromMenu,
    CopyToClipboard,
    SelectVotingItems,
    OpenNotepad,
    Preferences,
    Help,
    About,
    // The assessment menu: the average graph of 1..9 or the computed one.
    AverageGraph,
    // The item menu.
    ScatterGraph,
    InsertItem,
    EditItem,
    RevoteOn,  // 1..9
    RevoteFrom,  // 1..9
    VoteNewFrom,  // 1..9
    SpellCheck,
    TextColour,
    BackColour,
    ListFont,
    // The buttons.
    Close,
    Print,
    Store,
    PlotAssessments,
    AverageMenu,
    GraphFilter,
    HideShowMenu,
    ItemsNotVoted,
    ListButton,
    // The keys alone.
    ShowAllFromKey,
    VoteNewItemsLater,
    InsertFromKey,
    BackOrClose,
    CategoryMenu,
    InfoButton,
    ShowButtons,
    HideButtons,
    SubgroupFilter,
    IdentifierSuffix,  // the digit typed with Shift
    KeyHandled,
};

// Commands that run at once, also while a drawing is under way; the others wait for it to end.
constexpr bool runsAtOnce(MatrixCommand command)
{
    switch (command) {
    case MatrixCommand::ModifyCategories:
    case MatrixCommand::MergedData:
    case MatrixCommand::Save:
    case MatrixCommand::SaveAs:
    case MatrixCommand::CopyToClipboard:
    case MatrixCommand::SelectVotingItems:
    case MatrixCommand::OpenNotepad:
    case MatrixCommand::Preferences:
    case MatrixCommand::Help:
    case MatrixCommand::About:
    case MatrixCommand::PlotAssessments:
    case MatrixCommand::AverageMenu:
    case MatrixCommand::GraphFilter:
    case MatrixCommand::HideShowMenu:
    case MatrixCommand::ItemsNotVoted:
        return true;
    default:
        return false;
    }
}

}  // namespace tallix::rirare
