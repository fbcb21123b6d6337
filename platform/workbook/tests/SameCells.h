/*
 * Compares two sheets with expectations that do not stop the test, so one run reports every
 * difference. Stored cells of both sheets are walked, because a cell that just one of them holds
 * would be missed by walking the other; row and column formats are treated the same way.
 */
#pragma once

#include "platform/workbook/Workbook.h"

#include <gtest/gtest.h>

namespace tallix::workbook::testing {

// Expects two sheets to hold the same cells, each with the same value and format, and the same
// row and column formats.
inline void expectSameCells(Worksheet &expected, Worksheet &actual)
{
    const auto check = [&](int row, int column) {
        const Cell *want = expected.cellAt(row, column);
        const Cell *got = actual.cellAt(row, column);
        const QString where = expected.Name() + QLatin1Char('!') + expected.Cells(row, column).Address();
        // A missing cell counts as an empty value, so it matches a stored cell that has a format
        // but no value; the format is compared separately.
        EXPECT_EQ(want ? want->value : QVariant(), got ? got->value : QVariant()) << where.toStdString();
        EXPECT_TRUE(expected.formatAt(row, column) == actual.formatAt(row, column)) << where.toStdString();
    };
    for (const auto &[place, cell] : expected.cells())
        check(place.first, place.second);
    for (const auto &[place, cell] : actual.cells())
        check(place.first, place.second);
    for (const Worksheet *sheet : {&expected, &actual}) {
        for (const auto &[row, style] : sheet->rowStyles())
            EXPECT_TRUE(expected.Rows(row).format() == actual.Rows(row).format()) << "row " << row;
        for (const auto &[column, style] : sheet->columnStyles())
            EXPECT_TRUE(expected.Columns(column).format() == actual.Columns(column).format())
                << "column " << column;
    }
}

}  // namespace tallix::workbook::testing
