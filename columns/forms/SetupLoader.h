#pragma once

#include <QString>

namespace tallix::formats {
struct VoteDefinition;
}

namespace tallix::columns {

class SetupForm;

// Reads a vote definition file into def and sets the controls of the open set-up window
// (CurrentSetupForm) from what it read; each control set runs its handler. As a style sheet the
// file's correct answers are dropped. A missing file only resets the keyed chart options.
void LoadVoteFileIntoEditor(const QString &path, bool asStyleSheet, formats::VoteDefinition &def);

// Sets every control of form from def without reading a file. An elevation outside the scroll
// bar's range becomes 300, a sequence vote's iterations below 1 become the answer count.
void ApplySettingsToForm(SetupForm &form, formats::VoteDefinition &def);

}  // namespace tallix::columns
