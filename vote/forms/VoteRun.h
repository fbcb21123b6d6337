#pragma once

#include "formats/VoteDefinition.h"
#include "platform/desk/Processes.h"
#include "platform/ppt/PptApplication.h"
#include "vote/VoteFiles.h"
#include "vote/VoteKinds.h"
#include "vote/VoteRunState.h"
#include "vote/forms/ShowWindows.h"
#include "vote/forms/vcast.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QWidget;

namespace tallix::vote {

class comms;
class keypadsNotVoted;
class TextRatingRun;
class CountdownVote;
class SequenceVote;
class DynamicVote;
class VoteKeys;
class VotesCastDisplay;
class ResultChart;

// The vote runner's program: start-up, the link to the controller, the dispatch of the vote
// kinds, the revote and the end of the vote. One per process. The kinds, the presenter's keys
// and the votes-cast window's side of the run are collaborators working on this run.
class VoteRun : public QObject
{
    Q_OBJECT
    friend class TextRatingRun;
    friend class CountdownVote;
    friend class SequenceVote;
    friend class DynamicVote;
    friend class VoteKeys;
    friend class VotesCastDisplay;

public:
    VoteRun();
    ~VoteRun() override;

    // Start-up: checks, the controller, the definition, the link, the window, then the vote.
    // Returns when the vote runs on events (or the program has ended through EndVoting).
    void Main(const QString &commandLine);

    void RunVote(int item);
    void StartStandardVote();
    // Throws the running vote away and starts it again from the definition.
    void RunRevote();
    // Shows the earlier results of this vote with Zazude and acts on its word. From start-up,
    // true means the vote goes on.
    bool OfferPreviousResults(bool fromStartUp);
    // Hands the show over to a macro of the add-in and ends.
    void HandOverToAddIn(const QString &macro);
    void CloseVoting(QWidget *caller);
    void FinishVote();
    // The single end of the program: tells the controller, puts PowerPoint and the cursor back,
    // moves on when asked, closes every window and ends the process (through exitProgram).
    void EndVoting();
    void RefreshVoteDisplay(bool forced);
    // The keypads-not-voted strip: brought up by RefreshVoteDisplay, gone at every end of a vote.
    void LoadNotVotedStrip();
    void UnloadNotVotedStrip();
    keypadsNotVoted *notVotedStrip() const;
    // Text and rating votes; its chart operations are set by the owner of the chart window.
    TextRatingRun &textRatingRun();
    // The test key: a random answer for every keypad of the range without one.
    void GenerateRandomVotes();
    void SendNextSlide();
    // True when the presentation program shows no slide show any more (or cannot be reached).
    static bool NoShowIn(const ppt::SlideShowWindows &shows);
    // The slide show has gone: the vote ends with it, without asking for another slide.
    void EndWithTheShow();
    // Writes the line of a vote still collecting when the show has gone.
    void SaveAnswersWithoutTheShow();

    // The result chart of the vote on its window over the slide show. True when the window
    // shows it and waits: the presenter's key on it ends or restarts the vote.
    bool DrawResultChart();

    // The vote takes answers from now on: its box takes keys.
    void BeginCollecting();

    VoteRunState &state() { return m_state; }
    formats::VoteDefinition &definition() { return m_def; }
    comms *commsForm() const { return m_comms.get(); }
    vcast *votesCastForm() const { return m_vcast.data(); }
    ShowWindows &windows() { return m_windows; }
    VotesCastDisplay &votesCast() { return *m_votesCast; }
    VoteKeys &keys() { return *m_keys; }

    // Ends the process; replaceable in tests.
    std::function<void(int)> exitProgram;

private:
    std::optional<int> ShowSlideNumber();
    bool CheckSlideUnchanged();
    // Reads voteFile; a definition that cannot be read ends the program with its word.
    bool LoadDefinition();
    void LoadComms();
    void OnDataText();
    void ApplyDataText(const QString &text);
    void SendCommand(const QString &command, bool wait);
    // Waits while the vote runs: until it ended or was quit, done() holds, the program ends or a
    // revote replaced this run. False when the run was replaced or the program is ending.
    bool WaitForVote(const std::function<bool()> &done = {});
    bool StillThisRun(quint64 run) const { return run == m_runGeneration && !m_ending; }
    void UnloadWindowsExceptComms();
    // The series menu's "Continue voting": the vote collects again with the answers it holds.
    void ContinueVoting();
    ResultChart *resultChart();
    // Watches the slide show once the votes-cast window no longer does (the result chart, the
    // series menu): a vote outlives neither its show nor its presentation program.
    void ShowWatch_Timer();

    VoteRunState m_state;
    formats::VoteDefinition m_def;
    std::unique_ptr<VoteStatusWriter> m_status;
    std::unique_ptr<comms> m_comms;
    QPointer<vcast> m_vcast;
    QPointer<keypadsNotVoted> m_notVoted;
    std::unique_ptr<TextRatingRun> m_textRating;
    std::unique_ptr<CountdownVote> m_countdown;
    std::unique_ptr<SequenceVote> m_sequence;
    std::unique_ptr<DynamicVote> m_dynamic;
    std::unique_ptr<VoteKeys> m_keys;
    std::unique_ptr<VotesCastDisplay> m_votesCast;
    ShowWindows m_windows;
    ppt::Application m_ppt;
    // One running vote per user: a later instance asks this one to close through the hidden
    // window titled as the application.
    desk::SingleInstance m_instance;
    std::unique_ptr<QWidget> m_appWindow;
    bool m_ending = false;
    bool m_endVoteSent = false;
    bool m_collecting = false;  // a vote takes answers; keys before or after it are ignored
    bool m_keepJournal = false;  // unsaved answers stay in the journal for the next start
    bool m_inData = false;  // the data handler runs; a nested change is taken up after it
    bool m_dataAgain = false;
    // Counts the runs of this process (a revote starts a new one); a wait of an earlier run
    // returns once a later one began.
    quint64 m_runGeneration = 0;
    QPointer<QWidget> m_liveChart;  // the live chart of a dynamic vote, closed by the end keys
    QString m_commandLine;
    std::function<void()> m_showSeriesMenu;  // the series menu of a series run
    bool m_keyStreamLinked = false;
    QTimer *m_showWatch = nullptr;
    bool m_showWatchBusy = false;
};

}  // namespace tallix::vote
