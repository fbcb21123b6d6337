/*
 * Checks the text form of an assessment template by round trips, in memory and through a file on
 * disk. One richly filled sample is turned into text in the Wizard or the Designer variant and
 * parsed again, and the parts are compared with the sample. Other tests hand the parser text with
 * too many points or a bad count, and look at ok, complete and error in the result. The last one
 * converts a screen to fractions of a reference size and back.
 */
#include "rirare/store/AssessmentTemplate.h"

#include "common/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace tallix;
using namespace tallix::rirare;

namespace {

// Fonts, colours and rectangles get values that differ from each other, so that two swapped fields
// show up in a comparison. The empty second point proves that a blank line keeps its place, and
// the comma in the third that a point is read as a whole line.
AssessmentTemplate sampleTemplate()
{
    AssessmentTemplate t;
    t.text = QStringLiteral("Impact");
    t.points = {QStringLiteral("Low"), QString(), QStringLiteral("Medium, rather"), QStringLiteral("High")};
    t.titleFont = {QStringLiteral("Arial"), 24.5, true, false, false, true, 255};
    t.scaleFont = {QStringLiteral("Verdana"), 14, false, true, true, false, 65280};
    t.listTitleFont = {QStringLiteral("Tahoma"), 18, true, false, false, false, 16711680};
    t.designerValues = {2, 1, 0};
    t.itemFont = {QStringLiteral("Courier"), 12, false, false, false, false, 0};
    t.chartFont = {QStringLiteral("Arial"), 10, true, true, false, false, 123};
    t.chartShadowColour = 456;
    t.chartFontShadow = true;
    // Ten different colours, 1000 to 1009, so a shift by one entry would be noticed.
    for (int i = 0; i < 10; ++i)
        t.optionColours[size_t(i)] = 1000 + i;
    t.layout.showTitle = true;
    t.layout.imagePath = QStringLiteral("grid.png");
    t.layout.voteKind = VoteKind::Balance;
    t.layout.graphType = 2;
    t.layout.itemLabel = {0.1f, 0.2f, 0.5f};
    t.layout.chart = {0.25f, 0.125f, 0.5f, 0.75f};
    t.layout.balanceItems[1] = {0.1f, 0.2f, 0.3f, 0.4f};
    t.layout.balanceRows = 2;
    t.layout.promptText = QStringLiteral("Which is worse?");
    t.layout.sifterCutOff = 12.5f;
    t.layout.chartShadow = true;
    // One rectangle for each of the four points.
    t.pointRects = {{0.1f, 0.2f, 0.3f}, {0.2f, 0.3f, 0.4f}, {0.3f, 0.4f, 0.5f}, {0.4f, 0.5f, 0.6f}};
    return t;
}

}  // namespace

TEST(AssessmentTemplateFile, BothVariantsReadBackWhatTheyWrote)
{
    for (TemplateVariant variant : {TemplateVariant::Wizard, TemplateVariant::Designer}) {
        const AssessmentTemplate t = sampleTemplate();
        const TemplateRead back = parseAssessmentTemplate(assessmentTemplateText(t, variant), variant, false);
        ASSERT_TRUE(back.ok) << back.error.toStdString();
        // complete is checked apart from ok, because a read can be ok with just the head parsed,
        // as the designer file read as a wizard file below shows.
        EXPECT_TRUE(back.complete) << back.error.toStdString();
        EXPECT_EQ(back.value.text, t.text);
        EXPECT_EQ(back.value.points, t.points);
        EXPECT_EQ(back.value.titleFont, t.titleFont);
        EXPECT_EQ(back.value.scaleFont, t.scaleFont);
        EXPECT_EQ(back.value.optionColours, t.optionColours);
        EXPECT_EQ(back.value.layout, t.layout);
        EXPECT_EQ(back.value.pointRects, t.pointRects);
        // From here on the variants differ: each is compared on the fields its own part of the
        // text carries.
        if (variant == TemplateVariant::Wizard) {
            EXPECT_EQ(back.value.listTitleFont, t.listTitleFont);
        } else {
            EXPECT_EQ(back.value.designerValues, t.designerValues);
            EXPECT_EQ(back.value.itemFont, t.itemFont);
            EXPECT_EQ(back.value.chartFont, t.chartFont);
            EXPECT_EQ(back.value.chartShadowColour, t.chartShadowColour);
        }
    }
}

