#pragma once

#include "rirare/filter/PlotPairChoice.h"
#include "rirare/filter/forms/FilterForms.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tallix::rirare {

// The object name of the dialog choosing the pairs the matrix graph shows.
inline const QString kShownPairsWindowName = QStringLiteral("xyVoteAverageGraphSelectRirare");

// The twin dialogs that choose the assessment pairs of the matrix graph: "Set assessment
// plotting" (the process's preset pairs, from the Preferences) and "Select assessments" (the
// pairs shown now; its OK draws the matrix graph again on them).
class PairSelectDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Kind { Preset, Shown };

    PairSelectDialog(Kind kind, RirareProcess &process, const CircleChoice &circles, FilterHost &host,
        QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    QComboBox *Combo1(int selector) const { return m_combos[size_t(selector)]; }
    QCheckBox *Check1(int pair) const { return m_ticks[size_t(pair)]; }
    QPushButton *Command1() const { return m_cancel; }
    QPushButton *Command2() const { return m_votingItems; }  // the shown-pairs dialog only
    QPushButton *Command3() const { return m_ok; }

    // The window the next OK closes (the shown-pairs dialog's SetForm).
    void SetForm(QWidget *whichForm) { m_opener = whichForm; }

    // The choices as the controls hold them.
    PairSelection selection() const;

    void Command3_Click();
    void Command2_Click();

private:
    void Combo1_Click(int selector);
    void fill();

    Kind m_kind;
    RirareProcess &m_process;
    CircleChoice m_circles;
    FilterHost &m_host;
    QPointer<QWidget> m_opener;
    std::array<QComboBox *, 8> m_combos{};
    std::array<QCheckBox *, 4> m_ticks{};
    std::array<std::array<QWidget *, 5>, 4> m_rows{};
    QPushButton *m_votingItems = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

}  // namespace tallix::rirare
