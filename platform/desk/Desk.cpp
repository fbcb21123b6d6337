/*
 * Turns plain function calls into JSON requests over the process's single DeskClient connection.
 * Lookups fetch the registry's whole list through windows() and search that snapshot front first.
 * Changes to a window go through call(), which names an action for the broker to route to the
 * window's owner. A lost connection, a time-out and a refusal look alike to the caller: false,
 * nullopt or an empty value. These requests don't start a broker, whereas join(), publishKey() and
 * the first keyStream() do.
 */
#include "platform/desk/Desk.h"

#include "platform/desk/DeskClient.h"
#include "platform/desk/DeskProtocol.h"
#include "platform/desk/WindowTracker.h"
#include "platform/system/Like.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>

namespace tallix::desk {

namespace p = protocol;

namespace {

// Longest title a window search reads.
constexpr int kMaxTitle = 127;

int g_requestTimeoutMs = kRequestTimeoutMs;

std::optional<QJsonObject> call(
    qint64 handle, const QString &action, QJsonObject args = {}, int timeoutMs = requestTimeoutMs())
{
    // Written after the caller's args, so these four entries replace args of the same names. With
    // the default of 3000 the broker waits 3000 ms for the owner and this process 3500 ms for the
    // broker.
    args.insert(p::kOp, p::kCall);
    args.insert(QStringLiteral("handle"), handle);
    args.insert(QStringLiteral("action"), action);
    args.insert(QStringLiteral("timeout"), timeoutMs);
    // The broker gives up on the owner first, so that its answer says why.
    auto answer = DeskClient::instance()->request(args, timeoutMs + 500);
    if (!answer || !answer->value(p::kOk).toBool())
        return std::nullopt;
    return answer;
}

bool callOk(qint64 handle, const QString &action, const QJsonObject &args = {})
{
    return call(handle, action, args).has_value();
}

}  // namespace

int requestTimeoutMs()
{
    return g_requestTimeoutMs;
}

void setRequestTimeoutMs(int timeoutMs)
{
    // Zero or a negative value brings back the default instead of making every request expire at
    // once.
    g_requestTimeoutMs = timeoutMs > 0 ? timeoutMs : kRequestTimeoutMs;
}

bool join()
{
    return DeskClient::instance()->join();
}

bool joined()
{
    DeskClient *client = DeskClient::instance();
    // DeskClient::join() sets its joined mark before it tries to connect, so the mark alone
    // doesn't prove a live connection.
    return client->joined() && client->isConnected();
}

QList<WindowInfo> windows()
{
    QList<WindowInfo> list;
    const auto answer = DeskClient::instance()->request({{p::kOp, p::kList}}, requestTimeoutMs());
    // An unreachable registry gives the same empty list as one without windows, so the searches
    // below then report "not found".
    if (!answer)
        return list;
    for (const QJsonValue &v : answer->value(QStringLiteral("windows")).toArray())
        list.append(p::fromJson(v.toObject()));
    return list;
}

std::optional<WindowInfo> findWindowLike(const QString &pattern)
{
    const QString upperPattern = pattern.toUpper();
    for (const WindowInfo &w : windows()) {
        if (!w.visible || w.owned)
            continue;
        // The title is cut before matching: of a 200-character title only the first 127 characters
        // can satisfy the pattern.
        const QString title = w.title.left(kMaxTitle);
        if (!title.isEmpty() && like(title.toUpper(), upperPattern))
            return w;
    }
    return std::nullopt;
}

std::optional<WindowInfo> findWindowExact(const QString &title)
{
    for (const WindowInfo &w : windows()) {
        if (w.title == title)
            return w;
    }
    return std::nullopt;
}

std::optional<WindowInfo> windowInfo(qint64 handle)
{
    for (const WindowInfo &w : windows()) {
        if (w.handle == handle)
            return w;
    }
    return std::nullopt;
}

bool setWindowRect(qint64 handle, const QRect &rect)
{
    return callOk(handle,
        p::kActRect,
        {{QStringLiteral("x"), rect.x()},
            {QStringLiteral("y"), rect.y()},
            {QStringLiteral("w"), rect.width()},
            {QStringLiteral("h"), rect.height()}});
}

bool showWindow(qint64 handle, ShowCommand command)
{
    return callOk(handle, p::kActShow, {{QStringLiteral("cmd"), p::showCommandName(command)}});
}

bool enableWindow(qint64 handle, bool enable)
{
    return callOk(handle, p::kActEnable, {{QStringLiteral("on"), enable}});
}

bool setTopMost(qint64 handle, bool topMost)
{
    return callOk(handle, p::kActTopMost, {{QStringLiteral("on"), topMost}});
}

bool activateWindow(const QString &title)
{
    // Both passes search one snapshot, so an exact title anywhere beats a prefix match nearer the
    // front: with "Report 2" in front of "Report", asking for "Report" picks the second.
    const QList<WindowInfo> list = windows();
    std::optional<qint64> target;
    for (const WindowInfo &w : list) {
        if (w.visible && w.title.compare(title, Qt::CaseInsensitive) == 0) {
            target = w.handle;
            break;
        }
    }
    if (!target) {
        for (const WindowInfo &w : list) {
            // Every title starts with an empty string, so an empty title is kept out of this pass,
            // which would otherwise take the front-most visible window.
            if (w.visible && !title.isEmpty() && w.title.startsWith(title, Qt::CaseInsensitive)) {
                target = w.handle;
                break;
            }
        }
    }
    return target && callOk(*target, p::kActActivate);
}

bool activateHandle(qint64 handle)
{
    return callOk(handle, p::kActActivate);
}

int closeWindowsByTitle(const QString &title, int timeoutMs)
{
    // One deadline covers fetching the list and all the closes. If the first close uses 2000 of
    // 5000 ms, the next may take at most about 3000.
    const QDeadlineTimer deadline(timeoutMs);
    int closed = 0;
    for (const WindowInfo &w : windows()) {
        if (w.title != title)
            continue;
        const int left = int(deadline.remainingTime());
        if (left <= 0)
            break;
        // Only a close that the owner confirms counts; after a refusal the loop goes on to the
        // next match while time remains.
        if (call(w.handle, p::kActClose, {}, left))
            ++closed;
    }
    return closed;
}

bool sendKeys(qint64 handle, const QString &keys)
{
    return callOk(handle, p::kActKeys, {{QStringLiteral("keys"), keys}});
}

QImage grabWindow(qint64 handle)
{
    const auto answer = call(handle, p::kActGrab);
    if (!answer)
        return {};
    // The picture travels as base64 because JSON carries text only. A missing or undecodable "png"
    // ends as a null image.
    const QByteArray png = QByteArray::fromBase64(answer->value(QStringLiteral("png")).toString().toLatin1());
    return QImage::fromData(png, "PNG");
}

bool clickWindow(qint64 handle, const QPoint &at, Qt::MouseButton button)
{
    QJsonObject args{{QStringLiteral("x"), at.x()}, {QStringLiteral("y"), at.y()}};
    // Only the right button is named in the request; without a "button" entry the click counts as
    // a left one.
    if (button == Qt::RightButton)
        args.insert(QStringLiteral("button"), QStringLiteral("right"));
    return callOk(handle, p::kActClick, args);
}

QList<ShownText> windowTexts(qint64 handle)
{
    QList<ShownText> texts;
    const auto answer = call(handle, p::kActTexts);
    if (!answer)
        return texts;
    for (const QJsonValue &v : answer->value(QStringLiteral("texts")).toArray()) {
        const QJsonObject o = v.toObject();
        texts.append({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("text")).toString(),
            QRect(o.value(QStringLiteral("x")).toInt(), o.value(QStringLiteral("y")).toInt(),
                o.value(QStringLiteral("w")).toInt(), o.value(QStringLiteral("h")).toInt())});
    }
    return texts;
}

