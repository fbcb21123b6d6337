#pragma once

// The windows the matrix program opens at its start.
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/infoForm.h"
