#pragma once

#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"

namespace tallix::rirare {

// The chart area of the voting screen in twips: each value of at most 1 is a fraction of the
// reference size (left and width of its width, top and height of its height); larger values are
// twips already. Converted in place, so a second call changes nothing.
// The reference size is the slide-show window's (referenceSizeOf), or the screen's.
void placeVoteArea(RirareProcess &process, const ReferenceSize &size);

}  // namespace tallix::rirare
