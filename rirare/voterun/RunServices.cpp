#include "rirare/voterun/RunServices.h"

namespace tallix::rirare {

int CountSetValues(const qint16 *values, int count)
{
    int set = 0;
    for (int i = 0; i < count; ++i)
        if (values[i] != -1)
            ++set;
    return set;
}

int CountEnabledAssessments(const RirareProcess &process)
{
    int active = 0;
    for (const AssessmentDef &a : process.assessments)
        if (a.active)
            ++active;
    return active;
}

void EnsureVotingOrder(RirareProcess &process)
{
    if (CountSetValues(process.plotPairs.data(), 8) > 1)
        return;
    size_t next = 0;
    for (int i = 0; i <= 8 && next < process.plotPairs.size(); ++i) {
        if (!process.assessments[size_t(i)].active || i == process.cofIAssessment[0] || i == process.cofIAssessment[1])
            continue;
        process.plotPairs[next++] = qint16(i + 1);
    }
    for (; next < process.plotPairs.size(); ++next)
        process.plotPairs[next] = -1;
}

}  // namespace tallix::rirare
