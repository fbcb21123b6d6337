// The [INSERT RESULTS] section of tlx.ini on any content: read, saved and read back the same.
#include "tallyout/InsertOptions.h"
#include "testing/FuzzInput.h"

#include <cstdlib>

// Flips one option before saving, so the second read can match only if the save really reached the
// file. Input that cannot be read, or a save that is refused, ends the run early because there is
// no round trip to judge.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const fuzz::Scratch &scratch = fuzz::Scratch::instance();
    const QString path = scratch.write(QStringLiteral("tlx.ini"), fuzz::bytes(data, size));
    const tallyout::InsertOptionsRead read = tallyout::ReadInsertOptions(path);
    if (!read.error.isEmpty())
        return 0;
    tallyout::InsertOptions flipped = read.options;
    flipped.insertHidden = !flipped.insertHidden;
    if (!tallyout::SaveInsertOptions(path, flipped))
        return 0;
    const tallyout::InsertOptionsRead again = tallyout::ReadInsertOptions(path);
    // Aborting is what makes the fuzzer record the input as a failure.
    if (again.options.insertHidden != flipped.insertHidden)
        std::abort();
    return 0;
}
