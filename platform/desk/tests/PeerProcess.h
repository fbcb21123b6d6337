/*
 * Runs a desk_peer child for a test, sending it commands as lines on standard input and gathering
 * the lines it prints. Output is taken in while Qt handles events, so a test has to wait through
 * waitFor or waitForLine for new lines to appear.
 */
#pragma once

#include "platform/system/Folders.h"
#include "platform/system/Wait.h"

#include <QProcess>
#include <QStringList>

#include <functional>

namespace tallix::desk::testing {

// Generous: the tests run in parallel on loaded machines.
constexpr int kWaitMs = 15000;

inline bool waitFor(const std::function<bool()> &condition, int timeoutMs = kWaitMs)
{
    return waitUntil(condition, timeoutMs);
}

// A desk_peer process of the install folder whose report lines are collected.
class PeerProcess
{
public:
    explicit PeerProcess(const QStringList &args)
    {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            // One signal may bring several lines or part of one; an unfinished line stays buffered
            // until its end arrives.
            while (m_process.canReadLine())
                m_lines.append(QString::fromUtf8(m_process.readLine()).trimmed());
        });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(installFolder() + QStringLiteral("desk_peer"), args);
    }
    ~PeerProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    bool ready() { return waitForLine(QStringLiteral("ready")); }
    qint64 pid() const { return m_process.processId(); }
    bool waitForLine(const QString &line, int timeoutMs = kWaitMs)
    {
        // Matches the whole line or its leading words: "busy" fits "busy" and "busy done", but not
        // "busyness".
        return waitFor([&] { return m_lines.contains(line) || hasPrefix(line); }, timeoutMs);
    }
    bool hasPrefix(const QString &prefix) const
    {
        for (const QString &l : m_lines) {
            if (l.startsWith(prefix + QLatin1Char(' ')))
                return true;
        }
        return false;
    }
    const QStringList &lines() const { return m_lines; }
    void command(const QString &line) { m_process.write((line + QLatin1Char('\n')).toUtf8()); }
    void kill()
    {
        // Waits up to 3 s for the end, so the caller can go on to check what the death caused.
        m_process.kill();
        m_process.waitForFinished(3000);
    }

private:
    QProcess m_process;
    QStringList m_lines;
};

}  // namespace tallix::desk::testing
