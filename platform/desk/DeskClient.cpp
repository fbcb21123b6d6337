#include "platform/desk/DeskClient.h"

#include "platform/desk/Desk.h"
#include "platform/desk/DeskBroker.h"
#include "platform/desk/DeskProtocol.h"
#include "platform/desk/WindowTracker.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace tallix::desk {

using ipc::FrameSocket;
namespace p = protocol;

namespace {

constexpr int kConnectMs = 500;
// How long a started broker may take to listen.
constexpr int kBrokerStartMs = 10000;
constexpr int kReconnectDelayMs = 500;
constexpr int kBrokerRestartMs = 1500;
constexpr int kRetryMs = 50;

DeskClient *g_client = nullptr;

}  // namespace

DeskClient *DeskClient::instance()
{
    if (!g_client) {
        Q_ASSERT(QCoreApplication::instance());
        g_client = new DeskClient(QCoreApplication::instance());
    }
    return g_client;
}

DeskClient::DeskClient(QObject *parent)
    : QObject(parent)
{
    connect(this, &QObject::destroyed, [] { g_client = nullptr; });
}

bool DeskClient::isConnected() const
{
    return m_socket && m_socket->isConnected();
}

bool DeskClient::connectOnce(int timeoutMs)
{
    FrameSocket *socket = FrameSocket::connectTo(p::kEndpoint, timeoutMs, this);
    if (!socket)
        return false;
    if (m_socket)
        m_socket->deleteLater();
    m_socket = socket;
    connect(socket, &FrameSocket::message, this, &DeskClient::onMessage);
    connect(socket, &FrameSocket::disconnected, this, &DeskClient::onDisconnected);
    if (greet())
        return true;
    // Refused (a registry of another user) or mute: not a registry to use.
    socket->disconnect(this);
    socket->close();
    socket->deleteLater();
    return false;
}

bool DeskClient::greet()
{
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const auto hello
        = m_socket->request({{p::kOp, p::kHello}, {QStringLiteral("program"), program}}, kRequestTimeoutMs);
    if (!hello || !hello->value(p::kOk).toBool() || !m_socket)
        return false;
    if (m_keys)
        m_socket->request({{p::kOp, p::kSubscribe}}, kRequestTimeoutMs);
    if (m_tracker)
        m_tracker->republish();
    return true;
}

bool DeskClient::startBroker()
{
    const QString program = installFolder() + p::kBrokerProgram;
    if (QFileInfo(program).isExecutable()) {
        // Detached, holding none of this process's pipes open.
        QProcess broker;
        broker.setProgram(program);
        broker.setStandardInputFile(QProcess::nullDevice());
        broker.setStandardOutputFile(QProcess::nullDevice());
        broker.setStandardErrorFile(QProcess::nullDevice());
        if (broker.startDetached())
            return true;
    }
    // No broker program: this process hosts the registry for as long as it runs.
    if (!m_ownBroker) {
        auto *broker = new DeskBroker(this);
        if (!broker->listen(p::kEndpoint)) {
            delete broker;
            return false;
        }
        m_ownBroker = broker;
    }
    return true;
}

bool DeskClient::ensureConnected(bool start)
{
    if (isConnected())
        return true;
    if (connectOnce(kConnectMs))
        return true;
    if (!start || !startBroker())
        return false;
    // Two processes may start a broker at once; the loser leaves and both connect to the winner.
    // A broker that was leaving as this one started may have taken the new one down with it, so
    // the start is repeated while nobody answers.
    QElapsedTimer sinceStart;
    sinceStart.start();
    return waitUntil(
        [this, &sinceStart] {
            if (connectOnce(kConnectMs))
                return true;
            if (sinceStart.elapsed() >= kBrokerRestartMs) {
                startBroker();
                sinceStart.restart();
            }
            return false;
        },
        kBrokerStartMs,
        kRetryMs);
}

std::optional<QJsonObject> DeskClient::request(const QJsonObject &message, int timeoutMs)
{
    if (!ensureConnected(false))
        return std::nullopt;
    QPointer<FrameSocket> socket = m_socket;
    // Typing into another process's window holds nothing back: two programs typing into each
    // other never wait on one another.
    const bool typesIntoAnother = message.value(p::kOp).toString() == p::kCall
        && p::isInputAction(message.value(QStringLiteral("action")).toString())
        && !(m_tracker && m_tracker->owns(message.value(QStringLiteral("handle")).toInteger()));
    const QPointer<WindowTracker> holding = typesIntoAnother ? nullptr : m_tracker;
    if (holding)
        holding->holdInput();
    std::optional<QJsonObject> answer = socket->request(message, timeoutMs);
    if (holding)
        holding->releaseInput();
    return answer;
}

bool DeskClient::send(const QJsonObject &message)
{
    return isConnected() && m_socket->send(message);
}

bool DeskClient::join()
{
    if (!m_tracker) {
        m_tracker = new WindowTracker([this](const QJsonObject &m) { return send(m); }, this);
        connect(m_tracker, &WindowTracker::settled, this, &DeskClient::deliverHeldKeys, Qt::QueuedConnection);
    }
    m_joined = true;
    if (isConnected())
        return true;
    if (ensureConnected(true))
        return true;  // greet() has registered the windows
    onDisconnected();  // keep trying in the background
    return false;
}

KeyStream *DeskClient::keyStream()
{
    if (!m_keys) {
        m_keys = new KeyStream(this);
        if (ensureConnected(true))
            m_socket->request({{p::kOp, p::kSubscribe}}, kRequestTimeoutMs);
    }
    return m_keys;
}

void DeskClient::onMessage(const QJsonObject &message)
{
    const QString op = message.value(p::kOp).toString();
    if (op == p::kDo) {
        QPointer<FrameSocket> socket = m_socket;
        if (!m_tracker) {
            socket->reply(message, {{p::kOk, false}, {p::kError, QStringLiteral("no such window")}});
            return;
        }
        m_tracker->request(message, [socket, message](const QJsonObject &answer) {
            if (socket)
                socket->reply(message, answer);
        });
    } else if (op == p::kKey && m_keys) {
        // A key handler does not run inside an owner request that is still working (its own key
        // comes back through the stream), as it did not when requests ran inside the read.
        if (m_tracker && m_tracker->working())
            m_heldKeys.append(message);
        else
            deliverKey(message);
    }
}

void DeskClient::deliverKey(const QJsonObject &message)
{
    emit m_keys->keyPressed(message.value(QStringLiteral("key")).toInt(),
        Qt::KeyboardModifiers(message.value(QStringLiteral("mods")).toInt()),
        message.value(QStringLiteral("text")).toString(),
        message.value(QStringLiteral("pid")).toInteger());
}

void DeskClient::deliverHeldKeys()
{
    QPointer<DeskClient> self(this);
    while (self && m_keys && !m_heldKeys.isEmpty() && !(m_tracker && m_tracker->working()))
        deliverKey(m_heldKeys.takeFirst());
}

void DeskClient::onDisconnected()
{
    if ((m_joined || m_keys) && !m_reconnectQueued) {
        m_reconnectQueued = true;
        QTimer::singleShot(kReconnectDelayMs, this, &DeskClient::reconnect);
    }
}

void DeskClient::reconnect()
{
    m_reconnectQueued = false;
    if (!isConnected() && !ensureConnected(true))
        onDisconnected();  // try again later
}

}  // namespace tallix::desk
