#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"

#include <utility>

namespace tallix::rirare {

class PreferencesHost;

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

    // The lists pick an item and an assessment; the box edits that cell's benchmark in process
    // at once; Reset empties them all. Boxes show over window.
    void connectBenchmarks(RirareProcess &process, PreferencesHost &host, QWidget *window);

private:
    void benchmarkItemChosen();
    void benchmarkAssessmentChosen();
    // The option count of the chosen cell's vote, in the frame's title and as the value's limit.
    void showOptions();
    void showBenchmark(std::pair<int, int> cell);
    void benchmarkTyped();
    void resetBenchmarks();

    RirareProcess *m_process = nullptr;
    PreferencesHost *m_host = nullptr;
    QWidget *m_window = nullptr;
};

}  // namespace tallix::rirare
