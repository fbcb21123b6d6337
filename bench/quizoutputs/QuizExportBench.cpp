// The quiz results workbook: 5 quiz rounds of 10 votes each, 2,000 keypads answering every vote,
// written with its formats and saved. Aim: under 3 s.

#include "common/Files.h"
#include "formats/TlxFile.h"
#include "formats/VoteDefinition.h"
#include "platform/workbook/Workbook.h"
#include "quiz/QuizResultsWorkbook.h"
#include "quiz/QuizSetupFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tallix::quiz;

namespace {

// ExportFolder writes the vote definitions, the quiz set-up files and one votes.rec into a
// temporary folder and keeps the rounds and names that go with them. The benchmark builds it once,
// outside the timed loop; each iteration then fills the first sheet of a fresh workbook from that
// folder and saves it. The input hangs together by name: a vote is called the same in its
// definition file, its round's list and its votes.rec line.
constexpr int kRounds = 5;
constexpr int kVotesPerRound = 10;
constexpr int kKeypads = 2000;

struct ExportFolder
{
    ExportFolder()
    {
        QString votes;
        for (int r = 0; r < kRounds; ++r) {
            QuizSettings settings;
            for (int v = 0; v < kVotesPerRound; ++v) {
                const QString name = QStringLiteral("r%1q%2.tlx").arg(r).arg(v);
                tallix::formats::VoteDefinition d;
                d.AnswerCount = 4;
                d.VoteType = 2;
                d.StartFrom = 1;
                d.CorrectAnswers = QString::number(1 + v % 4);
                d.WeightedScores = {0, 1, 2, 3, 4};
                tallix::formats::WriteVoteDefinition(dir.filePath(name), d);
                settings.Votes << name;
                QString answers;
                // Every ninth entry from k = 0 is a dash, 223 of the 2,000. The others spread over
                // the four answers: with v = 0, k = 1 to 4 give 2, 3, 4, 1.
                for (int k = 0; k < kKeypads; ++k)
                    answers += k % 9 == 0 ? QStringLiteral("-;") : QString::number(1 + (k + v) % 4) + QLatin1Char(';');
                votes += QStringLiteral("\"%1\",4,%2,\"%3\",\"09:00:00\",\"01/02/2026\"\r\n").arg(name).arg(kKeypads).arg(answers);
            }
            const QString quiz = QStringLiteral("round%1.quz").arg(r);
            SaveQuizSetup(dir.filePath(quiz), settings);
            rounds << QuizRound{quiz};
        }
        tallix::writeWholeFile(dir.filePath(QStringLiteral("votes.rec")), votes);
        // Steps of 3 name 667 keypads (1, 4, up to 1999), so the export meets keypads with and
        // without a participant.
        for (int k = 1; k <= kKeypads; k += 3)
            names << ParticipantName{QStringLiteral(" Participant %1").arg(k), k, 1};
    }

    QTemporaryDir dir;
    QList<QuizRound> rounds;
    NamesList names;
};

void BM_ExportQuizResults(benchmark::State &bench)
{
    const ExportFolder folder;
    for (auto _ : bench) {
        const auto book = tallix::workbook::Workbook::Add();
        const QuizResultsSheet sheet = WriteQuizResultsSheet(*book->Worksheets(1), folder.dir.path(), folder.rounds, folder.names);
        benchmark::DoNotOptimize(sheet.keypadCount);
        if (!book->SaveAs(folder.dir.filePath(QStringLiteral("results.xls"))))
            bench.SkipWithError("the workbook was not saved");
    }
}
BENCHMARK(BM_ExportQuizResults)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
