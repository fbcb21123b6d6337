/*
 * Moves items between the process and plain text, in both directions, and swaps neighbours in the
 * list. Import and paste share splitTextLines and hand each finished item to appendNewItem, but
 * they read a line differently: import takes it whole and knows notes lines, paste splits it at
 * tabs into six boxes. The way out combines the process's own item texts with score cells from a
 * grid built beforehand, so that grid must match the current order of the items.
 */
#include "rirare/itemlist/ItemTransfer.h"

#include "rirare/itemlist/ItemDraft.h"

#include <utility>

namespace tallix::rirare {

namespace {

const QString kNotesPrefix = QStringLiteral("Notes/comments:");

}  // namespace

void clearItemList(RirareProcess &process)
{
    process.items.clear();
    // Members stand for items by their identifier index, so left in place they would point at
    // items that no longer exist.
    for (Category &category : process.categories)
        category.members.clear();
    process.currentItemText.clear();
}

QStringList splitTextLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // Stepping over the LF makes the pair one line end; otherwise each CR LF would add an
        // empty line. In "a", CR, LF, "b" the next line starts at 3.
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

qsizetype importItemText(RirareProcess &process, const QString &text)
{
    qsizetype added = 0;
    // Position of the newest item from this text. It stays -1 until one is made, so notes standing
    // before the first item are dropped instead of reaching an item already in the list.
    qsizetype lastNew = -1;
    for (const QString &line : splitTextLines(text)) {
        if (line.isEmpty())
            continue;
        // The text is taken from one character after the prefix, which skips the separator
        // whatever it is. Empty lines do not break the link to the item, and a second notes line
        // replaces the first.
        if (line.startsWith(kNotesPrefix)) {
            // Notes belong to an item of this file only.
            if (lastNew >= 0)
                process.items[lastNew].notes = line.mid(kNotesPrefix.size() + 1);
            continue;
        }
        RiskItem item;
        item.text = line;
        lastNew = appendNewItem(process, std::move(item), false);
        ++added;
    }
    return added;
}

qsizetype pasteItemText(RirareProcess &process, const QString &text)
{
    QString clean = text;
    clean.replace(QLatin1Char('"'), QLatin1Char('\''));
    qsizetype added = 0;
    for (const QString &line : splitTextLines(clean)) {
        // trimmed() strips tabs as well, so the second test is what keeps a line made of tabs
        // alone; it becomes an item with empty boxes.
        if (line.trimmed().isEmpty() && !line.contains(QLatin1Char('\t')))
            continue;
        const QStringList columns = line.split(QLatin1Char('\t'));
        // A short line is allowed: "A", tab, "B" fills text and notes and leaves boxes 3 to 6
        // empty. Columns after the sixth are ignored.
        const auto column = [&](int k) { return k < columns.size() ? columns[k] : QString(); };
        RiskItem item;
        item.text = column(0);
        item.notes = column(1);
        item.box3Text = column(2);
        item.box4Text = column(3);
        item.box5Text = column(4);
        item.box6Text = column(5);
        appendNewItem(process, std::move(item), true);
        ++added;
    }
    return added;
}

QString itemListText(const RirareProcess &process, const ItemGrid &grid, bool selectedOnly, bool withIdentifier,
    bool withScore)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    for (qsizetype c = 2; c < grid.headings.size(); ++c)
        text += grid.headings[c] + QLatin1Char('\t');
    text += crlf;
    for (qsizetype i = 0; i < process.items.size(); ++i) {
        const RiskItem &item = process.items[i];
        if (selectedOnly && !item.selectedForVoting)
            continue;
        if (withIdentifier)
            text += item.identifierLetter + QStringLiteral(": ");
        text += item.text;
        // Grid rows are matched to items by position, also when unticked items are skipped. An
        // item beyond the grid's last row is written without scores.
        if (withScore && i < grid.rows.size()) {
            const QList<GridCell> &cells = grid.rows[i];
            for (qsizetype c = 3; c < grid.headings.size(); ++c)
                text += QLatin1Char('\t') + (c < cells.size() ? cells[c].text : QString());
        }
        text += crlf;
    }
    return text;
}

bool exchangeItemTexts(RirareProcess &process, qsizetype index, int direction)
{
    // Any negative direction means up; anything else, 0 included, means down.
    const qsizetype other = index + (direction < 0 ? -1 : 1);
    if (index < 0 || index >= process.items.size() || other < 0 || other >= process.items.size())
        return false;
    RiskItem &a = process.items[index];
    RiskItem &b = process.items[other];
    // Scores, notes and identifiers stay where they are, so after the swap each text stands beside
    // the results of its new position.
    std::swap(a.text, b.text);
    std::swap(a.selectedForVoting, b.selectedForVoting);
    return true;
}

}  // namespace tallix::rirare
