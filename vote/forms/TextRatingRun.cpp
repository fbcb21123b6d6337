/*
 * Collects text votes, text polls, text sequences and rating items, and finishes them. Run() picks
 * the routine: the plain starts return once collecting has begun, while the count-down and
 * sequence routines wait inside with events running. CloseVoting() finishes a text vote or rating
 * item: it records the answers, then draws, goes on to the next question or item, or ends the
 * program; a text sequence does its own finishing. Since another run can begin during a wait, the
 * run generation is noted beforehand and compared afterwards, and an outdated call returns at
 * once.
 */
#include "vote/forms/TextRatingRun.h"

#include "common/Prompt.h"
#include "common/Val.h"
#include "platform/desk/Cursor.h"
#include "platform/system/Wait.h"
#include "vote/TextRatingVotes.h"
#include "vote/VoteFiles.h"
#include "vote/VoteRunState.h"
#include "vote/forms/FrmTChart.h"
#include "vote/forms/ResultChart.h"
#include "vote/forms/VoteRun.h"
#include "vote/forms/VotesCastDisplay.h"
#include "vote/forms/comms.h"
#include "vote/forms/vcast.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace tallix::vote {

namespace {
const QString kAppTitle = QStringLiteral("tallix");
// A vote that waits on the presenter: long, but not for ever.
constexpr int kPresenterWaitMs = 4 * 60 * 60 * 1000;
// A count-down's wait outlasts its seconds by this much before the vote is closed anyway.
constexpr int kCountdownSlackMs = 10000;
// Between "EndVote" and the end of a rating item, so that late answers of the item arrive.
constexpr int kRatingEndPauseMs = 300;
constexpr int kSelectionPauseMs = 500;
// Passes of the event loop, not milliseconds.
constexpr int kRatingSettlePasses = 251;

void pumpTimes(int n)
{
    // processEvents() returns when nothing is pending, so n passes have no fixed length in time.
    for (int i = 0; i < n; ++i)
        QCoreApplication::processEvents();
}

bool isTextType(int type)
{
    return type == 6 || type == 8;
}
}  // namespace

TextRatingRun::TextRatingRun(VoteRun &run)
    : m_run(run)
{ }

// True means that the routine belongs to this class, not that answers have come in; after false
// nothing has been changed.
bool TextRatingRun::Run(VoteRoutine routine, int item)
{
    switch (routine) {
    case VoteRoutine::StartTextVote:
        // -1 means that no poll is running, so FinishTextVote() will not look for a next question.
        m_pollQuestion = -1;
        StartTextVote(0);
        return true;
    case VoteRoutine::RunTextCountdownVote:
        RunTextCountdownVote();
        return true;
    case VoteRoutine::RunTextSequenceVote:
        RunTextSequenceVote();
        return true;
    case VoteRoutine::TextPoll:
        StartTextPoll();
        return true;
    case VoteRoutine::StartRatingItem:
    case VoteRoutine::RunRatingItemCountdown: {
        VoteRunState &state = m_run.state();
        state.restarted = false;
        state.ratingInProgress = true;
        ensureVotesCast();
        if (routine == VoteRoutine::StartRatingItem)
            StartRatingItem(item);
        else
            RunRatingItemCountdown(item);
        return true;
    }
    default:
        return false;
    }
}

formats::VoteDefinition TextRatingRun::viewOfDefinition(bool chartAvailable) const
{
    // Works on a copy: the finish steps see ShowGraphs off when no chart can be drawn, while the
    // vote's own definition keeps its setting.
    formats::VoteDefinition def = m_run.definition();
    if (!chartAvailable)
        def.ShowGraphs = false;
    return def;
}

void TextRatingRun::ensureVotesCast()
{
    if (m_run.m_vcast)
        return;
    m_run.votesCast().Load();
    m_run.votesCast().Update();
}

