// The run's small services over the process: counts and the plot pairs' order.
#include "rirare/store/NewProcess.h"
#include "rirare/voterun/RunServices.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

RirareProcess processWithActive(std::initializer_list<int> active)
{
    RirareProcess p;
    initNewProcess(p, NewProcessContext());
    for (AssessmentDef &a : p.assessments)
        a.active = false;
    for (int i : active)
        p.assessments[size_t(i)].active = true;
    return p;
}

TEST(RunServices, VotingOrderIsMadeFromTheActiveAssessmentsButTheCircles)
{
    RirareProcess p = processWithActive({0, 2, 3, 5});
    p.cofIAssessment = {3, 9};
    p.plotPairs = {4, -1, -1, -1, -1, -1, -1, -1, 7};
    EnsureVotingOrder(p);
    EXPECT_EQ(p.plotPairs, (std::array<qint16, 9>{1, 3, 6, -1, -1, -1, -1, -1, -1}));
}

TEST(RunServices, TwoSetEntriesAreKeptEvenOfInactiveAssessments)
{
    RirareProcess p = processWithActive({0});
    p.plotPairs = {8, 9, -1, -1, -1, -1, -1, -1, -1};
    EnsureVotingOrder(p);
    EXPECT_EQ(p.plotPairs, (std::array<qint16, 9>{8, 9, -1, -1, -1, -1, -1, -1, -1}));
}

TEST(RunServices, CountsTakeEveryEntry)
{
    RirareProcess p = processWithActive({0, 9});
    EXPECT_EQ(CountEnabledAssessments(p), 2);
    const qint16 values[8] = {-1, 3, -1, 0, -1, -1, -1, 2};
    EXPECT_EQ(CountSetValues(values, 8), 3);
}

}  // namespace
}  // namespace tallix::rirare
