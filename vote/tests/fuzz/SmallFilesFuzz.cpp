// The small hand-over files of the install and presentation folders on any content: the result
// word, the current slide, the active keypads, tlx.ini, the vote box position and the quiz's
// vote slide list. Each reader gets the same bytes under its file's name.
#include "common/VoteStatus.h"
#include "formats/VoteBoxFile.h"
#include "formats/VoteDefinition.h"
#include "quiz/QuizMarkers.h"
#include "quiz/QuizVoteList.h"
#include "team/TeamScoring.h"
#include "testing/FuzzInput.h"
#include "vote/VoteFiles.h"
#include "vote/VoteRunState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const fuzz::Scratch &scratch = fuzz::Scratch::instance();
    const QByteArray content = fuzz::bytes(data, size);
    for (const char *name : {"voteTerminated.txt", "currentSlide.txt", "ActiveKeypads.dat", "tlx.ini", "quizslds.txt"})
        scratch.write(QString::fromLatin1(name), content);
    scratch.write(formats::VoteBoxFilePath(scratch.folder()).mid(scratch.folder().size()), content);
    const QString folder = scratch.folder();
    ReadVoteStatus(folder);
    quiz::GetCurrentSlide(folder, 0, [] { return 1; });
    quiz::ReadOfferedVotes(folder);
    team::LoadAvailableVotes(folder);
    vote::VoteRunState state;
    state.installFolder = folder;
    state.presentationFolder = folder;
    state.keypadsHi = 40;
    vote::ReadActiveKeypads(state);
    vote::ReadChartFadeSetting(state);
    formats::VoteDefinition def;
    vote::ReadVoteBoxPosition(folder, def);
    return 0;
}
