/*
 * Lets other windows open the Preferences through the form registry with a map of options. The
 * constructor registers a handler that turns the map into an opener and opens the window, and the
 * destructor takes it out again.
 */
#include "rirare/prefs/forms/PreferencesForms.h"

#include "rirare/results/forms/FormRegistry.h"

namespace tallix::rirare {

PreferencesOpener preferencesOpenerOf(const QVariantMap &options)
{
    const QString caller = options.value(QStringLiteral("caller")).toString();
    if (caller == QLatin1String("xyVote"))
        return PreferencesOpener::ItemList;
    if (caller == QLatin1String("rirare graph"))
        return PreferencesOpener::MatrixGraph;
    if (caller == QLatin1String("xyvoteDistributionGraph"))
        return PreferencesOpener::DistributionGraph;
    if (caller == QLatin1String("xyVoteAverageGraph"))
        return PreferencesOpener::AverageGraph;
    // Reached only when no known caller is named. A missing tab reads as 0 and gives Designer; tab
    // 6 with innerTab 1 gives the sublists, with anything else the owners.
    switch (options.value(QStringLiteral("tab")).toInt()) {
    case 6:
        return options.value(QStringLiteral("innerTab")).toInt() == 1 ? PreferencesOpener::ItemEditorSublists
                                                                      : PreferencesOpener::ItemEditorOwners;
    case 3:
        return PreferencesOpener::RunTime;
    default:
        return PreferencesOpener::Designer;
    }
}

PreferencesInstall::PreferencesInstall(FormRegistry &registry, RirareProcess &process, PreferencesHost &host)
    : m_registry(registry)
    , m_preferences(process, host)
{
    m_registry.add(Form::Preferences, [this](QWidget *over, const QVariantMap &options) {
        m_preferences.open(preferencesOpenerOf(options), over);
    });
}

PreferencesInstall::~PreferencesInstall()
{
    // The handler captures this, so it must leave the registry before m_preferences is destroyed.
    m_registry.remove(Form::Preferences);
}

}  // namespace tallix::rirare
