#include "columns/forms/SequenceSettings.h"

#include "columns/forms/VoteSetup.h"

namespace tallix::columns {

void SequenceSettings::build()
{ }

}  // namespace tallix::columns
