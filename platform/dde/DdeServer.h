#pragma once

#include "platform/dde/DdeErrors.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

namespace tallix::ipc {
class FrameServer;
class FrameSocket;
}  // namespace tallix::ipc

namespace tallix::dde {

// The source side of a DDE conversation: one service and topic with text items that clients
// request or hot-link, and an execute hook. Service, topic and item names compare without regard
// to case. Everything runs on the owner's event loop.
class DdeServer : public QObject
{
    Q_OBJECT
public:
    // Decides an execute string: true accepts it, false refuses it (the client gets Refused).
    // Runs on the server's event loop, one execute at a time in the order they arrived; executes
    // that arrive while it runs (it may pump events) wait in the queue.
    using ExecuteHandler = std::function<bool(const QString &command, int conversation)>;

    DdeServer(const QString &service, const QString &topic, QObject *parent = nullptr);
    ~DdeServer() override;

    // Starts listening; false when another live server holds the service (see errorString()).
    bool listen();
    // Ends every conversation and stops listening.
    void close();
    bool isListening() const;
    QString errorString() const { return m_error; }

    QString service() const { return m_service; }
    QString topic() const { return m_topic; }

    // Without a handler every execute is refused.
    void setExecuteHandler(ExecuteHandler handler) { m_handler = std::move(handler); }

    // Sets an item's text (creating the item); a change reaches every hot-linked client as one
    // update. Setting the text it already has sends nothing, as a text box raises no change.
    void setItemText(const QString &item, const QString &text);
    QString itemText(const QString &item) const;
    bool hasItem(const QString &item) const;
    // Sends the item's current text to its hot-linked clients even when unchanged (LinkSend).
    void sendItem(const QString &item);

    // Conversations open now.
    int conversationCount() const;

    // Tests only: the user id that peers must have (the process's own by default).
    void setAllowedUid(qint64 uid);

signals:
    void linkOpen(int conversation);
    void linkClose(int conversation);
    // A DdeLinkError code.
    void linkError(int code);
    // A peer of another user knocked and was turned away.
    void peerRefused(qint64 uid);

private:
    struct Conversation
    {
        int id = 0;
        QPointer<ipc::FrameSocket> socket;
        bool open = false;
        // Lower-cased names of the items this conversation holds hot links on.
        QSet<QString> hotItems;
        int queued = 0;
    };
    struct PendingExecute
    {
        int conversation = 0;
        QJsonObject frame;
    };

    void accept(ipc::FrameSocket *socket);
    void handle(int conversation, const QJsonObject &frame);
    void dropConversation(int conversation);
    void runExecutes();
    void broadcast(const QString &key);
    void answer(Conversation &c, const QJsonObject &frame, DdeError error, QJsonObject fields = {});

    QString m_service;
    QString m_topic;
    QString m_error;
    std::unique_ptr<ipc::FrameServer> m_server;
    ExecuteHandler m_handler;
    // Items by lower-cased name.
    QHash<QString, QString> m_items;
    QHash<int, Conversation> m_conversations;
    int m_nextConversation = 1;
    std::deque<PendingExecute> m_executes;
    // True while the handler runs, so that executes arriving meanwhile queue behind it.
    bool m_executing = false;
    bool m_runScheduled = false;
    bool m_listening = false;
};

}  // namespace tallix::dde
