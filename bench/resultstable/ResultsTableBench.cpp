// The results tables of a long meeting: 50 votes of 2,000 keypads, from the load to the tables
// shown (aim: under 2 s), and their workbook built and saved (aim: under 3 s).

#include "common/Files.h"
#include "platform/workbook/Workbook.h"
#include "quiz/resultstable/ResultsWorkbook.h"
#include "quiz/resultstable/frmResultsTable.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tallix::results;

namespace {

// Meeting makes the same votes in two forms: a list of TableVote with titles, texts and
// weightings, and a votes.rec in a temporary folder with what the keypads answered. Both
// benchmarks hand the list to loadFromVotes and give the window the folder through its host. The
// first times a new window from its making to its filled tables, the second only the workbook made
// from tables loaded beforehand.
constexpr int kVotes = 50;
constexpr int kKeypads = 2000;

struct Meeting
{
    Meeting()
    {
        QString lines;
        for (int v = 0; v < kVotes; ++v) {
            TableVote vote;
            vote.Name = QStringLiteral("q%1.tlx").arg(v);
            vote.AnswerCount = 5;
            vote.FirstValue = 1;
            vote.Kind = QStringLiteral("0");
            vote.CorrectAnswer = QString::number(1 + v % 5);
            vote.Weightings = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"),
                QStringLiteral("3"), QStringLiteral("1")};
            vote.hasTitle = true;
            vote.SlideTitle = QStringLiteral("Question %1").arg(v + 1);
            vote.hasBody = true;
            // Five paragraphs parted by carriage returns, one for each of the five answers.
            vote.BodyText = QStringLiteral("One\rTwo\rThree\rFour\rFive");
            votes.append(vote);
            QString answers;
            // Every eleventh entry is a dash, 182 of the 2,000; the factor 7 mixes the rest, so
            // with v = 0, k = 1, 2, 3 give 3, 5, 2.
            for (int k = 0; k < kKeypads; ++k)
                answers += k % 11 == 0 ? QStringLiteral("-;") : QString::number(1 + (k * 7 + v) % 5) + QLatin1Char(';');
            lines += QStringLiteral("\"%1\",5,%2,\"%3\",\"09:00:00\",\"01/02/2026\"\r\n").arg(vote.Name).arg(kKeypads).arg(answers);
        }
        tallix::writeWholeFile(dir.filePath(QStringLiteral("votes.rec")), lines);
    }

    QTemporaryDir dir;
    QList<TableVote> votes;
};

void BM_LoadAndShowTables(benchmark::State &bench)
{
    Meeting meeting;
    for (auto _ : bench) {
        // Host and window are made anew in each iteration, so no table is left from the last load;
        // making and destroying them counts in the time.
        ResultsHost host;
        host.presentationFolder = meeting.dir.path();
        frmResultsTable window(host);
        window.show();
        window.loadFromVotes(meeting.votes);
        benchmark::DoNotOptimize(window.tables().keypads.rowCount());
    }
}
BENCHMARK(BM_LoadAndShowTables)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildAndSaveWorkbook(benchmark::State &bench)
{
    Meeting meeting;
    ResultsHost host;
    host.presentationFolder = meeting.dir.path();
    frmResultsTable window(host);
    window.loadFromVotes(meeting.votes);
    // Each iteration saves to this one path, so from the second on the save meets the file of the
    // one before.
    const QString path = meeting.dir.filePath(QStringLiteral("summary.xls"));
    for (auto _ : bench) {
        const auto book = BuildResultsWorkbook(window.tables());
        if (!book->SaveAs(path))
            bench.SkipWithError("the workbook was not saved");
    }
}
BENCHMARK(BM_BuildAndSaveWorkbook)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
