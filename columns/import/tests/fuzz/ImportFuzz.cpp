// A question import file on any content: read and every question's lines parsed.
#include "columns/import/ImportFile.h"
#include "testing/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const fuzz::Scratch &scratch = fuzz::Scratch::instance();
    const QString path = scratch.write(QStringLiteral("questions.txt"), fuzz::bytes(data, size));
    const columns::import::ImportFileRead read = columns::import::ReadImportFile(path);
    if (!read.ok)
        return 0;
    columns::import::ReplacedGroupNames(read.parse.questions, scratch.folder());
    return 0;
}
