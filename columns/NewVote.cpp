/*
 * Fills a vote definition with the starting values of a new vote, overwriting what those fields
 * held. SetNewVoteDefaults calls InitRateItemLayout for the rate items, and that function can also
 * run alone to reset just its own fields.
 */
#include "columns/NewVote.h"

namespace tallix::columns {

void InitRateItemLayout(formats::VoteDefinition &def)
{
    def.RateItemCount = 11;
    def.RateParameter = 50;
    def.RateBoxes = QList<formats::ChartBox>(11, formats::ChartBox{-1, -1, -1, -1});
    def.RateMarkerColour = 65535;
    def.RateMarkerChar = 231;
}

void SetNewVoteDefaults(formats::VoteDefinition &def)
{
    def.HistoricCount = 0;
    // One empty source is kept although the count is 0, so the list has an entry at index 0.
    def.Historic.Sources = {formats::HistoricSource{}};
    def.ShowGraphs = true;
    def.KeypadDisplay = 0;
    def.TickColour = 65535;
    def.VoteKind = formats::vote_kind::CountUp;
    def.VoteType = 5;
    def.RateDisplay = 0;
    def.TextSetCount = 1;
    def.VoteBoxLeft = -1;
    def.VoteBoxTop = -1;
    def.StartFrom = 1;
    def.OnFinish = 1;
    def.LayoutTemplate = 1;
    def.GraphPlotting = 0;
    // The box ends at 0.48 + 0.47 = 0.95 across and 0.25 + 0.59 = 0.84 down.
    def.ChartWidth = 0.47f;
    def.ChartHeight = 0.59f;
    def.ChartLeft = 0.48f;
    def.ChartTop = 0.25f;
    def.PieElevation = 300;
    def.AutoStart = false;
    def.GrowSpeed = 1;
    def.SequenceText = QStringLiteral("Iteration");
    def.SeriesHighlightColour = 12632256;
    def.ShowOptionLabels = true;
    def.PieZoom = 30;
    def.Options.GradientOn = true;
    def.Options.GradientColour = 16777215;
    def.Options.GradientDirection = 3;
    def.Options.OutlineOn = false;
    def.Options.UsePowerPointColours = true;
    // Clearing comes first; weights 0 to 10 then become 1.0.
    def.WeightedScores.fill(0);
    for (int i = 0; i <= 10; ++i)
        def.WeightedScores[size_t(i)] = 1.0;
    InitRateItemLayout(def);
    def.TextOption1 = 100;
    def.RateBarColour = 65535;
}

}  // namespace tallix::columns
