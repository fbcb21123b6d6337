#pragma once

#include "platform/ipc/FrameSocket.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>

class QTimer;

namespace tallix::desk {

// The per-user window registry: keeps every client's window records, answers lists, routes
// requests on a window to the connection that owns it and relays the owner's answer, and
// fans key presses out to the key stream's subscribers. Wire protocol: docs/desk.md.
class DeskBroker : public QObject
{
    Q_OBJECT
public:
    explicit DeskBroker(QObject *parent = nullptr);
    ~DeskBroker() override;

    bool listen(const QString &name);
    QString errorString() const { return m_server.errorString(); }
    QString fullPath() const { return m_server.fullPath(); }
    // Tests only: the user id that peers must have.
    void setAllowedUid(qint64 uid) { m_server.setAllowedUid(uid); }

    int clientCount() const { return int(m_clients.size()); }
    int windowCount() const { return int(m_windows.size()); }

signals:
    void clientCountChanged(int count);
    void peerRefused(qint64 uid);

private:
    struct Client
    {
        qint64 pid = 0;
        QString program;
        bool keys = false;
    };
    struct Window
    {
        QJsonObject record;
        ipc::FrameSocket *owner = nullptr;
    };
    // A request routed to an owner, waiting for its answer.
    struct Pending
    {
        ipc::FrameSocket *caller = nullptr;
        QJsonObject request;
        ipc::FrameSocket *owner = nullptr;
        QTimer *timer = nullptr;
    };

    void accept(ipc::FrameSocket *socket);
    void handle(ipc::FrameSocket *socket, const QJsonObject &message);
    void update(ipc::FrameSocket *socket, const QJsonObject &message);
    void remove(ipc::FrameSocket *socket, qint64 handle);
    void call(ipc::FrameSocket *socket, const QJsonObject &message);
    void answer(ipc::FrameSocket *socket, const QJsonObject &message);
    void publish(ipc::FrameSocket *socket, const QJsonObject &message);
    void finish(qint64 id, QJsonObject answer);
    void drop(ipc::FrameSocket *socket);
    // Keeps who holds another's window disabled; a window whose last holder goes is enabled.
    void noteEnable(ipc::FrameSocket *caller, const QJsonObject &message, ipc::FrameSocket *owner);
    void releaseDisabled(ipc::FrameSocket *gone);

    ipc::FrameServer m_server;
    QHash<ipc::FrameSocket *, Client> m_clients;
    QHash<qint64, Window> m_windows;
    QList<qint64> m_order;  // front (newest or last activated) first
    QHash<qint64, Pending> m_pending;  // by the id of the routed request
    QHash<qint64, QSet<ipc::FrameSocket *>> m_disabledBy;  // window handle -> clients that disabled it
    qint64 m_nextId = 1;
};

}  // namespace tallix::desk
