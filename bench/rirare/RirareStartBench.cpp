// rirare set-up from the add-in's press to the item list on screen, real processes offscreen:
// slidehost editing the demo with a 200-item process on its slide and a 2,000-line votes.rec
// beside it, the controller running. Aim: under 1.5 s.

#include "bench/SuiteStage.h"
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/NewProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

using namespace tallix;

// The benchmark starts the stage, writes a process file and votes.rec beside the demo and puts the
// process on the slide once. Each round then runs the set-up macro, polls for the list window and
// records the time as manual time. Closing the list and waiting for its process to end come after
// the clock is read, so they cost the round nothing.
constexpr int kItems = 200;
constexpr int kVoteLines = 2000;

std::optional<desk::WindowInfo> listWindow()
{
    const std::optional<desk::WindowInfo> w = desk::findWindowLike(QStringLiteral("tallix matrix:*"));
    return w && w->visible ? w : std::nullopt;
}

// A process that has ended but is not yet reaped still has its stat file, with state Z after the
// name in brackets, as in "(name) Z ". It counts as ended, as does one whose file cannot be
// opened.
bool processEnded(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    return !f.open(QIODevice::ReadOnly) || f.readAll().contains(") Z ");
}

bool writeWorkshop(const QString &folder)
{
    rirare::RirareProcess p;
    rirare::initNewProcess(p, rirare::NewProcessContext());
    p.resultsFolder = folder + QLatin1Char('/');
    for (qint16 i = 0; i < kItems; ++i) {
        rirare::RiskItem item;
        // The texts count down while the item numbers count up: item 1 reads "Risk number 200 of
        // the plant".
        item.text = QStringLiteral("Risk number %1 of the plant").arg(kItems - i);
        item.identifierIndex = i;
        item.itemNumber = i + 1;
        item.selectedForVoting = true;
        p.items.append(item);
    }
    if (!rirare::saveProcessFile(p, p.resultsFolder + QStringLiteral("risks.mtx"), rirare::ReferenceSize()).ok)
        return false;
    QString entries;
    for (int k = 0; k < 100; ++k)
        entries += QString::number(k % 9 + 1) + QLatin1Char(';');
    QString votes;
    for (int line = 0; line < kVoteLines; ++line)
        votes += QStringLiteral("\"%1risks.mtx%2C%3\",9,100,\"%4\"\r\n")
                     .arg(p.resultsFolder)
                     .arg(line % kItems + 1)
                     .arg(line / kItems % 9 + 1)
                     .arg(entries);
    return writeWholeFile(p.resultsFolder + QStringLiteral("votes.rec"), votes).ok;
}

void BM_RirareSetupToList(benchmark::State &bench)
{
    bench::SuiteStage stage;
    const QString failed = stage.start();
    if (!failed.isEmpty() || !writeWorkshop(QFileInfo(stage.file(QStringLiteral("demo.ppt"))).path())) {
        bench.SkipWithError(failed.isEmpty() ? "the workshop could not be written" : failed.toStdString().c_str());
        return;
    }
    ppt::Application::attach().Run(QStringLiteral("AddVoteToSlide"), {QStringLiteral("risks.mtx")});
    for (auto _ : bench) {
        QElapsedTimer clock;
        clock.start();
        ppt::Application::attach().Run(QStringLiteral("RirareSetup"));
        if (!waitUntil([] { return listWindow().has_value(); }, 30000, 5)) {
            bench.SkipWithError("the list did not show");
            return;
        }
        bench.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        const desk::WindowInfo list = *listWindow();
        desk::closeWindowsByTitle(list.title);
        // The old process must be gone before the next round, or its list window could be found at
        // once and the round would measure next to nothing.
        waitUntil([&] { return processEnded(list.pid); }, 10000, 10);
        waitUntil([] { return !desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")).has_value(); }, 10000, 10);
    }
}
BENCHMARK(BM_RirareSetupToList)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