TEST(AssessmentTemplateFile, WizardVariantIsThreeValuesShorterBeforeTheLayout)
{
    const AssessmentTemplate t = sampleTemplate();
    // Splitting at CR LF puts each record at its own index: text at 0, count at 1, points at 2 to
    // 5, the two shared fonts at 6 and 7, and the variant's part from 8.
    const QStringList wizard = assessmentTemplateText(t, TemplateVariant::Wizard).split(QStringLiteral("\r\n"));
    const QStringList designer = assessmentTemplateText(t, TemplateVariant::Designer).split(QStringLiteral("\r\n"));
    // Text, count, four points, two fonts; then the variants part.
    EXPECT_EQ(wizard[0], QStringLiteral("Impact"));
    EXPECT_EQ(wizard[1], QStringLiteral("4"));
    // The sample's empty point is written as an empty line; leaving it out would move the later
    // records up.
    EXPECT_EQ(wizard[3], QString());
    EXPECT_EQ(wizard[4], QStringLiteral("Medium, rather"));
    // A font record is the quoted name, the size, four flags and the colour. The wizard writes the
    // list title font twice, the second time with two more values.
    EXPECT_EQ(wizard[8], QStringLiteral("\"Tahoma\",18,#TRUE#,#FALSE#,#FALSE#,#FALSE#,16711680"));
    EXPECT_EQ(wizard[9], QStringLiteral("\"Tahoma\",18,#TRUE#,#FALSE#,#FALSE#,#FALSE#,16711680,0,0"));
    EXPECT_EQ(designer[8], QStringLiteral("2,1,0"));
    // Same layout record; the wizard's comes one line earlier (two records against three).
    EXPECT_EQ(wizard[20], designer[21]);
    // Splitting at commas counts the fields correctly because the sample's layout texts hold no
    // comma.
    EXPECT_EQ(wizard[20].split(QLatin1Char(',')).size(), 44);
}

TEST(AssessmentTemplateFile, WizardReadsTheHeadOfADesignerFile)
{
    const AssessmentTemplate t = sampleTemplate();
    // The variants agree up to record 7. Record 8 is 2,1,0 in a designer file where a wizard file
    // has a font, so the points and shared fonts are usable while complete stays false.
    const TemplateRead head
        = parseAssessmentTemplate(assessmentTemplateText(t, TemplateVariant::Designer), TemplateVariant::Wizard, true);
    ASSERT_TRUE(head.ok);
    EXPECT_FALSE(head.complete);
    EXPECT_EQ(head.value.points, t.points);
    EXPECT_EQ(head.value.scaleFont, t.scaleFont);
}

TEST(AssessmentTemplateFile, SurplusPointsAreConsumedAndDropped)
{
    // Twelve points are announced and present, but ten are kept. P11 and P12 must still be read
    // past, or P11 would be taken for the title font; the two font names checked at the end prove
    // it.
    QString text = QStringLiteral("Twelve\r\n12\r\n");
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("P%1\r\n").arg(i);
    text += QStringLiteral("\"Arial\",20,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0\r\n");
    text += QStringLiteral("\"Times\",16,#TRUE#,#FALSE#,#FALSE#,#FALSE#,255\r\n");
    const TemplateRead read = parseAssessmentTemplate(text, TemplateVariant::Wizard, true);
    ASSERT_TRUE(read.ok);
    // Has to stop the test on failure, since last() must not be called on an empty list.
    ASSERT_EQ(read.value.points.size(), 10);
    EXPECT_EQ(read.value.points.last(), QStringLiteral("P10"));
    EXPECT_EQ(read.value.titleFont.name, QStringLiteral("Arial"));
    EXPECT_EQ(read.value.scaleFont.name, QStringLiteral("Times"));
}

