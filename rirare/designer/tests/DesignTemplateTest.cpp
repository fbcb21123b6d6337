// The designer's assessment template: saved from a design, loaded into another assessment.
#include "rirare/designer/DesignTemplate.h"

#include <gtest/gtest.h>

namespace tallix::rirare {
namespace {

// Assessment 2 (screens[1]) is the source and assessment 3 (screens[2]) the target of every load.
// GoogleTest builds a new fixture for each test, so what one test loads into process does not
// reach the next.
class DesignTemplates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AssessmentScreen &d = process.screens[1];
        d.voteKind = VoteKind::Balance;
        d.pointCount = 3;
        d.titleFont = {QStringLiteral("Serif Face"), 0, true, false, false, false, 0xff};
        d.scaleFont = {QStringLiteral("Arial"), 14, false, true, false, false, 0xff00};
        d.itemFont = {QStringLiteral("Missing Face"), 0, false, false, false, true, 0xff0000};
        d.chartFont = {QStringLiteral("Arial"), 12, false, false, false, false, 0};
        d.titleAlignment = 2;
        d.scaleAlignment = 1;
        d.itemAlignment = 0;
        // The commas in this path and in the prompt below must survive the text form and come back
        // inside one field.
        d.imagePath = QStringLiteral("C:\\pictures, old\\face.jpeg");
        d.balancePrompt = QStringLiteral("Which, of the two?");
        // A ScreenRect is width, height, left, top. On the 15360 x 11520 window this one starts a
        // tenth across (1536) and a tenth down (1152).
        d.itemRect = {7680, 300, 1536, 1152};
        d.titleRect = {3840, 400, 768, 576};
        d.chartRect = {3840, 2880, 7680, 5760};
        d.promptRect = {15360, 500, 0, 2304};
        d.balanceItemRects = {ScreenRect{3840, 800, 1536, 4608}, ScreenRect{3840, 800, 9216, 4608}};
        d.voteWindowLeft = 0.5F;
        d.voteWindowTop = 0.75F;
        d.balanceTable = {1, 3, 1, 4, 6, 2, 7, 9, 3};
        d.balanceRows = 2;
        d.sifterCutOff = 50;
        for (int i = 0; i < 3; ++i)
            d.optionRects[size_t(i)] = {3072, 300, 1536, float(5760 + 1152 * i)};
        for (int i = 0; i < 10; ++i)
            d.optionColours[size_t(i)] = 100 + i;
    }
    // Saved from assessment 2 at 15360 x 11520 and read back into assessment 3.
    AssessmentTemplate saved() const
    {
        // The captions go in with their numbers. Only the leading number is dropped on the way, so
        // the third comes back as "From 3. to 5".
        const AssessmentTemplate t = designTemplate(process.screens[1], QStringLiteral("Pick one"),
            {QStringLiteral("1. Low"), QStringLiteral("2. Mid"), QStringLiteral("3. From 3. to 5")}, full,
            process.chartShadowFlag);
        const QString text = assessmentTemplateText(t, TemplateVariant::Designer);
        EXPECT_EQ(templateVariantOf(text), TemplateVariant::Designer);
        const TemplateRead read = parseAssessmentTemplate(text, TemplateVariant::Designer, false);
        // EXPECT rather than ASSERT, because GoogleTest's fatal ASSERT macros need a function that
        // returns void, and this one returns the template.
        EXPECT_TRUE(read.ok && read.complete) << read.error.toStdString();
        return read.value;
    }

    RirareProcess process;
    ReferenceSize full{15360, 11520};
    std::function<bool(const QString &)> installed = [](const QString &name) {
        return name == QLatin1String("Arial") || name == QLatin1String("Serif Face");
    };
};

TEST_F(DesignTemplates, SavedAndLoadedOnTheSameWindowGivesEveryPlaceBack)
{
    const AssessmentTemplate t = saved();
    EXPECT_EQ(t.points.last(), QStringLiteral("From 3. to 5"));
    EXPECT_EQ(t.layout.imagePath, process.screens[1].imagePath);  // its comma kept
    // The assessment number counts from 1, so 3 lands at index 2 of screens, assessmentNames and
    // scaleTexts. The true asks for the name and scale texts as well as the layout.
    applyDesignTemplate(process, 3, t, TemplateVariant::Designer, true, full, installed);
    const AssessmentScreen &a = process.screens[1];
    const AssessmentScreen &b = process.screens[2];
    EXPECT_NEAR(b.itemRect.left, a.itemRect.left, 0.5);
    EXPECT_NEAR(b.chartRect.height, a.chartRect.height, 0.5);
    EXPECT_NEAR(b.balanceItemRects[1].left, a.balanceItemRects[1].left, 0.5);
    EXPECT_NEAR(b.optionRects[2].top, a.optionRects[2].top, 0.5);
    EXPECT_FLOAT_EQ(b.voteWindowLeft, 0.5F);
    EXPECT_FLOAT_EQ(b.voteWindowTop, 0.75F);
    EXPECT_EQ(b.balancePrompt, a.balancePrompt);
    EXPECT_EQ(b.balanceRows, 2);
    EXPECT_EQ(b.scaleAlignment, 1);
    EXPECT_EQ(b.optionColours, a.optionColours);
    EXPECT_EQ(process.assessmentNames[2], QStringLiteral("Pick one"));
    EXPECT_EQ(process.scaleTexts[2].size(), 3);
    EXPECT_EQ(b.pointCount, 3);
    // Size 0 and fonts not installed.
    EXPECT_EQ(b.titleFont.size, 18);
    EXPECT_EQ(b.titleFont.name, QStringLiteral("Serif Face"));
    // The size put in for 0 depends on the font, 16 here against 18 for the title, and replacing
    // the missing face leaves the underline alone.
    EXPECT_EQ(b.itemFont.size, 16);
    EXPECT_EQ(b.itemFont.name, QStringLiteral("Arial"));
    EXPECT_TRUE(b.itemFont.underline);
}

