#pragma once

#include "platform/ipc/FrameSocket.h"
#include "slidehost/Automation.h"

#include <QObject>
#include <QPointer>

namespace tallix::slidehost {

// The endpoint of the runtime folder on which slidehost serves the automation protocol.
inline const QString kEndpoint = QStringLiteral("slidehost");

// Serves Automation requests on the slidehost endpoint and pushes the application's events to
// the connections that subscribed to them.
class AutomationServer : public QObject
{
    Q_OBJECT
public:
    AutomationServer(Host &host, Automation &automation, QObject *parent = nullptr);

    // False when another instance already serves the endpoint.
    bool listen();
    QString errorString() const { return m_server.errorString(); }

    QJsonObject handle(const QJsonObject &request);

private:
    void broadcast(const QJsonObject &event);

    Host &m_host;
    Automation &m_automation;
    ipc::FrameServer m_server;
    QList<QPointer<ipc::FrameSocket>> m_subscribers;
    bool m_inRequest = false;
};

}  // namespace tallix::slidehost
