// The voting-screen designer at 1920 x 1080 on a ten-point assessment: from activation to the
// last outline of its start-up (aim under 300 ms), one drag move (under 10 ms) and one redraw of
// the sample chart (under 20 ms).

#include "common/forms/ChooserPrompt.h"
#include "platform/system/Wait.h"
#include "rirare/designer/forms/Criteria_Master.h"
#include "rirare/designer/forms/tests/FakeDesignerHost.h"
#include "rirare/results/forms/FormRegistry.h"
#include "rirare/store/VoteData.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

namespace {

using namespace tallix::rirare;

// Holds all that the designer works on, so it must outlive the windows it opens. The member order
// matters: process and vote come before workshop, which is built from them, and the host is
// created by its initializer before the constructor body uses it.
struct TenPoints
{
    TenPoints()
        : workshop{process, vote, {}}
    {
        process.resultsFolder = QStringLiteral("/nonexistent/");
        process.processPath = process.resultsFolder + QStringLiteral("NULL");
        for (int n = 0; n < 20; ++n) {
            RiskItem item;
            item.identifierIndex = qint16(n);
            item.text = QStringLiteral("Risk %1 of the workshop's list").arg(n + 1);
            process.items.append(item);
        }
        process.assessmentNames[0] = QStringLiteral("Impact");
        for (int i = 0; i < 10; ++i)
            process.scaleTexts[0].append(QStringLiteral("Point %1").arg(i + 1));
        AssessmentScreen &s = process.screens[0];
        s.pointCount = 10;
        s.voteKind = VoteKind::Scale;
        s.graphType = 3;
        s.showTitle = true;
        s.showScale = true;
        s.itemRect = {23040, 0, 2880, 540};
        s.chartRect = {23040, 6480, 2880, 8910};
        s.scaleFont = {QStringLiteral("DejaVu Sans"), 14, false, false, false, false, 0xffffff};
        process.assessments[0].active = true;
        host->place = QRect(0, 0, 1920, 1080);
        // Comes last, once the data and the host's place are set; open() relies on the forms
        // registered here.
        installDesignerForms(registry, workshop, host);
    }

    // The window is not taken from the registry but looked up among the application's top-level
    // widgets, passing over one that is already closing. Returns null if none is found; otherwise
    // the caller deletes it.
    Criteria_Master *open()
    {
        // Assessments are numbered from 1 here, so this is the one filled at index 0 above.
        registry.open(Form::ScreenDesigner, nullptr, {{QStringLiteral("assessment"), 1}});
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<Criteria_Master *>(w); d && !d->closing())
                return d;
        return nullptr;
    }

    RirareProcess process;
    VoteData vote;
    Workshop workshop;
    FormRegistry registry;
    std::shared_ptr<tallix::rirare::testing::FakeDesignerHost> host
        = std::make_shared<tallix::rirare::testing::FakeDesignerHost>();
};

// Times from the opening until startingUp() turns false. Deleting the window is kept out of the
// time, but it must happen in each pass so that open() cannot find the previous window.
void BM_DesignerStartUp(benchmark::State &bench)
{
    tallix::UnattendedPrompt quiet;
    tallix::setPrompt(&quiet);
    TenPoints setup;
    for (auto _ : bench) {
        Criteria_Master *w = setup.open();
        // The null test comes first, so the wait never calls into a missing window.
        if (!w || !tallix::waitUntil([w] { return !w->startingUp(); }, 5000, 1))
            bench.SkipWithError("the designer did not start");
        bench.PauseTiming();
        delete w;
        bench.ResumeTiming();
    }
    // Withdraws the pointer before the local prompt it refers to goes out of scope.
    tallix::setPrompt(nullptr);
}
BENCHMARK(BM_DesignerStartUp)->Unit(benchmark::kMillisecond);

void BM_DesignerDragMove(benchmark::State &bench)
{
    TenPoints setup;
    Criteria_Master *w = setup.open();
    if (!w || !tallix::waitUntil([w] { return !w->startingUp(); }, 5000, 1)) {
        bench.SkipWithError("the designer did not start");
        return;
    }
    DesignerScreen &s = w->elements();
    // Stands in for the mouse press that would pick up an element, so the loop can time the moves
    // alone.
    s.movingElement = s.voting.lbl_Criteria[3];
    w->pointer().setCursor(Qt::SizeAllCursor);
    int step = 0;
    for (auto _ : bench) {
        // Swings between -300 and 300, starting with -300, so no two calls in a row ask for the
        // same offset from the grab point.
        const double x = (step++ % 2) ? 300 : -300;
        w->pointer().DoBoxPosition(w->elements().state.grabX + x, w->elements().state.grabY, 1, 0);
    }
    delete w;
}
BENCHMARK(BM_DesignerDragMove)->Unit(benchmark::kMillisecond);

void BM_DesignerSampleChart(benchmark::State &bench)
{
    TenPoints setup;
    Criteria_Master *w = setup.open();
    if (!w || !tallix::waitUntil([w] { return !w->startingUp(); }, 5000, 1)) {
        bench.SkipWithError("the designer did not start");
        return;
    }
    for (auto _ : bench)
        w->elements().positionGraph();
    // Checked once after the loop, so that a time for redraws that left no visible chart is not
    // reported as a result.
    if (!w->elements().img_chart->isVisible())
        bench.SkipWithError("no chart was drawn");
    delete w;
}
BENCHMARK(BM_DesignerSampleChart)->Unit(benchmark::kMillisecond);

}  // namespace
