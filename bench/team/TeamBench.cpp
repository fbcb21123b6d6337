// Scoring a team quiz: 20 teams of 100 keypads each, 30 quiz votes over a votes.rec of 2,000
// keypads per line, with weights. Aim: under 100 ms.

#include "bench/TeamQuizFolder.h"
#include "team/TeamScoring.h"

#include <benchmark/benchmark.h>

using namespace tallix::team;

namespace {

constexpr int kTeams = 20;
constexpr int kVotes = 30;
constexpr int kKeypads = 2000;

struct TeamFolder : tallix::bench::TeamQuizFolder
{
    TeamFolder()
        : TeamQuizFolder(kVotes, kTeams, kKeypads)
    {
        settings.UseWeightings = 1;
        settings.TeamsShown = 5;
    }
};

void BM_ScoreTeams(benchmark::State &bench)
{
    TeamFolder folder;
    for (auto _ : bench) {
        TeamQuizSettings settings = folder.settings;
        TeamScore score = ScoreTeams(folder.dir.path(), settings, LoadTeamVotes(folder.dir.path(), settings.QuizVotes));
        benchmark::DoNotOptimize(score.places.data());
    }
}
BENCHMARK(BM_ScoreTeams)->Unit(benchmark::kMillisecond);

}  // namespace
