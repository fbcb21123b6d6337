#pragma once

// The widget prompt's tests answer its real dialogs as a user would: once the modal dialog is up
// (a busy machine may take a while to build it), the answer is given it.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace tallix::testing {

template<typename Fn>
void whenModalShown(Fn answer)
{
    auto *timer = new QTimer;
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    QObject::connect(timer, &QTimer::timeout, [timer, since, answer] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w && since->elapsed() < 30000)
            return;
        timer->stop();
        timer->deleteLater();
        if (w)
            answer(w);
    });
    timer->start(20);
}

}  // namespace tallix::testing
