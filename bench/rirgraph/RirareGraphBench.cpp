// The matrix graph of a large workshop: 200 items on four pairs with two circle sets, pair lines
// and overlays, drawn from a votes.rec of 650 and of 2,000 keypads (aim: under 1 s); and the
// grouping of 800 labels piled on one spot (aim: under 100 ms).

#include "common/Files.h"
#include "rirare/graph/OverlapLists.h"
#include "rirare/graph/forms/xyVoteGraph.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

void BM_DrawGraph(benchmark::State &bench)
{
    const int keypads = int(bench.range(0));
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    RirareProcess process;
    process.resultsFolder = folder;
    process.processPath = folder + QStringLiteral("workshop.mtx");
    for (int a = 0; a < 9; ++a) {
        process.assessments[size_t(a)].active = true;
        process.scaleTexts[size_t(a)] = QStringList(5, QStringLiteral("point"));
        process.screens[size_t(a)].voteKind = 1;
        process.screens[size_t(a)].titleFont = FontSpec{QStringLiteral("Arial"), 16, true};
    }
    process.cofIAssessment = {8, 7};
    process.cofIPair = {1, 2};
    process.cofISizes[0] = {16, 16, 0};
    process.cofISizes[1] = {50, 50, 0};
    process.drawPairLines = {1, 1, 1};
    process.overlaysShown = 1;
    process.boundaries = {BoundaryLine{3, 1, 1, 255}, BoundaryLine{6, 0, 0, 255}};
    QString text;
    for (qint16 i = 0; i < 200; ++i) {
        RiskItem item;
        item.itemNumber = i;
        item.identifierIndex = i;
        item.selectedForVoting = true;
        item.voteOnAssessment[0] = true;
        for (int a = 1; a <= 9; ++a) {
            item.votedOnAssessment[size_t(a - 1)] = true;
            item.savedAverage[size_t(a - 1)] = 1 + float((i * 7 + a * 3) % 17) / 4;
            QString entries;
            for (int k = 0; k < keypads; ++k)
                entries += QString::number(1 + (k * 7 + i + a) % 5) + QLatin1Char(';');
            text += QStringLiteral("\"%1workshop.mtx%2C%3\",5,%4,\"%5\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                        .arg(folder)
                        .arg(i)
                        .arg(a)
                        .arg(keypads)
                        .arg(entries);
        }
        process.items.append(item);
    }
    writeWholeFile(folder + QStringLiteral("votes.rec"), text);
    VoteData vote;
    vote.votesFileFolder = folder;
    Workshop workshop{process, vote, {}};
    xyVoteGraph window(workshop, GraphHooks{});
    window.resize(1920, 1080);
    for (auto _ : bench) {
        // Each drawing reads the file again.
        vote.lineCache.reset();
        window.drawGraph({1, 2, 3, 4, 5, 6, 7, 8});
        benchmark::DoNotOptimize(window.scene().count(QStringLiteral("labelRiskRound4")));
    }
}
BENCHMARK(BM_DrawGraph)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_GroupLabelsOnOneSpot(benchmark::State &bench)
{
    PairLabels labels;
    for (int p = 0; p < 4; ++p) {
        labels[size_t(p)].append(LabelBox{QStringLiteral("T"), 0, 0, 300, 300, false});
        for (int i = 0; i < 200; ++i)
            labels[size_t(p)].append(LabelBox{QStringLiteral("L%1-%2").arg(p).arg(i), 5000, 4000, 300, 300, true});
    }
    for (auto _ : bench) {
        OverlapLists lists;
        createAllOverlapLists(lists, labels);
        benchmark::DoNotOptimize(lists.count());
    }
}
BENCHMARK(BM_GroupLabelsOnOneSpot)->Unit(benchmark::kMillisecond);

}  // namespace
