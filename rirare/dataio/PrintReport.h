#pragma once

#include "common/Files.h"
#include "rirare/itemlist/ItemDraft.h"
#include "rirare/store/RirareProcess.h"

#include <QString>

#include <array>

// The written report of a process for the print extension: the report text (.rsk) in the
// capture folder, the folder paths inside the extension's report manager file (.mgr), and the
// extension's command line.
namespace tallix::rirare {

// What the presenter chose to report.
struct PrintChoices
{
    enum class Items { Full, Selected, Top };
    Items items = Items::Selected;
    int top = 1;  // for Top: the first n list rows
    bool notes = true;
    std::array<bool, 4> boxes{};  // text boxes 3 to 6
    bool category = false;
    bool owners = false;
    bool sublist = false;
    bool averages = false;  // the averages panel is open
    std::array<bool, 10> averageOf{};  // assessments 0 to 8 and the computed one: checked and enabled
    bool cumulative = false;
};

// The names of the owner list and the sub-list assigned to the process.
QString ownerListName(const RirareProcess &process);
QString sublistName(const RirareProcess &process);

// A value at two places (halves to the even neighbour), shortest, with the system's decimal
// separator: 3.5, 4, 2.67.
QString reportValue(float value);

// The report text: one block per reported item, each followed by an empty line, then two
// empty lines; every "::" made ":". Full and selected lists go by identifier, Top by list order.
QString reportText(const RirareProcess &process, const PrintChoices &choices);

// The capture folder's report files: <presentation folder>/<stem>_cap/<stem>.rsk and .mgr.
struct ReportFilePaths
{
    QString captureFolder;  // ends in "/"
    QString reportFile;
    QString managerFile;
};
ReportFilePaths reportFilePaths(const RirareProcess &process);

// The manager file's lines with their folders put right: a line without "_CAP\" that holds
// "C:\TALLIX\" upper-cased with the install folder in its place; in a line with "_CAP\" the
// part up to its first "_CAP\" replaced, wherever it occurs, by the process path less its
// extension and "_cap\". Lines joined by CR LF with one CR LF after the last.
QString rewriteManagerText(const QString &text, const QString &installFolder, const QString &processStemPath);

// Writes the report text and rewrites the manager file (when there is one), each through a
// temporary file. Fails with "Path not found" when the capture folder does not exist.
FileResult writeReportFiles(const RirareProcess &process, const QString &installFolder, const QString &text);

// An argument of the print extension: every blank written "_-_".
QString printExtensionArgument(const QString &text);
// The extension's two arguments: the presentation folder and the process path less its extension.
QString printExtensionArguments(const RirareProcess &process);

}  // namespace tallix::rirare
