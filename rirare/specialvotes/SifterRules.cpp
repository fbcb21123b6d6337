/*
 * Moves a pointer among the items selected for voting, counts yes and no votes, writes the outcome
 * to an item, and works out the captions, label places, file path and list lookup that go with it.
 * The functions keep no state: the process, item or votes come in as arguments and the caller
 * stores the pointer it gets back. applySifterOutcome is the one that writes to an item, and it
 * changes the flag the pointer functions search by.
 */
#include "rirare/specialvotes/SifterRules.h"

#include "platform/system/Paths.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/VoteLoading.h"

namespace tallix::rirare {

namespace {

// A position outside the list counts as not selected, so the searches below can test a pointer
// without checking it first.
bool selectedAt(const RirareProcess &process, qsizetype i)
{
    return i >= 0 && i < process.items.size() && process.items[i].selectedForVoting;
}

}  // namespace

qsizetype sifterSettlePointer(const RirareProcess &process, qsizetype p)
{
    const qsizetype last = process.items.size() - 1;
    while (p < last && !selectedAt(process, p))
        ++p;
    // Reached unselected only when nothing from the pointer to the end is selected. With items 1
    // and 3 of five selected, pointer 4 goes back to 3, while pointer 2 has already gone forward
    // to 3. With none selected the pointer ends at 0.
    while (!selectedAt(process, p) && p > 0)
        --p;
    return p;
}

qsizetype sifterStepForward(const RirareProcess &process, qsizetype p, qsizetype *moved)
{
    const qsizetype from = p;
    const qsizetype last = process.items.size() - 1;
    if (p < last) {
        ++p;
        // Past the last selected item the search turns back to where it began. With 1 and 3 of
        // five selected, a step from 1 gives 3 (moved 2), and a step from 3 tries 4 and returns to
        // 3 (moved 0).
        p = sifterSettlePointer(process, p);
    }
    if (moved)
        *moved = p - from;
    return p;
}

qsizetype sifterStepBack(const RirareProcess &process, qsizetype p, qsizetype *moved)
{
    const qsizetype from = p;
    const qsizetype last = process.items.size() - 1;
    if (p >= 1) {
        --p;
        while (!selectedAt(process, p) && p > 0)
            --p;
        // Nothing selected was found below, so the search climbs again, normally to the starting
        // item: with 1 the first selected, a step back from 1 tries 0 and returns to 1.
        while (p < last && !selectedAt(process, p))
            ++p;
    }
    // The distance is signed: a step back from 3 to 1 reports -2.
    if (moved)
        *moved = p - from;
    return p;
}

int selectedItemCount(const RirareProcess &process)
{
    int n = 0;
    for (const RiskItem &item : process.items)
        n += item.selectedForVoting ? 1 : 0;
    return n;
}

SifterAnswers sifterAnswers(const QList<qint16> &liveVotes)
{
    SifterAnswers a;
    // The last slot is left out: five entries read slots 0 to 3. An empty list gives 0 to 0, and
    // since keeps() accepts a tie, the item is then kept.
    for (qsizetype k = 0; k + 1 < liveVotes.size(); ++k) {
        a.yes += liveVotes[k] == 1 ? 1 : 0;
        a.no += liveVotes[k] == 2 ? 1 : 0;
    }
    return a;
}

void applySifterOutcome(RiskItem &item, bool keep)
{
    // Each assessment gets the same flag, so an earlier choice of single assessments is
    // overwritten, also when the item is kept.
    item.voteOnAssessment.fill(keep);
    item.selectedForVoting = keep;
}

QString sifterOptionCaption(int option, qint16 prefix, const QString &text)
{
    const QString lead = prefix == 0 ? QString::number(option + 1) : QString(QChar(u'A' + option));
    return lead + QStringLiteral(": ") + text;
}

QPoint sifterLabelPlace(int position, QSize label, const QRect &picture, int windowWidth, QPoint current)
{
    const int w = label.width();
    const int h = label.height();
    const int l = picture.left();
    const int t = picture.top();
    const int pw = picture.width();
    const int ph = picture.height();
    switch (position) {
    case 0:
        return {std::max(0, l - w), t + ph / 2 - h / 2};
    case 1: {
        // A label that would pass the window's right edge is pushed back over the picture: with a
        // picture ending at 950, a label 80 wide and a window of 1000, left becomes 920.
        const int left = l + pw + w > windowWidth ? windowWidth - w : l + pw;
        return {left, t + ph / 2 - h / 2};
    }
    case 2:
        // Top and bottom labels lie inside the picture along its edge, unlike the left and right
        // ones, which stand beside it.
        return {l + pw / 2 - w / 2, t};
    case 3:
        return {l + pw / 2 - w / 2, t + ph - h};
    case 4:
        return {l + pw / 2 - w / 2, t + ph / 2 - h / 2};
    default:
        return current;
    }
}

QString sifterItemLabel(const RirareProcess &process, qsizetype index)
{
    const RiskItem item = spareOr(process.items, index);
    QString caption = item.text;
    if (process.showItemIdentifier)
        caption = identifierLetters(item.identifierIndex) + QStringLiteral(": ") + item.text;
    return expandLookUps(process, caption);
}

QString revoteSettingsPath(const RirareProcess &process, qsizetype itemIndex, int assessment)
{
    const RiskItem item = spareOr(process.items, itemIndex);
    return process.resultsFolder + processFileName(process) + QString::number(item.itemNumber) + QLatin1Char('C')
        + QString::number(assessment);
}

qsizetype itemOfListEntry(const RirareProcess &process, const QString &entry)
{
    const qsizetype colon = entry.indexOf(QLatin1Char(':'));
    // "A2: Fire" is looked up as "A2"; an entry without a colon is compared whole. The match is
    // case-sensitive against the stored letter, and the first match wins.
    const QString id = colon < 0 ? entry : entry.left(colon);
    for (qsizetype i = 0; i < process.items.size(); ++i) {
        if (process.items[i].identifierLetter == id)
            return i;
    }
    return -1;
}

}  // namespace tallix::rirare
