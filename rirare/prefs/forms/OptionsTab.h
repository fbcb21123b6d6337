#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"

namespace tallix::rirare {

// The "Options" tab of the Preferences window: its controls, built, filled and read.
struct OptionsTab
{
    QTabWidget *SSTab2 = nullptr;  // the inner tabs
    QCheckBox *chk_OwnerEnabled = nullptr, *chk_SublistEnabled = nullptr;
    QListWidget *List2 = nullptr, *List1 = nullptr, *List3 = nullptr, *List4 = nullptr;
    // Add, Delete, Edit under each list: owner types (Command15-17), owners (Command20, 19, 18),
    // sublists (Command26, 25, 24), members (Command21-23).
    std::array<QPushButton *, 3> ownerTypeButtons{}, ownerButtons{}, sublistButtons{}, memberButtons{};
    QPushButton *Command27 = nullptr;  // Populate to all types
    QPushButton *Command33 = nullptr, *Command34 = nullptr, *Command35 = nullptr, *Command36 = nullptr;
    QListWidget *listLookup = nullptr;
    std::array<QLineEdit *, 6> boxCaption{};
    std::array<QCheckBox *, 6> CheckUseBox{};
    QButtonGroup *opt_short = nullptr, *opt_zoom = nullptr;
    QCheckBox *chk_shortTextAuto = nullptr;
    QComboBox *comboLookUpName = nullptr, *comboLookUpText = nullptr;
    QCheckBox *CheckFilter = nullptr;
    QListWidget *lst_SubgroupFilter = nullptr;

    // Adds the tab to tabs, which owns its option groups.
    void build(QTabWidget *tabs);
    void fill(const PendingPreferences &s);
    void read(PendingPreferences &s) const;
};

}  // namespace tallix::rirare
