// Cell values of .xlsx files (libzip + QXmlStreamReader) and legacy .xls files (freexl).

#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFiles.h"

#include <freexl.h>
#include <zip.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace tallix::workbook::files {
namespace {

// An open .xlsx package, closed on scope exit.
class Package
{
public:
    // A failed open leaves m_zip null, so isOpen() must be checked before part() or has() is
    // called.
    explicit Package(const QString &path)
    {
        int code = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    }
    ~Package()
    {
        // Discarding closes the archive without writing anything back, which suits a package that
        // is just read.
        if (m_zip)
            zip_discard(m_zip);
    }
    // A copy would close the same archive a second time.
    Package(const Package &) = delete;
    Package &operator=(const Package &) = delete;

    bool isOpen() const { return m_zip != nullptr; }

    // A part's bytes; nullopt when missing, too large or unreadable (*error says which).
    std::optional<QByteArray> part(const QString &name, QString *error) const
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(m_zip, n.constData(), ZIP_FL_NOCASE, &st) != 0) {
            *error = QStringLiteral("the part %1 is missing").arg(name);
            return std::nullopt;
        }
        // The size is what the archive claims, so it is checked before the buffer is allocated. A
        // part of exactly kMaxPartBytes still passes.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > quint64(kMaxPartBytes)) {
            *error = QStringLiteral("the part %1 is too large").arg(name);
            return std::nullopt;
        }
        // Opened by the index that the lookup found, so the bytes come from the entry whose size
        // was just checked.
        zip_file_t *f = zip_fopen_index(m_zip, st.index, 0);
        if (!f) {
            *error = QStringLiteral("the part %1 cannot be unpacked").arg(name);
            return std::nullopt;
        }
        QByteArray bytes(qsizetype(st.size), '\0');
        // An empty part skips the read and comes back as an empty array, which differs from the
        // nullopt of a failure. Fewer bytes than claimed count as damage.
        const zip_int64_t got = st.size ? zip_fread(f, bytes.data(), st.size) : 0;
        zip_fclose(f);
        if (got != zip_int64_t(st.size)) {
            *error = QStringLiteral("the part %1 is damaged").arg(name);
            return std::nullopt;
        }
        return bytes;
    }

    bool has(const QString &name) const
    {
        return zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
    }

private:
    zip_t *m_zip = nullptr;
};

// A text with the spreadsheet's _xHHHH_ escapes (characters XML cannot hold) decoded.
QString unescaped(QString text)
{
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString plain;
    qsizetype from = 0;
    // Copies the text between matches and puts one UTF-16 unit in place of each escape.
    // "a_x000D_b" becomes "a", a carriage return and "b". An escaped underscore protects what
    // follows: in "_x005F_x0041_" the first match uses up the second underscore, so the result is
    // the literal "_x0041_".
    for (auto it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        plain += QStringView(text).mid(from, m.capturedStart() - from);
        plain += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        from = m.capturedEnd();
    }
    return plain.append(QStringView(text).mid(from));
}

// Text of a string item (<si> or <is>): its <t> pieces, phonetic runs left out. The reader
// stands on the item's start element and ends on its end element.
QString stringItem(QXmlStreamReader &xml)
{
    QString text;
    // Remembered because the same loop serves both <si> and <is>, and has to stop at the end of
    // the element it started on. Rich text comes as several runs, whose <t> pieces are joined:
    // "Ab" and "cd" give "Abcd".
    const QString endName = xml.name().toString();
    int phonetic = 0;
    // Damaged XML also ends this loop, with the text so far; the callers test the reader for an
    // error once their own loops are done.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += unescaped(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == endName)
                break;
        }
    }
    return text;
}

bool readSharedStrings(const QByteArray &bytes, QStringList *strings, QString *error)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        // Cells name a string by its position in this list, so an empty item is appended too;
        // skipping it would shift all later strings.
        if (xml.isStartElement() && xml.name() == u"si")
            strings->append(stringItem(xml));
    }
    if (xml.hasError()) {
        *error = QStringLiteral("the shared strings are damaged (%1)").arg(xml.errorString());
        return false;
    }
    return true;
}

// "B12" -> (12, 2); false when it is not a cell reference.
bool parseReference(QStringView ref, int *row, int *column)
{
    // The letters are digits in base 26 with A as 1: for "AB7", A gives 1 and B gives 1 * 26 + 2 =
    // 28, so the result is row 7, column 28. After three letters the rest must be a number, so a
    // fourth letter fails the conversion. On failure *row and *column are left untouched, which
    // the caller's defaults rely on.
    qsizetype i = 0;
    int c = 0;
    while (i < ref.size() && ref[i].isLetter() && i < 3) {
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || r < 1 || r > kMaxRows || c < 1 || c > kMaxColumns)
        return false;
    *row = r;
    *column = c;
    return true;
}

