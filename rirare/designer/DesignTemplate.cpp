/*
 * Turns an assessment's screen design into a template and puts a template back onto a screen. The
 * vote window's place is stored as a share of the window size, so a design can move between window
 * sizes. templateVariantOf tells from the text which of two layouts a template has, and
 * applyDesignTemplate needs that answer to know which fonts and alignments the template carries.
 */
#include "rirare/designer/DesignTemplate.h"

#include "rirare/designer/ScreenDesign.h"
#include "rirare/store/NewProcess.h"

#include <algorithm>

namespace tallix::rirare {

AssessmentTemplate designTemplate(const AssessmentScreen &d, const QString &title, const QStringList &captions,
    const ReferenceSize &window, bool chartShadowOn)
{
    AssessmentTemplate t;
    t.text = title;
    for (qsizetype i = 0; i < captions.size() && i < AssessmentTemplate::kMaxPoints; ++i)
        t.points.append(scaleCaptionText(captions[i], int(i)));
    t.titleFont = d.titleFont;
    t.scaleFont = d.scaleFont;
    t.designerValues = {d.titleAlignment, d.scaleAlignment, d.itemAlignment};
    t.itemFont = d.itemFont;
    t.chartFont = d.chartFont;
    t.chartShadowColour = d.chartShadowColour;
    t.chartFontShadow = d.chartShadow;
    t.optionColours = d.optionColours;
    t.layout = layoutOfScreen(d, window);
    // Has to follow layoutOfScreen, whose result replaces the whole layout.
    t.layout.chartShadow = chartShadowOn;
    // A left edge of 320 in a window 1280 wide is stored as 0.25; applied to a width of 1920 it
    // becomes 480.
    t.layout.votesCast = {float(d.voteWindowLeft / window.width), float(d.voteWindowTop / window.height)};
    t.pointRects = pointRectsOfScreen(d, int(t.points.size()), window);
    return t;
}

TemplateVariant templateVariantOf(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The line end that closes the text leaves an empty piece, which would put the count below off
    // by one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    bool isNumber = false;
    const int count = lines.size() > 1 ? lines[1].trimmed().toInt(&isNumber) : 0;
    // A wizard text has two lines per point and 17 others, so 5 points make 27 lines. The count is
    // widened before doubling, as a huge number in the text could overflow an int.
    if (isNumber && count >= 0 && lines.size() == 2 * qsizetype(count) + 17)
        return TemplateVariant::Wizard;
    return TemplateVariant::Designer;
}

namespace {

FontSpec usableFont(FontSpec font, double sizeForZero, const std::function<bool(const QString &)> &installed)
{
    if (font.size == 0)
        font.size = sizeForZero;
    // Without a check function every font name falls back, since calling an empty std::function
    // would throw.
    if (!installed || !installed(font.name))
        font.name = QStringLiteral("Arial");
    return font;
}

}  // namespace

void applyDesignTemplate(RirareProcess &process, int n, const AssessmentTemplate &t, TemplateVariant variant,
    bool withTexts, const ReferenceSize &window, const std::function<bool(const QString &)> &fontInstalled)
{
    if (n < 1 || n > 9)
        return;
    NewProcessContext context;
    context.size = window;
    initScreenLayouts(process, n, context);
    AssessmentScreen &d = process.screens[size_t(n - 1)];
    d.titleFont = usableFont(t.titleFont, 18, fontInstalled);
    d.scaleFont = usableFont(t.scaleFont, 18, fontInstalled);
    if (variant == TemplateVariant::Designer) {
        d.titleAlignment = t.designerValues[0];
        d.scaleAlignment = t.designerValues[1];
        d.itemAlignment = t.designerValues[2];
        d.itemFont = usableFont(t.itemFont, 16, fontInstalled);
        d.chartFont = usableFont(t.chartFont, 16, fontInstalled);
        d.chartShadowColour = t.chartShadowColour;
        d.chartShadow = t.chartFontShadow;
    } else {
        // The wizard keeps the list's title font in the places of the item and chart fonts,
        // followed by 0 and 0 where the chart font's shadow stands.
        d.itemFont = usableFont(t.listTitleFont, 16, fontInstalled);
        d.chartFont = d.itemFont;
        d.chartShadowColour = 0;
        d.chartShadow = false;
    }
    d.optionColours = t.optionColours;
    applyTemplateLayout(d, t, window);
    // This flag belongs to the process, so applying a template to one assessment sets it for all.
    process.chartShadowFlag = t.layout.chartShadow;
    d.voteWindowLeft = float(double(t.layout.votesCast[0]) * window.width);
    d.voteWindowTop = float(double(t.layout.votesCast[1]) * window.height);
    d.balancePrompt = d.voteKind == VoteKind::Sifter || d.voteKind == VoteKind::Balance ? t.layout.promptText : QString();
    if (withTexts) {
        process.assessmentNames[size_t(n - 1)] = t.text;
        // With fewer than two points the old scale and point count stay, while the name has
        // already changed.
        if (t.points.size() >= 2) {
            process.scaleTexts[size_t(n - 1)] = t.points;
            d.pointCount = qint16(t.points.size());
        }
    }
}

}  // namespace tallix::rirare
