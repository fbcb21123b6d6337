/*
 * Keeps a workbook in memory as an ordered list of sheets, a shared format table and the path of
 * its file. Opening picks a reader by the file's first bytes, takes plain sheet values from it and
 * turns them into Worksheet objects, translating the file's style numbers into indexes of the
 * format table. Saving checks the target first, then has the .xlsx written to a temporary file
 * that replaces it. A failed save leaves its reason in the workbook, while a failed open reports
 * through the caller's pointers, as there is no workbook to ask.
 */
#include "platform/workbook/Workbook.h"

#include "common/ReplaceFile.h"
#include "platform/workbook/WorkbookFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tallix::workbook {

Workbook::Workbook()
    : m_styleIds(std::make_unique<files::StyleIds>())
{ }

Workbook::~Workbook() = default;

files::StyleIds &Workbook::styleIds() const
{
    return *m_styleIds;
}

std::unique_ptr<Workbook> Workbook::Add()
{
    std::unique_ptr<Workbook> book(new Workbook());
    book->m_sheets.push_back(std::make_unique<Worksheet>(book.get(), QStringLiteral("Sheet1")));
    return book;
}

Worksheet *Workbook::Worksheets(int index)
{
    if (index < 1 || index > SheetCount())
        return nullptr;
    return m_sheets[size_t(index - 1)].get();
}

Worksheet *Workbook::Worksheets(const QString &name)
{
    for (const auto &sheet : m_sheets)
        if (sheet->Name().compare(name, Qt::CaseInsensitive) == 0)
            return sheet.get();
    return nullptr;
}

// Starts at the sheet count plus one and goes up until a name is free in any case. With "Sheet1"
// and "Sheet3" present, n starts at 3, which is taken, so the result is "Sheet4".
QString Workbook::uniqueSheetName() const
{
    for (int n = SheetCount() + 1;; ++n) {
        const QString name = QStringLiteral("Sheet%1").arg(n);
        if (!const_cast<Workbook *>(this)->Worksheets(name))
            return name;
    }
}

Worksheet &Workbook::AddWorksheet(int after)
{
    // A position from 1 equals the index just behind that sheet: with three sheets, after = 1
    // inserts at index 1, while 0, a negative value or 7 appends at index 3.
    const size_t at = after <= 0 || after > SheetCount() ? m_sheets.size() : size_t(after);
    auto sheet = std::make_unique<Worksheet>(this, uniqueSheetName());
    // Taken before the move below empties the pointer; the sheet itself stays where it is in
    // memory, so the reference remains good.
    Worksheet &added = *sheet;
    m_sheets.insert(m_sheets.begin() + qsizetype(at), std::move(sheet));
    // Keeps the same sheet active when the new one lands at or before it: active index 2 becomes 3
    // after an insert at 1. The first sheet of an empty workbook must stay at index 0, hence the
    // size test.
    if (size_t(m_active) >= at && m_sheets.size() > 1)
        ++m_active;
    return added;
}

// Needs at least one sheet. Add() makes one, and Open() refuses a file without any.
Worksheet &Workbook::ActiveSheet()
{
    return *m_sheets[size_t(m_active)];
}

// A sheet that is not in this workbook, or nullptr, leaves the active sheet as it was.
void Workbook::setActiveSheet(const Worksheet *sheet)
{
    for (size_t i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].get() == sheet)
            m_active = int(i);
}

QString Workbook::Name() const
{
    return m_path.isEmpty() ? QStringLiteral("Book1") : QFileInfo(m_path).fileName();
}

// Returns false so that a caller can record the error and leave in one statement.
bool Workbook::fail(WorkbookError kind, const QString &message)
{
    m_lastErrorKind = kind;
    m_lastError = message;
    return false;
}

bool Workbook::Save()
{
    if (m_path.isEmpty())
        return fail(WorkbookError::NotFound, QStringLiteral("The workbook has no file name yet"));
    return SaveAs(m_path);
}

bool Workbook::SaveAs(const QString &path)
{
    m_lastErrorKind = WorkbookError::None;
    m_lastError.clear();
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (path.isEmpty() || !QFileInfo(folder).isDir())
        return fail(
            WorkbookError::NotFound, QStringLiteral("Cannot save %1: the folder does not exist").arg(path));
    if (target.isDir())
        return fail(
            WorkbookError::PermissionDenied, QStringLiteral("Cannot save %1: it is a folder").arg(path));
    // The file's own read-only mark counts too, for users whom access checks let through.
    const bool readOnly = target.exists()
        && (!target.isWritable()
            || !(target.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)));
    // On Unix, renaming over a file asks for write access to its folder, not to the file, so
    // without this test a read-only target would be replaced.
    if (readOnly)
        return fail(WorkbookError::PermissionDenied,
            QStringLiteral("Cannot save %1: the file is read-only").arg(path));

    // Keep the permissions of a file being replaced; a new one gets the usual ones.
    const QFile::Permissions permissions = target.exists()
        ? QFile::permissions(path)
        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const FileReplace replaced = replaceFile(
        target.absoluteFilePath(),
        folder + QStringLiteral("/.%1.XXXXXX").arg(target.fileName()),
        [&](QFile &temp, QString &error) {
            // writeXlsx takes a file name and not this open file, so the handle is closed first.
            temp.close();
            return files::writeXlsx(*this, temp.fileName(), &error);
        },
        permissions);
    switch (replaced.failed) {
    case FileReplace::Failed::Nothing:
        break;
    case FileReplace::Failed::Create:
        return fail(WorkbookError::PermissionDenied,
            QStringLiteral("Cannot save %1: the folder may not be written").arg(path));
    case FileReplace::Failed::Write:
        return fail(WorkbookError::WriteFailed, QStringLiteral("Cannot save %1: %2").arg(path, replaced.error));
    case FileReplace::Failed::Rename:
        return fail(WorkbookError::PermissionDenied, QStringLiteral("Cannot save %1: %2").arg(path, replaced.error));
    }
    // Set last: a failed save keeps the old path, and path may refer to m_path itself when the
    // call comes from Save().
    m_path = target.absoluteFilePath();
    return true;
}

