#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;

namespace tallix::rirare {

struct RirareProcess;

// "Average graph filtering": which colour ranges of the shown assessment the average graph
// draws. Opens with every range in use ticked; OK writes the ranges in use only.
class xyVoteAverageGraphFilter : public QDialog
{
    Q_OBJECT
public:
    // hidden: the average graph's switches, -1 a range left off, 0 shown.
    xyVoteAverageGraphFilter(const RirareProcess &process, std::array<qint16, 5> *hidden, QWidget *parent = nullptr);

    QPushButton *colorButton(int i) const { return m_swatches[size_t(i)]; }
    QCheckBox *checkShowFilter(int i) const { return m_ticks[size_t(i)]; }
    QPushButton *Command1() const { return m_ok; }
    QPushButton *Command2() const { return m_cancel; }
    int rangeCount() const { return m_ranges; }

    void Command1_Click();

private:
    std::array<qint16, 5> *m_hidden;
    int m_ranges;
    std::array<QPushButton *, 4> m_swatches{};
    std::array<QCheckBox *, 4> m_ticks{};
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

}  // namespace tallix::rirare
