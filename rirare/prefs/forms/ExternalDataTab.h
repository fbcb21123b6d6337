#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"

namespace tallix::rirare {

// The "External Data" tab of the Preferences window: its controls, built, filled and read.
struct ExternalDataTab
{
    QListWidget *List5 = nullptr, *List6 = nullptr;
    QGroupBox *Frame44 = nullptr;  // "Data"
    QLineEdit *Text5 = nullptr;
    QPushButton *Command31 = nullptr;  // Reset
    QButtonGroup *checkBenchmark = nullptr;
    QLineEdit *textBenchmark = nullptr;
    ColourSwatch *frameBenchMarkTextColour = nullptr, *frameBenchMarkDotColour = nullptr,
                 *frameBenchMarkLineColour = nullptr;
    QCheckBox *checkBenchMarkTextColourDefault = nullptr;
    QCheckBox *CheckDisplayBenchmarks = nullptr;

    // Adds the tab to tabs, which owns its option groups.
    void build(QTabWidget *tabs);
    void fill(const PendingPreferences &s);
    void read(PendingPreferences &s) const;
};

}  // namespace tallix::rirare
