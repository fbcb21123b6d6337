#pragma once

#include "rirare/store/RirareProcess.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QWidget;

namespace tallix::rirare {

class WizardPageHost;

// The wizard's "Graphing" option tab: which graphs show during and after the run.
class WizardGraphingTab
{
public:
    explicit WizardGraphingTab(WizardPageHost &host);

    QCheckBox *runByShowBarGraph = nullptr;
    QGroupBox *frameScatter = nullptr;
    QCheckBox *runByShowScatter = nullptr;
    QButtonGroup *runByShowScatterOption = nullptr;  // 0 most recent pair, 1 cumulative
    QLabel *lbl_Scatter = nullptr;
    QGroupBox *frameAverage = nullptr;
    QGroupBox *frameAverageAfter = nullptr;
    std::array<QCheckBox *, 9> runByShowAverages{};
    QCheckBox *runByShowAveragesEnd = nullptr;
    QGroupBox *frameAverageOrder = nullptr;  // never shown in the wizard
    QButtonGroup *averageDisplayOption = nullptr;
    QLabel *lbl_average = nullptr;
    QGroupBox *frameRirare = nullptr;
    QGroupBox *frameRirareAfter = nullptr;
    std::array<QCheckBox *, 10> runByShowRirare{};  // 1..9 used
    QLabel *lbl_rirare = nullptr;

protected:
    QWidget *buildGraphingTab();
    // From the process, with used assessments in use and the run by item list or not.
    void fillGraphing(int used, bool byList);

private:
    WizardPageHost &m_host;
    RirareProcess &m_process;
};

}  // namespace tallix::rirare
