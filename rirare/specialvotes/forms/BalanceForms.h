#pragma once

#include "rirare/results/forms/FormRegistry.h"
#include "rirare/specialvotes/forms/xyVoteBalance.h"

namespace tallix::rirare {

// Registers the balance window (Form::Balance, option "assessmentIndex" 0..8): its results of
// that assessment, modeless, closed by Close, Space or Esc.
void installBalanceForms(FormRegistry &registry, Workshop &workshop, BalanceHost &host);

// The balance vote of the run on assessment index (0..8) at the run position: the pairs voted
// one by one, the items marked voted, the results when the preferences ask for them. Returns
// when it has ended; true when "Quit all votes" ended it.
// The pairs go to the window whose Vote New is under way on that assessment, which then shows
// the scores of every pair at once.
bool runBalanceAssessment(Workshop &workshop, BalanceHost &host, int assessmentIndex, int runPosition,
    QWidget *parent = nullptr);

// The results of assessment index (0..8) at the end of a run, in the process's display order,
// until the presenter leaves them (Close, Space or Esc); on the window of a Vote New under way,
// else on one opened for them and closed after.
void showBalanceResultsAndWait(Workshop &workshop, BalanceHost &host, int assessmentIndex,
    QWidget *parent = nullptr);

}  // namespace tallix::rirare
