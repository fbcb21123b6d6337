#include "columns/forms/ChartStyleSettings.h"

#include "columns/forms/VoteSetup.h"

namespace tallix::columns {

void ChartStyleSettings::build()
{ }

}  // namespace tallix::columns
