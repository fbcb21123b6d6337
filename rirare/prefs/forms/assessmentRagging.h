#pragma once

#include "rirare/prefs/ColourBands.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace tallix::rirare {

// The colour bands of one assessment: per band a colour, a slider for its upper limit, its range
// and its legend text. OK stores the four bands of the assessment, "Apply to all" the colours and
// limits into every assessment; Cancel stores nothing more.
class assessmentRagging : public QDialog
{
    Q_OBJECT
public:
    // assessment: 1..9.
    assessmentRagging(RirareProcess &process, int assessment, QWidget *parent = nullptr);

    const ColourBandRows &rows() const { return m_rows; }
    QPushButton *colorButton(int row) const { return m_colour[size_t(row)]; }
    QSlider *colorSlider(int row) const { return m_slider[size_t(row)]; }
    QLabel *rangeLabel(int row) const { return m_range[size_t(row)]; }
    QLineEdit *TextLegend(int row) const { return m_legend[size_t(row)]; }
    QPushButton *Command2() const { return m_flip; }  // "Flip"
    QPushButton *Command4() const { return m_applyAll; }  // "Apply to all"
    QPushButton *Command3() const { return m_ok; }
    QPushButton *Command1() const { return m_cancel; }

private:
    void showRows();
    void pickColour(int row);

    RirareProcess &m_process;
    ColourBandRows m_rows;
    QColor m_lastPicked;
    std::array<QPushButton *, 4> m_colour{};
    std::array<QSlider *, 4> m_slider{};
    std::array<QLabel *, 4> m_range{};
    std::array<QLineEdit *, 4> m_legend{};
    QPushButton *m_flip;
    QPushButton *m_applyAll;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

}  // namespace tallix::rirare
