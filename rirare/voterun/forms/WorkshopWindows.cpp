// The workshop's windows that other windows open through the registry, and the hooks by which
// they reach the program: set once the item list exists.
#include "rirare/voterun/forms/WorkshopWindows.h"

#include "common/Prompt.h"
#include "common/forms/ChooserPrompt.h"
#include "platform/ppt/PptApplication.h"
#include "rirare/dataio/forms/DataForms.h"
#include "rirare/dataio/forms/PrintManager.h"
#include "rirare/designer/forms/DesignerWiring.h"
#include "rirare/filter/forms/FilterForms.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/graphwin/forms/AverageGraphForms.h"
#include "rirare/graphwin/forms/DistributionGraphOpener.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/RirareGraphOpener.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "rirare/prefs/forms/PreferencesForms.h"
#include "rirare/results/Maintenance.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/setup/forms/SetupForms.h"
#include "rirare/setup/passwords/forms/password.h"
#include "rirare/specialvotes/BalanceVote.h"
#include "rirare/specialvotes/forms/BalanceForms.h"
#include "rirare/specialvotes/forms/blankForm.h"
#include "rirare/specialvotes/forms/infoForm.h"
#include "rirare/specialvotes/forms/notesForm.h"
#include "rirare/voterun/forms/Rirare.h"
#include "rirare/voterun/forms/WorkshopAverageGraphHost.h"
#include "rirare/voterun/forms/WorkshopFilterHost.h"
#include "rirare/voterun/forms/WorkshopGraphHost.h"
#include "rirare/voterun/forms/WorkshopPreferencesHost.h"
#include "rirare/voterun/forms/xyVoteListCheck.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"

#include <QListWidget>

#include <algorithm>
#include <utility>

