#pragma once

#include "rirare/graphwin/forms/xyVoteAverageGraph.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"

#include <QVariantMap>

#include <memory>

// Where the rest of the program opens the average graph: through the registry, from the item list,
// the matrix graph, the run and the process-complete dialog.
namespace tallix::rirare {

class FormRegistry;

class AverageGraphOpener
{
public:
    AverageGraphOpener(Workshop &workshop, AverageGraphHooks hooks);
    ~AverageGraphOpener();

    // The window loaded now, or null.
    xyVoteAverageGraph *window() const;

    // The graph of the assessment (1..9, 10 the computed one) over the window it is opened from,
    // drawn in the display order; an open graph is replaced, keeping its cumulative modes.
    // Options: "keepBackground" (the cover stays up meanwhile), "wait" (returns once the graph is
    // closed), "show" (a loaded graph is only shown again, not redrawn).
    xyVoteAverageGraph *open(int assessment, QWidget *over, const QVariantMap &options = {});

private:
    Workshop &m_workshop;
    AverageGraphHooks m_hooks;
    std::unique_ptr<xyVoteAverageGraph> m_window;
};

// The average graph's hooks that the matrix graph's already give: Store's and Save's, the cover,
// the information strip, the run window, the item list (refilled before it is shown in its own
// layout), the window of new items, the spelling check, the insert editor and the revote.
AverageGraphHooks averageGraphHooks(const GraphHooks &graph, const GraphWindowHooks &window, GraphSession *session);

// Registers "xyVoteAverageGraph" (option "assessment" 1..9, 10 the computed one, and the options
// of AverageGraphOpener::open). The caller keeps the opener returned, and with it the window,
// while the program's windows live; once it is gone the name opens nothing.
std::shared_ptr<AverageGraphOpener> installAverageGraphForms(
    FormRegistry &registry, Workshop &workshop, AverageGraphHooks hooks);

}  // namespace tallix::rirare
