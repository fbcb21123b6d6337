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

// A picture path as an assessment stores it: a bare name is a file of the presentation folder
// (the process file's), whatever the program's working folder.
QString storedPictureFile(const RirareProcess &process, const QString &imagePath);

// The layout file beside a balance assessment's background picture: the picture path with its
// last three characters replaced by "tly"; empty for a path shorter than that.
QString assessmentLayoutPath(const QString &imagePath);

// Reads the layout file of assessment number (1-based) into its design: the item, title, chart,
// prompt and two balance boxes (fractions of the voting area, stored as twips), the nine balance
// values, row count, cut-off and the votes-cast position; a file without the row line (eight
// lines) keeps the row count and cut-off. Only for a balance assessment. False,
// with the design unchanged, when there is no file or it ends early or holds a value that is not
// a number.
bool LoadAssessmentLayout(RirareProcess &process, int assessment, float areaWidthTwips, float areaHeightTwips);

}  // namespace tallix::rirare
