#pragma once

#include "formats/VoteDefinition.h"

#include <QString>
#include <QStringList>

#include "common/Files.h"
#include "common/VoteStatus.h"

namespace tallix::vote {
struct VoteRunState;

// Result words that the vote runner leaves in the vote-status file.
namespace result_word = tallix::result_word;

// The result word markers are shared with the other programs started by the vote runner.
using tallix::DeleteVoteActiveMarker;
using tallix::ReadVoteStatus;
using tallix::VoteStatusWriter;

// vbox.txt of the install folder into VoteBoxLeft and VoteBoxTop; -1, -1 without the file.
// False when the file exists but its two numbers cannot be read (the position stays -1, -1).
bool ReadVoteBoxPosition(const QString &installFolder, formats::VoteDefinition &def);

// The active-keypads file of the install folder into state.activeKeypads; one empty entry when
// there is no usable list. Never fails.
void ReadActiveKeypads(VoteRunState &state);

// restart false: the keypads that voted become the active keypads (nothing happens when none
// voted). restart true: the all-keypads text becomes the file; the list is read back and the
// caller starts voting on the controller again (ReadPortInfo, StartVote).
tallix::FileResult WriteActiveKeypads(VoteRunState &state, bool restart);

// The text and CR LF as the whole content of the file.
tallix::FileResult WriteTextFile(const QString &path, const QString &text);

// The "CHART FADE" item of tlx.ini in the install folder; unchanged without the file or key.
void ReadChartFadeSetting(VoteRunState &state);

}  // namespace tallix::vote
