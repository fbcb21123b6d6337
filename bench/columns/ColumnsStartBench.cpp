// Columns started by the presentation's "Vote Preferences..." command line on a new vote, with
// slidehost and the controller running, until its editor window shows. Real processes,
// offscreen. The time is from the start of the process to the editor's window in the desk.

#include "common/Wait.h"
#include "common/testing/TestEnv.h"
#include "platform/dde/DdeClient.h"
#include "platform/desk/Desk.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace tallix;

bool copySample(const QString &to)
{
    const QString from = testing::sourceFolder() + QStringLiteral("/samples/demo");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

bool editorShown(qint64 pid)
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.pid == pid && w.title == QLatin1String("Vote Preferences") && w.visible)
            return true;
    return false;
}

void endProcess(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

void BM_ColumnsStartToEditor(benchmark::State &bench)
{
    QTemporaryDir talk;
    QProcess slidehost;
    QProcess padhost;
    if (!talk.isValid() || !copySample(talk.path()) || !desk::join()) {
        bench.SkipWithError("no presentation folder or desk");
        return;
    }
    slidehost.start(
        testing::programPath(QStringLiteral("slidehost")), {talk.path() + QStringLiteral("/demo.ppt")});
    // The controller runs only beside a presentation program, so it starts once slidehost shows.
    bool up = slidehost.waitForStarted(10000)
        && waitUntil(
            [] { return desk::findWindowLike(QStringLiteral("Microsoft PowerPoint - *")).has_value(); },
            20000,
            50);
    if (up)
        padhost.start(testing::programPath(QStringLiteral("padhost")), QStringList());
    dde::DdeClient probe;
    probe.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
    probe.setLinkItem(QStringLiteral("txt_data"));
    up = up && padhost.waitForStarted(10000)
        && waitUntil(
            [&] { return probe.setLinkMode(dde::LinkMode::Automatic) == dde::DdeError::None; }, 20000, 50);
    probe.setLinkMode(dde::LinkMode::None);
    if (!up) {
        bench.SkipWithError("slidehost or the controller did not come up");
        endProcess(padhost);
        endProcess(slidehost);
        return;
    }
    for (auto _ : bench) {
        QProcess columns;
        QElapsedTimer clock;
        clock.start();
        columns.start(testing::programPath(QStringLiteral("Columns")), {QStringLiteral("NULL")});
        const bool shown = columns.waitForStarted(10000)
            && waitUntil([&] { return editorShown(columns.processId()); }, 20000, 5);
        const qint64 ms = clock.elapsed();
        endProcess(columns);
        if (!shown) {
            bench.SkipWithError("the editor did not show");
            break;
        }
        bench.SetIterationTime(double(ms) / 1000.0);
        // The presentation's windows come back before the next start.
        waitUntil(
            [] {
                const auto w = desk::findWindowLike(QStringLiteral("Microsoft PowerPoint - *"));
                return w && w->enabled;
            },
            10000,
            20);
    }
    endProcess(padhost);
    endProcess(slidehost);
    testing::endProgramsOfThisInstall();
}

BENCHMARK(BM_ColumnsStartToEditor)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
