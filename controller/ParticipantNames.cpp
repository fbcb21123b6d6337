/*
 * Keeps the participant table in step with its sources on disk and maintains the keypad lists of
 * the install folder. load() tries a workbook first and falls back to the names file, remembering
 * the modification time of what it read in m_fileTime so that an unchanged source is not read
 * twice. Both readers produce records of keypad, name and weighting, and hasNames() is the common
 * test for whether a table counts as filled. The allocated-keypads functions share one small file,
 * which restrictToAllocated() uses to narrow a configured list. Paths in the install folder are
 * joined without a separator, so that folder must end in one.
 */
#include "controller/ParticipantNames.h"

#include "common/Files.h"
#include "common/FolderFiles.h"
#include "common/Val.h"
#include "platform/workbook/CellRange.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/Worksheet.h"
#include "formats/ActiveKeypadsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <limits>

namespace tallix::controller {

const QString ParticipantNames::kWorkbookName = QStringLiteral("tallix Participant list.xls");
const QString ParticipantNames::kNamesFileName = QStringLiteral("names.txt");
const QString ParticipantNames::kAllocatedKeypadsName = QStringLiteral("AllocatedKeypads.dat");

namespace {

constexpr int kMaxColumns = 99;
constexpr int kMaxRows = 9999;

QString folderPath(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// Numbers and booleans are converted directly, so a true cell counts as 1; other types go through
// their text and val().
qint32 wholeValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Bool)
        return qint32(roundHalfEven(value.toDouble()));
    return qint32(roundHalfEven(val(value.toString())));
}

QString cellText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double)
        return doubleText(value.toDouble());
    return value.toString();
}

// A file that does not exist gives an invalid QDateTime, which would equal an m_fileTime that was
// never set. load() therefore asks fileExists() before it compares times.
QDateTime modified(const QString &path)
{
    return QFileInfo(path).lastModified();
}

}  // namespace

// A single record counts as names as soon as one of its three fields is set. Two or more records
// count even if they are all blank.
bool ParticipantNames::hasNames(const QVector<ParticipantName> &table)
{
    if (table.isEmpty())
        return false;
    const ParticipantName &first = table.first();
    return table.size() > 1 || !first.name.isEmpty() || first.keypad != 0 || first.weighting != 0;
}

// Each line is "name,keypad", and the keypad may be left out. For the lines "Ann,4", "Bob" and
// "Cid,4" the table gets Ann on 4 and Bob on 5, while "4 - Cid" goes into the duplicates text.
QVector<ParticipantName> ParticipantNames::parseNamesFile(const QString &text, QString &duplicates)
{
    QVector<ParticipantName> table;
    // The keypads that already carry a name other than their own number: a later line for one
    // of them is a duplicate. Looked up, not searched, so that a long file reads in linear time.
    QSet<qint32> named;
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = body.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(','));
        const QString name = fields[0].trimmed();
        // The clamp comes before the narrowing, so a huge number in the file ends at the limit of
        // qint32 instead of wrapping round.
        qint32 keypad = fields.size() > 1 ? qint32(std::clamp<qint64>(roundHalfEven(val(fields[1])),
                                                std::numeric_limits<qint32>::min(),
                                                std::numeric_limits<qint32>::max()))
                                          : 0;
        // Zero stands for "no number given": the line takes the keypad after that of the last
        // accepted record, or 1 when it is the first. Skipped duplicates do not advance the
        // numbering.
        if (keypad == 0)
            keypad = table.isEmpty() ? 1 : qint32(std::min<qint64>(qint64(table.last().keypad) + 1,
                                                     std::numeric_limits<qint32>::max()));
        if (named.contains(keypad)) {
            duplicates += QString::number(keypad) + QStringLiteral(" - ") + name + QStringLiteral("\r\n");
            continue;
        }
        ParticipantName entry;
        entry.name = QString(name).remove(QLatin1Char('"')).trimmed();
        // The name is tested again after the quotes are gone, because a field holding only quotes
        // is empty by then. The keypad number serves as the name.
        if (entry.name.isEmpty())
            entry.name = QString::number(keypad);
        entry.keypad = keypad;
        entry.weighting = 1;
        // A record named only by its own number does not claim the keypad. After ",7" the line
        // "Ann,7" is still accepted, and the table then holds both records.
        if (val(entry.name) != double(keypad))
            named.insert(keypad);
        table.append(entry);
    }
    // The result has at least one record, so an empty text gives the single blank one that
    // hasNames() treats as no names.
    if (table.isEmpty())
        table.append(ParticipantName{});
    return table;
}

