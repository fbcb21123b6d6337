#pragma once

#include <QCloseEvent>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace tallix::forms {

// A program's own window, never drawn on the screen: it carries the title other programs look
// for, and asked to close it runs onClose.
class AppWindow : public QWidget
{
public:
    AppWindow(const QString &title, std::function<void()> onClose)
        : m_onClose(std::move(onClose))
    {
        setWindowTitle(title);
        setAttribute(Qt::WA_DontShowOnScreen);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->accept();
        if (m_onClose)
            m_onClose();
    }

private:
    std::function<void()> m_onClose;
};

// Makes a window top-most and at once not top-most again, without moving it, and brings it to
// the front.
inline void BringToFront(QWidget *w)
{
    w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    w->show();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace tallix::forms