// Walks the sheet's XML once, with row and column holding the position last read, so that rows and
// cells without a reference can be placed after the one before. On failure the cells collected so
// far stay in *sheet, and the caller drops them.
bool readSheet(const QByteArray &bytes, const QStringList &shared, SheetValues *sheet, QString *error)
{
    QXmlStreamReader xml(bytes);
    int row = 0;
    int column = 0;
    // Captures row and column by reference, so a cell is stored at the position current at the
    // time of the call. The limit counts the cells of this sheet.
    const auto keep = [&](QVariant value, int xf) {
        if (sheet->cells.size() >= kMaxCells) {
            *error = QStringLiteral("it holds too many cells");
            return false;
        }
        sheet->cells.push_back({row, column, std::move(value), xf});
        return true;
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            const QXmlStreamAttributes attrs = xml.attributes();
            bool ok = false;
            const int r = attrs.value(QLatin1String("r")).toInt(&ok);
            // A row without a usable number follows the one before: after row 5 comes row 6. The
            // column goes back to 0 so that a first cell without a reference lands in column 1.
            row = ok && r >= 1 && r <= kMaxRows ? r : row + 1;
            column = 0;
            // The row's style number counts just when customFormat marks it as in force.
            if (isTrue(attrs.value(QLatin1String("customFormat"))))
                if (const int xf = attrs.value(QLatin1String("s")).toInt(); xf > 0)
                    sheet->rowStyles.emplace_back(row, xf);
            continue;
        }
        if (xml.name() == u"col") {
            const QXmlStreamAttributes attrs = xml.attributes();
            const int xf = attrs.value(QLatin1String("style")).toInt();
            // Clamping keeps a huge range in the file from running the loop past the last column.
            // A range of 2 to 4 with style 3 gives (2, 3), (3, 3) and (4, 3); a missing max reads
            // as 0 and gives nothing.
            const int first = std::max(attrs.value(QLatin1String("min")).toInt(), 1);
            const int last = std::min(attrs.value(QLatin1String("max")).toInt(), kMaxColumns);
            for (int c = first; xf > 0 && c <= last; ++c)
                sheet->columnStyles.emplace_back(c, xf);
            continue;
        }
        if (xml.name() != u"c")
            continue;
        const QXmlStreamAttributes attrs = xml.attributes();
        // Defaults for a cell without a reference: the next column of the same row, so D5 after
        // C5. A reference that is present but malformed fails the whole sheet, since the cell's
        // place would be a guess.
        int r = row;
        int c = column + 1;
        if (attrs.hasAttribute(QLatin1String("r"))
            && !parseReference(attrs.value(QLatin1String("r")), &r, &c)) {
            *error = QStringLiteral("a cell reference is damaged");
            return false;
        }
        // A cell found before any row element, without a reference, still has row 0 here and is
        // put in row 1. Where a reference is given, its row wins over the number of the enclosing
        // row.
        row = std::max(r, 1);
        column = c;
        const QString type = attrs.value(QLatin1String("t")).toString();
        const int xf = std::max(attrs.value(QLatin1String("s")).toInt(), 0);
        QString raw;
        QString inlineText;
        bool hasValue = false;
        // Reads on to the end of the cell. Other children, such as a formula, are passed over, so
        // a formula cell yields the result stored with it.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"v") {
                raw = xml.readElementText();
                hasValue = true;
            } else if (xml.isStartElement() && xml.name() == u"is") {
                inlineText = stringItem(xml);
                hasValue = true;
            } else if (xml.isEndElement() && xml.name() == u"c") {
                break;
            }
        }
        if (!hasValue) {
            // A cell with a style but no value is kept with an invalid QVariant, so that its
            // format survives; one with neither is dropped.
            if (xf > 0 && !keep(QVariant(), xf))  // formatted only
                return false;
            continue;
        }
        QVariant value;
        if (type == u"s") {
            bool ok = false;
            const int index = raw.trimmed().toInt(&ok);
            // An index outside the shared strings fails the read instead of quietly losing the
            // cell's text.
            if (!ok || index < 0 || index >= shared.size()) {
                *error = QStringLiteral("a cell names a shared string that does not exist");
                return false;
            }
            value = shared[index];
        } else if (type == u"inlineStr") {
            value = inlineText;
        } else if (type == u"b") {
            value = raw.trimmed() == u"1" || raw.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
        } else if (type == u"str" || type == u"e" || type == u"d") {
            // Formula text, error codes and ISO dates are kept as the text that the file holds.
            value = raw;
        } else {
            // Numbers, also those without a type attribute. The conversion uses the C locale, so
            // "1.5" reads the same on each system, and content that is no number is kept as text.
            // A date stored as a serial number stays a plain double, as its format is not looked
            // at here.
            bool ok = false;
            const double d = raw.trimmed().toDouble(&ok);
            value = ok ? QVariant(d) : QVariant(raw);
        }
        // Empty text counts as no value, so such a cell is kept just for its style, if it has one.
        if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
            value = QVariant();
        if (!value.isValid() && xf == 0)
            continue;
        if (!keep(std::move(value), xf))
            return false;
    }
    if (xml.hasError()) {
        *error = QStringLiteral("a sheet is damaged (%1)").arg(xml.errorString());
        return false;
    }
    return true;
}

