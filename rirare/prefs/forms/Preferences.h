#pragma once

#include "rirare/prefs/PreferenceSettings.h"
#include "rirare/prefs/forms/PreferencesHost.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace tallix::rirare {

class runningOrderFrm;

// The windows that open Preferences, each on its own tab.
enum class PreferencesOpener {
    ItemList,  // tab "Autostart", remembered as "xyVote"
    DistributionGraph,  // "Scatter Graph", "xyvoteDistributionGraph"
    AverageGraph,  // "Average/Balance ", "xyVoteAverageGraph"
    MatrixGraph,  // "Rirare Graph", "rirare graph"
    Designer,  // "Assessments", first rows selected
    RunTime,  // "Rirare Graph", modal
    ItemEditorOwners,  // "Options", inner tab "Owner", modal
    ItemEditorSublists,  // "Options", inner tab "Sublist", modal
};

// The Preferences window of the open process: made (and filled) when first needed, opened from
// its openers on their tabs, and, after OK, the redraw of the window that last opened it from a
// list or graph window. That opener is kept for the life of the process's program.
class Preferences
{
public:
    Preferences(RirareProcess &process, PreferencesHost &host);
    ~Preferences();
    Preferences(const Preferences &) = delete;
    Preferences &operator=(const Preferences &) = delete;

    // Opens the window from opener over the window over (centred on it). A modal opener returns
    // once the window has closed.
    void open(PreferencesOpener opener, QWidget *over = nullptr);

    // The window, made and filled when it is not loaded.
    runningOrderFrm *window();
    bool isLoaded() const { return !m_window.isNull(); }

    // The choices the window shows now, or would show when opened: the voting rows, the run-by
    // choice and the circles, pending until OK.
    PendingPreferences pendingPreferences();

    // "xyVote", "rirare graph", ... or empty: the list or graph window that last opened it.
    const QString &preferencesOpener() const { return m_opener; }
    void setPreferencesOpener(const QString &opener) { m_opener = opener; }


private:
    bool refreshOpener();

    RirareProcess &m_process;
    PreferencesHost &m_host;
    QPointer<runningOrderFrm> m_window;
    QString m_opener;
    std::array<qint16, 9> m_activePairs{-1, -1, -1, -1, -1, -1, -1, -1, -1};
};

}  // namespace tallix::rirare
