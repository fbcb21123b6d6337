#pragma once

#include "charts/ChartTally.h"
#include "columns/forms/SetupPreview.h"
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
        def.AnswerCount = 5;
        def.StartFrom = 1;
        def.VoteType = 3;
        def.MarksStyle = 0;
        def.PieElevation = 300;
        def.GraphFontName = QStringLiteral("Arial");
        def.GraphFontSize = 12;
        def.ShowOptionLabels = true;
        def.Options.BarsPerPage = 11;
        def.AnswerColours = formats::DefaultPalette();
        def.ChartColours = def.AnswerColours;
        charts::setRandomSource([this] {
            m_draw = (m_draw * 7 + 3) % 23;
            return (m_draw + 0.5) / 23.0;
        });
    }
    ~PreviewFixture() override { charts::setRandomSource({}); }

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
    int m_draw = 1;
};

}  // namespace tallix::columns::testing
