#include "columns/forms/CorrectAnswerSettings.h"

#include "columns/forms/VoteSetup.h"

namespace tallix::columns {

void CorrectAnswerSettings::build()
{ }

}  // namespace tallix::columns
