/*
 * Shows the text a callback supplies and asks for it again on a timer and after each click on an
 * added button. The constructor lays out the view and a button row that addButton extends.
 */
#include "controller/receivers/MakerDebugWindow.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tallix::controller::receivers {

namespace {
constexpr int kRefreshMs = 500;

QPushButton *button(QWidget *parent, const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}
}  // namespace

MakerDebugWindow::MakerDebugWindow(const QString &title, std::function<QString()> text, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
{
    // An empty text callback is allowed and shows an empty view.
    setObjectName(QStringLiteral("MakerDebugView"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("txt_DebugView"));
    m_view->setReadOnly(true);
    layout->addWidget(m_view);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    QPushButton *close = button(this, QStringLiteral("&Close"), "cmd_Close");
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    m_buttons->addWidget(close);
    layout->addLayout(m_buttons);
    auto *timer = new QTimer(this);
    timer->setInterval(kRefreshMs);
    connect(timer, &QTimer::timeout, this, &MakerDebugWindow::refresh);
    timer->start();
    resize(420, 300);
    // Without this call the view would stay blank until the first timeout, 500 ms later.
    refresh();
}

void MakerDebugWindow::addButton(const QString &caption, const char *name, std::function<void()> action)
{
    QPushButton *b = button(this, caption, name);
    connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] {
        // The action is called untested, so it must not be empty.
        action();
        refresh();
    });
    // The row ends with the stretch and Close, so count minus 2 is the stretch's place: 0 for the
    // first button, 1 for the second. Added buttons thus stand at the left in the order added.
    m_buttons->insertWidget(m_buttons->count() - 2, b);
}

void MakerDebugWindow::refresh()
{
    const QString text = m_text ? m_text() : QString();
    if (m_view->toPlainText() != text)
        m_view->setPlainText(text);
}

}  // namespace tallix::controller::receivers
