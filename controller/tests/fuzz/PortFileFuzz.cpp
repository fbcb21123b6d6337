// The decrypted text of port.tlc on any content.
#include "controller/ControllerState.h"
#include "controller/PortSettingsReader.h"
#include "testing/FuzzInput.h"

// Bytes that are not valid UTF-8 turn into replacement characters here, so the parser also meets
// those. The settings start fresh in each run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    controller::PortSettings ports;
    QString refused;
    controller::applyPortFile(QString::fromUtf8(fuzz::bytes(data, size)), ports, {}, &refused);
    return 0;
}
