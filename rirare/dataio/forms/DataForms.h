#pragma once

#include "rirare/results/forms/FormRegistry.h"
#include "rirare/store/NewProcess.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

// The data windows of the workshop, registered with the program's registry.
namespace tallix::rirare {

struct Workshop;

// The option of Form::DataExport naming the writer: "index" 0 the workbook, 1 the comma-separated
// file (1 when left out).
inline const QString kDataExportIndex = QStringLiteral("index");

// Opens a window over the caller with the opener's options, as the program's form registry
// holds it (FormRegistry::add and its Opener).
using DataFormOpener = std::function<void(QWidget *over, const QVariantMap &options)>;
// Registers one window.
using AddDataForm = std::function<void(Form form, DataFormOpener opener)>;

// What the windows ask of the program.
struct DataFormHooks
{
    // The reference size that process files are written for (the default size when unset).
    std::function<ReferenceSize()> size;
    // Empties the list's assessment legend after the live data were cleared.
    std::function<void()> clearAssessmentLegend;
};

// The export dialog and the item list export, and the results windows: DataEdit (the vote
// data editor; the caller asks the process password first), ClearData, MergedData, Subgroup,
// Demographics and About. The filter dialogs set the option "cancelled" they
// are given (a bool*) when left with Cancel, so that a graph window knows whether to draw again.
void installDataForms(const AddDataForm &add, Workshop &workshop, DataFormHooks hooks = {});
// The same into a registry of windows (the program's: formRegistry()).
void installDataForms(FormRegistry &registry, Workshop &workshop, DataFormHooks hooks = {});

}  // namespace tallix::rirare
