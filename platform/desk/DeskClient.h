#pragma once

#include "platform/ipc/FrameSocket.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>

#include <optional>

namespace tallix::desk {

class KeyStream;
class DeskBroker;
class WindowTracker;

// This process's one connection to the window registry: starts the broker when none runs,
// reconnects after a broker loss, carries requests and serves the owner requests of the
// windows that WindowTracker registers.
class DeskClient : public QObject
{
    Q_OBJECT
public:
    // The process's client, made on first use (a child of the application object).
    static DeskClient *instance();

    // Connected to the registry; when none runs and startBroker is set, starts one first.
    bool ensureConnected(bool startBroker);
    bool isConnected() const;
    std::optional<QJsonObject> request(const QJsonObject &message, int timeoutMs);
    bool send(const QJsonObject &message);

    bool join();
    bool joined() const { return m_joined; }
    KeyStream *keyStream();
    WindowTracker *tracker() const { return m_tracker; }

private:
    explicit DeskClient(QObject *parent);
    bool connectOnce(int timeoutMs);
    bool startBroker();
    bool greet();
    void onMessage(const QJsonObject &message);
    void deliverKey(const QJsonObject &message);
    void deliverHeldKeys();
    void onDisconnected();
    void reconnect();

    QPointer<ipc::FrameSocket> m_socket;
    WindowTracker *m_tracker = nullptr;
    KeyStream *m_keys = nullptr;
    // Keys of the stream that came while an owner request was working, heard once it is done.
    QList<QJsonObject> m_heldKeys;
    // A broker run inside this process when the broker program cannot be started.
    DeskBroker *m_ownBroker = nullptr;
    bool m_joined = false;
    bool m_reconnectQueued = false;
};

}  // namespace tallix::desk
