#pragma once

#include "columns/forms/SetupSection.h"

#include <optional>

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
