#pragma once

#include "columns/wizard/forms/WizardSection.h"

#include <QtGlobal>

#include <optional>

class QMenu;

namespace tallix::chart {
class TChart;
}

namespace tallix::columns::wizard {

class GraphOptions;

// Styling of the graph page's preview by pointing at it: a click on a bar, column or slice
// colours that answer; a click on the background opens the chart menu (font, font colour,
// shadows, one colour for all answers, gradient); a click on the legend opens the legend
// settings.
class PreviewStyling : public WizardSection
{
    Q_OBJECT

public:
    explicit PreviewStyling(Wizard &wizard);
    // The wizard's preview styling.
    static PreviewStyling *of(const Wizard &wizard);
    void build() override;
    // A loaded vote: the gradient menu ticks its stored direction and "Show Gradient".
    void optionsApplied() override;
    // Ticks the stored gradient direction alone (the chart buttons may change it).
    void showGradientDirection();

    // Events of the preview chart.
    void TChart_BackgroundClick();
    void TChart_LegendClick();
    void TChart_PointClick(int seriesIndex, int pointIndex);

    // Commands of the chart menu.
    void GraphFont_Click();
    void GraphFontColour_Click();
    void GraphShadowColours_Click();
    void mnu_textshadow_Click();
    void mnu_MakeAllSameColour_Click();
    void mnu_ShowGradient_Click();
    void mnu_SetGradientColour_Click();
    void mnu_GradientDirection_Click(int index);

    QMenu *GraphFontMenu() const { return m_menu; }
    bool pointClicked() const { return m_pointClicked; }
    bool popupMenuShown() const { return m_popupMenuShown; }

signals:
    // The chart menu was shown (tests watch this rather than the pop-up).
    void chartMenuShown();

private:
    void buildMenu();
    void connectChart(chart::TChart &chart);
    chart::TChart &chart() const;
    // The colour dialog over the wizard from start; nothing when it was cancelled.
    std::optional<qint32> chooseColour(qint32 start);
    // Rebuilds the preview keeping its sample counts when it holds a series.
    void refreshIfDrawn();

    GraphOptions *m_graph = nullptr;
    QMenu *m_menu = nullptr;
    bool m_pointClicked = false;
    bool m_popupMenuShown = false;
};

}  // namespace tallix::columns::wizard
