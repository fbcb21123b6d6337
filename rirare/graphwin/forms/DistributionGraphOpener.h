#pragma once

#include "rirare/graphwin/forms/xyVoteDistributionGraph.h"

#include <QPointer>

#include <memory>

namespace tallix::rirare {

// Registers the scatter graph by its name "xyVoteDistributionGraph": the opener makes one
// window, shows it full screen and draws the session's item with the option "pairs" (eight
// numbers) or the process's chosen pairs; the option "wait" waits until it closes.
// closeDistributionGraph closes the open one.
class DistributionGraphOpener
{
public:
    DistributionGraphOpener(Workshop &workshop, GraphSession &session, DistributionGraphHooks hooks);
    ~DistributionGraphOpener();
    xyVoteDistributionGraph *window() const { return m_window; }
    xyVoteDistributionGraph *open(const PlotPairs &pairs, QWidget *over);
    void close();

private:
    Workshop &m_workshop;
    GraphSession &m_session;
    DistributionGraphHooks m_hooks;
    QPointer<xyVoteDistributionGraph> m_window;
    WindowsBeyond m_beyond;
};

class FormRegistry;
// The scatter graph (Form::DistributionGraph) in the registry; the opener lives as long as the program.
std::unique_ptr<DistributionGraphOpener> installDistributionGraphForms(
    FormRegistry &registry, Workshop &workshop, GraphSession &session, DistributionGraphHooks hooks);

}  // namespace tallix::rirare
