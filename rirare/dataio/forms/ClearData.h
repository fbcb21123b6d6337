#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tallix::rirare {

struct Workshop;

// The clear dialog ("tallix matrix"): live and postal results to clear, with a backup, the
// graphs and the items' marks as options. Controls are named as the original form's.
class clearData : public QDialog
{
    Q_OBJECT
public:
    explicit clearData(Workshop &workshop, QWidget *parent = nullptr);

    void Check1_Click(int index);
    void chk_ClearGraphs_Click();
    void chk_MakeABackup_Click();
    void Command1_Click();  // "&OK"
    void Command2_Click();  // "&Cancel"

    QGroupBox *Frame1() const { return m_frame; }
    QGroupBox *Frame_Options() const { return m_options; }
    QCheckBox *Check1(int index) const { return m_check[size_t(index)]; }
    QCheckBox *chk_ClearGraphs() const { return m_graphs; }
    QCheckBox *chk_MakeABackup() const { return m_backup; }
    QCheckBox *chk_ActivateAll() const { return m_activate; }
    QLabel *lbl_Warning() const { return m_warning; }
    QPushButton *Command1() const { return m_ok; }

    // Empties the item list's assessment legend.
    std::function<void()> clearAssessmentLegend;

private:
    void Form_Load();
    void showWarning(bool setColour);

    Workshop &m_workshop;
    QGroupBox *m_frame;
    QGroupBox *m_options;
    std::array<QCheckBox *, 2> m_check{};
    QCheckBox *m_graphs;
    QCheckBox *m_backup;
    QCheckBox *m_activate;
    QLabel *m_warning;
    QPushButton *m_ok;
};

}  // namespace tallix::rirare
