#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"

namespace tallix::rirare {

// The "General" tab of the Preferences window: its controls, built, filled and read.
struct GeneralTab
{
    QToolButton *runByGraphLabel = nullptr, *runByItemPlotLabel = nullptr;  // font samples
    ColourSwatch *runByGraphLabelColour = nullptr, *runByGraphMessageColour = nullptr, *runByGraphGridColour = nullptr;
    QComboBox *ComboTextZoom = nullptr, *ComboTextZoomSelect = nullptr;
    std::array<QCheckBox *, 5> CheckAutoCapture{};
    QComboBox *ComboListPopup = nullptr;
    QButtonGroup *OptionListPopup = nullptr;
    QButtonGroup *OptionSave = nullptr;
    QButtonGroup *OptionButtons = nullptr;
    QComboBox *comboSpellCheckLang = nullptr;
    QToolButton *Picture1 = nullptr, *Img_bgnd = nullptr;  // the background preview

    // Adds the tab to tabs, which owns its option groups.
    void build(QTabWidget *tabs);
    void fill(const PendingPreferences &s);
    void read(PendingPreferences &s) const;

    // A click on a font sample changes that font in process at once.
    void connectFonts(RirareProcess &process, QWidget *window);
    void changeSampleFont(bool itemPlot);
    // The background preview from the process: its picture, or its colours; a picture named but
    // gone is forgotten. True while a gradient is shown, which the preview redraws.
    bool showBackgroundPreview(RirareProcess &process);

private:
    RirareProcess *m_process = nullptr;
};

}  // namespace tallix::rirare
