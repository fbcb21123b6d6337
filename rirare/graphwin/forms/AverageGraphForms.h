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
    // The host lives as long as the opener; the session, when given, too.
    AverageGraphOpener(Workshop &workshop, AverageGraphHost &host, GraphSession *session = nullptr);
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
    AverageGraphHost &m_host;
    GraphSession *m_session;
    std::unique_ptr<xyVoteAverageGraph> m_window;
};

// Registers "xyVoteAverageGraph" (option "assessment" 1..9, 10 the computed one, and the options
// of AverageGraphOpener::open). The caller keeps the opener returned, and with it the window,
// while the program's windows live; once it is gone the name opens nothing.
std::shared_ptr<AverageGraphOpener> installAverageGraphForms(
    FormRegistry &registry, Workshop &workshop, AverageGraphHost &host, GraphSession *session = nullptr);

}  // namespace tallix::rirare
