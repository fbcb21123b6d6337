#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QNetworkAccessManager;


namespace tallix::update {

// Fetches one address at a time into a local file, over HTTPS only (redirections too, never to a
// less safe address), always from the server, with the system's certificate checks unless a TLS
// configuration is given (the tests' own authority). The body is streamed into a temporary file
// beside the local path and renamed over it once the transfer has succeeded.
class Downloader : public QObject
{
    Q_OBJECT
public:
    explicit Downloader(QObject *parent = nullptr, std::optional<QSslConfiguration> tls = std::nullopt);
    ~Downloader() override;

    // Starts a download; an address that is not https: is refused at once with the reason.
    // cap: the most bytes accepted; timeoutMs: how long the transfer may stall.
    QString begin(const QUrl &url, const QString &localPath, qint64 cap, int timeoutMs);
    // Abandons the download under way: nothing is written and no signal follows.
    void abort();
    bool busy() const { return m_reply != nullptr; }

signals:
    void progress(const QString &localPath, qint64 received, qint64 total);
    // total: the size received, 0 when nothing could be fetched (error says why); written: the
    // file holds exactly the received bytes.
    void finished(const QString &localPath, qint64 total, bool written, const QString &error);

private:
    QString takeData(QNetworkReply *reply);
    void onReadyRead();
    void onFinished();
    void fail(const QString &why);

    QNetworkAccessManager *m_net = nullptr;
    std::optional<QSslConfiguration> m_tls;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QString m_path;
    qint64 m_cap = 0;
    qint64 m_received = 0;
    QString m_error;
};

}  // namespace tallix::update
