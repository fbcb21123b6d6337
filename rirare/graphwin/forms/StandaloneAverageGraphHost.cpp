/*
 * Serves an average graph that runs by itself, passing an insert on with the workshop's process
 * and reading group names from its vote data.
 */
#include "rirare/graphwin/forms/StandaloneAverageGraphHost.h"

#include "rirare/graphwin/forms/SideListCommands.h"
#include "rirare/results/Workshop.h"

namespace tallix::rirare {

StandaloneAverageGraphHost::StandaloneAverageGraphHost(Workshop &workshop)
    : m_workshop(workshop)
{ }

bool StandaloneAverageGraphHost::insertItem(QWidget *graph)
{
    return insertItemOver(graph, m_workshop.process);
}

QString StandaloneAverageGraphHost::demographicGroup(int group)
{
    // A group outside the stored names gives an empty string.
    return m_workshop.vote.demographicGroups.value(group);
}

}  // namespace tallix::rirare
