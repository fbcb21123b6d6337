/*
 * Unless full screen is asked for, the showRiskList hook, when set, runs before the matrix graph's
 * host is told to show the item list.
 */
#include "rirare/graphwin/forms/MatrixBackedAverageGraphHost.h"

namespace tallix::rirare {

MatrixBackedAverageGraphHost::MatrixBackedAverageGraphHost(
    Workshop &workshop, const GraphHooks &graph, MatrixGraphHost &matrix)
    : StandaloneAverageGraphHost(workshop)
    , m_graph(graph)
    , m_matrix(matrix)
{ }

void MatrixBackedAverageGraphHost::showItemList(bool fullScreen)
{
    if (!fullScreen && m_graph.showRiskList)
        m_graph.showRiskList();
    m_matrix.showItemList(fullScreen);
}

}  // namespace tallix::rirare
