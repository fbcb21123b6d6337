#pragma once

#include "rirare/itemlist/forms/FormRegistry.h"
#include "rirare/specialvotes/forms/xyVoteBalance.h"

namespace tallix::rirare {

// Registers the balance window (kBalanceForm, option "assessmentIndex" 0..8): its results of
// that assessment, modeless, closed by Close, Space or Esc.
void installBalanceForms(FormRegistry &registry, Workshop &workshop, BalanceHooks hooks);

// The balance vote of the run on assessment index (0..8) at the run position: the pairs voted
// one by one, the items marked voted, the results when the preferences ask for them. Returns
// when it has ended; true when "Quit all votes" ended it.
bool runBalanceAssessment(Workshop &workshop, const BalanceHooks &hooks, int assessmentIndex, int runPosition,
    QWidget *parent = nullptr);

}  // namespace tallix::rirare
