// Scoring a team quiz: 20 teams of 100 keypads each, 30 quiz votes over a votes.rec of 2,000
// keypads per line, with weights. Aim: under 100 ms.

#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "team/TeamScoring.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tallix::team;

namespace {

constexpr int kTeams = 20;
constexpr int kVotes = 30;
constexpr int kKeypads = 2000;

struct TeamFolder
{
    TeamFolder()
    {
        QString votes;
        for (int v = 0; v < kVotes; ++v) {
            tallix::formats::VoteDefinition d;
            d.AnswerCount = 4;
            d.VoteType = 2;
            d.StartFrom = 1;
            d.CorrectAnswers = v % 3 == 0 ? QStringLiteral("13") : QString::number(1 + v % 4);
            d.WeightedScores = {0, 1, 2, 3, 4};
            const QString name = QStringLiteral("q%1.tlx").arg(v);
            tallix::formats::WriteVoteDefinition(dir.filePath(name), d);
            settings.QuizVotes << name;
            QString answers;
            for (int k = 0; k < kKeypads; ++k)
                answers += k % 9 == 0 ? QStringLiteral("-;") : QString::number(1 + (k + v) % 4) + QLatin1Char(';');
            votes += QStringLiteral("\"%1\",4,%2,\"%3\",\"09:00:00\",\"01/02/2026\"\r\n").arg(name).arg(kKeypads).arg(answers);
        }
        tallix::writeWholeFile(dir.filePath(QStringLiteral("votes.rec")), votes);
        for (int t = 0; t < kTeams; ++t) {
            QStringList members;
            for (int k = t + 1; k <= kKeypads; k += kTeams)
                members << QString::number(k);
            settings.Teams.append({QStringLiteral("Team %1").arg(t + 1), MemberText(members), qint16(members.size())});
        }
        settings.UseWeightings = 1;
        settings.TeamsShown = 5;
    }

    QTemporaryDir dir;
    TeamQuizSettings settings;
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
