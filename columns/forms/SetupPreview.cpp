#include "columns/forms/SetupPreview.h"

#include "columns/forms/VoteSetup.h"

namespace tallix::columns {

void SetupPreview::build()
{ }

}  // namespace tallix::columns
