/*
 * Drives one vote's conversation with the controller over the DDE link and keeps a journal of the
 * answers it acknowledges. StartVote settles the journal, opens the link again and sends the
 * options, with the start command last. While votes come in, acknowledgements pass through
 * ExecuteDirect, which writes their answers to the journal before the controller hears of them. An
 * interrupted run's answers are fed back through replayAnswers, and the same method then keeps
 * their acknowledgement off the link. Answers, times and flags live in the VoteRunState shared
 * with the rest of the run.
 */
#include "vote/forms/comms.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "formats/VoteDefinition.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "vote/IncomingVoteData.h"
#include "vote/VoteJournal.h"
#include "vote/VoteRunState.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace tallix::vote {

using dde::DdeError;

namespace {
// Prefix of a reply that acknowledges a batch; what follows it is the text of the batch itself.
const QString kAcknowledgement = QStringLiteral("Clear//");
}  // namespace

comms::comms(VoteRunState &state, const formats::VoteDefinition &def, QWidget *parent)
    : forms::comms(forms::LinkStyle::Waiting, parent)
    , m_state(state)
    , m_def(def)
    , m_txtVoteCounter(new QLineEdit(QStringLiteral("0"), this))
    , m_txtAllowedVotes(new QPlainTextEdit(this))
    , m_tmrCloseEverything(new QTimer(this))
{
    m_txtVoteCounter->setObjectName(QStringLiteral("txt_VoteCounter"));
    m_txtAllowedVotes->setObjectName(QStringLiteral("txt_allowedVotes"));
    m_tmrCloseEverything->setObjectName(QStringLiteral("tmrCloseEverything"));
    m_tmrCloseEverything->setInterval(50);

    // A default that the owner may replace. With no slide show window on the desktop the identity
    // is empty.
    showSession = [] {
        const std::optional<desk::WindowInfo> show
            = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
        return show ? ShowSessionId(show->pid, show->handle) : QString();
    };

    connect(m_txtAllowedVotes, &QPlainTextEdit::textChanged, this, &comms::txt_allowedVotes_Change);
    connect(m_tmrCloseEverything, &QTimer::timeout, this, &comms::tmrCloseEverything_Timer);
}

comms::~comms() = default;

bool &comms::awaitingReply()
{
    // The base class works on the run's own flag, so there is no second copy to keep in step.
    return m_state.awaitingReply;
}

void comms::linkCheckSent()
{
    m_state.linkWaitStart.start();
}

QString comms::FoldBaseType(const QString &baseType)
{
    // Only the start counts, and case matters: "FW12" becomes "FW", other names pass unchanged.
    // Folding a folded name changes nothing.
    if (baseType.left(2) == QLatin1String("FW"))
        return QStringLiteral("FW");
    if (baseType.left(8) == QLatin1String("ORBITKEY"))
        return QStringLiteral("ORBITKEY");
    return baseType;
}

void comms::ReadPortInfo()
{
    SendCommandtoController(QStringLiteral("BaseInfo"), true);
    m_state.baseType = FoldBaseType(m_state.baseType);
}

bool comms::StartVote(forms::Collection collection)
{
    const QString errorTitle = QStringLiteral("Comms StartVote Error");
    const auto report = [&](DdeError error) {
        if (error != DdeError::None)
            prompt().msgBox(dde::ddeErrorText(error), Msg::OkOnly, errorTitle);
    };
    // The journal first: answers taken back are in place before any new one can arrive.
    journalCollectionStarted();
    report(relinkForStart(collection));
    // What the link still held is emptied here and at the controller before the options go out.
    // Answers of an earlier collection would otherwise count in this one.
    txt_data()->setText(QString());
    SendCommandtoController(QStringLiteral("Clear"), false);
    QCoreApplication::processEvents();
    SendCommandtoController(QStringLiteral("options=") + QString::number(m_def.AnswerCount), false);
    SendCommandtoController(QStringLiteral("StartFrom=") + QString::number(m_def.StartFrom), false);
    SendCommandtoController(QStringLiteral("ORBITKEYdisplay=") + QString::number(m_def.KeypadDisplay), false);
    SendCommandtoController(QStringLiteral("StartVote"), false);
    // The clock starts once the start command has been sent, so setting up the link is not part of
    // it.
    m_state.voteStartTime.start();
    return true;
}

void comms::EndVote()
{
    SendCommandtoController(QStringLiteral("EndVote"), false);
    m_state.voteEnded = true;
}

void comms::SendSlideRequest(const QString &word, int slideNumber)
{
    // Word and slide travel as one command, for example "NEXTSLIDE,4".
    ResetLink();
    SendCommandtoController(word + QLatin1Char(',') + QString::number(slideNumber), false);
}

DdeError comms::ExecuteDirect(const QString &command)
{
    // The text is compared as well as the flag: during a replay only the replayed batch's own
    // acknowledgement is held back, and the caller is told it succeeded. Any other batch
    // acknowledged meanwhile is still written to the journal and sent on.
    if (command.startsWith(kAcknowledgement)) {
        // Answers taken back from the journal were acknowledged by the run that took them in.
        if (m_replaying && command.mid(kAcknowledgement.size()) == m_replayText)
            return DdeError::None;
        // Kept before the controller forgets them.
        if (m_journal && m_journal->active())
            m_journal->Append(JournalAnswersOf(command.mid(kAcknowledgement.size()), m_state));
    }
    return txt_data()->linkExecute(command);
}

void comms::AnswerIncoming(const IncomingOutcome &outcome, quint64 changesWhenRead)
{
    // The reply goes first, as it may bring the next batch at once. If the text was read at change
    // 7 and the count is now 8, the text is a new one and must not be emptied.
    if (!outcome.reply.isEmpty())
        ExecuteDirect(outcome.reply);
    if (outcome.clearDataText && textChanges() == changesWhenRead)
        txt_data()->setText(QString());
}

