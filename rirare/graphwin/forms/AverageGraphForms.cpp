/*
 * Opens, replaces and waits on the single average graph window, and connects it to the rest of the
 * program. A caller's request comes through the registry to the opener, which builds a window,
 * places it, loads it and draws the chosen assessment. The opener owns the window, while the
 * closed flag in the workshop's process decides whether that window still counts as open. The
 * hooks handed to each new window are put together from those of the matrix graph.
 */
#include "rirare/graphwin/forms/AverageGraphForms.h"

#include "platform/system/Wait.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/results/forms/FormRegistry.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace tallix::rirare {

AverageGraphOpener::AverageGraphOpener(Workshop &workshop, AverageGraphHooks hooks)
    : m_workshop(workshop)
    , m_hooks(std::move(hooks))
{
}

AverageGraphOpener::~AverageGraphOpener() = default;

xyVoteAverageGraph *AverageGraphOpener::window() const
{
    // A closed graph can still be held in m_window, so the pointer alone does not tell whether a
    // graph is open.
    return m_window && !m_workshop.process.averageGraphClosed ? m_window.get() : nullptr;
}

xyVoteAverageGraph *AverageGraphOpener::open(int assessment, QWidget *over, const QVariantMap &options)
{
    // Answered before anything else: the assessment and the other options are ignored, and without
    // an open graph the result is null and none is built.
    if (options.value(QStringLiteral("show")).toBool()) {
        if (xyVoteAverageGraph *loaded = window()) {
            loaded->show();
            loaded->raise();
            return loaded;
        }
        return nullptr;
    }
    // A graph waiting for its revote stays: the revote returns to it.
    if (m_window && m_window->revoting())
        return m_window.get();
    bool cumulative = false;
    bool weighted = false;
    if (m_window) {
        cumulative = m_window->cumulativeShown();
        weighted = m_window->weightedCumulativeShown();
        // The old window may be the caller: it goes once the events come round again.
        m_window->hide();
        // Ownership is given up first, because the assignment below would otherwise delete the old
        // window at once, perhaps inside its own handler.
        m_window.release()->deleteLater();
    }
    m_window = std::make_unique<xyVoteAverageGraph>(m_workshop, m_hooks);
    xyVoteAverageGraph *graph = m_window.get();
    graph->setModes(cumulative, weighted);
    // The window takes the place and size of the window it is opened over, its frame too.
    const QWidget *place = over ? over->window() : nullptr;
    if (place && place->isVisible()) {
        graph->setGeometry(place->frameGeometry());
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        graph->setGeometry(screen->geometry());
    }
    graph->Form_Load();
    if (options.value(QStringLiteral("keepBackground")).toBool())
        graph->setKeepBackground(true);
    // Out-of-range numbers are pulled in: 0 becomes 1 and 12 becomes 10, which is drawn as the
    // multiplot without a display order being applied.
    const int a = std::clamp(assessment, 1, 10);
    graph->setCurrentAssessment(a);
    graph->show();
    graph->raise();
    graph->activateWindow();
    if (a == 10) {
        graph->drawGraphmultiplot();
    } else {
        applyAverageDisplayOrder(m_workshop, m_workshop.process.averageOrder, a);
        graph->drawGraphCategories(a, m_workshop.process.averageGraphStart);
    }
    if (m_hooks.hideInfo)
        m_hooks.hideInfo();
    if (options.value(QStringLiteral("wait")).toBool()) {
        // The pointer turns null if the window is destroyed during the wait. The loop tests again
        // whenever waitUntil returns, so 60000 does not limit the whole wait.
        QPointer<xyVoteAverageGraph> shown = graph;
        while (shown && !m_workshop.process.averageGraphClosed)
            waitUntil([&] { return !shown || m_workshop.process.averageGraphClosed; }, 60000);
    }
    return graph;
}

AverageGraphHooks averageGraphHooks(const GraphHooks &graph, const GraphWindowHooks &window, GraphSession *session)
{
    AverageGraphHooks hooks;
    hooks.session = session;
    hooks.commands = window.commands;
    // The buttons the commands take away are this window's own.
    hooks.commands.hideButtons = nullptr;
    // The window's own hook wins; the graph's is the fallback for the cover and for the
    // information strip.
    hooks.showCover = window.commands.showCover ? window.commands.showCover : graph.showCover;
    hooks.hideInfo = window.commands.hideInfo ? window.commands.hideInfo : graph.hideInfo;
    hooks.runtimeLoaded = window.runtimeLoaded;
    hooks.showRuntime = window.showRuntime;
    // Both functions are captured as copies, since the hooks passed in may be gone when this runs.
    // Full screen skips the refill.
    hooks.showItemList = [refill = graph.showRiskList, show = window.showItemList](bool fullScreen) {
        if (!fullScreen && refill)
            refill();
        if (show)
            show(fullScreen);
    };
    hooks.showNewItems = window.showNewItems;
    hooks.spellCheck = window.spellCheck;
    hooks.insertItem = window.insertItem;
    hooks.revoteAssessment = window.revoteAssessment;
    return hooks;
}

std::shared_ptr<AverageGraphOpener> installAverageGraphForms(
    FormRegistry &registry, Workshop &workshop, AverageGraphHooks hooks)
{
    auto opener = std::make_shared<AverageGraphOpener>(workshop, std::move(hooks));
    // The caller owns the opener (and so the window); the registry only reaches it.
    registry.add(Form::AverageGraph, [weak = std::weak_ptr<AverageGraphOpener>(opener)](
                                        QWidget *over, const QVariantMap &options) {
        // The lock keeps the opener alive until open returns, even when "wait" holds it for long.
        if (const std::shared_ptr<AverageGraphOpener> alive = weak.lock())
            alive->open(options.value(QStringLiteral("assessment"), 1).toInt(), over, options);
    });
    return opener;
}

}  // namespace tallix::rirare
