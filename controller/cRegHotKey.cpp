/*
 * Provides system-style hot keys on top of the desk's key stream. cRegHotKey gives each named key
 * an atom as its id and registers it in the process-wide table of HotKeys. A key press reaches
 * deliver, which posts a HotKeyMessage to each matching window; WindowProc then turns the id back
 * into the name and emits HotKeyPress. A window must be attached before keys are registered,
 * because registration without one fails.
 */
#include "controller/cRegHotKey.h"

#include "platform/desk/Desk.h"
#include "platform/system/Folders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace tallix::controller {

namespace {
constexpr int kMaxKeyName = 32;
constexpr int kMaxAtomName = 254;
constexpr quint16 kFirstAtom = 0xC000;
const QString kAlreadyHeldText = QStringLiteral("Hot key is already registered.");
}  // namespace

HotKeyMessage::HotKeyMessage(qint64 wParam, qint64 lParam)
    : QEvent(messageType())
    , m_wParam(wParam)
    , m_lParam(lParam)
{ }

QEvent::Type HotKeyMessage::messageType()
{
    // The type is registered once and kept, since every message and every attached handler must
    // use the same number.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

namespace HotKeys {

namespace {
// The entry owns its lock: erasing it destroys the QLockFile, which unlocks the pair for others.
struct Registration
{
    QPointer<QObject> window;
    int id = 0;
    qint32 modifiers = 0;
    qint32 virtualKey = 0;
    std::unique_ptr<QLockFile> lock;  // holds the pair for the user's whole desk
};

struct Table
{
    QHash<quint16, QString> atoms;
    quint16 nextAtom = kFirstAtom;
    std::vector<Registration> registrations;
    bool listening = false;
};

Table &table()
{
    static Table t;
    return t;
}

// Only these four modifiers are carried over, so others, such as the keypad flag, do not disturb
// the exact comparison in deliver.
qint32 modifiersOf(Qt::KeyboardModifiers mods)
{
    qint32 flags = 0;
    if (mods & Qt::AltModifier)
        flags |= HotKeyModifier::Alt;
    if (mods & Qt::ControlModifier)
        flags |= HotKeyModifier::Control;
    if (mods & Qt::ShiftModifier)
        flags |= HotKeyModifier::Shift;
    if (mods & Qt::MetaModifier)
        flags |= HotKeyModifier::Win;
    return flags;
}

void listen()
{
    Table &t = table();
    // A second connection would deliver each key press twice.
    if (t.listening)
        return;
    t.listening = true;
    QObject::connect(desk::keyStream(),
        &desk::KeyStream::keyPressed,
        desk::keyStream(),
        [](int key, Qt::KeyboardModifiers mods, const QString &, qint64) { deliver(key, mods); });
}
}  // namespace

quint16 GlobalAddAtom(const QString &name)
{
    Table &t = table();
    // The range 0xC000 to 0xFFFF has 0x4000 values. Stopping at 0x3FFF atoms leaves a free one, so
    // the search below ends.
    if (name.isEmpty() || name.size() > kMaxAtomName || t.atoms.size() >= 0x3FFF)
        return 0;
    // After 0xFFFF the increment wraps to 0. The second condition then moves the counter up to
    // kFirstAtom again, which keeps 0 free to mean failure.
    while (t.atoms.contains(t.nextAtom) || t.nextAtom < kFirstAtom)
        t.nextAtom = t.nextAtom == 0xFFFF ? kFirstAtom : quint16(t.nextAtom + 1);
    const quint16 atom = t.nextAtom++;
    t.atoms.insert(atom, name);
    return atom;
}

void GlobalDeleteAtom(quint16 atom)
{
    table().atoms.remove(atom);
}

bool RegisterHotKey(QObject *window, int id, qint32 modifiers, qint32 virtualKey)
{
    // Key 0 is refused because virtualKeyOf returns 0 for keys it cannot map.
    if (!window || virtualKey == 0)
        return false;
    // The file name carries the key and the modifiers, for example "hotkey-116-2.lock", so the
    // same key with other modifiers can be held separately.
    auto lock = std::make_unique<QLockFile>(
        runtimeFolder() + QStringLiteral("/hotkey-%1-%2.lock").arg(virtualKey).arg(modifiers));
    // A hot key may be held for hours. With QLockFile's default stale time, another process could
    // take the lock over because of its age.
    lock->setStaleLockTime(0);
    // A timeout of 0 makes a pair that is already held fail at once instead of waiting.
    if (!lock->tryLock(0))
        return false;
    listen();
    Registration r;
    r.window = window;
    r.id = id;
    r.modifiers = modifiers;
    r.virtualKey = virtualKey;
    r.lock = std::move(lock);
    table().registrations.push_back(std::move(r));
    return true;
}

bool UnregisterHotKey(QObject *window, int id)
{
    auto &regs = table().registrations;
    for (auto it = regs.begin(); it != regs.end(); ++it) {
        if (it->window == window && it->id == id) {
            regs.erase(it);
            return true;
        }
    }
    return false;
}

qint32 virtualKeyOf(int qtKey)
{
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;  // the same codes
    // F5 is four keys after F1, so it gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0x70 + (qtKey - Qt::Key_F1);
    if (qtKey == Qt::Key_Space)
        return 0x20;
    return 0;
}

void deliver(int qtKey, Qt::KeyboardModifiers mods)
{
    const qint32 vk = virtualKeyOf(qtKey);
    if (vk == 0)
        return;
    const qint32 flags = modifiersOf(mods);
    for (const Registration &r : table().registrations) {
        // The modifiers must match exactly, so Ctrl+Shift+F5 does not fire Ctrl+F5. The virtual
        // key goes above the low 16 bits: key 0x74 with flags 2 gives 0x740002. The posted event
        // belongs to Qt, which deletes it.
        if (r.window && r.virtualKey == vk && r.modifiers == flags)
            QCoreApplication::postEvent(r.window, new HotKeyMessage(r.id, (qint64(vk) << 16) | flags));
    }
}

}  // namespace HotKeys

cRegHotKey::cRegHotKey(QObject *parent)
    : QObject(parent)
{ }

cRegHotKey::~cRegHotKey()
{
    Clear();
}

// Attaching drops all keys registered for the window before, so they must be registered again. A
// null window only detaches.
void cRegHotKey::Attach(QObject *window)
{
    Clear();
    if (!window)
        return;
    m_window = window;
    MSubclass::AttachMessage(this, window, HotKeyMessage::messageType());
    MSubclass::AttachMessage(this, window, MSubclass::destroyMessage());
}

void cRegHotKey::Clear()
{
    // The keys go while m_window is still set, because UnregisterHotKey finds its entries by
    // window and id.
    while (!m_keys.isEmpty())
        UnregisterKey(m_keys.last().Name);
    if (m_window) {
        MSubclass::DetachMessage(this, m_window, HotKeyMessage::messageType());
        MSubclass::DetachMessage(this, m_window, MSubclass::destroyMessage());
        m_window = nullptr;
    }
}

std::optional<qsizetype> cRegHotKey::KeyIndex(const QString &name) const
{
    for (qsizetype i = 0; i < m_keys.size(); ++i)
        if (m_keys[i].Name == name)
            return i;
    return std::nullopt;
}

std::optional<RaisedError> cRegHotKey::RegisterKey(const QString &sName, qint32 eKey, qint32 eModifiers)
{
    const QString source = QStringLiteral(".cRegHotKey");
    if (sName.size() > kMaxKeyName)
        return raisedError(kRegisterFailed, source, QStringLiteral("Key Name too long (max 32 characters)."));
    // Names stay unique, so UnregisterKey can find its key by name alone.
    if (KeyIndex(sName))
        return raisedError(kAlreadyRegistered,
            source,
            QStringLiteral("The Key Name '") + sName + QStringLiteral("' is already registered."));
    // The name joins the key name, the program's base name and the low 32 bits of the time in
    // milliseconds, cut to the longest length GlobalAddAtom accepts.
    const QString atomName
        = (sName + QLatin1Char('_') + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()
            + QLatin1Char('_') + QString::number(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFF))
              .left(kMaxAtomName);
    const quint16 atom = HotKeys::GlobalAddAtom(atomName);
    if (atom == 0)
        return raisedError(kAtomFailed, source, QStringLiteral("Failed to add GlobalAtom"));
    if (!HotKeys::RegisterHotKey(m_window, atom, eModifiers, eKey)) {
        // The atom is given back, so a failed registration leaves nothing in the table.
        HotKeys::GlobalDeleteAtom(atom);
        return raisedError(kRegisterFailed,
            source,
            QStringLiteral("Failed to Register Hot Key") + QStringLiteral(" [") + kAlreadyHeldText
                + QStringLiteral("]"));
    }
    m_keys.append(RegisteredHotKey{sName, atomName, atom, eKey, eModifiers});
    return std::nullopt;
}

std::optional<RaisedError> cRegHotKey::UnregisterKey(const QString &sName)
{
    const std::optional<qsizetype> index = KeyIndex(sName);
    if (!index)
        return raisedError(kNotRegistered,
            QStringLiteral(".cRegHotKey"),
            QStringLiteral("No hot key registered under the name '") + sName + QStringLiteral("'"));
    // The entry is taken out as a copy because its id is still needed for the two calls below.
    const RegisteredHotKey key = m_keys.takeAt(*index);
    HotKeys::UnregisterHotKey(m_window, key.Id);
    HotKeys::GlobalDeleteAtom(key.Id);
    return std::nullopt;
}

void cRegHotKey::RestoreAndActivate(QWidget *window)
{
    if (!window)
        return;
    if (!window->isVisible())
        window->show();
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
}

qint32 cRegHotKey::WindowProc(QObject *, QEvent *message)
{
    // When the window is destroyed, its keys and their locks are released and the handlers
    // detached.
    if (message->type() == MSubclass::destroyMessage()) {
        Clear();
        return 0;
    }
    if (message->type() != HotKeyMessage::messageType())
        return 0;
    const auto *hotKey = static_cast<const HotKeyMessage *>(message);
    const qint64 w = hotKey->wParam();
    // The two snapshot ids are negative and so cannot collide with atoms, which start at 0xC000.
    if (w == -2) {
        emit HotKeyPress(QStringLiteral("Desktop Snapshot"), 0, 44);
        return 0;
    }
    if (w == -1) {
        emit HotKeyPress(QStringLiteral("Window Snapshot"), 4, 44);
        return 0;
    }
    for (const RegisteredHotKey &key : m_keys) {
        if (key.Id == w) {
            emit HotKeyPress(key.Name, key.Modifiers, key.Key);
            return 0;
        }
    }
    // A message posted before its key was unregistered can still arrive and end up here. Its
    // lParam is split back into modifiers and key: 0x740002 gives 2 and 116.
    const qint64 l = hotKey->lParam();
    emit HotKeyPress(QStringLiteral("Unknown HotKey"), qint32(l & 0xFFFF), qint32(l / 65536));
    return 0;
}

}  // namespace tallix::controller
