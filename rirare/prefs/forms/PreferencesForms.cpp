#include "rirare/prefs/forms/PreferencesForms.h"

#include "rirare/results/forms/FormRegistry.h"
#include "rirare/itemlist/forms/xyVote.h"

#include <QPointer>
#include <QTimer>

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

PreferencesInstall::PreferencesInstall(FormRegistry &registry, RirareProcess &process)
    : m_registry(registry)
    , m_preferences(process, m_host)
{
    m_registry.add(Form::Preferences, [this](QWidget *over, const QVariantMap &options) {
        const PreferencesOpener opener = preferencesOpenerOf(options);
        if (opener == PreferencesOpener::ItemList && !m_host.redrawItemList) {
            if (auto *list = qobject_cast<xyVote *>(over)) {
                const QPointer<xyVote> guarded(list);
                m_host.redrawItemList = [guarded] {
                    if (guarded)
                        guarded->listReorderAlpha_Click();
                };
                if (!m_host.repaintItemListBackground) {
                    m_host.repaintItemListBackground = [guarded] {
                        if (guarded)
                            QTimer::singleShot(0, guarded.data(), [guarded] {
                                if (guarded)
                                    guarded->Timer1_Timer();
                            });
                    };
                }
            }
        }
        m_preferences.open(opener, over);
    });
}

PreferencesInstall::~PreferencesInstall()
{
    m_registry.remove(Form::Preferences);
}

}  // namespace tallix::rirare
