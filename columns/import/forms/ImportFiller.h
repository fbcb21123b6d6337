#pragma once

#include "columns/import/ImportFile.h"

namespace tallix::columns::wizard {
class Wizard;
}

namespace tallix::columns::import {

// Selects the wizard's graph type and shape of a default chart type code; nothing for a code
// without them (-1 among them).
void SelectDefaultChartType(wizard::Wizard &wizard, int code);

// Applies what a line's option items ask to the wizard's controls and the vote: the question's
// items (question true) or those of answer box `answer` (0 to 10).
void SetImportOptions(wizard::Wizard &wizard, const ImportLine &line, bool question, int answer);

// How a question is put into the wizard: for the preview, or for saving (each answer then goes
// in through the answers page and its groups sub-page, as the presenter would enter it).
enum class FillFor { Preview, Import };

// The question text and its options, then each answer (1 to 11) and its options, in that
// order; the chart font the vote ends with is kept as the one it is saved with.
void FillWizard(wizard::Wizard &wizard, const ImportQuestion &question, FillFor purpose);

}  // namespace tallix::columns::import
