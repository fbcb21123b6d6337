/*
 * Streams one HTTPS download at a time into a QSaveFile, driven by the signals of a single network
 * reply. begin() checks the address, opens the file and sends the request; takeData() moves
 * arriving data into the file and counts it against the cap; onFinished() takes the rest, commits
 * or cancels the file and emits the outcome. A set m_reply marks a transfer under way, and the
 * first reason stored in m_error is the one reported. Refusals by begin() come back as text,
 * without a signal.
 */
#include "update/Downloader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace tallix::update {

Downloader::Downloader(QObject *parent, std::optional<QSslConfiguration> tls)
    : QObject(parent)
    , m_net(new QNetworkAccessManager(this))
    , m_tls(std::move(tls))
{
    m_net->setCache(nullptr);
}

Downloader::~Downloader()
{
    abort();
}

QString Downloader::begin(const QUrl &url, const QString &localPath, qint64 cap, int timeoutMs)
{
    // Tested before a member is touched, so a refused second call leaves the running transfer as
    // it was.
    if (m_reply)
        return QStringLiteral("a download is already under way");
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return QStringLiteral("%1 is not an https: address").arg(url.toDisplayString());
    m_file = std::make_unique<QSaveFile>(localPath);
    m_file->setDirectWriteFallback(false);
    if (!m_file->open(QIODevice::WriteOnly)) {
        const QString why = m_file->errorString();
        m_file.reset();
        return QStringLiteral("%1 cannot be written: %2").arg(localPath, why);
    }
    m_path = localPath;
    m_cap = cap;
    m_received = 0;
    // A reason left from the last transfer would make onReadyRead() ignore the new body and
    // onFinished() report a failure.
    m_error.clear();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // Counts silence, not total time: with 30000 a slow transfer may run for minutes as long as
    // bytes keep coming.
    request.setTransferTimeout(timeoutMs);
    if (m_tls)
        request.setSslConfiguration(*m_tls);
    m_reply = m_net->get(request);
    // The body goes to the file as it comes: no more than this waits in memory.
    m_reply->setReadBufferSize(2 * 1024 * 1024);
    connect(m_reply, &QNetworkReply::readyRead, this, &Downloader::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &Downloader::onFinished);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl &to) {
        if (to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
            fail(QStringLiteral("redirected to %1, which is not an https: address").arg(to.toDisplayString()));
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // A declared size over the cap stops the transfer early. When the server gives no size,
        // total is -1: this test passes, no progress is emitted, and takeData() keeps the cap by
        // counting.
        if (total > m_cap) {
            fail(QStringLiteral("the file is larger than allowed"));
            return;
        }
        if (m_reply && total > 0)
            emit progress(m_path, received, total);
    });
    return {};
}

void Downloader::abort()
{
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        // Must come before abort(), which makes the reply emit finished; still connected, that
        // would reach onFinished().
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
}

void Downloader::fail(const QString &why)
{
    // The first reason is kept, because aborting the reply adds a vaguer error of its own.
    if (m_error.isEmpty())
        m_error = why;
    if (m_reply)
        m_reply->abort();  // finished follows, and reports the failure
}

// Moves what has arrived into the file; the reason when the transfer must stop.
QString Downloader::takeData(QNetworkReply *reply)
{
    // Without an HTTP status the attribute reads as 0, which passes here but is refused in
    // onFinished().
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0 && (status < 200 || status > 299))
        return QStringLiteral("the server answered %1").arg(status);
    const QByteArray chunk = reply->readAll();
    m_received += chunk.size();
    // Counted before writing: with a cap of 1000 and 900 received, a piece of 200 makes 1100 and
    // does not reach the file.
    if (m_received > m_cap)
        return QStringLiteral("the file is larger than allowed");
    if (m_file->write(chunk) != chunk.size())
        return QStringLiteral("%1 cannot be written: %2").arg(m_path, m_file->errorString());
    return {};
}

void Downloader::onReadyRead()
{
    if (!m_reply || !m_error.isEmpty())
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0 && (status < 200 || status > 299)) {
        // The reply ends with its error by itself; its body is not kept.
        m_error = QStringLiteral("the server answered %1").arg(status);
        return;
    }
    const QString why = takeData(m_reply);
    if (!why.isEmpty())
        fail(why);
}

void Downloader::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Cleared before the signal goes out, so busy() is false and a slot of finished() can call
    // begin().
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    QString error = m_error;
    // Takes the tail still waiting in the reply; an aborted reply is closed and has none to read.
    // Running before the reply's own error is looked at, it lets a 404 be reported by its status.
    if (error.isEmpty() && reply->isOpen())
        error = takeData(reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (error.isEmpty() && reply->error() != QNetworkReply::NoError)
        error = reply->errorString();
    if (error.isEmpty() && (status < 200 || status > 299))
        error = QStringLiteral("the server answered %1").arg(status);
    if (error.isEmpty() && m_received == 0)
        error = QStringLiteral("the server sent nothing");
    // File and path are taken into locals because a slot of finished() may start a download that
    // sets the members anew.
    std::unique_ptr<QSaveFile> file = std::move(m_file);
    const QString path = m_path;
    if (!error.isEmpty()) {
        file->cancelWriting();
        emit finished(path, 0, false, error);
        return;
    }
    const bool written = file->commit();
    // A total above 0 with written false means the body arrived but the rename failed.
    emit finished(path, m_received, written, written ? QString() : file->errorString());
}

}  // namespace tallix::update
