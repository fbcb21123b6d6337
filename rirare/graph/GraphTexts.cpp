/*
 * Builds the texts, colours and menu entries that the matrix graph shows, and passes two choices
 * back to the data: which items are new, and the list order at the end of a run. The text
 * functions read the process and return new strings, most of them after expandLookUps has replaced
 * the look-ups in them. The two fitting functions measure through a width function given by the
 * caller, so they depend on no font or window. setNewRiskList and doReorder are the ones that
 * change the process or workshop.
 */
#include "rirare/graph/GraphTexts.h"

#include "common/Val.h"
#include "rirare/itemlist/ListOrdering.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/results/ListOrder.h"

#include <QSet>

namespace tallix::rirare {

// The mark is the superscript of the pair number less one: pair 2 gets a superscript 1, pair 4 a
// superscript 3.
QString pairMark(int pair)
{
    switch (pair) {
    case 2:
        return QString(QChar(0x00B9));
    case 3:
        return QString(QChar(0x00B2));
    case 4:
        return QString(QChar(0x00B3));
    default:
        return {};
    }
}

QString categoryLine(const RirareProcess &process)
{
    if (!process.categoryFilterActive)
        return {};
    QString caption = QStringLiteral("Category: ");
    bool allShown = true;
    bool allButFirstShown = true;
    for (qsizetype c = 0; c < process.categories.size(); ++c) {
        const Category &category = process.categories[c];
        if (category.shown)
            caption += category.name + QStringLiteral(", ");
        else
            allShown = false;
        if (c > 0 && !category.shown)
            allButFirstShown = false;
    }
    const bool firstEmpty = process.categories.isEmpty() || process.categories.first().members.isEmpty();
    // A hidden first category without members still counts as ALL, since hiding it leaves out no
    // item. The two blanks after ALL are there for the chop below, which otherwise takes off the
    // last ", ".
    if (allShown || (allButFirstShown && firstEmpty))
        caption = QStringLiteral("Category: ALL  ");
    caption.chop(2);
    return caption;
}

qint32 shadowColour(qint32 colour)
{
    // For colours from 0 to 0xFFFFFF this inverts the three bytes separately, as no byte borrows
    // from the next: 0x0000FF gives 0xFFFF00.
    return 0xFFFFFF - colour;
}

QString GetShortText(const RirareProcess &process, int box, qsizetype item)
{
    const RiskItem &it = process.items[item];
    QString text;
    switch (box) {
    case 0:
        text = it.text;
        break;
    case 1:
        text = it.notes;
        break;
    case 2:
        text = it.box3Text;
        break;
    case 3:
        text = it.box4Text;
        break;
    case 4:
        text = it.box5Text;
        break;
    case 5:
        text = it.box6Text;
        break;
    default:
        break;
    }
    // Decided before blanks are trimmed, so a box holding just blanks does not fall back to the
    // item's text. The cut to 16 comes last and counts characters after look-ups are expanded.
    const bool fallback = text.isEmpty();
    if (fallback)
        text = it.text;
    text = trimSpaces(expandLookUps(process, text.replace(QStringLiteral("\r\n"), QStringLiteral("  "))));
    return fallback ? text.left(16) : text;
}

QString labelTooltip(const RirareProcess &process, const RiskItem &item, bool withSource)
{
    // Works on a copy because replace changes the string it is called on.
    QString text = QString(item.text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (withSource)
        text = item.computedText + QStringLiteral(" - ") + text;
    return expandLookUps(process, text);
}

QStringList cutTitleLines(const QString &text, const std::function<double(const QString &)> &width, double limit)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        // Stops at the first length that reaches the limit, or at the end of the text.
        while (end < text.size() && width(text.mid(start, end - start)) < limit)
            ++end;
        if (end < text.size()) {
            qsizetype cut = end;
            // Steps back until a blank stands on either side of the cut. With one unit per
            // character and a limit of 5, "ab cdefg" first stops after "ab cd" and steps back to
            // give "ab " and then "cdefg". Blanks stay in the columns, so joining them gives the
            // whole text again.
            while (cut > start + 1 && text[cut - 1] != QLatin1Char(' ') && text[cut] != QLatin1Char(' '))
                --cut;
            // The loop above also ends when it runs out of characters, so the test is repeated to
            // tell that from a blank found.
            if (text[cut - 1] != QLatin1Char(' ') && text[cut] != QLatin1Char(' ')) {
                // No blank to cut at: as many characters as fit, at least one.
                cut = end;
                while (cut > start + 1 && width(text.mid(start, cut - start)) > limit)
                    --cut;
            }
            end = cut;
        }
        lines.append(text.mid(start, end - start));
        start = end;
    }
    return lines;
}

