#pragma once

#include "rirare/graphwin/forms/MatrixBackedAverageGraphHost.h"

namespace tallix::rirare {

class WorkshopGraphHost;
class WorkshopWindows;

// The program's side of the average graph: the matrix graph's, but its "Vote New" keeps the
// progress log, and its texts go to the information strip.
class WorkshopAverageGraphHost : public MatrixBackedAverageGraphHost
{
public:
    WorkshopAverageGraphHost(WorkshopWindows &windows, const GraphHooks &graph, WorkshopGraphHost &matrix);

    QWidget *showNewItems() override;
    void showInfo(const QString &text) override;
    void returnToMatrixGraph() override;

private:
    WorkshopWindows &m_windows;
    WorkshopGraphHost &m_graphHost;
};

}  // namespace tallix::rirare
