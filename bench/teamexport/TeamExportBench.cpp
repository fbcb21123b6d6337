// The team results workbook of a long team quiz: 10 rounds of 20 teams over 10 votes of 2,000
// keypads, from the rounds' files to the saved workbook. Aim: under 2 s.

#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/workbook/Workbook.h"
#include "team/TeamExport.h"
#include "team/TeamSetupFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tallix::team;

namespace {

constexpr int kRounds = 10;
constexpr int kTeams = 20;
constexpr int kVotes = 10;
constexpr int kKeypads = 2000;

struct Quiz
{
    Quiz()
    {
        QString lines;
        QStringList votes;
        for (int v = 0; v < kVotes; ++v) {
            tallix::formats::VoteDefinition d;
            d.AnswerCount = 4;
            d.VoteType = 2;
            d.StartFrom = 1;
            d.CorrectAnswers = v % 3 == 0 ? QStringLiteral("13") : QString::number(1 + v % 4);
            d.WeightedScores = {0, 1, 2, 3, 4};
            const QString name = QStringLiteral("q%1.tlx").arg(v);
            tallix::formats::WriteVoteDefinition(dir.filePath(name), d);
            votes << name;
            QString answers;
            for (int k = 0; k < kKeypads; ++k)
                answers += k % 9 == 0 ? QStringLiteral("-;") : QString::number(1 + (k + v) % 4) + QLatin1Char(';');
            lines += QStringLiteral("\"%1\",4,%2,\"%3\",\"09:00:00\",\"01/02/2026\"\r\n").arg(name).arg(kKeypads).arg(answers);
        }
        tallix::writeWholeFile(dir.filePath(QStringLiteral("votes.rec")), lines);
        TeamQuizSettings settings;
        settings.QuizVotes = votes;
        for (int t = 0; t < kTeams; ++t) {
            QStringList members;
            for (int k = t + 1; k <= kKeypads; k += kTeams)
                members << QString::number(k);
            settings.Teams.append({QStringLiteral("Team %1").arg(t + 1), MemberText(members), qint16(members.size())});
        }
        for (int r = 0; r < kRounds; ++r) {
            const QString name = QStringLiteral("round%1.tqz").arg(r + 1);
            SaveTeamQuizSetup(dir.filePath(name), settings);
            rounds << name;
        }
    }

    QTemporaryDir dir;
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
