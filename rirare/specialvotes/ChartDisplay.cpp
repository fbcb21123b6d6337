#include "rirare/specialvotes/ChartDisplay.h"

namespace tallix::rirare {

qint16 criteriaCount(const RirareProcess &process, int assessmentIndex)
{
    if (assessmentIndex < 0 || assessmentIndex > 8)
        return 0;
    return qint16(qMax<qsizetype>(0, process.scaleTexts[assessmentIndex].size() - 1));
}

QString criteriaText(const RirareProcess &process, int shownAssessment, int pointIndex)
{
    if (shownAssessment < 1 || shownAssessment > 9)
        return {};
    return spareOr(process.scaleTexts[shownAssessment - 1], pointIndex);
}

}  // namespace tallix::rirare
