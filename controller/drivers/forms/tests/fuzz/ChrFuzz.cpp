// Keypad character files (.chr) on any content.
#include "controller/drivers/forms/OrbitCharacterSet.h"
#include "testing/FuzzInput.h"

// Whatever the read makes of the bytes, the set is turned back into text. Results are ignored, so
// only a crash or a sanitizer report counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    controller::drivers::OrbitCharacterSet set;
    controller::drivers::readCharacterFile(text, set, [](const QString &) { return true; });
    set.characterSetText(false, [](int, const QString &) {});
    set.fileText();
    return 0;
}
