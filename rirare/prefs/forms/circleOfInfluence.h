#pragma once

#include "rirare/prefs/CircleSettings.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace tallix::rirare {

// A preview circle of a size: size x 25 twips across, at the window's scale.
class CirclePreview;

// "Circle of influence settings" of one circle: its two end sizes or one fixed size, the pair
// it is plotted with, its auto display and the shared legend title and pair descriptions. OK
// stores them; Cancel and the close box store nothing.
class circleOfInfluence : public QDialog
{
    Q_OBJECT
public:
    circleOfInfluence(RirareProcess &process, int circle, QWidget *parent = nullptr);

    const CircleSettings &settings() const { return m_settings; }
    QLineEdit *txt_CofITitle() const { return m_title; }
    QCheckBox *CheckCofILinkSize() const { return m_fixed; }
    QSlider *sizeSlider(int row) const { return m_size[size_t(row)]; }
    QWidget *runByAssessBlob(int row) const;
    QButtonGroup *Option1() const { return m_pair; }
    QLineEdit *txt_CofIDescription() const { return m_description; }
    QCheckBox *checkShowCofI() const { return m_autoShow; }
    QCheckBox *checkShowCofILegend() const { return m_autoLegend; }
    QPushButton *Command3() const { return m_ok; }
    QPushButton *Command1() const { return m_cancel; }

private:
    void store();

    RirareProcess &m_process;
    CircleSettings m_settings;
    QLineEdit *m_title;
    QCheckBox *m_fixed;
    std::array<QSlider *, 2> m_size{};
    std::array<CirclePreview *, 2> m_preview{};
    QButtonGroup *m_pair;
    QLineEdit *m_description;
    QCheckBox *m_autoShow;
    QCheckBox *m_autoLegend;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

}  // namespace tallix::rirare
