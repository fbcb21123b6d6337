#pragma once

#include "platform/workbook/Workbook.h"
#include "rirare/dataio/MeetingExport.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

// A meeting's results as a workbook: the sheet "Summary", a copy of the item grid under the
// meeting information with the chosen item texts beside it, and the sheet "Keypads" with each
// exported item's averages and every answering keypad's answers.
namespace tallix::rirare {

// The item grid as the list window shows it: row 0 the column titles, then one row per item;
// cell colours 0x00BBGGRR, 0 or less none.
struct GridCopy
{
    QList<QStringList> texts;
    QList<QList<qint32>> colours;
    FontSpec gridFont;
    FontSpec titleFont;

    qint32 colour(int row, int column) const
    {
        return row < colours.size() && column < colours[row].size() ? colours[row][column] : 0;
    }
};

// The grid of a list without its window: "ID", "Info", "Item Text"; identifiers green where the
// item is selected for voting.
GridCopy gridCopyOf(const RirareProcess &process);

// Progress of the workbook writer: value and maximum (the value never passes the maximum).
using ExportProgress = std::function<void(int value, int maximum)>;

// Where the keypad sheet's rows stay: held in the workbook, or written out item by item to be
// saved (thousands of keypads make millions of cells; written rows no longer read back).
using KeypadRows = workbook::RowKeeping;

// The workbook of the export. Loads the votes through the workshop.
std::unique_ptr<workbook::Workbook> meetingWorkbook(Workshop &workshop, const MeetingExportChoices &choices,
    const GridCopy &grid, const ExportProgress &progress = {}, KeypadRows keypadRows = KeypadRows::Held);

// Asks before overwriting, builds the workbook and saves it over the target through a temporary
// file; a failure is reported.
ExportEnd exportMeetingWorkbook(Workshop &workshop, const MeetingExportChoices &choices, const GridCopy &grid,
    const QString &path, const ExportProgress &progress = {});

}  // namespace tallix::rirare
