// The process file and the progress log on any content: loading over a new process, writing the
// result back, and reading the same bytes as a progress log.
#include "testing/FuzzInput.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    using namespace tallix::rirare;
    fuzz::ensureApplication();
    const QByteArray input = fuzz::bytes(data, size);
    const QString path = fuzz::Scratch::instance().write(QStringLiteral("plan.mtx"), input);
    RirareProcess process;
    initNewProcess(process, {});
    LoadHooks hooks;
    hooks.showMessage = [](const QString &, MessageIcon, const QString &) { };
    loadProcessFile(process, path, hooks);
    processFileText(process, ReferenceSize());
    const QString log = fuzz::Scratch::instance().write(QStringLiteral("plan.log"), input);
    readProgressLog(process, log);
    return 0;
}
