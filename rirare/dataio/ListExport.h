#pragma once

#include "common/Files.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"

#include <QList>
#include <QString>

#include <array>

// The item list written out: as a new process file holding the current list, or as a text file,
// either a listing of each item with its fields or one field per item to start a new list from.
namespace tallix::rirare {

struct ListExportChoices
{
    enum class Items { Full, Selected, Top };
    Items items = Items::Full;
    int top = 1;
    bool identifier = true;
    bool notes = true;
    bool owners = true;
    bool sublist = true;
    std::array<bool, 4> boxes{};  // text boxes 3 to 6, offered only where the process uses them
    bool listForm = false;  // "Yes": one field per item, for a new list
};

// The list positions exported: all, the first n (whatever their selection), or the selected.
QList<qsizetype> listExportItems(const RirareProcess &process, const ListExportChoices &choices);

// For the list form: the number of fields chosen (exactly one is needed).
int listFormFieldCount(const ListExportChoices &choices);

// The text file, CR LF lines.
QString listExportText(const RirareProcess &process, const ListExportChoices &choices);

// Writes the whole current process (its list and settings) to another process file, through a
// temporary file; the process in memory is left as it is. A read-only file is refused.
FileResult exportListToProcess(const RirareProcess &process, const QString &path, const ReferenceSize &size);

}  // namespace tallix::rirare
