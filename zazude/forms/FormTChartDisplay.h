#pragma once

#include "charts/ChartState.h"
#include "charts/ChartWindow.h"

#include <QSet>
#include <QString>

#include <functional>

class QLabel;
class QTimer;

namespace tallix::zazude {

class Zazude;

// What the slide-show watch learns of the presentation program in one look.
struct ShowLook
{
    enum class Status {
        Answered,  // count holds the number of slide-show windows
        Busy,  // the program cannot take a call now: ask again next tick
        Gone,  // no program to ask (never running, or quit): no show
        Failed,  // any other failure, error holds its number
    };
    Status status = Status::Answered;
    int count = 0;
    qint32 error = 0;
    QString description;
};
using ShowProbe = std::function<ShowLook()>;

// How a reshow ends: the result word, then the end of the program. Zazude's own unless a test
// gives others.
struct ReshowEnd
{
    std::function<void(const QString &word)> writeVoteStatus;
    std::function<void()> endZazude;
};
ReshowEnd ProgramReshowEnd(Zazude &zazude);

// Asks the running presentation program for its slide-show windows; keeps one attachment and
// attaches again after losing it.
ShowProbe PresentationShowProbe();

// The reshow chart window: one per vote over the running slide show (one in all when every vote
// is a series of one chart). The presenter's keys and clicks end the reshow with the result word
// for the program that started Zazude; the right button, S and Ctrl with a letter switch the
// views of sequence and rank votes. A watch ends the reshow once no slide show runs. Every way
// out goes through the program's EndZazude.
class FormTChartDisplay : public charts::ChartWindow
{
    Q_OBJECT
public:
    explicit FormTChartDisplay(Zazude &zazude, QWidget *parent = nullptr);
    ~FormTChartDisplay() override;

    // The chart kinds the driver writes into lblVoteType.
    static inline const QString kNormal = QStringLiteral("NORMAL");
    static inline const QString kRank = QStringLiteral("RANK");
    static inline const QString kText = QStringLiteral("TEXT");
    static inline const QString kMultiSeries = QStringLiteral("MULTISERIES");

    // Ends the reshow when no slide show runs (unless the origin is "test"); starts the watch.
    void Form_Load();
    // The watch's question to the presentation program (tests give their own).
    void setShowProbe(ShowProbe probe) { m_probe = std::move(probe); }
    void setReshowEnd(ReshowEnd end) { m_end = std::move(end); }
    bool ended() const { return m_ended; }

    QString voteType() const;
    void setVoteType(const QString &kind);
    QLabel *lblVoteType() const { return m_lblVoteType; }
    QLabel *lblErrorMessage() const { return m_lblErrorMessage; }
    // Hides chart 0 and shows the message centred in the window in the colour (0x00BBGGRR).
    void ShowErrorMessage(const QString &text, qint32 colour);

    // The vote this window shows, as the driver built it: the rank views and answer marks read it.
    void keepVote(const formats::VoteDefinition &def, const charts::ChartRunState &run);
    charts::ChartData data() { return charts::ChartData{m_def, m_run}; }

    QTimer *tmr_Check4SlideShow() const { return m_tmrCheck; }
    QTimer *tmr_ShutDown() const { return m_tmrShutDown; }

    // The presenter's key (Windows key code, chart shift state: 1 Shift, 2 Alt, 4 Ctrl).
    void HandleChartWindowKey(int keyCode, int shift);
    // The legend text of item valueIndex of chart index, as the reshow names its series.
    void TChart_GetLegendText(int index, int legendStyle, int valueIndex, QString *legendText);
    void TChart_MouseDown(int index, int button, int shift, int x, int y);
    void TChart_MouseMove(int index, int shift, int x, int y);
    void TChart_AfterDraw(int index);
    void Form_MouseDown(int button);
    void Form_MouseMove();
    void lblErrorMessage_MouseDown(int button);
    // Steps a multi-series window: the series' charts, chart 0, chart 1, the series' charts.
    void CycleSeries();

    void FadeWindow(int fromAlpha, int toAlpha, bool show) override;
    void MakeTopMost() override;
    void GrabCursor() override;

    // Slide-show watch and the deferred end after a click on a chart.
    void tmr_Check4SlideShow_Timer();
    void tmr_ShutDown_Timer();

protected:
    void chartLoaded(int index, chart::TChart &chart) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Writes the word unless the Peekchart chooser started the reshow.
    void writeWord(const QString &word);
    void endReshow();
    void endAfterEvent();
    bool anyRankWindow() const;
    void highlightItem(int item);
    // One message box per kind of watch failure.
    void reportWatchFailure(const ShowLook &look);

    Zazude &m_zazude;
    formats::VoteDefinition m_def;
    charts::ChartRunState m_run;
    ShowProbe m_probe;
    ReshowEnd m_end;
    QLabel *m_lblVoteType;
    QLabel *m_lblErrorMessage;
    QTimer *m_tmrCheck;
    QTimer *m_tmrShutDown;
    int m_shutDownTries = 0;
    bool m_inWatch = false;
    bool m_ended = false;
    bool m_endPending = false;
    QSet<qint32> m_reportedFailures;
    bool m_legendHidePending = false;
};

}  // namespace tallix::zazude
