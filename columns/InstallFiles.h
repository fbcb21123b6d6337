#pragma once

#include "common/Files.h"

#include <QString>

namespace tallix::columns {

struct ColumnsState;

// The "CHART FADE" item of tlx.ini in the install folder into ChartFadeEnabled (a later item
// overrides an earlier one; a non-zero number turns fading on); nothing without the file.
void ReadIniOptions(ColumnsState &state);

// vbox.txt of the install folder into VoteBoxLeft and VoteBoxTop of the vote; -1, -1 without
// the file or when it does not hold two numbers.
void ReadVoteBoxPosition(ColumnsState &state);

// Writes VoteBoxLeft and VoteBoxTop of the vote to vbox.txt in the install folder.
FileResult WriteVoteBoxPosition(const ColumnsState &state);

// "Set as default": writes the box's place to vbox.txt, -1,-1 (the default place) included; a
// box with either coordinate 0 writes nothing and is no failure.
FileResult SetVoteBoxAsDefault(const ColumnsState &state);

// Creates or replaces the marker StyleSheetActive.txt ("Style sheet active" quoted) in the
// install folder, kept while the vote editor is open.
FileResult WriteStyleSheetActive(const QString &installFolder);

// Deletes StyleSheetActive.txt from the install folder; true when none is left.
bool DeleteStyleSheetActive(const QString &installFolder);

// The marker's path in the install folder.
QString StyleSheetActivePath(const QString &installFolder);

}  // namespace tallix::columns
