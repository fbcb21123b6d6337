/*
 * Holds the formatting steps the results sheets share, each applied directly to the cell range it
 * is given, and composes the proposed file name.
 */
#include "quiz/resultstable/WorkbookStyle.h"

#include "platform/workbook/Workbook.h"

#include <QRegularExpression>

namespace tallix::results {

namespace xl = workbook::xl;

namespace {
constexpr workbook::OleColor kDotGrey = 14737632;
}

void fill(workbook::CellRange range, int paletteIndex)
{
    range.Interior().setColorIndex(paletteIndex);
}

void heading(workbook::CellRange range, bool bold)
{
    fill(range, palette::DarkTeal);
    range.Font().setColor(kWhite);
    range.Font().setBold(bold);
}

void mediumFrame(workbook::CellRange range)
{
    range.BorderAround(xl::Continuous, xl::Medium, xl::ColorIndexAutomatic);
}

void dottedFrame(workbook::CellRange range)
{
    range.BorderAround(xl::Dot, xl::Thin, xl::ColorIndexAutomatic, kDotGrey);
}

void centred(workbook::CellRange range)
{
    range.setHorizontalAlignment(xl::Center);
    range.setVerticalAlignment(xl::Center);
}

void putText(workbook::CellRange cell, const QString &text)
{
    // Built once and reused for each cell. "12" and "-3.5" match and become numbers; "+5", ".5",
    // "1e3" and "3 (2)" do not and stay text.
    static const QRegularExpression plainNumber(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    if (plainNumber.match(text).hasMatch())
        cell.setValue(text.toDouble());
    else
        cell.setText(text);
}

QString ProposedWorkbookName(const QString &folder, const QDateTime &moment, const QString &kind)
{
    // The time is written with hyphens because Windows does not allow colons in file names.
    return folder + QLatin1Char('/') + moment.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"))
        + QStringLiteral(" - ") + kind + QStringLiteral(".xls");
}

}  // namespace tallix::results
