/*
 * Translates mouse events of the average chart into calls on the window and on its host, which
 * looks after the cover and the info display. Menu entries are brought up to date from the
 * workshop's process before the menu can open. Two things last between events: the last pointer
 * position acted on and the flag that disables list reduction.
 */
#include "rirare/graphwin/forms/AverageChartEvents.h"

#include "platform/chart/TChart.h"
#include "rirare/graphwin/forms/AverageGraphHost.h"
#include "rirare/graphwin/forms/GraphPanels.h"
#include "rirare/graphwin/forms/xyVoteAverageGraph.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <cmath>

namespace tallix::rirare {

AverageChartEvents::AverageChartEvents(xyVoteAverageGraph &window, Workshop &workshop, AverageGraphHost &host)
    : m_window(window)
    , m_workshop(workshop)
    , m_host(host)
{
}

void AverageChartEvents::chartMouseDown(int button, int x, int y)
{
    if (m_window.revoting())
        return;
    const RirareProcess &process = m_workshop.process;
    m_window.action(QStringLiteral("menuDisplayCategoriesSelect"))->setEnabled(!process.categories.isEmpty());
    // The flag is not cleared again here: after one press over an empty list, menuCutter stays
    // disabled on later presses too.
    if (m_window.sideList()->List1()->count() == 0)
        m_listReductionDisabled = true;
    m_window.action(QStringLiteral("menuCutter"))->setEnabled(!m_listReductionDisabled);
    QMenu *benchmarks = m_window.findChild<QMenu *>(QStringLiteral("menuBenchmarks"));
    if (!process.benchmarkText.isEmpty())
        benchmarks->setTitle(process.benchmarkText);
    if (button == 2) {
        const bool plain = m_window.currentAssessment() != 10;
        for (const QString &name : {QStringLiteral("menuBenchmarks"), QStringLiteral("menuDisplayShowCumulative"),
                 QStringLiteral("menuDisplayShowWeightedCumulative")})
            m_window.findChild<QMenu *>(name)->menuAction()->setEnabled(plain);
        m_window.action(QStringLiteral("menuDisplayDiversity"))->setEnabled(plain);
        // popup() returns at once, so the cover and the info go while the menu is open.
        m_window.menuAverage()->popup(m_window.chart17().mapToGlobal(QPoint(x, y)));
    }
    if (!m_window.keepBackground())
        m_host.showCover(false);
    m_host.hideInfo();
}

void AverageChartEvents::chartClickSeries(int valueIndex)
{
    chart::TChart &chart = m_window.chart17();
    if (chart.Tools().Count() < 2)
        return;
    chart::ChartTool &arrow = chart.Tools().Items(1);
    // An inactive arrow gets its place before it is switched on, so it does not come up over an
    // earlier bar.
    if (!arrow.Active()) {
        m_window.positionCutter(17, valueIndex);
        arrow.setActive(true);
    }
    m_window.positionCutter(17, valueIndex);
    m_window.sideList()->raise();
}

void AverageChartEvents::chartMouseMove(int x, int y)
{
    constexpr double kTwips = 15;  // twips per pixel
    m_window.chart17().unsetCursor();
    // With Command1 at y = 573 the limit is 573 * 15 = 8595: pointer y 540 gives 8600 and shows
    // the buttons, 539 gives 8585 and hides them. The limit holds while the row is off screen,
    // because hiding leaves y alone.
    const QPoint at(int(std::lround(x * kTwips)), int(std::lround(y * kTwips + 500)));
    if (at.x() == m_lastPointer.x() || at.y() == m_lastPointer.y())
        return;
    if (at.y() >= m_window.button(QStringLiteral("Command1"))->y() * kTwips && !m_window.zazudeActive())
        m_window.showButtons();
    else
        m_window.hideButtons();
    m_lastPointer = at;
}

}  // namespace tallix::rirare
