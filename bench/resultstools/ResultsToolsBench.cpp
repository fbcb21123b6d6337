// The results tools at meeting size: ten results files of 200 votes and 650 keypads merged
// (aim: under 1 s); a workbook of 200 votes and 2,000 keypads built and saved (aim: under
// 10 s); and in a series, a finished run's word to the start of the next entry (aim: under
// 0.3 s).

#include "common/Files.h"
#include "launchers/ChainPoll.h"
#include "platform/workbook/Workbook.h"
#include "tools/joinset/MergeResults.h"
#include "tools/sheetout/SheetExport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QByteArray resultsFile(int votes, int keypads, int seed)
{
    QByteArray text;
    for (int v = 0; v < votes; ++v) {
        QByteArray answers;
        for (int k = 0; k < keypads; ++k)
            answers += (k + seed) % 13 == 0 ? QByteArray("-;") : QByteArray::number((k * 7 + v + seed) % 10) + ';';
        text += "\"/shows/talk/q" + QByteArray::number(v) + ".tlx\",10," + QByteArray::number(keypads) + ",\""
            + answers + "\",\"09:00:00\",\"01/02/2026\"\r\n";
    }
    return text;
}

void BM_MergeTenFiles(benchmark::State &state)
{
    QList<QByteArray> files;
    for (int f = 0; f < 10; ++f)
        files << resultsFile(200, 650, f);
    for (auto _ : state) {
        QList<tallix::joinset::MergeFile> read;
        for (const QByteArray &f : files)
            read << tallix::joinset::ReadMergeFile(f);
        QList<tallix::joinset::VoteKey> names;
        tallix::joinset::CollectVoteNames(names, read);
        const QString text = tallix::joinset::MergedResultsText(read, names, QDateTime::currentDateTime());
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_MergeTenFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SheetoutWorkbook(benchmark::State &state)
{
    const QByteArray results = resultsFile(200, 2000, 0);
    QTemporaryDir dir;
    for (auto _ : state) {
        auto book
            = tallix::sheetout::BuildResultsWorkbook(results, {}, tallix::workbook::RowKeeping::WrittenOut);
        benchmark::DoNotOptimize(book->SaveAs(dir.filePath(QStringLiteral("votes.xls"))));
    }
}
BENCHMARK(BM_SheetoutWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1);

// A series whose runs end at once with "Vote finished": the time per entry is the runner's own
// from one word to the next start.
class InstantSeries : public tallix::launchers::ChainPoll
{
public:
    InstantSeries(const QString &install, QString show)
        : ChainPoll(install)
        , m_show(std::move(show))
    { }
    QList<qint64> startedAt;
    QElapsedTimer clock;

protected:
    bool attachPresentation(QString &folder) override
    {
        folder = m_show;
        return true;
    }
    void gotoSlide(int) override { }
    void endSlideShows() override { }
    std::optional<qint64> startProgram(const QString &, const QString &) override
    {
        startedAt << clock.elapsed();
        tallix::createMarker(m_installFolder + QStringLiteral("voteTerminated.txt"), QStringLiteral("\"Vote finished\",1"));
        return 1;
    }
    bool programEnded(qint64, int) override { return true; }
    void pressEnter() override { }

private:
    QString m_show;
};

void BM_SeriesWordToNextStart(benchmark::State &state)
{
    QTemporaryDir install;
    QTemporaryDir show;
    constexpr int kEntries = 5;
    QString list = QString::number(kEntries) + QStringLiteral("\r\n");
    for (int i = 0; i < kEntries; ++i)
        list += QStringLiteral("q%1.tlx,%1\r\n").arg(i + 1);
    list += QStringLiteral("#FALSE#,\"\",0,#FALSE#,#FALSE#\r\n");
    tallix::writeWholeFile(show.filePath(QStringLiteral("series.txt")), list);
    for (auto _ : state) {
        InstantSeries series(install.path() + QLatin1Char('/'), show.path() + QLatin1Char('/'));
        series.clock.start();
        series.Main(QStringLiteral("series.txt"));
        const qint64 gaps = series.startedAt.last() - series.startedAt.first();
        state.SetIterationTime(double(gaps) / 1000.0 / (kEntries - 1));
    }
}
BENCHMARK(BM_SeriesWordToNextStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
