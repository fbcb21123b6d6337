// The workshop's windows that other windows open by their form names, and the hooks by which
// they reach the program: set once the item list exists.
#include "rirare/voterun/forms/Rirare.h"

#include "common/Prompt.h"
#include "rirare/dataio/forms/DataForms.h"
#include "rirare/dataio/forms/PrintManager.h"
#include "rirare/graphwin/RirareGraphOpener.h"
#include "rirare/graphwin/xyVoteGraph.h"
#include "rirare/itemlist/forms/FormRegistry.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/prefs/forms/PreferencesForms.h"
#include "rirare/results/Maintenance.h"
#include "rirare/results/VoteLoading.h"
#include "rirare/setup/forms/SetupForms.h"
#include "rirare/setup/passwords/password.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/infoForm.h"
#include "rirare/specialvotes/forms/notesForm.h"
#include "rirare/store/InstalledFonts.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"

namespace tallix::rirare {

void Rirare::installWorkshopWindows()
{
    FormRegistry &registry = formRegistry();
    const std::function<ReferenceSize()> size = [this] { return showReferenceSize(); };

    // Preferences, with what it redraws and loads.
    m_preferences = std::make_unique<PreferencesInstall>(registry, m_process);
    PreferencesHost &host = m_preferences->host();
    host.showBackground = [this] {
        if (m_blank)
            m_blank->show();
    };
    host.hideBackground = [this] {
        if (m_blank && m_blank->isVisible())
            m_blank->hide();
    };
    host.hideInfo = [this] {
        if (m_info && m_info->isVisible())
            m_info->hide();
    };
    host.referenceSize = size;
    host.loadVote = [this](const QString &name) {
        const bool found = loadVoteResult(m_workshop, name);
        loadPostalVotes(m_workshop, name);
        return found ? int(m_process.optionCount) : -1;
    };
    host.openNextWorkshop = [](QWidget *over) { formRegistry().open(kSetWorkshopForm, over); };
    host.openBackground = [](QWidget *over) { formRegistry().open(kGraphBackgroundForm, over); };

    // The data windows, the print manager, the notes and the process password.
    DataFormHooks data;
    data.size = size;
    data.clearAssessmentLegend = [this] {
        if (m_list)
            m_list->showRiskList();
    };
    installDataForms(registry, m_workshop, std::move(data));
    registry.add(kPrintManagerForm, [this](QWidget *over, const QVariantMap &) { showPrintManager(m_workshop, over); });
    registry.add(kNotesForm, [this](QWidget *over, const QVariantMap &) {
        notesForm notes(m_process, over);
        runModal(notes);
    });
    registry.add(kPasswordForm, [this](QWidget *over, const QVariantMap &) {
        if (askProcessPassword(m_process.processPassword, over) && m_list)
            m_list->session().passwordAccepted = true;
    });

    // The set-up dialogs.
    SetupServices setup;
    setup.process = &m_process;
    setup.size = size();
    setup.installFolder = m_installFolder;
    setup.spellCheck = [this] { spellCheck(); };
    setup.complete.startMode = m_cmd.cmdMode;
    setup.complete.reorderAlphabetical = [this] {
        if (m_list)
            m_list->listReorderAlpha_Click();
    };
    setup.complete.bankData = [this] { return bankData(m_workshop); };
    registerSetupForms([&registry](const QString &name, SetupOpener opener) { registry.add(name, std::move(opener)); },
        setup);
    m_workshop.hooks.showProcessComplete = [this, setup] { openProcessComplete(setup, m_list.get()); };

    // The matrix graph.
    GraphHooks graph;
    graph.showRiskList = [this] {
        if (m_list)
            m_list->showRiskList();
    };
    graph.showCover = [this](bool on) {
        if (m_blank)
            m_blank->setVisible(on);
    };
    graph.hideInfo = [this] {
        if (m_info)
            m_info->hide();
    };
    GraphWindowHooks window;
    window.commands.showCover = graph.showCover;
    window.commands.hideInfo = graph.hideInfo;
    window.commands.saveProcess = [this] { SaveProcess(); };
    window.commands.saveProcessAs = [this] { SaveProcessAs(); };
    window.commands.installFolder = m_installFolder;
    window.runtimeLoaded = [this] { return m_runtime && m_runtime->isVisible(); };
    window.showRuntime = [this] {
        if (m_runtime)
            m_runtime->show();
    };
    window.showItemList = [this](bool fullScreen) {
        if (!m_list)
            return;
        m_list->ShowFullScreen(fullScreen);
        m_list->show();
    };
    m_graphSession.runMode = m_cmd.cmdMode.trimmed().toUpper();
    m_graphs = std::make_unique<RirareGraphOpener>(m_workshop, std::move(graph), std::move(window), &m_graphSession);
    m_list->showGraphWindow = [this](int graph) {
        if (graph != 1 || !m_graphs)
            return;
        m_graphs->window()->ReturnFromDistribution();
        m_graphs->window()->show();
    };
    host.rebuildMatrixGraph = [this] { m_graphs->openRirareGraph(m_run.runPlotPairs); };

    // The list's own hooks.
    m_list->loadHooks = [this, size] {
        LoadHooks hooks;
        hooks.isFontInstalled = isFontInstalled;
        hooks.screens.size = size();
        return hooks;
    };
    m_list->referenceSize = size;
    m_list->showCover = [this](bool shown) {
        if (m_blank)
            m_blank->setVisible(shown);
    };
    m_workshop.hooks.showInfoMessage = [this](const QString &text) {
        if (m_info)
            m_info->showInfoMessage(text);
    };
}

}  // namespace tallix::rirare
