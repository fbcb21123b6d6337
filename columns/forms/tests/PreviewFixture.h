#pragma once

#include "charts/ChartTally.h"
#include "columns/forms/SetupPreview.h"
#include "columns/forms/tests/ChartSamples.h"
#include "formats/VoteDefinition.h"

#include <gtest/gtest.h>

namespace tallix::columns::testing {

// A preview chart window of the editor's size with a vote of five answers numbered from 1, and
// sample counts drawn from a fixed sequence.
class PreviewFixture : public ::testing::Test
{
protected:
    PreviewFixture()
    {
        window.resize(320, 240);
        setChartVote(def, 5);
        def.MarksStyle = 0;
        def.PieElevation = 300;
    }

    void refresh(bool keepCounts = false)
    {
        PreviewInput input{def, run, &window, false, loader};
        RefreshPreviewChart(window, input, keepCounts, false);
    }
    chart::TChart &chart(int i = 0) { return window.TChart(i); }
    QList<double> values(int series = 0)
    {
        QList<double> out;
        auto &s = chart().Series(series);
        for (int p = 0; p < s.Count(); ++p)
            out << s.PointValue(p);
        return out;
    }

    PreviewChartWindow window;
    formats::VoteDefinition def;
    charts::ChartRunState run;
    charts::RunLoader loader;

private:
    FixedSampleCounts m_counts;
};

}  // namespace tallix::columns::testing