QString ParticipantNames::duplicatesMessage(const QString &duplicates)
{
    return QStringLiteral("The following keypads had duplicate numbering and have NOT been imported\r\n\r\n")
        + duplicates + QStringLiteral("\r\nPlease check you names.txt file");
}

// Returns false only when the workbook or its first sheet cannot be had, and then leaves `table`
// alone. A sheet with no header also leaves it alone but returns true, so the caller must have put
// the table in a known state first.
bool ParticipantNames::readWorkbook(QVector<ParticipantName> &table, const QString &path, QString &error)
{
    const std::unique_ptr<workbook::Workbook> book = workbook::Workbook::Open(path, &error);
    workbook::Worksheet *sheet = book ? book->Worksheets(1) : nullptr;
    if (!sheet) {
        if (error.isEmpty())
            error = path;
        return false;
    }
    // The header ends at the first empty cell of row 1, and the loop below ends the list at the
    // first empty cell of column A, whichever heading that column has. Anything beyond such a gap
    // is not read.
    int columns = kMaxColumns;
    for (int c = 1; c <= kMaxColumns; ++c) {
        if (sheet->Cells(1, c).Text().isEmpty()) {
            columns = c - 1;
            break;
        }
    }
    int rowBound = kMaxRows + 1;
    for (int r = 1; r <= kMaxRows; ++r) {
        if (sheet->Cells(r, 1).Text().isEmpty()) {
            rowBound = r;
            break;
        }
    }
    // A sheet without even a header row lists nobody.
    if (rowBound <= 1 || columns < 1)
        return true;
    // The block is read in one call and takes in one column past the header and the row at
    // rowBound.
    const QList<QVariantList> block
        = sheet->Range(QStringLiteral("a1")).Resize(rowBound, columns + 1).Values();
    int keypadColumn = -1;
    int nameColumn = -1;
    int weightingColumn = -1;
    // Headings match in any case and any order. If one occurs twice, the later column wins.
    for (int c = 0; c < columns && c < block.value(0).size(); ++c) {
        const QString head = cellText(block[0][c]).toUpper();
        if (head == QLatin1String("KEYPAD"))
            keypadColumn = c;
        else if (head == QLatin1String("NAME"))
            nameColumn = c;
        else if (head == QLatin1String("WEIGHTING"))
            weightingColumn = c;
    }
    // With a header and three people in rows 2 to 4, rowBound is 5 and the table gets four
    // records, the last left at its defaults. A sheet with only a header thus gives one default
    // record.
    table = QVector<ParticipantName>(rowBound - 1);
    for (int r = 2; r <= rowBound - 1; ++r) {
        const QVariantList &row = block.value(r - 1);
        ParticipantName &entry = table[r - 2];
        // A missing column is filled in from the row: sheet row 2 becomes keypad 1, named "1",
        // with weighting 1.
        entry.keypad = keypadColumn >= 0 ? wholeValue(row.value(keypadColumn)) : r - 1;
        entry.name = nameColumn >= 0 ? cellText(row.value(nameColumn)) : QString::number(r - 1);
        entry.weighting = weightingColumn >= 0 ? wholeValue(row.value(weightingColumn)) : 1;
    }
    return true;
}

