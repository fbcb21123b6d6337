/*
 * Shows a keypad's port counted from 1, leaving out the first port.
 */
#include "common/PortKeypadLabel.h"

#include "common/Val.h"

#include <QStringList>

namespace tallix {

std::optional<QString> PortKeypadEntry(const QString &portRecord)
{
    const QStringList fields = portRecord.split(QLatin1Char(','));
    // Fewer than three fields count as port 0; "12,0,3" gives "12(4) ".
    const qint64 port = fields.size() > 2 ? roundHalfEven(val(fields.at(2))) : 0;
    if (port <= 0)
        return std::nullopt;
    return fields.at(0) + QLatin1Char('(') + QString::number(port + 1) + QStringLiteral(") ");
}

}  // namespace tallix
