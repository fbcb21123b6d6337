#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"

namespace tallix::rirare {

// The "Average/Balance" tab of the Preferences window: its controls, built, filled and read.
struct AverageBalanceTab
{
    QButtonGroup *averageDisplayOption = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *runByAverageBarCount = nullptr;
    QPushButton *Command9 = nullptr;
    QCheckBox *checkOverrideRagging = nullptr;
    ColourSwatch *runByAverageGraphBarColour = nullptr;
    QCheckBox *chk_avgradient = nullptr;
    ColourSwatch *GradientFillStartColour = nullptr;
    QLabel *lbl_gradient = nullptr;
    QButtonGroup *opt_avbarstyle = nullptr;
    std::array<QCheckBox *, 10> runByShowAverages{};
    QCheckBox *runByShowAveragesEnd = nullptr;
    ColourSwatch *theCutter = nullptr;
    QCheckBox *CheckAverageScoreIndicator = nullptr;
    QButtonGroup *opt_StatsBoxPosition = nullptr;

    // Adds the tab to tabs, which owns its option groups.
    void build(QTabWidget *tabs);
    void fill(const PendingPreferences &s);
    void read(PendingPreferences &s) const;

    // The indicator's positions follow its box; a typed bar count stops showing all bars, and
    // "All" types the item count and shows them all (stored in process at once).
    void connectAverages(RirareProcess &process, QWidget *window);
    // A gradient fills columns only: other styles clear and disable it.
    void barStyleChanged(int button);
    // The gradient's start colour shows while the gradient is on.
    void gradientChanged(bool on);
};

}  // namespace tallix::rirare
