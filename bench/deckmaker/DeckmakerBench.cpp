// A report deck of 30 graph slides and a list of 200 items (four-line blocks) built into a
// running slidehost, with the pause after each slide set to 0 in the program's state. Aim:
// under 150 ms a slide. Counter: the mean milliseconds per inserted slide.

#include "common/Files.h"
#include "common/forms/ScriptedPrompt.h"
#include "deckmaker/forms/DeckMaker.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tallix;

namespace {

constexpr int kPictures = 30;
constexpr int kItems = 200;

void BM_ReportDeck(benchmark::State &bench)
{
    // Declared before the host so that it is destroyed after it: the open sample, the pictures and
    // the report files all live in this folder.
    QTemporaryDir talk;
    ppt::testing::SlideHostProcess host;
    const QString file = ppt::testing::copySample(talk.path());
    ppt::Application app = host.start({file});
    if (!app.isAttached()) {
        bench.SkipWithError("slidehost did not come up");
        return;
    }
    // Form_Load is handed only the path of risks.mtx, so the folder risks_cap and the files
    // risks.mgr and risks.rsk share its base name and have to be renamed together with it.
    const QString capture = talk.path() + QStringLiteral("/risks_cap/");
    QDir().mkpath(capture + QStringLiteral("rirare"));
    QImage graph(800, 600, QImage::Format_RGB32);
    QString manager = QStringLiteral("Included\r\n,8\r\n,9\r\n");
    for (int p = 0; p < kPictures; ++p) {
        // Steps of 12 give the 30 pictures hues from 0 to 348, each a different colour and all
        // within the 0 to 359 a hue may have.
        graph.fill(QColor::fromHsv(p * 12, 160, 200));
        const QString picture = capture + QStringLiteral("rirare/rirare%1.jpg").arg(p + 1);
        graph.save(picture);
        manager += picture + QStringLiteral(",0\r\n");
    }
    manager += QStringLiteral("Rejected\r\nText Options\r\nheader := \"Board\"\r\nfooter := \"May\"\r\n"
                              "maintitle := \"Risks\"\r\nsubtitle := \"\"\r\nrisktitle := \"List\"\r\n");
    QString list;
    // arg(i) fills both places marked %1, so item 7 starts "I7: Risk 7"; the empty line closes its
    // block.
    for (int i = 0; i < kItems; ++i)
        list += QStringLiteral("I%1: Risk %1\r\nImpact - Average: 3.5\r\nCategory: Unallocated\r\nNotes/comments: None\r\n\r\n")
                    .arg(i);
    list += QStringLiteral("\r\n\r\n");
    const QString process = talk.path() + QStringLiteral("/risks.mtx");
    if (!writeWholeFile(process, QStringLiteral("x")).ok || !writeWholeFile(capture + QStringLiteral("risks.mgr"), manager).ok
        || !writeWholeFile(capture + QStringLiteral("risks.rsk"), list).ok) {
        bench.SkipWithError("report files not written");
        return;
    }
    const ppt::Presentation presentation = app.ActivePresentation();
    const QString layout = tallix::testing::sourceFolder() + QStringLiteral("/deckmaker/templates/Report.ppt");
    double ms = 0;
    int slides = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        // The clean-up after the build deletes from position 2 onwards, which brings back the
        // sample only if the new slides went in straight after slide 1.
        presentation.Slides().Item(1).Select();
        const int before = presentation.Slides().Count();
        ScriptedPrompt answers;
        answers.answerOpenFile(layout);
        // The prompt is a local of this round, so it is unset again after the build, before the
        // failure check can leave the loop.
        setPrompt(&answers);
        deckmaker::DeckMaker form;
        form.state().pauseMs = 0;
        bool ended = false;
        form.quit = [&](int) { ended = true; };
        bench.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        form.Form_Load(process);
        // The wait also ends after 600,000 ms, ten minutes, so success is judged afterwards by
        // endedWith() and the number of slides added.
        waitUntil([&] { return ended; }, 600000, 1);
        ms += double(clock.elapsed());
        bench.PauseTiming();
        setPrompt(nullptr);
        const int added = presentation.Slides().Count() - before;
        slides += added;
        if (form.endedWith() != deckmaker::BuildEnd::Finished || added < kPictures) {
            bench.SkipWithError("the deck was not built");
            break;
        }
        // Back to the sample's slides for the next round.
        while (presentation.Slides().Count() > before && presentation.Slides().Item(2).Delete()) { }
        bench.ResumeTiming();
    }
    // The mean is over the slides of all rounds, not only the graph slides: 9,600 ms for 96 slides
    // gives 100.
    bench.counters["ms_per_slide"] = slides > 0 ? ms / slides : 0;
    host.quit(app);
}
BENCHMARK(BM_ReportDeck)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
