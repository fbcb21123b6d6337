// The results file of a long day: listing the runs of a votes.rec of 5,000 lines and reading one
// run back, at 650 and 2,000 keypads.

#include "common/Files.h"
#include "formats/VotesRec.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::formats;

namespace {

constexpr int kLines = 5000;

// votes.rec in a folder of its own: 50 votes, each run 100 times, one minute apart.
struct ResultsFile
{
    explicit ResultsFile(int keypads)
    {
        QString text;
        for (int line = 0; line < kLines; ++line) {
            QList<float> values(keypads);
            for (int k = 0; k < keypads; ++k)
                values[k] = (k + line) % 7 == 0 ? keypad_value::NoAnswer : float(1 + (k + line) % 4);
            const QDateTime when(QDate(2026, 3, 1), QTime(0, 0).addSecs(60 * line));
            text += ResultsLine(QStringLiteral("/home/p/talk/q%1.tlx").arg(line % 50),
                4,
                keypads,
                EncodeEntries(values, keypads, EntryEncoding::Standard),
                when);
            if (line == kLines / 2) {
                date = RegionalDateText(when.date());
                time = RegionalTimeText(when.time());
                vote = QStringLiteral("q%1.tlx").arg(line % 50);
            }
        }
        folder = dir.path() + QLatin1Char('/');
        tallix::writeWholeFile(folder + QStringLiteral("votes.rec"), text);
    }
    QTemporaryDir dir;
    QString folder;
    QString vote;
    QString date;
    QString time;
};

void BM_ListRuns(benchmark::State &bench)
{
    const ResultsFile file(int(bench.range(0)));
    qsizetype runs = 0;
    for (auto _ : bench) {
        const std::optional<QByteArray> bytes
            = tallix::readWholeBytes(file.folder + QStringLiteral("votes.rec"));
        runs = bytes ? ListRuns(*bytes).size() : -1;
        benchmark::DoNotOptimize(runs);
    }
    bench.counters["runs"] = double(runs);
}
BENCHMARK(BM_ListRuns)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ReadOneRun(benchmark::State &bench)
{
    const ResultsFile file(int(bench.range(0)));
    qint32 keypads = 0;
    for (auto _ : bench) {
        QString resultsFile;
        const auto run
            = formats::LoadVoteResultsByTime(file.vote, resultsFile, file.date, file.time, file.folder);
        keypads = run ? run->keypadCount : -1;
        benchmark::DoNotOptimize(keypads);
    }
    bench.counters["keypads"] = keypads;
}
BENCHMARK(BM_ReadOneRun)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
