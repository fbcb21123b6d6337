#pragma once

#include <QString>

namespace tallix::formats {
struct VoteDefinition;
}

namespace tallix::columns {

class SetupForm;
struct ColumnsState;

// Reads a vote definition file into the state's vote and sets the controls of the set-up window
// open now (state.CurrentSetupForm, when there is one) from what it read; each control set runs
// its handler. As a style sheet the file's correct answers are dropped. A missing file only
// resets the keyed chart options.
void LoadVoteFileIntoEditor(ColumnsState &state, const QString &path, bool asStyleSheet);

// Sets every control of form from def without reading a file. An elevation outside the scroll
// bar's range becomes 300, a sequence vote's iterations below 1 become the answer count.
void ApplySettingsToForm(SetupForm &form, formats::VoteDefinition &def);

}  // namespace tallix::columns
