#pragma once

// The windows the program opens besides its run: the item list, the slide background and the
// notice strip.
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/infoForm.h"
