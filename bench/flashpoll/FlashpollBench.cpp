// The quick question in this process over a real slidehost whose show runs on slide 1: "&Go" to
// the show on the question's new slide, and the vote's end marker to the show back on slide 1.

#include "columns/ColumnsState.h"
#include "columns/NewVote.h"
#include "columns/flashpoll/forms/FlashpollForm.h"
#include "common/Files.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace tallix;
using namespace tallix::columns;

// Each run sends the show to slide 1, fills in a new form and clicks its finish button. The watch
// timer can fire only while that click processes events, so it plays the voter's side from inside
// the call: it sees the new slide and writes the marker.
void BM_FlashpollGo(benchmark::State &bench)
{
    // Declared before host, so destroyed after it: the folder with the presentation outlives the
    // slidehost that has it open.
    QTemporaryDir talk;
    ppt::testing::SlideHostProcess host;
    const ppt::Application app = host.start({ppt::testing::copySample(talk.path())});
    if (!app.isAttached()) {
        bench.SkipWithError("slidehost did not come up");
        return;
    }
    const ppt::Presentation presentation = app.ActivePresentation();
    presentation.SlideShowSettings().Run();
    // The window may not be there yet when Run() returns, and the loop below needs its view at
    // once.
    if (!waitUntil([&] { return presentation.SlideShowWindow().isValid(); }, 10000, 20)) {
        bench.SkipWithError("the show did not start");
        return;
    }
    QDir::setCurrent(talk.path());
    qint64 toSlideMs = 0;
    qint64 backMs = 0;
    int runs = 0;
    for (auto _ : bench) {
        presentation.SlideShowWindow().View().GotoSlide(1);
        ColumnsState state;
        state.InstallFolder = installFolder();
        state.PresentationFolder = talk.path();
        state.DialogFolder = talk.path();
        SetNewVoteDefaults(state.VoteDefinition);
        flashpoll::FlashpollForm::Links links;
        links.releaseAndEnd = [] {};
        links.enablePowerPointWindows = [](bool) {};
        links.screenHeight = [] { return 768; };
        links.voteWaitMs = 20000;
        flashpoll::FlashpollForm form(state, links);
        form.Form_Load();
        form.find<QTextEdit>(QStringLiteral("txt_question"))->setPlainText(QStringLiteral("Shall we go on?"));
        form.find<QLineEdit>(QStringLiteral("txt_answer"), 0)->setText(QStringLiteral("Yes"));
        form.find<QLineEdit>(QStringLiteral("txt_answer"), 1)->setText(QStringLiteral("No"));
        // Counted before the click and afresh for each run, as an earlier run may have left its
        // slide. With 3 slides the question is expected on slide 4.
        const int newSlide = presentation.Slides().Count() + 1;
        QElapsedTimer clock;
        QElapsedTimer sinceMarker;
        // The vote's end, written once the show stands on the new slide.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const ppt::SlideShowWindow show = presentation.SlideShowWindow();
            if (show.isValid() && show.View().Slide().SlideIndex() == newSlide) {
                // Stopped first, so that one run adds one time and writes one marker.
                watch.stop();
                toSlideMs += clock.elapsed();
                writeWholeFile(state.InstallFolder + QStringLiteral("voteTerminated.txt"), QStringLiteral("\"Vote finished\"\r\n"));
                sinceMarker.start();
            }
        });
        watch.start(1);
        clock.start();
        form.cmd_finished_Click();
        // The marker clock stays invalid when the new slide was never seen; such a run adds 0 but
        // still counts in the average.
        backMs += sinceMarker.isValid() ? sinceMarker.elapsed() : 0;
        // The library takes seconds, so 850 ms is given as 0.85. Building and filling the form
        // fall outside the clock.
        bench.SetIterationTime(double(clock.elapsed()) / 1000.0);
        ++runs;
    }
    if (runs > 0) {
        bench.counters["go_to_slide_ms"] = double(toSlideMs) / runs;
        bench.counters["marker_to_back_ms"] = double(backMs) / runs;
    }
}
// UseManualTime makes the time set in the loop the reported one.
BENCHMARK(BM_FlashpollGo)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
