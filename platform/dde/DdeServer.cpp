/*
 * Serves one topic of one service to many clients and keeps the items' texts under lower-cased
 * names. accept() files each new peer as a conversation that is not yet open, and handle() opens
 * it on a matching initiate and then serves its requests. Changed texts go out through broadcast()
 * to the conversations that advised the item. Execute commands are queued and run one at a time by
 * runExecutes(), which answers each after its handler returns. Handlers and signals may change the
 * conversations, so these are looked up by id again instead of being held across such calls.
 */
#include "platform/dde/DdeServer.h"

#include "platform/dde/DdeProtocol.h"
#include "platform/ipc/FrameSocket.h"

namespace tallix::dde {

using namespace wire;

DdeServer::DdeServer(const QString &service, const QString &topic, QObject *parent)
    : QObject(parent)
    , m_service(service)
    , m_topic(topic)
    , m_server(std::make_unique<ipc::FrameServer>())
{
    // A peer that has not opened its conversation in time is closed, so that idle connections
    // cannot fill every place of the server.
    m_server->setOpeningTimeout(ipc::kOpeningTimeoutMs, ipc::FrameServer::Opening::Marked);
    connect(m_server.get(), &ipc::FrameServer::newConnection, this, &DdeServer::accept);
    connect(m_server.get(), &ipc::FrameServer::peerRefused, this, &DdeServer::peerRefused);
}

DdeServer::~DdeServer()
{
    // Conversations end without events: the owner is going away.
    blockSignals(true);
    close();
}

bool DdeServer::listen()
{
    if (!m_server->listen(endpointName(m_service))) {
        m_error = m_server->errorString();
        return false;
    }
    m_error.clear();
    m_listening = true;
    return true;
}

void DdeServer::close()
{
    m_server->close();
    m_listening = false;
    // Commands still queued go with their conversations.
    m_executes.clear();
    // Walks a copy of the ids and looks each one up again, because a linkClose handler may remove
    // conversations during the loop.
    const QList<int> ids = m_conversations.keys();
    for (int id : ids) {
        auto it = m_conversations.find(id);
        if (it == m_conversations.end())
            continue;
        if (ipc::FrameSocket *socket = it->socket) {
            // Disconnected first, so that closing does not also run the disconnected handler; the
            // conversation is dropped below.
            socket->disconnect(this);
            socket->close();
            socket->deleteLater();
        }
        dropConversation(id);
    }
}

bool DdeServer::isListening() const
{
    return m_listening;
}

void DdeServer::setAllowedUid(qint64 uid)
{
    m_server->setAllowedUid(uid);
}

// An item comes into being with its first text. A new item with an empty text is stored without an
// update, and setting an equal text sends nothing; sendItem() sends the present text regardless.
void DdeServer::setItemText(const QString &item, const QString &text)
{
    const QString key = item.toLower();
    auto it = m_items.find(key);
    if (it == m_items.end()) {
        m_items.insert(key, text);
        if (text.isEmpty())
            return;
    } else {
        if (*it == text)
            return;
        *it = text;
    }
    broadcast(key);
}

QString DdeServer::itemText(const QString &item) const
{
    return m_items.value(item.toLower());
}

bool DdeServer::hasItem(const QString &item) const
{
    return m_items.contains(item.toLower());
}

void DdeServer::sendItem(const QString &item)
{
    const QString key = item.toLower();
    if (m_items.contains(key))
        broadcast(key);
}

int DdeServer::conversationCount() const
{
    int n = 0;
    for (const Conversation &c : m_conversations)
        n += c.open ? 1 : 0;
    return n;
}

void DdeServer::broadcast(const QString &key)
{
    // The frame carries the lower-cased name, which the client compares with its own lower-cased
    // item.
    const QJsonObject frame{{kKind, kUpdate}, {kItem, key}, {kText, m_items.value(key)}};
    for (const Conversation &c : std::as_const(m_conversations)) {
        if (c.open && c.socket && c.hotItems.contains(key))
            c.socket->send(frame);
    }
}

void DdeServer::accept(ipc::FrameSocket *socket)
{
    // Peers yet to open are few and fairly shared (the frame server sees to it); the places are
    // counted as conversations open.
    const int id = m_nextConversation++;
    Conversation c;
    c.id = id;
    c.socket = socket;
    m_conversations.insert(id, c);
    // The handlers capture the id and not the entry, which may be gone by the time a signal
    // arrives.
    connect(socket, &ipc::FrameSocket::message, this, [this, id](const QJsonObject &m) { handle(id, m); });
    connect(socket, &ipc::FrameSocket::protocolError, this, [this] {
        emit linkError(int(DdeLinkError::WrongFormat));
    });
    connect(socket, &ipc::FrameSocket::disconnected, this, [this, id, socket] {
        socket->deleteLater();
        dropConversation(id);
    });
}

void DdeServer::dropConversation(int conversation)
{
    auto it = m_conversations.find(conversation);
    if (it == m_conversations.end())
        return;
    const bool wasOpen = it->open;
    // Erased before the signal, so a linkClose handler no longer finds or counts this
    // conversation. A second drop of the same id ends at the lookup above. Peers that never opened
    // leave without an event.
    m_conversations.erase(it);
    if (wasOpen)
        emit linkClose(conversation);
}

void DdeServer::answer(Conversation &c, const QJsonObject &frame, DdeError error, QJsonObject fields)
{
    // A frame without an id gets no answer, since the sender could not match one to a call.
    if (!c.socket || !frame.contains(kId))
        return;
    fields.insert(kOk, error == DdeError::None);
    if (error != DdeError::None)
        fields.insert(kError, int(error));
    c.socket->reply(frame, fields);
}

void DdeServer::handle(int conversation, const QJsonObject &frame)
{
    auto it = m_conversations.find(conversation);
    if (it == m_conversations.end())
        return;
    Conversation &c = *it;
    const QString kind = frame.value(kKind).toString();

    if (kind == kInitiate) {
        // A second initiate on an open conversation is answered with an error too, but leaves the
        // conversation open. The topic is compared without regard to case.
        if (c.open || frame.value(kTopic).toString().compare(m_topic, Qt::CaseInsensitive) != 0) {
            // An unknown topic gets no conversation, as no DDE server would answer it.
            answer(c, frame, DdeError::NoResponse);
            if (!c.open && c.socket) {
                c.socket->close();
                // The disconnected handler drops it.
            }
            return;
        }
        // This conversation is not open yet and so not in the count: with 128 open, the next one
        // is turned away. It gets no answer, only a closed connection, which the client's open()
        // reports as NoResponse.
        if (conversationCount() >= kMaxConversations) {
            if (c.socket)
                c.socket->close();  // the disconnected handler drops it
            emit linkError(int(DdeLinkError::AllLinksInUse));
            return;
        }
        c.open = true;
        if (c.socket)
            c.socket->markOpened();
        answer(c, frame, DdeError::None, {{kVersionField, kVersion}});
        emit linkOpen(conversation);
        return;
    }
    if (!c.open) {
        answer(c, frame, DdeError::NoChannel);
        return;
    }
    // Item names are lower-cased here to match the keys of m_items and hotItems.
    const QString item = frame.value(kItem).toString().toLower();
    if (kind == kExecute) {
        // The count covers commands still waiting, not the one being run, so with 256 waiting the
        // next is refused at once.
        if (c.queued >= kMaxQueuedExecutes) {
            answer(c, frame, DdeError::QueueFull);
            return;
        }
        ++c.queued;
        m_executes.push_back({conversation, frame});
        // The handler runs from the event loop, not inside the socket's read, so that frames
        // arriving while it pumps events are read (and queued) meanwhile.
        if (!m_executing && !m_runScheduled) {
            m_runScheduled = true;
            QMetaObject::invokeMethod(this, &DdeServer::runExecutes, Qt::QueuedConnection);
        }
    } else if (kind == kAdvise || kind == kRequest) {
        // Only items that were set before are known; one with an empty text counts as known.
        if (!m_items.contains(item)) {
            answer(c, frame, DdeError::Refused);
            return;
        }
        if (kind == kAdvise)
            c.hotItems.insert(item);
        // Both kinds are answered with the present text, so a hot link starts from the current
        // state without waiting for a change.
        answer(c, frame, DdeError::None, {{kText, m_items.value(item)}});
    } else if (kind == kUnadvise) {
        // Also confirmed when the item was never advised, as removing an absent name does nothing.
        c.hotItems.remove(item);
        answer(c, frame, DdeError::None);
    } else {
        answer(c, frame, DdeError::Refused);
    }
}

// Runs the queued commands of all conversations in order of arrival. While a handler pumps events,
// handle() only appends to the queue, and the loop here picks the new commands up after the
// handler returns, so handlers never nest.
void DdeServer::runExecutes()
{
    m_runScheduled = false;
    if (m_executing)
        return;
    m_executing = true;
    QPointer<DdeServer> self(this);
    while (!m_executes.empty()) {
        // Taken out of the queue before the handler runs, because the handler may cause the queue
        // to grow or, through close(), to be cleared.
        const PendingExecute job = std::move(m_executes.front());
        m_executes.pop_front();
        if (auto it = m_conversations.find(job.conversation); it != m_conversations.end())
            --it->queued;
        // A command whose sender has gone still runs: it was delivered before the link closed.
        const QString command = job.frame.value(kCommand).toString();
        // Without a handler every command is refused.
        const bool accepted = m_handler ? m_handler(command, job.conversation) : false;
        // The handler may have deleted the server; no member may be touched then.
        if (!self)
            return;
        // Searched for again, as the conversation may have ended while the handler ran; then there
        // is nobody left to answer.
        if (auto it = m_conversations.find(job.conversation); it != m_conversations.end())
            answer(*it, job.frame, accepted ? DdeError::None : DdeError::Refused);
    }
    m_executing = false;
}

}  // namespace tallix::dde
