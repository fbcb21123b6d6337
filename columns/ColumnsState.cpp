#include "columns/ColumnsState.h"
