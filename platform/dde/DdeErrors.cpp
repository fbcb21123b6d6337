/*
 * Gives the message text for each DDE error number, and an empty string for None.
 */
#include "platform/dde/DdeErrors.h"

namespace tallix::dde {

QString ddeErrorText(DdeError error)
{
    switch (error) {
    case DdeError::None:
        return {};
    case DdeError::NoResponse:
        return QStringLiteral("No foreign application responded to a DDE initiate");
    case DdeError::Refused:
        return QStringLiteral("Foreign application won't perform DDE method or operation");
    case DdeError::Timeout:
        return QStringLiteral("Timeout while waiting for DDE response");
    case DdeError::Escape:
        return QStringLiteral("User pressed Escape key during DDE operation");
    case DdeError::ForeignQuit:
        return QStringLiteral("Foreign application quit");
    case DdeError::NoChannel:
        return QStringLiteral("DDE method invoked with no channel open");
    case DdeError::QueueFull:
        return QStringLiteral("Message queue filled; DDE message lost");
    }
    // Reached by numbers outside the enumeration, which can occur because the client casts any
    // positive code a server sends: 300 gives "DDE error 300".
    return QStringLiteral("DDE error %1").arg(int(error));
}

}  // namespace tallix::dde
