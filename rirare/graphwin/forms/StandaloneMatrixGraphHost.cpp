/*
 * Serves a matrix graph that runs by itself: the cover and information strip go to the plotting
 * hooks, inserts to the shared insert command and spelling to the form registry.
 */
#include "rirare/graphwin/forms/StandaloneMatrixGraphHost.h"

#include "rirare/graphwin/forms/SideListCommands.h"
#include "rirare/results/forms/FormRegistry.h"

namespace tallix::rirare {

StandaloneMatrixGraphHost::StandaloneMatrixGraphHost(const GraphHooks &hooks, const RirareProcess &process)
    : m_hooks(hooks)
    , m_process(process)
{ }

void StandaloneMatrixGraphHost::showCover(bool shown)
{
    // A hook may be left unset, and is then skipped.
    if (m_hooks.showCover)
        m_hooks.showCover(shown);
}

void StandaloneMatrixGraphHost::hideInfo()
{
    if (m_hooks.hideInfo)
        m_hooks.hideInfo();
}

bool StandaloneMatrixGraphHost::insertItem(QWidget *graph)
{
    return insertItemOver(graph, m_process);
}

void StandaloneMatrixGraphHost::spellCheck(QWidget *over)
{
    formRegistry().open(Form::SpellCheck, over, {{QStringLiteral("modal"), true}});
}

}  // namespace tallix::rirare
