#include "vote/forms/SequenceVote.h"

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
{
}

void SequenceVote::Run()
{
    VoteRun &run = m_run;
    VoteRunState &state = run.m_state;
    const VoteDefinition &def = run.m_def;
    // Earlier winners of a series restrict this vote and may cut its selections.
    if (def.PreviousWinners)
        UsePreviousWinners(state, run.m_def, run.m_comms.get());
    const int selections = qMax<int>(def.selectionCount(), 0);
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
    run.m_collecting = true;

    for (int s = 1; s <= selections; ++s) {
        run.votesCast().ShowSelectionPrompt(s);
        state.votesCast = 0;
        if (!state.keyboardVoting()) {
            run.m_comms->StartVote();
        } else {
            if (!state.voteStartTime.isValid())
                state.voteStartTime.start();
            if (run.m_vcast)
                run.m_vcast->setCounter(QStringLiteral("K'Board"));
        }
        if (!run.WaitForVote())
            return;
        if (!state.voteEnded)
            break;  // quit: the selections not reached are still written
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
    const RecordWriteResult record = AppendSequenceRecords(state, def);
    if (!record.saved())
        prompt().msgBox(record.message, Msg::Exclamation, kVoteAppTitle);
    run.m_comms->txt_allowedVotes()->setPlainText(QString());
    if (!def.ShowGraph && !def.PreviousWinners) {
        run.m_status->WriteVoteStatus(result_word::VoteFinished);
        run.EndVoting();
        return;
    }
    if (run.DrawResultChart()) {
        if (def.PreviousWinners)
            DecideSeriesWinnersOnChart();
        return;
    }
    run.m_status->WriteVoteStatus(result_word::VoteFinished);
    run.EndVoting();
}

void SequenceVote::DecideSeriesWinnersOnChart()
{
    ResultChart *chart = m_run.resultChart();
    if (!chart)
        return;
    FrmTChart &form = chart->form();
    SeriesWinnerHooks hooks;
    hooks.externalRestart = [&form] {
        form.ExternalRestart();
    };
    hooks.stopKeepFocus = [&form] {
        form.tmrKeepFocus()->stop();
    };
    DecideSeriesWinners(m_run.m_state, m_run.m_def, SummaryPoints(form), hooks);
}

}  // namespace tallix::vote
