#pragma once

#include "rirare/store/RirareProcess.h"

#include <QString>

#include <array>

// The colour bands of one assessment as their editor holds them: four rows of a colour, a slider
// position in tenths of a scale unit (the band's upper limit) and a legend text. Three or four
// rows are in use; a hidden fourth row keeps its first state and is stored all the same.
namespace tallix::rirare {

class ColourBandRows
{
public:
    // Loads the bands of assessment (1..9).
    ColourBandRows(const RirareProcess &process, int assessment);

    int assessment() const { return m_assessment; }
    int rowsInUse() const { return m_rowsInUse; }
    int bottom(int row) const { return m_min[size_t(row)]; }
    int top(int row) const { return m_max[size_t(row)]; }
    int tickSpacing() const { return m_tick; }
    int position(int row) const { return m_pos[size_t(row)]; }
    qint32 colour(int row) const { return m_colour[size_t(row)]; }
    const QString &legend(int row) const { return m_legend[size_t(row)]; }
    const QString &rangeLabel(int row) const { return m_label[size_t(row)]; }

    // A move of row's slider: kept within its range; the rows below and above are pushed so
    // that each row in use lies at least one position above the one before it, never beyond
    // their own ranges. All labels are then rewritten. False when nothing moved.
    bool setPosition(int row, int position);
    void setColour(int row, qint32 colour) { m_colour[size_t(row)] = colour; }
    void setLegend(int row, const QString &text) { m_legend[size_t(row)] = text; }
    // Reverses the colours of the rows in use.
    void flip();

    // The bands as OK stores them into the assessment, and as "Apply to all" stores colours and
    // limits into every assessment.
    void storeInto(RirareProcess &process) const;
    void storeIntoAll(RirareProcess &process) const;

    // The text of a position: 25 gives "2.5", 30 "3.0".
    static QString positionText(int position);

private:
    void pushFrom(int row);
    void writeChangeLabels();
    void writeOpeningLabels();
    ColourBand band(int row) const;

    int m_assessment;
    int m_rowsInUse;
    float m_scaleStart;
    int m_tick = 1;
    std::array<int, 4> m_min{0, 0, 0, 0};
    std::array<int, 4> m_max{10, 10, 10, 10};
    std::array<int, 4> m_pos{0, 0, 0, 0};
    std::array<qint32, 4> m_colour{0x00FF00, 0x0080FF, 0x0000FF, 0x0000FF};
    std::array<QString, 4> m_legend;
    std::array<QString, 4> m_label;
};

}  // namespace tallix::rirare
