#include "rirare/dataio/forms/DataForms.h"

#include "rirare/dataio/forms/dataExport.h"
#include "rirare/dataio/forms/listExport.h"
#include "rirare/itemlist/forms/FormRegistry.h"

namespace tallix::rirare {

void installDataForms(const DataFormAdder &add, Workshop &workshop, std::function<ReferenceSize()> size)
{
    add(kDataExportForm, [&workshop](QWidget *over, const QVariantMap &options) {
        menuExportData_Click(workshop, over, options.value(kDataExportIndex, 1).toInt());
    });
    add(kListExportForm, [&workshop, size](QWidget *over, const QVariantMap &) {
        listExport dialog(workshop, size, over);
        runModal(dialog);
    });
}

void installDataForms(FormRegistry &registry, Workshop &workshop, std::function<ReferenceSize()> size)
{
    installDataForms(
        [&registry](const QString &name, DataFormOpener opener) { registry.add(name, std::move(opener)); }, workshop,
        std::move(size));
}

}  // namespace tallix::rirare
