/*
 * Keeps at most one loaded Preferences form, opens it on the tab that suits the window asking for
 * it, and redraws that window when the form calls back. open() turns an opener into a tab, a
 * remembered name and a modal flag, then shows the form that window() supplies. The name outlives
 * the form. refreshOpener(), handed to each new form as a callback, compares it to choose the
 * redraw, so the strings there and in ruleOf() must stay equal.
 */
#include "rirare/prefs/forms/Preferences.h"

#include "common/Files.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/store/MtxCodec.h"

#include <QApplication>
#include <QListWidget>
#include <QTabWidget>

namespace tallix::rirare {

namespace {

struct OpenerRule
{
    int tab;
    const char *name;  // remembered opener; nullptr leaves the last one
    bool modal;
};

OpenerRule ruleOf(PreferencesOpener opener)
{
    switch (opener) {
    case PreferencesOpener::ItemList:
        return {4, "xyVote", false};
    case PreferencesOpener::DistributionGraph:
        return {2, "xyvoteDistributionGraph", false};
    case PreferencesOpener::AverageGraph:
        return {1, "xyVoteAverageGraph", false};
    case PreferencesOpener::MatrixGraph:
        return {3, "rirare graph", false};
    case PreferencesOpener::Designer:
        return {0, nullptr, false};
    case PreferencesOpener::RunTime:
        return {3, nullptr, true};
    case PreferencesOpener::ItemEditorOwners:
    case PreferencesOpener::ItemEditorSublists:
        return {6, nullptr, true};
    }
    return {0, nullptr, false};
}

}  // namespace

Preferences::Preferences(RirareProcess &process, PreferencesHost &host)
    : m_process(process)
    , m_host(host)
{
}

Preferences::~Preferences()
{
    // The guarded pointer is null once Qt has deleted the form, and deleting null does nothing.
    delete m_window.data();
}

runningOrderFrm *Preferences::window()
{
    // An unloaded form still exists until the event loop deletes it, so a non-null pointer is not
    // enough to reuse it.
    if (!m_window || m_window->unloadedAlready()) {
        auto *w = new runningOrderFrm(m_process, m_host);
        w->refreshOpener = [this] { return refreshOpener(); };
        // Deletion is deferred because the form holds this very callback; deleting it here would
        // destroy the callback while it runs.
        w->unloaded = [w] { w->deleteLater(); };
        m_window = w;
    }
    return m_window.data();
}

void Preferences::open(PreferencesOpener opener, QWidget *over)
{
    const OpenerRule rule = ruleOf(opener);
    runningOrderFrm *w = window();
    w->tabs().SSTab1->setCurrentIndex(rule.tab);
    if (opener == PreferencesOpener::ItemEditorOwners)
        w->tabs().SSTab2->setCurrentIndex(0);
    else if (opener == PreferencesOpener::ItemEditorSublists)
        w->tabs().SSTab2->setCurrentIndex(1);
    else if (opener == PreferencesOpener::Designer) {
        w->tabs().listVotingMessages->setCurrentRow(0);
        w->tabs().listVotingOrder->setCurrentRow(0);
    }
    // Openers without a name keep the earlier one: Designer after ItemList leaves "xyVote", so the
    // item list is still the window redrawn.
    if (rule.name)
        m_opener = QLatin1String(rule.name);
    // The size must be settled before the move below, which centres by width and height.
    w->adjustSize();
    if (over) {
        const QRect r = over->frameGeometry();
        w->move(r.center() - QPoint(w->width() / 2, w->height() / 2));
    }
    if (rule.modal) {
        w->exec();
        return;
    }
    w->setModal(false);
    TopMostLift::setTopMost(w, true);
    w->show();
    w->raise();
    w->activateWindow();
}

PendingPreferences Preferences::pendingPreferences()
{
    if (m_window && !m_window->unloadedAlready())
        return m_window->pendingPreferences();
    // The log file is looked for only when the process has a path of its own, that is, when it is
    // not untitled.
    const bool logExists = !m_process.isUntitled() && fileExists(logPathOf(m_process.processPath));
    return loadPendingPreferences(m_process, logExists);
}

bool Preferences::refreshOpener()
{
    std::array<qint16, 9> *active = m_host.activePairs();
    if (!active)
        active = &m_activePairs;
    if (m_opener == QLatin1String("rirare graph")) {
        checkGraphPairs(m_process, *active);
        m_host.hideMatrixGraphList();
        m_host.showBackground();
        m_host.rebuildMatrixGraph();
        QApplication::processEvents();
    } else if (m_opener == QLatin1String("xyvoteDistributionGraph")) {
        const std::array<qint16, 8> kept = distributionPairsForRedraw(m_process, *active);
        m_host.redrawDistributionGraph(*active, m_process.scaleMode != 1);
        // Kept pairs are put back after the redraw. A negative entry leaves its pair as it stands,
        // and the ninth pair, index 8, is not touched.
        for (int e = 0; e < 8; ++e) {
            if (kept[size_t(e)] >= 0)
                (*active)[size_t(e)] = kept[size_t(e)];
        }
    } else if (m_opener == QLatin1String("xyVoteAverageGraph")) {
        m_host.applyAverageDisplayOrder();
        const AverageGraphState state = m_host.averageGraphState();
        // Plain cumulative is tested first, so it wins if both flags are set. These two cases
        // alone return true.
        if (state.showingCumulative) {
            m_host.redrawAverageCumulative(state.listStart, false);
            return true;
        }
        if (state.showingWeightedCumulative) {
            m_host.redrawAverageCumulative(state.listStart, true);
            return true;
        }
        m_host.redrawAverageChart();
    } else if (m_opener == QLatin1String("xyVote")) {
        m_host.redrawItemList();
    }
    return false;
}

}  // namespace tallix::rirare
