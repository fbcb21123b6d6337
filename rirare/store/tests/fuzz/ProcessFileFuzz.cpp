// The process file and the progress log on any content: loading over a process, writing the
// result back, and reading the same text as a progress log. One input is cheap: no file, no
// window, no event loop, no real password hashing, and a size limit.
#include "common/Files.h"
#include "testing/FuzzInput.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/ProgressLog.h"

namespace {

// Far beyond the seeds; larger inputs only repeat what smaller ones explore.
constexpr size_t kMaxInput = 256 * 1024;
// A progress log is a few lines a item: its reader sees the input's beginning.
constexpr qsizetype kMaxLog = 4096;

const tallix::rirare::RirareProcess &newProcess()
{
    static const tallix::rirare::RirareProcess process = [] {
        tallix::rirare::RirareProcess p;
        tallix::rirare::NewProcessContext context;
        context.processPasswordHash = QStringLiteral("$argon2id$v=19$m=1,t=1,p=1$process");
        context.subgroupPasswordHash = QStringLiteral("$argon2id$v=19$m=1,t=1,p=1$subgroup");
        tallix::rirare::initNewProcess(p, context);
        p.resultsFolder = QStringLiteral("/nonexistent/");
        p.processPath = p.resultsFolder + QStringLiteral("plan.mtx");
        return p;
    }();
    return process;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    using namespace tallix::rirare;
    if (size > kMaxInput)
        return 0;
    fuzz::ensureApplication();
    const QString text = decodeText(fuzz::bytes(data, size));
    RirareProcess process = newProcess();
    // Quick stand-ins for the password hashes; messages are not shown.
    struct FuzzHost : ProcessLoadHost
    {
        QString hashPassword(const QString &password) const override
        {
            return QStringLiteral("$argon2id$fuzz$") + password;
        }
    } host;
    LoadHooks hooks;
    hooks.host = &host;
    // A damaged input leaves the process as it was: only a loaded one is written back.
    if (loadProcessText(process, text, process.processPath, hooks) == LoadResult::Loaded)
        processFileText(process, ReferenceSize());
    readProgressLogText(process, text.left(kMaxLog));
    return 0;
}
