#pragma once

#include "rirare/prefs/forms/PreferenceTabControls.h"

namespace tallix::rirare {

// The "Assessments" tab of the Preferences window: its controls, built, filled and read.
struct AssessmentsTab
{
    QListWidget *listVotingOrder = nullptr;
    QListWidget *listVotingMessages = nullptr;
    QPushButton *Command29 = nullptr, *Cmd_NextWorkshop = nullptr, *Command30 = nullptr;
    QPushButton *Command5 = nullptr;  // "Graph properties", created hidden
    std::array<QComboBox *, 2> ComboListCircleOf{};
    std::array<QPushButton *, 2> Cmd_CoISettings{};
    std::array<QCheckBox *, 2> CheckuseCofIList{};
    QButtonGroup *OptionRAGSeverity = nullptr;
    QPushButton *Command8 = nullptr;

    // Adds the tab to tabs, which owns its option groups.
    void build(QTabWidget *tabs);
    void fill(const PendingPreferences &s);
    void read(PendingPreferences &s) const;

    // The voting rows (each row's assessment from rows): a row selected shows its assessment's
    // banding, which the banding options change in process; the messages follow the rows. A
    // circle's choice is kept, and one whose set has no pair opens its settings; nothing is
    // chosen while loading. Boxes and dialogs show over window.
    void connectAssessments(RirareProcess &process, QWidget *window, const PendingPreferences &rows, const bool &loading);
    void votingRowSelected(int row);
    int selectedRow() const { return m_selectedRow; }
    // F2 on the messages: the selected row's message through an input box.
    void editEndMessage();
    // The settings of circle c (0, 1), centred over the window.
    void openCircleSettings(int circle);
    int circleChoice(int circle) const { return m_circleChoice[size_t(circle)]; }
    void setCircleChoice(int circle, int entry) { m_circleChoice[size_t(circle)] = entry; }

private:
    void circleChosen(int circle, int entry);

    RirareProcess *m_process = nullptr;
    QWidget *m_window = nullptr;
    const PendingPreferences *m_rows = nullptr;
    const bool *m_loading = nullptr;
    std::array<int, 2> m_circleChoice{9, 9};
    int m_selectedRow = 0;
};

}  // namespace tallix::rirare
