#include "platform/ipc/FrameSocket.h"

#include "platform/system/Folders.h"
#include "platform/system/Wait.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QMutex>
#include <QSet>
#include <QTimer>
#include <QtEndian>

#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace tallix::ipc {

namespace {

// Says once per endpoint and owner that a server of another user was not used.
void reportForeignServer(const QString &path, qint64 uid)
{
    static QMutex mutex;
    static QSet<QString> reported;
    const QString line = QStringLiteral("%1 is served by user %2, not by user %3: not used")
                             .arg(path)
                             .arg(uid)
                             .arg(getuid());
    QMutexLocker lock(&mutex);
    if (reported.contains(line))
        return;
    reported.insert(line);
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

}  // namespace

QString socketPath(const QString &name)
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + name;
}

qint64 peerUid(qintptr socketDescriptor)
{
    ucred cred{};
    socklen_t len = sizeof(cred);
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return -1;
    return qint64(cred.uid);
}

qint64 peerPid(qintptr socketDescriptor)
{
    ucred cred{};
    socklen_t len = sizeof(cred);
    if (getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return 0;
    return qint64(cred.pid);
}

FrameSocket::FrameSocket(QLocalSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
{
    m_socket->setParent(this);
    connect(m_socket, &QLocalSocket::readyRead, this, &FrameSocket::readFrames);
    connect(m_socket, &QLocalSocket::disconnected, this, [this] {
        if (!m_closed) {
            m_closed = true;
            m_disconnectPending = true;
            scheduleDispatch();
        }
    });
    if (m_socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &FrameSocket::readFrames);
}

FrameSocket::~FrameSocket()
{
    m_closed = true;
    m_socket->disconnect(this);
}

FrameSocket *FrameSocket::connectTo(const QString &name, int timeoutMs, QObject *parent)
{
    const QString path = socketPath(name);
    if (path.isEmpty())
        return nullptr;
    auto *socket = new QLocalSocket;
    socket->connectToServer(path);
    if (!socket->waitForConnected(timeoutMs)) {
        delete socket;
        return nullptr;
    }
    // The server's credentials were taken when it began to listen: another user's listener is
    // never spoken to, whatever the folder lets through.
    const qint64 uid = peerUid(socket->socketDescriptor());
    if (uid != qint64(getuid())) {
        reportForeignServer(path, uid);
        socket->abort();
        delete socket;
        return nullptr;
    }
    return new FrameSocket(socket, parent);
}

bool FrameSocket::isConnected() const
{
    return !m_closed && m_socket->state() == QLocalSocket::ConnectedState;
}

bool FrameSocket::send(const QJsonObject &message)
{
    if (!isConnected())
        return false;
    const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
    if (quint32(body.size()) > kMaxFrameBytes)
        return false;
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(body.size()), frame.data());
    frame += body;
    if (m_socket->write(frame) != frame.size())
        return false;
    m_socket->flush();
    return true;
}

bool FrameSocket::reply(const QJsonObject &request, QJsonObject answer)
{
    answer.insert(QStringLiteral("re"), request.value(QStringLiteral("id")));
    return send(answer);
}

std::optional<QJsonObject> FrameSocket::request(QJsonObject message, int timeoutMs)
{
    const qint64 id = m_nextId++;
    message.insert(QStringLiteral("id"), id);
    if (!send(message))
        return std::nullopt;
    m_waiting.append(id);
    // Events are pumped rather than a nested QEventLoop run: once the application has been asked
    // to quit, nested event loops return at once, and a request made on the way out (or while an
    // earlier wait is still running) would fail without waiting for its answer. The user's keys
    // and clicks wait for the answer too, so that they never enter the caller's code in the middle
    // of its own work; a box opened meanwhile runs its own loop and takes its input.
    QPointer<FrameSocket> self(this);
    waitUntil(
        [&] { return !self || m_answers.contains(id) || !isConnected(); }, timeoutMs, 20, UserInput::Held);
    if (!self)
        return std::nullopt;
    m_waiting.removeOne(id);
    if (m_answers.contains(id))
        return m_answers.take(id);
    return std::nullopt;
}

void FrameSocket::close()
{
    if (m_closed)
        return;
    m_socket->disconnectFromServer();
    if (!m_closed) {
        m_closed = true;
        emit disconnected();
    }
}

void FrameSocket::fail(const QString &why)
{
    emit protocolError(why);
    m_buffer.clear();
    m_inbox.clear();
    m_socket->abort();
    if (!m_closed) {
        m_closed = true;
        emit disconnected();
    }
}

void FrameSocket::expire()
{
    if (m_closed || m_opened)
        return;
    m_buffer.clear();
    m_inbox.clear();
    m_socket->abort();
    if (!m_closed) {
        m_closed = true;
        emit disconnected();
    }
}

void FrameSocket::readFrames()
{
    if (m_closed)
        return;
    m_buffer += m_socket->readAll();
    while (m_buffer.size() >= 4) {
        const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
        if (length > kMaxFrameBytes) {
            fail(QStringLiteral("frame of %1 bytes is too long").arg(length));
            return;
        }
        if (quint32(m_buffer.size()) < 4 + length)
            break;
        const QByteArray body = m_buffer.mid(4, qsizetype(length));
        m_buffer.remove(0, qsizetype(4 + length));
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            fail(QStringLiteral("frame is not a JSON object"));
            return;
        }
        if (m_openedByFrame)
            m_opened = true;
        const QJsonObject object = doc.object();
        const QJsonValue re = object.value(QStringLiteral("re"));
        if (!re.isUndefined() && m_waiting.contains(re.toInteger())) {
            m_answers.insert(re.toInteger(), object);
            continue;
        }
        m_inbox.append(object);
    }
    // Only messages are handed out: an answer alone queues nothing, so a wait that asks again
    // after each pass of events is not woken by its own answer.
    if (!m_inbox.isEmpty())
        scheduleDispatch();
}

