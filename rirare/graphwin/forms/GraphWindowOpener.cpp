#include "rirare/graphwin/forms/GraphWindowOpener.h"

#include "common/Prompt.h"
#include "platform/system/Wait.h"
#include "rirare/graph/PlotGeometry.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"

#include <QPointer>
#include <QWidget>

namespace tallix::rirare {

GraphWindowOpener::GraphWindowOpener(QWidget *window, Workshop &workshop, GraphSession &session,
    const GraphHooks &hooks, MatrixGraphHost &host)
    : m_window(window)
    , m_workshop(workshop)
    , m_session(session)
    , m_hooks(hooks)
    , m_host(host)
{ }

void GraphWindowOpener::modal(Form form)
{
    formRegistry().open(form, m_window, {{QStringLiteral("modal"), true}});
}

bool GraphWindowOpener::accepted(Form form)
{
    m_session.dialogCancelled = false;
    return formRegistry().open(form, m_window, {{QStringLiteral("modal"), true}})
        && !m_session.dialogCancelled;
}

void GraphWindowOpener::averageGraph(int assessment)
{
    const RirareProcess &process = m_workshop.process;
    m_session.currentAssessment = assessment;
    const VoteKind kind = assessment == kComputedAssessment
        ? VoteKind::Scale
        : process.screens[size_t(assessment - 1)].voteKind;
    if (kind == VoteKind::Sifter) {
        prompt().msgBox(QStringLiteral("Will display sifter"), Msg::OkOnly, QString());
        return;
    }
    if (kind == VoteKind::Balance) {
        formRegistry().open(Form::Balance, m_window, {{QStringLiteral("assessmentIndex"), assessment - 1}});
        return;
    }
    m_session.averageFromRirareGraph = 1;
    formRegistry().open(Form::AverageGraph, m_window, {{QStringLiteral("assessment"), assessment}});
}

void GraphWindowOpener::closeDistributionGraph()
{
    m_host.closeDistributionGraph();
}

void GraphWindowOpener::distributionGraph(const PlotPairs &pairs)
{
    if (m_hooks.gotoDistributionGraph) {
        m_hooks.gotoDistributionGraph(pairs);
        return;
    }
    QVariantList numbers;
    for (int a : pairs)
        numbers.append(a);
    formRegistry().open(Form::DistributionGraph, m_window, {{QStringLiteral("pairs"), numbers}});
}

bool GraphWindowOpener::filterApplied() const
{
    return formRegistry().has(Form::GraphFilter) && m_session.filterActive;
}

void GraphWindowOpener::reapplyFilter()
{
    formRegistry().open(Form::GraphFilter, m_window, {{QStringLiteral("apply"), true}});
}

void GraphWindowOpener::unloadFilter()
{
    formRegistry().open(Form::GraphFilter, m_window, {{QStringLiteral("unload"), true}});
}

void GraphWindowOpener::backToRunOrList()
{
    if (m_host.runtimeLoaded()) {
        m_host.showRuntime();
    } else {
        showItemList(false);
    }
}

void GraphWindowOpener::showItemList(bool fullScreen)
{
    m_host.showItemList(fullScreen);
}

bool GraphWindowOpener::insertItem()
{
    return m_host.insertItem(m_window);
}

void GraphWindowOpener::spellCheck()
{
    m_host.spellCheck(m_window);
}

bool GraphWindowOpener::revote(const QString &line, int first, int last)
{
    const RevoteHook revote = [this](const QString &revoted, int assessment) {
        return m_host.revoteAssessment(revoted, assessment);
    };
    return revoteLine(m_session, m_workshop.process, revote, line, first, last, true);
}

void GraphWindowOpener::voteNewItems()
{
    waitForNewItems([this] { return m_host.showNewItems(); });
}

void GraphWindowOpener::voteNewItemsFrom(int assessment)
{
    waitForNewItems([this, assessment] { return m_host.voteNewItemsFrom(assessment); });
}

void GraphWindowOpener::waitForNewItems(const std::function<QWidget *()> &show)
{
    // One vote of new items at a time: a second press while it runs is refused.
    if (m_newItemsRunning || !show)
        return;
    m_newItemsRunning = true;
    QPointer<QWidget> window = show();
    while (window && window->isVisible())
        waitUntil([&] { return !window || !window->isVisible(); }, 60000);
    m_newItemsRunning = false;
}

}  // namespace tallix::rirare
