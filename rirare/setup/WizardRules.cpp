/*
 * Holds the rules for setting up a new process: whether the assessment drafts are complete, how
 * pairs are averaged, and how typed text becomes items, names and numbers. Most functions only
 * compute a result from their arguments. createRiskList is the one that changes the process,
 * replacing its items and categories together so that the member ids match the new items.
 */
#include "rirare/setup/WizardRules.h"

#include "common/Files.h"
#include "rirare/results/ItemTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace tallix::rirare {

bool isDefaultAssessmentName(const QString &name)
{
    // Compares the ten characters after the first four, case-sensitively, so "1st assessment"
    // matches and so does "2nd assessment of cost". Shorter names simply fail to match.
    return name.mid(4, 10) == QLatin1String("assessment");
}

// Gives a 1-based position within the first ten points: "low", "", "high", "" gives 3. With
// nothing after the first point it gives 0.
int lastPointAfterFirst(const QStringList &points)
{
    for (int p = int(std::min<qsizetype>(points.size(), 10)); p >= 2; --p)
        if (!points[p - 1].isEmpty())
            return p;
    return 0;
}

qint16 wizardAveragePairing(int usedCount)
{
    if (usedCount >= 8)
        return 3;
    if (usedCount == 7)
        return 2;
    if (usedCount >= 5)
        return 1;
    return 0;
}

qint16 restartAveragePairing(int votingCount)
{
    // Integer division: 7 gives 2 and 6 gives 2, where wizardAveragePairing gives 1 for 6. The
    // lower bound catches 0 and 1, which would come out as -1.
    return qint16(std::max(0, votingCount / 2 - 1));
}

Readiness checkReadiness(const std::array<AssessmentDraft, 9> &drafts)
{
    Readiness r;
    bool ready = true;
    int walked = 0;
    for (const AssessmentDraft &d : drafts) {
        ++walked;
        if (d.used) {
            ++r.usedCount;
            if (isDefaultAssessmentName(d.name))
                ready = false;
            if (ready && d.voteKind == VoteKind::Scale && lastPointAfterFirst(d.points) == 0)
                ready = false;
            if (d.imagePath.isEmpty() && d.voteKind != VoteKind::Scale)
                ready = false;
        }
        // Stops at the first incomplete draft, so usedCount and the pairing derived from it cover
        // only the drafts up to there unless the result is ready.
        if (!ready)
            break;
    }
    r.averagePairing = wizardAveragePairing(r.usedCount);
    r.ready = r.usedCount > 0 && ready && walked == int(drafts.size());
    return r;
}

QStringList itemLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // Drops empty lines only; a line of spaces stays and becomes an item.
    lines.removeAll(QString());
    return lines;
}

RiskListResult createRiskList(RirareProcess &process, const QString &listTitle, const QString &itemsText)
{
    RiskListResult result;
    const QStringList lines = itemLines(itemsText);
    // Tested before anything is cleared, so a list that is too long leaves the process as it was.
    if (lines.size() > kMaxItems) {
        result.ok = false;
        result.message = QStringLiteral("The list holds %1 items; a process can hold at most %2.")
                             .arg(lines.size())
                             .arg(kMaxItems);
        return result;
    }
    process.items.clear();
    Category unallocated;
    unallocated.name = QStringLiteral("unallocated");
    unallocated.shown = true;
    unallocated.selected = true;
    process.categories = {unallocated};
    process.listTitle = listTitle;
    process.items.reserve(lines.size());
    process.categories[0].members.reserve(lines.size());
    for (const QString &line : lines) {
        const qint16 k = qint16(process.items.size());
        RiskItem item;
        item.text = line;
        item.identifierIndex = k;
        item.itemNumber = k;  // the next item number of a list that starts empty
        item.selectedForVoting = true;
        item.voteOnAssessment.fill(true);
        item.isNew = true;
        process.items.append(item);
        // Called after the append, because k must already be a valid item position.
        getItemIdentifier(process, k);
        process.categories[0].members.append(k);
    }
    process.runByCategory = 0;
    result.itemCount = int(process.items.size());
    return result;
}

QString nextProcessName(const QString &folder)
{
    const QString name = firstFreeNumberedName(folder, QStringLiteral("IM-%1.mtx"));
    return name.left(name.size() - 4);
}

int balanceCellValue(const QString &text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = leading.match(text);
    const double v = m.hasMatch() ? m.captured(1).toDouble() : 0;
    // The range is tested before rounding, so 10.4 gives -1 rather than 10. Text without a leading
    // number counts as 0, and anything after the number is ignored.
    if (v < 0 || v > 10)
        return -1;
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
    return int(std::nearbyint(v));
}

QString storedPictureName(const QString &chosenPath, const QString &processFolder)
{
    if (chosenPath.isEmpty())
        return QString();
    const QFileInfo info(chosenPath);
    const QString folder = QDir::cleanPath(info.absolutePath());
    // A picture directly in the process folder is kept by file name alone, so the reference does
    // not depend on where that folder lies; others keep the chosen path.
    if (!processFolder.isEmpty() && folder.compare(QDir::cleanPath(processFolder), Qt::CaseInsensitive) == 0)
        return info.fileName();
    return chosenPath;
}

}  // namespace tallix::rirare