// Part name of a relationship target of xl/workbook.xml.
QString partName(const QString &target)
{
    // A target with a leading slash counts from the package root, any other from "xl/":
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml". Each "/../" is removed with the
    // folder before it, so "../custom/a.xml" goes from "xl/../custom/a.xml" to "custom/a.xml".
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QString name = QStringLiteral("xl/") + target;
    while (name.contains(QLatin1String("/../"))) {
        const qsizetype up = name.indexOf(QLatin1String("/../"));
        const qsizetype start = name.lastIndexOf(QLatin1Char('/'), up - 1);
        name.remove(start + 1, up + 4 - start - 1);
    }
    return name;
}

}  // namespace

// A missing attribute arrives as an empty view and so counts as false.
bool isTrue(QStringView value)
{
    return value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0;
}

// Loads the package from the top down: relationships, sheet list, shared strings, styles, then the
// sheets, whose cells need the strings at hand. *kind starts as Broken, so a failing step has to
// set just *error. On success *error may still hold text from the optional relationships part, so
// it has meaning only when the result is false.
bool readXlsx(const QString &path, std::vector<SheetValues> *sheets, QByteArray *stylesPart, QString *error,
    WorkbookError *kind)
{
    *kind = WorkbookError::Broken;
    Package package(path);
    if (!package.isOpen()) {
        *error = QStringLiteral("the file is not a valid workbook package");
        return false;
    }
    const std::optional<QByteArray> workbookXml = package.part(QStringLiteral("xl/workbook.xml"), error);
    // A readable ZIP archive without this part is some other kind of file, hence the different
    // error kind.
    if (!workbookXml) {
        *kind = WorkbookError::NotAWorkbook;
        return false;
    }
    // Relationship id -> part name.
    QHash<QString, QString> targets;
    // The usual names, used unless the relationships give others.
    QString sharedStringsPart = QStringLiteral("xl/sharedStrings.xml");
    QString stylesName = QStringLiteral("xl/styles.xml");
    if (const auto rels = package.part(QStringLiteral("xl/_rels/workbook.xml.rels"), error)) {
        QXmlStreamReader xml(*rels);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"Relationship") {
                const QXmlStreamAttributes a = xml.attributes();
                const QString target = partName(a.value(QLatin1String("Target")).toString());
                targets.insert(a.value(QLatin1String("Id")).toString(), target);
                // Compared by ending, because the strict and transitional forms of the format use
                // different prefixes for the same relationship type.
                if (a.value(QLatin1String("Type")).endsWith(u"/sharedStrings"))
                    sharedStringsPart = target;
                else if (a.value(QLatin1String("Type")).endsWith(u"/styles"))
                    stylesName = target;
            }
        }
    }
    struct SheetEntry
    {
        QString name;
        QString part;
    };
    std::vector<SheetEntry> entries;
    {
        QXmlStreamReader xml(*workbookXml);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"sheet")
                continue;
            SheetEntry entry;
            QString id;
            // The relationship id is the "id" attribute in a namespace, matched without regard to
            // its prefix or exact URI; "name" has no namespace.
            for (const QXmlStreamAttribute &a : xml.attributes()) {
                if (a.name() == u"name" && a.namespaceUri().isEmpty())
                    entry.name = a.value().toString();
                else if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                    id = a.value().toString();
            }
            entry.part = targets.value(id);
            // Also taken for an id that no relationship has. The number is the sheet's place in
            // the list: with two entries already read, the third becomes sheet3.xml.
            if (entry.part.isEmpty())  // no relationships: the usual part names
                entry.part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(entries.size() + 1);
            entries.push_back(entry);
        }
        if (xml.hasError()) {
            *error = QStringLiteral("the sheet list is damaged (%1)").arg(xml.errorString());
            return false;
        }
    }
    QStringList shared;
    // A workbook without shared text may lack this part, and the list then stays empty. A part
    // that exists but cannot be read is an error, since its cells would lose their text.
    if (package.has(sharedStringsPart)) {
        const auto bytes = package.part(sharedStringsPart, error);
        if (!bytes || !readSharedStrings(*bytes, &shared, error))
            return false;
    }
    // Styles are an extra: a workbook whose styles cannot be read still gives its values.
    if (package.has(stylesName)) {
        // Kept apart from *error, so that a failure here leaves no message behind.
        QString ignored;
        if (const auto bytes = package.part(stylesName, &ignored))
            *stylesPart = *bytes;
    }
    for (const SheetEntry &entry : entries) {
        SheetValues sheet;
        sheet.name = entry.name;
        if (package.has(entry.part)) {  // chart sheets and the like hold no cells
            const auto bytes = package.part(entry.part, error);
            if (!bytes || !readSheet(*bytes, shared, &sheet, error))
                return false;
        }
        // A sheet without a part is still added, empty, so that the sheets keep their number and
        // order.
        sheets->push_back(std::move(sheet));
    }
    *kind = WorkbookError::None;
    return true;
}

