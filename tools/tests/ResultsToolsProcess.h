#pragma once

// The results tools as the add-in's menu starts them, beside the presentation program and the
// controller; their questions are windows on the desk, answered with keys.

#include "common/Files.h"
#include "platform/desk/Desk.h"
#include "platform/desk/Processes.h"
#include "platform/system/Wait.h"
#include "vote/tests/SuiteProcesses.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tallix::tools::testing {

using vote::testing::SuiteProcesses;

class ResultsToolsProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_suite.startSlideShow(1));
        m_suite.padhost.setProcessChannelMode(QProcess::ForwardedChannels);
        ASSERT_TRUE(m_suite.startController());
        m_folder = m_suite.talk.path() + QLatin1Char('/');
    }

    // Starts a tool as the menu does, its questions shown as windows.
    desk::StartResult start(const QString &commandLine)
    {
        qputenv("TALLIX_PROMPTS", "windows");
        const desk::StartResult started = desk::startProgram(commandLine);
        qunsetenv("TALLIX_PROMPTS");
        return started;
    }
    static std::optional<desk::WindowInfo> waitForWindow(qint64 pid, const QString &title, int timeoutMs = 30000)
    {
        std::optional<desk::WindowInfo> found;
        waitUntil(
            [&] {
                // Keys reach a window only once it takes input.
                for (const desk::WindowInfo &w : desk::windows())
                    if (w.pid == pid && w.visible && w.enabled && w.title == title)
                        found = w;
                return found.has_value();
            },
            timeoutMs, 50);
        return found;
    }
    // Answers every box the program shows with Enter until it ends.
    static bool endWithEnter(qint64 pid, const QString &boxTitle)
    {
        const bool ended = waitUntil(
            [&] {
                for (const desk::WindowInfo &w : desk::windows())
                    if (w.pid == pid && w.visible && w.title == boxTitle)
                        desk::sendKeys(w.handle, QStringLiteral("{ENTER}"));
                return desk::waitForExit(pid, 100).has_value();
            },
            60000, 100);
        if (!ended)
            desk::endProgram(pid);
        return ended;
    }
    // joinset's merge window on the folder: both results files chosen from the list, then GO
    // (five fields on), then OK once the merged file is there.
    void mergeBoth(const QString &folder, const QString &merged)
    {
        const desk::StartResult merge = start(QStringLiteral("c:\\tallix\\joinset.exe MERGE,") + folder);
        ASSERT_TRUE(merge.ok) << merge.error.toStdString();
        const auto window = waitForWindow(merge.pid, QStringLiteral("tallix Merge Voting Data"));
        ASSERT_TRUE(window) << titlesOf(merge.pid);
        ASSERT_TRUE(desk::sendKeys(window->handle, QStringLiteral("{ENTER}{ENTER}")));
        ASSERT_TRUE(desk::sendKeys(window->handle, QStringLiteral("{TAB}{TAB}{TAB}{TAB}{TAB} ")));
        ASSERT_TRUE(waitUntil([&] { return QFile::exists(merged); }, 30000, 50)) << titlesOf(merge.pid);
        ASSERT_TRUE(desk::sendKeys(window->handle, QStringLiteral(" ")));
        EXPECT_TRUE(desk::waitForExit(merge.pid, 30000).has_value());
    }
    // The records of a results file, each up to its answers (time and date left out).
    static QStringList recordsOf(const QString &path)
    {
        QStringList records = readWholeFile(path).text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (QString &r : records)
            r = r.section(QLatin1Char(','), 0, 3);
        return records;
    }
    static std::string titlesOf(qint64 pid)
    {
        QString text;
        for (const desk::WindowInfo &w : desk::windows())
            if (w.pid == pid)
                text += QLatin1Char('[') + w.title + QLatin1Char(']');
        return text.toStdString();
    }

    SuiteProcesses m_suite{QStringLiteral("reshow"), QStringLiteral("reshow.ppt")};
    QString m_folder;
};

}  // namespace tallix::tools::testing
