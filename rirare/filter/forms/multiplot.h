#pragma once

#include <QDialog>
#include <QList>

#include <array>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tallix::rirare {

struct RirareProcess;

// The multiplot: a tenth, computed assessment made of chosen assessments by a formula, with
// its name and the label texts of its members. Rows follow the voting order.
class multiplot : public QDialog
{
    Q_OBJECT
public:
    explicit multiplot(RirareProcess &process, QWidget *parent = nullptr);

    QCheckBox *Check2() const { return m_use; }
    QCheckBox *Check1(int row) const { return m_members[size_t(row)]; }
    QLineEdit *Text1(int row) const { return m_labels[size_t(row)]; }
    QRadioButton *opt_WhichPlot(int kind) const;
    QLineEdit *TextAssessmentName() const { return m_name; }
    QPushButton *Command30() const { return m_ok; }
    QPushButton *Command29() const { return m_cancel; }
    // The assessment index (0..8) of each row.
    const QList<int> &rowAssessments() const { return m_rows; }

    void Command30_Click();

private:
    RirareProcess &m_process;
    QList<int> m_rows;
    QCheckBox *m_use;
    std::array<QCheckBox *, 9> m_members{};
    std::array<QLineEdit *, 9> m_labels{};
    QButtonGroup *m_kinds;
    QLineEdit *m_name;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

}  // namespace tallix::rirare