bool readXls(const QString &path, std::vector<SheetValues> *sheets, QString *error, WorkbookError *kind)
{
    *kind = WorkbookError::Broken;
    const void *handle = nullptr;
    // The handle is put under the guard before the result is tested, so a handle set by a failed
    // open is closed as well.
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
    // Closes the handle on every way out.
    const std::unique_ptr<const void, void (*)(const void *)> guard(handle, [](const void *h) {
        if (h)
            freexl_close(h);
    });
    if (opened != FREEXL_OK) {
        if (opened == FREEXL_FILE_NOT_FOUND)
            *kind = WorkbookError::NotFound;
        *error = QStringLiteral("the legacy workbook is damaged or of an unknown kind (code %1)").arg(opened);
        return false;
    }
    unsigned int protectedFlag = 0;
    // Checked before any sheet is touched, so that a protected file gets its own message. *kind
    // stays Broken.
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &protectedFlag) == FREEXL_OK
        && protectedFlag == FREEXL_BIFF_OBFUSCATED) {
        *error = QStringLiteral("it is protected by a password");
        return false;
    }
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        *error = QStringLiteral("its sheet list cannot be read");
        return false;
    }
    // Counts over all sheets of the file, not for each sheet.
    size_t total = 0;
    for (unsigned short i = 0; i < count; ++i) {
        SheetValues sheet;
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle, i, &name) == FREEXL_OK && name)
            sheet.name = QString::fromUtf8(name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        // freexl reads dimensions and cells from the currently selected sheet, so the selection
        // has to come first.
        if (freexl_select_active_worksheet(handle, i) != FREEXL_OK
            || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            *error = QStringLiteral("the sheet %1 cannot be read").arg(sheet.name);
            return false;
        }
        for (unsigned int r = 0; r < rows && r < unsigned(kMaxRows); ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                // A single cell that cannot be read is skipped, and the rest of the sheet is still
                // loaded.
                if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                    continue;
                QVariant value;
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    // Stored as double, so that whole numbers have the same type as those from an
                    // .xlsx file.
                    value = double(cell.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    value = cell.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                // freexl hands over dates and times as formatted text, so they become strings
                // here, while readXlsx gives serial dates as numbers.
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (cell.value.text_value && *cell.value.text_value)
                        value = QString::fromUtf8(cell.value.text_value);
                    break;
                default:
                    break;
                }
                if (!value.isValid())
                    continue;
                // Cells without a value were skipped above and do not count. The cell that brings
                // the total to kMaxCells is still accepted, and the next one fails the read.
                if (++total > kMaxCells) {
                    *error = QStringLiteral("it holds too many cells");
                    return false;
                }
                // freexl counts from 0 and the workbook from 1, so its cell (0, 0) becomes row 1,
                // column 1. No style is given, which leaves xf at 0, the default.
                sheet.cells.push_back({int(r) + 1, int(c) + 1, std::move(value)});
            }
        sheets->push_back(std::move(sheet));
    }
    *kind = WorkbookError::None;
    return true;
}

}  // namespace tallix::workbook::files
