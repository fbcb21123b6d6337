/*
 * Runs a vote of several selections and ends it with one set of records and a chart. Run() keeps
 * control for the whole vote: it sizes the answer table, opens collecting once, loops over the
 * selections, then writes the records and either draws the charts or finishes the program. The
 * steps share the run's VoteRunState, in which voteEnded tells a finished selection from a quit.
 * In a series vote the winners are decided from the drawn chart, so that step comes last.
 */
#include "vote/forms/SequenceVote.h"

#include "charts/ChartState.h"
#include "charts/VoteChartBuilder.h"
#include "common/Prompt.h"
#include "vote/ResultsLines.h"
#include "vote/VoteFiles.h"
#include "vote/VoteKinds.h"
#include "vote/forms/FrmTChart.h"
#include "vote/forms/ResultChart.h"
#include "vote/forms/SeriesWinnersRun.h"
#include "vote/forms/VoteRun.h"
#include "vote/forms/VoteRunSupport.h"
#include "vote/forms/VotesCastDisplay.h"
#include "vote/forms/comms.h"
#include "vote/forms/vcast.h"

#include <QPlainTextEdit>
#include <QTimer>

namespace tallix::vote {

SequenceVote::SequenceVote(VoteRun &run)
    : m_run(run)
{ }

void SequenceVote::Run()
{
    VoteRun &run = m_run;
    VoteRunState &state = run.m_state;
    const formats::VoteDefinition &def = run.m_def;
    // Earlier winners of a series restrict this vote and may cut its selections.
    if (def.PreviousWinnersEnabled)
        UsePreviousWinners(state, run.m_def, run.m_comms.get());
    // Read after the winners step, which can lower the count. A negative count is taken as 0 and
    // the loop below is skipped.
    const int selections = qMax<int>(def.selectionCount(), 0);
    // One row and one column more than the answers need: keypadsHi 30 with 5 selections gives 31
    // rows of 6. Rows 0 to 29 get NoAnswer in columns 0 to 4; the spare row and column stay 0.
    const qsizetype keypads = qMax<qint32>(state.keypadsHi, 0) + 1;
    state.sequenceValues = QList<QList<float>>(keypads, QList<float>(selections + 1, 0));
    for (qsizetype k = 0; k + 1 < keypads; ++k)
        for (int s = 0; s < selections; ++s)
            state.sequenceValues[k][s] = keypad_value::NoAnswer;
    ResetKeypadValues(state);
    run.RefreshVoteDisplay(false);
    state.voteEnded = false;
    state.voteCancelled = false;
    if (run.m_vcast)
        run.m_vcast->currentSel = 0;
    state.currentSelection = 0;
    run.BeginCollecting();

    for (int s = 1; s <= selections; ++s) {
        run.votesCast().ShowSelectionPrompt(s);
        state.votesCast = 0;
        if (!state.keyboardVoting()) {
            run.m_comms->StartVote();
        } else {
            // A clock that is already valid is left running, so a later selection does not restart
            // the time here.
            if (!state.voteStartTime.isValid())
                state.voteStartTime.start();
            if (run.m_vcast)
                run.m_vcast->setCounter(QStringLiteral("K'Board"));
        }
        if (!run.WaitForVote())
            return;
        if (!state.voteEnded)
            break;  // quit: the selections not reached are still written
        // Cleared for the next pass; left set, it would make a quit there look like an ended
        // selection.
        state.voteEnded = false;
        ResetKeypadValues(state);
        if (run.m_vcast) {
            run.m_vcast->currentKeypad = state.keypadsLo - 1;
            ++run.m_vcast->currentSel;
        }
        state.notVotedCount = 0;
        ++state.currentSelection;
    }

    run.m_collecting = false;
    if (run.m_vcast)
        run.m_vcast->close();
    // Written before the chart is considered, so a failed write is reported but stops nothing.
    const RecordWriteResult record = AppendSequenceRecords(state, def);
    if (!record.saved())
        prompt().msgBox(record.message, Msg::Exclamation, kVoteAppTitle);
    run.m_comms->txt_allowedVotes()->setPlainText(QString());
    // A series vote goes on to the chart even with ShowGraphs off, because its winners are read
    // from the chart's points.
    if (!def.ShowGraphs && !def.PreviousWinnersEnabled) {
        run.m_status->WriteVoteStatus(result_word::VoteFinished);
        run.EndVoting();
        return;
    }
    if (DrawIterationCharts()) {
        if (def.PreviousWinnersEnabled)
            DecideSeriesWinnersOnChart();
        return;
    }
    run.m_status->WriteVoteStatus(result_word::VoteFinished);
    run.EndVoting();
}

bool SequenceVote::DrawIterationCharts()
{
    const formats::VoteDefinition &def = m_run.m_def;
    ResultChart *chart = m_run.resultChart();
    const int t = def.VoteType;
    // Pies and donuts cannot stand as iterations: they show the ordinary chart.
    if (!chart || !(charts::isColumnType(t) || charts::isBarType(t)))
        return m_run.DrawResultChart();
    // The builder works on the run state that data() refers to, so the answers must be in it
    // first.
    chart->fillRunState();
    FrmTChart &form = chart->form();
    const int iterations = qMax<int>(1, def.SequenceIterations);
    charts::BuildMultiSeriesChart(chart->data(), form, def.SequenceDisplay, iterations, false, false, false);
    NameIterations(form, def);
    form.MakeTopMost();
    form.GrabCursor();
    // The view the definition asks for takes the keys: the summary, by option or the iterations.
    const int shown = qBound(0, int(def.SequenceDisplay), 2);
    // A SequenceDisplay of 5 has been bounded to 2 here. A missing or hidden chart leaves the
    // focus where it is.
    if (form.hasChart(shown) && form.TChart(shown).isVisible()) {
        form.activateWindow();
        form.TChart(shown).setFocus();
    }
    return true;
}

void SequenceVote::NameIterations(charts::ChartWindow &form, const formats::VoteDefinition &def)
{
    charts::NameIterations(form, def);
}

void SequenceVote::DecideSeriesWinnersOnChart()
{
    ResultChart *chart = m_run.resultChart();
    if (!chart)
        return;
    FrmTChart &form = chart->form();
    SeriesWinnerHooks hooks;
    // Captures the window, not a copy: the tie warning keeps this hook after the call has
    // returned.
    hooks.externalRestart = [&form] {
        form.ExternalRestart();
    };
    hooks.stopKeepFocus = [&form] {
        form.tmrKeepFocus()->stop();
    };
    DecideSeriesWinners(m_run.m_state, m_run.m_def, SummaryPoints(form), hooks);
}

}  // namespace tallix::vote
