#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QCheckBox;
class QListWidget;
class QRadioButton;

namespace tallix::rirare {

struct Workshop;

// The upper subgroup filter ("Upper subgroup filter"): one keypad group file of the presentation
// folder. Controls are named as the original form's.
class subgroup : public QDialog
{
    Q_OBJECT
public:
    explicit subgroup(Workshop &workshop, QWidget *parent = nullptr);

    void FileFilter_Click();
    void Command3_Click();  // "&OK"
    void Command1_Click();  // "&Cancel"
    bool cancelled() const { return m_cancelled; }

    QCheckBox *CheckFilter() const { return m_check; }
    QListWidget *FileFilter() const { return m_files; }

private:
    Workshop &m_workshop;
    bool m_cancelled = false;
    QCheckBox *m_check;
    QListWidget *m_files;
};

// The demographic filter ("Demographics"): groups of earlier questions joined by AND or OR.
class demographics : public QDialog
{
    Q_OBJECT
public:
    explicit demographics(Workshop &workshop, QWidget *parent = nullptr);

    void List1_Click();
    void List2_DblClick();
    void List3_DblClick();
    void opt_FilterOperator_Click(int index);
    void Command3_Click();  // "&OK"
    void Command1_Click();  // "&Cancel"
    bool cancelled() const { return m_cancelled; }
    // The groups of the question chosen last.
    const QStringList &currentGroups() const { return m_currentGroups; }

    QListWidget *List1() const { return m_list1; }
    QListWidget *List2() const { return m_list2; }
    QListWidget *List3() const { return m_list3; }
    QRadioButton *opt_FilterOperator(int index) const { return m_operator[size_t(index)]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool alreadySelected(const QString &groupFile) const;
    void addSorted(QListWidget *list, const QString &text);

    Workshop &m_workshop;
    bool m_cancelled = false;
    QStringList m_currentGroups;
    QListWidget *m_list1;
    QListWidget *m_list2;
    QListWidget *m_list3;
    std::array<QRadioButton *, 2> m_operator{};
};

}  // namespace tallix::rirare
