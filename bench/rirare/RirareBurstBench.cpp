// A matrix vote on the real road: the controller's simulated receiver, the conversation over the
// local socket, rirare's link and its run window. Every keypad presses within 100 ms.
// counter_ms: last press until the counter shows every keypad (aim under 250 ms);
// line_ms: the end key until the vote's line is in votes.rec (aim under 100 ms);
// cpu_percent: the process's processor time while the vote waits for 1 s with nothing coming in
// (the controller's timers included; aim for rirare's share under 1%).

#include "bench/controller/BurstSetup.h"
#include "common/Files.h"
#include "controller/SimulatedReceiver.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "rirare/store/NewProcess.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/forms/comms.h"
#include "rirare/voterun/forms/xyVoteRuntime.h"
#include "rirare/voterun/tests/FakeRuntimeHost.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QVector>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

using namespace tallix;
using namespace tallix::controller;
using namespace tallix::rirare;

namespace {

// Road puts the controller, its simulated receiver, the link and the run window into this one
// process, with the files and the single risk item that a vote needs. The benchmark then starts
// the run and lets a 5 ms timer act as presenter: once the vote is open, it measures the idle
// second, presses the keypads in slices, waits for the counter and sends the end key. All of this
// happens on the event loop while startProcess is running. The time of the votes file is read
// after that call.
constexpr int kBurstMs = 100;
constexpr int kSlices = 4;
constexpr int kWaitMs = 10000;

// User and system time of the whole process are added, so work in its other threads counts too. 1
// s 250,000 µs of user and 500,000 µs of system time give 1.75.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Members are destroyed in reverse order, so the order of declaration matters: the window goes
// before the link and the host it was built on, and the controller goes last. The host holds only
// a plain pointer to the link, which the unique_ptr owns.
struct Road
{
    explicit Road(int keypads)
        : controller(keypads)
        , simulated(controller.simulated)
    {
        // A failed step only clears ready and the constructor still runs to its end, so the caller
        // must check ready before it uses the rest.
        ready = controller.listening && folder.isValid();

        install = tallix::installFolder();
        QDir().mkpath(install + kRirareFolder);
        ready = ready && writeWholeFile(install + kRirareFolder + QStringLiteral("rirare4.mtx"), VoteSettingsTemplateText(4)).ok;
        initNewProcess(process, NewProcessContext());
        process.resultsFolder = folder.path() + QLatin1Char('/');
        process.processPath = process.resultsFolder + QStringLiteral("risks.mtx");
        process.autoSaveOnStart = 0;
        process.showListBeforePolling = 0;
        // With one item and one active assessment the run has a single matrix vote, on a scale of
        // four to match the presses of 1 to 4.
        for (AssessmentDef &a : process.assessments)
            a.active = false;
        process.assessments[0].active = true;
        process.scaleTexts[0] = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        RiskItem item;
        item.text = QStringLiteral("Pump failure");
        item.itemNumber = 1;
        item.selectedForVoting = true;
        item.voteOnAssessment.fill(true);
        process.items = {item};
        vote.baseType = QStringLiteral("SIMULATED");
        vote.keypadCount = qint16(keypads);
        vote.votesFileFolder = process.resultsFolder;
        for (int k = 1; k <= keypads; ++k)
            vote.activeKeypads << QString::number(k);
        // The numbers were appended to what the list already held. Dropping the first entry is
        // right only while a new VoteData starts with one entry of its own; from an empty list it
        // would take out keypad 1.
        vote.activeKeypads.removeFirst();
        vote.SizeKeypadArrays();

        link = std::make_unique<rirare::comms>(vote, install);
        // The window check is answered with a fixed yes, and has to be set before Form_Load for
        // the loading to see it.
        link->controllerWindowExists = [] { return true; };
        link->Form_Load();
        host.install = install;
        host.runMode = QStringLiteral("SETUP");
        host.controller = link.get();
        window = std::make_unique<xyVoteRuntime>(workshop, run, host);
        window->resize(1280, 800);
    }

    bench::ServedController controller;
    SimulatedReceiver *simulated;
    QTemporaryDir folder;
    QString install;
    RirareProcess process;
    VoteData vote;
    Workshop workshop{process, vote, {}};
    VoteRun run;
    std::unique_ptr<rirare::comms> link;
    rirare::testing::FakeRuntimeHost host;
    std::unique_ptr<xyVoteRuntime> window;
    bool ready = false;
};

void BM_MatrixVoteBurst(benchmark::State &state)
{
    const int keypads = int(state.range(0));
    // These stay at -1 when the presenter never gets to act. Each iteration that does overwrites
    // them, so the report shows the last one and no mean.
    double counterMs = -1;
    double lineMs = -1;
    double cpuPercent = -1;
    for (auto _ : state) {
        state.PauseTiming();
        Road road(keypads);
        if (!road.ready) {
            state.SkipWithError("the road could not be set up");
            return;
        }
        state.ResumeTiming();
        bool done = false;
        QDateTime endKey;
        QTimer presenter;
        QObject::connect(&presenter, &QTimer::timeout, [&] {
            vcast *box = road.window->votesCast();
            // The timer ticks on until the vote's box is visible and the receiver is taking votes.
            // Setting done before pumping events keeps later ticks from pressing a second time.
            if (done || !box || !box->isVisible() || !road.simulated->voting())
                return;
            done = true;
            // The vote waits with nothing coming in.
            const double before = cpuSeconds();
            pumpFor(1000);
            cpuPercent = (cpuSeconds() - before) * 100.0;

            int next = 1;
            for (int slice = 0; slice < kSlices; ++slice) {
                // Multiplying before dividing loses no keypad to rounding: 650 keypads end their
                // slices at 162, 325, 487 and 650. Three pauses of 25 ms part the four slices,
                // which keeps the burst inside 100 ms.
                const int last = keypads * (slice + 1) / kSlices;
                QVector<std::pair<int, int>> presses;
                for (; next <= last; ++next)
                    presses.append({next, 1 + next % 4});
                road.simulated->press(presses);
                if (slice + 1 < kSlices)
                    pumpFor(kBurstMs / kSlices);
            }
            QElapsedTimer since;
            since.start();
            waitUntil([&] { return box->counter() == QString::number(keypads); }, kWaitMs, 1);
            counterMs = double(since.nsecsElapsed()) / 1e6;
            // The line is written once this handler has returned: its file's time tells when.
            endKey = QDateTime::currentDateTime();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QCoreApplication::sendEvent(box, &enter);
        });
        presenter.start(5);
        road.window->show();
        // votes.rec is looked at straight after this call, so the vote has to be played out inside
        // it; the presenter must therefore be running already.
        road.window->startProcess();
        const QFileInfo votes(road.process.resultsFolder + QStringLiteral("votes.rec"));
        if (votes.exists() && endKey.isValid())
            lineMs = double(endKey.msecsTo(votes.lastModified()));
    }
    state.counters["counter_ms"] = counterMs;
    state.counters["line_ms"] = lineMs;
    state.counters["cpu_percent"] = cpuPercent;
}
BENCHMARK(BM_MatrixVoteBurst)->Arg(650)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
