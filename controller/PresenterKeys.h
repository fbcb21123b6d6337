#pragma once

#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tallix::controller {

class ControllerCore;

// The presenter's keys heard system-wide: V starts the trigger search of the slide on show, and
// X, F, D and S switch the receivers' detector mode while it is not 0. The desk key stream stands
// in for the low-level keyboard hook; it only listens and never takes a key away.
class PresenterKeys : public QObject
{
    Q_OBJECT
public:
    struct Callbacks
    {
        std::function<bool()> rirareOpen;  // rirare handles V itself while its window is open
        std::function<void()> flash;  // Timer1, the key-press flash
        std::function<void()> searchSlide;  // tmrCheck4Vote
        std::function<void(const QString &, const QColor &)> hookStatus;  // lblHookStatus
        std::function<void(const QString &)> osInfo;  // lbl_OSInfo
    };

    PresenterKeys(ControllerCore &core, Callbacks callbacks, QObject *parent = nullptr);

    // Works out whether the presentation program is version 9 or later (from a command line
    // "PPT<version>", else from its Version text) and installs the hook. False, with no hook,
    // when the presentation program cannot be asked.
    bool SetHook(const QString &commandLine, const std::function<std::optional<QString>()> &pptVersion);
    bool HookKeyboard();
    void UnhookKeyboard();
    // One key press heard by the hook.
    void KeyboardHookProc(int key, Qt::KeyboardModifiers modifiers);
    // V as the hot key delivers it: the same as the hook's V, the log line kept whole.
    void hotKeyV();

    bool keyboardHookActive() const { return m_keyboardHookActive; }
    bool office2000OrLater() const { return m_office2000OrLater; }

    // The whole number a version text starts with ("11.0" gives 11); 0 when none.
    static int leadingNumber(const QString &text);

private:
    void vKey(bool hook);
    void log(const QString &line, bool hook);

    ControllerCore &m_core;
    Callbacks m_callbacks;
    QMetaObject::Connection m_hook;
    bool m_keyboardHookActive = false;
    bool m_office2000OrLater = false;
};

}  // namespace tallix::controller
