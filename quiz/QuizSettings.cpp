/*
 * Grows or cuts both per-place lists together; a negative KeypadsShown counts as 0 and empties
 * them.
 */
#include "quiz/QuizSettings.h"

namespace tallix::quiz {

void ResetQuizLayoutArrays(QuizSettings &settings)
{
    const qsizetype places = qMax<qsizetype>(0, settings.KeypadsShown);
    settings.RowTextLayout.resize(places);
    settings.RowChartSize.resize(places);
}

}  // namespace tallix::quiz
