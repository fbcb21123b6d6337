#pragma once

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"

#include <QCoreApplication>
#include <QFont>
#include <QPointer>
#include <QRect>

#include <functional>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace tallix::columns {

struct ColumnsState;
class SetupForm;

// The results layout editor: the vote's result charts over a picture of the running slide,
// moved, sized and styled by the presenter; closing writes the layout into the vote definition.
class FrmTChart : public charts::ChartWindow
{
    Q_OBJECT

public:
    // caller: the set-up window that opened the editor; shown again when it closes.
    FrmTChart(ColumnsState &state, QWidget *caller, QWidget *parent = nullptr);
    ~FrmTChart() override;

    // Builds the charts of the vote, placed over the show (rectangle showRect, picture
    // snapshot), as the window loads.
    void Form_Load(const QRect &showRect, const QImage &snapshot);

    // Editor state shared by the tools, the mouse and the menus.
    bool shiftHeld = false;
    bool toolBarShown = false;
    int dragChart = -1;
    int dragTextBox = -1;
    int lastCursorX = -1;
    int lastCursorY = -1;
    qint64 lastSeriesKeyTime = -1;  // monotonic milliseconds, -1 before the first S
    int voteType = 0;  // the vote type as the editor opened it
    QRect lastSeenGeometry;  // the window as Timer1 last saw it
    qint16 iSlide = 0;  // the slide the editor was opened for, when the caller names one

    // Clocks and cursor, replaceable by tests.
    std::function<qint64()> monotonicMs;
    std::function<QPoint()> cursorPos;

    // Controls.
    QPushButton *Command1() const { return m_command1; }
    QPushButton *cmdZoomIn() const { return m_zoomIn; }
    QPushButton *cmdZoomOut() const { return m_zoomOut; }
    QPushButton *lbl_ShowToolBar() const { return m_showToolBar; }
    QPushButton *lbl_HideToolBar() const { return m_hideToolBar; }
    QFrame *fra_ChartAdjust() const { return m_toolBar; }
    QToolButton *icon(const QString &name, int index) const;
    QWidget *lbl_General(int index) const;
    QTimer *Timer1() const { return m_timer1; }
    QTimer *Timer2() const { return m_timer2; }
    QTimer *TimerText() const { return m_timerText; }
    QTimer *tmr_ShowHideToolBar() const { return m_tmrToolBar; }
    QMenu *NormalMenu() const { return m_normalMenu; }
    QMenu *LegendMenu() const { return m_legendMenu; }
    QMenu *TextMenu() const { return m_textMenu; }
    QMenu *RankMenu() const { return m_rankMenu; }
    QAction *menuAction(const QString &name, int index = -1) const;
    // The pop-up menu opened last (tests look at it; it opens without blocking).
    QMenu *lastPopup() const { return m_lastPopup; }

    bool isSelected(int chart);
    void setSelected(int chart, bool on);
    bool isTopMost() const;
    void setTopMost(bool on);

