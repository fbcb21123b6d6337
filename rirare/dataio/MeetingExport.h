#pragma once

#include "common/Files.h"
#include "rirare/results/Workshop.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

// A meeting's results written out for a spreadsheet: the choices of the export dialog, their
// defaults, and the comma-separated writer. The workbook writer is in MeetingWorkbook.h.
namespace tallix::rirare {

// What the presenter chose in the export dialog.
struct MeetingExportChoices
{
    QString organisation;
    QString meeting;
    QString venue;
    QString date;
    QString topic;

    QList<bool> items;  // per list position: exported
    std::array<bool, 9> assessments{};  // per assessment 0..8: exported

    bool identifier = true;
    bool notes = true;
    std::array<bool, 4> boxes{};  // text boxes 3 to 6
    bool owners = true;
    bool sublist = true;
    bool category = true;
    bool excludeKeypads = false;
    bool useDefinedNames = true;
    bool useGraphColours = true;

    bool itemChosen(qsizetype index) const { return index < items.size() && items[index]; }
};

// Keypad counts above this leave the keypad answers out by default.
inline constexpr int kKeypadColumnLimit = 240;

// The target offered first: the process path less its last four characters (".mtx"); for an
// untitled process the presentation folder.
QString initialExportTarget(const RirareProcess &process);

// The results file's date as day/month/year without leading zeros; "0/0/0" without one.
QString resultsFileDate(const QString &votesRecPath);

// The first enabled assessment 0..8; 9 (the computed one) when none is.
int firstEnabledAssessment(const RirareProcess &process);

// The choices the dialog starts with: an item is ticked when it is selected for voting and has
// live or postal results on the first enabled assessment; the enabled assessments; the boxes
// the process uses; the keypad answers left out above 240 keypads.
MeetingExportChoices defaultExportChoices(Workshop &workshop);

// The entry of an assessment in the dialog's list: its number text, ": " and its expanded name.
QString assessmentEntry(const RirareProcess &process, int assessment);

// The number of points of assessment 0..8; 0 for any other index.
int getScale(const RirareProcess &process, int assessment);

// The typed name with every ".xlsx", ".xls", then every ".csv" removed (exact case) and ".xlsx"
// (the workbook) or ".csv" appended.
QString exportTargetName(const QString &typed, bool workbook);

// The warning shown when the keypad answers of more keypads than a spreadsheet takes are kept.
QString excelColumnWarning();

// A text as a spreadsheet cell may take it: one beginning with "=", "+", "-" or "@" gets a
// leading apostrophe, so the spreadsheet does not run it as a formula.
QString inertCellText(const QString &text);

// The comma-separated file's text, lines ended by CR LF. Numbers are written with "."; the
// keypad columns are counted over every exported vote before the header is written. Loads the
// votes through the workshop (the keypad count may rise, as every load does).
QString meetingCsvText(Workshop &workshop, const MeetingExportChoices &choices);

// How a writer ended: the presenter kept the old file, the write failed (reported), or the file
// was written.
enum class ExportEnd { Declined, Failed, Written };

// Asks before overwriting, writes the file through a temporary file and reports: "completed",
// or the failure.
ExportEnd exportMeetingCsv(Workshop &workshop, const MeetingExportChoices &choices, const QString &path);

// The owners or sub-list entries of an item joined with ","; the names of every category that
// holds the item, joined with ",".
QString itemCategories(const RirareProcess &process, qsizetype index);
// One line per entry, head first ("Owner: "), or the head and "None" when there is none.
QStringList assignedLines(const QString &head, const QStringList &entries);
// The text of box 3..6 of an item.
QString itemBoxText(const RiskItem &item, int box);

// The overwrite question of both writers; true when the target is free or may be replaced.
bool mayReplaceTarget(const QString &path);

}  // namespace tallix::rirare
