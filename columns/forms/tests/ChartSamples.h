#pragma once

#include "charts/ChartTally.h"
#include "formats/VoteDefinition.h"

namespace tallix::columns::testing {

// A vote of answers numbered from 1 drawn as a chart: labelled in Arial 12, eleven bars a page,
// the default colours.
inline void setChartVote(formats::VoteDefinition &def, int answers)
{
    def.AnswerCount = answers;
    def.StartFrom = 1;
    def.VoteType = 3;
    def.GraphFontName = QStringLiteral("Arial");
    def.GraphFontSize = 12;
    def.ShowOptionLabels = true;
    def.Options.BarsPerPage = 11;
    def.AnswerColours = formats::DefaultPalette();
    def.ChartColours = def.AnswerColours;
}

// Sample counts drawn from a fixed sequence while it lives; the default source after.
class FixedSampleCounts
{
public:
    FixedSampleCounts()
    {
        charts::setRandomSource([this] {
            m_draw = (m_draw * 7 + 3) % 23;
            return (m_draw + 0.5) / 23.0;
        });
    }
    ~FixedSampleCounts() { charts::setRandomSource({}); }
    FixedSampleCounts(const FixedSampleCounts &) = delete;
    FixedSampleCounts &operator=(const FixedSampleCounts &) = delete;

private:
    int m_draw = 1;
};

}  // namespace tallix::columns::testing
