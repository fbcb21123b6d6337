/*
 * Opens the set-up windows and connects them to the rest of the program. The wizard gets its
 * context first and is then started as a free window that the caller owns, while the other dialogs
 * live on the stack and block in exec() until they close. Results are read from a dialog after
 * that, before it is destroyed. Through the registry the same open functions are reached by form,
 * and their results are dropped.
 */
#include "rirare/setup/forms/SetupForms.h"

#include "common/Prompt.h"
#include "common/forms/PowerPointWindows.h"
#include "rirare/setup/forms/CategoryForms.h"
#include "rirare/setup/forms/WizardSlide.h"
#include "rirare/setup/forms/WorkshopDialogs.h"
#include "rirare/store/SlideMasterStyle.h"

#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QTimer>

namespace tallix::rirare {

ShowWizardProgram::ShowWizardProgram(QString installFolder)
    : m_installFolder(std::move(installFolder))
{ }

bool ShowWizardProgram::presentationOpen() const
{
    return presentationIsOpen();
}

QString ShowWizardProgram::insertSlide(const QString &slideText, const QString &processFileName)
{
    return insertTitleSlide(slideText, processFileName, m_installFolder);
}

void ShowWizardProgram::placeOverPresentation(QWidget *wizard)
{
    forms::PowerPointWindows windows(forms::TitleRules::Controller);
    windows.CentreFormOverPowerPoint(wizard, false);
}

std::optional<bool> ShowWizardProgram::grabSlideBackground(RirareProcess &process)
{
    return grabWizardSlide(process, m_installFolder);
}

// The context stores a plain pointer to the program, which must outlive it.
WizardContext wizardContext(
    const QString &installFolder, const NewProcessContext &newProcess, WizardProgram &program)
{
    WizardContext context;
    context.installFolder = installFolder;
    context.newProcess = newProcess;
    context.masterStyle = std::make_shared<SlideMasterStyle>();
    // Set after newProcess is copied, as the copy would overwrite it. The plain pointer stays
    // valid because masterStyle shares ownership of the style and travels with each copy of the
    // context.
    context.newProcess.style = context.masterStyle.get();
    context.program = &program;
    return context;
}

std::unique_ptr<Wizard> startWizard(RirareProcess &process, WizardContext context)
{
    // Fetched before the context is moved into the wizard, since it is still used afterwards.
    WizardProgram &program = context.programOrNone();
    if (!program.presentationOpen()) {
        prompt().msgBox(QStringLiteral("No active presentation"));
        program.endProgram();
        return nullptr;
    }
    auto wizard = std::make_unique<Wizard>(process, std::move(context));
    // The size must be settled before the wizard is centred and kept on the screen.
    wizard->adjustSize();
    program.placeOverPresentation(wizard.get());
    keepWholeOnScreen(wizard.get());
    wizard->show();
    // Framed now or soon: the frame the window manager gave it stays on the screen too.
    QTimer::singleShot(0, wizard.get(), [w = wizard.get()] { keepWholeOnScreen(w); });
    return wizard;
}

// A dialog of 400 by 300 over a window centred at (800, 500) gets its corner at (600, 350).
// adjustSize comes first because the sum uses the final size.
int showOver(QDialog &dialog, QWidget *over)
{
    dialog.adjustSize();
    if (over) {
        const QRect area = over->frameGeometry();
        dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    }
    return dialog.exec();
}

bool openCategoriesEditor(const SetupServices &services, QWidget *over)
{
    xyVoteCategories editor(*services.process, services.size, over);
    editor.spellCheck = services.spellCheck;
    showOver(editor, over);
    // Asks for the save, not for Accepted, which the editor also gives when saving failed.
    return editor.saved();
}

bool openSelectCategories(const SetupServices &services, QWidget *over)
{
    selectCategories dialog(*services.process, over);
    dialog.modifyCategories = [services](QWidget *parent) { openCategoriesEditor(services, parent); };
    showOver(dialog, over);
    return dialog.dialogCancelled();
}

void openProcessComplete(const SetupServices &services, QWidget *over)
{
    processComplete dialog(*services.process, services.complete, over);
    showOver(dialog, over);
}

bool openSetWorkshop(const SetupServices &services, const QStringList &assessmentTexts, QWidget *over)
{
    setWorkshop dialog(*services.process, assessmentTexts, over);
    return showOver(dialog, over) == QDialog::Accepted;
}

bool openGraphBackground(const SetupServices &services, QWidget *over)
{
    frmRirareBgnd dialog(*services.process, services.installFolder, over);
    return showOver(dialog, over) == QDialog::Accepted;
}

// Each opener keeps its own copy of the services, so later changes to the caller's struct do not
// reach it. The process is held by pointer and must outlive the openers.
void registerSetupForms(const std::function<void(Form form, SetupOpener opener)> &add, SetupServices services)
{
    add(Form::Categories, [services](QWidget *over, const QVariantMap &) { openCategoriesEditor(services, over); });
    add(Form::SelectCategories, [services](QWidget *over, const QVariantMap &) { openSelectCategories(services, over); });
    add(Form::ProcessComplete, [services](QWidget *over, const QVariantMap &) { openProcessComplete(services, over); });
    add(Form::SetWorkshop, [services](QWidget *over, const QVariantMap &options) {
        // Without the option the value is an invalid QVariant, which gives an empty list.
        openSetWorkshop(services, options.value(QStringLiteral("assessments")).toStringList(), over);
    });
    add(Form::GraphBackground, [services](QWidget *over, const QVariantMap &) { openGraphBackground(services, over); });
}

}  // namespace tallix::rirare
