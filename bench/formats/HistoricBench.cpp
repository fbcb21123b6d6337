// The editor's earlier runs of a vote in a long day's results file: the list of its runs and
// one run read back by date and time, at 650 and 2,000 keypads.

#include "columns/HistoricVotes.h"
#include "common/Files.h"
#include "formats/VotesRec.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;

namespace {

constexpr int kLines = 5000;

// votes.rec of 5,000 lines: 50 votes, each run 100 times, one minute apart.
struct ResultsFile
{
    explicit ResultsFile(int keypads)
    {
        QString text;
        for (int line = 0; line < kLines; ++line) {
            QList<float> values(keypads);
            for (int k = 0; k < keypads; ++k)
                values[k] = (k + line) % 7 == 0 ? formats::keypad_value::NoAnswer : float(1 + (k + line) % 4);
            const QDateTime when(QDate(2026, 3, 1), QTime(0, 0).addSecs(60 * line));
            text += formats::ResultsLine(QStringLiteral("/home/p/talk/q%1.tlx").arg(line % 50),
                4,
                keypads,
                formats::EncodeEntries(values, keypads, formats::EntryEncoding::Standard),
                when);
            if (line == kLines / 2) {
                date = formats::RegionalDateText(when.date());
                time = formats::RegionalTimeText(when.time());
                vote = QStringLiteral("q%1.tlx").arg(line % 50);
            }
        }
        path = dir.filePath(QStringLiteral("votes.rec"));
        tallix::writeWholeFile(path, text);
    }
    QTemporaryDir dir;
    QString path;
    QString vote;
    QString date;
    QString time;
};

void BM_HistoricRunList(benchmark::State &bench)
{
    const ResultsFile file(int(bench.range(0)));
    qsizetype runs = 0;
    for (auto _ : bench) {
        runs = columns::HistoricRunList(file.path, file.vote).size();
        benchmark::DoNotOptimize(runs);
    }
    bench.counters["runs"] = double(runs);
}
BENCHMARK(BM_HistoricRunList)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ReadHistoricVotes(benchmark::State &bench)
{
    const ResultsFile file(int(bench.range(0)));
    formats::HistoricSource source;
    source.VoteName = file.vote;
    qint32 keypads = 0;
    for (auto _ : bench) {
        QString path = file.path;
        columns::HistoricInput input;
        keypads = columns::ReadHistoricVotes(source, path, file.date, file.time, QString(), input)
            ? input.KeypadCount
            : -1;
        benchmark::DoNotOptimize(keypads);
    }
    bench.counters["keypads"] = keypads;
}
BENCHMARK(BM_ReadHistoricVotes)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