    void FadeWindow(int fromAlpha, int toAlpha, bool show) override;
    void MakeTopMost() override { setTopMost(true); }

public slots:
    // Window.
    void Form_Resize();
    void Form_KeyPress(int keyAscii);
    void Form_MouseDown(int button, const QPoint &globalPos);
    void TChart_AfterDraw(int index);
    void Timer1_Timer();
    void Command1_Click();
    void Form_Unload();
    // Moving and sizing.
    void Form_KeyDown(int keyCode, int shift);
    void Form_KeyUp(int keyCode, int shift);
    void Timer2_Timer();
    void cmdZoomIn_Click();
    void cmdZoomOut_Click();
    void lbl_ShowToolBar_Click();
    void lbl_HideToolBar_Click();
    void tmr_ShowHideToolBar_Timer();
    void img_AdjustXYPos_Click(int index);
    void img_AdjustMargin_Click(int index);
    void img_Spacing_Click(int index);
    void img_3D_Click(int index);
    void RecordChartPosition(int index);
    // Mouse on the charts.
    void TChart_MouseDown(int index, int button, int shift, int x, int y);
    void TChart_MouseMove(int index, int shift, int x, int y);
    void TChart_MouseUp(int index, int button, int shift, int x, int y);
    void TChart_ClickSeries(int index, int seriesIndex, int valueIndex, int button, int shift, int x, int y);
    void TChart_GetLegendText(int index, int legendStyle, int valueIndex, QString *legendText);
    // Fonts, legend and stacking.
    void menuFont_Click();
    void menuFontLegend_Click();
    void menuLegendAlign_Click(int index);
    void menuLegendFont_Click();
    void menuLegendOutline_Click();
    void menuStacked_Click();
    // Text boxes.
    void textAlignVertical_Click();
    void textAlignHorizontal_Click();
    void TextFontStyle_Click();
    void TextShadowVisible_Click();
    void TextShadowColor_Click();
    void TimerText_Timer();
    // Rate item charts.
    void RankBarColours_Click();
    void RankFont_Click();
    void RankSelectAll_Click();
    void RankDeSelectAll_Click();
    void RankAlignHorizontally_Click();
    void RankAlignVertically_Click();
    void RankDistribute_Click();
    void RankResizeHeight_Click();
    void RankResizeLength_Click();
    void RankAddVote_Click();
    void RankRemoveVote_Click();

signals:
    // The editor has written its layout back and handed the show back; it is about to go.
    void closed();

protected:
    void chartLoaded(int index, chart::TChart &chart) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    charts::ChartData data();
    int tppX() const;
    int tppY() const;
    int twipsToPxX(int twips) const;
    int twipsToPxY(int twips) const;
    bool isRate() const { return voteType == charts::kRankVote; }
    bool isText() const { return voteType == charts::kTextVote; }
    bool isSequence() const;
    int lastItemChart() const;  // the last loaded rate item chart
    void buildControls();
    void buildMenus();
    void popup(QMenu *menu);
    // Runs a dialog with the editor not top-most, then top-most again.
    template<class F> auto bracketDialog(F &&dialog);
    void applyChartFontTo(chart::ChartFont &font, bool withColourAndEffects);
    QFont chartFontPreset(bool withEffects) const;
    void storeChartFont(const QFont &font, bool effects);
    void showNothingSelected();
    // Copies a measure of the first selected rate item chart: to the selected ones after it (the
    // selection then cleared) or, with toAllOthers, to every other item chart.
    void copyFromFirstSelected(
        const std::function<void(chart::TChart &to, chart::TChart &from)> &copy, bool toAllOthers);
    // The colour dialog from start: the chosen colour (kept as the last chosen), or nothing.
    std::optional<qint32> chooseColour(const QColor &start);
    // The font dialog preset with the chart font; the chosen font keeps the preset's effects.
    std::optional<QFont> chooseChartFont();
    void keepToolBarInFront();
    void refreshAll() { RefreshChartBackground(true, false, 0, false); }
    void iconFeedback(QToolButton *icon, bool on);

    ColumnsState &m_state;
    QPointer<QWidget> m_caller;
    charts::ChartRunState m_run;
    bool m_closing = false;
    bool m_closed = false;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_zoomIn = nullptr;
    QPushButton *m_zoomOut = nullptr;
    QPushButton *m_showToolBar = nullptr;
    QPushButton *m_hideToolBar = nullptr;
    QFrame *m_toolBar = nullptr;
    QLabel *m_picture1 = nullptr;
    QLabel *m_rankIndicator = nullptr;
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;
    QTimer *m_timerText = nullptr;
    QTimer *m_tmrToolBar = nullptr;
    QMenu *m_normalMenu = nullptr;
    QMenu *m_legendMenu = nullptr;
    QMenu *m_textMenu = nullptr;
    QMenu *m_rankMenu = nullptr;
    QMenu *m_lastPopup = nullptr;
    QList<QRect> m_pressGeometry;  // every chart's place when a button went down
    qint32 m_workingShadowColour = 0;
};

template<class F> auto FrmTChart::bracketDialog(F &&dialog)
{
    setTopMost(false);
    QCoreApplication::processEvents();
    auto result = dialog();
    setTopMost(true);
    QCoreApplication::processEvents();
    return result;
}

// The controls of the layout editor's tool bar: group captions and icon names.
inline constexpr int kToolBarSlideInTwips = 20;
inline constexpr int kToolBarSlideOutTwips = 80;
// The smallest width or height (pixels) the arrow keys leave a rate item chart.
inline constexpr int kMinRateChartPixels = 12;

}  // namespace tallix::columns
