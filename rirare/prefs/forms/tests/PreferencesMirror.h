#pragma once

// A Preferences window of this test process that takes the same keys as the program's, opened
// from the item list on the same process file: it tells where the focus stands there and which
// tab is on show. It saves nothing and opens no window of its own.
#include "rirare/prefs/forms/PreferenceTabs.h"
#include "rirare/prefs/forms/Preferences.h"
#include "rirare/prefs/forms/runningOrderFrm.h"
#include "rirare/prefs/forms/tests/RecordingPreferencesHost.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/NewProcess.h"
#include "testing/DeskTwin.h"

#include <QCoreApplication>
#include <QTabWidget>

#include <memory>

namespace tallix::rirare::testing {

class PreferencesMirror
{
public:
    // window: the program's Preferences; processFile: the process it shows.
    PreferencesMirror(qint64 window, const QString &processFile)
        : m_window(window)
    {
        initNewProcess(m_process, NewProcessContext());
        m_loaded = loadProcessFile(m_process, processFile, LoadHooks()) == LoadResult::Loaded;
        m_process.processPath = QStringLiteral("twin");
        m_host.takesOverlays = true;
        m_preferences = std::make_unique<Preferences>(m_process, m_host);
        m_preferences->open(PreferencesOpener::ItemList);
        QCoreApplication::processEvents();
    }

    bool loaded() const { return m_loaded; }
    runningOrderFrm &form() { return *m_preferences->window(); }
    bool press(const QString &keys) { return tallix::testing::pressBoth(&form(), m_window, keys); }
    bool focus(QWidget *control) { return tallix::testing::tabToBoth(&form(), m_window, control); }
    // The main tab strip moved to the tab by the keys a presenter uses.
    bool mainTab(int tab)
    {
        QTabWidget *tabs = form().tabs().SSTab1;
        for (int n = 0; n < 10 && tabs->currentIndex() != tab; ++n)
            if (!press(tabs->currentIndex() > tab ? QStringLiteral("^+{TAB}") : QStringLiteral("^{TAB}")))
                return false;
        return tabs->currentIndex() == tab;
    }

private:
    qint64 m_window;
    bool m_loaded = false;
    RirareProcess m_process;
    RecordingPreferencesHost m_host;
    std::unique_ptr<Preferences> m_preferences;
};

}  // namespace tallix::rirare::testing
