// Correcting and clearing results in a votes.rec of 2,000 lines of 2,000 keypads (aims: under
// 300 ms each), and loading one vote through an upper filter and ten demographic groups (aim:
// under 20 ms).

#include "common/Files.h"
#include "common/forms/ScriptedPrompt.h"
#include "formats/GroupFile.h"
#include "rirare/results/Maintenance.h"
#include "rirare/results/VoteLoading.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

// Every question gets its default answer (Yes, OK).
class Defaults : public ScriptedPrompt
{
public:
    // Registers the object itself as the prompt, so it has to live as long as the calls that may
    // ask something. The empty handler lets a question without a scripted answer go by.
    Defaults()
    {
        setUnexpectedHandler([](const QString &) {});
        setPrompt(this);
    }
    // Takes the registration back, so that no pointer to a destroyed prompt stays behind.
    ~Defaults() override { setPrompt(nullptr); }
};

// A results folder with a votes.rec of the asked size, one line for each i. The text of the file
// is kept in memory too, because clearing destroys the file's lines and the benchmark has to put
// them back.
struct BigWorkshop
{
    explicit BigWorkshop(int lines, int keypads)
    {
        folder = dir.path() + QLatin1Char('/');
        process.resultsFolder = folder;
        process.processPath = folder + QStringLiteral("risks.mtx");
        vote.votesFileFolder = folder;
        vote.votesFileMigrated = true;
        for (int i = 0; i < lines; ++i) {
            QString entries;
            for (int k = 0; k < keypads; ++k)
                entries += QString::number(1 + (k * 7 + i) % 9) + QLatin1Char(';');
            // Half the lines are another process's.
            text += QStringLiteral("\"%1%2.mtx%3C1\",9,%4,\"%5\",\"10:00:00\",\"18/12/2026\",\"\",\"\"\r\n")
                        .arg(folder, i % 2 ? QStringLiteral("other") : QStringLiteral("risks"))
                        .arg(i)
                        .arg(keypads)
                        .arg(entries);
        }
        writeWholeFile(folder + QStringLiteral("votes.rec"), text);
    }
    QTemporaryDir dir;
    QString folder;
    QString text;
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
};

void BM_StoreCorrectedVote(benchmark::State &bench)
{
    BigWorkshop big(2000, 2000);
    Defaults answers;
    qint16 value = 1;
    for (auto _ : bench) {
        // The value runs 2, 3 and so on to 9, then 1, so each pass stores an answer that differs
        // from the one stored before it.
        value = qint16(value % 9 + 1);
        modifyVoteResult(big.workshop, QStringLiteral("risks.mtx1000C1"), {{2, value}});
    }
}
BENCHMARK(BM_StoreCorrectedVote)->Unit(benchmark::kMillisecond);

void BM_ClearProcess(benchmark::State &bench)
{
    BigWorkshop big(2000, 2000);
    Defaults answers;
    for (auto _ : bench) {
        // The file is put back outside the measured time; without it every pass after the first
        // would clear a file already cleared.
        bench.PauseTiming();
        writeWholeFile(big.folder + QStringLiteral("votes.rec"), big.text);
        bench.ResumeTiming();
        // Declared inside the loop, so each pass starts with all three flags false whatever the
        // call before did with them.
        bool graphs = false, backup = false, activate = false;
        clearLiveData(big.workshop, false, graphs, backup, activate, QString());
    }
}
BENCHMARK(BM_ClearProcess)->Unit(benchmark::kMillisecond);

void BM_LoadFilteredVote(benchmark::State &bench)
{
    // With 200 lines, the vote loaded below, number 100, exists and belongs to risks.mtx.
    BigWorkshop big(200, 650);
    QString groups = QStringLiteral(":");
    QString lines;
    // Question 0 serves the upper filter; questions 1 to 10 become the demographic groups, joined
    // as :g1:g2: and so on to g10: with a colon at both ends.
    for (int q = 0; q < 11; ++q) {
        const QString question = QStringLiteral("q%1.tlx").arg(q);
        writeWholeFile(big.folder + question, QStringLiteral("\"3.0.0\",2\r\n"));
        formats::WriteGroupFile(
            formats::GroupFilePath(big.folder, QStringLiteral("g%1").arg(q)), {question, 1, false});
        if (q > 0)
            groups += QStringLiteral("g%1:").arg(q);
        QString entries;
        for (int k = 0; k < 650; ++k)
            entries += QString::number(1 + (k + q) % 2) + QLatin1Char(';');
        // For an even q the answers run 1;2;1;2; and for an odd q 2;1;2;1;, so questions next to
        // each other split the keypads in opposite ways.
        lines += QStringLiteral("\"%1%2\",2,650,\"%3\",\"t\",\"d\"\r\n").arg(big.folder, question, entries);
    }
    // Added behind the 200 lines that the fixture's constructor wrote; writing the whole file here
    // would lose the vote to be loaded.
    appendRecord(big.folder + QStringLiteral("votes.rec"), lines);
    big.process.subgroupFilterOn = true;
    big.process.subgroupFilterName = QStringLiteral("g0.grp");
    big.process.demographicFilterOn = true;
    big.process.demographicFilterNames = groups;
    big.vote.subgroupFilterOperator = 1;
    Defaults answers;
    for (auto _ : bench)
        benchmark::DoNotOptimize(loadVoteResult(big.workshop, QStringLiteral("risks.mtx100C1")));
}
BENCHMARK(BM_LoadFilteredVote)->Unit(benchmark::kMillisecond);

}  // namespace
