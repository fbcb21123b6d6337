/*
 * Turns the process into the cell texts and colours that the item list shows. buildItemGrid works
 * in two passes: it lays out the headings and notes which column each active assessment got, then
 * fills one row per item through those column numbers. The small functions before it settle single
 * cells, and two more answer questions about the process's assessments. The process is changed in
 * one way here, by the identifier worked out for an item that has none.
 */
#include "rirare/itemlist/ItemGrid.h"

#include "rirare/results/ItemTexts.h"
#include "rirare/store/MtxCodec.h"

#include <cmath>

namespace tallix::rirare {

qint32 bandColour(const AssessmentDef &def, float score)
{
    for (const ColourBand &band : def.bands) {
        // The limit itself belongs to the band: with limits 3 and 5, a score of 3 takes the first
        // colour and 3.1 the second. The first match wins, so the bands have to stand in ascending
        // order.
        if (score <= band.high)
            return band.colour;
    }
    return 0;
}

QString scoreText(float score)
{
    return QString::number(double(score), 'f', 2);
}

QString diversityText(float diversity)
{
    // The ratio is scaled before rounding: 0.125 becomes 12.5 and shows 12%, while 0.375 becomes
    // 37.5 and shows 38%.
    return QString::number(qint64(std::nearbyint(double(diversity) * 100))) + QLatin1Char('%');
}

bool hasInformationText(const RirareProcess &process, const RiskItem &item)
{
    if (!item.notes.isEmpty())
        return true;
    // Boxes 3 to 6 count unless they give the short name (box numbers from 0).
    const std::array<const QString *, 4> boxes{&item.box3Text, &item.box4Text, &item.box5Text, &item.box6Text};
    for (int k = 0; k < 4; ++k) {
        // k counts from box 3, whose number from 0 is 2, hence k + 2. With shortNameBox 2, a text
        // in box 3 does not count, but one in box 4 still does.
        if (!boxes[size_t(k)]->isEmpty() && process.shortNameBox != k + 2)
            return true;
    }
    return false;
}

int countEnabledAssessments(const RirareProcess &process)
{
    int count = 0;
    for (const AssessmentDef &def : process.assessments)
        count += def.active ? 1 : 0;
    return count;
}

bool hasBalanceAssessment(const RirareProcess &process)
{
    for (int a = 0; a < 9; ++a) {
        if (process.screens[size_t(a)].voteKind == VoteKind::Balance)
            return true;
    }
    return false;
}

ItemGrid buildItemGrid(RirareProcess &process, bool showDiversity)
{
    ItemGrid grid;
    // The array starts out as zeros, and 0 is the ID column, so an assessment that is off needs -1
    // to be told apart.
    grid.assessmentColumn.fill(-1);
    grid.headings = {QStringLiteral("ID"), QStringLiteral("Info"), QStringLiteral("Item Text")};
    for (int a = 0; a < 10; ++a) {
        if (!process.assessments[size_t(a)].active)
            continue;
        // The heading count before the append is the index the new heading gets: the first active
        // assessment has column 3, the next active one column 4.
        grid.assessmentColumn[size_t(a)] = int(grid.headings.size());
        grid.headings.append(process.assessmentNames[size_t(a)]);
    }
    const bool multiplot = process.multiplotSettings.enabled;
    if (multiplot) {
        grid.computedColumn = int(grid.headings.size());
        grid.headings.append(process.assessmentNames[9]);
    }

    for (qsizetype i = 0; i < process.items.size(); ++i) {
        // Done before the item is bound below, so that the row reads the identifier just worked
        // out.
        if (process.items[i].identifierLetter.isEmpty())
            getItemIdentifier(process, i);
        const RiskItem &item = process.items[i];
        // One cell per heading makes each recorded column a valid index; cells not filled below
        // stay empty and without colour.
        QList<GridCell> row(grid.headings.size());
        row[0].text = item.identifierLetter;
        if (item.selectedForVoting)
            row[0].colour = kMarkedColour;
        if (hasInformationText(process, item))
            row[1].colour = kMarkedColour;
        row[2].text = expandLookUps(process, item.text);
        for (int a = 0; a < 9; ++a) {
            const int column = grid.assessmentColumn[size_t(a)];
            const float score = item.savedAverage[size_t(a)];
            // Written as a negation so that a NaN score leaves the cell blank too, like zero and
            // negative ones. The same test governs the diversity view, so a diversity without a
            // positive average is not shown.
            if (column < 0 || !(score > 0))
                continue;
            if (showDiversity) {
                row[column].text = diversityText(item.diversity[size_t(a)]);
            } else {
                row[column].text = scoreText(score);
                row[column].colour = bandColour(process.assessments[size_t(a)], score);
            }
        }
        if (multiplot && item.computedValue > 0)
            row[grid.computedColumn].text = scoreText(item.computedValue);
        grid.rows.append(row);
    }
    return grid;
}

}  // namespace tallix::rirare
