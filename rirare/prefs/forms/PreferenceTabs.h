#pragma once

#include "rirare/store/forms/StoredColour.h"
#include "rirare/prefs/PreferenceSettings.h"
#include "rirare/prefs/forms/AssessmentsTab.h"
#include "rirare/prefs/forms/AutostartTab.h"
#include "rirare/prefs/forms/AverageBalanceTab.h"
#include "rirare/prefs/forms/ExternalDataTab.h"
#include "rirare/prefs/forms/GeneralTab.h"
#include "rirare/prefs/forms/MatrixGraphTab.h"
#include "rirare/prefs/forms/OptionsTab.h"
#include "rirare/prefs/forms/ScatterGraphTab.h"
#include "rirare/prefs/forms/SifterTab.h"
#include "rirare/prefs/forms/VotingTab.h"

#include <QToolButton>

namespace tallix::rirare {

// A colour swatch: a small flat button whose back colour shows the colour.
class ColourSwatch : public QToolButton
{
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget *parent = nullptr);
    qint32 colour() const { return m_colour; }
    void setColour(qint32 colour);

private:
    qint32 m_colour = 0;
};

// The ten tabs of the Preferences window; each tab builds, fills and reads its own controls.
struct PreferenceTabs : AssessmentsTab, AverageBalanceTab, ScatterGraphTab, MatrixGraphTab, AutostartTab, SifterTab,
                        OptionsTab, VotingTab, GeneralTab, ExternalDataTab
{
    QTabWidget *SSTab1 = nullptr;

    // Builds the tabs into tabs (the window's tab strip).
    void build(QTabWidget *tabs);
    // Puts the settings into the controls; the controls' signals run as a user's change would.
    void fill(const PendingPreferences &pending);
    // Reads the controls; lists the window does not edit are taken from base.
    PendingPreferences read(const PendingPreferences &base) const;
};

// The sample shows the font's face and style (its size stays).
void showFontSample(QWidget *sample, const FontSpec &spec);

// The selected button's id, -1 when none is selected; selecting -1 clears the group.
int selectedButton(const QButtonGroup *group);
void selectButton(QButtonGroup *group, int id);

}  // namespace tallix::rirare
