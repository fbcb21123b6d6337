/*
 * Runs the registry as a hub in which each connection owns the windows it reported. Messages enter
 * through handle(), which takes those with "re" as owners' answers and sends the rest on by op. A
 * call gets a broker id, waits in m_pending and ends in finish(), reached by the answer, the timer
 * or a lost connection. m_windows holds the records and m_order their front-to-back order, so a
 * handle must enter and leave both together. drop() clears out what still refers to a closed
 * socket.
 */
#include "platform/desk/DeskBroker.h"

#include "platform/desk/DeskProtocol.h"

#include <QJsonArray>
#include <QTimer>

namespace tallix::desk {

using ipc::FrameSocket;
namespace p = protocol;

namespace {

QJsonObject failure(const QString &why)
{
    return {{p::kOk, false}, {p::kError, why}};
}

// Bounds for the wait a caller asks for: 0 becomes 50 ms and 600000 becomes 120000, so a routed
// call neither expires at once nor stays pending without end.
constexpr int kMinRouteMs = 50;
constexpr int kMaxRouteMs = 120000;

}  // namespace

DeskBroker::DeskBroker(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &ipc::FrameServer::newConnection, this, &DeskBroker::accept);
    connect(&m_server, &ipc::FrameServer::peerRefused, this, &DeskBroker::peerRefused);
}

DeskBroker::~DeskBroker()
{
    m_server.close();
}

bool DeskBroker::listen(const QString &name)
{
    return m_server.listen(name);
}

void DeskBroker::accept(FrameSocket *socket)
{
    Client client;
    // Taken from the connection itself; the hello message supplies only the program name.
    client.pid = ipc::peerPid(socket->socket()->socketDescriptor());
    m_clients.insert(socket, client);
    connect(socket, &FrameSocket::message, this, [this, socket](const QJsonObject &m) { handle(socket, m); });
    connect(socket, &FrameSocket::disconnected, this, [this, socket] { drop(socket); });
    emit clientCountChanged(clientCount());
}

void DeskBroker::handle(FrameSocket *socket, const QJsonObject &message)
{
    // A dropped socket lives until its deferred deletion. Without this check, m_clients[socket]
    // below would enter it again as a client.
    if (!m_clients.contains(socket))
        return;
    if (message.contains(QStringLiteral("re"))) {
        answer(socket, message);
        return;
    }
    const QString op = message.value(p::kOp).toString();
    if (op == p::kHello) {
        m_clients[socket].program = message.value(QStringLiteral("program")).toString();
        socket->reply(message, {{p::kOk, true}, {QStringLiteral("pid"), m_clients[socket].pid}});
    } else if (op == p::kUpdate) {
        update(socket, message);
    } else if (op == p::kRemove) {
        remove(socket, message.value(QStringLiteral("handle")).toInteger());
    } else if (op == p::kList) {
        QJsonArray list;
        for (qint64 handle : std::as_const(m_order))
            list.append(m_windows.value(handle).record);
        socket->reply(message, {{p::kOk, true}, {QStringLiteral("windows"), list}});
    } else if (op == p::kCall) {
        call(socket, message);
    } else if (op == p::kSubscribe) {
        // Nothing clears this flag, so a subscription lasts as long as the connection.
        m_clients[socket].keys = true;
        socket->reply(message, {{p::kOk, true}});
    } else if (op == p::kKey) {
        publish(socket, message);
    } else if (message.contains(QStringLiteral("id"))) {
        socket->reply(message, failure(QStringLiteral("unknown request")));
    }
}

void DeskBroker::update(FrameSocket *socket, const QJsonObject &message)
{
    QJsonObject record = message.value(QStringLiteral("window")).toObject();
    const qint64 handle = record.value(QStringLiteral("handle")).toInteger();
    // A missing handle reads as 0, so this also rejects records without one.
    if (handle <= 0)
        return;
    auto it = m_windows.find(handle);
    if (it != m_windows.end() && it->owner != socket)
        return;  // another connection's window: not this sender's to change
    // The owner is who the connection is, not what the record claims.
    const Client &client = m_clients[socket];
    record.insert(QStringLiteral("pid"), client.pid);
    record.insert(QStringLiteral("program"), client.program);
    // A new window goes to the front whatever the message says; a known one moves only when
    // "front" is set. With the order 7, 5, 3, such an update of 3 gives 3, 7, 5. The stored record
    // is replaced whole, not merged.
    if (it == m_windows.end()) {
        m_windows.insert(handle, Window{record, socket});
        m_order.prepend(handle);
    } else {
        it->record = record;
        if (message.value(QStringLiteral("front")).toBool()) {
            m_order.removeOne(handle);
            m_order.prepend(handle);
        }
    }
}

void DeskBroker::remove(FrameSocket *socket, qint64 handle)
{
    auto it = m_windows.find(handle);
    if (it == m_windows.end() || it->owner != socket)
        return;
    m_windows.erase(it);
    m_order.removeOne(handle);
    // Otherwise clients would still be listed as holding a window that no longer exists.
    m_disabledBy.remove(handle);
}

