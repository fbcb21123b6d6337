// Converting a slide: from the presenter's click on the answers in the editing window to the
// full wizard, through a running slidehost. The strip reads the selection every 0.2 s, so up to
// 0.2 s of each run is the wait for the next reading; the aim is under 0.5 s beyond it. Offscreen.

#include "columns/ColumnsState.h"
#include "columns/NewVote.h"
#include "columns/wizard/forms/ConvertSlide.h"
#include "columns/wizard/forms/Wizard.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

using namespace tallix;
using namespace tallix::columns;

const QString kAskQuestion = QStringLiteral("Please click on the question");
const QString kAskAnswers = QStringLiteral("Now... Please click on the ANSWERS");

void BM_ConvertAnswersClickToWizard(benchmark::State &bench)
{
    QTemporaryDir talk;
    ppt::testing::SlideHostProcess host;
    const QString presentation = ppt::testing::copySample(talk.path());
    ppt::Application app = host.start({presentation});
    if (!app.isAttached()) {
        bench.SkipWithError("slidehost did not come up");
        return;
    }
    const QString folder = QDir::currentPath();
    for (auto _ : bench) {
        // A fresh slide of question and six answers, and a fresh wizard, per run.
        const ppt::Slides slides = app.ActivePresentation().Slides();
        const int index = slides.Count() + 1;
        const ppt::Slide slide = slides.Add(index, 2);
        slide.Shapes().Item(1).TextFrame().TextRange().setText(QStringLiteral("Which day suits you best?"));
        slide.Shapes().Item(2).TextFrame().TextRange().setText(
            QStringLiteral("1. Monday\r2. Tuesday\r3. Wednesday\r4. Thursday\r5. Friday\r6. Saturday /c"));
        app.ActiveWindow().View().GotoSlide(index);

        ColumnsState state;
        state.InstallFolder = installFolder();
        state.PresentationFolder = talk.path();
        state.DialogFolder = talk.path();
        state.LaunchOption = QStringLiteral("CONVERTSLIDE");
        SetNewVoteDefaults(state.VoteDefinition);
        wizard::Wizard::Links links;
        links.sendCommand = [](const QString &) {
        };
        links.releaseAndEnd = [] {
        };
        wizard::Wizard form(state, links);
        wizard::ConvertSlideSection::Links convertLinks;
        convertLinks.enablePowerPointWindows = [](bool) {
        };
        convertLinks.beep = [] {
        };
        auto section = std::make_unique<wizard::ConvertSlideSection>(form, convertLinks);
        wizard::ConvertSlideSection &convert = *section;
        form.addSection(std::move(section));
        if (!form.Form_Load()) {
            bench.SkipWithError("the wizard did not load");
            break;
        }

        // The presenter: the question when asked, then the answers, the clock started at that click.
        QElapsedTimer clock;
        int step = 0;
        QTimer presenter;
        QObject::connect(&presenter, &QTimer::timeout, [&] {
            if (!convert.polling())
                return;
            const QString asked = form.text(QStringLiteral("lbl_ConvertSlideInstructions"));
            if (step == 0 && asked == kAskQuestion) {
                ++step;
                slide.Shapes().Item(1).Select();
            } else if (step == 1 && asked == kAskAnswers) {
                ++step;
                clock.start();
                slide.Shapes().Item(2).Select();
            }
        });
        presenter.start(5);
        const auto outcome = convert.ConvertSlide();
        const qint64 ns = clock.isValid() ? clock.nsecsElapsed() : 0;
        presenter.stop();
        if (outcome != wizard::ConvertSlideSection::Outcome::Converted || step != 2) {
            bench.SkipWithError("the conversion did not finish");
            break;
        }
        bench.SetIterationTime(double(ns) / 1e9);
        form.hide();
        QCoreApplication::processEvents();
    }
    QDir::setCurrent(folder);
    host.quit(app);
}
BENCHMARK(BM_ConvertAnswersClickToWizard)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
