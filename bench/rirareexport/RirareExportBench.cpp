// A large workshop's results written out: 200 items on 9 assessments, a votes.rec of 1,800
// lines at 650 and 2,000 keypads and postal votes for every vote (aims on two cores: the
// comma-separated file under 400 ms, the workbook under 1 s and 50 MiB at its peak). Beside it,
// libxlsxwriter's constant-memory mode writing the same keypad blocks, for reference. Peak memory
// ("peak_MiB") is the process's: run one benchmark per process (--benchmark_filter) to read it.
// The workbook packs its keypad rows on a second thread: its CPU time is the whole process's.

#include "common/Files.h"
#include "platform/workbook/Workbook.h"
#include "rirare/dataio/MeetingWorkbook.h"

#include <QFile>
#include <QTemporaryDir>

#include <array>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <xlsxwriter.h>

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

// Resident memory in KiB ("VmRSS", or the high-water mark "VmHWM") of this process.
double residentKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field)) + 1).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// The peak from here on: the kernel's high-water mark starts again at the present size.
double startPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    return residentKiB("VmRSS:");
}

// peak_MiB: the process at its highest; export_MiB: what the export added to the data set up.
void countPeak(benchmark::State &bench, double before)
{
    const double peak = residentKiB("VmHWM:");
    bench.counters["peak_MiB"] = peak / 1024.0;
    bench.counters["export_MiB"] = (peak - before) / 1024.0;
}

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
    const double before = startPeak();
    for (auto _ : bench) {
        w.vote.lineCache.reset();
        auto book = meetingWorkbook(w.workshop, w.choices, gridCopyOf(w.process), {}, KeypadRows::WrittenOut);
        book->SaveAs(w.folder + QStringLiteral("out.xlsx"));
        benchmark::DoNotOptimize(book.get());
    }
    countPeak(bench, before);
}
BENCHMARK(BM_MeetingWorkbook)
    ->Arg(650)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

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

// libxlsxwriter, constant memory: the keypad blocks of the meeting workbook (a title row, a
// keypad row, an average and one answer per keypad on each assessment's row, answers filled by
// their option) from the same votes.rec lines.
void BM_MeetingKeypadsLibxlsxwriter(benchmark::State &bench)
{
    const int keypads = int(bench.range(0));
    LargeWorkshop w(keypads);
    const double before = startPeak();
    for (auto _ : bench) {
        const QByteArray path = QFile::encodeName(w.folder + QStringLiteral("reference.xlsx"));
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook *book = workbook_new_opt(path.constData(), &options);
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Keypads");
        std::array<lxw_format *, 10> fills{};
        for (int v = 1; v <= 9; ++v) {
            fills[size_t(v)] = workbook_add_format(book);
            format_set_bg_color(fills[size_t(v)], lxw_color_t(0x102030 * v & 0xffffff));
        }
        lxw_format *wrapped = workbook_add_format(book);
        format_set_text_wrap(wrapped);
        lxw_row_t row = 0;
        for (qsizetype i = 0; i < w.process.items.size(); ++i) {
            worksheet_write_string(sheet, row, 0, w.process.items[i].text.toUtf8().constData(), nullptr);
            ++row;
            worksheet_write_string(sheet, row, 1, "Average", wrapped);
            for (int k = 0; k < keypads; ++k)
                worksheet_write_string(sheet, row, lxw_col_t(2 + k), QByteArray::number(k + 1).constData(), wrapped);
            ++row;
            for (int a = 1; a <= 9; ++a) {
                worksheet_write_string(sheet, row, 0, "Assessment", nullptr);
                worksheet_write_number(sheet, row, 1, 5.0, nullptr);
                for (int k = 0; k < keypads; ++k) {
                    const int v = 1 + (k * 7 + int(i) + a) % 9;
                    worksheet_write_number(sheet, row, lxw_col_t(2 + k), v, fills[size_t(v)]);
                }
                ++row;
            }
            ++row;
        }
        const lxw_error result = workbook_close(book);
        if (result != LXW_NO_ERROR)
            bench.SkipWithError(lxw_strerror(result));
    }
    countPeak(bench, before);
}
BENCHMARK(BM_MeetingKeypadsLibxlsxwriter)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
