#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"

namespace tallix::rirare {

// The "Sifter/Sorter" tab of the Preferences window: its controls, built, filled and read.
struct SifterTab
{
    QLineEdit *sifterTitleText = nullptr;
    std::array<QComboBox *, 2> Combo1{}, Combo2{};
    std::array<QLineEdit *, 2> sifterOptionText{};
    std::array<QCheckBox *, 3> sifterCheck{};
    QComboBox *ComboSifter = nullptr;
    std::array<QLabel *, 2> imagesifter{};  // previews of the two option pictures

    // Adds the tab to tabs, which owns its option groups.
    void build(QTabWidget *tabs);
    void fill(const PendingPreferences &s);
    void read(PendingPreferences &s) const;
};

}  // namespace tallix::rirare
