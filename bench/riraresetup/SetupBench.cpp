// A large new workshop: 5,000 typed items made into items and saved (aim: under 0.5 s), and the
// categories editor opening on 2,000 items and inserting them all (aim: under 300 ms).

#include "rirare/setup/WizardRules.h"
#include "rirare/setup/forms/CategoryForms.h"
#include "rirare/store/MtxCodec.h"

#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;
using namespace tallix::rirare;

namespace {

// Gives one line per item, each ended by a line break, numbered from 0: a count of 2 gives "Risk
// 0: ..." and "Risk 1: ...".
QString typedItems(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("Risk %1: a supplier of key parts fails to deliver on time\n").arg(i);
    return text;
}

// The text is built before timing starts. The process is kept between passes, so from the second
// one on createRiskList works on a process that has already been filled.
void BM_TypedItemsMadeAndSaved(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString text = typedItems(5000);
    RirareProcess process;
    initNewProcess(process, NewProcessContext{});
    for (auto _ : state) {
        createRiskList(process, QStringLiteral("Risks"), text);
        benchmark::DoNotOptimize(saveProcessFile(process, dir.filePath(QStringLiteral("IM-1.mtx")), ReferenceSize()));
    }
}
BENCHMARK(BM_TypedItemsMadeAndSaved)->Unit(benchmark::kMillisecond);

// Each pass starts from a copy of the base, so the inserts of one pass cannot leave the category
// filled for the next. The copy and the editor's construction are timed too.
void BM_CategoriesEditorInsertsAll(benchmark::State &state)
{
    RirareProcess base;
    initNewProcess(base, NewProcessContext{});
    createRiskList(base, QStringLiteral("Risks"), typedItems(2000));
    Category named;
    named.name = QStringLiteral("All");
    base.categories.append(named);
    for (auto _ : state) {
        RirareProcess process = base;
        xyVoteCategories editor(process, ReferenceSize());
        // The current row and the selection must be set before the click, which acts on them.
        editor.List2->setCurrentRow(1);
        editor.List1->selectAll();
        editor.Command4_Click();
        benchmark::DoNotOptimize(editor.List3->count());
    }
}
BENCHMARK(BM_CategoriesEditorInsertsAll)->Unit(benchmark::kMillisecond);

}  // namespace
