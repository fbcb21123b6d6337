// The scatter graph of one item on four pairs with every keypad on one scale position, the worst
// case of the spreading, for 650 and 2,000 keypads (aim: under 0.2 s at 2,000); the spreading
// alone for the same numbers.

#include "common/Files.h"
#include "platform/chart/TChart.h"
#include "rirare/graph/ScatterData.h"
#include "rirare/graphwin/forms/xyVoteDistributionGraph.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

// Item 1 of Risks.mtx voted 3 by every keypad on assessments 1 to 8.
void writeOnePosition(RirareProcess &process, const QString &folder, int keypads)
{
    process.resultsFolder = folder;
    // The folder already ends in a slash, so file names are appended to it directly, here and for
    // votes.rec.
    process.processPath = folder + QStringLiteral("Risks.mtx");
    RiskItem item;
    item.itemNumber = 1;
    item.identifierLetter = QStringLiteral("A");
    item.text = QStringLiteral("Supplier fails to deliver");
    process.items = {item};
    QString text;
    // One "3;" for each keypad, so 650 keypads give 1,300 characters. Equal answers on every
    // assessment put all the points on one spot.
    const QString answers = QStringLiteral("3;").repeated(keypads);
    for (int a = 1; a <= 8; ++a) {
        process.assessments[size_t(a - 1)].active = true;
        process.assessmentNames[size_t(a - 1)] = QStringLiteral("Assessment %1").arg(a);
        process.scaleTexts[size_t(a - 1)] = QStringList(5, QStringLiteral("point"));
        // One line per assessment: the process path, the item number 1, "C" and the assessment
        // number, so the third begins with a path ending in Risks.mtx1C3. The 5 equals the number
        // of scale texts set above, and the count must match the number of answers that follow.
        text += QStringLiteral("\"%1Risks.mtx1C%2\",5,%3,\"%4\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                    .arg(folder)
                    .arg(a)
                    .arg(keypads)
                    .arg(answers);
    }
    writeWholeFile(folder + QStringLiteral("votes.rec"), text);
}

void BM_ScatterDraw(benchmark::State &bench)
{
    const int keypads = int(bench.range(0));
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    RirareProcess process;
    writeOnePosition(process, folder, keypads);
    VoteData vote;
    vote.votesFileFolder = folder;
    vote.installFolder = folder;
    Workshop workshop{process, vote, {}};
    GraphSession session;
    session.selectedItem = 0;
    xyVoteDistributionGraph window(workshop, session);
    window.resize(1920, 1080);
    for (auto _ : bench) {
        // Dropped inside the timed loop so that lines cached by one pass don't make the next one
        // cheaper.
        vote.lineCache.reset();
        window.drawGraphDistribution({1, 2, 3, 4, 5, 6, 7, 8});
        // The window is never shown, so grabbing it is what makes it paint; the painting is
        // thereby part of the measured time.
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_ScatterDraw)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ScatterBlobs(benchmark::State &bench)
{
    const int keypads = int(bench.range(0));
    for (auto _ : bench) {
        // The spreading works on the list it is given, so each pass needs a new one with all
        // points back at (3, 3). Building it is part of the measured time.
        QList<QPointF> points(keypads, QPointF(3, 3));
        ScatterBlobs(points, spreadStep(18));
        benchmark::DoNotOptimize(points.data());
    }
}
BENCHMARK(BM_ScatterBlobs)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
