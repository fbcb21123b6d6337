#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"

namespace tallix::rirare {

// The "Assessments" tab of the Preferences window: its controls, built, filled and read.
struct AssessmentsTab
{
    QListWidget *listVotingOrder = nullptr;
    QListWidget *listVotingMessages = nullptr;
    QPushButton *Command29 = nullptr, *Cmd_NextWorkshop = nullptr, *Command30 = nullptr;
    QPushButton *Command5 = nullptr;  // "Graph properties", created hidden
    std::array<QComboBox *, 2> ComboListCircleOf{};
    std::array<QPushButton *, 2> Cmd_CoISettings{};
    std::array<QCheckBox *, 2> CheckuseCofIList{};
    QButtonGroup *OptionRAGSeverity = nullptr;
    QPushButton *Command8 = nullptr;

    // Adds the tab to tabs, which owns its option groups.
    void build(QTabWidget *tabs);
    void fill(const PendingPreferences &s);
    void read(PendingPreferences &s) const;
};

}  // namespace tallix::rirare
