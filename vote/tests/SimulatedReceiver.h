#pragma once

#include "common/Files.h"
#include "controller/PortSettingsReader.h"
#include "platform/crypto/TextCipher.h"
#include "platform/system/Folders.h"

namespace tallix::vote::testing {

// The controller's port settings for its simulated receiver, serving keypads 1 to keypads.
inline bool writeSimulatedReceiver(int keypads)
{
    const QString plain
        = QStringLiteral("Port=1\r\nBaseType=SIMULATED\r\nGridLo=1\r\nGridHi=%1\r\nLo=1\r\nHi=%1\r\n").arg(keypads);
    return tallix::writeWholeFile(tallix::installFolder() + QStringLiteral("port.tlc"),
        crypto::EncryptText(QString::fromLatin1(controller::kDefaultPortFilePassword), plain))
        .ok;
}

}  // namespace tallix::vote::testing
