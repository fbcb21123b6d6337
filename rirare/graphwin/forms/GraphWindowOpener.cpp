/*
 * Opens the windows reached from the matrix graph by two routes: forms looked up in the form
 * registry with named arguments, and callbacks from the window hooks that hand the work to the
 * program. Values that a form needs or gives back also travel through the shared session, so they
 * are written before the form is opened and read after it returns.
 */
#include "rirare/graphwin/forms/GraphWindowOpener.h"

#include "common/Prompt.h"
#include "platform/system/Wait.h"
#include "rirare/graph/PlotGeometry.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"

#include <QPointer>
#include <QWidget>

namespace tallix::rirare {

// Everything is kept by reference or pointer, hooks included, so the objects passed in must
// outlive this one.
GraphWindowOpener::GraphWindowOpener(QWidget *window, Workshop &workshop, GraphSession &session,
    const GraphHooks &hooks, const GraphWindowHooks &windowHooks)
    : m_window(window)
    , m_workshop(workshop)
    , m_session(session)
    , m_hooks(hooks)
    , m_windowHooks(windowHooks)
{ }

void GraphWindowOpener::modal(Form form)
{
    formRegistry().open(form, m_window, {{QStringLiteral("modal"), true}});
}

bool GraphWindowOpener::accepted(Form form)
{
    // The flag is shared through the session, so one left set by an earlier dialog would make this
    // one count as cancelled.
    m_session.dialogCancelled = false;
    return formRegistry().open(form, m_window, {{QStringLiteral("modal"), true}})
        && !m_session.dialogCancelled;
}

void GraphWindowOpener::averageGraph(int assessment)
{
    const RirareProcess &process = m_workshop.process;
    m_session.currentAssessment = assessment;
    // The computed assessment has no entry in screens and is taken as a scale; the others are
    // 1-based, so assessment 3 reads screens[2].
    const VoteKind kind = assessment == kComputedAssessment
        ? VoteKind::Scale
        : process.screens[size_t(assessment - 1)].voteKind;
    if (kind == VoteKind::Sifter) {
        prompt().msgBox(QStringLiteral("Will display sifter"), Msg::OkOnly, QString());
        return;
    }
    if (kind == VoteKind::Balance) {
        // The balance form takes a 0-based index, the average graph below the 1-based number:
        // assessment 3 goes as 2 here and as 3 there.
        formRegistry().open(Form::Balance, m_window, {{QStringLiteral("assessmentIndex"), assessment - 1}});
        return;
    }
    m_session.averageFromRirareGraph = 1;
    formRegistry().open(Form::AverageGraph, m_window, {{QStringLiteral("assessment"), assessment}});
}

void GraphWindowOpener::closeDistributionGraph()
{
    if (m_windowHooks.closeDistributionGraph)
        m_windowHooks.closeDistributionGraph();
}

void GraphWindowOpener::distributionGraph(const PlotPairs &pairs)
{
    // A hook that is set replaces the registry's form altogether.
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
    // The session's flag counts only while the filter form is registered.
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
    if (m_windowHooks.runtimeLoaded && m_windowHooks.runtimeLoaded()) {
        if (m_windowHooks.showRuntime)
            m_windowHooks.showRuntime();
    } else {
        showItemList(false);
    }
}

void GraphWindowOpener::showItemList(bool fullScreen)
{
    if (m_windowHooks.showItemList)
        m_windowHooks.showItemList(fullScreen);
}

bool GraphWindowOpener::insertItem()
{
    return insertItemOver(m_window, m_workshop.process, m_windowHooks.insertItem);
}

void GraphWindowOpener::spellCheck()
{
    if (m_windowHooks.spellCheck)
        m_windowHooks.spellCheck();
    else
        modal(Form::SpellCheck);
}

bool GraphWindowOpener::revote(const QString &line, int first, int last)
{
    return revoteLine(m_session, m_workshop.process, m_windowHooks.revoteAssessment, line, first, last, true);
}

void GraphWindowOpener::voteNewItems()
{
    waitForNewItems(m_windowHooks.showNewItems);
}

void GraphWindowOpener::voteNewItemsFrom(int assessment)
{
    // The hook is tested here because the lambda wrapping it is never empty, so the test in
    // waitForNewItems could not catch a missing one.
    if (m_windowHooks.voteNewItemsFrom)
        waitForNewItems([this, assessment] { return m_windowHooks.voteNewItemsFrom(assessment); });
}

void GraphWindowOpener::waitForNewItems(const std::function<QWidget *()> &show)
{
    // One vote of new items at a time: a second press while it runs is refused.
    if (m_newItemsRunning || !show)
        return;
    // Set before show(), so that a call arriving while the window opens or is waited on is already
    // refused.
    m_newItemsRunning = true;
    // The QPointer turns null if the window is deleted, which ends the wait just as hiding it
    // does; a null result from show() skips the loop.
    QPointer<QWidget> window = show();
    while (window && window->isVisible())
        waitUntil([&] { return !window || !window->isVisible(); }, 60000);
    m_newItemsRunning = false;
}

}  // namespace tallix::rirare
