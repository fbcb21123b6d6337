#pragma once

#include "common/Files.h"
#include "formats/VotesRec.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace tallix::bench {

// A long day's votes.rec of 5,000 lines (or `lines`) in a folder of its own: 50 votes (or
// `votes`), each run again and again, one minute apart; vote, date and time name the run in the
// middle of the file.
struct ResultsFile
{
    static constexpr int kLines = 5000;

    explicit ResultsFile(int keypads, int lines = kLines, int votes = 50)
    {
        using namespace tallix::formats;
        QString text;
        for (int line = 0; line < lines; ++line) {
            QList<float> values(keypads);
            for (int k = 0; k < keypads; ++k)
                values[k] = (k + line) % 7 == 0 ? keypad_value::NoAnswer : float(1 + (k + line) % 4);
            const QDateTime when(QDate(2026, 3, 1), QTime(0, 0).addSecs(60 * line));
            text += ResultsLine(QStringLiteral("/home/p/talk/q%1.tlx").arg(line % votes),
                4,
                keypads,
                EncodeEntries(values, keypads, EntryEncoding::Standard),
                when);
            if (line == lines / 2) {
                date = RegionalDateText(when.date());
                time = RegionalTimeText(when.time());
                vote = QStringLiteral("q%1.tlx").arg(line % votes);
            }
        }
        folder = dir.path() + QLatin1Char('/');
        path = folder + QStringLiteral("votes.rec");
        tallix::writeWholeFile(path, text);
    }
    QTemporaryDir dir;
    QString folder;  // ends in "/"
    QString path;
    QString vote;
    QString date;
    QString time;
};

// Times step over a results file of bench.range(0) keypads; what its last call gave is the
// counter named counter.
template<typename Step> void timeOverResultsFile(benchmark::State &bench, const char *counter, Step step)
{
    const ResultsFile file(int(bench.range(0)));
    double last = 0;
    for (auto _ : bench) {
        last = double(step(file));
        benchmark::DoNotOptimize(last);
    }
    bench.counters[counter] = last;
}

}  // namespace tallix::bench
