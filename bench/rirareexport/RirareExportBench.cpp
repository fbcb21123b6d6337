// A large workshop's results written out: 200 items on 9 assessments, a votes.rec of 1,800
// lines at 650 and 2,000 keypads and postal votes for every vote (aims: the comma-separated file
// under 3 s, the workbook under 6 s).

#include "common/Files.h"
#include "rirare/dataio/MeetingWorkbook.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

struct LargeWorkshop
{
    explicit LargeWorkshop(int keypads)
    {
        folder = dir.path() + QLatin1Char('/');
        process.resultsFolder = folder;
        process.processPath = folder + QStringLiteral("workshop.mtx");
        process.voteSource = 2;
        for (int a = 0; a < 9; ++a) {
            process.assessments[size_t(a)].active = true;
            process.assessmentNames[size_t(a)] = QStringLiteral("Assessment %1").arg(a + 1);
            process.scaleTexts[size_t(a)] = QStringList(9, QStringLiteral("point"));
            choices.assessments[size_t(a)] = true;
        }
        QString votes;
        QString postal;
        for (qint16 i = 0; i < 200; ++i) {
            RiskItem item;
            item.itemNumber = i;
            item.identifierIndex = i;
            item.identifierLetter = QString(QChar(u'A' + i % 26)) + (i >= 26 ? QString::number(i / 26 + 1) : QString());
            item.text = QStringLiteral("Item %1 of the large workshop").arg(i);
            item.selectedForVoting = true;
            process.items.append(item);
            choices.items << true;
            for (int a = 1; a <= 9; ++a) {
                QString entries;
                for (int k = 0; k < keypads; ++k)
                    entries += QString::number(1 + (k * 7 + i + a) % 9) + QLatin1Char(';');
                votes += QStringLiteral("\"%1workshop.mtx%2C%3\",9,%4,\"%5\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                             .arg(folder)
                             .arg(i)
                             .arg(a)
                             .arg(keypads)
                             .arg(entries);
                postal += QStringLiteral("\"workshop.mtx%1C%2\",\"12345X-\"\r\n").arg(i).arg(a);
            }
        }
        writeWholeFile(folder + QStringLiteral("votes.rec"), votes);
        writeWholeFile(folder + QStringLiteral("workshop.pst"), postal);
        vote.votesFileFolder = folder;
    }

    QTemporaryDir dir;
    QString folder;
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    MeetingExportChoices choices;
};

void BM_MeetingCsv(benchmark::State &bench)
{
    LargeWorkshop w(int(bench.range(0)));
    for (auto _ : bench) {
        w.vote.lineCache.reset();
        const QString text = meetingCsvText(w.workshop, w.choices);
        writeWholeFile(w.folder + QStringLiteral("out.csv"), text);
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_MeetingCsv)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MeetingWorkbook(benchmark::State &bench)
{
    LargeWorkshop w(int(bench.range(0)));
    for (auto _ : bench) {
        w.vote.lineCache.reset();
        auto book = meetingWorkbook(w.workshop, w.choices, gridCopyOf(w.process));
        book->SaveAs(w.folder + QStringLiteral("out.xls"));
        benchmark::DoNotOptimize(book.get());
    }
}
BENCHMARK(BM_MeetingWorkbook)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The workbook in memory only, to tell building from writing.
void BM_MeetingWorkbookBuild(benchmark::State &bench)
{
    LargeWorkshop w(int(bench.range(0)));
    for (auto _ : bench) {
        w.vote.lineCache.reset();
        auto book = meetingWorkbook(w.workshop, w.choices, gridCopyOf(w.process));
        benchmark::DoNotOptimize(book.get());
    }
}
BENCHMARK(BM_MeetingWorkbookBuild)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
