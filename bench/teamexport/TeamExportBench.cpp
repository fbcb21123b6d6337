// The team results workbook of a long team quiz: 10 rounds of 20 teams over 10 votes of 2,000
// keypads, from the rounds' files to the saved workbook. Aim: under 2 s.

#include "bench/TeamQuizFolder.h"
#include "platform/workbook/Workbook.h"
#include "team/export/TeamExport.h"
#include "team/TeamSetupFile.h"

#include <benchmark/benchmark.h>

using namespace tallix::team;

namespace {

constexpr int kRounds = 10;
constexpr int kTeams = 20;
constexpr int kVotes = 10;
constexpr int kKeypads = 2000;

struct Quiz : tallix::bench::TeamQuizFolder
{
    Quiz()
        : TeamQuizFolder(kVotes, kTeams, kKeypads)
    {
        for (int r = 0; r < kRounds; ++r) {
            const QString name = QStringLiteral("round%1.tqz").arg(r + 1);
            SaveTeamQuizSetup(dir.filePath(name), settings);
            rounds << name;
        }
    }

    QStringList rounds;
};

void BM_TeamResultsWorkbook(benchmark::State &bench)
{
    Quiz quiz;
    const QString path = quiz.dir.filePath(QStringLiteral("teams.xls"));
    for (auto _ : bench) {
        const auto book = BuildTeamResultsWorkbook(LoadExportRounds(quiz.dir.path(), quiz.rounds));
        if (!book->SaveAs(path))
            bench.SkipWithError("the workbook was not saved");
    }
}
BENCHMARK(BM_TeamResultsWorkbook)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
