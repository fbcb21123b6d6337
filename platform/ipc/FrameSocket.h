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

// Path of the named endpoint in the per-user runtime folder.
QString socketPath(const QString &name);

// The user id of the peer of a connected local socket, or -1 when it cannot be read.
qint64 peerUid(qintptr socketDescriptor);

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

    // Connects to the named endpoint; nullptr when nobody listens within timeoutMs.
    static FrameSocket *connectTo(const QString &name, int timeoutMs, QObject *parent = nullptr);

    bool isConnected() const;
    bool send(const QJsonObject &message);
    // Sends the answer to a request received by message().
    bool reply(const QJsonObject &request, QJsonObject answer);
    std::optional<QJsonObject> request(QJsonObject message, int timeoutMs);
    void close();

    QLocalSocket *socket() const { return m_socket; }

signals:
    void message(const QJsonObject &message);
    void protocolError(const QString &why);
    void disconnected();

private:
    void readFrames();
    void scheduleDispatch();
    void dispatch();
    void fail(const QString &why);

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
};

// Listens on a named endpoint of the runtime folder and hands out one FrameSocket per peer.
// Peers of another user are refused on connect.
class FrameServer : public QObject
{
    Q_OBJECT
public:
    explicit FrameServer(QObject *parent = nullptr);
    ~FrameServer() override;

    // Fails when another live server holds the name; a stale socket file is replaced.
    bool listen(const QString &name);
    void close();
    QString errorString() const { return m_error; }
    QString fullPath() const;

    // Tests only: the user id that peers must have (the process's own by default).
    void setAllowedUid(qint64 uid) { m_allowedUid = uid; }

signals:
    void newConnection(tallix::ipc::FrameSocket *socket);
    void peerRefused(qint64 uid);

private:
    void accept();

    QLocalServer m_server;
    QString m_error;
    qint64 m_allowedUid;
};

}  // namespace tallix::ipc
