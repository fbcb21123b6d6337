#pragma once

#include "rirare/results/Workshop.h"
#include "rirare/voterun/VoteRun.h"

namespace tallix::rirare {

class Rirare;
class comms;
class infoForm;
class xyVoteRuntime;

// The controller link's part in the program: the participants' names read at the start, and in
// the run's votes the controller restarted when it dies, the journal of the answers and the
// notice of answers taken back.
class ControllerConnection
{
public:
    explicit ControllerConnection(Rirare &program);

    // Asks the controller for the names and waits for them a while; "1" stands when none come.
    void loadKeypadNames();
    // The link's hooks that reach the run window and the notice strip.
    void linkRunVotes();

private:
    comms *link() const;
    infoForm *info() const;
    xyVoteRuntime *runtime() const;

    Rirare &m_program;
    RirareProcess &m_process;
    VoteData &m_vote;
    Workshop &m_workshop;
    VoteRun &m_run;
};

}  // namespace tallix::rirare
