#pragma once

#include "columns/wizard/forms/WizardSection.h"

namespace tallix::columns::wizard {

// The wizard's "Vote Type" frame of the Voting page: count up, count down with its time,
// sequence with its iterations, display, weightings and previous winners, dynamic; and the
// "Quick start pause" frame of the Options page. At load it takes over the hand-over that a
// saved sequence vote left on the clipboard, to prepare the next vote of the chain.
class VoteTypeOptions : public WizardSection
{
    Q_OBJECT

public:
    using WizardSection::WizardSection;
    void build() override;
    void loading() override;
    void optionsApplied() override;
    void saving() override;

    // Handlers, also run when a control is set from code.
    void Option3_Click(int index);
    void chk_cdown_manualStart_Click();
    void CheckAutoStart_Click();
    void chainpollIterationsText_Change();
    void sequenceDisplay_Click(int index);
    void sequenceText_Change();
    void chkSeriesWeightings_Click();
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

    // The count-down advice shown beside the time box.
    static QString countDownAdvice();

private:
    void buildVoteTypes(QWidget *page);
    void buildCountDown(QWidget *frame);
    void buildSequence(QWidget *frame);
    void buildPreviousWinners(QWidget *page);
    void buildQuickStartPause(QWidget *page);
    // Takes over the clipboard's sequence hand-over; false when it holds none.
    bool takeOverSequence();
    // Sets a box's text; its change runs also when the text was there already.
    void setTextAndRun(const QString &name, const QString &text, void (VoteTypeOptions::*handler)());
    void refreshPreview();
};

}  // namespace tallix::columns::wizard
