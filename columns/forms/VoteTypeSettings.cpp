#include "columns/forms/VoteTypeSettings.h"

#include "columns/forms/VoteSetup.h"

namespace tallix::columns {

void VoteTypeSettings::build()
{ }

}  // namespace tallix::columns
