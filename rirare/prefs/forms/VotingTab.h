#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"

namespace tallix::rirare {

// The "Voting" tab of the Preferences window: its controls, built, filled and read.
struct VotingTab
{
    QButtonGroup *graphPercentOrNumber = nullptr;
    QButtonGroup *OptionScatterScale = nullptr;
    QLineEdit *TextScatterScaleAbbreviate = nullptr;
    QButtonGroup *CheckUseLivePostal = nullptr;
    QCheckBox *opt_abstain = nullptr;
    QButtonGroup *startFromOptionButton = nullptr;
    QCheckBox *runningOrderTrapMouse = nullptr;
    QCheckBox *chk_EndOfVoteSound = nullptr;
    QLineEdit *txt_EndOfVoteSound = nullptr;
    QPushButton *cmd_EndOfVoteSoundBrowse = nullptr;
    QToolButton *WMP = nullptr;  // the preview player's play and stop

    // Adds the tab to tabs, which owns its option groups.
    void build(QTabWidget *tabs);
    void fill(const PendingPreferences &s);
    void read(PendingPreferences &s) const;
};

}  // namespace tallix::rirare
