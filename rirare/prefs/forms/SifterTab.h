#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"

class QPoint;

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

    // The picture set chosen (stored unless loading), the Format menu of each sifter text and the
    // picture set's previews. Menus and boxes show over window.
    void connectFormats(RirareProcess &process, QWidget *window, const bool &loading);
    // The Format menu of a sifter text (0 title, 1 and 2 the option texts) and its two items,
    // which change that text's font or colour in process at once.
    void showFormatMenu(int target, const QPoint &at);
    void setFormatTarget(int target) { m_formatTarget = target; }
    void menuFont_Click();
    void menuColour_Click();
    // The two option previews of a sifter picture set (4 "None" empties them).
    void showSifterPictures(int set);

private:
    RirareProcess *m_process = nullptr;
    QWidget *m_window = nullptr;
    int m_formatTarget = 0;
};

}  // namespace tallix::rirare
