#pragma once

#include "rirare/store/MtxCodec.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace tallix::rirare {

// The program around the wizard. The defaults stand for none: the presentation counts as open,
// and nothing is inserted, sent, ended, placed or taken.
class WizardProgram
{
public:
    virtual ~WizardProgram() = default;
    // The presentation is still open (the controller is told of the end only then).
    virtual bool presentationOpen() const { return true; }
    // The finish in the presentation: the title slide and the vote on it; a failure's text.
    virtual QString insertSlide(const QString &slideText, const QString &processFileName)
    {
        Q_UNUSED(slideText)
        Q_UNUSED(processFileName)
        return QString();
    }
    // A command to the controller, not waiting ("EndWizard").
    virtual void sendCommand(const QString &command) { Q_UNUSED(command) }
    // Ends the program.
    virtual void endProgram() { }
    // What a load of a process template is given (the program's one builder); none: the
    // installed fonts and the screen defaults of the wizard's newProcess.
    virtual std::optional<LoadHooks> loadHooks() { return std::nullopt; }
    // Centres the wizard over the presentation's window before it is shown.
    virtual void placeOverPresentation(QWidget *wizard) { Q_UNUSED(wizard) }
    // Takes the picture of the current slide without its shapes into the install folder's
    // tmpbg.bmp (the slide-background setting of a new process): true when the file is written,
    // none when the program takes no pictures.
    virtual std::optional<bool> grabSlideBackground(RirareProcess &process)
    {
        Q_UNUSED(process)
        return std::nullopt;
    }
};

// What the wizard is given.
struct WizardContext
{
    QString installFolder;  // ends in "/"
    NewProcessContext newProcess;  // for "Start Again"
    std::shared_ptr<MasterStyle> masterStyle;  // keeps newProcess.style alive when it is this
    WizardProgram *program = nullptr;  // outlives the wizard; none: WizardProgram's defaults

    // The program, or the defaults.
    WizardProgram &programOrNone() const
    {
        static WizardProgram none;
        return program ? *program : none;
    }
};

// What every page of the wizard shares: the process being set up, the program around it, the
// guard that silences the store handlers while a page is filled, and the wizard's own answers.
class WizardPageHost
{
public:
    WizardPageHost(RirareProcess &process, WizardContext context)
        : m_process(process)
        , m_context(std::move(context))
    {
    }
    virtual ~WizardPageHost() = default;
    WizardPageHost(const WizardPageHost &) = delete;
    WizardPageHost &operator=(const WizardPageHost &) = delete;

    RirareProcess &process() { return m_process; }
    const RirareProcess &process() const { return m_process; }
    const WizardContext &context() const { return m_context; }

    // The wizard's window: the owner of the pages' controls and their dialogs.
    virtual QWidget *wizardWindow() = 0;
    // The page on show (0 template, 1 list, 2 assessments, 3 options).
    virtual int currentPage() const = 0;
    // Next, Previous and the finish button after a change, with the readiness of the process.
    virtual void CheckButtonStatus() = 0;
    // The run order changed: whether a balance assessment is allowed.
    virtual void runOrderChanged() = 0;

    // Set while a page is filled from the process: the handlers that test it store nothing.
    bool fillingPages = false;

private:
    RirareProcess &m_process;
    WizardContext m_context;
};

}  // namespace tallix::rirare
