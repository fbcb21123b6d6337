/*
 * Connects the program's form registry to the data dialogs. Each opener, except the one for the
 * data export, builds its dialog as a local that is gone once the opener returns. The openers
 * share one Workshop by pointer, so that object must outlive the registry entries. Options come in
 * through the QVariantMap, and the filter dialogs send their outcome back through a flag whose
 * address came in the same map.
 */
#include "rirare/dataio/forms/DataForms.h"

#include "common/forms/ChooserPrompt.h"
#include "rirare/dataio/forms/AboutForm.h"
#include "rirare/dataio/forms/ClearData.h"
#include "rirare/dataio/forms/DataEdit.h"
#include "rirare/dataio/forms/MergedData.h"
#include "rirare/dataio/forms/ResultFilterDialogs.h"
#include "rirare/dataio/forms/dataExport.h"
#include "rirare/dataio/forms/listExport.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/results/Workshop.h"

namespace tallix::rirare {

namespace {

// The flag travels as a quintptr holding the address of the caller's bool. A missing option
// converts to 0, so the pointer is null and nothing is written; a given address must stay valid
// until the dialog has closed.
void setCancelled(const QVariantMap &options, bool cancelled)
{
    if (auto *flag = reinterpret_cast<bool *>(options.value(QStringLiteral("cancelled")).value<quintptr>()))
        *flag = cancelled;
}

}  // namespace

void installDataForms(const AddDataForm &add, Workshop &workshop, DataFormHooks hooks)
{
    Workshop *w = &workshop;
    add(Form::DataExport, [w](QWidget *over, const QVariantMap &options) {
        menuExportData_Click(*w, over, options.value(kDataExportIndex, 1).toInt());
    });
    add(Form::ListExport, [w, size = hooks.size](QWidget *over, const QVariantMap &) {
        listExport dialog(*w, size, over);
        runModal(dialog);
    });
    add(Form::DataEdit, [w](QWidget *over, const QVariantMap &) {
        dataEdit dialog(*w, over);
        dialog.exec();
    });
    add(Form::ClearData, [w, legend = hooks.clearAssessmentLegend](QWidget *over, const QVariantMap &) {
        clearData dialog(*w, over);
        dialog.clearAssessmentLegend = legend;
        dialog.exec();
    });
    add(Form::MergedData, [w](QWidget *over, const QVariantMap &) {
        mergedData dialog(w->process, over);
        dialog.exec();
    });
    add(Form::Subgroup, [w](QWidget *over, const QVariantMap &options) {
        subgroup dialog(*w, over);
        dialog.exec();
        // Closing the window by its title bar or Esc leaves the result at Rejected, so that counts
        // as cancelled too.
        setCancelled(options, dialog.cancelled() || dialog.result() != QDialog::Accepted);
    });
    add(Form::Demographics, [w](QWidget *over, const QVariantMap &options) {
        demographics dialog(*w, over);
        dialog.exec();
        setCancelled(options, dialog.cancelled() || dialog.result() != QDialog::Accepted);
    });
    add(Form::About, [w](QWidget *over, const QVariantMap &) {
        aboutForm dialog(w->vote.installFolder, over);
        dialog.exec();
    });
}

void installDataForms(FormRegistry &registry, Workshop &workshop, DataFormHooks hooks)
{
    installDataForms(
        [&registry](Form form, DataFormOpener opener) { registry.add(form, std::move(opener)); }, workshop,
        std::move(hooks));
}

}  // namespace tallix::rirare
