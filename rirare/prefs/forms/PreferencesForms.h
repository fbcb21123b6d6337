#pragma once

#include "rirare/prefs/forms/Preferences.h"

#include <QVariantMap>

#include <memory>

namespace tallix::rirare {

class FormRegistry;

// The opener a window names when it asks for the Preferences through the registry: its "caller", else
// its tab, inner tab and whether it waits ("modal").
PreferencesOpener preferencesOpenerOf(const QVariantMap &options);

// The Preferences of the program's process with the program's host, offered to the other windows
// through the form registry for as long as it lives.
class PreferencesInstall
{
public:
    PreferencesInstall(FormRegistry &registry, RirareProcess &process, PreferencesHost &host);
    ~PreferencesInstall();
    PreferencesInstall(const PreferencesInstall &) = delete;
    PreferencesInstall &operator=(const PreferencesInstall &) = delete;

    Preferences &preferences() { return m_preferences; }

private:
    FormRegistry &m_registry;
    Preferences m_preferences;
};

}  // namespace tallix::rirare
