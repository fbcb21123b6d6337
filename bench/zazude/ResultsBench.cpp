// One stored run read back for a reshow: the chosen run of a vote from a votes.rec of 1,000 lines
// of 2,000 keypads (aim: under 50 ms).

#include "common/Files.h"
#include "formats/VotesRec.h"
#include "zazude/ResultsReader.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;

namespace {

// 1,000 lines: 20 votes run 50 times each, one minute apart.
struct ReshowResults
{
    static constexpr int kLines = 1000;
    static constexpr int kKeypads = 2000;

    ReshowResults()
    {
        using namespace tallix::formats;
        QString text;
        for (int line = 0; line < kLines; ++line) {
            QList<float> values(kKeypads);
            for (int k = 0; k < kKeypads; ++k)
                values[k] = (k + line) % 7 == 0 ? keypad_value::NoAnswer : float(1 + (k + line) % 4);
            const QDateTime when(QDate(2026, 3, 1), QTime(0, 0).addSecs(60 * line));
            text += ResultsLine(QStringLiteral("/home/p/talk/q%1.tlx").arg(line % 20),
                4,
                kKeypads,
                EncodeEntries(values, kKeypads, EntryEncoding::Standard),
                when);
        }
        state.PresentationFolder = dir.path();
        state.ZazudeMode = QStringLiteral("Display");
        tallix::writeWholeFile(dir.filePath(QStringLiteral("votes.rec")), text);
    }
    QTemporaryDir dir;
    zazude::ZazudeState state;
};

void BM_LoadChosenRun(benchmark::State &bench)
{
    ReshowResults results;
    results.state.ZazudeRunNumber = 25;  // a run in the middle of the file
    double keypads = 0;
    for (auto _ : bench) {
        QString file;
        const zazude::ReaderResult r
            = zazude::LoadDisplayResults(results.state, QStringLiteral("q7.tlx"), file);
        keypads = r.found ? results.state.Run.LastKeypad : -1;
        benchmark::DoNotOptimize(keypads);
    }
    bench.counters["keypads"] = keypads;
}
BENCHMARK(BM_LoadChosenRun)->Unit(benchmark::kMillisecond);

}  // namespace
