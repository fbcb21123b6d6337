// tlx.ini on any content: reading, looking up and changing lines.
#include "common/TlxIni.h"
#include "testing/FuzzInput.h"

// libFuzzer calls this once per input. Results are dropped, since the check is that no content
// makes the calls crash or hang. Lookups come first, on the content as read; text() then runs on
// the changed lines.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    TlxIni ini(fuzz::Scratch::instance().write(QStringLiteral("tlx.ini"), fuzz::bytes(data, size)));
    for (const QString &section : ini.sections())
        ini.sectionLines(section);
    ini.value(QStringLiteral("PORT FILE PASSWORD"), QStringLiteral("ORBITKEY OPTIONS"));
    ini.itemAfter(QStringLiteral("CHART FADE"));
    ini.itemAfter(QStringLiteral("CHART FADE"), true);
    ini.setValue(QStringLiteral("CONTROLLER"), QStringLiteral("KEY"), QStringLiteral("1"));
    ini.setSection(QStringLiteral("SERIAL PORTS"), {QStringLiteral("COM1=/dev/ttyS0")});
    ini.text();
    return 0;
}
