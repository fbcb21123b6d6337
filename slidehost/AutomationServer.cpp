/*
 * Answers JSON requests that arrive over frame sockets and pushes slide show events to the
 * connections that asked for them. A message either subscribes its connection, which the message
 * lambda settles itself, or goes to handle(), which runs one request at a time through Automation
 * and turns the Reply into a JSON object. Events travel the other way: a host signal becomes an
 * object naming the window or presentation by its canonical path, and broadcast() sends it to the
 * subscribers still connected.
 */
#include "slidehost/AutomationServer.h"

#include "platform/ppt/PptErrors.h"

namespace tallix::slidehost {

AutomationServer::AutomationServer(Host &host, Automation &automation, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_automation(automation)
{
    connect(&m_server, &ipc::FrameServer::newConnection, this, [this](ipc::FrameSocket *s) {
        connect(s, &ipc::FrameSocket::message, this, [this, s](const QJsonObject &m) {
            // Settled before handle(), so subscribing works even while the host is busy. Repeating
            // it on one connection is acknowledged but adds no second entry, which would deliver
            // each event twice.
            if (m.value(QStringLiteral("op")).toString() == QLatin1String("subscribe")) {
                if (!m_subscribers.contains(s))
                    m_subscribers.append(s);
                s->reply(m, {{QStringLiteral("ok"), true}});
                return;
            }
            s->reply(m, handle(m));
        });
        // Deletion waits for the event loop, so the socket outlives the handlers of its own
        // signal. Its QPointer in m_subscribers then turns null.
        connect(s, &ipc::FrameSocket::disconnected, s, &QObject::deleteLater);
    });
    connect(&m_host, &Host::slideShowBegin, this, [this] {
        Node w;
        w.kind = NodeKind::SlideShowWindow;
        w.pres = m_host.show().presUid;
        broadcast({{QStringLiteral("event"), QStringLiteral("SlideShowBegin")},
            {QStringLiteral("window"), m_automation.canonical(w)}});
    });
    connect(&m_host, &Host::slideShowNextSlide, this, [this] {
        Node w;
        w.kind = NodeKind::SlideShowWindow;
        w.pres = m_host.show().presUid;
        broadcast({{QStringLiteral("event"), QStringLiteral("SlideShowNextSlide")},
            {QStringLiteral("window"), m_automation.canonical(w)},
            {QStringLiteral("slideIndex"), m_host.showIndex()}});
    });
    connect(&m_host, &Host::slideShowEnd, this, [this](int uid) {
        Node p;
        p.kind = NodeKind::Presentation;
        p.pres = uid;
        broadcast({{QStringLiteral("event"), QStringLiteral("SlideShowEnd")},
            {QStringLiteral("presentation"), m_automation.canonical(p)}});
    });
}

bool AutomationServer::listen()
{
    return m_server.listen(kEndpoint);
}

QJsonObject AutomationServer::handle(const QJsonObject &request)
{
    auto failure = [](qint32 code, const QString &why) {
        return QJsonObject{{QStringLiteral("ok"), false},
            {QStringLiteral("error"), code},
            {QStringLiteral("description"), why}};
    };
    // A request arriving while a dialog of ours is up (or inside another request) is refused as
    // busy, as an input-synchronous call would be; the caller tries again later.
    if (m_inRequest || m_host.modalDepth > 0)
        return failure(ppt::kErrBusy, QStringLiteral("The application is busy."));
    const QString op = request.value(QStringLiteral("op")).toString();
    const bool put = op == QLatin1String("put");
    if (!put && op != QLatin1String("get") && op != QLatin1String("ref"))
        return failure(ppt::kErrRefused, QStringLiteral("Unknown operation \"%1\".").arg(op));
    // Must be cleared before the error return below, otherwise one failed request would leave all
    // later ones refused as busy.
    m_inRequest = true;
    const Reply r = m_automation.request(request.value(QStringLiteral("path")).toArray(),
        op == QLatin1String("ref") ? QString() : request.value(QStringLiteral("member")).toString(),
        put,
        request.value(QStringLiteral("args")).toArray());
    m_inRequest = false;
    if (r.error)
        return failure(r.error, r.description);
    QJsonObject answer{{QStringLiteral("ok"), true}};
    if (r.node) {
        const QJsonArray ref = m_automation.canonical(*r.node);
        answer.insert(QStringLiteral("object"), true);
        // An empty path is passed on only for the Application. For other kinds the caller sees
        // "object" without a "ref".
        if (!ref.isEmpty() || r.node->kind == NodeKind::Application)
            answer.insert(QStringLiteral("ref"), ref);
    } else {
        answer.insert(QStringLiteral("value"), r.value);
    }
    return answer;
}

void AutomationServer::broadcast(const QJsonObject &event)
{
    // Pruning happens at send time, and covers both deleted sockets and closed ones still awaiting
    // deletion.
    m_subscribers.removeIf(
        [](const QPointer<ipc::FrameSocket> &s) { return s.isNull() || !s->isConnected(); });
    for (const auto &s : std::as_const(m_subscribers))
        s->send(event);
}

}  // namespace tallix::slidehost
