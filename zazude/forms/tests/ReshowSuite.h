#pragma once

// The reshow sample as the presenter meets it: slidehost showing a copy of samples/reshow, the
// controller beside it, and Zazude started with one argument string.

#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"
#include "vote/tests/SuiteProcesses.h"

#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <optional>

namespace tallix::zazude::testing {

using vote::testing::ControllerLink;
using vote::testing::readAll;

// Slides of samples/reshow/reshow.ppt (from 1).
namespace reshow_slide {
inline constexpr int Title = 1;
inline constexpr int Q1 = 2;  // q1.tlx: four answers, three runs in votes.rec
inline constexpr int Q2 = 3;  // q2.tlx: five answers, one run in votes.rec, one in lastyear.rec
inline constexpr int Reshow = 4;  // its "vote" shape runs Zazude on reshow1.rsh
inline constexpr int End = 5;
}  // namespace reshow_slide

// The presentation program's visible windows all take input (and there is one).
inline bool presentationWindowsEnabled()
{
    bool any = false;
    for (const desk::WindowInfo &w : desk::windows()) {
        if (w.program != QLatin1String("slidehost") || !w.visible)
            continue;
        any = true;
        if (!w.enabled)
            return false;
    }
    return any;
}

// The historic source of the sample's reshow names "lastyear.rec" bare; in a copy it names the
// copy's own file by its full path, as a saved definition does.
inline bool pointHistoricSourcesAt(const QString &folder)
{
    const QString path = folder + QStringLiteral("/reshow1.rsh");
    const TextRead read = readWholeFile(path);
    if (!read.ok)
        return false;
    QString text = read.text;
    text.replace(
        QStringLiteral("\"lastyear.rec\""), QLatin1Char('"') + folder + QStringLiteral("/lastyear.rec\""));
    return writeWholeFile(path, text).ok;
}

// slidehost on a copy of samples/reshow (the programs write beside the copy) and the controller.
class ReshowProcesses : public vote::testing::SuiteProcesses
{
public:
    ReshowProcesses()
        : SuiteProcesses(QStringLiteral("reshow"), QStringLiteral("reshow.ppt"))
    {
        afterCopy = pointHistoricSourcesAt;
    }

    QString folder() const { return talk.path(); }
    QString file(const QString &name) const { return talk.path() + QLatin1Char('/') + name; }
};

// One Zazude started by a test with one argument string, as the controller and vote start it;
// killed at the end of the test when still running.
class ZazudeRun
{
public:
    ZazudeRun() { m_process.setProcessChannelMode(QProcess::ForwardedChannels); }
    ZazudeRun(const ZazudeRun &) = delete;
    ZazudeRun &operator=(const ZazudeRun &) = delete;
    ~ZazudeRun() { kill(); }

    // workingFolder: the current folder of the program (the presentation's, for set-up modes).
    bool start(const QString &argument, const QString &workingFolder = QString())
    {
        if (!workingFolder.isEmpty())
            m_process.setWorkingDirectory(workingFolder);
        m_process.start(tallix::testing::programPath(QStringLiteral("Zazude")), {argument});
        return m_process.waitForStarted(10000);
    }

    // The exit code once the program has ended within timeoutMs; nothing (and the program
    // killed) when it has not.
    std::optional<int> waitForExit(int timeoutMs = 30000)
    {
        if (m_process.state() == QProcess::NotRunning)
            return m_process.exitStatus() == QProcess::NormalExit ? std::optional<int>(m_process.exitCode())
                                                                  : std::nullopt;
        if (!m_process.waitForFinished(timeoutMs)) {
            kill();
            return std::nullopt;
        }
        return m_process.exitStatus() == QProcess::NormalExit ? std::optional<int>(m_process.exitCode())
                                                              : std::nullopt;
    }

    bool running() const { return m_process.state() != QProcess::NotRunning; }
    qint64 pid() const { return m_process.processId(); }
    QProcess &process() { return m_process; }

    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    QProcess m_process;
};

// Starts Zazude with one argument string and waits for its end: its exit code, or nothing when
// it did not start or did not end within timeoutMs (it is then killed).
inline std::optional<int> runZazude(
    const QString &argument, int timeoutMs = 30000, const QString &workingFolder = QString())
{
    ZazudeRun run;
    if (!run.start(argument, workingFolder))
        return std::nullopt;
    return run.waitForExit(timeoutMs);
}

// A test with slidehost showing a slide of the reshow sample and the controller running.
class ReshowSuiteTest : public ::testing::Test
{
protected:
    void startShow(int slide)
    {
        ASSERT_TRUE(m_suite.startSlideShow(slide));
        ASSERT_TRUE(m_suite.startController());
    }

    // The show window, once it stands.
    std::optional<desk::WindowInfo> showWindow() const
    {
        return desk::findWindowLike(QStringLiteral("*PowerPoint Slide Show -*"));
    }

    ReshowProcesses m_suite;
};

}  // namespace tallix::zazude::testing
