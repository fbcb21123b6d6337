#pragma once

#include <QString>

#include "common/Files.h"

namespace tallix::vote {

struct VoteDefinition;

// The text of a vote definition file for def, in the record order the loader reads (records of
// comma-separated fields, strings quoted, Booleans as #TRUE#/#FALSE#, CR LF line ends). A
// version below 2 leaves out the font's last two fields and everything after ShowGraph.
QString VoteInfoText(const VoteDefinition &def, const QString &version = QStringLiteral("2.0.0"));

// Writes VoteInfoText whole (temporary file, then renamed).
tallix::FileResult WriteVoteInfo(
    const QString &path, const VoteDefinition &def, const QString &version = QStringLiteral("2.0.0"));

}  // namespace tallix::vote
