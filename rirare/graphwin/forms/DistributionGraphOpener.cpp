#include "rirare/graphwin/forms/DistributionGraphOpener.h"

#include "platform/system/Wait.h"
#include "rirare/graphwin/forms/xyVoteGraph.h"
#include "rirare/results/forms/FormRegistry.h"

#include <QApplication>

namespace tallix::rirare {

DistributionGraphOpener::DistributionGraphOpener(Workshop &workshop, GraphSession &session, DistributionGraphHooks hooks)
    : m_workshop(workshop)
    , m_session(session)
    , m_hooks(std::move(hooks))
{
}

DistributionGraphOpener::~DistributionGraphOpener()
{
    delete m_window.data();
}

xyVoteDistributionGraph *DistributionGraphOpener::open(const PlotPairs &pairs, QWidget *over)
{
    close();
    m_window = new xyVoteDistributionGraph(m_workshop, m_session, m_hooks);
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Over the show, where its voting screens are laid out; without one where the window it is
    // opened over stands (the matrix graph or the run window), else the whole screen.
    const QWidget *place = over ? over->window() : nullptr;
    if (m_hooks.placeOverShow && m_hooks.placeOverShow(m_window)) {
        m_window->show();
        // Nothing of a graph spread wider than the show stays beside it.
        if (m_hooks.windowsBehind) {
            m_beyond.cover(m_window, m_hooks.windowsBehind());
            QObject::connect(m_window, &xyVoteDistributionGraph::unloaded, m_window, [this] { m_beyond.uncover(); });
        }
    } else if (place && place->isVisible()) {
        m_window->setGeometry(place->frameGeometry());
        m_window->show();
    } else {
        m_window->showFullScreen();
    }
    m_window->Form_Load();
    pumpFor(100);
    if (m_window) {
        m_window->followItemInList();
        m_window->drawGraphDistribution(pairs);
        // The cover shown and hidden while drawing took the keys: the graph takes them back,
        // its buttons' keys too.
        m_window->raise();
        m_window->activateWindow();
    }
    return m_window;
}

void DistributionGraphOpener::close()
{
    if (!m_window)
        return;
    xyVoteDistributionGraph *window = m_window;
    m_window = nullptr;
    window->hide();
    window->close();
    window->deleteLater();
}

std::unique_ptr<DistributionGraphOpener> installDistributionGraphForms(
    FormRegistry &registry, Workshop &workshop, GraphSession &session, DistributionGraphHooks hooks)
{
    // Unless told otherwise, closing the scatter graph hands back to the matrix graph it came from.
    if (!hooks.returnToMatrixGraph)
        hooks.returnToMatrixGraph = [] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *graph = qobject_cast<xyVoteGraph *>(window)) {
                    graph->ReturnFromDistribution();
                    graph->show();
                    return;
                }
        };
    auto opener = std::make_unique<DistributionGraphOpener>(workshop, session, std::move(hooks));
    DistributionGraphOpener *raw = opener.get();
    registry.add(Form::DistributionGraph, [raw, &workshop](QWidget *over, const QVariantMap &options) {
        PlotPairs pairs{};
        const QVariantList given = options.value(QStringLiteral("pairs")).toList();
        for (size_t i = 0; i < pairs.size(); ++i)
            pairs[i] = given.size() == 8 ? given[qsizetype(i)].toInt() : workshop.process.plotPairs[i];
        QPointer<xyVoteDistributionGraph> window = raw->open(pairs, over);
        if (options.value(QStringLiteral("wait")).toBool())
            while (window && !workshop.process.distributionGraphClosed)
                waitUntil([&] { return !window || workshop.process.distributionGraphClosed; }, 60000);
    });
    return opener;
}

}  // namespace tallix::rirare
