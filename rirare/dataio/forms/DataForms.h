#pragma once

#include "rirare/store/NewProcess.h"

#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

// The data windows of the workshop, registered by their form names with the program's registry.
namespace tallix::rirare {

struct Workshop;
class FormRegistry;

// Form names, as the list window opens them.
inline const QString kDataExportForm = QStringLiteral("dataExport");
inline const QString kListExportForm = QStringLiteral("listExport");
// The option of kDataExportForm naming the writer: "index" 0 the workbook, 1 the comma-separated
// file (1 when left out).
inline const QString kDataExportIndex = QStringLiteral("index");

// The shapes of the program's registry of windows (FormRegistry::add and its Opener).
using DataFormOpener = std::function<void(QWidget *over, const QVariantMap &options)>;
using DataFormAdder = std::function<void(const QString &name, DataFormOpener opener)>;

// Adds the export dialog and the item list export. size gives the reference size that process
// files are written for (the default size when unset).
void installDataForms(const DataFormAdder &add, Workshop &workshop, std::function<ReferenceSize()> size = {});
// The same into a registry of windows (the program's: formRegistry()).
void installDataForms(FormRegistry &registry, Workshop &workshop, std::function<ReferenceSize()> size = {});

}  // namespace tallix::rirare
