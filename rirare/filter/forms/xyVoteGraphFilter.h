#pragma once

#include "rirare/filter/forms/MatrixFilterRun.h"
#include "rirare/store/FilterFile.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;

namespace tallix::rirare {

// The matrix graph the filter dialog works on.
class FilteredGraph
{
public:
    virtual ~FilteredGraph() = default;

    // The plotted graph the sets work on; none when the window is gone.
    virtual PlotContext *context() = 0;
    // The whole graph plotted anew (with its background painted first when asked).
    virtual void replot(bool createBackground) = 0;
    // The window closed and shown again, plotted unfiltered, without its automatic Store.
    virtual void reopenUnfiltered() = 0;
    // After a filter run: side list, overlap legend, short names and the window redrawn.
    virtual void finish() = 0;
    // The window's "&Store".
    virtual void store() = 0;
    // "Filtered by...": the entries listed, or the box hidden when entries is empty.
    virtual void showFilteredBy(const QStringList &entries, int dialogWidth) = 0;
    // The cover behind the graphs and the information strip.
    virtual void showCover(bool shown) = 0;
    virtual void showInfo(const QString &text) = 0;
    // Loaded: the graph re-applies the filter after its other windows.
    virtual void setLoaded(bool loaded) = 0;
};

// "Rirare filter": which items the matrix graph keeps, by one filter set or by two joined with
// "+" (either set) or ONLY IF (both); filters saved and loaded as filter files.
class xyVoteGraphFilter : public QDialog
{
    Q_OBJECT
public:
    xyVoteGraphFilter(RirareProcess &process, std::unique_ptr<FilteredGraph> graph, QString installFolder,
        QWidget *parent = nullptr);
    ~xyVoteGraphFilter() override;

    // One filter set's controls (0 the upper, 1 the lower half).
    struct SetControls
    {
        QWidget *area = nullptr;
        std::array<QCheckBox *, 4> checkActivePairs{};
        QGroupBox *zonesFrame = nullptr;
        QVBoxLayout *zoneRows = nullptr;
        QLabel *noOverlays = nullptr;
        QList<QLabel *> overLayShape;
        QList<QCheckBox *> checkShowFilter;
        QRadioButton *completePairs = nullptr;
        QRadioButton *selectedPairOnly = nullptr;
        QTabWidget *tabs = nullptr;
        std::array<QGroupBox *, 2> circleFrames{};
        std::array<QLabel *, 2> circleLabels{};
        std::array<std::array<QLabel *, 4>, 2> circleShapes{};
        std::array<std::array<QCheckBox *, 4>, 2> circleChecks{};
        std::array<std::array<qint32, 4>, 2> circleColours{};
        QListWidget *owners = nullptr;
        QListWidget *sublist = nullptr;
        QCheckBox *ownersUnallocated = nullptr;
        QCheckBox *sublistUnallocated = nullptr;
        std::array<QPushButton *, 4> selectButtons{};  // owners all, none, sublist all, none
    };
    const SetControls &set(int s) const { return m_sets[size_t(s)]; }

    QPushButton *Command1() const { return m_ok; }
    QPushButton *Command2() const { return m_cancel; }
    QPushButton *Command3() const { return m_plus; }
    QPushButton *Command13() const { return m_reset; }
    QPushButton *Command14() const { return m_onlyIf; }
    QPushButton *Cmd_Load() const { return m_load; }
    QPushButton *Cmd_Save() const { return m_save; }
    bool secondSetOn() const { return m_secondSetOn; }
    bool onlyIfOn() const { return m_onlyIfOn; }
    bool unchangedSinceLoad() const { return m_unchanged; }
    // OK found nothing changed: the dialog is to be dropped with its choices.
    bool unloadRequested() const { return m_unload; }

    // A filter set's choices as its controls hold them.
    FilterSet filterSet(int s) const;
    // The choices a filter file keeps, and a loaded file's applied as a user's changes.
    FilterChoices choices() const;
    void applyChoices(const LoadedFilter &loaded);

    // The graph is told the dialog goes; called by whoever drops it (a graph window that goes
    // takes the dialog with it and needs no word).
    void Form_Unload();

    // Asked for Reset: the dialog is dropped and opened afresh.
    std::function<void()> resetRequested;

    void Command1_Click();
    void Command3_Click();
    void Command14_Click();
    void Cmd_Save_Click();
    void Cmd_Load_Click();

private:
    void buildSet(int s, QWidget *area);
    void Form_Load();
    void showActivePairs();
    void showOverlays();
    void showRagging(int s, bool setCofI);
    void showRiskOwnersAndRootCauses();
    void setSecondOptions();
    void pairBoxChanged(int s);
    void circleBoxChanged();
    void showSecondSet(bool shown, bool toTop);
    QString chooseFilterFile(bool save);
    void fillFilteredBy();
    void hideBenchmarksOfHiddenLabels(PlotContext &ctx);

    RirareProcess &m_process;
    std::unique_ptr<FilteredGraph> m_graph;
    QString m_installFolder;
    std::array<SetControls, 2> m_sets;
    QPushButton *m_plus;
    QPushButton *m_onlyIf;
    QPushButton *m_load;
    QPushButton *m_save;
    QPushButton *m_reset;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    bool m_loadingControls = false;
    bool m_secondSetOn = false;
    bool m_onlyIfOn = false;
    bool m_unchanged = true;
    bool m_unload = false;
};

}  // namespace tallix::rirare