namespace {
// One reader for the whole process; while it is null, Open() ignores the styles part.
Workbook::StylesReader s_stylesReader = nullptr;
}  // namespace

void Workbook::setStylesReader(StylesReader reader)
{
    s_stylesReader = reader;
}

std::unique_ptr<Workbook> Workbook::Open(const QString &path, QString *error, WorkbookError *kind)
{
    const auto failed = [&](WorkbookError k, const QString &message) -> std::unique_ptr<Workbook> {
        if (error)
            *error = message;
        if (kind)
            *kind = k;
        return nullptr;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return failed(WorkbookError::NotFound, QStringLiteral("The workbook %1 does not exist").arg(path));
    if (info.isDir())
        return failed(
            WorkbookError::NotAWorkbook, QStringLiteral("%1 is a folder, not a workbook").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(WorkbookError::PermissionDenied,
            QStringLiteral("The workbook %1 cannot be opened: %2").arg(path, file.errorString()));
    // Eight bytes cover the longer of the two signatures below. A shorter or empty file gives
    // fewer bytes and is refused unless they still begin with the ZIP signature.
    const QByteArray head = file.read(8);
    file.close();

    std::vector<files::SheetValues> sheets;
    QByteArray stylesPart;
    QString reason;
    WorkbookError readKind = WorkbookError::Broken;
    bool ok = false;
    if (head.startsWith("PK\x03\x04"))
        ok = files::readXlsx(path, &sheets, &stylesPart, &reason, &readKind);
    else if (head == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        ok = files::readXls(path, &sheets, &reason, &readKind);
    else
        return failed(WorkbookError::NotAWorkbook, QStringLiteral("%1 is not a workbook").arg(path));
    if (!ok)
        return failed(readKind, QStringLiteral("The workbook %1 cannot be read: %2").arg(path, reason));
    if (sheets.empty())
        return failed(WorkbookError::Broken,
            QStringLiteral("The workbook %1 cannot be read: it holds no sheet").arg(path));

    std::unique_ptr<Workbook> book(new Workbook());
    const std::vector<CellFormat> formats
        = s_stylesReader && !stylesPart.isEmpty() ? s_stylesReader(stylesPart) : std::vector<CellFormat>();
    // The file's cell styles in the workbook's format table; style 0 of the file is the default.
    std::vector<quint32> styles(formats.size(), 0);
    for (size_t xf = 1; xf < formats.size(); ++xf)
        styles[xf] = book->m_formats.indexOf(formats[xf]);
    // Style numbers come from the file and may point past its formats; those, and all of them when
    // no formats were read, fall back to the default style 0.
    const auto styleOf = [&styles](int xf) {
        return xf > 0 && size_t(xf) < styles.size() ? styles[size_t(xf)] : 0;
    };
    // The .xlsx reader counts on from the last position when a row or cell has no number of its
    // own, so positions past the limits can arrive here. They are dropped without an error.
    const auto inSheet = [](int row, int column) {
        return row >= 1 && row <= kMaxRows && column >= 1 && column <= kMaxColumns;
    };
    for (files::SheetValues &values : sheets) {
        auto sheet = std::make_unique<Worksheet>(book.get(), QString());
        // The sheet is not in m_sheets yet, so the substitute name is numbered from the sheets
        // before it: a second sheet whose name is refused tries "Sheet2" first.
        if (!sheet->setName(values.name))
            sheet->setName(book->uniqueSheetName());
        for (const auto &[row, xf] : values.rowStyles)
            if (inSheet(row, 1))
                sheet->rowStyle(row) = styleOf(xf);
        for (const auto &[column, xf] : values.columnStyles)
            if (inSheet(1, column))
                sheet->columnStyle(column) = styleOf(xf);
        for (files::CellValue &cell : values.cells)
            if (inSheet(cell.row, cell.column)) {
                Cell &made = sheet->cellFor(cell.row, cell.column);
                made.value = std::move(cell.value);
                made.style = styleOf(cell.xf);
            }
        book->m_sheets.push_back(std::move(sheet));
    }
    // Stored as an absolute path, so a later Save() reaches the same file even if the current
    // directory changes. The active index stays 0: the first sheet is active after opening.
    book->m_path = info.absoluteFilePath();
    return book;
}

}  // namespace tallix::workbook
