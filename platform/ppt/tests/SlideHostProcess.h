#pragma once

#include "platform/ppt/PptApplication.h"
#include "platform/system/Folders.h"
#include "testing/TestEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

namespace tallix::ppt::testing {

// Keeps the event loop running until cond holds or timeoutMs passes.
inline bool waitFor(const std::function<bool()> &cond, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!cond()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Copies the sample presentation folder into dir; returns the copy's description file.
inline QString copySample(const QString &dir)
{
    const QString from = tallix::testing::sourceFolder() + QStringLiteral("/samples/demo");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString to = dir + QLatin1Char('/') + QDir(from).relativeFilePath(f);
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::copy(f, to);
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    return dir + QStringLiteral("/demo.ppt");
}

// A real slidehost process for one test.
class SlideHostProcess
{
public:
    ~SlideHostProcess() { stop(); }

    // Starts slidehost with arguments and waits until it answers.
    Application start(const QStringList &arguments = {})
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(tallix::testing::programPath(QStringLiteral("slidehost")), arguments);
        Application app;
        waitFor([&] {
            app = Application::attach(500);
            return app.isAttached() || m_process.state() == QProcess::NotRunning;
        });
        return app;
    }

    // Asks it to quit and waits for the end; true when it ended by itself.
    bool quit(const Application &app)
    {
        if (!app.Quit())
            return false;
        // Generous: quitting waits for the desk registry join to settle.
        return waitFor([&] { return m_process.state() == QProcess::NotRunning; }, 20000);
    }

    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000))
                m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};

}  // namespace tallix::ppt::testing
