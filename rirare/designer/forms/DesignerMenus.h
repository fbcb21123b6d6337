#pragma once

#include <QPoint>
#include <QString>

namespace tallix::rirare {

class Criteria_Master;
class DesignerScreen;
class DesignerHost;
struct DesignerState;
struct Workshop;

// The designer's menus: the menu bar (File, Edit, View) and the pop-ups of the chart, the scale,
// the average-score indicator and the assessments, with what the chart and indicator entries
// change in the design.
class DesignerMenus
{
public:
    DesignerMenus(Criteria_Master &window, Workshop &workshop, DesignerState &state, DesignerScreen &screen,
        DesignerHost &host);

    // Makes the window's menu bar and pop-up menus.
    void build();

    // The chart's entries: the colour of the bar under the pointer, or of all bars (index 1);
    // the font or shadow colour (index 1); the shadow; the font; the chart sent behind.
    void ChartMenuBarColour_Click(int index);
    void ChartMenuFontColour_Click(int index);
    void ChartMenuFontShadow_Click();
    void ChartMenuFontSize_Click();
    void ChartMenuSendToBack_Click();
    // The indicator's colour and corner (0 top left .. 3 bottom right).
    void mnuMessageColour_Click();
    void mnu_AverageScoreIndicatorPos_Click(int index);
    // The assessments' menu at a screen point, its entries named after the assessments.
    void showCriteriaMenu(QPoint at);
    // The scale's menu: Remove with three points or more, Insert with nine or fewer.
    void showScaleMenu(QPoint at);
    // An entry of the assessment menu: "A2: " and the name, the digit its key.
    static QString assessmentMenuText(int k, const QString &name);

private:
    Criteria_Master &m_window;
    Workshop &m_workshop;
    DesignerState &m_state;
    DesignerScreen &m_screen;
    DesignerHost &m_host;
};

}  // namespace tallix::rirare
