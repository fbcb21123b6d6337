#pragma once

// slidehost on a copy of the sample presentation with the controller beside it, for the
// benchmarks that start a program of the suite over them.

#include "platform/dde/DdeClient.h"
#include "platform/desk/Desk.h"
#include "platform/system/Wait.h"
#include "testing/TestEnv.h"

#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace tallix::bench {

inline void endProcess(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

// A visible window of the process with this title.
inline bool windowShown(qint64 pid, const QString &title)
{
    for (const desk::WindowInfo &w : desk::windows())
        if (w.pid == pid && w.title == title && w.visible)
            return true;
    return false;
}

class SuiteStage
{
public:
    ~SuiteStage()
    {
        endProcess(m_padhost);
        endProcess(m_slidehost);
        tallix::testing::endProgramsOfThisInstall();
    }

    // Empty when both came up, else what failed. slidehost opens a copy of samples/<sample>
    // (its presentation file given); with a slide, it shows that slide in a window of geometry
    // ("x,y,width,height").
    QString start(const QString &sample = QStringLiteral("demo"),
        const QString &presentation = QStringLiteral("demo.ppt"), int slide = 0,
        const QString &geometry = QStringLiteral("0,0,1024,768"))
    {
        if (!m_talk.isValid() || !desk::join())
            return QStringLiteral("no presentation folder or desk");
        if (!tallix::testing::copySampleFolder(sample, m_talk.path()))
            return QStringLiteral("the sample could not be copied");
        if (afterCopy && !afterCopy(m_talk.path()))
            return QStringLiteral("the copy could not be prepared");
        QStringList arguments{m_talk.path() + QLatin1Char('/') + presentation};
        if (slide > 0)
            arguments << QStringLiteral("--show") << QString::number(slide) << QStringLiteral("--geometry")
                      << geometry;
        m_slidehost.start(tallix::testing::programPath(QStringLiteral("slidehost")), arguments);
        // The controller runs only beside a presentation program, so it starts once slidehost shows.
        const QString window = slide > 0 ? QStringLiteral("*PowerPoint Slide Show -*")
                                         : QStringLiteral("Microsoft PowerPoint - *");
        bool up = m_slidehost.waitForStarted(10000)
            && waitUntil([&] { return desk::findWindowLike(window).has_value(); }, 20000, 50);
        if (up)
            m_padhost.start(tallix::testing::programPath(QStringLiteral("padhost")), QStringList());
        dde::DdeClient probe;
        probe.setLinkTopic(QStringLiteral("tallix_controller|VoteControl"));
        probe.setLinkItem(QStringLiteral("txt_data"));
        up = up && m_padhost.waitForStarted(10000)
            && waitUntil([&] { return probe.setLinkMode(dde::LinkMode::Automatic) == dde::DdeError::None; },
                20000,
                50);
        probe.setLinkMode(dde::LinkMode::None);
        return up ? QString() : QStringLiteral("slidehost or the controller did not come up");
    }

    QString file(const QString &name) const { return m_talk.path() + QLatin1Char('/') + name; }
    qint64 slidehostPid() const { return m_slidehost.processId(); }

    // Runs on the copy (its folder) before slidehost starts; false stops the start.
    std::function<bool(const QString &folder)> afterCopy;

    // The presentation's windows are enabled again (a program over them has ended).
    static void waitForPresentationWindows()
    {
        waitUntil(
            [] {
                const auto w = desk::findWindowLike(QStringLiteral("Microsoft PowerPoint - *"));
                return w && w->enabled;
            },
            10000,
            20);
    }

private:
    QTemporaryDir m_talk;
    QProcess m_slidehost;
    QProcess m_padhost;
};

}  // namespace tallix::bench
