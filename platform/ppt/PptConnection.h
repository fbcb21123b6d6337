#pragma once

#include "platform/ipc/FrameSocket.h"
#include "platform/ppt/PptErrors.h"

#include <QJsonArray>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace tallix::ppt {

class ApplicationEvents;

// The endpoint of the runtime folder on which the running instance listens.
inline const QString kPptEndpoint = QStringLiteral("slidehost");

// One attachment to the running instance, shared by every proxy taken from it.
class Connection
    : public QObject
    , public std::enable_shared_from_this<Connection>
{
    Q_OBJECT
public:
    // Connects; a connection that is not connected carries error 429.
    static std::shared_ptr<Connection> open(int timeoutMs);
    ~Connection() override;

    bool isConnected() const;
    // Sends one request and waits for its answer; the answer when it succeeded, else nullopt with
    // lastError() set.
    std::optional<QJsonObject> request(
        const QString &op, const QJsonArray &path, const QString &member, const QJsonArray &args);
    PptError lastError() const { return m_lastError; }
    void setLastError(PptError e) { m_lastError = std::move(e); }
    void setTimeout(int ms) { m_timeoutMs = ms; }
    ApplicationEvents *events();

signals:
    // The instance closed the link (it quit, or was killed).
    void lost();

private:
    Connection() = default;
    void onMessage(const QJsonObject &message);

    QPointer<ipc::FrameSocket> m_socket;
    ApplicationEvents *m_events = nullptr;
    bool m_subscribed = false;
    bool m_lost = false;
    int m_timeoutMs = 15000;
    PptError m_lastError;
};

}  // namespace tallix::ppt
