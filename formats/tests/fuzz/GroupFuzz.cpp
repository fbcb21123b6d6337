// A keypad group file (.grp) on any content, and the save steps over a folder holding it.
#include "formats/GroupFile.h"
#include "testing/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const fuzz::Scratch &scratch = fuzz::Scratch::instance();
    const QString path = scratch.write(QStringLiteral("Sales.grp"), fuzz::bytes(data, size));
    if (const auto group = formats::ReadGroupFile(path))
        formats::SaveVoteGroups(
            scratch.folder(), group->VoteFile, {path}, {{QStringLiteral("Sales"), group->AnswerValue}});
    return 0;
}
