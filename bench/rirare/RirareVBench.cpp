// V on a matrix slide to the first vote screen, through the real programs offscreen: slidehost
// showing the demo's third slide with a "rirare" trigger, padhost with two serial receivers on
// pseudo-terminals (30 keypads), and the rirare it starts. Timed from the key to the votes-cast
// window of the first vote, the first time (a fresh stage) and then again; aim: under 2 s the
// first time, under 1 s after. The counters split the time: until the rirare process runs, until
// its first window shows (the loading notice or the background), until the vote; the stages the
// programs stamp on the way (TALLIX_TRACE) are printed after it, each as its time after V.

#include "bench/SuiteStage.h"
#include "common/Files.h"
#include "common/ProcessTable.h"
#include "common/Trace.h"
#include "controller/PortSettingsReader.h"
#include "controller/drivers/SerialPortMap.h"
#include "controller/tests/Pty.h"
#include "platform/crypto/TextCipher.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/voterun/RirareFiles.h"
#include "rirare/voterun/VoteSettings.h"
#include "rirare/voterun/tests/RirareTrigger.h"
#include "rirare/voterun/tests/RunFixtures.h"
#include "testing/TestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <vector>

namespace {

using namespace tallix;

constexpr qint32 kPorts[2] = {7, 8};
constexpr int kKeypadsPerBase = 15;

// The running rirare of this build and this benchmark's install (the controller has the desk
// start it); a test of the same build running beside it has an install of its own.
qint64 runningRirare()
{
    static const QString program
        = QFileInfo(tallix::testing::programPath(QStringLiteral("rirare"))).canonicalFilePath();
    for (const qint64 pid : processesOfInstall(qEnvironmentVariable("TALLIX_HOME"))) {
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != program)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z "))
            return pid;
    }
    return 0;
}

bool processEnded(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    return !f.open(QIODevice::ReadOnly) || f.readAll().contains(") Z ");
}

std::optional<desk::WindowInfo> visibleWindowOf(qint64 pid, const QString &title = QString())
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.pid == pid && w.visible && (title.isEmpty() || w.title == title))
            return w;
    return std::nullopt;
}

// Two Fleetwood bases of 15 keypads each on pseudo-terminals, mapped as COM7 and COM8 for the
// controller started after them.
class TwoBases
{
public:
    TwoBases()
    {
        QString settings;
        for (int i = 0; i < 2; ++i) {
            qputenv(controller::drivers::SerialPortMap::environmentKey(kPorts[i]).toLatin1().constData(),
                m_bases[i].device().toLocal8Bit());
            settings
                += QStringLiteral("Port=%1\r\nBaseType=FWSR\r\nGridLo=1\r\nGridHi=%2\r\nDuplicate=False\r\n")
                       .arg(kPorts[i])
                       .arg(kKeypadsPerBase);
        }
        settings += QStringLiteral("Lo=1\r\nHi=%1\r\nClose=0\r\n").arg(50 + kKeypadsPerBase);
        m_ok = m_bases[0].ok() && m_bases[1].ok()
            && writeWholeFile(installFolder() + QStringLiteral("port.tlc"),
                crypto::EncryptText(controller::portFilePassword(installFolder()), settings))
                   .ok;
    }
    ~TwoBases()
    {
        for (const qint32 port : kPorts)
            qunsetenv(controller::drivers::SerialPortMap::environmentKey(port).toLatin1().constData());
    }
    TwoBases(const TwoBases &) = delete;
    TwoBases &operator=(const TwoBases &) = delete;

    bool ok() const { return m_ok; }
    // What the controller wrote to the bases is read away, so that their buffers never fill.
    void drain()
    {
        for (controller::testing::Pty &base : m_bases)
            base.received();
    }

private:
    controller::testing::Pty m_bases[2];
    bool m_ok = false;
};

bool writeVoteSettings()
{
    if (!QDir().mkpath(installFolder() + rirare::kRirareFolder))
        return false;
    const QString file = installFolder() + rirare::kRirareFolder + QStringLiteral("rirare3.mtx");
    return writeWholeFile(file, rirare::VoteSettingsTemplateText(3)).ok;
}

struct Timing
{
    double processMs = 0;
    double windowMs = 0;
    double voteMs = 0;
    double loadingMs = 0;  // the "Rirare Loading" notice on the desk
    int vRepeated = 0;
    std::map<QString, double> stagesMs;  // the first stamp of each stage after V
};

// The results, the run's log and its per-vote copies of a run stopped short are removed, so that
// every V starts the same fresh show run.
void clearRun(const QString &folder)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("votes.rec"),
                                                 QStringLiteral("risks.log"),
                                                 QStringLiteral("risks*C*.mtx"),
                                                 QStringLiteral("risks.mtx?*")},
             QDir::Files))
        dir.remove(name);
    QFile::remove(installFolder() + rirare::kRirareActive);
}