void FrameSocket::scheduleDispatch()
{
    if (m_dispatchScheduled)
        return;
    m_dispatchScheduled = true;
    QMetaObject::invokeMethod(this, &FrameSocket::dispatch, Qt::QueuedConnection);
}

// Messages are handed out from the event loop rather than from inside the socket's read
// notification: a handler may then wait for an answer on this same socket (the socket does not
// notify again while its own notification runs). A nested dispatch leaves the queue to the outer
// one, so messages keep their order.
void FrameSocket::dispatch()
{
    m_dispatchScheduled = false;
    if (m_dispatching)
        return;
    m_dispatching = true;
    QPointer<FrameSocket> self(this);
    while (!m_inbox.isEmpty()) {
        emit message(m_inbox.takeFirst());
        if (!self)
            return;
    }
    m_dispatching = false;
    if (m_disconnectPending) {
        m_disconnectPending = false;
        emit disconnected();
    }
}

FrameServer::FrameServer(QObject *parent)
    : QObject(parent)
    , m_allowedUid(qint64(getuid()))
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // Room for connections made while the server is busy, beyond what one process holds.
    m_server.setListenBacklogSize(kMaxUnopenedPeers);
    connect(&m_server, &QLocalServer::newConnection, this, &FrameServer::accept);
}

FrameServer::~FrameServer()
{
    close();
}

bool FrameServer::listen(const QString &name)
{
    const QString path = socketPath(name);
    if (path.isEmpty()) {
        m_error = runtimeFolderError();
        return false;
    }
    if (QFile::exists(path)) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(500)) {
            probe.disconnectFromServer();
            m_error = QStringLiteral("another server holds %1").arg(name);
            return false;
        }
        QLocalServer::removeServer(path);
    }
    if (!m_server.listen(path)) {
        m_error = m_server.errorString();
        return false;
    }
    return true;
}

void FrameServer::setOpeningTimeout(int timeoutMs, Opening opening)
{
    m_openingTimeoutMs = std::max(0, timeoutMs);
    m_opening = opening;
}

void FrameServer::close()
{
    if (m_server.isListening())
        m_server.close();
}

QString FrameServer::fullPath() const
{
    return m_server.fullServerName();
}

void FrameServer::accept()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        const qint64 uid = peerUid(socket->socketDescriptor());
        if (uid != m_allowedUid) {
            socket->abort();
            socket->deleteLater();
            emit peerRefused(uid);
            continue;
        }
        const qint64 pid = m_openingTimeoutMs > 0 ? peerPid(socket->socketDescriptor()) : 0;
        auto *peer = new FrameSocket(socket, this);
        if (m_openingTimeoutMs > 0) {
            makeRoomFor(pid);
            peer->m_opened = false;
            peer->m_openedByFrame = m_opening == Opening::FirstFrame;
            QTimer::singleShot(m_openingTimeoutMs, peer, &FrameSocket::expire);
            m_unopened.append(Unopened{peer, pid});
        }
        emit newConnection(peer);
    }
}

void FrameServer::makeRoomFor(qint64 pid)
{
    m_unopened.removeIf([](const Unopened &u) { return !u.peer || u.peer->m_opened || u.peer->m_closed; });
    QHash<qint64, int> held;
    for (const Unopened &u : std::as_const(m_unopened))
        ++held[u.pid];
    qint64 loser = 0;
    bool full = false;
    if (held.value(pid) >= kMaxUnopenedPeersPerProcess) {
        loser = pid;
        full = true;
    } else if (m_unopened.size() >= kMaxUnopenedPeers) {
        full = true;
        int most = 0;
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                loser = it.key();
            }
        }
    }
    if (!full)
        return;
    // The loser's oldest connection that has sent nothing, else its oldest.
    qsizetype victim = -1;
    for (qsizetype i = 0; i < m_unopened.size(); ++i) {
        const FrameSocket *peer = m_unopened[i].peer;
        if (m_unopened[i].pid != loser)
            continue;
        if (victim < 0)
            victim = i;
        if (peer->m_buffer.isEmpty() && peer->m_inbox.isEmpty() && peer->m_socket->bytesAvailable() == 0) {
            victim = i;
            break;
        }
    }
    if (victim < 0)
        return;
    QPointer<FrameSocket> peer = m_unopened.takeAt(victim).peer;
    peer->expire();
}

}  // namespace tallix::ipc
