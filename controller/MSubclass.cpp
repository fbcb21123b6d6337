/*
 * Routes chosen events of a window to attached handlers and decides whether and when the window's
 * own event() runs. AttachMessage creates one record per window, installed as an event filter and
 * kept in a table keyed by the window's address. The filter hands an event to dispatch, which
 * walks the handlers from the last attached to the first. The record goes with the last
 * DetachMessage or with the window's destruction, so code that has called a handler must look it
 * up again.
 */
#include "controller/MSubclass.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QObject>
#include <QThread>

#include <memory>

namespace tallix::controller {

RaisedError raisedError(qint32 number, const QString &sourceSuffix, const QString &description)
{
    RaisedError e;
    // Numbers up to 1000 pass unchanged and without a source.
    if (number <= 1000) {
        e.number = number;
        e.description = description;
        return e;
    }
    // 13081 is 0x3319 and gives 0x80043319, which is negative as a qint32.
    e.number = qint32(0x80040000u + quint32(number));
    e.source = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + sourceSuffix;
    e.description = description;
    return e;
}

namespace MSubclass {

namespace {

RaisedError subclassError(qint32 number)
{
    static const QHash<qint32, QString> texts{
        {kCantSubclass, QStringLiteral("Can't subclass window")},
        {kAlreadyHandled, QStringLiteral("Message already handled by another class")},
        {kInvalidWindow, QStringLiteral("Invalid window")},
        {kExternalWindow, QStringLiteral("Can't modify external window")},
    };
    return raisedError(number, QStringLiteral(".WindowProc"), texts.value(number));
}

// The bookkeeping of one subclassed window; its event filter is the installed procedure.
class WindowRecord : public QObject
{
public:
    explicit WindowRecord(QObject *window)
        : m_window(window)
    { }

    QObject *m_window;
    QHash<int, QList<ISubclass *>> m_handlers;
    int m_attachments = 0;
    QMetaObject::Connection m_destroyed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Without a handler for this type, false lets Qt deliver the event in the usual way.
        if (watched != m_window || m_handlers.value(int(event->type())).isEmpty())
            return false;
        // A handler may detach the last attachment and so delete this record during the call; no
        // member may be read after it. The numeric result is not passed on to Qt.
        SubclassWindowProc(watched, event);
        return true;  // the window's own handling ran inside, when it was to run at all
    }
};

QHash<const QObject *, WindowRecord *> &records()
{
    static QHash<const QObject *, WindowRecord *> r;
    return r;
}

void clearUpWindow(const QObject *window)
{
    WindowRecord *record = records().take(window);
    if (!record)
        return;
    // The connection has no receiver that would end it. Left in place, it would stay on a living
    // window and pile up with each new attachment.
    QObject::disconnect(record->m_destroyed);
    delete record;
}

// The window's own handling; during destruction it no longer exists.
qint32 previousProcedure(QObject *window, QEvent *message, bool destroying)
{
    if (destroying)
        return 0;
    return window->event(message) ? 1 : 0;
}

qint32 dispatch(QObject *window, QEvent *message, bool destroying)
{
    WindowRecord *record = records().value(window);
    if (!record)
        return 0;
    // The loop works on a copy, so a handler attached during the dispatch is first called for the
    // next message.
    const QList<ISubclass *> handlers = record->m_handlers.value(int(message->type()));
    if (handlers.isEmpty())
        return previousProcedure(window, message, destroying);
    qint32 held = 0;
    bool previousRan = false;
    ISubclass *lastCalled = nullptr;
    for (qsizetype i = handlers.size() - 1; i >= 0; --i) {
        ISubclass *handler = handlers[i];
        // A handler that detached meanwhile is an empty entry.
        WindowRecord *live = records().value(window);
        // The record is looked up anew for each handler, since the one before may have detached
        // others or removed the record.
        if (!handler || !live || !live->m_handlers.value(int(message->type())).contains(handler))
            continue;
        // Only the first-attached handler can ask for this. With A attached first and B second,
        // and A answering 2, the order is B, the window, A.
        if (i == 0 && handler->MsgResponse() == 2 && !previousRan) {
            held = previousProcedure(window, message, destroying);
            previousRan = true;
        }
        held = handler->WindowProc(window, message);
        lastCalled = handler;
    }
    // The answer is read after WindowProc, so a handler can change it during the call and must
    // still exist then. When the window runs here, its result replaces the handler's.
    if (lastCalled && !previousRan && records().contains(window) && lastCalled->MsgResponse() == 1)
        held = previousProcedure(window, message, destroying);
    return held;
}

void windowDestroyed(QObject *window)
{
    WindowRecord *record = records().value(window);
    if (!record)
        return;
    // Handlers of the destroy message are told before the record goes, as the record holds their
    // list.
    if (!record->m_handlers.value(int(destroyMessage())).isEmpty()) {
        QEvent message(destroyMessage());
        dispatch(window, &message, true);
    }
    clearUpWindow(window);
}

}  // namespace

QEvent::Type destroyMessage()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

std::optional<RaisedError> AttachMessage(ISubclass *handler, QObject *window, int message)
{
    if (!window || !handler)
        return subclassError(kInvalidWindow);
    // An event filter must live in the window's thread, and the table of records has no lock.
    if (window->thread() != QThread::currentThread())
        return subclassError(kExternalWindow);
    WindowRecord *record = records().value(window);
    if (record && record->m_handlers.value(message).contains(handler))
        return subclassError(kAlreadyHandled);
    if (!record) {
        auto created = std::make_unique<WindowRecord>(window);
        window->installEventFilter(created.get());
        created->m_destroyed
            = QObject::connect(window, &QObject::destroyed, [](QObject *w) { windowDestroyed(w); });
        record = created.release();
        records().insert(window, record);
    }
    record->m_handlers[message].append(handler);
    // Counts pairs of handler and message: one handler on two messages makes 2.
    ++record->m_attachments;
    return std::nullopt;
}

void DetachMessage(ISubclass *handler, QObject *window, int message)
{
    WindowRecord *record = records().value(window);
    if (!record || !handler)
        return;
    auto it = record->m_handlers.find(message);
    if (it == record->m_handlers.end() || !it->removeOne(handler))
        return;
    if (it->isEmpty())
        record->m_handlers.erase(it);
    // The filter stays while any pair is left, whichever message it belongs to.
    if (--record->m_attachments <= 0) {
        // The last handler has gone: the window handles everything itself again.
        window->removeEventFilter(record);
        clearUpWindow(window);
    }
}

qint32 SubclassWindowProc(QObject *window, QEvent *message)
{
    return dispatch(window, message, false);
}

bool isSubclassed(const QObject *window)
{
    return records().contains(window);
}

int attachmentCount(const QObject *window)
{
    const WindowRecord *record = records().value(window);
    return record ? record->m_attachments : 0;
}

}  // namespace MSubclass

}  // namespace tallix::controller
