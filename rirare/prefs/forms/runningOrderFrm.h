#pragma once

#include "rirare/prefs/PreferenceSettings.h"
#include "rirare/prefs/forms/PreferenceTabs.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <utility>

class QKeyEvent;
class QListWidget;
class QPushButton;
class QTimer;

namespace tallix::spell {
class Corrector;
}
namespace tallix::sound {
class MediaPlayer;
}

namespace tallix::rirare {

class PreferencesHost;

// While it lives, a window that stays on top gives that up, so that a box or dialog opened over
// it shows above it; it is on top again afterwards.
class TopMostLift
{
public:
    explicit TopMostLift(QWidget *window);
    ~TopMostLift();
    TopMostLift(const TopMostLift &) = delete;
    TopMostLift &operator=(const TopMostLift &) = delete;

    static void setTopMost(QWidget *window, bool on);

private:
    QWidget *m_window;
    bool m_wasTopMost;
};

// A regular file named as a sound the player takes (.wav, .mp3, .wma, .mid).
bool isSoundFile(const QString &path);

// The "Preferences" window of a process: every setting of the process on ten tabs. Filled from
// the process state when it is made; Apply and OK store the controls back and save the process
// file; OK then refreshes the window that opened it (through refreshOpener).
class runningOrderFrm : public QDialog
{
    Q_OBJECT
public:
    runningOrderFrm(RirareProcess &process, PreferencesHost &host, QWidget *parent = nullptr);
    ~runningOrderFrm() override;

    // The controls' settings as they stand (not yet stored).
    PendingPreferences pendingPreferences() const;
    // The controls into the process state, then the process file saved (a failed save is
    // reported); false when the save failed.
    bool applyChanges();

    // Runs after OK has applied; true keeps the window loaded (hidden) instead of closing it.
    std::function<bool()> refreshOpener;
    // The window ends (closed and to be deleted by its owner).
    std::function<void()> unloaded;

    void Command3_Click();  // OK
    void Command11_Click();  // Apply
    void Command1_Click();  // Cancel

    // Opens the colour bands of the selected row's assessment, or offers its screen designer.
    void Command8_Click();
    // True when the assessments of the matrix graph's first pair each have at least two options.
    bool CheckstrCriteria() const;
    // Opens the settings of circle c (0, 1).
    void openCircleSettings(int circle) { m_tabs.openCircleSettings(circle); }

    int selectedOrderPosition() const { return m_tabs.selectedRow(); }
    const PreferenceTabs &tabs() const { return m_tabs; }
    QPushButton *Command3() const { return m_ok; }
    QPushButton *Command11() const { return m_apply; }
    QPushButton *Command1() const { return m_cancel; }
    bool loading() const { return m_loading; }
    bool unloadedAlready() const { return m_unloaded; }

    // The names of the owner types (sublists) listed anew, the current one selected, which runs
    // the selection step; its entries listed.
    void showLists(bool sublists) { m_tabs.vocabularies().showLists(sublists); }
    void showEntries(bool sublists, int list) { m_tabs.vocabularies().showEntries(sublists, list); }
    void addList(bool sublists) { m_tabs.vocabularies().addList(sublists); }
    QString typedTabKeys() const { return m_tabs.typedTabKeys(); }
    // Checks the spelling of the owner types, owners, sublists and members (each change stored at
    // once) and of the box captions 3 to 6 and the sifter texts (stored when applied).
    void spellCheck();
    // The graph label font or the item plot font through the font dialog (stored at once).
    void changeSampleFont(bool itemPlot) { m_tabs.changeSampleFont(itemPlot); }
    // The Format menu of a sifter text (0 title, 1 and 2 the option texts) and its two items,
    // which change that text's font or colour at once.
    void showFormatMenu(int target, const QPoint &at) { m_tabs.showFormatMenu(target, at); }
    void setFormatTarget(int target) { m_tabs.setFormatTarget(target); }
    // The two option previews of a sifter picture set (4 "None" empties them).
    void showSifterPictures(int set) { m_tabs.showSifterPictures(set); }
    void menuFont_Click() { m_tabs.menuFont_Click(); }
    void menuColour_Click() { m_tabs.menuColour_Click(); }
    // Picks the end-of-vote sound file (stored at once).
    void browseSound() { m_tabs.browseSound(); }
    const sound::MediaPlayer &player() const { return m_tabs.player(); }
    // The background preview of the "General" tab, once a second while that tab shows.
    void Timer1_Timer();
    QTimer *Timer1() const { return m_timer; }
    // Decides on unknown words in place of the spelling dialog (tests).
    void setCorrector(spell::Corrector *corrector) { m_corrector = corrector; }
    static constexpr int kCustomTab = OptionsTab::kCustomTab;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectHandlers();
    void Form_Load();
    void Form_Unload(bool byTitleBar);
    void updatePairing();
    void runByChanged(int option);
    void pickColour(ColourSwatch *swatch);
    void watchKeys();
    void connectTabs();
    void outerTabChanged(int tab);
    void averagePairingChosen(int option);
    int countedAssessments() const;
    bool windowKey(QObject *watched, QKeyEvent *key);

    RirareProcess &m_process;
    PreferencesHost &m_host;
    PreferenceTabs m_tabs;
    PendingPreferences m_loaded;  // what the load put into the controls
    spell::Corrector *m_corrector = nullptr;
    QTimer *m_timer = nullptr;
    bool m_loading = false;
    bool m_unloaded = false;
    QPushButton *m_apply;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

}  // namespace tallix::rirare
