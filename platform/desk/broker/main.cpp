// deskbroker: the per-user window registry. Started by the first process that joins; leaves
// a few seconds after its last client.
#include "platform/desk/DeskBroker.h"
#include "platform/desk/DeskProtocol.h"
#include "platform/system/Folders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QTimer>

namespace {

constexpr int kDefaultLingerMs = 5000;
constexpr int kWatchMs = 1000;
constexpr int kLockWaitMs = 2000;

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int lingerMs = kDefaultLingerMs;
    for (const QString &arg : app.arguments().mid(1)) {
        if (arg.startsWith(QLatin1String("--linger=")))
            lingerMs = std::max(0, arg.mid(9).toInt());
    }
    const QString folder = tallix::runtimeFolder();
    if (folder.isEmpty())
        return 1;  // a refused runtime folder: the reason is on the error stream
    QLockFile lock(folder + QStringLiteral("/deskbroker.lock"));
    lock.setStaleLockTime(0);
    // A broker that is just leaving still holds the lock for a moment: wait for it.
    if (!lock.tryLock(kLockWaitMs))
        return 0;  // another broker serves this user
    tallix::desk::DeskBroker broker;
    if (!broker.listen(tallix::desk::protocol::kEndpoint)) {
        qWarning("deskbroker: %s", qPrintable(broker.errorString()));
        return 1;
    }
    QTimer linger;
    linger.setSingleShot(true);
    linger.setInterval(lingerMs);
    QObject::connect(&linger, &QTimer::timeout, &app, &QCoreApplication::quit);
    QObject::connect(&broker, &tallix::desk::DeskBroker::clientCountChanged, &linger, [&linger](int count) {
        if (count == 0)
            linger.start();
        else
            linger.stop();
    });
    linger.start();
    // A runtime folder removed under it (a test's, a closed session's) ends the broker.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [&] {
        if (!QFileInfo::exists(broker.fullPath()))
            app.quit();
    });
    watch.start(kWatchMs);
    return app.exec();
}
