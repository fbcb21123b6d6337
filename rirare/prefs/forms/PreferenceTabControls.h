#pragma once

// What the Preferences tab classes declare their controls with.
#include "rirare/prefs/PreferenceSettings.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace tallix::rirare {
class ColourSwatch;
}
