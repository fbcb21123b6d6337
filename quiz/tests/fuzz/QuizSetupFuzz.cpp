// A quiz set-up file (.quz) on any content: read, written back and read again; a file naming
// more than can be shown is refused whole.
#include "quiz/QuizSetupFile.h"
#include "quiz/SetupRecords.h"
#include "testing/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const fuzz::Scratch &scratch = fuzz::Scratch::instance();
    scratch.write(QStringLiteral("q1.tlx"), "1");
    const QString path = scratch.write(QStringLiteral("quiz.quz"), fuzz::bytes(data, size));
    quiz::QuizSettings settings;
    const quiz::QuizSetupLoad load = quiz::LoadQuizSetup(path, scratch.folder(), settings);
    if (load.problem && load.found)
        std::abort();
    if (!load.found)
        return 0;
    if (settings.Votes.size() > quiz::kMaxSetupVotes || settings.KeypadsShown > quiz::kMaxSetupPlaces
        || settings.RowTextLayout.size() != settings.KeypadsShown)
        std::abort();
    // What was written reads back to the same votes and places.
    scratch.write(QStringLiteral("again.quz"), quiz::QuizSetupText(settings).toUtf8());
    quiz::QuizSettings again;
    if (!quiz::LoadQuizSetup(scratch.folder() + QStringLiteral("again.quz"), scratch.folder(), again).found
        || again.Votes != settings.Votes || again.KeypadsShown != settings.KeypadsShown)
        std::abort();
    return 0;
}
