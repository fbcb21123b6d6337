#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"

#include <memory>

namespace tallix::sound {
class MediaPlayer;
}

namespace tallix::rirare {

// The "Voting" tab of the Preferences window: its controls, built, filled and read.
struct VotingTab
{
    VotingTab();
    ~VotingTab();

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

    // The letters' box serves "Abbreviate to" only.
    void connectScale(QWidget *window);
    // The end-of-vote sound: the switch (stored unless loading), the file picked (stored in
    // process at once) and the preview player. Boxes show over window.
    void connectSound(RirareProcess &process, QWidget *window, const bool &loading);
    void browseSound();
    const sound::MediaPlayer &player() const { return *m_player; }

private:
    void soundSwitched(bool on);

    RirareProcess *m_process = nullptr;
    QWidget *m_window = nullptr;
    std::unique_ptr<sound::MediaPlayer> m_player;
};

}  // namespace tallix::rirare
