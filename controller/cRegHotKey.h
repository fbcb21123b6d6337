#pragma once

#include "controller/MSubclass.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace tallix::controller {

// Modifier flags of a hot key, as the system's registration takes them.
namespace HotKeyModifier {
constexpr qint32 Alt = 0x1;
constexpr qint32 Control = 0x2;
constexpr qint32 Shift = 0x4;
constexpr qint32 Win = 0x8;
}  // namespace HotKeyModifier

// The message a window gets when one of its hot keys is pressed: wParam the key's id, lParam the
// modifiers in the low 16 bits and the key in the high ones.
class HotKeyMessage : public QEvent
{
public:
    HotKeyMessage(qint64 wParam, qint64 lParam);
    static QEvent::Type messageType();
    qint64 wParam() const { return m_wParam; }
    qint64 lParam() const { return m_lParam; }

private:
    qint64 m_wParam;
    qint64 m_lParam;
};

// System-wide hot keys registered for a window: a key pressed anywhere on the desk (heard on
// the desk key stream) is delivered to the window as a HotKeyMessage. A key and modifier pair
// is held by one registration of the user at a time.
namespace HotKeys {
// Atom ids for the registrations (from 0xC000); 0 when the name is empty or too long.
quint16 GlobalAddAtom(const QString &name);
void GlobalDeleteAtom(quint16 atom);
// False when the pair is held already (by this or another process) or the window is null.
bool RegisterHotKey(QObject *window, int id, qint32 modifiers, qint32 virtualKey);
bool UnregisterHotKey(QObject *window, int id);
// The virtual key of a key press, 0 when it has none.
qint32 virtualKeyOf(int qtKey);
// Hands a key press to the registrations (the key stream does so for every press).
void deliver(int qtKey, Qt::KeyboardModifiers mods);
}  // namespace HotKeys

// Registers named hot keys for one window and raises HotKeyPress when one is pressed.
class cRegHotKey
    : public QObject
    , public ISubclass
{
    Q_OBJECT
public:
    // Error numbers of the object.
    static constexpr qint32 kNotRegistered = 1049;
    static constexpr qint32 kAtomFailed = 1050;
    static constexpr qint32 kRegisterFailed = 1051;
    static constexpr qint32 kAlreadyRegistered = 1052;

    struct RegisteredHotKey
    {
        QString Name;
        QString AtomName;
        quint16 Id = 0;
        qint32 Key = 0;
        qint32 Modifiers = 0;
    };

    explicit cRegHotKey(QObject *parent = nullptr);
    ~cRegHotKey() override;

    void Attach(QObject *window);
    void Clear();
    std::optional<RaisedError> RegisterKey(const QString &sName, qint32 eKey, qint32 eModifiers);
    std::optional<RaisedError> UnregisterKey(const QString &sName);
    // Shows, restores and activates a window.
    static void RestoreAndActivate(QWidget *window);

    const QList<RegisteredHotKey> &keys() const { return m_keys; }
    QObject *attachedWindow() const { return m_window; }

    // ISubclass
    qint32 MsgResponse() const override { return 2; }
    qint32 WindowProc(QObject *hwnd, QEvent *message) override;

signals:
    void HotKeyPress(const QString &sName, qint32 eModifiers, qint32 eKey);

private:
    std::optional<qsizetype> KeyIndex(const QString &name) const;

    QObject *m_window = nullptr;
    QList<RegisteredHotKey> m_keys;
};

}  // namespace tallix::controller
