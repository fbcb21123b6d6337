#pragma once

#include "columns/forms/SetupSection.h"

#include <optional>

class QString;

namespace tallix::formats {
struct VoteDefinition;
}

namespace tallix::columns {

class SetupForm;

// The editor's settings of sequence votes: iterations, weightings, winners and previous winners,
// and the score of each option.
class SequenceSettings : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    void build() override;

    // Fills the previous-winners list of a set-up window with the other sequence votes of the
    // presentation folder.
    static void ListPreviousWinnerFiles(
        SetupForm &form, const QString &presentationFolder, const QString &voteFilePath);

    // The steps the question wizard shares, on the same controls of any set-up window.
    // The frame "Weightings" with its rows 1 to rows, or (not shown) the frame and every row hidden.
    static void ShowWeightingRows(SetupForm &form, bool shown, int rows);
    // "Previous winners" ticked: the options button shown and pressed, the panel in front;
    // unticked: the button hidden, the list deselected, no files kept.
    static void PreviousWinnersClicked(SetupForm &form, formats::VoteDefinition &def);
    // A click on a row of the list: in only-include mode that file alone stays selected.
    static void PreviousWinnerClicked(SetupForm &form, formats::VoteDefinition &def, int row);
    // The files selected in the list, in list order, after the one empty entry.
    static void TakePreviousWinnerFiles(SetupForm &form, formats::VoteDefinition &def);
    // "Select All" (0) or "De-select All" (1), the files following.
    static void SelectPreviousWinners(SetupForm &form, formats::VoteDefinition &def, int index);
    // The winners box: 0 (or no number) becomes 1, more than the answers is told (title) and
    // becomes the answer count; the count follows the box.
    static void CheckWinnerCount(SetupForm &form, formats::VoteDefinition &def, const QString &title);

    // Handlers, also run when a control is set from code.
    void chainpollIterationsText_Change();
    void chainpollIterationsText_LostFocus();
    void sequenceDisplay_Click(int index);
    void sequenceText_Change();
    void chkSeriesWeightings_Click();
    void txtSeriesWeighting_Change(int index);
    void txtSeriesWeighting_LostFocus(int index);
    void chkSeriesExclusive_Click();
    void chkChainpollRequireAll_Click();
    void chkChainpollPrevious_Click();
    void cmd_ChainpollPrevious_Click();
    void cmd_ChainpollPrevious_Close_Click();
    void cmd_ChainpollSelect_Click(int index);
    void List_ChainpollPrevious_Click(int row);
    void List_ChainpollPrevious_LostFocus();
    void Opt_ChainpollIO_Click(int index);
    void txt_ChainpollWinners_Change();
    void Opt_ChainpollHighlight_Click(int index);
    void Fra_ChainpollHighlightColour_Click();
    void txtWeightedScore_Change(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildIterations();
    void buildPreviousWinners();
    void buildScores();
    void showWeightingRows();
    void placePreviousWinnersFrame();
};

}  // namespace tallix::columns
