// A team file (.tqt) on any content: parsed, and its text parsed again to as many teams.
#include "team/TeamList.h"
#include "testing/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace tallix;
    fuzz::ensureApplication();
    const team::TeamList teams = team::ParseTeamFile(QString::fromUtf8(fuzz::bytes(data, size)));
    for (const team::QuizTeam &t : teams) {
        for (int k = 1; k <= qMin<int>(t.MemberCount, 64); ++k)
            team::GetTeamMember(t.Members, k);
        team::TeamMembers(t);
    }
    team::ParseTeamFile(team::TeamFileText(teams));
    return 0;
}
