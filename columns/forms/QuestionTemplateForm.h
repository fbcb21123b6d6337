#pragma once

#include "common/Files.h"

#include <QString>

namespace tallix::columns {

class SetupForm;

// Saves the question of a set-up window as a quick-question template: its first key value
// (startFromOptionButton(0) selected: 0), its answer boxes txt_answer(0..10) and its question box
// txt_question. "gen_" goes in front of the name of a rapid template. Once written, the
// presentation program's voting menu is rebuilt so that it lists the template (a program that is
// not running is passed over). A refused or failed write is the result.
FileResult WriteFlashpollTemplate(
    SetupForm &form, const QString &installFolder, const QString &name, bool rapid);

// The save-as-template button of a set-up window: asks for the template's name and writes it;
// a name that is blank once cleaned (or a cancelled question) is refused with a message, and a
// failed write is reported.
void SaveQuestionAsTemplate(SetupForm &form, const QString &installFolder);

}  // namespace tallix::columns