void TextRatingRun::beginCollecting(bool keyboardTimer)
{
    VoteRunState &state = m_run.state();
    m_run.BeginCollecting();
    // With receivers the controller is asked to start and nothing more is done here. The clock,
    // the counter text and the optional timer below belong to keyboard voting.
    if (!state.keyboardVoting()) {
        if (comms *link = m_run.commsForm())
            link->StartVote();
        return;
    }
    state.voteStartTime.start();
    if (vcast *box = m_run.votesCastForm()) {
        // A count-down that waits for the presenter's click keeps its "Paused".
        if (box->counter() != QLatin1String("Paused"))
            box->setCounter(QStringLiteral("K'Board"));
        if (keyboardTimer)
            box->tmr_KeypadsNotVoted()->start();
    }
}

// The result tells whether this run is still the current one, not why the wait ended. It is also
// true after a timeout, a quit or when done() holds, so callers check voteEnded themselves.
bool TextRatingRun::waitWhileVoting(const std::function<bool()> &done, int timeoutMs)
{
    const quint64 run = m_run.m_runGeneration;
    const VoteRunState &state = m_run.state();
    tallix::waitUntil(
        [&] {
            // Tested first, so that an outdated wait ends without refreshing the display of the
            // run that replaced it.
            if (!m_run.StillThisRun(run))
                return true;
            m_run.RefreshVoteDisplay(false);
            return state.voteEnded || state.voteCancelled || (done && done());
        },
        timeoutMs,
        20);
    return m_run.StillThisRun(run);
}

int TextRatingRun::countdownWaitMs() const
{
    const formats::VoteDefinition &def = m_run.definition();
    // When the presenter closes the vote or starts the timer, the seconds set no limit to the
    // wait. Otherwise 30 seconds give 30 * 1000 + 10000 = 40000 ms.
    if (def.ManualClose == 1 || def.ManualStartTimer)
        return kPresenterWaitMs;
    return def.CountdownSeconds * 1000 + kCountdownSlackMs;
}

bool TextRatingRun::countdownOver() const
{
    const VoteRunState &state = m_run.state();
    // A vote closed by hand is never over by time, and in phase 0 or 1 the Tag is not looked at
    // yet.
    if (m_run.definition().ManualClose == 1 || state.countdownPhase <= 1)
        return false;
    const vcast *box = m_run.votesCastForm();
    // The rounded Tag decides: "0.5" rounds to the even 0 and is over, "0.6" rounds to 1 and is
    // not. Past phase 1 a missing window counts as over, as there is nothing left to read.
    return !box || tallix::roundHalfEven(tallix::val(box->Tag)) <= 0;
}

void TextRatingRun::reportRecord(const RecordWriteResult &record)
{
    if (!record.saved())
        prompt().msgBox(record.message, Msg::Exclamation, kAppTitle);
}

void TextRatingRun::finishProgram()
{
    if (m_run.m_status)
        m_run.m_status->WriteVoteStatus(result_word::VoteFinished);
    m_run.EndVoting();
}

// ---- text votes -----------------------------------------------------------------------------

void TextRatingRun::StartTextVote(int question)
{
    Q_UNUSED(question);
    VoteRunState &state = m_run.state();
    ensureVotesCast();
    ResetKeypadValues(state);
    m_run.RefreshVoteDisplay(false);
    ShowWindows::GrabCursor(m_run.votesCastForm());
    state.notVotedCount = 0;
    // Cleared before collecting starts; clearing the flags afterwards could wipe out an end or a
    // quit that has already come in.
    state.voteEnded = false;
    state.voteCancelled = false;
    if (vcast *box = m_run.votesCastForm()) {
        box->setCounter(QStringLiteral("0"));
        box->setFocus();
    }
    beginCollecting(false);
    if (!state.keyboardVoting())
        m_run.RefreshVoteDisplay(false);
}

void TextRatingRun::StartTextPoll()
{
    // From 0 on this is the index of the poll's question, which makes FinishTextVote() start the
    // next one instead of ending the program.
    m_pollQuestion = 0;
    StartTextVote(m_pollQuestion);
}