ParticipantNames::Load ParticipantNames::load(
    QVector<ParticipantName> &table, const QString &presentationFolder, const QString &path)
{
    Load result;
    const QString workbookPath = findFileNoCase(presentationFolder, kWorkbookName);
    const QString namesPath = findFileNoCase(presentationFolder, kNamesFileName);
    // m_fileTime may have come from either source, so both are compared with it. The table must
    // also still hold names, since a caller may have emptied it.
    for (const QString &source : {workbookPath, namesPath}) {
        if (fileExists(source) && hasNames(table) && modified(source) == m_fileTime)
            return result;
    }
    // The old names are dropped before anything is read, so a failed or absent source cannot leave
    // them behind.
    table = {ParticipantName{}};
    const QString source = path.isEmpty() ? workbookPath : path;
    if (fileExists(source)) {
        m_fileTime = modified(source);
        if (!readWorkbook(table, source, result.error))
            table = {ParticipantName{}};
        if (table.isEmpty())
            table = {ParticipantName{}};
    }
    // The names file is used only when the workbook gave no names. An error from the workbook
    // stays in the result even if the names file then fills the table.
    if (hasNames(table) || !fileExists(namesPath))
        return result;
    m_fileTime = modified(namesPath);
    const TextRead names = readFolderFile(namesPath);
    if (!names.ok) {
        result.error = names.error;
        return result;
    }
    table = parseNamesFile(names.text, result.duplicates);
    return result;
}

bool ParticipantNames::exportList(
    const QVector<ParticipantName> &table, const QString &presentationFolder, QString &path, QString *error)
{
    if (!hasNames(table))
        return true;
    if (path.isEmpty() && presentationFolder.isEmpty()) {
        if (error)
            *error = QStringLiteral("No presentation is open");
        return false;
    }
    // `path` is the caller's own variable, so the caller learns here where the workbook goes.
    if (path.isEmpty())
        path = folderPath(presentationFolder, kWorkbookName);
    auto book = workbook::Workbook::Add();
    workbook::Worksheet &sheet = *book->Worksheets(1);
    QList<QStringList> block;
    block.append(QStringList{QStringLiteral("Keypad"), QStringLiteral("Name"), QStringLiteral("Weighting")});
    for (const ParticipantName &entry : table)
        block.append(QStringList{QString::number(entry.keypad), entry.name, QString::number(entry.weighting)});
    // Every value is text: a name such as "007" or "=A1" stays as it was typed.
    const workbook::CellRange origin = sheet.Range(QStringLiteral("a1"));
    for (qsizetype r = 0; r < block.size(); ++r)
        for (qsizetype c = 0; c < block.at(r).size(); ++c)
            origin.Cells(int(r) + 1, int(c) + 1).setText(block.at(r).at(c));
    sheet.Columns(QStringLiteral("A:Z")).AutoFit();
    sheet.Range(QStringLiteral("A1")).Select();
    if (book->SaveAs(path))
        return true;
    if (error)
        *error = book->LastError();
    return false;
}

bool ParticipantNames::writeActiveKeypads(const QString &installFolder, const QString &list)
{
    return formats::WriteActiveKeypads(installFolder, list).ok;
}

bool ParticipantNames::writeAllocatedKeypads(const QString &installFolder, const QString &list)
{
    return writeWholeFile(installFolder + kAllocatedKeypadsName, list).ok;
}

// A file that is already absent counts as success.
bool ParticipantNames::clearAllocatedKeypads(const QString &installFolder)
{
    const QString path = installFolder + kAllocatedKeypadsName;
    return !QFileInfo::exists(path) || QFile::remove(path);
}

// With "3,4,12" allocated, ",1,2,3,4," becomes ",3,4,". Order and framing come from the configured
// list, and entries are compared as trimmed text, not as numbers. If the file is absent, over 1
// MiB or unreadable, or if nothing matches, the configured list is returned as it is.
QString ParticipantNames::restrictToAllocated(const QString &installFolder, const QString &configured)
{
    const QString path = installFolder + kAllocatedKeypadsName;
    if (!QFileInfo::exists(path) || QFileInfo(path).size() > 1024 * 1024)
        return configured;
    const TextRead read = readWholeFile(path);
    if (!read.ok)
        return configured;
    QSet<QString> allocated;
    for (const QString &part : read.text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        allocated.insert(part.trimmed());
    QStringList kept;
    for (const QString &part : configured.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (allocated.contains(part.trimmed()))
            kept.append(part.trimmed());
    }
    if (kept.isEmpty())
        return configured;
    const bool framed = configured.startsWith(QLatin1Char(','));
    const QString list = kept.join(QLatin1Char(','));
    return framed ? QLatin1Char(',') + list + QLatin1Char(',') : list;
}

}  // namespace tallix::controller
