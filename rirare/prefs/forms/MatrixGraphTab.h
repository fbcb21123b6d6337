#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"

namespace tallix::rirare {

// The "Rirare Graph" tab of the Preferences window: its controls, built, filled and read.
struct MatrixGraphTab
{
    QButtonGroup *optionPlottingAccuracy = nullptr;
    QButtonGroup *OptionRirareItemNavigation = nullptr;
    QCheckBox *CheckReOrder = nullptr;
    QGroupBox *FrameReOrder = nullptr;
    QButtonGroup *OptionReOrder = nullptr;
    QComboBox *ComboReOrder = nullptr;
    std::array<QWidget *, 4> Frame20{};
    std::array<ColourSwatch *, 4> checkBlobColor{};
    QButtonGroup *optionAveragePairing = nullptr;
    std::array<QCheckBox *, 3> checkDrawLine{};
    std::array<ColourSwatch *, 3> checkDrawLineColor{};
    QCheckBox *chk_OverlapLegend = nullptr;
    QPushButton *Command10 = nullptr, *Command28 = nullptr, *Command2 = nullptr, *Command38 = nullptr;
    QPushButton *Command4 = nullptr;  // "Layout", created hidden

    // Adds the tab to tabs, which owns its option groups.
    void build(QTabWidget *tabs);
    void fill(const PendingPreferences &s);
    void read(PendingPreferences &s) const;

    // The reorder's choices follow its box.
    void connectReorder();
};

}  // namespace tallix::rirare
