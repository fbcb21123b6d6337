#include "columns/forms/SoundSettings.h"

#include "columns/forms/VoteSetup.h"

namespace tallix::columns {

void SoundSettings::build()
{ }

}  // namespace tallix::columns
