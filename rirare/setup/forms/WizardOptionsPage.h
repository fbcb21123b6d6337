#pragma once

#include "rirare/setup/forms/WizardDisplayTab.h"
#include "rirare/setup/forms/WizardGraphingTab.h"
#include "rirare/setup/forms/WizardVotingTab.h"

#include <QString>

#include <array>

class QTabWidget;
class QWidget;

namespace tallix::rirare {

// The wizard's "Options" page: its three option tabs, each filled as it is shown, and the run
// order's effect on the graphs offered.
class WizardOptionsPage : public WizardVotingTab, public WizardGraphingTab, public WizardDisplayTab
{
public:
    explicit WizardOptionsPage(WizardPageHost &host);

    // The run order chosen on the options page (0 item list, 1 assessment).
    void runByOption_Click(int index);
    // A change of option tab: the boxes of unused and balance assessments, then the tab shown.
    void SSTab_Options_Click();
    // The background preview: opens "Background setting".
    void Img_bgnd_Click();

    QTabWidget *SSTab_Options = nullptr;

protected:
    QWidget *buildOptionsPage();
    // The page entered: the assessment texts into the captions, then each tab filled in turn.
    void enterOptions(const std::array<QString, 9> &assessmentTexts);
    int usedAssessments() const;

private:
    WizardPageHost &m_host;
    RirareProcess &m_process;
};

}  // namespace tallix::rirare
