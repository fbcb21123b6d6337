#pragma once

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"
#include "charts/PresentationColours.h"

#include <gtest/gtest.h>

namespace tallix::charts::testing {

// One vote definition, its run state and a chart window of 800 x 600 pixels.
class ChartFixture : public ::testing::Test
{
protected:
    ChartFixture()
    {
        window.resize(800, 600);
        window.setAnimationInterval(0);
        def.AnswerCount = 4;
        def.VoteType = 2;
        def.StartFrom = 1;
        def.GraphFontName = QStringLiteral("Arial");
        def.GraphFontSize = 20;
        def.GraphFontColour = 0;
        def.GraphFontBold = -1;
        def.ChartColours = formats::DefaultPalette();
        def.ChartColours[0] = 0x000000FF;
        def.SequenceText = QStringLiteral("Iteration");
        run.FirstKeypad = 1;
        run.LastKeypad = 650;
    }

    ChartData data() { return ChartData{def, run}; }

    // Responses of keypads 1, 2, ...
    void respond(const QList<float> &values)
    {
        run.Responses = values;
        run.LastKeypad = int(values.size());
    }

    formats::VoteDefinition def;
    ChartRunState run;
    ChartWindow window;
};

// A table of cases run on the fixture; each case names itself by its `name`.
template<class Case>
class ChartCaseTest
    : public ChartFixture
    , public ::testing::WithParamInterface<Case>
{
};

struct CaseName
{
    template<class Info> std::string operator()(const Info &info) const
    {
        return std::string(info.param.name);
    }
};

}  // namespace tallix::charts::testing
