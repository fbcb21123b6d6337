// A large workshop: saving and loading a process of 500 items, 50 categories and nine
// assessments of 10 points. The passwords are stored hashes, so no hashing is timed.

#include "common/Files.h"
#include "platform/crypto/PasswordHash.h"
#include "rirare/store/MtxCodec.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

// One size is used for the new process, the save and the load, so the size does not change between
// writing and reading.
const ReferenceSize kSize{19200, 16200};

RirareProcess largeProcess()
{
    RirareProcess p;
    NewProcessContext context;
    context.size = kSize;
    context.processPasswordHash = crypto::HashPassword("BENCH");
    context.subgroupPasswordHash = crypto::HashPassword("bench");
    initNewProcess(p, context);
    for (int i = 0; i < 500; ++i) {
        RiskItem item;
        item.text = QString("Risk %1: a supplier of key parts fails to deliver on time").arg(i);
        item.notes = "Raised in the spring review; owner to report monthly";
        item.identifierIndex = qint16(i);
        // Item numbers start at 1 while identifier indexes start at 0, so the item with index 499
        // has number 500.
        item.itemNumber = qint16(i + 1);
        item.selectedForVoting = true;
        item.voteOnAssessment.fill(true);
        item.owners = QStringList{"Finance"};
        item.rootCauses = QStringList{"Human", "Process"};
        item.benchmarkValues.fill(2.5f);
        item.box6Text = QString("R%1").arg(i);
        p.items << item;
    }
    // Drops whatever categories the new process came with, so that exactly 50 are saved.
    p.categories.clear();
    for (int c = 0; c < 50; ++c) {
        Category category{QString("Category %1").arg(c), {}, true, c % 2 == 0};
        // Each category takes ten items in a row: c = 0 holds 0 to 9 and c = 49 holds 490 to 499.
        // All 500 items are thus in one category each, and changing either count means changing
        // this range.
        for (int i = c * 10; i < c * 10 + 10; ++i)
            category.members << qint16(i);
        p.categories << category;
    }
    for (int k = 0; k < 9; ++k) {
        p.assessments[size_t(k)].active = true;
        // Emptied first so that the ten texts added below are the only ones and agree with the
        // pointCount of 10.
        p.scaleTexts[size_t(k)].clear();
        for (int j = 0; j < 10; ++j)
            p.scaleTexts[size_t(k)] << QString("Point %1 of assessment %2").arg(j + 1).arg(k + 1);
        p.screens[size_t(k)].pointCount = 10;
    }
    return p;
}

void BM_SaveProcess(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("workshop.mtx");
    RirareProcess p = largeProcess();
    for (auto _ : state)
        benchmark::DoNotOptimize(saveProcessFile(p, path, kSize).ok);
}
BENCHMARK(BM_SaveProcess)->Unit(benchmark::kMillisecond);

// The file is written once before the loop, so only loading is timed. The target starts as a copy
// of the saved process and is loaded over again in each pass, not created afresh.
void BM_LoadProcess(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("workshop.mtx");
    RirareProcess saved = largeProcess();
    saveProcessFile(saved, path, kSize);
    LoadHooks hooks;
    hooks.screens.size = kSize;
    RirareProcess p = saved;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadProcessFile(p, path, hooks));
}
BENCHMARK(BM_LoadProcess)->Unit(benchmark::kMillisecond);

}  // namespace
