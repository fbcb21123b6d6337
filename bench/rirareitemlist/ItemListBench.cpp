// The item list of a large workshop: a fill of 200 items on nine assessments and a multiplot
// (aim: under 100 ms), and the list's orders by one assessment and cumulative over a votes.rec
// of 200 items x 9 assessments at 650 and 2,000 keypads (aim: under 0.5 s, the file read once
// per command).

#include "common/Files.h"
#include "rirare/itemlist/forms/xyVote.h"
#include "bench/rirareitemlist/NineAssessments.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

// The list window over 200 items, with saved averages in memory and, if keypads is above 0, a
// votes.rec of 1,800 lines. With 0 no file is written and the fill works from the items alone.
struct LargeWorkshop
{
    explicit LargeWorkshop(int keypads)
    {
        folder = dir.path() + QLatin1Char('/');
        makeNineAssessmentProcess(process, folder);
        process.multiplotSettings.enabled = true;
        process.multiplotSettings.included.fill(true);
        process.assessmentNames[9] = QStringLiteral("Combined");
        QString text;
        for (qint16 i = 0; i < 200; ++i) {
            RiskItem item;
            item.itemNumber = i;
            item.identifierIndex = i;
            item.text = QStringLiteral("Risk %1 of the plant, with a text of a usual length for a list item").arg(i);
            // Items 0, 3, 6 and so on stay unselected, 67 of the 200, so the list has rows of both
            // kinds.
            item.selectedForVoting = i % 3 != 0;
            item.notes = i % 2 ? QStringLiteral("notes") : QString();
            for (int a = 0; a < 9; ++a) {
                // The averages go from 1.0 to 8.9 and wrap after 80 steps: item 85 on the
                // assessment with a = 3 gets 88 % 80 = 8, so 1.8.
                item.savedAverage[size_t(a)] = 1 + float((i + a) % 80) / 10;
                item.diversity[size_t(a)] = float((i * a) % 100) / 100;
            }
            process.items.append(item);
            // The votes file counts assessments from 1, while the arrays above count from 0. The
            // test on keypads ends the loop at once when there are no votes to write.
            for (int a = 1; a <= 9 && keypads > 0; ++a) {
                QString entries;
                // Neighbouring keypads give different answers from 1 to 9: item 0 on assessment 1
                // starts 2;9;7;.
                for (int k = 0; k < keypads; ++k)
                    entries += QString::number(1 + (k * 7 + i + a) % 9) + QLatin1Char(';');
                text += QStringLiteral("\"%1workshop.mtx%2C%3\",9,%4,\"%5\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                            .arg(folder)
                            .arg(i)
                            .arg(a)
                            .arg(keypads)
                            .arg(entries);
            }
        }
        if (keypads > 0)
            writeWholeFile(folder + QStringLiteral("votes.rec"), text);
        vote.votesFileFolder = folder;
        list.setWorkshop(&workshop);
        list.resize(1920, 1080);
        list.show();
    }

    QTemporaryDir dir;
    QString folder;
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    // Declared last and so destroyed first, while the workshop it was given still exists.
    xyVote list{process};
};

void BM_FillOf200Items(benchmark::State &bench)
{
    LargeWorkshop w(0);
    for (auto _ : bench) {
        w.list.showRiskList();
        // The row count is handed to the benchmark so that the compiler keeps a use of the filled
        // grid.
        benchmark::DoNotOptimize(w.list.Grid_Items()->rows());
    }
}
BENCHMARK(BM_FillOf200Items)->Unit(benchmark::kMillisecond);

void BM_ReorderByOneAssessment(benchmark::State &bench)
{
    // The argument is the number of keypads: 650 makes 1,170,000 answers to read in a pass, 2,000
    // makes 3,600,000.
    LargeWorkshop w(int(bench.range(0)));
    bool descending = false;
    for (auto _ : bench) {
        // A fresh command: the results file is read again.
        w.vote.lineCache.reset();
        // The order turns with each pass, descending first, so a pass never asks for the order the
        // list already has.
        w.list.reorderByAssessment(3, descending = !descending);
    }
}
BENCHMARK(BM_ReorderByOneAssessment)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ReorderCumulative(benchmark::State &bench)
{
    LargeWorkshop w(int(bench.range(0)));
    bool descending = false;
    for (auto _ : bench) {
        // Dropping the cached lines keeps the reading of all nine assessments in each pass;
        // otherwise only the first would pay for it.
        w.vote.lineCache.reset();
        w.list.reorderCumulative(descending = !descending);
    }
}
BENCHMARK(BM_ReorderCumulative)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
