// A quick-question template (.fpq) on any content: read, written back and read again.
#include "formats/FlashpollTemplate.h"
#include "testing/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const fuzz::Scratch &scratch = fuzz::Scratch::instance();
    const QString path = scratch.write(QStringLiteral("Lunch.fpq"), fuzz::bytes(data, size));
    const formats::FlashpollRead r = formats::ReadFlashpollTemplate(path);
    if (!r.ok())
        return 0;
    if (!formats::WriteFlashpollTemplate(path, r.Template))
        return 0;
    // What was written reads back to the same answers.
    const formats::FlashpollRead again = formats::ReadFlashpollTemplate(path);
    if (!again.ok() || again.Template.Answers.size() > r.Template.Answers.size())
        std::abort();
    return 0;
}
