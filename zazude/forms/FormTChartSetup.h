#pragma once

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"
#include "zazude/forms/LayoutShow.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace tallix::zazude {

class Zazude;

// A layout window: one vote's chart over the running slide show, drawn with sample counts, moved
// and sized by the presenter; its rectangle is kept in the vote's chart slot as fractions of the
// slide-show window. Window i of Zazude's ChartSetupWindows shows vote i.
class FormTChartSetup : public charts::ChartWindow
{
    Q_OBJECT

public:
    explicit FormTChartSetup(Zazude &zazude, QWidget *parent = nullptr);
    ~FormTChartSetup() override;

    Zazude &zazude() const { return m_zazude; }
    // This window's index in ChartSetupWindows, or -1.
    int layoutIndex() const;

    int ShownSlideNumber = 0;

    QLabel *lblChartType() const { return m_lblChartType; }
    QLabel *lblChartType2() const { return m_lblChartType2; }
    QTimer *TimerUpdate() const { return m_timerUpdate; }
    QTimer *tmr_close() const { return m_tmrClose; }
    QTimer *tmr_showTemplate() const { return m_tmrShowTemplate; }
    QMenu *menuSetup() const { return m_menuSetup; }
    // A menu item by name ("menuLegendAlign" with index 0 to 3).
    QAction *menuAction(const QString &name, int index = -1) const;

    // The cursor position in screen pixels (replaceable by tests).
    std::function<QPoint()> cursorPos;

    // Runs the load: the show check, the placement, the chart size, then LoadTheCharts. False
    // when the reshow was ended (no slide show).
    bool Form_Load();
    void LoadTheCharts();
    void UpdateTemplate(int index);

    void FadeWindow(int fromAlpha, int toAlpha, bool show) override;
    void MakeTopMost() override { setTopMost(true); }
    void setTopMost(bool on);

public slots:
    void Form_Resize();
    void Form_KeyDown(int keyCode, int shift);
    void Form_MouseDown(int button, int shift, int x, int y);
    void TChart_MouseDown(int index, int button, int shift, int x, int y);
    void TChart_AfterDraw(int index);
    void TChart_GetLegendText(int index, int legendStyle, int valueIndex, QString *legendText);

    void menuSameSize_Click();
    void menuAlignTop_Click();
    void menuAlignLeft_Click();
    void menuLegendAlign_Click(int index);
    void menuLegendFont_Click();
    void menuLegendOutline_Click();
    void menuStacked_Click();
    void menuAdjust3DView_Click();
    void menuReapplyTemplate_Click();
    void menuHelp_Click();
    void menuCloseAll_Click();

    void TimerUpdate_Timer();
    void tmr_close_Timer();
    void tmr_showTemplate_Timer();

protected:
    void chartLoaded(int index, chart::TChart &chart) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    charts::ChartData data();
    bool testMode() const;
    // A failure box of this kind, once per layout.
    void showBoxOnce(const QString &kind, const QString &text, int style, const QString &title);
    // Unloads every layout window, last first, widening the template area by each.
    void unloadAll();
    // Back to the set-up form, as Close All ends the layout.
    void closeLayout();
    // The slide-show lock of one tick; false when the layout was ended.
    bool holdSlideShow();
    void nudge(int keyCode, int shift);

    Zazude &m_zazude;
    QLabel *m_lblChartType = nullptr;
    QLabel *m_lblChartType2 = nullptr;
    QTimer *m_timerUpdate = nullptr;
    QTimer *m_tmrClose = nullptr;
    QTimer *m_tmrShowTemplate = nullptr;
    QMenu *m_menuSetup = nullptr;
    bool m_closing = false;
};

struct ZazudeState;

// Creates the next layout window (its load runs at once) and returns it; nullptr when the load
// ended the reshow. The set-up forms' LoadDisplayWindows creates one per vote in turn.
FormTChartSetup *CreateLayoutWindow(Zazude &zazude);

// LoadDisplayWindows' steps for the set-up forms: one layout window per vote (one only with
// ShowOnOneChart or "Show summed"), each naming its vote on its chart by label(i) (the vote's
// name when no label is given), made top-most and shown. Returns the number of windows opened.
// "Re-apply Template" shows the template display again when one is open (hidden); otherwise it
// calls reopenTemplate, and without that it ends the layout as Close All does.
int OpenLayoutWindows(Zazude &zazude, bool showSummed = false, const std::function<QString(int)> &label = {},
    const std::function<void()> &reopenTemplate = {});

}  // namespace tallix::zazude
