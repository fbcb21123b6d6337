// dde_peer: one side of a conversation in its own process, for the tests and the benchmark.
//
//   dde_peer server SERVICE TOPIC ITEM
//       Serves ITEM. Each execute prints "exec <command>" and then: "refuse..." is refused;
//       "bulk N" sets the item to N lines "[k;v]"; "quit" ends the process; any other command
//       becomes the item's text. Prints "ready" once listening.
//   dde_peer client SERVICE|TOPIC ITEM PREFIX COUNT CHANGES
//       Opens a hot link (prints "linked", or "error <code>" and ends), waits for a line "go"
//       on stdin, executes PREFIX1 .. PREFIXCOUNT in order, prints "change <text>" for every
//       change and "done" once all are sent and CHANGES changes have arrived.
// Line breaks inside texts are printed as \r and \n.

#include "platform/dde/DdeClient.h"
#include "platform/dde/DdeServer.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace tallix::dde;

namespace {

void say(const QString &line)
{
    QString text = line;
    text.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString bulkText(int lines, int round)
{
    QString text;
    text.reserve(lines * 12);
    for (int k = 1; k <= lines; ++k) {
        text += QLatin1Char('[');
        text += QString::number(k);
        text += QLatin1Char(';');
        text += QChar(u'0' + (k + round) % 10);
        text += QLatin1String("]\r\n");
    }
    return text;
}

int runServer(const QStringList &args)
{
    auto *server = new DdeServer(args.value(0), args.value(1), qApp);
    const QString item = args.value(2);
    server->setItemText(item, QString());
    int round = 0;
    server->setExecuteHandler([server, item, &round](const QString &command, int) {
        say(QStringLiteral("exec ") + command);
        if (command.startsWith(QLatin1String("refuse")))
            return false;
        if (command == QLatin1String("quit"))
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        else if (command.startsWith(QLatin1String("bulk ")))
            server->setItemText(item, bulkText(command.mid(5).toInt(), ++round));
        else
            server->setItemText(item, command);
        return true;
    });
    QObject::connect(server, &DdeServer::linkOpen, [](int id) { say(QStringLiteral("open %1").arg(id)); });
    QObject::connect(server, &DdeServer::linkClose, [](int id) { say(QStringLiteral("close %1").arg(id)); });
    if (!server->listen()) {
        say(QStringLiteral("error ") + server->errorString());
        return 2;
    }
    say(QStringLiteral("ready"));
    return qApp->exec();
}

int runClient(const QStringList &args)
{
    DdeClient client;
    client.setLinkTopic(args.value(0));
    client.setLinkItem(args.value(1));
    const QString prefix = args.value(2);
    const int count = args.value(3).toInt();
    const int wanted = args.value(4).toInt();
    int changes = 0;
    bool sent = false;
    auto finishIfDone = [&] {
        if (sent && changes >= wanted) {
            say(QStringLiteral("done"));
            qApp->exit(0);
        }
    };
    QObject::connect(&client, &DdeClient::textChanged, [&](const QString &text) {
        ++changes;
        say(QStringLiteral("change ") + text);
        finishIfDone();
    });
    if (const DdeError error = client.setLinkMode(LinkMode::Automatic); error != DdeError::None) {
        say(QStringLiteral("error %1").arg(code(error)));
        return 2;
    }
    changes = 0;  // the item's text at link time is not one of the changes counted
    say(QStringLiteral("linked"));

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(buffer, n);
        if (!pending.contains("go\n"))
            return;
        input.setEnabled(false);
        for (int i = 1; i <= count; ++i) {
            const DdeError error = client.linkExecute(prefix + QString::number(i));
            if (error != DdeError::None)
                say(QStringLiteral("error %1").arg(code(error)));
        }
        sent = true;
        finishIfDone();
    });
    QTimer::singleShot(20000, qApp, [] {
        say(QStringLiteral("timeout"));
        qApp->exit(3);
    });
    return qApp->exec();
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const QString mode = args.isEmpty() ? QString() : args.takeFirst();
    if (mode == QLatin1String("server") && args.size() == 3)
        return runServer(args);
    if (mode == QLatin1String("client") && args.size() == 5)
        return runClient(args);
    std::fputs("usage: dde_peer server SERVICE TOPIC ITEM | client SERVICE|TOPIC ITEM PREFIX COUNT CHANGES\n",
        stderr);
    return 1;
}
