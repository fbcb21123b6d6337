/*
 * Holds the upper limits of an assessment's colour bands as whole tenths and keeps the rows in
 * order while one is moved. Loading sets the slider ranges, then the stored limits; a later move
 * pushes the neighbouring rows and rewrites the range labels. Lower limits are not kept: they are
 * derived from the row before, both for the labels and when the bands are stored. Working in whole
 * tenths keeps the comparisons between rows exact.
 */
#include "rirare/prefs/ColourBands.h"

#include "common/Val.h"

#include <algorithm>
#include <cmath>

namespace tallix::rirare {

namespace {

QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

}  // namespace

ColourBandRows::ColourBandRows(const RirareProcess &process, int assessment)
    : m_assessment(qBound(1, assessment, 9))
    , m_rowsInUse(process.colourBanding[size_t(m_assessment - 1)] == 0 ? 3 : 4)
    , m_scaleStart(process.scaleStartValue)
{
    m_legend.fill(QStringLiteral("Text1"));
    // One scale unit for each scale text: five texts give a top position of 50.
    const int topPos = int(10 * process.scaleTexts[size_t(m_assessment - 1)].size());
    const int bottomPos = 10 * process.scaleStartValue;
    m_tick = qMax(1, topPos / 10);
    // The ranges first: a position they move is not a move of the user's, so nothing is pushed.
    for (int row = 0; row < m_rowsInUse; ++row) {
        // The lower end may not exceed the upper one, as qBound needs an ordered range.
        m_min[size_t(row)] = qMin(bottomPos, topPos);
        m_max[size_t(row)] = topPos;
        m_pos[size_t(row)] = qBound(m_min[size_t(row)], m_pos[size_t(row)], m_max[size_t(row)]);
    }
    const AssessmentDef &def = process.assessments[size_t(m_assessment - 1)];
    // From the top row down: with ascending limits each row then lands below the one already set,
    // and nothing is pushed.
    for (int row = m_rowsInUse - 1; row >= 0; --row) {
        const ColourBand &stored = def.bands[size_t(row)];
        // Rounded, since a float of 2.3 times 10 falls just short of 23 and would be cut to 22.
        // The clamp keeps the conversion to int defined for huge stored values.
        const double tenths = std::round(double(stored.high) * 10);
        setPosition(row, int(std::clamp(tenths, -1e6, 1e6)));
        m_colour[size_t(row)] = stored.colour;
        m_legend[size_t(row)] = stored.label;
    }
    // Replaces the labels that setPosition wrote while loading.
    writeOpeningLabels();
}

QString ColourBandRows::positionText(int position)
{
    return oneDecimal(double(position / 10) + double(position % 10) / 10);
}

bool ColourBandRows::setPosition(int row, int position)
{
    position = qBound(m_min[size_t(row)], position, m_max[size_t(row)]);
    if (m_pos[size_t(row)] == position)
        return false;
    m_pos[size_t(row)] = position;
    pushFrom(row);
    writeChangeLabels();
    return true;
}

// Works outwards from the moved row and stops at the first neighbour already in order, as those
// beyond it are too. With rows at 10, 20 and 30, moving the first to 30 pushes the others to 31
// and 32. At the end of the range rows may share a position: with a top of 50, moving the first to
// 50 puts all three there.
void ColourBandRows::pushFrom(int row)
{
    for (int below = row - 1; below >= 0; --below) {
        if (m_pos[size_t(below)] < m_pos[size_t(below + 1)])
            break;
        m_pos[size_t(below)] = qMax(m_min[size_t(below)], m_pos[size_t(below + 1)] - 1);
    }
    for (int above = row + 1; above < m_rowsInUse; ++above) {
        if (m_pos[size_t(above)] > m_pos[size_t(above - 1)])
            break;
        m_pos[size_t(above)] = qMin(m_max[size_t(above)], m_pos[size_t(above - 1)] + 1);
    }
}

void ColourBandRows::writeChangeLabels()
{
    const auto v = [this](int row) { return positionText(m_pos[size_t(row)]).toDouble(); };
    m_label[0] = oneDecimal(m_scaleStart) + QStringLiteral(" - ") + oneDecimal(v(0));
    for (int row = 1; row < 4; ++row) {
        // A row starts a tenth above the previous limit if its own limit lies beyond that: limits
        // 2.5 and 4.0 give "2.6 - 4.0". Two rows at 5.0 give "5.0 - 5.0", so the start never
        // passes the end.
        const double from = v(row) > v(row - 1) + 0.1 ? v(row - 1) + 0.1 : v(row - 1);
        m_label[size_t(row)] = oneDecimal(from) + QStringLiteral(" - ") + oneDecimal(v(row));
    }
}

void ColourBandRows::writeOpeningLabels()
{
    const auto v = [this](int row) { return positionText(m_pos[size_t(row)]).toDouble(); };
    // The rows in use share one range, so the first row's top serves for all. The start of a row
    // is tested against this top here, not against the row's own limit.
    const double scaleTop = m_max[0] / 10.0;
    m_label[0] = oneDecimal(m_scaleStart) + QStringLiteral(" - ") + oneDecimal(v(0));
    for (int row = 1; row < m_rowsInUse; ++row) {
        if (scaleTop >= v(row - 1) + 0.1)
            m_label[size_t(row)] = doubleText(v(row - 1) + 0.1) + QStringLiteral(" - ") + oneDecimal(v(row));
        else
            m_label[size_t(row)] = oneDecimal(v(row - 1)) + QStringLiteral(" - ") + oneDecimal(v(row));
    }
}

// Limits and legends stay in place. With three rows the middle colour stays as well.
void ColourBandRows::flip()
{
    std::swap(m_colour[0], m_colour[size_t(m_rowsInUse - 1)]);
    if (m_rowsInUse == 4)
        std::swap(m_colour[1], m_colour[2]);
}

ColourBand ColourBandRows::band(int row) const
{
    ColourBand b;
    b.colour = m_colour[size_t(row)];
    b.high = float(m_pos[size_t(row)] / 10.0);
    // One tenth above the previous row's limit, so neighbouring bands do not overlap: a limit of
    // 2.5 makes the next band start at 2.6. The first band starts at the scale's start.
    b.low = row == 0 ? m_scaleStart : float((m_pos[size_t(row - 1)] + 1) / 10.0);
    b.label = m_legend[size_t(row)];
    return b;
}

void ColourBandRows::storeInto(RirareProcess &process) const
{
    for (int row = 0; row < 4; ++row)
        process.assessments[size_t(m_assessment - 1)].bands[size_t(row)] = band(row);
}

void ColourBandRows::storeIntoAll(RirareProcess &process) const
{
    for (int a = 0; a < 9; ++a) {
        for (int row = 0; row < 4; ++row) {
            ColourBand &stored = process.assessments[size_t(a)].bands[size_t(row)];
            const ColourBand b = band(row);
            // Copied field by field to leave out the label: each assessment keeps its own legends.
            // The limits are taken as they are, not adapted to the other scales.
            stored.colour = b.colour;
            stored.high = b.high;
            stored.low = b.low;
        }
    }
}

}  // namespace tallix::rirare
