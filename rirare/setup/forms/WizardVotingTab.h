#pragma once

#include "rirare/store/RirareProcess.h"

#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace tallix::rirare {

class WizardPageHost;

// The wizard's "Voting / CoI" option tab: the run order and the two circles of influence with
// their settings and colour dialogs.
class WizardVotingTab
{
public:
    explicit WizardVotingTab(WizardPageHost &host);

    // The circle-of-influence choice of set s (0, 1) and its dialogs.
    void ComboListCircleOf_Click(int s);
    void Cmd_CoISettings_Click(int s);
    void Cmd_CoIColour_Click(int s);

    QButtonGroup *runByOption = nullptr;  // 0 item list, 1 assessment
    QLabel *lbl_assessment = nullptr;
    QLabel *lbl_coi = nullptr;
    QLabel *lbl_noCoI = nullptr;
    QWidget *frame_coioptions = nullptr;
    std::array<QComboBox *, 2> ComboListCircleOf{};
    std::array<QPushButton *, 2> Cmd_CoISettings{};
    std::array<QPushButton *, 2> Cmd_CoIColour{};

protected:
    QWidget *buildVotingTab();
    // From the process, with used assessments in use.
    void fillVoting(int used);

private:
    WizardPageHost &m_host;
    RirareProcess &m_process;
};

}  // namespace tallix::rirare
