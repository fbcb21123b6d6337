// The question wizard: "&Save && Go" from the click to the presentation saved, through a running
// slidehost, with a question long enough that its title shrinks some twenty font steps; and
// `Columns WIZARD` started as the add-in starts it until its window shows. Offscreen.

#include "bench/SuiteStage.h"
#include "columns/ColumnsState.h"
#include "columns/NewVote.h"
#include "columns/forms/SaveVoteFile.h"
#include "columns/wizard/forms/Wizard.h"
#include "common/forms/Clipboard.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

using namespace tallix;
using namespace tallix::columns;

constexpr int kTitleSteps = 20;

const QStringList kWords = QStringLiteral(
    "Thinking about the plans that were presented this morning and the budget that goes with them, "
    "which of the following options should the committee take forward to the next stage of the "
    "review before the end of the financial year")
                               .split(QLatin1Char(' '));

QString questionOf(int words)
{
    QStringList out;
    for (int i = 0; i < words; ++i)
        out << kWords.at(i % kWords.size());
    return out.join(QLatin1Char(' '));
}

// The font steps a title of layout "title and text" shrinks by before the text fits, as the
// wizard's fitting loop goes: one point at a time, stopping below 5 points.
int titleSteps(const ppt::Shape &title, const QString &text)
{
    const ppt::TextRange range = title.TextFrame().TextRange();
    range.setText(text);
    double size = range.Font().Size();
    const double start = size;
    while (range.BoundHeight() > title.Height() && size >= 5) {
        size -= 1;
        range.Font().setSize(size);
    }
    range.Font().setSize(start);
    return int(start - size);
}

// The shortest question whose title shrinks kTitleSteps steps or more on this machine's fonts,
// measured on a scratch slide that is removed again; the title's size before it shrinks.
QString questionForTitleSteps(const ppt::Application &app, double &startSize)
{
    const ppt::Slides slides = app.ActivePresentation().Slides();
    const ppt::Slide scratch = slides.Add(slides.Count() + 1, 2);
    const ppt::Shape title = scratch.Shapes().Title();
    startSize = title.TextFrame().TextRange().Font().Size();
    int low = 1, high = 400;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (titleSteps(title, questionOf(mid)) >= kTitleSteps)
            high = mid;
        else
            low = mid + 1;
    }
    scratch.Delete();
    return questionOf(low);
}

void BM_WizardSaveAndGo(benchmark::State &bench)
{
    QTemporaryDir talk;
    ppt::testing::SlideHostProcess host;
    const QString presentation = ppt::testing::copySample(talk.path());
    ppt::Application app = host.start({presentation});
    if (!app.isAttached()) {
        bench.SkipWithError("slidehost did not come up");
        return;
    }
    double titleSize = 0;
    const QString question = questionForTitleSteps(app, titleSize);
    QString saveName;
    setSaveFormAsk([&](const SaveFormRequest &) { return forms::SaveNameAnswer(saveName); });
    QString clipboard;
    forms::setClipboardSeam({[&] { return clipboard; },
        [&](const QString &text) {
            clipboard = text;
        }});
    int run = 0;
    int steps = 0;
    for (auto _ : bench) {
        // A fresh wizard per question, as each start of Columns has, on the first slide.
        ColumnsState state;
        state.InstallFolder = installFolder();
        state.PresentationFolder = talk.path();
        state.DialogFolder = talk.path();
        SetNewVoteDefaults(state.VoteDefinition);
        wizard::Wizard::Links links;
        links.sendCommand = [](const QString &) {
        };
        links.releaseAndEnd = [] {
        };
        links.screenHeight = [] {
            return 768;
        };
        app.ActiveWindow().View().GotoSlide(1);
        wizard::Wizard form(state, links);
        if (!form.Form_Load()) {
            bench.SkipWithError("the wizard did not load");
            break;
        }
        form.show();
        form.txt_question_MouseDown();
        form.find<QTextEdit>(QStringLiteral("txt_question"))->setPlainText(question);
        const char *answers[] = {"Yes", "No", "Not yet"};
        for (int i = 0; i < 3; ++i) {
            form.find<QLineEdit>(QStringLiteral("txt_answer"), i)->setText(QString::fromLatin1(answers[i]));
            form.txt_answer_LostFocus(i);
        }
        form.Check_Finished();
        QCoreApplication::processEvents();
        saveName = QStringLiteral("Question %1").arg(++run);
        const int slidesBefore = app.ActivePresentation().Slides().Count();

        QElapsedTimer clock;
        clock.start();
        form.find<QPushButton>(QStringLiteral("cmd_finished"))->click();
        const qint64 ns = clock.nsecsElapsed();

        const ppt::Presentation saved = app.ActivePresentation();
        if (saved.Slides().Count() != slidesBefore + 1 || saved.Saved() == 0) {
            bench.SkipWithError("no slide built, or the presentation not saved");
            break;
        }
        const double size = saved.Slides().Item(2).Shapes().Title().TextFrame().TextRange().Font().Size();
        steps = int(titleSize - size);
        bench.SetIterationTime(double(ns) / 1e9);
    }
    bench.counters["title_steps"] = steps;
    bench.counters["question_chars"] = double(question.size());
    setSaveFormAsk(nullptr);
    forms::setClipboardSeam({});
    host.quit(app);
}
BENCHMARK(BM_WizardSaveAndGo)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ColumnsWizardStartToWindow(benchmark::State &bench)
{
    tallix::bench::SuiteStage stage;
    if (const QString failed = stage.start(); !failed.isEmpty()) {
        bench.SkipWithError(failed.toStdString().c_str());
        return;
    }
    for (auto _ : bench) {
        QElapsedTimer clock;
        clock.start();
        const desk::StartResult started
            = desk::startProgram(QStringLiteral("c:\\tallix\\Columns.exe WIZARD"));
        const bool shown = started.ok && waitUntil([&] {
            return tallix::bench::windowShown(started.pid, QStringLiteral("tallix Wizard"));
        }, 20000, 5);
        const qint64 ms = clock.elapsed();
        // Ended without its closing command, so that the add-in asks nothing.
        if (started.ok)
            desk::endProgram(started.pid);
        if (!shown) {
            bench.SkipWithError("the wizard did not show");
            break;
        }
        bench.SetIterationTime(double(ms) / 1000.0);
        // The presentation's windows come back before the next start.
        tallix::bench::SuiteStage::waitForPresentationWindows();
    }
    testing::endProgramsOfThisInstall();
}
BENCHMARK(BM_ColumnsWizardStartToWindow)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
