#include "rirare/specialvotes/forms/VotingScreen.h"
