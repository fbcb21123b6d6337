#pragma once

#include "controller/ControllerHost.h"
#include "controller/ControllerState.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace tallix::controller::receivers {

// The Keypad Setup window (frmInit) as padhost opens it for "init" and a click on a set-up
// balloon: the receivers of the settings, the opening bar while they open again, "Refresh
// Ports" and the keypad maker's set-up windows in its "OrbitKey" menu.
class KeypadSetupWindow
    : public QWidget
    , public KeypadSetupView
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> refreshPorts;  // closes the receivers, reads the settings, opens them
        std::function<void()> orbitKeySettings;
        std::function<void()> programmeKeypads;
    };

    KeypadSetupWindow(const ControllerState &state, Actions actions, QWidget *parent = nullptr);

    // Lists the receiver records of the settings again.
    void showReceivers();

    // KeypadSetupView
    void beginOpening(int steps) override;
    void setStatusText(const QString &text) override;
    void incrementOpeningBar(double delaySeconds) override;
    void endOpening() override;

    void cmd_RefreshPorts_Click();

private:
    const ControllerState &m_state;
    Actions m_actions;
    QMenu *m_orbitKeyMenu = nullptr;
    QTableWidget *m_receivers = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_bar = nullptr;
    QPushButton *m_refresh = nullptr;
};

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
