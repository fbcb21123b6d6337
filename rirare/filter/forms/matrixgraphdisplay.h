#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace tallix::rirare {

struct RirareProcess;

// "Display tallix matrix graph...": after which assessments, and at the end, the run shows the
// matrix graph, and whether item labels carry a shadow.
class matrixgraphdisplay : public QDialog
{
    Q_OBJECT
public:
    // runByItemList: the Preferences' running order as it shows now.
    matrixgraphdisplay(RirareProcess &process, bool runByItemList, QWidget *parent = nullptr);

    QGroupBox *Frame18() const { return m_frame; }
    QCheckBox *runByShowRirare(int i) const { return m_boxes[size_t(i)]; }
    QCheckBox *chk_matrixtextshadow() const { return m_shadow; }
    QPushButton *Command3() const { return m_ok; }
    QPushButton *Command1() const { return m_cancel; }

    void Command3_Click();

private:
    RirareProcess &m_process;
    QGroupBox *m_frame;
    std::array<QCheckBox *, 10> m_boxes{};
    QCheckBox *m_shadow;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

}  // namespace tallix::rirare
