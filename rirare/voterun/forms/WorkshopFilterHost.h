#pragma once

#include "rirare/filter/forms/FilterForms.h"

namespace tallix::rirare {

class WorkshopWindows;

// The program's side of the graph filter's dialogs: the run's shown pairs, the matrix graph
// opened again over the cover, and the average graph's bands and list.
class WorkshopFilterHost : public FilterHost
{
public:
    explicit WorkshopFilterHost(WorkshopWindows &windows);

    std::array<qint16, 9> *shownPairs() override;
    bool reopenMatrixGraph() override;
    void showCover(bool shown) override;
    std::array<qint16, 5> *averageAreaHidden() override;
    QListWidget *averageGraphList() override;
    QString installFolder() const override;

private:
    WorkshopWindows &m_windows;
};

}  // namespace tallix::rirare