// ---- a lost link ----------------------------------------------------------------------------

bool comms::ResumeVoteAtController()
{
    // Besides the options that StartVote sends, this names the vote and gives the abstain setting
    // and the allowed votes.
    QStringList commands{QStringLiteral("votename=") + m_state.voteFile};
    if (m_def.allowAbstain())
        commands << QStringLiteral("ABSTAIN=True");
    commands << QStringLiteral("options=") + QString::number(m_def.AnswerCount)
             << QStringLiteral("StartFrom=") + QString::number(m_def.StartFrom)
             << QStringLiteral("ORBITKEYdisplay=") + QString::number(m_def.KeypadDisplay);
    const QString allowed = m_txtAllowedVotes->toPlainText();
    // With no allowed votes the command is left out, not sent empty.
    if (!allowed.isEmpty())
        commands << QStringLiteral("PCAOPTIONS=") + allowed;
    commands << QStringLiteral("StartVote");
    for (const QString &command : std::as_const(commands)) {
        // The first error ends the sequence, so "StartVote" goes out only after each option before
        // it went through. False tells the caller that the vote was not resumed.
        if (txt_data()->linkExecute(command) != DdeError::None)
            return false;
    }
    return true;
}

// ---- the journal ----------------------------------------------------------------------------

void comms::journalCollectionStarted()
{
    // The journal's path is made from the vote file, so a run without one keeps no journal.
    if (m_state.voteFile.isEmpty())
        return;
    // Keypad n is stored at n - 1. The bound stays within the list: a highest keypad of 50 with 30
    // values checks 30, and a negative one checks none.
    const qsizetype used = qMin<qsizetype>(qMax(m_state.keypadsHi, 0), m_state.keypadValues.size());
    bool nothingAnswered = true;
    for (qsizetype i = 0; i < used && nothingAnswered; ++i)
        nothingAnswered = m_state.keypadValues.at(i) == keypad_value::NoAnswer;
    // The same collection started again (the series menu, a fresh keypad list) goes on.
    if (m_journal && m_journal->active() && !nothingAnswered
        && m_journal->header().selection == m_state.currentSelection)
        return;

    // One reading of the clock serves the header, the test of the old journal and the shift, so
    // they agree.
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    JournalHeader header;
    header.startedMs = nowMs;
    header.selection = m_state.currentSelection;
    header.slide = m_state.slideNumber;
    header.show = showSession ? showSession() : QString();
    header.votesRecSize
        = FileSizeOrNone(tallix::findFileNoCase(m_state.presentationFolder, QStringLiteral("votes.rec")));
    header.voteFile = m_state.voteFile;
    m_state.voteStartShiftMs = 0;
    if (!m_journal)
        m_journal = std::make_unique<VoteJournal>(JournalPathFor(m_state.voteFile));

    QList<JournalAnswer> carried;
    // Set before the file is read, so a journal turned down now is not considered again by this
    // process. The reading must come before Begin, which starts the journal anew at the same path.
    if (!m_journalChanceTaken) {
        m_journalChanceTaken = true;
        const JournalContents found = ReadJournal(m_journal->path());
        if (found.headerOk && JournalTakesBack(found.header, header, nowMs)) {
            // A keypad that has answered in this run already keeps its newer answer.
            for (const JournalAnswer &a : LastAnswerPerKeypad(found.answers)) {
                if (m_state.keypadValues.value(a.keypad - 1, 0) == keypad_value::NoAnswer)
                    carried << a;
            }
            // The first run's start is kept. If it began 120 seconds ago the shift is 120000 ms,
            // and a further interruption still measures from that first start.
            header.startedMs = found.header.startedMs;
            m_state.voteStartShiftMs = nowMs - found.header.startedMs;
        }
    }
    // The answers taken back go into the new journal too, so they survive another interruption.
    m_journal->Begin(header, carried);
    if (carried.isEmpty() || !replayAnswers)
        return;
    // Flag and text are both set before the handler runs, because its acknowledgement reaches
    // ExecuteDirect during this call.
    m_replaying = true;
    m_replayText = ReplayText(carried);
    replayAnswers(m_replayText);
    m_replaying = false;
    m_replayText.clear();
    // Each answer keeps the response time it had.
    for (const JournalAnswer &a : std::as_const(carried)) {
        // Done after the replay, so the journal's time is the one that stays: keypad 5 with 2350
        // ms gets 2.35 seconds at index 4. A keypad whose answer the replay did not store is
        // passed over.
        const qsizetype index = a.keypad - 1;
        if (index < m_state.keypadValues.size() && index < m_state.keypadResponseTimes.size()
            && m_state.keypadValues.at(index) != keypad_value::NoAnswer)
            m_state.keypadResponseTimes[index] = float(double(a.ms) / 1000.0);
    }
}

void comms::RemoveJournal()
{
    if (m_journal)
        m_journal->Remove();
}

void comms::txt_allowedVotes_Change()
{
    // Runs at each change of the text, also one made by code, and sends the whole list again.
    SendCommandtoController(QStringLiteral("PCAOPTIONS=") + m_txtAllowedVotes->toPlainText(), false);
}

void comms::tmrCloseEverything_Timer()
{
    // Stopped first, because the passes below run the event loop and the 50 ms timer would fire
    // again inside this handler. They let waiting events finish before the voting ends.
    m_tmrCloseEverything->stop();
    for (int i = 0; i < 1001; ++i)
        QCoreApplication::processEvents();
    if (endVoting)
        endVoting();
}

}  // namespace tallix::vote