TEST(AssessmentTemplateFile, BadPointCountsAreRefused)
{
    // Two valid fonts follow the points, so the count is the one thing wrong in each text. Even
    // 2.5, which would fit the two points if cut to 2, is refused.
    const QString fonts = QStringLiteral("\"Arial\",20,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0\r\n").repeated(2);
    for (const char *count : {"many", "-1", "", "2.5"}) {
        const QString text = QStringLiteral("Impact\r\n") + QLatin1String(count) + QStringLiteral("\r\nA\r\nB\r\n") + fonts;
        const TemplateRead read = parseAssessmentTemplate(text, TemplateVariant::Wizard, true);
        EXPECT_FALSE(read.ok) << count;
        EXPECT_FALSE(read.error.isEmpty()) << count;
    }
    // A valid count is refused too when the text ends inside the points: five announced, one
    // present.
    EXPECT_FALSE(parseAssessmentTemplate(QStringLiteral("Impact\r\n5\r\nA\r\n"), TemplateVariant::Wizard, true).ok);
}

TEST(AssessmentTemplateFile, PointCountIsTheLastFilledBox)
{
    // Empty boxes before the last filled one count as points: text at index 6 alone gives 7, and
    // text at index 9 gives 10.
    EXPECT_EQ(templatePointCount(QStringList(10)), 0);
    QStringList boxes(10);
    boxes[6] = QStringLiteral("seven");
    EXPECT_EQ(templatePointCount(boxes), 7);
    boxes[9] = QStringLiteral("ten");
    EXPECT_EQ(templatePointCount(boxes), 10);
}

TEST(AssessmentTemplateFile, WritingReplacesTheFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scale.xyt"));
    ASSERT_TRUE(writeAssessmentTemplate(path, sampleTemplate(), TemplateVariant::Wizard).ok);
    // Shorter than the first template, so any remainder of the old file would turn up in the
    // second read.
    AssessmentTemplate shorter;
    shorter.text = QStringLiteral("Short");
    ASSERT_TRUE(writeAssessmentTemplate(path, shorter, TemplateVariant::Wizard).ok);
    const TemplateRead back = readAssessmentTemplate(path, TemplateVariant::Wizard, false);
    ASSERT_TRUE(back.ok);
    EXPECT_TRUE(back.complete);
    EXPECT_EQ(back.value.text, QStringLiteral("Short"));
    EXPECT_TRUE(back.value.points.isEmpty());
    // The template is the sole file left in the folder, so writing leaves no temporary file beside
    // it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("scale.xyt")});
    EXPECT_FALSE(readAssessmentTemplate(dir.filePath(QStringLiteral("gone.xyt")), TemplateVariant::Wizard, true).ok);
}

TEST(AssessmentTemplateFile, ScreenLayoutGoesThroughFractions)
{
    AssessmentScreen screen;
    screen.voteKind = VoteKind::Balance;
    // The values start with width, height and left, as the checks below show. A left of 1536 on a
    // width of 15360 is stored as 0.1 and comes back as 1536.
    screen.itemRect = {7680, 1000, 1536, 2304};
    screen.chartRect = {3840, 2880, 768, 5760};
    screen.optionRects[1] = {1536, 500, 3072, 1152};
    screen.voteWindowLeft = 0.46f;
    const ReferenceSize size{15360, 11520};
    AssessmentTemplate t;
    t.layout = layoutOfScreen(screen, size);
    // Two points give the rectangles of options 0 and 1, so index 1, checked below, is the last
    // one converted.
    t.pointRects = pointRectsOfScreen(screen, 2, size);
    EXPECT_FLOAT_EQ(t.layout.itemLabel[0], 0.1f);
    EXPECT_FLOAT_EQ(t.layout.chart[0], 0.25f);
    AssessmentScreen back;
    applyTemplateLayout(back, t, size);
    EXPECT_FLOAT_EQ(back.itemRect.left, 1536);
    EXPECT_FLOAT_EQ(back.itemRect.width, 7680);
    EXPECT_FLOAT_EQ(back.chartRect.height, 2880);
    EXPECT_FLOAT_EQ(back.optionRects[1].left, 3072);
    // Already a fraction on the screen side, so it passes through unscaled.
    EXPECT_FLOAT_EQ(back.voteWindowLeft, 0.46f);
}
