#pragma once

#include "formats/VoteDefinition.h"

namespace tallix::columns {

// The defaults of a new vote, in the order the start-up sets them: the chart box, kinds and
// types, rate and text defaults and chart options. Colours and the chart font are set apart.
void SetNewVoteDefaults(formats::VoteDefinition &def);

// Rate items: 11 items, parameter 50, 11 unplaced boxes, the marker's colour and character.
void InitRateItemLayout(formats::VoteDefinition &def);

}  // namespace tallix::columns
