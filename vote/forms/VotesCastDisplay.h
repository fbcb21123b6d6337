#pragma once

#include <QString>

namespace tallix::vote {

class VoteRun;

// The box's note while the keypads' controller is reached again.
extern const QString kLinkLostCaption;

// The run's side of the votes-cast window: loading and placing it, its texts for the vote's
// kind, the counter, and its timers (the watch on the slide show, the not-voted refresh).
class VotesCastDisplay
{
public:
    explicit VotesCastDisplay(VoteRun &run);

    void Load();
    // The caption, prompt and counter for the vote's kind; a count-down starts its clock here.
    void Update();
    void StyleVoteBoxText();
    void ShowSelectionPrompt(int n);
    void RecountVotes();
    // While the keypads' controller is reached again the box says so under its counter.
    void ShowLinkLost(bool lost);
    // Timers of the window.
    void Tmr_AppOpen_Timer();
    void tmr_KeypadsNotVoted_Timer();

private:
    VoteRun &m_run;
    bool m_appOpenBusy = false;
};

}  // namespace tallix::vote
