#pragma once

#include <QDialog>
#include <QList>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tallix::rirare {

struct RirareProcess;

// "Assessment weightings": a weighting per assessment and whether it counts in the weighted
// cumulative average, one row per assessment in voting order. Every change is stored at once.
class weightingSelector : public QDialog
{
    Q_OBJECT
public:
    explicit weightingSelector(RirareProcess &process, QWidget *parent = nullptr);

    QListWidget *listVotingOrder() const { return m_list; }
    QLineEdit *LabelAssessweighting() const { return m_weighting; }
    QPushButton *Command1() const { return m_reset; }
    QPushButton *Command3() const { return m_ok; }
    // The assessment index (0..8) of each row.
    const QList<int> &rowAssessments() const { return m_rows; }

    void Command1_Click();

private:
    void listVotingOrder_Click(int row);
    void LabelAssessweighting_Change(const QString &text);

    RirareProcess &m_process;
    QList<int> m_rows;
    QListWidget *m_list;
    QLineEdit *m_weighting;
    QPushButton *m_reset;
    QPushButton *m_ok;
};

}  // namespace tallix::rirare
