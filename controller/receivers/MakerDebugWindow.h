#pragma once

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QPlainTextEdit;

namespace tallix::controller::receivers {

// A read-only view of a receiver's driver for the people who maintain the suite (the keypad
// maker's debug view): what the driver holds, refreshed while the window is open.
class MakerDebugWindow : public QWidget
{
    Q_OBJECT
public:
    MakerDebugWindow(const QString &title, std::function<QString()> text, QWidget *parent = nullptr);
    // A button under the text that runs `action`.
    void addButton(const QString &caption, const char *name, std::function<void()> action);
    void refresh();

private:
    std::function<QString()> m_text;
    QPlainTextEdit *m_view = nullptr;
    QHBoxLayout *m_buttons = nullptr;
};

}  // namespace tallix::controller::receivers
