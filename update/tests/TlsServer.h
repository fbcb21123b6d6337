/*
 * Answers HTTPS requests inside the test's own process from a table of paths, so that an update
 * can run without a real network. The constructor makes the certificate and starts listening; ok()
 * has to be asked before anything else is used. Each accepted connection gathers its request head,
 * has its path looked up and noted in requested(), and gets the answer set by route() or serve().
 * All this hangs on signals, so the thread must run its event loop while a client waits.
 */
#pragma once

// A small HTTPS server on 127.0.0.1 for the tests: a certificate made for each server, routes of
// fixed answers, and a cap on connections and lifetime so that it always stops by itself.

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <optional>

namespace tallix::update::testing {

struct Route
{
    int status = 200;
    QByteArray body{};
    QByteArray location{};  // a redirection's target
    bool stall = false;  // announce the body, send a little of it, then nothing more
    bool noLength = false;  // no Content-Length: the body ends with the connection
};

class TlsServer
{
public:
    // Needs the openssl command on the path. Any step that fails returns early and leaves m_ok
    // false.
    TlsServer()
    {
        const QString key = m_dir.filePath(QStringLiteral("key.pem"));
        const QString cert = m_dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("1"),
                QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            return;
        QFile keyFile(key);
        QFile certFile(cert);
        if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
            return;
        m_cert = QSslCertificate(&certFile, QSsl::Pem);
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(m_cert);
        conf.setPrivateKey(QSslKey(&keyFile, QSsl::Ec, QSsl::Pem));
        m_server.setSslConfiguration(conf);
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, [this] { accept(); });
        // Port 0 lets the system pick a free port, so servers can run side by side; url() reads
        // the chosen one back.
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            return;
        // Never outlives its test, whatever the test does.
        m_stop.setSingleShot(true);
        QObject::connect(&m_stop, &QTimer::timeout, [this] { m_server.close(); });
        m_stop.start(120000);
        m_ok = true;
    }

    bool ok() const { return m_ok; }
    QString url(const QString &path) const
    {
        return QStringLiteral("https://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(path);
    }
    // The TLS argument that makes the client trust this server's certificate.
    QSslConfiguration clientTls() const
    {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.addCaCertificate(m_cert);
        return conf;
    }
    // Keys carry the leading slash because a request line does: "files/a.txt" is stored as
    // "/files/a.txt". A second route for a path replaces the first.
    void route(const QString &path, Route r) { m_routes.insert(QLatin1Char('/') + path, std::move(r)); }
    void serve(const QString &path, const QByteArray &body) { route(path, Route{200, body, {}, false, false}); }
    QStringList requested() const { return m_requested; }

private:
    void accept()
    {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket *plain = m_server.nextPendingConnection()) {
            auto *socket = qobject_cast<QSslSocket *>(plain);
            // The count never goes down: 200 connections are served over the server's life, and
            // from the 201st on they are closed without an answer.
            if (++m_connections > 200 || !socket) {
                plain->close();
                continue;
            }
            // A request may arrive in several parts, so the bytes are kept between calls. The
            // buffer lives exactly as long as its socket.
            auto *buffer = new QByteArray;
            QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
            QObject::connect(socket, &QIODevice::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                if (!buffer->contains("\r\n\r\n"))
                    return;
                // "GET /files/a.txt HTTP/1.1" split at the spaces gives the path as its second
                // item. A head with no space gives an empty path, which ends as a 404.
                const QByteArray path = buffer->split(' ').value(1);
                // Without this, more data on the connection would find the old head again and
                // answer it twice.
                buffer->clear();
                answer(socket, QString::fromLatin1(path));
            });
            QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void answer(QSslSocket *socket, const QString &path)
    {
        m_requested << path;
        const std::optional<Route> found = m_routes.contains(path) ? std::optional(m_routes.value(path)) : std::nullopt;
        const Route r = found.value_or(Route{404, QByteArray("not here"), {}, false, false});
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\n";
        if (!r.location.isEmpty())
            head += "Location: " + r.location + "\r\n";
        // The full size is announced even for a stalling route, which is what keeps the client
        // waiting for the rest.
        if (!r.noLength)
            head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        // The connection stays open after 16 bytes, so the client must give up by itself. The body
        // has to be longer than that for the stall to show.
        if (r.stall) {
            socket->write(r.body.left(16));
            return;
        }
        if (r.body.size() <= kPiece) {
            socket->write(r.body);
            // disconnectFromHost waits for the pending bytes to be written before it closes.
            socket->disconnectFromHost();
            return;
        }
        // A large body goes out a piece at a time, as the client takes it.
        auto sent = std::make_shared<qsizetype>(0);
        // For a body of 2.5 pieces the calls send 1, 1 and 0.5, and a later call finds nothing
        // left and disconnects. The offset is shared because the connection below holds its own
        // copy of this lambda.
        const auto more = [socket, body = r.body, sent] {
            if (socket->encryptedBytesToWrite() + socket->bytesToWrite() > kPiece)
                return;
            if (*sent >= body.size()) {
                socket->disconnectFromHost();
                return;
            }
            const QByteArray piece = body.mid(*sent, kPiece);
            *sent += piece.size();
            // The offset has already moved on, so a signal raised from within write() would go on
            // with the next piece and not repeat this one.
            socket->write(piece);
        };
        QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, more);
        more();
    }

    static constexpr qsizetype kPiece = 1024 * 1024;

    QTemporaryDir m_dir;
    QSslServer m_server;
    QSslCertificate m_cert;
    QHash<QString, Route> m_routes;
    QStringList m_requested;
    QTimer m_stop;
    int m_connections = 0;
    bool m_ok = false;
};

}  // namespace tallix::update::testing
