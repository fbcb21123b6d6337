// port.tlc on any content. The first byte chooses: 0 the rest is the file as it lies on disk,
// decrypted with the controller's password and its settings applied; else the rest is the
// decrypted text itself, so the parser behind the cipher is explored at full speed (the key
// derivation makes every well-formed encrypted input slow).
#include "controller/ControllerState.h"
#include "controller/PortSettingsReader.h"
#include "platform/crypto/TextCipher.h"
#include "testing/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    if (size < 1)
        return 0;
    const QString rest = QString::fromUtf8(fuzz::bytes(data + 1, size - 1));
    const QString plain = data[0] == 0
        ? crypto::DecryptText(QString::fromLatin1(controller::kDefaultPortFilePassword), rest)
        : rest;
    controller::PortSettings ports;
    QString refused;
    controller::applyPortFile(plain, ports, {}, &refused);
    return 0;
}
