#include "rirare/results/forms/GraphWaits.h"

#include "platform/system/Wait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

namespace tallix::rirare {

namespace {

// Ends the wait also when the watched window is asked to close (it hides, or it stays for a
// revote that ends the wait).
class CloseWatch : public QObject
{
public:
    CloseWatch(QWidget *window, NestedWait &wait) : m_wait(wait) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            m_wait.finish();
        return false;
    }

private:
    NestedWait &m_wait;
};

void hideCover(const GraphWaitHooks &hooks)
{
    if (hooks.blankForm)
        hooks.blankForm->hide();
}

void showAndRelease(QWidget *window, const GraphWaitHooks &hooks)
{
    if (!window)
        return;
    window->show();
    if (hooks.releaseCursor)
        hooks.releaseCursor();
    hideCover(hooks);
}

}  // namespace

void waitUntilWindowClosed(QWidget *window)
{
    QPointer<QWidget> watched(window);
    if (!watched || !watched->isVisible() || QCoreApplication::closingDown())
        return;
    // At the bound the run goes on; the window stays open for the presenter.
    NestedWait wait(kPresenterWindowMs);
    wait.watch(watched);
    CloseWatch watch(watched, wait);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &wait, &NestedWait::finish);
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        QObject::connect(app, &QApplication::lastWindowClosed, &wait, &NestedWait::finish);
    wait.run();
    if (watched)
        watched->removeEventFilter(&watch);
}

void waitForAverageGraph(QWidget *averageGraph, const GraphWaitHooks &hooks)
{
    hideCover(hooks);
    waitUntilWindowClosed(averageGraph);
}

void showDistributionGraphAndWait(QWidget *distributionGraph, const GraphWaitHooks &hooks)
{
    showAndRelease(distributionGraph, hooks);
    waitUntilWindowClosed(distributionGraph);
}

void showRirareGraphAndWait(QWidget *rirareGraph, const GraphWaitHooks &hooks)
{
    showAndRelease(rirareGraph, hooks);
    QCoreApplication::processEvents();
    waitUntilWindowClosed(rirareGraph);
    if (hooks.blankForm)
        hooks.blankForm->show();
}

}  // namespace tallix::rirare
