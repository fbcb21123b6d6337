#pragma once

#include "charts/ChartState.h"
#include "vote/forms/FrmTChart.h"
#include "vote/forms/TextRatingRun.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <optional>

namespace tallix::vote {

struct VoteRunState;

// The result chart of the vote runner: fills the chart builder's run state from the vote,
// loads the result chart window over the slide show and draws the vote's kind of chart on it.
class ResultChart : public QObject
{
    Q_OBJECT
public:
    ResultChart(
        formats::VoteDefinition &def, VoteRunState &state, ResultChartHooks hooks, QObject *parent = nullptr);
    ~ResultChart() override;

    // The builder's run state (responses, counts, rank averages, legend, correct-answer flag).
    charts::ChartRunState &run() { return m_run; }
    charts::ChartData data() { return charts::ChartData{m_def, m_run}; }

    // The window, loaded (and placed over the slide show) when missing.
    FrmTChart &form();
    FrmTChart *loadedForm() const { return m_form.data(); }

    // Copies the answers of the vote into the run state.
    void fillRunState();
    // Draws the result of an ordinary, sequence, text or rank vote; true when the window now
    // shows it and waits for the presenter.
    bool drawResult();

    // The answer colours from the default palette, after the presentation's scheme colours when
    // usePresentation is set; then, for a vote that asks for the presentation's colours, the
    // chart font from the slide's text.
    void initChartColours(bool usePresentation);
    void readSlideTextFont();

    // The chart operations of the text and rating runs.
    TextRatingRun::ChartOps textRatingOps();

    // The slide-show window's screen rectangle and picture, as found at the window's load.
    static QRect slideShowRect();
    static QImage slideShowPicture();

    // Takes the slide show's picture while the vote collects, so that the chart window does not
    // wait for it. The window's load uses it while the show still stands on the same slide
    // (showSlide, when set, tells the slide shown; without it the picture is taken again).
    void prefetchSlidePicture();
    std::function<std::optional<int>()> showSlide;

private:
    // The picture taken while the vote collected, when the show still stands on its slide.
    QImage prefetchedPicture();
    // Historic runs are drawn with the result of an ordinary vote.
    bool drawsHistoricSeries(bool multiSeries) const;
    void prepareHistoricLegend(FrmTChart &window, QList<qint32> &usedColours);
    void addHistoricSeries(FrmTChart &window, QList<qint32> &usedColours);
    void buildTextChart();
    void buildRatingChart(int number, bool showNow);

    formats::VoteDefinition &m_def;
    VoteRunState &m_state;
    ResultChartHooks m_hooks;
    charts::ChartRunState m_run;
    QPointer<FrmTChart> m_form;
    QImage m_prefetched;  // the show's picture taken while the vote collected
    std::optional<int> m_prefetchedSlide;  // the slide it shows
    bool m_prefetching = false;  // a picture is being taken (the call keeps the events running)
};

}  // namespace tallix::vote