void DeskBroker::call(FrameSocket *socket, const QJsonObject &message)
{
    const qint64 handle = message.value(QStringLiteral("handle")).toInteger();
    const auto it = m_windows.constFind(handle);
    if (it == m_windows.constEnd()) {
        socket->reply(message, failure(QStringLiteral("no such window")));
        return;
    }
    noteEnable(socket, message, it->owner);
    // The owner sees a broker id, since ids chosen by different callers may coincide. The caller's
    // own id stays in message, which is kept for the reply.
    const qint64 id = m_nextId++;
    QJsonObject routed = message;
    routed.insert(p::kOp, p::kDo);
    routed.insert(QStringLiteral("id"), id);
    routed.insert(p::kFrom, m_clients.value(socket).pid);
    if (!it->owner->send(routed)) {
        socket->reply(message, failure(QStringLiteral("owner gone")));
        return;
    }
    const int timeoutMs = std::clamp(
        int(message.value(QStringLiteral("timeout")).toInt(kRequestTimeoutMs)), kMinRouteMs, kMaxRouteMs);
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    // The timer knows only the id, so if the call has already ended, finish() finds nothing and
    // returns.
    connect(timer, &QTimer::timeout, this, [this, id] { finish(id, failure(QStringLiteral("time-out"))); });
    timer->start(timeoutMs);
    m_pending.insert(id, Pending{socket, message, it->owner, timer});
}

void DeskBroker::answer(FrameSocket *socket, const QJsonObject &message)
{
    const qint64 id = message.value(QStringLiteral("re")).toInteger();
    const auto it = m_pending.constFind(id);
    if (it == m_pending.constEnd() || it->owner != socket)
        return;  // late, or not from the window's owner
    // "re" holds the broker's id, which means nothing to the caller.
    QJsonObject relayed = message;
    relayed.remove(QStringLiteral("re"));
    finish(id, relayed);
}

void DeskBroker::finish(qint64 id, QJsonObject answer)
{
    // take() lets only the first of answer, time-out and disconnect through: a later one gets a
    // default Pending with a null caller.
    const Pending pending = m_pending.take(id);
    if (!pending.caller)
        return;
    // Deferred because finish() may be running inside this timer's own timeout signal.
    pending.timer->deleteLater();
    if (m_clients.contains(pending.caller))
        pending.caller->reply(pending.request, answer);
}

void DeskBroker::publish(FrameSocket *socket, const QJsonObject &message)
{
    // Rebuilt field by field, with the pid taken from the connection rather than from the message.
    const QJsonObject event{
        {p::kOp, p::kKey},
        {QStringLiteral("key"), message.value(QStringLiteral("key")).toInt()},
        {QStringLiteral("mods"), message.value(QStringLiteral("mods")).toInt()},
        {QStringLiteral("text"), message.value(QStringLiteral("text")).toString()},
        {QStringLiteral("pid"), m_clients.value(socket).pid},
    };
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it) {
        if (it->keys)
            it.key()->send(event);
    }
}

// Runs as the request is routed, before the owner answers. An enable from anyone clears all
// holders: if A and B both disabled a window and A enables it, B's later exit sends nothing. An
// owner disabling its own window isn't recorded, and the set counts repeated disables by one
// client once.
void DeskBroker::noteEnable(FrameSocket *caller, const QJsonObject &message, FrameSocket *owner)
{
    if (message.value(QStringLiteral("action")).toString() != p::kActEnable)
        return;
    const qint64 handle = message.value(QStringLiteral("handle")).toInteger();
    if (message.value(QStringLiteral("on")).toBool())
        m_disabledBy.remove(handle);
    else if (caller != owner)
        m_disabledBy[handle].insert(caller);
}

void DeskBroker::releaseDisabled(FrameSocket *gone)
{
    for (auto it = m_disabledBy.begin(); it != m_disabledBy.end();) {
        // False when the departed client wasn't among this window's holders. If A and B hold it,
        // A's exit leaves B, and only B's exit goes on to enable the window.
        if (!it->remove(gone)) {
            ++it;
            continue;
        }
        if (!it->isEmpty()) {
            ++it;  // still held by another client
            continue;
        }
        const auto window = m_windows.constFind(it.key());
        if (window != m_windows.constEnd() && window->owner != gone) {
            // Nobody waits for the owner's answer.
            window->owner->send({{p::kOp, p::kDo},
                {QStringLiteral("id"), m_nextId++},
                {QStringLiteral("handle"), it.key()},
                {QStringLiteral("action"), p::kActEnable},
                {QStringLiteral("on"), true}});
        }
        it = m_disabledBy.erase(it);
    }
}

void DeskBroker::drop(FrameSocket *socket)
{
    // Removing the client first makes a second drop() harmless and keeps finish() from replying to
    // the closed socket.
    if (!m_clients.remove(socket))
        return;
    // A client that ended while it held another's windows disabled gives them back.
    releaseDisabled(socket);
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (it->owner == socket) {
            m_order.removeOne(it.key());
            m_disabledBy.remove(it.key());
            it = m_windows.erase(it);
        } else {
            ++it;
        }
    }
    // Collected first because finish() removes entries from m_pending, which must not happen
    // during the iteration.
    QList<qint64> orphaned;
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (it->owner == socket || it->caller == socket)
            orphaned.append(it.key());
    }
    // Where the closed socket was the owner, its caller hears of the failure; where it was the
    // caller, this only discards the entry and its timer.
    for (qint64 id : orphaned)
        finish(id, failure(QStringLiteral("owner gone")));
    // Deferred, as drop() is called from this socket's own disconnected signal.
    socket->deleteLater();
    emit clientCountChanged(clientCount());
}

}  // namespace tallix::desk
