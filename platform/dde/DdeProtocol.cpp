/*
 * Turns a service name into its endpoint name: "My App" gives "dde-my%20app".
 */
#include "platform/dde/DdeProtocol.h"

#include <QUrl>

namespace tallix::dde::wire {

QString endpointName(const QString &service)
{
    return QStringLiteral("dde-") + QString::fromLatin1(QUrl::toPercentEncoding(service.toLower()));
}

}  // namespace tallix::dde::wire
