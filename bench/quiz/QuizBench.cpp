// Scoring a quiz: 20 quiz votes over a votes.rec of 1,000 lines (each vote rerun, the other lines
// earlier votes), 650 or 2,000 keypads, with response times and weights. Aim: under 200 ms.

#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "quiz/QuizScoring.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tallix::quiz;

namespace {

constexpr int kVotes = 20;
constexpr int kLines = 1000;

// A presentation folder of the quiz, kept for the benchmark's run.
struct QuizFolder
{
    explicit QuizFolder(int keypads)
    {
        for (int v = 0; v < kVotes; ++v) {
            tallix::formats::VoteDefinition d;
            d.AnswerCount = 4;
            d.VoteType = 2;
            d.StartFrom = 1;
            d.CorrectAnswers = QString::number(1 + v % 4);
            d.WeightedScores = {0, 1, 2, 3, 4};
            tallix::formats::WriteVoteDefinition(dir.filePath(QStringLiteral("q%1.tlx").arg(v)), d);
            settings.Votes << QStringLiteral("q%1.tlx").arg(v);
        }
        settings.UseWeightings = 1;
        QString votes;
        QString times;
        for (int line = 0; line < kLines; ++line) {
            const int v = line % (kVotes * 2);  // half the lines are votes outside the quiz
            QString answers;
            QString seconds;
            for (int k = 0; k < keypads; ++k) {
                answers += k % 9 == 0 ? QStringLiteral("-;") : QString::number(1 + (k + line) % 4) + QLatin1Char(';');
                seconds += QStringLiteral("%1,%2;").arg(k % 20).arg(k % 100, 2, 10, QLatin1Char('0'));
            }
            votes += QStringLiteral("\"q%1.tlx\",4,%2,\"%3\",\"09:00:00\",\"01/02/2026\"\r\n").arg(v).arg(keypads).arg(answers);
            times += QStringLiteral("\"C:\\talk\\q%1.tlx\",4,%2,\"%3\",\"09:00:00\",\"01.02.2026\"\r\n")
                         .arg(v)
                         .arg(keypads)
                         .arg(seconds);
        }
        tallix::writeWholeFile(dir.filePath(QStringLiteral("votes.rec")), votes);
        tallix::writeWholeFile(dir.filePath(QStringLiteral("response.rec")), times);
    }

    QTemporaryDir dir;
    QuizSettings settings;
};

void BM_ScoreQuiz(benchmark::State &bench)
{
    QuizFolder folder(int(bench.range(0)));
    for (auto _ : bench) {
        QuizSettings settings = folder.settings;
        QuizScore score = ScoreQuiz(folder.dir.path(), settings);
        benchmark::DoNotOptimize(score.Ranking.data());
    }
}
BENCHMARK(BM_ScoreQuiz)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
