#pragma once

#include "rirare/store/RirareProcess.h"

namespace tallix::rirare {

}  // namespace tallix::rirare
