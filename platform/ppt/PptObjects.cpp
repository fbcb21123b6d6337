/*
 * Turns property reads, writes and method calls on proxies into requests on the shared connection.
 * get(), put() and call() first check that the proxy has a connection and a valid reference, then
 * send its path with the member name. sub() extends the path locally, while resolve() asks the
 * instance and records a failure inside the new proxy. Application::attach() starts the chain with
 * an empty path, from which the other proxies grow.
 */
#include "platform/ppt/PptObjects.h"

#include "platform/ppt/PptApplication.h"
#include "platform/ppt/PptConnection.h"


namespace tallix::ppt {

QString describeError(qint32 code)
{
    switch (code) {
    case kOk:
        return QString();
    case kErrNotRunning:
        return QStringLiteral("ActiveX component can't create object");
    case kErrNoEvents:
        return QStringLiteral("Class doesn't support Automation");
    case kErrServerGone:
        return QStringLiteral("The remote server machine does not exist or is unavailable");
    case kErrPermissionDenied:
        return QStringLiteral("Permission denied");
    case kErrRefused:
        return QStringLiteral("Invalid request.");
    case kErrBusy:
        return QStringLiteral("An outgoing call cannot be made since the application is dispatching an "
                              "input-synchronous call.");
    default:
        return QStringLiteral("Automation error %1").arg(code);
    }
}

PptError Object::lastError() const
{
    // Without a connection there is nowhere to store an error, so the answer is made up here: such
    // a proxy reports error 429.
    if (!m_ref.conn)
        return {kErrNotRunning, describeError(kErrNotRunning)};
    return m_ref.conn->lastError();
}

QJsonValue Object::get(const QString &member, const QJsonArray &args) const
{
    if (!m_ref.conn)
        return QJsonValue();
    if (!m_ref.invalid.ok()) {
        // The stored failure is put back on the connection, because other requests may have
        // cleared or replaced it since the lookup failed.
        m_ref.conn->setLastError(m_ref.invalid);
        return QJsonValue();
    }
    const auto answer = m_ref.conn->request(QStringLiteral("get"), m_ref.path, member, args);
    return answer ? answer->value(QStringLiteral("value")) : QJsonValue();
}

bool Object::put(const QString &member, const QJsonValue &value, const QJsonArray &args) const
{
    if (!m_ref.conn)
        return false;
    if (!m_ref.invalid.ok()) {
        m_ref.conn->setLastError(m_ref.invalid);
        return false;
    }
    QJsonArray a = args;
    // The new value travels as the last argument, after any index: args [3] and value "x" are sent
    // as [3, "x"].
    a.append(value);
    return m_ref.conn->request(QStringLiteral("put"), m_ref.path, member, a).has_value();
}

bool Object::call(const QString &member, const QJsonArray &args) const
{
    if (!m_ref.conn)
        return false;
    if (!m_ref.invalid.ok()) {
        m_ref.conn->setLastError(m_ref.invalid);
        return false;
    }
    // Methods use the same "get" operation as property reads; the returned value is dropped and
    // success alone is reported.
    return m_ref.conn->request(QStringLiteral("get"), m_ref.path, member, args).has_value();
}

Ref Object::sub(const QString &member, const QJsonArray &args) const
{
    // Copying the whole reference also copies a stored failure, so what is taken from an invalid
    // proxy is invalid too.
    Ref r = m_ref;
    // One segment is the member followed by its arguments: Characters with 1 and 5 appends
    // ["Characters", 1, 5] as a nested array.
    QJsonArray seg{member};
    for (const QJsonValue &v : args)
        seg.append(v);
    r.path.append(seg);
    return r;
}

Ref Object::resolve(const QString &member, const QJsonArray &args) const
{
    Ref r = sub(member, args);
    if (!m_ref.conn)
        return r;
    if (!m_ref.invalid.ok()) {
        m_ref.conn->setLastError(m_ref.invalid);
        return r;
    }
    const auto answer = m_ref.conn->request(QStringLiteral("get"), m_ref.path, member, args);
    if (!answer) {
        // Keeps the reason of this failure in the proxy, so later uses report it whatever has
        // happened on the connection since.
        r.invalid = m_ref.conn->lastError();
        return r;
    }
    if (!answer->value(QStringLiteral("object")).toBool()) {
        r.invalid = {kErrRefused, QStringLiteral("%1 is not an object.").arg(member)};
        m_ref.conn->setLastError(r.invalid);
        return r;
    }
    // A lasting reference when the instance gives one; else the path as asked.
    if (answer->contains(QStringLiteral("ref")))
        r.path = answer->value(QStringLiteral("ref")).toArray();
    return r;
}

QList<Shape> Shapes::all() const
{
    QList<Shape> list;
    // A failed Count() reads as 0 and gives an empty list; lastError() tells that from an empty
    // slide. Three shapes cost four requests, one for the count and one for each item.
    const int n = Count();
    for (int i = 1; i <= n; ++i)
        list.append(Item(i));
    return list;
}

QList<Slide> Slides::all() const
{
    QList<Slide> list;
    const int n = Count();
    for (int i = 1; i <= n; ++i)
        list.append(Item(i));
    return list;
}

ShapeRange Shapes::PastePng(const QByteArray &png, qreal pixelRatio) const
{
    QJsonArray args;
    // JSON has no binary type, hence the base64 text. An empty picture leaves the argument list
    // empty, which asks for the clipboard paste.
    if (!png.isEmpty())
        args = QJsonArray{QString::fromLatin1(png.toBase64()), pixelRatio};
    return ShapeRange(resolve(QStringLiteral("Paste"), args));
}

// ---- Application

Application Application::attach(int timeoutMs)
{
    Ref r;
    r.conn = Connection::open(timeoutMs);
    // The connection object is kept even when it failed, so that lastError() can still give the
    // reason.
    if (!r.conn->isConnected())
        r.invalid = r.conn->lastError();
    return Application(r);
}

bool Application::isAttached() const
{
    return m_ref.conn && m_ref.conn->isConnected();
}

void Application::release()
{
    // Gives up this handle's share; the connection lives on while other proxies hold it.
    m_ref = Ref{};
}

DocumentWindow Application::Windows(int index) const
{
    return DocumentWindow(resolve(QStringLiteral("Windows"), {index}));
}

QVariant Application::Run(const QString &macro, const QVariantList &arguments) const
{
    QJsonArray args{macro};
    for (const QVariant &v : arguments)
        args.append(QJsonValue::fromVariant(v));
    const QJsonValue v = get(QStringLiteral("Run"), args);
    // A JSON null would otherwise become a valid QVariant holding a null pointer. A macro without
    // a result and a failed call both give an invalid QVariant, and lastError() tells them apart.
    return v.isNull() || v.isUndefined() ? QVariant() : v.toVariant();
}

ApplicationEvents *Application::events() const
{
    return m_ref.conn && m_ref.conn->isConnected() ? m_ref.conn->events() : nullptr;
}

void Application::setTimeout(int ms) const
{
    if (m_ref.conn)
        m_ref.conn->setTimeout(ms);
}

}  // namespace tallix::ppt
