#pragma once

#include "rirare/prefs/forms/Preferences.h"

#include <QVariantMap>

#include <memory>

namespace tallix::rirare {

class FormRegistry;

// The opener a window names when it asks for the Preferences through the registry: its "caller", else
// its tab, inner tab and whether it waits ("modal").
PreferencesOpener preferencesOpenerOf(const QVariantMap &options);

// The Preferences of the program's process with their host, offered to the other windows through
// the form registry for as long as it lives. The item list's redraw is wired when the list opens
// it; the program sets the host's other hooks as its windows come.
class PreferencesInstall
{
public:
    PreferencesInstall(FormRegistry &registry, RirareProcess &process);
    ~PreferencesInstall();
    PreferencesInstall(const PreferencesInstall &) = delete;
    PreferencesInstall &operator=(const PreferencesInstall &) = delete;

    PreferencesHost &host() { return m_host; }
    Preferences &preferences() { return m_preferences; }

private:
    FormRegistry &m_registry;
    PreferencesHost m_host;
    Preferences m_preferences;
};

}  // namespace tallix::rirare
