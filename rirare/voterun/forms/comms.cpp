/*
 * Carries the vote between the program and the controller over a text link: commands go out
 * through it, and each text that comes back is classified in handleLinkText(), parsed into the
 * shared VoteData and acknowledged with a Clear command. A journal on disk runs alongside: it is
 * begun before a collection starts, given each applied batch before the controller is told to
 * forget it, and begun again or removed once the vote is saved or discarded. Answers found in an
 * earlier journal can be put back into the vote when it starts.
 */
#include "rirare/voterun/forms/comms.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "rirare/voterun/RirareFiles.h"
#include "formats/ActiveKeypadsFile.h"

#include <QCheckBox>
#include <QDateTime>
#include <QTimer>

#include <cstdio>
#include <utility>

namespace tallix::rirare {

using dde::LinkMode;

comms::comms(VoteData &state, QString installFolder, QWidget *parent)
    : forms::comms(forms::LinkStyle::Waiting, parent)
    , m_state(state)
    , m_installFolder(std::move(installFolder))
    , m_chkGotData(new QCheckBox(QStringLiteral("chk_GotData"), this))
    , m_tmrNamesGuard(new QTimer(this))
{
    m_chkGotData->setObjectName(QStringLiteral("chk_GotData"));
    m_tmrNamesGuard->setObjectName(QStringLiteral("tmrNamesGuard"));
    m_tmrNamesGuard->setSingleShot(true);
    m_tmrNamesGuard->setInterval(kNamesGuardMs);
    // A names reply that never got its end marker is dropped.
    connect(m_tmrNamesGuard, &QTimer::timeout, this, [this] {
        // Checked again at the time-out, because another text may have replaced the incomplete one
        // in the meantime.
        if (ClassifyLinkText(txt_data()->text()) == LinkTextKind::IncompleteNames)
            txt_data()->setText(QString());
    });
    controllerArguments = QString();
    dataChanged = [this](const QString &text) { handleLinkText(text); };
    reportProblem = [](const QString &text) { std::fprintf(stderr, "rirare: %s\n", qPrintable(text)); };
}

comms::~comms() = default;

void comms::Form_Load()
{
    ResetLink();
    txt_data()->setText(QString());
}

void comms::executeDirect(const QString &command)
{
    txt_data()->linkExecute(command);
}

bool comms::StartVote()
{
    return startAtController(forms::Collection::New);
}

bool comms::startAtController(forms::Collection collection)
{
    // The journal first: answers taken back are in place before any new one can arrive.
    journalCollectionStarted();
    // The old text is emptied after relinking, so that it is not taken for an answer of the new
    // vote. The option count and first number go out before StartVote, so that they hold from the
    // first press.
    relinkForStart(collection);
    txt_data()->setText(QString());
    SendCommandtoController(QStringLiteral("options=") + QString::number(m_state.optionsCount));
    SendCommandtoController(QStringLiteral("StartFrom=") + QString::number(m_state.startFromValue));
    SendCommandtoController(QStringLiteral("Clear"));
    SendCommandtoController(QStringLiteral("StartVote"));
    return true;
}

// Sends the whole set-up over the link as it stands, without relinking and without touching the
// journal or the present text. The first command that fails ends it with false, and the commands
// before it have already gone out.
bool comms::ResumeVoteAtController()
{
    const QStringList commands{QStringLiteral("Abstain=") + (m_state.useZeroForAbstain ? QStringLiteral("True") : QStringLiteral("False")),
        QStringLiteral("AddTask=Vote,Voting..."),
        QStringLiteral("options=") + QString::number(m_state.optionsCount),
        QStringLiteral("StartFrom=") + QString::number(m_state.startFromValue),
        QStringLiteral("Clear"),
        QStringLiteral("StartVote")};
    for (const QString &command : commands) {
        if (txt_data()->linkExecute(command) != dde::DdeError::None)
            return false;
    }
    return true;
}

QList<JournalAnswer> comms::answersNow() const
{
    QList<JournalAnswer> answers;
    // The keypad count and the vote array can differ in length, so the shorter one sets the limit.
    const qsizetype used = qMin<qsizetype>(m_state.keypadCount, m_state.liveVotes.size());
    for (qsizetype i = 0; i < used; ++i) {
        const qint16 v = m_state.liveVotes.at(i);
        // These two values stand for no answer and are left out. Otherwise the index becomes a
        // keypad number from 1: a 3 at index 4 is written as keypad 5 with "3", and -2 is written
        // as "X".
        if (v == -1 || v == -5)
            continue;
        JournalAnswer a;
        a.keypad = qint32(i + 1);
        a.value = v == -2 ? QStringLiteral("X") : QString::number(v);
        answers << a;
    }
    return answers;
}

// Opens the journal for the vote about to start, or lets the open one go on when the same vote
// already holds answers. An empty target path means that no journal is kept.
void comms::journalCollectionStarted()
{
    const JournalTarget target = journalTarget ? journalTarget() : JournalTarget();
    if (target.path.isEmpty())
        return;
    // The same vote started at the controller again (a fresh keypad list) goes on.
    if (m_journal && m_journal->active() && m_journalVote == target.voteName && !answersNow().isEmpty())
        return;
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    JournalHeader header;
    header.startedMs = nowMs;
    header.votesRecSize = FileSizeOrNone(target.votesRec);
    header.voteFile = target.voteName;
    if (!m_journal || m_journal->path() != target.path)
        m_journal = std::make_unique<VoteJournal>(target.path);
    m_journalVote = target.voteName;
    m_journalVotesRec = target.votesRec;

    QList<JournalAnswer> carried;
    // Earlier answers are looked for once in the life of this object, so that a later vote in the
    // same run does not take up a journal written by this one.
    if (!m_journalChanceTaken) {
        m_journalChanceTaken = true;
        const JournalContents found = ReadJournal(target.path);
        if (found.headerOk && JournalTakesBackVote(found.header, header, nowMs)) {
            // A keypad that has answered in this vote already keeps its newer answer.
            for (const JournalAnswer &a : LastAnswerPerKeypad(found.answers)) {
                // Only a keypad within the count whose live vote is still -1 takes its old answer
                // back. Beyond the end of the array the lookup gives 0, which is not -1, so such a
                // keypad is dropped too.
                if (a.keypad <= m_state.keypadCount && m_state.liveVotes.value(a.keypad - 1, 0) == -1)
                    carried << a;
            }
            // The first start time is kept, so that taking a vote back repeatedly does not make
            // its journal look newer than it is.
            header.startedMs = found.header.startedMs;
        }
    }
    // A journal that cannot be begun is reported, but it does not stop the vote, and answers taken
    // back are still applied below.
    if (!m_journal->Begin(header, carried) && reportProblem)
        reportProblem(QStringLiteral("The answers of this vote cannot be kept in %1 as they come.").arg(target.path));
    if (carried.isEmpty())
        return;
    // Replayed as the text of a batch, so that the answers taken back go through the same rules as
    // those from the controller. The callbacks follow only once the vote data holds them.
    if (ApplyVoteBatch(ReplayText(carried), m_state) != BatchOutcome::Applied)
        return;
    if (answersTakenBack)
        answersTakenBack(int(carried.size()));
    if (votesReceived)
        votesReceived();
}

// With keep false the saved vote needs no journal any more and the file is removed. Otherwise the
// header takes the new size of votes.rec, since the size noted at the start no longer matches
// after saving.
void comms::JournalSaved(bool keep)
{
    if (!m_journal)
        return;
    if (!keep) {
        m_journal->Remove();
        return;
    }
    // Begun again over votes.rec as it now stands, with the answers as they stand.
    JournalHeader header = m_journal->header();
    header.votesRecSize = FileSizeOrNone(m_journalVotesRec);
    m_journal->Begin(header, answersNow());
}

void comms::JournalDiscarded()
{
    if (m_journal)
        m_journal->Remove();
}

// Does nothing while the link is down, and does not open one for the command.
void comms::SendOnce(const QString &command)
{
    if (txt_data()->linkMode() != LinkMode::None)
        executeDirect(command);
}

void comms::EndVote()
{
    SendCommandtoController(QStringLiteral("EndVote"));
    m_state.voteFinished = 1;
}

void comms::ReadPortInfo()
{
    m_chkGotData->setChecked(false);
    SendCommandtoController(QStringLiteral("BaseInfo"), true);
    SettleBaseType(m_state, fileExists(findFileNoCase(m_installFolder, kBaseKeyboard)));
    ResetLink();
    // Last, because the reply may have changed the keypad count that the arrays must follow.
    m_state.SizeKeypadArrays();
}

// Without restore, the keypads that voted become the active ones and are written to the file; if
// none voted, the file is left alone rather than emptied. With restore, the list of every port is
// written and read back, the port set-up is asked for again, and the collection is resumed.
void comms::SaveActiveKeypads(bool restore)
{
    if (!restore && m_state.votedActiveKeypads.isEmpty())
        return;
    QString text;
    if (restore) {
        text = m_state.allKeypadsList;
    } else {
        text = m_state.votedActiveKeypads.join(QLatin1Char(','));
        m_state.activeKeypads = m_state.votedActiveKeypads;
    }
    const FileResult written = SaveActiveKeypadsText(m_installFolder, text);
    if (!written && reportProblem)
        reportProblem(written.error);
    if (!restore)
        return;
    m_state.activeKeypads = LoadActiveKeypads(m_installFolder);
    m_state.allKeypadsList.clear();
    ReadPortInfo();
    // The vote goes on with the keypads of every port: presses that come meanwhile are its own.
    startAtController(forms::Collection::Resumed);
}

// Emptying the text field may bring the handler back here with an empty text, which the first case
// ends at once.
void comms::handleLinkText(const QString &text)
{
    switch (ClassifyLinkText(text)) {
    case LinkTextKind::Empty:
        return;
    case LinkTextKind::IncompleteNames:
        // Started once and not again for each further piece, so that pieces that keep coming
        // cannot put off the time-out.
        if (!m_tmrNamesGuard->isActive())
            m_tmrNamesGuard->start();
        return;
    case LinkTextKind::Names:
        m_tmrNamesGuard->stop();
        ParseNamesReply(text, m_state);
        // The controller's text is cleared too: a vote batch it put behind the names would
        // otherwise stay there unacknowledged, and the controller would send nothing more.
        executeDirect(QStringLiteral("Clear"));
        txt_data()->setText(QString());
        m_chkGotData->setChecked(true);
        return;
    case LinkTextKind::BaseInfo: {
        const BaseInfoResult r = ParseBaseInfo(text, m_state);
        if (!r.rejectedKeypadCount.isEmpty() && reportProblem)
            reportProblem(QStringLiteral("The controller's keypad count %1 is out of range; %2 is kept.")
                              .arg(r.rejectedKeypadCount)
                              .arg(m_state.keypadCount));
        if (r.hadPortLine) {
            m_state.activeKeypads = LoadActiveKeypads(m_installFolder);
            // Written once with the keypads of every port, so that every receiver counts. The
            // controller's text is cleared first: the set-up asked for again is then a change
            // that reaches this form, not the same text again, which it would not send.
            if (!formats::ActiveKeypadsFileExists(m_installFolder)) {
                executeDirect(QStringLiteral("Clear"));
                // This asks for the base information again, and the reply comes back through this
                // handler. By then the file has been written, so the reply does not write it a
                // second time.
                SaveActiveKeypads(true);
            }
        }
        executeDirect(QStringLiteral("Clear"));
        txt_data()->setText(QString());
        return;
    }
    case LinkTextKind::VoteBatch:
        switch (ApplyVoteBatch(text, m_state)) {
        case BatchOutcome::NotComplete:
            // Neither acknowledged nor emptied, so that the rest of the batch can still arrive.
            return;
        case BatchOutcome::NoVotes:
            executeDirect(QStringLiteral("Clear"));
            txt_data()->setText(QString());
            return;
        case BatchOutcome::Applied:
            // Kept before the controller forgets them.
            if (m_journal && m_journal->active())
                m_journal->Append(JournalAnswersOf(text, m_state.keypadCount));
            // The batch's own text goes with the command, so that the acknowledgement names the
            // votes that were applied. Listeners are told last, when the votes are stored and
            // acknowledged.
            executeDirect(QStringLiteral("Clear//") + text);
            if (votesReceived)
                votesReceived();
            return;
        }
    }
}

}  // namespace tallix::rirare
