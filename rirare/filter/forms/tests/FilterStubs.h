#pragma once

#include "rirare/filter/forms/FilterForms.h"
#include "rirare/filter/forms/xyVoteGraphFilter.h"

namespace tallix::rirare::testing {

// A program around the filter's dialogs with no run, no cover and no average graph.
class FilterHostStub : public FilterHost
{
public:
    QString folder;  // the install folder, ending in "/"

    std::array<qint16, 9> *shownPairs() override { return nullptr; }
    bool reopenMatrixGraph() override { return false; }
    void showCover(bool) override { }
    std::array<qint16, 5> *averageAreaHidden() override { return nullptr; }
    QListWidget *averageGraphList() override { return nullptr; }
    QString installFolder() const override { return folder; }
};

// A filter dialog's graph that is not there: nothing to filter, nothing drawn.
class AbsentGraph : public FilteredGraph
{
public:
    PlotContext *context() override { return nullptr; }
    void replot(bool) override { }
    void reopenUnfiltered() override { }
    void finish() override { }
    void store() override { }
    void showFilteredBy(const QStringList &, int) override { }
    void showCover(bool) override { }
    void showInfo(const QString &) override { }
    void setLoaded(bool) override { }
};

}  // namespace tallix::rirare::testing
