#pragma once

#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the item list's grid shows: headings, texts and cell colours of every row.
namespace tallix::rirare {

// The marked colour (green) of a ticked item's ID cell and of an item's information cell.
inline constexpr qint32 kMarkedColour = 65280;

// The first of the four bands whose upper limit the score does not pass gives the colour; a
// score above the last band's limit has none (0). Lower limits are not looked at.
qint32 bandColour(const AssessmentDef &def, float score);

// A score with two decimals; a diversity as a whole percentage (halves to even) and "%".
QString scoreText(float score);
QString diversityText(float diversity);

// The item has notes, or a text in box 3 to 6 that is not its short-name box.
bool hasInformationText(const RirareProcess &process, const RiskItem &item);

// Assessments switched on, of all ten definitions.
int countEnabledAssessments(const RirareProcess &process);

// Whether the process has a balance assessment among assessments 1 to 9.
bool hasBalanceAssessment(const RirareProcess &process);

struct GridCell
{
    QString text;
    qint32 colour = 0;  // 0: no colour of its own

    bool operator==(const GridCell &) const = default;
};

struct ItemGrid
{
    QStringList headings;  // row 0
    QList<QList<GridCell>> rows;  // row r + 1 shows item r
    // Column of each assessment 1..10 (index a - 1), -1 when it is off.
    std::array<int, 10> assessmentColumn{};
    int computedColumn = -1;  // the multiplot column, -1 when off
    int fixedCols() const { return headings.size() > 3 ? 3 : -1; }  // -1: leave as it was
};

// The grid of the list as it stands; computes the cached identifier of an item that has none.
// The computed values are taken as they are (the caller works them out first).
ItemGrid buildItemGrid(RirareProcess &process, bool showDiversity);

}  // namespace tallix::rirare
