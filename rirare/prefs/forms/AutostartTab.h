#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"

namespace tallix::rirare {

// The "Autostart" tab of the Preferences window: its controls, built, filled and read.
struct AutostartTab
{
    QButtonGroup *runByOption = nullptr;
    QCheckBox *CheckrunByCategory = nullptr;
    QCheckBox *runByShowListTitle = nullptr, *runByShowListBeforePolling = nullptr, *runByShowBarGraph = nullptr,
              *CheckShowListItemIdentifier = nullptr;
    std::array<QCheckBox *, 4> resultsTable{};  // chk_ShowResultsTable and its three companions
    QButtonGroup *onFinish = nullptr;
    QLabel *doOnFinishWarning = nullptr;
    QCheckBox *CheckAutoSave = nullptr;
    QCheckBox *runByShowSelectedBeforePolling = nullptr, *runByVoteItemsLeft = nullptr;

    // Adds the tab to tabs, which owns its option groups.
    void build(QTabWidget *tabs);
    void fill(const PendingPreferences &s);
    void read(PendingPreferences &s) const;

    // Running by categories needs categories (a box over window says so); the finish's warning
    // shows with "go to next slide".
    void connectAutostart(const RirareProcess &process, QWidget *window);
};

}  // namespace tallix::rirare
