#pragma once

#include "rirare/results/forms/FormRegistry.h"
#include "rirare/setup/forms/Wizard.h"
#include "rirare/setup/forms/processComplete.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QWidget;

// How the program reaches the set-up windows: the wizard of WIZARD mode and the dialogs that
// other windows open through the registry.
namespace tallix::rirare {

// The wizard's program as the presentation program gives it: its open check, the title slide,
// the wizard's place over its window and the picture of its slide.
class ShowWizardProgram : public WizardProgram
{
public:
    explicit ShowWizardProgram(QString installFolder);

    bool presentationOpen() const override;
    // Failures here end the wizard like success: the process file is saved by now.
    QString insertSlide(const QString &slideText, const QString &processFileName) override;
    void placeOverPresentation(QWidget *wizard) override;
    std::optional<bool> grabSlideBackground(RirareProcess &process) override;

private:
    QString m_installFolder;
};

// The wizard's context for a program; "Start Again" takes the slide master's fonts and colours
// as start-up did (newProcess.style is replaced by one the context owns).
WizardContext wizardContext(
    const QString &installFolder, const NewProcessContext &newProcess, WizardProgram &program);

// WIZARD mode: without an open presentation "No active presentation" and the program ends (the
// controller is not told); otherwise the wizard is shown and runs the program from then on.
std::unique_ptr<Wizard> startWizard(RirareProcess &process, WizardContext context);

// What the dialogs need of the program.
struct SetupServices
{
    RirareProcess *process = nullptr;
    ReferenceSize size;
    std::function<void()> spellCheck;  // every item's text (F7 of the categories editor)
    CompleteServices complete;
    QString installFolder;  // ends in "/"
};

// Centres the dialog over the window (when there is one) and shows it modally.
int showOver(QDialog &dialog, QWidget *over);

// The categories editor over a window; true when it saved the process.
bool openCategoriesEditor(const SetupServices &services, QWidget *over);
// "Select categories" over a window; true when it was cancelled.
bool openSelectCategories(const SetupServices &services, QWidget *over);
// The completed-process dialog over a window.
void openProcessComplete(const SetupServices &services, QWidget *over);

// "Start from assessment:" with the Preferences form's assessment list; true after OK.
bool openSetWorkshop(const SetupServices &services, const QStringList &assessmentTexts, QWidget *over);
// The graph background dialog; true after OK.
bool openGraphBackground(const SetupServices &services, QWidget *over);

// Registers the dialogs with a registry's add function; SetWorkshop takes the option
// "assessments" (a string list).
using SetupOpener = std::function<void(QWidget *over, const QVariantMap &options)>;
void registerSetupForms(const std::function<void(Form form, SetupOpener opener)> &add, SetupServices services);

}  // namespace tallix::rirare
