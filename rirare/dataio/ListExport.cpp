/*
 * Turns the item list in memory into text, or saves a copy of the process under another path. The
 * text is gathered as lines from the positions that listExportItems picks, in list order, and
 * joined at the end. Both forms close an item with an empty line: the list form after its single
 * field, the listing after every field chosen.
 */
#include "rirare/dataio/ListExport.h"

#include "rirare/dataio/MeetingExport.h"
#include "rirare/dataio/PrintReport.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/store/MtxCodec.h"

#include <QRegularExpression>

namespace tallix::rirare {

namespace {

const QString kListLineEnd = QStringLiteral("\r\n");

// One line of the list form: every line break a blank.
QString oneLine(QString text)
{
    // The pair stands first in the pattern, so "a\r\nb" becomes "a b" with one blank; with the
    // single "\r" first it would get two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.replace(breaks, QStringLiteral(" "));
}

}  // namespace

QList<qsizetype> listExportItems(const RirareProcess &process, const ListExportChoices &choices)
{
    QList<qsizetype> items;
    const qsizetype count = process.items.size();
    for (qsizetype i = 0; i < count; ++i) {
        // Top counts list positions from 0, so a top of 3 gives 0, 1 and 2, and a top of 0 or less
        // gives nothing.
        if (choices.items == ListExportChoices::Items::Top && i >= choices.top)
            break;
        if (choices.items == ListExportChoices::Items::Selected && !process.items[i].selectedForVoting)
            continue;
        items << i;
    }
    return items;
}

int listFormFieldCount(const ListExportChoices &choices)
{
    return (choices.notes ? 1 : 0) + int(std::count(choices.boxes.begin(), choices.boxes.end(), true));
}

QString listExportText(const RirareProcess &process, const ListExportChoices &choices)
{
    QStringList lines;
    for (qsizetype i : listExportItems(process, choices)) {
        const RiskItem &item = process.items[i];
        if (choices.listForm) {
            if (choices.notes) {
                if (!item.notes.isEmpty())
                    lines << oneLine(item.notes);
            } else {
                // Only the first chosen box is written, and no box at all when notes are chosen,
                // so the caller has to see to it that listFormFieldCount gives 1.
                for (int box = 3; box <= 6; ++box)
                    if (choices.boxes[size_t(box - 3)]) {
                        lines << oneLine(itemBoxText(item, box));
                        break;
                    }
            }
            lines << QString();
            continue;
        }
        lines << expandLookUps(process, choices.identifier ? item.identifierLetter + QStringLiteral(": ") + item.text : item.text);
        if (choices.notes)
            lines << QStringLiteral("Notes: ") + (item.notes.isEmpty() ? QStringLiteral("None") : item.notes);
        if (choices.owners)
            lines << assignedLines(QStringLiteral("Owner: "), item.owners);
        if (choices.sublist)
            lines << assignedLines(QStringLiteral("Sublist: "), item.rootCauses);
        for (int box = 3; box <= 6; ++box)
            if (choices.boxes[size_t(box - 3)])
                lines << boxCaption(process, box) + QStringLiteral(": ") + itemBoxText(item, box);
        lines << QString();
    }
    return lines.isEmpty() ? QString() : lines.join(kListLineEnd) + kListLineEnd;
}

FileResult exportListToProcess(const RirareProcess &process, const QString &path, const ReferenceSize &size)
{
    if (isReadOnly(path))
        return FileResult::failure(path + QStringLiteral(" is read-only"));
    // The new path goes into a copy, so the open process keeps its own processPath.
    RirareProcess copy = process;
    copy.processPath = path;
    return saveProcessFile(copy, path, size);
}

}  // namespace tallix::rirare
