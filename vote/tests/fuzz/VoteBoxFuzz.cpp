// vbox.txt and ActiveKeypads.dat of the install folder on any content.
#include "formats/VoteDefinition.h"
#include "testing/FuzzInput.h"
#include "vote/VoteFiles.h"
#include "vote/VoteRunState.h"

// Stores one input under both file names in the scratch folder, then runs the vote box reader and
// the active keypads reader on it; the run state gets only its install folder, so its other fields
// keep their defaults.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const fuzz::Scratch &scratch = fuzz::Scratch::instance();
    const QByteArray content = fuzz::bytes(data, size);
    scratch.write(QStringLiteral("vbox.txt"), content);
    scratch.write(QStringLiteral("ActiveKeypads.dat"), content);
    formats::VoteDefinition def;
    vote::ReadVoteBoxPosition(scratch.folder(), def);
    vote::VoteRunState state;
    state.installFolder = scratch.folder();
    vote::ReadActiveKeypads(state);
    return 0;
}
