#pragma once

#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>

#include <optional>
#include <sys/types.h>

namespace tallix::ipc {

// Largest frame either side accepts; a larger one closes the connection.
constexpr quint32 kMaxFrameBytes = 16u * 1024u * 1024u;
// Time a server gives a new peer to finish its opening (FrameServer::setOpeningTimeout).
constexpr int kOpeningTimeoutMs = 5000;
// Peers a server with an opening time-out holds before their opening: in all, and from any one
// process. A process past its share loses its own oldest; past the whole, the process holding
// most loses its oldest. So one process reopening idle connections never shuts out another.
constexpr int kMaxUnopenedPeers = 512;
constexpr int kMaxUnopenedPeersPerProcess = 16;

// Path of the named endpoint in the per-user runtime folder; empty when that folder is refused.
QString socketPath(const QString &name);

// The user id of the peer of a connected local socket, or -1 when it cannot be read.
qint64 peerUid(qintptr socketDescriptor);
// The process id of the peer of a connected local socket, or 0 when it cannot be read.
qint64 peerPid(qintptr socketDescriptor);

// One connection carrying JSON objects, each framed as a 4-byte big-endian length and the
// compact UTF-8 JSON text. A frame that is too long or not a JSON object closes this
// connection only (protocolError, then disconnected).
//
// request() sends an object with a fresh "id" and waits, keeping the event loop running, for
// the answer carrying the same id in "re"; answers are not emitted as message(). Messages are
// emitted from the event loop, in order, so a message handler may itself call request().
class FrameSocket : public QObject
{
    Q_OBJECT
public:
    // Takes ownership of a connected socket.
    explicit FrameSocket(QLocalSocket *socket, QObject *parent = nullptr);
    ~FrameSocket() override;

    // Connects to the named endpoint; nullptr when nobody listens within timeoutMs, when the
    // runtime folder is refused, or when the server is run by another user.
    static FrameSocket *connectTo(const QString &name, int timeoutMs, QObject *parent = nullptr);

    bool isConnected() const;
    bool send(const QJsonObject &message);
    // Sends the answer to a request received by message().
    bool reply(const QJsonObject &request, QJsonObject answer);
    std::optional<QJsonObject> request(QJsonObject message, int timeoutMs);
    void close();

    QLocalSocket *socket() const { return m_socket; }

    // A peer accepted by a server with an opening time-out is opened once it has finished the
    // protocol's opening; until then the server may close it. Other sockets are always opened.
    bool isOpened() const { return m_opened; }
    void markOpened() { m_opened = true; }

signals:
    void message(const QJsonObject &message);
    void protocolError(const QString &why);
    void disconnected();

private:
    void readFrames();
    void scheduleDispatch();
    void dispatch();
    void fail(const QString &why);
    void expire();

    friend class FrameServer;

    QLocalSocket *m_socket;
    QByteArray m_buffer;
    qint64 m_nextId = 1;
    // Answers that arrived for requests still waiting, by id.
    QHash<qint64, QJsonObject> m_answers;
    QList<qint64> m_waiting;
    QList<QJsonObject> m_inbox;  // messages read but not yet handed out
    bool m_dispatchScheduled = false;
    bool m_dispatching = false;
    bool m_disconnectPending = false;
    bool m_closed = false;
    bool m_opened = true;
    // The first whole frame opens the connection.
    bool m_openedByFrame = false;
};

// Listens on a named endpoint of the runtime folder and hands out one FrameSocket per peer.
// Peers of another user are refused on connect.
class FrameServer : public QObject
{
    Q_OBJECT
public:
    // What finishes a peer's opening: its first whole frame, or the owner's call of
    // FrameSocket::markOpened() (a handshake the owner checks).
    enum class Opening { FirstFrame, Marked };

    explicit FrameServer(QObject *parent = nullptr);
    ~FrameServer() override;

    // Fails when another live server holds the name or the runtime folder is refused; a stale
    // socket file is replaced.
    bool listen(const QString &name);
    // Closes a peer that has not finished its opening within timeoutMs of connecting, so that
    // idle connections cannot hold the server's places (0, the default: never). Peers waiting
    // for their opening are then also held to kMaxUnopenedPeers, shared fairly among processes.
    void setOpeningTimeout(int timeoutMs, Opening opening = Opening::FirstFrame);
    void close();
    QString errorString() const { return m_error; }
    QString fullPath() const;

    // Tests only: the user id that peers must have (the process's own by default).
    void setAllowedUid(qint64 uid) { m_allowedUid = uid; }

signals:
    void newConnection(tallix::ipc::FrameSocket *socket);
    void peerRefused(qint64 uid);

private:
    struct Unopened
    {
        QPointer<FrameSocket> peer;
        qint64 pid = 0;
    };

    void accept();
    // Makes room for one more peer of pid that has yet to open.
    void makeRoomFor(qint64 pid);

    QLocalServer m_server;
    QList<Unopened> m_unopened;  // oldest first
    QString m_error;
    qint64 m_allowedUid;
    int m_openingTimeoutMs = 0;
    Opening m_opening = Opening::FirstFrame;
};

}  // namespace tallix::ipc
