#pragma once

#include "rirare/store/RirareProcess.h"
#include "rirare/store/VoteData.h"
#include "rirare/voterun/VoteRun.h"
#include "rirare/voterun/forms/VoteCounter.h"

class QWidget;

namespace tallix::rirare {

class BalancePairCounter;
class VoteQuitChoices;
class VoteSession;
struct VotingScreen;
class RuntimeHost;

// The keys and clicks of a vote's counter window: help, the item editor, keyboard voting on and
// off, answers typed, random answers, the keypads kept or restored, the not-voted list, revote,
// the end of the vote and the quit choices.
class CounterKeys : public CounterInput
{
public:
    // window: the run window the quit choices open over; screen: the voting screen of the vote.
    CounterKeys(RirareProcess &process, VoteData &vote, VoteRun &run, RuntimeHost &host, VoteSession &session,
        VoteCounter &counter, VoteQuitChoices &quit, BalancePairCounter &balance, const VotingScreen &screen,
        QWidget *window);

    bool counterKeyDown(QKeyEvent *event) override;
    void counterKeyPress(QChar key) override;
    void counterClicked(bool onCounter) override;

    // Recounts the answers on the counter (maxValue: the highest valid answer).
    void showVotesReceived(int maxValue);

    // The keys that end a vote, or the result display of one, and go on.
    static bool isOnwardKey(int key);

private:
    void keyboardKey(QChar key);
    bool offerKeyboard();
    void switchKeyboard();
    void endVoteByKey(bool askWhenEmpty);
    void voteKeyQuit();

    RirareProcess &m_process;
    VoteData &m_vote;
    VoteRun &m_run;
    RuntimeHost &m_host;
    VoteSession &m_session;
    VoteCounter &m_counter;
    VoteQuitChoices &m_quit;
    BalancePairCounter &m_balance;
    const VotingScreen &m_screen;
    QWidget *m_window;
};

}  // namespace tallix::rirare
