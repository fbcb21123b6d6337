/*
 * Runs a vote whose result chart grows while the answers arrive. Run builds the chart hidden on a
 * fixed scale, starts collecting and gives WaitForVote a check that calls UpdateLiveChart when
 * resultsChanged is set and the last refresh is more than a second old. UpdateLiveChart tallies
 * the answers, moves the bars to the new totals, clears resultsChanged and restarts that clock.
 * With votes received the chart gets a last update and stays; without them it is closed and voting
 * ends.
 */
#include "vote/forms/DynamicVote.h"

#include "charts/ChartHelpers.h"
#include "charts/ChartTally.h"
#include "charts/VoteChartBuilder.h"
#include "vote/VoteKinds.h"
#include "vote/forms/FrmTChart.h"
#include "vote/forms/ResultChart.h"
#include "vote/forms/VoteRun.h"
#include "vote/forms/VoteRunSupport.h"
#include "vote/forms/VotesCastDisplay.h"
#include "vote/forms/comms.h"
#include "vote/forms/vcast.h"

namespace tallix::vote {

namespace {
constexpr int kLiveChartRefreshMs = 1000;
// Passes of the message loop that let a freshly built live chart settle.
constexpr int kLiveChartBuildPasses = 251;
constexpr int kLiveChartFirstPasses = 5001;
}  // namespace

DynamicVote::DynamicVote(VoteRun &run)
    : m_run(run)
{ }

void DynamicVote::Run()
{
    VoteRun &run = m_run;
    VoteRunState &state = run.m_state;
    ResetKeypadValues(state);
    run.votesCast().StyleVoteBoxText();
    run.RefreshVoteDisplay(false);
    state.voteEnded = false;
    state.voteCancelled = false;
    if (run.m_vcast)
        run.m_vcast->setCounter(QStringLiteral("0"));
    if (run.m_def.TickDisplay == 2)
        run.m_def.TickDisplay = 1;  // the correct answer then shows on a click only
    if (ResultChart *chart = run.resultChart()) {
        FrmTChart &form = chart->form();
        form.hide();
        chart->fillRunState();
        charts::VoteChartFlags flags;
        flags.fixedValueScale = true;
        flags.fadeIn = false;
        charts::BuildVoteChart(chart->data(), form, flags);
        // Hidden again after the build: the window is to come into sight with the first update.
        form.hide();
        run.m_liveChart = &form;
    }
    pumpTimes(kLiveChartBuildPasses);
    if (run.m_vcast) {
        ShowWindows::GrabCursor(run.m_vcast);
        run.m_vcast->raise();
        run.m_vcast->setFocus();
    }
    run.BeginCollecting();
    if (!state.keyboardVoting()) {
        run.m_comms->StartVote();
    } else {
        state.voteStartTime.start();
        if (run.m_vcast)
            run.m_vcast->setCounter(QStringLiteral("K'Board"));
    }
    state.liveChartRefreshedAt.start();
    // Returning false each time means this check never ends the wait; it only uses the waiting to
    // redraw. Votes that arrive 400 ms after a refresh wait until more than 1000 ms have passed,
    // so a burst of answers shares one redraw.
    const auto refresh = [this, &state] {
        if (state.resultsChanged && state.liveChartRefreshedAt.elapsed() > kLiveChartRefreshMs)
            UpdateLiveChart();
        return false;
    };
    if (!run.WaitForVote(refresh))
        return;
    // The last update brings in votes that the one-second limit was still holding back.
    if (state.votesReceived) {
        UpdateLiveChart();
        if (run.m_vcast)
            run.m_vcast->close();
        return;
    }
    if (run.m_liveChart)
        run.m_liveChart->close();
    run.EndVoting();
}

void DynamicVote::UpdateLiveChart()
{
    VoteRun &run = m_run;
    if (ResultChart *chart = run.resultChart()) {
        chart->fillRunState();
        charts::TallyVoteResults(chart->data(), false, false, false);
        FrmTChart *form = chart->loadedForm();
        if (form && form->hasChart(0) && form->TChart(0).SeriesCount() > 0) {
            form->show();
            chart::TChart &live = form->TChart(0);
            live.show();
            chart::ChartSeries &series = live.Series(0);
            // The smaller count keeps the loops within both the answers and the points drawn.
            const int points = qMin<int>(run.m_def.AnswerCount, series.Count());
            QList<double> values;
            QList<int> totals;
            for (int i = 0; i < points; ++i) {
                // Growth starts from the bars as drawn, not from zero; a total that is missing
                // counts as 0.
                values.append(series.YValues().Value(i));
                totals.append(chart->run().Counts.value(i));
            }
            // The bars grow towards the totals in tenths of the largest gap.
            const double step = LiveChartStep(values, totals);
            bool moved = true;
            // For bars at 2 and 5 with totals of 12 and 6 the largest gap is 10, so the step is 1.
            // Each pass is repainted to make the growth visible, and the loop ends with the first
            // pass that moves nothing.
            while (moved) {
                moved = LiveChartPass(values, totals, step);
                for (int i = 0; i < points; ++i)
                    series.YValues().setValue(i, values.at(i));
                live.Repaint();
            }
            // The labels wait until the bars stand, so they carry the final values.
            for (int i = 0; i < points; ++i)
                series.setPointLabel(i, QString::number(values.at(i)));
        } else {
            charts::BuildVoteChart(chart->data(), chart->form(), charts::VoteChartFlags{});
            pumpTimes(kLiveChartFirstPasses);
        }
        run.m_liveChart = chart->loadedForm();
        // The live chart opened on a fixed scale; from the first update on the axis follows the votes.
        charts::SetValueAxisScale(chart->data(), chart->form(), false);
    }
    run.m_state.resultsChanged = false;
    if (run.m_vcast && run.m_vcast->isVisible() && run.m_vcast->isEnabled()) {
        run.m_vcast->raise();
        run.m_vcast->setFocus();
    }
    // Started after the redraw, so the time spent drawing does not count towards the next second.
    run.m_state.liveChartRefreshedAt.start();
}

}  // namespace tallix::vote
