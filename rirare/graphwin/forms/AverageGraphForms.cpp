#include "rirare/graphwin/forms/AverageGraphForms.h"

#include "platform/system/Wait.h"
#include "rirare/graph/AverageGraphLogic.h"
#include "rirare/results/forms/FormRegistry.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace tallix::rirare {

AverageGraphOpener::AverageGraphOpener(Workshop &workshop, AverageGraphHost &host, GraphSession *session)
    : m_workshop(workshop)
    , m_host(host)
    , m_session(session)
{
}

AverageGraphOpener::~AverageGraphOpener() = default;

xyVoteAverageGraph *AverageGraphOpener::window() const
{
    return m_window && !m_workshop.windows.averageGraphClosed ? m_window.get() : nullptr;
}

xyVoteAverageGraph *AverageGraphOpener::open(int assessment, QWidget *over, const QVariantMap &options)
{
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
        m_window.release()->deleteLater();
    }
    m_window = std::make_unique<xyVoteAverageGraph>(m_workshop, m_host, m_session);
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
    m_host.hideInfo();
    if (options.value(QStringLiteral("wait")).toBool()) {
        QPointer<xyVoteAverageGraph> shown = graph;
        while (shown && !m_workshop.windows.averageGraphClosed)
            waitUntil([&] { return !shown || m_workshop.windows.averageGraphClosed; }, 60000);
    }
    return graph;
}

std::shared_ptr<AverageGraphOpener> installAverageGraphForms(
    FormRegistry &registry, Workshop &workshop, AverageGraphHost &host, GraphSession *session)
{
    auto opener = std::make_shared<AverageGraphOpener>(workshop, host, session);
    // The caller owns the opener (and so the window); the registry only reaches it.
    registry.add(Form::AverageGraph, [weak = std::weak_ptr<AverageGraphOpener>(opener)](
                                        QWidget *over, const QVariantMap &options) {
        if (const std::shared_ptr<AverageGraphOpener> alive = weak.lock())
            alive->open(options.value(QStringLiteral("assessment"), 1).toInt(), over, options);
    });
    return opener;
}

}  // namespace tallix::rirare