int shrinkToFit(QString &text, int size, double limit, const std::function<double(const QString &, int)> &width)
{
    // At 15 units a point and a limit of 100, size 12 comes down to 6, which measures 90.
    while (size > 1 && width(text, size) > limit)
        --size;
    if (width(text, size) <= limit)
        return size;
    const QString dots = QStringLiteral("...");
    QString cut = text;
    // Can run down to the dots alone, which are then kept even if they are wider than the limit.
    while (!cut.isEmpty() && width(cut + dots, size) > limit)
        cut.chop(1);
    text = cut + dots;
    return size;
}

QList<MenuEntry> revoteMenuEntries(const RirareProcess &process)
{
    QList<MenuEntry> entries;
    // Assessments not available are listed as disabled, not left out, so entry i stays assessment
    // i + 1.
    for (int i = 0; i < 9; ++i) {
        MenuEntry entry;
        entry.caption = QStringLiteral("A%1: ").arg(i + 1) + expandLookUps(process, process.assessmentNames[size_t(i)]);
        entry.caption += voteKindSuffix(process, i);
        entry.enabled = process.assessments[size_t(i)].active && process.screens[size_t(i)].voteKind != VoteKind::Balance;
        entries.append(entry);
    }
    return entries;
}

QList<MenuEntry> voteNewFromMenuEntries(const RirareProcess &process)
{
    QList<MenuEntry> entries;
    for (int i = 0; i < 9; ++i)
        entries.append({QStringLiteral("A%1: ").arg(i + 1) + expandLookUps(process, process.assessmentNames[size_t(i)]),
            process.assessments[size_t(i)].active});
    return entries;
}

void setNewRiskList(RirareProcess &process, const QList<qint16> &newItemNumbers)
{
    // Repeated numbers count once and unknown ones are ignored. Items already marked new stay
    // marked, and the mode is switched on even when no item matches.
    const QSet<qint16> numbers(newItemNumbers.begin(), newItemNumbers.end());
    for (RiskItem &item : process.items)
        if (numbers.contains(item.itemNumber))
            item.isNew = true;
    process.newItemsMode = true;
}

void doReorder(Workshop &workshop)
{
    const RirareProcess &process = workshop.process;
    const int direction = process.reorderDirection;
    const int key = process.reorderKey;
    if (!process.reorderAfterAverages || direction == 0) {
        reorderAlphabetical(workshop);
    } else if (direction != 1 && direction != 2) {
        return;
    } else if (key == 0) {
        direction == 1 ? reorderCumulativeAscending(workshop) : reorderCumulativeDescending(workshop);
    } else if (key == 1) {
        // The item list's own weighted order, which refreshes the list itself.
        reorderWeightedCumulativeList(workshop, direction == 2);
        return;
    } else if (key >= 2 && key <= 10) {
        // Keys 2 to 10 stand for assessments 1 to 9, so key 5 orders by assessment 4. This branch
        // returns, as the weighted one does, so just the alphabetical and cumulative orders reach
        // the refresh at the end.
        reorderAndShow(workshop, key - 1, direction == 2);
        return;
    } else {
        return;
    }
    workshop.refreshList();
}

}  // namespace tallix::rirare
