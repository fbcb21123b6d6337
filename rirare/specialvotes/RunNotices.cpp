/*
 * Builds two plain-text notices as strings: the votes a process still lacks, and a list of keys.
 * Neither function keeps state or shows anything; the text goes back to the caller. The first
 * reads items, assessments and assessment names and passes item texts and names through
 * expandLookUps, while the second depends on its flag alone.
 */
#include "rirare/specialvotes/RunNotices.h"

#include "rirare/results/ItemTexts.h"
#include "rirare/store/MtxCodec.h"

#include <QHash>

namespace tallix::rirare {

QString itemsNotVotedText(const RirareProcess &process)
{
    QString text = QStringLiteral("Items Not Voted On:");
    const qsizetype n = process.items.size();
    // The first item of each identifier index.
    QHash<qint16, qsizetype> firstOf;
    // Walking from the end lets insert() overwrite, so the lowest position wins. With index 3 at
    // positions 2 and 5, 5 is stored first and then replaced by 2.
    for (qsizetype i = n - 1; i >= 0; --i)
        firstOf.insert(process.items.at(i).identifierIndex, i);
    // Counting through the indexes, not the positions, gives the lines their identifier order; an
    // index that no item carries is skipped.
    for (qsizetype id = 0; id < n; ++id) {
        const auto found = firstOf.constFind(qint16(id));
        if (found == firstOf.constEnd())
            continue;
        const RiskItem &item = process.items.at(*found);
        if (!item.selectedForVoting)
            continue;
        const QString letter = item.identifierLetter.isEmpty() ? identifierLetters(item.identifierIndex)
                                                               : item.identifierLetter;
        // a is the number shown in the text, while the arrays start at 0: assessment 3 is read
        // from element 2.
        for (int a = 1; a <= 9; ++a) {
            if (item.votedOnAssessment.at(a - 1) || !process.assessments.at(a - 1).active)
                continue;
            text += QStringLiteral("\r\n") + letter + QStringLiteral(": ") + expandLookUps(process, item.text)
                + QStringLiteral(", ") + QString::number(a) + QStringLiteral(" - ")
                + expandLookUps(process, process.assessmentNames.at(a - 1));
        }
    }
    return text;
}

QString voteKeysText(bool votesCastOpen)
{
    const QString gap = QStringLiteral("\r\n\r\n");
    if (!votesCastOpen)
        return QStringLiteral("'Shift + Number' = Activates alphabet level (default is 1)\r\n"
                              "e.g. Shift + 2, then A will display A2\r\n"
                              "     Shift + 1, then A will display A\r\n\r\n");
    QString text;
    for (const char *line : {"'ALT+L' = Show details for this item",
             "'r' = restart a vote",
             "'Space bar' = end this vote",
             "'Escape key' = show voting control menu",
             "'-' = reduce number of keypads to current voted",
             "'+' = increase keypads to maximum allowed/defined",
             "'k' = display a list of keypads that have not voted",
             "     'z(0),1,2,3,4,5,6,7,8,9,0(10)' = simulate votes",
             "     'g' = generate random votes"})
        text += QString::fromLatin1(line) + gap;
    return text;
}

}  // namespace tallix::rirare