void TextRatingRun::RunTextCountdownVote()
{
    VoteRunState &state = m_run.state();
    m_pollQuestion = -1;
    ensureVotesCast();
    ResetKeypadValues(state);
    m_run.RefreshVoteDisplay(false);
    state.voteEnded = false;
    state.voteCancelled = false;
    // The count-down itself runs on the votes-cast window (set up with the window).
    if (vcast *box = m_run.votesCastForm()) {
        ShowWindows::GrabCursor(box);
        box->show();
        box->raise();
        box->setFocus();
    }
    beginCollecting(false);
    // False means that another run has taken over; closing now would end that run's vote.
    if (!waitWhileVoting([this] { return countdownOver(); }, countdownWaitMs()))
        return;
    // The time is up: the vote ends and is saved as if the presenter had ended it.
    if (!state.voteEnded)
        m_run.CloseVoting(m_run.votesCastForm());
}

void TextRatingRun::FinishTextVote()
{
    m_run.UnloadNotVotedStrip();
    const formats::VoteDefinition def = viewOfDefinition(hasTextChart());
    const TextVoteFinish finish = FinishTextVoteRecord(m_run.state(), def);
    // A failed write is reported, yet the chosen step still follows.
    if (finish.recordWritten)
        reportRecord(finish.record);
    switch (finish.step) {
    case TextFinishStep::EndProgram:
        finishProgram();
        return;
    case TextFinishStep::DrawChart:
        charts.buildTextChart();
        return;
    case TextFinishStep::NextQuestion:
        break;
    }
    // A poll: the next question starts once this end has reached the controller.
    const int questions = qMax<int>(def.TextSetCount, 1);
    // With 3 questions, indexes 0 and 1 lead on to the next, and at 2 the test 2 + 1 >= 3 ends the
    // poll. A TextSetCount of 0 counts as one question.
    if (m_pollQuestion < 0 || m_pollQuestion + 1 >= questions) {
        m_pollQuestion = -1;
        finishProgram();
        return;
    }
    ++m_pollQuestion;
    const quint64 run = m_run.m_runGeneration;
    // The generation is captured by value, so a start still queued when another run begins does
    // nothing. With m_run as the context object, Qt drops the call if that object is destroyed
    // first.
    QTimer::singleShot(0, &m_run, [this, run] {
        if (m_run.StillThisRun(run))
            StartTextVote(m_pollQuestion);
    });
}

void TextRatingRun::RunTextSequenceVote()
{
    VoteRunState &state = m_run.state();
    const formats::VoteDefinition &def = m_run.definition();
    const int selections = qMax<int>(def.selectionCount(), 0);
    m_pollQuestion = -1;
    ensureVotesCast();
    SizeKeypadArrays(state, true, selections);
    // Bounded by the rows and columns really present as well as by the keypad and selection
    // counts, so a smaller table is not overrun.
    for (qint32 k = 0; k < state.keypadsHi && k < state.sequenceValues.size(); ++k) {
        QList<float> &row = state.sequenceValues[k];
        for (int s = 0; s < selections && s < row.size(); ++s)
            row[s] = keypad_value::NoAnswer;
    }
    ResetKeypadValues(state);
    state.voteEnded = false;
    state.voteCancelled = false;
    state.currentSelection = 0;
    if (vcast *box = m_run.votesCastForm())
        box->currentSel = 0;
    m_run.BeginCollecting();

    const QString base = state.baseType;
    for (int i = 0; i < selections; ++i) {
        state.currentSelection = qint16(i);
        m_run.votesCast().ShowSelectionPrompt(i + 1);
        // Each selection is collected as a vote of its own: a receiver is asked to start it.
        if (!state.keyboardVoting()) {
            if (comms *link = m_run.commsForm())
                link->StartVote();
        } else {
            state.voteStartTime.start();
            if (vcast *box = m_run.votesCastForm())
                box->setCounter(QStringLiteral("K'Board"));
        }
        // Only with the base type "PDK" does a quit end the wait by itself. With the others the
        // wait lasts until voteEnded is set, another run begins or the presenter's time runs out.
        const bool endsOnQuit = base == QLatin1String("PDK");
        const quint64 run = m_run.m_runGeneration;
        tallix::waitUntil(
            [&] {
                return !m_run.StillThisRun(run) || state.voteEnded || (endsOnQuit && state.voteCancelled);
            },
            kPresenterWaitMs,
            20);
        if (!m_run.StillThisRun(run))
            return;
        // Copied before the reset below clears the keypad values, and before the test for a quit,
        // so the answers of a selection broken off are kept too.
        if (SelectionFromKeypadValues(base))
            CopySelectionValues(state, i);
        // A quit or a timeout skips the remaining selections, but the records are still written
        // below.
        if (!state.voteEnded)
            break;
        state.voteEnded = false;
        ResetKeypadValues(state);
        state.notVotedCount = 0;
        if (vcast *box = m_run.votesCastForm()) {
            box->currentKeypad = state.keypadsLo - 1;
            ++box->currentSel;
        }
    }
    m_run.m_collecting = false;

    if (vcast *box = m_run.votesCastForm())
        box->close();
    QCoreApplication::processEvents();
    tallix::pumpFor(kSelectionPauseMs);

    // The answers are kept whether or not a chart follows.
    reportRecord(AppendSequenceRecords(state, def));
    // Both are needed: the definition must ask for a chart and the operation that shows it must be
    // set.
    const bool chart = def.ShowGraphs && bool(charts.showChartWindow);
    if (!chart) {
        finishProgram();
        return;
    }
    // For these two displays the pause grows with the vote: 4 selections add 4 * 500 ms = 2
    // seconds before the chart window appears.
    if (def.SequenceDisplay == 1 || def.SequenceDisplay == 2) {
        for (int i = 0; i < selections; ++i)
            tallix::pumpFor(kSelectionPauseMs);
    }
    charts.showChartWindow();
}

