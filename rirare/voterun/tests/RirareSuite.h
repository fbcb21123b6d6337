#pragma once

// slidehost holding a copy of the demo presentation in its editing window, with a small risk
// process beside it, and the controller running.
#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "platform/system/Wait.h"
#include "rirare/store/MtxCodec.h"
#include "rirare/store/NewProcess.h"
#include "rirare/store/RirareProcess.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace tallix::rirare::testing {

inline QString installed(const QString &name)
{
    return tallix::installFolder() + name;
}

// risks.mtx: three items of a new process.
inline bool writeRiskProcess(const QString &folder)
{
    RirareProcess p;
    initNewProcess(p, NewProcessContext());
    p.resultsFolder = folder + QLatin1Char('/');
    p.processPath = p.resultsFolder + QStringLiteral("risks.mtx");
    p.listTitle = QStringLiteral("Plant risks");
    p.scaleTexts[0] = QStringList{"Low", "Medium", "High"};
    const char *texts[] = {"Pump failure", "Fire in store", "Late delivery"};
    for (qint16 i = 0; i < 3; ++i) {
        RiskItem item;
        item.text = QLatin1String(texts[i]);
        item.identifierIndex = i;
        item.itemNumber = i + 1;
        item.selectedForVoting = true;
        p.items.append(item);
    }
    return saveProcessFile(p, p.processPath, ReferenceSize()).ok;
}

inline std::optional<desk::WindowInfo> listWindow()
{
    return desk::findWindowLike(QStringLiteral("tallix matrix:*"));
}

inline bool showRunning()
{
    return desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")).has_value();
}

// The lines of a results file (votes.rec).
inline QStringList resultsLines(const QString &path)
{
    return readWholeFile(path).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// A rirare process with a window on the desk, other than the one given: its process id.
inline std::optional<qint64> rirareOnDesk(qint64 other = 0)
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.program == QLatin1String("rirare") && w.pid != other)
            return w.pid;
    return std::nullopt;
}

// The process has gone, or lies dead waiting for its starter to collect it.
inline bool programEnded(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    return !f.open(QIODevice::ReadOnly) || f.readAll().contains(") Z ");
}

// V on the show, as the presenter presses it, until padhost has started rirare from the slide's
// trigger: the new program's process id. V goes again only after a long wait without one, so
// that a loaded machine's slow start is not started twice.
inline std::optional<qint64> rirareFromV(qint64 before = 0)
{
    std::optional<qint64> pid;
    waitUntil(
        [&] {
            if ((pid = rirareOnDesk(before)))
                return true;
            if (const std::optional<desk::WindowInfo> show = desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*")))
                desk::sendKeys(show->handle, QStringLiteral("v"));
            return waitUntil([&] { return (pid = rirareOnDesk(before)).has_value(); }, 20000, 20);
        },
        90000,
        10);
    return pid;
}

class RirareSuite
{
public:
    RirareSuite()
    {
        suite.afterCopy = [](const QString &folder) { return writeRiskProcess(folder); };
    }
    ~RirareSuite()
    {
        for (QProcess *p : {&rirare, &suite.slidehost}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    // slidehost in its editing window (no show, the window's rectangle "x,y,width,height") and
    // the controller.
    bool startEditing(const QString &geometry = QStringLiteral("0,0,800,600"))
    {
        if (!suite.talk.isValid() || !tallix::testing::copySampleFolder(suite.sample, suite.talk.path())
            || !suite.afterCopy(suite.talk.path()) || !desk::join())
            return false;
        suite.slidehost.start(tallix::testing::programPath(QStringLiteral("slidehost")),
            {suite.talk.path() + QStringLiteral("/demo.ppt"), QStringLiteral("--geometry"), geometry});
        return suite.slidehost.waitForStarted(10000)
            && waitUntil([] { return desk::findWindowLike(QStringLiteral("Microsoft PowerPoint - *")).has_value(); }, 20000, 50)
            && suite.startController();
    }
    // The show of the first slide started from the editing window.
    static bool startShow()
    {
        ppt::Application::attach().Run(QStringLiteral("StartShowEdit"), {1});
        return waitUntil(showRunning, 20000, 50);
    }
    QString file(const QString &name) const { return suite.talk.path() + QLatin1Char('/') + name; }
    // Starts rirare by hand with its argument string.
    bool startRirare(const QString &arguments)
    {
        rirare.setProcessChannelMode(QProcess::ForwardedChannels);
        rirare.start(tallix::testing::programPath(QStringLiteral("rirare")), {arguments});
        return rirare.waitForStarted(10000);
    }

    vote::testing::SuiteProcesses suite;
    QProcess rirare;
};

}  // namespace tallix::rirare::testing
