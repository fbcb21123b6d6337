/*
 * Builds the report text for the print extension and stores it in the capture folder. reportText
 * has itemBlock write one block per reported item, then strings the blocks together by identifier
 * index or by list row. writeReportFiles takes that finished text, gets its targets from
 * reportFilePaths and sends an existing manager file through rewriteManagerText. The process is
 * only read, and the capture folder must exist before anything is written.
 */
#include "rirare/dataio/PrintReport.h"

#include "common/Val.h"
#include "rirare/dataio/MeetingExport.h"
#include "rirare/results/Housekeeping.h"
#include "rirare/results/ItemTexts.h"
#include "rirare/store/MtxCodec.h"

#include <QDir>
#include <QLocale>
#include <QMap>

namespace tallix::rirare {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Null for an index that is negative or past the end, which makes the callers fall back to a fixed
// name. The pointer leads into the list passed in, so it holds only while that list is unchanged.
const NamedList *assigned(const QList<NamedList> &lists, qint16 index)
{
    return index >= 0 && index < lists.size() ? &lists.at(index) : nullptr;
}

QString categoryOf(const RirareProcess &process, const RiskItem &item)
{
    // The first category that lists the identifier index wins, even if a later one lists it too.
    for (const Category &category : process.categories)
        if (category.members.contains(item.identifierIndex))
            return category.name;
    return QStringLiteral("Unallocated");
}

// The lines of one item, each ended by CR LF.
QString itemBlock(const RirareProcess &process, const RiskItem &item, const PrintChoices &choices)
{
    QStringList lines;
    const QString identifier
        = item.identifierLetter.isEmpty() ? identifierLetters(item.identifierIndex) : item.identifierLetter;
    lines << identifier + QStringLiteral(": ") + expandLookUps(process, item.text);
    // This switch covers the cumulative average as well: with the averages off, neither averageOf
    // nor cumulative has an effect.
    if (choices.averages) {
        for (int a = 0; a < 9; ++a)
            if (choices.averageOf[size_t(a)])
                lines << expandLookUps(process, process.assessmentNames[size_t(a)]) + QStringLiteral(" - Average: ")
                        + reportValue(item.savedAverage[size_t(a)]);
        if (choices.averageOf[9]) {
            lines << expandLookUps(process, process.assessmentNames[9]) + QStringLiteral(": ")
                    + reportValue(item.computedValue);
            // The value line above is written for every kind; the kind decides only the line after
            // it. Kinds 1 and 2 put a label before the computed text, 0, 3 and 4 give it bare, and
            // other kinds add no line.
            switch (process.multiplotSettings.kind) {
            case 1:
                lines << QStringLiteral("Highest Value - ") + item.computedText;
                break;
            case 2:
                lines << QStringLiteral("Lowest Value - ") + item.computedText;
                break;
            case 0:
            case 3:
            case 4:
                lines << item.computedText;
                break;
            default:
                break;
            }
        }
        if (choices.cumulative)
            lines << QStringLiteral("Cumulative Average: ") + reportValue(item.cumulativeScore);
    }
    if (choices.category)
        lines << QStringLiteral("Category: ") + categoryOf(process, item);
    // Notes, owners and the sub-list write ": None" when empty, so a chosen part never vanishes
    // from the block.
    if (choices.notes) {
        const QString caption = boxCaption(process, 2);
        lines << (item.notes.isEmpty() ? caption + QStringLiteral(": None") : caption + QLatin1Char(':') + item.notes);
    }
    if (choices.owners) {
        const QString name = ownerListName(process);
        if (item.owners.isEmpty())
            lines << name + QStringLiteral(": None");
        for (const QString &owner : item.owners)
            lines << name + QLatin1Char(':') + owner;
    }
    if (choices.sublist) {
        const QString name = sublistName(process);
        if (item.rootCauses.isEmpty())
            lines << name + QStringLiteral(": None");
        for (const QString &entry : item.rootCauses)
            lines << name + QStringLiteral(": ") + entry;
    }
    // The choices are stored from index 0, so box 3 reads boxes[0] and box 6 reads boxes[3].
    for (int box = 3; box <= 6; ++box)
        if (choices.boxes[size_t(box - 3)])
            lines << boxCaption(process, box) + QStringLiteral(": ") + itemBoxText(item, box);
    return lines.join(kCrLf) + kCrLf;
}

// Every occurrence of what, found without regard to case, replaced.
QString replaceNoCase(QString text, const QString &what, const QString &with)
{
    // An empty text is found at every position, so the loop below would never end.
    if (what.isEmpty())
        return text;
    // The search goes on behind the inserted text. A replacement that itself contains the searched
    // text is therefore not replaced again.
    for (qsizetype at = text.indexOf(what, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(what, at + with.size(), Qt::CaseInsensitive))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

QString ownerListName(const RirareProcess &process)
{
    const NamedList *list = assigned(process.ownerTypes, process.assignedOwnerType);
    return list ? list->name : QStringLiteral("Owner");
}

QString sublistName(const RirareProcess &process)
{
    const NamedList *list = assigned(process.rootCauseTypes, process.assignedRootCauseType);
    return list ? list->name : QStringLiteral("Sub-list");
}


QString reportValue(float value)
{
    // Rounds in hundredths: 2.125 becomes 212.5, then 212, and is written 2.12; 3.5 becomes 350
    // and stays 3.5.
    const double rounded = double(roundHalfEven(double(value) * 100)) / 100;
    return singleText(float(rounded)).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

QString reportText(const RirareProcess &process, const PrintChoices &choices)
{
    const qsizetype count = process.items.size();
    // The last list row looked at. With no items it is -1 and the loops over the rows do not run;
    // for Top, a count below 1 is taken as 1 and one above the list's size ends at the last item.
    qsizetype last = count - 1;
    if (choices.items == PrintChoices::Items::Top)
        last = qMin(count, qsizetype(qMax(choices.top, 1))) - 1;
    // Blocks by identifier index: any index, not only those below 1000.
    QMap<qint16, QString> blocks;
    for (qsizetype i = 0; i <= last; ++i) {
        const RiskItem &item = process.items.at(i);
        if (choices.items == PrintChoices::Items::Selected && !item.selectedForVoting)
            continue;
        // The map holds one block per identifier index, so a later item with the same index
        // replaces the earlier block.
        blocks.insert(item.identifierIndex, itemBlock(process, item, choices));
    }
    QString text;
    if (choices.items == PrintChoices::Items::Top) {
        // The map has lost the list order, so the rows are walked again. Only Selected skips items
        // above, so each of these rows has its block.
        for (qsizetype i = 0; i <= last; ++i)
            text += blocks.value(process.items.at(i).identifierIndex) + kCrLf;
    } else {
        // QMap iterates by ascending key, which gives the order by identifier.
        for (const QString &block : std::as_const(blocks))
            text += block + kCrLf;
    }
    text += kCrLf + kCrLf;
    // A caption that already ends in ":" gets a second one in itemBlock; this takes it away. It
    // works on the whole report, so a "::" inside an item's own text becomes ":" too.
    return text.replace(QStringLiteral("::"), QStringLiteral(":"));
}

ReportFilePaths reportFilePaths(const RirareProcess &process)
{
    QString stem = fileNameOf(process.processPath);
    // Cuts a dot and three letters, so the process path must end in an extension of that length.
    stem.chop(4);
    ReportFilePaths paths;
    paths.captureFolder = captureFolder(process) + QLatin1Char('/');
    paths.reportFile = findFileNoCase(paths.captureFolder, stem + QStringLiteral(".rsk"));
    paths.managerFile = findFileNoCase(paths.captureFolder, stem + QStringLiteral(".mgr"));
    return paths;
}

QString rewriteManagerText(const QString &text, const QString &installFolder, const QString &processStemPath)
{
    static const QString tallix = QStringLiteral("C:\\TALLIX\\");
    static const QString cap = QStringLiteral("_CAP\\");
    QStringList lines = text.split(kCrLf);
    for (QString &line : lines) {
        // The capture folder is looked for first: a line holding both "_CAP\" and "C:\TALLIX\" is
        // handled only as a capture path.
        const qsizetype capAt = line.indexOf(cap, 0, Qt::CaseInsensitive);
        if (capAt < 0) {
            // The line is upper-cased because the replacement that follows minds the case. The
            // install folder goes in afterwards and keeps its own: with "/opt/t/",
            // "c:\Tallix\a.dot" becomes "/opt/t/A.DOT".
            if (line.contains(tallix, Qt::CaseInsensitive))
                line = line.toUpper().replace(tallix, installFolder);
            continue;
        }
        // The replaced part runs from the start of the line through "_CAP\". With the stem path
        // "/p/Show", "D:\Old_CAP\a.rsk" becomes "/p/Show_cap\a.rsk".
        line = replaceNoCase(line, line.left(capAt + cap.size()), processStemPath + QStringLiteral("_cap\\"));
    }
    return lines.join(kCrLf) + kCrLf;
}

FileResult writeReportFiles(const RirareProcess &process, const QString &installFolder, const QString &text)
{
    const ReportFilePaths paths = reportFilePaths(process);
    if (!QDir(paths.captureFolder).exists())
        return FileResult::failure(QStringLiteral("Path not found"));
    // The report goes first. If the manager file then fails to be read or written, the failure is
    // returned but the new report stays in place.
    if (FileResult written = writeWholeFile(paths.reportFile, text); !written)
        return written;
    // A missing manager file is no failure; there is nothing to rewrite.
    if (!fileExists(paths.managerFile))
        return FileResult::success();
    const TextRead manager = readWholeFile(paths.managerFile);
    if (!manager.ok)
        return FileResult::failure(manager.error);
    QString stemPath = process.processPath;
    stemPath.chop(4);
    return writeWholeFile(paths.managerFile, rewriteManagerText(manager.text, installFolder, stemPath));
}

QString printExtensionArgument(const QString &text)
{
    QString argument = text;
    // A blank separates the two arguments in printExtensionArguments, so none may remain inside
    // one.
    return argument.replace(QLatin1Char(' '), QStringLiteral("_-_"));
}

QString printExtensionArguments(const RirareProcess &process)
{
    QString folder = process.resultsFolder;
    // Trailing slashes go, but a folder that is just "/" keeps its one character.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    QString stemPath = process.processPath;
    stemPath.chop(4);
    return printExtensionArgument(folder) + QLatin1Char(' ') + printExtensionArgument(stemPath);
}

}  // namespace tallix::rirare
