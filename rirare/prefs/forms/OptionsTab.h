#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"
#include "rirare/prefs/forms/VocabularyEditor.h"

#include <QString>

namespace tallix::rirare {

// The "Options" tab of the Preferences window: its controls, built, filled and read.
struct OptionsTab
{
    QTabWidget *SSTab2 = nullptr;  // the inner tabs
    QCheckBox *chk_OwnerEnabled = nullptr, *chk_SublistEnabled = nullptr;
    QListWidget *List2 = nullptr, *List1 = nullptr, *List3 = nullptr, *List4 = nullptr;
    // Add, Delete, Edit under each list: owner types (Command15-17), owners (Command20, 19, 18),
    // sublists (Command26, 25, 24), members (Command21-23).
    std::array<QPushButton *, 3> ownerTypeButtons{}, ownerButtons{}, sublistButtons{}, memberButtons{};
    QPushButton *Command27 = nullptr;  // Populate to all types
    QPushButton *Command33 = nullptr, *Command34 = nullptr, *Command35 = nullptr, *Command36 = nullptr;
    QListWidget *listLookup = nullptr;
    std::array<QLineEdit *, 6> boxCaption{};
    std::array<QCheckBox *, 6> CheckUseBox{};
    QButtonGroup *opt_short = nullptr, *opt_zoom = nullptr;
    QCheckBox *chk_shortTextAuto = nullptr;
    QComboBox *comboLookUpName = nullptr, *comboLookUpText = nullptr;
    QCheckBox *CheckFilter = nullptr;
    QListWidget *lst_SubgroupFilter = nullptr;

    // Adds the tab to tabs, which owns its option groups.
    void build(QTabWidget *tabs);
    void fill(const PendingPreferences &s);
    void read(PendingPreferences &s) const;

    // The vocabularies, the look-ups, the hidden tab behind its access gate and the subgroup
    // filter behind its password; boxes show over window. While loading is set, a change asks
    // nothing.
    void connectOptions(RirareProcess &process, QWidget *window, bool &loading);
    // The look-up names and texts, sorted, into their list.
    void setLookUpList();
    // Keys typed on the inner tab strip: "JVN" reveals the hidden tab.
    void typedOnInnerTabs(const QString &typed);
    QString typedTabKeys() const { return m_typedTabKeys; }
    VocabularyEditor &vocabularies() { return m_vocabularies; }
    // The subgroup last clicked in the filter list.
    QString filterGroup() const { return m_filterGroup; }
    void setFilterGroup(const QString &group) { m_filterGroup = group; }

    static constexpr int kCustomTab = 4;

private:
    void addLookUp();
    void deleteLookUp();
    void editLookUp(bool text);
    void innerTabChanged(int tab);
    void filterTicked(bool on);

    VocabularyEditor m_vocabularies;
    RirareProcess *m_process = nullptr;
    QWidget *m_window = nullptr;
    bool *m_loading = nullptr;
    QString m_typedTabKeys;
    int m_innerTab = 0;
    bool m_returningInnerTab = false;
    QString m_filterGroup;
};

}  // namespace tallix::rirare
