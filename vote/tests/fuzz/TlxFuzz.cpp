// The vote definition reader on any file content.
#include "common/testing/FuzzInput.h"
#include "vote/VoteDefinition.h"
#include "vote/VoteInfoLoader.h"

// Writes the input out as q1.tlx and loads it twice, each time into a fresh definition, so that
// both argument forms of the loader parse the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const QString path = fuzz::Scratch::instance().write(QStringLiteral("q1.tlx"), fuzz::bytes(data, size));
    vote::VoteDefinition def;
    vote::LoadVoteInfo(path, def, [](const QString &) {});
    vote::VoteDefinition second;
    vote::LoadVoteInfo(path, second, [](const QString &) {}, 1, true);
    return 0;
}