namespace tallix::rirare {

// The references are taken from the program's accessors, so its process, workshop and run data
// must exist before this object and outlive it. Setting the workshop's host makes the overrides
// below callable at once, before install() has run; that is why they test m_installed or the
// window they need.
WorkshopWindows::WorkshopWindows(Rirare &program)
    : m_program(program)
    , m_process(program.process())
    , m_workshop(program.workshop())
    , m_run(program.voteRun())
{
    m_workshop.host = this;
}

// Defined here because the header only declares the types its unique_ptr members hold; deleting
// them needs their full definitions.
WorkshopWindows::~WorkshopWindows() = default;

xyVote *WorkshopWindows::list() const
{
    return m_program.listWindow();
}

blankForm *WorkshopWindows::cover() const
{
    return m_program.background();
}

infoForm *WorkshopWindows::info() const
{
    return m_program.info();
}

// A const member function does not make the referenced program const, so as_const is what selects
// the const form of runWindow().
xyVoteRuntime *WorkshopWindows::runtime() const
{
    return std::as_const(m_program).runWindow();
}

// Gives a callable rather than a size, so that whoever keeps it reads the size of the show at the
// time of each call.
std::function<ReferenceSize()> WorkshopWindows::sizeOfShow()
{
    return [this] { return m_program.showReferenceSize(); };
}

// The cover is looked up when the callable runs, not when it is made, so the cover may come or go
// in between. The callable holds this object's address and must not outlive it.
std::function<void(bool)> WorkshopWindows::coverShower()
{
    return [this](bool on) {
        if (cover())
            cover()->setVisible(on);
    };
}

// Meant to run once, after the item list exists, since the designer is given the list and cover
// pointers as they are at this moment. The flag is set last: a notice or a completed-process
// request that comes during the registration is still ignored, and showProcessComplete() can then
// count on m_setup.
void WorkshopWindows::install()
{
    FormRegistry &registry = formRegistry();
    installPreferences(registry);
    installDataWindows(registry);
    installSetup(registry);
    installGraphs(registry);
    installFilters(registry);
    installDesignerAndSpecialVotes(registry);
    m_installed = true;
}

void WorkshopWindows::showInfoMessage(const QString &text)
{
    if (m_installed && info())
        info()->showInfoMessage(text);
}

// Depends only on the list window, not on m_installed, so unlike the notice it also works before
// install() is complete.
void WorkshopWindows::showRiskList()
{
    if (list())
        list()->showRiskList();
}

void WorkshopWindows::showInfoButton()
{
    if (m_installed && list())
        list()->showInfoButton();
}

void WorkshopWindows::setListCaption(const QString &caption)
{
    if (list())
        list()->setWindowTitle(caption);
}

// Banked results are filed under the active presentation's name.
QString WorkshopWindows::presentationName() const
{
    const ppt::Application app = ppt::Application::attach();
    // Without a running PowerPoint to attach to, an empty presentation takes the place of the
    // active one. Only a valid presentation is asked for its name; otherwise the name is empty.
    const ppt::Presentation presentation = app.isAttached() ? app.ActivePresentation() : ppt::Presentation();
    return presentation.isValid() ? presentation.Name() : QString();
}

void WorkshopWindows::showProcessComplete()
{
    if (m_installed)
        openProcessComplete(*m_setup, list());
}

void WorkshopWindows::showNewItems()
{
    if (m_installed)
        m_program.voteNewItems(true, list());
}

void WorkshopWindows::installPreferences(FormRegistry &registry)
{
    // Preferences, with what it redraws and loads.
    m_preferencesHost = std::make_unique<WorkshopPreferencesHost>(*this);
    // The install object gets the host by reference, so the host is made first. The header
    // declares the host before it, which means that it is also destroyed after it.
    m_preferences = std::make_unique<PreferencesInstall>(registry, m_process, *m_preferencesHost);
}

void WorkshopWindows::installDataWindows(FormRegistry &registry)
{
    const std::function<ReferenceSize()> size = sizeOfShow();
    // The data windows, the print manager, the notes and the process password.
    DataFormHooks data;
    data.size = size;
    data.clearAssessmentLegend = [this] {
        if (list())
            list()->showRiskList();
    };
    installDataForms(registry, m_workshop, std::move(data));
    // The openers registered here capture this object, so they must not be called once it is gone.
    registry.add(Form::PrintManager, [this](QWidget *over, const QVariantMap &) { showPrintManager(m_workshop, over); });
    registry.add(Form::Notes, [this](QWidget *over, const QVariantMap &) {
        notesForm notes(m_process, over);
        runModal(notes);
    });
    // The password is asked even when there is no list window; only recording the answer needs
    // one. A refused password leaves passwordAccepted as it was and does not clear it.
    registry.add(Form::Password, [this](QWidget *over, const QVariantMap &) {
        if (askProcessPassword(m_process.processPassword, over) && list())
            list()->session().passwordAccepted = true;
    });
}

void WorkshopWindows::installSetup(FormRegistry &registry)
{
    const std::function<ReferenceSize()> size = sizeOfShow();
    // The set-up dialogs.
    SetupServices setup;
    setup.process = &m_process;
    setup.size = size();
    setup.installFolder = m_program.installFolder();
    setup.spellCheck = [this] { m_program.spellCheck(); };
    setup.complete.startMode = m_program.commandLine().cmdMode;
    // The dialog's commands come back to this object as its CompleteHost: reorderAlphabetical(),
    // bankData() and showGraph().
    setup.complete.host = this;
    registerSetupForms([&registry](Form form, SetupOpener opener) { registry.add(form, std::move(opener)); },
        setup);
    // A copy is kept because showProcessComplete() opens that dialog directly and not through the
    // registry.
    m_setup = std::make_unique<SetupServices>(setup);
}

void WorkshopWindows::reorderAlphabetical()
{
    if (list())
        list()->listReorderAlpha_Click();
}

void WorkshopWindows::bankData()
{
    // Qualified, as the plain name would find this member function, which takes no argument.
    rirare::bankData(m_workshop);
}

// The word "Rirare", compared with case, opens the matrix graph on the run's plot pairs. Any other
// word means the last graphed assessment.
void WorkshopWindows::showGraph(const QString &which)
{
    if (which == QLatin1String("Rirare")) {
        if (m_graphs)
            m_graphs->openRirareGraph(m_run.runPlotPairs);
        return;
    }
    // The last graphed assessment: a balance one shows its results window.
    const int assessment = std::clamp(int(m_process.graphAssessment), 1, 9);
    // The stored number counts from 1 and is held to 1 to 9 before it is used as an index: 0
    // becomes 1 and reads screens[0], 12 becomes 9 and reads screens[8]. The balance window is
    // given the index from 0, the average graph the number from 1.
    if (m_process.screens[size_t(assessment - 1)].voteKind == VoteKind::Balance)
        formRegistry().open(Form::Balance, list(), {{QStringLiteral("assessmentIndex"), assessment - 1}});
    else if (m_averageGraphs)
        m_averageGraphs->open(assessment, list(), {{QStringLiteral("keepBackground"), true}});
}

void WorkshopWindows::installGraphs(FormRegistry &registry)
{
    // The matrix graph.
    const std::function<void(bool)> showCover = coverShower();
    GraphHooks graph;
    // A balance assessment's scores, for the matrix graph and the item list alike.
    graph.LoadPCADATA = [this](int assessmentIndex) { return LoadPCADATA(m_workshop, assessmentIndex); };
    graph.showRiskList = [this] {
        if (list())
            list()->showRiskList();
    };
    graph.showCover = showCover;
    graph.hideInfo = [this] {
        if (info())
            info()->hide();
    };
    // Made before the average and scatter graphs are installed, because both dereference it.
    m_graphHost = std::make_unique<WorkshopGraphHost>(*this);
    // The same trimmed, upper-cased form that WorkshopRuntimeHost::mode() gives, so that both can
    // be compared with the same words.
    m_program.graphSession().runMode = m_program.commandLine().cmdMode.trimmed().toUpper();
    // Must come before the hooks are moved into the matrix graph's opener below; after the move
    // the average graph would be given emptied hooks.
    installAverageGraph(registry, graph);
    installDistributionGraph(registry);
    m_graphs = std::make_unique<RirareGraphOpener>(m_workshop, std::move(graph), m_graphHost.get(), &m_program.graphSession());
    // Top and left 0 with height and width 1, relative to the show. It is set on the opener after
    // it is made, since it is not among the hooks.
    m_graphs->placeOverShow = [this](QWidget *w) { return m_program.PlaceRelativeToSlideShow(w, 0, 0, 1, 1); };
}

void WorkshopWindows::installAverageGraph(FormRegistry &registry, const GraphHooks &graph)
{
    // The average graph shares the matrix graph's host.
    m_averageHost = std::make_unique<WorkshopAverageGraphHost>(*this, graph, *m_graphHost);
    m_averageGraphs = installAverageGraphForms(registry, m_workshop, *m_averageHost, &m_program.graphSession());
}

void WorkshopWindows::installDistributionGraph(FormRegistry &registry)
{
    // The scatter graph of one item, stepping through the item list's rows.
    m_distributionGraphs
        = installDistributionGraphForms(registry, m_workshop, m_program.graphSession(), *m_graphHost);
}

void WorkshopWindows::installFilters(FormRegistry &registry)
{
    // The graph filter's dialogs, on the pairs the matrix graph shows.
    // "Select voting items" of the pair dialogs and the matrix and average graphs.
    registry.add(Form::ListCheck, [this](QWidget *over, const QVariantMap &) {
        xyVoteListCheck dialog(m_process, over);
        // Centred over the window it is opened from, keeping its own size.
        dialog.adjustSize();
        // The size is settled first, as centring depends on it. The top-level window is used
        // because the widget passed in may be a child, whose own geometry is relative to its
        // parent. Opened over nothing, the dialog is left where the window system puts it.
        if (over)
            forms::PowerPointWindows::PlaceOnRect(&dialog, over->window()->frameGeometry(), -2, -2, 0, 0, true);
        runModal(dialog);
    });
    // The filter host is not a member here; shared ownership lets the registered dialogs keep it
    // alive.
    installFilterForms(registry, m_workshop, std::make_shared<WorkshopFilterHost>(*this));
}

void WorkshopWindows::installDesignerAndSpecialVotes(FormRegistry &registry)
{
    const std::function<ReferenceSize()> size = sizeOfShow();
    const std::function<void(bool)> showCover = coverShower();
    // The voting-screen designer.
    installDesignerForms(registry, m_workshop,
        designerHostFor(
            cover(), list(), [this](QWidget *w) { return m_program.PlaceRelativeToSlideShow(w, 0, 0, 1, 1); },
            m_program.installFolder(), [this] { m_program.SaveProcess(); }, [this] { m_program.SaveProcessAs(); }));

    // The special votes: the sifter, and the new items when a finished process has some.
    registry.add(Form::Sifter, [this](QWidget *, const QVariantMap &options) {
        // A missing option reads as 0, since an empty variant converts to 0.
        m_program.openSifter(options.value(QStringLiteral("currentSelected")).toInt());
    });
    installBalanceForms(registry, m_workshop, m_program.balanceHost());
}

}  // namespace tallix::rirare
