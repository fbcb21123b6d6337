#include "columns/forms/HistoricSettings.h"

#include "columns/forms/VoteSetup.h"

namespace tallix::columns {

void HistoricSettings::build()
{ }

}  // namespace tallix::columns
