#pragma once

#include "platform/dde/DdeErrors.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <optional>

class QEventLoop;

namespace tallix::ipc {
class FrameSocket;
}

namespace tallix::dde {

// How a client holds its link, numbered as the LinkMode property.
enum class LinkMode : int {
    None = 0,
    // Hot link: every change of the server's item arrives as a change of text().
    Automatic = 1,
    // Cold link: the text changes only on linkRequest().
    Manual = 2,
};

// The destination side of a DDE conversation, in the shape of a linked text box: set the link
// topic ("service|topic") and item, then the link mode. Calls wait for the server's answer with
// the link time-out while the event loop keeps running, so change events, timers and other
// handlers run inside the wait. Failures come back as DdeError codes; nothing throws.
class DdeClient : public QObject
{
    Q_OBJECT
public:
    explicit DdeClient(QObject *parent = nullptr);
    ~DdeClient() override;

    void setLinkTopic(const QString &serviceAndTopic) { m_linkTopic = serviceAndTopic; }
    QString linkTopic() const { return m_linkTopic; }
    // Takes effect when the link is next opened.
    void setLinkItem(const QString &item) { m_linkItem = item; }
    QString linkItem() const { return m_linkItem; }
    // In tenths of a second (50 by default); -1 waits the longest time, 65535 tenths.
    void setLinkTimeout(int tenths) { m_linkTimeout = tenths; }
    int linkTimeout() const { return m_linkTimeout; }

    // Opens, changes or (None) closes the link. Opening fails with NoResponse when no server
    // answers for the service and topic, and with Refused when the server has no such item;
    // the mode then stays None. A hot link takes the item's current text at once.
    DdeError setLinkMode(LinkMode mode);
    LinkMode linkMode() const { return m_mode; }

    // Sends an execute string and waits for its acknowledgement.
    DdeError linkExecute(const QString &command);
    // Fetches the item's current text into text().
    DdeError linkRequest();

    QString text() const { return m_text; }
    // Sets the text locally (not sent to the server); raises textChanged when it differs.
    void setText(const QString &text);
    // Drops the texts that came on the link but have not been delivered yet: the item as it
    // stood when a hot link was opened is queued for delivery, and a client that starts afresh
    // after relinking does not want it.
    void discardUndelivered() { m_incoming.clear(); }

signals:
    // The Change event: the text changed, by an update of the link or by setText().
    void textChanged(const QString &text);
    void linkOpen();
    void linkClose();
    // A DdeLinkError code.
    void linkError(int code);

private:
    struct Answer
    {
        DdeError error = DdeError::None;
        QJsonObject frame;
    };

    DdeError open(LinkMode mode);
    void closeLink(bool emitClose);
    Answer call(QJsonObject frame, bool carriesText = false);
    void onMessage(const QJsonObject &frame);
    void onDisconnected();
    void scheduleDelivery();
    void deliverTexts();
    int timeoutMs() const;

    QString m_linkTopic;
    QString m_linkItem;
    int m_linkTimeout = 50;
    LinkMode m_mode = LinkMode::None;
    QString m_text;
    QPointer<ipc::FrameSocket> m_socket;
    qint64 m_nextId = 1;
    // Answers that arrived for calls still waiting, by id.
    QHash<qint64, QJsonObject> m_answers;
    // The event loop of each waiting call, by id; nested calls wait in nested loops.
    QHash<qint64, QEventLoop *> m_waiting;
    // Calls whose answer carries the item's text; it joins the incoming texts where it arrives
    // in the stream, so that it never overwrites a later update.
    QSet<qint64> m_textCalls;
    // Texts received and not yet applied. They are applied from the event loop (or at the end of
    // a call), never inside the socket's read: a change handler may itself make a call that
    // waits for an answer on the same socket.
    QStringList m_incoming;
    bool m_deliveryScheduled = false;
    // The item of the open link, lower-cased.
    QString m_linkedItem;
};

}  // namespace tallix::dde
