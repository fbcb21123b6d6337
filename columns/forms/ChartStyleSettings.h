#pragma once

#include "columns/forms/SetupSection.h"

#include <QString>
#include <QtGlobal>

#include <array>

class QMenu;

namespace tallix::chart {
class TChart;
}

namespace tallix::charts {
class ChartWindow;
class PresentationSource;
}  // namespace tallix::charts

namespace tallix::formats {
struct VoteDefinition;
}

namespace tallix::columns {

class SetupForm;

// The seven fields of a chart font.
struct ChartFontFields
{
    QString Name;
    bool Italic = false;
    bool Bold = false;
    qint16 Size = 0;
    bool Underline = false;
    qint32 Colour = 0;
    bool Strikethru = false;
};

// Enables the chart menu's "Font Style", "Font Shadow Colour", "Text Shadows" and "Make All Same
// Colour" of a set-up window together.
void EnableChartFontMenus(SetupForm &form, bool enabled);
// The vote's chart font on a preview: a text vote's answer boxes; otherwise the marks and the
// axis labels of every chart, and the colour of the axis titles. Drawn at 16 points at most.
void ApplyChartFontToPreview(charts::ChartWindow &window, const formats::VoteDefinition &def);
// The vote's text shadow on a preview's first chart (a text vote's answer boxes, else the marks
// of the first series and the axis labels); colourOnly changes only the shadows' colour.
void ApplyTextShadowToPreview(chart::TChart &chart, const formats::VoteDefinition &def, bool colourOnly);
// The caption of gradient direction 0 to 7.
QString GradientDirectionCaption(int index);

// The editor's settings of chart colours and style, fonts, shadows and gradients, and the chart
// menu of the preview.
class ChartStyleSettings : public SetupSection
{
    Q_OBJECT

public:
    using SetupSection::SetupSection;
    void build() override;

    // ---- colour tables and fonts
    // The presentation's scheme colours followed by the default palette, into the colours in
    // effect.
    void CopyPaletteToAnswerColours();
    // All eleven colours in effect one colour: the default palette entry paletteIndex when
    // colour is negative (automatic).
    void SetAllAnswerColours(int paletteIndex, qint32 colour);
    void InitChartColours(bool useScheme);
    void ReadSlideTextFont();
    // After a vote was loaded: its colours and font become its own, the presentation's are
    // taken as snapshots, and the ones in effect follow "Use PowerPoint Colour Scheme".
    void SetUpColoursAndFont();
    // Before a save: the vote's own colours and font in effect again.
    void RestoreOwnColoursAndFont();
    // The font in effect, and setting it.
    ChartFontFields fontInEffect() const;
    void setFontInEffect(const ChartFontFields &font);
    ChartFontFields &OwnChartFont() { return m_ownFont; }
    ChartFontFields &PowerPointChartFont() { return m_pptFont; }
    std::array<qint32, 11> &PowerPointColours() { return m_pptColours; }
    // The presentation read by the colour and font steps (the running one when none is set).
    void setPresentationSource(charts::PresentationSource *source) { m_source = source; }

    // Enables the chart menu's "Font style", "Font Shadow Colour", "Text Shadows" and "Make All
    // Same Colour" together.
    void EnableChartFontMenus(bool enabled);

    // ---- handlers
    void chk_displayGraphLabels_Click();
    void chk_GraphOutline_Click();
    void fra_GraphOutlineColour_Click();
    void chk_InvertScale_Click();
    void opt_FillStyle_Click(int index);
    void opt_graphsort_Click(int index);
    void txt_BarsPerPage_Change();
    void txt_BarsPerPage_LostFocus();
    void VScroll1_Change();
    void chk_PPTColourScheme_Click();
    void cmd_ImportColoursFromPPT_Click();
    // The preview's point click (series s, point v) and chart click.
    void TChart_ClickSeries(int seriesIndex, int valueIndex);
    void TChart_Click();
    void mnu_MakeAllSameColour_Click();
    void GraphFont_Click();
    void GraphShadowColours_Click();
    void mnu_textshadow_Click();
    void mnu_ShowGradient_Click();
    void mnu_SetGradientColour_Click();
    void mnu_GradientDirection_Click(int index);

    bool PointClicked() const { return m_pointClicked; }
    bool MenuShown() const { return m_menuShown; }
    QMenu *chartMenu() const { return m_menu; }

signals:
    // The chart menu was opened (tests watch this rather than a popup).
    void chartMenuOpened();

private:
    void buildGraphing();
    void buildOptions();
    void buildFillStyle();
    void buildColourScheme();
    void buildMenu();
    void connectChart(chart::TChart &chart);
    void refresh(bool keepCounts);
    charts::PresentationSource *presentation();
    // The chart texts of the preview that font and shadow changes reach.
    void applyFontToPreview();
    void applyShadowToPreview(bool colourOnly);

    QMenu *m_menu = nullptr;
    bool m_pointClicked = false;
    bool m_menuShown = false;
    ChartFontFields m_ownFont;
    ChartFontFields m_pptFont;
    std::array<qint32, 11> m_pptColours{};
    charts::PresentationSource *m_source = nullptr;
};

}  // namespace tallix::columns
