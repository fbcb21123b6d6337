#pragma once

#include <QString>

#include <functional>

namespace tallix::columns {

class VoteSetup;

// What "&Save and Quit" hands to the world once the vote is saved: the add-in's
// "AddVoteToSlide" with the saved file's name, and the end of Columns. Tests put in their own.
struct SaveAndQuitHooks
{
    std::function<void(const QString &fileName)> addVoteToSlide;
    std::function<void()> end;
};
void setSaveAndQuitHooks(SaveAndQuitHooks hooks);

// "&Save and Quit" (Command1 of the editor): the vote's checks, the save through the save form,
// the keypad group files, the vote attached to the slide, the end of Columns. A failed check, a
// cancelled or failed save leave the editor open with its edits. True when the vote was saved.
bool Command1_Click(VoteSetup &setup);

// Binds the editor's "&Save and Quit" button.
void bindSaveAndQuit(VoteSetup &setup);

}  // namespace tallix::columns
