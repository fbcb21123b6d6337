#pragma once

// A wizard of this test process that takes the same keys and clicks as the program's. The
// desk's clicks move no focus: text goes in through the keyboard.
#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "rirare/setup/forms/SetupForms.h"
#include "rirare/setup/forms/Wizard.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/SlideMasterStyle.h"
#include "testing/DeskTwin.h"
#include "testing/TestEnv.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTabWidget>

#include <memory>

namespace tallix::rirare::testing {

// rirare started in the folder with the command line of the tallix menu's "New Matrix...", its
// output merged; the handle of its wizard once shown, 0 when none comes.
inline qint64 startWizardProgram(QProcess &rirare, const QString &folder,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    rirare.setProcessEnvironment(environment);
    rirare.setProcessChannelMode(QProcess::MergedChannels);
    rirare.setWorkingDirectory(folder);
    rirare.start(tallix::testing::programPath(QStringLiteral("rirare")), {QStringLiteral("WIZARD,WIZARD")});
    if (!rirare.waitForStarted(10000))
        return 0;
    std::optional<desk::WindowInfo> window;
    waitUntil(
        [&] {
            window = desk::findWindowExact(QStringLiteral("tallixWizard"));
            return window && window->visible && window->pid == rirare.processId();
        },
        60000, 50);
    return window && window->visible && window->pid == rirare.processId() ? window->handle : 0;
}

class WizardMirror
{
public:
    explicit WizardMirror(qint64 window)
        : m_window(window)
    {
        NewProcessContext context;
        context.style = &m_style;
        initNewProcess(m_process, context);
        m_wizard = std::make_unique<Wizard>(m_process, wizardContext(installFolder(), context, m_program));
        m_wizard->show();
        QCoreApplication::processEvents();
    }

    Wizard &form() { return *m_wizard; }

    bool press(const QString &keys) { return tallix::testing::pressBoth(m_wizard.get(), m_window, keys); }
    bool click(QWidget *control) { return tallix::testing::clickBoth(m_wizard.get(), m_window, control); }
    bool focus(QWidget *control) { return tallix::testing::tabToBoth(m_wizard.get(), m_window, control); }
    // The control's whole text typed anew.
    bool typeInto(QWidget *control, const QString &text)
    {
        return focus(control) && press(QStringLiteral("^a") + text);
    }
    // The assessment tab on show (k) ticked, its text and its points typed in.
    bool typeAssessment(int k, const QString &name, const QStringList &points)
    {
        Wizard &w = *m_wizard;
        if (w.SSTab_Assessments->currentIndex() != k)
            return false;
        if (!w.chk_useassessment[size_t(k)]->isChecked()
            && !(focus(w.chk_useassessment[size_t(k)]) && press(QStringLiteral(" "))))
            return false;
        if (!w.chk_useassessment[size_t(k)]->isChecked() || !typeInto(w.txt_assessment[size_t(k)], name))
            return false;
        for (int p = 0; p < points.size(); ++p)
            if (!typeInto(w.txt_answer[size_t(10 * k + p)], points[p]))
                return false;
        return true;
    }

private:
    // The program takes the slide and places its window; the twin does neither.
    struct TwinProgram : ShowWizardProgram
    {
        using ShowWizardProgram::ShowWizardProgram;
        void placeOverPresentation(QWidget *) override { }
        std::optional<bool> grabSlideBackground(RirareProcess &) override { return std::nullopt; }
    };

    qint64 m_window;
    TwinProgram m_program{installFolder()};
    SlideMasterStyle m_style;
    RirareProcess m_process;
    std::unique_ptr<Wizard> m_wizard;
};

}  // namespace tallix::rirare::testing
