/*
 * Carries proxy requests to the running instance over one socket and turns its event messages into
 * Qt signals. open() makes the socket and hooks up its signals, request() sends an operation with
 * an object path and waits, and onMessage() builds proxies from the paths inside an event. The
 * outcome of a request sits in m_lastError, shared by the proxies on this connection, so read it
 * before the next request. Event messages are dropped until events() has been called once.
 */
#include "platform/ppt/PptConnection.h"

#include "platform/ppt/PptApplication.h"

namespace tallix::ppt {

std::shared_ptr<Connection> Connection::open(int timeoutMs)
{
    // The constructor is private, which rules out make_shared. A shared_ptr has to own the object
    // because onMessage() calls shared_from_this().
    std::shared_ptr<Connection> c(new Connection);
    c->m_socket = ipc::FrameSocket::connectTo(kPptEndpoint, timeoutMs, c.get());
    if (!c->m_socket) {
        c->m_lastError = {kErrNotRunning, describeError(kErrNotRunning)};
        return c;
    }
    Connection *raw = c.get();
    connect(c->m_socket, &ipc::FrameSocket::message, raw, &Connection::onMessage);
    // Captures the raw pointer, since a captured shared_ptr would let the handler keep its own
    // connection alive. As context object, raw also ends the hook when the connection is
    // destroyed.
    connect(c->m_socket, &ipc::FrameSocket::disconnected, raw, [raw] {
        raw->m_lost = true;
        if (raw->m_events)
            emit raw->m_events->Disconnected();
        emit raw->lost();
    });
    return c;
}

Connection::~Connection() = default;

bool Connection::isConnected() const
{
    return m_socket && !m_lost && m_socket->isConnected();
}

std::optional<QJsonObject> Connection::request(
    const QString &op, const QJsonArray &path, const QString &member, const QJsonArray &args)
{
    if (!m_socket) {
        m_lastError = {kErrNotRunning, describeError(kErrNotRunning)};
        return std::nullopt;
    }
    if (!isConnected()) {
        m_lastError = {kErrServerGone, describeError(kErrServerGone)};
        return std::nullopt;
    }
    const auto answer = m_socket->request({{QStringLiteral("op"), op},
                                              {QStringLiteral("path"), path},
                                              {QStringLiteral("member"), member},
                                              {QStringLiteral("args"), args}},
        m_timeoutMs);
    if (!answer) {
        // No answer in time: the instance is busy; gone when the connection dropped meanwhile.
        m_lastError = isConnected() ? PptError{kErrBusy, describeError(kErrBusy)}
                                    : PptError{kErrServerGone, describeError(kErrServerGone)};
        return std::nullopt;
    }
    if (!answer->value(QStringLiteral("ok")).toBool()) {
        // An answer without a usable error number counts as kErrRefused, so a failure never ends
        // up with code 0 for want of a number.
        const qint32 code = qint32(answer->value(QStringLiteral("error")).toInteger(kErrRefused));
        m_lastError = {code, answer->value(QStringLiteral("description")).toString()};
        if (m_lastError.description.isEmpty())
            m_lastError.description = describeError(code);
        return std::nullopt;
    }
    m_lastError = {};
    return answer;
}

ApplicationEvents *Connection::events()
{
    if (!m_events)
        m_events = new ApplicationEvents(this);
    // A failed subscription leaves the flag false, so the next call tries again; after a success
    // no further request is sent.
    if (!m_subscribed && isConnected())
        m_subscribed = m_socket->request({{QStringLiteral("op"), QStringLiteral("subscribe")}}, m_timeoutMs)
                           .has_value();
    return m_events;
}

void Connection::onMessage(const QJsonObject &message)
{
    if (!m_events)
        return;
    const QString event = message.value(QStringLiteral("event")).toString();
    Ref r;
    // The proxies handed to the slots share ownership, so a slot may keep one after the signal
    // returns.
    r.conn = shared_from_this();
    if (event == QLatin1String("SlideShowBegin") || event == QLatin1String("SlideShowNextSlide")) {
        r.path = message.value(QStringLiteral("window")).toArray();
        const SlideShowWindow w(r);
        if (event == QLatin1String("SlideShowBegin"))
            emit m_events->SlideShowBegin(w);
        else
            emit m_events->SlideShowNextSlide(w);
    } else if (event == QLatin1String("SlideShowEnd")) {
        r.path = message.value(QStringLiteral("presentation")).toArray();
        emit m_events->SlideShowEnd(Presentation(r));
    }
}

}  // namespace tallix::ppt
