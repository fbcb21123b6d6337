#include "vote/forms/DynamicVote.h"
#include "charts/ChartState.h"
#include "charts/VoteChartBuilder.h"
#include "formats/VoteDefinition.h"
#include "vote/VoteRunState.h"
#include "vote/forms/ResultChart.h"
#include "vote/forms/VoteRun.h"

#include <gtest/gtest.h>

using namespace tallix::vote;
namespace charts = tallix::charts;

namespace {

// The live chart of a dynamic vote opens on a value axis fixed to the keypad count; the first
// update lets it follow the votes, so a few answers fill the chart instead of a sliver of it.
TEST(DynamicVoteTest, TheLiveUpdateLetsTheValueAxisFollowTheVotes)
{
    for (const int voteType : {2, 4}) {  // columns, then horizontal bars
        VoteRun run;
        VoteRunState &state = run.state();
        state.cmdStartedBy = QStringLiteral("test");
        state.keypadsLo = 1;
        state.keypadsHi = 20;
        SizeKeypadArrays(state, false, 0);
        tallix::formats::VoteDefinition &def = run.definition();
        def.VoteType = qint16(voteType);
        def.VoteKind = 4;
        def.AnswerCount = 4;
        def.StartFrom = 1;
        ResultChart *chart = run.findChild<ResultChart *>();
        ASSERT_NE(chart, nullptr);
        chart->fillRunState();
        charts::VoteChartFlags flags;
        flags.fixedValueScale = true;
        flags.fadeIn = false;
        charts::BuildVoteChart(chart->data(), chart->form(), flags);
        auto valueAxis = [&]() -> auto &
        {
            auto &axes = chart->form().TChart(0).Axis();
            return charts::isBarType(voteType) ? axes.Bottom() : axes.Left();
        };
        ASSERT_FALSE(valueAxis().Automatic()) << voteType;

        state.resultsChanged = true;
        DynamicVote(run).UpdateLiveChart();
        EXPECT_TRUE(valueAxis().Automatic()) << voteType;
    }
}

}  // namespace
