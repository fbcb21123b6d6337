/*
 * Takes an item out of the process while keeping the identifier numbering and the categories in
 * step, and answers two questions the list asks about the process. Categories refer to items by
 * identifier index and not by position, so a removal has to renumber both sides by the same rule.
 * The other two functions leave the process as it is.
 */
#include "rirare/itemlist/ItemRemoval.h"

#include "common/Files.h"
#include "common/Prompt.h"
#include "rirare/store/MtxCodec.h"

#include <QFileInfo>

namespace tallix::rirare {

void removeItem(RirareProcess &process, qsizetype index)
{
    if (index < 0 || index >= process.items.size())
        return;
    // Read before removeAt, since afterwards this position holds the next item or none.
    const qint16 removed = process.items[index].identifierIndex;
    process.items.removeAt(index);
    for (RiskItem &item : process.items) {
        // Removing index 2 from 1, 2, 3, 4 turns 3 into 2 and 4 into 3; the letters are derived
        // from the index and must be made anew with it.
        if (item.identifierIndex > removed) {
            --item.identifierIndex;
            item.identifierLetter = identifierLetters(item.identifierIndex);
        }
    }
    for (Category &category : process.categories) {
        // The removed member goes first. Were the others lowered before that, the next index would
        // take the removed value and be dropped as well. With 3 removed, members 2, 3, 5 become 2,
        // 4.
        category.members.removeAll(removed);
        for (qint16 &member : category.members) {
            if (member > removed)
                --member;
        }
    }
}

bool checkValidAssessments(const RirareProcess &process, bool warnings)
{
    bool valid = true;
    for (int a = 1; a <= 10; ++a) {
        // a counts from 1 and the arrays from 0. The test for the tenth stands before the screen
        // lookup, so screens are read for assessments 1 to 9 only.
        if (!process.assessments[size_t(a - 1)].active || a == 10 || process.screens[size_t(a - 1)].voteKind == VoteKind::Balance)
            continue;
        if (process.scaleTexts[size_t(a - 1)].size() >= 2)
            continue;
        valid = false;
        if (warnings) {
            prompt().msgBox(QStringLiteral("Assessment %1 only has 1 criteria\r\nPlease disable it or define more criteria")
                                .arg(a),
                Msg::OkOnly | Msg::Critical, kMatrixTitle);
        }
    }
    return valid;
}

QString ownResultsFile(const RirareProcess &process)
{
    const QFileInfo info(process.processPath);
    if (process.isUntitled() || !info.fileName().endsWith(QLatin1String(".mtx"), Qt::CaseInsensitive))
        return QString();
    // Cutting three characters keeps the dot: "Plan.mtx" gives "Plan." and then "Plan.rec". A name
    // with another ending has already returned empty.
    const QString name = info.fileName().chopped(3) + QStringLiteral("rec");
    return findFileNoCase(info.path(), name);
}

}  // namespace tallix::rirare