// ---- rating votes ---------------------------------------------------------------------------

void TextRatingRun::StartRatingItem(int item)
{
    VoteRunState &state = m_run.state();
    ResetKeypadValues(state);
    ensureVotesCast();
    ShowWindows::GrabCursor(m_run.votesCastForm());
    state.notVotedCount = 0;
    state.voteEnded = false;
    state.voteCancelled = false;
    if (vcast *box = m_run.votesCastForm())
        box->setCounter(QStringLiteral("0"));
    // The window is prepared and faded in for the first item only; for later items just the mark
    // moves.
    if (item == 0 && charts.prepareRatingWindow)
        charts.prepareRatingWindow();
    if (charts.markRatingItem)
        charts.markRatingItem(item);
    // Lets the events queued by preparing and marking be handled before the window is faded in.
    pumpTimes(kRatingSettlePasses);
    if (item == 0 && charts.fadeInRatingWindow)
        charts.fadeInRatingWindow();
    if (vcast *box = m_run.votesCastForm())
        box->raise();
    m_run.RefreshVoteDisplay(false);
    if (vcast *box = m_run.votesCastForm(); box && box->isVisible() && box->isEnabled())
        box->setFocus();
    // The only start that asks for the keypads timer, and it takes effect in keyboard voting
    // alone.
    beginCollecting(true);
    if (state.keyboardVoting())
        QCoreApplication::processEvents();
}

void TextRatingRun::RestartRating(bool fromFirstItem)
{
    VoteRunState &state = m_run.state();
    // Without this flag the current item is voted again and the charts of the earlier items stay.
    if (fromFirstItem) {
        state.seriesRound = 0;
        // The item charts are built anew as the items are voted again.
        if (ResultChart *chart = m_run.resultChart(); chart && chart->loadedForm()) {
            FrmTChart &form = *chart->loadedForm();
            // Runs from the last chart down to 1; chart 0 is not touched.
            for (int k = form.chartCount() - 1; k >= 1; --k) {
                form.TChart(k).RemoveAllSeries();
                form.TChart(k).hide();
            }
        }
    }
    if (vcast *box = m_run.votesCastForm())
        box->currentKeypad = state.keypadsLo - 1;
    state.votesCast = 0;
    StartRatingItem(state.seriesRound);
    // Set once the item has been started again; FinishRatingItem() and the next start through
    // Run() clear it.
    state.restarted = true;
}

void TextRatingRun::ShowRatingChartWindow(bool show)
{
    ResultChart *chart = m_run.resultChart();
    FrmTChart *form = chart ? chart->loadedForm() : nullptr;
    if (!form)
        return;
    if (show) {
        form->show();
        form->MakeTopMost();
    } else {
        form->hide();
    }
}