// On a smaller window every place keeps its fraction, but the votes-cast place changes by the
// ratio of the two windows.
TEST_F(DesignTemplates, LoadedOnAnotherWindowSize)
{
    // Both sides are half of the saved window's, so the item's left 1536 becomes 768 and the
    // second label's top 6912 becomes 3456.
    const ReferenceSize small{7680, 5760};
    applyDesignTemplate(process, 3, saved(), TemplateVariant::Designer, false, small, installed);
    const AssessmentScreen &b = process.screens[2];
    EXPECT_NEAR(b.itemRect.left, 768, 0.5);
    EXPECT_NEAR(b.optionRects[1].top, 3456, 0.5);
    // Already a fraction, yet still multiplied by 7680 / 15360: 0.5 becomes 0.25, and 0.75 below
    // becomes 0.375. On a window of equal size the ratio is 1 and both stay.
    EXPECT_FLOAT_EQ(b.voteWindowLeft, 0.25F);
    EXPECT_FLOAT_EQ(b.voteWindowTop, 0.375F);
    // Without texts the names and scale stay.
    EXPECT_TRUE(process.assessmentNames[2].isEmpty());
    EXPECT_TRUE(process.scaleTexts[2].isEmpty());
}

TEST_F(DesignTemplates, AWizardFileIsReadInItsOwnOrder)
{
    AssessmentTemplate t = saved();
    // No other font here has size 22, so finding it on the item font shows that a Wizard file's
    // list title font ends up there. The chart font likewise comes back as Serif Face, not the
    // source's Arial.
    t.listTitleFont = {QStringLiteral("Serif Face"), 22, false, false, false, false, 7};
    const QString text = assessmentTemplateText(t, TemplateVariant::Wizard);
    ASSERT_EQ(templateVariantOf(text), TemplateVariant::Wizard);
    const TemplateRead read = parseAssessmentTemplate(text, TemplateVariant::Wizard, false);
    ASSERT_TRUE(read.complete) << read.error.toStdString();
    process.screens[2].itemAlignment = 2;
    applyDesignTemplate(process, 3, read.value, TemplateVariant::Wizard, true, full, installed);
    const AssessmentScreen &b = process.screens[2];
    EXPECT_EQ(b.itemFont.size, 22);
    EXPECT_EQ(b.chartFont.name, QStringLiteral("Serif Face"));
    EXPECT_EQ(b.optionColours, process.screens[1].optionColours);
    EXPECT_NEAR(b.chartRect.width, process.screens[1].chartRect.width, 0.5);
    EXPECT_EQ(b.balanceRows, 2);
}

// The settings line's last field is the process's ChartShadowOn, the chart font line's last the
// chart font's own shadow: each goes out and back by itself, whichever is set.
TEST_F(DesignTemplates, ChartShadowOnAndTheChartFontShadowEachKeepTheirField)
{
    struct Case
    {
        bool processFlag;
        bool fontShadow;
    };
    // The two flags are opposite in each case, so fields written or read in each other's place
    // fail both times.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.processFlag);
        process.chartShadowFlag = c.processFlag;
        process.screens[1].chartShadow = c.fontShadow;
        const AssessmentTemplate t = saved();
        const QString text = assessmentTemplateText(t, TemplateVariant::Designer);
        // Indexes count from 0: with N = 3, line N + 7 is the tenth, lines[9], and line N + 18 the
        // twenty-first, lines[20].
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        const QString yes = QStringLiteral("#TRUE#");
        const QString no = QStringLiteral("#FALSE#");
        // Three points: the chart font is line N + 7, the settings line N + 18.
        EXPECT_TRUE(lines[9].endsWith(c.fontShadow ? yes : no)) << lines[9].toStdString();
        EXPECT_TRUE(lines[20].endsWith(c.processFlag ? yes : no)) << lines[20].toStdString();

        // Both targets first get the opposite value, so the checks pass only if the load writes
        // them. It must do so even though the texts are not asked for.
        process.chartShadowFlag = !c.processFlag;
        process.screens[2].chartShadow = !c.fontShadow;
        applyDesignTemplate(process, 3, t, TemplateVariant::Designer, false, full, installed);
        EXPECT_EQ(process.chartShadowFlag, c.processFlag);
        EXPECT_EQ(process.screens[2].chartShadow, c.fontShadow);
    }
}

}  // namespace
}  // namespace tallix::rirare
