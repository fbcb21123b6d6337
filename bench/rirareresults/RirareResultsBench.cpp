// The averages of a large workshop: 200 items on 9 assessments recomputed from a votes.rec of
// 1,800 lines, at 650 and 2,000 keypads (aim: under 1 s).

#include "common/Files.h"
#include "rirare/results/ListOrder.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

void BM_UpdateAllAverages(benchmark::State &bench)
{
    const int keypads = int(bench.range(0));
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    RirareProcess process;
    process.resultsFolder = folder;
    process.processPath = folder + QStringLiteral("workshop.mtx");
    for (int a = 0; a < 9; ++a) {
        process.assessments[size_t(a)].active = true;
        process.scaleTexts[size_t(a)] = QStringList(9, QStringLiteral("point"));
        process.screens[size_t(a)].voteKind = 1;
    }
    QString text;
    for (qint16 i = 0; i < 200; ++i) {
        RiskItem item;
        item.itemNumber = i;
        item.identifierIndex = i;
        process.items.append(item);
        for (int a = 1; a <= 9; ++a) {
            QString entries;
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
    writeWholeFile(folder + QStringLiteral("votes.rec"), text);
    VoteData vote;
    vote.votesFileFolder = folder;
    Workshop workshop{process, vote, {}};
    for (auto _ : bench) {
        // A fresh start each time: the file is read again.
        vote.lineCache.reset();
        updateAllAverages(workshop);
        benchmark::DoNotOptimize(process.items.front().savedAverage);
    }
    bench.counters["lines"] = 1800;
}
BENCHMARK(BM_UpdateAllAverages)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
