#pragma once

#include "rirare/store/RirareProcess.h"

#include <QString>

namespace tallix::rirare {

// The index of the last scale point of assessment index a (0 to 8): the point count minus one;
// 0 for any other index.
qint16 criteriaCount(const RirareProcess &process, int assessmentIndex);

// The text of scale point i of the assessment shown (1-based; 1 to 9), not expanded; empty for
// an assessment outside 1 to 9 or a point outside its list.
QString criteriaText(const RirareProcess &process, int shownAssessment, int pointIndex);

}  // namespace tallix::rirare
