#pragma once

#include "platform/workbook/Worksheet.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace tallix::workbook {
class Workbook;
}

namespace tallix::sheetout {

// One vote's answers field read for the workbook: the keypad cells and the statistics.
struct VoteResponses
{
    QStringList cells;  // keypad 1 first, as the sheet shows them
    int counted = 0;  // answers and abstains
    int abstains = 0;
    bool computed = false;  // mean and deviation computed (else both written as 0)
    double mean = 0;  // rounded to 3 decimals
    double deviation = 0;  // population deviation, rounded to 3 decimals
    // Keypads per answer value 0..10; a value outside that range is shown but not counted.
    std::array<qint64, 11> distribution{};
};

// The answers field: entries separated by ";" ("A" 10, "X" abstain, "-" no answer), or one
// character per keypad when it holds no ";".
VoteResponses ReadResponses(const QString &field);

// The keypad cells of an answers field one at a time, keypad 1 first, as ReadResponses lists
// them; nothing past the last.
class ResponseCells
{
public:
    explicit ResponseCells(QString field);
    std::optional<QString> next();

private:
    QString m_field;
    qsizetype m_position = 0;
    bool m_separated = false;
    bool m_done = false;
};

// A number rounded to 3 decimals, halves to the even neighbour.
double roundTo3(double value);

// The workbook beside a results file: its ".rec" (any case) replaced by ".xls"; any other name
// gets ".xls" appended, so that the results file is never the workbook.
QString WorkbookPathFor(const QString &resultsPath);

// Keypad rows are written for at most this many keypads (a larger count is a broken line).
inline constexpr qint64 kMaxKeypadRows = 100000;

// Whether the bytes are a results file to export: one without lines (empty, or empty lines only)
// or with at least one results line (a name, a whole number of answers, a whole number of
// keypads and the answers). A file whose lines are none of that (a file of another kind) is not.
bool HoldsResults(QByteArrayView results);

// The workbook of a results file's bytes: "Individual Results" (a column per vote, the keypads
// below) and "Results by Question" (a row per vote, the keypads per answer value), formatted.
// Lines of the risk workshop (".mtx" in the first field) are passed over. yield runs once per
// line read and once per keypad row. With rows written out, each keypad row leaves memory as
// soon as it is built (see Worksheet::writeOutRowsBefore), so that a large file is never held
// as cells.
std::unique_ptr<workbook::Workbook> BuildResultsWorkbook(QByteArrayView results,
    const std::function<void()> &yield = {}, workbook::RowKeeping rows = workbook::RowKeeping::Held);

}  // namespace tallix::sheetout