void TextRatingRun::RunRatingItemCountdown(int item)
{
    VoteRunState &state = m_run.state();
    ResetKeypadValues(state);
    m_run.RefreshVoteDisplay(false);
    state.voteEnded = false;
    state.voteCancelled = false;
    if (item == 0 && charts.prepareRatingWindow)
        charts.prepareRatingWindow();
    if (charts.markRatingItem)
        charts.markRatingItem(item);
    pumpTimes(kRatingSettlePasses);
    ensureVotesCast();
    vcast *box = m_run.votesCastForm();
    if (box) {
        ShowWindows::GrabCursor(box);
        box->show();
        box->raise();
        box->setFocus();
    }
    beginCollecting(false);
    // The missing window is tested here as well, because countdownOver() stays false without it
    // when the vote is closed by hand or the phase is still 0 or 1.
    if (!waitWhileVoting([this] { return countdownOver() || !m_run.votesCastForm(); }, countdownWaitMs()))
        return;
    if (!state.voteEnded)
        m_run.CloseVoting(m_run.votesCastForm());
}

void TextRatingRun::FinishRatingItem()
{
    VoteRunState &state = m_run.state();
    state.restarted = false;
    m_run.UnloadNotVotedStrip();
    if (vcast *box = m_run.votesCastForm())
        box->close();
    desk::hideCursor();
    QCoreApplication::processEvents();

    const formats::VoteDefinition def = viewOfDefinition(hasRatingChart());
    const RatingItemFinish finish = FinishRatingItemRecord(state, def);
    // A skipped item draws, reports and ends nothing here, but CloseVoting() still goes on to its
    // test for further items.
    if (finish.skipped)
        return;
    switch (finish.chart) {
    case RatingItemChart::None:
        break;
    case RatingItemChart::BuildHidden:
        charts.buildRatingChart(finish.chartNumber, false);
        break;
    case RatingItemChart::BuildAndShow:
        // The main chart is hidden before the item's chart is built for showing; a chart built
        // hidden leaves it alone.
        if (charts.hideMainChart)
            charts.hideMainChart();
        charts.buildRatingChart(finish.chartNumber, true);
        break;
    }
    reportRecord(finish.record);
    if (finish.endProgram)
        finishProgram();
}

void TextRatingRun::HighlightRatingWinner()
{
    VoteRunState &state = m_run.state();
    const formats::VoteDefinition &def = m_run.definition();
    if (charts.showItemCharts)
        charts.showItemCharts();
    // Winners are marked only when RateHighlight is 1 and both operations are set. The result
    // counts as shown in either case.
    if (def.RateHighlight == 1 && charts.ratingItemScores && charts.highlightItems)
        charts.highlightItems(RatingWinners(charts.ratingItemScores(), def.RateItemCount));
    state.ratingResultShown = true;
}

// True means that the closing was handled here, even if the run was replaced meanwhile. False
// comes only for types other than 6, 7 and 8, with nothing done.
bool TextRatingRun::CloseVoting()
{
    const formats::VoteDefinition &def = m_run.definition();
    if (isTextType(def.VoteType)) {
        FinishTextVote();
        return true;
    }
    if (def.VoteType != 7)
        return false;
    VoteRunState &state = m_run.state();
    if (comms *link = m_run.commsForm())
        link->EndVote();
    // Sent for this item: the caller must not end the next item's vote on the controller.
    m_run.m_endVoteSent = true;
    // Noted before the pause, because events run during it and can bring a restart; the item then
    // must not be recorded.
    const quint64 run = m_run.m_runGeneration;
    tallix::pumpFor(kRatingEndPauseMs);
    if (!m_run.StillThisRun(run))
        return true;
    FinishRatingItem();
    // Tested again, since finishing the item handles events and may show a message, during which
    // another run can begin.
    if (!m_run.StillThisRun(run))
        return true;
    // While items remain, the next one starts from here and ratingInProgress stays set. The
    // winners, the chart window and the clearing of that flag wait for the last item.
    if (MoreRatingItems(state, def)) {
        m_run.RunVote(state.seriesRound);
        return true;
    }
    HighlightRatingWinner();
    if (charts.showChartWindow)
        charts.showChartWindow();
    state.ratingInProgress = false;
    return true;
}

}  // namespace tallix::vote
