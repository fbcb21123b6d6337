#pragma once

#include "columns/wizard/forms/WizardSection.h"

#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace tallix::chart {
class TChart;
}

namespace tallix::charts {
class PresentationSource;
}

namespace tallix::columns {
class PreviewChartWindow;
class SetupPreview;
class SoundSettings;
class FrmTChart;
class VoteBoxBase;
class picForm;
}  // namespace tallix::columns

namespace tallix::columns::wizard {

// The chart and shape buttons that show a chart kind: Option2 (0 Pie, 1 Bar, 2 Column, 3 Donut),
// Option6 (0 2D, 1 3D, 2 Cylinder, 3 Pyramid) and Option5 (0 Text, 1 Rate); -1 for none.
struct GraphButtons
{
    int chart = -1;
    int shape = -1;
    int textRate = -1;
};
enum ChartButton { kPie = 0, kBar = 1, kColumn = 2, kDonut = 3 };
enum ShapeButton { k2D = 0, k3D = 1, kCylinder = 2, kPyramid = 3 };

// The buttons of a chart kind; nothing for 8 and kinds outside 0 to 14.
std::optional<GraphButtons> ButtonsOfKind(int chartKind);
// The chart kind the buttons show; nothing when no combination holds.
std::optional<int> KindOfButtons(const GraphButtons &buttons);

// The "Graphing" page (graph type, display, plotting, options and fill style; the layout; the
// live preview with its colour scheme and the results display over the show) and the "Votes
// cast box" and "Sound" frames of the "Options" page.
class GraphOptions : public WizardSection
{
    Q_OBJECT

public:
    explicit GraphOptions(Wizard &wizard);
    ~GraphOptions() override;
    // The wizard's graph options, for the sections that work on its preview.
    static GraphOptions *of(const Wizard &wizard);

    void build() override;
    void loaded() override;
    void pageEntered(int page) override;
    void optionsApplied() override;
    void voteAttached() override;

    // Shows the vote's chart kind on the buttons.
    void setWizardGraphButtons();
    // Takes the chart kind from the buttons.
    void setWizardGraphType();

    // Handlers, also run by the controls.
    void SSTab_graphing_Click();
    void Option2_Click(int index);
    void Option6_Click(int index);
    void chk_ShowGraphs_Click();
    void chk_displayGraphLabels_Click();
    void chkLegend_Click();
    void chkPieFocus_Click();
    void Option4_Click(int index);
    void opt_FillStyle_Click(int index);
    void graphPlottingOptionButton_Click(int index);
    void textGrowSpeed_LostFocus();
    void VScroll1_Change();
    void chk_GraphOutline_Click();
    void chk_InvertScale_Click();
    void fra_GraphOutlineColour_Click();
    void chk_PPTColourScheme_Click();
    void cmd_ImportColoursFromPPT_Click();
    void templateOptionButton_Click(int index);
    void resultsDisplayButton_Click();
    void cmd_VotPos_Click();
    void cmd_VotPosDef_Click();
    void cmd_sound_Click(int index);

    // The live preview, redrawn from the vote (keepCounts keeps its sample counts).
    void RefreshSetupPreviewChart(bool keepCounts);
    SetupPreview &preview() const { return *m_preview; }
    chart::TChart &TChart(int index) const;
    SoundSettings &sound() const { return *m_sound; }
    bool settingGraphButtons() const { return m_settingGraphButtons; }
    // The window opened over the show last (the results layout editor or the votes-cast box).
    FrmTChart *layoutEditor() const;
    VoteBoxBase *voteBox() const;
    // The hidden picture form of the building; none once the vote is attached.
    picForm *buildingPictures() const { return m_picForm.get(); }
    // The presentation read by the colour scheme steps (the running one when none is set).
    void setPresentationSource(charts::PresentationSource *source) { m_source = source; }

private:
    void buildGraphSettings(QWidget *tab);
    void buildLayout(QWidget *tab);
    void buildDisplaySettings(QWidget *tab);
    void buildOptionsPage(QWidget *page);
    void bindHandlers();
    bool isSelected(const char *name, int index) const;
    void select(const char *name, int index);
    // Redraws keeping the sample counts when the preview holds a series.
    void refreshIfDrawn();
    void enableTextAndRateSteps();
    // The presentation's colours and the font of its slide's text.
    void readPresentationColoursAndFont();

    std::unique_ptr<SetupPreview> m_preview;
    std::unique_ptr<SoundSettings> m_sound;
    std::unique_ptr<picForm> m_picForm;
    QPointer<FrmTChart> m_editor;
    QPointer<VoteBoxBase> m_voteBox;
    charts::PresentationSource *m_source = nullptr;
    bool m_settingGraphButtons = false;
    // The graphing tab's click ran for this entry of the page already.
    bool m_tabClickRan = false;
    // The presentation's text font as the wizard opened.
    struct PresentationFont
    {
        QString name;
        qint16 size = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikethrough = false;
        qint32 colour = 0;
    } m_presentationFont;
};

}  // namespace tallix::columns::wizard
