/*
 * Creates, fills and watches the votes-cast box for a VoteRun. Load makes a box or takes the one
 * still open, ties its callbacks and timers to the run, and shows it disabled; later calls change
 * its texts and counter. The box and the vote's figures belong to the run, so this class holds
 * little more than a reference and a busy flag. The box can go while events are processed, which
 * is why its pointer is tested again after calls that let events through.
 */
#include "vote/forms/VotesCastDisplay.h"

#include "common/Prompt.h"
#include "vote/VoteFiles.h"
#include "vote/VoteKinds.h"
#include "vote/forms/CountdownVote.h"
#include "vote/forms/VoteKeys.h"
#include "vote/forms/VoteRun.h"
#include "vote/forms/WindowCursor.h"
#include "vote/forms/vcast.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>

namespace tallix::vote {

namespace {
// 1440 twips an inch at 96 pixels an inch: a stored offset of 300 twips becomes 20 pixels.
constexpr double kTwipsPerPixel = 15.0;
}  // namespace

const QString kLinkLostCaption = QStringLiteral("Reconnecting...");

VotesCastDisplay::VotesCastDisplay(VoteRun &run)
    : m_run(run)
{ }

void VotesCastDisplay::ShowLinkLost(bool lost)
{
    // An empty text takes the note away again.
    if (m_run.m_vcast)
        m_run.m_vcast->setLinkStatus(lost ? kLinkLostCaption : QString());
}

void VotesCastDisplay::Load()
{
    VoteRun &run = m_run;
    // A box closed by the key or click still running goes when that is over: a fresh one.
    if (run.m_vcast && run.m_vcast->isClosed())
        run.m_vcast = nullptr;
    if (!run.m_vcast) {
        run.m_vcast = new vcast;
        // Qt deletes the box after it closes, so a later Load may have to build and wire a new
        // one.
        run.m_vcast->setAttribute(Qt::WA_DeleteOnClose);
        run.m_vcast->clicked = [&run] {
            run.keys().VotesCastClicked();
        };
        run.m_vcast->keyEvent = [&run](int key, Qt::KeyboardModifiers mods, const QString &text) {
            run.keys().Key(key, mods, text);
        };
        // The connection lives as long as the run and the timer, not this object. The lambda uses
        // this, so the display must last as long as its run.
        QObject::connect(run.m_vcast->Tmr_AppOpen(), &QTimer::timeout, &run, [this] { Tmr_AppOpen_Timer(); });
        QObject::connect(run.m_vcast->tmr_cDownTimer(), &QTimer::timeout, &run, [&run] {
            run.m_countdown->tmr_cDownTimer_Timer();
        });
        QObject::connect(run.m_vcast->tmr_KeypadsNotVoted(), &QTimer::timeout, &run, [this] {
            tmr_KeypadsNotVoted_Timer();
        });
        run.m_vcast->Tmr_AppOpen()->start();
        run.m_vcast->unloaded = [&run] {
            run.windows().ParkCursorOnShow();
        };
        // The old box is kept only as an address to compare. If the run already has a newer box
        // when this one is released, the newer pointer stays.
        run.m_vcast->released = [&run, box = run.m_vcast.data()] {
            if (run.m_vcast == box)
                run.m_vcast = nullptr;
        };
        run.m_vcast->counterChanged = [&run](const QString &caption) {
            // Every keypad of the range counted: the waiting kinds stop collecting.
            bool number = false;
            const qint32 counted = caption.toInt(&number);
            // The range includes both ends: keypads 11 to 40 are complete at 40 - 11 + 1 = 30. A
            // caption that is not a number never ends the vote, and a count-down is left to its
            // clock.
            if (run.m_def.VoteKind != qint16(VoteKind::CountDown) && number && run.m_state.notVotedClose == 1
                && counted == run.m_state.keypadsHi - run.m_state.keypadsLo + 1) {
                run.UnloadNotVotedStrip();
                run.m_state.voteEnded = true;
            }
        };
    }
    // One below the first keypad of the range: 0 for a range starting at 1.
    run.m_vcast->currentKeypad = run.m_state.keypadsLo - 1;
    // A box taken over from an earlier Load has its form loaded and skips this block. Without a
    // slide show the status is written before voting ends, and the box is not shown.
    if (!run.m_vcast->formLoaded()) {
        if (!vcast::SlideShowRunning(run.m_state.cmdStartedBy)) {
            if (run.m_status)
                run.m_status->WriteVoteStatus(result_word::VoteFinished);
            prompt().msgBox(QStringLiteral("No Slide Show"));
            run.EndVoting();
            return;
        }
        run.m_vcast->Form_Load(run.m_def.SoundFile);
    }
    run.m_vcast->chartFade = run.m_state.chartFade;
    // No input until the vote collects: the box stands disabled from its first showing on, so
    // that an enabled box always means a vote that takes keys.
    run.m_vcast->setEnabled(false);
    // A refused layout leaves before the box is placed, faded in or given the cursor.
    if (!run.m_vcast->LayOut(run.m_def))
        return;
    run.windows().PlaceChartWindow(run.m_vcast, run.m_def.VoteBoxTop, run.m_def.VoteBoxLeft, 0, 0);
    run.m_vcast->FadeIn();
    run.m_vcast->activateWindow();
    ShowWindows::GrabCursor(run.m_vcast);
}

void VotesCastDisplay::Update()
{
    if (vcast *box = m_run.m_vcast) {
        box->UpdateVotesCast(m_run.m_def);
        // Enabled, the box tells that the vote takes keys: not before it collects.
        if (!m_run.m_collecting)
            box->setEnabled(false);
    }
}

void VotesCastDisplay::StyleVoteBoxText()
{
    const formats::VoteDefinition &def = m_run.m_def;
    if (!m_run.m_vcast || def.VoteBoxText.isEmpty())
        return;
    QLabel *label = m_run.m_vcast->lbl_VcastText();
    label->setText(def.VoteBoxText);
    label->setFont(vcast::boxTextFont(def, label->font()));
    label->move(qRound(def.VoteBoxTextLeft / kTwipsPerPixel), qRound(def.VoteBoxTextTop / kTwipsPerPixel));
}

void VotesCastDisplay::ShowSelectionPrompt(int n)
{
    if (!m_run.m_vcast)
        return;
    m_run.m_vcast->setPrompt(SelectionPrompt(n));
    m_run.m_vcast->setCounter(QStringLiteral("0"));
}

void VotesCastDisplay::RecountVotes()
{
    if (m_run.m_vcast)
        m_run.m_vcast->setCounter(QString::number(m_run.m_state.votesCast));
}

void VotesCastDisplay::Tmr_AppOpen_Timer()
{
    VoteRun &run = m_run;
    // The automation calls below keep the event loop running; a tick must not start inside one.
    if (run.m_ending || !run.m_vcast || m_appOpenBusy)
        return;
    m_appOpenBusy = true;
    // Frees the flag on every way out; left set, it would make all later ticks return at once.
    const auto done = qScopeGuard([this] { m_appOpenBusy = false; });
    // A run started as "test" needs no slide show, so the checks on it are passed over.
    if (run.m_state.cmdStartedBy != QLatin1String("test")) {
        const ppt::SlideShowWindows shows = run.m_ppt.SlideShowWindows();
        if (VoteRun::NoShowIn(shows)) {
            run.EndWithTheShow();
            return;
        }
        if (run.m_state.slideNumber > 0) {
            const ppt::Slide slide = run.m_ppt.ActivePresentation().SlideShowWindow().View().Slide();
            const int shown = slide.isValid() ? slide.SlideNumber() : 0;
            // The show is moved back only after a clean reading of another slide. A failed reading
            // gives 0, which differs from any wanted slide and would otherwise cause a jump.
            if (slide.isValid() && slide.lastError().ok() && shown != run.m_state.slideNumber)
                shows.Item(1).View().GotoSlide(run.m_state.slideNumber, true);
        }
    }
    // The calls above may have let the box close, so the first test no longer holds.
    if (!run.m_vcast)
        return;
    // A visible help window comes before the box: it gets the activation and the cursor, and the
    // tick ends there.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("formHelp") && w->isVisible()) {
            w->activateWindow();
            GrabCursorOn(w, true, true);
            return;
        }
    }
    GrabCursorOn(run.m_vcast, true, false);
    if (run.m_vcast->isVisible())
        run.m_vcast->setFocus();
}

void VotesCastDisplay::tmr_KeypadsNotVoted_Timer()
{
    m_run.RefreshVoteDisplay(false);
}

}  // namespace tallix::vote
