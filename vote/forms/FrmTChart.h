#pragma once

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

class QPushButton;
class QTimer;

namespace tallix::vote {

// What the result chart window asks of the vote procedures.
struct ResultChartHooks
{
    std::function<void()> endVoting;  // ends the program
    std::function<void()> unloadOtherWindows;  // every window of the program but the link form and this
    std::function<void()> restartVote;  // runs the vote again in this process (Main)
    std::function<void(const QString &)> handOver;  // hands over to an add-in macro and ends
    std::function<void()> closeVoting;  // ends voting of a dynamic vote; the program goes on
    std::function<bool()> votesCastLoaded;  // the votes-cast window is loaded
    std::function<void(const QString &)> writeStatus;  // the run's result word
    std::function<void()> closeEverything;  // the link form's close timer
    std::function<void()> parkCursor;  // the cursor to the corner of the slide show
    std::function<void()> showSeriesMenu;  // the series menu of a series run
    // Places a window at fractions of the slide-show window (top, left, height, width).
    std::function<void(QWidget *, float, float, float, float)> placeWindow;
};

// The result chart of the running vote over the slide show. The presenter's keys and mouse end
// the vote, restart it, switch between the views of a sequence or rank vote, reveal the correct
// answers or hand over to the add-in. The window never ends the program by itself: it calls the
// vote procedures through its hooks.
class FrmTChart : public charts::ChartWindow
{
    Q_OBJECT
public:
    FrmTChart(formats::VoteDefinition &def, charts::ChartRunState &run, ResultChartHooks hooks,
        QWidget *parent = nullptr);
    ~FrmTChart() override;

    // Places the window over the slide show (screen rectangle showRect) and keeps its picture
    // (slidePicture, may be null) for the backgrounds of the charts.
    void Form_Load(const QRect &showRect, const QImage &slidePicture);

    // Restarts the vote 500 ms later, as R on chart 0 does.
    void ExternalRestart();

    // Run state read by the window.
    QString startMode;  // "Series vote" in a series run
    bool chartFade = false;
    bool rankFinalChartPending = false;  // a rank vote whose final chart does not stand yet
    // The historic source of each series from series 1 on, as drawn; when empty, series i
    // stands for source i.
    QList<int> historicSeriesSources;

    QTimer *tmr_GotoMainSub() const { return m_tmrGotoMainSub; }
    QTimer *tmr_CloseEverythingHaHaHa() const { return m_tmrCloseEverything; }
    QTimer *tmr_restart() const { return m_tmrRestart; }
    QTimer *tmrKeepFocus() const { return m_tmrKeepFocus; }
    QTimer *tmrHideCursor() const { return m_tmrHideCursor; }
    const QImage &Picture1() const { return slideShowPicture(); }

    void FadeWindow(int fromAlpha, int toAlpha, bool show) override;
    void MakeTopMost() override;
    void GrabCursor() override;

public slots:
    void TChart_KeyDown(int index, int keyCode, int shift);
    void TChart_MouseDown(int index, int button, int shift, int x, int y);
    void TChart_MouseMove(int index, int shift, int x, int y);
    void TChart_AfterDraw(int index);
    void TChart_GetLegendText(int index, int legendStyle, int valueIndex, QString *legendText);
    void Form_MouseDown(int button);
    void Form_MouseMove(int x, int y);
    void tmr_GotoMainSub_Timer();
    void tmr_CloseEverythingHaHaHa_Timer();
    void tmr_restart_Timer();
    void tmrKeepFocus_Timer();
    void tmrHideCursor_Timer();

protected:
    void chartLoaded(int index, chart::TChart &chart) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    charts::ChartData data() { return charts::ChartData{m_def, m_run}; }
    bool isRankVote() const;
    void Restart();
    void SwitchSequenceView(bool byKey, int index);
    void RevealOrEnd();
    void focusChart(int index);
    void restoreItemOutline(int index, bool highlight);
    void trackMouse(int x, int y, int overChart);

    formats::VoteDefinition &m_def;
    charts::ChartRunState &m_run;
    ResultChartHooks m_hooks;
    QPushButton *m_command1;
    QTimer *m_tmrGotoMainSub;
    QTimer *m_tmrCloseEverything;
    QTimer *m_tmrRestart;
    QTimer *m_tmrKeepFocus;
    QTimer *m_tmrHideCursor;
    QTimer *m_tmrDynamicChart;

    int m_pendingKey = 0;
    int m_pendingShift = 0;
    int m_lastMouseX = 0;
    int m_lastMouseY = 0;
    bool m_itemChartsJustShown = false;
    double m_lastSKeyTime = 0;
    int m_keepFocusTicks = 0;
};

}  // namespace tallix::vote
