/*
 * Runs the client end of a DDE conversation over a frame socket. Opening a link connects to the
 * service's endpoint, sends an initiate and, for a hot link, an advise. Each request goes through
 * call(), which waits in a nested event loop until onMessage() stores the answer with its id, or
 * until time-out, Escape or loss of the link. Item texts take a separate path: onMessage() queues
 * them and deliverTexts() applies them outside the socket's read. Handlers run during these waits
 * and may close the link or delete the client, so state is checked again after each wait.
 */
#include "platform/dde/DdeClient.h"

#include "platform/dde/DdeProtocol.h"
#include "platform/ipc/FrameSocket.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

namespace tallix::dde {

using namespace wire;

namespace {

// Watches the application's key presses while a call waits: Escape abandons the wait.
class EscapeWatch : public QObject
{
public:
    explicit EscapeWatch(QEventLoop *loop)
        : m_loop(loop)
    {
        // An event filter on the application sees a key press before the widget it is meant for.
        // QObject's destructor removes the filter when the waiting call returns.
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    bool pressed() const { return m_pressed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_pressed = true;
            m_loop->quit();
            // The key is consumed, so it does not also act on a widget. With nested calls the
            // filter installed last runs first, so one Escape ends only the innermost wait.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop *m_loop;
    bool m_pressed = false;
};

// The longest link time-out, in tenths of a second.
constexpr int kLongestTimeout = 65535;

}  // namespace

DdeClient::DdeClient(QObject *parent)
    : QObject(parent)
{ }

DdeClient::~DdeClient()
{
    // The waiting calls are still on the stack below. Once their loops return they find their
    // QPointer null and leave without touching a member.
    for (QEventLoop *loop : std::as_const(m_waiting))
        loop->quit();
    if (m_socket) {
        // The client may be deleted from inside one of the socket's own signals.
        m_socket->disconnect(this);
        // Without a parent the socket is not deleted along with the client's children, but later
        // from the event loop.
        m_socket->setParent(nullptr);
        m_socket->close();
        m_socket->deleteLater();
    }
}

int DdeClient::timeoutMs() const
{
    // A negative setting takes the longest time, and 0 is raised to one tenth: -1 gives 6553500
    // ms, 0 gives 100 ms and 50 gives 5000 ms.
    const int tenths = m_linkTimeout < 0 ? kLongestTimeout : std::max(1, m_linkTimeout);
    return tenths * 100;
}

void DdeClient::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // A copy: a handler that waits may see further changes while it still reads its own text.
    emit textChanged(QString(m_text));
}

DdeError DdeClient::setLinkMode(LinkMode mode)
{
    // Setting the mode of a live link again does nothing, even if topic or item have changed
    // since; they are read only when a link is opened.
    if (mode == m_mode && mode != LinkMode::None && m_socket && m_socket->isConnected())
        return DdeError::None;
    closeLink(true);
    if (mode == LinkMode::None)
        return DdeError::None;
    return open(mode);
}

DdeError DdeClient::open(LinkMode mode)
{
    const qsizetype bar = m_linkTopic.indexOf(QLatin1Char('|'));
    // Refuses a topic without a bar (-1) and one with an empty service (0). The topic part after
    // the bar may be empty.
    if (bar <= 0)
        return DdeError::NoResponse;
    const QString service = m_linkTopic.left(bar);
    const QString topic = m_linkTopic.mid(bar + 1);

    ipc::FrameSocket *socket = ipc::FrameSocket::connectTo(endpointName(service), timeoutMs(), this);
    if (!socket)
        return DdeError::NoResponse;
    m_socket = socket;
    connect(socket, &ipc::FrameSocket::message, this, &DdeClient::onMessage);
    connect(socket, &ipc::FrameSocket::disconnected, this, &DdeClient::onDisconnected);
    connect(socket, &ipc::FrameSocket::protocolError, this, [this] {
        emit linkError(int(DdeLinkError::WrongFormat));
    });

    const Answer initiated = call({{kKind, kInitiate}, {kTopic, topic}});
    if (initiated.error != DdeError::None) {
        closeLink(false);
        // A time-out, a refusal or a lost connection during the initiate all count as no server
        // having responded; only Escape keeps its own code.
        return initiated.error == DdeError::Escape ? DdeError::Escape : DdeError::NoResponse;
    }
    m_mode = mode;
    m_linkedItem = m_linkItem.toLower();
    emit linkOpen();
    // A linkOpen handler may have closed or changed the link already; then no advise is sent.
    if (mode != LinkMode::Automatic || m_mode != mode)
        return DdeError::None;

    const Answer advised = call({{kKind, kAdvise}, {kItem, m_linkItem}}, true);
    if (advised.error != DdeError::None) {
        // linkOpen was raised before the advise, so a refused item is followed by linkClose.
        closeLink(true);
        return advised.error;
    }
    return DdeError::None;
}

void DdeClient::closeLink(bool emitClose)
{
    for (QEventLoop *loop : std::as_const(m_waiting))
        loop->quit();
    if (m_socket) {
        ipc::FrameSocket *socket = m_socket;
        // Cleared before closing, so that code reached from here on finds no link. The mode is
        // likewise reset before linkClose is raised, which lets a handler open a new link.
        m_socket = nullptr;
        socket->disconnect(this);
        socket->close();
        socket->deleteLater();
    }
    if (m_mode != LinkMode::None) {
        m_mode = LinkMode::None;
        if (emitClose)
            emit linkClose();
    }
}

void DdeClient::onDisconnected()
{
    // The server went away or dropped the conversation.
    closeLink(true);
}

DdeError DdeClient::linkExecute(const QString &command)
{
    if (m_mode == LinkMode::None)
        return DdeError::NoChannel;
    return call({{kKind, kExecute}, {kCommand, command}}).error;
}

DdeError DdeClient::linkRequest()
{
    if (m_mode == LinkMode::None)
        return DdeError::NoChannel;
    return call({{kKind, kRequest}, {kItem, m_linkItem}}, true).error;
}

DdeClient::Answer DdeClient::call(QJsonObject frame, bool carriesText)
{
    if (!m_socket || !m_socket->isConnected())
        return {DdeError::NoChannel, {}};
    const qint64 id = m_nextId++;
    frame.insert(kId, id);
    // A frame that cannot be sent over a live connection is reported as Refused, otherwise as the
    // server having quit.
    if (!m_socket->send(frame))
        return {m_socket->isConnected() ? DdeError::Refused : DdeError::ForeignQuit, {}};

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs());
    EscapeWatch escape(&loop);
    m_waiting.insert(id, &loop);
    if (carriesText)
        m_textCalls.insert(id);
    QPointer<DdeClient> self(this);
    loop.exec();
    if (!self)
        return {DdeError::ForeignQuit, {}};
    // The map points to a loop on this stack frame, so the entry must go before the function
    // returns.
    m_waiting.remove(id);
    m_textCalls.remove(id);
    // The changes that came with or before the answer are seen before the call returns.
    deliverTexts();
    if (!self)
        return {DdeError::ForeignQuit, {}};