bool doubleClickWindow(qint64 handle, const QPoint &at)
{
    return callOk(handle, p::kActClick,
        {{QStringLiteral("x"), at.x()}, {QStringLiteral("y"), at.y()}, {QStringLiteral("double"), true}});
}

bool setWindowOpacity(qint64 handle, double opacity)
{
    return callOk(handle, p::kActOpacity, {{QStringLiteral("value"), opacity}});
}

void publishKey(int qtKey, Qt::KeyboardModifiers mods, const QString &text)
{
    // Starts a broker if none answers, which can block for a while. The key is then sent without
    // waiting for a reply, and is dropped if there is no connection.
    DeskClient *client = DeskClient::instance();
    if (!client->ensureConnected(true))
        return;
    client->send({{p::kOp, p::kKey},
        {QStringLiteral("key"), qtKey},
        {QStringLiteral("mods"), int(mods.toInt())},
        {QStringLiteral("text"), text}});
}

void publishKeysOfWindows(bool on)
{
    DeskClient *client = DeskClient::instance();
    // join() creates the tracker before it connects, so the setting reaches the tracker even while
    // no registry can be reached.
    client->join();
    if (client->tracker())
        client->tracker()->setPublishKeys(on);
}

KeyStream *keyStream()
{
    return DeskClient::instance()->keyStream();
}

// Stays empty, and so holds nothing, when there is no application object (DeskClient::instance()
// needs one as its parent) or no tracker yet. A hold made before join() doesn't start holding when
// join() comes later.
InputHold::InputHold()
{
    if (!QCoreApplication::instance())
        return;
    if (WindowTracker *tracker = DeskClient::instance()->tracker()) {
        tracker->holdInput();
        m_tracker = tracker;
    }
}

// Releases exactly the tracker that was held. The QPointer turns null if that tracker was
// destroyed first, and the cast then yields null too.
InputHold::~InputHold()
{
    if (auto *tracker = qobject_cast<WindowTracker *>(m_tracker.data()))
        tracker->releaseInput();
}

}  // namespace tallix::desk
