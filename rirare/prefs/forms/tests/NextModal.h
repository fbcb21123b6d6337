#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

namespace tallix::rirare::testing {

// Runs action on the modal dialog of type D that opens next, once it is up.
template<typename D>
void onNextModal(std::function<void(D *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto *d = qobject_cast<D *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(d);
        }
    });
    timer->start();
}

}  // namespace tallix::rirare::testing
