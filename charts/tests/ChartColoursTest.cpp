/*
 * Checks where a chart's colours and font come from: the presentation's colour scheme and slide
 * text if there are any, else the default palette and a default size. A fake presentation supplies
 * both; each test fills it, overwrites the definition with marker values, runs the reader and
 * looks at what was replaced. The last tests cover a chart's stored place, the value scale and the
 * lookup of open windows by name.
 */
#include "charts/ChartHelpers.h"
#include "charts/PresentationColours.h"
#include "charts/tests/ChartFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace tallix::charts::testing {
namespace {

// A presentation with some scheme colours and maybe a slide font.
class FakePresentation : public PresentationSource
{
public:
    // Scheme index to colour. An index left out gives no colour, which is how a test ends the
    // scheme early.
    std::map<int, qint32> scheme;
    std::optional<TextFont> font;
    std::optional<qint32> schemeColour(int index) override
    {
        const auto it = scheme.find(index);
        return it == scheme.end() ? std::nullopt : std::optional<qint32>(it->second);
    }
    std::optional<TextFont> slideTextFont() override { return font; }
};

constexpr qint32 kRed = 0x0000FF;
constexpr qint32 kGreen = 0x00FF00;
// A filler for the colour slots before a call: a slot that still holds it afterwards was not
// written.
constexpr qint32 kEarlier = 0x777777;

TEST_F(ChartFixture, ColoursWithoutAPresentationComeFromThePalette)
{
    def.ChartColours.fill(kEarlier);
    // With the scheme asked for and without it alike, slot 0 included.
    for (const bool scheme : {true, false}) {
        def.ChartColours.fill(kEarlier);
        InitChartColours(data(), scheme, nullptr);
        EXPECT_EQ(def.ChartColours, formats::DefaultPalette()) << scheme;
    }
    FakePresentation ppt;
    ppt.scheme = {{5, kRed}, {6, kGreen}};
    def.ChartColours.fill(kEarlier);
    // A presentation with usable colours is at hand, but the scheme is not asked for, so the
    // palette must still win.
    InitChartColours(data(), false, &ppt);
    EXPECT_EQ(def.ChartColours, formats::DefaultPalette());
    EXPECT_EQ(def.GraphShadowColour, qint32(0x8000000F));
}

// Reading starts at index 5 and stops at the first colour already taken. Index 7 repeats the green
// of index 6, so two colours count and the one at index 8 is not used.
TEST_F(ChartFixture, SchemeColoursStopAtARepeat)
{
    def.ChartColours.fill(kEarlier);
    FakePresentation ppt;
    ppt.scheme = {{5, kRed}, {6, kGreen}, {7, kGreen}, {8, 0x123456}};
    EXPECT_EQ(ReadPresentationColourScheme(data(), &ppt), 2);
    def.ChartColours.fill(kEarlier);
    InitChartColours(data(), true, &ppt);
    EXPECT_EQ(def.ChartColours[0], kRed);
    EXPECT_EQ(def.ChartColours[1], kGreen);
    EXPECT_EQ(def.ChartColours[2], formats::DefaultPalette()[2]);  // a repeat: the palette's
    EXPECT_EQ(def.ChartColours[3], formats::DefaultPalette()[3]);

    // A first colour of 0 counts as none.
    ppt.scheme = {{5, 0}};
    EXPECT_EQ(ReadPresentationColourScheme(data(), &ppt), 0);
    // Seven different colours fill slots 0 to 6. Index 4 comes last, after the higher indexes, and
    // the slots beyond it fall back to the palette.
    ppt.scheme = {{5, 1}, {6, 2}, {7, 3}, {8, 4}, {3, 5}, {2, 6}, {4, 7}};
    def.ChartColours.fill(kEarlier);
    InitChartColours(data(), true, &ppt);
    EXPECT_EQ(def.ChartColours[6], 7);
    EXPECT_EQ(def.ChartColours[7], formats::DefaultPalette()[7]);
    EXPECT_EQ(def.ChartColours[8], formats::DefaultPalette()[8]);
}

struct FontCase
{
    const char *name;
    double points;
    int size;
};

void PrintTo(const FontCase &c, std::ostream *os)
{
    *os << c.name;
}

using SlideFont = ChartCaseTest<FontCase>;

TEST_P(SlideFont, SizeIsTheSlideTextTimesOnePointOne)
{
    FakePresentation ppt;
    // A size of 0 leaves the font unset, which stands for a slide without text.
    if (GetParam().points > 0)
        ppt.font = PresentationSource::TextFont{
            QStringLiteral("Georgia"), GetParam().points, kRed, true, false, true};
    def.GraphFontSize = 0;
    ReadSlideTextFont(data(), &ppt);
    EXPECT_EQ(def.GraphFontSize, GetParam().size);
    if (ppt.font) {
        EXPECT_EQ(def.GraphFontName, QStringLiteral("Georgia"));
        EXPECT_TRUE(def.GraphFontBold);
        EXPECT_EQ(def.GraphFontColour, kRed);
    }
}

// The sizes agree with rounding the points first, halves to the even number, and again after the
// factor: 10.5 becomes 10 and then 11, while 11.5 becomes 12, then 13.2 and 13. Without slide text
// the size is 24.
INSTANTIATE_TEST_SUITE_P(Font, SlideFont,
    ::testing::Values(FontCase{"Twenty", 20, 22}, FontCase{"Eighteen", 18, 20},
        FontCase{"TenAndAHalf", 10.5, 11}, FontCase{"ElevenAndAHalf", 11.5, 13}, FontCase{"NoText", 0, 24}),
    CaseName());

TEST_F(ChartFixture, ChartPositionAndValueScale)
{
    def.Options.ChartPositions = {formats::ChartPosition{0, 0, 0, 0, 0, 0.25f}};
    ApplyChartPosition(data(), window, 0);
    // A quarter of the window's 600 pixels.
    EXPECT_EQ(window.TChart(0).Top(), 150);
    EXPECT_EQ(window.TChart(0).Panel().MarginTop(), 0);

    // The fixed scale ends at the number of keypads, 24; switching it off makes the axis automatic
    // again.
    run.KeypadCount = 24;
    SetValueAxisScale(data(), window, true);
    EXPECT_EQ(window.TChart(0).Axis().Left().Maximum(), 24);
    EXPECT_FALSE(window.TChart(0).Axis().Left().Automatic());
    SetValueAxisScale(data(), window, false);
    EXPECT_TRUE(window.TChart(0).Axis().Left().Automatic());
}

}  // namespace
}  // namespace tallix::charts::testing

namespace tallix::charts::testing {
namespace {

// A match needs the exact case, may stand in any of the places tried here, and empty names match
// nothing.
TEST_F(ChartFixture, FormLoadedByExactName)
{
    window.setObjectName(QStringLiteral("FrmTChart"));
    window.show();
    EXPECT_TRUE(IsFormLoaded(QString(), QStringLiteral("FrmTChart"), QString(), QString()));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmtchart"), QStringLiteral("formHelp"), QString(), QString()));
    EXPECT_FALSE(IsFormLoaded(QString(), QString(), QString(), QString()));
}

}  // namespace
}  // namespace tallix::charts::testing
