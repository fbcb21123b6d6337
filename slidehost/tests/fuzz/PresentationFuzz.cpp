// The presentation description on any content.
#include "slidehost/Presentation.h"
#include "slidehost/PresentationFile.h"
#include "testing/FuzzInput.h"

// Parses the fuzzer's bytes as a presentation description into a fresh object and, only when that
// succeeds, serialises the result, so both directions get exercised.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    slidehost::Presentation presentation;
    if (slidehost::parsePresentation(fuzz::bytes(data, size), fuzz::Scratch::instance().folder(), presentation).ok)
        slidehost::serialisePresentation(presentation);
    return 0;
}
