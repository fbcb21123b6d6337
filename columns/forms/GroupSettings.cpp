#include "columns/forms/GroupSettings.h"

#include "columns/forms/VoteSetup.h"

namespace tallix::columns {

void GroupSettings::build()
{ }

}  // namespace tallix::columns