// One V on the show to the votes-cast window of rirare's first vote; rirare is then ended.
std::optional<Timing> pressV(TwoBases &bases, QString &failed)
{
    const std::optional<desk::WindowInfo> show
        = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    if (!show) {
        failed = QStringLiteral("no show");
        return std::nullopt;
    }
    Timing timing;
    QElapsedTimer clock;
    qint64 pressed = 0;
    qint64 pid = 0;
    // A V the controller did not take (no program within 5 s) is pressed again, timed anew.
    for (int press = 0; press < 5 && !pid; ++press) {
        clock.start();
        pressed = trace::nowNs();
        desk::sendKeys(show->handle, QStringLiteral("v"));
        if (waitUntil([&] { return (pid = runningRirare()) != 0; }, 5000, 5))
            timing.processMs = double(clock.nsecsElapsed()) / 1e6;
        else
            ++timing.vRepeated;
    }
    bool windowSeen = false;
    const bool voting = waitUntil(
        [&] {
            if (!pid)
                return false;
            const std::optional<desk::WindowInfo> box = visibleWindowOf(pid, QStringLiteral("Voting..."));
            if (timing.loadingMs == 0 && visibleWindowOf(pid, QStringLiteral("tallix matrix")))
                timing.loadingMs = double(clock.nsecsElapsed()) / 1e6;
            if (!windowSeen && (box || visibleWindowOf(pid))) {
                windowSeen = true;
                timing.windowMs = double(clock.nsecsElapsed()) / 1e6;
            }
            return box.has_value();
        },
        60000,
        5);
    timing.voteMs = double(clock.nsecsElapsed()) / 1e6;
    bases.drain();
    for (const trace::Stamp &stamp : trace::readStamps(trace::tracePath()))
        if (const QString stage
            = stamp.detail.isEmpty() ? stamp.stage : stamp.stage + QLatin1Char(':') + stamp.detail.left(24);
            stamp.ns >= pressed && !timing.stagesMs.count(stage))
            timing.stagesMs[stage] = double(stamp.ns - pressed) / 1e6;
    if (pid) {
        ::kill(pid_t(pid), SIGKILL);
        waitUntil([&] { return processEnded(pid); }, 20000, 10);
    }
    if (!voting) {
        failed = pid ? QStringLiteral("rirare ran but its vote did not show")
                     : QStringLiteral("V started no rirare");
        return std::nullopt;
    }
    return timing;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_VOnMatrixSlideToFirstVote(benchmark::State &bench)
{
    qputenv("TALLIX_TRACE", "1");
    if (!writeVoteSettings()) {
        bench.SkipWithError("the vote settings could not be written");
        return;
    }
    QFile::remove(installFolder() + rirare::kActiveKeypads);
    TwoBases bases;
    if (!bases.ok()) {
        bench.SkipWithError("the receivers could not be set up");
        return;
    }
    bench::SuiteStage stage;
    stage.afterCopy = [](const QString &folder) {
        rirare::RirareProcess p = rirare::testing::twoAssessmentProcess(folder + QLatin1Char('/'));
        return rirare::saveProcessFile(p, p.processPath, rirare::ReferenceSize()).ok
            && rirare::testing::addRirareTrigger(folder);
    };
    const QString failed = stage.start(QStringLiteral("demo"), QStringLiteral("demo.ppt"), 3);
    if (!failed.isEmpty()) {
        bench.SkipWithError(failed.toStdString().c_str());
        return;
    }
    const QString folder = QFileInfo(stage.file(QStringLiteral("demo.ppt"))).path();
    QString why;
    clearRun(folder);
    const std::optional<Timing> first = pressV(bases, why);
    if (!first) {
        bench.SkipWithError(why.toStdString().c_str());
        return;
    }
    std::vector<Timing> again;
    for (auto _ : bench) {
        clearRun(folder);
        const std::optional<Timing> t = pressV(bases, why);
        if (!t) {
            bench.SkipWithError(why.toStdString().c_str());
            return;
        }
        again.push_back(*t);
        bench.SetIterationTime(t->voteMs / 1e3);
    }
    const auto medianOf = [&](double Timing::*field) {
        std::vector<double> values;
        for (const Timing &t : again)
            values.push_back(t.*field);
        return median(values);
    };
    std::vector<double> votes;
    for (const Timing &t : again)
        votes.push_back(t.voteMs);
    int repeated = first->vRepeated;
    for (const Timing &t : again)
        repeated += t.vRepeated;
    bench.counters["v_repeated"] = repeated;
    bench.counters["first_ms"] = first->voteMs;
    bench.counters["first_process_ms"] = first->processMs;
    bench.counters["first_window_ms"] = first->windowMs;
    bench.counters["median_ms"] = median(votes);
    bench.counters["min_ms"] = *std::min_element(votes.begin(), votes.end());
    bench.counters["max_ms"] = *std::max_element(votes.begin(), votes.end());
    bench.counters["process_ms"] = medianOf(&Timing::processMs);
    bench.counters["window_ms"] = medianOf(&Timing::windowMs);
    // The save before the run waits for the next whole second (0.5 to 1.5 s): beside the time
    // with it, the time without that pause.
    const auto stageAt = [](const Timing &t, const char *name) {
        const auto it = t.stagesMs.find(QLatin1String(name));
        return it == t.stagesMs.end() ? 0.0 : it->second;
    };
    std::vector<double> beyond;
    for (const Timing &t : again)
        beyond.push_back(t.voteMs - (stageAt(t, "rirare_save_end") - stageAt(t, "rirare_save_begin")));
    bench.counters["first_without_save_pause_ms"]
        = first->voteMs - (stageAt(*first, "rirare_save_end") - stageAt(*first, "rirare_save_begin"));
    bench.counters["median_without_save_pause_ms"] = median(beyond);
    bench.counters["loading_shown_ms"] = medianOf(&Timing::loadingMs);
    // The stages in the order of their median times.
    std::vector<std::pair<double, QString>> stages;
    for (const auto &[stage, ms] : first->stagesMs) {
        std::vector<double> values;
        for (const Timing &t : again)
            if (t.stagesMs.count(stage))
                values.push_back(t.stagesMs.at(stage));
        stages.emplace_back(median(values), stage);
    }
    std::sort(stages.begin(), stages.end());
    std::fprintf(stderr, "%-32s %10s %10s\n", "stage after V (ms)", "first", "median");
    for (const auto &[ms, stage] : stages)
        std::fprintf(
            stderr, "%-32s %10.1f %10.1f\n", stage.toUtf8().constData(), first->stagesMs.at(stage), ms);
}
BENCHMARK(BM_VOnMatrixSlideToFirstVote)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
