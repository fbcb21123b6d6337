// names.txt of the presentation folder on any content.
#include "controller/ParticipantNames.h"
#include "testing/FuzzInput.h"

// The names and the table are new in each run, so no entries carry over. The result of load is not
// checked, since the fuzzer looks for crashes, not wrong answers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const fuzz::Scratch &scratch = fuzz::Scratch::instance();
    scratch.write(QStringLiteral("names.txt"), fuzz::bytes(data, size));
    controller::ParticipantNames names;
    QVector<controller::ParticipantName> table;
    names.load(table, scratch.folder(), QString());
    return 0;
}
