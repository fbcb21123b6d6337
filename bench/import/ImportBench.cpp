// The question import: cutting a file of 1,000 questions into questions, answers and option items
// (aim: under 50 ms), and "&Import" of 50 questions through the hidden wizard over a real slidehost
// (aim: under 200 ms a question).

#include "columns/ColumnsState.h"
#include "columns/NewVote.h"
#include "columns/import/ImportFile.h"
#include "columns/import/forms/frmImport.h"
#include "common/Files.h"
#include "common/forms/ScriptedPrompt.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace tallix;
using namespace tallix::columns;

// Questions of every kind of line: plain, with question options, with answer options.
QString questionText(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        // The three kinds take turns by number: 50 questions give 17 plain ones, 17 of the second
        // kind and 16 of the last. Each block ends in an empty line.
        switch (i % 3) {
        case 0:
            text += QStringLiteral("Question %1?\r\nYes\r\nNo\r\nMaybe\r\n\r\n").arg(i);
            break;
        case 1:
            text += QStringLiteral("Question %1?/o:d:pie;2d;both;fc:255;0;0,v:d:20,c:y\r\nRed/o:c,d:255;0;0\r\n"
                                   "Green/o:d:0;128;0\r\nBlue\r\n\r\n")
                        .arg(i);
            break;
        default:
            // The doubled backslash puts a backslash and an n into the text, not a line break, so
            // the first answer stays on one line of the file.
            text += QStringLiteral("Question %1?/o:s:0\r\nOne\\ntwo\r\nThree\r\nFour\r\nFive\r\n\r\n").arg(i);
            break;
        }
    }
    return text;
}

void BM_ParseImportFile(benchmark::State &bench)
{
    // Built once outside the loop, so that only the parsing is timed.
    const QString text = questionText(1000);
    for (auto _ : bench) {
        const import::ImportParse parse = import::ParseImportText(text);
        if (parse.questions.size() != 1000)
            bench.SkipWithError("not every question was read");
        // Keeps the compiler from dropping a parse whose result is otherwise barely used.
        benchmark::DoNotOptimize(parse);
    }
}
BENCHMARK(BM_ParseImportFile)->Unit(benchmark::kMillisecond);

void BM_ImportQuestions(benchmark::State &bench)
{
    // Used for the file's length, the check on the slides and the average, which must agree.
    constexpr int kQuestions = 50;
    qint64 totalMs = 0;
    int runs = 0;
    for (auto _ : bench) {
        // Each run gets its own folder and slidehost, so the second import starts from the same
        // sample as the first. None of this setup is timed.
        bench.PauseTiming();
        QTemporaryDir talk;
        ppt::testing::SlideHostProcess host;
        const ppt::Application app = host.start({ppt::testing::copySample(talk.path())});
        if (!app.isAttached()) {
            bench.SkipWithError("slidehost did not come up");
            return;
        }
        const QString file = talk.filePath(QStringLiteral("questions.txt"));
        writeWholeFile(file, questionText(kQuestions));
        ColumnsState state;
        state.InstallFolder = installFolder();
        state.PresentationFolder = talk.path();
        state.DialogFolder = talk.path();
        SetNewVoteDefaults(state.VoteDefinition);
        ScriptedPrompt prompt;
        // The scripted answer takes the place of the open-file dialog, which would otherwise wait
        // for a user.
        prompt.answerOpenFile(file);
        setPrompt(&prompt);
        import::frmImport::Links links;
        links.releaseAndEnd = [] {};
        links.centreForm = [](QWidget *) {};
        import::frmImport form(state, links);
        form.Form_Load();
        // Only the growth is checked later, so the number of slides in the sample does not matter.
        const int slides = app.ActivePresentation().Slides().Count();
        bench.ResumeTiming();

        // A clock of its own around the click alone; the counter ms_per_question rests on it and
        // not on the library's time.
        QElapsedTimer clock;
        clock.start();
        form.cmdImport_Click();
        totalMs += clock.elapsed();
        ++runs;

        bench.PauseTiming();
        // The prompt is a local of this loop body, so the pointer set above must be cleared before
        // the body ends.
        setPrompt(nullptr);
        if (app.ActivePresentation().Slides().Count() != slides + kQuestions)
            bench.SkipWithError("not every question became a slide");
        // Quits while timing is paused, so that the wait for the program is not counted.
        host.quit(app);
        bench.ResumeTiming();
    }
    // Without a finished run there is nothing to divide by. 10,000 ms over 2 runs of 50 questions
    // give 100 ms a question.
    if (runs > 0)
        bench.counters["ms_per_question"] = double(totalMs) / runs / kQuestions;
}
// A fixed count keeps the library from choosing its own number of runs, each of which starts a
// slidehost.
BENCHMARK(BM_ImportQuestions)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
