// The chart's colours and font read from a running slidehost through the presentation program's
// automation.

#include "charts/PresentationColours.h"
#include "charts/tests/ChartFixture.h"
#include "platform/ppt/tests/SlideHostProcess.h"

#include <gtest/gtest.h>

namespace tallix::charts::testing {
namespace {

using ppt::testing::copySample;
using ppt::testing::SlideHostProcess;

// slidehost with a copy of the sample presentation; its scheme (1 to 8) is white, black, grey,
// navy, sky blue, orange, green and red.
class PresentationSourceTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_app = m_host.start({copySample(m_dir.path())});
        ASSERT_TRUE(m_app.isAttached()) << "slidehost did not come up";
    }
    void TearDown() override
    {
        if (m_app.isAttached())
            m_host.quit(m_app);
    }
    ppt::Presentation presentation() { return m_app.ActivePresentation(); }

    QTemporaryDir m_dir;
    SlideHostProcess m_host;
    ppt::Application m_app;
};

TEST_F(PresentationSourceTest, SchemeColoursFillTheAnswerColoursInTheirOrder)
{
    def.ChartColours.fill(0x777777);
    {
        PptPresentationSource source;
        InitChartColours(data(), true, &source);
    }
    // Fill, accents 1 to 3, shadow, text and lines, title: seven distinct colours; the palette
    // gives the rest.
    const std::array<qint32, 11> expected{0xCC9933,
        0x3399FF,
        0x66CC33,
        0x3333CC,
        0x808080,
        0x000000,
        0x64381F,
        formats::DefaultPalette()[7],
        formats::DefaultPalette()[8],
        formats::DefaultPalette()[9],
        formats::DefaultPalette()[10]};
    EXPECT_EQ(def.ChartColours, expected);

    // A black fill counts nothing: the answers take the palette behind entry 0.
    ASSERT_TRUE(presentation().SlideMaster().ColorScheme().Colors(5).setRGB(0));
    PptPresentationSource source;
    EXPECT_EQ(ReadPresentationColourScheme(data(), &source), 0);
}

TEST_F(PresentationSourceTest, SlideFontComesFromTheBodyElseTheTitleOfTheSlideInView)
{
    const ppt::DocumentWindow window = m_app.ActiveWindow();
    ASSERT_TRUE(window.View().GotoSlide(2));
    def.GraphFontSize = 0;
    {
        PptPresentationSource source;
        ReadSlideTextFont(data(), &source);
    }
    EXPECT_EQ(def.GraphFontSize, 31);  // the body's 28 points
    EXPECT_EQ(def.GraphFontName, QStringLiteral("Arial"));
    EXPECT_FALSE(def.GraphFontBold);

    // The title slide has no body: its (centred) title, 44 points and bold. In outline view the
    // slide is read in slide view and the outline comes back.
    ASSERT_TRUE(window.View().GotoSlide(1));
    ASSERT_TRUE(window.setViewType(2));
    {
        PptPresentationSource source;
        ReadSlideTextFont(data(), &source);
    }
    EXPECT_EQ(def.GraphFontSize, 48);
    EXPECT_TRUE(def.GraphFontBold);
    EXPECT_EQ(def.GraphFontColour, 0x64381F);
    EXPECT_EQ(window.ViewType(), 2);
}

TEST_F(PresentationSourceTest, DuringAShowTheSlideShownGivesTheFont)
{
    const ppt::Shape body = presentation().Slides().Item(2).Shapes().Item(QStringLiteral("Rectangle 2"));
    ASSERT_TRUE(body.TextFrame().TextRange().Font().setSize(18));
    ASSERT_TRUE(body.TextFrame().TextRange().Font().Color().setRGB(0x00FFFF));
    const ppt::SlideShowWindow show = presentation().SlideShowSettings().Run();
    ASSERT_TRUE(show.isValid());
    ASSERT_TRUE(show.View().GotoSlide(2));
    def.GraphFontSize = 0;
    PptPresentationSource source;
    ReadSlideTextFont(data(), &source);
    EXPECT_EQ(def.GraphFontSize, 20);  // 19.8
    EXPECT_EQ(chart::OleColor(def.GraphFontColour), 0x00FFFF);
}

TEST(PresentationSourceAbsent, WithoutThePresentationProgramThePaletteFillsEverySlotAndTheFontStays)
{
    formats::VoteDefinition def;
    ChartRunState run;
    def.ChartColours.fill(0x777777);
    def.GraphFontSize = 0;
    def.GraphFontName = QStringLiteral("Georgia");
    PptPresentationSource source;
    InitChartColours(ChartData{def, run}, true, &source);
    ReadSlideTextFont(ChartData{def, run}, &source);
    EXPECT_EQ(def.ChartColours, formats::DefaultPalette());
    EXPECT_EQ(def.GraphFontSize, 24);
    EXPECT_EQ(def.GraphFontName, QStringLiteral("Georgia"));
}

}  // namespace
}  // namespace tallix::charts::testing
