#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"

namespace tallix::rirare {

// The "Scatter Graph" tab of the Preferences window: its controls, built, filled and read.
struct ScatterGraphTab
{
    QCheckBox *runByShowScatter = nullptr;
    QButtonGroup *runByShowScatterOption = nullptr;
    QButtonGroup *blobSizeOption = nullptr;
    QComboBox *ComboBlob = nullptr;
    QButtonGroup *blobShowHide = nullptr;

    // Adds the tab to tabs, which owns its option groups.
    void build(QTabWidget *tabs);
    void fill(const PendingPreferences &s);
    void read(PendingPreferences &s) const;

    // The scatter options follow the scatter box while it is enabled.
    void connectScatter(QWidget *window);
};

}  // namespace tallix::rirare
