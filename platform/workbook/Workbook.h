#pragma once

#include "platform/workbook/Worksheet.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace tallix::workbook {

namespace files {
class StyleIds;
}

enum class WorkbookError {
    None,
    NotFound,  // the file or its folder does not exist
    PermissionDenied,  // the file or folder may not be read or written
    NotAWorkbook,  // neither an .xlsx nor a legacy .xls workbook
    Broken,  // a workbook whose contents cannot be read
    WriteFailed,  // the workbook could not be written
};

// A workbook in memory, in the shape of the spreadsheet automation: sheets of cells with
// values and formats. Add() starts a new one; Open() reads a file; SaveAs() writes an .xlsx
// file, whatever the extension of the name (".xls" names included).
class Workbook
{
public:
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;
    ~Workbook();

    // A new workbook with one empty sheet "Sheet1".
    static std::unique_ptr<Workbook> Add();
    // Reads the cell values of every sheet of an .xlsx or legacy .xls file, told apart by their
    // contents, not their names; from an .xlsx file also the formats of cells, rows and columns
    // (not widths or heights) when a styles reader is set. On failure: nullptr, with a message
    // naming the file and the reason in *error and the kind in *kind.
    static std::unique_ptr<Workbook> Open(
        const QString &path, QString *error = nullptr, WorkbookError *kind = nullptr);
    // Turns an .xlsx file's styles part into its cell formats by xf number (entry 0 the
    // default). The programs read values alone and set none: their opened cells keep the
    // default format.
    using StylesReader = std::vector<CellFormat> (*)(const QByteArray &stylesPart);
    static void setStylesReader(StylesReader reader);

    int SheetCount() const { return int(m_sheets.size()); }
    // Sheet by position from 1; nullptr when there is none.
    Worksheet *Worksheets(int index);
    // Sheet by name, in any case; nullptr when there is none.
    Worksheet *Worksheets(const QString &name);
    // Adds an empty sheet named "SheetN" after the sheet at position after (0: at the end).
    Worksheet &AddWorksheet(int after = 0);
    Worksheet &ActiveSheet();
    void setActiveSheet(const Worksheet *sheet);

    // File name of the file last opened or saved ("Book1" for a new workbook) and its path.
    QString Name() const;
    QString FullName() const { return m_path; }

    // Writes the workbook as .xlsx to path through a temporary file in the same folder renamed over it.
    // A target that exists and is read-only is refused. False on failure, with LastError().
    bool SaveAs(const QString &path);
    // SaveAs under FullName(); fails for a workbook never saved or opened.
    bool Save();

    // For the file writer: sheet by position from 0, and the active sheet's position.
    const Worksheet &sheetAt(int index) const { return *m_sheets[size_t(index)]; }
    int activeIndex() const { return m_active; }

    // The formats its cells, rows and columns refer to.
    FormatTable &formats() { return m_formats; }
    const FormatTable &formats() const { return m_formats; }
    // The style numbers of its file, kept from the first rows written out to the last save.
    files::StyleIds &styleIds() const;

    QString LastError() const { return m_lastError; }
    WorkbookError LastErrorKind() const { return m_lastErrorKind; }

private:
    Workbook();
    friend class Worksheet;
    bool fail(WorkbookError kind, const QString &message);
    QString uniqueSheetName() const;

    FormatTable m_formats;
    std::unique_ptr<files::StyleIds> m_styleIds;
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    int m_active = 0;
    QString m_path;
    QString m_lastError;
    WorkbookError m_lastErrorKind = WorkbookError::None;
};

}  // namespace tallix::workbook