    // The answer is looked up before the other outcomes, so one that has arrived counts even if
    // Escape was pressed or the link was lost afterwards.
    if (auto it = m_answers.find(id); it != m_answers.end()) {
        Answer answer{DdeError::None, *it};
        m_answers.erase(it);
        if (!answer.frame.value(kOk).toBool()) {
            const int code = answer.frame.value(kError).toInt();
            // The server's number is taken over as it is: 295 becomes QueueFull. A missing or
            // non-positive number becomes Refused.
            answer.error = code > 0 ? DdeError(code) : DdeError::Refused;
        }
        return answer;
    }
    if (escape.pressed())
        return {DdeError::Escape, {}};
    if (!m_socket)
        return {DdeError::ForeignQuit, {}};
    return {DdeError::Timeout, {}};
}

void DdeClient::onMessage(const QJsonObject &frame)
{
    if (frame.contains(kRe)) {
        const qint64 re = frame.value(kRe).toInteger();
        QEventLoop *loop = m_waiting.value(re);
        if (!loop)
            return;  // the caller stopped waiting (time-out, Escape)
        m_answers.insert(re, frame);
        loop->quit();
        // remove() both tests and clears the mark, so a repeated answer cannot queue its text
        // twice.
        if (m_textCalls.remove(re) && frame.value(kOk).toBool()) {
            m_incoming.append(frame.value(kText).toString());
            scheduleDelivery();
        }
        return;
    }
    if (frame.value(kKind).toString() == kUpdate && m_mode == LinkMode::Automatic
        && frame.value(kItem).toString().toLower() == m_linkedItem) {
        m_incoming.append(frame.value(kText).toString());
        scheduleDelivery();
    }
}

void DdeClient::scheduleDelivery()
{
    if (m_deliveryScheduled)
        return;
    m_deliveryScheduled = true;
    QMetaObject::invokeMethod(this, &DdeClient::deliverTexts, Qt::QueuedConnection);
}

void DdeClient::deliverTexts()
{
    // Reset before any handler runs, so that a text arriving while a handler waits can schedule a
    // delivery of its own.
    m_deliveryScheduled = false;
    QPointer<DdeClient> self(this);
    // One change per text, in arrival order; a handler that waits may deliver the rest nested.
    while (self && !m_incoming.isEmpty())
        setText(m_incoming.takeFirst());
}

}  // namespace tallix::dde
