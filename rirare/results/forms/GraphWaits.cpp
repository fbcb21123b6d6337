#include "rirare/results/forms/GraphWaits.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

namespace tallix::rirare {

namespace {

// Ends the loop when the watched window closes or hides.
class CloseWatch : public QObject
{
public:
    CloseWatch(QWidget *window, QEventLoop &loop) : m_loop(loop) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close || event->type() == QEvent::Hide)
            m_loop.quit();
        return false;
    }

private:
    QEventLoop &m_loop;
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
    QEventLoop loop;
    CloseWatch watch(watched, loop);
    QObject::connect(watched, &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        QObject::connect(app, &QApplication::lastWindowClosed, &loop, &QEventLoop::quit);
    loop.exec();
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
