// Result insertion over a whole deck: tallyout's all-slides run, from "&Insert Charts" to the
// last named picture, over 40 slides in a running slidehost, every fourth a reshow slide of two
// votes on pictures of their own, the others vote slides, with a votes.rec of 1,000 lines (25
// runs of each of 40 votes) of 650 and of 2,000 keypads. Aim: under 20 s for the 40 slides.
// Counters: the run in seconds, and the mean milliseconds per slide, per vote slide and per
// reshow slide (each slide timed from the status window's turn to the next).

#include "bench/formats/ResultsFile.h"
#include "common/Files.h"
#include "platform/ppt/tests/SlideHostProcess.h"
#include "platform/system/Folders.h"
#include "tallyout/forms/FrmStatus.h"
#include "tallyout/forms/Tallyout.h"
#include "tallyout/forms/frm_Options.h"
#include "tallyout/forms/tests/ReshowDefinition.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace tallix;

namespace {

constexpr int kSlides = 40;

// Slide k (from 0) of the voting slides: every fourth a reshow of votes k and k + 1.
bool isReshow(int k)
{
    return k % 4 == 3;
}

QString reshowFile(int k)
{
    return QStringLiteral("r%1.rsh").arg(k);
}

QList<tallyout::testing::Entry> reshowEntries(int k)
{
    return {{QStringLiteral("q%1.tlx").arg(k), QStringLiteral(":"), {0.42, 0.4, 0.05, 0.48}, {}},
        {QStringLiteral("q%1.tlx").arg((k + 1) % kSlides), QStringLiteral(":"), {0.42, 0.4, 0.53, 0.48}, {}}};
}

// The times at which the status window turned to each slide shown (from 1), polled whenever
// the run lets events through.
class SlideClock
{
public:
    explicit SlideClock(const tallyout::Tallyout &tallyout)
    {
        m_clock.start();
        QObject::connect(&m_poll, &QTimer::timeout, [this, &tallyout] {
            const tallyout::FrmStatus *status = tallyout.status();
            const QString text = status ? status->lblStatus()->text() : QString();
            if (text != m_last && text.startsWith(QStringLiteral("Inserting results for slide"))) {
                m_last = text;
                turns << m_clock.nsecsElapsed();
            }
        });
        m_poll.start(0);
    }
    void stop()
    {
        m_poll.stop();
        turns << m_clock.nsecsElapsed();
    }
    QList<qint64> turns;  // ns; the last one is the end of the run

private:
    QElapsedTimer m_clock;
    QTimer m_poll;
    QString m_last;
};

void BM_InsertAllSlides(benchmark::State &bench)
{
    const int keypads = int(bench.range(0));
    const bench::ResultsFile results(keypads, 1000, kSlides);
    QTemporaryDir talk;
    ppt::testing::SlideHostProcess host;
    const QString file = ppt::testing::copySample(talk.path());
    // The stored runs are taken as they are: no chooser.
    tallix::createMarker(tallix::installFolder() + QStringLiteral("history.txt"), QStringLiteral("#FALSE#"));
    bool ready = QFile::copy(results.path, talk.path() + QStringLiteral("/votes.rec"));
    for (int k = 0; k < kSlides && ready; ++k) {
        ready = k == 1 || QFile::copy(talk.path() + QStringLiteral("/q1.tlx"), talk.path() + QStringLiteral("/q%1.tlx").arg(k));
        if (ready && isReshow(k))
            ready = writeWholeFile(talk.path() + QLatin1Char('/') + reshowFile(k),
                tallyout::testing::definition(reshowEntries(k), 1, false, 0))
                        .ok;
    }
    ppt::Application app = host.start({file});
    if (!ready || !app.isAttached()) {
        bench.SkipWithError("slidehost or the deck did not come up");
        return;
    }
    const ppt::Slides slides = app.ActivePresentation().Slides();
    const ppt::Slide first = slides.Item(2);
    const auto setRun = [](const ppt::Slide &slide, int k) {
        return slide.Shapes().Item(QStringLiteral("vote")).ActionSettings(1).setRun(isReshow(k)
                ? QStringLiteral("c:\\tallix\\Zazude.exe %1,Display").arg(reshowFile(k))
                : QStringLiteral("c:\\tallix\\vote.exe q%1.tlx,Display").arg(k));
    };
    ready = setRun(first, 0);
    for (int k = kSlides - 1; k >= 1 && ready; --k)
        ready = setRun(first.Duplicate(), k);
    if (!ready || slides.Count() != kSlides + 2) {
        bench.SkipWithError("the voting slides could not be made");
        return;
    }

    const QString folder = QDir::currentPath();
    bool inserted = true;
    double seconds = 0;
    double voteMs = 0;
    double reshowMs = 0;
    bool timed = true;  // every slide's turn was seen
    for (auto _ : bench) {
        tallyout::Tallyout tallyout;
        tallyout.quit = [](int) { };
        tallyout.TallyoutMain(QStringLiteral("all,NULL"));
        if (!tallyout.options()) {
            inserted = false;
            break;
        }
        SlideClock clock(tallyout);
        QElapsedTimer timer;
        timer.start();
        tallyout.options()->cmd_InsertCharts()->click();
        seconds += timer.nsecsElapsed() / 1e9;
        clock.stop();
        inserted = inserted && tallyout.endedWith() == tallyout::TallyoutEnd::Finished;
        // Turns: the title slide, the voting slides, the last slide, the end.
        timed = timed && clock.turns.size() == kSlides + 3;
        for (int k = 0; k < kSlides && timed; ++k)
            (isReshow(k) ? reshowMs : voteMs) += (clock.turns[k + 2] - clock.turns[k + 1]) / 1e6;
    }
    QDir::setCurrent(folder);
    for (int k = 0; k < kSlides && inserted; ++k) {
        const ppt::Shapes shapes = slides.Item(k + 2).Shapes();
        inserted = shapes.Item(QStringLiteral("tallix chart 1")).isValid()
            && shapes.Item(QStringLiteral("tallix chart 2")).isValid() == isReshow(k);
    }
    if (!inserted)
        bench.SkipWithError("not every slide got its pictures");
    const double runs = double(bench.iterations());
    int reshows = 0;
    for (int k = 0; k < kSlides; ++k)
        reshows += isReshow(k) ? 1 : 0;
    bench.counters["keypads"] = keypads;
    bench.counters["s_total"] = runs > 0 ? seconds / runs : 0;
    bench.counters["ms_per_slide"] = runs > 0 ? 1000 * seconds / runs / kSlides : 0;
    if (timed && runs > 0) {
        bench.counters["ms_per_vote_slide"] = voteMs / runs / (kSlides - reshows);
        bench.counters["ms_per_reshow_slide"] = reshowMs / runs / reshows;
    }
    host.quit(app);
}
BENCHMARK(BM_InsertAllSlides)->Arg(650)->Arg(2000)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
