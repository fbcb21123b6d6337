// A team quiz set-up file (.tqz) on any content: read and bounded, written back and read again.
#include "quiz/SetupRecords.h"
#include "team/TeamSetupFile.h"
#include "testing/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const fuzz::Scratch &scratch = fuzz::Scratch::instance();
    const QString path = scratch.write(QStringLiteral("team.tqz"), fuzz::bytes(data, size));
    team::TeamQuizSettings settings;
    const team::TeamSetupLoad load = team::LoadTeamQuizSetup(path, settings);
    // A refused file must not also count as found. Aborting is how a broken rule reaches the
    // fuzzer as a crash.
    if (load.refused && load.found)
        std::abort();
    if (!load.found)
        return 0;
    // The limits must hold for whatever counts the input claims, as later code sizes its work by
    // them.
    if (settings.QuizVotes.size() > quiz::kMaxSetupVotes || settings.Teams.size() > quiz::kMaxSetupTeams
        || settings.TeamsShown > quiz::kMaxSetupPlaces)
        std::abort();
    scratch.write(QStringLiteral("again.tqz"), team::TeamSetupText(settings).toUtf8());
    team::TeamQuizSettings again;
    // Whatever settings the first read produced, their text must be found and read again.
    if (!team::LoadTeamQuizSetup(scratch.folder() + QStringLiteral("again.tqz"), again).found)
        std::abort();
    return 0;
}
